// Pictures of drawings and drag previews as PNG files, painted with cairo:
// colours by the standard 256-colour index (7 paints black on the white
// page) or as true colours, line weights, filled solids, and texts in the CJK font at the
// places the font metric model gives them.
#pragma once

#include <string>
#include <vector>

#include "vaelmor/recording_world_draw.h"

class OdDbDatabase;
class OdDbEntity;

namespace vaelmor::render {

struct PictureOptions {
    int width = 1000;           // pixels
    int height = 750;
    double margin = 0.05;       // share of the picture left free around the drawing
    // When valid, the part of the world the picture shows (fitted, centred);
    // otherwise the extents of what is painted.
    OdGeExtents3d window;
    bool useWindow = false;
};

// Resolves "by layer" colours and weights of a recording through the
// layer records of the database the layer ids belong to.
void attachLayerTraits(RecordingWorldDraw& recording);

// Records one entity as the picture paints it: its traits, then its worldDraw.
void recordEntity(const OdDbEntity* entity, RecordingWorldDraw& into);

// True when a person would see the entity: it is visible and its layer is
// neither off nor frozen.
bool isShown(const OdDbEntity* entity);

// Records what model space shows, in drawing order, with by-layer traits
// resolved through the drawing's layers.
void recordDrawing(OdDbDatabase* database, RecordingWorldDraw& into);

// Paints recordings, the first at the bottom, and writes the PNG through a
// temporary file beside the target and a rename, so that a failure never
// leaves half a picture over a good one. false with a message on failure.
bool writePng(const std::vector<const RecordingWorldDraw*>& layers, const std::string& linuxPath,
              const PictureOptions& options, std::string& error);

// The screen colour of a colour index as 0x00RRGGBB, as painted on the
// white page: index 7 (and no colour at all) black, colours too light
// for the page (the whites and pale tints, 255 among them) darkened.
unsigned pageColour(int colorIndex);
// The same for a true colour (0x00RRGGBB): painted as it is unless it is
// too light for the page; a filled area of a true colour is painted in it
// as it is, however light.
unsigned pageColourOfRgb(unsigned rgb);

// The line width in pixels of a line weight (hundredths of a millimetre).
double lineWidthPixels(OdDb::LineWeight weight);

}  // namespace vaelmor::render
