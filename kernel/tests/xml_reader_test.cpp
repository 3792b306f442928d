// The character layer of the project-file readers.
#include "xml_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "reader_fixture.h"

using NUVKernel::detail::XmlReader;

namespace {

class XmlReaderTest : public ReaderTest {
protected:
    // Each call feeds the bytes through the base fixture and makes a new reader on s, replacing
    // the previous one, so one test can read several inputs in turn.
    XmlReader& Read(const std::string& bytes) {
        Feed(bytes);
        reader = std::make_unique<XmlReader>(s);
        return *reader;
    }
    std::string Rest() {
        std::string rest;
        // Reads up to the '\0' that the reader gives at end of input, collecting what the calls
        // under test left unread.
        for (char c; (c = reader->readChar()) != '\0';) rest += c;
        return rest;
    }
    std::unique_ptr<XmlReader> reader;
};

TEST_F(XmlReaderTest, UnreadCharsGivesTheSameCharactersInOrderThenTheFileGoesOn) {
    XmlReader& r = Read("abcdef");
    EXPECT_EQ(r.readChar(), 'a');
    EXPECT_EQ(r.readChar(), 'b');
    EXPECT_EQ(r.readChar(), 'c');
    // The three characters just read come again in their order, ahead of the unread rest of the
    // file.
    r.unreadChars(3);
    EXPECT_EQ(Rest(), "abcdef");
}

TEST_F(XmlReaderTest, UnreadWhileARereadIsPendingKeepsTheOrder) {
    XmlReader& r = Read("abcd");
    // With "bc" still pending after 'a' is re-read, unreading 'a' puts it back in front of them.
    r.readChar();
    r.readChar();
    r.readChar();
    r.unreadChars(3);
    EXPECT_EQ(r.readChar(), 'a');
    r.unreadChar();  // 'a' again, then "bc" from the history, then the file
    EXPECT_EQ(Rest(), "abcd");
}

TEST_F(XmlReaderTest, EndOfInputReadsAsZeroForever) {
    XmlReader& r = Read("x");
    EXPECT_EQ(r.readChar(), 'x');
    // Past the end, readChar keeps answering '\0', and AtEnd turns true.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.readChar(), '\0');
    EXPECT_TRUE(r.AtEnd());
}

TEST_F(XmlReaderTest, EveryByteReadsAsItselfAndCrLfAsLf) {
    // High bytes pass unchanged, CR LF becomes LF, and a CR not followed by LF stays.
    XmlReader& r = Read("<a>\xff\x80 x\r\ny\rz</a>");
    char* text = r.readElementText("a");
    EXPECT_STREQ(text, "\xff\x80 x\ny\rz");
}

TEST_F(XmlReaderTest, CrLfSplitAcrossTheBufferStillReadsAsLf) {
    // 65535 bytes of x put the CR last in the first 65,536-byte fill and the LF first in the next.
    // The pair still reads as one LF, so 65538 bytes give 65537 characters.
    std::string bytes(65535, 'x');
    bytes += "\r\nz";
    Read(bytes);
    std::string rest = Rest();
    EXPECT_EQ(rest.size(), 65537u);
    EXPECT_EQ(rest.substr(65534), "x\nz");
}

TEST_F(XmlReaderTest, LoneCarriageReturnsStayAlsoAtTheEnd) {
    // The first CR stays, the second pairs with the LF, and the CR at end of input also stays.
    Read("a\r\r\nb\r");
    EXPECT_EQ(Rest(), "a\r\nb\r");
}

// The file comes in fills of 65,536 bytes; the last 100 characters stay there to be read
// again, also those of the fill before.
TEST_F(XmlReaderTest, UnreadReachesBackOverARefillAndNoFurtherThan100) {
    std::string bytes;
    for (int i = 0; i < 65536 + 50; ++i) bytes += static_cast<char>('a' + i % 26);
    XmlReader& r = Read(bytes);
    // Reading stops ten characters into the second fill. Two unreads of 60 ask for 120 but are
    // capped at 100, so the re-read starts at offset 65446, inside the first fill, and continues
    // at 65546 afterwards.
    const std::size_t read = 65536 + 10;
    for (std::size_t i = 0; i < read; ++i) r.readChar();
    r.unreadChars(60);
    r.unreadChars(60);  // extends the re-read to 120, which the history caps at 100
    std::string again;
    for (int i = 0; i < 100; ++i) again += r.readChar();
    EXPECT_EQ(again, bytes.substr(read - 100, 100));
    EXPECT_EQ(r.readChar(), bytes[read]);
}

class FillEdgeTest : public XmlReaderTest, public ::testing::WithParamInterface<int> {};

// The element starts GetParam() bytes before the end of the first fill.
TEST_P(FillEdgeTest, ElementAcrossTheEndOfAFillReadsWhole) {
    // With GetParam() = 8, "<name>" ends two bytes before the boundary, so "ab" lies in the first
    // fill and "cdefghij" in the next. With 24, the CR is the fill's last byte and the LF the next
    // fill's first byte.
    std::string bytes(static_cast<std::size_t>(65536 - GetParam()), '\t');
    bytes += "<name>abcdefghij</name>\r\n!";
    XmlReader& r = Read(bytes);
    EXPECT_STREQ(r.readElementText("name"), "abcdefghij");
    // The reader stops after the end tag, so the CR LF after it is still there and reads as LF.
    EXPECT_EQ(Rest(), "\n!");
}

INSTANTIATE_TEST_SUITE_P(Offsets, FillEdgeTest, ::testing::Values(1, 3, 6, 8, 12, 16, 23, 24, 25));

struct TextCase {
    const char* bytes;
    const char* expected;
    const char* next;  // what the file holds after the read
};

class ElementTextTest : public XmlReaderTest,
                        public ::testing::WithParamInterface<TextCase> {};

TEST_P(ElementTextTest, ReadsTheElementContent) {
    const TextCase& c = GetParam();
    XmlReader& r = Read(c.bytes);
    EXPECT_STREQ(r.readElementText("name"), c.expected);
    EXPECT_EQ(Rest(), c.next);
    EXPECT_TRUE(Messages().empty());
}

// Blanks before the start tag and a blank before '>' in the end tag are accepted, and both empty
// forms give "". A wrong tag is abandoned after its first mismatching character, and input not
// starting with '<' after its first character, both with empty text. Text ends at a nested tag,
// which is itself passed over, and input ending inside the text gives what was read.
INSTANTIATE_TEST_SUITE_P(
    Forms, ElementTextTest,
    ::testing::Values(TextCase{"<name>text</name><x/>", "text", "<x/>"},
                      TextCase{" \t\r\n <name>a b</name >", "a b", ""},
                      TextCase{"<name/>rest", "", "rest"},
                      TextCase{"<name />rest", "", "rest"},
                      TextCase{"<name></name>rest", "", "rest"},
                      TextCase{"<other>x</other>", "", "ther>x</other>"},
                      TextCase{"no tag", "", "o tag"},
                      TextCase{"<name>cut at end", "cut at end", ""},
                      TextCase{"<name>a<b>c</b></name>", "a", "c</b></name>"}));

// 4094 characters fit whole, with no message.
TEST_F(XmlReaderTest, TextOf4094CharactersIsReadWhole) {
    const std::string text(4094, 'q');
    XmlReader& r = Read("<name>" + text + "</name>!");
    EXPECT_EQ(std::string(r.readElementText("name")), text);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(r.readChar(), '!');
}

// One more character is cut off, leaving 4094, and a single message quoting the start and end of
// the text is given. The reader passes over the rest to the end tag, so the next read gives '!'.
TEST_F(XmlReaderTest, TextOf4095CharactersIsCutWithAMessageAndPassedOverToItsEndTag) {
    const std::string text = std::string(4094, 'q') + "Z";
    XmlReader& r = Read("<name>" + text + "</name>!");
    EXPECT_EQ(std::string(r.readElementText("name")), text.substr(0, 4094));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Maximale lengte voor attributen is 4095. De text van het "
                                  "attribuut \n qqq",
                                  0),
              0u);
    EXPECT_NE(Messages()[0].find("q ...  \nis te lang!"), std::string::npos);
    EXPECT_EQ(r.readChar(), '!');
}

struct KeywordCase {
    const char* bytes;
    int code;
    char next;
};

class KeywordTest : public XmlReaderTest, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(KeywordTest, LexesTheNameAndLeavesWhatFollows) {
    const KeywordCase& c = GetParam();
    XmlReader& r = Read(c.bytes);
    EXPECT_EQ(r.lexSystematicsKeyword(), c.code);
    EXPECT_EQ(r.readChar(), c.next);
}

// Each known name lexes to its code and leaves the character after it. An unknown name answers 0
// after consuming up to the first character that no keyword continues with: "Document id" stops
// after the space, "description" after its 'd', and empty input gives 0 and '\0'.
INSTANTIATE_TEST_SUITE_P(
    Names, KeywordTest,
    ::testing::Values(KeywordCase{"BaseIndexType id", 100, ' '},
                      KeywordCase{"BaseIndexTypeRef idref", 101, ' '},
                      KeywordCase{"ComplexElementTypeRef x", 103, ' '},
                      KeywordCase{"DocumentType>", 104, '>'},
                      KeywordCase{"DocumentTypeRef ", 105, ' '},
                      KeywordCase{"nuvXML_NUV_Systematics xmlns", 106, ' '},
                      KeywordCase{"nuvXML_MessageSchema xmlns", 107, ' '},
                      KeywordCase{"SimpleElementType ", 108, ' '},
                      KeywordCase{"SimpleElementTypeRef ", 109, ' '},
                      KeywordCase{"SubIndexType ", 110, ' '},
                      KeywordCase{"SubIndexTypeRef ", 111, ' '},
                      KeywordCase{"UserDefinedType ", 112, ' '},
                      KeywordCase{"UserDefinedTypeRef ", 113, ' '},
                      KeywordCase{"Document id", 0, 'i'},
                      KeywordCase{"description", 0, 'e'},
                      KeywordCase{"", 0, '\0'}));

struct IdCase {
    const char* bytes;
    bool idref;
    const char* expected;
};

class IdAttributeTest : public XmlReaderTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(IdAttributeTest, ReadsTheValueOfTheOnlyAttribute) {
    const IdCase& c = GetParam();
    XmlReader& r = Read(c.bytes);
    char* value = c.idref ? r.readIdrefAttribute() : r.readIdAttribute();
    EXPECT_STREQ(value, c.expected);
}

// Blanks and CR LF around a lone attribute are accepted. A second attribute, a longer name, a
// missing closing quote, or for idref a tag not closed by "/>" each give an empty value.
INSTANTIATE_TEST_SUITE_P(
    Forms, IdAttributeTest,
    ::testing::Values(IdCase{"  id=\"UID_00000001\">", false, "UID_00000001"},
                      IdCase{"id=\"A b\" \r\n>", false, "A b"},
                      IdCase{"id=\"x\" other=\"y\">", false, ""},
                      IdCase{"idx=\"x\">", false, ""},
                      IdCase{"id=\"unterminated", false, ""},
                      IdCase{"idref=\"UID_1\"/>", true, "UID_1"},
                      IdCase{" idref=\"UID_1\"  />", true, "UID_1"},
                      IdCase{"idref=\"UID_1\">", true, ""},
                      IdCase{"idref=\"UID_1", true, ""}));

TEST_F(XmlReaderTest, OverlongIdIsCutTo99CharactersAndTheTagIsReadToItsEnd) {
    const std::string id(150, 'i');
    // A 150-character id keeps its first 99 characters. The rest of the value and the '>' are
    // consumed, so reading goes on at "after".
    XmlReader& r = Read("id=\"" + id + "\">after");
    char* value = r.readIdAttribute();
    EXPECT_EQ(std::string(value), id.substr(0, 99));
    EXPECT_EQ(Rest(), "after");
}

TEST_F(XmlReaderTest, SkippersStopAtTheirTagAndAtEndOfInput) {
    XmlReader& r = Read("<?xml version=\"1.0\"?>\r\n<root>");
    // skipToTagEnd stops just after '>', leaving the CR LF that then reads as LF.
    r.skipToTagEnd();
    EXPECT_EQ(Rest(), "\n<root>");

    Read(" \r\n </name>after");
    reader->skipToClosingTag("name");
    EXPECT_EQ(Rest(), "after");

    // skipToClosingTag passes over blanks and over an end tag with another name. When input ends
    // first, the reader is left at its end.
    Read("</nax </name>after");  // a partly matching end tag is passed over
    reader->skipToClosingTag("name");
    EXPECT_EQ(Rest(), "after");

    Read("</nam");
    reader->skipToClosingTag("name");
    EXPECT_TRUE(reader->AtEnd());

    Read("xame>after");  // the first letter is not looked at
    reader->finishClosingTag("Name");
    EXPECT_EQ(Rest(), "after");
}

TEST_F(XmlReaderTest, MatchWordIsACaseSensitivePrefixTestThatSkipsBlanksAfter) {
    // matchWord is a prefix test: "par" matches "parent" and leaves the rest of the word with its
    // blanks.
    XmlReader& r = Read("parent  \r\n>");
    EXPECT_TRUE(r.matchWord("par"));
    EXPECT_EQ(Rest(), "ent  \n>");

    Read("parXnt");
    int count = -1;
    // matchWordCounted stops at the first mismatch with the count of matching characters. The
    // mismatching 'X' is consumed too, so only "nt" remains.
    EXPECT_FALSE(reader->matchWordCounted("parent", &count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Rest(), "nt");
}

TEST_F(XmlReaderTest, SkipElementRestPassesOverNestedContent) {
    // Starting inside a start tag, the rest of the element is passed over: nested elements, an
    // empty element and a comment that holds a tag, up to the end tag that closes it, whatever its
    // name. A start tag ending in "/>" ends the element there.
    XmlReader& r = Read(" id=\"x\"><a>1</a><b/><!-- <c> --><c><d>2</d></c></Unknown>after");
    r.skipElementRest();
    EXPECT_EQ(Rest(), "after");
    Read(" idref=\"x\"/>after");
    reader->skipElementRest();
    EXPECT_EQ(Rest(), "after");
}

}  // namespace
