// The label texts of the system diagram: the component and circuit labels
// built from the style's label formats, and the table cell texts.
#include "diagram_labels.h"

#include <cstdlib>

#include "KpStr.h"
#include "KpText.h"
#include "LsDrawnComponent.h"
#include "diagram_entities.h"
#include "lightsys/design/LsDiagramContext.h"
#include "lightsys/model/LsSystemMode.h"
#include "lightsys/model/electrical_calc.h"
#include "styledesk/records/KpStLumqStyle.h"
#include "vaelmor/codepage.h"
#include "winnls.h"

namespace {

void splitItems(CStringArray& items, const CString& format) { KpStr::SplitStrBySymbol(items, format, "#"); }

// Fixed text: more than the six bytes of the bare markers, "<<<" in front
// and ">>>" behind. Lengths are bytes of the GBK text.
bool isFixedText(const CString& item) {
    return item.GetLength() > 6 && item.Left(3) == "<<<" && item.Right(3) == ">>>";
}

CString fixedTextOf(const CString& item) { return item.Mid(3, item.GetLength() - 6); }

bool isOneOf(const CString& item, const char* const* words) {
    for (; *words; ++words)
        if (item == *words) return true;
    return false;
}

const char* const kPunctuation[] = {"-", ",", "/", ";", "_", "(", ")", nullptr};
const char* const kKeptInColumns[] = {"-", ",", "/", ";", "_", nullptr};
const char* const kBrackets[] = {"(", ")", nullptr};

// The poles of a component on a circuit of that phase: 3 for a circuit
// without a phase; an unknown phase text (SplitPhases gives -1) counts as
// none, so that no label ever reads "-1P".
int polesOf(const CString& phase) {
    if (phase.IsEmpty()) return 3;
    CStringArray phases;
    int n = SplitPhases(phases, phase);
    return n > 0 ? n : 3;
}

}  // namespace

CString LatinLetters(const CString& text) {
    CString letters;
    for (std::string_view c : vaelmor::GbkChars(text.str()))
        if (c.size() == 1 && ((c[0] >= 'A' && c[0] <= 'Z') || (c[0] >= 'a' && c[0] <= 'z'))) letters += c[0];
    return letters;
}

CString LoadKilowatts(const CString& watts) {
    double kilowatts = NumberOf(watts) * 0.001;
    CString text;
    text.Format(kilowatts == 0.0 ? "%.0f" : "%.2f", kilowatts);
    return text;
}

CString RatingText(const CString& settingCurrent) {
    // No rating carries the current, or none was given: the label says so
    // rather than read "C65N-1P/A".
    if (settingCurrent.IsEmpty() || IsNoRating(settingCurrent)) return kLsNoRating;
    return settingCurrent + "A";
}

CString ShownPhase(const CString& phase, int systemMode) {
    if (systemMode != kLsPowerMode) return phase;
    CStringArray phases;
    return SplitPhases(phases, phase) == 3 ? CString() : phase;
}

CString LsDrawnComponent::GetLabelText(const KpStLumqStyle* style) const {
    CString label;
    if (style) {
        CStringArray types;
        splitItems(types, style->componentTypes);
        // The first type stands for the circuit label.
        if (types.GetSize() > 0) types.RemoveAt(0);
        CString format;
        bool matched = false;
        for (INT_PTR i = 0; i < types.GetSize(); ++i) {
            if (types[i] != blockType) continue;
            if (i < style->componentFormats.GetSize()) format = style->componentFormats[i];
            matched = true;
            break;
        }
        CStringArray items;
        if (matched) splitItems(items, format);
        for (INT_PTR k = 0; k < items.GetSize(); ++k) {
            // Every rule is tried, so one item may yield several pieces
            // (fixed text that holds 型号 yields the model too).
            const CString& item = items[k];
            if (item == "元件类型") label += blockType;
            if (item.Find("型号") >= 0) label += model;
            if (item.Find("电流") >= 0 || item.Find("分断") >= 0) label += RatingText(settingCurrent);
            if (item.Find("极数") >= 0) {
                CString poles;
                poles.Format("%dP", polesOf(phase));
                label += poles;
            }
            if (item.IsEmpty()) label += " ";
            if (isOneOf(item, kPunctuation)) label += item;
            if (item == "空格") label += " ";
            if (isFixedText(item)) label += fixedTextOf(item);
        }
    }
    label.Trim(" ");
    return label.IsEmpty() ? model : label;
}

CString LsCircuit::GetLabelText(const KpStLumqStyle* style, int systemMode) const {
    CString label;
    if (!style) return label;
    CStringArray items;
    splitItems(items, style->circuitLabelFormat);
    const bool oneLine = style->drawDirection != 0;
    const CString mark = oneLine ? "" : "#";
    const CString phaseShown = ShownPhase(phase, systemMode);
    for (INT_PTR k = 0; k < items.GetSize(); ++k) {
        const CString& item = items[k];
        if (item == "相序") label += phaseShown + mark;
        else if (item == "回路编号") label += number + mark;
        else if (item == "线路型号") label += wireType + mark;
        else if (item == "线路规格") label += oneLine ? "(" + wireSize + ")" : wireSize + mark;
        else if (item == "管槽材料") label += LatinLetters(conduitMaterial) + mark;
        else if (item == "管槽规格") label += conduitSize + mark;
        else if (item == "敷设") label += LatinLetters(laying) + mark;
        else if (item == "回路负荷") {
            if (!load.IsEmpty()) label += LoadKilowatts(load) + "kW" + mark;
        } else if (item == "回路整定电流") label += current + "A" + mark;
        else if (item == "需用系数") label += demandFactor + mark;
        else if (item == "cosφ") label += cosPhi + mark;
        else if (item.IsEmpty()) label += " ";
        else if (isOneOf(item, kKeptInColumns)) label += item;
        else if (isOneOf(item, kBrackets)) {
            if (oneLine) label += item;
        } else if (item == "空格") {
            if (oneLine) label += " ";
        } else if (isFixedText(item)) label += fixedTextOf(item);
    }
    return label;
}

int CreateTableText(const LsDiagramContext& context, OdDbObjectId& id, CString text, const KpStLumqStyle* style,
                    OdGePoint3d centre, OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    if (!style || style->labelLayer.IsEmpty()) return kLsNoStandardLayer;
    OdDbObjectId layer = context.layers.Layer(db, kLsTableTextLayer);
    if (!layer.isValid()) return kLsNoStandardLayer;
    if (text.IsEmpty()) return 0;
    return KpText::CreateText(id, text, centre, nullptr, context.scaleRatio * style->labelHeight,
                              style->labelWidthFactor, owner, OdDb::kTextCenter, OdDb::kTextVertMid, layer,
                              OdDbObjectId());
}
