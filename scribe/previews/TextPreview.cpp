// The preview entity "text"; see TextPreview.h.
#include "scribe/previews/TextPreview.h"

#include "GiWorldDraw.h"
#include "odre.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/module/TextModule.h"
#include "scribe/placement/PlacementSources.h"
#include "scribe/placement/TextLayout.h"
#include "scribe/previews/EntityPreviewDrawing.h"

namespace preview {

// Draws the texts that the placement drag would set at the current point, following the module's
// placement mode. Settings and the phrase or window lines are read afresh on every draw, so a
// change made during the drag shows at the next one. Layout is left to the shared placement
// functions, and each resulting text is built, drawn and dropped without entering the drawing.
ODRX_DEFINE_MEMBERS(text, OdDbEntity, 23, 0, 1023, OdString("text"), OdString("text"))

text::text() { odreRegisterDynamicObject(this, 1); }

text::~text() = default;

bool text::worldDraw(OdGiWorldDraw* wd) const {
    if (wd->regenAbort()) return true;
    wd->subEntityTraits().setColor((OdUInt16)GetLayerColorIndex("", 1));
    const int mode = TextModule().placementMode;
    const bool phrase = mode == kPlacementPhrase || mode == kPlacementFillTable;
    if (mode != kPlacementPut && mode != kPlacementDynamic && !phrase) return true;
    const PlacementSettings settings = ResolvePlacementSettings(odreGetDatabase());
    std::vector<PlacedText> texts;
    if (phrase) {
        // Table filling is previewed like a phrase at the dragged point; finding the cell and
        // fitting the text to it happen only at the commit.
        texts = LayOutPhrasePreview(ReadPhraseChoice(), placementPoint, settings);
    } else {
        CStringArray lines;
        TextWindowLines(lines);
        texts = mode == kPlacementPut
                    ? LayOutTypedLines(lines, placementPoint, settings)
                    : LayOutFittedLines(lines, startPoint, placementPoint, FixedHeightChosen(), settings);
    }
    for (const PlacedText& placed : texts) {
        OdDbTextPtr shown = MakePlacedText(placed, settings);
        DrawEntityPreview(wd, shown.get(), OdGePoint3d::kOrigin, OdGePoint3d::kOrigin, OdGeMatrix3d::kIdentity, 0);
    }
    return true;
}

}  // namespace preview
