// Clicks in the point dialog's luminaire grid: a click on a luminaire's
// name marks the luminaires of the selected rows in the drawing (through
// the sub-command DrawRectOnLight) and zooms to the clicked one; a click
// in the column 改变配光曲线 lets the user choose another intensity curve
// for that luminaire. See CKPDrawIsolineDlg.h.
#include <algorithm>

#include "CKPDrawIsolineDlg.h"
#include "CSelLightCurveDlg.h"
#include "DbEntity.h"
#include "GeExtents3d.h"
#include "GridCtrl.h"
#include "KpGlb.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/PointCommandTools.h"
#include "odre.h"
#include "sds.h"

void CKPDrawIsolineDlg::OnLightGridClick(NMHDR* pNMHDR, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    const NM_GRIDVIEW* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    const int row = item->iRow, column = item->iColumn;
    if (row <= 0 || column < 0 || !m_pLightGrid) return;
    const int count = (int)m_luminaires.GetSize();
    if (column == m_nCol[kFieldName] && row <= count) {
        MarkSelectedAndZoom(row);
    } else if (column == m_nCol[kFieldCurve] && row - 1 < count && odreGetDatabase()) {
        CResourceOverride resources;
        CSelLightCurveDlg chooser(nullptr);
        chooser.m_sMessage = "你正在:\n改变配光曲线";
        chooser.m_sCurveTable = m_luminaires[row - 1].curveTable;
        if (chooser.DoModal() != IDOK) return;
        m_luminaires[row - 1].curveTable = chooser.m_sCurveTable;
        m_pLightGrid->SetItemText(row, column, chooser.m_sCurveTable);
        m_pLightGrid->Invalidate();
    }
}

void CKPDrawIsolineDlg::MarkSelectedAndZoom(int row) {
    m_markIds.clear();
    const CCellRange range = m_pLightGrid->GetSelectedCellRange();
    if (range.IsValid()) {
        for (int r = std::max(range.GetMinRow(), 1); r <= range.GetMaxRow(); ++r) {
            bool selected = false;
            for (int field = 0; field < kLightGridFields && !selected; ++field)
                selected = m_pLightGrid->IsCellSelected(r, m_nCol[field]);
            if (selected && r <= (int)m_luminaires.GetSize()) m_markIds.append(m_luminaires[r - 1].blockId);
        }
    }
    const OdDbObjectId id = m_luminaires[row - 1].blockId;
    if (id.isNull() || !id.isValid() || id.isErased()) return;
    bool zoomed = false;
    try {
        OdDbEntityPtr block = OdDbEntity::cast(id.openObject().get());
        OdGeExtents3d box;
        if (!block.isNull() && block->getGeomExtents(box) == eOk && box.isValidExtents()) {
            // A window ten times the luminaire's size about its far corner.
            const double reach = ((box.maxPoint() - box.minPoint()) * 10.0).length();
            const OdGePoint3d& top = box.maxPoint();
            ZoomWindow(OdGePoint3d(top.x + reach, top.y + reach, 0), OdGePoint3d(top.x - reach, top.y - reach, 0));
            zoomed = true;
        }
    } catch (const OdError& error) {
        sds_printf("\nError Code: %s\n", (LPCSTR)KpGlb::TransToCStr(error.description()));
        return;
    }
    // The zoom has cancelled what ran; cancelling again would cancel the
    // zoom before it has read its corners.
    if (!zoomed) KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad("DrawRectOnLight ", 1);
}
