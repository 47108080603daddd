// The palette preview: its class record, the steps every draw shares, and
// the branch to the kind's figure. See AsdkLine.h.
#include "rovadad/previews/AsdkLine.h"

#include "DbPolyline.h"
#include "GiWorldDraw.h"
#include "KpGlb.h"
#include "odre.h"
#include "preview_kinds.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "sds.h"

// Draws the palette's preview and sends each draw to the figure of the active kind. The drag
// writes the cursor point and normal into one shared drag state. worldDraw copies them into a
// PreviewFrame, reads the scale and text settings again, rebuilds the preview text style and then
// switches on the kind. The figure functions draw through the frame's helpers and leave their
// results in the same shared state for the builders.
ODRX_DEFINE_MEMBERS(AsdkLine, OdDbEntity, 23, 0, 1023, OdString("AsdkLine"), OdString("AsdkLine"))

AnnotationDragState& DragState() {
    static AnnotationDragState state;
    return state;
}

AsdkLine::AsdkLine() : AsdkLine(OdGePoint3d::kOrigin) {}

// Constructing an entity resets the shared normal and cursor point, so a caller with its own
// normal must store it afterwards, as AsdkLineJig::drag does.
AsdkLine::AsdkLine(const OdGePoint3d& point) {
    DragState().normal = OdGeVector3d(0, 0, 1);
    DragState().cursorPoint = point;
    odreRegisterDynamicObject(this, 1);
}

AsdkLine::~AsdkLine() = default;

OdUInt32 AsdkLine::setAttributes(OdGiDrawableTraits*) const { return 0; }

namespace {

CString currentTextStyleName() {
    sds_resbuf rb = {};
    // A failed call, a result that is not a string or a null string all give an empty name.
    if (sds_getvar("TEXTSTYLE", &rb) != RTNORM || rb.restype != RTSTR || !rb.resval.rstring) return "";
    CString name = rb.resval.rstring;
    // sds_getvar allocates the string it returns, so it is copied into the CString first and then
    // freed here.
    free(rb.resval.rstring);
    return name;
}

}  // namespace

void PreviewFrame::text(const OdGePoint3d& position, const OdGeVector3d& direction, double height,
                        double widthFactor, const CString& text) const {
    worldDraw->geometry().text(position, normal, direction, height, widthFactor, 0.0, KpGlb::TransToOdStr(text));
}

void PreviewFrame::polyline(const OdGePoint3dArray& points) const {
    if (points.size() < 2) return;
    worldDraw->geometry().polyline((OdInt32)points.size(), points.asArrayPtr(), &normal);
}

void PreviewFrame::line(const OdGePoint3d& from, const OdGePoint3d& to) const {
    OdGePoint3d points[2] = {from, to};
    worldDraw->geometry().polyline(2, points, &normal);
}

// Draws through a temporary polyline that never joins the database. Its vertices are 2d and the
// first point's z serves as the elevation of them all, so the points should share one height.
void PreviewFrame::closedOutline(const OdGePoint3dArray& points) const {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    for (unsigned int i = 0; i < points.size(); ++i) outline->addVertexAt(i, OdGePoint2d(points[i].x, points[i].y));
    outline->setElevation(points.isEmpty() ? 0.0 : points[0].z);
    outline->setClosed(true);
    outline->worldDraw(worldDraw);
}

// A null result means the command has already been told to cancel; the caller only has to return
// false.
AnnotationPalette* PaletteOrCancel() {
    AnnotationPalette* palette = RovadadGlobals().annotationPalette;
    if (!palette) CancelCurrentCommand();
    return palette;
}

bool AsdkLine::worldDraw(OdGiWorldDraw* worldDraw) const {
    AnnotationDragState& state = DragState();
    PreviewFrame frame;
    frame.worldDraw = worldDraw;
    frame.cursor = state.cursorPoint;
    frame.normal = state.normal;
    state.scaleFactor = CurrentScaleRatio();
    const TextSettings settings = ReadTextSettings();
    state.textHeight = settings.textHeight;
    state.englishTextHeight = settings.englishTextHeight;
    state.widthFactor = settings.widthFactor;
    // The sizes are kept twice: the frame's copy serves this draw, the drag state's copy outlives
    // it.
    frame.sizes.scaleRatio = state.scaleFactor;
    frame.sizes.textHeight = state.textHeight;
    frame.sizes.englishTextHeight = state.englishTextHeight;
    frame.sizes.widthFactor = state.widthFactor;
    state.currentTextStyleName = currentTextStyleName();
    // The style is rebuilt at every draw because the figure functions change its size and width
    // factor while they measure text.
    state.previewTextStyle = OdGiTextStyle();
    state.previewTextStyle.setFileName(OdString("txt.shx"));
    state.previewTextStyle.setBigFontFileName(OdString("hztxt.shx"));
    // The height is multiplied by the scale ratio: 3.5 at a ratio of 100 gives text 350 units
    // high.
    state.previewTextStyle.setTextSize(state.textHeight * state.scaleFactor);
    state.previewTextStyle.setXScale(state.widthFactor);
    state.previewTextStyle.loadStyleRec(odreGetDatabase());
    // Traits apply to the geometry that follows, so the colour is set before any figure is drawn.
    worldDraw->subEntityTraits().setColor(7);

    switch (Palette().activeKind) {
    case 1: return DrawElevationPreview(frame);
    case 2:
    case 3: return DrawShelfLeaderPreview(frame, Palette().activeKind);
    case 5: return DrawRowLeaderPreview(frame);
    case 6: return DrawUnderlinePreview(frame);
    case 7:
    case 8: return DrawCirclePreview(frame, Palette().activeKind);
    case 9: return DrawCircleChainPreview(frame);
    case 11: return DrawSectionPreview(frame);
    case kBreakPaletteSectionKind:
        // The break-line palette has no section button: this kind draws
        // nothing, though its palette must still be open.
        if (RovadadGlobals().breakLinePalette) return true;
        CancelCurrentCommand();
        return false;
    default: return true;
    }
}
