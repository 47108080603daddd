// What AsdkLine's drawing shares with the drawing of each kind: the frame of
// one draw (the world draw, k and the text settings, the cursor) and the
// drawing of every kind's figure. Private to the previews.
#pragma once

#include <afx.h>

#include "GePoint3d.h"
#include "GePoint3dArray.h"
#include "GeVector3d.h"
#include "GiWorldDraw.h"
#include "rovadad/builders/TextMeasure.h"

class AnnotationPalette;

struct PreviewFrame {
    OdGiWorldDraw* worldDraw = nullptr;
    AnnotationTextSizes sizes;      // k and the registry's text settings, read for this draw
    OdGePoint3d cursor;             // C
    OdGeVector3d normal{0, 0, 1};

    // A text with the geometry's plain text call: no obliquing.
    void text(const OdGePoint3d& position, const OdGeVector3d& direction, double height, double widthFactor,
              const CString& text) const;
    // An open chain of points.
    void polyline(const OdGePoint3dArray& points) const;
    void line(const OdGePoint3d& from, const OdGePoint3d& to) const;
    // A closed outline drawn as a lightweight polyline draws itself.
    void closedOutline(const OdGePoint3dArray& points) const;
};

// The palette, or null after the running command was cancelled because
// the palette is gone.
AnnotationPalette* PaletteOrCancel();

bool DrawElevationPreview(const PreviewFrame& frame);
// Kinds 2 and 3.
bool DrawShelfLeaderPreview(const PreviewFrame& frame, int kind);
// Kind 5.
bool DrawRowLeaderPreview(const PreviewFrame& frame);
// Kind 6.
bool DrawUnderlinePreview(const PreviewFrame& frame);
// Kinds 7 and 8.
bool DrawCirclePreview(const PreviewFrame& frame, int kind);
// Kind 9.
bool DrawCircleChainPreview(const PreviewFrame& frame);
// Kind 11.
bool DrawSectionPreview(const PreviewFrame& frame);
