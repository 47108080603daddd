// The site-plan preview and builder; see AsdkCDim.h.
#include "rovadad/previews/AsdkCDim.h"

#include "GiWorldDraw.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "odre.h"
#include "rovadad/builders/SitePlan.h"
#include "rovadad/builders/TextStyleServices.h"
#include "rovadad/module/HostServices.h"

// Previews a site-plan coordinate mark during a drag and, when worldDraw is called with a null
// pointer, writes the finished annotation to the database instead. set() keeps the mode, position
// and text in the object, but the base point and real coordinates go into one static state, so a
// later set() on any instance changes what the others draw. That state also holds the text style,
// which set() clears and a preview never looks up, so ResolveCoordinateTextStyle has to run
// between set() and the drag.
ODRX_DEFINE_MEMBERS(AsdkCDim, OdDbEntity, 23, 0, 1023, OdString("AsdkCDim"), OdString("AsdkCDim"))

SitePlanDragState& SitePlanState() {
    static SitePlanDragState state;
    return state;
}

void ResolveCoordinateTextStyle() {
    SitePlanDragState& state = SitePlanState();
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    GetOrCreateTextStyle(db, state.textStyleId, "CoordTextStyle", "", "");
    // Starting from a default style keeps no settings of an earlier one if the id is still null.
    state.textStyle = OdGiTextStyle();
    if (!state.textStyleId.isNull()) giFromDbTextStyle(state.textStyleId, state.textStyle);
}

AsdkCDim::AsdkCDim() { odreRegisterDynamicObject(this, 1); }

AsdkCDim::~AsdkCDim() = default;

void AsdkCDim::set(const OdGeVector3d& normal, int mode, const OdGePoint3d& position, const CString& baseText,
                   const OdGePoint3d& basePoint, const OdGePoint3d& realCoordinates) {
    m_normal = normal;
    m_mode = mode;
    m_position = position;
    m_baseText = baseText;
    SitePlanDragState& state = SitePlanState();
    state.basePoint = basePoint;
    state.realCoordinates = realCoordinates;
    // A null id makes the next build look the style up again instead of reusing an earlier drag's
    // id.
    state.textStyleId.setNull();
}

bool AsdkCDim::worldDraw(OdGiWorldDraw* worldDraw) const {
    OdDbDatabase* db = odreGetDatabase();
    SitePlanDragState& state = SitePlanState();
    // The style is looked up before the drag; a build after one that was not
    // looks it up now.
    if (state.textStyleId.isNull() && !worldDraw) ResolveCoordinateTextStyle();
    const TextSettings settings = ReadTextSettings();
    AnnotationTextSizes sizes;
    sizes.scaleRatio = CurrentScaleRatio();
    sizes.textHeight = settings.textHeight;
    sizes.englishTextHeight = settings.englishTextHeight;
    sizes.widthFactor = settings.widthFactor;
    const double s = db ? KpScale::GetArchScale(db) : 1.0;
    // The scale multiplies the height: 3.5 at a ratio of 100 gives 350 drawing units.
    state.textStyle.setTextSize(sizes.englishTextHeight * sizes.scaleRatio);
    state.textStyle.setXScale(sizes.widthFactor);
    if (!worldDraw) {
        WriteCoordinateAnnotation(db, m_mode, m_position, m_baseText, state.basePoint, state.realCoordinates, s,
                                  state.textStyleId, sizes);
        return true;
    }
    const OdGePoint3d origin = PlanOrigin(state.basePoint, state.realCoordinates, s);
    const CoordinateFigure f = ComputeCoordinateFigure(m_mode, m_position, m_baseText, origin, s, sizes);
    OdGiWorldGeometry& g = worldDraw->geometry();
    g.polyline(2, f.crossH, &m_normal);
    g.polyline(2, f.crossV, &m_normal);
    if (f.circle) g.circle(m_position, f.radius, m_normal);
    g.text(f.textBase, m_normal, OdGeVector3d(1, 0, 0), f.textHeight, f.widthFactor, 0.0, KpGlb::TransToOdStr(f.text));
    return true;
}
