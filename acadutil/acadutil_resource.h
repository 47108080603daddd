// The ids of acadutil's own resources: the table style dialog (200), the
// table edit dialog (2001) with its input dialog (2002), the value-assign
// dialog (2000) and the multi-drawing dialog (5511). Control ids repeat
// between dialogs, as the templates give them.
#pragma once

// The table style dialog.
#define IDD_TABLE_STYLE 200
#define IDC_TS_STYLE 200
#define IDC_TS_SAVE 201
#define IDC_TS_DELETE 202
#define IDC_TS_OK 203
#define IDC_TS_INSERT_COLUMN 204
#define IDC_TS_HEAD_NAME 207
#define IDC_TS_DELETE_COLUMN 208
#define IDC_TS_HEAD_ROW 209
#define IDC_TS_COLUMN_ROW 210
#define IDC_TS_BODY_ROW 211
#define IDC_TS_TEXT_HEIGHT 212
#define IDC_TS_TEXT_WIDTH 213
#define IDC_TS_PAGE_ROWS 214
#define IDC_TS_TABLE_WIDTH 219
#define IDC_TS_EQUIPMENT 240
#define IDC_TS_MATERIAL 241
#define IDC_TS_CABLE 242
#define IDC_TS_DETAILS 244
#define IDC_TS_UP 245
#define IDC_TS_DOWN 246
#define IDC_TS_ORDINARY 249
#define IDC_TS_A4 250
#define IDC_TS_GRID_PLACE 2006
#define IDC_TS_DETAILS_PANEL 2007
#define IDC_TS_HEAD_ROW_LABEL 2008
#define IDC_TS_COLUMN_ROW_LABEL 2009
#define IDC_TS_BODY_ROW_LABEL 2010
#define IDC_TS_PAGE_ROWS_LABEL 2011
#define IDC_TS_CHINESE 2013
#define IDC_TS_ENGLISH 2014

// The table edit dialog.
#define IDD_EDIT_TABLE 2001
#define IDC_ET_DRAW 2000
#define IDC_ET_EXCEL 2001
#define IDC_ET_DELETE_ROW 2002
#define IDC_ET_DELETE_COLUMN 2003
#define IDC_ET_INSERT_ROW 2004
#define IDC_ET_INSERT_COLUMN 2005
#define IDC_ET_SAVE 2010
#define IDC_ET_READ 2011
#define IDC_ET_GRID_PLACE 2012
#define IDC_ET_HEAD_NAME 2013
#define IDC_ET_COLUMN_LEFT 2014
#define IDC_ET_COLUMN_RIGHT 2015
#define IDC_ET_ROW_UP 2016
#define IDC_ET_ROW_DOWN 2017
#define IDC_ET_UNDO 222
#define IDC_ET_RENUMBER 224

// The input dialog of a new column.
#define IDD_INPUT_DATA 2002
#define IDC_ID_TITLE 2018
#define IDC_ID_WIDTH 2019
#define IDC_ID_OK 2020
#define IDC_ID_CANCEL 2021

// The value-assign dialog.
#define IDD_ASSIGN_VALUE 2000
#define IDC_AV_QUERY 2000
#define IDC_AV_ASSIGN 2001
#define IDC_AV_MATCH 2002
#define IDC_AV_GRID_PLACE 2006

// The grid of the dialogs above.
#define IDC_GRID 5901

// The multi-drawing dialog (baseutil's CDlgSelFiles in its other form).
#define IDD_SELECT_DRAWINGS 5511
