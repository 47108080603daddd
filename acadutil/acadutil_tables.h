// What the table builder and the table drawing share. Library-internal.
#pragma once

#include "KpStTableSyl.h"

namespace acadutil {

// How far the sizes of a table style are believed, typed or read. A page
// of more rows than the longest sheet (A0, 1189 mm) holds rows of 1 is a
// number typed wrong, and so is a row or a text taller than that sheet;
// past them a page count overflows, or the drawing library is handed
// sizes it cannot draw.
const int kMostPageRows = 1000;          // "单页行数"
const double kMostTableSize = 1000.0;    // row heights and text sizes
const double kLeastTableSize = 0.001;    // the least of them above 0
const double kLeastBodyRowHeight = 1.0;  // a body row: the A4 form fits its rows to the sheet by it

// A style without a text height or body row height above 0: shown in the
// box "样式表中字体(正文)的高度不能为0!", and true.
bool tableStyleRefused(const KpStTableSyl& style);

}  // namespace acadutil
