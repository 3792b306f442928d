#pragma once
// The about box: the program's version; OK, Enter and Escape close it.
#include "framework/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
