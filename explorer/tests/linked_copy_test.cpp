// A session of a project, from its start to its close, changes nothing through another name. A
// copy of the project made with cp -al, as a quick snapshot, where every file is a second name
// of the original's, keeps every file as it was: what the session changes in place is only ever
// its own file. And where a link to a user's file, a second name of one, a pipe or a folder
// stands under a name the session writes, the user's file keeps its bytes, nothing waits, every
// listed document keeps its stored file, and a name left as it stands is told.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/nuv_app.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "framework/doc_template.h"
#include "nuvcore/nuvcore.h"
#include "odd_entries.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/deleting/document_delete.h"
#include "operations/project/program_runs.h"
#include "operations/project/project_state.h"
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

// The session of a run killed before: its store lists a document it added and its conversions
// record an entry more. The restore that the start offers, answered with Ja, keeps that store
// beside it and puts back the store, its write copy and the conversions record as they were
// when that session began: beside the copy's files, never in them.
TEST_F(SessionNamesTest, ARestoreOfTheOriginalChangesNoFileOfItsLinkedCopy) {
    WriteProjectAsLeft();
    Write("sys\\12.xml~", Read("sys\\12.xml"));
    Write("sys\\12.rcp", Read("sys\\12.xml"));
    Write("sys\\12.xml",
          projectfiles::Store({{"UID_00000001", "Archief"}},
                              {{"Type0", "UID_00000002", "00000001", "brief", "UID_00000001"},
                               {"Type1", "UID_00000003", "00000002", "nota", "UID_00000001"},
                               {"Type0", "UID_00000009", "00000008", "verloren", "UID_00000001"}}));
    Write("doc\\00\\00\\00\\00000008.nuv", "inhoud verloren");
    Write("doc\\conversions.bin", kConversion + kConversion);
    SetOldTimes(Path(""));
    const fs::path copy = outside / "kopie";
    CopyWithLinks(Path(""), copy);
    const std::map<std::string, FileState> before = FilesBelow(copy);
    fs::create_directories(outside / "keuze");
    prompts.AnswerMessage(IDYES);
    prompts.AllowPlainMessages();

    RunSession((outside / "keuze").string());

    EXPECT_EQ(Read("sys\\12.xml").find("verloren"), std::string::npos);
    EXPECT_EQ(KeptStores().size(), 1u);
    EXPECT_EQ(Read("doc\\conversions.bin").find(kConversion + kConversion), std::string::npos);
    EXPECT_EQ(FilesBelow(copy), before);
    prompts.ExpectAllAnswered();
}

// The names a session writes: those of FilesAsLeft, of the store's copies and of the stored
// file the session empties in the project, and beside the saved copies (in the session's target,
// "keuze") the local log and the first copy's.
std::vector<std::string> NamesASessionWrites() {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : FilesAsLeft()) names.push_back(name);
    for (const char* name : {"sys/12.cpy", "sys/12.rcp", "doc/00/00/00/00000001.nuv",
                             "keuze/saveinfo_local.xml", "keuze/brief.pdf"}) {
        names.push_back(name);
    }
    return names;
}

using OddName = std::tuple<OddEntry, std::string>;

class OddNamesSessionTest : public SessionNamesTest,
                            public ::testing::WithParamInterface<OddName> {};

// What stands under one of those names leads to a user's file (or is a pipe, a folder): the
// user's file keeps its bytes and its time, the session waits on nothing (the alarm ends a test
// that would wait), every listed document keeps its stored file, and the name is either
// replaced by a regular file of the program's own, gone, or left as it stands and named to the
// user.
TEST_P(OddNamesSessionTest, NothingUnderTheNameIsWrittenThrough) {
    const auto& [c, relative] = GetParam();
    WriteProjectAsLeft();
    const fs::path users = outside / "gebruiker";
    const fs::path target = outside / "keuze";
    fs::create_directories(users);
    fs::create_directories(target);
    const std::string name =
        relative.starts_with("keuze/") ? (outside / relative).string() : Path(relative);
    const std::string user = (users / "eigen.txt").string();
    platform::WriteBinaryFile(user, "van de gebruiker");
    fs::remove_all(name);
    c.make(name, user);
    SetOldTimes(Path(""));
    SetOldTimes(users);
    SetOldTime(name);
    const std::map<std::string, FileState> usersBefore = FilesBelow(users);
    prompts.AllowPlainMessages();

    ::alarm(60);
    RunSession(target.string());
    ::alarm(0);

    EXPECT_EQ(FilesBelow(users), usersBefore);
    EXPECT_EQ(Read("doc\\00\\00\\00\\00000002.nuv"), "inhoud nota");
    EXPECT_EQ(Read("doc\\00\\00\\00\\00000003.nuv"), "nieuw");
    const fs::file_type now = fs::symlink_status(name).type();
    const bool left = c.type == fs::file_type::regular ? now == c.type && fs::equivalent(name, user)
                                                       : now == c.type;
    if (!left) {
        EXPECT_TRUE(now == fs::file_type::not_found || now == fs::file_type::regular);
        return;
    }
    const std::string fileName = fs::path(name).filename().string();
    bool told = false;
    for (const std::string& text : prompts.MessageTexts()) {
        told |= text.find(fileName) != std::string::npos;
    }
    EXPECT_TRUE(told) << "left as it stands without a word";
}

// Every kind under every name, but a folder under the first copy's name: that name is taken
// like any other, and the copy gets a free name beside it.
std::vector<OddName> OddNames() {
    std::vector<OddName> cases;
    for (const OddEntry& kind : {kLinkToAUsersFile, kSecondNameOfAUsersFile, kPipe, kFolder}) {
        for (const std::string& name : NamesASessionWrites()) {
            if (kind.type != kFolder.type || name != "keuze/brief.pdf")
                cases.emplace_back(kind, name);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, OddNamesSessionTest, ::testing::ValuesIn(OddNames()),
                         [](const ::testing::TestParamInfo<OddName>& info) {
                             std::string name;
                             for (char ch : std::string(std::get<0>(info.param).what) + "_" +
                                                std::get<1>(info.param)) {
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             }
                             return name;
                         });

}  // namespace
