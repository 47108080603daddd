// The drawing context of the module's diagrams, resolved once per drawing
// by the commands that draw: what the diagram engine reads besides the box
// and its style (LsDiagramContext.h), taken from the module's state and
// the install's files.
#pragma once

#include "lightsys/design/LsDiagramContext.h"
#include "styledesk/records/KpStLumqStyle.h"

// The module's scale ratio, system mode, demand factor switch and relative
// library folder, the component library of the mode, the layer standard,
// block-to-layer map and layer language of the install as they are now,
// and, for a style of the list form, the table style it names, read now
// from its file. No style: no table.
LsDiagramContext ResolveDiagramContext(const KpStLumqStyle* style = nullptr);
