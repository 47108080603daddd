// KpTable in a host session on a new drawing: layer names the drawing
// refuses (91, never altered) and double-byte names whose trail byte looks
// like a backslash, layer colours kept within 1..255, existing records left
// as they are, layer properties, text styles with shape files, linetypes
// loaded from a file on the host's search path, and dimension styles.
#include <gtest/gtest.h>

#include <odre.h>
#include <sds.h>

#include "DbDimStyleTable.h"
#include "DbLayerTable.h"
#include "DbLinetypeTable.h"
#include "DbTextStyleTable.h"
#include "KpGlb.h"
#include "KpTable.h"
#include "OdError.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

// A host session on a new drawing, with one linetype file where the host
// looks for its support files.
struct TableSession : ::testing::Test {
    OdDbDatabase* db = nullptr;

    void SetUp() override {
        std::string root = makeTempDir("root");
        writeFile(root + "Support/kptable.lin", "*DASHED2,Dashed __ __ __\r\nA,5,-2\r\n");
        vaelmor::host::SessionOptions options;
        options.root = root;
        options.echoToStdout = false;
        ASSERT_TRUE(vaelmor::host::startSession(options));
        db = odreGetDatabase();
        ASSERT_NE(db, nullptr);
    }
    void TearDown() override { vaelmor::host::endSession(); }

    OdDbLayerTableRecordPtr layer(const OdDbObjectId& id) { return id.safeOpenObject(); }
    OdDbObjectId layerNamed(const char* name) {
        OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
        return table->getAt(KpGlb::TransToOdStr(name));
    }
    int layerCount() {
        CStringArray names;
        return KpTable::GetAllLayerName(names, db);
    }
};

}  // namespace

TEST_F(TableSession, LayerNamesAreTakenWholeOrRefused) {
    struct Case {
        const char* name;
        OdResult result;
    };
    const Case cases[] = {
        {"乗", eOk},                 // 0x81 0x5C: the trail byte is not a backslash
        {"电气-照明", eOk},
        {"A|B", eOk},                // not one of the eleven
        {"a<b", eInvalidSymbolTableName}, {"a>b", eInvalidSymbolTableName},
        {"照明/动力", eInvalidSymbolTableName}, {"a\\b", eInvalidSymbolTableName},
        {"a\"b", eInvalidSymbolTableName}, {"a'b", eInvalidSymbolTableName},
        {"a:b", eInvalidSymbolTableName}, {"a?b", eInvalidSymbolTableName},
        {"a*b", eInvalidSymbolTableName}, {"a,b", eInvalidSymbolTableName},
        {"a=b", eInvalidSymbolTableName},
        {"", eInvalidInput},
        {nullptr, eInvalidInput},
    };
    for (const Case& c : cases) {
        const char* shown = c.name ? c.name : "(null)";
        int before = layerCount();
        OdDbObjectId id;
        ASSERT_EQ(KpTable::CreateLayer(id, c.name, db, 7, OdDb::kLnWtByLwDefault, OdDbObjectId()), c.result) << shown;
        if (c.result != eOk) {
            EXPECT_EQ(layerCount(), before) << shown;
            if (c.name && *c.name) {
                EXPECT_TRUE(layerNamed(c.name).isNull()) << shown;
            }
            continue;
        }
        ASSERT_FALSE(id.isNull()) << shown;
        EXPECT_STREQ(KpTable::GetLayerName(id), c.name);
        EXPECT_EQ(layerNamed(c.name), id) << shown;
    }
    // The other ways of making a layer or a dimension style refuse the same names.
    EXPECT_TRUE(KpTable::GetLayerId("照明/动力", 1).isNull());
    EXPECT_TRUE(layerNamed("照明/动力").isNull());
    EXPECT_FALSE(KpTable::GetLayerId("乗", 1).isNull());
    OdDbObjectId id;
    EXPECT_EQ(KpTable::CreateLayer(id, "a/b", "DASHED2", "kptable.lin", db, 1, OdDb::kLnWtByLwDefault),
              eInvalidSymbolTableName);
    EXPECT_TRUE(KpTable::GetLinetypeId("DASHED2", db).isNull()) << "nothing loaded for a refused name";
    EXPECT_TRUE(KpTable::CreateDimStyle("a:b", 1, 1, 2.5, 0, "", "").isNull());
}

TEST_F(TableSession, NewLayerTakesColourWithinOneTo255) {
    struct Case {
        unsigned short asked, kept;
    };
    const Case cases[] = {{7, 7}, {1, 1}, {255, 255}, {256, 255}, {300, 255}, {0, 1}};
    for (const Case& c : cases) {
        CString name;
        name.Format("层%d", c.asked);
        OdDbObjectId id;
        ASSERT_EQ(KpTable::CreateLayer(id, name, db, c.asked, OdDb::kLnWtByLwDefault, OdDbObjectId()), eOk);
        EXPECT_EQ(layer(id)->colorIndex(), c.kept) << c.asked;
    }
}

TEST_F(TableSession, NewLayerTakesWeightAndLinetypeExistingOneStaysAsItIs) {
    OdDbObjectId continuous = KpTable::GetLinetypeId("CONTINUOUS", db);
    ASSERT_FALSE(continuous.isNull());
    OdDbObjectId id;
    ASSERT_EQ(KpTable::CreateLayer(id, "电气-文字", db, 3, OdDb::kLnWt050, continuous), eOk);
    EXPECT_EQ(layer(id)->lineWeight(), OdDb::kLnWt050);
    EXPECT_EQ(layer(id)->linetypeObjectId(), continuous);

    // Weight 0 leaves the library's default.
    OdDbObjectId plain;
    ASSERT_EQ(KpTable::CreateLayer(plain, "电气-标注", db, 3, (OdDb::LineWeight)0, OdDbObjectId()), eOk);
    EXPECT_EQ(layer(plain)->lineWeight(), OdDbLayerTableRecord::createObject()->lineWeight());

    // Asked again, in another case and with other values: the same layer, unchanged.
    OdDbObjectId again;
    EXPECT_EQ(KpTable::CreateLayer(again, "电气-文字", db, 5, OdDb::kLnWt013, OdDbObjectId()), eOk);
    EXPECT_EQ(again, id);
    EXPECT_EQ(layer(id)->colorIndex(), 3);
    EXPECT_EQ(layer(id)->lineWeight(), OdDb::kLnWt050);

    EXPECT_EQ(KpTable::CreateLayer(again, "x", nullptr, 3, OdDb::kLnWt013, OdDbObjectId()), eNullDatabase);
}

TEST_F(TableSession, LayerWithLinetypeLoadedFromItsFile) {
    OdDbObjectId id;
    ASSERT_EQ(KpTable::CreateLayer(id, "虚线层", "DASHED2", "kptable.lin", db, 2, OdDb::kLnWtByLwDefault), eOk);
    OdDbObjectId dashed = KpTable::GetLinetypeId("DASHED2", db);
    ASSERT_FALSE(dashed.isNull());
    EXPECT_EQ(layer(id)->linetypeObjectId(), dashed);

    struct Case {
        const char* linetype;
        const char* file;
        OdResult result;
    };
    const Case refused[] = {
        {"NOSUCH", "kptable.lin", eNotFound},  // the file lacks it
        {"NOSUCH", "missing.lin", eNotFound},  // no such file
        {"", "kptable.lin", eInvalidInput},
        {"DASHED2", "", eInvalidInput},        // even when the drawing has it
    };
    for (const Case& c : refused) {
        int before = layerCount();
        OdDbObjectId other = id;
        EXPECT_EQ(KpTable::CreateLayer(other, "其他层", c.linetype, c.file, db, 2, OdDb::kLnWtByLwDefault),
                  c.result)
            << c.linetype << " " << c.file;
        EXPECT_EQ(layerCount(), before);
    }
}

TEST_F(TableSession, GetLayerIdFindsOrCreatesInTheCurrentDrawing) {
    int before = layerCount();
    EXPECT_TRUE(KpTable::GetLayerId("新层", 0).isNull());
    EXPECT_EQ(layerCount(), before);
    OdDbObjectId created = KpTable::GetLayerId("新层", 1);
    ASSERT_FALSE(created.isNull());
    EXPECT_EQ(layer(created)->colorIndex(), OdDbLayerTableRecord::createObject()->colorIndex());
    EXPECT_EQ(KpTable::GetLayerId("新层", 1), created);
    EXPECT_EQ(KpTable::GetLayerId("新层", 0), created);
    EXPECT_TRUE(KpTable::GetLayerId("", 1).isNull());
    EXPECT_TRUE(KpTable::GetLayerId(nullptr, 1).isNull());
}

TEST_F(TableSession, LayerPropertiesSetWhatIsGiven) {
    OdDbObjectId id;
    ASSERT_EQ(KpTable::CreateLayer(id, "属性层", db, 4, OdDb::kLnWt025, OdDbObjectId()), eOk);

    // All pointers null: nothing changes, and it still counts as done.
    EXPECT_EQ(KpTable::SetLayerProperty(id, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_FALSE(layer(id)->isOff());
    EXPECT_EQ(layer(id)->colorIndex(), 4);

    int off = 0, locked = 1, frozen = 1;
    unsigned short colour = 300;
    OdDb::LineWeight weight = OdDb::kLnWt070;
    EXPECT_EQ(KpTable::SetLayerProperty(id, &off, &locked, &frozen, &colour, &weight), 1);
    EXPECT_EQ(colour, 255) << "the colour set is written back";
    EXPECT_TRUE(layer(id)->isOff());
    EXPECT_TRUE(layer(id)->isLocked());
    EXPECT_TRUE(layer(id)->isFrozen());
    EXPECT_EQ(layer(id)->colorIndex(), 255);
    EXPECT_EQ(layer(id)->lineWeight(), OdDb::kLnWt070);

    // By name, in the current drawing.
    int on = 5, unlocked = 0, thawed = 0;
    colour = 0;
    EXPECT_EQ(KpTable::SetLayerProperty("属性层", &on, &unlocked, &thawed, &colour, nullptr), 1);
    EXPECT_EQ(colour, 1);
    EXPECT_FALSE(layer(id)->isOff());
    EXPECT_FALSE(layer(id)->isLocked());
    EXPECT_FALSE(layer(id)->isFrozen());
    EXPECT_EQ(layer(id)->colorIndex(), 1);
    EXPECT_EQ(layer(id)->lineWeight(), OdDb::kLnWt070);

    // Not a layer of its drawing, or no layer at all.
    EXPECT_EQ(KpTable::SetLayerProperty(OdDbObjectId(), &on, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(KpTable::SetLayerProperty(KpTable::GetLinetypeId("CONTINUOUS", db), &on, nullptr, nullptr, nullptr,
                                        nullptr),
              0);
    EXPECT_EQ(KpTable::SetLayerProperty("没有的层", &on, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(KpTable::SetLayerProperty((const char*)nullptr, &on, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(TableSession, LayerNamesInTableOrder) {
    OdDbObjectId id;
    ASSERT_EQ(KpTable::CreateLayer(id, "B层", db, 1, OdDb::kLnWtByLwDefault, OdDbObjectId()), eOk);
    ASSERT_EQ(KpTable::CreateLayer(id, "A层", db, 1, OdDb::kLnWtByLwDefault, OdDbObjectId()), eOk);
    CStringArray names;
    names.Add("stale");
    ASSERT_EQ(KpTable::GetAllLayerName(names, db), 3);
    EXPECT_STREQ(names[0], "0");
    EXPECT_STREQ(names[1], "B层");
    EXPECT_STREQ(names[2], "A层");
    EXPECT_EQ(KpTable::GetAllLayerName(names, nullptr), 0);
    EXPECT_EQ(names.GetSize(), 0);

    EXPECT_STREQ(KpTable::GetLayerName(OdDbObjectId()), "");
    // A record of another table is the caller's mistake, reported by the drawing library.
    EXPECT_THROW(KpTable::GetLayerName(KpTable::GetLinetypeId("CONTINUOUS", db)), OdError_NotThatKindOfClass);
    EXPECT_THROW(KpTable::GetTextStyleName(id), OdError_NotThatKindOfClass);
}

TEST_F(TableSession, TextStylesCreatedFoundAndMadeCurrent) {
    OdDbObjectId id;
    ASSERT_EQ(KpTable::CreateTextStyle(id, "HZ", 2.5, 0.8, "txt.shx", "hzdx.shx", 0.1, true, db), eOk);
    ASSERT_FALSE(id.isNull());
    {
        OdDbTextStyleTableRecordPtr style = id.safeOpenObject();
        EXPECT_EQ(style->textSize(), 2.5);
        EXPECT_EQ(style->xScale(), 0.8);
        EXPECT_EQ(style->obliquingAngle(), 0.1);
        EXPECT_TRUE(style->isVertical());
        EXPECT_STREQ(KpGlb::TransToCStr(style->fileName()), "txt.shx");
        EXPECT_STREQ(KpGlb::TransToCStr(style->bigFontFileName()), "hzdx.shx");
    }
    OdDbObjectId again;
    EXPECT_EQ(KpTable::CreateTextStyle(again, "hz", 5.0, 1.0, "simplex.shx", "", 0, false, db), eOk);
    EXPECT_EQ(again, id);
    EXPECT_EQ(OdDbTextStyleTableRecordPtr(id.safeOpenObject())->textSize(), 2.5) << "left as it was";

    EXPECT_EQ(KpTable::CreateTextStyle(again, "X", 0.0, 1.0, "txt.shx", "", 0, false, db), eInvalidInput);
    EXPECT_EQ(KpTable::CreateTextStyle(again, "X", 2.5, 0.0, "txt.shx", "", 0, false, db), eInvalidInput);
    EXPECT_EQ(KpTable::CreateTextStyle(again, "X", 2.5, 1.0, nullptr, "", 0, false, db), eInvalidInput);
    EXPECT_EQ(KpTable::CreateTextStyle(again, "X", 2.5, 1.0, "txt.shx", "", 0, false, nullptr), eNullDatabase);

    EXPECT_EQ(KpTable::GetTextStyleId("HZ", db), id);
    EXPECT_STREQ(KpTable::GetTextStyleName(id), "HZ");

    // Made current through the host; a missing style is refused unless created.
    EXPECT_EQ(KpTable::SetCurTextStyle("HZ", 0), 1);
    EXPECT_EQ(db->getTEXTSTYLE(), id);
    EXPECT_EQ(KpTable::SetCurTextStyle("宋体样式", 0), 0);
    EXPECT_EQ(db->getTEXTSTYLE(), id);
    EXPECT_EQ(KpTable::SetCurTextStyle("宋体样式", 1), 1);
    OdDbObjectId made = KpTable::GetTextStyleId("宋体样式", db);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(db->getTEXTSTYLE(), made);
    OdDbTextStyleTableRecordPtr style = made.safeOpenObject();
    EXPECT_EQ(style->textSize(), 2.5);
    EXPECT_EQ(style->xScale(), 1.0);
    EXPECT_STREQ(KpGlb::TransToCStr(style->fileName()), "txt.shx");
    EXPECT_STREQ(KpGlb::TransToCStr(style->bigFontFileName()), "hzdx.shx");
    EXPECT_EQ(KpTable::SetCurTextStyle("", 1), 0);
}

TEST_F(TableSession, ShapeFilesAreListedButAreNoStyles) {
    {
        OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
        OdDbTextStyleTableRecordPtr shapes = OdDbTextStyleTableRecord::createObject();
        shapes->setName(OdString(L"LTSHAPES"));
        shapes->setFileName(OdString(L"ltypeshp.shx"));
        shapes->setIsShapeFile(true);
        table->add(shapes.get());
    }
    CStringArray names;
    int n = KpTable::GetTextStyles(names);
    ASSERT_EQ(n, (int)names.GetSize());
    bool listed = false;
    for (int i = 0; i < n; ++i) listed = listed || names[i] == "LTSHAPES";
    EXPECT_TRUE(listed);
    EXPECT_TRUE(KpTable::GetTextStyleId("LTSHAPES", db).isNull());
    EXPECT_EQ(KpTable::SetBigFont("LTSHAPES", "hzdx.shx", db), eOperationFailed);

    EXPECT_EQ(KpTable::SetBigFont("Standard", "hztxt.shx", db), eOk);
    OdDbTextStyleTableRecordPtr standard = KpTable::GetTextStyleId("standard", db).safeOpenObject();
    EXPECT_STREQ(KpGlb::TransToCStr(standard->bigFontFileName()), "hztxt.shx");
    EXPECT_EQ(KpTable::SetBigFont("没有", "hzdx.shx", db), eOperationFailed);
    EXPECT_EQ(KpTable::SetBigFont("", "hzdx.shx", db), eInvalidInput);
    EXPECT_EQ(KpTable::SetBigFont("Standard", "", db), eInvalidInput);
    EXPECT_EQ(KpTable::SetBigFont("Standard", "hzdx.shx", nullptr), eNullDatabase);
}

TEST(KpTableTextWidth, MeasuresByTheMetricModel) {
    OdGiTextStyle style;
    style.setTextSize(2.0);
    style.setXScale(0.8);
    // Six GBK bytes, each 0.5 x 2 x 0.8 wide.
    EXPECT_DOUBLE_EQ(KpTable::GetTextWidth("照明ab", style), 4.8);
    EXPECT_EQ(KpTable::GetTextWidth("", style), 0.0);
}

TEST_F(TableSession, LinetypesLoadedOnceFromTheirFile) {
    // Present already: the file is not read.
    EXPECT_EQ(KpTable::LoadLineType("CONTINUOUS", "missing.lin"), eOk);
    EXPECT_EQ(KpTable::LoadLineType("DASHED2", "kptable.lin"), eOk);
    OdDbObjectId dashed = KpTable::GetLinetypeId("DASHED2", db);
    EXPECT_FALSE(dashed.isNull());
    EXPECT_EQ(KpTable::LoadLineType("DASHED2", ""), eOk);
    EXPECT_EQ(KpTable::GetLinetypeId("DASHED2", db), dashed);

    EXPECT_EQ(KpTable::LoadLineType("NOSUCH", "kptable.lin"), eNotFound);
    EXPECT_EQ(KpTable::LoadLineType("NOSUCH", ""), eInvalidInput);
    EXPECT_EQ(KpTable::LoadLineType("", "kptable.lin"), eInvalidInput);
    EXPECT_TRUE(KpTable::GetLinetypeId("", db).isNull());
    EXPECT_TRUE(KpTable::GetLinetypeId("DASHED2", nullptr).isNull());
}

TEST_F(TableSession, DimensionStylesAreCreatedOrOverwritten) {
    OdDbObjectId id = KpTable::CreateDimStyle("KP-100", -50, 0.5, 3.5, 7, "_OBLIQUE", "ignored");
    ASSERT_FALSE(id.isNull());
    auto check = [&](double scale, double factor, double height, const char* arrow) {
        OdDbDimStyleTableRecordPtr style = id.safeOpenObject();
        EXPECT_EQ(style->dimscale(), scale);
        EXPECT_EQ(style->dimlfac(), factor);
        EXPECT_EQ(style->dimtxt(), height);
        EXPECT_STREQ(KpGlb::TransToCStr(style->dimblkName()), arrow);
        EXPECT_EQ(style->dimlunit(), 2);
        EXPECT_EQ(style->dimasz(), 3.0);
        EXPECT_EQ(style->dimdec(), 0);
    };
    check(50, 0.5, 3.5, "_OBLIQUE");
    EXPECT_EQ(KpTable::CreateDimStyle("kp-100", 100, 1.0, 2.5, 0, "", ""), id);
    check(100, 1.0, 2.5, "");

    EXPECT_TRUE(KpTable::CreateDimStyle("KP-0", 0, 1, 2.5, 0, "", "").isNull());
    EXPECT_TRUE(KpTable::CreateDimStyle("", 1, 1, 2.5, 0, "", "").isNull());
    EXPECT_TRUE(KpTable::CreateDimStyle(nullptr, 1, 1, 2.5, 0, "", "").isNull());
}
