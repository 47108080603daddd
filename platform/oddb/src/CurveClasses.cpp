// Registration of the curve kinds' classes.
#include "CurveClasses.h"

#include "Db2dPolyline.h"
#include "Db3dPolyline.h"
#include "DbEllipse.h"
#include "DbRay.h"
#include "DbSpline.h"
#include "DbXline.h"

// Enters nine curve and vertex classes in the run-time class registry once per process, called
// either by the static object below or by the first desc() that finds its descriptor null.
void odrxRegisterCurveClasses() {
    static bool started = false;
    if (started) return;
    // Set before the registrations, because a desc() reached from them with a null descriptor
    // comes back into this function and must return at once.
    started = true;
    odrxInitBuiltIns();
#define REG(Class, Parent, Name, Dxf) \
    odrxRegisterBuiltIn(&Class::g_pDesc, Name, #Class, Parent::desc(), &Class::pseudoConstructor, Dxf)
    REG(OdDbEllipse, OdDbCurve, "AcDbEllipse", "ELLIPSE");
    REG(OdDbSpline, OdDbCurve, "AcDbSpline", "SPLINE");
    REG(OdDbRay, OdDbCurve, "AcDbRay", "RAY");
    REG(OdDbXline, OdDbCurve, "AcDbXline", "XLINE");
    REG(OdDb2dPolyline, OdDbCurve, "AcDb2dPolyline", "POLYLINE");
    REG(OdDb3dPolyline, OdDbCurve, "AcDb3dPolyline", "POLYLINE");
    // Must precede the two vertex classes below, which take its desc() as their parent.
    REG(OdDbVertex, OdDbEntity, "AcDbVertex", nullptr);
    REG(OdDb2dVertex, OdDbVertex, "AcDb2dVertex", "VERTEX");
    REG(OdDb3dPolylineVertex, OdDbVertex, "AcDb3dPolylineVertex", "VERTEX");
#undef REG
}

namespace {
// At load, so that the DXF reader and lookups by name find the classes.
struct RegisterAtLoad {
    RegisterAtLoad() { odrxRegisterCurveClasses(); }
} g_registerAtLoad;
}  // namespace
