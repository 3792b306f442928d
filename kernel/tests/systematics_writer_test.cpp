/*
 * Tests that Schema7File::SaveFile writes the systematics file. The fixture builds records of
 * every kind with fixed dates in the session of ElementsFixture. The first test saves them to a
 * scratch folder and compares the bytes read back with text built from kHead and Record. The other
 * tests cover ids made from descriptions, which file name the object keeps after a save, failed
 * saves that leave the targets untouched, and a file that is read back and written again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "elements_fixture.h"
#include "model_records.h"
#include "nuvcore/schema7_file.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"
#include "session_fixture.h"

using NUVKernel::detail::NewModelRecord;

namespace {

namespace fs = std::filesystem;

class SystematicsWriterTest : public ElementsFixture {
protected:
    // Every file a test writes lies in the scratch folder, so the directory scan in the failure
    // test sees only what these tests made.
    std::string PathOf(const std::string& name) const { return folder.File(name); }

    // A failed read is a non-fatal failure that returns an empty string, so the following
    // comparison fails as well instead of the test stopping.
    static std::string Bytes(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(platform::ReadBinaryFile(path, bytes)) << path;
        return bytes;
    }

    // Fixed dates, so that the file does not depend on the day the test runs.
    template <typename Record>
    static Record* Dated(Record* r) {
        r->startDate = Text("2020-01-02");
        r->endDate = Text("2999-12-31");
        r->dateLamu = Text("2020-01-03");
        return r;
    }

    // One record of every kind, with a filled and an empty value type and group.
    void BuildSystematics() {
        // The STRING type is kept in a variable because the naam field refers to it below.
        user_defined_type* text = Dated(ValueType("STRING", "string"));
        // A null base type is written as the empty element <baseType/>.
        Dated(ValueType("LEEG", nullptr));
        simple_element_type* naam = Dated(Field("naam", "Naam"));
        // The reference names the type by its id "STRING" and also points at the record itself; it
        // is written as UserDefinedTypeRef idref="STRING".
        naam->userDefinedType = NewModelRecord<user_defined_type_reference>("STRING", text);
        // An empty description and no user defined type give <description/> and
        // <userDefinedType/>.
        Dated(Field("datum", ""));
        complex_element_type* kop = Dated(Group("kop", "Kop", {naam}));
        // A group with no members gives <simpleElements/>.
        complex_element_type* leeg = Dated(Group("leeg", "Leeg", {}));
        Dated(BaseIndexType("Project", "Project", {kop}));
        Dated(SubIndexType("S1", "Onderwerp", {}));
        // The list is kop then leeg, but the expected output has leeg first.
        Dated(DocType("brief", "Brief", {kop, leeg}));
    }

    ScratchFolder folder;
};

// The C++ escape "c:\\_3.xsd" puts a single backslash in the file.
constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<nuvXML_NUV_Systematics xmlns=\"http://www.nuvverkenner.nl/schemas/20051212\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.nuvverkenner.nl/schemas/20051212 c:\\_3.xsd\">\n";

// Builds one expected record with two-space indentation per level. The state and userLamu values
// are fixed here and are not set by Dated. The child text goes after userLamu and must carry its
// own four-space indentation.
std::string Record(const std::string& kind, const std::string& id,
                   const std::string& description, const std::string& child) {
    std::string desc = description.empty() ? "    <description/>\n"
                                           : "    <description>" + description + "</description>\n";
    return "  <" + kind + " id=\"" + id + "\">\n" + desc +
           "    <startDate>2020-01-02</startDate>\n"
           "    <endDate>2999-12-31</endDate>\n"
           "    <state>active</state>\n"
           "    <dateLamu>2020-01-03</dateLamu>\n"
           "    <userLamu>user</userLamu>\n" +
           child + "  </" + kind + ">\n";
}

TEST_F(SystematicsWriterTest, WritesEveryKindInFileOrderWithTwoBlankIndentation) {
    BuildSystematics();
    NUVKernel::Schema7File file;
    // ASSERT stops the test here, because comparing a file that was never written would only
    // repeat the failure.
    ASSERT_TRUE(file.SaveFile(PathOf("_7.xml")));

    std::string expected =
        std::string(kHead) +
        Record("UserDefinedType", "STRING", "STRING", "    <baseType>string</baseType>\n") +
        Record("UserDefinedType", "LEEG", "LEEG", "    <baseType/>\n") +
        Record("SimpleElementType", "naam", "Naam",
               "    <userDefinedType>\n"
               "      <UserDefinedTypeRef idref=\"STRING\"/>\n"
               "    </userDefinedType>\n") +
        Record("SimpleElementType", "datum", "", "    <userDefinedType/>\n") +
        Record("ComplexElementType", "kop", "Kop",
               "    <simpleElements>\n"
               "      <SimpleElementTypeRef idref=\"naam\"/>\n"
               "    </simpleElements>\n") +
        Record("ComplexElementType", "leeg", "Leeg", "    <simpleElements/>\n") +
        Record("BaseIndexType", "Project", "Project",
               "    <complexElements>\n"
               "      <ComplexElementTypeRef idref=\"kop\"/>\n"
               "    </complexElements>\n") +
        Record("SubIndexType", "S1", "Onderwerp", "    <complexElements/>\n") +
        // References are written from the tail of their list: leeg, then kop.
        Record("DocumentType", "brief", "Brief",
               "    <complexElements>\n"
               "      <ComplexElementTypeRef idref=\"leeg\"/>\n"
               "      <ComplexElementTypeRef idref=\"kop\"/>\n"
               "    </complexElements>\n") +
        "</nuvXML_NUV_Systematics>";
    // Text mode: CR LF line ends, and none after the root end tag.
    EXPECT_EQ(Bytes(PathOf("_7.xml")), platform::ToTextMode(expected));
}

TEST_F(SystematicsWriterTest, TypesWithoutIdGetUniqueIdsFromTheirDescription) {
    // A case gives an id that an existing record of the same kind already uses, or none. The
    // expected id is the description with spaces turned into underscores, plus _1 on a clash. For
    // example, "Nieuw type" gives Nieuw_type, which is taken, so it becomes Nieuw_type_1. When the
    // taken id is Nieuw_type_1, plain Nieuw_type is still free. An empty description gives "", and
    // "_1" if "" is taken.
    struct Case {
        const char* existingId;
        const char* description;
        const char* expected;
    } cases[] = {
        {nullptr, "Nieuw type", "Nieuw_type"},
        {"Nieuw_type", "Nieuw type", "Nieuw_type_1"},
        {"Nieuw_type", "Nieuw_type", "Nieuw_type_1"},  // '_' and ' ' lead to the same ids
        {"Nieuw_type_1", "Nieuw type", "Nieuw_type"},
        {nullptr, "", ""},
        {"", "", "_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Each case starts from a new session, so the records of one case cannot collide with
        // those of the next.
        FreshSession();
        // The record that holds the id comes first, so the new record must avoid an id that is
        // already in the list.
        if (c.existingId) DocType(c.existingId, "bestaand", {});
        document_type* docType = DocType(nullptr, c.description, {});
        if (c.existingId) SubIndexType(c.existingId, "bestaand", {});
        sub_index_type* subType = SubIndexType(nullptr, c.description, {});
        NUVKernel::Schema7File file;
        ASSERT_TRUE(file.SaveFile(PathOf("_7.xml")));
        // The ids are only checked after SaveFile because the save is what gives them out. The
        // failure test shows the id is still null when the save fails.
        ASSERT_NE(docType->id, nullptr);
        EXPECT_STREQ(docType->id, c.expected);
        ASSERT_NE(subType->id, nullptr);
        EXPECT_STREQ(subType->id, c.expected);
        std::string written = Bytes(PathOf("_7.xml"));
        EXPECT_NE(written.find("<DocumentType id=\"" + std::string(c.expected) + "\">"),
                  std::string::npos);
    }
}

TEST_F(SystematicsWriterTest, IdsAreUniqueWithinEachKindOnly) {
    // Brief is taken, so the two new records get Brief_1 and Brief_2 between them, in an order the
    // test does not fix.
    DocType("Brief", "bestaand", {});
    document_type* first = DocType(nullptr, "Brief", {});
    document_type* second = DocType(nullptr, "Brief", {});
    document_type* unnamed = DocType(nullptr, "x", {});
    unnamed->description = nullptr;  // an absent description counts as an empty one
    sub_index_type* sub = SubIndexType(nullptr, "Brief", {});
    NUVKernel::Schema7File file;
    ASSERT_TRUE(file.SaveFile(PathOf("_7.xml")));
    EXPECT_NE(std::string(first->id), std::string(second->id));
    EXPECT_TRUE(std::string(first->id) == "Brief_1" || std::string(first->id) == "Brief_2");
    EXPECT_TRUE(std::string(second->id) == "Brief_1" || std::string(second->id) == "Brief_2");
    EXPECT_STREQ(unnamed->id, "");
    // Brief is taken only among document types, so the sub index type keeps the plain Brief.
    EXPECT_STREQ(sub->id, "Brief");
}

TEST_F(SystematicsWriterTest, SavingToAnotherNameMakesItTheDefaultTarget) {
    BuildSystematics();
    NUVKernel::Schema7File file;
    ASSERT_TRUE(file.SaveFile(PathOf("a.xml")));
    EXPECT_EQ(file.FileName(), PathOf("a.xml"));
    ASSERT_TRUE(file.SaveFile(PathOf("a.xml")));
    EXPECT_EQ(file.FileName(), PathOf("a.xml"));

    ASSERT_TRUE(file.SaveFile(PathOf("b.xml")));
    EXPECT_EQ(file.FileName(), PathOf("b.xml"));
    // The file is removed so that the next line shows SaveFile() without a name wrote b.xml, the
    // name of the last save.
    fs::remove(PathOf("b.xml"));
    ASSERT_TRUE(file.SaveFile());
    EXPECT_TRUE(fs::exists(PathOf("b.xml")));
}

TEST_F(SystematicsWriterTest, FailedSaveReportsFalseAndKeepsTheOldFile) {
    document_type* unnamed = DocType(nullptr, "Zonder id", {});
    NUVKernel::Schema7File file;

    // A missing folder: nothing happens at all.
    EXPECT_FALSE(file.SaveFile(PathOf("ontbreekt/_7.xml")));
    // The id is still null and no name is kept, so ids are only handed out by a save that gets
    // past opening its target.
    EXPECT_EQ(unnamed->id, nullptr);
    EXPECT_EQ(file.FileName(), "");

    // A target that cannot be replaced once the new file is written.
    fs::create_directory(PathOf("map.xml"));
    // The save fails and the folder stays, and the failed target is not kept as the file name
    // either.
    EXPECT_FALSE(file.SaveFile(PathOf("map.xml")));
    EXPECT_EQ(file.FileName(), "");
    EXPECT_TRUE(fs::is_directory(PathOf("map.xml")));

    // An existing file that may not be written keeps its content; its mode bits count, so
    // this holds for root too.
    ASSERT_TRUE(platform::WriteBinaryFile(PathOf("vast.xml"), "oud"));
    // The file can only be read, so the save fails and "oud" is still in it.
    fs::permissions(PathOf("vast.xml"), fs::perms::owner_read);
    EXPECT_FALSE(file.SaveFile(PathOf("vast.xml")));
    EXPECT_EQ(Bytes(PathOf("vast.xml")), "oud");

    // No half-written file is left beside the targets.
    int entries = 0;
    // Any temporary file left by the three failed saves would show up here as a third name.
    for (const auto& e : fs::directory_iterator(folder.Path())) {
        ++entries;
        EXPECT_TRUE(e.path().filename() == "map.xml" || e.path().filename() == "vast.xml")
            << e.path();
    }
    EXPECT_LE(entries, 2);
}

TEST_F(SystematicsWriterTest, WrittenFileReadsBackAndWritesIdentically) {
    BuildSystematics();
    DocType(nullptr, "Zonder id", {});
    NUVKernel::Schema7File writer;
    ASSERT_TRUE(writer.SaveFile(PathOf("eerste.xml")));

    FreshSession();
    // The store is missing: only the systematics are read.
    NUVKernel::Schema7File reader(PathOf("eerste.xml"), false, nullptr);
    ASSERT_NE(s->documentTypes, nullptr);
    // The id Zonder_id that the first save made up was written to the file and read back.
    EXPECT_STREQ(s->documentTypes->id, "Zonder_id");
    ASSERT_TRUE(reader.SaveFile(PathOf("tweede.xml")));
    // The reader must write the same bytes, so reading loses nothing and the order of the records
    // is kept.
    EXPECT_EQ(Bytes(PathOf("tweede.xml")), Bytes(PathOf("eerste.xml")));
}

}  // namespace
