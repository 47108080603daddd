// Aligned and rotated dimensions: the anonymous block built from the style,
// explode giving the block's pieces, the text rules, changes rebuilding the
// block, degenerate dimensions, copies into other drawings and DXF.
#include <gtest/gtest.h>

#include <map>

#include "OddbTestSupport.h"
#include "RecordingDraw.h"

using namespace oddbtest;

namespace {

// The arrow size of 3.0 and the text height of 3.5 are fixed here because expected positions in
// the tests rest on them. Whatever is not set keeps the value a new style has. With the default of
// no decimals a length of 100 reads as "100".
OdDbObjectId addDimStyle(OdDbDatabase* db, const wchar_t* name, int decimals = 0) {
    OdDbDimStyleTablePtr dims = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbDimStyleTableRecordPtr s = OdDbDimStyleTableRecord::createObject();
    s->setName(OdString(name));
    s->setDimdec((OdInt16)decimals);
    s->setDimasz(3.0);
    s->setDimtxt(3.5);
    return dims->add(s);
}

// An aligned dimension made as the suite makes one: points, style, text.
OdDbAlignedDimensionPtr aligned(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& pd,
                                OdDbObjectId style, const wchar_t* text = L"") {
    // The dimension is made outside any drawing. The caller decides whether to add it, which gives
    // it a block, or to use it loose.
    OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
    d->setXLine1Point(p1);
    d->setXLine2Point(p2);
    d->setDimLinePoint(pd);
    d->setDimensionStyle(style);
    // The first character is read to see whether there is an override, so text may be empty but
    // not null. Without one the dimension shows its measurement.
    if (*text) d->setDimensionText(OdString(text));
    return d;
}

// Counting is by exact class name. Comparing the whole map also fails on a kind that should not be
// there, while indexing the result with a missing kind gives 0.
std::map<std::string, int> kindsOf(const OdRxObjectPtrArray& pieces) {
    std::map<std::string, int> kinds;
    for (const auto& p : pieces) ++kinds[utf8(p->isA()->name())];
    return kinds;
}

// The pieces keep the iterator's order, which matters because the tests pick them by index. Erased
// entities are skipped, so what remains is what the block shows now.
OdRxObjectPtrArray blockEntities(OdDbObjectId blockId) {
    OdRxObjectPtrArray out;
    OdDbBlockTableRecordPtr b = blockId.safeOpenObject();
    for (OdDbObjectIteratorPtr it = b->newIterator(); !it->done(); it->step())
        out.append(OdRxObjectPtr(it->entity().get()));
    return out;
}

// The order of the input is kept, so among the lines of a linear dimension index 0 is the first
// extension line and index 2 the dimension line. isKindOf guards the static cast; it also accepts
// derived classes, unlike the exact names counted by kindsOf.
template <class T>
std::vector<OdSmartPtr<T>> piecesOf(const OdRxObjectPtrArray& pieces) {
    std::vector<OdSmartPtr<T>> out;
    for (const auto& p : pieces)
        if (p->isKindOf(T::desc())) out.push_back(OdSmartPtr<T>(static_cast<T*>(p.get())));
    return out;
}

// Three lines are the two extension lines and the dimension line, two solids are the arrowheads,
// and the points are the three definition points.
const std::map<std::string, int> kLinearPieces = {
    {"AcDbLine", 3}, {"AcDbSolid", 2}, {"AcDbMText", 1}, {"AcDbPoint", 3}};

}  // namespace

TEST(Dimension, AlignedDimensionKeepsWhatItShowsInItsBlock) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId style = addDimStyle(db, L"KP_DIM");
    OdDbObjectId id = addToModelSpace(db, aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), OdGePoint3d(50, 10, 0), style));
    OdDbAlignedDimensionPtr d = id.safeOpenObject();
    ASSERT_FALSE(d->dimBlockId().isNull());
    OdDbBlockTableRecordPtr block = d->dimBlockId().safeOpenObject();
    EXPECT_TRUE(block->isAnonymous());
    EXPECT_EQ(block->getName().left(2), OdString(L"*D"));
    // With the block placed at the origin, positions inside it can be compared directly with
    // drawing coordinates.
    EXPECT_EQ(d->dimBlockPosition(), OdGePoint3d::kOrigin);

    OdRxObjectPtrArray inBlock = blockEntities(d->dimBlockId());
    EXPECT_EQ(kindsOf(inBlock), kLinearPieces);
    // Extension lines start DIMEXO off the points and end DIMEXE past the
    // dimension line; the text sits DIMGAP above its middle.
    auto lines = piecesOf<OdDbLine>(inBlock);
    // The measured points lie at y 0 and the dimension line at y 10. An offset of 0.625 starts the
    // extension line at 0.625, and an extension of 1.25 ends it at 11.25.
    EXPECT_TRUE(lines[0]->startPoint().isEqualTo(OdGePoint3d(0, 0.625, 0)));
    EXPECT_TRUE(lines[0]->endPoint().isEqualTo(OdGePoint3d(0, 11.25, 0)));
    EXPECT_TRUE(lines[2]->startPoint().isEqualTo(OdGePoint3d(0, 10, 0)));
    EXPECT_TRUE(lines[2]->endPoint().isEqualTo(OdGePoint3d(100, 10, 0)));
    auto texts = piecesOf<OdDbMText>(inBlock);
    EXPECT_EQ(texts[0]->contents(), OdString(L"100"));
    // The location is the middle of the text: the line at 10, the gap of 0.625 and half the height
    // of 3.5 give 12.375.
    EXPECT_TRUE(texts[0]->location().isEqualTo(OdGePoint3d(50, 10 + 0.625 + 1.75, 0)));
    EXPECT_DOUBLE_EQ(texts[0]->textHeight(), 3.5);
    EXPECT_TRUE(d->textPosition().isEqualTo(texts[0]->location()));
    auto arrows = piecesOf<OdDbSolid>(inBlock);
    OdGePoint3d tip;
    // Corner 0 of the solid is the arrow's tip, which touches the end of the dimension line.
    arrows[0]->getPointAt(0, tip);
    EXPECT_TRUE(tip.isEqualTo(OdGePoint3d(0, 10, 0)));
    auto points = piecesOf<OdDbPoint>(inBlock);
    // The definition points have a layer of their own, while the first extension line stays on
    // layer 0. The explode test depends on this difference.
    EXPECT_EQ(points[0]->layer(), OdString(L"Defpoints"));
    EXPECT_EQ(lines[0]->layer(), OdString(L"0"));

    double value;
    EXPECT_EQ(d->measurement(value), eOk);
    EXPECT_DOUBLE_EQ(value, 100.0);
    OdGeExtents3d ext;
    EXPECT_EQ(d->getGeomExtents(ext), eOk);
    // The highest thing in the block is the top of the text, 10 + 0.625 + 3.5 = 14.125, above the
    // 11.25 where the extension lines end.
    EXPECT_NEAR(ext.maxPoint().y, 10 + 0.625 + 3.5, 1e-9);
}

TEST(Dimension, ExplodeGivesTheBlocksPiecesOnTheDimensionsLayer) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId style = addDimStyle(db, L"KP_DIM");
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::createObject();
    l->setName(OdString(L"电气-标注"));
    OdDbObjectId layer = layers->add(l);
    layers.release();
    OdDbAlignedDimensionPtr made = aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 40, 0), OdGePoint3d(0, 0, 0), style);
    OdDbObjectId id = addToModelSpace(db, made);
    // The layer is set after the append, which works because made still holds the dimension open
    // for write until it is released.
    made->setLayer(layer);
    made.release();

    OdDbAlignedDimensionPtr d = id.safeOpenObject();
    // A line of the block put there by hand shows that the pieces are the
    // block's, not drawn again.
    OdDbBlockTableRecordPtr block = d->dimBlockId().safeOpenObject(OdDb::kForWrite);
    block->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(-5, -5, 0)));
    block.release();
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(d->explode(pieces), eOk);
    EXPECT_EQ(pieces.size(), blockEntities(d->dimBlockId()).size());
    // The three lines of a linear dimension and the one added by hand make 4. Pieces drawn afresh
    // from the style would give 3.
    EXPECT_EQ(kindsOf(pieces)["AcDbLine"], 4);
    for (const auto& p : pieces) {
        OdDbEntity* e = static_cast<OdDbEntity*>(p.get());
        // Pieces are loose copies that belong to no drawing, so the caller may change or add them
        // without touching the block.
        EXPECT_FALSE(e->isDBRO());
        // Definition points lie on Defpoints in the block, so they are left out of the check for
        // the dimension's layer.
        if (!e->isKindOf(OdDbPoint::desc())) {
            EXPECT_EQ(e->layer(), OdString(L"电气-标注"));
        }
    }
    // Outside a drawing the dimension explodes into what its block would hold.
    OdDbAlignedDimensionPtr loose = aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 40, 0), OdGePoint3d(0, 0, 0), style);
    OdRxObjectPtrArray loosePieces;
    ASSERT_EQ(loose->explode(loosePieces), eOk);
    EXPECT_EQ(kindsOf(loosePieces), kLinearPieces);
    // The points are 30 apart in x and 40 in y, so the aligned length is 50. The line added by
    // hand to the other dimension's block plays no part here.
    EXPECT_EQ(piecesOf<OdDbMText>(loosePieces)[0]->contents(), OdString(L"50"));
}

TEST(Dimension, TextFollowsTheStyleAndTheOverride) {
    // post and override both shape the text, in different ways. In post, <> stands for the number,
    // and without it the post is added at the end: "mm" gives "100mm". An override takes the place
    // of the whole text, with <> again filled in by the measurement, and a single space hides the
    // text altogether.
    struct Case {
        int decimals, zin;
        double round;
        wchar_t separator;
        const wchar_t* post;
        const wchar_t* override;
        double value;
        const wchar_t* expected;
    };
    // The zin values show which zeros are dropped: 0 keeps "100.00", 8 drops the trailing ones,
    // and 12 also drops the leading one, so 0.5 becomes ".5". Rounding to a step comes from round:
    // 123 with a step of 5 is 24.6 steps, which goes to 25 steps and reads "125".
    const Case cases[] = {
        {2, 8, 0.0, L'.', L"", L"", 100.0, L"100"},
        {2, 0, 0.0, L'.', L"", L"", 100.0, L"100.00"},
        {2, 8, 0.0, L'.', L"", L"", 1.5, L"1.5"},
        {0, 8, 0.0, L'.', L"", L"", 2.5, L"3"},  // halves away from zero
        {1, 8, 0.0, L'.', L"", L"", 0.25, L"0.3"},
        {1, 12, 0.0, L'.', L"", L"", 0.5, L".5"},
        {0, 8, 5.0, L'.', L"", L"", 123.0, L"125"},
        {2, 8, 0.0, L',', L"", L"", 1.25, L"1,25"},
        {0, 8, 0.0, L'.', L"<> mm", L"", 100.0, L"100 mm"},
        {0, 8, 0.0, L'.', L"mm", L"", 100.0, L"100mm"},
        {0, 8, 0.0, L'.', L"", L"L=<>", 100.0, L"L=100"},
        {0, 8, 0.0, L'.', L"", L"AL-1 照明", 100.0, L"AL-1 照明"},
        {0, 8, 0.0, L'.', L"", L" ", 100.0, L""},
    };
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId style = addDimStyle(db, L"KP_DIM");
    for (const Case& c : cases) {
        // One style serves all the cases, so every field a case uses is written each time and
        // nothing carries over from the row before. It is closed before the dimension that reads
        // it is made.
        OdDbDimStyleTableRecordPtr s = style.safeOpenObject(OdDb::kForWrite);
        s->setDimdec((OdInt16)c.decimals);
        s->setDimzin((OdInt16)c.zin);
        s->setDimrnd(c.round);
        s->setDimdsep((OdInt16)c.separator);
        s->setDimpost(OdString(c.post));
        s.release();
        // With rotation 0 and points at x 0 and x value, the measurement equals the value of the
        // case. The dimension stays outside the drawing, so explode has to work from the style as
        // it is now.
        OdDbRotatedDimensionPtr d = new OdDbRotatedDimension(0.0, OdGePoint3d(0, 0, 0), OdGePoint3d(c.value, 0, 0),
                                                             OdGePoint3d(0, 5, 0), OdString(c.override), style);
        // The text is checked twice, directly from formatMeasurement and then as it arrives in the
        // pieces, so that both ways agree.
        EXPECT_EQ(utf8(d->formatMeasurement(c.value, OdString(c.override))), utf8(OdString(c.expected))) << c.value;
        OdRxObjectPtrArray pieces;
        ASSERT_EQ(d->explode(pieces), eOk);
        auto texts = piecesOf<OdDbMText>(pieces);
        // A hidden text means no text entity at all, not one with empty contents.
        if (*c.expected == 0) {
            EXPECT_TRUE(texts.empty());
        } else {
            // This has to stop the test on failure, because the next line reads the first element.
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(utf8(texts[0]->contents()), utf8(OdString(c.expected)));
        }
    }
}

TEST(Dimension, RotatedDimensionMeasuresAlongItsDirection) {
    struct Case {
        double rotation, value;
        OdGePoint3d lineStart, lineEnd;
    };
    // From (0,0) to (30,40) with the dimension line through (0,50).
    const Case cases[] = {
        {0.0, 30.0, {0, 50, 0}, {30, 50, 0}},
        {OdaPI2, 40.0, {0, 0, 0}, {0, 40, 0}},
        {OdaPI, 30.0, {0, 50, 0}, {30, 50, 0}},
    };
    // The points are projected on the rotated direction: rotation 0 keeps the 30 in x, and a
    // quarter turn keeps the 40 in y. The dimension line then runs through (0,50) in that
    // direction, so for the quarter turn it lies on x 0, from (0,0) to (0,40). A half turn must
    // give the same line as 0, starting at the first point.
    for (const Case& c : cases) {
        // Neither a style nor a text is given here, and measuring and exploding must still work.
        OdDbRotatedDimensionPtr d =
            new OdDbRotatedDimension(c.rotation, OdGePoint3d(0, 0, 0), OdGePoint3d(30, 40, 0), OdGePoint3d(0, 50, 0));
        double value;
        ASSERT_EQ(d->measurement(value), eOk);
        EXPECT_NEAR(value, c.value, 1e-9) << c.rotation;
        OdRxObjectPtrArray pieces;
        ASSERT_EQ(d->explode(pieces), eOk);
        auto line = piecesOf<OdDbLine>(pieces)[2];
        EXPECT_TRUE(line->startPoint().isEqualTo(c.lineStart, OdGeTol(1e-9))) << c.rotation;
        EXPECT_TRUE(line->endPoint().isEqualTo(c.lineEnd, OdGeTol(1e-9))) << c.rotation;
        // The text reads from below or from the right whatever the direction.
        auto text = piecesOf<OdDbMText>(pieces)[0];
        // Text that simply followed a half turn would have a direction with x near -1. For the
        // quarter turn x is about 0, and the small tolerance lets rounding error through.
        EXPECT_GE(text->direction().x, -1e-12) << c.rotation;
    }
}

TEST(Dimension, AChangedDimensionRebuildsItsBlockWhenClosed) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId style = addDimStyle(db, L"KP_DIM");
    OdDbObjectId id = addToModelSpace(db, aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), OdGePoint3d(0, 10, 0), style));
    // The typed pointer is a temporary that goes at the end of the statement, so the dimension is
    // closed again before it is opened for write.
    OdDbObjectId blockId = OdDbAlignedDimensionPtr(id.safeOpenObject())->dimBlockId();
    {
        OdDbAlignedDimensionPtr d = id.safeOpenObject(OdDb::kForWrite);
        ASSERT_EQ(d->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 0))), eOk);
        d->setDimensionText(OdString(L"<>（净）"));
        // Before the close the pieces already show the change.
        OdRxObjectPtrArray pieces;
        ASSERT_EQ(d->explode(pieces), eOk);
        // The dimension line started at (0,10), and the move by (10,20) takes it to (10,30).
        EXPECT_TRUE(piecesOf<OdDbLine>(pieces)[2]->startPoint().isEqualTo(OdGePoint3d(10, 30, 0)));
    }
    OdDbAlignedDimensionPtr d = id.safeOpenObject();
    // The block keeps its id and only its contents are replaced, so ids held elsewhere stay good.
    // The exact piece counts that follow show that the old pieces are not left beside the new
    // ones.
    EXPECT_EQ(d->dimBlockId(), blockId);
    OdRxObjectPtrArray inBlock = blockEntities(blockId);
    EXPECT_EQ(kindsOf(inBlock), kLinearPieces);
    EXPECT_TRUE(piecesOf<OdDbLine>(inBlock)[2]->startPoint().isEqualTo(OdGePoint3d(10, 30, 0)));
    // The moved points are still 100 apart, and <> in the override is filled with that number.
    EXPECT_EQ(piecesOf<OdDbMText>(inBlock)[0]->contents(), OdString(L"100（净）"));

    // A mirrored dimension keeps its text readable.
    OdDbAlignedDimensionPtr w = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(w->transformBy(OdGeMatrix3d::mirroring(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0))), eOk);
    w.release();
    auto text = piecesOf<OdDbMText>(blockEntities(blockId))[0];
    EXPECT_NEAR(text->direction().x, 1.0, 1e-12);
}

TEST(Dimension, DegenerateDimensionsFailWithoutCrashing) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId style = addDimStyle(db, L"KP_DIM");
    OdGePoint3d p(5, 5, 0);
    // Two equal points leave an aligned dimension without a direction, so measuring and exploding
    // report an error and explode adds no pieces.
    OdDbAlignedDimensionPtr zero = aligned(p, p, OdGePoint3d(5, 10, 0), style);
    double value = -1;
    EXPECT_EQ(zero->measurement(value), eDegenerateGeometry);
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(zero->explode(pieces), eDegenerateGeometry);
    EXPECT_TRUE(pieces.isEmpty());
    OdGeExtents3d ext;
    // Only failure is required here, not a particular code.
    EXPECT_NE(zero->getGeomExtents(ext), eOk);
    RecordingDraw draw;
    zero->worldDraw(&draw);
    EXPECT_TRUE(draw.primitives.empty());
    OdDbObjectId id = addToModelSpace(db, zero);
    zero.release();
    // Even a dimension that cannot be drawn gets a block when it is added, so code that follows
    // the block id finds one.
    EXPECT_FALSE(OdDbAlignedDimensionPtr(id.safeOpenObject())->dimBlockId().isNull());

    // A rotated dimension between one point and itself measures 0.
    OdDbRotatedDimensionPtr rotated = new OdDbRotatedDimension(0.3, p, p, OdGePoint3d(0, 0, 0), OdString(), style);
    ASSERT_EQ(rotated->measurement(value), eOk);
    EXPECT_EQ(value, 0.0);
    addToModelSpace(db, rotated);

    std::string path = tempPath("degenerate.dxf");
    // Both dimensions are in the drawing by now, so the written file has to pass the audit with
    // the degenerate one in it.
    db->writeFile(windowsPath(path));
    ODDB_EXPECT_AUDIT(path);
}

TEST(Dimension, ErasingTakesTheBlockAlongAndBack) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId id = addToModelSpace(db, aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(0, 5, 0),
                                                  db->getDimStyleStandardId()));
    OdDbAlignedDimensionPtr d = id.safeOpenObject(OdDb::kForWrite);
    // The block's id is taken before the erase, so its state can be followed through both steps.
    // The dimension stays open for write throughout, which means the block must follow erase
    // itself and not wait for the close.
    OdDbObjectId blockId = d->dimBlockId();
    ASSERT_EQ(d->erase(), eOk);
    EXPECT_TRUE(blockId.isErased());
    ASSERT_EQ(d->erase(false), eOk);
    EXPECT_FALSE(blockId.isErased());
}

TEST(Dimension, CopiedIntoAnotherDrawingItBringsItsStyleAndGetsABlockThere) {
    OdDbDatabasePtr db = newDatabase();
    // One decimal is asked for so that the copied style can be recognised: the default of 0 would
    // show a whole number in the text.
    OdDbObjectId style = addDimStyle(db, L"KP_DIM", 1);
    OdDbObjectId id =
        addToModelSpace(db, aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(12.25, 0, 0), OdGePoint3d(0, 5, 0), style));
    OdDbDatabasePtr other = db->wblock(OdDbObjectIdArray{id}, OdGePoint3d::kOrigin);
    // The copy is searched for by class, since the id from the source drawing does not lead to it.
    OdDbAlignedDimensionPtr copy = firstOfKind(other, OdDbAlignedDimension::desc());
    ASSERT_FALSE(copy.isNull());
    OdDbDimStyleTableRecordPtr s = copy->dimensionStyle().safeOpenObject();
    EXPECT_EQ(s->getName(), OdString(L"KP_DIM"));
    // Checking the owner as well as the name shows that the style is a record of the new drawing
    // and not a link back to the old one.
    EXPECT_EQ(s->database(), other.get());
    EXPECT_EQ(s->dimdec(), 1);
    OdDbBlockTableRecordPtr b = copy->dimBlockId().safeOpenObject();
    EXPECT_EQ(b->database(), other.get());
    // 12.25 with one decimal rounds its half away from zero to 12.3. The comma is the separator of
    // a new style, as addDimStyle sets none.
    EXPECT_EQ(piecesOf<OdDbMText>(blockEntities(copy->dimBlockId()))[0]->contents(), OdString(L"12,3"));
}

TEST(Dimension, DrawsItsLinesArrowsAndText) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId id = addToModelSpace(db, aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), OdGePoint3d(0, 10, 0),
                                                  addDimStyle(db, L"KP_DIM")));
    OdDbEntityPtr d = id.safeOpenObject();
    RecordingDraw draw;
    d->worldDraw(&draw);
    std::map<std::string, int> kinds;
    for (const auto& p : draw.primitives) ++kinds[p.kind];
    // The two extension lines and the dimension line make three polylines, and the dots of the
    // three definition points make the other three.
    EXPECT_EQ(kinds["polyline"], 3 + 3);  // and a dot for each definition point
    EXPECT_EQ(kinds["polygon"], 2);
    EXPECT_EQ(kinds["text"], 1);
    for (const auto& p : draw.primitives)
        if (p.kind == "polygon") {
            // The arrowheads ask for filling themselves, so they do not depend on the fill mode in
            // force.
            EXPECT_EQ(p.fill, kOdGiFillAlways);
        }
}

TEST(DimensionDxf, DimensionsComeBackWithTheirBlocks) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId style = addDimStyle(db, L"KP_DIM");
    OdDbAlignedDimensionPtr a = aligned(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 40, 0), OdGePoint3d(-8, 6, 0), style,
                                        L"<> 照明");
    OdDbObjectId alignedId = addToModelSpace(db, a);
    a.release();
    OdDbRotatedDimensionPtr r = new OdDbRotatedDimension(OdaPI2, OdGePoint3d(0, 0, 0), OdGePoint3d(30, 40, 0),
                                                         OdGePoint3d(60, 0, 0), OdString(), style);
    // Placing the text by hand ends the default position. After reading, this dimension must still
    // say so, while the aligned one must still use the default.
    r->setTextPosition(OdGePoint3d(70, 20, 0));
    OdDbObjectId rotatedId = addToModelSpace(db, r);
    r.release();
    // A line added to the block by hand must survive: the file's block is kept.
    {
        OdDbBlockTableRecordPtr b = OdDbAlignedDimensionPtr(alignedId.safeOpenObject())->dimBlockId().safeOpenObject(OdDb::kForWrite);
        b->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(-5, -5, 0)));
    }
    std::string path = tempPath("dimensions.dxf");
    db->writeFile(windowsPath(path));
    ODDB_EXPECT_AUDIT(path);
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(path));
    EXPECT_TRUE(back->readWarnings().isEmpty());

    // The new database has its own ids, so the dimensions are found through the handles they were
    // written with.
    OdDbAlignedDimensionPtr a2 = back->getOdDbObjectId(alignedId.getHandle()).safeOpenObject();
    EXPECT_TRUE(a2->xLine2Point().isEqualTo(OdGePoint3d(30, 40, 0)));
    EXPECT_EQ(a2->dimensionText(), OdString(L"<> 照明"));
    EXPECT_EQ(OdDbDimStyleTableRecordPtr(a2->dimensionStyle().safeOpenObject())->getName(), OdString(L"KP_DIM"));
    EXPECT_TRUE(a2->isUsingDefaultTextPosition());
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(a2->explode(pieces), eOk);
    // Four lines are the three of the dimension and the one added by hand. A block rebuilt while
    // reading would have only 3.
    EXPECT_EQ(kindsOf(pieces)["AcDbLine"], 4);
    EXPECT_EQ(piecesOf<OdDbMText>(pieces)[0]->contents(), OdString(L"50 照明"));
    // The dimension line passes through the point given, though the file
    // keeps another point of it.
    OdGeVector3d offset = a2->dimLinePoint() - OdGePoint3d(-8, 6, 0);
    // This cross product with the direction (30,40) is zero only when the offset runs along the
    // dimension line. An offset of (30,40), for example, gives 30 * 40 - 40 * 30 = 0.
    EXPECT_NEAR(offset.x * 40 - offset.y * 30, 0.0, 1e-9);

    OdDbRotatedDimensionPtr r2 = back->getOdDbObjectId(rotatedId.getHandle()).safeOpenObject();
    EXPECT_NEAR(r2->rotation(), OdaPI2, 1e-12);
    EXPECT_FALSE(r2->isUsingDefaultTextPosition());
    EXPECT_TRUE(r2->textPosition().isEqualTo(OdGePoint3d(70, 20, 0)));
    double value;
    ASSERT_EQ(r2->measurement(value), eOk);
    // The rotation is a quarter turn, so only the y distance from 0 to 40 counts.
    EXPECT_NEAR(value, 40.0, 1e-9);
    // Nothing was added by hand to this block, so it must come back with exactly the usual pieces.
    EXPECT_EQ(kindsOf(blockEntities(r2->dimBlockId())), kLinearPieces);
}
