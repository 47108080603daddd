// The increment copy's drag; see IncrementJig.h.
#include "scribe/previews/IncrementJig.h"

#include "DbMText.h"
#include "GeExtents3d.h"
#include "GeMatrix3d.h"
#include "KpGlb.h"
#include "RxClass.h"
#include "odre.h"
#include "scribe/dialogs/IncrementDlg.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/IdSet.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/drawing/TextGeometry.h"
#include "scribe/module/DialogLaunchers.h"
#include "scribe/previews/DragSampling.h"
#include "scribe/previews/IncrementPreview.h"
#include "scribe/text/Increments.h"
#include "sds.h"

// Drags a text and, at the point picked, places copies of it whose counting part steps on from
// copy to copy. Run fills a preview entity and starts the drag, while sampler and update carry the
// moving point into it. Commit then repeats the preview's layout and stepping on the drawing: a
// TEXT found where a copy would land takes the new string, otherwise a new copy is appended. The
// preview and Commit both build their copies with MakeIncrementCopy, so a change there shows in
// both.
OdDbTextPtr MakeIncrementCopy(const OdDbText& source, const CString& string, const OdGePoint3d& at) {
    OdDbEntityPtr made;
    if (source.getTransformedCopy(OdGeMatrix3d::kIdentity, made) != eOk) return OdDbTextPtr();
    OdDbTextPtr copy = OdDbText::cast(made.get());
    if (copy.isNull()) return copy;
    copy->setTextString(KpGlb::TransToOdStr(string));
    copy->setPosition(at);
    copy->setAlignmentPoint(at + (source.alignmentPoint() - source.position()));
    copy->setWidthFactor(source.widthFactor());
    return copy;
}

// The point searched for a text to write into is the middle of the extents, moved by the offset:
// extents from (0,0) to (10,4) with offset (0,-8) give (5,-6). Without valid extents a TEXT falls
// back to its position and an MTEXT to its location; an entity that cannot be opened gives the
// offset from the origin.
OdGePoint3d LandingPoint(OdDbObjectId id, const OdGeVector3d& offset) {
    OdDbEntityPtr entity = OpenForRead<OdDbEntity>(id);
    if (entity.isNull()) return OdGePoint3d::kOrigin + offset;
    OdGeExtents3d extents;
    if (entity->getGeomExtents(extents) == eOk && extents.isValidExtents())
        return extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2 + offset;
    if (OdDbTextPtr text = OdDbText::cast(entity.get()); !text.isNull()) return text->position() + offset;
    if (OdDbMTextPtr text = OdDbMText::cast(entity.get()); !text.isNull()) return text->location() + offset;
    return OdGePoint3d::kOrigin + offset;
}

IncrementJig::IncrementJig(OdDbObjectId sourceText, int kind, CString prefix, CString part, CString suffix,
                           const OdGePoint3d outline[4], OdGePoint3d basePoint, OdGePoint3d dragPoint, OdEdUIBase* ui)
    : OdEdJig(ui), m_source(sourceText), m_kind(kind), m_prefix(prefix), m_part(part), m_suffix(suffix),
      m_base(basePoint), m_drag(dragPoint) {
    for (int i = 0; i < 4; ++i) m_outline[i] = outline[i];
}

IncrementJig::~IncrementJig() = default;

// The last sample is static, so it is shared by all jigs of this class and outlives each drag.
OdEdJig::DragStatus IncrementJig::sampler() {
    static DragSample last;
    return SampleDragPoint(*this, kDragControls, last, m_base, m_drag);
}

bool IncrementJig::update() {
    if (m_preview.isNull()) return true;
    m_preview->basePoint = m_base;
    m_preview->dragPoint = m_drag;
    return true;
}

OdDbEntity* IncrementJig::entity() const { return m_preview.get(); }

void IncrementJig::Commit() {
    IncrementDlg* dialog = OpenIncrementDialog();
    if (!dialog) return;
    // The members as the last draw left them.
    const CopyLayout layout = dialog->LayOut(m_base, m_drag, false);
    OdDbTextPtr source = OpenForRead<OdDbText>(m_source);
    if (source.isNull()) return;
    // The source and what this placement writes are never written over.
    IdSet written;
    written.insert(m_source);
    TextReach reach(1);
    bool refused = false;
    for (int i = 1; i <= layout.copies; ++i) {
        bool stopped = false;
        // Each step starts from the result before it, so the third copy is three steps from the
        // source. The member itself advances and keeps the last value after the loop.
        m_part = StepCharClassRun(m_part, (IncrementKind)m_kind, dialog->m_nAddValue, &stopped);
        refused = refused || stopped;
        const CString string = m_prefix + m_part + m_suffix;
        const OdGePoint3d at = layout.CopyAt(m_base, i);
        const OdDbObjectId found = FindTextAtPoint(LandingPoint(m_source, at - m_base), 1, reach);
        if (!found.isNull() && !written.contains(found) && IsObjectOfClass(found, "AcDbText", 0)) {
            OdDbTextPtr target = OpenForWrite<OdDbText>(found);
            // A target that cannot be opened for writing does not lose the copy: control falls
            // through and a new text is made at that place.
            if (!target.isNull()) {
                target->setTextString(KpGlb::TransToOdStr(string));
                target->adjustAlignment(odreGetDatabase());
                reach.Include(*target);
                target.release();
                ShowEntityChange(found);
                written.insert(found);
                continue;
            }
        }
        OdDbTextPtr copy = MakeIncrementCopy(*source, string, at);
        OdDbObjectId id;
        // The first copy that cannot be made or appended ends the loop; those already placed stay.
        if (copy.isNull() || !IsLiveId(AppendToModelSpace(id, copy.get()))) break;
        written.insert(id);
        reach.Include(*copy);
    }
    if (refused) sds_printf("\n计数已到下限（数字不低于0，汉字数字不低于一），保留原值。");
}

int IncrementJig::Run() {
    SetHostLastPoint(m_base);
    OdRxClass* record = preview::KpEntFindText::desc();
    if (!record) return 0;
    m_preview = preview::KpEntFindText::cast(record->create().get());
    if (m_preview.isNull()) return 0;
    m_preview->setDatabaseDefaults(odreGetDatabase(), false);
    // The source, kind and string parts are set once, before the drag draws anything; update later
    // renews only the two points.
    m_preview->sourceText = m_source;
    m_preview->kind = m_kind;
    m_preview->prefix = m_prefix;
    m_preview->part = m_part;
    m_preview->suffix = m_suffix;
    for (int i = 0; i < 4; ++i) m_preview->outline[i] = m_outline[i];
    m_preview->basePoint = m_base;
    m_preview->dragPoint = m_drag;
    setDispPrompt(KpGlb::TransToOdStr("\n请确定放置点:"));
    if (drag() != kNormal) return 0;
    Commit();
    SetHostLastPoint(m_drag);
    return 1;
}
