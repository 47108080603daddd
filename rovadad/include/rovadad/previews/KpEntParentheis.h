// KpEntParentheis: the preview of the brace annotation (the class name is
// KpEntParentheis, as it has always been), and KpEntParentheisJig, its drag,
// which builds the brace on the side the user chose.
// A preview class: registered while the module is loaded, never stored in
// a drawing.
#pragma once

#include "DbEntity.h"
#include "EdJig.h"
#include "GePoint3d.h"
#include "GeVector3d.h"

// The seven points of a brace from S to E with its depth, and the side the
// cursor chooses.
struct BraceBase {
    OdGePoint3d start;              // S
    OdGePoint3d startInner;         // A = S + u d
    OdGePoint3d middleLeft;         // C = S + (L/2 - u) d
    OdGePoint3d middle;             // M
    OdGePoint3d middleRight;        // D = E - (L/2 - u) d
    OdGePoint3d endInner;           // B = E - u d
    OdGePoint3d end;                // E
    OdGeVector3d direction{0, 0, 1};  // d, from S to E
    double depth = 4.0;             // u
};

// The brace's depth for a length L at a scale ratio r: 0.05 L, but at
// least r and at most 4r.
double BraceDepth(double length, double r);
// The base points of the brace from S to E with depth u.
BraceBase BraceBaseFrom(const OdGePoint3d& s, const OdGePoint3d& e, double depth);
// The outline S, A+un, C+un, M+2un, D+un, B+un, E, bulging to the cursor's
// side (n the perpendicular of the direction, reversed when the cursor lies
// behind the middle).
void BraceOutline(const BraceBase& base, const OdGePoint3d& cursor, OdGePoint3d outline[7]);

class KpEntParentheis : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(KpEntParentheis);

public:
    KpEntParentheis();
    ~KpEntParentheis() override;

    OdGePoint3d cursor;             // the side point dragged
    BraceBase base;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
};

typedef OdSmartPtr<KpEntParentheis> KpEntParentheisPtr;

class KpEntParentheisJig : public OdEdJig {
public:
    explicit KpEntParentheisJig(OdEdUIBase* ui);
    ~KpEntParentheisJig() override;

    BraceBase base;                 // set by the command before the drag

    // Drags the side under "\n请选择标注方向<左键确定,右键取消>:"; on a point
    // the brace is built (BuildBrace) and 0 answered, else -4 and nothing.
    int Run();
    // The id of the brace built, null until then.
    OdDbObjectId builtBrace() const { return m_brace; }

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

private:
    KpEntParentheisPtr m_entity;
    OdGePoint3d m_cursor;
    OdDbObjectId m_brace;
};

// The brace as a lightweight polyline of its seven points, appended to model
// space on the current layer.
OdDbObjectId BuildBrace(const BraceBase& base, const OdGePoint3d& cursor);
