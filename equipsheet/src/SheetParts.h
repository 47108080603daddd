// The pieces of writing a table into a workbook: cell references, the
// copy of the workbook template, the state of a workbook file, a cell
// text in English, and where a composed row goes on the sheet.
#pragma once

#include <afx.h>

// The reference of a cell, row from 1 and column from 0 ("A12", "AB5");
// "" for a column outside 0 to 256.
CString ExcelCellName(int row, int column);
// Copies the template over the target, making the target's folders: 1
// copied (or the user chose to go on with the target as it is), 0 without
// a source, -1 when the user gave up on a target in use.
int CopyTemplateFile(CString source, CString target);
// -1 empty path, 0 free, 1 in use by another program, 2 missing, 3 read-only.
int GetFileState(CString path);
// The cell text with its Chinese runs put into English through the word
// list of the registry's KPWORDSFILE, the runs joined.
CString EnglishCellText(const CString& text);
// The last row of a worksheet.
inline constexpr long long kLastSheetRow = 1048576;
// The sheet row of composed row k: the start row s, p rows a page (at
// least 1) and b free rows between two pages. Worked out wide, so that a
// style's large numbers give a row past the sheet, never a wrapped one.
long long SheetRowOf(int k, int startRow, int rowsPerPage, int pageBreakRows);
