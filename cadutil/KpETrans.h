// KpETrans: the preview of the move, rotate and scale drags - the entities
// being placed, drawn transformed at the cursor. It is registered when the
// library loads and never stored in a drawing. Its drawing and its jig
// come with the drags of KpEnt.
#pragma once

#include "DbEntity.h"
#include "GePoint3d.h"
#include "GeVector3d.h"

#include "cadutil_export.h"

class CADUTIL_API KpETrans : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpETrans);

public:
    KpETrans();
    ~KpETrans() override;

private:
    OdGeVector3d m_normal;          // rotation axis
    OdGePoint3d m_basePoint;        // the fixed point of the transformation
    OdGePoint3d m_currentPoint;     // the cursor point
    int m_kind = 0;                 // 1 move, 2 rotate, 3 scale; set by the drag
    int m_secondFlag = 0;           // every drag sets 1; nothing reads it
    double m_scale = 1.0;           // scale factor of kind 3
    double m_angle = 0.0;           // rotation angle of kind 2, radians
    OdDbObjectIdArray m_ids;        // the entities drawn
};

typedef OdSmartPtr<KpETrans> KpETransPtr;
