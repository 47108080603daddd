// PaletteState: the settings that the annotation palette (and the
// break-line palette) keep for the sub-commands, the previews and the
// builders: which kind is shown and which was started last, the elevation
// as it will be written, the leader texts split into lines, the two texts
// of the section label and the base of a run of elevation marks.
//
// One record for the life of the module. Nothing of it is saved: a new
// palette starts from its defaults.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// Which palette wrote activeKind last. The two palettes' values overlap
// (11 and 12 are the annotation palette's section and ground kinds and the
// break-line palette's circular and ring breaks), so a command that takes
// 11 or 12 also asks who wrote it.
enum ActiveKindWriter {
    kNoPaletteWrote = 0,
    kAnnotationPaletteWrote = 1,
    kBreakLinePaletteWrote = 2,
};

struct PaletteState {
    int shownKind = 1;                 // the kind whose page is shown (1 to 14)
    int activeKind = 0;                // the kind whose sub-command was started last
    int activeKindWriter = kNoPaletteWrote;  // the palette that set activeKind
    double elevationValue = 0.0;       // the number typed in edit 1011
    CString elevationText;             // prefix, number with its decimals, unit when asked
    int angleDegrees = 0;              // list 1010, whole degrees
    double angleRadians = 0.0;         // the same in radians
    int elevationMarkStyle = 0;        // button 1009: 0 with the short bar, 1 without
    int circleTextMode = 0;            // buttons 3472-3474: 0, 1 or 2
    CStringArray upperLines;           // texts above the line, one per line
    CStringArray lowerLines;           // texts below the line
    CString sectionLeft;               // section label before its "-"; the upper text of kinds 4, 6, 7, 8
    CString sectionRight;              // section label after its "-"; the lower text of those kinds
    int unitIndex = 0;                 // list 1013's unit in which edit 1011 and the base are written
    int elevationBaseSet = 0;          // 1 once the first mark of a run fixed the base
    double elevationBaseValue = 0.0;   // the elevation of that first mark

    // Every field back to its start value.
    void reset();
};

PaletteState& Palette();

// The kind of the break-line palette's section symbol and its symmetry
// symbol (started by nothing of this module).
const int kBreakPaletteSectionKind = 15;
const int kSymmetryKind = 22;
