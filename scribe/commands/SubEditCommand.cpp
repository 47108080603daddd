// QMX_HZ_SUBEDIT: the same characters of several one-line texts edited at
// once. The user drags a window over them (a window at least as tall as
// wide over a column of texts running across, a wider one over texts
// running up or down); every text the window touches is cut into the part
// before it, inside it and after it, and when the inside parts begin alike
// the common part is replaced by what the user types, in every text, the
// rest of each inside part kept.
#include <vector>

#include "DbText.h"
#include "GeExtents3d.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/LayerLocks.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/drawing/TextCutting.h"
#include "scribe/module/TextCommands.h"
#include "scribe/previews/WindowRectJig.h"
#include "sds.h"

namespace {

struct CutText {
    OdDbObjectId id;
    CString before, inside, after;
};

// The common part: the first inside part, when every other begins with
// it; false when one does not.
bool CommonPart(const std::vector<CutText>& texts, CString& common) {
    common = texts.empty() ? CString() : texts.front().inside;
    for (const CutText& t : texts)
        if (t.inside.Left(common.GetLength()) != common) return false;
    return true;
}

void SetLastPoint(const sds_point p) {
    sds_resbuf last{};
    last.restype = RT3DPOINT;
    last.resval.rpoint[0] = p[0];
    last.resval.rpoint[1] = p[1];
    last.resval.rpoint[2] = 0.0;
    sds_setvar("lastpoint", &last);
}

// The single-line texts whose extents lie inside the window or cross it.
OdDbObjectIdArray TextsTouching(const OdGePoint3d& lowerLeft, const OdGePoint3d& upperRight) {
    OdDbObjectIdArray ids;
    KpEnt::GetEntsInExts(ids, OdGeExtents3d(lowerLeft, upperRight), 1 | 2, odreGetDatabase(), nullptr);
    for (int i = (int)ids.size() - 1; i >= 0; --i)
        if (KpEnt::GetEntTypeName(ids[(unsigned)i]) != "AcDbText") ids.removeAt((unsigned)i);
    return ids;
}

class RelockAtEnd {
public:
    explicit RelockAtEnd(const OdDbObjectIdArray& texts) { UnlockEntityLayers(unlocked_, texts); }
    ~RelockAtEnd() {
        RelockLayers(unlocked_);
        sds_regenall();
    }
    RelockAtEnd(const RelockAtEnd&) = delete;
    RelockAtEnd& operator=(const RelockAtEnd&) = delete;

private:
    OdDbObjectIdArray unlocked_;
};

}  // namespace

void textcmd::QMX_HZ_SUBEDIT() {
    sds_point first;
    if (sds_getpoint(nullptr, "\n请选择局部编辑的文字外框第一点:\n", first) != RTNORM) return;
    SetLastPoint(first);
    const OdGePoint3d corner(first[0], first[1], first[2]);
    OdGePoint3d upperLeft, lowerLeft, lowerRight, upperRight;
    {
        WindowRectJig jig(corner, corner, odreGetUiBase());
        if (jig.Run() != OdEdJig::kNormal) return;
        upperLeft = jig.Corner1();
        lowerLeft = jig.CornerB();
        lowerRight = jig.Corner2();
        upperRight = jig.CornerD();
    }
    const double width = lowerRight.x - upperLeft.x, height = upperLeft.y - lowerRight.y;
    const int vertical = height < width ? 1 : 0;
    const double span = vertical ? height : width;

    const OdDbObjectIdArray touched = TextsTouching(lowerLeft, upperRight);
    if (touched.isEmpty()) {
        sds_printf("\n你没有选择编辑的文字!");
        sds_regenall();
        return;
    }
    RelockAtEnd layers(touched);
    std::vector<CutText> texts;
    for (OdDbObjectId id : touched) {
        CutText cut{id, "", "", ""};
        if (SplitTextAtWindow(cut.before, cut.inside, cut.after, &id, lowerLeft, upperRight, span, vertical))
            texts.push_back(cut);
    }
    CString common;
    const bool alike = CommonPart(texts, common);
    CString trimmed = common;
    trimmed.Trim(" ");
    if (!alike || trimmed.IsEmpty()) {
        sds_printf("\n未选择到文字公共部分!");
        return;
    }
    // The blanks before the common part stay where they are.
    const int lead = common.GetLength() - CString(common).TrimLeft(" ").GetLength();
    CString prompt;
    prompt.Format("将选中的%s,替换为:", trimmed.GetString());
    char answer[512] = "";
    sds_initget(2, nullptr);
    if (sds_getstring(1, prompt, answer) != RTNORM) return;
    bool refused = false;
    for (const CutText& t : texts) {
        const CString rest = t.inside.Mid(lead + trimmed.GetLength());
        const CString changed = t.before + t.inside.Left(lead) + answer + rest + t.after;
        if (CString(changed).Trim(" ").IsEmpty()) {
            refused = true;
            continue;
        }
        if (OdDbTextPtr text = OpenForWrite<OdDbText>(t.id); !text.isNull())
            text->setTextString(KpGlb::TransToOdStr(changed));
        ShowEntityChange(t.id);
    }
    if (refused) sds_printf("\n不能将文字%s替换为空!", trimmed.GetString());
}
