/*
 * Builds a dialog from its template and runs it modally or modelessly. Build finds the template
 * and makes a TemplateDialog under the parent's top-level window. It sets the template font, takes
 * the base units from that font and sizes the window in dialog units, then runs OnCreate and
 * creates each control. DoModal and Create both run Build and then OnInitDialog; DoModal shows and
 * runs the dialog only if EndDialog was not called, then destroys the window. Keys and the close
 * box come back as WM_COMMAND, and OnCmdMsg sends IDOK and IDCANCEL on to OnOK and OnCancel.
 */
#include "framework/dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <functional>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/dialog_placement.h"
#include "framework/fonts.h"
#include "framework/text_codec.h"

namespace {

// The dialog's widget: Escape and the close box give the command IDCANCEL, the Enter key
// without a default button IDOK; the window paints through its owner.
class TemplateDialog : public QDialog {
public:
    using QDialog::QDialog;
    CWnd* owner = nullptr;
    std::function<void(QPainter&)> paint;

    // QDialog calls reject for Escape and the close box; turning it into IDCANCEL keeps the window
    // open until OnCancel or a handler calls EndDialog.
    void reject() override { Command(IDCANCEL); }

protected:
    // With a visible default button, QDialog's own handling clicks that button; only without one
    // does Enter become IDOK.
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !HasDefaultButton()) {
            Command(IDOK);
            return;
        }
        QDialog::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        QDialog::paintEvent(event);
        QPainter painter(this);
        if (paint) paint(painter);
    }

private:
    // The command arrives as if a button with that id were clicked: WM_COMMAND with BN_CLICKED in
    // the high word.
    void Command(int id) {
        if (owner) owner->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    bool HasDefaultButton() const {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible()) return true;
        }
        return false;
    }
};

// Rounds half away from zero, with the product in 64 bits so it cannot overflow int: MulDiv(10, 7,
// 4) = (70 + 2) / 4 = 18, and MulDiv(-10, 7, 4) = (-70 - 2) / 4 = -18.
int MulDiv(int value, int numerator, int denominator) {
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace

namespace fw {

QFont DialogFont(const std::string& face, int pointSize) {
    // An empty face takes the application font, and a point size of zero or less becomes 8.
    QFont font = face.empty() ? QApplication::font() : MatchingFont(face);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

QSize DialogBaseUnits(const QFont& font) {
    QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // width / 26 is twice the average letter width; (x + 1) / 2 rounds half of it. For example, a
    // width of 338 gives 13 and then 7.
    return QSize((width / 26 + 1) / 2, metrics.height());
}

}  // namespace fw

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parentWnd(parent) {}

QDialog* CDialog::Dialog() const {
    return static_cast<QDialog*>(GetWidget());
}

QRect CDialog::MapDialogRect(const QRect& units) const {
    // Horizontal units are quarters of the base width and vertical units eighths of the base
    // height. With base 6×13, x 100 gives 150 pixels and y 100 gives 1304 / 8 = 163.
    return QRect(MulDiv(units.x(), m_baseX, 4), MulDiv(units.y(), m_baseY, 8),
                 MulDiv(units.width(), m_baseX, 4), MulDiv(units.height(), m_baseY, 8));
}

bool CDialog::Build() {
    const DialogTemplate* resource = fw::FindDialog(m_templateId);
    // An unknown template fails before any window exists, so DoModal answers -1.
    if (!resource) return false;
    // Without a parent the main window owns the dialog.
    CWnd* parent = m_parentWnd;
    if (!parent && AfxGetApp()) parent = AfxGetApp()->m_pMainWnd;
    QWidget* owner = parent && parent->GetWidget() ? parent->GetWidget()->window() : nullptr;
    // The equality needs every bit of WS_CAPTION; a style with only some of them counts as
    // captionless.
    const bool caption = (resource->style & WS_CAPTION) == WS_CAPTION;
    // CustomizeWindowHint drops the default decorations, so the window shows only the hints added
    // here.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (caption) {
        flags |= Qt::WindowTitleHint;
        if (resource->style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    auto* dialog = new TemplateDialog(owner, flags);
    dialog->owner = this;
    dialog->paint = [this](QPainter& painter) { OnPaint(painter); };
    dialog->setWindowTitle(fw::FromAnsi(resource->caption));
    QFont font = fw::DialogFont(resource->fontName, resource->pointSize);
    dialog->setFont(font);
    QSize base = fw::DialogBaseUnits(font);
    // The base units must be set before MapDialogRect sizes the window and the controls.
    m_baseX = base.width();
    m_baseY = base.height();
    dialog->setFixedSize(MapDialogRect(QRect(0, 0, resource->cx, resource->cy)).size());
    // The widget is attached first so that OnCreate can reach the window.
    AttachWidget(dialog);
    // When OnCreate answers -1, the window is destroyed before any control exists.
    if (OnCreate() == -1) {
        DestroyWindow();
        return false;
    }
    if (!caption && (resource->style & WS_BORDER)) {
        // Without a title bar the window system draws no frame; the thin border is our own.
        auto* border = new QFrame(dialog);
        border->setFrameStyle(QFrame::Box | QFrame::Plain);
        // The frame is created before the controls, so they stack above it.
        border->setGeometry(QRect(QPoint(0, 0), dialog->size()));
    }
    for (const DialogControl& control : resource->controls) {
        QRect rect = MapDialogRect(QRect(control.x, control.y, control.cx, control.cy));
        fw::CreateTemplateControl(control, rect, this);
    }
    return true;
}

int CDialog::DoModal() {
    m_modal = true;
    m_ended = false;
    // A dialog whose loop ends without EndDialog answers IDCANCEL; resetting these fields also
    // lets one CDialog object run more than once.
    m_result = IDCANCEL;
    if (!Build()) {
        m_modal = false;
        return -1;
    }
    OnInitDialog();
    // If OnInitDialog called EndDialog, m_ended is set and the window is never placed or shown.
    if (!m_ended) {
        QDialog* dialog = Dialog();
        fw::PlaceDialogOnScreen(dialog);
        dialog->setModal(true);
        dialog->exec();
    }
    // The answer is the code EndDialog stored, not the return value of exec.
    int result = m_result;
    m_modal = false;
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    m_parentWnd = parent;
    if (!Build()) return FALSE;
    OnInitDialog();
    // Build has already found this template, so the lookup cannot fail here.
    const DialogTemplate* resource = fw::FindDialog(m_templateId);
    if (resource->style & WS_VISIBLE) Dialog()->show();
    return TRUE;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    QDialog* dialog = Dialog();
    // Before Build there is no window, and only the result is recorded.
    if (!dialog) return;
    if (m_modal) {
        dialog->QDialog::done(result);
    } else {
        dialog->hide();
    }
}

// The dialog's own handlers come first; OK and Cancel fall back on OnOK and OnCancel.
bool CDialog::OnCmdMsg(UINT id, CmdKind kind, CCmdUI* ui) {
    if (CWnd::OnCmdMsg(id, kind, ui)) return true;
    // Update queries for IDOK and IDCANCEL stay unhandled. For any kind other than Update and Run
    // these ids are claimed without action.
    if (kind == CmdKind::Update || (id != static_cast<UINT>(IDOK) && id != static_cast<UINT>(IDCANCEL))) {
        return false;
    }
    if (kind == CmdKind::Run) {
        if (id == static_cast<UINT>(IDOK)) {
            OnOK();
        } else {
            OnCancel();
        }
    }
    return true;
}
