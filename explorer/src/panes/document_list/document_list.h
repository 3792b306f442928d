#pragma once
// The document list, the upper-right pane: the documents of the current folder with their id,
// the optional file facts and one column per metadata element; sorting, selecting, deleting
// and opening them. Its first initial update opens the project.
#include <string>
#include <vector>

#include "panes/document_list/document_list_state.h"
#include "framework/list_ctrl.h"
#include "panes/document_list/shell_list.h"
#include "framework/view.h"

class CCmdUI;

class CRightView : public CListView {
public:
    // Title, the list's tables cleared, the splash screen, and the project open.
    void OnInitialUpdate() override;
    // The project open (OpenProject) with the list's icons, styles and first column build;
    // once, unless reload asks for it again.
    void LoadView(bool reload);

    virtual void AddToSelection(int row);
    // selectedDocuments := the documents of the selected rows (the first 99); the tree, the
    // metadata panel and the frame are told.
    virtual void UpdateSelection();
    // The documents of currentFolder, with the selection marked again where still listed.
    virtual void FillList();
    // Every row and column removed, the columns made anew.
    virtual void BuildColumns();
    // Saving copies of the current folder's documents or of the selection, by saveFocus.
    virtual void OnSaveDocuments();
    virtual void SaveCurrentIndex();
    virtual void SaveSelectedDocuments();

    // Appends the document of every selected row, top row first, without the limit of 99;
    // answers how many documents out holds.
    int GetSelectedDocuments(std::vector<document*>& out);
    // "Verwijder document(en)": the selected documents leave the project and the store is
    // written; their stored files are emptied at the orderly close (DeleteDocuments).
    void OnDeleteDocuments();
    void OnUpdateDeleteDocuments(CCmdUI* state);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CListCtrl& ListCtrl() { return m_list; }
    // The rows' icons; its small images are the list's.
    CShellList shellList;
    int lockIconIndex = -1;

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnClick();
    void OnDblClick();
    void OnColumnClick(int column);

private:
    void MeasureListWidth();
    // The row's document, as rowOrder names it.
    document* RowDocument(int row) const;
    // The first row from the top that shows the document, or -1.
    int RowOf(const document* doc) const;
    int FocusedRow() const;
    void InsertDocumentRow(document* doc);

    CListCtrl m_list;
    // The texts of the optional columns shown, in column order from column 1.
    std::vector<const char* (*)(document*)> m_optionalTexts;
};
