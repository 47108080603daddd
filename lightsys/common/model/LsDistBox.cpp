// The box model: components, circuits, boxes and the layout record of a
// drawn diagram. The box record itself is in scheme_file.cpp.
#include "lightsys/model/LsDistBox.h"

#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/LsDiagramLayout.h"

#include <type_traits>

// The boxes of a system and their circuits grow into arrays one by one:
// they move to the new room whole, and a change that made them copy there
// (a member that cannot move) is caught here.
static_assert(std::is_nothrow_move_constructible_v<LsComponent> && std::is_nothrow_move_constructible_v<LsCircuit> &&
              std::is_nothrow_move_constructible_v<LsDistBox>);

LsComponent::~LsComponent() = default;

LsCircuit::LsCircuit() { components.SetSize(0, 2); }

LsCircuit::LsCircuit(const LsCircuit& other) : LsCircuit() { *this = other; }

LsCircuit& LsCircuit::operator=(const LsCircuit& other) {
    if (this == &other) return *this;
    number = other.number;
    load = other.load;
    wireType = other.wireType;
    wireSize = other.wireSize;
    conduitMaterial = other.conduitMaterial;
    conduitSize = other.conduitSize;
    laying = other.laying;
    phase = other.phase;
    use = other.use;
    components.RemoveAll();
    components.Append(other.components);
    demandFactor = other.demandFactor;
    cosPhi = other.cosPhi;
    current = other.current;
    return *this;
}

LsCircuit::~LsCircuit() { components.RemoveAll(); }

LsDistBox::LsDistBox() : schemeFile(lightsysGlobals.rootPath), saveFlag(1) { circuits.SetSize(0, 2); }

LsDistBox::LsDistBox(const LsDistBox& other) : LsDistBox() { *this = other; }

LsDistBox& LsDistBox::operator=(const LsDistBox& other) {
    if (this == &other) return *this;
    schemeFile = other.schemeFile;
    libraryDrawing = other.libraryDrawing;
    schemeName = other.schemeName;
    styleName = other.styleName;
    saveFlag = other.saveFlag;
    settingCurrent = other.settingCurrent;
    boxNumber = other.boxNumber;
    load = other.load;
    averageCos = other.averageCos;
    mainCircuit = other.mainCircuit;
    circuits.RemoveAll();
    circuits.Append(other.circuits);
    style = other.style;
    return *this;
}

LsDistBox::~LsDistBox() = default;

int LsDistBox::ReadStyle() { return style.ReadFromFile(styleName); }

void LsDistBox::ResetRecord() {
    libraryDrawing.Empty();
    schemeName.Empty();
    styleName.Empty();
    settingCurrent.Empty();
    boxNumber.Empty();
    load.Empty();
    averageCos.Empty();
    mainCircuit.components.RemoveAll();
    circuits.RemoveAll();
}


LsDiagramLayout::LsDiagramLayout()
    : tableSwitch(1),
      drawDirection(1),
      groundLine(1),
      circuitSpacing(10.0),
      componentSpacing(3.0),
      incomingLength(15.0),
      outgoingLength(60.0),
      circuitIndex(1),
      basePoint(OdGePoint3d::kOrigin),
      drawingScale(1.0),
      busStart(0.0, 0.0) {}

LsDiagramLayout::~LsDiagramLayout() = default;
