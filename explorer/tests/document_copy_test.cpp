// Copying stored files out of the store, and the ordinary user's opening of a document copy.
#include "operations/copies/document_copy.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <functional>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "framework/process_control.h"
#include "nuvcore/nuvcore.h"
#include "odd_entries.h"
#include "operations/copies/open_document_copy.h"
#include "operations/progress/progress.h"
#include "platform/native_file.h"
#include "platform/text_mode.h"

namespace {

constexpr const char* kStored = "doc\\00\\00\\00\\00000001.nuv";  // the file of brief.pdf

class DocumentCopyTest : public OpenProjectTest {
protected:
    static std::string CopyOutPath(const std::string& name) {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                   .filePath("NUV/" + QString::fromStdString(name))
                   .toStdString();
    }
};

// At most the recorded size is copied; a destination there before is replaced.
TEST_F(DocumentCopyTest, CopiesAtMostTheRecordedSize) {
    struct Case {
        const char* size;
        std::string stored;
        std::string copied;
    } cases[] = {
        {"10", "0123456789", "0123456789"},
        {"4", "0123456789", "0123"},
        {"", "0123456789", ""},
        {"99999999999999999999", "0123", "0123"},  // a size too large for any count
        {"20", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Write(kStored, c.stored);
        Write("kopie.pdf", "wat er al stond");
        nuvSetDocumentFileSize(brief, c.size);
        EXPECT_TRUE(CopyDocumentFile(Path(kStored), Path("kopie.pdf"), brief));
        EXPECT_EQ(Read("kopie.pdf"), c.copied);
    }
}

TEST_F(DocumentCopyTest, NothingIsCopiedWithoutSourceOrDestination) {
    Write("kopie.pdf", "wat er al stond");
    EXPECT_FALSE(CopyDocumentFile(Path(kStored), Path("kopie.pdf"), brief));
    EXPECT_EQ(Read("kopie.pdf"), "wat er al stond");
    Write(kStored, "0123456789");
    EXPECT_FALSE(CopyDocumentFile(Path(kStored), "", brief));
    EXPECT_FALSE(CopyDocumentFile(Path(kStored), Path("geen map/kopie.pdf"), brief));
}

// A copy out made while a batch runs ("Open" in the metadata form) leaves the batch its
// progress, so that its later files and its cancel still reach it.
TEST_F(DocumentCopyTest, TheProgressThatRanBeforeRunsAgain) {
    CMainFrame* frame = CreateMainFrame();
    ASSERT_NE(frame, nullptr);
    auto* window = new ProgressWindowState;
    DualProgressCallback batch{std::unique_ptr<ProgressWindow>(window)};
    frame->SetRunningProgress(&batch);
    Write(kStored, "0123456789");
    EXPECT_TRUE(CopyDocumentFile(Path(kStored), Path("kopie.pdf"), brief));
    EXPECT_EQ(frame->CurrentProgress(), &batch);
    frame->CurrentProgress()->Cancel();
    EXPECT_TRUE(window->cancelled);
    frame->SetRunningProgress(nullptr);
}

TEST_F(DocumentCopyTest, CopyNamesStayInTheCopyOutFolder) {
    struct Case {
        const char* name;
        const char* extension;
        const char* copy;
    } cases[] = {
        {"report", "pdf", "report.pdf"},     {"report", "", "report."},
        {"..\\..\\x", "pdf", ".._.._x.pdf"}, {"a/b", "p\\q", "a_b.p_q"},
    };
    for (const Case& c : cases) {
        nuvSetDocumentFileName(brief, c.name);
        nuvSetDocumentFileExtension(brief, c.extension);
        EXPECT_EQ(CopyOutName(brief), c.copy) << c.name;
    }
}

TEST_F(DocumentCopyTest, OpeningMakesACopyAndOpensIt) {
    Write(kStored, "0123456789");
    nuvSetDocumentFileName(brief, "..\\brief");
    OpenDocumentCopy(brief);
    const std::string copy = CopyOutPath(".._brief.pdf");
    std::string bytes;
    EXPECT_TRUE(platform::ReadBinaryFile(copy, bytes));
    EXPECT_EQ(bytes, "0123456789");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "xdg-open");
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{copy});
    EXPECT_TRUE(prompts.Shown().empty());
}

// A stored file that cannot be copied opens nothing, not even a copy left from before, and the
// message says why.
TEST_F(DocumentCopyTest, WithoutACopyNothingIsOpenedAndTheCauseIsNamed) {
    struct Case {
        const char* what;
        bool stored;
        bool folderAtTheCopysName;
        const char* cause;
    };
    for (const Case& c : {Case{"no stored file", false, false, "het bestand in het NUV ontbreekt"},
                          Case{"a folder at the copy's name", true, true,
                               "er staat een map met die naam"}}) {
        SCOPED_TRACE(c.what);
        QDir(QString::fromStdString(CopyOutPath(""))).removeRecursively();
        QDir().mkpath(QString::fromStdString(CopyOutPath("")));
        if (c.folderAtTheCopysName) {
            QDir().mkpath(QString::fromStdString(CopyOutPath("brief.pdf")));
        } else {
            ASSERT_TRUE(platform::WriteBinaryFile(CopyOutPath("brief.pdf"), "oud"));
        }
        if (c.stored) Write(kStored, "0123456789");
        prompts.AnswerMessage(IDOK);
        const std::size_t shownBefore = prompts.MessageTexts().size();
        OpenDocumentCopy(brief);
        EXPECT_TRUE(started.empty());
        const std::vector<std::string> shown = prompts.MessageTexts();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + shownBefore, shown.end()),
                  std::vector<std::string>{"Van dit document kon geen kopie worden gemaakt in\n\n" +
                                           CopyOutPath("brief.pdf") + ": " + c.cause +
                                           ".\n\nHet wordt daarom niet geopend."});
    }
    QDir(QString::fromStdString(CopyOutPath(""))).removeRecursively();
}

// A copy for opening is written beside its name and takes it when whole: a link or a second name
// of a user's file under the copy's name makes way, and the user's file keeps its bytes; a pipe
// or a folder there is left as it stands, nothing waits on it, and the user is told that no copy
// was made and none is opened; for the stored file's copy and for that of a file being added
// alike.
TEST_F(DocumentCopyTest, ACopyForOpeningTakesThePlaceOfALinkOrASecondName) {
    Write(kStored, "0123456789");
    Write("bron.pdf", "toegevoegd");
    const std::string user = Path("eigen.pdf");
    const std::string copy = CopyOutPath("brief.pdf");
    const struct Case {
        const char* what;
        std::function<void()> open;
        std::string bytes;
    } cases[] = {
        {"the stored file's copy", [&] { OpenDocumentCopy(brief); }, "0123456789"},
        {"the copy of a file being added", [&] { OpenAddedFileCopy(brief, Path("bron.pdf")); },
         "toegevoegd"},
    };
    prompts.AllowPlainMessages();
    for (const Case& c : cases) {
        for (const OddEntry& entry : {kLinkToAUsersFile, kSecondNameOfAUsersFile, kPipe, kFolder}) {
            SCOPED_TRACE(std::string(c.what) + ", " + entry.what);
            QDir(QString::fromStdString(CopyOutPath(""))).removeRecursively();
            QDir().mkpath(QString::fromStdString(CopyOutPath("")));
            Write("eigen.pdf", "van de gebruiker");
            entry.make(copy, user);
            const std::size_t shownBefore = prompts.MessageTexts().size();
            started.clear();
            ::alarm(20);
            c.open();
            ::alarm(0);
            EXPECT_EQ(Read("eigen.pdf"), "van de gebruiker");
            const std::vector<std::string> shown = prompts.MessageTexts();
            const std::vector<std::string> told(shown.begin() + shownBefore, shown.end());
            if (*entry.cause) {
                EXPECT_EQ(std::filesystem::symlink_status(copy).type(), entry.type);
                EXPECT_TRUE(started.empty());
                EXPECT_EQ(told, std::vector<std::string>{
                                    "Van dit document kon geen kopie worden gemaakt in\n\n" + copy +
                                    ": " + entry.cause + ".\n\nHet wordt daarom niet geopend."});
                continue;
            }
            EXPECT_TRUE(told.empty());
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(copy)));
            EXPECT_EQ(std::filesystem::hard_link_count(copy), 1u);
            std::string bytes;
            EXPECT_TRUE(platform::ReadBinaryFile(copy, bytes));
            EXPECT_EQ(bytes, c.bytes);
        }
    }
    QDir(QString::fromStdString(CopyOutPath(""))).removeRecursively();
}

// A slot has no file of its own: whatever lies at its stored-file path is not copied or opened.
TEST_F(DocumentCopyTest, ASlotIsNeitherCopiedNorOpened) {
    Write(kStored, "0123456789");
    nuvSetDocumentFileName(brief, "");
    nuvSetDocumentFileExtension(brief, "");
    prompts.AnswerMessage(IDOK);
    OpenDocumentCopy(brief);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(CopyOutPath("_."))));
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<std::string>{"Dit document heeft nog geen bestand.\n\nHet wordt daarom "
                                       "niet geopend."});
}

// Without a program to open it the user is told where the copy is, instead of nothing happening.
TEST_F(DocumentCopyTest, ACopyThatCannotBeOpenedIsTold) {
    Write(kStored, "0123456789");
    fw::SetProgramStarter(
        [](const std::string&, const std::vector<std::string>&) { return false; });
    prompts.AnswerMessage(IDOK);
    OpenDocumentCopy(brief);
    std::string bytes;
    EXPECT_TRUE(platform::ReadBinaryFile(CopyOutPath("brief.pdf"), bytes));
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<std::string>{
                  "De kopie van dit document staat in\n\n" + CopyOutPath("brief.pdf") +
                  "\n\nmaar kon niet worden geopend: er is geen programma gevonden "
                  "dat dit bestand opent."});
}

}  // namespace
