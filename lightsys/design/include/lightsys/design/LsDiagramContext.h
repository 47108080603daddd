// LsDiagramContext: everything the diagram engine reads besides the box
// and its drawing style, resolved once by the command or dialog that draws
// (ResolveDiagramContext) - the scale ratio, the system mode, the demand
// factor switch, the drawing that holds the component symbols, the layer
// standard and block-to-layer map as they stood, the table style of the
// list form - and handed to the engine as it is. The engine reads nothing
// else: no module state, no setting, no file of the standard in the middle
// of a drawing.
#pragma once

#include <afx.h>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "KpStBlockLayerArray.h"
#include "KpStLayerArray.h"
#include "KpStLayerParam.h"
#include "OdArray.h"
#include "styledesk/records/LsTableStyle.h"

// The layer standard and the block-to-layer map, read once. A layer is
// taken by meaning as the module's layer setup takes it: found in the
// drawing by its name, or created there from its record when missing.
class LsDiagramLayers {
public:
    // The record of the meaning; 1 when the standard has one.
    int Record(KpStLayerParam& record, const char* meaning) const;
    // The layer of the meaning in the database, created when missing; the
    // null id when the standard has no such meaning or the drawing cannot
    // hold the layer.
    OdDbObjectId Layer(OdDbDatabase* db, const char* meaning) const;
    // The layer the block-to-layer map gives a block name (its entry of the
    // longest prefix, never the empty one). 1 when the layer is there.
    int BlockLayer(OdDbObjectId& layer, const CString& blockName, OdDbDatabase* db) const;

    mutable KpStLayerArray standard;  // "KpgjSetLayer.txt" as read; lookups leave it as it is
    KpStBlockLayerArray blockMap;     // "BlockLayerSetup.txt" as read
    int language = 0;                 // 1: layers take the standard's second name (USERI1 as it stood)
};

struct LsDiagramContext {
    double scaleRatio = 1.0;    // plot scale / condition-drawing scale: every length and text height
    int systemMode = 0;         // kLsPowerMode: load labels show the use's number, three phases no phase
    bool demandFactors = true;  // false: the summary's Pjs and Ijs count every demand factor as 1
    CString componentLibrary;   // the drawing the component symbols are copied from
    CString relativeLibPath;    // the library folder as the bus record names it ("Lib\")
    LsDiagramLayers layers;     // where each kind of entity goes
    LsTableStyle tableStyle;    // the table of the list form (绘制方式 0): which data, how wide
    // The drawing the host shows: an annotation gives its text style
    // Standard the big font hzdx.shx (none: no style is touched).
    OdDbDatabase* shownDrawing = nullptr;
};

// What the engine drew: its result (0, else the code of the part that
// failed, after which nothing of the diagram stays), the ids of what it
// made in creation order, and the circuit text column it laid the rows'
// labels on, once it got as far as the rows (columnLaidOut).
struct LsDrawnDiagram {
    int result = 0;
    OdDbObjectIdArray ids;
    bool columnLaidOut = false;
    double circuitTextColumn = 0.0;
};
