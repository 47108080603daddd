// The site plan's base point and coordinate annotations (总平面): the base
// record "PlanBase" on model space (where the base lies in the drawing and
// the site coordinates given to it, in millimetres), the annotations tagged
// "Plan", the coordinate texts in metres worked out from the drawing
// position, the condition-drawing scale and the base, and the figure of
// either annotation: a cross, a circle for the base point, a text.
#pragma once

#include <afx.h>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "rovadad/builders/AnnotationBuilders.h"

extern const char kPlanBaseApplication[];     // "PlanBase"
extern const char kPlanApplication[];         // "Plan"
extern const char kPlanBaseAnnotation[];      // "总平面基准点标注"
extern const char kPlanCoordinateAnnotation[];  // "总平面坐标标注"

// Both points from the drawing's "PlanBase" record (the item after the
// application name as the base point, the next as its real coordinates,
// each when it is a point); the origin for whatever is missing.
void ReadPlanBase(OdDbDatabase* db, OdGePoint3d& basePoint, OdGePoint3d& realCoordinates);
// The record replaced by the two points; 0, or 38 when model space does not
// open.
int WritePlanBase(OdDbDatabase* db, const OdGePoint3d& basePoint, const OdGePoint3d& realCoordinates);
// The entities of model space whose "Plan" reads as a base-point or a
// coordinate annotation, in model-space order.
void CollectPlanAnnotations(OdDbDatabase* db, OdDbObjectIdArray& baseIds, OdDbObjectIdArray& coordinateIds);

// The drawing point whose real coordinates are (0, 0): B - Q / s.
OdGePoint3d PlanOrigin(const OdGePoint3d& basePoint, const OdGePoint3d& realCoordinates, double archScale);
// "(%.2f, %.2f)": the real coordinates of p in metres.
CString CoordinateText(const OdGePoint3d& p, const OdGePoint3d& origin, double archScale);
// A coordinate text re-based from the old origin to the new one; a text
// without numbers counts as (0, 0).
CString RebasedCoordinateText(const CString& text, const OdGePoint3d& oldOrigin, const OdGePoint3d& newOrigin,
                              double archScale);
// The base text of the field 基准坐标: the numbers typed in metres in
// parentheses, "(0,0,0)" for an empty field; the numbers typed go into the
// real coordinates times 1000 (those not typed keep their values).
CString BaseTextFromField(const CString& field, OdGePoint3d& realCoordinates);
// "(%.2f,%.2f,%.2f)" of the real coordinates in metres.
CString StoredBaseText(const OdGePoint3d& realCoordinates);

// One base-point (mode 1) or coordinate (mode 0) annotation.
struct CoordinateFigure {
    OdGePoint3d crossH[2];          // the horizontal arm, 3k either side
    OdGePoint3d crossV[2];          // the vertical arm
    bool circle = false;            // the base point's circle, 1.5k
    double radius = 0.0;
    CString text;
    OdGePoint3d textBase;           // P + (h, h)
    double textHeight = 0.0;        // EngHeight x k
    double widthFactor = 0.75;
};
CoordinateFigure ComputeCoordinateFigure(int mode, const OdGePoint3d& p, const CString& baseText,
                                         const OdGePoint3d& newOrigin, double archScale,
                                         const AnnotationTextSizes& sizes);

// Builds the annotation in model space, tags it "Plan", and in base-point
// mode erases the earlier base points, re-bases every coordinate text from
// the old origin to the new one and stores the new base.
DrawnAnnotation WriteCoordinateAnnotation(OdDbDatabase* db, int mode, const OdGePoint3d& p, const CString& baseText,
                                          const OdGePoint3d& basePoint, const OdGePoint3d& realCoordinates,
                                          double archScale, const OdDbObjectId& textStyle,
                                          const AnnotationTextSizes& sizes);
