// The calculations carried by LsSystemCalc; see LsSystemCalc.h.
#include "lightsys/model/LsSystemCalc.h"

#include <cstdlib>

#include "KpStr.h"
#include "lightsys/model/LsPlanSet.h"
#include "lightsys/model/electrical_calc.h"

namespace {

// Works out the loads of a plan's circuits and boxes, checks a plan against lamp and phase balance
// rules, and trims unused short links from a box diagram. CalcPlanLoads writes its results as
// whole-number texts into the plan set, and CheckPlanRules reads those box texts back, so the
// loads must be calculated before the check. The check leaves its verdict in each circuit's
// checkResult and its findings in two lists. AdjustShortLinks works on the separate diagram model
// and shares no data with the other two.
const char kShortLink[] = "短接线";

bool isShortLinkAt(const LsCircuit& circuit, int slot) {
    // A missing slot holds nothing, as a short link does.
    return slot >= circuit.components.GetSize() || circuit.components[slot].blockType == kShortLink;
}

// Rebuilds the array from copies of the leading components. A circuit that already has count
// components or fewer is left as it is, so the loop never reads past the end.
void keepFirst(LsCircuit& circuit, int count) {
    if (circuit.components.GetSize() <= count) return;
    CArray<LsComponent, const LsComponent&> kept;
    kept.SetSize(0, 1);
    for (int i = 0; i < count; ++i) kept.Add(circuit.components[i]);
    circuit.components.RemoveAll();
    circuit.components.SetSize(0, 1);
    circuit.components.Append(kept);
}

// The "%.f" used throughout this code rounds to a whole number, so 200.8 becomes "201".
CString formatted(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

// The fixed const char* parameters turn a CString argument into a plain pointer before it reaches
// the variable arguments of Format.
CString numbers(const char* format, const char* a, const char* b) {
    CString text;
    text.Format(format, a, b);
    return text;
}

}  // namespace

LsSystemCalc::~LsSystemCalc() = default;

// Slots are cut to the same depth in all scanned circuits: one circuit with a real component in
// its second slot keeps that slot for the others too. If each circuit holds a device followed by
// two short links, only the device stays. A box whose main circuit has no components is not
// touched.
void LsSystemCalc::AdjustShortLinks(LsDistBox& box) {
    CArray<LsComponent, const LsComponent&>& boxComponents = box.mainCircuit.components;
    if (boxComponents.IsEmpty()) return;
    if (boxComponents[0].blockType == kShortLink && boxComponents.GetSize() >= 2) {
        // Taken as a copy, since RemoveAll destroys the element it comes from.
        LsComponent second = boxComponents[1];
        boxComponents.RemoveAll();
        boxComponents.SetSize(0, 1);
        boxComponents.Add(second);
    }
    // Scanning ends at the first circuit without components; that circuit and the ones after it
    // neither count as using a slot nor get cut.
    INT_PTR scanned = 0;
    while (scanned < box.circuits.GetSize() && !box.circuits[scanned].components.IsEmpty()) ++scanned;
    bool secondUsed = false, thirdUsed = false;
    for (INT_PTR i = 0; i < scanned; ++i) {
        secondUsed |= !isShortLinkAt(box.circuits[i], 1);
        thirdUsed |= !isShortLinkAt(box.circuits[i], 2);
    }
    if (thirdUsed) return;
    for (INT_PTR i = 0; i < scanned; ++i) keepFirst(box.circuits[i], secondUsed ? 2 : 1);
}

// Device powers of 100 and 200 with a demand factor of 0.8 give a circuit load of 240; split over
// L1 and L2, each phase gets 120. A box without circuits keeps the load texts it had. The result
// is 0 only for a set without boxes.
int LsSystemCalc::CalcPlanLoads(LsPlanSet& set) {
    for (INT_PTR b = 0; b < set.boxes.GetSize(); ++b) {
        LsPlanBox& box = set.boxes[b];
        if (box.circuits.IsEmpty()) continue;
        double boxLoad = 0, boxPhase[3] = {0, 0, 0};
        for (INT_PTR c = 0; c < box.circuits.GetSize(); ++c) {
            LsPlanCircuit& circuit = box.circuits[c];
            double total = 0;
            for (INT_PTR d = 0; d < circuit.devices.GetSize(); ++d) total += NumberOf(circuit.devices[d].power);
            double kx = NumberOf(circuit.demandFactor);
            // A factor that reads as zero or less leaves the sum undiminished instead of wiping
            // out the load.
            if (kx > 0) total *= kx;
            double phase[3] = {0, 0, 0};
            CStringArray phases;
            int n = SplitPhases(phases, circuit.phase);
            // Without a phase the three shares stay 0, though the circuit still counts in the box
            // total. The test of n also keeps the division below from dividing by zero.
            for (INT_PTR k = 0; n > 0 && k < phases.GetSize(); ++k) {
                const CString& p = phases[k];
                // Whatever is not recognised as the first or second phase is booked on the third.
                int at = (p == "L1" || p == "A") ? 0 : (p == "L2" || p == "B") ? 1 : 2;
                phase[at] = total / n;
            }
            circuit.load = formatted("%.f", total);
            circuit.loadL1 = formatted("%.f", phase[0]);
            circuit.loadL2 = formatted("%.f", phase[1]);
            circuit.loadL3 = formatted("%.f", phase[2]);
            // Box sums use the unrounded values: two circuits of 100.4 each show "100", while the
            // box shows "201".
            boxLoad += total;
            for (int k = 0; k < 3; ++k) boxPhase[k] += phase[k];
        }
        box.load = formatted("%.f", boxLoad);
        box.loadL1 = formatted("%.f", boxPhase[0]);
        box.loadL2 = formatted("%.f", boxPhase[1]);
        box.loadL3 = formatted("%.f", boxPhase[2]);
    }
    return set.boxes.IsEmpty() ? 0 : 1;
}

// Within a box the device and lamp checks come first, because a circuit they mark with 1 is passed
// over by the phase check, which marks with 2. Messages follow in a fixed order: circuits without
// devices, lamp counts, phase imbalance, and last the box load, which is reported for every box.
void LsSystemCalc::CheckPlanRules(LsPlanSet& set, CStringArray& messages, CStringArray& unbalancedBoxes) {
    messages.RemoveAll();
    unbalancedBoxes.RemoveAll();
    for (INT_PTR b = 0; b < set.boxes.GetSize(); ++b) {
        LsPlanBox& box = set.boxes[b];
        CString withoutDevices;
        CStringArray lampMessages;
        for (INT_PTR c = 0; c < box.circuits.GetSize(); ++c) {
            LsPlanCircuit& circuit = box.circuits[c];
            if (circuit.devices.IsEmpty()) {
                if (!withoutDevices.IsEmpty()) withoutDevices += ",";
                withoutDevices += circuit.number;
                circuit.checkResult = 1;
                continue;
            }
            int chandeliers = 0, others = 0;
            for (INT_PTR d = 0; d < circuit.devices.GetSize(); ++d) {
                const LsPlanDevice& device = circuit.devices[d];
                (device.name == "花灯" ? chandeliers : others) += device.lampCount;
            }
            CString message;
            if (chandeliers > 60 && others > 25)
                message = numbers("配电箱 %s 回路 %s 的花灯光源个数大于60个，普通光源个数大于25个，不符合规范!",
                                  box.number, circuit.number);
            else if (chandeliers > 60)
                message = numbers("配电箱 %s 回路 %s 的花灯光源个数大于60个，不符合规范!", box.number, circuit.number);
            else if (others > 25)
                message = numbers("配电箱 %s 回路 %s 的普通光源个数大于25个，不符合规范!", box.number, circuit.number);
            else if (chandeliers >= 1 && others >= 1)
                message.Format("配电箱 %s 回路 %s 的花灯光源个数为 %d 个，普通光源个数为 %d 个，请酌情考虑调整!",
                               (const char*)box.number, (const char*)circuit.number, chandeliers, others);
            // Each of the four messages marks the circuit, including the mild one for mixed lamps
            // within the limits: 10 chandelier lamps beside 5 others are enough.
            if (!message.IsEmpty()) {
                lampMessages.Add(message);
                circuit.checkResult = 1;
            }
        }

        double phase[3] = {NumberOf(box.loadL1), NumberOf(box.loadL2), NumberOf(box.loadL3)};
        double average = NumberOf(box.load) / 3;
        bool unbalanced[3] = {false, false, false};
        CString unbalancedNames;
        static const char* const names[] = {"L1", "L2", "L3"};
        // Whenever the box carries a load: a phase left without load is the
        // worst imbalance there is, not a reason to look away.
        if (average > 0) {
            for (int k = 0; k < 3; ++k) {
                // With a box load of 3000 the average is 1000, so a phase at 600 or 1400 is
                // reported and one at 1200 passes.
                unbalanced[k] = phase[k] < 0.65 * average || phase[k] > 1.35 * average;
                if (!unbalanced[k]) continue;
                if (!unbalancedNames.IsEmpty()) unbalancedNames += ",";
                unbalancedNames += names[k];
            }
        }
        for (INT_PTR c = 0; c < box.circuits.GetSize(); ++c) {
            LsPlanCircuit& circuit = box.circuits[c];
            if (circuit.checkResult == 1) continue;
            const CString& p = circuit.phase;
            bool onUnbalanced = (unbalanced[0] && (p.Find("L1") >= 0 || p.Find('A') >= 0)) ||
                                (unbalanced[1] && (p.Find("L2") >= 0 || p.Find('B') >= 0)) ||
                                (unbalanced[2] && (p.Find("L3") >= 0 || p.Find('C') >= 0));
            if (onUnbalanced) {
                circuit.checkResult = 2;
                unbalancedBoxes.Add(box.number);
            } else if (circuit.checkResult == 2) {
                // Takes back the mark of an earlier check once the circuit's phases are in
                // balance.
                circuit.checkResult = 0;
            }
        }

        if (!withoutDevices.IsEmpty())
            messages.Add(numbers("指定平面图中没有发现连接于配电箱 %s 回路 %s 的设备!", box.number, withoutDevices));
        messages.Append(lampMessages);
        if (!unbalancedNames.IsEmpty())
            messages.Add(numbers("配电箱 %s 的 %s 分相负荷不平衡，分相负荷应在配电箱平均负荷的±35﹪之间!", box.number,
                                 unbalancedNames));
        messages.Add(numbers("配电箱 %s 负荷为 %sW.", box.number, formatted("%.f", NumberOf(box.load))));
    }
    // A box number was added once for each marked circuit, so a box with three of them stands in
    // the list three times up to here.
    KpStr::RemoveSameStr(unbalancedBoxes, 0);
}
