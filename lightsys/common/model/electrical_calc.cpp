// The electrical arithmetic of a box; see electrical_calc.h.
#include "lightsys/model/electrical_calc.h"

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KpIniFile.h"
#include "KpStr.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "suite_caption.h"

namespace {

// The index 0, 1 or 2 of a single phase of SplitPhases.
int phaseIndex(const CString& phase) {
    if (phase == "L1" || phase == "A") return 0;
    if (phase == "L2" || phase == "B") return 1;
    if (phase == "L3" || phase == "C") return 2;
    // Callers index a three-element array with the result unchecked. That holds because they pass
    // names produced by SplitPhases, whose pieces are the six names above; a new spelling there
    // needs a case here as well.
    return -1;
}

// The divisor that turns a load into a current, by the number of phases SplitPhases returned: load
// / (divisor * cosPhi). Its -1 for an unknown phase lands in the default, and CalcSettingCurrent
// takes that 0 as "no current" instead of dividing by it.
double voltageOf(int phases) {
    switch (phases) {
    case 1: return 220.0;
    case 2: return 380.0;
    case 3: return 658.16;
    default: return 0.0;
    }
}

// The demand factor as the calculations take it: what is not a positive
// number (an empty text, 0) is no factor, that is 1.
double demandFactorOf(const CString& text) {
    double kx = NumberOf(text);
    return kx > 0 ? kx : 1.0;
}

CString formatted(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

}  // namespace

// The floor is kept per mode; CurrentDefaultsMode() picks the entry, so the same circuit can get
// another result once the mode changes.
double MinimumSettingCurrent() { return lightsysGlobals.minSettingCurrent[CurrentDefaultsMode()]; }

const char kLsNoRating[] = "—";

bool IsNoRating(const CString& settingCurrent) {
    CString trimmed = settingCurrent;
    trimmed.Trim();
    return trimmed == kLsNoRating;
}

// A text that IsFraction accepts counts as 0, not as the number it starts with. The rest goes to
// atof, which skips leading blanks, stops at the first character that does not fit and gives 0
// when there is no number at all, so a caller cannot tell "0" from an unreadable text.
double NumberOf(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    if (KpStr::IsFraction(nullptr, nullptr, trimmed)) return 0.0;
    return std::atof(text);
}

// Stricter than NumberOf: the number must also lie within the least and most setting current, both
// ends included. *value is written on success alone, so a default the caller put there survives a
// refusal, which ReadMinimumSettingCurrent relies on.
int IsSettingCurrent(const CString& text, double* value) {
    CString trimmed = text;
    trimmed.Trim();
    if (KpStr::IsFraction(nullptr, nullptr, trimmed) || trimmed.Find('/') >= 0) return 0;
    const double number = KpIniFile::RealOf(trimmed);
    if (!(number >= kLeastSettingCurrent && number <= kMostSettingCurrent)) return 0;  // NaN too
    if (value) *value = number;
    return 1;
}

double ReadMinimumSettingCurrent(const CString& section, const CString& file) {
    const char key[] = "最小整定电流";
    CString text = KpIniFile::ReadKey(section, key, CString("16"), file);
    double number = kDefaultSettingCurrent;
    // Trim changes text in place, so the check and the report below both see the trimmed text. An
    // empty entry returns the default silently; an unusable one is reported first and then gives
    // the same default.
    if (text.Trim().IsEmpty() || IsSettingCurrent(text, &number)) return number;
    CString range;
    range.Format("%g～%g", kLeastSettingCurrent, kMostSettingCurrent);
    KpIniFile::ReportBadValue(file, section, key, text, range, "16");
    return kDefaultSettingCurrent;
}

// The number is parsed into a local, so *value keeps its old content when the text is refused.
int IsDecimalNumber(const CString& text, double* value) {
    CString trimmed = text;
    trimmed.Trim();
    double number = 0;
    if (KpStr::IsFraction(nullptr, nullptr, trimmed) || !KpStr::IsDigit(&number, trimmed)) return 0;
    if (value) *value = number;
    return 1;
}

// Matches whole names, case and order included: "BA" or "l1" gives -1 and leaves the array empty.
// Otherwise the return value equals the number of entries in phases, and callers divide the load
// by it.
int SplitPhases(CStringArray& phases, CString phase) {
    phases.RemoveAll();
    if (phase.IsEmpty()) return -1;
    static const char* const singles[] = {"L1", "A", "L2", "B", "L3", "C"};
    static const char* const pairs[] = {"L1L2", "AB", "L2L3", "L1L3", "AC", "BC"};
    static const char* const triples[] = {"L1L2L3", "ABC"};
    for (const char* p : singles)
        if (phase == p) {
            phases.Add(phase);
            return 1;
        }
    for (const char* p : pairs)
        if (phase == p) {
            // Both spellings split evenly: "L1L2" is cut at 2 into L1 and L2, "AB" at 1 into A and
            // B.
            int half = phase.GetLength() / 2;
            phases.Add(phase.Left(half));
            phases.Add(phase.Mid(half));
            return 2;
        }
    for (const char* p : triples)
        if (phase == p) {
            int third = phase.GetLength() / 3;
            for (int i = 0; i < 3; ++i) phases.Add(phase.Mid(i * third, third));
            return 3;
        }
    return -1;
}

CString ComponentKindLetter(const CString& blockName) {
    CString letters, number;
    KpStr::SplitStrInTwoPart(letters, number, blockName);
    // The first two characters of the letter part are dropped and the rest is the kind. A letter
    // part of two characters or fewer has no kind, and LookupSettingCurrent then returns an empty
    // text without opening the table.
    return letters.GetLength() > 2 ? letters.Mid(2) : CString();
}

CString LookupSettingCurrent(CString tablePath, CString kind, double current, CString* largest) {
    if (kind.IsEmpty()) return CString();
    CStdioFile in;
    if (!in.Open(tablePath, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) return CString();
    // The smallest rating not below the current, over every line of the
    // kind: one that equals it carries it, and a current above every
    // rating has none. (Stepping through neighbouring pairs with strict
    // comparisons once gave nothing for a current equal to a rating, the
    // largest rating for any current above them all, and let a later line
    // of the kind override a fitting rating of an earlier one.)
    CString chosen, biggest;
    double chosenValue = 0, biggestValue = 0;
    try {
        CString line;
        while (in.ReadString(line)) {
            CString trimmed = line;
            trimmed.TrimLeft();
            // Just the first character of the line is compared with the first of the kind.
            if (trimmed.IsEmpty() || trimmed[0] != kind[0]) continue;
            CStringArray pieces, values;
            KpStr::SplitStrBySymbol(pieces, trimmed, "#");
            if (pieces.IsEmpty()) continue;
            // The ratings are the last "#" field, separated by commas, and whatever follows a "_"
            // in an entry is ignored. With a last field of "16_x,20,25", a current of 18 chooses
            // "20", exactly 20 also chooses "20", and 30 chooses nothing and reports "25" as the
            // largest.
            KpStr::SplitStrBySymbol(values, pieces[pieces.GetUpperBound()], ",");
            for (INT_PTR i = 0; i < values.GetSize(); ++i) {
                CString text = values[i];
                int cut = text.Find('_');
                if (cut >= 0) text = text.Left(cut);
                text.Trim();
                double value = 0;
                if (!IsDecimalNumber(text, &value)) continue;
                if (biggest.IsEmpty() || value > biggestValue) {
                    biggest = text;
                    biggestValue = value;
                }
                // The strict < keeps the first spelling met when two entries have the same value;
                // the table's own text is returned, not a reformatted number.
                if (value >= current && (chosen.IsEmpty() || value < chosenValue)) {
                    chosen = text;
                    chosenValue = value;
                }
            }
        }
    } catch (CException* e) {  // a read error ends the table where it is
        e->Delete();
    }
    // An empty result has two causes, and largest separates them: it is filled when the kind has
    // ratings but all are too small, and left as passed when no rating was found.
    if (chosen.IsEmpty() && largest) *largest = biggest;
    return chosen;
}

// Computes the circuit's current, looks up a rating for it and stores both in the circuit. A load
// of 3520 on L1 with a power factor of 0.8 gives 3520 / (220 * 0.8) = 20, stored as "20.00", and a
// table rating of 20 carries it.
CString CalcSettingCurrent(LsCircuit& circuit, CString tablePath) {
    CStringArray phases;
    double voltage = voltageOf(SplitPhases(phases, circuit.phase));
    double cosPhi = NumberOf(circuit.cosPhi);
    // Without a phase or a power factor there is no current to speak of.
    double current = voltage > 0 && cosPhi > 0 ? NumberOf(circuit.load) / (voltage * cosPhi) : 0.0;

    CString result;
    bool noneLargeEnough = false;
    CString largest;
    if (current > 0 && circuit.components.GetSize() > 0) {
        // The first component alone decides which table lines are searched, yet the rating found
        // is written to every component of the circuit below.
        CString kind = ComponentKindLetter(circuit.components[0].blockName);
        result = LookupSettingCurrent(tablePath, kind, current, &largest);
        noneLargeEnough = result.IsEmpty() && !largest.IsEmpty();
    }
    // This case must come before the minimum test: NumberOf reads the no-rating mark as 0, so the
    // minimum would otherwise replace it and hide that no listed rating fits.
    if (noneLargeEnough) {
        CString text;
        text.Format("回路%s的计算电流为%.2fA,大于整定电流表中该类元件的最大额定电流%sA,请选用额定电流更大的元件!",
                    (const char*)circuit.number, current, (const char*)largest);
        ::MessageBoxA(nullptr, text, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        result = kLsNoRating;
    } else if (NumberOf(result) < MinimumSettingCurrent()) {
        // Also reached with an empty result, when there is no current, no component or no table
        // entry; NumberOf makes that 0, so the circuit gets the minimum.
        result = formatted("%g", MinimumSettingCurrent());
    }
    circuit.current = formatted("%.2f", current);
    for (INT_PTR i = 0; i < circuit.components.GetSize(); ++i) circuit.components[i].settingCurrent = result;
    return result;
}

// Both spellings mark the same phase, and the output uses the L names in fixed order without
// repeats: "C" and "A" together give "L1L3".
CString UsedPhases(const CStringArray& circuitPhases) {
    bool used[3] = {false, false, false};
    for (INT_PTR i = 0; i < circuitPhases.GetSize(); ++i) {
        const CString& phase = circuitPhases[i];
        used[0] |= phase.Find("L1") >= 0 || phase.Find('A') >= 0;
        used[1] |= phase.Find("L2") >= 0 || phase.Find('B') >= 0;
        used[2] |= phase.Find("L3") >= 0 || phase.Find('C') >= 0;
    }
    static const char* const names[] = {"L1", "L2", "L3"};
    CString phases;
    for (int k = 0; k < 3; ++k)
        if (used[k]) phases += names[k];
    return phases;
}

void UpdateBoxSummary(LsDistBox& box, CString& phases, CString& average) {
    average.Empty();
    double sum = 0;
    CStringArray circuitPhases;
    for (INT_PTR i = 0; i < box.circuits.GetSize(); ++i) {
        sum += NumberOf(box.circuits[i].cosPhi);
        circuitPhases.Add(box.circuits[i].phase);
    }
    // A box without circuits has no average to give.
    if (box.circuits.GetSize() > 0) average = formatted("%g", sum / (double)box.circuits.GetSize());
    box.mainCircuit.cosPhi = average;
    box.averageCos = average;
    // Appended, not assigned: what the caller passes in phases stays in front and goes into the
    // main circuit as well, whereas average is cleared at the start.
    phases += UsedPhases(circuitPhases);
    box.mainCircuit.phase = phases;
}

// Spreads each load evenly over its phases and takes three times the heaviest phase as the total,
// so imbalance raises it. 1000 on L1 and 3000 on ABC give 2000, 1000 and 1000, hence a total of
// 6000 rather than 4000. Circuits with an unknown phase are left out.
int CalcBoxLoad(double& total, double& loadL1, double& loadL2, double& loadL3, LsDistBox& box) {
    double phaseLoad[3] = {0, 0, 0};
    for (INT_PTR i = 0; i < box.circuits.GetSize(); ++i) {
        CStringArray phases;
        int n = SplitPhases(phases, box.circuits[i].phase);
        if (n <= 0) continue;
        double share = NumberOf(box.circuits[i].load) / n;
        for (INT_PTR k = 0; k < phases.GetSize(); ++k) phaseLoad[phaseIndex(phases[k])] += share;
    }
    loadL1 = phaseLoad[0];
    loadL2 = phaseLoad[1];
    loadL3 = phaseLoad[2];
    total = 3 * std::max({loadL1, loadL2, loadL3});
    box.load = formatted("%.2f", total);
    return 1;
}

void CalcBoxPowerAndCurrent(double& power, double& current, const CArray<LsCircuit, const LsCircuit&>& circuits) {
    CalcBoxPowerAndCurrent(power, current, circuits, lightsysGlobals.demandFactorSwitch != 0);
}

void CalcBoxPowerAndCurrent(double& power, double& current, const CArray<LsCircuit, const LsCircuit&>& circuits,
                            bool demandFactors) {
    // With no circuits both results stay as the caller set them, so they need a starting value.
    if (circuits.IsEmpty()) return;
    double p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    bool used[3] = {false, false, false};
    for (INT_PTR i = 0; i < circuits.GetSize(); ++i) {
        const LsCircuit& c = circuits[i];
        double kx = demandFactors ? demandFactorOf(c.demandFactor) : 1.0;
        double cosPhi = NumberOf(c.cosPhi);
        // A power factor that is missing or no power factor gives no
        // reactive power rather than an infinite one.
        double tanPhi = cosPhi > 0 && cosPhi <= 1 ? std::sqrt(1 - cosPhi * cosPhi) / cosPhi : 0.0;
        CStringArray phases;
        int n = SplitPhases(phases, c.phase);
        if (n <= 0) continue;
        double share = NumberOf(c.load) * kx / n;
        for (INT_PTR k = 0; k < phases.GetSize(); ++k) {
            int at = phaseIndex(phases[k]);
            p[at] += share;
            q[at] += tanPhi * share;
            used[at] = true;
        }
    }
    // The largest active and the largest reactive sum are picked independently and may belong to
    // different phases.
    double pMax = 3 * std::max({p[0], p[1], p[2]});
    double qMax = 3 * std::max({q[0], q[1], q[2]});
    int usedPhases = (int)used[0] + (int)used[1] + (int)used[2];
    // 660 is 3 * 220, which cancels the factor 3 above when a single phase is in use. 1000 on L1
    // at 0.8 gives 3000 active and 2250 reactive, 3750 together, and 3750 / 660 = 5.68, the same
    // as 1000 / (220 * 0.8).
    double voltage = usedPhases <= 1 ? 660.0 : 658.16;
    power = pMax;
    current = std::sqrt(pMax * pMax + qMax * qMax) / voltage;
}

CString KilowattText(double watts) { return formatted("%.2f", watts * 0.001); }
