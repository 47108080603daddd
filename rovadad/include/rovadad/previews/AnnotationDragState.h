// AnnotationDragState: what the palette commands, the AsdkLine preview and
// the builders share while one annotation is placed. The command sets the
// stage before each drag; the drag's sampler keeps the accepted points; the
// preview works the figure out for the cursor on every frame and leaves its
// key points in the lists, which the builder reads after the last point.
// What is built is therefore the figure that was shown last.
//
// One record for the life of the module: only one drag runs at a time.
#pragma once

#include <afx.h>

#include "GePoint3d.h"
#include "GePoint3dArray.h"
#include "GeVector3d.h"
#include "GiTextStyle.h"

// The drag stages: which point the running drag asks for.
enum AnnotationStage {
    kStageSecondPoint = 0,   // the end point (elevation: the side point)
    kStageFirstPoint = 1,    // the first point
    kStageDirection = 2,     // the direction point of kinds 2 and 5
    kStageEndOfMany = 3,     // the end point of kind 3
    kStageDirectionOfMany = 4,  // the direction point of kind 3
};

struct AnnotationDragState {
    int stage = kStageFirstPoint;        // set by the point loops before each drag
    OdGePoint3d anchorPoint;             // the point taken in stage 1
    OdGePoint3d bendPoint;               // the point taken in stages 0 and 3
    OdGePoint3d cursorPoint;             // where the cursor is (the jig's update)
    OdGeVector3d normal{0, 0, 1};        // the plane of every preview
    OdGePoint3dArray startPoints;        // the start points of kinds 3 and 5
    int startPointMode = 1;              // kind 5: 1 start from a drag, 2 from plain point input
    OdGePoint3d highestStart;            // kind 5: the start point with the largest y
    OdGePoint3d lowestStart;             // kind 5: the one with the smallest y
    int stackUpwards = 1;                // kind 5: the last stacking direction chosen (1 up, 0 down)

    // The figure of the last preview frame.
    OdGePoint3dArray recordedPoints;     // kind 1 mark; kind 11/15 first end of the section
    OdGePoint3dArray recordedEnds;       // kinds 2, 3 shelf; kind 5 text points; section second end
    OdGePoint3dArray upperTextPoints;    // insertion points of the upper texts (kind 5: shelf starts)
    OdGePoint3dArray lowerTextPoints;    // insertion points of the lower texts (kind 5: shelf ends)
    int elevationTextSide = 1;           // 0 when the angle lies strictly between 120 and 280 degrees
    OdGePoint3d elevationBasePoint;      // the elevation point of the first mark of a run

    // The settings of the last frame or the command's start.
    double circleDiameter = 0.0;         // kinds 7, 8, 9: the palette's diameter, before scaling
    double circleTextHeight = 0.0;       // kinds 7, 8, 9: the text height in the drawing
    double scaleFactor = 1.0;            // k: plot scale / condition-drawing scale
    double textHeight = 2.8;             // registry Height
    double englishTextHeight = 2.8;      // registry EngHeight
    double widthFactor = 0.75;           // registry WidBiHei
    OdGiTextStyle previewTextStyle;      // txt.shx / hztxt.shx at the previews' size
    CString currentTextStyleName;        // the drawing's TEXTSTYLE, read at every draw
};

AnnotationDragState& DragState();
