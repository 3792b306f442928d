// The systematics element reader: type records, reference lists and project-info comments.
#include "systematics_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "reader_fixture.h"
#include "xml_reader.h"

using NUVKernel::detail::SystematicsReader;
using NUVKernel::detail::XmlReader;
using namespace readertext;

namespace {

// Builds on `ReaderTest`, whose `Feed` and session `s` each read uses. The session's type lists
// are what the tests inspect afterwards.
class SystematicsReaderTest : public ReaderTest {
protected:
    // Reads a whole systematics text the way the project read does; returns the ids.
    std::vector<std::string> ReadAll(const std::string& bytes) {
        // The bytes are fed before the reader is made on the session, so the reader starts at
        // their beginning.
        Feed(bytes);
        reader = std::make_unique<XmlReader>(s);
        SystematicsReader systematics(*reader);
        // The first call to `readSystematicsElement` must give no id and report the root read.
        // Only then does `rootRead` hold. If that first call returns a record's id instead, it is
        // lost and not put in `ids`.
        reader->skipToTagEnd();
        rootRead = systematics.readSystematicsElement() == nullptr && systematics.RootRead();
        // Each later call gives the id of one record, in file order, until it returns null at the
        // end.
        std::vector<std::string> ids;
        while (char* id = systematics.readSystematicsElement()) ids.push_back(id);
        return ids;
    }
    // Walks the `next` chain from the head, so the result is in list order. Because the reader
    // puts each new reference in front, that is the reverse of the file.
    template <typename Ref>
    static std::vector<std::string> Idrefs(Ref* list) {
        std::vector<std::string> idrefs;
        for (; list; list = list->next) idrefs.push_back(list->idref);
        return idrefs;
    }
    // Kept as a member so a test can ask it about its position after `ReadAll`, as the
    // truncated-file test does with `AtEnd`.
    std::unique_ptr<XmlReader> reader;
    bool rootRead = false;
};

// `ids` come in file order, but each session list has its newest record at its head. So
// `simpleElementTypes` starts with "datum", the last simple type read. "Other" names no type in
// the file, and it is still kept as a reference.
TEST_F(SystematicsReaderTest, RecordsOfEveryKindAreReadIntoTheirListsNewestFirst) {
    auto ids = ReadAll(Systematics(
        UserType("Tekst") + SimpleType("Naam", "Tekst") + SimpleType("datum", "Tekst") +
        ComplexType("IndexInfo", {"Naam", "datum"}) +
        GroupedType("BaseIndexType", "Project", {"IndexInfo"}) +
        GroupedType("SubIndexType", "Dossier", {}) +
        GroupedType("DocumentType", "Brief", {"IndexInfo", "Other"})));
    EXPECT_TRUE(rootRead);
    EXPECT_EQ(ids, (std::vector<std::string>{"Tekst", "Naam", "datum", "IndexInfo", "Project",
                                             "Dossier", "Brief"}));
    ASSERT_NE(s->userDefinedTypes, nullptr);
    EXPECT_STREQ(s->userDefinedTypes->baseType, "STRING");
    ASSERT_NE(s->simpleElementTypes, nullptr);
    EXPECT_STREQ(s->simpleElementTypes->id, "datum");
    EXPECT_STREQ(s->simpleElementTypes->next->id, "Naam");
    EXPECT_FALSE(s->simpleElementTypes->usedInDocuments);
    EXPECT_EQ(Idrefs(s->simpleElementTypes->userDefinedType),
              std::vector<std::string>{"Tekst"});
    // References are kept newest first, so the list's tail is the first one of the file.
    EXPECT_EQ(Idrefs(s->complexElementTypes->simpleElements),
              (std::vector<std::string>{"datum", "Naam"}));
    // The reader fills only `idref`; `target` is left null.
    EXPECT_EQ(s->complexElementTypes->simpleElements->target, nullptr);
    EXPECT_EQ(Idrefs(s->documentTypes->complexElements),
              (std::vector<std::string>{"Other", "IndexInfo"}));
    EXPECT_TRUE(s->documentTypes->active);
    EXPECT_EQ(s->subIndexTypes->complexElements, nullptr);
    const base_index_type* project = s->baseIndexTypes;
    ASSERT_NE(project, nullptr);
    EXPECT_STREQ(project->description, "Project");
    EXPECT_STREQ(project->startDate, "2006-03-02");
    EXPECT_STREQ(project->endDate, "2999-12-31");
    EXPECT_STREQ(project->state, "active");
    EXPECT_STREQ(project->dateLamu, "2006-03-02");
    EXPECT_STREQ(project->userLamu, "user");
}

// A record missing its `baseType` element must not take the next record's one. The bare record
// gets "", while "Tekst" keeps "STRING". "Tekst" is at the head, being newer, and "Kaal" follows
// it.
TEST_F(SystematicsReaderTest, UserDefinedTypeWithoutBaseTypeLeavesTheNextRecordWhole) {
    std::string withoutBaseType = TypeRecord("UserDefinedType", "Kaal", "");
    auto ids = ReadAll(Systematics(withoutBaseType + UserType("Tekst") + SimpleType("naam", "Tekst")));
    EXPECT_EQ(ids, (std::vector<std::string>{"Kaal", "Tekst", "naam"}));
    ASSERT_NE(s->userDefinedTypes, nullptr);
    EXPECT_STREQ(s->userDefinedTypes->baseType, "STRING");
    EXPECT_STREQ(s->userDefinedTypes->description, "Tekst");
    EXPECT_STREQ(s->userDefinedTypes->next->baseType, "");
    EXPECT_EQ(Idrefs(s->simpleElementTypes->userDefinedType), std::vector<std::string>{"Tekst"});
}

// Self-closing elements give empty strings for texts and a null list for references. The record
// after them is still read.
TEST_F(SystematicsReaderTest, EmptyTextsAndEmptyListsReadAsEmpty) {
    std::string record = "  <DocumentType id=\"Leeg\">\r\n    <description/>\r\n"
                         "    <startDate/>\r\n    <endDate/>\r\n    <state/>\r\n"
                         "    <dateLamu/>\r\n    <userLamu/>\r\n    <complexElements/>\r\n"
                         "  </DocumentType>\r\n";
    auto ids = ReadAll(Systematics(record + UserType("Tekst")));
    EXPECT_EQ(ids, (std::vector<std::string>{"Leeg", "Tekst"}));
    EXPECT_STREQ(s->documentTypes->description, "");
    EXPECT_STREQ(s->documentTypes->userLamu, "");
    EXPECT_EQ(s->documentTypes->complexElements, nullptr);
}

// A file with a root and no records reports the root, yields no ids, and leaves the lists empty.
TEST_F(SystematicsReaderTest, RootOnlyFileHasNoRecords) {
    EXPECT_TRUE(ReadAll(Systematics("")).empty());
    EXPECT_TRUE(rootRead);
    EXPECT_EQ(s->userDefinedTypes, nullptr);
}

// Without a root element, the first read finds a record rather than the root, so `rootRead` stays
// false.
TEST_F(SystematicsReaderTest, FileWithoutRootIsRecognised) {
    ReadAll(std::string(kDeclaration) + UserType("Tekst"));
    EXPECT_FALSE(rootRead);
}

// Both the comments and the unknown empty element are skipped without ending the read, including a
// comment that holds '-' between its dashes.
TEST_F(SystematicsReaderTest, CommentsAndForeignEmptyElementsArePassedOver) {
    auto ids = ReadAll(Systematics("  <!-- a note -->\r\n  <extra/>\r\n" + UserType("Tekst") +
                                   "  <!--x-y-->\r\n" + UserType("Getal")));
    EXPECT_EQ(ids, (std::vector<std::string>{"Tekst", "Getal"}));
}

// Only a comment of the form `ProjectInfo N="..."` fills slot N, with its text kept as is, double
// space included. A comment of another form leaves every slot empty.
TEST_F(SystematicsReaderTest, ProjectInfoCommentsFillOnlyTheirSlots) {
    ReadAll(std::string(kDeclaration) + "<!--  ProjectInfo 1=\"Archief  Noord\"-->\r\n" +
            "<!-- Project without number -->\r\n" + Systematics("").substr(strlen(kDeclaration)));
    EXPECT_STREQ(s->projectInfo[0], "");
    EXPECT_STREQ(s->projectInfo[1], "Archief  Noord");
    EXPECT_STREQ(s->projectInfo[2], "");
    EXPECT_TRUE(rootRead);
}

// 400 characters are cut to the first 255. The slot is then full, and the read continues to the
// record after the comment.
TEST_F(SystematicsReaderTest, OverlongProjectInfoIsCutAndTheReadGoesOn) {
    const std::string text(400, 'p');
    ReadAll(std::string(kDeclaration) + "<!--  ProjectInfo 2=\"" + text + "\"-->\r\n" +
            Systematics(UserType("Tekst")).substr(strlen(kDeclaration)));
    EXPECT_EQ(std::string(s->projectInfo[2]), text.substr(0, 255));
    ASSERT_NE(s->userDefinedTypes, nullptr);
    EXPECT_STREQ(s->userDefinedTypes->id, "Tekst");
}

// 100000 nested openings are never closed. The read must not grow the stack with each level, and
// at least one complex type is still recorded.
TEST_F(SystematicsReaderTest, DeeplyNestedRecordsDoNotExhaustTheStack) {
    std::string nested;
    for (int i = 0; i < 100000; ++i) {
        nested += "<ComplexElementType id=\"c\"><simpleElements>";
    }
    ReadAll(Systematics(nested));
    EXPECT_NE(s->complexElementTypes, nullptr);
}

// The cut falls 20 bytes past "naam", inside its record. That record is still kept along with the
// earlier one, and the reader ends at the end of the input.
TEST_F(SystematicsReaderTest, TruncatedFileKeepsTheRecordsReadSoFar) {
    std::string bytes = Systematics(UserType("Tekst") + SimpleType("naam", "Tekst"));
    auto ids = ReadAll(bytes.substr(0, bytes.find("naam") + 20));
    EXPECT_EQ(ids, (std::vector<std::string>{"Tekst", "naam"}));
    EXPECT_TRUE(reader->AtEnd());
}

// Each damaged variant of a valid text that `ForEachDamagedVariant` builds from the given bytes is
// read in full. The test passes if no read crashes or hangs. `SUCCEED` marks that, since nothing
// else is checked.
TEST_F(SystematicsReaderTest, DamagedFilesNeverCrashOrHang) {
    const std::string valid = Systematics(
        UserType("Tekst") + SimpleType("Naam", "Tekst") + ComplexType("Info", {"Naam"}) +
        GroupedType("BaseIndexType", "Project", {"Info"}) +
        GroupedType("DocumentType", "Brief", {"Info", "Info"}));
    ForEachDamagedVariant(valid, 5, 7, "<>/\"=- \r\n!TypeRef\xff",
                          [&](const std::string& bytes) { ReadAll(bytes); });
    SUCCEED();
}

}  // namespace
