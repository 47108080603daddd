// The module's drawing context, and the engine's routines as the rest of
// the module and its tests call them: each resolves the context of the
// module's current drawing and hands it to the engine.
#include "diagram_context.h"

#include "KpLayerSetup.h"
#include "LsDrawnCircuit.h"
#include "LsDrawnComponent.h"
#include "diagram_labels.h"
#include "diagram_symbols.h"
#include "diagram_texts.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/design/LsDrawnBox.h"
#include "odre.h"

LsDiagramContext ResolveDiagramContext(const KpStLumqStyle* style) {
    const LsModuleGlobals& g = lightsysGlobals;
    LsDiagramContext context;
    context.scaleRatio = g.scaleRatio;
    context.systemMode = g.systemMode;
    context.demandFactors = g.demandFactorSwitch != 0;
    context.componentLibrary = GetModeLibraryPath(0);
    context.relativeLibPath = g.relativeLibPath;
    context.shownDrawing = odreGetDatabase();
    KpLayerSetup::LoadLayerStandard(context.layers.standard, context.layers.blockMap, g.rootPath);
    context.layers.language = KpLayerSetup::GetLanguage();
    if (style && !style->drawMode) {
        // The style's own table style names the file it is read from.
        context.tableStyle = style->tableStyle;
        context.tableStyle.Load(style->tableStyleName);
    }
    return context;
}

int LsDrawnBox::DrawDiagram(OdDbObjectIdArray& ids, KpStLumqStyle& style, OdGePoint3d base,
                            OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    const LsDiagramContext context = ResolveDiagramContext(&style);
    const LsDrawnDiagram drawn = DrawDiagram(context, style, base, owner, db);
    // The rows of the last diagram were laid out on this column, and the
    // style holds the table style its table was drawn with.
    if (drawn.columnLaidOut) lightsysGlobals.circuitTextColumn = drawn.circuitTextColumn;
    if (drawn.result == 0 && !style.drawMode) style.tableStyle = context.tableStyle;
    ids.append(drawn.ids);
    return drawn.result;
}

int LsDrawnCircuit::DrawIncoming(OdDbObjectIdArray& ids, OdGePoint3d& end, const KpStLumqStyle& style,
                                 OdGePoint3d start, OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    return DrawIncoming(ResolveDiagramContext(), ids, end, style, start, owner, db);
}

int LsDrawnComponent::Draw(OdDbObjectIdArray& ids, OdGePoint3d& end, const KpStLumqStyle& style,
                           OdGePoint3d insertion, OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    return Draw(ResolveDiagramContext(), ids, end, style, insertion, owner, db);
}

int LsDrawnComponent::CreateLabelText(OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d position,
                                      OdDbBlockTableRecord* owner, OdDbDatabase* db) const {
    return CreateLabelText(ResolveDiagramContext(), id, style, position, owner, db);
}

CString LsCircuit::GetLabelText(const KpStLumqStyle* style) const {
    return GetLabelText(style, lightsysGlobals.systemMode);
}

int LsCircuit::CreateLabelText(OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d position,
                               OdDbBlockTableRecord* owner, OdDbDatabase* db) const {
    return CreateLabelText(ResolveDiagramContext(), id, style, position, owner, db);
}

int LsCircuit::CreateUseText(OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d position,
                             OdDbBlockTableRecord* owner, OdDbDatabase* db) const {
    return CreateUseText(ResolveDiagramContext(), id, style, position, owner, db);
}

int CreateTableText(OdDbObjectId& id, CString text, const KpStLumqStyle* style, OdGePoint3d centre,
                    OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    return CreateTableText(ResolveDiagramContext(), id, text, style, centre, owner, db);
}

int CreateAnnotationText(OdDbObjectId& id, CString text, const KpStLumqStyle* style, OdGePoint3d position,
                         OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    return CreateAnnotationText(ResolveDiagramContext(), id, text, style, position, owner, db);
}

int DrawGroundLine(OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d start, OdGePoint3d end,
                   OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    return DrawGroundLine(ResolveDiagramContext(), id, style, start, end, owner, db);
}

int DrawDiagramFrame(OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d firstCorner,
                     OdGePoint3d oppositeCorner, OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    return DrawDiagramFrame(ResolveDiagramContext(), id, style, firstCorner, oppositeCorner, owner, db);
}

void SetWireLook(OdDbPolyline* wire, const KpStLayerParam* record, const KpStLumqStyle& style) {
    LsDiagramContext context;
    context.scaleRatio = lightsysGlobals.scaleRatio;
    SetWireLook(context, wire, record, style);
}

int DrawWireSegment(OdDbObjectId& id, OdGePoint3d from, OdGePoint3d to, const KpStLumqStyle& style,
                    OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    return DrawWireSegment(ResolveDiagramContext(), id, from, to, style, owner, db);
}
