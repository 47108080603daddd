// The index of a block's entities by place, and the notices that keep it
// up to date.
#include "EntityIndex.h"

#include <algorithm>
#include <cmath>

#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "GiTextMetric.h"
#include "GiTextStyle.h"
#include "GiWorldDraw.h"

namespace oddb {

namespace {

// measure compares this count before and after drawing an entity: a difference means the drawing
// read settings. One count per thread keeps drawings on other threads out of the comparison.
thread_local unsigned settingsReads = 0;   // drawingSettingsRead calls, counted
thread_local int noticeDepth = 0;          // references of references told, nested

// A world draw that keeps only the box of what is drawn: circles and arcs
// by their whole circle, texts by the font metric model, unbounded lines
// not at all (as a picture of the drawing leaves them out).
class BoxDraw : public OdGiWorldDraw, public OdGiWorldGeometry, public OdGiSubEntityTraits {
public:
    BoxDraw() = default;

    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    // The drawing, its geometry and its traits are one object, so whatever an entity draws through
    // these references lands in this box. The const is cast away, so a BoxDraw must not itself be
    // a const object.
    OdGiWorldGeometry& geometry() const override { return const_cast<BoxDraw&>(*this); }
    OdGiSubEntityTraits& subEntityTraits() const override { return const_cast<BoxDraw&>(*this); }

    void circle(const OdGePoint3d& c, double r, const OdGeVector3d& normal) override { addCircle(c, r, normal); }
    void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override { throughThree(a, b, c); }
    void circularArc(const OdGePoint3d& c, double r, const OdGeVector3d& normal, const OdGeVector3d&, double,
                     OdGiArcType) override {
        addCircle(c, r, normal);
    }
    void circularArc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType) override {
        throughThree(a, b, c);
    }
    void polyline(OdInt32 n, const OdGePoint3d* v, const OdGeVector3d*, OdGsMarker) override {
        for (OdInt32 i = 0; v && i < n; ++i) add(v[i].x, v[i].y);
    }
    void polygon(OdInt32 n, const OdGePoint3d* v) override {
        for (OdInt32 i = 0; v && i < n; ++i) add(v[i].x, v[i].y);
    }
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
              double width, double oblique, const OdString& msg) override {
        addText(position, normal, direction, msg, height, width > 0 ? width : 1.0, oblique, false, false);
    }
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdChar* msg, OdInt32 length, bool, const OdGiTextStyle* style) override {
        if (!msg) return;
        // A negative length means the text runs to its terminating null. Without a style, height
        // and width factor are 1.0 and the slant is 0.
        OdString s = length < 0 ? OdString(msg) : OdString(msg, length);
        addText(position, normal, direction, s, style ? style->textSize() : 1.0,
                style && style->xScale() > 0 ? style->xScale() : 1.0, style ? style->obliquingAngle() : 0.0,
                style && style->isBackward(), style && style->isUpsideDown());
    }
    void xline(const OdGePoint3d&, const OdGePoint3d&) override {}
    void ray(const OdGePoint3d&, const OdGePoint3d&) override {}

    void setColor(OdUInt16) override {}
    void setTrueColor(const OdCmEntityColor&) override {}
    void setLayer(OdDbStub*) override {}
    void setLineType(OdDbStub*) override {}
    void setLineWeight(OdDb::LineWeight) override {}
    void setLineTypeScale(double) override {}
    void setFillType(OdGiFillType) override {}
    OdUInt16 color() const override { return 7; }
    OdCmEntityColor trueColor() const override { return OdCmEntityColor(); }
    OdDbStub* layer() const override { return nullptr; }
    OdDbStub* lineType() const override { return nullptr; }
    OdDb::LineWeight lineWeight() const override { return OdDb::kLnWtByLayer; }
    double lineTypeScale() const override { return 1.0; }
    OdGiFillType fillType() const override { return kOdGiFillNever; }

private:
    void add(double x, double y) {
        // A NaN or infinity would spoil the bounds for good, so such a point is dropped whole.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        // The first point sets all four bounds; merging it with the initial zeros would stretch
        // the box to the origin.
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // A circle in its plane reaches r times the sine of the angle between
    // its normal and an axis along that axis.
    void addCircle(const OdGePoint3d& c, double r, const OdGeVector3d& normal) {
        r = std::fabs(r);
        OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
        // A normal along z gives rx = ry = r; a normal along x, the circle seen edge on, gives rx
        // = 0 and ry = r. The max keeps rounding in the unit normal from putting a negative number
        // under the root.
        double rx = r * std::sqrt(std::max(0.0, 1.0 - n.x * n.x));
        double ry = r * std::sqrt(std::max(0.0, 1.0 - n.y * n.y));
        add(c.x - rx, c.y - ry);
        add(c.x + rx, c.y + ry);
    }
    void throughThree(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) {
        OdGeVector3d ab = b - a, ac = c - a;
        OdGeVector3d n = ab.crossProduct(ac);
        double n2 = n.lengthSqrd();
        // n2 holds the squared sine of the angle at a, so the test asks for a sine above 1e-12.
        // Points in line or coinciding give no usable circle and go in as bare points; the negated
        // form sends NaN this way too.
        if (!(n2 > 1e-24 * ab.lengthSqrd() * ac.lengthSqrd()) || n2 == 0.0) {
            add(a.x, a.y);
            add(b.x, b.y);
            add(c.x, c.y);
            return;
        }
        // The circumcentre, relative to a. For a = (0,0), b = (2,0), c = (0,2): n = (0,0,4), n2 =
        // 16, the sum is (32,32,0), and divided by 32 it gives (1,1,0), a radius of about 1.414.
        OdGeVector3d toCentre = (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) / (2.0 * n2);
        OdGePoint3d centre = a + toCentre;
        addCircle(centre, toCentre.length(), n);
    }
    void addText(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                 const OdString& text, double height, double widthFactor, double oblique, bool backward,
                 bool upsideDown) {
        OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
        OdGeVector3d d = direction.isZeroLength() ? OdGeVector3d::kXAxis : direction.normal();
        OdGePoint3d corners[4];
        OdGiTextMetric::boxCorners(position, d, n, text, height, widthFactor, oblique, backward, upsideDown, corners);
        for (const OdGePoint3d& p : corners) add(p.x, p.y);
    }

};

// Kinds whose world drawing never leaves their extents: their extents are
// their box, with no drawing to do.
bool drawsWithinExtents(const OdDbEntity* e) {
    // Compares the exact class rather than isKindOf, as a derived class may draw more than its
    // extents and so has to go through worldDraw.
    OdRxClass* kind = e->isA();
    return kind == OdDbLine::desc() || kind == OdDbCircle::desc() || kind == OdDbArc::desc();
}

}  // namespace

void drawingSettingsRead() { ++settingsReads; }

// The raised epoch makes the Settings an index has kept differ from the current ones, so its next
// refresh queues the entities that draw by settings.
void stylesChanged(OdDbDatabase* database) {
    if (database) ++database->impl()->styleEpoch;
}

// Tells the index of the owning block first, then drops the caches of what takes its extents from
// this entity: the loaded references to that block, or the owning entity. Without a loaded owner
// there is nothing to tell.
void entityChanged(const OdDbEntity* entity) {
    OdDbStub* self = OdDbObjectAccess::stub(entity);
    OdDbStub* owner = OdDbObjectAccess::owner(entity);
    if (!self || !owner || !owner->object) return;
    OdDbObject* o = owner->object;
    if (owner->flags & kStubHoldsIndex) {
        if (EntityIndex* index = static_cast<OdDbBlockTableRecord*>(o)->entityIndex()) index->noteChanged(self);
    }
    // A block nested in itself (a damaged drawing) would tell itself for ever.
    if (noticeDepth > 32) return;
    // Depths 0 to 32 pass the test above, so at most 33 levels are open at once on a thread. The
    // index was told before that test, so the limit does not cost it the notice.
    ++noticeDepth;
    if (o->isKindOf(OdDbBlockTableRecord::desc())) {
        for (OdDbStub* r : static_cast<OdDbBlockTableRecord*>(o)->referenceStubs())
            if (r->object) OdDbObjectAccess::dropCache(r->object);
    } else if (o->isKindOf(OdDbEntity::desc())) {
        OdDbObjectAccess::dropCache(o);
    }
    --noticeDepth;
}

// Queues the entity's place for the next refresh and measures nothing itself. Before the first
// build there is no need to queue, since build measures the whole list.
void EntityIndex::noteChanged(const OdDbStub* entity) {
    if (!m_built) return;
    std::uint32_t place = entity->place;
    if (place >= m_state.size()) m_state.resize((size_t)place + 1, 0);
    // A place stands in the queue once at most, however often its entity changes between two
    // searches.
    if (m_state[place] & kQueued) return;
    m_state[place] |= kQueued;
    m_queue.push_back(place);
}

EntityIndex::Settings EntityIndex::currentSettings() const {
    Settings s;
    OdDbStub* self = OdDbObjectAccess::stub(m_record);
    OdDbDatabase* db = self ? self->db : nullptr;
    if (!db) return s;
    s.pdmode = db->getPDMODE();
    s.pdsize = db->getPDSIZE();
    s.extminY = db->getEXTMIN().y;
    s.extmaxY = db->getEXTMAX().y;
    s.styles = db->impl()->styleEpoch;
    return s;
}

// Joins what the entity draws with its extents, as either may reach past the other: drawn x 0 to
// 10 and extents x 2 to 12 give 0 to 12. False means no object in memory or nothing finite from
// either source. drawsBySettings can be true even then, so that an entity without a box now is
// measured again when the settings change.
bool EntityIndex::measure(const OdDbStub* stub, PlanBox& box, bool& drawsBySettings) const {
    drawsBySettings = false;
    if (!stub->object) return false;
    const OdDbEntity* e = static_cast<const OdDbEntity*>(stub->object);
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!drawsWithinExtents(e)) {
        BoxDraw draw;
        unsigned reads = settingsReads;
        e->worldDraw(&draw);
        drawsBySettings = settingsReads != reads;
        if (draw.any) {
            any = true;
            minX = draw.minX, minY = draw.minY, maxX = draw.maxX, maxY = draw.maxY;
        }
    }
    // A reference's extents follow its block, and an entity that draws by
    // a style follows the style: those are worked out afresh.
    OdGeExtents3d ext;
    bool fresh = drawsBySettings || e->isKindOf(OdDbBlockReference::desc());
    if ((fresh ? e->getGeomExtents(ext) : e->cachedGeomExtents(ext)) == eOk && ext.isValidExtents()) {
        const OdGePoint3d &lo = ext.minPoint(), &hi = ext.maxPoint();
        if (std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y)) {
            if (!any) {
                minX = lo.x, minY = lo.y, maxX = hi.x, maxY = hi.y;
                any = true;
            } else {
                minX = std::min(minX, lo.x), minY = std::min(minY, lo.y);
                maxX = std::max(maxX, hi.x), maxY = std::max(maxY, hi.y);
            }
        }
    }
    if (!any) return false;
    box = PlanBox::around(minX, minY, maxX, maxY);
    return true;
}

void EntityIndex::build() {
    const std::vector<OdDbStub*>& list = m_record->entityStubs();
    m_settings = currentSettings();
    m_state.assign(list.size(), 0);
    m_queue.clear();
    m_bySettings.clear();
    std::vector<std::pair<BoxTree::Item, PlanBox>> items;
    items.reserve(list.size());
    // The position in the list serves as the tree's item number and has to agree with the stub's
    // place, by which noteChanged finds the same entry of m_state.
    for (size_t i = 0; i < list.size(); ++i) {
        PlanBox box;
        bool bySettings = false;
        if (measure(list[i], box, bySettings)) items.push_back({(BoxTree::Item)i, box});
        if (bySettings) {
            m_state[i] |= kDrawsBySettings;
            m_bySettings.push_back((std::uint32_t)i);
        }
    }
    m_tree.build(std::move(items));
    m_built = true;
}

void EntityIndex::refresh() {
    const std::vector<OdDbStub*>& list = m_record->entityStubs();
    // Entities appended by a way that did not tell (there should be none).
    for (size_t i = m_state.size(); i < list.size(); ++i) noteChanged(list[i]);
    Settings now = currentSettings();
    if (!(now == m_settings)) {
        m_settings = now;
        for (std::uint32_t place : m_bySettings)
            if (place < list.size()) noteChanged(list[place]);
    }
    // Measuring may itself change entities (a dimension makes its block
    // anew): what that queues is measured in the next round.
    for (int round = 0; round < 4 && !m_queue.empty(); ++round) {
        std::vector<std::uint32_t> work;
        work.swap(m_queue);
        // The marks are cleared before any measuring, because noteChanged skips a marked place and
        // would lose a change made while measuring.
        for (std::uint32_t place : work) m_state[place] &= (OdUInt8)~kQueued;
        for (std::uint32_t place : work) {
            if (place >= list.size()) continue;
            PlanBox box;
            bool bySettings = false;
            // An entity that no longer has a box must leave the tree, or searches would go on
            // finding it where it was.
            if (measure(list[place], box, bySettings)) m_tree.insert(place, box);
            else m_tree.remove(place);
            // The mark stays when an entity stops drawing by settings, at the cost of a needless
            // measuring; the test keeps duplicates out of m_bySettings.
            if (bySettings && !(m_state[place] & kDrawsBySettings)) {
                m_state[place] |= kDrawsBySettings;
                m_bySettings.push_back(place);
            }
        }
    }
}

// The work put off by noteChanged is done here, before the search. Results are appended to found,
// which is not cleared.
void EntityIndex::find(const PlanBox& box, std::vector<OdDbStub*>& found) {
    if (!m_built) build();
    else refresh();
    const std::vector<OdDbStub*>& list = m_record->entityStubs();
    std::vector<std::uint32_t> places;
    m_tree.search(box, [&](BoxTree::Item place) { places.push_back(place); });
    // Sorting by place gives the results in the order of the block's list, whatever order the tree
    // yields them in.
    std::sort(places.begin(), places.end());
    for (std::uint32_t place : places) {
        OdDbStub* s = list[place];
        // measure does not look at the erased flag, so an erased entity can still be in the tree
        // and is left out here.
        if (s->object && !s->erased) found.push_back(s);
    }
}

}  // namespace oddb
