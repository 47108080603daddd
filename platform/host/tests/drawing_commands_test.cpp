// The built-in commands on the drawing: saving and opening by Windows and
// Linux names, the document's file name and the variables that show it, a
// drawing that does not open, which leaves the current one alone, and
// INSERT of a block or of a drawing file, EXPLODE, MTEDIT on a multi-line
// text, the point display, which the drawing keeps, -LAYER and ATTEDIT.
#include <map>

#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbSymbolTable.h"
#include "host_fixture.h"
#include "vaelmor/paths.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

int entityCount(OdDbDatabase* db) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    return (int)space->numEntities();
}

std::string textVar(const char* name) {
    sds_resbuf value;
    if (sds_getvar(name, &value) != RTNORM || value.restype != RTSTR) return "?";
    std::string text = value.resval.rstring;
    free(value.resval.rstring);
    return text;
}

}  // namespace

using DrawingCommands = DrawingSession;

TEST_F(DrawingCommands, SaveOpenAndNew) {
    std::string dir = makeTempDir("docs");
    std::string windowsDir = vaelmor::toWindowsPath(dir);
    // A Linux name, and a Windows name of a ".dwg" stored as ".dxf".
    ASSERT_TRUE(vaelmor::host::runScript("SAVEAS " + dir + "plan\n"));
    EXPECT_TRUE(vaelmor::testing::fileExists(dir + "plan.dxf"));
    // Scripts are UTF-8, as a script file is; literals here are GBK.
    ASSERT_TRUE(vaelmor::host::runScript(vaelmor::gbkToUtf8("SAVEAS " + windowsDir + "平面.dwg\n")));
    EXPECT_TRUE(vaelmor::testing::fileExists(dir + vaelmor::gbkToUtf8("平面.dxf")));
    EXPECT_EQ(textVar("DWGNAME"), "平面.dwg");
    EXPECT_EQ(textVar("DWGPREFIX"), windowsDir);
    ASSERT_NE(odreGetDocManager()->curDocument(), nullptr);
    EXPECT_EQ(std::string(odreGetDocManager()->curDocument()->fileName()), windowsDir + "平面.dwg");

    ASSERT_TRUE(vaelmor::host::runScript("NEW\n"));
    EXPECT_EQ(entityCount(odreGetDatabase()), 0);
    EXPECT_STREQ(odreGetDocManager()->curDocument()->fileName(), "");
    ASSERT_TRUE(vaelmor::host::runScript("OPEN " + dir + "plan.dxf\n"));
    EXPECT_EQ(entityCount(odreGetDatabase()), 6);

    // SAVE writes the drawing back to its own file; a new drawing asks for a name.
    ASSERT_TRUE(vaelmor::host::runScript("EXPLODE\n50,6\n\nSAVE\nNEW\nSAVE\n" + dir + "new\nOPEN " + dir +
                                         "plan.dxf\n"));
    EXPECT_EQ(entityCount(odreGetDatabase()), 6 - 1 + 3);
    EXPECT_TRUE(printed("Save drawing as:"));
    EXPECT_TRUE(vaelmor::testing::fileExists(dir + "new.dxf"));
}

TEST_F(DrawingCommands, ADrawingThatDoesNotOpenLeavesTheCurrentOne) {
    std::string dir = makeTempDir("bad");
    writeFile(dir + "broken.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
    OdDbDatabase* before = odreGetDatabase();
    EXPECT_FALSE(vaelmor::host::runScript("OPEN " + dir + "broken.dxf\nOPEN " + dir + "missing.dxf\n"));
    EXPECT_TRUE(printed("Cannot open"));
    EXPECT_EQ(odreGetDatabase(), before);
    EXPECT_EQ(entityCount(before), 6);

    // A save that cannot be made says so, and the drawing keeps its name.
    EXPECT_FALSE(vaelmor::host::runScript("SAVEAS " + dir + "no/such/folder/x.dxf\n"));
    EXPECT_TRUE(printed("Cannot save"));
    EXPECT_STREQ(odreGetDocManager()->curDocument()->fileName(), "");
}

// A drawing file comes in as the block of its name, its model space the
// block's contents about the file's insertion base, and a reference to it
// stands at the point typed, scaled and turned; a block of the drawing is
// inserted by its name, the answers left empty taking scale 1 and no
// turn. A file that does not read adds nothing and says why.
TEST_F(DrawingCommands, InsertBringsADrawingFileInAsABlock) {
    std::string dir = makeTempDir("insert");
    ASSERT_TRUE(vaelmor::host::runScript("SAVEAS " + dir + "plan\nNEW\n"));
    OdDbBlockTableRecordPtr detail = odreGetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    detail->appendOdDbEntity(new OdDbLine(OdGePoint3d(100, 100, 0), OdGePoint3d(110, 100, 0)));
    detail.release();
    odreGetDatabase()->setINSBASE(OdGePoint3d(100, 100, 0));
    ASSERT_TRUE(vaelmor::host::runScript("SAVEAS " + dir + "detail.dxf\nOPEN " + dir + "plan.dxf\n"));
    OdDbDatabase* into = odreGetDatabase();
    const int before = entityCount(into);

    ASSERT_TRUE(vaelmor::host::runScript("INSERT\n" + dir + "detail\n200,50\n2\n90\n"));
    EXPECT_TRUE(printed("Inserted"));
    EXPECT_EQ(entityCount(into), before + 1);
    OdDbObjectId block = OdDbSymbolTablePtr(into->getBlockTableId().safeOpenObject())->getAt(OdString("detail"));
    ASSERT_FALSE(block.isNull());
    sds_name last;
    ASSERT_EQ(sds_entlast(last), RTNORM);
    OdDbObjectId lastId;
    ASSERT_EQ(odreGetObjectId(lastId, last), RTNORM);
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(lastId.openObject().get());
    ASSERT_FALSE(reference.isNull());
    EXPECT_EQ(reference->blockTableRecord(), block);
    OdGeExtents3d box;
    ASSERT_EQ(reference->getGeomExtents(box), eOk);
    // The line from the base, 10 long, doubled and turned to point up.
    EXPECT_NEAR(box.minPoint().x, 200, 1e-9);
    EXPECT_NEAR(box.minPoint().y, 50, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, 200, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 70, 1e-9);
    reference.release();

    ASSERT_TRUE(vaelmor::host::runScript("INSERT\nLAMP\n0,0\n\n\n"));
    EXPECT_EQ(entityCount(into), before + 2);
    ASSERT_EQ(sds_entlast(last), RTNORM);
    ASSERT_EQ(odreGetObjectId(lastId, last), RTNORM);
    reference = OdDbBlockReference::cast(lastId.openObject().get());
    ASSERT_FALSE(reference.isNull());
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 1.0);
    EXPECT_DOUBLE_EQ(reference->rotation(), 0.0);
    reference.release();

    writeFile(dir + "broken.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
    EXPECT_FALSE(vaelmor::host::runScript("INSERT\n" + dir + "broken.dxf\n0,0\n\n\n"));
    EXPECT_FALSE(vaelmor::host::runScript("INSERT\n" + dir + "missing\n0,0\n\n\n"));
    EXPECT_TRUE(printed("Cannot open"));
    EXPECT_EQ(entityCount(into), before + 2);
    EXPECT_TRUE(OdDbSymbolTablePtr(into->getBlockTableId().safeOpenObject())->getAt(OdString("broken")).isNull());
}

TEST_F(DrawingCommands, ExplodeReplacesABlockReferenceByItsPieces) {
    // A pick on the lamp's circle, then one on the line, which has no pieces.
    EXPECT_TRUE(vaelmor::host::runScript("EXPLODE\n50,6\n\nEXPLODE\n5,0\n\n"));
    EXPECT_TRUE(printed("1 exploded."));
    EXPECT_TRUE(printed("0 exploded, 1 could not be exploded."));
    EXPECT_TRUE(plan.lamp.isErased());
    EXPECT_FALSE(plan.line.isErased());
    EXPECT_EQ(entityCount(db), 6 - 1 + 3);
    // The pieces stand where the reference put them.
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    int circles = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbCirclePtr c = OdDbCircle::cast(it->entity().get());
        if (!c.isNull() && c->center().isEqualTo(OdGePoint3d(50, 5, 0))) ++circles;
    }
    EXPECT_EQ(circles, 1);
}

TEST_F(DrawingCommands, CloseLeavesTheHostWithNoDrawingOpen) {
    // What a module's command meets with no drawing open.
    int selected = 0, last = 0, layer = 0;
    vaelmor::host::addCommand("T_NODRAWING", "TEST", [&] {
        sds_name set, entity;
        selected = sds_ssget("X", nullptr, nullptr, nullptr, set);
        last = sds_entlast(entity);
        layer = textVar("CLAYER") == "0";
    });
    ASSERT_TRUE(vaelmor::host::runScript("CLOSE\nT_NODRAWING\n"));
    EXPECT_TRUE(printed("no drawing is open"));
    EXPECT_EQ(odreGetDatabase(), nullptr);
    EXPECT_EQ(odreGetDocManager()->curDocument(), nullptr);
    EXPECT_EQ(odreGetDocManager()->documentCount(), 0);
    EXPECT_EQ(selected, RTERROR);
    EXPECT_EQ(last, RTERROR);
    EXPECT_EQ(layer, 1);

    // Nothing to save or draw; a second CLOSE says so and fails nothing.
    std::string dir = makeTempDir("closed");
    EXPECT_FALSE(vaelmor::host::runScript("SAVEAS " + dir + "x\n"));
    EXPECT_FALSE(vaelmor::host::runScript("PNG " + dir + "x.png\n"));
    EXPECT_FALSE(vaelmor::testing::fileExists(dir + "x.png"));
    EXPECT_TRUE(vaelmor::host::runScript("CLOSE\n"));
    EXPECT_TRUE(printed("No drawing is open."));

    // NEW or OPEN opens one again.
    ASSERT_TRUE(vaelmor::host::runScript("NEW\n"));
    ASSERT_NE(odreGetDatabase(), nullptr);
    EXPECT_EQ(entityCount(odreGetDatabase()), 0);
}

// PDMODE and PDSIZE are the drawing's own: typed or set by a command, they
// are saved with it, and a drawing opened brings its own values.
TEST_F(DrawingCommands, PointDisplayBelongsToTheDrawing) {
    std::string dir = makeTempDir("points");
    ASSERT_TRUE(vaelmor::host::runScript("PDMODE\n35\nSAVEAS " + dir + "typed\n"));
    EXPECT_EQ(odreGetDatabase()->getPDMODE(), 35);
    sds_resbuf size;
    size.restype = RTREAL;
    size.resval.rreal = 0.3;
    ASSERT_EQ(sds_setvar("PDSIZE", &size), RTNORM);
    EXPECT_DOUBLE_EQ(odreGetDatabase()->getPDSIZE(), 0.3);
    ASSERT_TRUE(vaelmor::host::runScript("SAVEAS " + dir + "set\nNEW\n"));
    sds_resbuf mode;
    ASSERT_EQ(sds_getvar("PDMODE", &mode), RTNORM);
    EXPECT_EQ(mode.restype, RTSHORT);
    EXPECT_EQ(mode.resval.rint, 0);

    ASSERT_TRUE(vaelmor::host::runScript("OPEN " + dir + "set.dxf\n"));
    ASSERT_EQ(sds_getvar("PDMODE", &mode), RTNORM);
    EXPECT_EQ(mode.resval.rint, 35);
    ASSERT_EQ(sds_getvar("PDSIZE", &size), RTNORM);
    EXPECT_EQ(size.restype, RTREAL);
    EXPECT_DOUBLE_EQ(size.resval.rreal, 0.3);
    OdDbDatabasePtr typed = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "typed.dxf").c_str()));
    EXPECT_EQ(typed->getPDMODE(), 35);

    // A value beyond a 16-bit integer is refused and changes nothing.
    mode.restype = RTLONG;
    mode.resval.rlong = 70000;
    EXPECT_NE(sds_setvar("PDMODE", &mode), RTNORM);
    EXPECT_EQ(odreGetDatabase()->getPDMODE(), 35);
}

// MTEDIT, the host's multi-line text editor: the last entity, or one
// picked, takes the contents typed; an empty answer keeps them, and an
// entity of another kind is refused.
TEST_F(DrawingCommands, MtexteditSetsTheContentsTyped) {
    OdDbMTextPtr note = OdDbMText::createObject();
    note->setDatabaseDefaults(db);
    note->setLocation(OdGePoint3d(20, 20, 0));
    note->setTextHeight(2.5);
    note->setContents(OdString(L"old"));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = space->appendOdDbEntity(note);
    note.release();
    space.release();
    // Script answers are UTF-8; the contents are stored as typed.
    ASSERT_TRUE(vaelmor::host::runScript(vaelmor::gbkToUtf8("MTEdit L\n照明\\P配电箱\n")));
    OdDbMTextPtr edited = id.safeOpenObject();
    EXPECT_EQ(edited->contents(), OdString("照明\\P配电箱", CP_ANSI_936));
    edited.release();
    ASSERT_TRUE(vaelmor::host::runScript("MTEDIT L\n\n"));
    EXPECT_EQ(OdDbMTextPtr(id.safeOpenObject())->contents(), OdString("照明\\P配电箱", CP_ANSI_936));
    vaelmor::host::clearTranscript();
    ASSERT_TRUE(vaelmor::host::runScript("MTEDIT\n5,0\n"));
    EXPECT_TRUE(printed("The object is not a multi-line text."));
    EXPECT_FALSE(printed("New contents"));
}

// -LAYER makes the layer the next entities go on (Make creates it when the
// drawing lacks it, Set takes only one it has, New adds one without making
// it current), and an inserted drawing lies on it as a user's would.
TEST_F(DrawingCommands, LayerMakesTheLayerThatInsertedDrawingsGoOn) {
    ASSERT_TRUE(vaelmor::host::runScript(vaelmor::gbkToUtf8("-LAYER\nM\n电气-插图\n\n")));
    EXPECT_EQ(textVar("CLAYER"), "电气-插图");
    ASSERT_TRUE(vaelmor::host::runScript("INSERT\nLAMP\n0,0\n\n\n"));
    sds_name last;
    ASSERT_EQ(sds_entlast(last), RTNORM);
    OdDbObjectId lastId;
    ASSERT_EQ(odreGetObjectId(lastId, last), RTNORM);
    EXPECT_EQ(OdDbEntityPtr(lastId.safeOpenObject())->layer(), OdString("电气-插图", CP_ANSI_936));

    ASSERT_TRUE(vaelmor::host::runScript("LAYER\nNew\nspare\nSet\n0\n\n"));
    EXPECT_EQ(textVar("CLAYER"), "0");
    EXPECT_FALSE(OdDbSymbolTablePtr(db->getLayerTableId().safeOpenObject())->getAt(OdString("spare")).isNull());
    vaelmor::host::clearTranscript();
    ASSERT_TRUE(vaelmor::host::runScript("-LAYER\nS\nnone\nM\na*b\n\n"));
    EXPECT_TRUE(printed("Cannot find layer \"none\"."));
    EXPECT_TRUE(printed("Invalid layer name."));
    EXPECT_EQ(textVar("CLAYER"), "0");
}

// ATTEDIT types the values of a picked reference's attributes in turn: an
// empty answer keeps a value; a reference without attributes is said so.
TEST_F(DrawingCommands, AtteditTypesTheAttributeValuesOfAPickedReference) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId lamp = OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject())->getAt(OdString("LAMP"));
    ASSERT_FALSE(lamp.isNull());
    OdDbBlockReferencePtr title = new OdDbBlockReference(OdGePoint3d(500, 500, 0), lamp);
    space->appendOdDbEntity(title);
    const char* tags[] = {"图名", "比例", "日期"};
    for (const char* tag : tags) {
        OdDbAttributePtr a = OdDbAttribute::createObject();
        a->setPosition(OdGePoint3d(500, 500, 0));
        a->setHeight(2.5);
        a->setTag(OdString(tag, CP_ANSI_936));
        a->setTextString(OdString(std::string(tag) == "图名" ? "照明平面图" : "", CP_ANSI_936));
        title->appendAttribute(a);
    }
    const OdDbObjectId id = title->objectId();
    title.release();
    space.release();
    ASSERT_TRUE(vaelmor::host::runScript(vaelmor::gbkToUtf8("ATTEDIT\n501,500\n\n1:50\n2027.03 第二版\n")));
    EXPECT_TRUE(printed("图名 <照明平面图>: "));
    std::map<std::string, std::string> values;
    OdDbBlockReferencePtr edited = id.safeOpenObject();
    for (OdDbObjectIteratorPtr it = edited->attributeIterator(); !it->done(); it->step()) {
        OdDbAttributePtr a = it->objectId().safeOpenObject();
        values[a->tag().toNarrow()] = a->textString().toNarrow();
    }
    EXPECT_EQ(values["图名"], "照明平面图");
    EXPECT_EQ(values["比例"], "1:50");
    EXPECT_EQ(values["日期"], "2027.03 第二版");
    edited.release();
    vaelmor::host::clearTranscript();
    ASSERT_TRUE(vaelmor::host::runScript("ATTEDIT\n5,0\n"));
    EXPECT_TRUE(printed("The object has no attributes."));
}
