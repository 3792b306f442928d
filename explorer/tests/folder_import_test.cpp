/*
 * Tests FolderImport. It reads lines of an operation, ADD or DELETE, followed by comma-separated
 * folder names, and walks each path in the level currentIndexType selects. It makes or removes
 * folders and collects numbered error texts. A fixture reads the project anew, builds folders by
 * path and lists the level's folders as slash-joined paths to compare. ImportCommandTest drives
 * the import command on the main frame with scripted file and message prompts. It checks which
 * files are refused, the messages sent to the panes and the summary text.
 */
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "nuvcore/nuvcore.h"
#include "operations/folders/folder_use.h"
#include "operations/merging/folder_import.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "platform/native_file.h"
#include "platform/text_encoding.h"
#include "res/resource.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The project of the fixture: the base root Archief holds its two documents. Folders are
// named by paths such as "Projecten/2014".
class FolderImportTest : public OpenProjectTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenProjectTest::SetUp());
        userRole = 1;
    }

    // The project as the store holds it, in a fresh current session.
    void ReadProjectAgain() const {
        // Reads the stored project into a fresh session, dropping folders that earlier cases made
        // and never wrote, so each case starts with only Archief.
        nuvSetFile(Path("template\\_7.xml").c_str(), Path("sys\\12.xml").c_str(), false, true, nullptr);
    }

    // Makes every folder of the path that is missing, at the level shown.
    static void* MakeFolder(const std::string& path) {
        // Walks the names split at '/'. For "Projecten/2014", start 0 finds '/' at 9 and takes
        // "Projecten". Then start 10 finds none, so end is the size 14 and the name is "2014".
        // Start 15 then ends the loop.
        void* folder = nullptr;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            void* found = nullptr;
            for (void* f : Children(folder)) {
                // There is no break, so of equal names the last child listed is taken.
                if (nuvGetIndexListName(f) == name) found = f;
            }
            if (!found) {
                // Level 0 makes base folders; level n above 0 makes sub folders of sub-index type
                // n-1, placed under folder when it is set.
                found = currentIndexType == 0
                            ? static_cast<void*>(nuvInsertBaseIndex(name.c_str(), static_cast<base_index*>(folder)))
                            : static_cast<void*>(nuvInsertSubIndex(name.c_str(), static_cast<sub_index*>(folder),
                                                                   nuvGetSubIndexType(currentIndexType - 1)));
            }
            folder = found;
            start = end + 1;
        }
        return folder;
    }

    // The roots of the level shown (null) or the children of a folder, every one counted.
    static std::vector<void*> Children(void* folder) {
        // It lives across every kernel call below, so each listing call runs while it is held.
        AllChildFolders all;
        std::vector<void*> children;
        if (folder) {
            for (int i = 0; i < nuvGetIndexListNoChildren(folder); ++i) {
                children.push_back(nuvGetIndexListChild(folder, i));
            }
        } else if (currentIndexType == 0) {
            for (int i = 0; i < nuvGetBaseIndexListNoRootElements(); ++i) {
                children.push_back(nuvGetBaseIndexListRootElement(i));
            }
        } else {
            sub_index_type* type = nuvGetSubIndexType(currentIndexType - 1);
            for (int i = 0; i < nuvGetSubIndexListNoRootElements(type); ++i) {
                children.push_back(nuvGetSubIndexListRootElement(type, i));
            }
        }
        return children;
    }

    // Every folder of the level shown by its path, in tree order.
    static Texts Paths(void* folder = nullptr, const std::string& above = "") {
        Texts paths;
        for (void* child : Children(folder)) {
            const std::string path = above + nuvGetIndexListName(child);
            paths.push_back(path);
            for (const std::string& below : Paths(child, path + "/")) paths.push_back(below);
        }
        return paths;
    }

    static Texts Import(const std::string& text) {
        // A new import for each call, on the level shown; Errors gives the texts in line order.
        FolderImport import(currentIndexType);
        import.ImportText(text);
        return import.Errors();
    }
};

struct LineCase {
    Texts folders;  // made before the import
    const char* text;
    Texts errors;
    Texts paths;  // afterwards
};

TEST_F(FolderImportTest, EachLineAddsOrDeletesAlongItsPath) {
    // Line numbers start at 0 and count only lines that take a number, so "ADD,B,,C" is Regel 1
    // though it is the fourth line. ADD of an existing path makes no second folder. DELETE refuses
    // a folder with children. An empty name in the middle ends the line, while trailing empty
    // names are ignored. The operation is matched case for case and split at commas only. Blanks
    // around names are dropped. CR, LF and CRLF all end lines.
    const LineCase cases[] = {
        {{}, "ADD,Projecten,2014", {}, {"Archief", "Projecten", "Projecten/2014"}},
        {{"Projecten/2014"}, "ADD,Projecten,2014\nADD,Projecten,2014", {}, {"Archief", "Projecten", "Projecten/2014"}},
        {{"Projecten/2014", "Projecten/2015"}, "DELETE,Projecten,2014", {}, {"Archief", "Projecten", "Projecten/2015"}},
        {{"Projecten/2014/Q1"},
         "DELETE,Projecten,2014",
         {"\xE2\x80\x9CRegel 0: Folder kan niet worden verwijderd. De folder bevat onderliggende folder: Projecten/2014/"},
         {"Archief", "Projecten", "Projecten/2014", "Projecten/2014/Q1"}},
        {{"Projecten"},
         "DELETE,Projecten,Onbekend",
         {"Regel 0: Te verwijderen folder niet bekend: Projecten/Onbekend"},
         {"Archief", "Projecten"}},
        {{}, "ADD,A,,B", {"Regel 0: Ontbrekende folder naam. Rest van de regel wordt niet geimporteerd"}, {"Archief", "A"}},
        {{"A"}, "DELETE,A,,B", {"Regel 0: Ontbrekende folder naam. Rest van de regel wordt niet geimporteerd"}, {"Archief", "A"}},
        {{}, "ADD,A,,", {}, {"Archief", "A"}},
        {{}, "add,A", {"Regel 0: Onbekende bewerking: add"}, {"Archief"}},
        {{}, "ADD;A;B", {"Regel 0: Onbekende bewerking: ADD;A;B"}, {"Archief"}},
        {{}, "ADD , A , B", {}, {"Archief", "A", "A/B"}},
        {{}, "ADD, ,B", {"Regel 0: Ontbrekende folder naam. Rest van de regel wordt niet geimporteerd"}, {"Archief"}},
        // Empty lines vanish and take no number; a line of blanks is an empty line.
        {{}, "ADD,A\n\n\nADD,B,,C\n   \nADD,D",
         {"Regel 1: Ontbrekende folder naam. Rest van de regel wordt niet geimporteerd", "Regel 2: Onbekende bewerking: "},
         {"Archief", "A", "B", "D"}},
        {{}, "ADD,A\r\nADD,B\r\n", {}, {"Archief", "A", "B"}},
        {{}, "ADD,A\rADD,B\r", {}, {"Archief", "A", "B"}},
        {{}, "", {"Regel 0: Onbekende bewerking: "}, {"Archief"}},
        // Folders made or removed before an error in the same line stay so.
        {{}, "ADD,A,B\nDELETE,A,B,C", {"Regel 1: Te verwijderen folder niet bekend: A/B/C"}, {"Archief", "A", "A/B"}},
        // '<' and '>' are stored as '-', so the same name written either way finds one folder.
        {{}, "ADD,a<b>\nADD,a-b-", {}, {"Archief", "a-b-"}},
    };
    // Each case starts from the stored project, makes its folders and then imports.
    for (const LineCase& c : cases) {
        ReadProjectAgain();
        for (const std::string& folder : c.folders) MakeFolder(folder);
        EXPECT_EQ(Import(c.text), c.errors) << c.text;
        EXPECT_EQ(Paths(), c.paths) << c.text;
    }
}

TEST_F(FolderImportTest, ALineHoldsAtMostSixteenColumns) {
    std::string line = "ADD";
    Texts nested;
    for (int i = 1; i <= 15; ++i) {
        line += "," + std::to_string(i);
        nested.push_back(nested.empty() ? "1" : nested.back() + "/" + std::to_string(i));
    }
    // "ADD" and sixteen names make seventeen columns. The line is refused whole, so not even
    // folder 1 is made.
    EXPECT_EQ(Import(line + ",16"), Texts{"Regel 0: Teveel kolommen. Maximaal 16 kolommen toegestaan"});
    EXPECT_EQ(Paths(), Texts{"Archief"});
    // ADD and fifteen names are sixteen columns, which is allowed and nests fifteen folders.
    EXPECT_TRUE(Import(line).empty());
    nested.insert(nested.begin(), "Archief");
    EXPECT_EQ(Paths(), nested);
}

TEST_F(FolderImportTest, AFolderDocumentsReferToStaysEvenWhenTheyAreHidden) {
    // Under kind 302 the documents of Archief, which have file names, are hidden, and so are
    // folders without slots: Projecten seems to have no child.
    MakeFolder("Projecten/2014");
    // Kind 302 hides the documents and childless folders, yet DELETE must still count them.
    nuvSetFilter(2);
    EXPECT_EQ(Import("DELETE,Archief\nDELETE,Projecten"),
              (Texts{"Regel 0: Folder kan niet worden verwijderd. De folder bevat documenten: Archief/",
                     "\xE2\x80\x9CRegel 1: Folder kan niet worden verwijderd. De folder bevat onderliggende folder: Projecten/"}));
    nuvSetFilter(0);
    EXPECT_EQ(Paths(), (Texts{"Archief", "Projecten", "Projecten/2014"}));
}

TEST_F(FolderImportTest, NamesAreLookedUpInTheLevelShownOnly) {
    currentIndexType = 1;
    void* dossier = MakeFolder("Projecten");
    currentIndexType = 0;
    // Projecten exists only as a sub folder. At the base level DELETE does not find it, and ADD
    // makes a base Projecten of its own.
    EXPECT_EQ(Import("DELETE,Projecten\nADD,Projecten,2014"),
              Texts{"Regel 0: Te verwijderen folder niet bekend: Projecten"});
    EXPECT_EQ(Paths(), (Texts{"Archief", "Projecten", "Projecten/2014"}));
    // The sub folder of the same name is left without a child.
    EXPECT_EQ(nuvGetIndexListNoChildren(dossier), 0);

    // A sub-index level gets sub-index folders of its own type.
    currentIndexType = 2;
    EXPECT_TRUE(Import("ADD,Projecten,2014").empty());
    EXPECT_EQ(Paths(), (Texts{"Projecten", "Projecten/2014"}));
    void* made = Children(nullptr).front();
    // At level 2 the new folder gets sub-index type 1, while level 1 still shows only its own
    // Projecten.
    EXPECT_EQ(static_cast<sub_index*>(made)->type, nuvGetSubIndexType(1));
    currentIndexType = 1;
    EXPECT_EQ(Paths(), Texts{"Projecten"});
}

TEST_F(FolderImportTest, OfEqualNamesTheNewestFolderIsTakenUntilItIsGone) {
    void* older = nuvInsertBaseIndex("Dubbel", nullptr);
    void* newer = nuvInsertBaseIndex("Dubbel", nullptr);
    // Of the two roots named Dubbel, the one inserted later takes X.
    EXPECT_TRUE(Import("ADD,Dubbel,X").empty());
    EXPECT_EQ(Children(newer).size(), 1u);
    EXPECT_TRUE(Import("DELETE,Dubbel,X\nDELETE,Dubbel").empty());
    // After the newer one is gone, the older is the last root again.
    EXPECT_EQ(Children(nullptr).back(), older);
    // The first DELETE removes the older folder, so the second finds nothing and errs as Regel 1.
    EXPECT_EQ(Import("DELETE,Dubbel\nDELETE,Dubbel"), Texts{"Regel 1: Te verwijderen folder niet bekend: Dubbel"});
    EXPECT_EQ(Paths(), Texts{"Archief"});
}

TEST_F(FolderImportTest, ANameTooLongForANewFolderRefusesItsLineWhole) {
    struct Case {
        int level;
        std::size_t limit;
    } cases[] = {{0, 499}, {1, 255}};
    for (const Case& c : cases) {
        currentIndexType = c.level;
        const std::string fits(c.limit, 'x');
        const std::string longer(c.limit + 1, 'y');
        // The refused name is quoted as its first 200 characters followed by "...".
        EXPECT_EQ(Import("ADD,Nieuw," + longer + "\nADD,Nieuw," + fits),
                  Texts{"Regel 0: Folder naam is te lang. Maximaal " + std::to_string(c.limit) +
                        " karakters toegestaan: " + std::string(200, 'y') + "..."});
        const Texts paths = Paths();
        EXPECT_TRUE(std::find(paths.begin(), paths.end(), "Nieuw/" + fits) != paths.end()) << c.level;
        // Nieuw and Nieuw/ with the fitting name make two paths; the longer name added no third.
        EXPECT_EQ(std::count_if(paths.begin(), paths.end(),
                                [](const std::string& p) { return p.starts_with("Nieuw"); }),
                  2) << c.level;
    }
}

TEST_F(FolderImportTest, ANameInWindows1252FindsTheFolderShownAlike) {
    MakeFolder("Caf\xC3\xA9");
    // The ADD finds the folder made in UTF-8 and makes none; the error quotes the path in UTF-8.
    EXPECT_EQ(Import("ADD,Caf\xE9\nDELETE,Caf\xE9,\x93X\x94"),
              Texts{"Regel 1: Te verwijderen folder niet bekend: Caf\xC3\xA9/\xE2\x80\x9CX\xE2\x80\x9D"});
    EXPECT_EQ(Paths(), (Texts{"Archief", "Caf\xC3\xA9"}));
}

// A new folder's name in Windows-1252 is stored in UTF-8, as it is shown.
TEST_F(FolderImportTest, ANewFoldersNameInWindows1252IsStoredInUtf8) {
    EXPECT_EQ(Import("ADD,Caf\xE9,Stra\xDF"
                     "e\nADD,Caf\xC3\xA9,Stra\xC3\x9F"
                     "e,Ni\xC3\xABuw"),
              Texts{});
    EXPECT_EQ(Paths(), (Texts{"Archief", "Caf\xC3\xA9",
                              "Caf\xC3\xA9/Stra\xC3\x9F"
                              "e",
                              "Caf\xC3\xA9/Stra\xC3\x9F"
                              "e/Ni\xC3\xABuw"}));
    // 0 means the store was written, so it can be read back below.
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    EXPECT_TRUE(platform::IsUtf8(Read("sys\\12.xml")));
}

// The command on the main frame: the file, the panes and the summary.
class ImportCommandTest : public FolderImportTest {
protected:
    void SetUp() override {
        FolderImportTest::SetUp();
        ASSERT_NE(CreateMainFrame(), nullptr);
        // Drops what creating the frame sent, so that only the import's messages are counted
        // afterwards.
        TakeSent();
    }

    // Imports the file at path, which ends in one message; answers the message.
    std::string RunImport(const std::string& path) {
        // The command's file dialog gets path, and its one message box gets IDOK; the text of that
        // box is returned.
        prompts.AnswerPaths(fw::PromptKind::OpenFiles, {path});
        prompts.AnswerMessage(IDOK);
        pMainFrame->SendMessage(WM_COMMAND, ID_IMPORT_CSV_FOLDERS);
        return prompts.MessageTexts().back();
    }
};

// Records what the panes were sent by the time each message box came.
class PanesAtEachMessage : public ScriptedPrompts {
public:
    explicit PanesAtEachMessage(std::function<std::size_t()> sentSoFar) : m_sentSoFar(std::move(sentSoFar)) {}
    int Message(const std::string& text, const std::string& caption, UINT type) override {
        // Counting what was sent at each box lets the test see that every pane message came before
        // the summary.
        sentAtMessage.push_back(m_sentSoFar());
        return ScriptedPrompts::Message(text, caption, type);
    }
    std::vector<std::size_t> sentAtMessage;

private:
    std::function<std::size_t()> m_sentSoFar;
};

TEST_F(ImportCommandTest, ThePanesShowTheBaseIndexExpandedBeforeTheSummary) {
    std::vector<Sent> sent;
    PanesAtEachMessage watching([&] {
        for (const Sent& s : TakeSent()) sent.push_back(s);
        return sent.size();
    });
    fw::SetPrompts(&watching);
    // The import runs on level 1; after it the frame shows the base level.
    currentIndexType = 1;
    Write("lijst.csv", "ADD,Zaken,2014\r\nadd,X\r\nDELETE,Zaken,Onbekend\r\n");
    watching.AnswerPaths(fw::PromptKind::OpenFiles, {Path("lijst.csv")});
    watching.AnswerMessage(IDOK);
    pMainFrame->SendMessage(WM_COMMAND, ID_IMPORT_CSV_FOLDERS);
    fw::SetPrompts(&prompts);

    const std::vector<Sent> panes{{pFolderTree, ID_MENU_INDICES, 0},
                                  {pDocumentList, ID_REUPDATE_CONTENT, 0},
                                  {pMetadataPanel, ID_MENU_INDICES, 0},
                                  {pFolderTree, ID_EXPAND_ALL, 0}};
    std::vector<Sent> toPanes;
    // Keeps only the four pane messages, in the order sent; other messages may come between them.
    std::copy_if(sent.begin(), sent.end(), std::back_inserter(toPanes),
                 [&](const Sent& s) { return std::find(panes.begin(), panes.end(), s) != panes.end(); });
    EXPECT_EQ(toPanes, panes);
    ASSERT_EQ(watching.Shown().size(), 2u);  // the file dialog, then the summary
    // Nothing was sent after the summary appeared.
    EXPECT_EQ(watching.sentAtMessage.back(), sent.size());
    EXPECT_EQ(watching.Shown()[1].text,
              "De import is afgerond met fouten:\n\nRegel 1: Onbekende bewerking: add\n"
              "Regel 2: Te verwijderen folder niet bekend: Zaken/Onbekend\n");
    EXPECT_EQ(watching.Shown()[1].caption, "Er zijn fouten opgetreden");
    EXPECT_EQ(watching.Shown()[1].type, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(currentIndexType, 0);
    currentIndexType = 1;
    EXPECT_EQ(Paths(), (Texts{"Zaken", "Zaken/2014"}));
}

// The cases run in turn without reading the project again, so A from the first case is still there
// in the later ones.
TEST_F(ImportCommandTest, TheChosenFileIsReadAsItIsNamedAndRefusedWholeUnlessItIsText) {
    struct Case {
        std::string name;  // as the system names it: a '\\' is part of the name
        std::string bytes;
        std::string message;
        Texts paths;
    } cases[] = {
        {"lijst.csv", "\xEF\xBB\xBF" "ADD,A\n", "Import succesvol afgerond", {"Archief", "A"}},
        {"lijst\\2014.csv", "ADD,B", "Import succesvol afgerond", {"Archief", "A", "B"}},
        {"utf16.csv", std::string("A\0D\0D\0,\0C\0", 10),
         "Het bestand is geen tekstbestand en wordt niet geimporteerd: ", {"Archief", "A", "B"}},
        {"ontbreekt.csv", "", "Het bestand kan niet worden gelezen: ", {"Archief", "A", "B"}},
    };
    for (const Case& c : cases) {
        // On this system a backslash is no separator, so "lijst\\2014.csv" is one file in the
        // folder.
        const std::string path = Path("") + "/" + c.name;
        if (!c.bytes.empty()) {
            std::FILE* file = platform::OpenNativeFile(path, "wb");
            ASSERT_NE(file, nullptr);
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
            std::fclose(file);
        }
        const std::string shown = RunImport(path);
        // Failure messages end with the path of the file.
        EXPECT_EQ(shown, c.message.starts_with("Import") ? c.message : c.message + path) << c.name;
        EXPECT_EQ(Paths(), c.paths) << c.name;
    }
}

// Nothing but a regular file is read: a pipe, a device or a folder is refused at once.
TEST_F(ImportCommandTest, OnlyARegularFileIsRead) {
    const std::string pipe = Path("") + "/pijp.csv";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(Path("") + "/map.csv");
    // The pipe, the device and the folder named like a CSV file are all refused with the same
    // message, and no folder is made.
    for (const std::string& path : {pipe, std::string("/dev/zero"), Path("") + "/map.csv"}) {
        EXPECT_EQ(RunImport(path),
                  "Het bestand is geen tekstbestand en wordt niet geimporteerd: " + path);
        EXPECT_EQ(Paths(), Texts{"Archief"});
    }
}

// The summary names the first twenty errors and counts the rest; a long text of the file is
// quoted short, so that even a file of one huge line gives a summary that can be shown.
TEST_F(ImportCommandTest, TheSummaryNamesTwentyErrorsAndQuotesLongTextsShort) {
    std::string lines;
    for (int i = 0; i < 25; ++i) lines += "fout" + std::to_string(i) + "\n";
    Write("fouten.csv", lines);
    std::string expected = "De import is afgerond met fouten:\n\n";
    for (int i = 0; i < 20; ++i) {
        expected +=
            "Regel " + std::to_string(i) + ": Onbekende bewerking: fout" + std::to_string(i) + "\n";
    }
    // 25 unknown lines give 20 named errors and a count of the 5 left over.
    EXPECT_EQ(RunImport(Path("fouten.csv")), expected + "... en nog 5\n");

    // One line of 10 << 20, that is 10485760, bytes is quoted as 200 of them followed by "...".
    Write("regel.csv", std::string(10 << 20, 'x'));
    EXPECT_EQ(RunImport(Path("regel.csv")),
              "De import is afgerond met fouten:\n\nRegel 0: Onbekende bewerking: " +
                  std::string(200, 'x') + "...\n");
}

}  // namespace
