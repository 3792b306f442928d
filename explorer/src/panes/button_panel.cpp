/*
 * Builds the button panel once, on its first content update, from the kernel's index types and
 * document types, and turns clicks into plain messages to the main frame. Control ids map onto
 * indexes: 1 is the base index, 2 to 7 are the sub-index levels and 11 to 21 are the document
 * types. The constructor's two command ranges subtract the base id to get the level or type.
 * CreateButton tracks the widest caption so that the scroll size covers every control.
 */
#include "panes/button_panel.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

#include "frame/main_frame.h"
#include "nuvcore/nuvcore.h"
#include "frame/pane_keys.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "res/resource.h"
#include "framework/text_codec.h"
#include "operations/kernel_text.h"

namespace {

constexpr int kLeft = 10;
constexpr int kRight = 300;
constexpr int kButtonHeight = 20;
constexpr UINT kBaseIndexId = 1;
constexpr UINT kFirstDocumentTypeId = 11;

// A rectangle given by its edges, the right and bottom ones outside it.
QRect Edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

void SendToFrame(UINT message) {
    if (pMainFrame) pMainFrame->SendMessage(message);
}

}  // namespace

CTst005::CTst005() : CFormView(IDD_BUTTON_PANEL) {
    // The range runs from id 1 through 1 + 6, so level 0 is the base index button and levels 1 to
    // 6 are the sub-index buttons.
    MapCommandRange(kBaseIndexId, kBaseIndexId + kSubIndexButtons,
                    [this](UINT id) { OnIndexRadioClicked(static_cast<int>(id - kBaseIndexId)); });
    // The end id is inclusive: 11 + 11 - 1 = 21, one id for each of the eleven check boxes.
    MapCommandRange(kFirstDocumentTypeId, kFirstDocumentTypeId + kDocumentTypeButtons - 1,
                    [this](UINT id) {
                        OnDocumentTypeClicked(static_cast<int>(id - kFirstDocumentTypeId));
                    });
}

LRESULT CTst005::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // m_built stops later ID_UPDATE_CONTENT messages from creating the controls a second time;
    // every message still reaches the base class.
    if (message == ID_UPDATE_CONTENT && !m_built) {
        m_built = true;
        BuildPanel();
    }
    return CFormView::WindowProc(message, wParam, lParam);
}

void CTst005::CreateButton(CButton& button, const std::string& caption, UINT style, int top, UINT id,
                           int& widest) {
    button.Create(caption, WS_CHILD | WS_VISIBLE | style,
                  Edges(kLeft, top, kRight, top + kButtonHeight), this, id);
    QFontMetrics metrics(FormWidget()->font());
    // The caption width plus 3 pixels; widest only grows, from the 80 that BuildPanel starts with.
    widest = std::max(widest, metrics.horizontalAdvance(fw::FromAnsi(caption)) + 3);
}

void CTst005::BuildPanel() {
    int widest = 80;
    // levels counts the base index type plus the sub-index types, so levels - 1 limits the radio
    // buttons to the sub-index types the kernel reports.
    const int levels = nuvGetSubIndexTypeCount() + 1;
    if (base_index_type* base = nuvGetBaseIndexType()) {
        m_baseIndexButton.Create(Text(nuvGetIndexTypeDescription(base)),
                                 WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON, Edges(kLeft, 30, kRight, 50),
                                 this, kBaseIndexId);
        m_baseIndexButton.SetCheck(BST_CHECKED);
    }
    m_indexLabel.Create("Indexen", WS_CHILD | WS_VISIBLE, Edges(kLeft, 10, 150, 30), this);
    int y = 40;
    // Each sub-index button stands 20 below the previous one: the first at 50, just under the base
    // button at 30 to 50, and the next at 70.
    for (int k = 0; k < kSubIndexButtons && k < levels - 1; ++k) {
        CreateButton(m_subIndexButtons[k], Text(nuvGetIndexTypeDescription(nuvGetSubIndexType(k))),
                     BS_RADIOBUTTON, y + 10, kBaseIndexId + 1 + k, widest);
        y += 20;
    }
    m_documentTypeLabel.Create("Documenttypen", WS_CHILD | WS_VISIBLE,
                               Edges(kLeft, y + 30, kRight, y + 50), this);
    const int types = nuvGetNoDocumentTypes();
    // With no document types, y still moves 40 past the label, so the scroll height covers it.
    if (types < 1) {
        y += 40;
    } else {
        for (int k = 0; k < kDocumentTypeButtons && k < types; ++k) {
            // The first box stands below the label, the others follow it.
            int top = k == 0 ? y + 50 : y + 10;
            CreateButton(m_documentTypeButtons[k],
                         Text(nuvGetDocumentTypeDescription(nuvGetDocumentType(k))),
                         BS_AUTOCHECKBOX, top, kFirstDocumentTypeId + k, widest);
            m_documentTypeButtons[k].SetCheck(BST_CHECKED);
            // The first box moves y by 60 and later boxes by 20. With y at 40 and three types, the
            // boxes stand at 90, 110 and 130, and y ends at 140.
            y += k == 0 ? 60 : 20;
        }
    }
    // The scroll width is the widest caption plus 90; the height is the last y plus 20, so 160 in
    // the example above.
    SetScrollSizes(QSize(widest + 90, y + 20));
}

CButton* CTst005::IndexRadioButton(int level) {
    if (level == 0) return &m_baseIndexButton;
    if (level >= 1 && level <= kSubIndexButtons) return &m_subIndexButtons[level - 1];
    return nullptr;
}

void CTst005::ShowIndexLevel(int level) {
    const int subIndexTypes = nuvGetSubIndexTypeCount();
    m_baseIndexButton.SetCheck(BST_UNCHECKED);
    // Only the sub-index buttons that BuildPanel created are unchecked; the loop stops at the
    // kernel's count, as the build loop does.
    for (int j = 1; j <= kSubIndexButtons && j <= subIndexTypes; ++j) {
        m_subIndexButtons[j - 1].SetCheck(BST_UNCHECKED);
    }
    // A level with no button leaves every radio button unchecked.
    if (CButton* button = IndexRadioButton(level)) button->SetCheck(BST_CHECKED);
}

void CTst005::OnIndexRadioClicked(int level) {
    ShowIndexLevel(level);
    // level is 0 to 6, taken from the mapped command range of the constructor.
    SendToFrame(kIndexTypeMessages[level]);
}

void CTst005::OnDocumentTypeClicked(int type) {
    // type is 0 to 10, taken from the constructor's document-type range.
    SendToFrame(kDocumentTypeMessages[type]);
}

void CTst005::OnKeyDown(UINT key, UINT, UINT) {
    HandlePaneKey(key);
}
