#include "operations/saving/project_export.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>

#include "file_size_limit.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "nuvcore/global_session.h"
#include "operations/project_files.h"
#include "res/resource.h"
#include "saving_fixture.h"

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

TEST_F(ProjectExportTest, AnExistingFolderIsLeftAloneAndNamed) {
    fs::create_directory(target);
    WriteNative(target + "/eigen.txt", "van de gebruiker");
    const ExportOutcome outcome = ExportProjectTo(target);
    EXPECT_TRUE(outcome.folderExisted);
    EXPECT_EQ(Entries(target), (std::vector<std::string>{"eigen.txt"}));
    prompts.AllowPlainMessages();
    ReportExport(outcome);
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<std::string>{"De map " + target + " bestaat al. Kies voor de export een nieuwe naam."}));
}

TEST_F(ProjectExportTest, AnExistingFileMakesWayForAnExportThatStands) {
    WriteNative(target, "oud bestand");
    ASSERT_TRUE(ExportProjectTo(target).failed.empty());
    EXPECT_TRUE(platform::NativeDirectoryExists(target));
    EXPECT_EQ(Entries(outside), (std::vector<std::string>{"uit"}));
}

// A copy that fails half way, here of a stored file whose reading fails, leaves nothing of the
// export and a file of the target's name as it was.
TEST_F(ProjectExportTest, AFailedExportLeavesNothingAndTheFileOfItsNameAsItWas) {
    const std::string stored = platform::NativePath(nuvGetDocumentPath(b));
    fs::remove(stored);
    fs::create_symlink("/proc/self/mem", stored);
    for (bool fileThere : {true, false}) {
        if (fileThere) WriteNative(target, "oud bestand");
        const ExportOutcome outcome = ExportProjectTo(target);
        EXPECT_EQ(outcome.failed, target + "/" + platform::NativePath(StoredName(b)));
        EXPECT_EQ(Entries(outside),
                  fileThere ? (std::vector<std::string>{"uit"}) : (std::vector<std::string>{}));
        if (fileThere) {
            EXPECT_EQ(ReadNative(target), "oud bestand");
        }
        prompts.AllowPlainMessages();
        ReportExport(outcome);
        platform::DeleteNativeFile(target);
    }
    const std::string failed = "Het exporteren is mislukt, omdat " + target + "/" +
                               platform::NativePath(StoredName(b)) +
                               " niet kon worden geschreven: de schijf meldt een lees- of "
                               "schrijffout.\nEr is niets geexporteerd; wat er onder de naam " +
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
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<std::string>{
                  "De export kan niet in de map van het open NUV worden gemaakt: " + Path("sys") +
                  "/12.xml ligt in " + root + ". Kies voor de export een plaats buiten het NUV."}));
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
                  "Het open NUV is niet volledig ingelezen. Een export ervan zou niet "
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
        (std::vector<std::string>{"De export is gemaakt, maar deze bestanden van het open NUV "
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
              (std::vector<std::string>{"De export is gemaakt, maar van de volgende documenten is het opgeslagen "
                                        "bestand niet gevonden; zij staan zonder bestand in de export:\n"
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
