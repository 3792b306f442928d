#pragma once
// The document list, the upper-right pane; its first initial update opens the project.
#include "view.h"

// The folder whose documents the list shows (a base-index or sub-index folder); null: none.
extern void* currentFolder;

class CRightView : public CListView {
public:
    void OnInitialUpdate() override;
    // Opens the project, once (again with reload).
    void LoadView(bool reload);

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
};
