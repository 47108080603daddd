// The text placement drag; see TextPlacementJig.h.
#include "scribe/previews/TextPlacementJig.h"

#include "DbDatabase.h"
#include "DbText.h"
#include "KpGlb.h"
#include "RxClass.h"
#include "odre.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/Groups.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/module/TextModule.h"
#include "scribe/placement/PlacementSources.h"
#include "scribe/placement/TextLayout.h"
#include "scribe/previews/TextPreview.h"
#include "sds.h"

namespace {

// The point of the previous sample, kept from one drag to the next for the
// life of the module; the first sample of all compares with its jig's start.
struct LastSample {
    bool taken = false;
    OdGePoint3d point;
};

LastSample& lastSample() {
    static LastSample sample;
    return sample;
}

// The input controls: 3d points and an empty answer, and, but in the
// dynamic placement, the host's orthogonal mode.
const int kDynamicControls = OdEdJig::kAccept3dCoordinates | OdEdJig::kNullResponseAccepted;   // 130
const int kPlacementControls = kDynamicControls | OdEdJig::kGovernedByOrthoMode;              // 131

}  // namespace

TextPlacementJig::TextPlacementJig(OdEdUIBase* ui, double sx, double sy, double sz, double px, double py, double pz)
    : OdEdJig(ui), m_start(sx, sy, sz), m_placement(px, py, pz) {}

TextPlacementJig::~TextPlacementJig() = default;

OdEdJig::DragStatus TextPlacementJig::sampler() {
    setUserInputControls(TextModule().placementMode == kPlacementDynamic ? kDynamicControls : kPlacementControls);
    LastSample& last = lastSample();
    if (!last.taken) {
        last.taken = true;
        last.point = m_start;
    }
    DragStatus status = acquirePoint(m_placement);
    if (m_placement.isEqualTo(last.point)) {
        if (status == kNormal) return kNoChange;
    } else {
        last.point = m_placement;
    }
    if (status == kCancel) sds_printf("*放弃.\n");
    return status;
}

bool TextPlacementJig::update() {
    if (!m_preview) return true;
    m_preview->startPoint = m_start;
    m_preview->placementPoint = m_placement;
    return true;
}

OdDbEntity* TextPlacementJig::entity() const { return m_preview; }

OdDbObjectIdArray TextPlacementJig::commitTexts() {
    OdDbObjectIdArray ids;
    const int mode = TextModule().placementMode;
    if (mode != kPlacementPut && mode != kPlacementDynamic) return ids;
    OdDbDatabase* db = odreGetDatabase();
    CStringArray lines;
    TextWindowLines(lines);
    const PlacementSettings settings = ResolvePlacementSettings(db);
    const bool typed = mode == kPlacementPut;
    const std::vector<PlacedText> texts = typed ? LayOutTypedLines(lines, m_placement, settings)
                                                : LayOutFittedLines(lines, m_start, m_placement, FixedHeightChosen(), settings);
    const bool onLayer = typed && IsLiveId(m_textLayer);
    for (const PlacedText& placed : texts) {
        OdDbTextPtr text = MakePlacedText(placed, settings);
        if (typed) text->adjustAlignment(db);
        if (onLayer) text->setLayer(m_textLayer, true);
        OdDbObjectId id;
        if (IsLiveId(AppendToModelSpace(id, text.get()))) ids.push_back(id);
    }
    if (ids.size() > 1) CreateAnonymousGroup(ids);
    return ids;
}

int RunTextPlacementDrag(TextPlacementJig& jig) {
    OdRxClass* record = preview::text::desc();
    if (!record) return 0;
    preview::textPtr entity = preview::text::cast(record->create().get());
    if (entity.isNull()) return 0;
    jig.m_preview = entity.get();
    entity->setDatabaseDefaults(odreGetDatabase(), false);
    entity->startPoint = jig.m_start;
    entity->placementPoint = jig.m_placement;
    jig.setDispPrompt(KpGlb::TransToOdStr("\n左键确定放置点:"));
    const OdEdJig::DragStatus status = jig.drag();
    if (status != OdEdJig::kNormal) {
        jig.m_preview = nullptr;
        return 0;
    }
    jig.commitTexts();
    sds_resbuf last{};
    sds_getvar("lastpoint", &last);
    last.restype = RT3DPOINT;
    last.resval.rpoint[0] = jig.m_placement.x;
    last.resval.rpoint[1] = jig.m_placement.y;
    last.resval.rpoint[2] = jig.m_placement.z;
    sds_setvar("lastpoint", &last);
    jig.m_preview = nullptr;
    return 1;
}
