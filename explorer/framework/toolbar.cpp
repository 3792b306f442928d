/*
 * Builds a QToolBar from a toolbar resource and keeps one Button per resource entry. Separators
 * are included with a null action, so indices follow the resource's order. CreateEx wires the
 * Callbacks to the parent: a frame window supplies commands, fly-by prompts and tooltips, while
 * any other window gets posted commands and tooltips from the string table. LoadToolBar then adds
 * the actions, hooks a ButtonWatcher to each button for tooltips and hover, and cuts the images
 * from the bitmap. Button states map onto QAction's enabled, visible and checked flags, and
 * UpdateButtons drives them through ToolCmdUI.
 */
#include "framework/toolbar.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "framework/frame_window.h"
#include "framework/resources.h"
#include "framework/text_codec.h"

namespace {

// Tooltips and fly-by prompts of one button.
class ButtonWatcher : public QObject {
public:
    // The watcher holds a pointer to the toolbar's own Callbacks, not a copy, so callbacks set
    // after loading still reach every button.
    ButtonWatcher(UINT id, const CToolBar::Callbacks* callbacks, QObject* parent)
        : QObject(parent), m_id(id), m_callbacks(callbacks) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        // The tooltip is handled here and true is returned, so Qt's own tooltip for the action
        // never shows. An empty text hides any tooltip already shown.
        case QEvent::ToolTip: {
            auto* help = static_cast<QHelpEvent*>(event);
            std::string text = m_callbacks->toolTip ? m_callbacks->toolTip(m_id) : std::string();
            if (text.empty()) {
                QToolTip::hideText();
            } else {
                QToolTip::showText(help->globalPos(), fw::FromAnsi(text),
                                   static_cast<QWidget*>(watched));
            }
            return true;
        }
        // Enter and Leave return false, so the button still receives them for its own hover
        // handling.
        case QEvent::Enter:
            if (m_callbacks->hover) m_callbacks->hover(m_id);
            return false;
        case QEvent::Leave:
            if (m_callbacks->hover) m_callbacks->hover(0);
            return false;
        default:
            return false;
        }
    }

private:
    UINT m_id;
    const CToolBar::Callbacks* m_callbacks;
};

// The enabled bit of a button, as the idle update sets it.
class ToolCmdUI : public CCmdUI {
public:
    explicit ToolCmdUI(CToolBar* bar) : m_bar(bar) {}
    // The current state is read first and only the enabled bit changes, so a checked or hidden
    // button stays that way.
    void Enable(bool on) override {
        CCmdUI::Enable(on);
        UINT state = m_bar->GetButtonState(m_nID);
        m_bar->SetButtonState(m_nID, on ? state | TBSTATE_ENABLED : state & ~TBSTATE_ENABLED);
    }
    void SetCheck(int check) override {
        UINT state = m_bar->GetButtonState(m_nID);
        // Only the checked bit changes. Any nonzero check value counts as checked.
        m_bar->SetButtonState(m_nID, check ? state | TBSTATE_CHECKED : state & ~TBSTATE_CHECKED);
    }

private:
    CToolBar* m_bar;
};

}  // namespace

QToolBar* CToolBar::ToolBar() const {
    return static_cast<QToolBar*>(GetWidget());
}

BOOL CToolBar::CreateEx(CWnd* parent, UINT id) {
    // The bar needs the parent's client widget. A null parent, or one without a client widget,
    // fails.
    QWidget* holder = parent ? parent->ClientWidget() : nullptr;
    if (!holder) return FALSE;
    auto* window = qobject_cast<QMainWindow*>(parent->GetWidget());
    // In a QMainWindow the bar is parented to the window itself so it can dock; otherwise it is a
    // plain child of the client area and is not movable.
    auto* bar = new QToolBar(window ? window : holder);
    // Each id gets a distinct object name, which QMainWindow needs when saving and restoring its
    // toolbar state.
    bar->setObjectName(QStringLiteral("toolbar%1").arg(id));
    bar->setMovable(window != nullptr);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SetDlgCtrlID(id);
    AttachWidget(bar);
    if (auto* owner = dynamic_cast<CFrameWnd*>(parent)) {
        // The lambdas capture the frame pointer, so the frame has to outlive the toolbar and its
        // buttons.
        m_callbacks.command = [owner](UINT command) { owner->PostMessage(WM_COMMAND, command); };
        m_callbacks.hover = [owner](UINT command) { owner->ShowCommandPrompt(command); };
        m_callbacks.toolTip = [owner](UINT command) {
            std::string text;
            owner->OnToolTipText(command, text);
            return text;
        };
    } else {
        m_callbacks.command = [parent](UINT command) { parent->PostMessage(WM_COMMAND, command); };
        // Without a frame there is no hover prompt. The tooltip is part 1 of the command's string,
        // and an empty part gives no tooltip.
        m_callbacks.toolTip = [](UINT command) { return fw::SubString(fw::LoadString(command), 1); };
        // The bar starts at the top of the client area, as wide as that area and as high as the
        // bar asks to be.
        bar->setGeometry(0, 0, holder->width(), bar->sizeHint().height());
        bar->show();
    }
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
    const ToolbarResource* resource = fw::FindToolbar(resourceId);
    QToolBar* bar = ToolBar();
    if (!resource || !bar) return FALSE;
    // The resource's button size becomes both the icon size and the cell size used to cut images
    // from the strip.
    m_imageWidth = resource->buttonWidth;
    m_imageHeight = resource->buttonHeight;
    bar->setIconSize(QSize(m_imageWidth, m_imageHeight));
    for (UINT id : resource->buttons) {
        if (id == ID_SEPARATOR) {
            bar->addSeparator();
            // A separator still takes a slot, with a null action, so indices follow the resource
            // while images skip separators.
            m_buttons.push_back({id, nullptr});
            continue;
        }
        QAction* action = bar->addAction(QString());
        action->setEnabled(true);
        // The lambda reads m_callbacks at click time, so callbacks set later take effect. The
        // connection ends when the bar is destroyed.
        QObject::connect(action, &QAction::triggered, bar, [this, id] {
            if (m_callbacks.command) m_callbacks.command(id);
        });
        if (QWidget* button = bar->widgetForAction(action)) {
            // The watcher is parented to the button widget and is deleted with it.
            button->installEventFilter(new ButtonWatcher(id, &m_callbacks, button));
        }
        m_buttons.push_back({id, action});
    }
    CBitmap images;
    // A missing bitmap leaves the buttons without icons, but loading still succeeds.
    if (images.LoadBitmap(resourceId)) ApplyImages(images.ButtonPixmap());
    // Outside a main window nothing else sizes the bar, so its height is set to fit the icon size
    // set above.
    if (!qobject_cast<QMainWindow*>(bar->parentWidget())) bar->resize(bar->width(), bar->sizeHint().height());
    return TRUE;
}

BOOL CToolBar::SetBitmap(const CBitmap& bitmap) {
    if (!bitmap.IsLoaded()) return FALSE;
    ApplyImages(bitmap.ButtonPixmap());
    return TRUE;
}

void CToolBar::ApplyImages(const QPixmap& strip) {
    int image = 0;
    for (Button& button : m_buttons) {
        if (!button.action) continue;
        // Image n goes to the nth button that is not a separator. With 16 by 15 cells, the third
        // such button takes x 32 to 47. A cell that falls outside the strip leaves that button's
        // icon unchanged.
        QRect cell(image * m_imageWidth, 0, m_imageWidth, m_imageHeight);
        if (strip.rect().contains(cell)) button.action->setIcon(QIcon(strip.copy(cell)));
        ++image;
    }
}

QAction* CToolBar::ButtonAction(UINT id) const {
    for (const Button& button : m_buttons) {
        if (button.id == id && button.action) return button.action;
    }
    return nullptr;
}

UINT CToolBar::GetItemID(int index) const {
    // An index out of range answers ID_SEPARATOR, the same as a separator slot.
    if (index < 0 || index >= GetCount()) return ID_SEPARATOR;
    return m_buttons[static_cast<std::size_t>(index)].id;
}

int CToolBar::CommandToIndex(UINT id) const {
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // Separators never match, even when ID_SEPARATOR is asked for, because their action is
        // null.
        if (m_buttons[i].id == id && m_buttons[i].action) return static_cast<int>(i);
    }
    return -1;
}

void CToolBar::SetButtonState(UINT id, UINT state) {
    QAction* action = ButtonAction(id);
    if (!action) return;
    action->setEnabled((state & TBSTATE_ENABLED) != 0);
    action->setVisible((state & TBSTATE_HIDDEN) == 0);
    // Checking first makes the action checkable, because setChecked has no effect on an action
    // that is not. Clearing the bit leaves the action checkable.
    if (state & TBSTATE_CHECKED) action->setCheckable(true);
    action->setChecked((state & TBSTATE_CHECKED) != 0);
}

UINT CToolBar::GetButtonState(UINT id) const {
    const QAction* action = ButtonAction(id);
    if (!action) return 0;
    UINT state = 0;
    // The flags are rebuilt from the action, so any bits outside ENABLED, HIDDEN and CHECKED that
    // were passed to SetButtonState are lost.
    if (action->isEnabled()) state |= TBSTATE_ENABLED;
    if (!action->isVisible()) state |= TBSTATE_HIDDEN;
    if (action->isChecked()) state |= TBSTATE_CHECKED;
    return state;
}

void CToolBar::EnableDocking(UINT sides) {
    QToolBar* bar = ToolBar();
    if (!bar) return;
    // The set starts empty, so a sides value with no CBRS_ALIGN_ bit allows no dock area at all.
    Qt::ToolBarAreas areas;
    if (sides & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
    if (sides & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
    if (sides & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
    if (sides & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
    bar->setAllowedAreas(areas);
}

void CToolBar::UpdateButtons(CCmdTarget* target) {
    // One ToolCmdUI is reused and its m_nID is set for each button. Its Enable and SetCheck write
    // back into this toolbar. Separators are skipped.
    ToolCmdUI state(this);
    for (const Button& button : m_buttons) {
        if (!button.action) continue;
        state.m_nID = button.id;
        state.DoUpdate(target, true);
    }
}
