// The commands between the text window and the texts of the drawing:
// QMX_HZ_PICK reads picked texts into the window in reading order,
// QMX_HZ_EDIT loads one text (a whole group of lines) for editing and
// QMX_HZ_EDITOK writes the window's lines back over it, QMX_HZ_REPLACE puts
// the window's text into picked texts, and QMX_HZ_TEST erases the
// one-line texts crossing a window.
//
// Lines written back are copies of the first line, one row spacing apart
// along the text's down direction, gathered in a new group when there are
// several; the old lines and their group are erased only once the new
// lines stand.
#include <vector>

#include "DbMText.h"
#include "DbText.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/dialogs/DialogServices.h"
#include "scribe/dialogs/TextWindowDlg.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/Geometry.h"
#include "scribe/drawing/GroupedTexts.h"
#include "scribe/drawing/Groups.h"
#include "scribe/drawing/LayerLocks.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/drawing/TextGeometry.h"
#include "scribe/input/CommandInput.h"
#include "scribe/module/TextCommands.h"
#include "scribe/module/TextModule.h"
#include "scribe/text/ReadingOrder.h"
#include "scribe/text/StringFields.h"
#include "sds.h"

namespace {

const double kDegreesPerRadian = 57.29577951308232;

// A picked text as the reading order sees it: its line is the band of
// its height around its y.
struct PickedText {
    double height;
    OdGePoint3d position;
    CString text;
    double top() const { return position.y + height / 2; }
    double bottom() const { return position.y - height / 2; }
};

// The texts of one line joined directly, the lines by "\r\n".
CString JoinInReadingOrder(const std::vector<PickedText>& order) {
    CString joined = order.front().text;
    const PickedText* head = &order.front();
    for (size_t i = 1; i < order.size(); ++i) {
        const PickedText& next = order[i];
        if (next.top() <= head->bottom() || next.bottom() > head->top()) {
            joined += "\r\n";
            head = &next;
        }
        joined += next.text;
    }
    return joined;
}

bool ReadPickedText(const OdDbObjectId& id, PickedText& picked) {
    if (OdDbTextPtr text = OpenForRead<OdDbText>(id); !text.isNull()) {
        picked = {text->height(), text->position(), KpGlb::TransToCStr(text->textString())};
        return true;
    }
    if (OdDbMTextPtr text = OpenForRead<OdDbMText>(id); !text.isNull()) {
        const CString contents = KpGlb::TransToCStr(text->contents());
        picked = {text->textHeight(), text->location(), ReplaceAll(contents, "\\P", "\r\n")};
        return true;
    }
    return false;
}

// The lines of the window's text that are not blank, as they are.
void NonBlankLines(const CString& text, CStringArray& kept) {
    CStringArray lines;
    SplitTextLines(text, lines);
    kept.RemoveAll();
    for (int i = 0; i < lines.GetSize(); ++i)
        if (!IsSameTrimmed(" ", lines[i])) kept.Add(lines[i]);
}

// The text members of a group's lines (its other members left out).
OdDbObjectIdArray TextsOf(const OdDbObjectIdArray& members) {
    OdDbObjectIdArray texts;
    for (const OdDbObjectId& id : members)
        if (IsTextEntity(id)) texts.append(id);
    return texts;
}

void SetTextString(const OdDbObjectId& id, const CString& text) {
    OdDbTextPtr copy = OpenForWrite<OdDbText>(id);
    if (copy.isNull()) return;
    copy->setTextString(KpGlb::TransToOdStr(text));
    copy->adjustAlignment(odreGetDatabase());
}

// The lines written over the text and its group: copies of the group's
// first line, one row spacing apart downwards, grouped when several; then
// the old lines and their group erased. The first copy, or null when no
// line was written (the old text then stays).
OdDbObjectId RewriteTextLines(const OdDbObjectId& text, const CStringArray& lines) {
    OdDbObjectId first;
    OdDbObjectIdArray members;
    double spacing = 0.0;
    const OdDbObjectId group = GetTextGroupLines(text, first, members, spacing);
    OdDbTextPtr firstLine = OpenForRead<OdDbText>(first);
    if (firstLine.isNull() || lines.GetSize() == 0) return OdDbObjectId();
    const OdGePoint3d origin = firstLine->position();
    const double down = firstLine->rotation() * kDegreesPerRadian - 90.0;
    firstLine.release();
    OdDbObjectIdArray copies;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const OdDbObjectId copy = CopyEntity(first);
        if (copy.isNull()) continue;
        SetTextString(copy, lines[i]);
        MoveEntity(copy, PolarPointDeg(origin, i * spacing, down) - origin);
        copies.append(copy);
    }
    if (copies.isEmpty()) return OdDbObjectId();
    if (copies.size() > 1) CreateAnonymousGroup(copies);
    if (group.isNull()) {
        EraseEntityById(first);
    } else {
        EraseEntities(TextsOf(members));
        EraseEntityById(group);
    }
    return copies[0];
}

// The strings of the text's group in their order, or the text's own.
CString GroupText(const OdDbObjectId& text) {
    OdDbObjectId first;
    OdDbObjectIdArray members;
    double spacing = 0.0;
    if (GetTextGroupLines(text, first, members, spacing).isNull())
        return KpGlb::TransToCStr(OpenForRead<OdDbText>(text)->textString());
    CString joined;
    for (const OdDbObjectId& id : TextsOf(members)) {
        OdDbTextPtr line = OpenForRead<OdDbText>(id);
        if (line.isNull()) continue;
        if (!joined.IsEmpty()) joined += "\r\n";
        joined += KpGlb::TransToCStr(line->textString());
    }
    return joined;
}

// A multi-line text goes to the host's own editor: a copy stands last in
// the drawing for "MTEdit L", the picked text erased.
void HandToHostEditor(const OdDbObjectId& id, TextWindowDlg* window) {
    OdDbMTextPtr source = OpenForRead<OdDbMText>(id);
    if (source.isNull()) return;
    OdDbMTextPtr copy = OdDbMText::cast(source->clone().get());
    source.release();
    sds_name name;
    if (odreGetSdsName(name, id) == RTNORM) sds_entdel(name);
    window->m_editedText = OdDbObjectId();
    OdDbObjectId appended;
    AppendToModelSpace(appended, copy.get());
    SendHostCommand("MTEdit L ");
}

void ReplaceMultilineText(const OdDbObjectId& id, const CString& text) {
    if (OdDbMTextPtr mtext = OpenForWrite<OdDbMText>(id); !mtext.isNull())
        mtext->setContents(KpGlb::TransToOdStr(ReplaceAll(text, "\r\n", "\\P")));
    ShowEntityChange(id);
}

}  // namespace

void textcmd::pick() {
    FocusHostWindow();
    sds_resbuf* filter = sds_buildlist(-4, "<or", RTDXF0, "TEXT", RTDXF0, "MTEXT", -4, "or>", 0);
    const char* prompts[2] = {"请选择文本:", "请选择文本:"};
    sds_name set;
    const int selected = sds_ssget(":$", prompts, nullptr, filter, set);
    sds_relrb(filter);
    sds_regenall();
    if (selected != RTNORM) return;
    long length = 0;
    sds_sslength(set, &length);
    std::vector<PickedText> picks;
    for (long i = 0; i < length; ++i) {
        sds_name entity;
        OdDbObjectId id;
        if (sds_ssname(set, i, entity) != RTNORM || odreGetObjectId(id, entity) != RTNORM || !IsLiveId(id)) {
            sds_printf("\n获得实体的ID出错！\n");
            sds_ssfree(set);
            return;
        }
        PickedText picked;
        if (!ReadPickedText(id, picked)) {
            sds_printf("\n读取实体数据出错\n");
            sds_ssfree(set);
            return;
        }
        picks.push_back(picked);
    }
    sds_ssfree(set);
    if (picks.empty()) return;
    std::vector<TextBand> bands;
    bands.reserve(picks.size());
    for (const PickedText& p : picks) bands.push_back({p.position.x, p.position.y, p.height});
    std::vector<PickedText> order;
    order.reserve(picks.size());
    for (size_t i : ReadingOrder(bands)) order.push_back(picks[i]);
    if (TextWindowDlg* window = TextModule().textWindow) window->m_editor.ReplaceSel(JoinInReadingOrder(order), FALSE);
}

void textcmd::edit() {
    TextWindowDlg* window = TextModule().textWindow;
    if (!window) return;
    window->SetEditMode(2);
    for (;;) {
        const OdDbObjectId id = PickEntity("\n请点取需要编辑的文字<右键取消>:");
        window = TextModule().textWindow;
        if (!window) return;
        const bool text = IsObjectOfClass(id, "AcDbText", 0), multiline = IsObjectOfClass(id, "AcDbMText", 0);
        if (!text && !multiline) {
            window->SetEditMode(1);
            return;
        }
        if (multiline) {
            HandToHostEditor(id, window);
            return;
        }
        window->m_text = GroupText(id);
        window->m_editor.SetWindowText(window->m_text);
        window->m_editedText = id;
    }
}

void textcmd::editok() {
    TextWindowDlg* window = TextModule().textWindow;
    if (!window) {
        sds_printf("\n对话框已经关闭,命令被取消.\n");
        return;
    }
    // The text loaded may be of a drawing since closed or replaced (NEW,
    // OPEN): it is then no text to write over.
    if (!window->m_editedText.isNull() &&
        (!IsLiveId(window->m_editedText) || window->m_editedText.database() != odreGetDatabase()))
        window->m_editedText = OdDbObjectId();
    if (window->m_editedText.isNull()) {
        sds_printf("\n请先选择需要替换的文本.\n");
        return;
    }
    OdDbObjectId layer;
    GetStandardLayerId(layer, kTextLayerMeaning);
    CStringArray lines;
    NonBlankLines(window->m_text, lines);
    // With nothing to write the old text stays as it is.
    if (lines.GetSize() == 0) {
        sds_printf("\n没有内容，不能写");
        return;
    }
    const OdDbObjectId first = RewriteTextLines(window->m_editedText, lines);
    if (first.isNull()) return;
    window->m_editedText = first;
    StartSubCommand("Qmx_hz_edit ");
}

void textcmd::replace() {
    if (!TextModule().textWindow) return;
    for (;;) {
        const OdDbObjectId id = PickEntity("\n请选取要替换的文字<右键取消>:");
        if (!IsTextEntity(id)) return;
        TextWindowDlg* window = TextModule().textWindow;
        if (!window) return;
        const CString text = window->m_text;
        if (IsSameTrimmed(" ", text)) {
            sds_printf("\n没有内容，不能写");
            return;
        }
        OdDbObjectIdArray picked, unlocked;
        picked.append(id);
        UnlockEntityLayers(unlocked, picked);
        if (IsObjectOfClass(id, "AcDbMText", 0)) {
            ReplaceMultilineText(id, text);
        } else if (text.Find("\r\n") < 0) {
            SetTextString(id, text);
            ShowEntityChange(id);
        } else {
            CStringArray lines;
            NonBlankLines(text, lines);
            RewriteTextLines(id, lines);
        }
        sds_regenall();
        RelockLayers(unlocked);
    }
}

void textcmd::test() {
    OdGePoint3d first, second;
    if (!GetPointInput(&first, "input1")) return;
    if (!GetPointFromBase(&second, "input2", &first)) return;
    const sds_point a = {first.x, first.y, first.z}, b = {second.x, second.y, second.z};
    sds_name set;
    const int selected = sds_ssget("C", a, b, nullptr, set);
    sds_regenall();
    if (selected != RTNORM) return;
    long length = 0;
    if (sds_sslength(set, &length) == RTNORM) {
        for (long i = 0; i < length; ++i) {
            sds_name entity;
            OdDbObjectId id;
            if (sds_ssname(set, i, entity) == RTNORM && odreGetObjectId(id, entity) == RTNORM &&
                IsObjectOfClass(id, "AcDbText", 0))
                EraseEntityById(id);
        }
    }
    sds_ssfree(set);
}
