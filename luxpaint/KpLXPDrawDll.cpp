// The result drawer's settings, the resolution of the colour effect, the
// scale, the point display, layers and text style, and the dispatch to the
// drawing routines; the effect list and the effect dialog.
#include "luxpaint/KpLXPDrawDll.h"

#include <afxwin.h>

#include <algorithm>
#include <cmath>

#include "CSetEffectDlg.h"
#include "DbPolyline.h"
#include "KpEnt.h"
#include "KpGroup.h"
#include "KpScale.h"
#include "colour_scale.h"
#include "drawing_routines.h"
#include "luxpaint/luxpaint_module.h"
#include "odre.h"
#include "sds.h"

namespace {

const char* const kCaption = "Vaelmor软件";

// restype has to name the union member that is filled: RTSHORT goes with rint here, RTREAL with
// rreal in setReal.
void setShort(const char* name, int value) {
    sds_resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = (short)value;
    sds_setvar(name, &rb);
}

void setReal(const char* name, double value) {
    sds_resbuf rb;
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    sds_setvar(name, &rb);
}


// The wait cursor while a drawing runs, the previous one back afterwards.
class WaitCursor {
public:
    // SetCursor hands back the cursor it replaces, so the destructor restores it on an early
    // return too. The one VerDraw makes inside DrawLight saves the wait cursor itself and leaves
    // it on until the outer one ends.
    WaitCursor() : previous_(::SetCursor(::LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(previous_); }

private:
    HCURSOR previous_;
};

}  // namespace

KpLXPDrawDll::KpLXPDrawDll()
    : m_textHeight(0.0),
      m_widthFactor(0.0),
      m_cellWidth(0.0),
      m_cellHeight(0.0),
      m_standUGR(0),
      m_calType(0),
      m_drawMode(0),
      m_dim(0),
      m_effectType(0),
      m_countX(20),
      m_countY(20),
      m_maximum(0.0),
      m_minimum(0.0) {}

KpLXPDrawDll::~KpLXPDrawDll() = default;

void KpLXPDrawDll::SetCalType(unsigned int type) { m_calType = type; }
// 0 draws points, 1 isolines, 2 filled cells, on the grid and on the vertical plane; UGRDraw does
// not look at the mode.
void KpLXPDrawDll::SetDrawMode(int mode) { m_drawMode = mode; }
void KpLXPDrawDll::SetDim(int annotate) { m_dim = annotate; }
void KpLXPDrawDll::SetEffectType(int type) { m_effectType = type; }
void KpLXPDrawDll::SetEffectName(CString name) { m_effectName = name; }
// A limit of 1 or less switches off the red marking in UGRDraw.
void KpLXPDrawDll::SetStandUGR(int limit) { m_standUGR = limit; }

// Has to come before SetWallId, which divides the outline by the counts at once; a later change
// leaves the cell size as it was.
void KpLXPDrawDll::SetCalCount(int countX, int countY) {
    // A count below one is one cell, as the calculation's grid takes it:
    // the cells and the value texts are divided by these counts.
    m_countX = std::max(countX, 1);
    m_countY = std::max(countY, 1);
}

void KpLXPDrawDll::SetLayer(CString pointsLayer, CString textLayer) {
    m_pointsLayer = pointsLayer;
    m_textLayer = textLayer;
}

void KpLXPDrawDll::SetCalValue(OdArray<OdGePoint3d>& points, double maximum, double minimum) {
    m_points = points;
    m_maximum = maximum;
    m_minimum = minimum;
}

void KpLXPDrawDll::SetWallId(OdDbObjectId& id) {
    if (!id.isValid() || id.isErased()) return;
    // Kept before the outline is checked, so GetDimTextParam can still try this wall when it gives
    // no cell size here.
    m_wallId = id;
    OdGeExtents3d extents;
    OdDbPolylinePtr outline = OdDbPolyline::cast(id.openObject().get());
    if (!outline.isNull() && outline->isClosed()) outline->getGeomExtents(extents);
    if (!extents.isValidExtents()) return;
    double dx = extents.maxPoint().x - extents.minPoint().x;
    double dy = extents.maxPoint().y - extents.minPoint().y;
    if (dx < 0.0001 || dy < 0.0001) return;
    m_cellWidth = dx / m_countX;
    m_cellHeight = dy / m_countY;
}

// Without usable extents the former height and width factor stay. The factor follows the room's
// proportions: 6000 by 3000 gives 0.5 - 0.1 = 0.4, while a square room would give 0.9 and is held
// at 0.5.
void KpLXPDrawDll::GetDimTextParam() {
    if (!m_wallId.isValid() || m_wallId.isErased()) return;
    OdGeExtents3d extents;
    if (KpEnt::GetEntExtents(extents, m_wallId) != eOk || !extents.isValidExtents()) return;
    double dx = extents.maxPoint().x - extents.minPoint().x;
    double dy = extents.maxPoint().y - extents.minPoint().y;
    if (!(dx > 0.0) || !(dy > 0.0)) return;
    m_textHeight = dx > dy ? 0.5 * (dy / m_countX) : 0.5 * (dx / m_countY);
    // A room less deep than a tenth of its width would give no width at
    // all, and the texts would not be made: 0.1 is the narrowest.
    m_widthFactor = std::clamp(dy / dx - 0.1, 0.1, 0.5);
}

int KpLXPDrawDll::ptinLayer(const OdGePoint3d& point) const { return luxpaint::bandOf(m_levels, point.z); }

// Names the band of a value only when asked from the lowest level up, as VisitByLevel does,
// because higher levels answer true as well. With levels 100, 200, 300 a value of 200 is first
// drawn at index 2, and so is 350, since the last level takes the rest. The level must be a valid
// index.
bool KpLXPDrawDll::DrawnAtLevel(double value, int level) const {
    return value < m_levels[(unsigned)level] || level == (int)m_levels.size() - 1;
}

bool KpLXPDrawDll::ResolveEffect(KpStColor& tone, double& minimum, double& maximum) {
    bool found = true;
    switch (m_effectType) {
    // The effect name is a tone name here, and the limits are those of SetCalValue. One stored
    // effect is still required, since the first is copied to m_curEffect.
    case 0:
        found = m_store.m_effects.GetSize() > 0;
        if (found) m_curEffect = m_store.m_effects[0];
        found = found && m_store.FindColor(tone, m_effectName);
        minimum = m_minimum;
        maximum = m_maximum;
        break;
    case 1:
        // The order matters: FindEffect fills m_curEffect, whose tone name FindColor then looks
        // up.
        found = m_store.FindEffect(m_curEffect, m_effectName) && m_store.FindColor(tone, m_curEffect.tone);
        maximum = atof(m_curEffect.maximum);
        minimum = atof(m_curEffect.minimum);
        break;
    default:
        // Other types count as found, with an empty tone and a range from 0 to 0.
        tone = KpStColor();
        minimum = maximum = 0.0;
        break;
    }
    if (!found) ::MessageBoxA(nullptr, "颜色效果设置不正确!", kCaption, MB_OK | MB_ICONERROR);
    return found;
}

// PDMODE and PDSIZE hold for the whole drawing, so points already in it change their look too.
// GetDimTextParam must have run before: a text height of 250 gives a PDSIZE of 100.
void KpLXPDrawDll::PreparePointDisplay(OdDbDatabase* db) {
    if (m_drawMode == 0 && m_dim) {
        setShort("PDMODE", 2);
        sds_resbuf size;
        if (sds_getvar("PDSIZE", &size) == RTNORM) setReal("PDSIZE", 0.4 * m_textHeight);
        return;
    }
    setShort("PDMODE", 35);
    setReal("PDSIZE", 0.3 * KpScale::GetDrawScale(db) / KpScale::GetArchScale(db));
}

void KpLXPDrawDll::PrepareLayersAndStyle(OdDbDatabase* db) {
    luxpaint::ensureLayerOfMeaning(db, m_pointsLayer, 7);
    luxpaint::ensureLayerOfMeaning(db, m_textLayer, 7);
    luxpaint::prepareTextStyle(db, "Standard", "hzdx.shx");
}

// Returns 0 only without a database or when the effect does not resolve. A routine that stops at
// its own message, or an unknown calculation type, still gives 1.
int KpLXPDrawDll::DrawLight() {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return 0;
    GetDimTextParam();
    KpStColor tone;
    double minimum = 0.0, maximum = 0.0;
    // The store as GetCurEffects last loaded it: the file is not read here.
    if (!ResolveEffect(tone, minimum, maximum)) return 0;
    // Levels and colours belong together by index: what is drawn at level m takes colour m.
    luxpaint::buildLevels(m_levels, minimum, maximum);
    luxpaint::buildColours(m_colors, tone);
    PreparePointDisplay(db);
    PrepareLayersAndStyle(db);
    {
        WaitCursor wait;
        switch (m_calType) {
        case 0: HorDraw(); break;
        case 1: VerDraw(); break;
        case 2: UGRDraw(); break;
        default: break;
        }
        luxpaint::focusHost();
    }
    return 1;
}

void KpLXPDrawDll::HorDraw() {
    if (m_colors.empty()) {
        ::MessageBoxA(nullptr, "颜色值设置有误!", kCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_levels.empty()) {
        ::MessageBoxA(nullptr, "没有计算结果!", kCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    PrepareLayersAndStyle(odreGetDatabase());
    switch (m_drawMode) {
    case 0: DrawDot(); break;
    case 1: DrawLine(); break;
    case 2: DrawSurface(); break;
    default: break;
    }
    luxpaint::focusHost();
}

void KpLXPDrawDll::VerDraw() {
    luxpaint::ensureLayerOfMeaning(odreGetDatabase(), m_pointsLayer, 0);
    if (m_calType != 1) return;
    WaitCursor wait;
    if (m_colors.empty()) {
        ::MessageBoxA(nullptr, "颜色值没有设置!", kCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_levels.empty()) {
        ::MessageBoxA(nullptr, "没有计算结果!", kCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    switch (m_drawMode) {
    case 0: DrawDotH(); break;
    case 1: DrawLineH(); break;
    case 2: DrawSurfaceH(); break;
    default: break;
    }
}

int KpLXPDrawDll::GetCurEffects(CStringArray& list) {
    m_store.InitParams();
    if (m_effectType == 0 || m_effectType == 1) {
        // Without effects the tones are not offered either, as ResolveEffect would turn a tone
        // down then.
        if (m_store.m_effects.GetSize() == 0) return 0;
        list.Append(m_effectType == 0 ? m_store.m_toneNames : m_store.m_effectNames);
    }
    return (int)list.GetSize();
}

int KpLXPDrawDll::LoadDlgSetEffect(CString& name) {
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(luxpaint::libraryInstance());
    // The dialog finds its template through the resource handle, so the library's handle is set
    // before it is built and the previous one put back before the result is looked at. A cancelled
    // dialog leaves name alone; m_effectName changes only through SetEffectName.
    CSetEffectDlg dialog(m_effectName);
    INT_PTR result = dialog.DoModal();
    AfxSetResourceHandle(previous);
    if (result != IDOK) return 0;
    name = dialog.m_resultName;
    return 1;
}

// The list is emptied even when no group was made, so that the next drawing does not group these
// entities again.
void KpLXPDrawDll::GroupAndClear(OdArray<OdDbObjectId>& ids) {
    if (!ids.empty()) KpGroup::CreateGroup(ids, CString(""));
    ids.clear();
}
