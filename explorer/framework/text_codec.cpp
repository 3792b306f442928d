/*
 * Converts between the model's byte strings and QString. Valid UTF-8 is decoded directly; any
 * other bytes go through platform::ShownUtf8 first. When converting back, the original bytes are
 * returned while the text still equals what they show as.
 */
#include "framework/text_codec.h"

#include "platform/text_encoding.h"

namespace fw {
namespace {

QString FromUtf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

QString FromAnsi(std::string_view bytes) {
    if (platform::IsUtf8(bytes)) return FromUtf8(bytes);
    return FromUtf8(platform::ShownUtf8(bytes));
}

QString FromAnsi(const char* bytes) {
    return bytes ? FromAnsi(std::string_view(bytes)) : QString();
}

std::string ToAnsi(const QString& text) {
    return text.toStdString();
}

std::string ToAnsi(const QString& text, std::string_view original) {
    if (text == FromAnsi(original)) return std::string(original);
    return ToAnsi(text);
}

}  // namespace fw
