// KpMTbStyle's entry points that edit and list styles: the style dialog,
// the style check of OpenEditTbDlg and the style names of a table use.
#include <afxwin.h>

#include "KpMTbEnv.h"
#include "KpMTbStyleDlg.h"
#include "LibraryMessages.h"
#include "equiplist/KpMTbStyle.h"
#include "sds.h"
#include "winbase.h"

KpMTbStyle::KpMTbStyle() = default;
KpMTbStyle::KpMTbStyle(const KpMTbStyle&) = default;
KpMTbStyle::~KpMTbStyle() = default;

int KpMTbStyle::DlgDefineTableStyle(KpStMTb& style, CString styleFile, CString styleClass, CString styleName) {
    // The library's own resources come first: other modules of the host
    // use the same ids for dialogs of their own (201 is frametool's too).
    const HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(vaelmor::thisModule());
    {
        KpMTbStyleDlg dialog(CWnd::FromHandle(sds_getmainhwnd()));
        dialog.SetPaths(styleFile, styleClass, styleName);
        dialog.DoModal();
        style = dialog.Style();
    }
    if (saved) AfxSetResourceHandle(saved);
    return style.IsValid();
}

int KpMTbStyle::OpenEditTbDlg(CStringArray&, CString styleFile, CString styleClass, CString styleName, OdDbObjectId,
                              OdDbObjectId, double) {
    KpStMTb style;
    if (style.ReadStyleDataFromFile(styleFile, styleClass, styleName)) return 1;
    CString text;
    text.Format("样式内容读取错误 !请检查[配置文件:%s,样式:%s,模板库:%s]是否正确!", styleFile.GetString(),
                styleName.GetString(), TheMTbEnv().GetTempletFilePath(styleFile).GetString());
    equiplist::ShowMessage(text);
    return 0;
}

int KpMTbStyle::OpenEditTbDlg(CStringArray&, KpStMTb&, CString, CString, OdDbObjectId, OdDbObjectId, double) {
    return 1;
}

int KpMTbStyle::GetStyleName(CStringArray& names, CString styleFile, CString styleClass, int use) {
    return KpStMTb::ReadSytleNameFromFile(names, styleFile, styleClass, use);
}
