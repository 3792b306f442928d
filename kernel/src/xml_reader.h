#pragma once
// The character layer under the element readers of the project files: a buffered byte source
// with a 100-character re-read history, word matching, the keyword lexer of the systematics
// file, the text-element reader, the id/idref readers and the tag skippers.
//
// It is not a general XML parser. It recognises the constructs the kernel's writers produce,
// in the order they produce them, and never fails: at the end of the input every read returns
// 0 and every scan stops.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "nuvcore/export.h"
#include "nuvcore/model.h"

namespace NUVKernel::detail {

class SharedTexts;
class StreamChecksum;

// Codes of lexSystematicsKeyword; the store reader uses the same codes for its records.
enum SystematicsKeyword {
    KeywordNone = 0,
    KeywordBaseIndexType = 100,
    KeywordBaseIndexTypeRef = 101,
    KeywordComplexElementType = 102,
    KeywordComplexElementTypeRef = 103,
    KeywordDocumentType = 104,
    KeywordDocumentTypeRef = 105,
    KeywordSystematicsRoot = 106,
    KeywordStoreRoot = 107,
    KeywordSimpleElementType = 108,
    KeywordSimpleElementTypeRef = 109,
    KeywordSubIndexType = 110,
    KeywordSubIndexTypeRef = 111,
    KeywordUserDefinedType = 112,
    KeywordUserDefinedTypeRef = 113,
};

// Longest text readElementText keeps; a longer text is cut with a message.
constexpr int kMaxElementText = 4094;
// Capacity of an id or idref value array (99 characters and a terminator).
constexpr int kIdSize = 100;

// A text element of a record and the field of the record it is read into.
template <typename Record>
struct TextField {
    std::string_view name;  // terminated where it ends
    char* Record::*field;
};

template <typename Record, std::size_t N>
bool IsFieldOf(const TextField<Record> (&fields)[N], std::string_view name) {
    for (const TextField<Record>& f : fields) {
        if (name == f.name) return true;
    }
    return false;
}

class XmlReader {
public:
    // Reads the stream s->reader.
    explicit XmlReader(session* s);
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Starts on the stream now in s->reader. A re-read still pending from an earlier file is
    // dropped. With textMode every CR LF reads as LF.
    void Restart(bool textMode = true);

    session* GetSession() const { return s_; }
    // True once the source is exhausted and no re-read is pending.
    bool AtEnd() const;

    // The next character; 0 at the end of the input.
    char readChar() {
        if (position_ < length_) return buffer_[position_++];
        return readCharSlow();
    }
    // The last n (1 to 100) characters handed out are read again, oldest first.
    void unreadChar();
    void unreadChars(int n);
    // Tab, line feed, carriage return and blank.
    static bool isBlank(char c) {
        constexpr std::uint64_t kBlanks = 1ull << '\t' | 1ull << '\n' | 1ull << '\r' | 1ull << ' ';
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' && ((kBlanks >> u) & 1) != 0;
    }
    void skipBlanks();
    // Whether the next characters spell word (a case-sensitive prefix test); on a match the
    // blanks after it are skipped, on a difference the differing character stays read and
    // count tells how many letters matched before it.
    bool matchWord(const char* word);
    bool matchWordCounted(const char* word, int* count);
    // The code of the element name after a '<' (SystematicsKeyword), or KeywordNone.
    int lexSystematicsKeyword();
    // The content of the text element name as a new text; empty when the element is empty or
    // absent. A text longer than kMaxElementText is cut with a message; the rest of it and its
    // end tag are passed over, so the next read starts after the element.
    char* readElementText(const char* name);
    // The same for a name that is terminated where it ends.
    char* readElementText(std::string_view name);
    // The same, where the element should begin elements that known(name) does not accept are
    // passed over first (skipUnknownElements).
    template <typename Known>
    char* readElementText(std::string_view name, const Known& known) {
        for (;;) {
            char* text = readElementText(name);
            if (otherStartTagRead_ == 0) return text;
            stepBack(otherStartTagRead_, kKeep);
            if (!skipUnknownElements(known)) return readElementText(name);
        }
    }
    static char* reportAttributeTooLong(const char* text);
    // The value of the only attribute, id, of a start tag / idref of an empty element, in a
    // new kIdSize array; empty when the tag has another form.
    char* readIdAttribute();
    char* readIdrefAttribute();
    // Up to and including the next '>'.
    void skipToTagEnd();
    // Over blanks and end tags up to the end tag of name.
    void skipToClosingTag(const char* name);
    // The rest of an end tag whose "</" was read; its first letter is not compared.
    void finishClosingTag(const char* name);

    // Reads up to and including the next '<'; false at the end of the input.
    bool skipToTagStart();
    // Passes over the rest of an element whose start tag is being read: up to the end of the
    // start tag and, unless it was empty ("/>"), over its content up to the matching end tag.
    void skipElementRest();
    // Passes over a comment or declaration whose "<!" has been read: up to "-->" for a
    // comment, else up to the next '>'.
    void skipDeclaration();
    // Passes over the content of an element whose start tag has been read, and its end tag.
    void skipElementContent();
    // The rest of an end tag whose "</" was read: true when it names name and ends with '>'.
    bool matchEndTag(const char* name);

    // Passes over the elements that come next, after blanks, whose names known(name) does not
    // accept: each with all it holds, however deep, and the file counts as incomplete. Returns
    // whether it passed over any. Whatever else comes next (text, an end tag, a comment, a start
    // tag known accepts) is read next as if nothing had been looked at.
    template <typename Known>
    bool skipUnknownElements(const Known& known) {
        bool skipped = false;
        for (;;) {
            skipBlanks();
            const std::string_view name = peekStartTagName();
            if (name.empty() || known(name)) return skipped;
            readChar();
            skipElementRest();
            MarkIncomplete();
            skipped = true;
        }
    }

    // The characters that the buffer holds from the next one on, for a reader that looks at
    // them where they stand; Take(n) then reads n of them. The text stays valid until the next
    // read.
    std::string_view Buffered() const { return {buffer_ + position_, length_ - position_}; }
    void Take(std::size_t n) { position_ += n; }

    // Whether something of the current file was passed over unread (an element beyond the
    // nesting the readers follow): what was read then lacks part of the file. Restart clears it.
    void MarkIncomplete() { incomplete_ = true; }
    bool Incomplete() const { return incomplete_; }

    // While set, the texts of text elements and the idref values come from texts: equal ones
    // are one text. Null: every text is a new copy.
    void ShareTexts(SharedTexts* texts) { shared_ = texts; }

    // Every byte of the current file read from now on, as it stands in the file, goes into
    // checksum too (null: none). Restart ends it.
    void ChecksumInput(StreamChecksum* checksum) { checksum_ = checksum; }
    // Reads the rest of the file into the checksum, so that it holds every byte of the file.
    void ChecksumRestOfInput();

private:
    // The name of the start tag that comes next, looked at and given back: empty when no start
    // tag comes next (text, an end tag, a comment or declaration). A name longer than any the
    // readers know is cut. The text stays valid until the next read.
    std::string_view peekStartTagName();
    // The last n characters handed out come again, n at most history.
    void stepBack(std::size_t n, std::size_t history);
    // Refills the buffer once every character in it has been handed out.
    char readCharSlow();
    void fill();
    void joinLineEnds();
    // Moves the kKeep characters before newest to the front of the buffer, where they stay
    // the history of what comes next.
    void keepHistory(std::size_t newest);
    // Takes the characters from position_ up to the next end or 0 into out: at most room of
    // them, and only those in the buffer. Returns how many.
    std::size_t takeRun(char end, char* out, std::size_t room);
    // Reads the value of an attribute after its opening quote into value (kIdSize bytes, cut
    // to fit); false, with value all zeros, at the end of the input.
    bool readQuotedValue(char* value);
    // Passes over blanks (only ' ') and reads attribute ("id=\"" ...); false on a difference.
    bool matchAttributeStart(const char* attribute);
    // Takes a text element as the writers write it, "<name>text</name>" or "<name/>" after
    // blanks, when it stands whole in the buffer and its text fits: text then points into the
    // buffer. Otherwise nothing is taken.
    bool takeWrittenElement(std::string_view name, std::string_view& text);
    // readElementText where the text element is not as the writers write it.
    char* readElementTextSlowly(const char* name);
    // The text kept for a text element's content / an idref value.
    char* keepText(std::string_view text);
    char* keepId(const char* value);
    char* keepId(std::string_view id);
    // Takes an attribute as the writers write it, after blanks (' '): start, the value of at
    // most kIdSize - 1 characters, the closing quote and close, when it stands whole in the
    // buffer. Otherwise nothing is taken.
    bool takeWrittenAttribute(std::string_view start, std::string_view close,
                              std::string_view& value);
    // Passes over the rest of a text that was cut and over its end tag.
    void skipTextRest(const char* name);

    session* s_;
    std::FILE* stream_ = nullptr;
    bool textMode_ = true;
    bool sourceDone_ = false;
    // The last byte read was a CR whose fill could not see what follows it.
    bool carriedReturn_ = false;
    bool incomplete_ = false;
    // How many characters of another element's start tag the last readElementText read where
    // its own element should have begun ('<', the letters that matched, the one that did not);
    // 0 when it met none.
    std::size_t otherStartTagRead_ = 0;
    SharedTexts* shared_ = nullptr;
    StreamChecksum* checksum_ = nullptr;
    // The characters of the file, line ends joined, in one buffer: buffer_[position_] is the
    // next to hand out, length_ ends what was read, furthest_ marks (with position_, whichever
    // is further) the newest character handed out. The kKeep characters before the newly read
    // ones are the history that unreadChars goes back into.
    static constexpr std::size_t kKeep = 128;
    static_assert(kKeep >= kReadBackSize);
    static constexpr std::size_t kBufferSize = 1 << 16;
    // How many zeros one refill at the end of the input hands out.
    static constexpr std::size_t kEndRun = 128;
    char buffer_[kKeep + kBufferSize];
    std::size_t position_ = kKeep;
    std::size_t length_ = kKeep;
    std::size_t furthest_ = kKeep;
};

}  // namespace NUVKernel::detail
