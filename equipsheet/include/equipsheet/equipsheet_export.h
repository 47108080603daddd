// The export mark of the Excel table library: its classes are exported
// whole, for the modules outside the suite that write material tables into
// workbooks.
#pragma once

#define EQUIPSHEET_API __attribute__((visibility("default")))
