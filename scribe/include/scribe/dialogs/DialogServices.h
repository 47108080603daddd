// What the text tools' dialogs share: handing the input focus back to the
// host, starting a sub-command the way a palette does (the host window
// made active and given the focus, the running command cancelled, the
// sub-command typed), the help topics of "RE.VEV", and tool tips from the
// string table, and the word a dialog says when a file of its own could not
// be saved.
#pragma once

#include <afxwin.h>

// The host's main window gets the input focus.
void FocusHostWindow();
// With a drawing open: the host window active and focused, the running
// command cancelled, the command typed; nothing without a drawing.
void StartSubCommand(const char* command);
// Opens the topic ("书写汉字/文字书写编辑.html#放置和编辑") of the help file
// "RE.VEV" in the root folder.
void OpenHelpTopic(CWnd* caller, const char* topic);
// A TTN_NEEDTEXT answer: the part after "\n" of the string resource whose
// id is the control's (or the toolbar button's) id; TRUE.
BOOL ToolTipFromStringTable(NMHDR* header, LRESULT* result);
// Says, in a message box over the dialog, that the file (what it is, "词组文件",
// and its path) could not be saved and that the file on disk is as it was,
// with the reason the last error gives (a full disk, a file that may not be
// written); the dialog keeps what was being saved. Call it right after the
// failed write, while the last error still says why.
void ReportFailedSave(CWnd* dialog, const char* what, const CString& path);
