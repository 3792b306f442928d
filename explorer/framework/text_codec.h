#pragma once
// The one conversion between the model's byte texts and the texts Qt shows. The model's texts
// are UTF-8 on this platform; bytes that are not valid UTF-8 come from archives made under
// Windows-1252 and are shown as such.
#include <QString>
#include <string>
#include <string_view>

namespace fw {

QString FromAnsi(std::string_view bytes);
QString FromAnsi(const char* bytes);  // null gives an empty text
std::string ToAnsi(const QString& text);
// The bytes of a text that began as original: original itself while the text is still what
// original shows as, so a text the user left alone comes back as its own bytes.
std::string ToAnsi(const QString& text, std::string_view original);

}  // namespace fw
