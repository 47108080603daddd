// The plan labels of the allocation palette: the label text composed from
// a plan-label style's content and a device's numbers, and what one
// assignment run reads once for all its labels.
#pragma once

#include <afx.h>

#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdArray.h"
#include "lightsys/model/entity_box_grid.h"
#include "lightsys/model/plan_device.h"

// The label text of a content ("配电箱编号#-#回路编号#<<<AB>>>#"): the box
// number, circuit number and phase for their items, a blank for "空格",
// the text of a fixed "<<<...>>>", the marks , _ / ; - ( ) as they are.
// Anything else (an empty piece, "固定文本" left by a cancelled fixed
// text) adds nothing.
CString ComposePlanLabelText(const CString& content, const CString& boxNumber, const CString& circuitNumber,
                             const CString& phase);

// What the labels of one assignment run share, read once: the style, the
// label layer and text style, the labels among the selection by device,
// and the boxes of the selection for placing new labels.
struct PlanLabelRun {
    bool styleRead = false;       // the palette's style has been loaded for this run
    int styleLoaded = 0;          // what loading it gave
    bool layerRead = false;
    OdDbObjectId labelLayer;      // the layer of new labels
    bool textStyleRead = false;
    OdDbObjectId textStyle;       // the drawing's current text style
    PlanLabelIndex selectedLabels;
    EntityBoxGrid selectedBoxes;  // built when the first new label is placed
};
