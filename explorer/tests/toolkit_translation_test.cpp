// The toolkit's own dialogs in Dutch when its translation is there, English without it; the
// program's own texts stay as they are either way.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>

#include "app/nuv_app.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "framework/qt_prompts.h"
#include "framework/toolkit_translation.h"
#include "operations/project/project_state.h"

namespace {

// What a dialog shows: its title and the texts of its visible, non-empty buttons and labels, each
// list in the order findChildren returns them.
struct ShownTexts {
    QString title;
    QStringList buttons;
    QStringList labels;
};

// Hidden and empty widgets are skipped, so an exact compare of the lists sees only what the user
// sees.
ShownTexts TextsOf(QWidget* dialog) {
    ShownTexts texts;
    texts.title = dialog->windowTitle();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) texts.buttons << button->text();
    }
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) texts.labels << label->text();
    }
    return texts;
}

// Reads the dialog that show puts up, then closes it as cancelled.
ShownTexts Inspect(const std::function<void()>& show) {
    ShownTexts texts;
    // The zero-delay timer fires only once show() runs the dialog's modal loop. Inside that loop
    // it reads the active modal dialog and rejects it, so show() returns. If no dialog is modal,
    // texts stay empty.
    QTimer::singleShot(0, [&texts] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        texts = TextsOf(dialog);
        dialog->reject();
    });
    show();
    return texts;
}

// A request that differs from the default only in asking for several files, so the "open files"
// case differs from the single "open file" case.
fw::FileDialogRequest Multiple() {
    fw::FileDialogRequest request;
    request.multiple = true;
    return request;
}

class ToolkitTranslationTest : public ExplorerTest {
protected:
    // The toolkit's Dutch translation, installed until the test ends.
    void InstallDutch() {
        // The unique_ptr owns the installed translator until the fixture is destroyed. The call
        // returns null when the folder has no qtbase_nl.qm, which the assert turns into a failed
        // test.
        m_translator.reset(fw::InstallToolkitTranslation(fw::ToolkitTranslationsFolder()));
        ASSERT_NE(m_translator, nullptr)
            << "no qtbase_nl.qm in " << fw::ToolkitTranslationsFolder().toStdString()
            << " (scripts/deps.sh installs qt6-translations-l10n)";
    }

    fw::QtPrompts qt;

private:
    std::unique_ptr<QTranslator> m_translator;
};

TEST_F(ToolkitTranslationTest, TheProgramsFileDialogsAndFolderBrowserSpeakDutch) {
    InstallDutch();
    struct Case {
        const char* dialog;
        std::function<void(fw::QtPrompts&)> show;
        QString title;
        QStringList buttons;
        QString nameLabel;
    } cases[] = {
        {"open files",
         [](fw::QtPrompts& qt) { qt.OpenFiles(Multiple()); },
         "Openen",
         {"&Openen", "Annuleren"},
         "Bestands&naam:"},
        {"open file",
         [](fw::QtPrompts& qt) { qt.OpenFiles({}); },
         "Openen",
         {"&Openen", "Annuleren"},
         "Bestands&naam:"},
        {"save",
         [](fw::QtPrompts& qt) { qt.SaveFile({}); },
         "Opslaan als",
         {"Op&slaan", "Annuleren"},
         "Bestands&naam:"},
        {"folder",
         [](fw::QtPrompts& qt) { qt.BrowseFolder({}); },
         "Map zoeken",
         {"&Kiezen", "Annuleren"},
         "Map:"},
    };
    // Each case opens one real dialog and checks its title, the exact button list in order, the
    // "Zoeken in:" label and the case's own name label.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const ShownTexts shown = Inspect([&] { c.show(qt); });
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.buttons, c.buttons);
        // On failure, all shown labels are printed joined by '|'.
        EXPECT_TRUE(shown.labels.contains("Zoeken in:")) << shown.labels.join('|').toStdString();
        EXPECT_TRUE(shown.labels.contains(c.nameLabel)) << shown.labels.join('|').toStdString();
    }
}

// The message boxes name their buttons themselves; the translation leaves those names alone.
TEST_F(ToolkitTranslationTest, MessageBoxesKeepTheirOwnButtonTexts) {
    InstallDutch();
    struct Case {
        UINT type;
        QStringList buttons;
    } cases[] = {
        {MB_OK, {"OK"}},
        {MB_OKCANCEL, {"OK", "Annuleren"}},
        {MB_YESNO, {"Ja", "Nee"}},
        {MB_YESNOCANCEL, {"Ja", "Nee", "Annuleren"}},
    };
    for (const Case& c : cases) {
        const ShownTexts shown = Inspect([&] { qt.Message("Doorgaan?", "Vraag", c.type); });
        EXPECT_EQ(shown.buttons, c.buttons) << c.type;
        // The message text must be the only visible label.
        EXPECT_EQ(shown.labels, QStringList{"Doorgaan?"}) << c.type;
    }
}

// What the save dialog asks when the chosen file exists, answered with its yes button.
struct ReplaceQuestion {
    QString text;
    QStringList buttons;
    std::string chosen;
};

ReplaceQuestion SaveOverExisting(fw::QtPrompts& qt, const std::string& folder,
                                 const std::string& name) {
    ReplaceQuestion question;
    // Two nested timers. The outer one runs in the file dialog's modal loop, schedules the inner
    // one and then calls accept. Because the file exists, accept opens the replace box in a loop
    // of its own. The inner timer fires there, reads the box and clicks Yes, so SaveFile returns
    // the chosen path. With no box modal, it rejects the file dialog.
    QTimer::singleShot(0, [&question] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        QTimer::singleShot(0, [&question, dialog] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                dialog->reject();
                return;
            }
            question.text = box->text();
            question.buttons = TextsOf(box).buttons;
            box->button(QMessageBox::Yes)->click();
        });
        // A direct connection makes accept run now, inside this callback, so the inner timer fires
        // within the box's loop.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    fw::FileDialogRequest request;
    request.fileName = name;
    request.folder = folder;
    question.chosen = qt.SaveFile(request);
    return question;
}

TEST_F(ToolkitTranslationTest, TheSaveDialogAsksInDutchWhetherToReplaceAFile) {
    // The file must exist before the save for the replace question to appear.
    Write("kopie.pdf", "er stond al iets");
    InstallDutch();
    const ReplaceQuestion question = SaveOverExisting(qt, Path(""), "kopie.pdf");
    EXPECT_EQ(question.text, "kopie.pdf bestaat al.\nWilt u het vervangen?");
    // Unlike the message boxes' own buttons, these come from the toolkit and so are translated,
    // with accelerators.
    EXPECT_EQ(question.buttons, (QStringList{"&Ja", "&Nee"}));
    EXPECT_EQ(question.chosen, Path("kopie.pdf"));
}

// A missing translation is no error: the program starts and the toolkit speaks English.
TEST_F(ToolkitTranslationTest, WithoutTheTranslationTheProgramStartsInEnglishDialogs) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The empty folder has no translation file, so nothing is installed and the dialogs that
    // follow stay in English.
    EXPECT_EQ(fw::InstallToolkitTranslation(empty.path()), nullptr);

    columnsBuilt = true;  // the project counts as open: the open has tests of its own
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_EQ(theApp.m_pMainWnd, pMainFrame);
    EXPECT_TRUE(pMainFrame->GetWidget()->isVisible());

    // The same save dialog as in the Dutch test, now with the toolkit's English texts.
    const ShownTexts shown = Inspect([this] { qt.SaveFile({}); });
    EXPECT_EQ(shown.title, "Save As");
    EXPECT_EQ(shown.buttons, (QStringList{"&Save", "Cancel"}));
    Write("kopie.pdf", "er stond al iets");
    EXPECT_EQ(SaveOverExisting(qt, Path(""), "kopie.pdf").text,
              "kopie.pdf already exists.\nDo you want to replace it?");
}

}  // namespace
