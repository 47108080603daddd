// KPView: entities and block definitions drawn outside the host's own
// viewports, for the library of the other CAD host. One half draws black
// line work with GDI into a device context - a block picture in a dialog,
// a block fitted into a window (KPViewDC.cpp); the other half hands a block
// to the world draw of a drag preview, placed at the cursor
// (KPViewDrag.cpp).
//
// Both go by the entity's class name as the host reports it, so a class
// derived from one drawn here (an attribute definition is a text) is not
// drawn. Results: 0 success, 3 a null device context, window, world draw
// or id, or an empty name, 46 an object of the wrong class, 47 no block of
// that name in a drawing read for display, 60 a block with no size to fit,
// else the host's status or KPBlock's.
#pragma once

#include <afx.h>
#include <afxwin.h>

#include "AcDbFacade.h"

#include "acadutil_export.h"

class ACADUTIL_API KPView {
public:
    KPView() = default;
    virtual ~KPView();

    // --- Into a device context (KPViewDC.cpp); points in device units.
    // The arc from p1 through p2 to p3, or the line p1-p3 when they lie on
    // one line or p1 meets p3; a radius below 2 is drawn as 2. 0 for a
    // null device context, else 1.
    static int drawArc(CDC* pDC, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3);
    // One entity through the matrix (drawing to device), one black
    // pixel-wide pen; single-line texts only in mode 1; a block reference
    // draws its definition with its own transformation applied first.
    static Acad::ErrorStatus DisplayEntByDC(CDC* pDC, AcDbObjectId entityId, AcGeMatrix3d transform, int mode);
    static Acad::ErrorStatus DisplayBlockByDC(CDC* pDC, AcDbObjectId blockId, AcGeMatrix3d transform, int mode);
    // The definition fitted into the client area, centred, y upwards, then
    // turned by the angle about the client area's top left corner. A
    // definition without width and height draws nothing and answers 60.
    static Acad::ErrorStatus DisplayBlockInWnd(CWnd* pWnd, CString dwgFile, CString blockName, int mode,
                                               double angle);
    static Acad::ErrorStatus DisplayBlockInWnd(CWnd* pWnd, AcDbDatabase* db, CString blockName, int mode,
                                               double angle);
    static Acad::ErrorStatus DisplayBlockInWnd(CWnd* pWnd, AcDbObjectId blockId, int mode, double angle);

    // --- Into a world draw (KPViewDrag.cpp). A point P of an entity is
    // drawn at M * P + (insertion point - base point), the base point
    // being the definition's own; lengths by M's scale. Mode 1 draws each
    // entity in its own colour, unfilled, and a text from the corner of
    // its extents; mode 5 leaves single-line texts out; mode -1 draws a
    // nested reference as the outline of its extents.
    // The working drawing's block of that name.
    static Acad::ErrorStatus ViewBlock(AcGiWorldDraw* pWd, AcGePoint3d insertion, CString blockName, double angle,
                                       AcGeScale3d scale);
    // The block of a drawing file or another database, copied into the
    // active drawing first unless it has one of that name.
    static Acad::ErrorStatus ViewBlock(AcGiWorldDraw* pWd, AcGePoint3d insertion, CString dwgFile,
                                       CString blockName, double angle, AcGeScale3d scale);
    static Acad::ErrorStatus ViewBlock(AcGiWorldDraw* pWd, AcGePoint3d insertion, AcDbDatabase* db,
                                       CString blockName, double angle, AcGeScale3d scale);
    // Scaled, then turned about the z axis, in mode 3; always 0.
    static Acad::ErrorStatus ViewBlock(AcGiWorldDraw* pWd, AcGePoint3d insertion, AcDbObjectId blockId,
                                       double angle, AcGeScale3d scale);
    static Acad::ErrorStatus ViewBlock(AcGiWorldDraw* pWd, AcDbObjectId blockId, AcGePoint3d insertion,
                                       AcGeMatrix3d transform, int mode);
    static void ViewEnt(AcGiWorldDraw* pWd, AcDbObjectId entityId, AcGePoint3d base, AcGePoint3d insertion,
                        AcGeMatrix3d transform, int mode);
    // The entity stays open as the caller opened it.
    static void ViewEnt(AcGiWorldDraw* pWd, AcDbEntity* entity, AcGePoint3d base, AcGePoint3d insertion,
                        AcGeMatrix3d transform, int mode);
    // A world-draw text style from a text style record: names, fonts (the
    // host's alternate font, else "simplex.shx", for a record without a
    // font file), size, width, obliquing and mirroring.
    static Acad::ErrorStatus LoadGiTextStyle(AcGiTextStyle& style, AcDbObjectId styleId);
};
