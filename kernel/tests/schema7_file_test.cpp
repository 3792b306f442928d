// Reading a project's two files through Schema7File: order of work, callbacks, the read copy
// and what a damaged or missing file leaves behind.
#include "nuvcore/schema7_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "model_records.h"
#include "numbering.h"
#include "nuvcore/nuv_store_writer.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "reader_fixture.h"

using NUVKernel::detail::NewModelRecord;

using NUVKernel::Schema7File;
using namespace readertext;

namespace {

class Counter : public ISimpleCallBack {
public:
    void CallBack() override { ++calls; }
    int calls = 0;
};

std::string Fixture(const std::string& name) {
    return ReaderFolder::Read(std::string(NUV_FIXTURES_DIR) + "/reader/" + name);
}

template <typename T>
int Count(T* head) {
    int n = 0;
    for (; head; head = head->next) ++n;
    return n;
}

std::string FolderRecord(const std::string& id) {
    std::string text = "\t<Project id=\"" + id + "\">\r\n\t\t<name>" + id + "</name>\r\n";
    for (const char* name : {"description", "startDate", "endDate", "state", "dateLamu", "userLamu"}) {
        text += std::string("\t\t<") + name + "/>\r\n";
    }
    return text + "\t</Project>\r\n";
}

class Schema7FileTest : public ReaderTest {
protected:
    void TearDown() override {
        NUVKernel::detail::SetNumberingMode(NUVKernel::detail::NumberingFlat);
        ReaderTest::TearDown();
    }
    // Writes the project's files (a store only when given) and reads them.
    bool Open(const std::string& systematics, const std::string* store, bool backup = false,
              ISimpleCallBack* callback = nullptr) {
        systematicsPath = folder.Write("template/_7.xml", systematics);
        storePath = folder.File("sys/12.xml");
        if (store) folder.Write("sys/12.xml", *store);
        SetStorePath(storePath);
        Schema7File file(systematicsPath, backup, callback);
        return file.IsValid();
    }
    void SetStorePath(const std::string& path) {
        ASSERT_LT(path.size(), sizeof s->storePath);
        std::strcpy(s->storePath, path.c_str());
    }
    ReaderFolder folder;
    std::string systematicsPath;
    std::string storePath;
};

struct CountCase {
    int records;  // of the systematics: one base index type and further value types
    int folders;  // top-level elements of the store
    int calls;
};

class CallbackCountTest : public Schema7FileTest,
                          public ::testing::WithParamInterface<CountCase> {};

TEST_P(CallbackCountTest, CallsOncePerElementAfterTheFirstAndAtEachRootEnd) {
    const CountCase& c = GetParam();
    std::string records;
    if (c.records > 0) records += GroupedType("BaseIndexType", "Project", {});
    for (int i = 1; i < c.records; ++i) records += UserType("T" + std::to_string(i));
    std::string folders;
    for (int i = 0; i < c.folders; ++i) folders += FolderRecord("UID_0000" + std::to_string(i));
    const std::string store = Store(folders);
    Counter counter;
    EXPECT_TRUE(Open(Systematics(records), &store, false, &counter));
    EXPECT_EQ(counter.calls, c.calls);
    EXPECT_EQ(Count(s->baseIndices), c.records > 0 ? c.folders : 0);
    // Without a callback the same model is read.
    EXPECT_TRUE(Open(Systematics(records), &store, false, nullptr));
    EXPECT_EQ(Count(s->baseIndices), c.records > 0 ? c.folders : 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, CallbackCountTest,
                         ::testing::Values(CountCase{0, 0, 0}, CountCase{1, 0, 1},
                                           CountCase{3, 0, 3}, CountCase{1, 1, 2},
                                           CountCase{1, 3, 4}));

TEST_F(Schema7FileTest, ReadsTheFixtureProjectAndRecoversTheCounters) {
    NUVKernel::detail::SetNumberingMode(NUVKernel::detail::NumberingDistributed);
    const std::string store = Fixture("12.xml");
    ASSERT_TRUE(Open(Fixture("template_7.xml"), &store));
    EXPECT_TRUE(s->loaded);
    EXPECT_EQ(s->reader, nullptr);
    EXPECT_STREQ(s->projectInfo[0], "Gemeente Noord");
    EXPECT_STREQ(s->projectInfo[1], "");
    EXPECT_STREQ(s->projectInfo[2], "archief 2014");
    EXPECT_EQ(Count(s->documents), 3);
    EXPECT_EQ(Count(s->baseIndices), 2);
    EXPECT_EQ(Count(s->subIndices), 1);
    EXPECT_EQ(Count(s->elementInstances), 3);
    EXPECT_EQ(s->uidCounter, 9);
    EXPECT_EQ(s->documentCounter, 3);
    // The simple element type "Naam" and the references to it begin in lower case.
    EXPECT_STREQ(s->simpleElementTypes->next->next->id, "naam");
    const document* first = s->documents->next->next;
    EXPECT_STREQ(first->fileName, "brief aan Jansen");
    EXPECT_EQ(first->subIndices->target, s->subIndices);
    EXPECT_EQ(s->subIndices->elementLinks->target, first->elementLinks->next->target);
}

TEST_F(Schema7FileTest, SystematicsAndStoreWrittenBackAreTheFilesRead) {
    const std::string store = Fixture("12.xml");
    ASSERT_TRUE(Open(Fixture("template_7.xml"), &store));

    Schema7File writer;
    ASSERT_TRUE(writer.SaveFile(folder.File("out_7.xml")));
    std::string expected = Fixture("template_7.xml");
    for (const char* form : {"id=\"Naam\"", "idref=\"Naam\""}) {
        std::string lower = form;
        lower[lower.find('N')] = 'n';
        for (std::size_t at; (at = expected.find(form)) != std::string::npos;) {
            expected.replace(at, lower.size(), lower);
        }
    }
    EXPECT_EQ(ReaderFolder::Read(folder.File("out_7.xml")), expected);

    ASSERT_EQ(nuvWriteFile(0, folder.File("out.xml").c_str(), false), 0);
    EXPECT_EQ(ReaderFolder::Read(folder.File("out.xml")), store);
}

TEST_F(Schema7FileTest, ReadCopyIsTheStoreByteForByteOnlyWhenAsked) {
    const std::string store = Fixture("12.xml");
    ASSERT_TRUE(Open(Fixture("template_7.xml"), &store, false));
    EXPECT_FALSE(platform::FileExists(folder.File("sys/12.rcp")));
    ASSERT_TRUE(Open(Fixture("template_7.xml"), &store, true));
    EXPECT_EQ(ReaderFolder::Read(folder.File("sys/12.rcp")), store);
}

TEST_F(Schema7FileTest, ReadCopyOfAPathWithoutADotAddsTheExtension) {
    struct BackHere {
        std::string folder = platform::CurrentDirectory();
        ~BackHere() { platform::SetCurrentDirectory(folder); }
    } back;
    const std::string store = Store(FolderRecord("UID_1"));
    folder.Write("x", store);
    const std::string systematics =
        folder.Write("_7.xml", Systematics(GroupedType("BaseIndexType", "Project", {})));
    ASSERT_EQ(chdir(folder.File("").c_str()), 0);
    SetStorePath("x");
    Schema7File file(systematics, true, nullptr);
    EXPECT_TRUE(file.IsValid());
    EXPECT_EQ(ReaderFolder::Read(folder.File("x.rcp")), store);
}

TEST_F(Schema7FileTest, MissingStoreLeavesTheTypesAndTheOldListsAndIsNotValid) {
    document* earlier = NewModelRecord<document>();
    s->documents = earlier;
    EXPECT_FALSE(Open(Fixture("template_7.xml"), nullptr, true));
    EXPECT_NE(s->documentTypes, nullptr);
    EXPECT_EQ(s->documents, earlier);
    EXPECT_FALSE(s->loaded);
    EXPECT_FALSE(platform::FileExists(folder.File("sys/12.rcp")));
}

TEST_F(Schema7FileTest, MissingSystematicsReadsNothing) {
    SetStorePath(folder.Write("sys/12.xml", Fixture("12.xml")));
    Schema7File file(folder.File("missing.xml"), true, nullptr);
    EXPECT_FALSE(file.IsValid());
    EXPECT_EQ(s->documentTypes, nullptr);
    EXPECT_EQ(s->documents, nullptr);
    EXPECT_FALSE(s->loaded);
}

TEST_F(Schema7FileTest, SystematicsWithoutRootReadsNeitherFile) {
    const std::string store = Fixture("12.xml");
    EXPECT_FALSE(Open(std::string(kDeclaration) + UserType("Tekst"), &store));
    EXPECT_EQ(s->userDefinedTypes, nullptr);
    EXPECT_EQ(s->documents, nullptr);
    EXPECT_FALSE(s->loaded);
}

// What was read of a file not read whole stays viewable, but the project does not count as read.
TEST_F(Schema7FileTest, FilesNotReadWholeStayViewableButDoNotCountAsRead) {
    const std::string systematics = Fixture("template_7.xml");
    const std::string store = Fixture("12.xml");
    // The first document holds a copy of itself in its baseIndex list, 40 deep: the records
    // beyond the depth the reader follows are passed over whole and the rest is read in step.
    const std::size_t first = store.find("\t<Brief");
    const std::string record = store.substr(first, store.find("</Brief>") + 8 - first);
    std::string nesting = record;
    const std::string list = "<baseIndex>";
    for (int i = 0; i < 40; ++i) {
        std::string outer = record;
        outer.insert(outer.find(list) + list.size(), nesting);
        nesting = outer;
    }
    std::string deep = store;
    deep.replace(first, record.size(), nesting);
    struct Case { const char* what; std::string systematics; std::string store; };
    const Case cases[] = {
        {"systematics without its root's end tag",
         systematics.substr(0, systematics.find("</nuvXML_NUV_Systematics>")), store},
        {"systematics ending at another end tag",
         systematics.substr(0, systematics.find("</nuvXML_NUV_Systematics>")) + "</x>", store},
        {"store with records nested beyond what the reader follows", systematics, deep},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Open(c.systematics, &c.store)) << c.what;
        EXPECT_FALSE(s->loaded) << c.what;
        EXPECT_GE(Count(s->documents), 3) << c.what;
        EXPECT_EQ(Count(s->baseIndices), 2) << c.what;
        EXPECT_EQ(Count(s->subIndices), 1) << c.what;
    }
}

TEST_F(Schema7FileTest, StoreWithoutRootDoesNotCountAsRead) {
    std::string store = Fixture("12.xml");
    store.erase(store.find("<nuvXML_MessageSchema"), store.find("\t<Brief") -
                                                         store.find("<nuvXML_MessageSchema"));
    EXPECT_FALSE(Open(Fixture("template_7.xml"), &store, true));
    EXPECT_NE(s->documentTypes, nullptr);
    EXPECT_EQ(s->documents, nullptr);
    EXPECT_FALSE(s->loaded);
    EXPECT_FALSE(platform::FileExists(folder.File("sys/12.rcp")));
}

// A store that was not read whole must survive every later write of the session: the model
// lacks what the file holds. Writes to other paths (an export) still work.
TEST_F(Schema7FileTest, StoreNotReadWholeIsNeverReplacedByAWrite) {
    const std::string whole = Fixture("12.xml");
    const std::string cut = whole.substr(0, whole.find("</nuvXML_MessageSchema>") - 40);
    struct Case { const char* what; std::string systematics; std::string store; };
    const Case cases[] = {
        {"cut off before the root's end tag", Fixture("template_7.xml"), cut},
        {"systematics without root", std::string(kDeclaration) + UserType("Tekst"), whole},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Open(c.systematics, &c.store)) << c.what;
        EXPECT_FALSE(s->loaded) << c.what;
        EXPECT_EQ(nuvWriteFile(0, nullptr, false), -1) << c.what;
        EXPECT_EQ(nuvWriteFile(0, storePath.c_str(), false), -1) << c.what;
        EXPECT_EQ(ReaderFolder::Read(storePath), c.store) << c.what;
        EXPECT_EQ(nuvWriteFile(0, folder.File("export.xml").c_str(), false), 0) << c.what;
    }
    // Once the store has been read whole, writing it is allowed again.
    ASSERT_TRUE(Open(Fixture("template_7.xml"), &whole));
    EXPECT_EQ(nuvWriteFile(0, nullptr, false), 0);
    EXPECT_EQ(ReaderFolder::Read(storePath), whole);
}

TEST_F(Schema7FileTest, ProjectInfoOfTheSystematicsDoesNotSurvive) {
    std::string systematics = Systematics("");
    systematics.insert(std::strlen(kDeclaration), "<!--  ProjectInfo 0=\"uit systematiek\"-->\r\n");
    const std::string store = Store("", "<!--  ProjectInfo 1=\"uit opslag\"-->\r\n");
    EXPECT_TRUE(Open(systematics, &store));
    EXPECT_STREQ(s->projectInfo[0], "");
    EXPECT_STREQ(s->projectInfo[1], "uit opslag");
}

TEST_F(Schema7FileTest, ReadingAgainReplacesTheModel) {
    const std::string store = Fixture("12.xml");
    Open(Fixture("template_7.xml"), &store);
    Schema7File file(systematicsPath, false, nullptr);
    EXPECT_TRUE(file.IsValid());
    EXPECT_TRUE(file.ReadFile(nullptr));
    EXPECT_EQ(Count(s->documents), 3);
    EXPECT_EQ(Count(s->documentTypes), 2);
}

struct VersionCase {
    const char* first;
    const char* second;
    bool firstHasNewer;  // else the second one has the first as its newer copy
};

class VersionLinkReadTest : public Schema7FileTest,
                            public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionLinkReadTest, OneDocumentOfEachFileIsCurrentAfterARead) {
    const VersionCase& c = GetParam();
    auto doc = [](const char* id, const char* version) {
        return std::string("\t<Brief id=\"") + id + "\">\r\n\t\t<id>" + id + "</id>\r\n" +
               "\t\t<path/>\r\n\t\t<startDate/>\r\n\t\t<endDate/>\r\n\t\t<state/>\r\n" +
               "\t\t<dateLamu/>\r\n\t\t<userLamu/>\r\n\t\t<uniqueId/>\r\n\t\t<version>" +
               version + "</version>\r\n\t\t<fileName>scan</fileName>\r\n" +
               "\t\t<fileExtension>pdf</fileExtension>\r\n\t\t<fileSize/>\r\n\t\t<cTime/>\r\n" +
               "\t\t<aTime/>\r\n\t\t<mTime/>\r\n\t\t<checksum/>\r\n\t\t<baseIndex>\r\n" +
               "\t\t</baseIndex>\r\n\t</Brief>\r\n";
    };
    const std::string store = Store(doc("00000001", c.first) + doc("00000002", c.second));
    ASSERT_TRUE(Open(Systematics(GroupedType("DocumentType", "Brief", {})), &store));
    document* second = s->documents;
    document* first = second->next;
    ASSERT_STREQ(first->number, "00000001");
    if (c.firstHasNewer) {
        EXPECT_EQ(first->newer, second);
        EXPECT_EQ(second->newer, nullptr);
    } else {
        EXPECT_EQ(first->newer, nullptr);
        EXPECT_EQ(second->newer, first);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionLinkReadTest,
                         ::testing::Values(VersionCase{"1", "2", true},
                                           VersionCase{"2", "1", false},
                                           VersionCase{"1", "1", false},
                                           VersionCase{"9", "10", false}));

}  // namespace
