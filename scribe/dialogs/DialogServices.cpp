// What the text tools' dialogs share; see DialogServices.h.
#include "scribe/dialogs/DialogServices.h"

#include <afxcmn.h>

#include <cstring>
#include <string_view>

#include "htmlhelp.h"
#include "odre.h"
#include "scribe/input/CommandInput.h"
#include "scribe/module/TextModule.h"
#include "sds.h"
#include "vaelmor/codepage.h"
#include "winerror.h"

void FocusHostWindow() {
    if (HWND host = sds_getmainhwnd()) ::SetFocus(host);
}

// Does nothing without an open drawing. The cancel must go before the send, or a command still
// running could take the new text as its own input.
void StartSubCommand(const char* command) {
    if (!odreGetDatabase()) return;
    if (HWND host = sds_getmainhwnd()) {
        ::SetActiveWindow(host);
        ::SetFocus(host);
    }
    CancelHostCommand();
    SendHostCommand(command);
}

void OpenHelpTopic(CWnd* caller, const char* topic) {
    // The root folder must already end in a separator, since none is added here; "::/" divides the
    // help file from the page inside it.
    const CString file = TextModule().globals.rootFolder + "RE.VEV::/" + topic;
    HtmlHelpA(caller ? caller->GetSafeHwnd() : nullptr, file, HH_DISPLAY_TOPIC, 0);
}

BOOL ToolTipFromStringTable(NMHDR* header, LRESULT* result) {
    auto* tip = (TOOLTIPTEXTA*)header;
    UINT id = (UINT)header->idFrom;
    // With this flag idFrom holds the control's window handle, not its ID.
    if (tip->uFlags & TTF_IDISHWND) id = (UINT)::GetDlgCtrlID((HWND)header->idFrom);
    CString text;
    if (id && text.LoadString(id)) {
        // Only the part after the first line break is shown: "Open a file\nOpen" gives "Open".
        const int cut = text.Find('\n');
        if (cut >= 0) text = text.Mid(cut + 1);
        // Cut at a whole character, so that a long tip never ends in half of one.
        const size_t length = vaelmor::gbkCutLength(std::string_view(text, (size_t)text.GetLength()), sizeof tip->szText - 1);
        memcpy(tip->szText, (LPCSTR)text, length);
        tip->szText[length] = '\0';
        tip->lpszText = tip->szText;
    }
    // Reported as handled even when no string was found; the tip's text then stays as it came.
    if (result) *result = 0;
    return TRUE;
}

void ReportFailedSave(CWnd* dialog, const char* what, const CString& path) {
    // Read before any other call can overwrite it, so callers must come here straight after the
    // failed save.
    const DWORD error = ::GetLastError();
    const char* reason = "请检查磁盘空间和文件是否只读。";
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) reason = "磁盘空间不足，请腾出空间后再保存。";
    else if (error == ERROR_ACCESS_DENIED) reason = "文件或它所在的文件夹不允许写入。";
    CString text;
    text.Format("%s %s 保存失败！原文件未被改动。\n%s", what, (LPCSTR)path, reason);
    ::MessageBox(dialog ? dialog->GetSafeHwnd() : nullptr, text, "Vaelmor软件", MB_OK | MB_ICONSTOP);
}
