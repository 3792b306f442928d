// The new files of writes into the doc folder: made in its one temporaries folder, and removed
// by the next open once what a killed process left is stale.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "explorer_fixture.h"
#include "operations/opening/project_open.h"
#include "operations/stored_files/store_copy.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/text_mode.h"

namespace {

namespace fs = std::filesystem;

constexpr platform::FileTime kMinute = platform::kFileTimeTicksPerMinute;
constexpr const char* kStored = "doc\\00\\00\\00\\00000001.nuv";

class DocTemporariesTest : public ExplorerTest {
protected:
    // The files of a folder of the project, hidden ones included.
    QStringList FilesIn(const std::string& folder) const {
        return QDir(QString::fromStdString(Path(folder))).entryList(QDir::Files | QDir::Hidden);
    }
};

// A progress that notes, at the copy's first bytes, where the new file lies; a process killed
// then leaves it there.
class CopyWatch final : public IDualProgressCallBack {
public:
    explicit CopyWatch(std::function<void()> watch) : m_watch(std::move(watch)) {}
    void SetTitle(const char*) override {}
    void SetText(const char*) override {}
    void SetStepFormat(const char*, int, int) override {}
    void Step() override {}
    void Progress(std::uint64_t) override {
        if (m_watch) std::exchange(m_watch, nullptr)();
    }
    void SetTotalFormat(const char*, int, int) override {}
    void StepTotal() override {}
    void Pump() override {}
    void SetSize(std::uint64_t) override {}
    void Show() override {}
    void Cancel() override {}
    bool IsCancelled() override { return false; }

private:
    std::function<void()> m_watch;
};

TEST_F(DocTemporariesTest, ACopyIntoTheStoreIsMadeInTheTemporariesFolder) {
    Write("bron", std::string(1 << 18, 'b'));
    QStringList temporaries;
    QStringList besideTheTarget;
    CopyWatch progress([&] {
        temporaries = FilesIn("doc/.temp");
        besideTheTarget = FilesIn("doc/00/00/00");
    });
    ASSERT_TRUE(CopyFileIntoStore(Path("bron"), kStored, progress));

    ASSERT_EQ(temporaries.size(), 1);
    EXPECT_TRUE(temporaries[0].startsWith(".00000001.nuv.")) << temporaries[0].toStdString();
    EXPECT_TRUE(besideTheTarget.isEmpty());
    EXPECT_EQ(Read(kStored), std::string(1 << 18, 'b'));
    EXPECT_TRUE(FilesIn("doc/.temp").isEmpty());  // renamed into place
}

// What killed writes left in the temporaries folder goes at the next open once it is older
// than a write that may still run; other files stay.
TEST_F(DocTemporariesTest, TheOpenRemovesStaleTemporariesOnly) {
    WriteProject();
    const platform::FileTime now = platform::SystemTimeAsFileTime();
    const platform::FileTime minute = platform::kFileTimeTicksPerMinute;
    struct Case {
        const char* name;
        platform::FileTime age;
        bool stays;
    };
    const Case cases[] = {
        {"doc/.temp/.00000001.nuv.Ab3dE9", 31 * minute, false},
        {"doc/.temp/.conversions.xml.x1Y2z3", 31 * minute, false},
        {"doc/.temp/.00000002.nuv.zzzzzz", 29 * minute, true},  // a copy that may still run
        {"doc/.temp/notities.txt", 31 * minute, true},
        {"doc/00/00/00/00000003.nuv", 31 * minute, true},
    };
    platform::CreateDirectories(Path("doc/.temp"));
    platform::CreateDirectories(Path("doc/00/00/00"));
    for (const Case& c : cases) {
        Write(c.name, "half");
        ASSERT_TRUE(platform::SetFileTimes(Path(c.name), 0, now - c.age));
    }
    DummyDualCallback progress;
    ASSERT_TRUE(::OpenProject(WorkingDirectoryLocation(), progress));
    for (const Case& c : cases) EXPECT_EQ(Exists(c.name), c.stays) << c.name;
}

// A project copied or unpacked with a link, a file or a pipe where a folder of the program's
// belongs: the open follows no link, removes nothing there and says so; a link at the store's
// folder is not followed either.
TEST_F(DocTemporariesTest, TheOpenFollowsNoLinkAndSaysWhereATemporariesFolderIsNone) {
    QTemporaryDir elsewhere;
    const std::string users = QFile::encodeName(elsewhere.path()).toStdString();
    const platform::FileTime old = platform::SystemTimeAsFileTime() - 120 * kMinute;
    const std::string temp = platform::NativePath(Path("doc/.temp"));
    const std::string consequence =
        " De tijdelijke bestanden van het NUV worden daar niet opgeruimd, en er kunnen geen "
        "bestanden aan het NUV worden toegevoegd zolang dat zo is.";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string message;  // empty: none
    };
    const Case cases[] = {
        {"doc/.temp a link", [&] { fs::create_directory_symlink(users, Path("doc/.temp")); },
         temp + " is geen gewone map, maar een symbolische koppeling." + consequence},
        {"doc/.temp a link in the folder doc links to",
         [&] {
             fs::rename(Path("doc"), users + "/doc");
             fs::create_directory_symlink(users + "/doc", Path("doc"));
             fs::create_directory_symlink(users, users + "/doc/.temp");
         },
         fs::canonical(users).string() +
             "/doc/.temp is geen gewone map, maar een symbolische koppeling." + consequence},
        {"doc/.temp a file", [&] { Write("doc/.temp", "tekst"); },
         temp + " is geen gewone map, maar een bestand." + consequence},
        {"doc/.temp a named pipe", [&] { ASSERT_EQ(mkfifo(Path("doc/.temp").c_str(), 0600), 0); },
         temp + " is geen gewone map, maar een speciaal bestand." + consequence},
        {"sys a link",
         [&] {
             fs::rename(Path("sys/12.xml"), users + "/12.xml");
             fs::remove(Path("sys"));
             fs::create_directory_symlink(users, Path("sys"));
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& folder : {Path(""), users}) {
            for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
        }
        WriteProject();
        fs::create_directories(Path("doc/00/00/00"));
        for (const char* name : {"/.brief.odt.Ab3dE9", "/.12.xml.Qw12Er", "/.temp.Zx9Cv8"}) {
            std::FILE* file = platform::OpenNativeFile(users + name, "wb");
            ASSERT_NE(file, nullptr);
            std::fputs("van de gebruiker", file);
            std::fclose(file);
            ASSERT_TRUE(platform::SetFileTimes(users + name, 0, old));
        }
        c.make();
        ForgetKernelSession();
        prompts.AllowPlainMessages();
        const std::size_t shownBefore = prompts.MessageTexts().size();
        DummyDualCallback progress;
        ASSERT_TRUE(::OpenProject(WorkingDirectoryLocation(), progress));
        for (const char* name : {"/.brief.odt.Ab3dE9", "/.12.xml.Qw12Er", "/.temp.Zx9Cv8"}) {
            EXPECT_TRUE(fs::exists(users + name)) << name;
        }
        const std::vector<std::string> shown = prompts.MessageTexts();
        EXPECT_EQ(
            std::vector<std::string>(shown.begin() + shownBefore, shown.end()),
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

// The open's copies of the conversions record read only a regular file, without waiting on a
// pipe (the alarm ends a test that would wait), and take the place of what stands under their
// names: a link there is replaced, never written through.
TEST_F(DocTemporariesTest, TheRecordsCopiesAtTheOpenWaitOnNoPipeAndWriteThroughNoLink) {
    QTemporaryDir elsewhere;
    const std::string users = QFile::encodeName(elsewhere.path()).toStdString() + "/scriptie.odt";
    WriteProject();
    fs::create_directories(Path("doc"));
    ASSERT_EQ(mkfifo(Path("doc/conversions.bin").c_str(), 0600), 0);
    Write("doc/conversions.xml", "<file/>\n");
    std::FILE* file = platform::OpenNativeFile(users, "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("van de gebruiker", file);
    std::fclose(file);
    fs::create_symlink(users, Path("doc/conversions.rxm"));
    ForgetKernelSession();
    DummyDualCallback progress;
    ::alarm(20);
    ASSERT_TRUE(::OpenProject(WorkingDirectoryLocation(), progress));
    ::alarm(0);
    EXPECT_FALSE(Exists("doc/conversions.rbn"));
    EXPECT_FALSE(fs::is_symlink(Path("doc/conversions.rxm")));
    EXPECT_EQ(Read("doc/conversions.rxm"), "<file/>\n");
    std::string bytes;
    ASSERT_TRUE(platform::ReadBinaryFile(users, bytes));
    EXPECT_EQ(bytes, "van de gebruiker");
}

// Where a folder of the program's in doc is not a real folder of the project, a copy into the
// store writes nothing through it, tells why once, and fails.
TEST_F(DocTemporariesTest, ACopyIntoTheStoreWritesNothingThroughALink) {
    QTemporaryDir elsewhere;
    const std::string users = QFile::encodeName(elsewhere.path()).toStdString();
    Write("bron", "inhoud");
    const std::string refusal =
        " Er worden geen bestanden in het NUV opgeslagen zolang dat zo is; maak er een gewone map "
        "van.";
    struct Case {
        const char* link;
        std::string message;
    };
    const Case cases[] = {
        {"doc/.temp", platform::NativePath(Path("doc/.temp")) +
                          " is geen gewone map, maar een symbolische koppeling." + refusal},
        {"doc/00/00", platform::NativePath(Path("doc/00/00")) +
                          " is geen gewone map, maar een symbolische koppeling." + refusal},
    };
    prompts.AllowPlainMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        fs::remove_all(Path("doc"));
        fs::create_directories(Path(c.link));
        fs::remove(Path(c.link));
        fs::create_directory_symlink(users, Path(c.link));
        const std::size_t shownBefore = prompts.MessageTexts().size();
        DummyDualCallback progress;
        EXPECT_FALSE(CopyFileIntoStore(Path("bron"), kStored, progress));
        EXPECT_FALSE(CopyFileIntoStore(Path("bron"), kStored, progress));
        EXPECT_TRUE(fs::is_empty(users));
        const std::vector<std::string> shown = prompts.MessageTexts();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + shownBefore, shown.end()),
                  std::vector<std::string>{c.message});
    }
    // Once the folders are real again the copy is made, and a later fault is told anew.
    fs::remove_all(Path("doc"));
    DummyDualCallback progress;
    EXPECT_TRUE(CopyFileIntoStore(Path("bron"), kStored, progress));
    EXPECT_EQ(Read(kStored), "inhoud");
    fs::remove_all(Path("doc/.temp"));
    fs::create_directory_symlink(users, Path("doc/.temp"));
    EXPECT_FALSE(CopyFileIntoStore(Path("bron"), "doc\\00\\00\\00\\00000002.nuv", progress));
    EXPECT_EQ(prompts.MessageTexts().back(), cases[0].message);
    EXPECT_TRUE(fs::is_empty(users));
}

}  // namespace
