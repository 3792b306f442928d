// A session of a project, from its start to its close, changes nothing through another name. A
// copy of the project made with cp -al, as a quick snapshot, where every file is a second name
// of the original's, keeps every file as it was: what the session changes in place is only ever
// its own file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/nuv_app.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "framework/doc_template.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/document_delete.h"
#include "operations/saving/save_copies.h"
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

// Gives the entry under name, not what a link leads to, a last-write time long ago, so that a
// lock file there is one of a session long ended.
void SetOldTime(const fs::path& name) {
    const struct timespec old[2] = {{0, UTIME_OMIT}, {1'600'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), old, AT_SYMLINK_NOFOLLOW), 0) << name;
}

void SetOldTimes(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) SetOldTime(entry.path());
    }
}

const std::string kLogHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<savedFiles>\n";
const std::string kConversion = "<file>\n    <id>a</id>\n    <fileName>b</fileName>\n</file>\n";

// The files of the project that sessions write, as an earlier session left them.
const std::map<std::string, std::string>& FilesAsLeft() {
    static const std::map<std::string, std::string> files = {
        {"settings.ini", "columnWidth = 200;\r\n"},
        {"saveinfo.bin", platform::ToTextMode(kLogHead)},
        {"saveinfo.xml", platform::ToTextMode(kLogHead + "</savedFiles>\n")},
        {"doc/conversions.bin", kConversion},
        {"doc/conversions.xml", "<files/>\r\n"},
        {"doc/conversions.rbn", kConversion},
        {"doc/conversions.rxm", "<files/>\r\n"},
        {"sys/12.xml.lock", ""},
        {"sys/12.xml.schrijvers", "nuv-schrijvers 1\n"},
        // The stored file of a document deleted before, which no copy of the store lists.
        {"sys/12.xml.te-legen", "nuv-te-legen 1\n00000009\tdoc\\00\\00\\00\\\n"},
    };
    return files;
}

class SessionNamesTest : public ExplorerTest {
protected:
    // The project with the stored files of its documents and of the one deleted before, the
    // files of FilesAsLeft, the store's write copy, the file to add, and the marker of an
    // administrator.
    void WriteProjectAsLeft() {
        WriteProject();
        Write("BEHEERDER", "");
        Write("doc\\00\\00\\00\\00000001.nuv", "inhoud brief");
        Write("doc\\00\\00\\00\\00000002.nuv", "inhoud nota");
        Write("doc\\00\\00\\00\\00000009.nuv", "inhoud weg");
        for (const auto& [name, bytes] : FilesAsLeft()) Write(name, bytes);
        Write("sys\\12.cpy", Read("sys\\12.xml"));
        Write("nieuw.pdf", "nieuw");
    }

    // The session, as a user makes it: the program's start in the project, its window
    // activated, a file added, two documents saved into the folder target, one deleted, the
    // window closed.
    void RunSession(const std::string& target) {
        // The form's OK: a document for the added file, which is copied into the store.
        SetAddItemForm([] {
            document* doc = nuvInsertDocument(nuvGetDocumentType(0));
            nuvSetDocumentFileName(doc, "nieuw");
            nuvSetDocumentFileExtension(doc, "pdf");
            CopyAddedFileIntoStore(doc);
        });
        CMainFrame* frame = CreateMainFrame(true);
        ASSERT_NE(frame, nullptr);
        frame->SendMessage(WM_ACTIVATE, WA_ACTIVE);
        ASSERT_NE(theApp.OpenDocumentFile(Path("nieuw.pdf").c_str(), false), nullptr);
        FinishAddBatch();
        document* brief = nuvGetDocumentExisting("brief", "pdf");
        document* nota = nuvGetDocumentExisting("nota", "pdf");
        ASSERT_TRUE(brief && nota);
        nuvSetDocumentFileSize(brief, "12");
        nuvSetDocumentFileSize(nota, "11");
        {
            QuietBar bar;
            SaveJob job(bar);
            job.SaveSelection({brief, nota}, target + "/brief.pdf");
            ReportSaveJob(job.NotSaved(), job.Problems());
        }
        DeleteDocuments({brief}, nullptr);
        frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(theApp.m_pMainWnd, nullptr);
    }

    QTemporaryDir elsewhere;
    const fs::path outside = fs::path(elsewhere.path().toStdString());
};

TEST_F(SessionNamesTest, ASessionOfTheOriginalChangesNoFileOfItsLinkedCopy) {
    WriteProjectAsLeft();
    SetOldTimes(Path(""));
    const fs::path copy = outside / "kopie";
    CopyWithLinks(Path(""), copy);
    const std::map<std::string, FileState> before = FilesBelow(copy);
    fs::create_directories(outside / "keuze");

    RunSession((outside / "keuze").string());

    // The original's session did what it does...
    EXPECT_EQ(Read("doc\\00\\00\\00\\00000001.nuv"), "");
    EXPECT_EQ(Read("doc\\00\\00\\00\\00000009.nuv"), "");
    EXPECT_FALSE(Exists("sys\\12.xml.te-legen"));
    EXPECT_NE(Read("settings.ini"), FilesAsLeft().at("settings.ini"));
    EXPECT_NE(Read("saveinfo.bin").find("<documentName>nota.pdf</documentName>"),
              std::string::npos);
    EXPECT_NE(Read("doc\\conversions.bin").find("nieuw.pdf"), std::string::npos);
    EXPECT_NE(Read("sys\\12.xml.schrijvers"), FilesAsLeft().at("sys/12.xml.schrijvers"));
    EXPECT_EQ(Read("sys\\12.cpy"), Read("sys\\12.xml"));
    // ...and the copy is as it was, every file of it, and it holds no other.
    EXPECT_EQ(FilesBelow(copy), before);
    prompts.ExpectAllAnswered();
}

}  // namespace
