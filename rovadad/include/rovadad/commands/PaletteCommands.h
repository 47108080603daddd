// What the palette annotation commands ROVADAD_ONE to ROVADAD_NINE share:
// the gate on the palette and its active kind, the annotation layer made
// current and unlocked for the time of the command (and locked again when
// it was locked), the drag state's scale and text settings, and the drags
// of the AsdkLine preview that take the points.
#pragma once

// Runs a palette kind's point loop as every palette command does: nothing
// (not a word) when the palette is closed or another kind is active; else
// the layer switched, the settings read, the kind's start (kind 1 forgets
// the base of the last run, kinds 3 to 9 their start points), the loop,
// the drawing regenerated, the layer locked again when it was, and the
// command echo the palette's cancel turned off put back.
void RunPaletteCommand(int kind, void (*pointLoop)());

// Drags the preview in a stage under the prompt: 1 a point was taken, 2
// cancelled (Esc), 0 any other answer.
int DragPreviewPoint(int stage, const char* prompt);

// The first step of the single-line leader: its start point dragged in
// stage 1 under "\nCommand:确定标注起点:"; true when a point was taken,
// false when the user ended the command or the palette is closed.
bool AcquireStartPoint();

// Whether the annotation palette is still open.
bool PaletteIsOpen();
