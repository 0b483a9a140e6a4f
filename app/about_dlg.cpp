/*
 * Ties the dialog to its template by handing CDialog the resource ID.
 */
#include "app/about_dlg.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
