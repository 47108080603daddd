// The copy's drag; see TextCopyJig.h.
#include "scribe/previews/TextCopyJig.h"

#include <vector>

#include "DbMText.h"
#include "DbText.h"
#include "KpGlb.h"
#include "RxClass.h"
#include "odre.h"
#include "scribe/dialogs/IncrementDlg.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/GroupedTexts.h"
#include "scribe/drawing/Groups.h"
#include "scribe/drawing/IdSet.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/drawing/TextGeometry.h"
#include "scribe/module/DialogLaunchers.h"
#include "scribe/previews/DragSampling.h"
#include "scribe/previews/CopyPreview.h"
#include "scribe/previews/IncrementJig.h"
#include "sds.h"

namespace {

// A copy of the entity moved by the offset and shown; its id, null when
// no copy could be made.
OdDbObjectId MovedCopy(const OdDbObjectId& source, const OdGeVector3d& offset) {
    const OdDbObjectId copy = CopyEntity(source);
    if (copy.isNull()) return copy;
    MoveEntity(copy, offset);
    ShowEntityChange(copy);
    return copy;
}

// Where the copies of a placement may land and what they may not write
// over: the reach of the drawing's texts of each kind (the MTEXTs' asked
// for only when there are MTEXTs to copy), and the texts copied, written
// or made so far.
struct Landing {
    explicit Landing(bool mtexts) : texts(1), mtexts(mtexts ? 2 : 0) {}
    TextReach texts, mtexts;
    IdSet untouchable;
    void Wrote(const OdDbObjectId& id) {
        untouchable.insert(id);
        texts.Include(id);
        mtexts.Include(id);
    }
};

// The copies of one place, by the offset, each entry in its order once.
void PlaceOneCopy(const OdDbObjectIdArray& list, const OdGeVector3d& offset, Landing& landing) {
    // The MTEXTs: into an MTEXT where the copy lands, else copied.
    std::vector<OdDbObjectId> rest;
    rest.reserve(list.size());
    for (const OdDbObjectId& entry : list) {
        if (!IsObjectOfClass(entry, "AcDbMText", 0)) {
            if (IsObjectOfClass(entry, "AcDbText", 0)) rest.push_back(entry);
            continue;
        }
        OdDbMTextPtr source = OpenForRead<OdDbMText>(entry);
        if (source.isNull()) {
            rest.push_back(entry);
            continue;
        }
        const OdString contents = source->contents();
        source.release();
        const OdDbObjectId found = FindTextAtPoint(LandingPoint(entry, offset), 2, landing.mtexts);
        OdDbMTextPtr target;
        if (!found.isNull() && !landing.untouchable.contains(found)) target = OpenForWrite<OdDbMText>(found);
        if (!target.isNull()) {
            target->setContents(contents);
            target.release();
            ShowEntityChange(found);
            landing.Wrote(found);
        } else {
            const OdDbObjectId copy = MovedCopy(entry, offset);
            if (!copy.isNull()) landing.Wrote(copy);
        }
    }
    // The TEXTs: one of no group into a TEXT where it lands, else copied; a
    // group's lines copied into a new group, once for all its lines.
    IdSet done;
    done.reserve(rest.size());
    for (const OdDbObjectId& entry : rest) {
        if (!done.insert(entry)) continue;
        OdDbObjectId firstLine;
        OdDbObjectIdArray lines;
        double rowSpacing = 0.0;
        if (FindEntityGroup(entry).isNull() ||
            GetTextGroupLines(entry, firstLine, lines, rowSpacing, 0.0).isNull()) {
            const OdDbObjectId found = FindTextAtPoint(LandingPoint(entry, offset), 1, landing.texts);
            OdDbTextPtr target;
            if (!found.isNull() && !landing.untouchable.contains(found) && IsObjectOfClass(found, "AcDbText", 0) &&
                IsObjectOfClass(entry, "AcDbText", 0))
                target = OpenForWrite<OdDbText>(found);
            OdDbTextPtr source = OpenForRead<OdDbText>(entry);
            if (!target.isNull() && !source.isNull()) {
                target->setTextString(source->textString());
                target->adjustAlignment(odreGetDatabase());
                target.release();
                ShowEntityChange(found);
                landing.Wrote(found);
            } else {
                target.release();
                source.release();
                const OdDbObjectId copy = MovedCopy(entry, offset);
                if (!copy.isNull()) landing.Wrote(copy);
            }
            continue;
        }
        OdDbObjectIdArray kept;
        for (const OdDbObjectId& line : lines) {
            done.insert(line);
            if (!IsObjectOfClass(line, "AcDbText", 0) && !IsObjectOfClass(line, "AcDbMText", 0)) continue;
            const OdDbObjectId copy = MovedCopy(line, offset);
            if (!copy.isNull()) {
                kept.append(copy);
                landing.Wrote(copy);
            }
        }
        if (!kept.isEmpty()) CreateAnonymousGroup(kept);
    }
}

}  // namespace

TextCopyJig::TextCopyJig(OdDbObjectIdArray copiedTexts, double bx, double by, double bz, double px, double py,
                         double pz, OdEdUIBase* ui)
    : OdEdJig(ui), m_base(bx, by, bz), m_placement(px, py, pz), m_texts(copiedTexts) {}

TextCopyJig::~TextCopyJig() = default;

OdEdJig::DragStatus TextCopyJig::sampler() {
    static DragSample last;
    return SampleDragPoint(*this, kDragControls, last, m_base, m_placement);
}

bool TextCopyJig::update() {
    if (m_preview.isNull()) return true;
    m_preview->basePoint = m_base;
    m_preview->placementPoint = m_placement;
    return true;
}

OdDbEntity* TextCopyJig::entity() const { return m_preview.get(); }

OdDbObjectId TextCopyJig::commitCopies() {
    IncrementDlg* dialog = OpenIncrementDialog();
    if (!dialog || (!dialog->m_chkDist && !dialog->m_chkCount)) return OdDbObjectId();
    const CopyLayout layout = dialog->LayOut(m_base, m_placement, true);
    bool mtexts = false;
    for (const OdDbObjectId& id : m_texts) mtexts = mtexts || IsObjectOfClass(id, "AcDbMText", 0);
    Landing landing(mtexts);
    landing.untouchable.reserve(m_texts.size() * (layout.copies + 1));
    for (const OdDbObjectId& id : m_texts) landing.untouchable.insert(id);
    for (int j = 1; j <= layout.copies; ++j) PlaceOneCopy(m_texts, layout.CopyAt(m_base, j) - m_base, landing);
    sds_regenall();
    return OdDbObjectId();
}

int RunTextCopyDrag(TextCopyJig& jig) {
    SetHostLastPoint(jig.m_base);
    OdRxClass* record = preview::xtlmove::desc();
    if (!record) return 0;
    jig.m_preview = preview::xtlmove::cast(record->create().get());
    if (jig.m_preview.isNull()) return 0;
    jig.m_preview->setDatabaseDefaults(odreGetDatabase(), false);
    jig.m_preview->basePoint = jig.m_base;
    jig.m_preview->placementPoint = jig.m_placement;
    jig.m_preview->copiedTexts.clear();
    jig.m_preview->copiedTexts.append(jig.m_texts);
    jig.setDispPrompt(KpGlb::TransToOdStr("\n左键确定放置点:"));
    if (jig.drag() != OdEdJig::kNormal) return 0;
    jig.commitCopies();
    SetHostLastPoint(jig.m_placement);
    return 1;
}
