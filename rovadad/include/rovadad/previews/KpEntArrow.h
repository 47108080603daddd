// KpEntArrow: the preview of the arrow annotation, the ARROW blocks at the
// picked places turned along their lines towards the cursor's side, and
// KpEntArrowJig, its drag, which inserts the arrows where the user chose.
// A preview class: registered while the module is loaded, never stored in
// a drawing.
#pragma once

#include <vector>

#include "DbEntity.h"
#include "EdJig.h"
#include "GePoint3d.h"
#include "GeVector3d.h"

// One place of an arrow: a point on a line, whether it is the line's start
// (0), its end (1) or its middle (2), and the line's direction there.
struct ArrowItem {
    OdGePoint3d point;
    int kind = 0;
    OdGeVector3d direction;
};
typedef std::vector<ArrowItem> ArrowItemArray;

// The way an arrow at the place points: its direction, or against it when
// the cursor lies behind the plane through the place across its direction
// (a cursor on the plane counts as in front).
OdGeVector3d ArrowSide(const ArrowItem& place, const OdGePoint3d& cursor);
// The rotation of an ARROW reference whose y axis runs from `from` to `to`.
double ArrowRotation(const OdGePoint3d& from, const OdGePoint3d& to);

// Where the arrow of a place stands once the cursor chose its side, for the
// preview and the arrows inserted alike: the ARROW block's tip is its
// origin, so the reference stands on the place's point, its y axis from
// the cursor's side towards the point.
struct ArrowPlacement {
    OdGePoint3d position;
    double rotation = 0.0;
};
ArrowPlacement PlaceArrowOnSide(const ArrowItem& place, const OdGePoint3d& cursor);

class KpEntArrow : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpEntArrow);

public:
    KpEntArrow();
    ~KpEntArrow() override;

    // The block, the places (copied), the scale s, the arrow length L on
    // paper, the block's reference length (its width) and the cursor.
    void set(const OdDbObjectId& blockId, const ArrowItemArray& places, double scale, double arrowLength,
             double referenceLength, const OdGePoint3d& directionPoint);
    void setDirectionPoint(const OdGePoint3d& point) { m_directionPoint = point; }

    // The arrows, as block references drawn through the preview; false when
    // the palette is gone.
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

private:
    OdGePoint3d m_directionPoint;
    OdDbObjectId m_blockId;
    ArrowItemArray m_places;
    double m_referenceLength = 1.0;
};

typedef OdSmartPtr<KpEntArrow> KpEntArrowPtr;

// The arrow scale s and length L of the module, as the last draw or update
// worked them out.
struct ArrowDragState {
    double scale = 0.0;
    double arrowLength = 2.5;
};
ArrowDragState& ArrowState();

class KpEntArrowJig : public OdEdJig {
public:
    KpEntArrowJig(const OdDbObjectId& blockId, const ArrowItemArray& places, double blockScale, double arrowLength,
                  double blockWidth, OdEdUIBase* ui);
    ~KpEntArrowJig() override;

    // Drags the side under "\n请确定箭头的方向<左键确定,右键取消>:"; on a point
    // the arrows are inserted (InsertArrows) and 0 answered, else -4.
    int Run();
    // One ARROW reference per place where PlaceArrowOnSide puts it, scaled
    // by the block scale.
    OdDbObjectIdArray InsertArrows();

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

private:
    KpEntArrowPtr m_entity;
    OdGePoint3d m_cursor;
    OdDbObjectId m_blockId;
    ArrowItemArray m_places;
    double m_blockScale;
    double m_arrowLength;
    double m_blockWidth;
};
