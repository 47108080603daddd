// The drag that places new texts: the preview "text" follows the cursor,
// and a click writes the texts that the preview showed (the commit) into
// model space. The placement commands make one jig per drop and run it
// through RunTextPlacementDrag until a drag ends otherwise than normally.
#pragma once

#include "DbObjectId.h"
#include "EdJig.h"
#include "GePoint3d.h"

namespace preview {
class text;
}
class OdDbDatabase;
struct PlacementSettings;

class TextPlacementJig : public OdEdJig {
public:
    TextPlacementJig(OdEdUIBase* ui, double startX, double startY, double startZ, double placeX, double placeY,
                     double placeZ);
    ~TextPlacementJig() override;

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;
    // Writes the texts of the placement mode at the placement point; more
    // than one go into one new anonymous group. Their ids.
    OdDbObjectIdArray commitTexts();

    preview::text* m_preview = nullptr;   // the drag's preview, owned by the driver
    OdGePoint3d m_start;                  // the first point of a dynamic placement
    OdGePoint3d m_placement;              // where the texts go
    OdDbObjectId m_textLayer;             // the layer texts of the text window go on; null for none
};

// One drag: the preview made from its class, dragged with the prompt
// "\n左键确定放置点:"; on a click the commit and LASTPOINT set to the point,
// 1; 0 for any other end (a cancel prints "*放弃.\n").
int RunTextPlacementDrag(TextPlacementJig& jig);

// The phrase of the phrase dialog written at the point (placement mode 4):
// set vertically, its texts appended; upright, its string put into the
// texts already lying under the new text when there are any (with both
// phrases an English text added one row below each), else the texts
// appended. The ids appended, not grouped.
OdDbObjectIdArray CommitPhrase(const OdGePoint3d& at, const PlacementSettings& s, OdDbDatabase* db);

// The phrase written into the table cell around the point (placement mode
// 7): the point moved to the cell's point by Base (the last one computed
// is left in at), the phrase laid out as the phrase placement does from
// there and fitted into the cell's width; a cell holding a text gets the
// phrase as its string. A point in no cell says "\n您没有选中需要填写的单元格!"
// and writes nothing. The ids appended, not grouped.
OdDbObjectIdArray CommitTableFill(OdGePoint3d& at, const PlacementSettings& s, OdDbDatabase* db);
