// Where the texts of a placement go: one PlacedText per line, laid out from
// the placement's settings and its points, for the preview and the commit
// alike. The layouts only compute; MakePlacedText builds the drawing text
// of one.
#pragma once

#include <vector>

#include <afxcoll.h>

#include "DbText.h"
#include "GePoint3d.h"
#include "scribe/placement/PlacementSettings.h"
#include "scribe/placement/PlacementSources.h"

struct PlacedText {
    CString text;
    OdGePoint3d position;        // the start of the baseline before any alignment
    OdGePoint3d alignment;       // the alignment point
    double height = 0.0;
    double rotation = 0.0;       // radians
    int horizontalMode = OdDb::kTextLeft;
    int verticalMode = OdDb::kTextBase;
    double widthFactor = 1.0;
};

// The point n rows (of R) below p, down being the direction θ - 90°.
OdGePoint3d RowsDown(const OdGePoint3d& p, double rows, const PlacementSettings& s);

// The text window's lines as typed: line i at i rows below the point,
// height by content, rotation θ, vertically middle, horizontally by Base.
std::vector<PlacedText> LayOutTypedLines(const CStringArray& lines, const OdGePoint3d& at, const PlacementSettings& s);

// The dynamic placement: the lines fitted between a and b, so that the
// widest spans a to b along the direction a to b (keeping the width factor
// and shrinking the height, or with fixedHeight keeping the height and
// narrowing the width factor), stacked one row step apart across it, left
// and on the baseline. Lines that cannot be measured (no width) take no
// part in the fit; with a and b at one point, or no line measured,
// nothing is laid out.
std::vector<PlacedText> LayOutFittedLines(const CStringArray& lines, const OdGePoint3d& a, const OdGePoint3d& b,
                                          bool fixedHeight, const PlacementSettings& s);

// The phrase as the preview shows it (modes 4 and 7): upright, line i
// i rows down from the point, middle, horizontally by Base, height by
// content; set vertically, one character a line in the columns of its
// case. Nothing with the dialog closed or neither box ticked.
std::vector<PlacedText> LayOutPhrasePreview(const PhraseChoice& choice, const OdGePoint3d& at,
                                            const PlacementSettings& s);
// The phrase set vertically as the commit writes it: the English turned
// upright at the point, the characters of the Chinese one a row, beside it
// when both are placed. Nothing unless the phrase is set vertically.
std::vector<PlacedText> LayOutVerticalPhrase(const PhraseChoice& choice, const OdGePoint3d& at,
                                             const PlacementSettings& s);
// The upright phrase as the commit writes it, before any merging into the
// texts lying there: the first line at the point (Base 1, middle) or half
// its height below it on its baseline; with both phrases the English one
// row below, on its baseline. Nothing without a Chinese phrase when both
// are ticked, or for a blank phrase.
std::vector<PlacedText> LayOutUprightPhrase(const PhraseChoice& choice, const OdGePoint3d& at,
                                            const PlacementSettings& s);

// The width of the line as a text of that height and width factor in the
// style, upright; a negative value when the text has no extents.
double MeasureLineWidth(const CString& line, double height, double widthFactor, const OdDbObjectId& style);

// A text of the placement in the style of the settings, not in any drawing.
OdDbTextPtr MakePlacedText(const PlacedText& placed, const PlacementSettings& s);
