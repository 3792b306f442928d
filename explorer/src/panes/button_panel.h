#pragma once
// The button panel, the upper-left pane: one radio button per index level, to choose the
// classification that the folder tree shows, and one check box per document type, to show or
// hide its documents. Every click goes to the main frame as a plain message.
#include "framework/controls.h"
#include "framework/view.h"

class CTst005 : public CFormView {
public:
    // The levels and types that get a control: the base index type and six sub-index types,
    // and eleven document types.
    static constexpr int kSubIndexButtons = 6;
    static constexpr int kDocumentTypeButtons = 11;

    CTst005();

    // The first ID_UPDATE_CONTENT builds the controls; they are never built again.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Makes the controls from the systematics of the current session.
    void BuildPanel();
    // Checks the radio button of index level n (0 the base index type) and no other; the
    // frame is not told.
    void ShowIndexLevel(int level);

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    void OnIndexRadioClicked(int level);
    void OnDocumentTypeClicked(int type);
    CButton* IndexRadioButton(int level);
    // Creates a button at the panel's left and right edges between top and top + 20, and
    // widens widest to its caption.
    void CreateButton(CButton& button, const std::string& caption, UINT style, int top, UINT id,
                      int& widest);

    CButton m_subIndexButtons[kSubIndexButtons];         // control ids 2 to 7
    CButton m_documentTypeButtons[kDocumentTypeButtons];  // control ids 11 to 21
    CStatic m_indexLabel;
    CStatic m_documentTypeLabel;
    bool m_built = false;
    CButton m_baseIndexButton;  // control id 1
};
