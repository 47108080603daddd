// KPGnTb: the table style dialog and the table edit dialog opened for the
// library's callers.
#include <afxwin.h>

#include "AcEdCommandLine.h"
#include "CDlgEditTable.h"
#include "CDlgTableStyle.h"
#include "KPGnTb.h"
#include "acadutil_resources_switch.h"
#include "acadutil_tables.h"

// Opens the two table dialogs, each with a ResourceSwitch held until the call returns. The style
// dialog is modal and its results reach the caller's variables only after OK. The edit dialog is
// modeless: it takes the rows, style and scale before its window is created and stays open after
// the call has returned.
void KPGnTb::DlgDefineTableStyle(KpStTableSyl& style, CString& styleName, CString styleFile) {
    acadutil::ResourceSwitch resources;
    CDlgTableStyle dialog(nullptr);
    dialog.m_strStyleFile = styleFile;
    dialog.m_strStyleName = styleName;
    if (dialog.DoModal() != IDOK) return;
    styleName = dialog.m_strStyleName;
    style = dialog.m_style;
}

int KPGnTb::OpenEditTbDlg(CString styleFile, CString styleName, CStringArray& rows, double scale) {
    KpStTableSyl style;
    style.readDataFromFile(styleFile, styleName);
    if (acadutil::tableStyleRefused(style)) return 0;
    return OpenEditTbDlg(style, rows, scale);
}

int KPGnTb::OpenEditTbDlg(KpStTableSyl& style, CStringArray& rows, double scale) {
    acadutil::ResourceSwitch resources;
    CWnd* frame = acedGetAcadFrame();
    if (!frame || !frame->m_hWnd) {
        acutPrintf("Unable to locate AutoCAD parent window.");
        return 0;
    }
    // On the heap because the modeless window outlives this call; it is deleted here only when its
    // window could not be created.
    auto* dialog = new CDlgEditTable(frame);
    dialog->SetTableData(style, rows, scale);
    if (!dialog->Create(IDD_EDIT_TABLE, frame)) {
        delete dialog;
        return 0;
    }
    dialog->ShowWindow(SW_SHOW);
    return 1;
}
