// HTML Help, as the suite's dialogs call it on F1: the help viewer is not
// there, so a request prints the file and topic it would show on the
// console (as WinHelp does) and the dialog goes on.
#pragma once

#include "vaelmor/afx/winwindow.h"

#define HH_DISPLAY_TOPIC 0x0000
#define HH_HELP_FINDER 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_DISPLAY_SEARCH 0x0003
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012

extern "C" {
// pszFile is the help file, with "::/" and a topic behind it or not; for
// HH_DISPLAY_TOPIC dwData may point to the topic instead, and for
// HH_HELP_CONTEXT it is the context number. Returns the window the topic
// would show in (the desktop's here), null for HH_CLOSE_ALL.
HWND WINAPI HtmlHelpA(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);
HWND WINAPI HtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);
}
