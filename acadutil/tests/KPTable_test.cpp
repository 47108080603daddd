// KPTable on the working drawing: layers that exist keep what they have,
// linetypes loaded from a file under the document lock, dimension and text
// styles, and the statuses without a working drawing.
#include "DbDimStyleTableRecord.h"
#include "DbLayerTableRecord.h"
#include "DbTextStyleTableRecord.h"
#include "KPTable.h"
#include "acadutil_fixture.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using acadutiltest::HostSession;

namespace {

// Returns a null id when the table lacks the name, because the lookup's status is dropped and id
// then keeps its initial value. The checks that a layer was not created rely on this. The table is
// closed before returning, so the calls that follow can open it again.
AcDbObjectId layerId(AcDbDatabase* db, const char* name) {
    AcDbLayerTable* table = nullptr;
    acdbGetLayerTable(db, table, AcDb::kForRead);
    AcDbObjectId id;
    acdbTableGetAt(table, name, id);
    acdbClose(table);
    return id;
}

// Defines DASHED alone, a dash of 5 and a gap of 2.5, so asking this file for any other linetype,
// such as DOTTED, has to fail.
std::string linFile() {
    std::string folder = vaelmor::testing::makeTempDir("lin");
    vaelmor::testing::writeFile(folder + "kp.lin", "*DASHED,Dashed __ __\r\nA,5,-2.5\r\n");
    return vaelmor::toWindowsPath(folder + "kp.lin");
}

}  // namespace

TEST_F(HostSession, LayersKeepWhatTheyHave) {
    ASSERT_EQ(KPTable::CreateLayer("照明", 3), Acad::eOk);
    OdDbLayerTableRecordPtr layer = layerId(db, "照明").openObject();
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(layer->colorIndex(), 3);
    // An existing name counts as success, but the new colour is ignored: 3 stays, not 5.
    EXPECT_EQ(KPTable::CreateLayer("照明", 5), Acad::eOk);
    EXPECT_EQ(layer->colorIndex(), 3);
    layer.release();
    EXPECT_EQ(KPTable::CreateLayer("", 5), Acad::eInvalidInput);

    std::string lin = linFile();
    // Cleared after the first layers are made, so the count below covers this one call.
    vaelmor::acad::clearLockEvents();
    ASSERT_EQ(KPTable::CreateLayer("虚线层", 2, "DASHED", lin.c_str(), AcDb::kLnWt030), Acad::eOk);
    EXPECT_EQ(vaelmor::acad::lockEvents().size(), 2u);  // around the load
    OdDbLayerTableRecordPtr dashed = layerId(db, "虚线层").openObject();
    AcDbObjectId linetype;
    EXPECT_EQ(KPTable::GetLinetypeIdFromString(linetype, "DASHED"), Acad::eOk);
    EXPECT_EQ(dashed->linetypeObjectId(), linetype);
    EXPECT_EQ(dashed->lineWeight(), AcDb::kLnWt030);
    dashed.release();
    // A linetype the file lacks: its status, and no layer.
    EXPECT_NE(KPTable::CreateLayer("点线层", 2, "DOTTED", lin.c_str(), AcDb::kLnWt030), Acad::eOk);
    EXPECT_TRUE(layerId(db, "点线层").isNull());
    EXPECT_EQ(KPTable::GetLinetypeIdFromString(linetype, ""), Acad::eInvalidInput);
    // Depends on the DASHED loaded earlier in this test: the name is looked up first, so a file
    // that was never written does no harm.
    EXPECT_EQ(KPTable::LoadLineType("DASHED", "none.lin"), Acad::eOk);  // there already: nothing loaded
}

TEST_F(HostSession, TextAndDimensionStyles) {
    AcDbObjectId id;
    ASSERT_EQ(KPTable::CreateTextStyle(id, "KP文字"), Acad::eOk);
    OdDbTextStyleTableRecordPtr style = id.openObject();
    EXPECT_EQ(style->fileName(), OdString("txt.shx"));
    EXPECT_EQ(style->bigFontFileName(), OdString("hzdx.shx"));
    style.release();
    // Starts null, so equality with id proves that the second call filled it in.
    AcDbObjectId again;
    EXPECT_EQ(KPTable::CreateTextStyle(again, "KP文字"), Acad::eOk);
    EXPECT_EQ(again, id);
    EXPECT_EQ(KPTable::GetTextStyleId(again, "KP文字"), Acad::eOk);
    EXPECT_EQ(again, id);
    // The id still held the style found above; a failed lookup resets it to null instead of
    // leaving the old value.
    EXPECT_EQ(KPTable::GetTextStyleId(again, ""), Acad::eKeyNotFound);
    EXPECT_TRUE(again.isNull());
    EXPECT_EQ(KPTable::GetTextStyleId(again, "无"), Acad::eKeyNotFound);

    AcDbObjectId dim;
    ASSERT_EQ(KPTable::CreateDimStyle(dim, "KP标注"), Acad::eOk);
    EXPECT_FALSE(dim.isNull());
    AcDbObjectId dim2;
    EXPECT_EQ(KPTable::CreateDimStyle(dim2, "KP标注"), Acad::eOk);
    EXPECT_EQ(dim2, dim);
}

// Uses plain TEST without the HostSession fixture, so no drawing is open.
TEST(KPTable, NoWorkingDrawing) {
    AcDbObjectId id;
    EXPECT_EQ(KPTable::CreateLayer("照明", 3), Acad::eNoWorkingDatabase);
    EXPECT_EQ(KPTable::GetTextStyleId(id, "Standard"), Acad::eNoWorkingDatabase);
    EXPECT_EQ(KPTable::CreateTextStyle(id, "A"), Acad::eNoWorkingDatabase);
    EXPECT_EQ(KPTable::CreateDimStyle(id, "A"), Acad::eNoWorkingDatabase);
    EXPECT_EQ(KPTable::GetLinetypeIdFromString(id, "DASHED"), Acad::eNoWorkingDatabase);
    // The empty name is rejected before the drawing is looked for, hence a different status from
    // the calls above.
    EXPECT_EQ(KPTable::CreateTextStyle(id, ""), Acad::eInvalidInput);
    // The load is attempted and answers its own status.
    EXPECT_EQ(KPTable::LoadLineType("DASHED", linFile().c_str()), Acad::eNoDatabase);
}
