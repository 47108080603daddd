// The pieces a linear dimension's block holds, built from the dimension's
// points and its style's values: extension lines, the dimension line,
// arrows (or ticks), the text, and the definition points. The dimension
// classes and the block they keep both come from here, so that what a
// dimension draws, explodes into and stores in its block is the same.
#pragma once

#include "DbObject.h"
#include "GePoint3d.h"
#include "OdDbDefs.h"
#include "OdString.h"

struct OdDbStub;
class OdDbDatabase;

namespace oddb {

// The values of a dimension style that drawing a dimension uses, sizes
// already multiplied by DIMSCALE.
struct DimensionLook {
    double arrowSize = 2.5;       // DIMASZ
    double extOffset = 0.625;     // DIMEXO: gap between the measured point and its extension line
    double extBeyond = 1.25;      // DIMEXE: extension line beyond the dimension line
    double textHeight = 2.5;      // DIMTXT
    double gap = 0.625;           // DIMGAP: between the dimension line and its text
    double tickSize = 0.0;        // DIMTSZ: ticks instead of arrows when above 0
    double lineExtend = 0.0;      // DIMDLE: dimension line beyond ticks
    double linearFactor = 1.0;    // DIMLFAC
    double round = 0.0;           // DIMRND
    double widthFactor = 1.0;     // of the text style
    int decimals = 2;             // DIMDEC
    int zeroSuppress = 8;         // DIMZIN
    int textAbove = 1;            // DIMTAD
    int textInsideHorizontal = 0; // DIMTIH
    bool suppressExt1 = false;    // DIMSE1
    bool suppressExt2 = false;    // DIMSE2
    wchar_t decimalSeparator = L',';  // DIMDSEP
    OdUInt16 colorDimLine = 0;    // DIMCLRD (0 by block)
    OdUInt16 colorExt = 0;        // DIMCLRE
    OdUInt16 colorText = 0;       // DIMCLRT
    OdDb::LineWeight weightDimLine = OdDb::kLnWtByBlock;  // DIMLWD
    OdDb::LineWeight weightExt = OdDb::kLnWtByBlock;      // DIMLWE
    OdString post;                // DIMPOST: "<>" is the value; without it, a suffix
    OdString arrowName;           // DIMBLK ("" closed filled)
    OdDbStub* arrowBlock = nullptr;  // a block of the drawing named by DIMBLK
    OdDbStub* textStyle = nullptr;   // DIMTXSTY, null for the drawing's Standard

    // The values of a style record; the defaults of a metric drawing when
    // there is none.
    static DimensionLook of(OdDbStub* dimStyle);
};

// The text of a measured value as the look formats it, and the override
// applied ("" the value, " " nothing, "<>" stands for the value).
OdString formatDimensionValue(double value, const DimensionLook& look, const OdString& override);

// A linear dimension (aligned or rotated): the two measured points, a
// point of the dimension line and the line's direction (unit, in the plane
// of the normal).
struct LinearDimensionInput {
    OdGePoint3d xLine1;
    OdGePoint3d xLine2;
    OdGePoint3d dimLinePoint;
    OdGeVector3d direction;
    OdGeVector3d normal{0.0, 0.0, 1.0};
    OdString text;                 // override
    bool userTextPosition = false;
    OdGePoint3d textPosition;      // middle of the text when set
    double textRotation = 0.0;     // 0: along the dimension line, readable
};

// Appends the pieces in world coordinates and gives the text's middle and
// the measured value (DIMLFAC applied). Pieces have no layer; the
// definition points are the last three pieces.
void buildLinearDimension(const LinearDimensionInput& in, const DimensionLook& look, OdRxObjectPtrArray& pieces,
                          OdGePoint3d& textMiddle, double& value);

// Where a linear dimension's dimension line meets its second extension
// line (the definition point the file keeps).
OdGePoint3d linearDimensionDefinitionPoint(const LinearDimensionInput& in);

// The dimension style of a drawing for a style an entity brings from
// another drawing: the one of the same name, else a copy made there (its
// text style the drawing's own of that name). Null for no style.
OdDbStub* adoptDimStyle(OdDbStub* style, OdDbDatabase* db);

}  // namespace oddb
