#pragma once
// The metadata panel, the lower-right pane: a read-only report of the general facts and the
// metadata of the selected documents side by side, one column per document. Every text comes
// from the kernel when the panel is rebuilt.
#include <string>

#include "framework/view.h"

class QTreeWidgetItem;
struct document;

// The number of columns that the panel holds.
extern int panelColumnCount;
// No columns, as at the start of the program.
void ResetMetadataPanelState();

class CRightBView : public CListView {
public:
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Shows the selected documents anew: empty and without columns when there are none.
    void Rebuild();
    // Gives every column the same share of the panel's width.
    void SpreadColumns();

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    // The width inside the panel's frame and beside its vertical scroll bar.
    int PanelWidth() const;
    void RemoveAll();
    void AddColumn(const char* heading, int width);
    // A new row at the end with the label in column 0.
    QTreeWidgetItem* AddRow(const std::string& label);
    void AddGeneralRows(document* const* documents, int count);
    void AddElementRows(document* doc);
    void AddSharedElementRows(document* const* documents, int count);
};
