#include "app/nuv_app.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/project/project_state.h"
#include "platform/native_file.h"

#include <sys/stat.h>

namespace {

class DocumentOpenTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        // Each opened file is added; its metadata form only notes the file's path.
        SetAddItemForm([this] { added.push_back(addSession.fileFacts.path); });
        ASSERT_NE(CreateMainFrame(), nullptr);
        document = theApp.GetDocTemplate()->GetOnlyDocument();
        ASSERT_NE(document, nullptr);
    }
    CDocument* document = nullptr;
    std::vector<std::string> added;  // the paths the metadata form ran for
};

TEST_F(DocumentOpenTest, TheNewDocumentIsTitledByTheListsInitialUpdate) {
    EXPECT_EQ(document->GetTitle(), "NUV verkenner");
    EXPECT_EQ(theApp.m_pMainWnd->GetWindowText(), "NUV verkenner - nuv");
}

// Only a file that can be read is opened (a pipe would block the open); anything else is named
// when the batch of added files ends.
TEST_F(DocumentOpenTest, WhatIsNoReadableFileIsNeverOpenedAndNamedAtTheBatchEnd) {
    ASSERT_EQ(::mkfifo(Path("pijp").c_str(), 0600), 0);
    ASSERT_TRUE(platform::CreateDirectories(Path("map")));
    for (const char* name : {"missing.pdf", "pijp", "map"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(theApp.OpenDocumentFile(Path(name).c_str(), false), nullptr);
    }
    EXPECT_TRUE(prompts.Shown().empty());
    prompts.AnswerMessage(IDOK);
    FinishAddBatch();
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    for (const char* name : {"missing.pdf", "pijp", "map"}) {
        EXPECT_NE(prompts.MessageTexts()[0].find(Path(name)), std::string::npos) << name;
    }
}

// An opened file is added; the document keeps its path and title, and the window its title.
TEST_F(DocumentOpenTest, OpenedFilesLeaveTheDocumentAsItWas) {
    for (const char* name : {"rapport.pdf", "leeg.txt"}) {
        SCOPED_TRACE(name);
        Write(name, std::string(name) == "leeg.txt" ? "" : "inhoud");
        EXPECT_EQ(theApp.OpenDocumentFile(Path(name).c_str(), false), document);
        EXPECT_EQ(added.back(), Path(name));
        EXPECT_EQ(document->GetPathName(), "");
        EXPECT_EQ(document->GetTitle(), "NUV verkenner");
        EXPECT_EQ(theApp.m_pMainWnd->GetWindowText(), "NUV verkenner - nuv");
    }
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(DocumentOpenTest, ABackslashInAFileNameIsPartOfTheName) {
    const std::string path = Path("") + "/rapport\\2024.pdf";
    std::FILE* file = platform::OpenNativeFile(path, "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(theApp.OpenDocumentFile(path.c_str(), false), document);
    EXPECT_EQ(added, std::vector<std::string>{path});
    EXPECT_TRUE(prompts.Shown().empty());
}

// The document holds nothing of the archive: a path equal to its own path name is a file to
// add like any other, so it is opened again.
TEST_F(DocumentOpenTest, ThePathOfTheOpenDocumentIsOpenedAgain) {
    theApp.LoadStdProfileSettings(4);
    document->SetPathName("nofile", true);
    ASSERT_FALSE(theApp.GetProfile().RecentFiles().empty());
    EXPECT_EQ(theApp.GetProfile().RecentFiles().front(), Path("nofile"));
    Write("nofile", "x");
    EXPECT_EQ(theApp.OpenDocumentFile(Path("nofile").c_str(), false), document);
    EXPECT_EQ(added, std::vector<std::string>{Path("nofile")});
}

}  // namespace
