/*
 * Tests the metadata panel, a QTreeWidget pane with a description column and one value column per
 * selected document. A test selects documents through the global selectedDocuments array, ended by
 * nullptr, and then sends the panel ID_SELECTION_CHANGED, ID_UPDATE_CONTENT, ID_MENU_INDICES or
 * ID_CHANGE_SIZE. The checks cover the headings, every row as cells joined by '|',
 * panelColumnCount, and column widths that are equal shares of the viewport's width. Documents are
 * made in the kernel with fixed general facts and the element values a test chooses.
 */
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "framework/hidden_layout.h"
#include "framework/text_codec.h"
#include "nuvcore/nuvcore.h"
#include "operations/texts/element_line.h"
#include "panes/document_list/document_list_selection.h"
#include "panes/metadata_panel.h"
#include "project_files.h"

namespace {

// Documents of type 0 carry the group Kenmerk (onderwerp), those of type 1 Kenmerk and Adres
// (straat, plaats).
class MetadataPanelTest : public EmptyProjectFrameTest {
protected:
    void SetUp() override {
        // ASSERT_NO_FATAL_FAILURE stops this SetUp if the base failed. The panel is then made 600
        // by 200 and its pending size changes are delivered, so the widths the tests compute from
        // the viewport rest on that size.
        ASSERT_NO_FATAL_FAILURE(EmptyProjectFrameTest::SetUp());
        pMetadataPanel->GetWidget()->resize(600, 200);
        fw::DeliverPendingSizes(pMetadataPanel->GetWidget());
    }

    // values: pairs of a field id and its value.
    static document* AddDocument(int type, const char* uniqueId,
                                 const std::vector<std::pair<std::string, const char*>>& values) {
        // Every document gets the same facts: version 1, its unique id as file name, "pdf", size
        // 100 and the two dates. Only value lines are matched against the pairs, by field id, so
        // group headers are skipped; fields that are not named keep what the kernel gives them,
        // and an id that the type lacks sets nothing.
        document* doc = nuvInsertDocument(nuvGetDocumentType(type));
        nuvSetDocumentUniqueId(doc, uniqueId);
        nuvSetDocumentVersion(doc, "1");
        nuvSetDocumentFileName(doc, uniqueId);
        nuvSetDocumentFileExtension(doc, "pdf");
        nuvSetDocumentFileSize(doc, "100");
        nuvSetDocumentCreationDate(doc, "Sun Mar 09 10:00:00 2014");
        nuvSetDocumentModifyingDate(doc, "Mon Mar 10 11:30:00 2014");
        for (int n = 0; n < nuvGetDocumentNoElementLines(doc); ++n) {
            const ElementLine line = GetElementLine(doc, n);
            if (!line.isValue) continue;
            for (const auto& [id, given] : values) {
                if (id == nuvGetSimpleElementID(line.field)) nuvSetDocumentElementLine(doc, n, given);
            }
        }
        return doc;
    }

    static void Select(const std::vector<document*>& documents) {
        // The array is filled from index 0 and closed with nullptr, so Select({}) writes only the
        // terminator and leaves the selection empty.
        int k = 0;
        for (document* doc : documents) selectedDocuments[k++] = doc;
        selectedDocuments[k] = nullptr;
    }

    QTreeWidget* List() const { return pMetadataPanel->GetListCtrl(); }

    std::vector<std::string> Headings() const {
        std::vector<std::string> headings;
        for (int c = 0; c < List()->columnCount(); ++c) {
            headings.push_back(fw::ToAnsi(List()->headerItem()->text(c)));
        }
        return headings;
    }

    // n equal shares of the width inside the panel.
    std::vector<int> Shares(int n) const {
        // Integer division: a viewport 598 wide with n = 3 gives three shares of 199, and the
        // remainder is not spread. Widths must equal these values exactly.
        return std::vector<int>(static_cast<std::size_t>(n), List()->viewport()->width() / n);
    }

    std::vector<int> Widths() const {
        std::vector<int> widths;
        for (int c = 0; c < List()->columnCount(); ++c) widths.push_back(List()->columnWidth(c));
        return widths;
    }

    // Every row as its cells joined by '|'.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int r = 0; r < List()->topLevelItemCount(); ++r) {
            std::string row;
            for (int c = 0; c < List()->columnCount(); ++c) {
                // A bar goes before every cell but the first, so a header row in four columns
                // reads "Adres|||".
                if (c) row += '|';
                row += fw::ToAnsi(List()->topLevelItem(r)->text(c));
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(MetadataPanelTest, StartsWithTwoHalfColumns) {
    // The panel has a description column and one value column before any document is shown.
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Description", "Waarde"}));
    EXPECT_EQ(panelColumnCount, 2);
}

TEST_F(MetadataPanelTest, WithoutSelectionThePanelIsEmpty) {
    // One document is shown first so that the count is 2. Then each of the three messages, with
    // nothing selected, must leave zero columns, zero rows and a count of 0.
    Select({AddDocument(0, "00000001", {{"onderwerp", "brief"}})});
    pMetadataPanel->SendMessage(ID_SELECTION_CHANGED);
    ASSERT_EQ(panelColumnCount, 2);
    Select({});
    for (UINT message : {ID_MENU_INDICES, ID_SELECTION_CHANGED, ID_UPDATE_CONTENT}) {
        pMetadataPanel->SendMessage(message);
        EXPECT_EQ(List()->columnCount(), 0);
        EXPECT_EQ(List()->topLevelItemCount(), 0);
        EXPECT_EQ(panelColumnCount, 0);
    }
    pMetadataPanel->SendMessage(ID_CHANGE_SIZE);  // nothing to spread
    EXPECT_EQ(List()->columnCount(), 0);
}

TEST_F(MetadataPanelTest, OneDocumentShowsItsFactsAndItsElementLines) {
    // A type 1 document, so both of its groups appear. Two columns of half the viewport each, and
    // rows of the seven general facts, then Adres and Kenmerk with their fields.
    Select({AddDocument(1, "00000007", {{"straat", "Dorpsstraat 1"}, {"plaats", "Zwolle"}, {"onderwerp", "aanvraag"}})});
    pMetadataPanel->SendMessage(ID_UPDATE_CONTENT);
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Description", "Waarde"}));
    EXPECT_EQ(Widths(), Shares(2));
    EXPECT_EQ(panelColumnCount, 2);
    // The lines in the kernel's order: each group's header, then its fields.
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "Algemene informatie|",
                          "   Document ID|00000007",
                          "   Versie|1",
                          "   Bestandsnaam|00000007",
                          "   Bestandstype|pdf",
                          "   Bestandsgrootte|100",
                          "   Datum creatie|Sun Mar 09 10:00:00 2014",
                          "   Datum laatste aanpassing|Mon Mar 10 11:30:00 2014",
                          "Adres|",
                          "   plaats|Zwolle",
                          "   straat|Dorpsstraat 1",
                          "Kenmerk|",
                          "   onderwerp|aanvraag",
                      }));
}

TEST_F(MetadataPanelTest, ThreeDocumentsStandSideBySide) {
    document* first = AddDocument(0, "00000001", {{"onderwerp", "brief"}});
    document* second = AddDocument(1, "00000002", {{"straat", "Kerkstraat 4"}, {"plaats", "Utrecht"}, {"onderwerp", "nota"}});
    document* third = AddDocument(0, "00000003", {{"onderwerp", "memo"}});
    Select({first, second, third});
    pMetadataPanel->SendMessage(ID_SELECTION_CHANGED);
    // One description column plus three value columns gives four columns in quarter shares.
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Description", "Waarde", "Waarde", "Waarde"}));
    EXPECT_EQ(Widths(), Shares(4));
    EXPECT_EQ(panelColumnCount, 4);
    std::vector<std::string> rows = Rows();
    // Row 0 is the general header and rows 1 to 7 are the seven facts, so the groups start at row
    // 8. They are sorted so that the check does not rest on the order of groups across documents
    // of two types; the type 0 documents have no Adres, so their cells stay empty.
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[1], "   Document ID|00000001|00000002|00000003");
    EXPECT_EQ(rows[4], "   Bestandstype|pdf|pdf|pdf");
    // The groups of all three documents; a document without a value has an empty cell.
    std::vector<std::string> metadata(rows.begin() + 8, rows.end());
    std::sort(metadata.begin(), metadata.end());
    EXPECT_EQ(metadata, (std::vector<std::string>{
                            "   onderwerp|brief|nota|memo",
                            "   plaats||Utrecht|",
                            "   straat||Kerkstraat 4|",
                            "Adres|||",
                            "Kenmerk|||",
                        }));
}

TEST_F(MetadataPanelTest, SizeMessageSpreadsTheColumnsEvenly) {
    // Two documents make three columns. After column 0 is set to 50 by hand, ID_CHANGE_SIZE must
    // bring back three equal shares.
    Select({AddDocument(0, "00000001", {}), AddDocument(0, "00000002", {})});
    pMetadataPanel->SendMessage(ID_UPDATE_CONTENT);
    EXPECT_EQ(Widths(), Shares(3));
    List()->setColumnWidth(0, 50);
    pMetadataPanel->SendMessage(ID_CHANGE_SIZE);
    EXPECT_EQ(Widths(), Shares(3));
}

// The list's size message comes before the panel has its new size; the panel's columns then
// follow its own width, and fill it without a horizontal scroll bar.
TEST_F(MetadataPanelTest, ColumnsFillThePanelAsTheWindowGrows) {
    std::vector<document*> documents;
    for (const char* id : {"00000001", "00000002"}) documents.push_back(AddDocument(1, id, {}));
    Select(documents);
    pMainFrame->GetWidget()->resize(800, 400);
    pMainFrame->ShowWindow(SW_SHOW);
    QApplication::processEvents();
    // The shares are taken from the viewport, which the vertical scroll bar narrows; three such
    // columns fit without a horizontal bar.
    pMetadataPanel->SendMessage(ID_UPDATE_CONTENT);
    QApplication::processEvents();
    ASSERT_TRUE(List()->verticalScrollBar()->isVisible());  // more rows than the panel shows
    EXPECT_EQ(Widths(), Shares(3));
    EXPECT_FALSE(List()->horizontalScrollBar()->isVisible());

    const int before = List()->viewport()->width();
    // The window grows while no message is sent to the panel, and the columns must still become
    // equal shares of the wider viewport.
    pMainFrame->GetWidget()->resize(1100, 400);
    QApplication::processEvents();
    ASSERT_GT(List()->viewport()->width(), before);
    EXPECT_EQ(Widths(), Shares(3));
    EXPECT_FALSE(List()->horizontalScrollBar()->isVisible());
}

}  // namespace
