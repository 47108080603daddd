// ROVADAD_PARENTHESIS and ROVADAD_ARROW: a brace between two picked points
// bulging to the side the user drags to, and the ARROW blocks of the library
// drawing on the lines a dragged range takes in, at their ends inside it or
// in their middles. Both draw on the annotation layer, unlocked while they
// draw, and scale by the drawing's scales.
#include <afxwin.h>

#include <cmath>

#include "DbBlockTableRecord.h"
#include "DbCurve.h"
#include "DbPolyline.h"
#include "KpBlock.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "odre.h"
#include "rovadad/builders/ArrowPlaces.h"
#include "rovadad/module/AnnotationCommands.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/previews/KpEntArrow.h"
#include "rovadad/previews/KpEntFrame.h"
#include "rovadad/previews/KpEntParentheis.h"
#include "sds.h"

namespace {

const char kAnnotationLayer[] = "电气-标注";
const char kArrowLibrary[] = "RovaDad.dwg";
const char kArrowBlock[] = "ARROW";

// A system variable kept for the life of the guard (and held at a value,
// when one is given) and put back after.
class HeldVariable {
public:
    explicit HeldVariable(const char* name) : name_(name) {
        sds_resbuf rb = {};
        had_ = sds_getvar(name, &rb) == RTNORM && rb.restype == RTSHORT;
        old_ = rb.resval.rint;
    }
    HeldVariable(const char* name, short value) : HeldVariable(name) { set(value); }
    ~HeldVariable() {
        if (had_) set(old_);
    }
    HeldVariable(const HeldVariable&) = delete;
    HeldVariable& operator=(const HeldVariable&) = delete;

private:
    void set(short value) {
        sds_resbuf rb = {};
        rb.restype = RTSHORT;
        rb.resval.rint = value;
        sds_setvar(name_, &rb);
    }
    const char* name_;
    bool had_ = false;
    short old_ = 0;
};

// The annotation layer current and unlocked for the guard's life, locked
// again after when it was locked before.
class UnlockedAnnotationLayer {
public:
    UnlockedAnnotationLayer() : unlocked_(RovadadGlobals().paths.SetLayerLock(kAnnotationLayer, 0)) {}
    ~UnlockedAnnotationLayer() {
        if (unlocked_) RovadadGlobals().paths.SetLayerLock(kAnnotationLayer, 1);
    }
    UnlockedAnnotationLayer(const UnlockedAnnotationLayer&) = delete;
    UnlockedAnnotationLayer& operator=(const UnlockedAnnotationLayer&) = delete;

private:
    int unlocked_;
};

OdGePoint3d toPoint(const sds_point p) { return OdGePoint3d(p[0], p[1], p[2]); }

void braceCommand() {
    HeldVariable ortho("ORTHOMODE", 1);
    sds_point first, second;
    if (sds_getpoint(nullptr, "\n请选择标注起点:", first) != RTNORM) return;
    if (sds_getpoint(first, "\n请选择标注终点:", second) != RTNORM) return;
    const OdGePoint3d s = KpGeo::Ucs2Wcs(toPoint(first), false);
    const OdGePoint3d e = KpGeo::Ucs2Wcs(toPoint(second), false);
    UnlockedAnnotationLayer layer;
    const double r = CurrentScaleRatio();
    const double length = s.distanceTo(e);
    const double u = BraceDepth(length, r);
    if (length - 4 * u <= 0) {
        sds_printf("\n标注起、终点间距太短，不能正确绘制大括号标注!\n");
        return;
    }
    KpEntParentheisJig jig(odreGetUiBase());
    jig.base = BraceBaseFrom(s, e, u);
    jig.Run();
    sds_regenall();
}

// The curve's vertices when it is a lightweight polyline; none otherwise.
OdGePoint3dArray polylineVertices(const OdDbEntity* e) {
    OdGePoint3dArray vertices;
    if (const OdDbPolyline* p = OdDbPolyline::cast(e).get()) {
        for (unsigned int i = 0; i < p->numVerts(); ++i) {
            OdGePoint3d v;
            p->getPointAt(i, v);
            vertices.append(v);
        }
    }
    return vertices;
}

void arrowCommand() {
    sds_point picked;
    if (sds_getpoint(nullptr, "\n请选择标注起点:", picked) != RTNORM) return;
    KpEntFrameJig frame(KpGeo::Ucs2Wcs(toPoint(picked), false), odreGetUiBase());
    if (frame.Run() != 0) return;
    const OdGeExtents3d range = frame.FrameExtents();
    OdGePoint3d low = range.minPoint(), high = range.maxPoint();
    sds_resbuf* filter = sds_buildlist(-4, "<or", RTDXF0, "LINE", RTDXF0, "LWPOLYLINE", RTDXF0, "POLYLINE", -4, "or>", 0);
    OdDbObjectIdArray lines;
    KpGlb::SelectObjects(lines, "", filter, &low, &high, 0);
    sds_relrb(filter);
    if (lines.isEmpty()) {
        sds_printf("\n没有选择线!\n");
        return;
    }
    AnnotationPalette* palette = RovadadGlobals().annotationPalette;
    if (!palette) {
        sds_printf("\n对话框已关闭!\n");
        return;
    }
    palette->UpdateData(TRUE);
    const double arrowLength = palette->arrowLength;

    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    const OdGePoint2d corners[4] = {{low.x, low.y}, {low.x, high.y}, {high.x, high.y}, {high.x, low.y}};
    for (unsigned int i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);

    ArrowItemArray endPlaces, middlePlaces;
    for (const OdDbObjectId& id : lines) {
        OdDbCurvePtr curve = OdDbCurve::cast(id.openObject().get());
        if (curve.isNull()) continue;
        OdGePoint3dArray crossings;
        curve->intersectWith(outline.get(), OdDb::kOnBothOperands, crossings);
        OdGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        ArrowItem place;
        switch (PlaceArrow(start, end, polylineVertices(curve.get()), crossings, range, place)) {
        case kEndArrowPlace: endPlaces.push_back(place); break;
        case kMiddleArrowPlace: middlePlaces.push_back(place); break;
        case kRefusedArrowPlace: sds_printf("\n您选择的多段线端点数过多,无法在中间部分绘制标注!\n"); break;
        default: break;
        }
    }
    if (endPlaces.empty() && middlePlaces.empty()) return;

    UnlockedAnnotationLayer layer;
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectId block;
    if (KpBlock::createBlockFromDwg(block, RovadadGlobals().paths.libPath + kArrowLibrary, kArrowBlock, 0, "", db) != eOk ||
        block.isNull()) {
        sds_printf("\n找不到图块库%s中的箭头图块%s!\n", kArrowLibrary, kArrowBlock);
        return;
    }
    OdGeExtents3d blockExtents;
    if (KpBlock::getBlockExtents(blockExtents, block) != eOk) {
        sds_printf("\n找不到图块库%s中的箭头图块%s!\n", kArrowLibrary, kArrowBlock);
        return;
    }
    const double blockWidth = std::fabs(blockExtents.maxPoint().x - blockExtents.minPoint().x);
    // A block of no width would scale every arrow without end.
    if (blockWidth <= 0) {
        sds_printf("\n箭头图块%s的宽度为0,不能绘制箭头标注!\n", kArrowBlock);
        return;
    }
    const double blockScale = CurrentScaleRatio() * arrowLength / blockWidth;
    if (!endPlaces.empty()) {
        ArrowItemArray all = endPlaces;
        all.insert(all.end(), middlePlaces.begin(), middlePlaces.end());
        for (const ArrowItem& place : all) {
            // The y axis along the line at a start, against it at an end or a middle.
            const OdGePoint3d x = place.kind == 0 ? place.point - place.direction : place.point + place.direction;
            OdDbObjectId id;
            KpBlock::InsertBlockRef(id, block, place.point, OdGeScale3d(blockScale, blockScale, blockScale),
                                    ArrowRotation(x, place.point), 256, "");
        }
    } else {
        KpEntArrowJig jig(block, middlePlaces, blockScale, arrowLength, blockWidth, odreGetUiBase());
        jig.Run();
    }
    sds_regenall();
}

}  // namespace

ROVADAD_COMMAND void Command_Parenthesis() {
    // The brace command leaves the host's settings as it found them.
    HeldVariable echo("CMDECHO");
    braceCommand();
}

ROVADAD_COMMAND void Command_Arrow() { arrowCommand(); }
