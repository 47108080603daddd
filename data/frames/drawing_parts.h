// The pieces the library writers draw with: a text style, a named block
// with its display comment, a closed rectangle and a line, each added to
// the drawing or block given and returned for its properties.
#pragma once

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "DbPolyline.h"

namespace frames {

// The text style of that name, made with the fonts and width factor given
// unless the drawing has it already.
OdDbObjectId textStyle(OdDbDatabase* db, const char* name, const char* font, const char* bigFont, double xScale);
OdDbBlockTableRecordPtr newBlock(OdDbDatabase* db, const char* name, const char* comments);
OdDbPolylinePtr rectangle(OdDbBlockTableRecord* owner, double x0, double y0, double x1, double y1);
OdDbLinePtr line(OdDbBlockTableRecord* owner, double x0, double y0, double x1, double y1);

}  // namespace frames
