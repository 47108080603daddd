// The text placement drag; see TextPlacementJig.h.
#include "scribe/previews/TextPlacementJig.h"

#include "DbDatabase.h"
#include "DbText.h"
#include "KpGlb.h"
#include "RxClass.h"
#include "odre.h"
#include "GeExtents3d.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/Geometry.h"
#include "scribe/drawing/GroupedTexts.h"
#include "scribe/drawing/Groups.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/drawing/TableCells.h"
#include "scribe/module/TextModule.h"
#include "scribe/placement/PlacementSources.h"
#include "scribe/placement/TextLayout.h"
#include "scribe/previews/DragSampling.h"
#include "scribe/previews/TextPreview.h"
#include "scribe/text/CharClasses.h"
#include "sds.h"

namespace {

// The input controls: 3d points and an empty answer, and, but in the
// dynamic placement, the host's orthogonal mode.
const int kDynamicControls = OdEdJig::kAccept3dCoordinates | OdEdJig::kNullResponseAccepted;   // 130

}  // namespace

// Takes the start and placement points as loose coordinates; the preview entity is attached later
// by RunTextPlacementDrag.
TextPlacementJig::TextPlacementJig(OdEdUIBase* ui, double sx, double sy, double sz, double px, double py, double pz)
    : OdEdJig(ui), m_start(sx, sy, sz), m_placement(px, py, pz) {}

TextPlacementJig::~TextPlacementJig() = default;

OdEdJig::DragStatus TextPlacementJig::sampler() {
    // Its own last point, apart from the other drags'.
    static DragSample last;
    // The mode is read anew at each sample, and again by the preview and by commitTexts, so all
    // three follow the module's current setting.
    const int controls = TextModule().placementMode == kPlacementDynamic ? kDynamicControls : kDragControls;
    return SampleDragPoint(*this, controls, last, m_start, m_placement);
}

// The preview pointer is set only while RunTextPlacementDrag runs the drag; without it there is
// nothing to update and the step still succeeds.
bool TextPlacementJig::update() {
    if (!m_preview) return true;
    m_preview->startPoint = m_start;
    m_preview->placementPoint = m_placement;
    return true;
}

OdDbEntity* TextPlacementJig::entity() const { return m_preview; }

namespace {

// The new text belongs to no drawing when its alignment is worked out, so the drawing is passed
// in. Callers test the returned id with IsLiveId before they keep it.
OdDbObjectId AppendPlaced(const PlacedText& placed, const PlacementSettings& s, OdDbDatabase* db) {
    OdDbTextPtr text = MakePlacedText(placed, s);
    text->adjustAlignment(db);
    OdDbObjectId id;
    AppendToModelSpace(id, text.get());
    return id;
}

// The texts that lie where the new text would: those the host selects
// between the corners of its extents, one of each group.
OdDbObjectIdArray TextsUnder(const PlacedText& placed, const PlacementSettings& s, OdDbDatabase* db) {
    OdDbObjectIdArray found;
    // This text is only a trial to measure the extents and is never appended. If they cannot be
    // had, the empty result makes the caller write the phrase anew.
    OdDbTextPtr text = MakePlacedText(placed, s);
    text->adjustAlignment(db);
    OdGeExtents3d extents;
    if (text->getGeomExtents(extents) != eOk || !extents.isValidExtents()) return found;
    CollectCellTexts(extents.minPoint(), extents.maxPoint(), found);
    return found;
}

// Does nothing when the id cannot be opened as a TEXT. The text is released before the display is
// told of the change, so the new string is in place by then.
void SetString(const OdDbObjectId& id, const CString& string, OdDbDatabase* db) {
    OdDbTextPtr text = OpenForWrite<OdDbText>(id);
    if (text.isNull()) return;
    text->setTextString(KpGlb::TransToOdStr(string));
    text->adjustAlignment(db);
    text.release();
    ShowEntityChange(id);
}

}  // namespace

// The phrase of the phrase dialog at the point: set vertically, its texts
// written; upright, written into the texts already lying there when there
// are any (with both phrases, the English added one row below each), else
// written anew.
OdDbObjectIdArray CommitPhrase(const OdGePoint3d& at, const PlacementSettings& s, OdDbDatabase* db) {
    // Holds only the texts newly appended. Texts written over are left out, so the group that
    // commitTexts makes from this list does not take them in.
    OdDbObjectIdArray ids;
    const PhraseChoice choice = ReadPhraseChoice();
    if (!choice.open) return ids;
    auto append = [&](const PlacedText& placed) {
        const OdDbObjectId id = AppendPlaced(placed, s, db);
        if (IsLiveId(id)) ids.push_back(id);
    };
    if (choice.vertical) {
        for (const PlacedText& placed : LayOutVerticalPhrase(choice, at, s)) append(placed);
        return ids;
    }
    const std::vector<PlacedText> texts = LayOutUprightPhrase(choice, at, s);
    if (texts.empty()) return ids;
    // Only the first line of the layout decides which existing texts are written into.
    const OdDbObjectIdArray found = TextsUnder(texts[0], s, db);
    if (found.isEmpty()) {
        for (const PlacedText& placed : texts) append(placed);
        return ids;
    }
    for (const OdDbObjectId& target : found) {
        SetString(target, texts[0].text, db);
        if (texts.size() < 2) continue;
        // The English line under each text written into.
        PlacedText english = texts[1];
        OdGePoint3d q = texts[1].position;
        // With base 1 the English line is measured from the written text's own position. Otherwise
        // it starts half an English height from the placement point, at a right angle to the row:
        // the rotation is turned from radians to degrees and 90 taken off, so rotation 0 points
        // straight down and height 3 at (0,0) gives (0,-1.5).
        if (s.base == 1) {
            if (OdDbTextPtr t = OpenForRead<OdDbText>(target); !t.isNull()) q = t->position();
        } else {
            q = PolarPointDeg(at, s.englishHeight / 2, s.rotation * 57.29577951308232 - 90.0);
        }
        english.position = RowsDown(q, 1, s);
        english.alignment = OdGePoint3d(at.x, at.y - s.rowSpacing, at.z);
        english.verticalMode = s.base == 1 ? OdDb::kTextVertMid : OdDb::kTextBase;
        append(english);
    }
    return ids;
}

namespace {

// The point a line of height h goes at in the cell, by J: half a height in
// from the left or right side with its baseline centring it, or the
// middle of the cell.
OdGePoint3d CellPoint(const OdGePoint3dArray& cell, double h, int J, double z) {
    // The first corner is the lower left and the second the upper right. In a cell from (0,0) to
    // (20,10) with h 4, J 1 gives (10,5), J 2 gives (18,3) and any other J gives (2,3). The height
    // plays no part for J 1, because that point is the middle and not a baseline.
    const OdGePoint3d &ll = cell[0], &ur = cell[1];
    const double hc = ur.y - ll.y;
    if (J == 1) return OdGePoint3d((ll.x + ur.x) / 2, ll.y + hc / 2, z);
    return OdGePoint3d(J == 2 ? ur.x - h / 2 : ll.x + h / 2, ll.y + (hc - h) / 2, z);
}

// The x of a cell point by J, with y given.
OdGePoint3d CellPointAt(const OdGePoint3dArray& cell, double h, int J, double y, double z) {
    OdGePoint3d p = CellPoint(cell, h, J, z);
    p.y = y;
    return p;
}

// Position and alignment start at the same point; a caller that needs them apart changes the
// alignment afterwards.
PlacedText UprightText(const CString& text, const OdGePoint3d& at, double height, int vertical,
                       const PlacementSettings& s) {
    PlacedText t;
    t.text = text;
    t.position = t.alignment = at;
    t.height = height;
    t.rotation = s.rotation;
    t.horizontalMode = s.HorizontalMode();
    t.verticalMode = vertical;
    t.widthFactor = s.widthFactor;
    return t;
}

// The texts standing inside the cell, one of each group (the other lines
// of a group there erased): the cell's old contents, whatever their size.
OdDbObjectIdArray TextsInCell(const OdGePoint3dArray& cell) {
    OdDbObjectIdArray found;
    CollectCellTexts(cell[0], cell[1], found);
    return found;
}

// A phrase of nothing but blanks, tabs or line ends comes back empty, and the table fill then
// treats it as not given.
CString TrimmedPhrase(CString text) {
    text.Trim(" \t\r\n");
    return text;
}

}  // namespace

// The point is both input and result: it picks the cell, then is moved to where the text goes. The
// caller passes m_placement itself, so the last point given to the host after the drag is the
// moved one.
OdDbObjectIdArray CommitTableFill(OdGePoint3d& at, const PlacementSettings& s, OdDbDatabase* db) {
    OdDbObjectIdArray ids;
    OdGePoint3dArray cell;
    // The box starts inverted, its lower corner far above its upper one, so it encloses nothing
    // until a cell is found.
    cell.append(OdGePoint3d(1e20, 1e20, 1e20));
    cell.append(OdGePoint3d(-1e20, -1e20, -1e20));
    if (!FindTableCell(cell, at)) {
        sds_printf("\n您没有选中需要填写的单元格!");
        return ids;
    }
    const double corners[6] = {cell[0].x, cell[0].y, cell[0].z, cell[1].x, cell[1].y, cell[1].z};
    const double hc = cell[1].y - cell[0].y, H = s.chineseHeight, E = s.englishHeight, R = s.rowSpacing;
    const int J = s.HorizontalMode();
    const double z = at.z;
    at = CellPoint(cell, H, J, z);
    const PhraseChoice choice = ReadPhraseChoice();
    if (!choice.open || (!choice.useChinese && !choice.useEnglish)) return ids;
    // A text built, fitted into the cell by the line kind when asked, and
    // appended.
    auto append = [&](const PlacedText& placed, bool fit, int lineKind) {
        OdDbTextPtr text = MakePlacedText(placed, s);
        // The alignment is settled before the text is fitted and again afterwards, because the
        // fitting can change the text.
        text->adjustAlignment(db);
        if (fit) {
            FitTextInCell(text.get(), corners, s.base, lineKind);
            text->adjustAlignment(db);
        }
        OdDbObjectId id;
        if (IsLiveId(AppendToModelSpace(id, text.get()))) ids.push_back(id);
    };
    if (choice.vertical) {
        // As the phrase placement sets it, from the cell point; the English
        // of both fitted, the characters of the Chinese alone each fitted.
        const bool both = choice.useChinese && choice.useEnglish;
        // Blank English does not count, so with both phrases chosen the first text is fitted only
        // when there is English to set.
        const bool englishFirst = choice.useEnglish && !TrimmedPhrase(choice.english).IsEmpty();
        const std::vector<PlacedText> texts = LayOutVerticalPhrase(choice, at, s);
        for (size_t i = 0; i < texts.size(); ++i) append(texts[i], !both || (englishFirst && i == 0), 0);
        return ids;
    }
    const int v = s.base == 1 ? OdDb::kTextVertMid : OdDb::kTextBase;
    // Neither phrase being chosen was turned away above, so unequal flags mean exactly one is
    // wanted.
    if (choice.useChinese != choice.useEnglish) {
        const CString p = TrimmedPhrase(choice.useChinese ? choice.chinese : choice.english);
        if (p.IsEmpty()) return ids;
        double h = H;
        // The height follows the characters and not the phrase chosen: a Chinese phrase typed
        // wholly in ASCII gets the English height. The point is worked out again because a
        // side-aligned baseline depends on it: in a cell 10 high, height 4 puts it 3 up and height
        // 3 puts it 3.5 up.
        if (!HasNonAsciiChars(p)) {
            h = E;
            at = CellPoint(cell, E, J, z);
        }
        const PlacedText placed = UprightText(p, at, h, v, s);
        const OdDbObjectIdArray found = TextsInCell(cell);
        // Old contents are overwritten in place, without fitting, and the returned list stays
        // empty.
        if (!found.isEmpty()) {
            for (const OdDbObjectId& target : found) SetString(target, p, db);
            return ids;
        }
        append(placed, true, 0);
        return ids;
    }
    const CString c = TrimmedPhrase(choice.chinese), e = TrimmedPhrase(choice.english);
    if (c.IsEmpty()) return ids;
    // With English to follow, the Chinese line moves up to make room. In a cell 20 high with H 4
    // and R 6, its baseline goes to (20-4+6)/2 = 11 from the bottom, or for J 1 its point goes to
    // (20-1+6)/2 = 12.5.
    if (!e.IsEmpty())
        at = CellPointAt(cell, H, J, J == 1 ? cell[0].y + (hc - H / 4 + R) / 2 : cell[0].y + (hc - H + R) / 2, z);
    // With the same numbers this is (20-6-4)/2 = 5, exactly one row spacing under the Chinese
    // baseline at 11. The space of 5 below it equals the space left above the Chinese line, whose
    // top is at 15.
    const double englishY = cell[0].y + (hc - R - H) / 2;
    const PlacedText chinese = UprightText(c, at, H, v, s);
    const OdDbObjectIdArray found = TextsInCell(cell);
    if (!found.isEmpty()) {
        for (const OdDbObjectId& target : found) {
            SetString(target, c, db);
            if (e.IsEmpty()) continue;
            const OdGePoint3d before = at;
            at = CellPointAt(cell, H, J, englishY, z);
            OdGePoint3d q = before;
            // The English line hangs one row below the position of the text just rewritten; the
            // point saved before the move serves if that text cannot be read.
            if (OdDbTextPtr t = OpenForRead<OdDbText>(target); !t.isNull()) q = t->position();
            PlacedText english = UprightText(e, RowsDown(q, 1, s), E, v, s);
            english.alignment = OdGePoint3d(before.x, before.y - R, before.z);
            append(english, true, 2);
        }
        return ids;
    }
    append(chinese, true, 1);
    if (e.IsEmpty()) return ids;
    at = CellPointAt(cell, H, J, englishY, z);
    // The height worked out for the English line is a baseline height, so baseline mode is used
    // here whatever the base setting.
    append(UprightText(e, at, E, OdDb::kTextBase, s), true, 2);
    return ids;
}

// Phrase and table modes hand over to their own functions, the typed and dynamic modes lay out the
// window's lines here, and any other mode places nothing. A group is made only when more than one
// new text results.
OdDbObjectIdArray TextPlacementJig::commitTexts() {
    OdDbObjectIdArray ids;
    const int mode = TextModule().placementMode;
    if (mode == kPlacementPhrase) {
        ids = CommitPhrase(m_placement, ResolvePlacementSettings(odreGetDatabase()), odreGetDatabase());
        if (ids.size() > 1) CreateAnonymousGroup(ids);
        return ids;
    }
    if (mode == kPlacementFillTable) {
        ids = CommitTableFill(m_placement, ResolvePlacementSettings(odreGetDatabase()), odreGetDatabase());
        if (ids.size() > 1) CreateAnonymousGroup(ids);
        return ids;
    }
    if (mode != kPlacementPut && mode != kPlacementDynamic) return ids;
    OdDbDatabase* db = odreGetDatabase();
    CStringArray lines;
    TextWindowLines(lines);
    const PlacementSettings settings = ResolvePlacementSettings(db);
    const bool typed = mode == kPlacementPut;
    const std::vector<PlacedText> texts = typed ? LayOutTypedLines(lines, m_placement, settings)
                                                : LayOutFittedLines(lines, m_start, m_placement, FixedHeightChosen(), settings);
    // The jig's layer applies to typed lines alone, and only if its id is still live; otherwise
    // the text keeps the layer it was made with.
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
    // The jig gets a bare pointer while the local smart pointer owns the entity. Both ways out
    // after the drag clear it, so the jig never keeps a pointer to a released preview.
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
    // Read after the commit, since filling a table cell moves the placement point.
    SetHostLastPoint(jig.m_placement);
    jig.m_preview = nullptr;
    return 1;
}
