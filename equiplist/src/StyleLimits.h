// How far the numbers of a material-table style are believed, typed in the
// style dialog or read from the style file. A page of more rows than the
// longest sheet (A0, 1189 mm) holds rows of the least height the dialog
// takes (1) is a number typed wrong, and so is a row or a text taller than
// that sheet; past them the page count of a table overflows, or the
// drawing library is handed sizes it cannot draw.
#pragma once

namespace stylelimits {

const int kMostRowsPerPage = 1000;     // "单页行数", and the page-break row with it
const double kMostSize = 1000.0;       // row height, text heights and width, drawing units
const double kLeastSize = 0.001;       // the least of them a file may hold (the dialog takes 1 for a row)

}  // namespace stylelimits
