// The drag of the copy (QMX_HZ_FZ): the preview "xtlmove" follows the
// cursor, and a click writes the copies it showed. The command makes one
// jig per placement, every one from the same base point and the same
// selected texts, until a drag ends otherwise than with a click.
#pragma once

#include "DbObjectId.h"
#include "EdJig.h"
#include "GePoint3d.h"

namespace preview {
class xtlmove;
}

class TextCopyJig : public OdEdJig {
public:
    TextCopyJig(OdDbObjectIdArray copiedTexts, double baseX, double baseY, double baseZ, double placeX, double placeY,
                double placeZ, OdEdUIBase* ui);
    ~TextCopyJig() override;

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;
    // The copies of the layout written. For every copy the MTEXTs first,
    // then the TEXTs: a text of no group whose copy would land on a text of
    // its kind writes its content into that text instead (each selected
    // text looking where its own copy lands; a text receives at most one,
    // and the selected texts and this placement's copies are never written
    // over); the lines of a group are copied as new lines in a new group.
    // The drawing regenerated; the null id.
    OdDbObjectId commitCopies();

    OdSmartPtr<preview::xtlmove> m_preview;
    OdGePoint3d m_base;
    OdGePoint3d m_placement;
    OdDbObjectIdArray m_texts;
};

// One placement: LASTPOINT at the base point, the drag with the prompt
// "\n左键确定放置点:"; on a click the commit and LASTPOINT at the point, 1;
// 0 for any other end (a cancel prints "*放弃.\n").
int RunTextCopyDrag(TextCopyJig& jig);
