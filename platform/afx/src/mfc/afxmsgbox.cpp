// AfxMessageBox, the message box behind CException::ReportError, and MFC's
// own strings (the prompts of data exchange), which live in afx's resources
// as MFC's live in its library, behind the modules' own.
//
// The prompts are those of the Chinese MFC: "请输入一个整数。" for a number
// that does not read as an integer, and so on.
#include "afxwin.h"
#include "mfc_internal.h"

namespace {

void fillMfcStrings(vaelmor::afx::ResourceTable& rc) {
    rc.string(AFX_IDP_PARSE_INT, "请输入一个整数。");
    rc.string(AFX_IDP_PARSE_REAL, "请输入一个数字。");
    rc.string(AFX_IDP_PARSE_INT_RANGE, "请输入一个介于 %1 和 %2 之间的整数。");
    rc.string(AFX_IDP_PARSE_REAL_RANGE, "请输入一个介于 %1 和 %2 之间的数字。");
    rc.string(AFX_IDP_PARSE_STRING_SIZE, "请输入不超过 %1 个字符。");
    rc.string(AFX_IDP_PARSE_RADIO_BUTTON, "请选择一个按钮。");
    rc.string(AFX_IDP_PARSE_BYTE, "请输入一个介于 0 和 255 之间的整数。");
    rc.string(AFX_IDP_PARSE_UINT, "请输入一个正整数。");
    rc.string(AFX_IDP_PARSE_DATETIME, "请输入日期和/或时间。");
    rc.string(AFX_IDP_PARSE_CURRENCY, "请输入货币金额。");
    rc.string(AFX_IDP_INTERNAL_FAILURE, "内部应用程序错误。");
    rc.string(AFX_IDP_COMMAND_FAILURE, "试图执行系统命令时失败。");
}

int showForException(LPCSTR text, UINT type) { return AfxMessageBox(text, type); }

struct Install {
    Install() {
        vaelmor::afx::addModuleResources(vaelmor::afx::afxModule(), fillMfcStrings);
        AfxSetMessageBoxHandler(showForException);
    }
} install;

}  // namespace

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
    CWinApp* app = AfxGetApp();
    if (app) return app->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBoxA(nullptr, lpszText, nullptr, nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString text;
    if (!text.LoadString(nIDPrompt)) text.Format("(字符串资源 %u 不存在)", nIDPrompt);
    if (nIDHelp == (UINT)-1) nIDHelp = nIDPrompt;
    return AfxMessageBox(text, nType, nIDHelp);
}
