// Layouts: the tabs of a drawing, one per space.
#include "DbLayout.h"

#include "DbBlockTableRecord.h"
#include "DxfIo.h"
#include "RxInit.h"

// Holds a layout's name, its tab order and the block whose contents it shows, and carries them
// through DXF. Writing puts out fixed plot settings followed by the layout's own fields. Reading
// takes one group at a time in dxfInField, which keeps the block only as a handle; dxfInEnd must
// run afterwards to turn that handle into an entry and to link the block back to the layout.
ODDB_DEFINE_MEMBERS(OdDbLayout, OdDbObject)

void OdDbLayout::setLayoutName(const OdString& name) {
    assertWriteEnabled();
    m_name = name;
}

void OdDbLayout::setTabOrder(int order) {
    assertWriteEnabled();
    m_tabOrder = order;
}

void OdDbLayout::setBlockTableRecordId(OdDbObjectId blockId) {
    assertWriteEnabled();
    m_block = (OdDbStub*)blockId;
}

void OdDbLayout::dxfOutFields(OdDxfOut& out) const {
    // The plot settings every layout carries (an A3 sheet in millimetres).
    out.subclass("AcDbPlotSettings");
    out.raw(1, "");
    out.raw(2, "none_device");
    out.raw(4, "ISO_A3_(420.00_x_297.00_MM)");
    out.raw(6, "");
    for (int c : {40, 41, 42, 43}) out.real(c, 7.5);
    out.real(44, 420.0);
    out.real(45, 297.0);
    for (int c : {46, 47, 48, 49, 140, 141}) out.real(c, 0.0);
    out.real(142, 1.0);
    out.real(143, 1.0);
    // Only the tab of order 0 gets the flag; every other tab writes 0.
    out.i16(70, m_tabOrder == 0 ? 1024 : 0);
    out.i16(72, 1);
    out.i16(73, 1);
    out.i16(74, 5);
    out.raw(7, "");
    out.i16(75, 16);
    out.i16(76, 0);
    out.i16(77, 2);
    out.i16(78, 300);
    out.real(147, 1.0);
    out.real(148, 0.0);
    out.real(149, 0.0);
    out.subclass("AcDbLayout");
    out.str(1, m_name);
    out.i16(70, 1);
    out.i16(71, m_tabOrder);
    out.point2d(10, OdGePoint2d(0.0, 0.0));
    out.point2d(11, OdGePoint2d(420.0, 297.0));
    out.point(12, OdGePoint3d(0.0, 0.0, 0.0));
    out.point(14, OdGePoint3d(1e20, 1e20, 1e20));
    out.point(15, OdGePoint3d(-1e20, -1e20, -1e20));
    out.real(146, 0.0);
    out.point(13, OdGePoint3d(0.0, 0.0, 0.0));
    out.point(16, OdGePoint3d(1.0, 0.0, 0.0));
    out.point(17, OdGePoint3d(0.0, 1.0, 0.0));
    out.i16(76, 1);
    out.handle(330, m_block);
}

bool OdDbLayout::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    if (g.code == 100) {
        // Both subclasses use some of the same codes: group 1 is an empty text under the plot
        // settings but the name under AcDbLayout, so the last marker read decides whether a group
        // counts.
        m_inLayoutData = g.value == "AcDbLayout";
        return true;
    }
    if (!m_inLayoutData) return true;  // plot settings: written anew
    switch (g.code) {
        case 1: m_name = in.str(g); return true;
        case 71: m_tabOrder = in.i16(g); return true;
        case 330: m_readBlock = in.handle(g); return true;
        default: return true;
    }
}

void OdDbLayout::dxfInEnd(OdDxfIn& in) {
    if (!m_readBlock) return;
    OdDbStub* s = in.db().find(m_readBlock);
    // A handle that finds nothing, or an object of another class, leaves m_block as it was. The
    // layout must already have its entry here, since the entry's handle is what the block is
    // given.
    if (OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>(s)) {
        m_block = s;
        btr->setLayoutHandle(OdDbObjectAccess::stub(this)->handle);
    }
}
