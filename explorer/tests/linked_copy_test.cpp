// A copy of a project made with cp -al, as a quick snapshot: every file of it is a second name
// of the original's file. A session of the original, from its open to its close, changes no
// file of the copy: what it changes in place is only ever its own file.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "app/nuv_app.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "framework/doc_template.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/deleting/document_delete.h"
#include "operations/project/program_runs.h"
#include "operations/project/project_state.h"
#include "operations/saving/save_copies.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"

namespace {

namespace fs = std::filesystem;

struct QuietBar : SaveJobBar {
    void SetPosition(int) override {}
    void Pump() override {}
};

struct FileState {
    std::string bytes;
    fs::file_time_type written;
    bool operator==(const FileState&) const = default;
};

void PrintTo(const FileState& file, std::ostream* out) {
    *out << '"' << file.bytes << "\" written at "
         << file.written.time_since_epoch().count();
}

// Every file below folder by its path there, with its bytes and its last-write time.
std::map<std::string, FileState> FilesBelow(const fs::path& folder) {
    std::map<std::string, FileState> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes;
        platform::ReadBinaryFile(entry.path().string(), bytes);
        files[fs::relative(entry.path(), folder).string()] = {bytes, entry.last_write_time()};
    }
    return files;
}

// What cp -al makes: the folders anew, every file a second name of the original's.
void CopyWithLinks(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_hard_link(entry.path(), target);
        }
    }
}

class LinkedCopyTest : public ExplorerTest {};

TEST_F(LinkedCopyTest, ASessionOfTheOriginalChangesNoFileOfTheCopy) {
    WriteProject();
    Write("doc\\00\\00\\00\\00000001.nuv", "inhoud brief");
    Write("doc\\00\\00\\00\\00000002.nuv", "inhoud nota");
    Write("settings.ini", "columnWidth = 200;\r\n");
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<savedFiles>\n";
    Write("saveinfo.bin", platform::ToTextMode(head));
    Write("saveinfo.xml", platform::ToTextMode(head + "</savedFiles>\n"));
    Write("doc\\conversions.bin", "<file>\n    <id>a</id>\n    <fileName>b</fileName>\n</file>\n");
    Write("doc\\conversions.xml", "<files/>\r\n");
    Write("sys\\12.xml.lock", "");
    Write("sys\\12.xml.schrijvers", "nuv-schrijvers 1\n");
    Write("nieuw.pdf", "nieuw");
    const platform::FileTime old = platform::FileTimeFromUnix(1'600'000'000);
    for (const auto& entry : fs::recursive_directory_iterator(Path(""))) {
        if (entry.is_regular_file()) platform::SetFileTimes(entry.path().string(), 0, old);
    }
    QTemporaryDir elsewhere;
    const fs::path copy = fs::path(elsewhere.path().toStdString()) / "kopie";
    CopyWithLinks(Path(""), copy);
    const std::map<std::string, FileState> before = FilesBelow(copy);

    // The session of the original: opened, its window activated, a file added, two documents
    // saved, one deleted, the window closed.
    OpenProject();
    userRole = 1;
    settingsPath = Path("settings.ini");
    saveInfoPath = Path("saveinfo.xml");
    // The form's OK: a document for the added file, which is copied into the store.
    SetAddItemForm([] {
        document* doc = nuvInsertDocument(nuvGetDocumentType(0));
        nuvSetDocumentFileName(doc, "nieuw");
        nuvSetDocumentFileExtension(doc, "pdf");
        CopyAddedFileIntoStore(doc);
    });
    CMainFrame* frame = CreateMainFrame();
    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE);
    ASSERT_NE(theApp.OpenDocumentFile(Path("nieuw.pdf").c_str(), false), nullptr);
    FinishAddBatch();
    document* brief = nuvGetDocumentExisting("brief", "pdf");
    document* nota = nuvGetDocumentExisting("nota", "pdf");
    ASSERT_TRUE(brief && nota);
    nuvSetDocumentFileSize(brief, "12");
    nuvSetDocumentFileSize(nota, "11");
    fs::create_directories(copy.parent_path() / "keuze");
    {
        QuietBar bar;
        SaveJob job(bar);
        job.SaveSelection({brief, nota}, (copy.parent_path() / "keuze/brief.pdf").string());
        EXPECT_TRUE(job.NotSaved().empty());
        EXPECT_TRUE(job.Problems().empty());
    }
    NoteSessionBackupOfThisRun(Path("sys\\12.xml~"));
    DeleteDocuments({brief}, nullptr);
    frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(theApp.m_pMainWnd, nullptr);

    // The original's session did what it does...
    EXPECT_EQ(Read("doc\\00\\00\\00\\00000001.nuv"), "");
    EXPECT_NE(Read("settings.ini"), "columnWidth = 200;\r\n");
    EXPECT_NE(Read("saveinfo.bin").find("<documentName>nota.pdf</documentName>"),
              std::string::npos);
    EXPECT_NE(Read("doc\\conversions.bin").find("nieuw.pdf"), std::string::npos);
    EXPECT_NE(Read("sys\\12.xml.schrijvers"), "nuv-schrijvers 1\n");
    // ...and the copy is as it was, every file of it, and it holds no other.
    EXPECT_EQ(FilesBelow(copy), before);
    prompts.ExpectAllAnswered();
}

}  // namespace
