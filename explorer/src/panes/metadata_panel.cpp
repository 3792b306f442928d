/*
 * Builds a read-only report of the selected documents. Rebuild runs on the index-menu, selection
 * and content messages; it clears every column and row, counts the entries of selectedDocuments,
 * then makes one description column and one value column per document. The general facts come from
 * a fixed table of kernel getters. The metadata comes from one document's element lines, or, for
 * several documents, from the lines that the kernel returns for them together, read per document.
 * panelColumnCount tracks the columns, so that SpreadColumns can give each column an equal share
 * of the width; it is called on the size message and by a resize filter on the viewport.
 */
#include "panes/metadata_panel.h"

#include <QEvent>
#include <QTreeWidget>

#include "frame/pane_keys.h"
#include "frame/private_messages.h"
#include "framework/text_codec.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"
#include "operations/texts/element_line.h"
#include "panes/document_list/document_list_state.h"

int panelColumnCount = 0;

void ResetMetadataPanelState() {
    panelColumnCount = 0;
}

namespace {

constexpr char kIndent[] = "   ";
// A value row's label holds the indent and at most this many characters of the line's text.
constexpr std::size_t kLabelTextLimit = 252;

// A 300-character text keeps its first 252 characters, and with the three-space indent the label
// is 255 characters long.
std::string ValueLabel(const char* text) {
    std::string label = Text(text);
    if (label.size() > kLabelTextLimit) label.resize(kLabelTextLimit);
    return kIndent + label;
}

// Counts entries up to the first null or up to kMaxSelectedDocuments, whichever comes first;
// entries after a null are never counted.
int SelectedCount() {
    int count = 0;
    while (count < kMaxSelectedDocuments && selectedDocuments[count]) ++count;
    return count;
}

// The label carries its own indent; value reads one document's text for the row.
struct GeneralRow {
    const char* label;
    const char* (*value)(document*);
};

// The label "Algemene informatie" heads these rows.
constexpr GeneralRow kGeneralRows[] = {
    {"   Document ID", nuvGetDocumentUniqueId},
    {"   Versie", nuvGetDocumentVersion},
    {"   Bestandsnaam", nuvGetDocumentFileName},
    {"   Bestandstype", nuvGetDocumentFileExtension},
    {"   Bestandsgrootte", nuvGetDocumentFileSize},
    {"   Datum creatie", nuvGetDocumentCreationDate},
    {"   Datum laatste aanpassing", nuvGetDocumentModifyingDate},
};

// Shares the columns out again whenever the width inside the panel changes: the list's size
// message reaches the panel before the panel has its own new size, and the vertical scroll
// bar comes and goes with the rows after a rebuild.
class InsideWidthWatch : public QObject {
public:
    // Because it is parented to the viewport, the watch is destroyed with it, so CreateViewWidget
    // never deletes it.
    InsideWidthWatch(CRightBView* panel, QWidget* viewport) : QObject(viewport), m_panel(panel) {
        viewport->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) m_panel->SpreadColumns();
        // Returning false lets the resize go on to the viewport as usual.
        return false;
    }

private:
    CRightBView* m_panel;
};

}  // namespace

QWidget* CRightBView::CreateViewWidget(QWidget* parent) {
    QWidget* widget = CListView::CreateViewWidget(parent);
    new InsideWidthWatch(this, static_cast<QTreeWidget*>(widget)->viewport());
    return widget;
}

void CRightBView::OnInitialUpdate() {
    CListView::OnInitialUpdate();
    // Before any selection the panel shows two empty columns of half the width each;
    // panelColumnCount is set so that later spreads keep them equal.
    const int half = PanelWidth() / 2;
    AddColumn("Description", half);
    AddColumn("Waarde", half);
    panelColumnCount = 2;
}

LRESULT CRightBView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == ID_MENU_INDICES || message == ID_SELECTION_CHANGED ||
        message == ID_UPDATE_CONTENT) {
        Rebuild();
    } else if (message == ID_CHANGE_SIZE) {
        SpreadColumns();
    }
    // Handled messages still pass on to the list view.
    return CListView::WindowProc(message, wParam, lParam);
}

int CRightBView::PanelWidth() const {
    QTreeWidget* list = GetListCtrl();
    return list ? list->viewport()->width() : 0;
}

void CRightBView::RemoveAll() {
    QTreeWidget* list = GetListCtrl();
    list->clear();
    // Dropping every column makes the next AddColumn start again at column 0.
    list->setColumnCount(0);
    panelColumnCount = 0;
}

void CRightBView::AddColumn(const char* heading, int width) {
    QTreeWidget* list = GetListCtrl();
    const int column = list->columnCount();
    list->setColumnCount(column + 1);
    list->headerItem()->setText(column, fw::FromAnsi(heading));
    list->headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
    list->setColumnWidth(column, width);
}

QTreeWidgetItem* CRightBView::AddRow(const std::string& label) {
    auto* row = new QTreeWidgetItem(GetListCtrl());
    row->setText(0, fw::FromAnsi(label));
    return row;
}

void CRightBView::Rebuild() {
    RemoveAll();
    const int count = SelectedCount();
    if (count == 0) return;
    // Example: a viewport 900 pixels wide and two documents give three columns of 300 each; any
    // remainder of the division is left unused.
    const int width = PanelWidth() / (count + 1);
    AddColumn("Description", width);
    for (int k = 0; k < count; ++k) AddColumn("Waarde", width);
    panelColumnCount = count + 1;
    AddGeneralRows(selectedDocuments, count);
    if (count == 1) {
        AddElementRows(selectedDocuments[0]);
    } else {
        AddSharedElementRows(selectedDocuments, count);
    }
}

void CRightBView::AddGeneralRows(document* const* documents, int count) {
    AddRow("Algemene informatie");
    for (const GeneralRow& general : kGeneralRows) {
        QTreeWidgetItem* row = AddRow(general.label);
        // Document k fills column k + 1, because column 0 holds the label.
        for (int k = 0; k < count; ++k) row->setText(k + 1, fw::FromAnsi(general.value(documents[k])));
    }
}

void CRightBView::AddElementRows(document* doc) {
    const int lines = nuvGetDocumentNoElementLines(doc);
    for (int i = 0; i < lines; ++i) {
        const ElementLine line = GetElementLine(doc, i);
        // Heading lines fill column 0 only; value lines get an indented label and their value in
        // column 1.
        if (line.isValue) {
            AddRow(ValueLabel(line.text))->setText(1, fw::FromAnsi(line.value));
        } else {
            AddRow(Text(line.text));
        }
    }
}

void CRightBView::AddSharedElementRows(document* const* documents, int count) {
    // Start, one add per document, then finish must run in this order; finish returns the number
    // of lines that the loop below shows.
    nuvStartInitGetDocumentsNoElementLines();
    for (int k = 0; k < count; ++k) nuvAddDocumentGetDocumentsNoElementLines(documents[k]);
    const int lines = nuvFinishInitGetDocumentsNoElementLines();
    for (int i = 0; i < lines; ++i) {
        complex_element_type* complexType = nullptr;
        simple_element_type* simpleType = nullptr;
        char* text = nullptr;
        bool isValue = false;
        // Line i yields the element types that then pick each document's value for the same row.
        nuvGetMultipleDocumentsHeaderElementLine(&complexType, &simpleType, i, &text, &isValue);
        if (!isValue) {
            AddRow(Text(text));
            continue;
        }
        QTreeWidgetItem* row = AddRow(ValueLabel(text));
        for (int k = 0; k < count; ++k) {
            // Each document starts from a fresh empty string, so a call that leaves value unset
            // gives an empty cell and never the previous document's value.
            char empty[] = "";
            char* value = empty;
            nuvGetMultipleDocumentsDocumentElementLine(documents[k], complexType, simpleType, &value);
            row->setText(k + 1, fw::FromAnsi(value));
        }
    }
}

void CRightBView::SpreadColumns() {
    // With no columns there is nothing to spread, and the division below would be by zero.
    if (panelColumnCount <= 0) return;
    const int width = PanelWidth() / panelColumnCount;
    for (int column = 0; column < panelColumnCount; ++column) {
        GetListCtrl()->setColumnWidth(column, width);
    }
}

void CRightBView::OnKeyDown(UINT key, UINT, UINT) {
    HandlePaneKey(key);
}
