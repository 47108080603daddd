// The two commands behind the parameter dialog's buttons: QMX_HZ_TQC
// (提取参数) takes the style, height, row spacing, width ratio and
// alignment of a picked text into the dialog, and so into the registry;
// QMX_HZ_PPC (匹配参数) gives the selected texts the current parameters
// that the dialog's check boxes choose. Both work only while the dialog
// is open. Sizes in the drawing are the parameters times the scale ratio
// s (plot scale over condition-drawing scale); the width ratio is not
// scaled.
//
// A text that changes its alignment keeps its place: the new alignment
// point is measured from the old start on the baseline along the text's
// direction (half the width for centre, with half the height along its
// up direction, the direction turned by 90°; the whole width for right),
// the width being that of the text laid flat. A single-line text is
// replaced by a copy (a new handle); the lines of a group are rebuilt
// from the top line down into a new group, and the old group is erased.
#include <cmath>

#include "DbDatabase.h"
#include "DbMText.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "odre.h"
#include "scribe/dialogs/TextParamDlg.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/GroupedTexts.h"
#include "scribe/drawing/Groups.h"
#include "scribe/drawing/IdSet.h"
#include "scribe/drawing/LayerLocks.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/drawing/TextGeometry.h"
#include "scribe/input/CommandInput.h"
#include "scribe/module/TextCommands.h"
#include "scribe/module/TextModule.h"
#include "scribe/placement/PlacementSettings.h"
#include "scribe/settings/TextParameters.h"
#include "scribe/text/CharClasses.h"
#include "scribe/text/StringFields.h"
#include "sds.h"

namespace {

// The dialog while its window is open and its controls give their values.
TextParamDlg* OpenParamDialog() {
    TextParamDlg* dialog = TextModule().paramDialog;
    if (!dialog || !::IsWindow(dialog->GetSafeHwnd())) return nullptr;
    return dialog->UpdateData(TRUE) ? dialog : nullptr;
}

double ScaleRatio() { return ScaleRatioOf(odreGetDatabase()); }

int AlignmentIndexOf(OdDb::TextHorzMode mode) {
    if (mode == OdDb::kTextCenter) return 1;
    if (mode == OdDb::kTextRight) return 2;
    return 0;
}

void TakeHeight(TextParamDlg* dialog, double height, const CString& content) {
    if (HasNonAsciiChars(content)) {
        dialog->m_chineseHeight = height;
        dialog->m_chineseHeightText = FormatNumber(height);
    } else {
        dialog->m_englishHeight = height;
        dialog->m_englishHeightText = FormatNumber(height);
    }
}

// The parameters to apply, read from the registry at the start of a match.
struct Target {
    double chineseHeight = 0.0, englishHeight = 0.0, rowSpacing = 0.0, widthRatio = 0.0;
    int index = 0;
    OdDb::TextHorzMode alignment = OdDb::kTextLeft;
    OdDbObjectId style;
    bool applyStyle = false, applyChinese = false, applyEnglish = false, applyRows = false, applyWidth = false,
         applyAlignment = false;
};

Target ReadTarget(const TextParamDlg* dialog) {
    Target t;
    const double s = ScaleRatio();
    t.index = KpRegGetTextBase();
    t.chineseHeight = KpRegGetTextHeight() * s;
    t.englishHeight = KpRegGetTextEngHeight() * s;
    t.rowSpacing = KpRegGetTextRowHei() * s;
    t.widthRatio = KpRegGetTextW2H();
    GetSymbolId(t.style, "TextStyle", KpRegGetTextStyle(), 0);
    if (t.style.isNull()) GetSymbolId(t.style, "TextStyle", "STANDARD", 0);
    t.alignment = t.index == 1 ? OdDb::kTextCenter : t.index == 2 ? OdDb::kTextRight : OdDb::kTextLeft;
    t.applyStyle = dialog->m_applyStyle != 0;
    t.applyChinese = dialog->m_applyChineseHeight != 0;
    t.applyEnglish = dialog->m_applyEnglishHeight != 0;
    t.applyRows = dialog->m_applyRowSpacing != 0;
    t.applyWidth = dialog->m_applyWidthRatio != 0;
    t.applyAlignment = dialog->m_applyAlignment != 0;
    return t;
}

// The text's direction and up direction in the plane of the drawing.
OdGeVector3d DirectionOf(double rotation) { return OdGeVector3d(std::cos(rotation), std::sin(rotation), 0.0); }
OdGeVector3d UpOf(double rotation) { return OdGeVector3d(-std::sin(rotation), std::cos(rotation), 0.0); }

// The width of the text laid flat (its own oblique, style and width
// factor kept); 0 when it has no extents.
double FlatWidth(const OdDbText* text) {
    OdDbTextPtr flat = OdDbText::createObject();
    flat->copyFrom(text);
    flat->setRotation(0.0);
    flat->setHorizontalMode(OdDb::kTextLeft);
    flat->setVerticalMode(OdDb::kTextBase);
    flat->setPosition(OdGePoint3d::kOrigin);
    OdGeExtents3d extents;
    if (flat->getGeomExtents(extents) != eOk || !extents.isValidExtents()) return 0.0;
    return extents.maxPoint().x - extents.minPoint().x;
}

// Style, height by content and width ratio, as the check boxes choose.
void ApplyLooks(OdDbText* text, const Target& t) {
    if (t.applyStyle && !t.style.isNull()) text->setTextStyle(t.style);
    const CString content = KpGlb::TransToCStr(text->textString());
    if (!content.IsEmpty()) {
        if (HasNonAsciiChars(content)) {
            if (t.applyChinese) text->setHeight(t.chineseHeight);
        } else if (t.applyEnglish) {
            text->setHeight(t.englishHeight);
        }
    }
    if (t.applyWidth) text->setWidthFactor(t.widthRatio);
}

// The new alignment from the start of the baseline at `start`: left puts
// the start there, centre the middle of the text (vertically middle),
// right the end of the baseline.
void Realign(OdDbText* text, const OdGePoint3d& start, double width, double rotation, const Target& t) {
    text->setVerticalMode(t.index == 1 ? OdDb::kTextVertMid : OdDb::kTextBase);
    text->setHorizontalMode(t.alignment);
    if (t.alignment == OdDb::kTextLeft) {
        text->setPosition(start);
        return;
    }
    const OdGeVector3d along = DirectionOf(rotation);
    const OdGePoint3d point = t.alignment == OdDb::kTextCenter
                                  ? start + along * (width / 2) + UpOf(rotation) * (text->height() / 2)
                                  : start + along * width;
    text->setAlignmentPoint(point);
}

OdDbObjectId AppendText(OdDbText* text) {
    if (OdDbDatabase* db = odreGetDatabase()) text->adjustAlignment(db);
    OdDbObjectId id;
    AppendToModelSpace(id, text);
    return id;
}

// A text in no group replaced by its matched copy.
void ReplaceSingleText(const OdDbObjectId& id, const Target& t) {
    OdDbTextPtr old = OpenForRead<OdDbText>(id);
    if (old.isNull() || !IsObjectOfClass(id, "AcDbText", 0)) return;
    OdDbTextPtr text = OdDbText::createObject();
    text->copyFrom(old.get());
    ApplyLooks(text.get(), t);
    if (t.applyAlignment) {
        text->setVerticalMode(t.index == 1 ? OdDb::kTextVertMid : OdDb::kTextBase);
        if (old->horizontalMode() != t.alignment)
            Realign(text.get(), old->position(), FlatWidth(old.get()), old->rotation(), t);
    }
    old.release();
    AppendText(text.get());
    EraseEntityById(id);
}

// The lines of a group rebuilt from its top line down: R apart when 行距
// is set, else as far apart as they were; every line aligned by the top
// line's width. The new lines and the group's other members make a new
// group; the old lines and the old group are erased.
void RebuildGroup(const OdDbObjectId& group, const OdDbObjectId& first, const OdDbObjectIdArray& lines, double rowHeight,
                  double lineSpacing, const Target& t) {
    OdDbTextPtr top = OpenForRead<OdDbText>(first);
    if (top.isNull()) return;
    const OdGePoint3d p0 = top->position();
    const OdGePoint3d a0 = top->alignmentPoint();
    const double r0 = top->rotation();
    const double width = FlatWidth(top.get());
    top.release();
    OdDbDatabase* db = odreGetDatabase();
    OdGeVector3d x = db ? db->getUCSXDIR() : OdGeVector3d::kXAxis;
    const OdGeVector3d y = db ? db->getUCSYDIR() : OdGeVector3d::kYAxis;
    const OdGeVector3d down = x.rotateBy(r0 - M_PI / 2, x.crossProduct(y).normal()).normal();
    OdDbObjectIdArray members, replaced;
    for (unsigned i = 0; i < lines.size(); ++i) {
        const OdDbObjectId& id = lines[i];
        OdDbTextPtr line = OpenForRead<OdDbText>(id);
        if (line.isNull() || !IsObjectOfClass(id, "AcDbText", 0)) {
            members.append(id);
            continue;
        }
        replaced.append(id);
        OdDbTextPtr text = OdDbText::createObject();
        text->copyFrom(line.get());
        ApplyLooks(text.get(), t);
        const OdDb::TextHorzMode mode = line->horizontalMode();
        if (t.applyRows) {
            const bool byPosition = line->verticalMode() == OdDb::kTextBase &&
                                    (mode == OdDb::kTextLeft || mode == OdDb::kTextAlign || mode == OdDb::kTextFit);
            if (byPosition) text->setPosition(p0 + down * (i * t.rowSpacing));
            else text->setAlignmentPoint(a0 + down * (i * t.rowSpacing));
        }
        if (t.applyAlignment) {
            text->setVerticalMode(t.index == 1 ? OdDb::kTextVertMid : OdDb::kTextBase);
            if (mode != t.alignment) {
                const double step = t.alignment == OdDb::kTextLeft ? (t.applyRows ? t.rowSpacing : rowHeight)
                                                                   : (t.applyRows ? t.rowSpacing : lineSpacing);
                Realign(text.get(), p0 + down * (i * step), width, r0, t);
            }
        }
        line.release();
        const OdDbObjectId added = AppendText(text.get());
        if (IsLiveId(added)) members.append(added);
    }
    CreateAnonymousGroup(members);
    EraseEntities(replaced);
    if (!group.isNull()) EraseEntityById(group);
}

void MatchMText(const OdDbObjectId& id, const Target& t) {
    OdDbMTextPtr text = OpenForWrite<OdDbMText>(id);
    if (text.isNull()) return;
    const CString contents = KpGlb::TransToCStr(text->contents());
    if (!contents.IsEmpty()) {
        if (HasNonAsciiChars(contents)) {
            if (t.applyChinese) text->setTextHeight(t.chineseHeight);
        } else if (t.applyEnglish) {
            text->setTextHeight(t.englishHeight);
        }
    }
    if (t.applyStyle && !t.style.isNull()) text->setTextStyle(t.style);
    text.release();
    ShowEntityChange(id);
}

}  // namespace

void textcmd::tiqu() {
    if (!OpenParamDialog()) return;
    const OdDbObjectId picked = PickEntity("\n请选取要提取的文字<右键取消>:");
    TextParamDlg* dialog = OpenParamDialog();
    if (!dialog || !IsTextEntity(picked)) return;
    const double s = ScaleRatio();
    if (IsObjectOfClass(picked, "AcDbMText", 0)) {
        OdDbMTextPtr text = OpenForRead<OdDbMText>(picked);
        if (text.isNull()) return;
        dialog->m_styleName = GetObjectName(text->textStyle());
        dialog->SelectStyle(dialog->m_styleName);
        TakeHeight(dialog, text->textHeight() / s, KpGlb::TransToCStr(text->contents()));
        dialog->UpdateData(FALSE);
        dialog->Commit();
        return;
    }
    OdDbObjectId first;
    OdDbObjectIdArray lines;
    double rowHeight = 0.0;
    GetTextGroupLines(picked, first, lines, rowHeight);
    OdDbTextPtr text = OpenForRead<OdDbText>(first);
    if (text.isNull() || !IsObjectOfClass(first, "AcDbText", 0)) return;
    dialog->m_styleName = GetObjectName(text->textStyle());
    dialog->SelectStyle(dialog->m_styleName);
    TakeHeight(dialog, text->height() / s, KpGlb::TransToCStr(text->textString()));
    if (rowHeight > 0.0) {
        dialog->m_rowSpacing = rowHeight / s;
        dialog->m_rowSpacingText = FormatNumber(dialog->m_rowSpacing);
    }
    dialog->m_widthRatio = text->widthFactor();
    dialog->m_widthRatioText = FormatNumber(dialog->m_widthRatio);
    dialog->m_alignment = AlignmentIndexOf(text->horizontalMode());
    dialog->SelectAlignment(dialog->m_alignment);
    const char* const names[3] = {"左", "中", "右"};
    dialog->m_alignmentText = names[dialog->m_alignment];
    text.release();
    dialog->UpdateData(FALSE);
    dialog->Commit();
}

void textcmd::match() {
    if (!OpenParamDialog()) return;
    OdDbObjectIdArray selected;
    if (!SelectEntities(selected)) return;
    OdDbObjectIdArray texts;
    for (const OdDbObjectId& id : selected)
        if (IsTextEntity(id)) texts.append(id);
    if (texts.isEmpty()) {
        sds_printf("\n没有选中文本!");
        return;
    }
    TextParamDlg* dialog = OpenParamDialog();
    if (!dialog) return;
    OdDbObjectIdArray unlocked;
    UnlockEntityLayers(unlocked, texts);
    const Target t = ReadTarget(dialog);
    OdDbObjectIdArray singles;
    for (const OdDbObjectId& id : texts) {
        if (IsObjectOfClass(id, "AcDbMText", 0)) MatchMText(id, t);
        else singles.append(id);
    }
    // Each text once: the lines of a group are done with the first of
    // them met; the default row spacing is read once for all.
    IdSet done;
    done.reserve(singles.size());
    const double defaultSpacing = DefaultRowSpacing();
    for (const OdDbObjectId& id : singles) {
        if (!done.insert(id)) continue;
        if (FindEntityGroup(id).isNull()) {
            ReplaceSingleText(id, t);
            continue;
        }
        const double spacing = GetTextRowSpacing(id, defaultSpacing);
        OdDbObjectId first;
        OdDbObjectIdArray lines;
        double rowHeight = 0.0;
        const OdDbObjectId group = GetTextGroupLines(id, first, lines, rowHeight, defaultSpacing);
        if (group.isNull()) {
            ReplaceSingleText(first.isNull() ? id : first, t);
            continue;
        }
        for (const OdDbObjectId& line : lines) done.insert(line);
        RebuildGroup(group, first, lines, rowHeight, spacing, t);
    }
    RelockLayers(unlocked);
    sds_regenall();
}
