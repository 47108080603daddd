// KpLineOperate::breakEntByPoint: a line, an arc or an open lightweight
// polyline cut at a point into copies of itself that meet there (or stand
// apart by a gap). The pieces are copies, so they keep the curve's layer,
// colour, linetype and XData.
//
// The pieces join model space one by one; when one is refused, those
// already in are erased again, so that a failed split leaves the curve
// alone in the drawing.
#include "KpLineOperate.h"

#include "KpEnt.h"
#include "KpGeo.h"
#include "curve_split.h"

namespace {

// The pieces made so far, erased again unless kept.
class NewPieces {
public:
    explicit NewPieces(OdDbObjectIdArray& into) : into_(into) {}
    ~NewPieces() {
        if (kept_) return;
        for (const OdDbObjectId& id : made_) {
            if (KpEnt::DeleteEnt(id) == eOk) continue;
            OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
            if (!object.isNull()) object->erase(true);
        }
    }
    NewPieces(const NewPieces&) = delete;
    NewPieces& operator=(const NewPieces&) = delete;

    bool add(OdDbEntity* piece) {
        OdDbObjectId id;
        if (KpEnt::AddEntToModalSpace(id, piece) != eOk) return false;
        made_.append(id);
        return true;
    }
    // The split succeeded: the pieces stay and are reported.
    void keep() {
        kept_ = true;
        into_.append(made_);
    }

private:
    OdDbObjectIdArray& into_;
    OdDbObjectIdArray made_;
    bool kept_ = false;
};

}  // namespace

int KpLineOperate::breakEntByPoint(OdDbObjectIdArray& pieces, OdDbCurve* curve, OdGePoint3d point,
                                   double gapFactor) {
    cadutil::CurveSplit how;
    how.gapFactor = gapFactor;
    how.shortestLine = 0.00001;
    // The cut points of a polyline as vertices of the current user
    // coordinate system's plane.
    how.vertexOf = [](const OdGePoint3d& p) {
        OdGePoint3d ecs = KpGeo::Wcs2Ecs(p, KpGeo::GetNormal(), false);
        return OdGePoint2d(ecs.x, ecs.y);
    };
    std::vector<OdDbEntityPtr> made;
    if (!cadutil::splitCurve(made, curve, point, how)) return 0;
    NewPieces added(pieces);
    for (const OdDbEntityPtr& piece : made)
        if (!added.add(piece.get())) return 0;
    added.keep();
    return 1;
}
