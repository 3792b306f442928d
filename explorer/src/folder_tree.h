#pragma once
// The folder tree, the lower-left pane.
#include "view.h"

class CLeftView : public CTreeView {
protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
};
