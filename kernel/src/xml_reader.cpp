#include "xml_reader.h"

#include <cstring>
#include <string>

#include "nuvcore/model.h"
#include "nuvcore/utils.h"
#include "text_pool.h"

namespace NUVKernel::detail {
namespace {

// Loop states kept in session::readerState.
constexpr int kScanEnded = 1;
constexpr int kScanning = 2;

// The one buffer of every text element: 4094 characters, a terminator and a spare byte.
char g_elementTextBuffer[kMaxElementText + 2];

struct Keyword {
    const char* name;
    int code;
    bool hasReference;  // "Ref" may follow the name
};

constexpr Keyword kKeywords[] = {
    {"BaseIndexType", KeywordBaseIndexType, true},
    {"ComplexElementType", KeywordComplexElementType, true},
    {"DocumentType", KeywordDocumentType, true},
    {"nuvXML_NUV_Systematics", KeywordSystematicsRoot, false},
    {"nuvXML_MessageSchema", KeywordStoreRoot, false},
    {"SimpleElementType", KeywordSimpleElementType, true},
    {"SubIndexType", KeywordSubIndexType, true},
    {"UserDefinedType", KeywordUserDefinedType, true},
};

char* NewIdArray() {
    return PoolAllocate(kIdSize);
}

}  // namespace

XmlReader::XmlReader(session* s) : s_(s) {
    Restart();
}

void XmlReader::Restart(bool textMode) {
    stream_ = s_->reader;
    textMode_ = textMode;
    sourceDone_ = stream_ == nullptr;
    incomplete_ = false;
    position_ = length_ = 0;
    s_->pushBackCount = 0;
}

bool XmlReader::AtEnd() const {
    return sourceDone_ && s_->pushBackCount <= 0;
}

int XmlReader::nextByte() {
    if (position_ == length_) {
        if (sourceDone_) return -1;
        length_ = std::fread(buffer_, 1, kBufferSize, stream_);
        position_ = 0;
        if (length_ == 0) {
            sourceDone_ = true;
            return -1;
        }
    }
    return buffer_[position_++];
}

char XmlReader::history(int age) const {
    int index = newest_ - age;
    if (index < 0) index += kReadBackSize;
    return s_->readBack[index];
}

char XmlReader::readCharSlow() {
    if (s_->pushBackCount > 0) {
        --s_->pushBackCount;
        return history(s_->pushBackCount);
    }
    int c = nextByte();
    if (c == '\r' && textMode_) {
        int following = nextByte();
        if (following == '\n') {
            c = '\n';
        } else if (following >= 0) {
            --position_;  // the byte after a lone CR is read next
        }
    }
    char result = c < 0 ? '\0' : static_cast<char>(c);
    remember(result);
    return result;
}

void XmlReader::unreadChar() {
    unreadChars(1);
}

// A re-read still pending is extended, not replaced: the last n characters handed out come
// again even when some of them were themselves re-read.
void XmlReader::unreadChars(int n) {
    if (n < 0) n = 0;
    int count = s_->pushBackCount + n;
    s_->pushBackCount = count > kReadBackSize ? kReadBackSize : count;
}

bool XmlReader::isBlank(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

void XmlReader::skipBlanks() {
    while (isBlank(readChar())) {
    }
    unreadChar();
}

bool XmlReader::matchWord(const char* word) {
    int count = 0;
    return matchWordCounted(word, &count);
}

bool XmlReader::matchWordCounted(const char* word, int* count) {
    *count = 0;
    for (const char* p = word; *p != '\0'; ++p) {
        if (readChar() != *p) return false;
        ++*count;
    }
    skipBlanks();
    return true;
}

int XmlReader::lexSystematicsKeyword() {
    constexpr int kCount = sizeof kKeywords / sizeof kKeywords[0];
    bool alive[kCount];
    for (bool& a : alive) a = true;
    for (int position = 0;; ++position) {
        char c = readChar();
        const Keyword* complete = nullptr;
        bool any = false;
        for (int k = 0; k < kCount; ++k) {
            if (!alive[k]) continue;
            if (kKeywords[k].name[position] != c) {
                alive[k] = false;
                continue;
            }
            any = true;
            if (kKeywords[k].name[position + 1] == '\0') complete = &kKeywords[k];
        }
        if (!any) return KeywordNone;
        if (complete == nullptr) continue;
        if (!complete->hasReference) return complete->code;
        if (readChar() != 'R') {
            unreadChar();
            return complete->code;
        }
        if (readChar() != 'e' || readChar() != 'f') return KeywordNone;
        return complete->code + 1;
    }
}

char* XmlReader::readElementText(const char* name) {
    char* buffer = g_elementTextBuffer;
    buffer[0] = '\0';
    s_->readerState = kScanning;
    for (;;) {
        char c;
        do {
            c = readChar();
        } while (isBlank(c));
        if (c != '<' || !matchWord(name)) break;
        c = readChar();
        if (c == '/') {
            if (readChar() == '>') return Utils::CloneAttributeString("");
            continue;
        }
        if (c != '>') break;
        int length = 0;
        for (;;) {
            c = readChar();
            if (c == '<' || c == '\0') break;
            if (length == kMaxElementText) {
                buffer[length] = '\0';
                char* cut = reportAttributeTooLong(buffer);
                skipTextRest(name);
                return cut;
            }
            buffer[length++] = c;
        }
        buffer[length] = '\0';
        if (c == '\0') break;
        if (readChar() == '/' && matchEndTag(name)) break;
    }
    return Utils::CloneAttributeString(buffer);
}

void XmlReader::skipTextRest(const char* name) {
    // The rest of the text has no place in the model, but the reads that follow must start
    // after the element, as they would have after a text that fitted.
    if (!skipToTagStart()) return;
    if (readChar() == '/') matchEndTag(name);
}

bool XmlReader::matchEndTag(const char* name) {
    return matchWord(name) && readChar() == '>';
}

char* XmlReader::reportAttributeTooLong(const char* text) {
    char* copy = Utils::CloneAttributeString(text);
    std::string message = "Maximale lengte voor attributen is " +
                          std::to_string(kMaxElementText + 1) +
                          ". De text van het attribuut \n " + copy + " ...  \nis te lang!";
    ShowMessage(message.c_str());
    return copy;
}

char* XmlReader::readQuotedValue() {
    char* value = NewIdArray();
    int length = 0;
    for (;;) {
        char c = readChar();
        if (c == '\0') {
            value[0] = '\0';
            return nullptr;
        }
        if (c == '"') break;
        // A value longer than the array holds is cut; the rest is read and dropped.
        if (length < kIdSize - 1) value[length++] = c;
    }
    return value;
}

char* XmlReader::readIdAttribute() {
    char c;
    do {
        c = readChar();
    } while (c == ' ');
    unreadChar();
    for (const char* p = "id=\""; *p != '\0'; ++p) {
        if (readChar() != *p) return NewIdArray();
    }
    char* value = readQuotedValue();
    if (value == nullptr) return NewIdArray();
    skipBlanks();
    if (readChar() == '>') return value;
    std::memset(value, 0, kIdSize);
    return value;
}

char* XmlReader::readIdrefAttribute() {
    char c;
    do {
        c = readChar();
    } while (c == ' ');
    unreadChar();
    for (const char* p = "idref=\""; *p != '\0'; ++p) {
        if (readChar() != *p) return NewIdArray();
    }
    char* value = readQuotedValue();
    if (value == nullptr) return NewIdArray();
    skipBlanks();
    if (readChar() == '/' && readChar() == '>') return value;
    std::memset(value, 0, kIdSize);
    return value;
}

void XmlReader::skipToTagEnd() {
    char c;
    do {
        c = readChar();
    } while (c != '>' && c != '\0');
    s_->readerState = kScanEnded;
}

void XmlReader::skipToClosingTag(const char* name) {
    s_->readerState = kScanning;
    while (s_->readerState == kScanning) {
        char c;
        do {
            c = readChar();
        } while (isBlank(c));
        if (c != '<') break;
        if (readChar() != '/') continue;
        const char* p = name;
        while (*p != '\0' && readChar() == *p) ++p;
        if (*p == '\0' && readChar() == '>') break;
    }
    s_->readerState = kScanEnded;
}

void XmlReader::finishClosingTag(const char* name) {
    readChar();
    if (name == nullptr || name[0] == '\0') {
        readChar();
        return;
    }
    for (const char* p = name + 1; *p != '\0'; ++p) {
        if (readChar() != *p) return;
    }
    readChar();
}

bool XmlReader::skipToTagStart() {
    char c;
    do {
        c = readChar();
    } while (c != '<' && c != '\0');
    return c == '<';
}

void XmlReader::skipDeclaration() {
    char c = readChar();
    if (c != '-' || readChar() != '-') {
        if (c != '>') skipToTagEnd();
        return;
    }
    int dashes = 0;
    for (;;) {
        c = readChar();
        if (c == '\0') return;
        if (c == '>' && dashes >= 2) return;
        dashes = c == '-' ? dashes + 1 : 0;
    }
}

void XmlReader::skipElementRest() {
    // The end of the start tag: is the element empty?
    char previous = '\0';
    char c;
    while ((c = readChar()) != '>') {
        if (c == '\0') return;
        previous = c;
    }
    if (previous != '/') skipElementContent();
}

void XmlReader::skipElementContent() {
    char previous = '\0';
    char c;
    int depth = 1;
    while (depth > 0 && skipToTagStart()) {
        c = readChar();
        if (c == '/') {
            skipToTagEnd();
            --depth;
        } else if (c == '!') {
            skipDeclaration();
        } else if (c == '?') {
            skipToTagEnd();
        } else {
            previous = c;
            while (c != '>' && c != '\0') {
                previous = c;
                c = readChar();
            }
            if (c == '\0') return;
            if (previous != '/') ++depth;
        }
    }
}

}  // namespace NUVKernel::detail
