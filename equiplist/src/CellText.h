// The cell writer of the material tables and the text measuring it needs.
// A cell text is cut into runs of Chinese and of other characters, put into
// English as the table's language asks, fitted into the cell by narrowing
// the characters and lowering the height, and written as one single-line
// text per run. A cell can hold the Chinese text, its English form, or
// both on two lines (language 2: Chinese above, English below).
#pragma once

#include <afx.h>

#include "DbBlockTableRecord.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "GiTextStyle.h"
#include "equiplist/KpStLangText.h"
#include "equiplist/KpStMTBInfo.h"

// The results of WriteCellText besides 0 (written) and the host's code of
// a failed append to model space.
const int kCellRefused = 5;       // no text, sizes too small, no style or layer, no such language
const int kCellBoxEmpty = 22;     // a cell box inverted or without extent
const int kCellNotAppended = 13;  // a text that got no id in the block record

// The texts of one cell: ids gets the ids of the texts written. alignment
// 0 left, 1 centre, 2 right; language 0 English, 1 Chinese, 2 both. The
// texts go into the block record, or into model space without one.
int WriteCellText(OdDbObjectIdArray& ids, OdDbObjectId textStyle, OdDbObjectId layer, int color,
                  const OdGeExtents3d& box, CString text, double chineseHeight, double widthFactor,
                  double englishHeight, int alignment, int language, OdDbBlockTableRecord* record);

// The width of a text in a text style (0 for an empty text).
double MeasureTextWidth(CString text, const OdGiTextStyle& style);
// The width of every run of the line into widths (Chinese runs in the
// Chinese style, the others in the English one); their sum.
double MeasureRunWidths(KpDoubleArray& widths, const KpStLangText& line, const OdGiTextStyle& chinese,
                        const OdGiTextStyle& english);
// The sum of the first count widths.
double SumWidths(const KpDoubleArray& widths, int count);

// An SHX text style whose fonts the host cannot find gets "hzdx.shx" as its
// big font (when it names one) and "txt.shx" as its font. Styles of a
// Windows typeface and shape-file styles are left alone.
void RepairStyleFont(OdDbObjectId textStyle);
// The same for every text style of the current drawing.
void RepairStyleFonts();

// The box of a single-line text by its alignment: 1, or 0 for no text.
int GetTextBox(OdGeExtents3d& box, OdDbText* text);
// The box of a block definition's entities: 0 with the box, 13 when the
// record cannot be had, 14 when no entity gave a box.
int GetBlockContentBox(OdGeExtents3d& box, OdDbObjectId block);
