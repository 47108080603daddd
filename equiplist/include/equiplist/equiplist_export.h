// The export mark of the material-table library: its classes are exported
// whole, for the modules outside the suite that draw material tables. The
// Excel table library does not link it: it carries the code the two share
// (equiplist_shared) as its own.
#pragma once

#define EQUIPLIST_API __attribute__((visibility("default")))
