/*
 * Implements the prompts service with Qt widgets. Message turns the type bits into an icon and a
 * ButtonSpec list, then shows a QMessageBox or, for long texts, a hand-built scrolling dialog, and
 * maps the button used back to its ID answer. The file dialogs convert the request's filter and
 * start folder and give back narrow strings.
 */
#include "framework/qt_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/application.h"
#include "framework/local_file_url.h"
#include "framework/text_codec.h"
#include "framework/window.h"
#include "platform/path.h"

namespace fw {
namespace {

// With no owner, the main window stands in. When there is no widget, the active window is used,
// which may be null.
QWidget* OwnerWidget(CWnd* owner) {
    if (!owner && AfxGetApp()) owner = AfxGetApp()->m_pMainWnd;
    QWidget* widget = owner ? owner->GetWidget() : nullptr;
    return widget ? widget->window() : QApplication::activeWindow();
}

// An empty folder starts at the working directory; any other folder is made native first.
QString StartFolder(const std::string& folder) {
    return FromAnsi(folder.empty() ? platform::CurrentDirectory() : platform::NativePath(folder));
}

QMessageBox::Icon IconOf(UINT type) {
    // Only the icon bits are compared, so button bits in type do not matter; an icon outside these
    // four gives none.
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// One button of a message box: the ID it answers, its label, and the role Qt uses to place it.
struct ButtonSpec {
    int answer;
    const char* text;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> ButtonsOf(UINT type) {
    // Any type not listed, MB_OK included, gets a single OK button. In both message paths the
    // first entry becomes the default button.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "Annuleren", QMessageBox::RejectRole}};
    case MB_YESNO:
        return {{IDYES, "Ja", QMessageBox::YesRole}, {IDNO, "Nee", QMessageBox::NoRole}};
    case MB_YESNOCANCEL:
        return {{IDYES, "Ja", QMessageBox::YesRole}, {IDNO, "Nee", QMessageBox::NoRole},
                {IDCANCEL, "Annuleren", QMessageBox::RejectRole}};
    default:
        return {{IDOK, "OK", QMessageBox::AcceptRole}};
    }
}

// A text with more lines than this is shown in a box that scrolls.
constexpr int kMaxPlainMessageLines = 20;

bool NeedsScrolling(const std::string& text) {
    // A text with 20 newlines scrolls and one with 19 does not; a trailing newline counts like any
    // other.
    return std::count(text.begin(), text.end(), '\n') >= kMaxPlainMessageLines;
}

// What the box answers when it is closed without a button.
int ClosedAnswer(const std::vector<ButtonSpec>& choices) {
    // A single-button box answers IDOK when closed; a box with two or three buttons answers
    // IDCANCEL.
    return choices.size() == 1 ? IDOK : IDCANCEL;
}

// QDialogButtonBox places buttons by its own roles, so each message-box role is carried over;
// unlisted roles count as accept.
QDialogButtonBox::ButtonRole DialogRole(QMessageBox::ButtonRole role) {
    switch (role) {
    case QMessageBox::RejectRole: return QDialogButtonBox::RejectRole;
    case QMessageBox::YesRole: return QDialogButtonBox::YesRole;
    case QMessageBox::NoRole: return QDialogButtonBox::NoRole;
    default: return QDialogButtonBox::AcceptRole;
    }
}

// The message box for long texts: the same icon and buttons, the text in a read-only field
// that scrolls.
int ScrollingMessage(const std::string& text, const std::string& caption, UINT type) {
    QDialog dialog(OwnerWidget(nullptr));
    dialog.setWindowTitle(FromAnsi(caption));
    auto* body = new QHBoxLayout;
    const QMessageBox::Icon icon = IconOf(type);
    if (icon != QMessageBox::NoIcon) {
        auto* picture = new QLabel(&dialog);
        const QStyle::StandardPixmap standard =
            icon == QMessageBox::Critical  ? QStyle::SP_MessageBoxCritical
            : icon == QMessageBox::Question ? QStyle::SP_MessageBoxQuestion
            : icon == QMessageBox::Warning  ? QStyle::SP_MessageBoxWarning
                                            : QStyle::SP_MessageBoxInformation;
        picture->setPixmap(dialog.style()->standardIcon(standard).pixmap(32, 32));
        body->addWidget(picture, 0, Qt::AlignTop);
    }
    auto* field = new QPlainTextEdit(FromAnsi(text), &dialog);
    field->setReadOnly(true);
    field->setMinimumSize(480, 320);
    body->addWidget(field);

    const std::vector<ButtonSpec> choices = ButtonsOf(type);
    auto* buttons = new QDialogButtonBox(&dialog);
    // answer starts at the close answer and changes only on a click, so closing by Escape or by
    // the frame still returns a value.
    int answer = ClosedAnswer(choices);
    for (const ButtonSpec& choice : choices) {
        QPushButton* button = buttons->addButton(QString::fromUtf8(choice.text), DialogRole(choice.role));
        // Each click records its own answer before accepting. dialog and answer are locals that
        // outlive exec, so capturing them by reference holds while the dialog runs.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, choice] {
            answer = choice.answer;
            dialog.accept();
        });
        if (&choice == &choices.front()) button->setDefault(true);
    }
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(body);
    layout->addWidget(buttons);
    dialog.exec();
    return answer;
}

}  // namespace

// Turns "Text (*.txt)|*.txt|All Files (*.*)|*.*||" into "Text (*.txt);;All Files (*)". The name
// loses its own bracket part unless it starts with one, and the patterns are rebuilt with spaces
// for ';' and "*" for "*.*". Reading stops at an empty name or at a name with no pattern part, so
// the trailing "||" ends the list.
QString QtFileFilter(const std::string& filter) {
    QStringList parts = FromAnsi(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString name = parts[i];
        int bracket = name.indexOf(QLatin1Char('('));
        if (bracket > 0) name = name.left(bracket).trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

int QtPrompts::Message(const std::string& text, const std::string& caption, UINT type) {
    // For short texts, the buttons from ButtonsOf are added in order, and the index of the clicked
    // one selects its answer.
    if (NeedsScrolling(text)) return ScrollingMessage(text, caption, type);
    QMessageBox box(IconOf(type), FromAnsi(caption), FromAnsi(text), QMessageBox::NoButton,
                    OwnerWidget(nullptr));
    std::vector<ButtonSpec> choices = ButtonsOf(type);
    std::vector<QAbstractButton*> buttons;
    for (const ButtonSpec& choice : choices) {
        buttons.push_back(box.addButton(QString::fromUtf8(choice.text), choice.role));
    }
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) return choices[i].answer;
    }
    // When no added button is recorded as clicked, none matches and the close answer is returned.
    return ClosedAnswer(choices);
}

std::vector<std::string> QtPrompts::OpenFiles(const FileDialogRequest& request) {
    QWidget* owner = OwnerWidget(request.owner);
    QString title = FromAnsi(request.title);
    QString filter = QtFileFilter(request.filter);
    // As URLs, which keep the bytes of a file name that is not valid UTF-8.
    const QUrl folder = QUrl::fromLocalFile(StartFolder(request.folder));
    QList<QUrl> chosen;
    // On cancel, the single-file dialog gives an empty URL that is not added, so both branches
    // leave chosen empty.
    if (request.multiple) {
        chosen = QFileDialog::getOpenFileUrls(owner, title, folder, filter);
    } else if (QUrl file = QFileDialog::getOpenFileUrl(owner, title, folder, filter);
               !file.isEmpty()) {
        chosen.push_back(file);
    }
    std::vector<std::string> files;
    for (const QUrl& file : chosen) {
        // Non-local URLs are dropped; LocalFilePath turns each local one into a path.
        if (file.isLocalFile()) files.push_back(LocalFilePath(file));
    }
    return files;
}

std::string QtPrompts::SaveFile(const FileDialogRequest& request) {
    QFileDialog dialog(OwnerWidget(request.owner), FromAnsi(request.title),
                       StartFolder(request.folder), QtFileFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is given without the pattern prefix: "*.txt" becomes "txt", and a plain "txt"
    // stays as it is.
    dialog.setDefaultSuffix(FromAnsi(request.defaultExtension).remove(QStringLiteral("*.")));
    if (!request.fileName.empty()) dialog.selectFile(FromAnsi(request.fileName));
    // Cancelling, or accepting with nothing selected, gives the empty string the interface uses
    // for cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
    return ToAnsi(dialog.selectedFiles().front());
}

std::string QtPrompts::BrowseFolder(const FolderBrowseRequest& request) {
    QFileDialog dialog(OwnerWidget(request.owner), FromAnsi(request.title), StartFolder(request.folder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // Both the highlighted entry and each folder entered report a change. The start folder is
    // reported at once, so the listener begins with the dialog's first folder.
    if (request.selectionChanged) {
        QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog,
                         [&request](const QString& path) { request.selectionChanged(ToAnsi(path)); });
        QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                         [&request](const QString& path) { request.selectionChanged(ToAnsi(path)); });
        request.selectionChanged(ToAnsi(StartFolder(request.folder)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
    return ToAnsi(dialog.selectedFiles().front());
}

}  // namespace fw
