// AsdkCDimJig: the drag of a site-plan annotation (mode 1 the base point,
// mode 2 a coordinate annotation). It starts from the drawing's stored base;
// in base-point mode it re-reads the palette's 基准坐标 at every sample and
// the dragged point becomes the new base point. When a point is accepted the
// annotation is built.
#pragma once

#include <afx.h>

#include "EdJig.h"
#include "GePoint3d.h"
#include "GeVector3d.h"
#include "rovadad/previews/AsdkCDim.h"

class AsdkCDimJig : public OdEdJig {
public:
    AsdkCDimJig(const OdGeVector3d& normal, const OdGePoint3d& position, int mode, OdEdUIBase* ui);
    ~AsdkCDimJig() override;

    // Prompts and drags a new AsdkCDim; kNormal (0) when a point was taken
    // and the annotation built, otherwise the drag's status.
    DragStatus drag() override;

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

    // Base-point mode, while the palette is open: the base text and the real
    // coordinates from the field 基准坐标.
    void readBaseText();

    const CString& baseText() const { return m_baseText; }
    const OdGePoint3d& realCoordinates() const { return m_realCoordinates; }

private:
    OdGeVector3d m_normal;
    int m_mode;                         // 1 base point, 2 coordinate annotation
    OdGePoint3d m_position;
    OdGePoint3d m_basePoint;            // the base point in the drawing
    OdGePoint3d m_realCoordinates;      // its real coordinates, millimetres
    CString m_baseText;
    AsdkCDimPtr m_entity;
    OdDbObjectId m_objectId;            // kept null
};
