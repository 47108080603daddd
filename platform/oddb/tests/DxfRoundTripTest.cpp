// A drawing holding every kind the library keeps, written and read back:
// everything comes back (handles included), the file passes ezdxf's audit,
// and LibreCAD draws it.
#include <gtest/gtest.h>

#include "OddbTestSupport.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

using namespace oddbtest;

namespace {

// Chains the pairs into one list in the order given and returns its first node. `tail` is the node
// the next pair is hooked onto, and `head` stays at the first. An empty list gives a null pointer.
// Callers put a 1001 pair holding an application name before that application's values, since the
// name is what the values are later asked for by.
OdResBufPtr xdata(std::initializer_list<std::pair<int, OdString>> items) {
    OdResBufPtr head, tail;
    for (const auto& [code, value] : items) {
        OdResBufPtr rb = OdResBuf::newRb(code, value);
        if (head.isNull()) head = rb;
        else tail->setNext(rb);
        tail = rb;
    }
    return head;
}

// A value of 1023 bytes in GBK (the suite's longest), mostly Chinese: far
// past the 255 bytes the DXF reference allows a 1000 group.
OdString longValue() {
    // The phrase has 8 characters, so the loop stops at 64 x 8 = 512 and the cut below drops the
    // last one. The single-byte letter then makes 512 characters and an odd number of bytes. The
    // test builds the value a second time to compare with what was read, so it has to come out the
    // same on every call.
    std::wstring s;
    while (s.size() < 511) s += L"照明系统回路编号";
    s.resize(511);
    s += L"X";  // 511 x 2 + 1 = 1023 bytes
    return OdString(s);
}

// The drawing is built by the constructor, and the ids of what it adds are kept in the fields.
// These ids belong to this database. After reading, the same object is found in the other database
// through the id's handle, so the Drawing has to live as long as a test still asks for handles or
// originals. `db` has its value before the constructor body runs.
struct Drawing {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId layer, style, line, circle, arc, point, pline, text, mtext, solid, ref, attribute, group, block;
    OdDbObjectId ucs, view, viewport;

    // Tables are filled before entities because the entities refer to their records by id: the
    // linetype comes before the layer and line that use it, the layer before the line, the style
    // before the text, and the block before its reference. The group comes after the line and text
    // it holds.
    Drawing() {
        OdDbLinetypeTablePtr lts = db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
        dashed->setName(OdString(L"DASHED"));
        dashed->setComments(OdString(L"虚线"));
        // A dash of 5.0 and a gap of 2.5, the gap written as a negative length. The pattern length
        // is the sum without signs, 5.0 + 2.5 = 7.5, and has to be changed together with the
        // dashes.
        dashed->setNumDashes(2);
        dashed->setDashLengthAt(0, 5.0);
        dashed->setDashLengthAt(1, -2.5);
        dashed->setPatternLength(7.5);
        OdDbObjectId dashedId = lts->add(dashed);
        lts.release();

        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::createObject();
        l->setName(OdString(L"电气-标注"));
        l->setColorIndex(3);
        l->setLinetypeObjectId(dashedId);
        l->setLineWeight(OdDb::kLnWt035);
        // Locked and frozen are set on this layer and off on the next one. The test expects this
        // layer to come back not off, so a reader that mixed up the states would show.
        l->setIsLocked(true);
        l->setIsFrozen(true);
        layer = layers->add(l);
        OdDbLayerTableRecordPtr off = OdDbLayerTableRecord::createObject();
        off->setName(OdString(L"关闭层"));
        off->setIsOff(true);
        // DXF marks a layer as off by making its colour number negative, so 5 goes into the file
        // as -5. Reading has to give back both facts, the layer off and the colour 5, which the
        // test checks separately.
        off->setColorIndex(5);
        layers->add(off);
        layers.release();

        OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
        OdDbTextStyleTableRecordPtr hz = OdDbTextStyleTableRecord::createObject();
        hz->setName(OdString(L"HZ"));
        hz->setFileName(OdString(L"txt.shx"));
        hz->setBigFontFileName(OdString(L"hzdx.shx"));
        hz->setTextSize(2.5);
        hz->setXScale(0.8);
        // Angles are radians in the API but degrees in the DXF style record, so this value is
        // converted on the way out and again on the way in. That is why the test compares it with
        // a tolerance instead of exactly.
        hz->setObliquingAngle(0.25);
        hz->setIsVertical(true);
        style = styles->add(hz);
        OdDbTextStyleTableRecordPtr shx = OdDbTextStyleTableRecord::createObject();
        shx->setName(OdString(L"SHAPES"));
        shx->setFileName(OdString(L"ltypeshp.shx"));
        // A style that stands for a shape file is told apart by this flag. It has no field of its
        // own, so the test finds it by its name in the style table rather than by handle.
        shx->setIsShapeFile(true);
        styles->add(shx);
        styles.release();

        OdDbDimStyleTablePtr dims = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
        OdDbDimStyleTableRecordPtr dim = OdDbDimStyleTableRecord::createObject();
        dim->setName(OdString(L"KP_DIM"));
        dim->setDimscale(50.0);
        dim->setDimlunit(2);
        dim->setDimtxt(3.5);
        dim->setDimasz(3.0);
        dim->setDimlfac(0.5);
        // A zero on purpose: the value has to come back as a stored 0, not be taken for a missing
        // one and replaced by a default.
        dim->setDimdec(0);
        dims->add(dim);
        dims.release();

        // The application names used in the extended data below: the first three on the line, the
        // third again on the attribute, and the last on the model space. DXF wants a name
        // registered in the drawing before data stands under it, so a new 1001 name in this
        // fixture needs an entry here too.
        for (const wchar_t* app : {L"照明系统", L"类型", L"编号", L"KP_DWGINFO"}) db->newRegApp(OdString(app));

        OdDbUCSTablePtr ucss = db->getUCSTableId().safeOpenObject(OdDb::kForWrite);
        OdDbUCSTableRecordPtr north = OdDbUCSTableRecord::createObject();
        north->setName(OdString(L"北向"));
        north->setOrigin(OdGePoint3d(100, 200, 0));
        // The axes are the world's turned a quarter turn about Z: X points along world Y and Y
        // along world -X. They are perpendicular, and X cross Y gives (0, 0, 1), so the system
        // stays right-handed.
        north->setXAxis(OdGeVector3d(0, 1, 0));
        north->setYAxis(OdGeVector3d(-1, 0, 0));
        ucs = ucss->add(north);
        ucss.release();
        OdDbViewTablePtr views = db->getViewTableId().safeOpenObject(OdDb::kForWrite);
        OdDbViewTableRecordPtr whole = OdDbViewTableRecord::createObject();
        whole->setName(OdString(L"全图"));
        whole->setCenterPoint(OdGePoint2d(50, 25));
        whole->setHeight(300);
        whole->setWidth(400);
        view = views->add(whole);
        views.release();
        // Nothing is added here. A new drawing already has its *Active record, so the table is
        // opened for reading and the record for writing, and its id is kept for the later lookup
        // by handle.
        OdDbViewportTablePtr vports = db->getViewportTableId().safeOpenObject();
        OdDbViewportTableRecordPtr active = vports->getAt(OdString(L"*Active"), OdDb::kForWrite);
        active->setCenterPoint(OdGePoint2d(60, 30));
        active->setHeight(250);
        viewport = active->objectId();
        active.release();
        vports.release();

        OdDbLinePtr ln = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
        ln->setLayer(layer);
        // Colour 0 means ByBlock, which is not the same as the usual ByLayer (256). A reader or
        // writer that took 0 for "not set" would lose it.
        ln->setColorIndex(0);
        ln->setLinetype(dashedId);
        ln->setLinetypeScale(2.0);
        ln->setLineWeight(OdDb::kLnWt050);
        // One list holds the data of three applications, and each 1001 starts the next one's part.
        // The second value has two spaces before and one after its text, which a reader that trims
        // lines would drop. The third is the long value, read back in full by the test.
        ln->setXData(xdata({{1001, OdString(L"照明系统")}, {1000, OdString(L"  有空格 ")}, {1001, OdString(L"类型")},
                            {1000, OdString(L"中间线")}, {1001, OdString(L"编号")}, {1000, longValue()}}));
        line = addToModelSpace(db, ln);

        // The normal points down. DXF gives a circle's centre in axes derived from its normal, and
        // for (0, 0, -1) the X axis is turned round, so (10, 10, 0) stands in the file as (-10,
        // 10, 0). Without the conversion both ways the centre would come back mirrored, which the
        // test would catch.
        circle = addToModelSpace(db, new OdDbCircle(OdGePoint3d(10, 10, 0), OdGeVector3d(0, 0, -1), 5.0));
        // Start and end are radians and become degrees in the file, so they too are compared with
        // a tolerance. The arc is also made invisible, a property of the entity that must not keep
        // it from being written.
        OdDbArcPtr a = new OdDbArc(OdGePoint3d(20, 0, 0), 4.0, 0.5, 2.5);
        a->setVisibility(OdDb::kInvisible);
        arc = addToModelSpace(db, a);
        point = addToModelSpace(db, new OdDbPoint(OdGePoint3d(1, 2, 3)));

        OdDbPolylinePtr p = OdDbPolyline::createObject();
        // After the point come the bulge, the start width and the end width of the segment that
        // begins at this vertex. The numbers differ from vertex to vertex, so a value that slipped
        // to its neighbour would be noticed: the test reads the bulges of vertices 0 and 2 and the
        // widths of vertex 1.
        p->addVertexAt(0, OdGePoint2d(0, 0), 0.5, 1.0, 2.0);
        p->addVertexAt(1, OdGePoint2d(10, 0), 0.0, 2.0, 0.5);
        // A bulge is the tangent of a quarter of the arc's angle, so -1 is a half circle turning
        // clockwise. It belongs to the segment from the last vertex back to the first, which
        // exists because the polyline is closed on the next line.
        p->addVertexAt(2, OdGePoint2d(10, 10), -1.0, 0.0, 0.0);
        p->setClosed(true);
        p->setElevation(3.0);
        // A true colour, not an index. Reading must bring back the RGB value itself and still
        // report the colour as given by RGB, not replace it by a near palette entry.
        OdCmColor rgb;
        rgb.setRGB(200, 100, 50);
        p->setColor(rgb);
        pline = addToModelSpace(db, p);

        OdDbTextPtr t = OdDbText::createObject();
        t->setTextString(OdString(L"照明配电箱 AL-1"));
        t->setHeight(3.5);
        t->setWidthFactor(0.8);
        t->setRotation(0.5);
        t->setTextStyle(style);
        t->setHorizontalMode(OdDb::kTextCenter);
        t->setVerticalMode(OdDb::kTextVertMid);
        t->setAlignmentPoint(OdGePoint3d(50, 60, 0));
        // With centre and middle alignment the text hangs on its alignment point, and the position
        // is worked out from that. The call comes after the string, height, width factor,
        // rotation, style and modes because the size and place of the text depend on them. The
        // test compares the resulting position with that of the original text.
        t->adjustAlignment();
        text = addToModelSpace(db, t);

        OdDbMTextPtr m = OdDbMText::createObject();
        // The formatted opening has 19 characters and the sentence 23, so the loop stops at 19 +
        // 26 x 23 = 617. DXF stores long MTEXT contents in pieces of 250 characters, so this takes
        // more than one piece and reading has to join them in order, with the braces and backslash
        // codes unchanged.
        std::wstring contents = L"{\\fSimSun|b0;说明：}\\P";
        while (contents.size() < 600) contents += L"本系统照明配电采用放射式与树干式相结合的方式。";
        m->setContents(OdString(contents));
        m->setTextHeight(2.5);
        m->setWidth(80.0);
        m->setLocation(OdGePoint3d(0, 100, 0));
        m->setAttachment(OdDb::kTopCenter);
        m->setRotation(0.1);
        mtext = addToModelSpace(db, m);

        // Corners of a solid go in a zigzag, not round the edge: the third lies above the first
        // and the fourth above the second. Given round the edge, the figure would be a bow tie.
        // The test reads the corner at index 3, which is (5, -5, 0).
        solid = addToModelSpace(db, new OdDbSolid(OdGePoint3d(0, -10, 0), OdGePoint3d(5, -10, 0), OdGePoint3d(0, -5, 0),
                                                  OdGePoint3d(5, -5, 0)));

        OdDbBlockTablePtr bt = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::createObject();
        b->setName(OdString(L"配电箱"));
        b->setOrigin(OdGePoint3d(1, 1, 0));
        b->setComments(OdString(L"照明配电箱"));
        // The record joins the block table before its entities are appended, so they go into a
        // block that already belongs to the drawing. The returned id is what the reference further
        // down points to.
        block = bt->add(b);
        b->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)));
        OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
        def->setTag(OdString(L"编号"));
        def->setPrompt(OdString(L"输入编号"));
        def->setTextString(OdString(L"AL"));
        def->setHeight(1.0);
        def->setPosition(OdGePoint3d(1, 2, 0));
        def->setInvisible(true);
        // Appended after the line, so it is the second entity of the block. The test reaches it by
        // one step of the iterator and counts on this order.
        b->appendOdDbEntity(def);
        b.release();
        bt.release();

        OdDbBlockReferencePtr r = new OdDbBlockReference(OdGePoint3d(200, 200, 0), block);
        // Three different factors show that X, Y and Z are stored apart and not as one scale.
        r->setScaleFactors(OdGeScale3d(2, 3, 1));
        r->setRotation(0.3);
        ref = addToModelSpace(db, r);
        OdDbAttributePtr at = OdDbAttribute::createObject();
        at->setTag(OdString(L"编号"));
        at->setTextString(OdString(L"AL-1"));
        at->setHeight(2.0);
        at->setPosition(OdGePoint3d(202, 205, 0));
        // The application name is the same word as the attribute's tag. One is found through the
        // extended data and the other through tag(), and the test asks for both.
        at->setXData(xdata({{1001, OdString(L"编号")}, {1000, OdString(L"属性")}}));
        // The reference is put into model space first and then opened through its id to take the
        // attribute. The attribute is owned by the reference, not by model space, so it does not
        // count among the entities there.
        attribute = OdDbBlockReferencePtr(ref.safeOpenObject(OdDb::kForWrite))->appendAttribute(at);

        OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
        OdDbGroupPtr g = OdDbGroup::createObject();
        // The key in the dictionary becomes the group's name, which the test reads through name().
        // The line is appended before the text, and the members are expected back in that order.
        group = groups->setAt(OdString(L"照明组"), g);
        g->append(line);
        g->append(text);
        g->setDescription(OdString(L"说明"));

        // Extended data on the model space's own block record rather than on an entity. Several
        // values follow one application name, so the second is reached by two next() calls from
        // the name.
        OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        ms->setXData(xdata({{1001, OdString(L"KP_DWGINFO")}, {1000, OdString(L"100")}, {1000, OdString(L"200")},
                            {1000, OdString(L"")}}));
    }
};

// Finds in the read drawing the object that has the same handle as one of the fixture. An id of
// the fixture cannot be used directly, because it belongs to the other database. A lost handle is
// reported by its number, and since EXPECT does not return, the function still goes on to open the
// id.
template <class T>
OdSmartPtr<T> open(OdDbDatabase* db, const OdDbObjectId& original) {
    OdDbObjectId id = db->getOdDbObjectId(original.getHandle());
    EXPECT_FALSE(id.isNull()) << "handle " << utf8(original.getHandle().ascii()) << " lost";
    return OdSmartPtr<T>(id.safeOpenObject());
}

}  // namespace

// Writes the fixture, looks at the raw bytes, reads the file and compares kind by kind. Most
// objects are looked up by handle, so a wrong handle fails even when the object itself is there.
// ASSERT stands where the following lines would use a null pointer or a missing vertex.
TEST(DxfRoundTrip, EveryKindComesBackWithItsHandle) {
    Drawing d;
    // A Chinese name (Linux names are UTF-8); a drawing ".dwg" is stored as ".dxf".
    std::string path = tempPath(vaelmor::gbkToUtf8("图纸.dwg"));
    d.db->writeFile(windowsPath(path));
    // Takes off the four characters of ".dwg" and puts ".dxf" in their place, to look at the file
    // really on disk. The read below is still given the ".dwg" name, so the library has to find
    // the stored file from it.
    std::string stored = path.substr(0, path.size() - 4) + ".dxf";
    ASSERT_TRUE(vaelmor::testing::fileExists(stored));
    std::string bytes = vaelmor::testing::readFile(stored);
    // The version mark of the AutoCAD 2007 format, the first whose DXF text is UTF-8.
    EXPECT_NE(bytes.find("AC1021"), std::string::npos);
    // Unit code 4 is millimetres. The search string fixes the layout as well: the group code
    // padded to \" 70\" and plain line feeds.
    EXPECT_NE(bytes.find("$INSUNITS\n 70\n4\n"), std::string::npos);
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(path));
    OdDbDatabase* db = back.get();
    // Both know the name they were given.
    EXPECT_EQ(d.db->getFilename(), windowsPath(path));
    EXPECT_EQ(db->getFilename(), windowsPath(path));
    EXPECT_TRUE(db->readWarnings().isEmpty()) << utf8(db->readWarnings().isEmpty() ? OdString() : db->readWarnings()[0]);

    OdDbLayerTableRecordPtr l = open<OdDbLayerTableRecord>(db, d.layer);
    EXPECT_EQ(l->getName(), OdString(L"电气-标注"));
    EXPECT_EQ(l->colorIndex(), 3);
    EXPECT_EQ(l->lineWeight(), OdDb::kLnWt035);
    EXPECT_TRUE(l->isLocked());
    EXPECT_TRUE(l->isFrozen());
    EXPECT_FALSE(l->isOff());
    // Reached through the layer and not by name, so this checks that the layer's link leads to the
    // right record in the read drawing.
    OdDbLinetypeTableRecordPtr dashed = l->linetypeObjectId().safeOpenObject();
    EXPECT_EQ(dashed->getName(), OdString(L"DASHED"));
    EXPECT_EQ(dashed->comments(), OdString(L"虚线"));
    EXPECT_DOUBLE_EQ(dashed->dashLengthAt(1), -2.5);
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    OdDbLayerTableRecordPtr off = layers->getAt(OdString(L"关闭层"), OdDb::kForRead);
    EXPECT_TRUE(off->isOff());
    EXPECT_EQ(off->colorIndex(), 5);

    OdDbTextStyleTableRecordPtr hz = open<OdDbTextStyleTableRecord>(db, d.style);
    EXPECT_EQ(hz->bigFontFileName(), OdString(L"hzdx.shx"));
    EXPECT_DOUBLE_EQ(hz->textSize(), 2.5);
    EXPECT_DOUBLE_EQ(hz->xScale(), 0.8);
    EXPECT_NEAR(hz->obliquingAngle(), 0.25, 1e-12);
    EXPECT_TRUE(hz->isVertical());
    OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject();
    EXPECT_TRUE(OdDbTextStyleTableRecordPtr(styles->getAt(OdString(L"SHAPES"), OdDb::kForRead))->isShapeFile());

    OdDbDimStyleTablePtr dims = db->getDimStyleTableId().safeOpenObject();
    OdDbDimStyleTableRecordPtr dim = dims->getAt(OdString(L"KP_DIM"), OdDb::kForRead);
    ASSERT_FALSE(dim.isNull());
    EXPECT_DOUBLE_EQ(dim->dimscale(), 50.0);
    EXPECT_DOUBLE_EQ(dim->dimtxt(), 3.5);
    EXPECT_DOUBLE_EQ(dim->dimasz(), 3.0);
    EXPECT_DOUBLE_EQ(dim->dimlfac(), 0.5);
    EXPECT_EQ(dim->dimdec(), 0);
    EXPECT_EQ(dim->dimlunit(), 2);

    OdDbUCSTableRecordPtr north = open<OdDbUCSTableRecord>(db, d.ucs);
    EXPECT_EQ(north->getName(), OdString(L"北向"));
    EXPECT_EQ(north->origin(), OdGePoint3d(100, 200, 0));
    EXPECT_EQ(north->yAxis(), OdGeVector3d(-1, 0, 0));
    OdDbViewTableRecordPtr whole = open<OdDbViewTableRecord>(db, d.view);
    EXPECT_EQ(whole->getName(), OdString(L"全图"));
    EXPECT_EQ(whole->centerPoint(), OdGePoint2d(50, 25));
    EXPECT_DOUBLE_EQ(whole->width(), 400.0);
    OdDbViewportTableRecordPtr active = open<OdDbViewportTableRecord>(db, d.viewport);
    EXPECT_EQ(active->getName(), OdString(L"*Active"));
    EXPECT_EQ(active->centerPoint(), OdGePoint2d(60, 30));
    EXPECT_DOUBLE_EQ(active->height(), 250.0);

    OdDbLinePtr ln = open<OdDbLine>(db, d.line);
    EXPECT_EQ(ln->endPoint(), OdGePoint3d(100, 50, 0));
    EXPECT_EQ(ln->layer(), OdString(L"电气-标注"));
    EXPECT_EQ(ln->colorIndex(), 0);
    EXPECT_EQ(ln->linetype(), OdString(L"DASHED"));
    EXPECT_DOUBLE_EQ(ln->linetypeScale(), 2.0);
    EXPECT_EQ(ln->lineWeight(), OdDb::kLnWt050);
    // The first node of the answer is the application name and next() is its first value. The
    // three applications are asked for one by one, so a value filed under the wrong name would
    // fail.
    OdResBufPtr x = ln->xData(OdString(L"照明系统"));
    ASSERT_FALSE(x.isNull());
    EXPECT_EQ(x->next()->getString(), OdString(L"  有空格 "));
    EXPECT_EQ(ln->xData(OdString(L"类型"))->next()->getString(), OdString(L"中间线"));
    OdString big = ln->xData(OdString(L"编号"))->next()->getString();
    EXPECT_EQ(big, longValue());
    EXPECT_EQ(big.toNarrow().size(), 1023u);

    OdDbCirclePtr c = open<OdDbCircle>(db, d.circle);
    EXPECT_TRUE(c->center().isEqualTo(OdGePoint3d(10, 10, 0), OdGeTol(1e-9)));
    EXPECT_EQ(c->normal(), OdGeVector3d(0, 0, -1));
    OdDbArcPtr a = open<OdDbArc>(db, d.arc);
    EXPECT_NEAR(a->startAngle(), 0.5, 1e-12);
    EXPECT_NEAR(a->endAngle(), 2.5, 1e-12);
    EXPECT_EQ(a->visibility(), OdDb::kInvisible);
    EXPECT_EQ(open<OdDbPoint>(db, d.point)->position(), OdGePoint3d(1, 2, 3));

    OdDbPolylinePtr p = open<OdDbPolyline>(db, d.pline);
    ASSERT_EQ(p->numVerts(), 3u);
    EXPECT_TRUE(p->isClosed());
    EXPECT_DOUBLE_EQ(p->elevation(), 3.0);
    EXPECT_DOUBLE_EQ(p->getBulgeAt(0), 0.5);
    EXPECT_DOUBLE_EQ(p->getBulgeAt(2), -1.0);
    double sw, ew;
    p->getWidthsAt(1, sw, ew);
    EXPECT_DOUBLE_EQ(sw, 2.0);
    EXPECT_DOUBLE_EQ(ew, 0.5);
    EXPECT_TRUE(p->color().isByColor());
    EXPECT_EQ(p->color().red(), 200);

    OdDbTextPtr t = open<OdDbText>(db, d.text);
    OdDbTextPtr t0 = d.text.safeOpenObject();
    EXPECT_EQ(t->textString(), OdString(L"照明配电箱 AL-1"));
    EXPECT_EQ(t->horizontalMode(), OdDb::kTextCenter);
    EXPECT_EQ(t->verticalMode(), OdDb::kTextVertMid);
    EXPECT_TRUE(t->alignmentPoint().isEqualTo(OdGePoint3d(50, 60, 0), OdGeTol(1e-9)));
    EXPECT_TRUE(t->position().isEqualTo(t0->position(), OdGeTol(1e-9)));
    EXPECT_NEAR(t->rotation(), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(t->widthFactor(), 0.8);
    // Both ids come from the read drawing. The fixture's own style id would belong to the other
    // database, so the style is first found by its handle.
    EXPECT_EQ(t->textStyle(), open<OdDbTextStyleTableRecord>(db, d.style)->objectId());

    OdDbMTextPtr m = open<OdDbMText>(db, d.mtext);
    EXPECT_EQ(m->contents(), OdDbMTextPtr(d.mtext.safeOpenObject())->contents());
    EXPECT_EQ(m->attachment(), OdDb::kTopCenter);
    EXPECT_NEAR(m->rotation(), 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(m->width(), 80.0);

    OdGePoint3d corner;
    open<OdDbSolid>(db, d.solid)->getPointAt(3, corner);
    EXPECT_EQ(corner, OdGePoint3d(5, -5, 0));

    OdDbBlockReferencePtr r = open<OdDbBlockReference>(db, d.ref);
    OdDbBlockTableRecordPtr b = r->blockTableRecord().safeOpenObject();
    EXPECT_EQ(b->getName(), OdString(L"配电箱"));
    EXPECT_EQ(b->origin(), OdGePoint3d(1, 1, 0));
    EXPECT_EQ(b->comments(), OdString(L"照明配电箱"));
    // The line and the attribute definition, in the order they were appended.
    EXPECT_EQ(b->numEntities(), 2u);
    EXPECT_TRUE(b->hasAttributeDefinitions());
    EXPECT_EQ(r->scaleFactors(), OdGeScale3d(2, 3, 1));
    EXPECT_NEAR(r->rotation(), 0.3, 1e-12);
    OdDbAttributePtr at = open<OdDbAttribute>(db, d.attribute);
    EXPECT_EQ(at->ownerId(), r->objectId());
    EXPECT_EQ(at->textString(), OdString(L"AL-1"));
    EXPECT_EQ(at->tag(), OdString(L"编号"));
    EXPECT_EQ(at->xData(OdString(L"编号"))->next()->getString(), OdString(L"属性"));
    OdDbObjectIteratorPtr it = b->newIterator();
    it->step();
    OdDbAttributeDefinitionPtr def = it->entity();
    EXPECT_EQ(def->prompt(), OdString(L"输入编号"));
    EXPECT_TRUE(def->isInvisible());

    OdDbGroupPtr g = open<OdDbGroup>(db, d.group);
    EXPECT_EQ(g->name(), OdString(L"照明组"));
    EXPECT_EQ(g->description(), OdString(L"说明"));
    OdDbObjectIdArray members;
    g->allEntityIds(members);
    // Compared with the ids of the line and text already found by handle, so a group that still
    // pointed elsewhere, or had changed its order, would fail.
    EXPECT_EQ(members, (OdDbObjectIdArray{ln->objectId(), t->objectId()}));

    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    OdResBufPtr info = ms->xData(OdString(L"KP_DWGINFO"));
    ASSERT_FALSE(info.isNull());
    EXPECT_EQ(info->next()->next()->getString(), OdString(L"200"));
    // Line, circle, arc, point, polyline, text, MTEXT, solid and block reference make nine. This
    // count has to come before the line added below.
    EXPECT_EQ(ms->numEntities(), 9u);

    // New objects of the read drawing take handles it has not used.
    OdDbObjectId fresh = addToModelSpace(db, OdDbLine::createObject());
    // The fixture's seed is the next handle free there. A new handle at or above it cannot fall on
    // one that came from the file.
    EXPECT_GE((OdUInt64)fresh.getHandle(), (OdUInt64)d.db->handseed());

    ODDB_EXPECT_AUDIT(stored);
}

// Compares the drawing after one reading with the drawing after a second one, entity by entity and
// not byte by byte. The fixture itself is not compared here. What the first reading settles on
// must stay unchanged by another write and read.
TEST(DxfRoundTrip, ReadAndWrittenAgainIsTheSameFile) {
    Drawing d;
    std::string first = tempPath("first.dxf"), second = tempPath("second.dxf");
    d.db->writeFile(windowsPath(first));
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(first));
    back->writeFile(windowsPath(second));
    OdDbDatabasePtr again = odDbDefaultAppServices()->readFile(windowsPath(second));
    OdDbBlockTableRecordPtr a = back->getModelSpaceId().safeOpenObject();
    OdDbBlockTableRecordPtr b = again->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr ia = a->newIterator(), ib = b->newIterator();
    // Both iterators move together and the loop ends with the shorter one. The check after the
    // loop that both are done is what catches a missing or extra entity at the end.
    for (; !ia->done() && !ib->done(); ia->step(), ib->step()) {
        OdDbEntityPtr ea = ia->entity(), eb = ib->entity();
        EXPECT_EQ(ea->getDbHandle(), eb->getDbHandle());
        EXPECT_EQ(ea->isA(), eb->isA());
        EXPECT_EQ(ea->packedXData(), eb->packedXData());
        OdGeExtents3d xa, xb;
        // An entity without extents is passed over, but if the first drawing has them the second
        // must too. This is an ASSERT because xb would otherwise be compared without having been
        // filled.
        if (ea->getGeomExtents(xa) == eOk) {
            ASSERT_EQ(eb->getGeomExtents(xb), eOk);
            EXPECT_TRUE(xa.isEqualTo(xb, OdGeTol(1e-9))) << utf8(ea->isA()->name());
        }
    }
    EXPECT_TRUE(ia->done() && ib->done());
    ODDB_EXPECT_AUDIT(second);
}

TEST(DxfRoundTrip, LibreCadDrawsTheFile) {
    Drawing d;
    std::string path = tempPath("drawing.dxf");
    d.db->writeFile(windowsPath(path));
    // Set by libreCadInk when the picture could not be made. It is looked at before the ink, since
    // the number means nothing then.
    bool skipped = false;
    long ink = libreCadInk(path, skipped);
    if (skipped) GTEST_SKIP() << "dxf-to-png needs librecad and poppler-utils";
    // An empty page has none; the texts and lines show.
    EXPECT_GT(ink, 1000);
}

// LibreCAD draws a text in the font named like its style and has no Chinese
// glyphs in its own "standard": it showed every Chinese character of the
// suite's style (Standard, txt.shx with the big font hzdx.shx) as the same
// diamond. dev/dxf-to-png gives it the glyphs. Two drawings alike but for
// their text, four strokes of 一 against the many of 照明配电, show it:
// diamonds would draw the same ink in both. The drawing keeps its style.
TEST(DxfRoundTrip, LibreCadDrawsTheChineseTextsOfTheSuitesStyle) {
    // Writes a drawing that depends on its arguments in the words alone and returns the path of
    // the file. The inner braces let go of the style table and record before model space is
    // opened.
    auto drawing = [](const wchar_t* words, const char* name) {
        OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
        {
            OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject();
            OdDbTextStyleTableRecordPtr standard = styles->getAt(OdString(L"Standard"), OdDb::kForWrite);
            standard->setFileName(OdString(L"txt.shx"));
            standard->setBigFontFileName(OdString(L"hzdx.shx"));
        }
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        // The same diagonal in both drawings adds the same ink to both, so a difference between
        // the pictures comes from the words.
        OdDbLinePtr frame = OdDbLine::createObject();
        frame->setStartPoint(OdGePoint3d(0, 0, 0));
        frame->setEndPoint(OdGePoint3d(200, 60, 0));
        space->appendOdDbEntity(frame);
        OdDbTextPtr text = OdDbText::createObject();
        text->setTextString(OdString(words));
        text->setPosition(OdGePoint3d(10, 20, 0));
        text->setHeight(20);
        space->appendOdDbEntity(text);
        const std::string path = tempPath(name);
        db->writeFile(windowsPath(path));
        return path;
    };
    // Four characters in each, so with one diamond per character the two pictures would match.
    const std::string plain = drawing(L"一一一一", "plain.dxf"), dense = drawing(L"照明配电", "dense.dxf");
    // The file itself must still name the style and its big font: the glyphs are supplied for
    // drawing and not by changing what the library writes.
    EXPECT_NE(vaelmor::testing::readFile(dense).find("Standard"), std::string::npos);
    EXPECT_NE(vaelmor::testing::readFile(dense).find("hzdx.shx"), std::string::npos);
    bool skipped = false;
    const long few = libreCadInk(plain, skipped);
    if (skipped) GTEST_SKIP() << "dxf-to-png needs librecad, poppler-utils and python3-fonttools";
    const long many = libreCadInk(dense, skipped);
    EXPECT_GT(few, 0);
    // The diagonal counts in both numbers, so the test asks for more than it seems. With D for the
    // diagonal, many > 2 x few means the dense words need more ink than D plus twice that of the
    // plain ones. Equal diamonds would give a ratio of 1.
    EXPECT_GT(many, few * 2) << "the Chinese characters are drawn, not as diamonds: " << plain << ".png, " << dense
                             << ".png";
}

// What LibreCAD 2.2 leaves out of a drawing, which dev/dxf-to-png puts into
// its copy: the width of a polyline (the point method's cells, a bus), the
// values of a block reference's attributes (a title block's), and the A3
// landscape page. Each against a drawing alike but for what it shows.
TEST(DxfRoundTrip, LibreCadDrawsWidePolylinesAttributeValuesOnAnA3LandscapePage) {
    // Width and value are the two things that vary. The corner line, the block and its reference
    // are in every drawing, so the ink of two pictures can be subtracted.
    auto drawing = [](double width, const wchar_t* value, const char* name) {
        OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
        {
            OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject();
            OdDbTextStyleTableRecordPtr standard = styles->getAt(OdString(L"Standard"), OdDb::kForWrite);
            standard->setFileName(OdString(L"txt.shx"));
            standard->setBigFontFileName(OdString(L"hzdx.shx"));
        }
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbLinePtr corner = OdDbLine::createObject();
        // From corner to corner of an A3 landscape sheet in millimetres, which gives the drawing
        // the extent of the page.
        corner->setStartPoint(OdGePoint3d(0, 0, 0));
        corner->setEndPoint(OdGePoint3d(420, 297, 0));
        space->appendOdDbEntity(corner);
        OdDbPolylinePtr band = OdDbPolyline::createObject();
        // Both vertices are given -1 for their widths, and the width under test is then set for
        // the whole polyline. With 0 it is a thin line, with 60 a band from y = 70 to y = 130.
        band->addVertexAt(0, OdGePoint2d(20, 100), 0.0, -1.0, -1.0);
        band->addVertexAt(1, OdGePoint2d(200, 100), 0.0, -1.0, -1.0);
        band->setConstantWidth(width);
        space->appendOdDbEntity(band);
        // A title block of one attribute and nothing else.
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        // The block stays empty, so the reference can show nothing but its attribute's value.
        OdDbBlockTableRecordPtr title = OdDbBlockTableRecord::createObject();
        title->setName(OdString(L"BTA-TEST"));
        OdDbObjectId titleId = blocks->add(title);
        OdDbBlockReferencePtr reference = new OdDbBlockReference(OdGePoint3d(250, 200, 0), titleId);
        space->appendOdDbEntity(reference);
        OdDbAttributePtr scale = OdDbAttribute::createObject();
        scale->setPosition(OdGePoint3d(250, 200, 0));
        scale->setHeight(25);
        scale->setTag(OdString(L"比例"));
        scale->setTextString(OdString(value));
        reference->appendAttribute(scale);
        const std::string path = tempPath(name);
        db->writeFile(windowsPath(path));
        return path;
    };
    // The first drawing is the base, the second changes just the width and the third just the
    // value.
    const std::string thin = drawing(0, L"", "thin.dxf"), wide = drawing(60, L"", "wide.dxf"),
                      titled = drawing(0, L"1:100 照明平面图", "titled.dxf");
    bool skipped = false;
    const long thinInk = libreCadInk(thin, skipped);
    if (skipped) GTEST_SKIP() << "dxf-to-png needs librecad, poppler-utils and python3-fonttools";
    // The band covers 180 x 60 = 10800 of 124740 square units, about 8.7 percent or some 167,000
    // of the page's 1,933,526 pixels. The limit of a twentieth is 96,676, which leaves room for
    // scaling and edges but is far above what a thin line could reach.
    const long wideInk = libreCadInk(wide, skipped), titledInk = libreCadInk(titled, skipped);
    // A band 180 x 60 of the page's 420 x 297 fills a tenth of it.
    EXPECT_GT(wideInk - thinInk, 1654L * 1169L / 20) << thin << ".png, " << wide << ".png";
    EXPECT_GT(titledInk - thinInk, 1000) << "the attribute's value is drawn: " << titled << ".png";
    int width = 0, height = 0;
    // The picture lies beside the drawing under the same name with .png added. Its size comes from
    // 420 / 25.4 x 100 = 1653.5 and 297 / 25.4 x 100 = 1169.3, and the tolerance of 2 takes up the
    // rounding.
    ASSERT_TRUE(vaelmor::testing::pictureSize(thin + ".png", width, height));
    EXPECT_NEAR(width, 1654, 2);  // 420 mm at 100 pixels per inch
    EXPECT_NEAR(height, 1169, 2);
}
