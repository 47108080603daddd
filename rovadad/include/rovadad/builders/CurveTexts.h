// Texts along a picked curve (沿线斜标, kind 4): two texts beside a line or a
// straight polyline segment, or laid out character by character along a
// circle, an arc or an ellipse, the upper text outside the curve and the
// lower text inside it. The placements are worked out here from the curve's
// geometry; the command writes them and groups each curved text.
#pragma once

#include <afx.h>

#include <vector>

#include "GePoint3d.h"
#include "rovadad/builders/TextMeasure.h"

class OdDbCurve;

// One text or character as it is placed: where it starts and how it turns.
struct PlacedText {
    CString text;
    OdGePoint3d position;
    double rotation = 0.0;
};

// The characters of a text: one byte below 0x80, two from a lead byte on.
std::vector<CString> TextCharacters(const CString& text);

// The reading direction of a line at angle a (radians, 0 to 2 pi): turned a
// half turn when pi/2 + 0.0001 < a <= pi (a + pi) or pi < a <= 3pi/2 + 0.0001
// (a - pi), so that the text never reads upside down; a vertical line reads
// upwards.
double ReadingAngle(double angle);

// Beside a line from start to end at the foot F of the pick: the outer text
// half a text height above the line, the inner one 1.5 heights below, both
// centred on F by their bytes. Each of the two is empty when its text is.
std::vector<PlacedText> PlaceBesideLine(const OdGePoint3d& start, const OdGePoint3d& end, const OdGePoint3d& foot,
                                        const CString& outer, const CString& inner, const AnnotationTextSizes& sizes);

// Along an arc of centre and radius R through M, character by character:
// the middle character at M (outside or inside the curve), those before it
// counter-clockwise, those after it clockwise.
std::vector<PlacedText> PlaceAlongArc(const OdGePoint3d& centre, double radius, const OdGePoint3d& m,
                                      const CString& text, bool outer, const AnnotationTextSizes& sizes);

// Along an ellipse (any curve of a closed length), by distance along it from
// the point nearest the pick, wrapping at the curve's length.
std::vector<PlacedText> PlaceAlongEllipse(const OdDbCurve& ellipse, const OdGePoint3d& pick, const CString& text,
                                          bool outer, const AnnotationTextSizes& sizes);

// Where the line from a circle's or an arc's centre to the pick meets the
// curve nearest the pick; false when it meets an arc nowhere.
bool PointTowardsPick(const OdDbCurve& circleOrArc, const OdGePoint3d& pick, OdGePoint3d& m);
