#include "framework/dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/fonts.h"
#include "framework/text_codec.h"

namespace {

// Escape and the close box go to OnCancel through IDCANCEL, as every other button does.
class TemplateDialog : public QDialog {
public:
    using QDialog::QDialog;
    CWnd* owner = nullptr;

    void reject() override {
        if (owner) owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
};

int MulDiv(int value, int numerator, int denominator) {
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace

namespace fw {

QFont DialogFont(const std::string& face, int pointSize) {
    QFont font = face.empty() ? QApplication::font() : MatchingFont(face);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

QSize DialogBaseUnits(const QFont& font) {
    QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize((width / 26 + 1) / 2, metrics.height());
}

}  // namespace fw

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parentWnd(parent) {}

QDialog* CDialog::Dialog() const {
    return static_cast<QDialog*>(GetWidget());
}

QRect CDialog::MapDialogRect(const QRect& units) const {
    return QRect(MulDiv(units.x(), m_baseX, 4), MulDiv(units.y(), m_baseY, 8),
                 MulDiv(units.width(), m_baseX, 4), MulDiv(units.height(), m_baseY, 8));
}

bool CDialog::Build() {
    const DialogTemplate* resource = fw::FindDialog(m_templateId);
    if (!resource) return false;
    // Without a parent the main window owns the dialog.
    CWnd* parent = m_parentWnd;
    if (!parent && AfxGetApp()) parent = AfxGetApp()->m_pMainWnd;
    QWidget* owner = parent && parent->GetWidget() ? parent->GetWidget()->window() : nullptr;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (resource->style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // WS_CAPTION is WS_BORDER with the dialog frame: a thin border alone has no title bar.
    const bool captionless = (resource->style & WS_CAPTION) != WS_CAPTION;
    if (captionless) flags = Qt::Dialog | Qt::FramelessWindowHint;
    auto* dialog = new TemplateDialog(owner, flags);
    dialog->owner = this;
    dialog->setWindowTitle(fw::FromAnsi(resource->caption));
    QFont font = fw::DialogFont(resource->fontName, resource->pointSize);
    dialog->setFont(font);
    QSize base = fw::DialogBaseUnits(font);
    m_baseX = base.width();
    m_baseY = base.height();
    dialog->setFixedSize(MapDialogRect(QRect(0, 0, resource->cx, resource->cy)).size());
    AttachWidget(dialog);
    if (OnCreate() == -1) {
        DestroyWindow();
        return false;
    }
    if (captionless && (resource->style & WS_BORDER)) {
        // Without a title bar the window system draws no frame; the thin border is our own.
        auto* border = new QFrame(dialog);
        border->setFrameStyle(QFrame::Box | QFrame::Plain);
        border->setGeometry(QRect(QPoint(0, 0), dialog->size()));
    }
    for (const DialogControl& control : resource->controls) {
        QRect rect = MapDialogRect(QRect(control.x, control.y, control.cx, control.cy));
        fw::CreateTemplateControl(control, rect, this);
    }
    return true;
}

int CDialog::DoModal() {
    if (!Build()) return -1;
    m_modal = true;
    m_result = IDCANCEL;
    OnInitDialog();
    QDialog* dialog = Dialog();
    dialog->setModal(true);
    dialog->exec();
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
    const DialogTemplate* resource = fw::FindDialog(m_templateId);
    if (resource->style & WS_VISIBLE) Dialog()->show();
    return TRUE;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    QDialog* dialog = Dialog();
    if (!dialog) return;
    if (m_modal) {
        dialog->QDialog::done(result);
    } else {
        dialog->hide();
    }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}
