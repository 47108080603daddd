// The host commands of the point-by-point dialog: ORLUM_DOT, which opens
// the dialog or brings the open one back, and the sub-commands its buttons
// type - the rectangular and polygonal room, switching luminaires off and
// on, marking the luminaires picked in its grid, drawing the results and
// the glare at a picked point. Handlers without arguments or result,
// exported by the names of the module's command table.
//
// Each sub-command finds the dialog through the module pointer and says
// "对话框已关闭!" when it has gone (the glare at a point says nothing); a
// dialog closed while the user picks is not touched again.
#pragma once

#include <functional>

#include <afxwin.h>

#define LUX_COMMAND extern "C" __attribute__((visibility("default")))

// ORLUM_DOT: nothing without a drawing; otherwise the dialog of the module
// pointer, made from template 214 with the host's main window as its
// parent when there is none or its window went, shown, focused and
// restored from a minimised window.
LUX_COMMAND void Orlum_DOT();

// KPOrlum_DOT_RECT, KPOrlum_DOT_POLYGON: the old outline erased, the
// dialog hidden while the user picks the new one, then the luminaires
// inside it collected into the grid, the room's name and the grid steps;
// after a cancelled pick the room is empty.
LUX_COMMAND void KPOrlum_DOT_RECT();
LUX_COMMAND void KPOrlum_DOT_POLYGON();
// ORLUM_LIGHTOFF, ORLUM_LIGHTON: the selected luminaires out of the room's
// list, their colour one lower; or selected blocks inside the room into
// it again, those switched off with their own colour back.
LUX_COMMAND void ORLUM_LIGHTOFF();
LUX_COMMAND void KPOrlum_DOT_LIGHTON();
// DrawRectOnLight: the luminaires picked in the grid outlined on screen.
LUX_COMMAND void DrawRectOnLight();
// The illuminance on a vertical plane picked in plan.
LUX_COMMAND void ORLUM_CALH_PERDOT();
// DRAW_LIGHT: the results the dialog handed to its drawer drawn.
LUX_COMMAND void DRAW_LIGHT();
// KPOrlum_DOT_CalUGRPt: the glare at a picked point looking towards a
// second one, judged against the standard in a box and on the command line.
LUX_COMMAND void KPOrlum_DOT_CalUGRPt();

// What DRAW_LIGHT does around the drawing: the dialog shown again and the
// drawing regenerated; a drawing that throws prints "\nERROR!!!!" and
// regenerates nothing.
void DrawResultsAndShow(CWnd* dialog, const std::function<int()>& draw);

// The verdict on the glare at a point (already cut to one decimal)
// against the standard: compared for a standard above 1, else said to be
// too small to compare with.
CString UgrPointVerdict(int standardUgr, double ugr);
