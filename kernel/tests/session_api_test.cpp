#include "nuvcore/nuv_session_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "numbering.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuv_documents.h"
#include "nuvcore/utils.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "session_fixture.h"

namespace {

using namespace NUVKernel;

void Quiet(const char*) {}

// Opens projects from a scratch folder with the reader's messages silenced, and leaves the
// working directory as it found it.
class SessionApiTest : public CurrentSessionTest {
protected:
    void SetUp() override {
        CurrentSessionTest::SetUp();
        SetMessageHook(&Quiet);
        cwd = platform::CurrentDirectory();
        platform::SetCurrentDirectory(folder.Path());
    }
    void TearDown() override {
        platform::SetCurrentDirectory(cwd);
        SetMessageHook(nullptr);
    }
    session* Open(const std::string& store, bool deleteOld = true) {
        return nuvSetFile(folder.File("sys/ontbreekt.xml").c_str(), store.c_str(), false,
                          deleteOld, nullptr);
    }

    ScratchFolder folder;
    std::string cwd;
};

TEST_F(SessionApiTest, SetFileCutsTheProjectRootAfterTheSecondToLastSeparator) {
    struct Case {
        std::string store;
        std::string root;
    };
    const Case cases[] = {
        {"D:\\x\\proj\\sys\\12.xml", "D:\\x\\proj\\"},
        {"/data/x/proj/sys/12.xml", "/data/x/proj/"},
        {"C:\\archief\\proj/sys\\12.xml", "C:\\archief\\proj/"},
        {"sys\\12.xml", ""},  // relative to the working directory
        {"12.xml", ""},
    };
    for (const Case& c : cases) {
        session* s = Open(c.store);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(GlobalSession::Instance()->GetGlobalSession(), s);
        EXPECT_STREQ(s->storePath, c.store.c_str());
        EXPECT_STREQ(s->projectRoot, c.root.c_str()) << c.store;
    }
}

struct CountingCallBack : ISimpleCallBack {
    void CallBack() override { ++calls; }
    int calls = 0;
};

TEST_F(SessionApiTest, SetFileReadsBothFilesIntoTheNewSession) {
    const std::string fixtures = std::string(NUV_FIXTURES_DIR) + "/reader/";
    const std::string systematics =
        folder.Write("template/template_7.xml", ScratchFolder::Read(fixtures + "template_7.xml"));
    const std::string store = folder.Write("sys/12.xml", ScratchFolder::Read(fixtures + "12.xml"));
    for (bool makeCopy : {false, true}) {
        CountingCallBack progress;
        session* s = nuvSetFile(systematics.c_str(), store.c_str(), makeCopy, true, &progress);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->loaded);
        EXPECT_NE(s->documents, nullptr);
        EXPECT_NE(s->documentTypes, nullptr);
        EXPECT_STREQ(s->projectInfo[0], "Gemeente Noord");
        EXPECT_STREQ(s->projectRoot, folder.Path().c_str());
        EXPECT_GT(progress.calls, 0);
        EXPECT_EQ(platform::FileExists(folder.File("sys/12.rcp")), makeCopy);
        Schema7File* file = GlobalSession::Instance()->GetSessionWrapper()->GetSchema7File();
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->FileName(), systematics);
    }
}

TEST_F(SessionApiTest, StorePathThatDoesNotFitIsRefused) {
    const std::string fits = "/" + std::string(499, 'p') + "/sys/12.xml";  // 511 characters
    ASSERT_EQ(fits.size(), 511u);
    EXPECT_STREQ(Open(fits)->storePath, fits.c_str());
    session* s = Open(fits + "x");
    EXPECT_STREQ(s->storePath, "");
    EXPECT_STREQ(s->projectRoot, "");
}

TEST_F(SessionApiTest, MissingStoreGivesACurrentSessionWithoutDocuments) {
    session* s = Open(folder.File("sys/12.xml"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->documents, nullptr);
    EXPECT_EQ(nuvGetNoDocuments(), 0);
    EXPECT_EQ(s->filterKind, 0);
    EXPECT_FALSE(s->history);
    EXPECT_EQ(s->fileNameFilter, nullptr);
}

TEST_F(SessionApiTest, NumberingModeFollowsTheMarkerInTheWorkingDirectory) {
    folder.Write("NEW", "");
    session* first = Open(folder.File("sys/12.xml"), false);
    EXPECT_EQ(detail::GetNumberingMode(), detail::NumberingDistributed);
    std::remove(folder.File("NEW").c_str());
    session* second = Open(folder.File("sys/12.xml"), false);
    EXPECT_NE(first, second);
    EXPECT_EQ(detail::GetNumberingMode(), detail::NumberingFlat);
    std::filesystem::create_directory(folder.File("NEW"));  // a folder is no marker
    Open(folder.File("sys/12.xml"), false);
    EXPECT_EQ(detail::GetNumberingMode(), detail::NumberingFlat);
    std::filesystem::remove(folder.File("NEW"));
    nuvSetSession(first, false);  // the mode is the process's, not the session's
    EXPECT_EQ(detail::GetNumberingMode(), detail::NumberingFlat);
    EXPECT_EQ(detail::UidDigits(), 5);
}

TEST_F(SessionApiTest, SetSessionSwitchesFiltersAndFlagsWithTheSession) {
    session* first = Open(folder.File("a/sys/12.xml"), false);
    nuvSetHistory(true);
    nuvSetFilter(2);
    nuvSetDocumentFileNameFilter("*.pdf");
    session* second = Open(folder.File("b/sys/12.xml"), false);
    EXPECT_EQ(nuvGetDocumentFileNameFilter(), nullptr);
    EXPECT_FALSE(second->history);

    Session* wrapper = GlobalSession::Instance()->GetSessionWrapper();
    nuvSetSession(second, true);  // already current: nothing
    EXPECT_EQ(GlobalSession::Instance()->GetSessionWrapper(), wrapper);

    nuvSetSession(first, false);
    EXPECT_STREQ(nuvGetDocumentFileNameFilter(), "*.pdf");
    EXPECT_TRUE(first->history);
    EXPECT_EQ(first->filterKind, 302);
}

TEST_F(SessionApiTest, FilterKindMapping) {
    const std::pair<int, int> cases[] = {{1, 301}, {2, 302}, {0, 0}, {3, 0}, {-1, 0}, {301, 0}};
    for (auto [mode, kind] : cases) {
        s->filterKind = 99;
        nuvSetFilter(mode);
        EXPECT_EQ(s->filterKind, kind) << mode;
    }
}

TEST_F(SessionApiTest, FilterTextsAreCopiedAndNullClears) {
    using Setter = void (*)(const char*);
    using Getter = const char* (*)();
    const std::pair<Setter, Getter> filters[] = {
        {nuvSetIndexFilter, nuvGetIndexFilter},
        {nuvSetDocumentFileNameFilter, nuvGetDocumentFileNameFilter},
        {nuvSetDocumentMetaDataFilter, nuvGetDocumentMetaDataFilter},
        {nuvSetDocumentMetaDataFilterName, nuvGetDocumentMetaDataFilterName},
    };
    for (auto [set, get] : filters) {
        char buffer[] = "rap*";
        set(buffer);
        buffer[0] = 'X';
        EXPECT_STREQ(get(), "rap*");
        set("");
        ASSERT_NE(get(), nullptr);  // the empty pattern is not the same as no filter
        EXPECT_STREQ(get(), "");
        set(nullptr);
        EXPECT_EQ(get(), nullptr);
    }
    nuvSetDocumentMetaDataFilterName("Titel");
    EXPECT_STREQ(s->metaDataFilterName, "Titel");
}

TEST_F(SessionApiTest, ProjectInfoCopiesAtMostTheSlotAndNeverReadsPastAText) {
    const std::string longText(300, 'L');
    // A short text at the very end of its own small buffer: nothing beyond it may be read.
    auto* shortBuffer = new char[4];
    std::memcpy(shortBuffer, "abc", 4);
    std::memset(s->projectInfo[2], 'Z', kProjectInfoSize);
    nuvSetProjectInfo(shortBuffer, longText.c_str(), nullptr);
    delete[] shortBuffer;

    char* info[3] = {};
    nuvGetProjectInfo(&info[0], &info[1], &info[2]);
    EXPECT_EQ(info[0], s->projectInfo[0]);
    EXPECT_STREQ(info[0], "abc");
    EXPECT_EQ(std::string(info[1]), std::string(kProjectInfoSize - 1, 'L'));
    EXPECT_EQ(info[2][0], 'Z');  // a null text leaves its slot alone
}

TEST_F(SessionApiTest, FunctionsDoNothingWithoutACurrentSession) {
    nuvSetSession(nullptr, false);
    ASSERT_EQ(GlobalSession::Instance()->GetGlobalSession(), nullptr);
    nuvSetFilter(1);
    nuvSetHistory(true);
    nuvSetDocumentFileNameFilter("x");
    nuvSetProjectInfo("a", "b", "c");
    EXPECT_EQ(nuvGetDocumentFileNameFilter(), nullptr);
    char* info = reinterpret_cast<char*>(1);
    nuvGetProjectInfo(&info, nullptr, nullptr);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(s->filterKind, 0);
}

}  // namespace
