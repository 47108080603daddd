// The resource ids of the text tools: the dialog templates, the toolbars
// of the text window (2755 is both a toolbar and the increment dialog's
// template: resources are kept by type and id), the controls and the
// button commands whose string-table entries hold the tool tips.
#pragma once

// Dialogs and toolbars.
#define IDD_TEXT_WINDOW 2750
#define IDD_FIND_REPLACE 2751
#define IDD_TEXT_PARAMS 2752
#define IDD_TEXT_OPTIONS 2753
#define IDD_PHRASES 2754
#define IDD_INCREMENT 2755
#define IDR_TEXT_TOOLBAR 2755        // the text window's normal toolbar
#define IDR_TEXT_EDIT_TOOLBAR 2756   // its toolbar while a drawing text is edited
#define IDB_FORMATS_SHOWN 2758       // the parameter dialog's fold button, pressed in
#define IDB_FORMATS_FOLDED 2759      // the same, released

// The text window.
#define IDC_TEXT_EDITOR 1017
#define IDC_NO_LINE_BREAK 1071
#define ID_TEXT_PLACE 1030
#define ID_TEXT_DRAG_PLACE 1031
#define ID_TEXT_PICK 1032
#define ID_TEXT_EDIT 1033
#define ID_TEXT_REPLACE 1034
#define ID_TEXT_READ_FILE 1035
#define ID_TEXT_SAVE_FILE 1036
#define ID_TEXT_UNDO 1037
#define ID_TEXT_REDO 1038
#define ID_TEXT_EDIT_OK 1039
#define ID_TEXT_EDIT_CANCEL 1040

// The options dialog.
#define IDC_OPT_FIXED_HEIGHT 1019
#define IDC_OPT_COUNT 1017
#define IDC_OPT_COUNT_SPIN 1026
#define IDC_OPT_COUNT_LABEL 1041
#define IDC_OPT_INCREMENT 1018
#define IDC_OPT_INCREMENT_SPIN 1027
#define IDC_OPT_FIXED_SPACING 1020
#define IDC_OPT_DISTANCE 1021

// The find and replace dialog.
#define IDC_FIND_TEXT 1052
#define IDC_REPLACE_TEXT 1053
#define IDC_MATCH_WORD 1054
#define IDC_MATCH_CASE 1055
#define IDC_SEARCH_TEXTS 1057
#define IDC_SEARCH_ATTRIBUTES 1059
#define IDC_FIND_RESULTS 1061
#define IDC_SHOW_RESULTS 1062
#define IDC_FIND_ALL 1048
#define IDC_FIND_IN_WINDOW 1051
#define IDC_REPLACE_ALL_IN_DRAWING 1060
#define IDC_REPLACE_IN_WINDOW 1063
#define IDC_REPLACE_SELECTED 1049
#define IDC_REPLACE_ALL 1050

// The text parameter dialog.
#define IDC_PARAM_APPLY_STYLE 1047
#define IDC_PARAM_STYLE 1009
#define IDC_PARAM_APPLY_HEIGHT 1020
#define IDC_PARAM_HEIGHT 1002
#define IDC_PARAM_HEIGHT_SPIN 1004
#define IDC_PARAM_APPLY_ENGLISH 1021
#define IDC_PARAM_ENGLISH 1010
#define IDC_PARAM_ENGLISH_SPIN 1011
#define IDC_PARAM_APPLY_ROWS 1029
#define IDC_PARAM_ROWS 1006
#define IDC_PARAM_ROWS_SPIN 1007
#define IDC_PARAM_APPLY_WIDTH 1045
#define IDC_PARAM_WIDTH 1003
#define IDC_PARAM_WIDTH_SPIN 1005
#define IDC_PARAM_APPLY_ALIGN 1046
#define IDC_PARAM_ALIGN 1008
#define IDC_PARAM_TAKE 1000
#define IDC_PARAM_MATCH 1001
#define IDC_PARAM_FOLD 1072
#define IDC_PARAM_SEPARATOR 1073
#define IDC_PARAM_FORMAT_LABEL 1074
#define IDC_PARAM_FORMAT 1012
#define IDC_PARAM_SAVE_FORMAT 1018
#define IDC_PARAM_DELETE_FORMAT 1019

// The phrase dialog.
#define IDC_PHR_FOLDER 1017
#define IDC_PHR_BROWSE 1021
#define IDC_PHR_NEW_CATEGORY 1030
#define IDC_PHR_ADD_CATEGORY 1031
#define IDC_PHR_DELETE_CATEGORY 1032
#define IDC_PHR_CATEGORIES 1026
#define IDC_PHR_PHRASES 1027
#define IDC_PHR_USE_CHINESE 1020
#define IDC_PHR_CHINESE 1018
#define IDC_PHR_USE_ENGLISH 1029
#define IDC_PHR_ENGLISH 1019
#define IDC_PHR_PLACE 1024
#define IDC_PHR_VERTICAL 1028
#define IDC_PHR_FILL_TABLE 1025
#define IDC_PHR_TAKE 1033
#define IDC_PHR_ADD 1022
#define IDC_PHR_DELETE 1023

// The increment dialog.
#define IDC_INC_USE_SPACING 1069
#define IDC_INC_SPACING 1064
#define IDC_INC_USE_COUNT 1070
#define IDC_INC_COUNT 1065
#define IDC_INC_COUNT_SPIN 1067
#define IDC_INC_STEP_LABEL 1071
#define IDC_INC_STEP 1066
#define IDC_INC_STEP_SPIN 1068

// The message every dialog of the module answers with 1.
#define WM_SCRIBE_PING 3333
