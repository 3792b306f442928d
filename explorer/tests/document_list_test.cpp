/*
 * Tests the document list pane inside a main frame opened on a project whose systematics define
 * one document type with two text fields, and the folders Post and Elders. Documents are added
 * straight through the kernel calls and shown by setting currentFolder and sending the column and
 * content updates. The checks then read the list control and the globals the pane fills, such as
 * listDocuments, rowOrder, rowCount, selectedDocuments and selectedCount. Other checks follow the
 * messages sent to the folder tree, metadata panel and main frame, sorting by column clicks, the
 * administrator's double-click and delete, and the row icons.
 */
#include "panes/document_list/document_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDirIterator>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <string>
#include <vector>

#include "dialog_input.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"
#include "framework/image_list.h"
#include "modal_dialogs.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/project/project_state.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "res/resource.h"

namespace {

// Documents of one type whose group has the fields "Onderwerp" and "Kenmerk"; the kernel lists
// the element types newest first.
const char* const kSystematics =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<nuvXML_NUV_Systematics>\r\n"
    "  <UserDefinedType id=\"Tekst\"><description>Tekst</description>"
    "<startDate/><endDate/><state>active</state><dateLamu/><userLamu/>"
    "<baseType>STRING</baseType></UserDefinedType>\r\n"
    "  <SimpleElementType id=\"onderwerp\"><description>Onderwerp</description>"
    "<startDate/><endDate/><state>active</state><dateLamu/><userLamu/>"
    "<userDefinedType><UserDefinedTypeRef idref=\"Tekst\"/></userDefinedType></SimpleElementType>\r\n"
    "  <SimpleElementType id=\"kenmerk\"><description>Kenmerk</description>"
    "<startDate/><endDate/><state>active</state><dateLamu/><userLamu/>"
    "<userDefinedType><UserDefinedTypeRef idref=\"Tekst\"/></userDefinedType></SimpleElementType>\r\n"
    "  <ComplexElementType id=\"Info\"><description>Info</description>"
    "<startDate/><endDate/><state>active</state><dateLamu/><userLamu/>"
    "<simpleElements><SimpleElementTypeRef idref=\"onderwerp\"/>"
    "<SimpleElementTypeRef idref=\"kenmerk\"/></simpleElements></ComplexElementType>\r\n"
    "  <BaseIndexType id=\"Archief\"><description>Archief</description>"
    "<startDate/><endDate/><state>active</state><dateLamu/><userLamu/>"
    "<complexElements/></BaseIndexType>\r\n"
    "  <DocumentType id=\"Brief\"><description>Brief</description>"
    "<startDate/><endDate/><state>active</state><dateLamu/><userLamu/>"
    "<complexElements><ComplexElementTypeRef idref=\"Info\"/></complexElements></DocumentType>\r\n"
    "</nuvXML_NUV_Systematics>";

// The facts Add writes into a new document; name also serves as its unique id, which is how rows
// are identified, and size is text as the kernel stores it.
struct Facts {
    const char* name;
    const char* size = "10";
    const char* created = "";
    const char* element = "";  // the first element column's text
};

// A project with the folders "Post" and "Elders", opened as the start-up opens it; the tests
// add documents to the open session and show a folder.
class DocumentListTest : public ExplorerTest {
protected:
    // The store sys\12.xml is made from the template and written with both folders before the
    // frame is created, so the frame opens a project already holding them; the write must return 0
    // or the test stops.
    void SetUp() override {
        ExplorerTest::SetUp();
        Write("template\\_7.xml", kSystematics);
        Write("template\\_3.xsd", "");
        Write("template\\10.xsd", "");
        platform::CreateDirectories(Path("sys"));
        nuvSetFile(Path("template\\_7.xml").c_str(), Path("sys\\12.xml").c_str(), false, true,
                   nullptr);
        nuvInsertBaseIndex("Post", nullptr);
        nuvInsertBaseIndex("Elders", nullptr);
        ASSERT_EQ(nuvWriteFile(0, Path("sys\\12.xml").c_str(), false), 0);
        ASSERT_NE(CreateMainFrame(true), nullptr);
        list = pDocumentList;
        post = nuvGetIndexByName(nullptr, "Post");
        elders = nuvGetIndexByName(nullptr, "Elders");
        ASSERT_TRUE(post && elders);
    }

    // Each document gets the first document type and lands in Post unless a folder is given; its
    // extension is always pdf, so a test wanting another type sets it afterwards.
    document* Add(const Facts& facts, void* folder = nullptr) {
        document* d = nuvInsertDocument(nuvGetDocumentType(0));
        nuvSetDocumentBaseIndex(d, static_cast<base_index*>(folder ? folder : post));
        nuvSetDocumentFileName(d, facts.name);
        nuvSetDocumentFileExtension(d, "pdf");
        nuvSetDocumentUniqueId(d, facts.name);
        nuvSetDocumentFileSize(d, facts.size);
        nuvSetDocumentCreationDate(d, facts.created);
        nuvSetDocumentElementLine(d, 1, facts.element);
        return d;
    }

    // Columns are rebuilt before the content so that flag changes made by a test reach the
    // captions and the cells of the rows.
    void Show(void* folder) {
        currentFolder = folder;
        list->SendMessage(ID_UPDATE_COLUMNS);
        list->SendMessage(ID_UPDATE_CONTENT);
    }

    CListCtrl& Ctrl() { return list->ListCtrl(); }

    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (int c = 0; c < Ctrl().GetColumnCount(); ++c) captions.push_back(Ctrl().GetColumnText(c));
        return captions;
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int r = 0; r < Ctrl().GetItemCount(); ++r) cells.push_back(Ctrl().GetItemText(r, column));
        return cells;
    }
    // The document ids as rowOrder maps the rows to listDocuments.
    std::vector<std::string> RowOrderIds() {
        std::vector<std::string> ids;
        // rowCount, not the control's item count, bounds the loop, so this still reads the pane's
        // rows after the control has been emptied.
        for (int r = 0; r < rowCount; ++r) ids.push_back(nuvGetDocumentUniqueId(listDocuments[rowOrder[r]]));
        return ids;
    }
    // UpdateSelection copies the control's marks into selectedDocuments and selectedCount; without
    // it those globals keep the previous selection.
    void Select(std::initializer_list<int> rows) {
        for (int r : rows) Ctrl().SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
        list->UpdateSelection();
    }
    std::vector<document*> Selection() {
        return std::vector<document*>(selectedDocuments, selectedDocuments + selectedCount);
    }

    CRightView* list = nullptr;
    void* post = nullptr;
    void* elders = nullptr;
};

TEST_F(DocumentListTest, ColumnsFollowTheFlagsInTheirOrder) {
    struct Case {
        std::vector<bool*> flags;
        std::vector<std::string> captions;
    };
    // Each flag adds its column at a fixed place after Document ID, whatever order the case sets
    // it in, and the two element columns always follow.
    const Case cases[] = {
        {{}, {"Document ID", "Kenmerk", "Onderwerp"}},
        {{&viewFileSize}, {"Document ID", "Bestandsgrootte", "Kenmerk", "Onderwerp"}},
        {{&viewDateLastEdit, &viewVersion},
         {"Document ID", "Versie", "Datum laatste aanpassing", "Kenmerk", "Onderwerp"}},
        {{&viewVersion, &viewFileName, &viewFileType, &viewFileSize, &viewDateCreation, &viewDateLastEdit},
         {"Document ID", "Versie", "Bestandsnaam", "Bestandstype", "Bestandsgrootte", "Datum creatie",
          "Datum laatste aanpassing", "Kenmerk", "Onderwerp"}},
    };
    for (const Case& c : cases) {
        // All six flags are cleared first so each case starts from Document ID and the element
        // columns alone.
        viewVersion = viewFileName = viewFileType = viewFileSize = viewDateCreation = viewDateLastEdit = false;
        for (bool* flag : c.flags) *flag = true;
        Show(post);
        EXPECT_EQ(Captions(), c.captions);
        // The fixed columns are the set flags plus Document ID; the last case, for example, has 6
        // + 1 = 7.
        EXPECT_EQ(fixedColumnCount, static_cast<int>(c.flags.size()) + 1);
        EXPECT_EQ(elementColumnCount, 2);
    }
}

TEST_F(DocumentListTest, ColumnsShareTheWidthOrTakeTheSavedWidths) {
    viewFileSize = true;
    // With no saved widths the four columns split listWidth evenly, listWidth being taken from the
    // widget once it is resized to 400.
    listWidth = 0;
    list->GetWidget()->resize(400, 200);
    savedColumnWidthCount = 0;
    list->BuildColumns();
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Ctrl().GetColumnWidth(c), listWidth / 4) << c;

    savedColumnWidths[0] = 150;
    savedColumnWidths[1] = 60;
    // Two saved widths for four columns: the first two columns take them exactly.
    savedColumnWidthCount = 2;
    list->BuildColumns();
    EXPECT_EQ(Ctrl().GetColumnWidth(0), 150);
    EXPECT_EQ(Ctrl().GetColumnWidth(1), 60);
    EXPECT_EQ(Ctrl().GetColumnWidth(2), 60);  // the last saved width stands
    EXPECT_EQ(Ctrl().GetColumnWidth(3), 60);
    EXPECT_TRUE(columnsBuilt);

    // The widths come back for the view-settings file, one per column.
    Ctrl().SetColumnWidth(2, 77);
    // Clearing the count shows that the refresh itself refills the array with each column's width,
    // including the one just set to 77.
    savedColumnWidthCount = 0;
    list->SendMessage(ID_REFRESH_CONTENT);
    EXPECT_EQ(std::vector<int>(savedColumnWidths, savedColumnWidths + savedColumnWidthCount),
              (std::vector<int>{150, 60, 77, 60}));
}

TEST_F(DocumentListTest, RowsShowTheOldestDocumentFirstWithTheirCellsAndIcons) {
    viewFileSize = true;
    // A is the only document with a size and an element text, so row 0 is the one whose cells are
    // checked.
    Add({"A", "9", "", "eerste"});
    Add({"B"});
    document* slot = Add({"C"});
    nuvSetDocumentFileName(slot, "");  // a document without a file
    // D lies in Elders and so must not appear among Post's rows.
    Add({"D"}, elders);
    Show(post);

    EXPECT_EQ(Column(0), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Ctrl().GetItemText(0, 1), "9");
    EXPECT_EQ(Ctrl().GetItemText(0, 2), "eerste");
    EXPECT_EQ(RowOrderIds(), Column(0));
    EXPECT_EQ(Ctrl().GetItemImage(0), list->shellList.FindKey(".pdf"));
    // The file-less document C gets the lock icon, which sits at index 2 of the image list.
    EXPECT_EQ(Ctrl().GetItemImage(2), list->lockIconIndex);
    EXPECT_EQ(list->lockIconIndex, 2);
}

TEST_F(DocumentListTest, ALaterInitialUpdateListsTheRowsAgain) {
    for (const char* name : {"A", "B"}) Add({name});
    Show(post);
    // Row 1 is selected first so the checks below show that the initial update drops the
    // selection, in the globals and in the control.
    Select({1});
    list->SendMessage(WM_INITIALUPDATE);  // as after a dropped file
    EXPECT_EQ(Column(0), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(RowOrderIds(), Column(0));  // each row still names its document
    EXPECT_EQ(selectedDocuments[0], nullptr);
    EXPECT_EQ(Ctrl().GetSelectedCount(), 0);
}

TEST_F(DocumentListTest, ColumnClicksSortByTheColumnsMeaning) {
    viewFileSize = true;
    viewDateCreation = true;
    Add({"A", "100", "Sat Feb 01 10:00:00 2014", "b"});
    Add({"B", "9", "", "a"});
    Add({"C", "10", "Sun Dec 01 10:00:00 2013", "c"});
    Add({"D", "9", "Tue Feb 04 01:00:00 2014", "A"});
    Add({"E", "2", "Mon Feb 03 23:00:00 2014", "ab"});
    Show(post);
    ASSERT_EQ(Captions()[1], "Bestandsgrootte");

    struct Case {
        int column;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {1, {"E", "B", "D", "C", "A"}},  // sizes 2, 9, 9, 10, 100; equal sizes keep their order
        {2, {"C", "A", "E", "D", "B"}},  // December 2013 first, the day before the time, empty last
        {3, {"D", "B", "E", "A", "C"}},  // an element column sorts by text, bytes and case counting
        {0, {"A", "B", "C", "D", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The header's click signal is emitted directly, as a click on that column would emit it;
        // each click sorts ascending by that column's kind of value.
        emit static_cast<QTreeView*>(list->GetWidget())->header()->sectionClicked(c.column);
        EXPECT_EQ(Column(0), c.ids);
        EXPECT_EQ(RowOrderIds(), c.ids);
        EXPECT_EQ(sortColumn, c.column);
    }
    // A refill gives the fetch order back.
    list->FillList();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST_F(DocumentListTest, SelectionSurvivesARefillForTheDocumentsStillListed) {
    for (const char* name : {"A", "B", "C", "D"}) Add({name});
    Show(post);
    Select({1, 3});
    // The documents behind rows 1 and 3, B and D, taken before the refill changes rowOrder.
    document* moved = listDocuments[rowOrder[1]];
    document* kept = listDocuments[rowOrder[3]];
    ASSERT_EQ(Selection(), (std::vector<document*>{moved, kept}));
    EXPECT_EQ(saveFocus, 2);

    // Moving B to Elders and re-updating refills the rows as A, C, D, so the kept D is now row 2
    // and the only one marked.
    nuvSetDocumentBaseIndex(moved, static_cast<base_index*>(elders));
    list->SendMessage(ID_REUPDATE_CONTENT);
    EXPECT_EQ(Selection(), (std::vector<document*>{kept}));
    // A null entry ends the selection list.
    EXPECT_EQ(selectedDocuments[1], nullptr);
    std::vector<int> marked;
    for (int r = 0; r < Ctrl().GetItemCount(); ++r) {
        if (Ctrl().GetItemState(r, LVIS_SELECTED)) marked.push_back(r);
    }
    EXPECT_EQ(marked, (std::vector<int>{2}));
    auto* view = static_cast<QTreeView*>(list->GetWidget());
    // The Qt view's selection model agrees with the control's marks, so one row is highlighted
    // there too.
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
}

TEST_F(DocumentListTest, SelectionKeeps99ForThePanesAndAllForTheCommands) {
    std::vector<std::string> names;
    for (int i = 0; i < 150; ++i) names.push_back("doc" + std::to_string(i));
    for (const std::string& name : names) Add({name.c_str()});
    Show(post);
    TakeSent();
    // All 150 rows are marked, more than the 99 that selectedDocuments keeps before its ending
    // null.
    for (int r = 0; r < 150; ++r) Ctrl().SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    list->UpdateSelection();
    EXPECT_EQ(selectedCount, 99);
    EXPECT_EQ(selectedDocuments[98], listDocuments[rowOrder[98]]);
    EXPECT_EQ(selectedDocuments[99], nullptr);
    std::vector<document*> all;
    // GetSelectedDocuments is not capped: it fills all 150 in row order and returns the count.
    EXPECT_EQ(list->GetSelectedDocuments(all), 150);
    EXPECT_EQ(all.back(), listDocuments[rowOrder[149]]);
    // One selection update sends exactly these three messages, in this order.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{pFolderTree, ID_SHOW_SELECTED_IN_TREE, 0},
                                             {pMetadataPanel, ID_SELECTION_CHANGED, 0},
                                             {pMainFrame, ID_PINNING, 0}}));
}

TEST_F(DocumentListTest, ClickingRowsUpdatesTheSelection) {
    for (const char* name : {"A", "B", "C"}) Add({name});
    Show(post);
    pMainFrame->GetWidget()->show();
    auto* view = static_cast<QTreeView*>(list->GetWidget());
    // The window must be exposed so that visualRect gives the rows' real positions for the clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QRect second = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(Selection(), (std::vector<document*>{listDocuments[rowOrder[1]]}));
    QRect third = view->visualRect(view->model()->index(2, 0));
    // A Control-click adds row 2 to the plain click's row 1 and moves the focus to it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
    EXPECT_EQ(selectedCount, 2);
    EXPECT_EQ(Ctrl().GetItemState(2, LVIS_FOCUSED), LVIS_FOCUSED);
}

TEST_F(DocumentListTest, AnAdministratorsDoubleClickEditsTheDocumentInTheFormAndListsItAgain) {
    // userRole 1 makes the user an administrator for this test.
    userRole = 1;
    document* a = Add({"A"});
    Show(post);
    std::vector<int> modes;
    std::vector<document*> edited;
    // The form callback records the session's mode and documents, then moves A to Elders, so an
    // empty list afterwards shows the rows were fetched again.
    SetAddItemForm([&] {
        modes.push_back(addSession.mode);
        edited = addSession.editedDocuments;
        nuvSetDocumentBaseIndex(a, static_cast<base_index*>(elders));
    });
    pMainFrame->GetWidget()->show();
    auto* view = static_cast<QTreeView*>(list->GetWidget());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                       view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_EQ(modes, std::vector<int>{0});
    EXPECT_EQ(edited, std::vector<document*>{a});
    EXPECT_EQ(Ctrl().GetItemCount(), 0) << "the document moved to another folder";
}

TEST_F(DocumentListTest, OrdinaryUsersDeleteKeyDoesNothing) {
    Add({"A"});
    Show(post);
    Select({0});
    // userRole is left as the fixture sets it, so the Delete key shows no question and deletes
    // nothing.
    Press(list->GetWidget(), Qt::Key_Delete);
    EXPECT_TRUE(prompts.Shown().empty());
    EXPECT_EQ(nuvGetNoDocumentsInSubIndex(post), 1);
}

// The delete writes the store at once; the stored files keep their bytes while the session
// backup lists their documents, and the orderly close, once the backup is gone, empties them.
TEST_F(DocumentListTest, DeletingWritesTheStoreAndTheCloseEmptiesTheStoredFiles) {
    userRole = 1;
    ASSERT_TRUE(Exists("sys\\12.xml~"));  // made by the open
    for (const char* name : {"A", "B", "C"}) {
        document* d = Add({name});
        platform::CreateDirectories(platform::FolderOf(nuvGetDocumentPath(d)));
        // Each stored file holds "inhoud " plus one letter, 8 bytes, so a size of 8 means
        // untouched and 0 means emptied.
        platform::WriteBinaryFile(nuvGetDocumentPath(d), std::string("inhoud ") + name);
    }
    Show(post);
    Select({0, 2});
    document* a = listDocuments[rowOrder[0]];
    document* b = listDocuments[rowOrder[1]];
    document* c = listDocuments[rowOrder[2]];

    // Cancelling the question leaves all three documents in Post.
    prompts.AnswerMessage(IDCANCEL);
    Press(list->GetWidget(), Qt::Key_Delete);
    EXPECT_EQ(nuvGetNoDocumentsInSubIndex(post), 3);

    prompts.AnswerMessage(IDOK);
    TakeSent();
    Press(list->GetWidget(), Qt::Key_Delete);
    // The cancelled question is the first prompt shown; the one answered OK is the second.
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(prompts.Shown()[1].text,
              "Weet u zeker dat u de geselecteerde bestanden uit de NUV wilt verwijderen?");
    EXPECT_EQ(prompts.Shown()[1].caption, "Waarschuwing bij verwijderen");
    EXPECT_EQ(prompts.Shown()[1].type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"B"}));
    std::vector<std::string> stored;
    for (document* d : {a, b, c}) {
        stored.push_back(nuvGetDocumentPath(d));
        // Right after the delete every stored file, A's and C's included, still has its 8 bytes.
        EXPECT_EQ(platform::Stat(stored.back())->size, 8u);
    }
    std::vector<Sent> sent = TakeSent();
    auto has = [&](const Sent& s) { return std::find(sent.begin(), sent.end(), s) != sent.end(); };
    EXPECT_TRUE(has({pMetadataPanel, ID_UPDATE_CONTENT, 0}));
    EXPECT_TRUE(has({pFolderTree, ID_UPDATE_FOLDERS, 0}));
    EXPECT_TRUE(has({pMainFrame, ID_UPDATE_STATUS_COUNT, 0}));

    // The store on disk lists B alone.
    const std::string store = Read("sys\\12.xml");
    EXPECT_NE(store.find("<uniqueId>B</uniqueId>"), std::string::npos);
    EXPECT_EQ(store.find("<uniqueId>A</uniqueId>"), std::string::npos);
    EXPECT_EQ(store.find("<uniqueId>C</uniqueId>"), std::string::npos);

    // The orderly close removes the backup and empties the files of A and C, while B's file keeps
    // its bytes.
    pMainFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(Exists("sys\\12.xml~"));
    EXPECT_EQ(platform::Stat(stored[0])->size, 0u);
    EXPECT_EQ(platform::Stat(stored[1])->size, 8u);
    EXPECT_EQ(platform::Stat(stored[2])->size, 0u);
}

TEST_F(DocumentListTest, DeleteCommandIsEnabledWhileARowIsSelected) {
    userRole = 1;
    Add({"A"});
    Show(post);
    // With no row selected the command is disabled, and one selected row enables it.
    EXPECT_FALSE(IsCommandEnabled(pMainFrame, ID_DELETE_DOCUMENTS));
    Select({0});
    EXPECT_TRUE(IsCommandEnabled(pMainFrame, ID_DELETE_DOCUMENTS));
}

TEST_F(DocumentListTest, KeyFAsksForTheFilterAndThenRefreshesTheSelection) {
    Add({"A"});
    Show(post);
    Select({0});
    TakeSent();
    ModalDialogs dialogs;
    // The filter dialog is closed with Escape as soon as it opens; the pane still sends ID_FILTER
    // first and keeps the one selected document.
    dialogs.Then([](CWnd* filter) { PressEscape(*filter); });
    Press(list->GetWidget(), Qt::Key_F);
    std::vector<Sent> sent = TakeSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), (Sent{pMainFrame, ID_FILTER, 0}));
    EXPECT_EQ(selectedCount, 1);
}

TEST_F(DocumentListTest, ResizingTellsTheMetadataPanelOnceThereAreColumns) {
    pMainFrame->GetWidget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pMainFrame->GetWidget()));
    // Removing every column, from the last down, leaves the pane with none, so the resize that
    // follows must send nothing.
    for (int c = Ctrl().GetColumnCount() - 1; c >= 0; --c) Ctrl().DeleteColumn(c);
    TakeSent();
    list->GetWidget()->resize(300, 100);
    EXPECT_TRUE(TakeSent().empty());
    Show(post);
    TakeSent();
    list->GetWidget()->resize(500, 120);
    // Once Show has built the columns, a resize sends only ID_CHANGE_SIZE to the metadata panel.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{pMetadataPanel, ID_CHANGE_SIZE, 0}}));
    // The width the columns can fill, inside the list's frame.
    EXPECT_EQ(listWidth, static_cast<QTreeView*>(list->GetWidget())->viewport()->width());
    EXPECT_GT(listWidth, 490);
}

// Whether an icon theme installed in the data folders has an icon of that name that Qt reads.
bool InstalledThemeHasIcon(const QString& name) {
    // Looks for name.png, and for name.svg only when Qt has an svg reader, in the icons folder of
    // each generic data location and all its subfolders; the first hit suffices.
    QStringList files = {name + ".png"};
    if (QImageReader::supportedImageFormats().contains("svg")) files << name + ".svg";
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        QDirIterator found(data + "/icons", files, QDir::Files, QDirIterator::Subdirectories);
        if (found.hasNext()) return true;
    }
    return false;
}

// Each row shows the desktop's icon for its file type. Skipped on a machine whose icon themes
// have no icons of their own for these types.
TEST_F(DocumentListTest, RowsShowTheIconsOfTheirFileTypes) {
    for (const char* icon : {"application-pdf", "text-plain",
                             "application-vnd.openxmlformats-officedocument.wordprocessingml.document"}) {
        // Skipped if any of the three icons is missing from every installed theme.
        if (!InstalledThemeHasIcon(QString::fromLatin1(icon))) GTEST_SKIP() << "no theme has " << icon;
    }
    // Each document is named after its type, and its extension replaces the pdf that Add sets.
    for (const char* type : {"pdf", "txt", "docx"}) nuvSetDocumentFileExtension(Add({type}), type);
    Show(post);
    ASSERT_EQ(Ctrl().GetItemCount(), 3);
    std::vector<QImage> images;
    for (int row = 0; row < 3; ++row) {
        images.push_back(Ctrl().GetImageList()->Icon(Ctrl().GetItemImage(row)).pixmap(16, 16).toImage());
    }
    // Each pair of the three 16 by 16 images differs, so every type got an icon of its own.
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[1], images[2]);
    EXPECT_NE(images[0], images[2]);
}

TEST_F(DocumentListTest, IndexLevelSwitchEmptiesTheRowsOnly) {
    Add({"A"});
    Show(post);
    Select({0});
    // Switching the index level with ID_MENU_INDICES empties the control but leaves rowCount and
    // the selection globals as they were.
    list->SendMessage(ID_MENU_INDICES, 1);
    EXPECT_EQ(Ctrl().GetItemCount(), 0);
    EXPECT_EQ(rowCount, 1);
    EXPECT_EQ(selectedCount, 1);
}

}  // namespace
