// The point dialog's room and its luminaires in the drawing: the buttons
// that start a new room, switching off and the glare at a point (each
// types its sub-command), the room's name found inside its outline, the
// grid steps the outline gives, the marks drawn round luminaires, the
// luminaires switched off and on again, and the glare at one eye point.
// See CKPDrawIsolineDlg.h.
#include "CKPDrawIsolineDlg.h"

#include "CalculationInputs.h"
#include "DbBlockReference.h"
#include "DbMText.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpEnt.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/pointcalc/LuminairesFromDrawing.h"
#include "odre.h"
#include "sds.h"

namespace {

// Shows the change of a block's colour at once, as the host draws it.
void redrawBlock(const OdDbObjectId& id) {
    sds_name name;
    if (odreGetSdsName(name, id) != RTNORM) return;
    sds_entupd(name);
    sds_redraw(name, 1);
}

// The room outline's vertices in plan, the first again at the end; empty
// without a valid, unerased polyline.
OdGePoint3dArray roomRing(const OdDbObjectId& room) {
    OdGePoint3dArray ring;
    if (room.isNull() || !room.isValid() || room.isErased()) return ring;
    OdDbPolylinePtr outline = OdDbPolyline::cast(room.openObject().get());
    if (outline.isNull()) return ring;
    for (unsigned i = 0; i < outline->numVerts(); ++i) {
        OdGePoint2d vertex;
        outline->getPointAt(i, vertex);
        ring.append(OdGePoint3d(vertex.x, vertex.y, 0.0));
    }
    if (!ring.isEmpty()) ring.append(OdGePoint3d(ring.first()));
    return ring;
}

bool insideRing(OdGePoint3dArray& ring, const OdGePoint3d& p) {
    return ring.size() > 1 && KpGeo::IsPointInPolygon(ring, OdGePoint3d(p.x, p.y, 0.0)) > 0;
}

}  // namespace

void CKPDrawIsolineDlg::OnLightsOff() {
    KpGlb::StartSubCommand("redraw ");
    KpGlb::SendCommandToZwCad("ORLUM_LIGHTOFF ", 1);
}

void CKPDrawIsolineDlg::OnUgrAtPoint() {
    if (!UpdateData(TRUE)) return;
    SetDlgItemText(IDC_PD_STANDLPD_LABEL, "折算功率密度");
    SetToolTip(IDC_PD_STANDLPD, "折算功率密度不应小于标准功率密度");
    UpdateData(FALSE);
    KpGlb::StartSubCommand("KPOrlum_DOT_CalUGRPt ");
}

void CKPDrawIsolineDlg::OnRectRoom() { StartNewRoom("KPOrlum_DOT_RECT "); }

void CKPDrawIsolineDlg::OnPolygonRoom() { StartNewRoom("KPOrlum_DOT_POLYGON "); }

void CKPDrawIsolineDlg::StartNewRoom(const char* command) {
    if (!UpdateData(TRUE)) return;
    SaveDefaultLamps();
    m_dShownStandLPD = m_dStandLPD;
    SetDlgItemText(IDC_PD_STANDLPD_LABEL, "标准功率密度");
    SetToolTip(IDC_PD_STANDLPD, "标准功率密度");
    m_resultPoints.clear();
    m_luminaires.SetSize(0);
    // The blocks switched off so far take their own colours back: the new
    // room does not know them.
    TouchSwitchedOff();
    m_offIds.clear();
    m_offColours.clear();
    UpdateData(FALSE);
    KpGlb::StartSubCommand("redraw ");
    KpGlb::SendCommandToZwCad(command, 1);
}

void CKPDrawIsolineDlg::FindRoomName() {
    if (m_roomId.isNull() || !m_roomId.isValid() || m_roomId.isErased() || !UpdateData(TRUE)) return;
    OdGePoint3dArray ring = roomRing(m_roomId);
    OdDbDatabase* db = m_roomId.database();
    OdDbObjectIdArray texts;
    KpEnt::GetEntIds(texts, "", "", "AcDbText", db);
    bool named = false;
    for (const OdDbObjectId& id : texts) {
        OdDbTextPtr text = OdDbText::cast(id.openObject().get());
        if (text.isNull() || !insideRing(ring, text->position())) continue;
        m_sRoomName = KpGlb::TransToCStr(text->textString());
        m_sRoomName.Trim();
        named = !m_sRoomName.IsEmpty();
    }
    if (!named) {
        OdDbObjectIdArray multiline;
        KpEnt::GetEntIds(multiline, "", "", "AcDbMText", db);
        for (const OdDbObjectId& id : multiline) {
            OdDbMTextPtr text = OdDbMText::cast(id.openObject().get());
            if (text.isNull()) continue;
            OdGePoint3dArray corners;
            text->getBoundingPoints(corners);
            if (corners.size() < 4 || !insideRing(ring, corners[2])) continue;
            m_sRoomName = KpGlb::TransToCStr(text->contents());
            m_sRoomName.Trim();
        }
    }
    UpdateData(FALSE);
}

void CKPDrawIsolineDlg::UpdateGridFromRoom() {
    if (m_roomId.isNull() || !m_roomId.isValid() || m_roomId.isErased()) return;
    OdGeExtents3d box;
    if (KpEnt::GetEntExtents(box, m_roomId) != eOk || !box.isValidExtents()) return;
    if (m_nCalCountX > 0) m_dStepX = (box.maxPoint().x - box.minPoint().x) / m_nCalCountX;
    if (m_nCalCountY > 0) m_dStepY = (box.maxPoint().y - box.minPoint().y) / m_nCalCountY;
}

void CKPDrawIsolineDlg::MarkLuminaires(OdArray<OdDbObjectId> ids, int flag) {
    if (!HasCurrentDocument()) return;
    KpGlb::ActivateHostWindow();
    if (ids.isEmpty() || flag) return;
    for (const OdDbObjectId& id : ids) {
        OdGeExtents3d box;
        if (KpEnt::GetEntExtents(box, id) != eOk || !box.isValidExtents()) continue;
        const OdGePoint3d& lo = box.minPoint();
        const OdGePoint3d& hi = box.maxPoint();
        const sds_point corners[5] = {
            {lo.x, lo.y, 0.0}, {hi.x, lo.y, 0.0}, {hi.x, hi.y, 0.0}, {lo.x, hi.y, 0.0}, {lo.x, lo.y, 0.0}};
        for (int k = 0; k < 4; ++k) sds_grdraw(corners[k], corners[k + 1], 3, 0);
    }
}

void CKPDrawIsolineDlg::TouchSwitchedOff() {
    // Each block switched off gets the colour it had back before the list
    // is dropped, so that no block stays a shade lower (a ByBlock one
    // would otherwise come back as red).
    for (const OdDbObjectId& id : m_offIds) {
        if (id.isNull() || !id.isValid() || id.isErased()) continue;
        OdDbEntityPtr block = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
        const auto kept = m_offColours.find(id);
        if (block.isNull() || kept == m_offColours.end()) continue;
        if (block->colorIndex() == kept->second) continue;
        block->setColorIndex(kept->second, true);
        block.release();
        redrawBlock(id);
    }
}

void CKPDrawIsolineDlg::SwitchOffLuminaires(OdArray<OdDbObjectId> ids) {
    for (const OdDbObjectId& id : ids) {
        INT_PTR found = -1;
        for (INT_PTR i = 0; i < m_luminaires.GetSize() && found < 0; ++i)
            if (m_luminaires[i].blockId == id) found = i;
        if (found < 0) continue;
        m_offIds.append(id);
        OdDbEntityPtr block = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
        if (!block.isNull()) {
            const OdUInt16 colour = block->colorIndex();
            // Kept so that switching on gives the block back its own colour.
            m_offColours[id] = colour;
            if (colour > 0) {
                block->setColorIndex(colour - 1, true);
                block.release();
                redrawBlock(id);
            }
        }
        m_luminaires.RemoveAt(found);
    }
}

void CKPDrawIsolineDlg::SwitchOnLuminaires(OdArray<OdDbObjectId> ids) {
    FluxWarnings warned;
    for (const OdDbObjectId& id : ids) {
        bool listed = false;
        for (INT_PTR i = 0; i < m_luminaires.GetSize() && !listed; ++i) listed = m_luminaires[i].blockId == id;
        if (listed) {
            sds_printf("\n灯已经打开!");
            continue;
        }
        OdGePoint3dArray ring = roomRing(m_roomId);
        if (ring.isEmpty()) continue;
        OdDbBlockReferencePtr block = OdDbBlockReference::cast(id.openObject().get());
        if (block.isNull() || !insideRing(ring, block->position())) continue;
        block.release();

        // Only a block this dialog switched off changes its colour, and it
        // takes back the one it had then.
        unsigned off = 0;
        if (m_offIds.find(id, off)) {
            m_offIds.removeAt(off);
            auto kept = m_offColours.find(id);
            OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
            if (!entity.isNull() && kept != m_offColours.end()) {
                entity->setColorIndex(kept->second, true);
                entity.release();
                redrawBlock(id);
            }
            if (kept != m_offColours.end()) m_offColours.erase(kept);
        }
        LuminaireRecord light;
        if (ReadLuminaireById(id, &light, &warned) == 1) m_luminaires.Add(light);
    }
}

double CKPDrawIsolineDlg::CalcUgrAtPoint(OdGePoint3d eye, double direction) {
    // The kept calculation, as the grid asks it: the same value as the
    // steps' single request.
    return ResolveGlareCalculation(m_luminaires).UgrAtPoint(eye, direction);
}
