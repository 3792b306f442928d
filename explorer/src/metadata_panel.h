#pragma once
// The metadata panel, the lower-right pane.
#include "view.h"

class CRightBView : public CListView {
protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
};
