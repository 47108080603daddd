// The automatic three-phase balancing of the analysis dialog (自动三相
// 平衡): the single-phase circuits of every box that the rule check found
// out of balance are dealt out over L1, L2 and L3 by their loads alone
// (phase_balance.h), and the new phases go into the devices of the current
// drawing, into the plan set and into the grids. Circuits on two or three
// phases neither move nor count; a box needs four single-phase circuits.
// See KpDlgLumqEXtfx.h.
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "odre.h"
#include "phase_balance.h"
#include "plan_device_index.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const char* const kPhaseOfGroup[3] = {"L1", "L2", "L3"};

// A box number as the numbers compare when written alike (CString's ==).
std::string writtenKey(const CString& number) { return std::string((const char*)number); }

// The index of the first box of each number, as written: one look-up per
// box to balance however many boxes the plan holds.
std::unordered_map<std::string, INT_PTR> firstBoxOfEachNumber(const CArray<LsPlanBox, const LsPlanBox&>& boxes) {
    std::unordered_map<std::string, INT_PTR> first;
    first.reserve((size_t)boxes.GetSize());
    for (INT_PTR b = 0; b < boxes.GetSize(); ++b) first.emplace(writtenKey(boxes[b].number), b);
    return first;
}

}  // namespace

int KpDlgLumqEXtfx::BalanceBox(KpStTable& table) {
    const int rows = table.GetTableLogicSize();
    if (rows == 0) return 0;
    LsLoadList loads;
    for (int r = 0; r < rows; ++r) {
        CStringArray record;
        table.GetValueRecord(record, r);
        loads.Add(record.GetSize() > 2 ? std::atof(record[2]) : 0.0);
    }
    if (rows <= 3) {
        sds_printf("\n回路数少于3条无法自动平衡!\n");
        return 0;
    }
    LsRowList groups[3];
    PartitionLoads(groups, loads);
    for (int g = 0; g < 3; ++g)
        for (INT_PTR i = 0; i < groups[g].GetSize(); ++i) {
            CStringArray record;
            table.GetValueRecord(record, groups[g][i]);
            while (record.GetSize() < 3) record.Add(CString());
            record[1] = kPhaseOfGroup[g];
            table.SetValueRecord(record, groups[g][i]);
        }
    return 1;
}

void KpDlgLumqEXtfx::BalanceAllBoxes() {
    if (m_unbalancedBoxes.GetSize() == 0) {
        MessageBox("当前没有三相不平衡的配电箱!", kVaelmorCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CArray<LsPlanBox, const LsPlanBox&>& boxes = lightsysGlobals.planSet.boxes;
    // The list is rebuilt by the refresh at the end; the boxes are those of
    // the last check.
    CStringArray unbalanced;
    unbalanced.Append(m_unbalancedBoxes);
    // New phases leave the box and circuit numbers the index is read by.
    const PlanDeviceIndex devices(GetCurrentDocument() ? odreGetDatabase() : nullptr);
    const auto boxAt = firstBoxOfEachNumber(boxes);
    for (INT_PTR i = 0; i < unbalanced.GetSize(); ++i) {
        const CString& number = unbalanced[i];
        auto found = boxAt.find(writtenKey(number));
        if (number.IsEmpty() || found == boxAt.end()) continue;
        LsPlanBox& box = boxes[found->second];
        KpStTable table;
        ListSinglePhaseCircuits(table, box);
        if (BalanceBox(table) != 1) continue;
        WritePhasesToDevices(table, devices, number);
        ApplyPhaseTable(box, table);
    }
    RefreshGrids();
}
