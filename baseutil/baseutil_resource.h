// The ids of the base utility library's own resources: the multi-drawing
// dialog with its controls, and the library's icon.
#pragma once

#define IDD_DLG_SELFILES 5511

#define IDC_COMBO_FILETYPE 200
#define IDC_BUTTON_ADD 201
#define IDC_EDIT_PATH 1000
#define IDC_TREE_PATH 1001
#define IDC_LIST_FILES 1003
#define IDC_BUTTON_OK 1004
#define IDC_LIST_SELFILES 1005
#define IDC_BUTTON_CANCEL 1007
#define IDC_STATIC_TYPE 4000
#define IDC_GROUP_FILES 4001
#define IDC_GROUP_TREE 4002
#define IDC_GROUP_SELFILES 4003
#define IDC_BUTTON_DELETE 4004

#define IDI_KP_ICON "KP_ICON"
