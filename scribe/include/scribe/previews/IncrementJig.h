// The drag of the increment copy (QMX_HZ_DZ): the preview "KpEntFindText"
// follows the cursor, and a click writes the copies it showed, the
// counting part stepping on by the dialog's 增量 from copy to copy and
// carrying over to the next placement. The command makes one jig per
// placement until a drag ends otherwise than with a click.
#pragma once

#include <afx.h>

#include "DbObjectId.h"
#include "DbText.h"
#include "EdJig.h"
#include "GePoint3d.h"

namespace preview {
class KpEntFindText;
}

class IncrementJig : public OdEdJig {
public:
    IncrementJig(OdDbObjectId sourceText, int kind, CString prefix, CString part, CString suffix,
                 const OdGePoint3d outline[4], OdGePoint3d basePoint, OdGePoint3d dragPoint, OdEdUIBase* ui);
    ~IncrementJig() override;

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;
    // The copies of the layout written: a TEXT already lying where a copy
    // lands gets the copy's string instead (never the source, nor a text
    // this placement wrote already); otherwise the copy is appended. The
    // part stepped for each is kept. A part that may not step further
    // (a digit below 0, a numeral below 一) keeps its value, and the
    // command line says so.
    void Commit();
    // One placement: LASTPOINT at the base point, the drag with the prompt
    // "\n请确定放置点:"; on a click the commit and LASTPOINT at the point, 1;
    // 0 for any other end (a cancel prints "*放弃.\n").
    int Run();

    OdDbObjectId m_source;
    int m_kind;
    CString m_prefix, m_part, m_suffix;
    OdGePoint3d m_outline[4];
    OdGePoint3d m_base;
    OdGePoint3d m_drag;

private:
    OdSmartPtr<preview::KpEntFindText> m_preview;
};

// A copy of the source text, not in any drawing, holding the string, its
// position at the point and its alignment point moved alike, the
// source's width factor; the source's layer, style, height and rotation.
OdDbTextPtr MakeIncrementCopy(const OdDbText& source, const CString& string, const OdGePoint3d& at);

// Where a copy of the entity moved by the offset would be found: the
// middle of its extents moved (its position or location when it has none).
OdGePoint3d LandingPoint(OdDbObjectId entity, const OdGeVector3d& offset);
