// The code of the material-table library that the Excel table library
// carries as well (the row composition, the language runs, the combined
// fields and the style-file lists) is compiled into each of the two
// libraries and exported by neither: its names stay inside the library
// that holds the copy.
#pragma once

#define EQUIPLIST_SHARED_BEGIN _Pragma("GCC visibility push(hidden)")
#define EQUIPLIST_SHARED_END _Pragma("GCC visibility pop")
