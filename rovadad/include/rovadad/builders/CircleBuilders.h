// The builders of the underline annotation (kind 6), the texts in a circle
// (kinds 7 and 8) and the chain of circles (kind 9), with the increments
// that step a circle's text for the next one. The writers take their points
// and texts as arguments and return what they drew; the Build functions are
// their shells on the drag state and the palette.
#pragma once

#include <afx.h>

#include <vector>

#include "GePoint3d.h"
#include "GiTextStyle.h"
#include "rovadad/builders/AnnotationBuilders.h"

// The underline annotation at P, as its preview shows it and as it is
// written: a line 30k long and a second one 1.5k above it (0.2 wide when
// written); the upper text (线上字) centred above the second line; the
// scale (线下字, the N of "1:N" that the palette's label begins) written
// "1: N", centred under the first line and 6k lower. A scale "0" stands
// for none, as does an empty text.
struct UnderlineFigure {
    OdGePoint3d line[2];            // the first line
    OdGePoint3d bar[2];             // the second line
    CString upper;                  // "" for none
    OdGePoint3d upperAt;
    CString lower;                  // "1: N", "" for none
    OdGePoint3d lowerAt;
};
UnderlineFigure ComputeUnderlineFigure(const OdGePoint3d& p, const CString& upper, const CString& scale, double k,
                                       const OdGiTextStyle& measure);
DrawnAnnotation WriteUnderline(AnnotationWriter& writer, const OdGePoint3d& p, const CString& upper,
                               const CString& scale, const OdGiTextStyle& measure);

// A circle of diameter D (on paper) with its texts: mode 0 one text at the
// centre; mode 1 the horizontal diameter with a text above and below it;
// mode 2 a diagonal with a text either side. Kind 8 draws the leader from
// the start to the end and stands the circle on its end; kind 7 stands it
// on the start.
struct CircleParts {
    int kind = 7;                   // 7 or 8
    OdGePoint3d start;              // P1
    OdGePoint3d end;                // P2 (kind 8)
    double diameter = 9.0;          // D, on paper
    int mode = 0;                   // circleTextMode
    CString single;                 // mode 0
    CString upper;                  // modes 1 and 2
    CString lower;
};
DrawnAnnotation WriteCircleAnnotation(AnnotationWriter& writer, const CircleParts& parts);
// The centre of its circle.
OdGePoint3d CircleCentre(const CircleParts& parts, double k);

// The chain of circles of kind 9: a leader from start to end, then one
// circle of diameter D per text that is not blank, touching in a row away
// from the start.
DrawnAnnotation WriteCircleChain(AnnotationWriter& writer, const OdGePoint3d& start, const OdGePoint3d& end,
                                 double diameter, const std::vector<CString>& texts);

// The texts of the next circle: rule A (mode 0) and rule B (modes 1 and 2)
// step the trailing number with carry ("A9" gives "A10", "19" gives "20");
// a trailing letter steps to the next one, z and Z back to a and A. Rule A
// turns any other text into its leading integer plus one; rule B leaves it.
CString IncrementSingleText(const CString& text);
CString IncrementPairText(const CString& text);

// The shells: the drag state's points, the palette's texts; the circle
// kinds write the stepped text back when 自动递增 is checked.
void BuildUnderlineAnnotation();
void BuildCircleAnnotation();
void BuildCircleChain();
