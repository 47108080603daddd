// The shared pieces of the diagram engine's tests; see diagram_fixture.h.
#include "diagram_fixture.h"

#include <filesystem>

#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/LsSystemCalc.h"
#include "odre.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace diagramtest {

// Tests change single fields of the returned style. drawDirection and circuitLabelFormat belong
// together: direction 1 gives the one-line circuit label, whose format carries its own blanks and
// dashes, and 0 the column form, whose format lists the bare items and adds 相序.
KpStLumqStyle labelledStyle(bool horizontal) {
    KpStLumqStyle style;
    style.styleName = horizontal ? "横排标注" : "竖排标注";
    style.circuitSpacing = horizontal ? 10.0 : 15.0;
    style.componentSpacing = 15.0;
    style.inLeadLength = 25.0;
    style.outLeadLength = horizontal ? 8.0 : 10.0;
    style.drawGroundLine = 1;
    style.drawDirection = horizontal ? 1 : 0;
    style.drawMode = 1;
    style.componentLayer = "电气-照明系统-元件";
    style.labelLayer = "电气-照明系统-标注文字";
    style.wireLayer = "电气-照明系统-导线";
    style.componentColor = 4;
    style.labelColor = 7;
    style.wireColor = 2;
    style.labelHeight = 3.5;
    style.labelWidthFactor = 0.7;
    style.circuitLabelFormat = horizontal ? "回路编号#空格#线路型号#-#线路规格#-#管槽材料#管槽规格#-#敷设#"
                                          : "回路编号#线路型号#线路规格#管槽材料#管槽规格#敷设#相序#";
    style.drawFrame = horizontal ? 1 : 0;
    style.labelUse = 1;
    style.labelLoadMark = 1;
    style.componentTypes = "回路标注#自动开关#漏电开关#电度表#熔断器#互感器#短接线#刀开关#负荷开关#热继电器#";
    // Order matters: a type takes the format one place before its own, because the first entry of
    // componentTypes, 回路标注, has none here. 自动开关 is entry 1 and uses format 0; 短接线 is entry 6 and
    // uses format 5, the empty one. A type added to the list needs its format at the matching
    // place.
    const char* formats[] = {"型号#-#极数#/#电流#", "型号#-#极数#/#电流#空格#<<<30mA>>>#", "型号#空格#电流#",
                             "型号#/#电流#",        "型号#空格#电流#",                  "",
                             "型号#-#极数#/#电流#", "型号#-#极数#/#电流#",              "型号#/#电流#"};
    for (const char* format : formats) style.componentFormats.Add(format);
    return style;
}

LsComponent component(const char* blockName, const char* blockType, const char* model, const char* current) {
    LsComponent c;
    c.blockName = blockName;
    c.blockType = blockType;
    c.model = model;
    c.settingCurrent = current;
    return c;
}

// Current, demand factor and cosφ are fixed texts, not worked out from the load: a circuit of 800
// W and one of 1400 W both say 7.58. A test that needs them to agree must set them itself.
LsCircuit circuit(const char* number, const char* load, const char* phase) {
    LsCircuit c;
    c.number = number;
    c.load = load;
    c.wireType = "BV-450";
    c.wireSize = "3x2.5";
    c.conduitMaterial = "SC焊接钢管";
    c.conduitSize = "15";
    c.laying = "WC暗敷";
    c.phase = phase;
    c.use = "照明";
    c.demandFactor = "0.8";
    c.cosPhi = "0.9";
    c.current = "7.58";
    // The breaker must come first, since sampleBox cuts the list to its first entry.
    c.components.Add(component("LHA1", "自动开关", "C65N", "16"));
    c.components.Add(component("LHF1", "短接线", "", ""));
    c.components.Add(component("LHF1", "短接线", "", ""));
    return c;
}

std::string xdataOf(const OdDbObjectId& id, const char* application) {
    CString value;
    KpXData::GetEntXData(value, id, application);
    return value.GetString();
}

LsDistBox sampleBox(int circuits, const KpStLumqStyle& style) {
    LsDistBox box;
    box.schemeName = "样例配电箱";
    box.styleName = style.styleName;
    box.boxNumber = "AL1";
    box.saveFlag = 0;
    box.mainCircuit.phase = "L1L2L3";
    box.mainCircuit.components.Add(component("LHA1", "自动开关", "C65N", "32"));
    box.mainCircuit.components.Add(component("LHF1", "短接线", "", ""));
    const char* phases[] = {"L1", "L2", "L3"};
    double total = 0.0;
    for (int i = 0; i < circuits; ++i) {
        CString number, load;
        number.Format("WL%d", i + 1);
        // Loads climb by 100 W and start again after seven circuits: WL1 has 800, WL7 1400, WL8
        // 800. The total repeats the same expression, so the box load is the sum of its rows;
        // three circuits give 800 + 900 + 1000, written "2700.00".
        load.Format("%d", 800 + 100 * (i % 7));
        total += 800 + 100 * (i % 7);
        LsCircuit c = circuit(number, load, phases[i % 3]);
        // Leaves the breaker alone on each row; the short links of circuit() are dropped.
        c.components.SetSize(1);
        box.circuits.Add(c);
    }
    box.load.Format("%.2f", total);
    box.averageCos = "0.9";
    box.style = style;
    return box;
}

// The caller must keep the returned pointer for as long as it uses the raw database pointer that
// ofType takes.
OdDbDatabasePtr readBack(const std::string& dxf) {
    return odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dxf).c_str()));
}

std::string xdataOf(const OdDbEntity* entity, const char* application) {
    CString value;
    KpXData::GetEntXData(value, const_cast<OdDbEntity*>(entity), application);
    return value.GetString();
}

std::vector<OdDbEntityPtr> ofType(OdDbDatabase* db, const char* gbkType) {
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        if (e.isNull()) continue;
        const std::string type = xdataOf(e.get(), "类型");
        // The two cases look at different applications: a type word is compared exactly with the
        // 类型 text, while null picks the entities that carry no 照明系统 data, whatever else is
        // attached to them.
        if (gbkType ? type == gbkType : !e->hasXData(OdString(L"照明系统"))) found.push_back(e);
    }
    return found;
}

std::pair<OdGePoint3d, OdGePoint3d> endsOf(const OdDbEntity* entity) {
    // The raw pointer outlives the temporary smart pointer because the caller still holds the
    // entity.
    if (const OdDbLine* line = OdDbLine::cast(entity).get()) return {line->startPoint(), line->endPoint()};
    // A polyline of more than two vertices gives its first and last. Another kind of entity, or a
    // polyline with fewer than two vertices, gives two points at the origin.
    OdDbPolylinePtr polyline = OdDbPolyline::cast(entity);
    OdGePoint3d a, b;
    if (!polyline.isNull() && polyline->numVerts() >= 2) {
        polyline->getPointAt(0, a);
        polyline->getPointAt(polyline->numVerts() - 1, b);
    }
    return {a, b};
}

std::string auditFailure(const std::string& dxf) {
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (audit.empty()) {
        printf("dxf-audit is not on this machine: %s was not audited\n", dxf.c_str());
        return "";
    }
    std::string out;
    int status = vaelmor::testing::runCommand(audit + " '" + dxf + "'", &out);
    // The blank before the 0 matters: without it "10 errors" would pass as "0 errors".
    return status == 0 && out.find(" 0 errors") != std::string::npos ? "" : out;
}

}  // namespace diagramtest

void DiagramSession::SetUp() {
    const std::string shipped = vaelmor::testing::shippedTree();
    for (const char* name : {"KpTxt/KpgjSetLayer.txt", "KpTxt/BlockLayerSetup.txt", "KpTxt/lumq.syl",
                             "KpTxt/lumqtable.syl", "Lib/LTSys.dxf"})
        vaelmor::testing::writeFile(tree.root + name, vaelmor::testing::readFile(shipped + name));
    // Only these two schemes reach the tree, so shippedScheme can load no others until they are
    // added here.
    for (const std::string scheme : {"住宅户内配电箱.txt", "办公照明配电箱.txt"})
        vaelmor::testing::writeFile(tree.txt + "LumqModel/" + onDisk(scheme),
                                    vaelmor::testing::readFile(shipped + "KpTxt/LumqModel/" + onDisk(scheme)));
    tree.installAsLightsys();
    vaelmor::host::SessionOptions options;
    options.root = tree.root;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
    // Set again for each test, because tests change them: one of the table text tests leaves the
    // scale at 2. Clearing the transcript last leaves in it only what the test itself runs.
    lightsysGlobals.scaleRatio = 1.0;
    lightsysGlobals.systemMode = kLsLightingMode;
    vaelmor::host::clearTranscript();
}

// GoogleTest also calls this when an ASSERT in SetUp has failed.
void DiagramSession::TearDown() { vaelmor::host::endSession(); }

void DiagramSession::writeText(const std::string& name, const std::string& gbk) {
    vaelmor::testing::writeFile(tree.txt + name, gbk);
}

// Works on the tree's present copy, so repeated calls add up and a standard the test wrote earlier
// is kept apart from the dropped records.
void DiagramSession::dropLayerMeaning(const std::string& gbkMeaning) {
    std::string standard = vaelmor::testing::readFile(tree.txt + "KpgjSetLayer.txt");
    std::string kept;
    size_t at = 0;
    while (at < standard.size()) {
        size_t end = standard.find('\n', at);
        std::string line = standard.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
        // The "|" closes the meaning, so a longer meaning that merely begins with the same words
        // stays.
        if (line.compare(0, gbkMeaning.size() + 1, gbkMeaning + "|") != 0) kept += line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    writeText("KpgjSetLayer.txt", kept);
}

// Needs SetUp to have run, for the tree and the style file. The checks do not stop the test: after
// a failed load the box is still returned.
LsDistBox DiagramSession::shippedScheme(const char* gbkName) {
    LsDistBox box;
    box.schemeFile = tree.windowsTxt + "LumqModel\\" + gbkName + ".txt";
    EXPECT_EQ(box.LoadScheme(gbkName), 1);
    box.style.styleFile = lightsysGlobals.styleFile;
    EXPECT_EQ(box.ReadStyle(), 1);
    LsSystemCalc::AdjustShortLinks(box);
    // Cleared last, so that no earlier step can leave it set.
    box.saveFlag = 0;
    return box;
}

std::string DiagramSession::saveAndPicture(const std::string& name) {
    const std::string dir = vaelmor::testing::processDir() + "pictures/";
    std::filesystem::create_directories(dir);
    const std::string dxf = dir + name + ".dxf";
    // The DXF has to be saved before the LibreCAD picture, which is drawn from it. If the script
    // fails, the message shows the session's transcript.
    EXPECT_TRUE(vaelmor::host::runScript("PNG " + dir + name + ".png\nSAVEAS " + dxf + "\n"))
        << vaelmor::host::transcript();
    vaelmor::testing::expectLibreCadPicture(dxf, dir + name + "-librecad.png");
    return dxf;
}

void DiagramSession::clearDrawing() {
    // entities() returns a finished list, so erasing does not disturb a running iterator. Its
    // entities are open for reading and must be upgraded before they can be erased.
    for (const OdDbEntityPtr& e : entities()) {
        e->upgradeOpen();
        e->erase(true);
    }
}

std::vector<OdDbEntityPtr> DiagramSession::entities(OdRxClass* kind) {
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        // isKindOf also accepts classes derived from the one asked for.
        if (!e.isNull() && (!kind || e->isKindOf(kind))) found.push_back(e);
    }
    return found;
}

std::string DiagramSession::layerOf(const OdDbEntity* entity) {
    // This is the layer's name, which can differ from its meaning in the layer standard:
    // 电气-照明系统-表格文字 leads to the layer 电气-系统-表格文字.
    return KpGlb::TransToCStr(entity->layer()).GetString();
}
