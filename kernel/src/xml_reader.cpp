#include "xml_reader.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "nuvcore/model.h"
#include "nuvcore/utils.h"
#include "shared_texts.h"
#include "stream_checksum.h"
#include "text_hash.h"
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

char* NewIdCopy(std::string_view value) {
    char* copy = NewIdArray();
    std::memcpy(copy, value.data(), value.size());
    return copy;
}

char* NewTextCopy(std::string_view text) {
    return PoolAttributeCopy(text);
}

// Moves the characters from in up to the next CR, or up to end, to out, which is not after in;
// in and out end past them. Sixteen characters at a time where the processor allows it: every
// line of a store ends in a CR.
void MoveUpToReturn(char*& out, char*& in, char* const end) {
#ifdef __SSE2__
    const __m128i returns = _mm_set1_epi8('\r');
    while (end - in >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(block, returns));
        // Stored at out, the whole block would change characters after a CR in it that are
        // still to be read, unless out lies a block or more before in.
        if (found != 0 && in - out < 16) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        if (found != 0) {
            const int k = std::countr_zero(static_cast<unsigned>(found));
            in += k;
            out += k;
            return;
        }
        in += 16;
        out += 16;
    }
#endif
    while (in < end && *in != '\r') *out++ = *in++;
}

// The first character in [from, end) that is no blank, or end.
const char* SkipBlanksIn(const char* from, const char* end) {
#ifdef __SSE2__
    for (; end - from >= 16; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i blanks =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')),
                                      _mm_cmpeq_epi8(block, _mm_set1_epi8('\t'))),
                         _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n')),
                                      _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'))));
        const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(blanks)) & 0xffffu;
        if (others != 0) return from + std::countr_zero(others);
    }
#endif
    while (from < end && XmlReader::isBlank(*from)) ++from;
    return from;
}

// The first c or 0 in [from, end), or end: sixteen or eight characters at a time.
template <char c>
const char* FindCharOrZero(const char* from, const char* end) {
#ifdef __SSE2__
    const __m128i tags = _mm_set1_epi8(c);
    const __m128i zeros = _mm_setzero_si128();
    for (; end - from >= 16; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const int found = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(block, tags), _mm_cmpeq_epi8(block, zeros)));
        if (found != 0) return from + std::countr_zero(static_cast<unsigned>(found));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHighs = 0x8080808080808080ull;
        for (; end - from >= 8; from += 8) {
            std::uint64_t word;
            std::memcpy(&word, from, 8);
            const std::uint64_t tags = word ^ (kOnes * static_cast<unsigned char>(c));
            // The lowest high bit set marks the first byte that is 0 in word or in tags.
            const std::uint64_t found =
                ((word - kOnes) & ~word & kHighs) | ((tags - kOnes) & ~tags & kHighs);
            if (found != 0) return from + (std::countr_zero(found) >> 3);
        }
    }
    while (from < end && *from != c && *from != '\0') ++from;
    return from;
}

const char* FindTagOrZero(const char* from, const char* end) {
    return FindCharOrZero<'<'>(from, end);
}

}  // namespace

XmlReader::XmlReader(session* s) : s_(s) {
    // Before the first character the history holds zeros, as a new session's does.
    std::memset(buffer_, 0, kKeep);
    Restart();
}

void XmlReader::Restart(bool textMode) {
    // The history of the last file stays; a re-read still pending is dropped.
    keepHistory(std::max(furthest_, position_));
    stream_ = s_->reader;
    textMode_ = textMode;
    sourceDone_ = stream_ == nullptr;
    carriedReturn_ = false;
    incomplete_ = false;
    checksum_ = nullptr;
}

void XmlReader::ChecksumRestOfInput() {
    if (!checksum_ || !stream_) return;
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, stream_)) > 0) checksum_->Add(block, got);
}

bool XmlReader::AtEnd() const {
    return sourceDone_ && position_ >= furthest_;
}

void XmlReader::keepHistory(std::size_t newest) {
    std::memmove(buffer_, buffer_ + newest - kKeep, kKeep);
    position_ = length_ = furthest_ = kKeep;
}

char XmlReader::readCharSlow() {
    // Every character before position_ has been handed out, so the history ends there.
    keepHistory(position_);
    while (length_ == kKeep && !sourceDone_) fill();
    if (length_ == kKeep) {
        // At the end of the input every read gives 0, and the history holds those zeros.
        std::memset(buffer_ + kKeep, 0, kEndRun);
        length_ = kKeep + kEndRun;
    }
    return buffer_[position_++];
}

void XmlReader::fill() {
    std::size_t at = kKeep;
    if (carriedReturn_) buffer_[at++] = '\r';
    carriedReturn_ = false;
    const std::size_t got = std::fread(buffer_ + at, 1, sizeof buffer_ - at, stream_);
    if (got == 0) sourceDone_ = true;
    if (checksum_) checksum_->Add(buffer_ + at, got);
    length_ = at + got;
    if (textMode_) joinLineEnds();
}

void XmlReader::joinLineEnds() {
    // CR LF reads as LF; a lone CR stays. A CR at the end of what was read waits for the next
    // fill, which tells which of the two it is.
    char* const end = buffer_ + length_;
    char* in = buffer_ + kKeep;
    char* out = in;
    for (;;) {
        MoveUpToReturn(out, in, end);
        if (in == end) break;
        // in is at a CR
        if (in + 1 == end && !sourceDone_) {
            carriedReturn_ = true;
            break;
        }
        if (in + 1 < end && in[1] == '\n') {
            ++in;
        } else {
            *out++ = *in++;
        }
    }
    length_ = static_cast<std::size_t>(out - buffer_);
}

std::size_t XmlReader::takeRun(char end, char* out, std::size_t room) {
    const char* from = buffer_ + position_;
    const std::size_t span = std::min(length_ - position_, room);
    const auto* stop = static_cast<const char*>(std::memchr(from, end, span));
    std::size_t taken = stop ? static_cast<std::size_t>(stop - from) : span;
    // A 0 in the text is the end of the input to every reader.
    if (const auto* zero = static_cast<const char*>(std::memchr(from, '\0', taken))) {
        taken = static_cast<std::size_t>(zero - from);
    }
    std::memcpy(out, from, taken);
    position_ += taken;
    return taken;
}

void XmlReader::unreadChar() {
    unreadChars(1);
}

// A re-read still pending is extended, not replaced: the last n characters handed out come
// again even when some of them were themselves re-read.
void XmlReader::unreadChars(int n) {
    stepBack(n > 0 ? static_cast<std::size_t>(n) : 0, kReadBackSize);
}

void XmlReader::stepBack(std::size_t n, std::size_t history) {
    furthest_ = std::max(furthest_, position_);
    const std::size_t oldest = furthest_ - history;
    position_ = position_ - oldest > n ? position_ - n : oldest;
}

std::string_view XmlReader::peekStartTagName() {
    if (readChar() != '<') {
        unreadChar();
        return {};
    }
    char c = readChar();
    if (c == '/' || c == '!' || c == '?') {
        unreadChars(2);
        return {};
    }
    // '<', the name and the character after it stay within the history.
    constexpr std::size_t kLongest = kKeep - 2;
    std::size_t length = 0;
    while (c != '\0' && c != '>' && c != '/' && c != '<' && !isBlank(c) && length < kLongest) {
        ++length;
        c = readChar();
    }
    stepBack(length + 2, kKeep);
    return {buffer_ + position_ + 1, length};
}

void XmlReader::skipBlanks() {
    // Within the buffer the first other character is looked at where it stands; that counts
    // as reading it and reading it again.
    while (position_ < length_) {
        if (!isBlank(buffer_[position_])) {
            furthest_ = std::max(furthest_, position_ + 1);
            return;
        }
        ++position_;
    }
    while (isBlank(readChar())) {
    }
    unreadChar();
}

bool XmlReader::matchWord(const char* word) {
    int count = 0;
    return matchWordCounted(word, &count);
}

bool XmlReader::matchWordCounted(const char* word, int* count) {
    // The word whole in the buffer: one comparison. Otherwise, and on a difference, letter by
    // letter, which leaves the differing character read.
    const std::size_t size = std::strlen(word);
    if (length_ - position_ >= size && std::memcmp(buffer_ + position_, word, size) == 0) {
        position_ += size;
        *count = static_cast<int>(size);
        skipBlanks();
        return true;
    }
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

bool XmlReader::takeWrittenElement(std::string_view name, std::string_view& text) {
    // Only what the buffer holds is looked at, and nothing is taken unless all of it is there.
    const char* const end = buffer_ + length_;
    const char* p = SkipBlanksIn(buffer_ + position_, end);
    const std::size_t n = name.size();
    if (static_cast<std::size_t>(end - p) < 2 * n + 5 || *p != '<' ||
        !SameChars(p + 1, name.data(), n)) {
        return false;
    }
    const char* after = p + 1 + n;
    if (after[0] == '/' && after[1] == '>') {
        text = {};
        position_ = static_cast<std::size_t>(after + 2 - buffer_);
        return true;
    }
    if (after[0] != '>') return false;
    // The end of the text within the first kMaxElementText + 1 characters.
    const char* const from = after + 1;
    const char* const limit = std::min(end, from + static_cast<std::size_t>(kMaxElementText) + 1);
    const char* const stop = FindTagOrZero(from, limit);
    if (stop == limit || static_cast<std::size_t>(end - stop) < n + 3 || *stop != '<' ||
        stop[1] != '/' || !SameChars(stop + 2, name.data(), n) || stop[2 + n] != '>') {
        return false;
    }
    text = {from, static_cast<std::size_t>(stop - from)};
    position_ = static_cast<std::size_t>(stop + 3 + n - buffer_);
    return true;
}

char* XmlReader::readElementText(const char* name) {
    return readElementText(std::string_view(name));
}

char* XmlReader::readElementText(std::string_view name) {
    s_->readerState = kScanning;
    otherStartTagRead_ = 0;
    std::string_view written;
    if (takeWrittenElement(name, written)) return keepText(written);
    return readElementTextSlowly(name.data());
}

char* XmlReader::readElementTextSlowly(const char* name) {
    char* buffer = g_elementTextBuffer;
    buffer[0] = '\0';
    std::size_t kept = 0;  // the length of the text in buffer
    for (bool first = true;; first = false) {
        char c;
        do {
            c = readChar();
        } while (isBlank(c));
        if (c != '<') break;
        int matched = 0;
        if (!matchWordCounted(name, &matched)) {
            if (first) otherStartTagRead_ = static_cast<std::size_t>(matched) + 2;
            break;
        }
        c = readChar();
        if (c == '/') {
            if (readChar() == '>') return keepText({});
            continue;
        }
        if (c != '>') break;
        constexpr auto kRoom = static_cast<std::size_t>(kMaxElementText);
        std::size_t length = 0;
        for (;;) {
            length += takeRun('<', buffer + length, kRoom - length);
            c = readChar();
            if (c == '<' || c == '\0') break;
            if (length == kRoom) {
                buffer[length] = '\0';
                char* cut = reportAttributeTooLong(buffer);
                skipTextRest(name);
                return cut;
            }
            buffer[length++] = c;
        }
        buffer[length] = '\0';
        kept = length;
        if (c == '\0') break;
        if (readChar() == '/' && matchEndTag(name)) break;
    }
    return keepText(std::string_view(buffer, kept));
}

char* XmlReader::keepText(std::string_view text) {
    // The text is followed by a terminator where it stands.
    if (!shared_) return NewTextCopy(text);
    return shared_->Get(text, NewTextCopy);
}

char* XmlReader::keepId(const char* value) {
    return keepId(std::string_view(value, strnlen(value, kIdSize - 1)));
}

char* XmlReader::keepId(std::string_view id) {
    if (!shared_) return NewIdCopy(id);
    return shared_->Get(id, NewIdCopy);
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

bool XmlReader::readQuotedValue(char* value) {
    constexpr auto kRoom = static_cast<std::size_t>(kIdSize - 1);
    std::size_t length = 0;
    for (;;) {
        length += takeRun('"', value + length, kRoom - length);
        char c = readChar();
        if (c == '\0') {
            std::memset(value, 0, kIdSize);
            return false;
        }
        if (c == '"') break;
        // A value longer than the array holds is cut; the rest is read and dropped.
        if (length < kRoom) value[length++] = c;
    }
    value[length] = '\0';
    return true;
}

bool XmlReader::matchAttributeStart(const char* attribute) {
    char c;
    do {
        c = readChar();
    } while (c == ' ');
    unreadChar();
    for (const char* p = attribute; *p != '\0'; ++p) {
        if (readChar() != *p) return false;
    }
    return true;
}

bool XmlReader::takeWrittenAttribute(std::string_view start, std::string_view close,
                                     std::string_view& value) {
    const char* const end = buffer_ + length_;
    const char* p = buffer_ + position_;
    while (p < end && *p == ' ') ++p;
    if (static_cast<std::size_t>(end - p) < start.size() ||
        !SameChars(p, start.data(), start.size())) {
        return false;
    }
    const char* const from = p + start.size();
    const char* const limit = std::min(end, from + kIdSize);
    const char* const quote = FindCharOrZero<'"'>(from, limit);
    if (quote == limit || *quote != '"' || static_cast<std::size_t>(end - quote) <= close.size() ||
        !SameChars(quote + 1, close.data(), close.size())) {
        return false;
    }
    value = {from, static_cast<std::size_t>(quote - from)};
    position_ = static_cast<std::size_t>(quote + 1 + close.size() - buffer_);
    return true;
}

char* XmlReader::readIdAttribute() {
    std::string_view written;
    if (takeWrittenAttribute("id=\"", ">", written)) return NewIdCopy(written);
    char* value = NewIdArray();
    if (!matchAttributeStart("id=\"") || !readQuotedValue(value)) return value;
    skipBlanks();
    if (readChar() != '>') std::memset(value, 0, kIdSize);
    return value;
}

char* XmlReader::readIdrefAttribute() {
    std::string_view written;
    if (takeWrittenAttribute("idref=\"", "/>", written)) return keepId(written);
    char value[kIdSize] = {};
    if (matchAttributeStart("idref=\"") && readQuotedValue(value)) {
        skipBlanks();
        if (readChar() != '/' || readChar() != '>') value[0] = '\0';
    }
    return keepId(value);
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
    // The end tag as the writers write it, after blanks, whole in the buffer.
    const char* const end = buffer_ + length_;
    const char* p = SkipBlanksIn(buffer_ + position_, end);
    const std::size_t n = std::strlen(name);
    if (static_cast<std::size_t>(end - p) >= n + 3 && p[0] == '<' && p[1] == '/' &&
        SameChars(p + 2, name, n) && p[n + 2] == '>') {
        position_ = static_cast<std::size_t>(p + n + 3 - buffer_);
        s_->readerState = kScanEnded;
        return;
    }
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
    if (name != nullptr && name[0] != '\0') {
        // The rest of the name and one character more, whole in the buffer.
        const std::size_t n = std::strlen(name);
        if (length_ - position_ > n && SameChars(buffer_ + position_ + 1, name + 1, n - 1)) {
            position_ += n + 1;
            return;
        }
    }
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
    // Within the buffer the '<' (or a 0) is looked for all at once.
    const char* const end = buffer_ + length_;
    const char* found = FindTagOrZero(buffer_ + position_, end);
    if (found != end) {
        position_ = static_cast<std::size_t>(found + 1 - buffer_);
        return *found == '<';
    }
    position_ = length_;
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
