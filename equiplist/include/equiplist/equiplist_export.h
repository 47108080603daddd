// The export mark of the material-table library: its classes are exported
// whole, for the modules outside the suite that draw material tables and
// for the Excel table library, which shares the row composition and the
// language runs.
#pragma once

#define EQUIPLIST_API __attribute__((visibility("default")))
