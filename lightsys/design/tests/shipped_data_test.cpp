// The data lightsys ships, read from the built install tree as the module
// reads it: the drawing, table and plan-label styles, the block classes,
// the typical schemes of both modes, the typical-circuit templates and the
// settings file whose last scheme names a shipped one. Every value is
// checked against what the module and its databases know.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "KpAccess.h"
#include "KpBlock.h"
#include "KpIniFile.h"
#include "KpLayerSetup.h"
#include "KpStr.h"
#include "KpXData.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/lightsys_entry.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/design/box_record_xdata.h"
#include "lightsys/model/LsBlockLibClasses.h"
#include "lightsys/model/LsSystemQuery.h"
#include "lightsys/model/circuit_templates.h"
#include "lightsys/model/electrical_calc.h"
#include "styledesk/records/KpStLumqStyle.h"
#include "styledesk/records/LsPlanLabelStyle.h"
#include "test_support.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "winbase.h"
#include "wire_size_limits.h"

namespace {

// The module globals of an install tree as shipped: the module file of the
// test process's install tree is taken as the instance, so that Init finds
// that tree.
class ShippedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string file = vaelmor::testing::installTree() + "arx/lightsys.so";
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        DllMain(vaelmor::moduleOfLibrary(module), LS_DLL_PROCESS_ATTACH, nullptr);
        lightsysGlobals.Init();
    }
    const LsModuleGlobals& g = lightsysGlobals;
};

std::set<std::string> namesOf(const CStringArray& arr) {
    std::set<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.insert(arr[i].GetString());
    return out;
}

// An open connection to one of the shipped databases.
struct Database {
    KpAccess access;
    explicit Database(const CString& file) { EXPECT_EQ(access.InitADOServer(file, ""), 1) << file.GetString(); }
    ~Database() { access.CloseAll(); }
};

// The distinct values of one column of the conduit database.
std::set<std::string> planColumn(const CString& database, const char* table, const char* column) {
    KpAccess access;
    EXPECT_EQ(access.InitADOServer(database, ""), 1) << database.GetString();
    CStringArray values;
    CString sql;
    sql.Format("SELECT [%s] FROM [%s]", column, table);
    access.GetSelData(values, sql);
    access.CloseAll();
    return namesOf(values);
}

const std::set<std::string> kPhases = {"L1", "L2", "L3", "L1L2", "L2L3", "L1L3", "L1L2L3"};

}  // namespace

TEST_F(ShippedData, DrawingStylesCoverBothDirectionsAndTheTableForm) {
    CStringArray names;
    ASSERT_EQ(KpStLumqStyle::GetAllStyleName(names, g.styleFile), 1);
    ASSERT_GE(names.GetSize(), 3);
    bool horizontalLabelled = false, vertical = false, table = false;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        KpStLumqStyle style;
        style.styleFile = g.styleFile;
        ASSERT_EQ(style.ReadFromFile(names[i]), 1);
        SCOPED_TRACE(names[i].GetString());
        EXPECT_GT(style.circuitSpacing, 0);
        EXPECT_GT(style.componentSpacing, 0);
        EXPECT_GT(style.labelHeight, 0);
        EXPECT_FALSE(style.labelLayer.IsEmpty());
        // One format for every component type after the circuit label's.
        CStringArray types;
        KpStr::SplitStrBySymbol(types, style.componentTypes, "#");
        ASSERT_GE(types.GetSize(), 1);
        EXPECT_STREQ(types[0], "回路标注");
        EXPECT_EQ(style.componentFormats.GetSize(), types.GetSize() - 1);
        horizontalLabelled |= style.drawDirection && style.drawMode;
        vertical |= !style.drawDirection;
        if (!style.drawMode) {
            table = true;
            ASSERT_EQ(style.tableStyle.Load(style.tableStyleName), 1);
            EXPECT_GT(style.tableStyle.rowContents.GetSize(), 0);
            EXPECT_EQ(style.tableStyle.rowHeights.GetSize(), style.tableStyle.rowContents.GetSize());
        } else {
            EXPECT_FALSE(style.circuitLabelFormat.IsEmpty());
        }
    }
    EXPECT_TRUE(horizontalLabelled);
    EXPECT_TRUE(vertical);
    EXPECT_TRUE(table);
}

TEST_F(ShippedData, TableStylesListDataKindsTheTablesKnow) {
    const std::set<std::string> kinds = {"回路编号", "线路型号", "线路规格", "管槽材料", "管槽规格",
                                         "敷设", "相序", "回路负荷", "需用系数", "用途"};
    LsTableStyle style;
    EXPECT_STREQ(style.styleFile.Right(13), "lumqtable.syl");
    style.styleFile = g.txtPath + "lumqtable.syl";
    CStringArray names;
    ASSERT_EQ(style.GetAllStyleName(names), 1);
    ASSERT_GE(names.GetSize(), 1);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        ASSERT_EQ(style.Load(names[i]), 1);
        ASSERT_GT(style.rowContents.GetSize(), 0) << names[i].GetString();
        for (INT_PTR r = 0; r < style.rowContents.GetSize(); ++r) {
            std::string kind = style.rowContents[r].GetString();
            EXPECT_TRUE(kinds.count(kind) || kind.find("cos") != std::string::npos) << kind;
            EXPECT_GT(style.rowHeights[r], 0);
        }
    }
}

TEST_F(ShippedData, PlanLabelStylesLoad) {
    CStringArray names;
    ASSERT_EQ(LsPlanLabelStyle::GetAllStyleName(names, g.txtPath + "lumqpm.syl"), 1);
    ASSERT_GE(names.GetSize(), 1);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        LsPlanLabelStyle style;
        style.styleFile = g.txtPath + "lumqpm.syl";
        ASSERT_EQ(style.Load(names[i]), 1);
        EXPECT_GT(style.textHeight, 0);
        EXPECT_FALSE(style.content.IsEmpty());
    }
}

TEST_F(ShippedData, BlockClassesNameTheKindsOfTheComponentCodes) {
    LsBlockLibClasses classes;
    ASSERT_EQ(classes.Load(g.blockClassFile, g.blockClassConfig), 1);
    ASSERT_GE(classes.classes.GetSize(), 1);
    EXPECT_STREQ(classes.classes[0].name, "照明系统");
    EXPECT_STREQ(classes.classes[0].libraryFile, "LTSys.dwg");
    // The component codes of the picker and their kind words.
    const std::pair<const char*, const char*> codes[] = {
        {"LHA1", "自动开关"}, {"LHB1", "漏电开关"}, {"LHG1", "刀开关"}, {"LHD1", "熔断器"}, {"LHC1", "电度表"},
        {"LHF1", "短接线"},   {"LHH1", "负荷开关"}, {"LHE1", "互感器"}, {"LHI1", "热继电器"}, {"LHF2", "短接线"},
        {"LHJ1", "接触器"},
    };
    for (const auto& [code, kind] : codes) {
        CString found;
        LsSystemQuery::GetComponentKind(found, classes, code);
        EXPECT_STREQ(found, kind) << code;
    }
    // The contactor lists the contactors of the equipment database.
    Database equipment(g.equipmentDatabase);
    CStringArray models;
    LsSystemQuery::GetComponentModels(models, &equipment.access, classes, "LHJ1");
    EXPECT_GE(KpStr::FindStrInStrArr(models, "CJX2-09", 1), 0);
    EXPECT_LT(KpStr::FindStrInStrArr(models, "C65N", 1), 0);
}

// The layers the diagram takes by meaning are in the shipped layer
// standard, and the block-to-layer map puts the component symbols on the
// component layer and the short links on the wire layer.
TEST_F(ShippedData, TheLayerStandardHoldsEveryLayerOfTheDiagram) {
    for (const char* meaning : {"电气-照明系统-导线", "电气-照明系统-母线", "电气-照明系统-接地线",
                                "电气-照明系统-标注文字", "电气-照明系统-表格线", "电气-照明系统-表格文字"}) {
        KpStLayerParam record;
        EXPECT_EQ(KpLayerSetup::GetLayerParam(record, g.rootPath, meaning, "", ""), 1) << meaning;
    }
    const std::pair<const char*, const char*> blocks[] = {
        {"LHA", "电气-照明系统-元件"}, {"LHC", "电气-照明系统-元件"}, {"LHJ", "电气-照明系统-元件"},
        {"LHF", "电气-照明系统-导线"},
    };
    for (const auto& [prefix, meaning] : blocks) {
        KpStLayerParam record;
        ASSERT_EQ(KpLayerSetup::GetBlockLayerParam(record, g.rootPath, prefix), 1) << prefix;
        EXPECT_STREQ(record.Mean, meaning) << prefix;
    }
}

// The component library: every block the class file and the picker name,
// each drawn as the rows expect it - the wire entering at the insertion
// point and leaving at the far end of an extent that starts there, nothing
// more than 2.5 above or below the wire (the component label stands 4.5
// above it, and rows may be 10 apart), and the kind as its description.
TEST_F(ShippedData, TheComponentLibraryHoldsASymbolOfEveryComponentCode) {
    CStringArray names, comments;
    ASSERT_EQ(KpBlock::GetBlocksNameFromDwg(names, comments, g.lightingComponentLibrary, ""), eOk);
    struct Symbol {
        const char* name;
        const char* kind;
        double length;
    };
    const Symbol symbols[] = {
        {"LHA1", "自动开关", 10}, {"LHB1", "漏电开关", 14}, {"LHC1", "电度表", 12}, {"LHD1", "熔断器", 10},
        {"LHE1", "互感器", 10},   {"LHF1", "短接线", 10},   {"LHF2", "短接线", 5},  {"LHG1", "刀开关", 10},
        {"LHH1", "负荷开关", 10}, {"LHI1", "热继电器", 10}, {"LHJ1", "接触器", 10},
    };
    for (const Symbol& symbol : symbols) {
        int at = KpStr::FindStrInStrArr(names, symbol.name, 1);
        ASSERT_GE(at, 0) << symbol.name;
        EXPECT_STREQ(comments[at], symbol.kind) << symbol.name;
        OdGeExtents3d extents;
        ASSERT_EQ(KpBlock::getBlockExtents(extents, symbol.name, g.lightingComponentLibrary), eOk) << symbol.name;
        EXPECT_NEAR(extents.minPoint().x, 0.0, 1e-9) << symbol.name;
        EXPECT_NEAR(extents.maxPoint().x, symbol.length, 1e-9) << symbol.name;
        EXPECT_LE(extents.maxPoint().y, 2.5 + 1e-9) << symbol.name;
        EXPECT_GE(extents.minPoint().y, -2.5 - 1e-9) << symbol.name;
    }
}

TEST_F(ShippedData, TypicalSchemesOfBothModesLoadWithWhatTheDatabasesList) {
    CStringArray styleNames;
    KpStLumqStyle::GetAllStyleName(styleNames, g.styleFile);
    const std::set<std::string> styles = namesOf(styleNames);
    const std::set<std::string> materials = planColumn(g.planDatabase, "保护管", "材料");
    const std::set<std::string> layings = planColumn(g.planDatabase, "保护管敷设方式", "敷设方式");
    LsBlockLibClasses classes;
    classes.Load(g.blockClassFile, g.blockClassConfig);
    for (int mode : {kLsLightingMode, kLsPowerMode}) {
        ModeScope scope(mode);
        CStringArray paths, names;
        ASSERT_EQ(FindFilesByPattern(GetModeLibraryPath(2), "*.txt", paths, names, 1), 1);
        ASSERT_EQ(names.GetSize(), 2) << "mode " << mode;
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            SCOPED_TRACE(names[i].GetString());
            LsDistBox box;
            box.schemeFile = paths[i];
            ASSERT_EQ(box.LoadScheme(names[i]), 1);
            EXPECT_TRUE(styles.count(box.styleName.GetString()));
            EXPECT_STREQ(box.libraryDrawing, "Lib\\LumqModel.dwg");
            EXPECT_FALSE(box.boxNumber.IsEmpty());
            ASSERT_EQ(box.mainCircuit.components.GetSize(), 2);
            ASSERT_GE(box.circuits.GetSize(), 3);
            for (INT_PTR c = 0; c < box.circuits.GetSize(); ++c) {
                const LsCircuit& circuit = box.circuits[c];
                SCOPED_TRACE(circuit.number.GetString());
                EXPECT_TRUE(kPhases.count(circuit.phase.GetString()));
                EXPECT_TRUE(materials.count(circuit.conduitMaterial.GetString()));
                EXPECT_TRUE(layings.count(circuit.laying.GetString()));
                EXPECT_TRUE(KpStr::IsDigit(nullptr, circuit.load));
                EXPECT_TRUE(KpStr::IsDigit(nullptr, circuit.cosPhi));
                ASSERT_EQ(circuit.components.GetSize(), 3);
                for (INT_PTR k = 0; k < 3; ++k) {
                    CString kind;
                    LsSystemQuery::GetComponentKind(kind, classes, circuit.components[k].blockName);
                    EXPECT_STREQ(kind, circuit.components[k].blockType);
                }
            }
        }
    }
}

TEST_F(ShippedData, EveryShippedSchemeHasItsPictureInTheLibraryOfItsMode) {
    CStringArray componentNames, componentComments;
    ASSERT_EQ(KpBlock::GetBlocksNameFromDwg(componentNames, componentComments, g.lightingComponentLibrary, ""), eOk);
    const std::set<std::string> components = namesOf(componentNames);
    for (int mode : {kLsLightingMode, kLsPowerMode}) {
        ModeScope scope(mode);
        CStringArray paths, schemes;
        ASSERT_EQ(FindFilesByPattern(GetModeLibraryPath(2), "*.txt", paths, schemes, 1), 1);
        OdDbDatabasePtr library = odDbDefaultAppServices()->readFile(OdString(GetModeLibraryPath(1).GetString()));
        ASSERT_FALSE(library.isNull());
        OdDbBlockTablePtr blocks = library->getBlockTableId().safeOpenObject();
        std::set<std::string> pictures;
        for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
            OdDbBlockTableRecordPtr block = it->getRecord();
            std::string name = block->getName().toNarrow();
            if (name[0] != '*' && !components.count(name)) pictures.insert(name);
        }
        // A picture of each scheme of the mode and no other; the component
        // symbols the pictures use came along, as a save brings them.
        EXPECT_EQ(pictures, namesOf(schemes)) << "mode " << mode;
        for (INT_PTR i = 0; i < schemes.GetSize(); ++i) {
            SCOPED_TRACE(schemes[i].GetString());
            LsDistBox scheme;
            scheme.schemeFile = paths[i];
            ASSERT_EQ(scheme.LoadScheme(schemes[i]), 1);
            OdDbBlockTableRecordPtr picture =
                OdDbBlockTableRecord::cast(blocks->getAt(OdString(schemes[i].GetString()), OdDb::kForRead).get());
            ASSERT_FALSE(picture.isNull());
            // Its bus carries the record of the scheme as the dialog saved it.
            int buses = 0;
            for (OdDbObjectIteratorPtr e = picture->newIterator(); !e->done(); e->step()) {
                CString type;
                KpXData::GetEntXData(type, e->objectId(), "类型");
                if (type != "中间线") continue;
                ++buses;
                LsDistBox drawn;
                ReadBoxXData(drawn, e->objectId());
                CString name;
                KpXData::GetEntXData(name, e->objectId(), "系统模型名称");
                EXPECT_STREQ(name, schemes[i]);
                EXPECT_STREQ(drawn.boxNumber, scheme.boxNumber);
                EXPECT_EQ(drawn.circuits.GetSize(), scheme.circuits.GetSize());
            }
            EXPECT_EQ(buses, 1);
        }
    }
}

TEST_F(ShippedData, TheSchemePicturesDrawInADxfClient) {
    // The pictures of both libraries side by side in the model space of a
    // drawing, audited and drawn by LibreCAD for the engineer to look at.
    const std::string dir = vaelmor::testing::makeTempDir("pictures");
    for (int mode : {kLsLightingMode, kLsPowerMode}) {
        ModeScope scope(mode);
        CStringArray paths, schemes;
        FindFilesByPattern(GetModeLibraryPath(2), "*.txt", paths, schemes, 1);
        OdDbDatabasePtr library = odDbDefaultAppServices()->readFile(OdString(GetModeLibraryPath(1).GetString()));
        ASSERT_FALSE(library.isNull());
        OdDbBlockTablePtr blocks = library->getBlockTableId().safeOpenObject();
        OdDbBlockTableRecordPtr space = library->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (INT_PTR i = 0; i < schemes.GetSize(); ++i) {
            OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
            reference->setBlockTableRecord(blocks->getAt(OdString(schemes[i].GetString())));
            reference->setPosition(OdGePoint3d(250.0 * (double)i, 0, 0));
            space->appendOdDbEntity(reference.get());
        }
        const std::string dxf = dir + (mode == kLsPowerMode ? "power" : "lighting") + "-schemes.dxf";
        library->writeFile(OdString(vaelmor::toWindowsPath(dxf).c_str()));
        const std::string audit = vaelmor::testing::requireTool("dxf-audit");
        if (!audit.empty()) {
            std::string out;
            EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dxf + "'", &out), 0) << out;
            EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
        }
        vaelmor::testing::expectLibreCadPicture(dxf, dxf.substr(0, dxf.size() - 4) + ".png");
    }
}

TEST_F(ShippedData, SchemesHoldWhatTheDatabasesAndTheCalculationsGive) {
    Database equipment(g.equipmentDatabase), cable(g.cableDatabase), plane(g.planDatabase);
    LsBlockLibClasses classes;
    classes.Load(g.blockClassFile, g.blockClassConfig);
    CStringArray wireTypes;
    LsSystemQuery::GetWireTypes(wireTypes, &cable.access, "导线载流量_导线载流量");
    for (int mode : {kLsLightingMode, kLsPowerMode}) {
        ModeScope scope(mode);
        CStringArray paths, names;
        FindFilesByPattern(GetModeLibraryPath(2), "*.txt", paths, names, 1);
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            LsDistBox box;
            box.schemeFile = paths[i];
            ASSERT_EQ(box.LoadScheme(names[i]), 1);
            for (INT_PTR c = 0; c < box.circuits.GetSize(); ++c) {
                LsCircuit circuit = box.circuits[c];
                SCOPED_TRACE(std::string(names[i]) + " " + circuit.number.GetString());
                EXPECT_GE(KpStr::FindStrInStrArr(wireTypes, circuit.wireType, 1), 0);
                CStringArray sizes;
                LsSystemQuery::GetWireSizes(sizes, circuit.wireType, &cable.access, "导线载流量_导线载流量");
                EXPECT_GE(KpStr::FindStrInStrArr(sizes, circuit.wireSize, 1), 0);
                CString conduit;
                LsSystemQuery::CalcConduitSize(conduit, &plane.access, circuit.conduitMaterial, circuit.wireSize,
                                               "保护管规格计算表");
                EXPECT_STREQ(conduit, circuit.conduitSize);
                for (INT_PTR k = 0; k < circuit.components.GetSize(); ++k) {
                    const LsComponent& component = circuit.components[k];
                    if (component.blockType == "短接线") continue;
                    CStringArray models;
                    LsSystemQuery::GetComponentModels(models, &equipment.access, classes, component.blockName);
                    EXPECT_GE(KpStr::FindStrInStrArr(models, component.model, 1), 0) << component.model.GetString();
                }
                // The setting currents are those the module works out.
                LsCircuit calculated = circuit;
                CString setting = CalcSettingCurrent(calculated, g.floorCurrentTable);
                EXPECT_STREQ(calculated.current, circuit.current);
                EXPECT_STREQ(setting, circuit.components[0].settingCurrent);
            }
        }
    }
}

TEST_F(ShippedData, LookupsOnTheShippedDatabases) {
    Database equipment(g.equipmentDatabase), cable(g.cableDatabase), plane(g.planDatabase);
    LsBlockLibClasses classes;
    classes.Load(g.blockClassFile, g.blockClassConfig);

    // Breakers: both breaker tables, not the air circuit breakers; the
    // model column is starred in these tables.
    CStringArray models;
    LsSystemQuery::GetComponentModels(models, &equipment.access, classes, "LHA1");
    for (const char* model : {"C65N", "DZ47-63", "DZ20Y-100"}) EXPECT_GE(KpStr::FindStrInStrArr(models, model, 1), 0) << model;
    EXPECT_LT(KpStr::FindStrInStrArr(models, "DW45-2000", 1), 0);
    EXPECT_STREQ(models[DefaultModelIndex(models, "LHA1")], "C65N");
    // Current transformers without the voltage transformers.
    LsSystemQuery::GetComponentModels(models, &equipment.access, classes, "LHE1");
    EXPECT_LT(KpStr::FindStrInStrArr(models, "JDZ10-10", 1), 0);
    EXPECT_GT(models.GetSize(), 0);

    CStringArray values;
    LsSystemQuery::GetWireTypes(values, &cable.access, "导线载流量_导线载流量");
    for (const char* type : {"BV-450", "YJV"}) EXPECT_GE(KpStr::FindStrInStrArr(values, type, 1), 0) << type;
    EXPECT_EQ(LsSystemQuery::GetWireSizes(values, "BV-450", &cable.access, "导线载流量_导线载流量"), 1);
    EXPECT_GE(KpStr::FindStrInStrArr(values, "3x2.5", 1), 0);
    LsSystemQuery::GetConduitMaterials(values, &plane.access, "保护管");
    EXPECT_GE(KpStr::FindStrInStrArr(values, "SC焊接钢管", 1), 0);
    LsSystemQuery::GetLayingMethods(values, &plane.access, "保护管敷设方式");
    EXPECT_GE(KpStr::FindStrInStrArr(values, "WC暗敷设在墙内", 1), 0);
    LsSystemQuery::GetConduitSizes(values, &plane.access, "PC硬塑料导管", "保护管");
    EXPECT_GE(KpStr::FindStrInStrArr(values, "16", 1), 0);

    const struct {
        const char* material;
        const char* wireSize;
        const char* conduit;
    } sizing[] = {
        {"SC焊接钢管", "3x2.5", "15"},
        {"SC焊接钢管", "7x2.5", "20"},
        {"JDG紧定式钢导管", "3x4", "16"},
        {"SC焊接钢管", "3x25+1x16", "32"},  // as 4x25
        {"PC硬塑料导管", "4x16", "32"},
    };
    for (const auto& c : sizing) {
        CString conduit = "?";
        LsSystemQuery::CalcConduitSize(conduit, &plane.access, c.material, c.wireSize, "保护管规格计算表");
        EXPECT_STREQ(conduit, c.conduit) << c.material << " " << c.wireSize;
    }

    // The shipped setting-current table: equal to a rating takes it.
    EXPECT_STREQ(LookupSettingCurrent(g.floorCurrentTable, "A", 10, nullptr), "10");
    EXPECT_STREQ(LookupSettingCurrent(g.floorCurrentTable, "A", 12, nullptr), "16");
    EXPECT_STREQ(LookupSettingCurrent(g.floorCurrentTable, "B", 3, nullptr), "6");
    EXPECT_STREQ(LookupSettingCurrent(g.floorCurrentTable, "C", 30, nullptr), "40");
    EXPECT_STREQ(LookupSettingCurrent(g.floorCurrentTable, "I", 9, nullptr), "11");
    EXPECT_STREQ(LookupSettingCurrent(g.floorCurrentTable, "F", 9, nullptr), "");
    EXPECT_STREQ(LookupSettingCurrent(g.floorCurrentTable, "J", 10, nullptr), "12");
}

TEST_F(ShippedData, TemplatesOfBothModesLoad) {
    Database equipment(g.equipmentDatabase);
    LsBlockLibClasses classes;
    classes.Load(g.blockClassFile, g.blockClassConfig);
    for (const char* file : {"LumqHlModel.txt", "DlxtHlModel.txt"}) {
        CString path = g.txtPath + file;
        CStringArray sections;
        ASSERT_EQ(KpIniFile::GetAllSeg(sections, path), 1);
        ASSERT_GE(sections.GetSize(), 2) << file;
        CString saved = lightsysGlobals.circuitTemplateFile;
        lightsysGlobals.circuitTemplateFile = path;
        for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
            LsCircuit main, circuit;
            EXPECT_EQ(LoadCircuitTemplate(main, circuit, sections[i]), 1);
            EXPECT_EQ(main.components.GetSize(), 2) << sections[i].GetString();
            EXPECT_EQ(circuit.components.GetSize(), 3) << sections[i].GetString();
            for (const LsCircuit* part : {&main, &circuit})
                for (INT_PTR k = 0; k < part->components.GetSize(); ++k) {
                    const LsComponent& component = part->components[k];
                    if (component.blockType == "短接线") continue;
                    CStringArray models;
                    LsSystemQuery::GetComponentModels(models, &equipment.access, classes, component.blockName);
                    EXPECT_GE(KpStr::FindStrInStrArr(models, component.model, 1), 0) << component.model.GetString();
                }
        }
        lightsysGlobals.circuitTemplateFile = saved;
    }
}

TEST_F(ShippedData, StandardListAndPhrasesRead) {
    CStringArray lines;
    ASSERT_EQ(ReadTextLines(lines, g.standardList), 1);
    EXPECT_GE(KpStr::FindStrInStrArr(lines, "3x2.5", 1), 0);
    lines.RemoveAll();
    ASSERT_EQ(ReadTextLines(lines, g.phraseFile), 1);
    EXPECT_GT(lines.GetSize(), 5);
}

TEST_F(ShippedData, SettingsNameAShippedSchemeAndParallelDefaults) {
    const struct {
        const char* title;
        int mode;
    } dialogs[] = {{"照明系统绘制—Vaelmor软件", kLsLightingMode}, {"动力系统绘制—Vaelmor软件", kLsPowerMode}};
    for (const auto& d : dialogs) {
        ModeScope scope(d.mode);
        CString scheme = KpIniFile::ReadKey(d.title, "系统样式", CString(), g.settingsFile);
        ASSERT_FALSE(scheme.IsEmpty()) << d.title;
        CStringArray paths, names;
        FindFilesByPattern(GetModeLibraryPath(2), "*.txt", paths, names, 1);
        EXPECT_GE(KpStr::FindStrInStrArr(names, scheme, 1), 0) << scheme.GetString();
    }
    for (const char* section : {"照明系统默认值设定", "动力系统默认值设定"}) {
        CStringArray types, minimum, maximum;
        KpStr::SplitStrBySymbol(types, KpIniFile::ReadKey(section, "线路型号", CString(), g.settingsFile), "#");
        KpStr::SplitStrBySymbol(minimum, KpIniFile::ReadKey(section, "最小线路规格", CString(), g.settingsFile), "#");
        KpStr::SplitStrBySymbol(maximum, KpIniFile::ReadKey(section, "最大线路规格", CString(), g.settingsFile), "#");
        ASSERT_GE(types.GetSize(), 1) << section;
        EXPECT_EQ(minimum.GetSize(), types.GetSize());
        EXPECT_EQ(maximum.GetSize(), types.GetSize());
        EXPECT_GE(KpIniFile::ReadKey(section, "最小整定电流", 0, g.settingsFile), 1);
    }
}
