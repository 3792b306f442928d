#include "operations/saving/project_export.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>

#include "file_size_limit.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "nuvcore/global_session.h"
#include "odd_entries.h"
#include "operations/progress/progress.h"
#include "operations/progress/repaint_timer.h"
#include "operations/project_files.h"
#include "operations/saving/export_folder.h"
#include "platform/clock.h"
#include "platform/real_folder.h"
#include "res/resource.h"
#include "saving_fixture.h"
#include "steady_progress_clock.h"

namespace {

namespace fs = std::filesystem;

class ProjectExportTest : public SavingTest {
protected:
    void SetUp() override {
        SavingTest::SetUp();
        projecten = Folder("Projecten");
        archief = Folder("Archief", projecten);
        a = Doc("a", "pdf", archief, "bytes of a");
        b = Doc("b", "txt", projecten, "bytes of b");
        outside = QFile::encodeName(m_outside.path()).toStdString() + "/";
        target = outside + "uit";
    }

    std::string Exported(const std::string& relative) const { return ReadNative(target + "/" + relative); }
    // The stored file's path below the project folder, "doc\00\00\00\00000001.nuv".
    static std::string StoredName(document* d) {
        const std::string path = nuvGetDocumentPath(d);
        return path.substr(path.rfind("doc\\"));
    }
    // The exported project in folder read as a project; answers its documents' file names, and
    // its number of folders, and makes the open project current again.
    std::vector<std::string> ExportedDocuments(int* folders = nullptr, std::string folder = {}) {
        if (folder.empty()) folder = target;
        session* own = NUVKernel::GlobalSession::Instance()->GetGlobalSession();
        session* exported = nuvSetFile((folder + "/template/_7.xml").c_str(),
                                       (folder + "/sys/12.xml").c_str(), false, false, nullptr);
        std::vector<std::string> names;
        for (int i = 0; i < nuvGetNoDocuments(); ++i) names.push_back(nuvGetDocumentFileName(nuvGetDocument(i)));
        if (folders) {
            *folders = 0;
            for (base_index* f = exported->baseIndices; f; f = f->next) ++*folders;
        }
        nuvSetSession(own, false);
        return names;
    }
    std::vector<std::string> Entries(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    base_index* projecten = nullptr;
    base_index* archief = nullptr;
    document* a = nullptr;
    document* b = nullptr;
    QTemporaryDir m_outside;
    std::string outside;  // a folder beside the project, ending in '/'
    std::string target;
};

TEST_F(ProjectExportTest, WithoutAFilterEveryDocumentAndNothingButTheProjectFiles) {
    Write("nuv", "program");
    fs::permissions(Path("nuv"), fs::perms(0750));
    Write("libnuvcore.so", "library");
    Write("BEHEERDER", "");
    Write("settings.ini", "[x]");
    Write("saveinfo.xml", "log");

    const ExportOutcome outcome = ExportProjectTo(target);
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_TRUE(outcome.missing.empty());
    EXPECT_EQ(Entries(target), (std::vector<std::string>{"doc", "libnuvcore.so", "nuv", "sys", "template"}));
    EXPECT_EQ(Exported("nuv"), "program");
    EXPECT_EQ(fs::status(target + "/nuv").permissions(), fs::perms(0750));
    // The export folder opens as any new folder does, whatever its temporary name allowed.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0777 & ~mask));
    EXPECT_EQ(Exported("template/_7.xml"), Read("template\\_7.xml"));
    EXPECT_EQ(Exported("template/_3.xsd"), "schema 3");
    EXPECT_EQ(Exported("template/10.xsd"), "schema 10");
    EXPECT_EQ(Exported(platform::NativePath(StoredName(a))), "bytes of a");
    EXPECT_EQ(Exported(platform::NativePath(StoredName(b))), "bytes of b");
    ASSERT_FALSE(Exported("sys/12.xml").empty());
    EXPECT_EQ(Exported("sys/12.cpy"), Exported("sys/12.xml"));
    int folders = 0;
    EXPECT_EQ(ExportedDocuments(&folders), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(folders, 2);
    // The open project is left as it was.
    EXPECT_EQ(Read("sys\\12.xml"), projectfiles::EmptyStore());
}

TEST_F(ProjectExportTest, AFileNameFilterKeepsItsDocumentsAndEveryFolder) {
    nuvSetDocumentFileNameFilter("a");
    ASSERT_TRUE(ExportProjectTo(target).failed.empty());
    int folders = 0;
    EXPECT_EQ(ExportedDocuments(&folders), (std::vector<std::string>{"a"}));
    EXPECT_EQ(folders, 2);
    EXPECT_EQ(Exported(platform::NativePath(StoredName(a))), "bytes of a");
    EXPECT_FALSE(platform::NativeFileExists(target + "/" + platform::NativePath(StoredName(b))));
}

// A folder under the target's name, or a link to one, is left alone and named.
TEST_F(ProjectExportTest, AnExistingFolderIsLeftAloneAndNamed) {
    const std::string users = outside + "gebruiker";
    fs::create_directory(users);
    WriteNative(users + "/eigen.txt", "van de gebruiker");
    prompts.AllowPlainMessages();
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to a folder" : "a folder");
        fs::remove_all(target);
        if (link) {
            fs::create_directory_symlink(users, target);
        } else {
            fs::create_directory(target);
            WriteNative(target + "/eigen.txt", "van de gebruiker");
        }
        const std::size_t shownBefore = prompts.MessageTexts().size();
        const ExportOutcome outcome = ExportProjectTo(target);
        EXPECT_TRUE(outcome.folderExisted);
        EXPECT_EQ(fs::is_symlink(target), link);
        EXPECT_EQ(Entries(target), (std::vector<std::string>{"eigen.txt"}));
        EXPECT_EQ(ReadNative(target + "/eigen.txt"), "van de gebruiker");
        ReportExport(outcome);
        const std::vector<std::string> shown = prompts.MessageTexts();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + shownBefore, shown.end()),
                  (std::vector<std::string>{"De map " + target +
                                            " bestaat al. Kies voor de export een nieuwe naam."}));
    }
}

// A file under the target's name, a link to a user's file, a second name of one or a pipe makes
// way for an export that stands: the user's file keeps its bytes, and nothing waits (the alarm
// ends a test that would wait).
TEST_F(ProjectExportTest, AnExistingFileMakesWayForAnExportThatStands) {
    const std::string user = outside + "eigen.txt";
    const OddEntry aFile{
        "a file",
        [](const std::string& name, const std::string&) { WriteNative(name, "oud bestand"); },
        fs::file_type::regular, ""};
    for (const OddEntry& c : {aFile, kLinkToAUsersFile, kSecondNameOfAUsersFile, kPipe}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(target);
        WriteNative(user, "van de gebruiker");
        c.make(target, user);
        ::alarm(20);
        ASSERT_TRUE(ExportProjectTo(target).failed.empty());
        ::alarm(0);
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(target)));
        EXPECT_EQ(ReadNative(user), "van de gebruiker");
        EXPECT_EQ(fs::hard_link_count(user), 1u);
        EXPECT_EQ(Entries(outside), (std::vector<std::string>{"eigen.txt", "uit"}));
    }
}

// A stored file that cannot be read is left out and named; every other file is exported.
TEST_F(ProjectExportTest, AStoredFileThatCannotBeReadIsNamedAndTheOthersAreExported) {
    const std::string stored = platform::NativePath(nuvGetDocumentPath(b));
    fs::remove(stored);
    fs::create_symlink("/proc/self/mem", stored);  // it opens, and every read of it fails
    const ExportOutcome outcome = ExportProjectTo(target);
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_EQ(Exported(platform::NativePath(StoredName(a))), "bytes of a");
    EXPECT_FALSE(platform::NativeEntryExists(target + "/" + platform::NativePath(StoredName(b))));
    EXPECT_EQ(ExportedDocuments().size(), 2u);
    prompts.AllowPlainMessages();
    ReportExport(outcome);
    EXPECT_EQ(
        prompts.MessageTexts(),
        (std::vector<std::string>{"De export is gemaakt, maar deze bestanden van het "
                                  "geopende NUV konden niet worden gelezen; zij staan niet in "
                                  "de export:\n" +
                                  stored}));
}

// A copy that cannot be written, here on a full disk, leaves nothing of the export and a file of
// the target's name as it was.
TEST_F(ProjectExportTest, AFailedExportLeavesNothingAndTheFileOfItsNameAsItWas) {
    Doc("groot", "bin", archief, std::string(1 << 20, 'g').c_str());
    const std::string big =
        platform::NativePath(StoredName(nuvGetDocumentExisting("groot", "bin")));
    prompts.AllowPlainMessages();
    for (bool fileThere : {true, false}) {
        if (fileThere) WriteNative(target, "oud bestand");
        ExportOutcome outcome;
        {
            FileSizeLimit limit(1 << 16);
            outcome = ExportProjectTo(target);
        }
        EXPECT_EQ(outcome.failed, target + "/" + big);
        EXPECT_EQ(Entries(outside),
                  fileThere ? (std::vector<std::string>{"uit"}) : (std::vector<std::string>{}));
        if (fileThere) {
            EXPECT_EQ(ReadNative(target), "oud bestand");
        }
        ReportExport(outcome);
        platform::DeleteNativeFile(target);
    }
    const std::string failed = "Het exporteren is mislukt, omdat " + target + "/" + big +
                               " niet kon worden geschreven: het bestand is te groot voor dit "
                               "bestandssysteem.\nEr is niets geexporteerd; wat er onder de naam " +
                               target + " stond, staat er nog.";
    EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{failed, failed}));
}

// A write that fails (here the file-size limit stands in for a full disk) is told with its
// cause, the store's written by the kernel too.
TEST_F(ProjectExportTest, AFailedWriteIsToldWithItsCause) {
    document* big = Doc("groot", "bin", archief, std::string(64 * 1024, 'g').c_str());
    for (int i = 0; i < 30; ++i) Doc(("d" + std::to_string(i)).c_str(), "pdf", archief);
    std::size_t largestTemplate = 0;
    for (const char* name : kTemplateFiles) {
        largestTemplate =
            std::max(largestTemplate, Read(std::string(kTemplateFolder) + name).size());
    }
    const std::string measured = outside + "gemeten.xml";
    ASSERT_EQ(nuvWriteFile(1, measured.c_str(), true), 0);
    const std::size_t store = ReadNative(measured).size();
    fs::remove(measured);
    fs::remove(outside + "gemeten.cpy");
    ASSERT_LT(largestTemplate, store);
    ASSERT_LT(store, 64u * 1024);
    struct Case {
        std::size_t limit;
        std::string failed;
    };
    const Case cases[] = {
        {largestTemplate + 1, target + "/" + platform::NativePath(kStoreFile)},
        {store + 1, target + "/" + platform::NativePath(StoredName(big))},
    };
    prompts.AllowPlainMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        ExportOutcome outcome;
        {
            const FileSizeLimit limit(c.limit);
            outcome = ExportProjectTo(target);
        }
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(outcome.cause, EFBIG);
        ReportExport(outcome);
        EXPECT_EQ(prompts.MessageTexts().back(),
                  "Het exporteren is mislukt, omdat " + c.failed +
                      " niet kon worden geschreven: het bestand is te groot voor dit "
                      "bestandssysteem.\nEr is niets geexporteerd; wat er onder de naam " +
                      target + " stond, staat er nog.");
        EXPECT_TRUE(Entries(outside).empty());
    }
}

// Killed half way, the export leaves only its temporary folder, which says by its name what it
// is; the target's name stays free and the open project as it was.
TEST_F(ProjectExportTest, AKilledExportLeavesNoFolderUnderTheTargetsName) {
    Doc("groot", "bin", archief, std::string(1 << 20, 'g').c_str());
    const std::string store = Read("sys\\12.xml");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EndAtFileSize(1 << 16);  // killed when the big stored file passes the limit
        ExportProjectTo(target);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(platform::NativeEntryExists(target));
    const std::vector<std::string> entries = Entries(outside);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rfind(".uit.nuv-export-", 0), 0u) << entries[0];
    EXPECT_EQ(Read("sys\\12.xml"), store);
}

// The step of putting the export in the target's place at which the child of a test ends, as
// a kill there would; the swap of names is refused where refuseExchange says so.
ExportStep killAt = ExportStep::ExchangeNames;
bool refuseExchange = false;

bool KillAtStep(ExportStep step) {
    if (step == killAt) raise(SIGKILL);
    return !(step == ExportStep::ExchangeNames && refuseExchange);
}

// Each entry of folder but keep made as old as a killed export's leftovers may be.
void AgeEntriesBut(const std::string& folder, const std::string& keep) {
    const platform::FileTime old =
        platform::SystemTimeAsFileTime() - 120 * platform::kFileTimeTicksPerMinute;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != keep) platform::SetFileTimes(entry.path().string(), 0, old);
    }
}

// An export that replaces a file, killed at any step: under the target's name stands the
// user's file or the whole export (where names cannot be swapped, killed between its two
// renames, the file stands beside it and the next export there puts it back); the next export
// clears what the killed one left.
TEST_F(ProjectExportTest, AnExportKilledAtAnyStepLeavesTheTargetUnderItsName) {
    Doc("groot", "bin", archief, std::string(1 << 20, 'g').c_str());
    enum class Left { UsersFile, Export, FileBeside };
    struct Case {
        const char* what;
        std::optional<ExportStep> step;  // none: killed while the export is built
        bool refused;
        Left left;
    };
    const Case cases[] = {
        {"while built", std::nullopt, false, Left::UsersFile},
        {"before the swap", ExportStep::ExchangeNames, false, Left::UsersFile},
        {"after the swap", ExportStep::RemoveOldTarget, false, Left::Export},
        {"no swap: before the file moves aside", ExportStep::SetTargetAside, true, Left::UsersFile},
        {"no swap: between the renames", ExportStep::TakeName, true, Left::FileBeside},
        {"no swap: after the renames", ExportStep::RemoveOldTarget, true, Left::Export},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(outside)) fs::remove_all(entry.path());
        WriteNative(target, "oud bestand");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (c.step) {
                killAt = *c.step;
                refuseExchange = c.refused;
                SetExportStepWatch(KillAtStep);
            } else {
                EndAtFileSize(1 << 16);  // killed when the big stored file passes the limit
            }
            ExportProjectTo(target);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        switch (c.left) {
        case Left::UsersFile: EXPECT_EQ(ReadNative(target), "oud bestand"); break;
        case Left::Export: EXPECT_EQ(ExportedDocuments().size(), 3u); break;
        case Left::FileBeside:
            EXPECT_FALSE(platform::NativeEntryExists(target));
            RemoveStaleExportTemporaries(target);
            EXPECT_EQ(ReadNative(target), "oud bestand");
            break;
        }
        AgeEntriesBut(outside, "uit");
        const ExportOutcome next = ExportProjectTo(target);
        EXPECT_EQ(next.folderExisted, c.left == Left::Export);
        EXPECT_EQ(Entries(outside), (std::vector<std::string>{"uit"}));
        EXPECT_EQ(ExportedDocuments().size(), 3u);
        fs::remove_all(target);
    }
}

// The next export to a target clears what killed exports left beside it: stale temporary
// folders no export holds, with all in them, and files set aside (put back under the target's
// name when it is free); the program's own names only, never through a link.
TEST_F(ProjectExportTest, TheNextExportClearsOnlyStaleLeftoversOfItsTarget) {
    const std::string elders = outside + "elders";
    fs::create_directories(elders);
    WriteNative(elders + "/eigen.txt", "van de gebruiker");
    const platform::FileTime now = platform::SystemTimeAsFileTime();
    const platform::FileTime minute = platform::kFileTimeTicksPerMinute;
    enum class Kind { Folder, File, Link };
    struct Case {
        const char* name;
        Kind kind;
        platform::FileTime age;
        bool stays;
    };
    const Case cases[] = {
        {".uit.nuv-export-Ab3dE9", Kind::Folder, 120 * minute, false},
        {".uit.nuv-export-Cd4eF0", Kind::Folder, 10 * minute, true},  // an export may run
        {".uit.nuv-export-Kl6mN2", Kind::File, 120 * minute, false},
        {".uit.nuv-export-Mn7oP3", Kind::File, 10 * minute, true},
        {".uit.nuv-export-Op8qR4", Kind::Link, 120 * minute, false},
        {".ander.nuv-export-Ab3dE9", Kind::Folder, 120 * minute, true},  // another target's
        {".uit.nuv-export-Ab3dE9x", Kind::Folder, 120 * minute, true},
        {"uit.nuv-export-Ab3dE9", Kind::Folder, 120 * minute, true},
    };
    for (const Case& c : cases) {
        const std::string path = outside + c.name;
        if (c.kind == Kind::Folder) {
            fs::create_directories(path + "/doc");
            WriteNative(path + "/sys", "half");
            fs::create_directory_symlink(elders, path + "/doc/naar-elders");
        } else if (c.kind == Kind::File) {
            WriteNative(path, "oud");
        } else {
            fs::create_directory_symlink(elders, path);
        }
        // The entry's own time, a link's included.
        const struct timespec times[2] = {{0, UTIME_OMIT},
                                          {platform::UnixFromFileTime(now - c.age), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << c.name;
    }
    // A stale folder that a running export holds stays too.
    const std::string held = outside + ".uit.nuv-export-Gh5iJ1";
    fs::create_directories(held);
    ASSERT_TRUE(platform::SetFileTimes(held, 0, now - 120 * minute));
    const platform::RealFolder running(outside, ".uit.nuv-export-Gh5iJ1");
    ASSERT_TRUE(running.TryLock());
    WriteNative(target, "oud bestand");

    ASSERT_TRUE(ExportProjectTo(target).failed.empty());
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(outside + c.name)), c.stays) << c.name;
    EXPECT_TRUE(fs::exists(held));
    EXPECT_EQ(ReadNative(elders + "/eigen.txt"), "van de gebruiker");
    EXPECT_EQ(ExportedDocuments().size(), 2u);

    // A file set aside goes back under the target's name when that is free, whatever its age.
    for (const auto& entry : fs::directory_iterator(outside)) fs::remove_all(entry.path());
    WriteNative(outside + ".uit.nuv-export-Qr9sT5", "oud bestand");
    RemoveStaleExportTemporaries(target);
    EXPECT_EQ(ReadNative(target), "oud bestand");
    EXPECT_FALSE(fs::exists(outside + ".uit.nuv-export-Qr9sT5"));
}

// The open project's own folder, a file in it or a new name below it, is never a target.
TEST_F(ProjectExportTest, ATargetInsideTheOpenProjectIsRefused) {
    const std::string store = Read("sys\\12.xml");
    fs::create_directory_symlink(Path(""), outside + "terug");
    for (const std::string& inside :
         {Path("sys") + "/12.xml", Path("doc") + "/00/00/00/00000001.nuv", Path("nieuw"), Path(""),
          outside + "terug/uit"}) {
        SCOPED_TRACE(inside);
        const ExportOutcome outcome = ExportProjectTo(inside);
        EXPECT_TRUE(outcome.insideProject);
        EXPECT_TRUE(outcome.failed.empty());
    }
    EXPECT_EQ(Read("sys\\12.xml"), store);
    EXPECT_EQ(ReadNative(platform::NativePath(nuvGetDocumentPath(a))), "bytes of a");
    EXPECT_EQ(Entries(Path("")), (std::vector<std::string>{"doc", "sys", "template"}));
    EXPECT_EQ(Entries(outside), (std::vector<std::string>{"terug"}));
    prompts.AllowPlainMessages();
    ReportExport(ExportProjectTo(Path("sys") + "/12.xml"));
    std::string root = Path("");
    if (root.back() != '/') root += '/';
    EXPECT_EQ(
        prompts.MessageTexts(),
        (std::vector<std::string>{
            "De export kan niet in de map van het geopende NUV worden gemaakt: " + Path("sys") +
            "/12.xml ligt in " + root + ". Kies voor de export een plaats buiten het NUV."}));
}

// Enters a mount namespace of the process's own, in which mounts touch no other process: as
// the system's administrator, or else as one of a user namespace of its own. False where
// neither may be had.
bool OwnMountNamespace() {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        auto put = [](const char* file, const std::string& text) {
            const int fd = ::open(file, O_WRONLY);
            const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) ==
                                                static_cast<ssize_t>(text.size());
            if (fd >= 0) ::close(fd);
            return written;
        };
        if (!put("/proc/self/setgroups", "deny") ||
            !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return false;
        }
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// The project's folder reached through a bind mount of its parent is the same folder: a target
// below it that way is refused too.
TEST_F(ProjectExportTest, ATargetReachedThroughABindMountIsInsideTooThen) {
    std::string project = Path("");
    while (project.size() > 1 && project.back() == '/') project.pop_back();
    const std::string parent = platform::FolderOf(project, platform::PathForm::Native);
    const std::string mirror = outside + "spiegel";
    fs::create_directory(mirror);
    const std::string inside =
        mirror + "/" + platform::FileNameOf(project, platform::PathForm::Native) + "/uit";
    constexpr int kNoMounts = 77;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!OwnMountNamespace() ||
            ::mount(parent.c_str(), mirror.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            _exit(kNoMounts);
        }
        const ExportOutcome outcome = ExportProjectTo(inside);
        _exit(outcome.insideProject && !platform::NativeEntryExists(Path("uit")) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoMounts) GTEST_SKIP() << "no mount namespace of its own here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(platform::NativeEntryExists(Path("uit")));
}

// A project whose store or systematics was cut is not exported, not even asked for a target.
TEST_F(ProjectExportTest, AProjectNotReadWholeIsNotExported) {
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    const std::string store = Read("sys\\12.xml");
    const std::string systematics = Read("template\\_7.xml");
    struct Cut {
        const char* file;
        std::string bytes;
    };
    for (const Cut& cut :
         {Cut{"sys\\12.xml", store.substr(0, store.size() / 2)},
          Cut{"template\\_7.xml", systematics.substr(0, systematics.size() / 2)}}) {
        SCOPED_TRACE(cut.file);
        Write("sys\\12.xml", store);
        Write("template\\_7.xml", systematics);
        Write(cut.file, cut.bytes);
        ReadProject();
        const ExportOutcome outcome = ExportProjectTo(target);
        EXPECT_TRUE(outcome.notReadWhole);
        EXPECT_FALSE(platform::NativeEntryExists(target));
    }
    CreateMainFrame();
    prompts.AllowPlainMessages();
    pMainFrame->SendMessage(WM_COMMAND, ID_EXPORT_PROJECT);
    prompts.ExpectAllAnswered();
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<std::string>{
                  "Het geopende NUV is niet volledig ingelezen. Een export ervan zou niet "
                  "alles bevatten wat het NUV bevat; er is niets geexporteerd."}));
    EXPECT_FALSE(platform::NativeEntryExists(target));
}

// A template file missing from the open project is named; the export goes on without it.
TEST_F(ProjectExportTest, AMissingTemplateFileIsNamedAndTheExportGoesOn) {
    platform::DeleteFile(Path("template\\_3.xsd"));
    const ExportOutcome outcome = ExportProjectTo(target);
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_EQ(Entries(target + "/template"), (std::vector<std::string>{"10.xsd", "_7.xml"}));
    EXPECT_EQ(ExportedDocuments().size(), 2u);
    prompts.AllowPlainMessages();
    ReportExport(outcome);
    EXPECT_EQ(
        prompts.MessageTexts(),
        (std::vector<std::string>{"De export is gemaakt, maar deze bestanden van het geopende NUV "
                                  "ontbreken; zij staan niet in de export:\n" +
                                  platform::NativePath(Path("template\\_3.xsd"))}));
}

TEST_F(ProjectExportTest, DocumentsWithoutTheirStoredFileAreNamedAndExported) {
    Doc("zonder", "doc", archief, nullptr);
    document* outside = Doc("buiten", "pdf", archief);
    static char leavingDoc[] = "doc\\..\\..\\";
    outside->path = leavingDoc;
    document* slot = Doc("", "", archief, nullptr);
    ASSERT_NE(slot, nullptr);

    const ExportOutcome outcome = ExportProjectTo(target);
    ASSERT_TRUE(outcome.failed.empty());
    EXPECT_EQ(outcome.missing, (std::vector<std::string>{"buiten.pdf (ID-buiten)", "zonder.doc (ID-zonder)"}));
    EXPECT_EQ(ExportedDocuments().size(), 5u);
    prompts.AllowPlainMessages();
    ReportExport(outcome);
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<std::string>{
                  "De export is gemaakt, maar van de volgende documenten is het bestand in "
                  "het NUV niet gevonden; zij staan zonder bestand in de export:\n"
                  "buiten.pdf (ID-buiten)\nzonder.doc (ID-zonder)"}));
}

TEST_F(ProjectExportTest, SpreadFoldersOfNumberingMode701AreMadeInTheExport) {
    Write("NEW", "");
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    ReadProject();
    NUVKernel::GlobalSession::Instance()->GetGlobalSession()->documentCounter = 10203;
    document* spread = Doc("verspreid", "pdf", static_cast<base_index*>(nuvGetIndexByName(nullptr, "Projecten")),
                           "spread bytes");
    ASSERT_EQ(StoredName(spread).substr(0, 13), "doc\\00\\01\\02\\");
    ASSERT_TRUE(ExportProjectTo(target).failed.empty());
    EXPECT_EQ(Exported(platform::NativePath(StoredName(spread))), "spread bytes");
}

TEST_F(ProjectExportTest, ATargetWhoseNameHoldsABackslashIsWrittenAsItStands) {
    target = outside + "uit\\nuv";
    ASSERT_TRUE(ExportProjectTo(target).failed.empty());
    EXPECT_TRUE(platform::NativeDirectoryExists(target));
    EXPECT_FALSE(fs::exists(outside + "uit"));
    EXPECT_FALSE(Exported("sys/12.xml").empty());
    EXPECT_EQ(Exported("sys/12.cpy"), Exported("sys/12.xml"));
    // The kernel reads model paths: the export is read where its name holds no backslash.
    fs::rename(target, outside + "gelezen");
    EXPECT_EQ(ExportedDocuments(nullptr, outside + "gelezen").size(), 2u);
}

// What a progress window showed at each repaint.
struct Shown {
    std::string task;
    std::string files;  // the lower label
    int percent;        // the upper bar
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* out) {
    *out << s.task << " | " << s.files << " | " << s.percent << "%";
}

class RecordingWindow : public ProgressWindowState {
public:
    explicit RecordingWindow(std::vector<Shown>& shown) : m_shown(shown) {}
    void Repaint() override {
        ProgressWindowState::Repaint();
        m_shown.push_back({taskText, totalLabel, stepPosition});
    }

private:
    std::vector<Shown>& m_shown;
};

// The export shows each of its parts in its progress window, the store's write too, and while
// it copies the stored files the window repaints whenever a repaint is due, with the files
// copied of the files to copy and the share of their bytes.
TEST_F(ProjectExportTest, TheProgressCountsTheStoredFilesAsTheyAreCopied) {
    Doc("c", "txt", archief, std::string(100, 'c').c_str());
    Doc("d", "txt", archief, std::string(280, 'd').c_str());
    CreateMainFrame();
    // A look at the clock every half a repaint's interval: the batch's repaint is due at each of
    // its calls, a pump just after a repaint is not.
    const SteadyProgressClock halfARepaintPerLook(RepaintTimer::kMilliseconds / 2);
    std::vector<Shown> shown;
    {
        DualProgressCallback progress(std::make_unique<RecordingWindow>(shown));
        ASSERT_TRUE(ExportProjectTo(target, progress).failed.empty());
    }
    // After the window as it was made, each part in turn.
    std::vector<std::string> tasks;
    for (const Shown& s : shown) {
        if (tasks.empty() || tasks.back() != s.task) tasks.push_back(s.task);
    }
    EXPECT_EQ(tasks, (std::vector<std::string>{"Voortgang", "Exporteren...", "Wegschrijven NUV",
                                               "Kopieren bestanden", "Vastleggen op de schijf"}));
    std::vector<Shown> copying;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(copying),
                 [](const Shown& s) { return s.task == "Kopieren bestanden"; });
    // Of 280 + 100 + 10 + 10 bytes, the newest document first: each copy's bytes, then the
    // file counted.
    const char* task = "Kopieren bestanden";
    EXPECT_EQ(copying, (std::vector<Shown>{{task, "0/4", 0},
                                           {task, "0/4", 70},
                                           {task, "1/4", 70},
                                           {task, "1/4", 95},
                                           {task, "2/4", 95},
                                           {task, "2/4", 97},
                                           {task, "3/4", 97},
                                           {task, "3/4", 100},
                                           {task, "4/4", 100},
                                           {task, "4/4", 100}}));
    EXPECT_EQ(ExportedDocuments().size(), 4u);
}

TEST_F(ProjectExportTest, TheCommandAsksUntilThePathIsAcceptedOrCancelled) {
    CreateMainFrame();
    const std::string longPath = outside + std::string(120, 'x');
    prompts.AnswerPaths(fw::PromptKind::SaveFile, {longPath});
    prompts.AnswerMessage(IDNO);
    prompts.AnswerPaths(fw::PromptKind::SaveFile, {target});
    pMainFrame->SendMessage(WM_COMMAND, ID_EXPORT_PROJECT);
    prompts.ExpectAllAnswered();
    EXPECT_FALSE(fs::exists(longPath));
    EXPECT_TRUE(platform::NativeFileExists(target + "/sys/12.xml"));

    prompts.AnswerPaths(fw::PromptKind::SaveFile, {});
    pMainFrame->SendMessage(WM_COMMAND, ID_EXPORT_PROJECT);
    prompts.ExpectAllAnswered();
}

}  // namespace
