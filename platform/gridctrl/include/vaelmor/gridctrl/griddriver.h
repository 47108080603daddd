// The UI driver's actions on the cells of a grid control, done as a person
// does them: a click on a cell (with Ctrl, twice, or with the right button),
// a drag from one cell to another to select a range, typing a text into a
// cell through its in-place editor (a click on the cell, a second click to
// edit it, the text, Enter), and picking an entry of a combo cell's list.
//
// The library registers them with the driver when it is loaded:
//
//   select <grid> <row>,<col>                         a click on a cell
//   select <grid> <row>,<col>-<row>,<col>             a drag from one cell to the other
//   toggle/dblclick/rclick <grid> <row>,<col>         Ctrl+click, double and right click
//   cell <grid> <row>,<col> <text>                    types the text into the cell
//   cell <grid> <row>,<col>                           prints the cell's text
//   pick <grid> <row>,<col> <entry>                   picks an entry of a combo cell
//
// and "print" shows a grid's rows, columns, focus cell and selection.
// Each returns false with the reason (GBK) when a person could not do it:
// a cell that is not there, read-only or fixed, a grid that is not editable,
// an entry the cell does not offer.
#pragma once

#include <string>

#include "vaelmor/afx/uidriver.h"

namespace vaelmor::ui {

bool clickCell(HWND grid, int row, int col, ItemClick how, std::string& error);
bool selectCells(HWND grid, int minRow, int minCol, int maxRow, int maxCol, std::string& error);
bool setCellText(HWND grid, int row, int col, const std::string& text, std::string& error);
bool pickCellEntry(HWND grid, int row, int col, const std::string& entry, std::string& error);

// Registers the grid's verbs and its control driver; the library does it
// when it is loaded, and again is harmless.
void registerGridDriver();

}  // namespace vaelmor::ui
