// The cell writer and the text measuring of the material tables; see
// CellText.h.
#include "CellText.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DbBlockTableRecord.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "equiplist_shared/TableTexts.h"
#include "odre.h"
#include "sds.h"

namespace {

const double kSmallest = 0.00001;       // below it a height or width factor is refused
const double kOneLineShare = 0.8;       // of the cell height, the largest height of one line
const double kTwoLineShare = 0.4;       // the same for each of two lines
const double kNarrowingStep = 0.1;      // of the width factor
const double kNarrowingFloor = 0.5;     // width factor at which the height is lowered instead
const double kLoweredHeight = 2.5;      // heights above it are lowered; at it or below only narrowed
const double kLastFloor = 0.1;          // the narrowest width factor
const double kSideMargin = 1.0;         // of left and right aligned texts
// The width factor goes down in steps of 0.1 from a value like 0.7, and
// heights by tenths: the steps and the widths are compared with this much
// allowance, so that 0.7 - 0.1 - 0.1 counts as the 0.5 it stands for and a
// text as wide as its cell fits it.
const double kStepTolerance = 1e-9;

// The measuring style of one height: the table's text style record with
// its fonts, the height and width factor given and no obliquing.
OdGiTextStyle measuringStyle(OdDbObjectId textStyle, OdDbDatabase* db, double height, double widthFactor) {
    OdGiTextStyle style;
    giFromDbTextStyle(textStyle, style);
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(textStyle.openObject().get());
    if (!record.isNull()) {
        style.setFileName(record->fileName());
        style.setBigFontFileName(record->bigFontFileName());
    }
    style.setTextSize(height);
    style.setXScale(widthFactor);
    style.setObliquingAngle(0.0);
    // The fonts are loaded last, once the file names are in place, so the measuring uses the fonts
    // of the record. When the record cannot be opened, the style goes on with what
    // giFromDbTextStyle put into it.
    style.loadStyleRec(db);
    return style;
}

// The heights after one lowering step: the largest becomes the next lower
// height of the Part's series, the other keeps its ratio to it.
double lowerHeight(double largest) {
    // Above 10 the height falls to nine tenths, cut to one decimal: 12.5 gives 11.2. Above 3 it
    // falls by one and to a whole number, so 4 gives 3 but 3.5 gives 2. From 3 down it falls by a
    // tenth: 3 gives 2.9. The allowance keeps a product such as 27.9999999999 from being cut one
    // step too low.
    if (largest > 10) return std::floor(9 * largest + kStepTolerance) / 10;
    if (largest > 3) return std::floor(largest - 1 + kStepTolerance);
    return std::floor(10 * largest - 1 + kStepTolerance) / 10;
}

// One line's texts, one per run, from the left, centre or right of the box.
struct LineLayout {
    // Points at one of the caller's lines, so the layout must not outlive them; WriteCellText also
    // compares this pointer to find the widths that belong to the line.
    const KpStLangText* line;
    double width;   // the line's whole width
    double shift;   // +1 the upper line, -1 the lower, 0 alone
};

}  // namespace

double MeasureTextWidth(CString text, const OdGiTextStyle& style) {
    if (text.IsEmpty()) return 0.0;
    OdGePoint3d minPoint, maxPoint;
    style.textExtents(KpGlb::TransToOdStr(text), minPoint, maxPoint);
    // The width counts from the text's origin to the right edge of its extents, so a gap before
    // the first glyph is part of it and the runs can be set one after the other by adding widths.
    return maxPoint.x;
}

double MeasureRunWidths(KpDoubleArray& widths, const KpStLangText& line, const OdGiTextStyle& chinese,
                        const OdGiTextStyle& english) {
    widths.RemoveAll();
    double sum = 0.0;
    for (int i = 0; i < line.GetRunCount(); ++i) {
        const CString run = line.GetRunText(i);
        const double width = run.IsEmpty() ? 0.0
                             : IsChineseRun(line.GetRunLang(i)) ? MeasureTextWidth(run, chinese)
                                                                : MeasureTextWidth(run, english);
        // An empty run gets a 0 of its own, because the widths are read by run index when the
        // texts are placed.
        widths.Add(width);
        sum += width;
    }
    return sum;
}

// With count i this is the left edge of run i within its line, with i + 1 its right edge. A count
// beyond the list gives the whole sum.
double SumWidths(const KpDoubleArray& widths, int count) {
    double sum = 0.0;
    for (int i = 0; i < count && i < (int)widths.GetSize(); ++i) sum += widths[i];
    return sum;
}

// Works in three stages: the line or lines are cut into runs, height and width factor are lowered
// until both lines fit the cell's width, and one text per run is created at its offset in the
// line. Both lines share the final heights and width factor, so a long English line also narrows
// the Chinese one above it. A text still too wide at the narrowest factor is written all the same.
int WriteCellText(OdDbObjectIdArray& ids, OdDbObjectId textStyle, OdDbObjectId layer, int color,
                  const OdGeExtents3d& box, CString text, double chineseHeight, double widthFactor,
                  double englishHeight, int alignment, int language, OdDbBlockTableRecord* record) {
    ids.clear();
    if (text.IsEmpty() || chineseHeight < kSmallest || widthFactor < kSmallest || textStyle.isNull() ||
        layer.isNull())
        return kCellRefused;
    // The corners are read as low and high without sorting, so an inverted box is refused below,
    // not turned round.
    const OdGePoint3d& low = box.minPoint();
    const OdGePoint3d& high = box.maxPoint();
    // A box without width or height holds no text either: its text would
    // get no height.
    const double tolerance = OdGeContext::gTol.equalPoint();
    if (high.x < low.x || high.y < low.y || high.z < low.z || low.isEqualTo(high) ||
        high.x - low.x <= tolerance || high.y - low.y <= tolerance)
        return kCellBoxEmpty;
    OdDbDatabase* db = record ? record->database() : odreGetDatabase();

    KpStLangText first, second;
    first.SetText(text);
    if (language == 0) {
        first.TranslateToEnglish();
    } else if (language == 2) {
        second.SetText(text);
        second.TranslateToEnglish();
    } else if (language != 1) {
        return kCellRefused;
    }
    if (first.GetRunCount() == 0) return kCellRefused;

    const double cellWidth = high.x - low.x, cellHeight = high.y - low.y;
    const double lineLimit = (language == 2 ? kTwoLineShare : kOneLineShare) * cellHeight;
    double chinese = chineseHeight, english = englishHeight;
    const double ratio = english / chinese;
    // The larger height is set to the limit and the other follows by the ratio: Chinese 5 and
    // English 4 under a limit of 3.2 become 3.2 and 2.56.
    if (chinese > lineLimit || english > lineLimit) {
        if (chinese > english) chinese = lineLimit, english = lineLimit * ratio;
        else english = lineLimit, chinese = lineLimit / ratio;
    }

    double k = widthFactor;
    OdGiTextStyle chineseStyle = measuringStyle(textStyle, db, chinese, k);
    OdGiTextStyle englishStyle = measuringStyle(textStyle, db, english, k);
    KpDoubleArray firstWidths, secondWidths;
    // The styles are captured by reference, so each call measures with the size and factor set
    // last. With one line the second width is 0 and cannot keep the loop running.
    auto measure = [&](double& w1, double& w2) {
        w1 = MeasureRunWidths(firstWidths, first, chineseStyle, englishStyle);
        w2 = language == 2 ? MeasureRunWidths(secondWidths, second, chineseStyle, englishStyle) : 0.0;
    };
    double w1 = 0, w2 = 0;
    measure(w1, w2);
    bool last = false;
    const double fits = cellWidth + kStepTolerance;
    // Narrowing comes first, lowering second. Height 3.5 with factor 0.7 tries 0.6 and 0.5, then
    // height 2 at 0.7 again; that is no longer above 2.5, so only the factor goes down from there,
    // to 0.1 at the latest. The loop stops at the first combination that fits.
    while (!last && (w1 > fits || w2 > fits)) {
        const double largest = std::max(chinese, english);
        if (largest > kLoweredHeight + kStepTolerance && k > kNarrowingFloor + kStepTolerance) {
            k -= kNarrowingStep;
        } else if (largest > kLoweredHeight + kStepTolerance) {
            const double lowered = lowerHeight(largest);
            chinese *= lowered / largest;
            english *= lowered / largest;
            // Each lower height starts again from the caller's width factor, so characters are not
            // left narrower than the new height needs.
            k = widthFactor;
        } else {
            k -= kNarrowingStep;
            // This is what ends the loop for a text that fits at no size: the factor is held at
            // the floor, measured once more for the placing, and not lowered again.
            if (k <= kLastFloor + kStepTolerance) k = kLastFloor, last = true;
        }
        chineseStyle.setTextSize(chinese);
        chineseStyle.setXScale(k);
        englishStyle.setTextSize(english);
        englishStyle.setXScale(k);
        measure(w1, w2);
    }

    std::vector<LineLayout> lines;
    lines.push_back({&first, w1, language == 2 ? 1.0 : 0.0});
    // A text whose English form is the same is written once, on the upper line.
    if (language == 2 && !second.IsEqual(first)) lines.push_back({&second, w2, -1.0});
    int result = 0;
    for (const LineLayout& layout : lines) {
        const KpDoubleArray& widths = layout.line == &first ? firstWidths : secondWidths;
        // The Chinese height sets the base line for all runs of a line, so English runs of another
        // height stand on the same base. In a cell 10 high with two lines of height 3 the line
        // limit is 4, and the lines start at 5.5 and 1.5 above the bottom.
        const double y = low.y + (cellHeight - chinese) * 0.5 + layout.shift * lineLimit * 0.5;
        for (int i = 0; i < layout.line->GetRunCount(); ++i) {
            OdDbTextPtr piece = OdDbText::createObject();
            piece->setTextString(KpGlb::TransToOdStr(layout.line->GetRunText(i)));
            piece->setHeight(IsChineseRun(layout.line->GetRunLang(i)) ? chinese : english);
            piece->setWidthFactor(k);
            piece->setLayer(layer);
            piece->setColorIndex((OdUInt16)color);
            piece->setTextStyle(textStyle);
            piece->setRotation(0.0);
            const double before = SumWidths(widths, i);
            if (alignment == 0) {
                piece->setHorizontalMode(OdDb::kTextLeft);
                piece->setPosition(OdGePoint3d(low.x + kSideMargin + before, y, low.z));
            } else {
                double x;
                if (alignment == 2) {
                    piece->setHorizontalMode(OdDb::kTextRight);
                    // The point is the right edge of this run: the last run ends at the margin,
                    // the earlier ones end where the next begins.
                    x = high.x - kSideMargin - layout.width + SumWidths(widths, i + 1);
                } else {
                    piece->setHorizontalMode(OdDb::kTextCenter);
                    // Each run is centred on its own middle, not on the cell's. Runs of 4 and 2 in
                    // a cell from 0 to 20 get x 9 and 12, which together fill 7 to 13.
                    x = (low.x + high.x) * 0.5 - layout.width * 0.5 + before + widths[i] * 0.5;
                }
                piece->setPosition(OdGePoint3d(x, y, low.z));
                piece->setAlignmentPoint(OdGePoint3d(x, y, low.z));
                // Has to follow the text, height, factor, style and alignment point, since the
                // insertion point is worked out from them.
                piece->adjustAlignment(db);
            }
            OdDbObjectId id;
            if (record) {
                id = record->appendOdDbEntity(piece.get());
                // Stops at the first failure; the texts appended before it stay in the record and
                // in ids.
                if (id.isNull()) return kCellNotAppended;
            } else {
                const OdResult appended = KpEnt::AddEntToModalSpace(id, piece.get());
                if (appended != eOk) {
                    // In model space the remaining runs are still written. The code returned is
                    // that of the last failure, and ids holds just the texts that went in.
                    result = appended;
                    continue;
                }
            }
            ids.append(id);
        }
    }
    return result;
}

void RepairStyleFont(OdDbObjectId textStyle) {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(textStyle.openObject().get());
    if (record.isNull() || record->isShapeFile()) return;
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    record->font(typeface, bold, italic, charset, pitchAndFamily);
    if (!typeface.isEmpty()) return;
    char found[MAX_PATH];
    // An empty name counts as missing, which is why the big font, being optional, is tested for
    // emptiness separately.
    auto missing = [&](const OdString& file) {
        return file.isEmpty() || sds_findfile(KpGlb::TransToCStr(file), found) != RTNORM;
    };
    const OdString bigFont = record->bigFontFileName();
    const bool bigFontMissing = !bigFont.isEmpty() && missing(bigFont);
    const bool fontMissing = missing(record->fileName());
    // Leaves before the record is opened for writing, so a style whose fonts are found is not
    // modified.
    if (!bigFontMissing && !fontMissing) return;
    if (record->upgradeOpen() != eOk) return;
    if (bigFontMissing) record->setBigFontFileName(OdString("hzdx.shx"));
    if (fontMissing) record->setFileName(OdString("txt.shx"));
    record->downgradeOpen();
}

void RepairStyleFonts() {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject().get());
    if (table.isNull()) return;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
        RepairStyleFont(it->getRecordId());
}

// Not a pure query: the text's style may get replacement fonts first, so that the width is
// measured with fonts that can be found. The box is that of a horizontal text, rotation not being
// read, and it stays untouched when there is no text.
int GetTextBox(OdGeExtents3d& box, OdDbText* text) {
    if (!text) return 0;
    RepairStyleFont(text->textStyle());
    OdGiTextStyle style;
    if (!text->textStyle().isNull()) giFromDbTextStyle(text->textStyle(), style);
    style.setTextSize(text->height());
    style.setXScale(text->widthFactor());
    style.loadStyleRec(text->database());
    const double w = MeasureTextWidth(KpGlb::TransToCStr(text->textString()), style);
    const double h = text->height();
    // With left and base line alignment the insertion point holds the place; with any other the
    // alignment point does, and the offsets below are counted from it. A centred text 6 wide runs
    // from -3 to 3 around it.
    const OdGePoint3d at = text->isDefaultAlignment() ? text->position() : text->alignmentPoint();
    double left = 0, right = w;
    switch (text->horizontalMode()) {
    case OdDb::kTextCenter:
    case OdDb::kTextMid: left = -w / 2, right = w / 2; break;
    case OdDb::kTextRight: left = -w, right = 0; break;
    default: break;
    }
    double bottom = 0, top = h;
    switch (text->verticalMode()) {
    case OdDb::kTextVertMid: bottom = -h / 2, top = h / 2; break;
    case OdDb::kTextTop: bottom = -h, top = 0; break;
    default: break;
    }
    box.set(OdGePoint3d(at.x + left, at.y + bottom, at.z), OdGePoint3d(at.x + right, at.y + top, at.z));
    return 1;
}

int GetBlockContentBox(OdGeExtents3d& box, OdDbObjectId block) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject().get());
    if (record.isNull()) return 13;
    OdDbObjectIteratorPtr it = record->newIterator();
    if (it.isNull()) return 13;
    // Starts from empty extents, so the first entity's box is taken as it is and no corner at the
    // origin creeps in.
    box = OdGeExtents3d();
    bool any = false;
    for (; !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        if (entity.isNull()) continue;
        OdGeExtents3d part;
        // Only plain single-line texts are measured here. Classes derived from OdDbText, such as
        // attribute definitions, fail the exact class test and give their own extents.
        if (OdDbTextPtr text = OdDbText::cast(entity.get()); !text.isNull() && text->isA() == OdDbText::desc()) {
            GetTextBox(part, text.get());
        } else if (entity->getGeomExtents(part) != eOk) {
            // An entity without extents is passed over and does not spoil the box of the others.
            continue;
        }
        box.addExt(part);
        any = true;
    }
    return any ? 0 : 14;
}
