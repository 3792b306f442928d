/*
 * Constructs the about box from the IDD_ABOUTBOX dialog template.
 */
#include "app/about_dlg.h"

#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
