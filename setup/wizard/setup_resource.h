// The resource ids of the installer: the pictures of the pages and of the
// banner, the agreement's rich text, the five pages of the wizard, the
// progress window and their controls, and the message that sets the
// banner's header text.
#pragma once

#define IDB_PAGE_PICTURE 129    // the picture down the left of the welcome and agreement pages
#define IDB_BANNER 135          // the icon at the right of the banner, 49 x 49
#define IDR_AGREEMENT 31104     // the agreement, a resource of type "RTF"

#define IDD_USRMNG 131          // the last page: the installation and its completion text
#define IDD_STAT 132            // the destination page
#define IDD_COPYRIGHT 133       // the agreement page
#define IDD_PROGRESS 134        // the progress window
#define IDD_SEL 135             // the welcome page
#define IDD_USERINFO 136        // the user information page

#define IDC_BROWSE 1000         // 浏览
#define IDC_FOLDER 1002         // the installation folder
#define IDC_AGREE 1005          // 我同意
#define IDC_PROGRESS_BAR 1006
#define IDC_STATUS 1007         // the progress window's status, the last page's completion text
#define IDC_WELCOME 1012        // 欢迎使用Vaelmor大型工程设计软件
#define IDC_WELCOME_TEXT 1013   // the welcome page's line about the software
#define IDC_AGREEMENT 1013      // the agreement page's rich edit
#define IDC_USER_NAME 1014
#define IDC_COMPANY_NAME 1015
#define IDC_USER_PROMPT 1016

// Sent to the wizard with the address of a header text in lParam.
#define WM_SETHEADERTEXT 2023
