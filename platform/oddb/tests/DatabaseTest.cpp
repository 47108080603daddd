// The database and its objects: default contents, ids and handles, open
// modes and the errors of writing to an object not open for write, erased
// objects, and the checked casts of smart pointers.
#include <gtest/gtest.h>

#include "OddbTestSupport.h"
#include "vaelmor/testing.h"

using namespace oddbtest;

// The ids are checked only for not being null, apart from two values that must agree: the current
// layer has to be the very id of layer zero, and model space is opened to check its name and that
// it counts as a layout.
TEST(Database, NewDrawingHasWhatEveryDrawingHas) {
    OdDbDatabasePtr db = newDatabase();
    EXPECT_FALSE(db->getLayerZeroId().isNull());
    EXPECT_FALSE(db->getLinetypeContinuousId().isNull());
    EXPECT_FALSE(db->getLinetypeByLayerId().isNull());
    EXPECT_FALSE(db->getTextStyleStandardId().isNull());
    EXPECT_FALSE(db->getDimStyleStandardId().isNull());
    EXPECT_FALSE(db->getRegAppAcadId().isNull());
    EXPECT_FALSE(db->getGroupDictionaryId(false).isNull());
    EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
    EXPECT_EQ(db->getINSUNITS(), 4);  // millimetres
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    EXPECT_EQ(ms->getName(), OdString(L"*Model_Space"));
    EXPECT_TRUE(ms->isLayout());
    // Table lookups ignore case, as the host's do.
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    EXPECT_EQ(layers->getAt(OdString(L"0")), db->getLayerZeroId());
    OdDbLinetypeTablePtr lts = db->getLinetypeTableId().safeOpenObject();
    EXPECT_EQ(lts->getAt(OdString(L"CONTINUOUS")), db->getLinetypeContinuousId());
}

// A handle goes from id to text and back here. The text form of the line's handle builds a second
// handle, and looking that one up must give the id the line got when it was added.
TEST(Database, HandlesAreUpperCaseHexAndFindTheirObjects) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId id = addToModelSpace(db, OdDbLine::createObject());
    OdDbHandle h = id.getHandle();
    OdString hex = h.ascii();
    EXPECT_FALSE(hex.isEmpty());
    // iswxdigit also accepts a to f, so the second condition is what rules out lower case. Decimal
    // digits pass both conditions.
    for (int i = 0; i < hex.getLength(); ++i) EXPECT_TRUE(iswxdigit((wint_t)hex[i]) && !iswlower((wint_t)hex[i])) << utf8(hex);
    EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(hex)), id);
    // getIntoAsciiBuffer is given no size, so the caller must provide enough room. A 64-bit value
    // takes at most 16 hex digits and a terminator, which fits in 24.
    char narrow[24];
    OdDbHandle(0x2A3F).getIntoAsciiBuffer(narrow);
    EXPECT_STREQ(narrow, "2A3F");
    // 0xFFFFFF is 16777215, far beyond the handles of a drawing with one added line. An unknown
    // handle gives a null id and raises nothing.
    EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(0xFFFFFF)).isNull());
}

TEST(Database, EveryHandleOfADrawingOfAHundredThousandObjectsFindsItsObject) {
    // Past some hundred thousand objects the table of handles grows into
    // large pages, moving every entry; each is still found, and a handle
    // never given is not.
    OdDbDatabasePtr db = newDatabase();
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    std::vector<OdDbObjectId> ids;
    // Each point's x is its index, so the position tells which object a lookup really found. The
    // last of the 120000 has x 119999.
    for (int i = 0; i < 120000; ++i) ids.push_back(ms->appendOdDbEntity(new OdDbPoint(OdGePoint3d(i, 0, 0))));
    ms.release();
    // Every seventh id is enough to sample the whole range. The last step of the loop is 119994,
    // so the final id, 119999, needs the separate check that follows.
    for (size_t i = 0; i < ids.size(); i += 7) ASSERT_EQ(db->getOdDbObjectId(ids[i].getHandle()), ids[i]) << i;
    EXPECT_EQ(db->getOdDbObjectId(ids.back().getHandle()), ids.back());
    OdDbPointPtr last = ids.back().safeOpenObject();
    EXPECT_EQ(last->position().x, 119999.0);
    // Nothing was added after the last point, so a handle 1000 above it has not been given out.
    EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle((OdUInt64)ids.back().getHandle() + 1000)).isNull());
}

// One pointer is taken from read to write and back with upgradeOpen and downgradeOpen, without
// closing the object in between. The same setters fail, work and fail again as the mode changes.
TEST(Database, WritingToAnObjectOpenForReadFailsWith39) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId id = addToModelSpace(db, OdDbLine::createObject());
    OdDbLinePtr line = id.safeOpenObject(OdDb::kForRead);
    EXPECT_FALSE(line->isWriteEnabled());
    // Setters that give a result give 39; the others raise it.
    EXPECT_EQ(line->setColorIndex(1), eNotOpenForWrite);
    EXPECT_EQ(line->erase(), eNotOpenForWrite);
    try {
        line->setStartPoint(OdGePoint3d(1, 2, 3));
        // FAIL leaves the test at once, so the error code is compared only when the setter did
        // raise.
        FAIL() << "no error";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNotOpenForWrite);
        EXPECT_EQ((int)e.code(), 39);
    }
    EXPECT_EQ(line->upgradeOpen(), eOk);
    line->setStartPoint(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(line->setColorIndex(1), eOk);
    EXPECT_EQ(line->downgradeOpen(), eOk);
    EXPECT_EQ(line->setColorIndex(2), eNotOpenForWrite);
    line.release();
    // Closed objects keep what was written.
    OdDbLinePtr again = id.safeOpenObject();
    EXPECT_EQ(again->startPoint(), OdGePoint3d(1, 2, 3));
    // Colour 1 was set while the line was open for write. The later attempt to set 2 came after
    // the downgrade and must have left no trace.
    EXPECT_EQ(again->colorIndex(), 1);
}

TEST(Database, AnObjectIsClosedWhenItsLastPointerGoes) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId id = addToModelSpace(db, OdDbLine::createObject());
    // A plain pointer does not count as an opener. It lets the test ask for the object's state
    // after the smart pointers are gone, and relies on the database keeping the closed object in
    // memory.
    OdDbLine* raw = nullptr;
    {
        OdDbLinePtr w = id.safeOpenObject(OdDb::kForWrite);
        raw = w.get();
        OdDbLinePtr r = id.safeOpenObject(OdDb::kForRead);  // a second opener keeps it open
        r.release();
        // Releasing the second pointer must neither close the object nor take away its write mode,
        // because w still holds it.
        EXPECT_TRUE(raw->isWriteEnabled());
    }
    EXPECT_FALSE(raw->isWriteEnabled());
    EXPECT_THROW(raw->setThickness(1.0), OdError);
}

TEST(Database, ErasedObjectsStayUntilSavedAndCanBeBroughtBack) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId keep = addToModelSpace(db, OdDbLine::createObject());
    OdDbObjectId gone = addToModelSpace(db, OdDbCircle::createObject());
    {
        OdDbObjectPtr o = gone.safeOpenObject(OdDb::kForWrite);
        EXPECT_EQ(o->erase(), eOk);
        // Erasing twice is reported as an error of its own, so a caller can tell a repeated erase
        // from a successful one.
        EXPECT_EQ(o->erase(), eWasErased);
    }
    EXPECT_TRUE(gone.isErased());
    EXPECT_TRUE(gone.isValid());
    // openObject answers with a null pointer for an erased object, while safeOpenObject raises
    // eWasErased. Passing true as the second argument of openObject gives access to the erased
    // object.
    EXPECT_TRUE(gone.openObject().isNull());
    EXPECT_FALSE(gone.openObject(OdDb::kForRead, true).isNull());
    try {
        gone.safeOpenObject();
        FAIL();
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eWasErased);
    }
    // The iterator skips it unless asked.
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    int seen = 0, all = 0;
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) ++seen;
    // The false that turns off skipping is passed to newIterator and again to step, since each
    // call takes its own flag. The circle then counts, which makes 2 against the 1 of the plain
    // loop.
    for (OdDbObjectIteratorPtr it = ms->newIterator(true, false); !it->done(); it->step(true, false)) ++all;
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(all, 2);
    ms.release();
    // Undo.
    gone.openObject(OdDb::kForWrite, true)->erase(false);
    EXPECT_FALSE(gone.isErased());
    // The circle is erased again after the undo, so that the save starts from one live and one
    // erased entity.
    gone.safeOpenObject(OdDb::kForWrite)->erase();
    // Saving drops it.
    OdDbDatabasePtr back = roundTrip(db, "erased.dxf");
    OdDbBlockTableRecordPtr ms2 = back->getModelSpaceId().safeOpenObject();
    EXPECT_EQ(ms2->numEntities(), 1u);
    // Handles outlive the file, so the objects are looked up in the new database by the handles
    // they had in the old one. The ids themselves belong to the first database.
    EXPECT_FALSE(back->getOdDbObjectId(keep.getHandle()).isNull());
    EXPECT_TRUE(back->getOdDbObjectId(gone.getHandle()).isNull());
}

TEST(Database, OpeningAsTheWrongClassRaisesNotThatKindOfClass) {
    OdDbDatabasePtr db = newDatabase();
    try {
        // The layer itself opens without trouble, as the second half of the test shows. It is the
        // conversion to an entity pointer that raises.
        OdDbEntityPtr e = db->getLayerZeroId().safeOpenObject();
        FAIL() << "a layer opened as an entity";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNotThatKindOfClass);
        // find gives -1 when the text is not there, so this requires the message to name the class
        // the object really has.
        EXPECT_NE(e.description().find(L"AcDbLayerTableRecord"), -1);
    }
    // cast gives null instead.
    OdDbObjectPtr layer = db->getLayerZeroId().safeOpenObject();
    EXPECT_TRUE(OdDbEntity::cast(layer.get()).isNull());
    EXPECT_FALSE(OdDbLayerTableRecord::cast(layer.get()).isNull());
}

TEST(Database, AppendingAnEntityTwiceIsRefused) {
    OdDbDatabasePtr db = newDatabase();
    // The pointer is kept so that the second append gets the same object, which by then already
    // belongs to the drawing.
    OdDbLinePtr line = OdDbLine::createObject();
    addToModelSpace(db, line);
    EXPECT_THROW(addToModelSpace(db, line), OdError);
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    EXPECT_THROW(ms->appendOdDbEntity(OdDbLine::createObject()), OdError);  // not open for write
    // One entity means that neither of the two refused appends left anything behind in model
    // space.
    EXPECT_EQ(ms->numEntities(), 1u);
}

TEST(Database, NewEntitiesTakeTheCurrentLayerAndTextStyle) {
    OdDbDatabasePtr db = newDatabase();
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::createObject();
    l->setName(OdString(L"电气-标注"));
    OdDbObjectId layerId = layers->add(l);
    layers.release();
    // The current layer is set before the text is added, and the text is given no layer of its
    // own, so the layer found later can only come from the database.
    db->setCLAYER(layerId);
    OdDbObjectId t = addToModelSpace(db, OdDbText::createObject());
    OdDbTextPtr text = t.safeOpenObject();
    EXPECT_EQ(text->layerId(), layerId);
    EXPECT_EQ(text->layer(), OdString(L"电气-标注"));
    EXPECT_EQ(text->textStyle(), db->getTEXTSTYLE());
    // A layer id that is not a layer is refused.
    OdDbLinePtr line = OdDbLine::createObject();
    // The id is valid and leads to an existing record, but one of another kind, so the setter must
    // look at the object's class and not just at null.
    EXPECT_EQ(line->setLayer(db->getLinetypeContinuousId()), eWrongObjectType);
    EXPECT_EQ(line->setLinetypeScale(0.0), eInvalidInput);
}

TEST(Database, RegisteredApplicationsAreCountedOnce) {
    OdDbDatabasePtr db = newDatabase();
    // newRegApp gives true only when the name was added. ACAD is refused on the first call because
    // a new drawing already has it.
    EXPECT_TRUE(db->newRegApp(OdString(L"照明系统")));
    EXPECT_FALSE(db->newRegApp(OdString(L"照明系统")));
    EXPECT_FALSE(db->newRegApp(OdString(L"ACAD")));
    OdDbRegAppTablePtr apps = db->getRegAppTableId().safeOpenObject();
    EXPECT_TRUE(apps->has(OdString(L"照明系统")));
}

TEST(Database, RecordsCannotTakeANameInUse) {
    OdDbDatabasePtr db = newDatabase();
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr a = OdDbLayerTableRecord::createObject();
    a->setName(OdString(L"A"));
    layers->add(a);
    OdDbLayerTableRecordPtr dup = OdDbLayerTableRecord::createObject();
    dup->setName(OdString(L"a"));
    // Names ignore case, so "a" clashes with "A". The table reports this with a null id and does
    // not raise.
    EXPECT_TRUE(layers->add(dup).isNull());
    OdDbLayerTableRecordPtr b = OdDbLayerTableRecord::createObject();
    b->setName(OdString(L"B"));
    OdDbObjectId bId = layers->add(b);
    OdDbLayerTableRecordPtr bw = bId.safeOpenObject(OdDb::kForWrite);
    // A record already in the table is checked against the other names when it is renamed, and
    // here the answer is an error code.
    EXPECT_EQ(bw->setName(OdString(L"A")), eDuplicateRecordName);
    EXPECT_EQ(bw->setName(OdString(L"C")), eOk);
    // The lookup must follow the rename: the record is found under its new name, in either case,
    // and the old name B no longer leads to it.
    EXPECT_EQ(layers->getAt(OdString(L"c")), bId);
    EXPECT_TRUE(layers->getAt(OdString(L"B")).isNull());
}

TEST(Database, ReferencedBlocksAreNotErased) {
    OdDbDatabasePtr db = newDatabase();
    OdDbBlockTablePtr bt = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr def = OdDbBlockTableRecord::createObject();
    def->setName(OdString(L"灯具"));
    OdDbObjectId defId = bt->add(def);
    def.release();
    bt.release();
    OdDbObjectId ref = addToModelSpace(db, new OdDbBlockReference(OdGePoint3d(1, 1, 0), defId));
    // The reference in model space blocks the erase. Once that reference is erased the same call
    // succeeds, so erased references do not count.
    EXPECT_EQ(defId.safeOpenObject(OdDb::kForWrite)->erase(), eObjectIsReferenced);
    ref.safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(defId.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    // Model space is refused for another reason than being referenced, hence the different code.
    EXPECT_EQ(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite)->erase(), eInvalidInput);
}

TEST(Database, HeaderVariablesByName) {
    OdDbDatabasePtr db = newDatabase();
    db->setLTSCALE(2.5);
    // Names are accepted with or without the leading $ and in either case, as the three lookups
    // here show.
    EXPECT_DOUBLE_EQ(db->getSysVar(OdString(L"$LTSCALE"))->getDouble(), 2.5);
    EXPECT_EQ(db->getSysVar(OdString(L"clayer"))->getString(), OdString(L"0"));
    db->setSysVar(OdString(L"USERI1"), OdResBuf::newRb(70, (OdInt16)1));
    EXPECT_EQ(db->getSysVar(OdString(L"USERI1"))->getInt16(), 1);
    OdDbDatabasePtr back = roundTrip(db, "header.dxf");
    EXPECT_EQ(back->getSysVar(OdString(L"USERI1"))->getInt16(), 1);
    EXPECT_DOUBLE_EQ(back->getLTSCALE(), 2.5);
    // An unknown name gives a null pointer, so a caller has to check before reading a value from
    // it.
    EXPECT_TRUE(back->getSysVar(OdString(L"NOSUCHVAR")).isNull());
}

// The host knows unsaved work by the count of the database's changes: what
// adds, changes or erases an object, or sets a header variable, counts;
// reading, opening for write alone and writing the file do not.
TEST(Database, EveryChangeCountsAndReadingDoesNot) {
    OdDbDatabasePtr db = newDatabase();
    // The lambda keeps its own copy of the last count, which is why it is mutable. Each call
    // compares and then moves that copy forward, so a check covers only what happened since the
    // previous one. Adding or dropping a call changes what the next one tests.
    auto changed = [&, last = db->changeCount()]() mutable {
        const OdUInt64 now = db->changeCount();
        const bool moved = now != last;
        last = now;
        return moved;
    };
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    const OdDbObjectId id = space->appendOdDbEntity(line);
    EXPECT_TRUE(changed()) << "an entity added";
    line.release();
    space.release();
    {
        OdDbLinePtr read = id.safeOpenObject();
        read->startPoint();
    }
    // The new line and model space were closed after the previous check, so this also requires
    // that closing them adds no change.
    EXPECT_FALSE(changed()) << "an entity read";
    {
        OdDbLinePtr write = id.safeOpenObject(OdDb::kForWrite);
        EXPECT_FALSE(changed()) << "opened for write, nothing changed yet";
        write->setEndPoint(OdGePoint3d(2, 2, 0));
    }
    EXPECT_TRUE(changed()) << "an entity changed";
    db->setPDMODE(3);
    EXPECT_TRUE(changed()) << "a header variable set";
    {
        OdDbLinePtr erase = id.safeOpenObject(OdDb::kForWrite);
        erase->erase();
    }
    EXPECT_TRUE(changed()) << "an entity erased";
    const std::string file = vaelmor::testing::makeTempDir("changes") + "c.dxf";
    db->writeFile(windowsPath(file), OdDb::kDxf, OdDb::kDHL_CURRENT);
    EXPECT_FALSE(changed()) << "written to a file";
    OdDbDatabasePtr again = odDbDefaultAppServices()->readFile(windowsPath(file));
    // changed() watches the first database, so the one read from the file needs a starting count
    // of its own. It is taken after the read, leaving only the opening and iterating to be tested.
    const OdUInt64 afterReading = again->changeCount();
    OdDbBlockTableRecordPtr other = again->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = other->newIterator(); !it->done(); it->step()) it->entity();
    EXPECT_EQ(again->changeCount(), afterReading) << "a drawing read and looked at";
}
