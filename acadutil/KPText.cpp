// KPText: the placed text, the fitted cell texts and the Chinese test.
#include "KPText.h"

#include "DbText.h"
#include "KPCommon.h"
#include "KPTable.h"
#include "acadutil_documents.h"
#include "acadutil_words.h"

namespace {

// The rotation is compared with this value by ==, so only a caller passing this very double gets a
// line fitted along the cell's height. An angle such as 1.5708 is laid out like level text and
// then turned by its own amount.
const double kQuarterTurn = 1.5707963267948966;
const char* const kCellLayer = "文字层";
const char* const kCellStyle = "HZ";

// The entity appended to the owner, or to model space; closed when in,
// deleted when refused.
Acad::ErrorStatus addText(AcDbObjectId& id, AcDbText* text, AcDbBlockTableRecord* owner) {
    if (!owner) return KPCommon::AddEntToModalSpace(id, text, 1);
    // The owner block stays open for its caller. The text is closed or freed on this path, so its
    // pointer must not be used after the return.
    Acad::ErrorStatus es = acdbAppendAcDbEntity(owner, id, text);
    if (es == Acad::eOk)
        acdbClose(text);
    else
        delete text;
    return es;
}

// One line's size, fitted to the length: the width factor down to 0.5 by
// tenths first, then the height by tenths, never below 2.5.
void fit(double& height, double& widthFactor, int bytes, double length) {
    // The width is an estimate that counts each byte as one height wide, so a two-byte character
    // counts twice. For example, 20 bytes at height 5 and factor 0.8 make 80. For a length of 46
    // the factor falls to 0.5, then the height to 4.5, which makes 45 and ends the loop.
    while (bytes * height * widthFactor > length) {
        // With both sizes at their floor nothing more can shrink, so the line stays too long.
        // Without this exit the loop would not end.
        if (widthFactor == 0.5 && height == 2.5) break;
        if (widthFactor > 0.5) {
            widthFactor -= 0.1;
            if (widthFactor > 0.5) continue;
        }
        // The subtraction can land below 0.5, from 0.55 for example. Storing exactly 0.5 keeps the
        // floor and lets the equality test above succeed.
        widthFactor = 0.5;
        if (height > 2.5) height *= 0.9;
        if (height < 2.5) height = 2.5;
    }
}

// One line of a cell with its fitted size. The second line keeps an empty text unless a bilingual
// cell holds Chinese, and an empty second line is not drawn.
struct Line {
    CString text;
    double height = 0.0;
    double widthFactor = 0.0;
};

}  // namespace

KPText::~KPText() = default;

int KPText::IfHasChinese(CString text) {
    // The cast matters where char is signed: bytes above 127 would be negative there and the test
    // would miss them. Any such byte counts, whatever character it belongs to; an empty text gives
    // 0.
    for (int i = 0; i < text.GetLength(); ++i)
        if ((unsigned char)text[i] > 127) return 1;
    return 0;
}

Acad::ErrorStatus KPText::DisplayTextMid(AcDbObjectId& id, CString text, AcDb::TextHorzMode mode, AcGePoint3d point,
                                         double height, double widthFactor, AcDbBlockTableRecord* owner,
                                         CString layer, CString styleName) {
    id = AcDbObjectId();
    // The check comes before the entity is allocated, so a refused call has nothing to free and
    // leaves a null id.
    if (text.IsEmpty() || height < 1.0 || widthFactor < 0.1) return Acad::eInvalidInput;
    AcDbDatabase* db = owner ? owner->database() : acdbHostApplicationServices()->workingDatabase();
    auto* entity = new AcDbText;
    if (db) entity->setDatabaseDefaults(db);
    entity->setHorizontalMode(mode);
    entity->setPosition(point);
    entity->setAlignmentPoint(point);
    entity->setTextString(OdString((const char*)text));
    entity->setHeight(height);
    entity->setWidthFactor(widthFactor);
    entity->setColorIndex(256);
    const AcDbObjectId layerId = acadutil::workingLayerId(layer);
    if (!layerId.isNull()) entity->setLayer(layerId);
    AcDbObjectId styleId;
    if (KPTable::GetTextStyleId(styleId, styleName) == Acad::eOk) entity->setTextStyle(styleId);
    // This must follow the text, size, style and anchor, because the start point of a text that is
    // not left-aligned is worked out from them.
    if (db) entity->adjustAlignment(db);
    return addText(id, entity, owner);
}

Acad::ErrorStatus KPText::CreateTextInGrid(AcDbObjectId& id, AcDbExtents cell, CString text, double height,
                                           double widthFactor, int language, int, int align, double rotation,
                                           AcDbBlockTableRecord* owner) {
    // The results of both creators are ignored. When the layer or style id turns out unusable, the
    // text is still made and simply keeps its default.
    KPTable::CreateLayer(kCellLayer, 3);
    AcDbObjectId styleId;
    KPTable::CreateTextStyle(styleId, kCellStyle);
    const AcDbObjectId layerId = acadutil::workingLayerId(kCellLayer);

    AcGePoint3d lo = cell.minPoint(), hi = cell.maxPoint();
    if (lo.isEqualTo(hi)) return (Acad::ErrorStatus)30;
    // The margin of one unit above and below is taken only when some height is left over; a cell 2
    // units high keeps its full height.
    if (hi.y - lo.y > 2.0) {
        lo.y += 1.0;
        hi.y -= 1.0;
    }
    const double w = hi.x - lo.x, h = hi.y - lo.y;

    const bool chinese = language == 1 || language == 12001;
    const bool english = language == 0 || language == 12002;
    const bool both = language == 2 || language == 12003;
    if (!chinese && !english && !both) return Acad::eOk;
    Line first, second;
    const bool hasChinese = IfHasChinese(text) != 0;
    if (chinese) {
        first.text = text;
    } else if (english) {
        first.text = hasChinese ? acadutil::wordList(acadutil::wordFilePath()).LookupEnglish(text) : text;
    } else {
        first.text = text;
        if (hasChinese) second.text = acadutil::wordList(acadutil::wordFilePath()).LookupEnglish(text);
    }
    // A bilingual cell without Chinese keeps its single line in the middle. With Chinese the first
    // line moves to the upper half, even when the lookup returns nothing for the lower one.
    const bool upper = both && hasChinese;

    const bool quarterTurn = rotation == kQuarterTurn;
    const double length = quarterTurn ? h : w;
    // A cell 10 units high has h = 8 after the margins, so a line may be 6 high, or 3 in a
    // bilingual table.
    const double cap = (both ? 0.375 : 0.75) * h;
    for (Line* line : {&first, &second}) {
        line->height = height > cap ? cap : height;
        line->widthFactor = widthFactor;
        fit(line->height, line->widthFactor, line->text.GetLength(), length);
    }

    // Where a line goes: its horizontal mode and the point that anchors it.
    auto place = [&](AcDbText* entity, const Line& line, bool isSecond) {
        const double h1 = line.height;
        AcGePoint3d at;
        AcDb::TextHorzMode mode = AcDb::kTextLeft;
        if (align == 1) mode = AcDb::kTextCenter;
        if (align == 2) mode = AcDb::kTextRight;
        if (align < 0 || align > 2) return;
        if (!quarterTurn) {
            const double y = isSecond ? lo.y + 0.25 * h - h1 / 2
                             : upper  ? lo.y + 0.75 * h - h1 / 2
                                      : lo.y + (h - h1) / 2;
            const double x = align == 0 ? lo.x + 1.0 : align == 1 ? (lo.x + hi.x) / 2 : hi.x - 1.0;
            at.set(x, y, lo.z);
        } else {
            // The turned text runs along y, so the alignment acts on y and two lines stand side by
            // side in x.
            const double y = align == 0 ? lo.y + 1.0 : align == 1 ? (lo.y + hi.y) / 2 : hi.y - 1.0;
            double x = 0.0;
            if (align == 1)
                x = isSecond ? lo.x + 0.75 * w - h1 / 2 + 3.0
                    : upper  ? lo.x + 0.25 * w - h1 / 2 + 3.0
                             : lo.x + (w - h1) / 2 + 3.0;
            else
                x = isSecond ? lo.x + 1.0 + 0.75 * w + h1 / 2
                    : upper  ? lo.x + 0.25 * w + h1 / 2
                             : lo.x + (w + h1) / 2;
            at.set(x, y, lo.z);
        }
        entity->setHorizontalMode(mode);
        if (mode == AcDb::kTextLeft)
            entity->setPosition(at);
        else
            entity->setAlignmentPoint(at);
    };
    AcDbDatabase* db = owner ? owner->database() : acdbHostApplicationServices()->workingDatabase();
    auto make = [&](AcDbObjectId& madeId, const Line& line, bool isSecond) {
        auto* entity = new AcDbText;
        if (db) entity->setDatabaseDefaults(db);
        entity->setTextString(OdString((const char*)line.text));
        entity->setHeight(line.height);
        entity->setWidthFactor(line.widthFactor);
        if (!layerId.isNull()) entity->setLayer(layerId);
        entity->setColorIndex(256);
        if (styleId.isValid()) entity->setTextStyle(styleId);
        place(entity, line, isSecond);
        entity->setRotation(rotation);
        if (db) entity->adjustAlignment(db);
        return addText(madeId, entity, owner);
    };
    // The caller's id is that of the first line, but when a second line is drawn the returned
    // status is the second's.
    Acad::ErrorStatus es = make(id, first, false);
    if (both && !second.text.IsEmpty()) {
        AcDbObjectId secondId;
        es = make(secondId, second, true);
    }
    return es;
}
