// The XData fuzz targets' drawing: a new drawing whose objects carry the
// XData an input names, in the DXF form an engineer would recognise. The
// input is lines: "@MODEL", "@LINE", "@TEXT", "@POINT", "@INSERT" or
// "@POLYLINE" choose the object the groups after go on (model space's
// record first); the other lines go in pairs, a group code (1000 to 1071)
// and its value. Every application named is registered in the drawing.
// What the library refuses (an XData list it cannot hold) leaves the
// object as it was, as it would for a module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <afx.h>

#include "DbDatabase.h"
#include "DbObjectId.h"

namespace vaelmor::fuzz {

struct XDataDrawing {
    OdDbDatabasePtr db;
    OdDbObjectId modelSpace;
    std::vector<OdDbObjectId> entities;     // line, text, point, block reference, polyline
    std::vector<CString> applications;      // as the input names them, at most 16
};

XDataDrawing xdataDrawing(const uint8_t* data, size_t size);

}  // namespace vaelmor::fuzz
