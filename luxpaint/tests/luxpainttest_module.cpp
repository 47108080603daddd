// A host module of luxpaint's tests that plays luxplan's part in cadhost
// scripts: it points the library at a private install tree, draws a room
// with a result field over it (an office's horizontal grid, a vertical
// plane, or glare values), takes the drawing options as luxplan's dialog
// would, and runs DRAW_LIGHT and the effect dialog through the drawer it
// owns, as luxplan's point dialog does. Loaded by cadhost with --load.
#include <cmath>
#include <cstring>
#include <string>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbPolyline.h"
#include "ResBuf.h"
#include "luxpaint/KpLXPDrawDll.h"
#include "luxpaint/luxpaint_module.h"
#include "odre.h"
#include "sds.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

namespace {

const char* const kGroup = "LUXPAINTTEST";

struct Hand {
    KpLXPDrawDll drawer;
    OdArray<OdGePoint3d> points;
    double maximum = 0.0, minimum = 0.0;
    OdDbObjectId room;
    int countX = 20, countY = 20;
    unsigned calType = 0;
    int mode = 0, annotate = 0, effectType = 0;
    CString effect;
};

Hand& hand() {
    static Hand h;
    return h;
}

OdDbObjectId addOutline(double x0, double y0, double x1, double y1) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    outline->addVertexAt(0, OdGePoint2d(x0, y0));
    outline->addVertexAt(1, OdGePoint2d(x1, y0));
    outline->addVertexAt(2, OdGePoint2d(x1, y1));
    outline->addVertexAt(3, OdGePoint2d(x0, y1));
    outline->setClosed(true);
    OdDbBlockTableRecordPtr ms = odreGetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return ms->appendOdDbEntity(outline.get());
}

// Six luminaires 2.2 m above the working plane of the room, each giving
// 1200 cd straight down and falling off with the cosine (lengths in mm).
double officeIlluminance(double x, double y, double width, double depth) {
    const double h = 2.2, intensity = 1200.0;
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            double dx = x / 1000.0 - width * (2 * i + 1) / 6000.0, dy = y / 1000.0 - depth * (2 * j + 1) / 4000.0;
            double d2 = dx * dx + dy * dy + h * h;
            sum += intensity * h * h / (d2 * d2);
        }
    return sum;
}

void keepRange() {
    Hand& h = hand();
    h.maximum = -1e300;
    h.minimum = 1e300;
    for (const auto& p : h.points) {
        h.maximum = std::max(h.maximum, p.z);
        h.minimum = std::min(h.minimum, p.z);
    }
}

}  // namespace

extern "C" {

// The install tree the library reads (a Linux folder).
void LptRoot() {
    char folder[1024] = "";
    if (sds_getstring(1, "\nRoot: ", folder) != RTNORM) return;
    luxpaint::setRoot(vaelmor::toWindowsPath(vaelmor::gbkToUtf8(folder)).c_str());
    sds_printf("\nLPT_ROOT %s", (const char*)luxpaint::folders().root);
}

// The drawing's condition-drawing and plot scales, as the drawing-scale
// command records them.
void LptScale() {
    double arch = 1.0, plot = 1.0;
    if (sds_getreal("\nCondition scale: ", &arch) != RTNORM || sds_getreal("\nPlot scale: ", &plot) != RTNORM) return;
    OdDbDatabase* db = odreGetDatabase();
    db->newRegApp(OdString(L"KP_DWGINFO"));
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"KP_DWGINFO"));
    OdResBufPtr first = OdResBuf::newRb(1000, OdString().format(L"%g", arch));
    OdResBufPtr second = OdResBuf::newRb(1000, OdString().format(L"%g", plot));
    head->setNext(first);
    first->setNext(second);
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    ms->setXData(head.get());
}

// A room and its results: H an office 9000 × 6000 on a grid of 30 × 20 (D
// of 50 × 75),
// V a vertical plane 6000 wide and 2800 high in front of two luminaires
// (50 × 28),
// G glare values over the same office.
void LptField() {
    char kind[32] = "";
    sds_initget(0, "H D V G");
    if (sds_getkword("\nField [H/D/V/G]: ", kind) != RTNORM) return;
    Hand& h = hand();
    h.points.clear();
    if (kind[0] == 'V') {
        h.countX = 50;
        h.countY = 28;
        for (int i = 0; i <= h.countX; ++i)
            for (int j = 0; j <= h.countY; ++j) {
                double u = i * 6000.0 / h.countX, v = j * 2800.0 / h.countY;
                // The plane's top at the smaller y, as luxplan turns it.
                double height = 2.8 - v / 1000.0, value = 0.0;
                for (double lx : {1500.0, 4500.0}) {
                    double dx = (u - lx) / 1000.0, dz = 2.6 - height, front = 1.5;
                    double d2 = dx * dx + dz * dz + front * front;
                    value += 1200.0 * front / std::pow(d2, 1.5);
                }
                h.points.append(OdGePoint3d(20000.0 + u, 3000.0 + v, value));
            }
        h.room = addOutline(20000.0, 3000.0, 26000.0, 5800.0);
    } else {
        // D: the same office at luxplan's default density of 50 × 75.
        h.countX = kind[0] == 'D' ? 50 : 30;
        h.countY = kind[0] == 'D' ? 75 : 20;
        for (int i = 0; i <= h.countX; ++i)
            for (int j = 0; j <= h.countY; ++j) {
                double x = i * 9000.0 / h.countX, y = j * 6000.0 / h.countY;
                double value = officeIlluminance(x, y, 9000.0, 6000.0);
                // Glare: higher where the view meets the luminaires.
                if (kind[0] == 'G') value = 10.0 + value / 30.0;
                h.points.append(OdGePoint3d(x, y, value));
            }
        h.room = addOutline(0.0, 0.0, 9000.0, 6000.0);
    }
    keepRange();
    sds_printf("\nLPT_FIELD %d points from %.1f to %.1f", (int)h.points.size(), h.minimum, h.maximum);
}

// The drawing options: calculation type, draw mode, annotation, effect
// type and the effect or tone.
void LptSet() {
    Hand& h = hand();
    int calType = 0;
    char effect[256] = "";
    if (sds_getint("\nCalculation type: ", &calType) != RTNORM || sds_getint("\nDraw mode: ", &h.mode) != RTNORM ||
        sds_getint("\nAnnotate: ", &h.annotate) != RTNORM || sds_getint("\nEffect type: ", &h.effectType) != RTNORM ||
        sds_getstring(1, "\nEffect: ", effect) != RTNORM)
        return;
    h.calType = (unsigned)calType;
    h.effect = effect;
}

// As luxplan hands the results over and runs DRAW_LIGHT.
void LptDrawLight() {
    Hand& h = hand();
    KpLXPDrawDll& d = h.drawer;
    d.SetCalCount(h.countX, h.countY);
    d.SetCalType(h.calType);
    d.SetDim(h.annotate);
    d.SetDrawMode(h.mode);
    d.SetEffectName(h.effect);
    d.SetEffectType(h.effectType);
    d.SetLayer("电气-照明-照度计算点", "电气-照明-照度标注");
    d.SetStandUGR(19);
    CStringArray effects;
    d.GetCurEffects(effects);
    d.SetCalValue(h.points, h.maximum, h.minimum);
    d.SetWallId(h.room);
    sds_printf("\nDRAW_LIGHT gave %d", d.DrawLight());
}

void LptEffect() {
    CString name = hand().effect;
    int result = hand().drawer.LoadDlgSetEffect(name);
    sds_printf("\nLPT_EFFECT gave %d: %s", result, (const char*)name);
}

__attribute__((visibility("default"))) void ExModuleLoad() {
    odreMountCommand("LPT_ROOT", kGroup, "LptRoot", 0, 0, 0, 0);
    odreMountCommand("LPT_SCALE", kGroup, "LptScale", 0, 0, 0, 0);
    odreMountCommand("LPT_FIELD", kGroup, "LptField", 0, 0, 0, 0);
    odreMountCommand("LPT_SET", kGroup, "LptSet", 0, 0, 0, 0);
    odreMountCommand("DRAW_LIGHT", kGroup, "LptDrawLight", 0, 0, 0, 0);
    odreMountCommand("LPT_EFFECT", kGroup, "LptEffect", 0, 0, 0, 0);
}

__attribute__((visibility("default"))) void ExModuleUnload() { odreUnmountCmdGroup(kGroup); }

}  // extern "C"
