// The property sheet's messages, button flags and ids that the suite uses:
// the wizard buttons a page sets (PSM_SETWIZBUTTONS, posted to the sheet),
// a button pressed for a page, the page shown, and the ids of the sheet's
// own controls. The sheet itself is the window layer's (platform/afx).
#pragma once

#include "winuser.h"

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETFINISHTEXTA (WM_USER + 115)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

// PSM_SETWIZBUTTONS: the buttons of a wizard that are available.
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

// PSM_PRESSBUTTON.
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// The sheet's header flags.
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_WIZARD 0x00000020
#define PSH_HASHELP 0x00000200

// The ids of the sheet's own controls.
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
#define AFX_IDC_TAB_CONTROL 0x3020

#define PropSheet_SetWizButtons(hDlg, dwFlags) PostMessageA(hDlg, PSM_SETWIZBUTTONS, 0, (LPARAM)(dwFlags))
#define PropSheet_PressButton(hDlg, iButton) PostMessageA(hDlg, PSM_PRESSBUTTON, (WPARAM)(iButton), 0)
#define PropSheet_GetCurrentPageHwnd(hDlg) (HWND) SendMessageA(hDlg, PSM_GETCURRENTPAGEHWND, 0, 0)
#define PropSheet_GetTabControl(hDlg) (HWND) SendMessageA(hDlg, PSM_GETTABCONTROL, 0, 0)

typedef struct _PROPSHEETHEADERA {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    LPCSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
} PROPSHEETHEADERA, PROPSHEETHEADER;

typedef struct _PROPSHEETPAGEA {
    DWORD dwSize;
    DWORD dwFlags;
    LPCSTR pszTemplate;
    LPCSTR pszTitle;
} PROPSHEETPAGEA, PROPSHEETPAGE;
