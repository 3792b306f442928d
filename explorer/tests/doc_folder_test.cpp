// A project whose doc is a symbolic link, as where the stored files were put on a bigger disk:
// the open follows the link once, to a real folder of the project's own, and the stored files
// are read, added and emptied there by the rules of a plain doc folder. A link that leads
// anywhere else is followed nowhere, and adding is refused before anything is asked.
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogs/add_item.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "modal_dialogs.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/copies/document_copy.h"
#include "operations/deleting/document_delete.h"
#include "operations/opening/project_open.h"
#include "operations/progress/progress.h"
#include "operations/saving/project_export.h"
#include "operations/stored_files/store_copy.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"
#include "res/resource.h"

namespace {

namespace fs = std::filesystem;

using Texts = std::vector<std::string>;

constexpr char kOpenConsequence[] =
    " De opgeslagen bestanden van het NUV worden daar niet gelezen of geleegd, en er kunnen geen "
    "bestanden aan het NUV worden toegevoegd zolang dat zo is.";
constexpr char kNothingStored[] =
    " Er worden geen bestanden in het NUV opgeslagen zolang dat zo is; maak er een gewone map van.";

// What stands below a folder, links not followed: each entry's path and its kind, and a
// regular file's bytes.
using Tree = std::map<std::string, std::string>;

Tree TreeOf(const std::string& folder) {
    Tree tree;
    std::error_code none;
    for (auto at = fs::recursive_directory_iterator(folder, none);
         at != fs::recursive_directory_iterator(); at.increment(none)) {
        const fs::file_status status = fs::symlink_status(at->path());
        std::string what = std::to_string(static_cast<int>(status.type()));
        if (status.type() == fs::file_type::regular) {
            std::string bytes;
            platform::ReadBinaryFile(at->path().string(), bytes);
            what += ":" + bytes;
        }
        tree[at->path().string()] = what;
    }
    return tree;
}

std::string ReadAt(const std::string& path) {
    std::string bytes;
    platform::ReadBinaryFile(path, bytes);
    return bytes;
}

class DocFolderTest : public ExplorerTest {
public:
    using ExplorerTest::Path;
    using ExplorerTest::WriteProject;

    void SetUp() override {
        ExplorerTest::SetUp();
        elsewhere = fs::canonical(QFile::encodeName(m_elsewhere.path()).toStdString()).string();
        Write("bron.pdf", "nieuwe inhoud");
    }

    // The project of WriteProject, an administrator's, with the stored files of its two
    // documents.
    void WriteStoredProject() {
        WriteProject();
        Write("BEHEERDER", "");
        Write("doc/00/00/00/00000001.nuv", "brief-inhoud");
        Write("doc/00/00/00/00000002.nuv", "nota-inhoud");
    }

    std::string Elsewhere(const std::string& name) const { return elsewhere + "/" + name; }
    std::string Doc() const { return Path("doc"); }

    // The project's doc moved to the folder elsewhere of that name, with a link to it in its
    // place.
    void MoveDocTo(const std::string& name) {
        fs::rename(Doc(), Elsewhere(name));
        fs::create_directory_symlink(Elsewhere(name), Doc());
    }

    // The project's doc moved to the folder elsewhere named found, opened through its link, and
    // the link then turned to the folder named other, which holds a stranger's stored file of
    // document 1.
    void OpenThenLinkDocElsewhere(const std::string& found, const std::string& other,
                                  IDualProgressCallBack& progress) {
        WriteStoredProject();
        MoveDocTo(found);
        fs::create_directories(Elsewhere(other + "/00/00/00"));
        ASSERT_TRUE(
            platform::WriteBinaryFile(Elsewhere(other + "/00/00/00/00000001.nuv"), "vreemd"));
        ASSERT_TRUE(::OpenProject(WorkingDirectoryLocation(), progress));
        fs::remove(Doc());
        fs::create_directory_symlink(Elsewhere(other), Doc());
    }

    Texts MessagesSince(std::size_t count) const {
        const Texts shown = prompts.MessageTexts();
        return Texts(shown.begin() + static_cast<std::ptrdiff_t>(count), shown.end());
    }

    // The form's OK for an added file: its document, copied into the store.
    void FormCopiesIntoTheStore() {
        SetAddItemForm([] {
            document* doc = nuvInsertDocument(nuvGetDocumentType(0));
            nuvSetDocumentFileName(doc, "nieuw");
            nuvSetDocumentFileExtension(doc, "pdf");
            nuvSetDocumentBaseIndex(doc, nuvGetBaseIndexListRootElement(0));
            CopyAddedFileIntoStore(doc);
        });
    }

    QTemporaryDir m_elsewhere;
    std::string elsewhere;  // a folder outside the project, as the system names it
};

// Of the two folders of a test, the project's and the one elsewhere: their files and links.
struct BothTrees {
    Tree project, outside;
    bool operator==(const BothTrees&) const = default;
};

// The open follows a link at doc, through any links on its way, only to a real folder outside
// the project and outside every other project: it says nothing then, and a copy into the store
// lands in that folder. Any other link is named by the open, and a copy writes nothing anywhere.
TEST_F(DocFolderTest, TheOpenFollowsALinkAtDocOnlyToARealFolderOfTheProjectsOwn) {
    const std::string other = Elsewhere("ander");  // another project
    const std::string link = Doc() + " is een symbolische koppeling naar ";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string fault;   // empty: the link is followed
        std::string folder;  // where the stored files are then
    };
    const Case cases[] = {
        {"a real folder elsewhere", [&] { MoveDocTo("stukken"); }, "", Elsewhere("stukken")},
        {"a relative link",
         [&] {
             fs::rename(Doc(), Elsewhere("stukken"));
             fs::create_directory_symlink(fs::relative(Elsewhere("stukken"), Path("")), Doc());
         },
         "", Elsewhere("stukken")},
        {"a link to a link to a real folder",
         [&] {
             fs::rename(Doc(), Elsewhere("stukken"));
             fs::create_directory_symlink(Elsewhere("stukken"), Elsewhere("schijf"));
             fs::create_directory_symlink(Elsewhere("schijf"), Doc());
         },
         "", Elsewhere("stukken")},
        {"a link that leads nowhere",
         [&] {
             fs::remove_all(Doc());
             fs::create_directory_symlink(Elsewhere("weg"), Doc());
         },
         link + Elsewhere("weg") +
             ", die niet kan worden geopend: de map of het bestand bestaat niet.",
         ""},
        {"a link in a circle",
         [&] {
             fs::remove_all(Doc());
             fs::create_directory_symlink(Elsewhere("b"), Elsewhere("a"));
             fs::create_directory_symlink(Elsewhere("a"), Elsewhere("b"));
             fs::create_directory_symlink(Elsewhere("a"), Doc());
         },
         link + Elsewhere("a") +
             ", die niet kan worden geopend: het pad leidt door te veel symbolische koppelingen.",
         ""},
        {"a link to a file",
         [&] {
             fs::remove_all(Doc());
             ASSERT_TRUE(platform::WriteBinaryFile(Elsewhere("stukken.txt"), "tekst"));
             fs::create_symlink(Elsewhere("stukken.txt"), Doc());
         },
         Doc() + " is geen gewone map, maar een symbolische koppeling naar een bestand (" +
             Elsewhere("stukken.txt") + ").",
         ""},
        {"a link to a pipe",
         [&] {
             fs::remove_all(Doc());
             ASSERT_EQ(::mkfifo(Elsewhere("pijp").c_str(), 0600), 0);
             fs::create_symlink(Elsewhere("pijp"), Doc());
         },
         Doc() + " is geen gewone map, maar een symbolische koppeling naar een speciaal bestand (" +
             Elsewhere("pijp") + ").",
         ""},
        {"a link to a folder of the project",
         [&] {
             fs::create_directories(Path("archief"));
             fs::rename(Doc(), Path("archief/stukken"));
             fs::create_directory_symlink(Path("archief/stukken"), Doc());
         },
         link + Path("archief/stukken") + ", in dit NUV zelf.", ""},
        {"a link to the folder the project lies in",
         [&] {
             fs::remove_all(Doc());
             fs::create_directory_symlink("..", Doc());
         },
         link + fs::canonical(Path("")).parent_path().string() +
             ", een map waarin dit NUV zelf ligt.",
         ""},
        {"a link to another project's doc",
         [&] {
             WriteProject({}, other);
             fs::rename(Doc(), other + "/doc");
             fs::create_directory_symlink(other + "/doc", Doc());
         },
         link + other + "/doc, in een ander NUV (" + other + ").", ""},
        {"a link to another project",
         [&] {
             WriteProject({}, other);
             fs::remove_all(Doc());
             fs::create_directory_symlink(other, Doc());
         },
         link + other + ", in een ander NUV (" + other + ").", ""},
        {"a link through another project's link at doc",
         [&] {
             WriteProject({}, other);
             MoveDocTo("stukken");
             fs::create_directory_symlink(Elsewhere("stukken"), other + "/doc");
             fs::remove(Doc());
             fs::create_directory_symlink(other + "/doc", Doc());
         },
         link + other + "/doc, in een ander NUV (" + other + ").", ""},
    };
    prompts.AllowPlainMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& folder : {Path(""), elsewhere}) {
            for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
        }
        WriteStoredProject();
        Write("bron.pdf", "nieuwe inhoud");
        c.make();
        ForgetKernelSession();
        std::size_t shown = prompts.MessageTexts().size();
        DummyDualCallback progress;
        ASSERT_TRUE(::OpenProject(WorkingDirectoryLocation(), progress));
        EXPECT_EQ(MessagesSince(shown),
                  c.fault.empty() ? Texts{} : Texts{c.fault + kOpenConsequence});

        const Tree project = TreeOf(Path("")), outside = TreeOf(elsewhere);
        document* added = nuvInsertDocument(nuvGetDocumentType(0));
        shown = prompts.MessageTexts().size();
        EXPECT_EQ(CopyFileIntoStore(Path("bron.pdf"), nuvGetDocumentPath(added), progress),
                  c.fault.empty());
        if (c.fault.empty()) {
            EXPECT_EQ(MessagesSince(shown), Texts{});
            EXPECT_EQ(ReadAt(c.folder + "/00/00/00/00000003.nuv"), "nieuwe inhoud");
            EXPECT_NE(ReadAt(c.folder + "/conversions.bin")
                          .find("<id>" + Doc() + "/00/00/00/00000003.nuv</id>"),
                      std::string::npos);
            EXPECT_EQ(ReadAt(c.folder + "/00/00/00/00000001.nuv"), "brief-inhoud");
            EXPECT_TRUE(fs::is_symlink(Doc()));
        } else {
            EXPECT_EQ(MessagesSince(shown), Texts{c.fault + kNothingStored});
            EXPECT_EQ(TreeOf(Path("")), project);
            EXPECT_EQ(TreeOf(elsewhere), outside);
        }
    }
}

// The link is followed once, at the open: a link changed later leads nowhere new, for what is
// added or read; a folder put in the place of the one found is not written to.
TEST_F(DocFolderTest, ALinkChangedAfterTheOpenLeadsNowhereNew) {
    DummyDualCallback progress;
    ASSERT_NO_FATAL_FAILURE(OpenThenLinkDocElsewhere("eerste", "tweede", progress));
    const Tree second = TreeOf(Elsewhere("tweede"));

    document* added = nuvInsertDocument(nuvGetDocumentType(0));
    EXPECT_TRUE(CopyFileIntoStore(Path("bron.pdf"), nuvGetDocumentPath(added), progress));
    EXPECT_EQ(ReadAt(Elsewhere("eerste/00/00/00/00000003.nuv")), "nieuwe inhoud");
    document* brief = nuvGetDocumentExisting("brief", "pdf");
    ASSERT_NE(brief, nullptr);
    nuvSetDocumentFileSize(brief, "12");
    ASSERT_TRUE(CopyDocumentFile(nuvGetDocumentPath(brief), Path("kopie.pdf"), brief, progress));
    EXPECT_EQ(Read("kopie.pdf"), "brief-inhoud");
    EXPECT_EQ(TreeOf(Elsewhere("tweede")), second);

    fs::rename(Elsewhere("eerste"), Elsewhere("oud"));
    fs::create_directories(Elsewhere("eerste"));
    prompts.AllowPlainMessages();
    document* another = nuvInsertDocument(nuvGetDocumentType(0));
    EXPECT_FALSE(CopyFileIntoStore(Path("bron.pdf"), nuvGetDocumentPath(another), progress));
    EXPECT_EQ(prompts.MessageTexts(),
              Texts{Elsewhere("eerste") + " is niet meer de map waar " + Doc() +
                    " bij het openen van het NUV naar leidde." + kNothingStored});
    EXPECT_TRUE(fs::is_empty(Elsewhere("eerste")));
    EXPECT_FALSE(fs::exists(Elsewhere("oud/00/00/00/00000004.nuv")));
}

// Copies out, a save's and an export's, are read in the folder the open found; none is made in
// it, as none is made in the project's folder.
TEST_F(DocFolderTest, CopiesOutAreReadInTheFolderTheOpenFoundAndNeverMadeThere) {
    DummyDualCallback progress;
    ASSERT_NO_FATAL_FAILURE(OpenThenLinkDocElsewhere("stukken", "ander", progress));

    const ExportOutcome exported = ExportProjectTo(Elsewhere("uit"));
    EXPECT_TRUE(exported.failed.empty()) << exported.failed;
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(Elsewhere("uit/doc"))));
    EXPECT_EQ(ReadAt(Elsewhere("uit/doc/00/00/00/00000001.nuv")), "brief-inhoud");
    EXPECT_EQ(ReadAt(Elsewhere("uit/doc/00/00/00/00000002.nuv")), "nota-inhoud");

    const ExportOutcome inside = ExportProjectTo(Elsewhere("stukken/uit"));
    EXPECT_TRUE(inside.insideProject);
    EXPECT_EQ(inside.projectFolder, Elsewhere("stukken"));
    EXPECT_FALSE(fs::exists(Elsewhere("stukken/uit")));
}

// A session on a project whose stored files were put elsewhere, from its open to its close:
// the open tells nothing and clears the folder's temporaries, a file added with Ctrl+N is
// stored there, and the close empties the deleted document's file there.
TEST_F(DocFolderTest, ASessionWorksInTheFolderALinkAtDocLeadsTo) {
    WriteStoredProject();
    Write("doc/conversions.bin", "");
    Write("doc/.temp/.00000009.nuv.Ab3dE9", "half");
    ASSERT_TRUE(platform::SetFileTimes(
        Path("doc/.temp/.00000009.nuv.Ab3dE9"), 0,
        platform::SystemTimeAsFileTime() - 31 * platform::kFileTimeTicksPerMinute));
    MoveDocTo("stukken");
    const std::string stored = Elsewhere("stukken/00/00/00/");

    CMainFrame* frame = CreateMainFrame(true);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(prompts.MessageTexts(), Texts{});
    EXPECT_FALSE(fs::exists(Elsewhere("stukken/.temp/.00000009.nuv.Ab3dE9")));
    EXPECT_TRUE(fs::exists(Elsewhere("stukken/conversions.rbn")));

    FormCopiesIntoTheStore();
    prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("bron.pdf")});
    Press(frame->GetWidget(), Qt::Key_N, Qt::ControlModifier);
    prompts.ExpectAllAnswered();
    EXPECT_EQ(prompts.MessageTexts(), Texts{});
    EXPECT_EQ(ReadAt(stored + "00000003.nuv"), "nieuwe inhoud");
    EXPECT_NE(ReadAt(Elsewhere("stukken/conversions.xml")).find(Doc() + "/00/00/00/00000003.nuv"),
              std::string::npos);

    DeleteDocuments({nuvGetDocumentExisting("brief", "pdf")}, nullptr);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(prompts.MessageTexts(), Texts{});
    EXPECT_TRUE(fs::exists(stored + "00000001.nuv"));
    EXPECT_EQ(ReadAt(stored + "00000001.nuv"), "");
    EXPECT_EQ(ReadAt(stored + "00000002.nuv"), "nota-inhoud");
    EXPECT_EQ(ReadAt(stored + "00000003.nuv"), "nieuwe inhoud");
    EXPECT_TRUE(fs::is_symlink(Doc()));
}

// A folder that turns into a link while the form is open: the copy writes nothing through it,
// its cause is told, and the batch's closing message names the file with why it was not added.
TEST_F(DocFolderTest, AFolderThatBecomesALinkDuringTheFormIsNamedAsTheCause) {
    WriteStoredProject();
    CMainFrame* frame = CreateMainFrame(true);
    ASSERT_NE(frame, nullptr);
    SetAddItemForm([this] {
        fs::create_directory_symlink(elsewhere, Path("doc/.temp"));
        document* doc = nuvInsertDocument(nuvGetDocumentType(0));
        CopyAddedFileIntoStore(doc);
    });
    prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("bron.pdf")});
    prompts.AllowPlainMessages();
    frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
    EXPECT_EQ(prompts.MessageTexts(),
              (Texts{Path("doc/.temp") + " is geen gewone map, maar een symbolische koppeling." +
                         kNothingStored,
                     "Deze bestanden zijn niet toegevoegd, omdat ze niet (volledig) in het NUV "
                     "konden worden opgeslagen:\n" +
                         Path("bron.pdf") +
                         ": de map voor de bestanden in het NUV kan niet worden gebruikt"}));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(nuvGetNoDocuments(), 2);
    frame->SendMessage(WM_CLOSE);
}

struct RefusalCase {
    const char* name;
    std::function<void(DocFolderTest&)> make;
    std::function<std::string(const DocFolderTest&)> fault;
    bool toldAtTheOpen;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class UpFrontRefusalTest : public DocFolderTest,
                           public ::testing::WithParamInterface<RefusalCase> {};

// Where the files copied into the store cannot be written, adding, linking and merging are
// refused with the cause before any file or folder is asked for, each with one message, and
// nothing is written.
TEST_P(UpFrontRefusalTest, CopiesIntoTheStoreAreRefusedBeforeAnythingIsAsked) {
    const RefusalCase& c = GetParam();
    WriteStoredProject();
    WriteProject({}, "invoer");
    c.make(*this);
    prompts.AllowPlainMessages();
    CMainFrame* frame = CreateMainFrame(true);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(prompts.Shown().size(), c.toldAtTheOpen ? 1u : 0u);
    const std::size_t opened = prompts.MessageTexts().size();
    int formRuns = 0;
    SetAddItemForm([&] { ++formRuns; });
    const BothTrees before{TreeOf(Path("")), TreeOf(elsewhere)};

    frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
    DropFiles drop({Path("bron.pdf")});
    frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop));
    frame->SendMessage(WM_COMMAND, ID_MERGE_PROJECT);
    ModalDialogs dialogs;
    StartNewSlot();
    dialogs.Then([](CWnd* form) {
        form->SendMessage(WM_COMMAND, IDC_FORM_LINK_FILE);
        form->SendMessage(WM_COMMAND, IDC_FORM_CANCEL);
    });
    RunAddItemForm();

    const std::string cause = ": " + c.fault(*this) + kNothingStored;
    EXPECT_EQ(MessagesSince(opened), (Texts{"Er kan niets worden toegevoegd" + cause,
                                            "Er kan niets worden toegevoegd" + cause,
                                            "Er kan niets worden samengevoegd" + cause,
                                            "Er kan geen bestand worden gekoppeld" + cause}));
    for (const ScriptedPrompts::Record& shown : prompts.Shown()) {
        EXPECT_EQ(shown.kind, fw::PromptKind::Message) << shown.text;
    }
    EXPECT_EQ(formRuns, 0);
    EXPECT_EQ(nuvGetNoDocuments(), 2);
    EXPECT_EQ((BothTrees{TreeOf(Path("")), TreeOf(elsewhere)}), before);
    frame->SendMessage(WM_CLOSE);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UpFrontRefusalTest,
    ::testing::Values(
        RefusalCase{"tempALink",
                    [](DocFolderTest& t) {
                        fs::create_directory_symlink(t.elsewhere, t.Path("doc/.temp"));
                    },
                    [](const DocFolderTest& t) {
                        return t.Path("doc/.temp") +
                               " is geen gewone map, maar een symbolische koppeling.";
                    },
                    true},
        RefusalCase{"tempALinkInTheFolderDocLinksTo",
                    [](DocFolderTest& t) {
                        t.MoveDocTo("stukken");
                        fs::create_directory_symlink(t.elsewhere, t.Elsewhere("stukken/.temp"));
                    },
                    [](const DocFolderTest& t) {
                        return t.Elsewhere("stukken/.temp") +
                               " is geen gewone map, maar een symbolische koppeling.";
                    },
                    true},
        RefusalCase{"storedFilesFolderALink",
                    [](DocFolderTest& t) {
                        fs::rename(t.Path("doc/00/00/00"), t.Elsewhere("00"));
                        fs::create_directory_symlink(t.Elsewhere("00"), t.Path("doc/00/00/00"));
                    },
                    [](const DocFolderTest& t) {
                        return t.Path("doc/00/00/00") +
                               " is geen gewone map, maar een symbolische koppeling.";
                    },
                    false},
        RefusalCase{"docALinkThatLeadsNowhere",
                    [](DocFolderTest& t) {
                        fs::remove_all(t.Doc());
                        fs::create_directory_symlink(t.Elsewhere("weg"), t.Doc());
                    },
                    [](const DocFolderTest& t) {
                        return t.Doc() + " is een symbolische koppeling naar " +
                               t.Elsewhere("weg") +
                               ", die niet kan worden geopend: de map of het bestand bestaat niet.";
                    },
                    true},
        RefusalCase{"docALinkToAnotherProjectsDoc",
                    [](DocFolderTest& t) {
                        t.WriteProject({}, t.Elsewhere("ander"));
                        fs::rename(t.Doc(), t.Elsewhere("ander/doc"));
                        fs::create_directory_symlink(t.Elsewhere("ander/doc"), t.Doc());
                    },
                    [](const DocFolderTest& t) {
                        return t.Doc() + " is een symbolische koppeling naar " +
                               t.Elsewhere("ander/doc") + ", in een ander NUV (" +
                               t.Elsewhere("ander") + ").";
                    },
                    true}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
