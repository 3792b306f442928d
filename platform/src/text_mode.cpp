/*
 * Converts between LF-only text and CRLF line ends, and reads and writes whole files as bytes or
 * as such text. The text functions pass the bytes through ToTextMode or FromTextMode and leave the
 * file work to the binary ones. Failures go through Failed, and OpenFile or OpenNativeFile is
 * chosen by the path form.
 */
#include "platform/text_mode.h"

#include <cstdio>
#include <memory>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/native_file.h"

namespace platform {

std::string ToTextMode(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // A CR is added before every LF, even one that already follows a CR, so "\r\n" becomes
        // "\r\r\n"; FromTextMode turns that back into "\r\n".
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string FromTextMode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR, including one at the very end, is
        // kept.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out += bytes[i];
    }
    return out;
}

int GetTextModeChar(std::FILE* file) {
    int c = std::fgetc(file);
    if (c != '\r') return c;
    int next = std::fgetc(file);
    if (next == '\n') return next;
    // A lone CR is returned as it is, and the byte read after it is pushed back so the next call
    // sees it; nothing is pushed back at end of file.
    if (next != EOF) std::ungetc(next, file);
    return c;
}

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool WriteBinaryFile(std::string_view path, std::string_view bytes) {
    std::FILE* raw = OpenFile(path, "wb");
    if (!raw) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size() || Failed();
    // The file is closed even after a short write, but a close failure is reported only when the
    // write itself succeeded.
    if (std::fclose(raw) != 0 && ok) ok = Failed();
    return ok;
}

bool ReadBinaryFile(std::string_view path, std::string& bytes, PathForm form) {
    FilePtr f(form == PathForm::Native ? OpenNativeFile(std::string(path), "rb") : OpenFile(path, "rb"));
    if (!f) return false;
    // The caller's string is cleared only once the open has succeeded, so a failed open leaves it
    // as it was.
    bytes.clear();
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
    // fread returning 0 means either end of file or an error, and ferror tells the two apart;
    // FilePtr closes the file on every return.
    return !std::ferror(f.get());
}

bool WriteTextFile(std::string_view path, std::string_view text) {
    return WriteBinaryFile(path, ToTextMode(text));
}

bool ReadTextFile(std::string_view path, std::string& text, PathForm form) {
    std::string bytes;
    if (!ReadBinaryFile(path, bytes, form)) return false;
    text = FromTextMode(bytes);
    return true;
}

}  // namespace platform
