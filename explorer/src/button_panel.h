#pragma once
// The button panel, the upper-left pane: the index levels and the document types.
#include "view.h"

class CTst005 : public CFormView {
public:
    CTst005();

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    bool m_built = false;  // the controls have been made
};
