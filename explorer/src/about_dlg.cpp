/*
 * Constructs the about box from the IDD_ABOUTBOX dialog template.
 */
#include "about_dlg.h"

#include "resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
