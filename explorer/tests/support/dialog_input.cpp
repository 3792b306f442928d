/*
 * Drives a dialog's controls through QTest events on the Qt widgets behind the framework's
 * controls; ChooseEntry instead sets the combo box's index directly. Each helper finds its control
 * by id, and when none is bound it fails the test and returns at once.
 */
#include "dialog_input.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "framework/combo_box.h"
#include "framework/controls.h"
#include "framework/edit.h"

void ClickControl(CWnd& dialog, UINT id) {
    CWnd* control = dialog.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    QWidget* widget = control->GetWidget();
    // The click lands 6 pixels from the left edge, halfway down; for a widget 20 pixels high that
    // is the point (6, 10).
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
}

void TypeInto(CWnd& dialog, UINT id, const QString& text) {
    CEdit* edit = fw::BoundControl<CEdit>(&dialog, id);
    ASSERT_NE(edit, nullptr) << id;
    QLineEdit* line = edit->LineEdit();
    // Selecting everything before Delete makes the typed text replace the old text instead of
    // adding to it.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
}

void ChooseEntry(CWnd& dialog, UINT id, int index) {
    CComboBox* combo = fw::BoundControl<CComboBox>(&dialog, id);
    ASSERT_NE(combo, nullptr) << id;
    combo->ComboBox()->setCurrentIndex(index);
}

void PressEscape(CWnd& dialog) {
    QTest::keyClick(dialog.GetWidget(), Qt::Key_Escape);
}
