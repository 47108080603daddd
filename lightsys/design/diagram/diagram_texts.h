// The single entities of a system diagram that are neither wires, symbols
// nor tables: the free texts of the layout engine (the box's load figures),
// the ground line along the circuits and the frame around the diagram. The
// label texts of components and circuits and a circuit's use text are
// members of LsDrawnComponent and LsCircuit (diagram_texts.cpp holds them
// too). Each routine decides layer, height, alignment and offsets and
// hands the new id back for the caller to tag.
#pragma once

#include <afx.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"

class KpStLumqStyle;
struct LsDiagramContext;

// A text at the position, left and middle aligned, on the label layer,
// after giving the text style "Standard" the big font "hzdx.shx". 95 when
// the style's 标注所在层 is empty or the layer cannot be had, 0 for an
// empty text (nothing made), else the text's result.
int CreateAnnotationText(const LsDiagramContext& context, OdDbObjectId& id, CString text,
                         const KpStLumqStyle* style, OdGePoint3d position, OdDbBlockTableRecord* owner,
                         OdDbDatabase* db);

// The ground line parallel to the segment start-end, 3 units (x the scale
// ratio) below it in a horizontal diagram and left of it in a vertical
// one, at elevation 0, on the ground-line layer. 1 when drawn; 0 when the
// style asks for none (绘制接地线 0) or the layer cannot be had.
int DrawGroundLine(const LsDiagramContext& context, OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d start,
                   OdGePoint3d end, OdDbBlockTableRecord* owner, OdDbDatabase* db);

// The closed frame (x1, y1), (x1, y2), (x2, y2), (x2, y1) of the two corners
// on the ground-line layer. 1 when drawn or when no frame is asked for
// (绘制外框 or 绘制方式 0); 95 when the layer cannot be had.
int DrawDiagramFrame(const LsDiagramContext& context, OdDbObjectId& id, const KpStLumqStyle* style,
                     OdGePoint3d firstCorner, OdGePoint3d oppositeCorner, OdDbBlockTableRecord* owner,
                     OdDbDatabase* db);

// The three above with the context of the module's current drawing.
int CreateAnnotationText(OdDbObjectId& id, CString text, const KpStLumqStyle* style, OdGePoint3d position,
                         OdDbBlockTableRecord* owner, OdDbDatabase* db);
int DrawGroundLine(OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d start, OdGePoint3d end,
                   OdDbBlockTableRecord* owner, OdDbDatabase* db);
int DrawDiagramFrame(OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d firstCorner,
                     OdGePoint3d oppositeCorner, OdDbBlockTableRecord* owner, OdDbDatabase* db);
