#pragma once
// A user's input to a dialog's controls: clicks on buttons and check boxes, typing into edits,
// choosing in combo boxes, the Escape key.
#include <QString>

#include "framework/win_types.h"

class CWnd;

// A mouse click on the control id, near its left edge where a check box has its mark.
void ClickControl(CWnd& dialog, UINT id);
// The text of the edit id replaced by typing text.
void TypeInto(CWnd& dialog, UINT id, const QString& text);
// The entry index of the combo box id chosen.
void ChooseEntry(CWnd& dialog, UINT id, int index);
void PressEscape(CWnd& dialog);
