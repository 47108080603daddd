// The members of the spreadsheet's object model ("Excel.Application") that
// the suite calls, by dispatch id, with the objects that have them. Shared
// by KpExcel and the Excel material-table library (equipsheet).
#pragma once

#include "comdef.h"

namespace baseutil::excel {

enum : DISPID {
    kCount = 0x76,          // Workbooks, Worksheets, Range
    kItem = 0xAA,           // Workbooks, Worksheets
    kAdd = 0xB5,            // Workbooks, Worksheets
    kName = 0x6E,           // Workbook, Worksheet
    kDelete = 0x75,         // Worksheet
    kQuit = 0x12E,          // Application
    kClose = 0x115,         // Workbooks
    kSave = 0x11B,          // Workbook
    kSaveAs = 0x11C,        // Workbook
    kPath = 0x123,          // Workbook
    kActivate = 0x130,      // Workbook, Worksheet
    kDisplayAlerts = 0x157, // Application
    kUsedRange = 0x19C,     // Worksheet
    kWorksheets = 0x1EE,    // Workbook
    kVisible = 0x22E,       // Application
    kWorkbooks = 0x23C,     // Application
    kOpen = 0x2AA,          // Workbooks
    kRange = 0xC5,          // Worksheet
    kValue = 0x6,           // Range
    kText = 0x8A,           // Range
    kRows = 0x102,          // Range
    kColumns = 0xF1,        // Range
    kRow = 0x101,           // Range: the first row of the block
    kColumn = 0xF0,         // Range: the first column of the block
};

}  // namespace baseutil::excel
