// What the diagram-editing tests share: a host session in the test process
// with the module's commands mounted as the module mounts them and an
// install tree of its own; a small builder that has the layout engine draw
// a box of numbered circuits in one of the shipped forms (downward or
// rightward, with or without ground line, labelled or as a list); and a
// reading of the drawing: which circuit stands in which slot of the bus,
// read from the wires (each circuit's wires carry a test tag with its
// number, which copies keep), where the circuits' number texts stand, and
// the bus, ground line, incoming circuit and table lines.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GeExtents3d.h"
#include "GePoint3d.h"
#include "styledesk/records/KpStLumqStyle.h"

// One drawing form of the tests.
struct DiagramForm {
    const char* name;   // for messages and picture names
    bool downward;      // 绘制方向 1: circuits down a vertical bus
    bool groundLine;    // 绘制接地线
    bool listForm;      // 绘制方式 0: the circuit data as a table
};

// The four forms: 横排标注, 竖排标注 (both with ground line), and the list
// form 横排列表 downward without ground line and rightward with one.
const std::vector<DiagramForm>& AllForms();

// Where a diagram's circuits stand, read from the drawing.
struct DiagramReading {
    std::vector<std::string> order;     // the circuit number of each slot (slot 1 first); "?" for two in one, "" for none
    std::vector<std::string> strays;    // what is out of place: wires off a slot point, pieces without their wire
    // The number of pieces of each copy of a circuit on the bus (in the
    // order of their slots), by circuit number; a piece counts where it
    // stands beside its wire as it did when drawn.
    std::map<std::string, std::vector<int>> shapes;
    int wireCount = 0;                  // wire pieces of the circuits
    OdGePoint3d busStart, busEnd;       // V0 and V1
    bool hasGround = false;
    OdGePoint3d groundEnd;
    OdGeExtents3d incoming;             // the incoming circuit's entities
    int tableLines = 0;                 // 表格 and 表格分隔线
    std::vector<double> tableEnds;      // the coordinate along of each line's end that runs along the circuits
};

class DiagramEditTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs command-line and "@" lines (GBK); false when something failed.
    bool run(const std::string& gbkScript);
    std::string printed() const;
    bool shows(const std::string& gbk) const { return printed().find(gbk) != std::string::npos; }
    int timesShown(const std::string& gbk) const;
    void clearPrinted();

    // The style of a form, as the shipped style file holds it.
    KpStLumqStyle styleOf(const DiagramForm& form) const;
    // The plot and condition-drawing scales of the drawing; the engine's
    // scale ratio follows.
    void setScales(double plot, double condition);
    // Draws a box of circuits WL1 ... WLn (circuit 3 with a residual-current
    // breaker more than the others) at the base point and tags each wire
    // with its circuit's number; the diagram's stamp.
    std::string drawDiagram(const DiagramForm& form, int circuits, OdGePoint3d base = OdGePoint3d::kOrigin,
                            const char* boxNumber = "AL1");
    // A new drawing takes the place of the current one (the palette stays
    // open); its scales are 1.
    void newDrawing();
    // Opens the palette.
    void openPalette();

    // The reading of the diagram of the stamp, in the session's drawing or
    // in another one (a drawing read back).
    DiagramReading read(const std::string& stamp, OdDbDatabase* drawing = nullptr) const;
    // Each circuit's wires' place across the circuits (x of a downward
    // diagram, y of a rightward one), by circuit number, sorted.
    std::map<std::string, std::vector<double>> acrossOf(const std::string& stamp) const;
    // A point on the first wire of the circuit in the slot, a few units
    // from the bus, as typed ("x,y").
    std::string onWire(const std::string& stamp, int slot) const;
    // The slot point of a slot, moved by a fraction of a spacing along the
    // circuits (negative: towards the bus's start), as typed.
    std::string atSlot(const std::string& stamp, double slot) const;
    // A fingerprint of everything in model space (role, class, extents),
    // sorted, to compare a drawing before and after a command.
    std::vector<std::string> snapshot() const;
    // The number of model-space entities with the diagram stamp.
    int entitiesOf(const std::string& stamp) const;

    // Saves the drawing as DXF (and our picture and LibreCAD's beside it
    // when the tool is here) into the folder of the tests' pictures; the path.
    // With a stamp the pictures show that diagram, else the whole drawing.
    std::string saveAndPicture(const std::string& name, const std::string& stamp = "");
    // "" when the DXF client's audit passes (or the tool is absent).
    static std::string auditFailure(const std::string& dxf);

    std::string root;   // the install tree (Linux, final "/")
    OdDbDatabase* db = nullptr;
    double spacingOf(const std::string& stamp, OdDbDatabase* drawing = nullptr) const;
};

// Every circuit of the reading after is whole: nothing stands out of place,
// and each copy of a circuit has as many pieces as the circuit had before.
void ExpectWholeCircuits(const DiagramReading& before, const DiagramReading& after);

// What holds of a diagram that grew (or, negative, shrank) by a number of
// circuits: the bus that many spacings longer, the incoming circuit at its
// middle, the ground line's end and the table's lines along as far on, and
// a line across more for each circuit.
void ExpectResizedBy(const DiagramReading& before, const DiagramReading& after, const DiagramForm& form, double s,
                     int by);
// The bus's length in spacings.
double busSpacings(const DiagramReading& r, double s);
// The incoming circuit's middle along the circuits.
double incomingMiddle(const DiagramReading& r, bool downward);

// "WL1,WL2,..." of a reading's order, for messages.
std::string joined(const std::vector<std::string>& items);
// {"WL1", "WL2", ...} from numbers.
std::vector<std::string> circuits(std::initializer_list<int> numbers);
