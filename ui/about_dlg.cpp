/*
 * Opens the IDD_ABOUTBOX dialog template and leaves its behaviour to CDialog.
 */
#include "ui/about_dlg.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
