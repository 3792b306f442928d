// The zip bundle: "OK for ALL (Zip)" turns a batch into one archive stored as one document; the
// archive read back entry by entry; bundles of batches that end early; failures named when the
// batch ends; and the stop at the compressed-file question.
#include "operations/adding/zip_bundle.h"

#include <unzip.h>

#include <QDir>
#include <functional>
#include <optional>
#include <random>

#include "environment_variable.h"
#include "explorer_fixture.h"
#include "file_size_limit.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/added_file_document.h"
#include "operations/adding/file_checksum.h"
#include "operations/adding/same_file_flags.h"
#include "operations/adding/zip_button.h"
#include "operations/progress/progress.h"
#include "operations/progress/progress_host.h"
#include "operations/project/project_state.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "res/resource.h"

namespace {

struct Entry {
    std::string name;
    int method;  // 0 stored, 8 deflated
    std::string bytes;
    bool operator==(const Entry& other) const {
        return name == other.name && method == other.method && bytes == other.bytes;
    }
};

void PrintTo(const Entry& e, std::ostream* out) {
    *out << e.name << " " << e.method << " " << e.bytes;
}

// Every entry of the archive at path, read back with its checksum checked.
std::vector<Entry> ReadArchive(const std::string& path) {
    std::vector<Entry> entries;
    unzFile zip = unzOpen64(path.c_str());
    EXPECT_NE(zip, nullptr) << path;
    if (!zip) return entries;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info{};
        EXPECT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0),
                  UNZ_OK);
        Entry entry{name, static_cast<int>(info.compression_method),
                    std::string(info.uncompressed_size, '\0')};
        EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        EXPECT_EQ(
            unzReadCurrentFile(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())),
            static_cast<int>(entry.bytes.size()));
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name;  // the checksum matched
        entries.push_back(std::move(entry));
    }
    unzClose(zip);
    return entries;
}

// The metadata form's part in the zip button's steps, recorded.
class RecordingZipForm : public ZipButtonForm {
public:
    void CancelForm() override {
        calls.push_back("cancel");
        CurrentProgress().Cancel();
        CancelAddSession();
    }
    void ApplyWithoutFileName(document*) override { calls.push_back("apply"); }
    void ShowControlsForMode() override {
        calls.push_back("mode " + std::to_string(addSession.mode));
    }
    void LoadDocument(document* doc) override {
        calls.push_back(std::string("load ") + nuvGetDocumentFileName(doc) + "." +
                        nuvGetDocumentFileExtension(doc));
    }
    std::vector<std::string> calls;
};

class ZipBundleTest : public OpenProjectTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenProjectTest::SetUp());
        userRole = 1;
        zipAllowed = true;
        // The bundle's temporary file goes to the test's own folder.
        ASSERT_TRUE(platform::CreateDirectories(Path("tmp")));
        tmpDir.emplace("TMPDIR", Path("tmp"));
        SetAddItemForm([this] { RunForm(); });
        frame = CreateMainFrame();
    }
    void TearDown() override {
        tmpDir.reset();
        OpenProjectTest::TearDown();
    }

    // The metadata form of a file of the batch, as it acts in mode 1: the file's document made
    // and counted; OK stores the file, the zip button of the zipAt-th form starts the bundle,
    // which the user names "bundel" before OK.
    void RunForm() {
        forms.push_back(addSession.fileFacts);
        const bool prepared = ChooseDocumentForFile();
        ++addSession.batchIndex;
        if (!prepared) return;
        if (static_cast<int>(forms.size()) != zipAt) {
            CopyAddedFileIntoStore(addSession.currentDocument);
            return;
        }
        StartZipBundle(zipForm);
        if (addSession.mode != 2) return;
        if (duringZipForm) duringZipForm();
        nuvSetDocumentFileName(addSession.currentDocument, "bundel");
        addSession.mode = 3;
    }

    // The files written in the test's folder (none for an empty text) and added with the add
    // command; told: the batch ends with a message.
    std::vector<std::string> AddFiles(const std::vector<std::pair<std::string, std::string>>& files,
                                      bool told = false) {
        std::vector<std::string> paths;
        for (const auto& [relative, bytes] : files) {
            if (!bytes.empty()) Write(relative, bytes);
            paths.push_back(Path(relative));
        }
        prompts.AnswerPaths(fw::PromptKind::OpenFiles, paths);
        if (told) prompts.AnswerMessage(IDOK);
        frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
        return paths;
    }

    static document* Bundle() { return nuvGetDocumentExisting("bundel", "zip"); }
    static std::string Stored(document* doc) {
        return platform::NativePath(nuvGetDocumentPath(doc));
    }
    static int DocumentCount() {
        int count = 0;
        for (document* d = nuvGetFirstDocument(); d; d = nuvGetNextDocument(d)) ++count;
        return count;
    }
    std::vector<std::string> LeftInTmp() const {
        std::vector<std::string> names;
        for (const QString& name :
             QDir(QString::fromStdString(Path("tmp"))).entryList(QDir::Files | QDir::Hidden)) {
            names.push_back(name.toStdString());
        }
        return names;
    }
    // The entries' names in order.
    static std::vector<std::string> Names(const std::vector<Entry>& entries) {
        std::vector<std::string> names;
        for (const Entry& e : entries) names.push_back(e.name);
        return names;
    }

    CMainFrame* frame = nullptr;
    int zipAt = 1;
    std::function<void()> duringZipForm;
    RecordingZipForm zipForm;
    std::vector<FileFacts> forms;
    std::optional<ScopedEnvironmentVariable> tmpDir;
};

TEST_F(ZipBundleTest, ThreeFilesBecomeOneArchiveStoredAsOneDocument) {
    const std::string text(3000, 'x');
    const std::vector<std::string> paths = AddFiles({{"in/a/rapport.pdf", "eerste " + text},
                                                     {"in/b/rapport.pdf", "tweede"},
                                                     {"in/c/FOTOS.ZIP", "al gecomprimeerd"}});
    EXPECT_EQ(forms.size(), 1u);  // the later files are queued without forms
    EXPECT_EQ(zipForm.calls,
              (std::vector<std::string>{"apply", "mode 2", "load enter zip file name.zip"}));
    EXPECT_EQ(DocumentCount(), 3);
    document* bundle = Bundle();
    ASSERT_NE(bundle, nullptr);
    const std::string stored = Stored(bundle);
    // Two files of one name are both there; an archive inside is stored as it is.
    EXPECT_EQ(ReadArchive(stored),
              (std::vector<Entry>{{"rapport.pdf", Z_DEFLATED, "eerste " + text},
                                  {"rapport.pdf", Z_DEFLATED, "tweede"},
                                  {"FOTOS.ZIP", 0, "al gecomprimeerd"}}));
    const std::optional<platform::FileInfo> info = platform::StatNative(stored);
    ASSERT_TRUE(info);
    EXPECT_LT(info->size, text.size());  // deflated
    EXPECT_EQ(std::string(nuvGetDocumentFileSize(bundle)), std::to_string(info->size));
    EXPECT_EQ(std::string(nuvGetDocumentChecksum(bundle)), ChecksumText(FileCrc32(stored)));
    EXPECT_EQ(std::string(nuvGetDocumentModifyingDate(bundle)), forms[0].modificationTime);
    // One copy into the store, recorded once under the bundle's name; the temporary archive is
    // gone.
    const std::string record = Read("doc\\conversions.bin");
    EXPECT_EQ(record, "<file>\n    <id>" + platform::NativePath(nuvGetDocumentPath(bundle)) +
                          "</id>\n    <fileName>bundel.zip</fileName>\n</file>\n");
    EXPECT_TRUE(LeftInTmp().empty());
    EXPECT_NE(paths[0], paths[1]);
}

struct EarlyEnd {
    const char* name;
    int zipAt;
    bool cancelInZipForm;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> entries;
    int documents;
    bool skippedNamed;
};

void PrintTo(const EarlyEnd& c, std::ostream* out) {
    *out << c.name;
}

class ZipBatchEndTest : public ZipBundleTest, public ::testing::WithParamInterface<EarlyEnd> {};

// A zip batch that ends before its last file was counted still stores its bundle, of the
// files queued so far.
TEST_P(ZipBatchEndTest, ABatchThatEndsEarlyStoresItsBundle) {
    const EarlyEnd& c = GetParam();
    SetSameFileQuestion([](document*, int) { sameFileIgnore = true; });
    zipAt = c.zipAt;
    if (c.cancelInZipForm) duringZipForm = [] { CurrentProgress().Cancel(); };
    AddFiles(c.files, c.skippedNamed);
    ASSERT_NE(Bundle(), nullptr);
    EXPECT_EQ(Names(ReadArchive(Stored(Bundle()))), c.entries);
    EXPECT_EQ(DocumentCount(), c.documents);
    EXPECT_TRUE(LeftInTmp().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ZipBatchEndTest,
    ::testing::Values(EarlyEnd{"cancelledInTheBundlesForm",
                               1,
                               true,
                               {{"in/a.pdf", "a"}, {"in/b.pdf", "b"}, {"in/c.pdf", "c"}},
                               {"a.pdf"},
                               3,
                               false},
                      EarlyEnd{"firstFileIgnored",
                               1,
                               false,
                               {{"in/brief.pdf", "brief"}, {"in/b.pdf", "b"}, {"in/c.pdf", "c"}},
                               {"b.pdf", "c.pdf"},
                               3,
                               false},
                      EarlyEnd{"zipButtonAtTheLastFile",
                               3,
                               false,
                               {{"in/a.pdf", "a"}, {"in/b.pdf", "b"}, {"in/c.pdf", "c"}},
                               {"c.pdf"},
                               5,
                               false},
                      EarlyEnd{"aFileThatIsNoRegularFile",
                               1,
                               false,
                               {{"in/a.pdf", "a"}, {"in/ontbreekt.pdf", ""}, {"in/c.pdf", "c"}},
                               {"a.pdf", "c.pdf"},
                               3,
                               true}),
    [](const ::testing::TestParamInfo<EarlyEnd>& info) { return info.param.name; });

TEST_F(ZipBundleTest, WhatCouldNotGoIntoTheBundleIsNamed) {
    // The first file, queued by the button, is gone when the bundle is built.
    duringZipForm = [this] { platform::DeleteFile(Path("in/a.pdf")); };
    AddFiles({{"in/a.pdf", "a"}, {"in/b.pdf", "b"}, {"in/c.pdf", "c"}}, true);
    EXPECT_EQ(Names(ReadArchive(Stored(Bundle()))), (std::vector<std::string>{"b.pdf", "c.pdf"}));
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_EQ(prompts.MessageTexts()[0],
              "Deze bestanden konden niet worden gelezen en zitten niet in het zip-bestand "
              "bundel.zip:\n" +
                  Path("in/a.pdf"));

    // No temporary file can be made: no archive, nothing copied, the bundle not added, and
    // the store on disk does not list it.
    const ScopedEnvironmentVariable missingTmpDir("TMPDIR", Path("ontbreekt"));
    nuvRemoveDocument(Bundle());
    duringZipForm = nullptr;
    forms.clear();
    const int before = DocumentCount();
    AddFiles({{"in/d.pdf", "d"}, {"in/e.pdf", "e"}}, true);
    EXPECT_EQ(Bundle(), nullptr);
    EXPECT_EQ(DocumentCount(), before);
    EXPECT_EQ(Read("sys\\12.xml").find("bundel"), std::string::npos);
    ASSERT_EQ(prompts.MessageTexts().size(), 2u);
    EXPECT_EQ(prompts.MessageTexts()[1],
              "Dit zip-bestand is niet toegevoegd, omdat het niet kon worden gemaakt of niet "
              "(volledig) in het NUV kon worden opgeslagen:\nbundel.zip: de map of het bestand "
              "bestaat niet");
}

// An archive that cannot be written (here past a file-size limit, as on a full disk) is named
// with the cause its write met, not with what a file left out met, and no bundle is added.
TEST_F(ZipBundleTest, AnArchiveThatCannotBeWrittenIsNamedWithItsCause) {
    std::mt19937 random(7);
    std::string incompressible(256 * 1024, '\0');
    for (char& c : incompressible) c = static_cast<char>(random());
    duringZipForm = [this] { platform::DeleteFile(Path("in/a.pdf")); };
    const int before = DocumentCount();
    {
        const FileSizeLimit limit(128 * 1024);
        AddFiles({{"in/a.pdf", "a"}, {"in/b.pdf", incompressible}, {"in/c.pdf", "c"}}, true);
    }
    EXPECT_EQ(Bundle(), nullptr);
    EXPECT_EQ(DocumentCount(), before);
    EXPECT_EQ(Read("sys\\12.xml").find("bundel"), std::string::npos);
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<std::string>{
                  "Dit zip-bestand is niet toegevoegd, omdat het niet kon worden gemaakt of niet "
                  "(volledig) in het NUV kon worden opgeslagen:\nbundel.zip: het bestand is te "
                  "groot voor dit bestandssysteem\n\nDeze bestanden konden niet worden gelezen en "
                  "zitten niet in het zip-bestand bundel.zip:\n" +
                  Path("in/a.pdf")});
}

// The bundle's document reaches the store on disk only with its stored file: while its files
// are collected, the store is not written with it; once the bundle is built, it is.
TEST_F(ZipBundleTest, TheBundleReachesTheStoreWithItsStoredFile) {
    for (const char* name : {"a", "b", "c"}) Write(std::string("in/") + name + ".pdf", name);
    StartAddBatch(3);
    AddFileToProject(Path("in/a.pdf"));
    ASSERT_EQ(addSession.mode, 3);
    EXPECT_EQ(Read("sys\\12.xml").find("bundel"), std::string::npos);
    AddFileToProject(Path("in/b.pdf"));
    EXPECT_EQ(Read("sys\\12.xml").find("bundel"), std::string::npos);
    AddFileToProject(Path("in/c.pdf"));
    ASSERT_NE(Bundle(), nullptr);
    EXPECT_NE(Read("sys\\12.xml").find("<fileName>bundel</fileName>"), std::string::npos);
    EXPECT_EQ(Names(ReadArchive(Stored(Bundle()))),
              (std::vector<std::string>{"a.pdf", "b.pdf", "c.pdf"}));

    // A batch that stops while collecting writes the store once its bundle is built.
    nuvRemoveDocument(Bundle());
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    forms.clear();
    StartAddBatch(3);
    AddFileToProject(Path("in/a.pdf"));
    EXPECT_EQ(Read("sys\\12.xml").find("bundel"), std::string::npos);
    FinishAddBatch();
    ASSERT_NE(Bundle(), nullptr);
    EXPECT_NE(Read("sys\\12.xml").find("<fileName>bundel</fileName>"), std::string::npos);
}

// A file that opens but cannot be read to its end is left out, and the archive holds the
// others whole.
TEST_F(ZipBundleTest, AFileThatFailsMidwayIsLeftOutOfAWholeArchive) {
    if (!platform::NativeFileExists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem";
    AddFiles({{"in/a.pdf", "a"}, {"/proc/self/mem", ""}, {"in/c.pdf", "c"}}, true);
    ASSERT_NE(Bundle(), nullptr);
    EXPECT_EQ(Names(ReadArchive(Stored(Bundle()))), (std::vector<std::string>{"a.pdf", "c.pdf"}));
    EXPECT_EQ(
        prompts.MessageTexts(),
        std::vector<std::string>{"Deze bestanden konden niet worden gelezen en zitten niet in "
                                 "het zip-bestand bundel.zip:\n/proc/self/mem"});
}

// The button's steps for the file of the form: a refused file is left out of the bundle, and
// No at its question cancels the form and stops the batch; a form whose document was not made
// for this batch gets a new one for the bundle.
TEST_F(ZipBundleTest, TheZipButtonQueuesTheFileAndNamesTheBundle) {
    struct Case {
        const char* name;
        const char* file;
        bool allowed;
        bool provisional;
        int answer;  // 0: no question
        std::vector<std::string> calls;
        bool queued;
    } cases[] = {
        {"ordinary file",
         "a.pdf",
         true,
         true,
         0,
         {"apply", "mode 2", "load enter zip file name.zip"},
         true},
        {"refused, yes",
         "a.zip",
         false,
         true,
         IDYES,
         {"apply", "mode 2", "load enter zip file name.zip"},
         false},
        {"refused, no", "a.zip", false, true, IDNO, {"cancel"}, false},
        {"document not made here",
         "a.pdf",
         true,
         false,
         0,
         {"apply", "mode 2", "load enter zip file name.zip"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSameFileFlags();
        StartAddBatch(2);
        zipAllowed = c.allowed;
        addSession.fileFacts.path = Path(c.file);
        document* shown = nuvInsertDocument(nuvGetDocumentType(0));  // the form's document
        addSession.currentDocument = shown;
        addSession.provisional = c.provisional;
        if (c.answer) prompts.AnswerMessage(c.answer);
        RecordingZipForm form;
        StartZipBundle(form);
        EXPECT_EQ(form.calls, c.calls);
        EXPECT_EQ(addSession.zipQueue,
                  c.queued ? std::vector<std::string>{Path(c.file)} : std::vector<std::string>{});
        if (c.answer == IDNO) {
            EXPECT_TRUE(batchAborted);
            EXPECT_EQ(addSession.mode, 1);
            continue;
        }
        EXPECT_EQ(addSession.mode, 2);
        EXPECT_TRUE(addSession.provisional);
        document* bundle = addSession.currentDocument;
        EXPECT_EQ(bundle == shown, c.provisional);
        EXPECT_STREQ(nuvGetDocumentFileName(bundle), "enter zip file name");
        EXPECT_STREQ(nuvGetDocumentFileExtension(bundle), "zip");
    }
}

TEST(BundleEntryNameTest, TheBareNameAfterEitherSeparator) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"/in/rapport.pdf", "rapport.pdf"},
        {"c:\\in\\rapport.pdf", "rapport.pdf"},
        {"/in/a\\b.pdf", "b.pdf"},
        {"rapport.pdf", "rapport.pdf"},
        {"/in/odd\\", "odd\\"},
        {"/in/x\\..", "x\\.."},
    };
    for (const Case& c : cases) EXPECT_EQ(BundleEntryName(c.path), c.name) << c.path;
}

// No at the question for the second of five files stops the batch: the add command adds no
// further file; a drop hands the other three over and each returns at once, the last (a file
// that is gone) still noted as passed over.
TEST_F(ZipBundleTest, NoAtTheQuestionStopsTheBatch) {
    zipAllowed = false;
    zipAt = 0;
    std::vector<std::string> paths;
    for (const char* name : {"a.pdf", "b.zip", "c.pdf", "d.pdf"}) {
        Write(std::string("in/") + name, name);
        paths.push_back(Path(std::string("in/") + name));
    }
    paths.push_back(Path("in/weg.pdf"));
    for (bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "drop" : "add command");
        forms.clear();
        if (drop) {
            prompts.AnswerMessage(IDNO);
            prompts.AnswerMessage(IDOK);
            DropFiles dropped(paths);
            frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&dropped));
        } else {
            prompts.AnswerPaths(fw::PromptKind::OpenFiles, paths);
            prompts.AnswerMessage(IDNO);
            frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
        }
        ASSERT_EQ(forms.size(), 1u);
        EXPECT_EQ(forms[0].path, Path("in/a.pdf"));
        // The file added before the stop keeps its document; none after it is added.
        EXPECT_NE(nuvGetDocumentExisting("a", "pdf"), nullptr);
        EXPECT_EQ(nuvGetDocumentExisting("c", "pdf"), nullptr);
        nuvRemoveDocument(nuvGetDocumentExisting("a", "pdf"));
    }
    const std::vector<std::string> texts = prompts.MessageTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_NE(texts[0].find(Path("in/b.zip")), std::string::npos);
    EXPECT_NE(texts[2].find(Path("in/weg.pdf")), std::string::npos);
}

}  // namespace
