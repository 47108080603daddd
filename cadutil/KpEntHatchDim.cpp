// KpEnt's new hatches and aligned dimensions. Both are made outside any
// drawing and handed to the caller, who normally appends them with
// KpEnt::AddEntToModalSpace; a hatch takes the current drawing's
// defaults so that it lands on the current layer like any entity drawn.
#include "KpEnt.h"

#include "DbAlignedDimension.h"
#include "DbHatch.h"
#include "KpGlb.h"
#include "odre.h"

OdDbHatch* KpEnt::CreateHatch(OdDbObjectIdArray& boundaryIds, CString patternName, double patternScale,
                              double patternAngle) {
    patternName.Trim();
    if (patternName.IsEmpty() || patternScale < 0.00001) return nullptr;
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setElevation(0.0);
    hatch->setPattern(OdDbHatch::kPreDefined, KpGlb::TransToOdStr(patternName));
    hatch->setDatabaseDefaults(odreGetDatabase(), false);
    hatch->setAssociative(true);
    hatch->appendLoop(OdDbHatch::kExternal, boundaryIds);
    hatch->setPatternScale(patternScale);
    hatch->setPatternAngle(patternAngle);
    hatch->setHatchStyle(OdDbHatch::kNormal);
    hatch->evaluateHatch(true);
    return hatch.detach();
}

OdDbAlignedDimension* KpEnt::CreateDim(OdGePoint3d xLine1Point, OdGePoint3d xLine2Point, OdGePoint3d dimLinePoint,
                                       OdDbObjectId dimStyleId, CString text) {
    if (dimStyleId.isNull() || !dimStyleId.isValid()) return nullptr;
    OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
    dimension->setXLine1Point(xLine1Point);
    dimension->setXLine2Point(xLine2Point);
    dimension->setDimLinePoint(dimLinePoint);
    dimension->setDimensionStyle(dimStyleId);
    if (!text.IsEmpty()) dimension->setDimensionText(KpGlb::TransToOdStr(text));
    return dimension.detach();
}
