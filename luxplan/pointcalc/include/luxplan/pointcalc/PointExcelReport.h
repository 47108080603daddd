// KPOrlum_DOT_JSS, the point method's Excel calculation report (计算书):
// the engineer picks result points in the drawing, each marked "P1", "P2",
// ... with a ring; the report copies the workbook template of the report
// language, lists every luminaire of the dialog's last calculation in a
// row and, in one column per picked point, the illuminance that luminaire
// gives there, and ends with the calculated and the standard average.
// Excel is left open with the saved report.
#pragma once

#include <afx.h>

#include "DbObjectId.h"
#include "OdArray.h"

#define LUX_REPORT_COMMAND extern "C" __attribute__((visibility("default")))

LUX_REPORT_COMMAND void KPOrlum_DOT_JSS();

// Deletes every entity of the list, one by one, whatever each gives.
void DeleteEntityList(OdArray<OdDbObjectId> ids);

// A point's value as the report's cell takes it: a number with one decimal.
double ReportCellValue(double illuminance);
