// The phase tables of the automatic balancing and the write-back of
// circuit numbers and phases into the plan devices: a circuit's number and
// phase live in the plan set and in the XData "回路编号" and "回路相序" of
// its devices, and an edit or a balancing changes both, so that the plan
// and a later extraction agree.
//
// Devices are found as the collection finds them: block references whose
// box and circuit numbers equal the plan's whatever their letter case, so
// that every device the extraction put on a circuit is written, also one
// tagged "hl1" on the circuit the plan spells "HL1". Model space is read
// once per write, or once for a whole balancing. See KpDlgLumqEXtfx.h.
#include <unordered_map>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "KpXData.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/plan_device.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "lightsys/plantools/plan_collection.h"
#include "odre.h"
#include "plan_device_index.h"

namespace {

bool isSinglePhase(const CString& phase) {
    for (const char* single : {"L1", "L2", "L3", "A", "B", "C"})
        if (phase == single) return true;
    return false;
}

LsPlanBox* firstBoxNumbered(CArray<LsPlanBox, const LsPlanBox&>& boxes, const CString& number) {
    for (INT_PTR b = 0; b < boxes.GetSize(); ++b)
        if (boxes[b].number == number) return &boxes[b];
    return nullptr;
}

}  // namespace

PlanDeviceIndex::PlanDeviceIndex(OdDbDatabase* database) {
    if (!database) return;
    CStringArray applications;
    applications.Add(kBoxNumberApp);
    applications.Add(kCircuitNumberApp);
    KpXDataReader numbers(applications);
    OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        const OdDbObjectId id = it->objectId();
        if (id.isErased()) continue;
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject().get());
        if (reference.isNull()) continue;
        numbers.Read(reference.get());
        if (numbers.Result(0) != eOk || numbers.Result(1) != eOk || numbers.Value(1).IsEmpty()) continue;
        boxes_[PlanNumberKey(numbers.Value(0))][PlanNumberKey(numbers.Value(1))].append(id);
    }
}

const OdDbObjectIdArray* PlanDeviceIndex::find(const CString& boxNumber, const CString& circuitNumber) const {
    auto box = boxes_.find(PlanNumberKey(boxNumber));
    if (box == boxes_.end()) return nullptr;
    auto circuit = box->second.find(PlanNumberKey(circuitNumber));
    return circuit == box->second.end() ? nullptr : &circuit->second;
}

void KpDlgLumqEXtfx::ListSinglePhaseCircuits(KpStTable& table, CArray<LsPlanBox, const LsPlanBox&>& boxes,
                                             CString boxNumber) {
    if (boxes.GetSize() == 0 || boxNumber.IsEmpty()) return;
    table.RemoveAll();
    if (const LsPlanBox* box = firstBoxNumbered(boxes, boxNumber)) ListSinglePhaseCircuits(table, *box);
}

void KpDlgLumqEXtfx::ListSinglePhaseCircuits(KpStTable& table, const LsPlanBox& box) {
    table.RemoveAll();
    for (INT_PTR c = 0; c < box.circuits.GetSize(); ++c) {
        const LsPlanCircuit& circuit = box.circuits[c];
        if (!isSinglePhase(circuit.phase)) continue;
        CStringArray record;
        record.Add(circuit.number);
        record.Add(circuit.phase);
        record.Add(circuit.load);
        table.AddValueRecord(record);
    }
}

void KpDlgLumqEXtfx::ApplyPhaseTable(CArray<LsPlanBox, const LsPlanBox&>& boxes, KpStTable& table,
                                     CString boxNumber) {
    if (boxes.GetSize() == 0 || boxNumber.IsEmpty()) return;
    if (LsPlanBox* box = firstBoxNumbered(boxes, boxNumber)) ApplyPhaseTable(*box, table);
}

void KpDlgLumqEXtfx::ApplyPhaseTable(LsPlanBox& box, KpStTable& table) {
    const int records = table.GetTableLogicSize();
    for (INT_PTR c = 0; c < box.circuits.GetSize() && records > 0; ++c) {
        LsPlanCircuit& circuit = box.circuits[c];
        for (int r = 0; r < records; ++r) {
            CStringArray record;
            if (!table.GetValueRecord(record, r) || record.GetSize() < 2 || record[0] != circuit.number) continue;
            circuit.phase = record[1];
            circuit.checkResult = 0;
            break;
        }
    }
}

void KpDlgLumqEXtfx::WritePhasesToDevices(KpStTable& table, CString boxNumber) {
    if (table.GetTableLogicSize() == 0 || boxNumber.IsEmpty() || !GetCurrentDocument()) return;
    WritePhasesToDevices(table, PlanDeviceIndex(odreGetDatabase()), boxNumber);
}

void KpDlgLumqEXtfx::WritePhasesToDevices(KpStTable& table, const PlanDeviceIndex& devices, CString boxNumber) {
    const int records = table.GetTableLogicSize();
    if (records == 0 || boxNumber.IsEmpty() || !GetCurrentDocument()) return;
    for (int r = 0; r < records; ++r) {
        CStringArray record;
        if (!table.GetValueRecord(record, r) || record.GetSize() < 2) continue;
        if (const OdDbObjectIdArray* found = devices.find(boxNumber, record[0])) {
            OdDbObjectIdArray ids = *found;
            KpXData::SetEntsXData(ids, kPhaseApp, record[1]);
        }
    }
}

void KpDlgLumqEXtfx::WriteCircuitToDevices(CString boxNumber, CString circuitNumber, CString newNumber,
                                           CString newPhase) {
    if (circuitNumber.IsEmpty() || boxNumber.IsEmpty() || !GetCurrentDocument()) return;
    OdDbDatabase* database = odreGetDatabase();
    OdDbObjectIdArray layers;
    CArray<int, int> wasLocked;
    if (!UnlockAllLayers(layers, wasLocked, database)) return;
    newNumber.Trim();
    newPhase.Trim();
    const PlanDeviceIndex index(database);
    if (const OdDbObjectIdArray* found = index.find(boxNumber, circuitNumber)) {
        OdDbObjectIdArray devices = *found;
        if (!newNumber.IsEmpty()) KpXData::SetEntsXData(devices, kCircuitNumberApp, newNumber);
        if (!newPhase.IsEmpty()) KpXData::SetEntsXData(devices, kPhaseApp, newPhase);
    }
    RestoreLayerLocks(layers, wasLocked);
}
