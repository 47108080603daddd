// The pieces of the table-block builder (KpMTbStyle::CreatTbBlock): one
// cell's content, the table's text style, the rows of a page and the
// append of a new entity to the table's block.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbBlockTableRecord.h"
#include "DbEntity.h"
#include "GeExtents3d.h"
#include "KpStTable.h"

// The gap between the pages of a table, in drawing units.
const double kPageGap = 50.0;

// What WriteTableCell needs of one cell.
struct TableCell {
    OdGePoint3d centre;
    OdDbObjectId textStyle;
    OdDbObjectId textLayer;
    int color = 256;
    CString text;                 // a text, or "@" and the name of a block of the drawing
    CString alignment;            // holding "左" left, "右" right, else centred
    OdGeExtents3d box;
    double textWidth = 0, textHeight = 0, textHeightE = 0;
    double rowHeight = 0, columnWidth = 0;
    OdDbBlockTableRecord* record = nullptr;
    double scaleRatio = 0.01;     // condition-drawing scale / plot scale
    double archScale = 1.0;       // the condition-drawing scale
    int language = 1;
};

// Writes a cell's text (WriteCellText) or the block it names, centred and
// scaled to fit; ids gets what was written. 1 when something was written.
int WriteTableCell(OdDbObjectIdArray& ids, TableCell cell);
// The table's text style in the current drawing, made or brought to the
// fonts given (an SHX font with its big font, else a Windows typeface);
// null when it cannot be had.
OdDbObjectId SetupTableTextStyle(CString name, CString font, CString bigFont, double widthFactor, int charSet,
                                 int pitchFamily);
// The number of row frames a page of that size draws: its rows, and one
// empty frame more on the page that holds the last row.
int PageFrameCount(int rowCount, int page, int rowsPerPage);
// The pages of rowCount rows, rowsPerPage a page (0 for no rows).
int PageCount(int rowCount, int rowsPerPage);
// The rows of one page into out; the number of row frames to draw.
int GetPageRows(CStringArray& out, const CStringArray& lines, int page, int rowsPerPage);
int GetPageRowTable(KpStTable& out, KpStTable& table, int page, int rowsPerPage);
// Appends a new entity to a block record: 1 when it got an id.
int AppendToBlock(OdDbObjectId& out, OdDbBlockTableRecord* record, OdDbEntity* entity);
