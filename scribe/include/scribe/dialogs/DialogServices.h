// What the text tools' dialogs share: handing the input focus back to the
// host, starting a sub-command the way a palette does (the host window
// made active and given the focus, the running command cancelled, the
// sub-command typed), the help topics of "RE.VEV", and tool tips from the
// string table.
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
