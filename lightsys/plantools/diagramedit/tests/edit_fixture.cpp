// The diagram-editing tests' session, builder and reading; see
// edit_fixture.h.
#include "edit_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpDlgLumqETmbj.h"
#include "KpDwgInfo.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "KpXData.h"
#include "diagram_edit_commands.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/lightsys_entry.h"
#include "lightsys/design/LsDrawnBox.h"
#include "lightsys/model/LsDistBox.h"
#include "odre.h"
#include "styledesk/records/style_file.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace {

// The application under which the builder names each wire's circuit.
const char kCircuitTag[] = "TEST_CIRCUIT";
// ... and its place: the corner of its box relative to its circuit's slot point.
const char kPlaceTag[] = "TEST_PLACE";

// SetUp appends folder names straight to the result, so the path passed in has to end with its
// separator, as root does.
CString windowsOf(const std::string& linuxPath) { return vaelmor::toWindowsPath(linuxPath).c_str(); }

// The cast only drops const for a reader that takes a plain entity pointer. The string comes back
// in the drawing's GBK bytes, so it can be compared with the role literals of this file.
std::string xdataOf(const OdDbEntity* entity, const char* application) {
    CString value;
    KpXData::GetEntXData(value, const_cast<OdDbEntity*>(entity), application);
    return value.GetString();
}

// Sets just the four fields the fixture varies; the rest of the component keeps what its
// constructor gave it.
LsComponent component(const char* blockName, const char* blockType, const char* model, const char* current) {
    LsComponent c;
    c.blockName = blockName;
    c.blockType = blockType;
    c.model = model;
    c.settingCurrent = current;
    return c;
}

// Opens every entity afresh on each call, so a reading reflects the drawing as it is now. Erased
// entities are left out, since a deleted circuit must not count as still standing.
std::vector<OdDbEntityPtr> modelSpace(OdDbDatabase* db) {
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        if (!e.isNull() && !e->isErased()) found.push_back(e);
    }
    return found;
}

// Values that would round to zero are set to 0.0 first: -0.00003 would otherwise print as
// "-0.0000" and differ from "0.0000" when the texts are compared.
std::string fixed(double v) {
    char text[64];
    snprintf(text, sizeof text, "%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
    return text;
}

// Serves both as typed coordinates and as a comparison key, so places are compared at four
// decimals. 12.5 and -3 give "12.5000,-3.0000", without a space, as the command line takes a
// point.
std::string point(double x, double y) { return fixed(x) + "," + fixed(y); }

// A left, baseline text is placed by its position; with any other justification the alignment
// point is the one that holds its place.
OdGePoint3d textPlace(const OdDbText* text) {
    const bool plain = text->horizontalMode() == OdDb::kTextLeft && text->verticalMode() == OdDb::kTextBase;
    return plain ? text->position() : text->alignmentPoint();
}

}  // namespace

// The initialisers follow the field order name, downward, groundLine, listForm. The static list is
// built once, so the returned reference stays valid for the whole run.
const std::vector<DiagramForm>& AllForms() {
    static const std::vector<DiagramForm> forms = {
        {"downward-labelled", true, true, false},
        {"rightward-labelled", false, true, false},
        {"downward-list", true, false, true},
        {"rightward-list", false, true, true},
    };
    return forms;
}

// The bus's length along the circuits, in spacings.
double busSpacings(const DiagramReading& r, double s) {
    // The bus runs along one axis, so one of the two differences is zero and the sum is its length
    // in either direction. From (0,0) to (0,-60) with s = 15 this gives 4; s must not be zero.
    return (std::fabs(r.busEnd.x - r.busStart.x) + std::fabs(r.busEnd.y - r.busStart.y)) / s;
}

// The middle of the incoming circuit along the circuits.
double incomingMiddle(const DiagramReading& r, bool downward) {
    const OdGePoint3d &a = r.incoming.minPoint(), &b = r.incoming.maxPoint();
    return downward ? (a.y + b.y) / 2 : (a.x + b.x) / 2;
}

// Compares absolute coordinates, so it also requires that the bus's start stayed where it was.
// With s = 10 and by = 2 a downward bus ends 20 lower and the incoming circuit's middle moves by
// -10 in y; a rightward one moves by +10 in x.
void ExpectResizedBy(const DiagramReading& before, const DiagramReading& after, const DiagramForm& form, double s,
                     int by) {
    EXPECT_NEAR(busSpacings(after, s), busSpacings(before, s) + by, 1e-9);
    EXPECT_NEAR(incomingMiddle(after, form.downward) - incomingMiddle(before, form.downward),
                (form.downward ? -0.5 : 0.5) * s * by, 1e-9);
    EXPECT_EQ(after.hasGround, form.groundLine);
    if (form.groundLine) {
        EXPECT_NEAR(form.downward ? before.groundEnd.y - after.groundEnd.y : after.groundEnd.x - before.groundEnd.x,
                    s * by, 1e-9);
    }
    if (!form.listForm) return;
    // A line across more or less for each circuit, and every line along
    // ends at the new end.
    EXPECT_EQ(after.tableLines, before.tableLines + by);
    // An empty list would let the loop below pass without checking anything. The assertion leaves
    // only this helper, and the calling test goes on.
    ASSERT_FALSE(after.tableEnds.empty());
    // Every end is measured from one old end, so the new ends must also agree with one another.
    // Downward ends move to smaller y, hence the swapped difference.
    for (double end : after.tableEnds)
        EXPECT_NEAR(form.downward ? before.tableEnds[0] - end : end - before.tableEnds[0], s * by, 1e-9);
}

// Walks the circuits found afterwards, so a circuit that has disappeared altogether is not
// reported here; tests see that in the reading's order. The first copy before the command is the
// measure for every copy after it.
void ExpectWholeCircuits(const DiagramReading& before, const DiagramReading& after) {
    EXPECT_EQ(joined(after.strays), "");
    for (const auto& [name, copies] : after.shapes) {
        // Stops before the iterator is used when the circuit is new. An entry in shapes holds at
        // least one count, because read() creates it only when it adds one, so element 0 exists.
        auto was = before.shapes.find(name);
        ASSERT_NE(was, before.shapes.end()) << name << " was not there before";
        for (size_t i = 0; i < copies.size(); ++i)
            EXPECT_EQ(copies[i], was->second[0]) << "the pieces of " << name << ", copy " << i + 1;
    }
}

// Empty slots after the first text keep their commas, as in "WL1,,WL2"; leading empty items add
// nothing, because the text is still empty when the next item comes.
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}

// Keeps the given order, so {3, 1} gives WL3, WL1. The names must match the numbers that
// drawDiagram formats, since readings are compared with them as text.
std::vector<std::string> circuits(std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (int n : numbers) names.push_back("WL" + std::to_string(n));
    return names;
}

// The order matters: the private tree is filled first, then the module's globals are pointed at
// it, then the session starts on the same root and the commands are mounted. When an assertion
// fails here the test body is skipped, but TearDown still runs.
void DiagramEditTest::SetUp() {
    root = vaelmor::testing::makeTempDir("suite");
    fs::create_directories(root + "arx");
    fs::copy(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt", root + "KpTxt", fs::copy_options::recursive);
    fs::create_directories(root + "Lib");
    fs::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/Lib/LTSys.dxf", root + "Lib/LTSys.dxf");

    // The module's resources are those of this program, into which its
    // objects are linked; its folders are the private tree's.
    DllMain(vaelmor::thisModule(), LS_DLL_PROCESS_ATTACH, nullptr);
    // These globals belong to the whole process and outlast the fixture, so each test sets them
    // anew for its own tree.
    LsModuleGlobals& g = lightsysGlobals;
    g.rootPath = windowsOf(root);
    g.txtPath = g.rootPath + "KpTxt\\";
    g.libPath = g.rootPath + "Lib\\";
    g.relativeLibPath = "Lib\\";
    g.lightingComponentLibrary = g.libPath + "LTSys.dwg";
    g.powerComponentLibrary = g.libPath + "LTSys.dwg";
    g.styleFile = g.txtPath + "lumq.syl";
    g.settingsFile = g.txtPath + "lightsys.ini";
    g.systemMode = kLsLightingMode;
    g.scaleRatio = 1.0;
    UseStyleTextFolder(g.txtPath);

    vaelmor::host::SessionOptions options;
    options.root = root;
    // Output is read back through the transcript by printed() instead.
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    // Pairs the export names of the module's command table with the functions linked into this
    // program. The typed command names are taken from that table, so the tests use the names the
    // module itself registers.
    static const std::pair<const char*, void (*)()> handlers[] = {
        {"Lumq_Tmbj", Lumq_Tmbj},
        {"Lumq_Tmbj_Add", Lumq_Tmbj_Add},
        {"Lumq_Tmbj_Del", Lumq_Tmbj_Del},
        {"Lumq_Tmbj_Copy", Lumq_Tmbj_Copy},
        {"Lumq_Tmbj_Replace", Lumq_Tmbj_Replace},
        {"Lumq_Tmbj_Move", Lumq_Tmbj_Move},
    };
    int mounted = 0;
    for (const LsCommandEntry& command : LsCommandTable())
        for (const auto& [exportName, handler] : handlers)
            if (std::string(command.handlerExport) == exportName) {
                vaelmor::host::addCommand(command.name, kLsCommandGroup, handler);
                ++mounted;
            }
    // Catches a handler whose export name no longer appears in the command table, which would
    // otherwise show up only as an unknown command later; an export listed twice fails as well.
    ASSERT_EQ(mounted, 6);
    vaelmor::ui::setStrictMessageBoxes(true);
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
    // Drops what the start of the session printed, so that counts of messages begin with the
    // test's own commands.
    clearPrinted();
}

// The palette goes while the session still exists. Strict boxes, queued actions, the style text
// folder and the scale ratio are process-wide, so they are put back to keep them from reaching the
// next test.
void DiagramEditTest::TearDown() {
    if (KpDlgLumqETmbj* open = KpDlgLumqETmbj::Current()) open->DestroyWindow();
    vaelmor::ui::setStrictMessageBoxes(false);
    vaelmor::ui::clearQueuedActions();
    vaelmor::host::endSession();
    UseStyleTextFolder("");
    lightsysGlobals.scaleRatio = 1.0;
}

// Test literals are GBK while the host takes UTF-8; printed() makes the opposite conversion, so
// tests can search the output with the same literals.
bool DiagramEditTest::run(const std::string& gbkScript) {
    return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbkScript));
}

std::string DiagramEditTest::printed() const { return vaelmor::utf8ToGbk(vaelmor::host::transcript()); }

// Counts matches that do not overlap: "aa" occurs twice in "aaaa". The text must not be empty,
// since the search moves on by its length.
int DiagramEditTest::timesShown(const std::string& gbk) const {
    const std::string text = printed();
    int n = 0;
    for (size_t at = text.find(gbk); at != std::string::npos; at = text.find(gbk, at + gbk.size())) ++n;
    return n;
}

void DiagramEditTest::clearPrinted() { vaelmor::host::clearTranscript(); }

// Both list forms start from the one list style, and direction and ground line are then set from
// the form, so the rightward list is that style turned. The read is checked with EXPECT because
// ASSERT cannot be used in a function that returns a value.
KpStLumqStyle DiagramEditTest::styleOf(const DiagramForm& form) const {
    KpStLumqStyle style;
    style.styleFile = lightsysGlobals.styleFile;
    const char* name = form.listForm ? "横排列表" : form.downward ? "横排标注" : "竖排标注";
    EXPECT_EQ(style.ReadFromFile(name), 1) << name;
    style.drawDirection = form.downward ? 1 : 0;
    style.drawGroundLine = form.groundLine ? 1 : 0;
    // Rightward circuits need the room of the shipped rightward style for
    // their symbols' labels, in the list form as well.
    if (!form.downward) style.circuitSpacing = 15.0;
    return style;
}

void DiagramEditTest::setScales(double plot, double condition) {
    KpDwgInfo info(db);
    info.Save(plot, condition, db);
    // Computed from what the drawing now holds instead of from the arguments, so the assertion
    // below also proves that both scales were stored. A plot scale of 100 with a condition scale
    // of 50 gives 2.
    lightsysGlobals.scaleRatio = KpScale::GetDrawScale(db) / KpScale::GetArchScale(db);
    ASSERT_DOUBLE_EQ(lightsysGlobals.scaleRatio, plot / condition);
}

// Fills a box, has the engine draw it, then reads the drawing back to tag the entities. The tags
// travel with the entities when a command copies them, which is how read() recognises a circuit
// after an edit.
std::string DiagramEditTest::drawDiagram(const DiagramForm& form, int count, OdGePoint3d base, const char* boxNumber) {
    LsDistBox box;
    box.schemeName = "编辑样例";
    box.boxNumber = boxNumber;
    box.saveFlag = 0;
    box.style = styleOf(form);
    box.styleName = box.style.styleName;
    box.mainCircuit.phase = "L1L2L3";
    box.mainCircuit.components.Add(component("LHA1", "自动开关", "C65N", "32"));
    // Phases go round in threes, so WL4 is on L1 again.
    const char* phases[] = {"L1", "L2", "L3"};
    double total = 0.0;
    for (int i = 0; i < count; ++i) {
        LsCircuit c;
        c.number.Format("WL%d", i + 1);
        c.load.Format("%d", 800 + 100 * i);
        // Sums the same loads the circuits show, so the box's total agrees with them: three
        // circuits give 800 + 900 + 1000, written as 2700.00.
        total += 800 + 100 * i;
        // Circuit 1's label reaches into circuit 2's band when its texts
        // stand in a column beside a rightward circuit.
        c.wireType = i == 0 ? "BV-450/750V" : "BV-450";
        c.wireSize = "3x2.5";
        c.conduitMaterial = "SC焊接钢管";
        c.conduitSize = "15";
        c.laying = "WC暗敷";
        c.phase = phases[i % 3];
        c.use = "照明";
        c.demandFactor = "0.8";
        c.cosPhi = "0.9";
        c.components.Add(component("LHA1", "自动开关", "C65N", "16"));
        if (i == 2) c.components.Add(component("LHB1", "漏电开关", "C65N", "16"));
        box.circuits.Add(c);
    }
    box.load.Format("%.2f", total);
    box.averageCos = "0.9";

    lightsysGlobals.drawingBox = box;
    LsDrawnBox drawn(box);
    OdDbObjectIdArray ids;
    EXPECT_EQ(drawn.DrawDiagram(ids, drawn.style, base, nullptr, db), 0) << form.name;
    // The stamp is the key by which all later readings find this diagram's entities, even with
    // several diagrams in one drawing.
    const std::string stamp = drawn.creationStamp.GetString();

    // Each entity of a row learns its circuit's number: the rows come in
    // the drawn list one after the other, each starting with the wire that
    // leaves the bus; a table text stands in its circuit's slot.
    const double s = spacingOf(stamp);
    // Taken before any tag exists, so only its bus start is used here; its order and strays mean
    // nothing yet.
    const DiagramReading bus = read(stamp);
    // Slot n has its point at (n - 0.5) spacings, so this gives n back: with s = 15, 22.5 / 15 +
    // 0.5 = 2. A place between slot points goes to the slot whose band holds it, here 15 up to 30
    // for slot 2.
    auto slotAlong = [&](double along) { return (int)std::lround(along / s + 0.5); };
    // Distance from the bus's start in the direction of the circuits, positive for y going down or
    // x going right.
    auto alongOf = [&](const OdGePoint3d& p) { return form.downward ? bus.busStart.y - p.y : p.x - bus.busStart.x; };
    auto onBus = [&](const OdGePoint3d& p) {
        return form.downward ? std::fabs(p.x - bus.busStart.x) < 1e-9 : std::fabs(p.y - bus.busStart.y) < 1e-9;
    };
    auto slotPoint = [&](int slot) {
        return form.downward ? OdGePoint3d(bus.busStart.x, bus.busStart.y - (slot - 0.5) * s, 0)
                             : OdGePoint3d(bus.busStart.x + (slot - 0.5) * s, bus.busStart.y, 0);
    };
    // The place is stored relative to the slot point, not absolutely, so it stays true when the
    // circuit is moved or copied to another slot. With the slot point at (0,-22.5), a corner at
    // (3,-24) gives "3.0000,-1.5000". Slot 0 or an entity without extents leaves no tag.
    auto tag = [&](const OdDbObjectId& id, OdDbEntity* e, int slot) {
        OdGeExtents3d box;
        if (slot < 1 || e->getGeomExtents(box) != eOk) return;
        const OdGePoint3d origin = slotPoint(slot);
        KpXData::SetEntXData(id, kCircuitTag, CString("WL") + std::to_string(slot).c_str());
        KpXData::SetEntXData(id, kPlaceTag,
                             point(box.minPoint().x - origin.x, box.minPoint().y - origin.y).c_str());
    };
    // Carries the circuit from one entity to the next; 0 until the first wire that leaves the bus,
    // so nothing before it is tagged.
    int current = 0;
    for (const OdDbObjectId& id : ids) {
        OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
        if (e.isNull()) continue;
        const std::string role = xdataOf(e.get(), "类型");
        if (role == "回路") {
            OdDbPolylinePtr wire = OdDbPolyline::cast(e);
            OdGePoint3d p;
            // The comma operator fills p before it is tested. A wire piece that starts away from
            // the bus belongs to the circuit already begun and leaves the number as it is.
            if (!wire.isNull() && (wire->getPointAt(0, p), onBus(p))) current = slotAlong(alongOf(p));
            tag(id, e.get(), current);
        } else if (role == "回路文字") {
            tag(id, e.get(), current);
        } else if (role == "表格文字") {
            OdDbTextPtr text = OdDbText::cast(e);
            // Uses the text's own place instead of the running number, because the table texts are
            // not tied to the row drawn before them.
            if (!text.isNull()) tag(id, e.get(), slotAlong(alongOf(textPlace(text.get()))));
        }
    }
    return stamp;
}

// The pointer is fetched again because the old one belongs to the drawing that was replaced;
// stamps from before are no longer found through db. The ratio is a global and would otherwise
// keep the old drawing's value.
void DiagramEditTest::newDrawing() {
    ASSERT_TRUE(run("NEW\n"));
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
    lightsysGlobals.scaleRatio = 1.0;
}

// The script opens the palette, and the check on Current() tells a command that merely ran from
// one that left the window open.
void DiagramEditTest::openPalette() {
    ASSERT_TRUE(run("LUMQ_TMBJ\n@window 129\n"));
    ASSERT_NE(KpDlgLumqETmbj::Current(), nullptr);
}

// The bus stores its spacing unscaled, so it is multiplied by the scales of the drawing it is read
// from, not by the global ratio, which may belong to another drawing. A stored 15 at scales 100
// and 50 gives 30. The result is 0 when no bus has the stamp.
double DiagramEditTest::spacingOf(const std::string& stamp, OdDbDatabase* drawing) const {
    OdDbDatabase* from = drawing ? drawing : db;
    for (const OdDbEntityPtr& e : modelSpace(from))
        if (xdataOf(e.get(), "照明系统") == stamp && xdataOf(e.get(), "类型") == "中间线")
            return std::atof(xdataOf(e.get(), "回路间距").c_str()) * KpScale::GetDrawScale(from) /
                   KpScale::GetArchScale(from);
    return 0.0;
}

// Works in three passes over the diagram's entities, each needing the one before: bus and
// direction first, then wires assigned to slots, then every tagged piece checked against the slots
// its circuit's wires hold.
DiagramReading DiagramEditTest::read(const std::string& stamp, OdDbDatabase* drawing) const {
    OdDbDatabase* from = drawing ? drawing : db;
    DiagramReading r;
    // Starts inside out, so the first entity added sets both corners.
    r.incoming = OdGeExtents3d(OdGePoint3d(1e20, 1e20, 0), OdGePoint3d(-1e20, -1e20, 0));
    const double s = spacingOf(stamp, from);
    // Set when the pass below meets the bus. The table lines in the same pass already depend on
    // it, so the bus has to come before them in model space.
    bool downward = true;
    std::vector<OdDbEntityPtr> mine;
    for (const OdDbEntityPtr& e : modelSpace(from))
        if (xdataOf(e.get(), "照明系统") == stamp) mine.push_back(e);
    for (const OdDbEntityPtr& e : mine) {
        const std::string role = xdataOf(e.get(), "类型");
        if (role == "中间线") {
            OdDbPolylinePtr bus = OdDbPolyline::cast(e);
            bus->getPointAt(0, r.busStart);
            bus->getPointAt(1, r.busEnd);
            downward = xdataOf(e.get(), "绘制方向") == "1";
        } else if (role == "接地线") {
            r.hasGround = true;
            r.groundEnd = OdDbLine::cast(e)->endPoint();
        } else if (role == "前端回路") {
            OdGeExtents3d box;
            if (e->getGeomExtents(box) == eOk) r.incoming.addExt(box);
        } else if (role == "表格" || role == "表格分隔线") {
            ++r.tableLines;
            OdDbLinePtr line = OdDbLine::cast(e);
            // Which of the two line roles runs along the circuits depends on the direction. Only
            // those lines give an end; the others just add to the count.
            if (!line.isNull() && role == (downward ? "表格分隔线" : "表格"))
                r.tableEnds.push_back(downward ? line->endPoint().y : line->endPoint().x);
        }
    }
    // Without a bus there are no slots, and the divisions below would be by zero; order stays
    // empty.
    if (s <= 0) return r;
    auto alongOf = [&](const OdGePoint3d& p) { return downward ? r.busStart.y - p.y : p.x - r.busStart.x; };
    const double length = downward ? r.busStart.y - r.busEnd.y : r.busEnd.x - r.busStart.x;
    // One entry for each whole spacing of the bus: 45 at s = 15 gives 3. A bus running the wrong
    // way has a negative length and gives no slots.
    r.order.assign((size_t)std::max(0L, std::lround(length / s)), "");
    std::map<std::string, std::vector<int>> slotsOfCircuit;
    for (const OdDbEntityPtr& e : mine) {
        OdDbPolylinePtr wire = OdDbPolyline::cast(e);
        if (wire.isNull() || xdataOf(e.get(), "类型") != "回路") continue;
        const std::string name = xdataOf(e.get(), kCircuitTag);
        ++r.wireCount;
        OdGePoint3d p;
        wire->getPointAt(0, p);
        const double along = alongOf(p);
        const int slot = (int)std::lround(along / s + 0.5);
        // The tolerance follows the spacing, so it holds at any scale. With s = 15 a wire at 25
        // rounds to slot 2, whose point is 22.5, and is reported, yet still takes its place in the
        // order.
        if (std::fabs(along - (slot - 0.5) * s) > 1e-6 * s) r.strays.push_back(name + " wire off its slot point");
        // Such a wire is not recorded for its circuit, so its texts and symbols are reported as
        // strays too, unless they fit another wire of the same circuit.
        if (slot < 1 || slot > (int)r.order.size()) {
            r.strays.push_back(name + " wire beyond the bus, slot " + std::to_string(slot));
            continue;
        }
        std::string& at = r.order[(size_t)slot - 1];
        // Several wire pieces of one circuit share a slot without conflict. Once the slot is "?"
        // it stays so, as no circuit has that name.
        if (at.empty()) at = name;
        else if (at != name) at = "?";
        // Adds an entry for each wire piece, so a slot can appear more than once.
        slotsOfCircuit[name].push_back(slot);
    }
    // Each piece of a circuit must stand where it stood beside its wire when
    // drawn, beside one of the wires of its circuit on the bus now; the
    // pieces are counted per copy of the circuit.
    std::map<std::pair<std::string, int>, int> pieces;
    for (const OdDbEntityPtr& e : mine) {
        const std::string role = xdataOf(e.get(), "类型");
        if (role != "回路" && role != "回路文字" && role != "表格文字") continue;
        const std::string name = xdataOf(e.get(), kCircuitTag), place = xdataOf(e.get(), kPlaceTag);
        OdGeExtents3d box;
        if (e->getGeomExtents(box) != eOk) continue;
        // The role is converted because this text goes into test messages, while the comparisons
        // above need the GBK form.
        const std::string where = vaelmor::gbkToUtf8(role) + " of " + (name.empty() ? "no circuit" : name) + " at " +
                                  point(box.minPoint().x, box.minPoint().y);
        auto wires = slotsOfCircuit.find(name);
        if (wires == slotsOfCircuit.end()) {
            r.strays.push_back(where + ", its circuit's wire gone");
            continue;
        }
        int found = 0;
        // A copied circuit has wires in several slots, and its pieces carry identical tags, so
        // each slot is tried until the relative place fits. Repeated slots do no harm, since a
        // piece is counted once after the loop; 0 can mean "none" because slots start at 1.
        for (int slot : wires->second) {
            const OdGePoint3d origin = downward ? OdGePoint3d(r.busStart.x, r.busStart.y - (slot - 0.5) * s, 0)
                                                : OdGePoint3d(r.busStart.x + (slot - 0.5) * s, r.busStart.y, 0);
            if (point(box.minPoint().x - origin.x, box.minPoint().y - origin.y) == place) found = slot;
        }
        if (found == 0) r.strays.push_back(where + ", off every wire of its circuit");
        else ++pieces[{name, found}];
    }
    // The map is ordered by name and then by slot, so each circuit's counts are added in the order
    // of its copies along the bus.
    for (const auto& [key, n] : pieces) r.shapes[key.first].push_back(n);
    std::sort(r.tableEnds.begin(), r.tableEnds.end());
    return r;
}

// Gives one number for each wire piece, taken at its first vertex, so a wire shifted away from the
// bus shows up even when its slot is unchanged.
std::map<std::string, std::vector<double>> DiagramEditTest::acrossOf(const std::string& stamp) const {
    const DiagramReading r = read(stamp);
    // An upright bus has the same x at both ends; the direction is taken from the geometry, as the
    // reading does not carry it.
    const bool downward = std::fabs(r.busStart.x - r.busEnd.x) < 1e-9;
    std::map<std::string, std::vector<double>> places;
    for (const OdDbEntityPtr& e : modelSpace(db)) {
        OdDbPolylinePtr wire = OdDbPolyline::cast(e);
        if (wire.isNull() || xdataOf(e.get(), "照明系统") != stamp || xdataOf(e.get(), "类型") != "回路") continue;
        OdGePoint3d p;
        wire->getPointAt(0, p);
        places[xdataOf(e.get(), kCircuitTag)].push_back(downward ? p.x : p.y);
    }
    // Sorted so that lists from before and after a command compare equal whatever order the
    // entities have in model space.
    for (auto& [name, list] : places) std::sort(list.begin(), list.end());
    return places;
}

// The lead keeps the point off the bus itself and grows with the scale ratio. With the bus
// starting at the origin, s = 15 and ratio 1, slot 2 gives "3.0000,-22.5000" downward and
// "22.5000,-3.0000" rightward, where the wires run down from the bus.
std::string DiagramEditTest::onWire(const std::string& stamp, int slot) const {
    const DiagramReading r = read(stamp);
    const double s = spacingOf(stamp), lead = 3.0 * lightsysGlobals.scaleRatio;
    const bool downward = std::fabs(r.busStart.x - r.busEnd.x) < 1e-9;
    if (downward) return point(r.busStart.x + lead, r.busStart.y - (slot - 0.5) * s);
    return point(r.busStart.x + (slot - 0.5) * s, r.busStart.y - lead);
}

// The slot may be a fraction: with s = 15, slot 2.5 lies 30 from the bus's start, on the border
// between slots 2 and 3, and slot 0.5 is the start itself.
std::string DiagramEditTest::atSlot(const std::string& stamp, double slot) const {
    const DiagramReading r = read(stamp);
    const double s = spacingOf(stamp);
    const bool downward = std::fabs(r.busStart.x - r.busEnd.x) < 1e-9;
    if (downward) return point(r.busStart.x, r.busStart.y - (slot - 0.5) * s);
    return point(r.busStart.x + (slot - 0.5) * s, r.busStart.y);
}

std::vector<std::string> DiagramEditTest::snapshot() const {
    std::vector<std::string> prints;
    for (const OdDbEntityPtr& e : modelSpace(db)) {
        OdGeExtents3d box;
        // The result is not tested: an entity without extents still adds a line, made from the
        // box's initial values, so its appearing or vanishing changes the fingerprint.
        e->getGeomExtents(box);
        prints.push_back(xdataOf(e.get(), "类型") + " " + KpGlb::TransToCStr(e->isA()->name()).GetString() + " " +
                         point(box.minPoint().x, box.minPoint().y) + " " + point(box.maxPoint().x, box.maxPoint().y));
    }
    // Equal lines are kept, so a second entity exactly on top of another is noticed as well.
    std::sort(prints.begin(), prints.end());
    return prints;
}

int DiagramEditTest::entitiesOf(const std::string& stamp) const {
    int n = 0;
    for (const OdDbEntityPtr& e : modelSpace(db))
        if (xdataOf(e.get(), "照明系统") == stamp) ++n;
    return n;
}

std::string DiagramEditTest::saveAndPicture(const std::string& name, const std::string& stamp) {
    const std::string dir = vaelmor::testing::processDir() + "pictures/";
    fs::create_directories(dir);
    const std::string dxf = dir + name + ".dxf";
    std::string zoom = "ZOOM E\n";
    if (!stamp.empty()) {
        OdGeExtents3d all(OdGePoint3d(1e20, 1e20, 0), OdGePoint3d(-1e20, -1e20, 0));
        for (const OdDbEntityPtr& e : modelSpace(db)) {
            OdGeExtents3d box;
            if (xdataOf(e.get(), "照明系统") == stamp && e->getGeomExtents(box) == eOk) all.addExt(box);
        }
        const OdGePoint3d &a = all.minPoint(), &b = all.maxPoint();
        // A tenth of the longer side on all four sides: a diagram 100 wide and 40 high gets a
        // margin of 10.
        const double margin = 0.1 * std::max(b.x - a.x, b.y - a.y);
        zoom = "ZOOM W " + point(a.x - margin, a.y - margin) + " " + point(b.x + margin, b.y + margin) + "\n";
    }
    // The zoom has to come first, since the picture shows the current view. On failure the
    // transcript is added to the message.
    EXPECT_TRUE(run(zoom + "PNG " + dir + name + ".png\nSAVEAS " + dxf + "\n")) << printed();
    vaelmor::testing::expectLibreCadPicture(dxf, dir + name + "-librecad.png");
    return dxf;
}

std::string DiagramEditTest::auditFailure(const std::string& dxf) {
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (audit.empty()) {
        // A missing tool counts as a pass, so the notice is the only sign that nothing was
        // checked.
        printf("dxf-audit is not on this machine: %s was not audited\n", dxf.c_str());
        return "";
    }
    std::string out;
    const int status = vaelmor::testing::runCommand(audit + " '" + dxf + "'", &out);
    // Both the exit status and the report must agree. The space before the 0 matters: without it
    // "10 errors" would match too.
    return status == 0 && out.find(" 0 errors") != std::string::npos ? "" : out;
}
