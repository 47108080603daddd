// The plan systems collected from the devices' XData; see
// plan_collection.h. Model space is read once per call: every device of
// the boxes wanted is taken with all its tags in that pass, so that the
// cost grows with the drawing, not with the drawing times its boxes.
#include "lightsys/plantools/plan_collection.h"

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "KpGlb.h"
#include "KpStr.h"
#include "KpXData.h"
#include "lightsys/model/plan_device.h"

namespace {

// What one device of a box says of itself.
struct DeviceTags {
    OdDbObjectId id;
    CString circuit;
    bool hasCircuit = false;
    CString phase;
    bool hasPhase = false;
    CString name, model, power, installation, height;
    CString blockName;
};

bool readTag(OdDbEntity* entity, const char* application, CString& value) {
    return KpXData::GetEntXData(value, entity, application) == eOk;
}

// The tags of a device, in the order the reader is given them.
enum DeviceTag { kBoxTag, kCircuitTag, kPhaseTag, kNameTag, kModelTag, kPowerTag, kInstallationTag, kHeightTag };

KpXDataReader deviceTagReader() {
    CStringArray applications;
    for (const char* application : {kBoxNumberApp, kCircuitNumberApp, kPhaseApp, "名称", "型号", "功率", "安装", "设备高"})
        applications.Add(application);
    return KpXDataReader(applications);
}

CString blockNameOf(OdDbBlockReference* reference) {
    OdDbObjectPtr block = reference->blockTableRecord().openObject();
    OdDbBlockTableRecord* record = OdDbBlockTableRecord::cast(block.get()).get();
    return record ? KpGlb::TransToCStr(record->getName()) : CString();
}

// The block reference an id stands for; null when it is none.
OdDbBlockReferencePtr referenceOf(const OdDbObjectId& id) {
    if (id.isNull() || id.isErased()) return OdDbBlockReferencePtr();
    return OdDbBlockReference::cast(id.openObject().get());
}

// The block reference of an id with its box number; null when it is none
// or carries no box number.
OdDbBlockReferencePtr taggedReference(const OdDbObjectId& id, CString& boxNumber) {
    OdDbBlockReferencePtr reference = referenceOf(id);
    if (reference.isNull() || !readTag(reference.get(), kBoxNumberApp, boxNumber) || boxNumber.IsEmpty())
        return OdDbBlockReferencePtr();
    return reference;
}

// The devices of the wanted boxes in model-space order, room made for the
// expected count at once, and for each box key the positions of its
// devices among them. Each device's XData is
// walked once for all its tags. (One list and short lists of positions:
// memory in few large pieces and many small ones, which a heap long in
// use still gives quickly.)
struct BoxDevices {
    std::vector<DeviceTags> all;
    std::unordered_map<std::string, std::vector<int>> ofBox;
};

BoxDevices devicesOfBoxes(OdDbDatabase* database, const std::unordered_set<std::string>& wanted, size_t expected) {
    BoxDevices devices;
    devices.all.reserve(expected);
    devices.ofBox.reserve(wanted.size());
    KpXDataReader tags = deviceTagReader();
    auto value = [&tags](DeviceTag tag, CString& into) {
        into = tags.Value(tag);
        return tags.Result(tag) == eOk;
    };
    OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        const OdDbObjectId id = it->objectId();
        OdDbBlockReferencePtr reference = referenceOf(id);
        if (reference.isNull()) continue;
        tags.Read(reference.get());
        CString boxNumber;
        if (!value(kBoxTag, boxNumber) || boxNumber.IsEmpty()) continue;
        auto box = wanted.find(PlanNumberKey(boxNumber));
        if (box == wanted.end()) continue;
        DeviceTags device;
        device.id = id;
        device.hasCircuit = value(kCircuitTag, device.circuit) && !device.circuit.IsEmpty();
        device.hasPhase = value(kPhaseTag, device.phase);
        value(kNameTag, device.name);
        value(kModelTag, device.model);
        value(kPowerTag, device.power);
        value(kInstallationTag, device.installation);
        value(kHeightTag, device.height);
        device.blockName = blockNameOf(reference.get());
        devices.ofBox[*box].push_back((int)devices.all.size());
        devices.all.push_back(std::move(device));
    }
    return devices;
}

CString deviceNamed(const DeviceTags& tags) {
    CString text;
    text.Format("%s(句柄 %s)", (const char*)(tags.name.IsEmpty() ? tags.blockName : tags.name),
                (const char*)HandleText(tags.id));
    return text;
}

void note(CStringArray* notes, const CString& drawingName, const CString& text) {
    if (!notes) return;
    notes->Add(drawingName.IsEmpty() ? text : "图纸 " + drawingName + ": " + text);
}

LsPlanDevice planDevice(const DeviceTags& tags) {
    LsPlanDevice device;
    device.name = tags.name;
    device.model = tags.model;
    ReadDevicePower(device, tags.power);
    device.installation = tags.installation;
    device.height = tags.height;
    return device;
}

// Records in the order of their numbers, as the number lists are sorted.
template <class Record>
void sortByNumber(CArray<Record, const Record&>& records) {
    if (records.GetSize() < 2) return;
    CStringArray numbers;
    numbers.SetSize(records.GetSize());
    for (INT_PTR i = 0; i < records.GetSize(); ++i) numbers[i] = records[i].number;
    KpStr::SortStrArrByEndDigit(numbers, 1);
    // Records already in order (as circuits mostly come) stay where they are.
    bool inOrder = true;
    for (INT_PTR i = 0; i < records.GetSize() && inOrder; ++i) inOrder = numbers[i].str() == records[i].number.str();
    if (inOrder) return;
    std::unordered_map<std::string, std::vector<INT_PTR>> positions;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) positions[std::string(records[i].number.GetString())].push_back(i);
    CArray<Record, const Record&> sorted;
    sorted.SetSize(records.GetSize());
    std::unordered_map<std::string, size_t> taken;
    for (INT_PTR i = 0; i < numbers.GetSize(); ++i) {
        const std::string number(numbers[i].GetString());
        sorted[i] = std::move(records[positions[number][taken[number]++]]);
    }
    records = std::move(sorted);
}

// Adds a record without copying what it holds; gives its index.
template <class Record>
INT_PTR addMoved(CArray<Record, const Record&>& records, Record&& record) {
    const INT_PTR at = records.Add(Record());
    records[at] = std::move(record);
    return at;
}

// The records by the key of their numbers; the first of a number stands.
template <class Record>
std::unordered_map<std::string, INT_PTR> indexByNumber(const CArray<Record, const Record&>& records) {
    std::unordered_map<std::string, INT_PTR> index;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) index.emplace(PlanNumberKey(records[i].number), i);
    return index;
}

// The box of one number from its devices (positions in all). The
// circuits are found first, in the order of their first devices, with the
// count of devices each will hold, so that every list is made at its size.
LsPlanBox collectBox(const CString& number, const std::vector<DeviceTags>& all, const std::vector<int>& devices,
                     CStringArray* notes, const CString& drawingName) {
    std::unordered_map<std::string, INT_PTR> circuitOf;
    std::vector<const DeviceTags*> firstOfCircuit;
    std::vector<INT_PTR> sizes;
    std::vector<INT_PTR> circuitOfDevice(devices.size(), -1);
    for (size_t d = 0; d < devices.size(); ++d) {
        const DeviceTags& tags = all[(size_t)devices[d]];
        if (!tags.hasCircuit) continue;
        auto found = circuitOf.emplace(PlanNumberKey(tags.circuit), (INT_PTR)firstOfCircuit.size()).first;
        if (found->second == (INT_PTR)firstOfCircuit.size()) {
            firstOfCircuit.push_back(&tags);
            sizes.push_back(0);
        }
        circuitOfDevice[d] = found->second;
        if (tags.hasPhase) ++sizes[(size_t)found->second];
    }
    LsPlanBox box;
    box.number = number;
    box.circuits.SetSize((INT_PTR)firstOfCircuit.size());
    for (size_t c = 0; c < firstOfCircuit.size(); ++c) {
        box.circuits[(INT_PTR)c].number = firstOfCircuit[c]->circuit;
        box.circuits[(INT_PTR)c].devices.SetSize(0, sizes[c]);
    }
    for (size_t d = 0; d < devices.size(); ++d) {
        const DeviceTags& tags = all[(size_t)devices[d]];
        if (!tags.hasCircuit) {
            CString text;
            text.Format("配电箱 %s 的设备 %s 没有回路编号，未计入系统!", (const char*)number,
                        (const char*)deviceNamed(tags));
            note(notes, drawingName, text);
            continue;
        }
        LsPlanCircuit& circuit = box.circuits[circuitOfDevice[d]];
        if (!tags.hasPhase) {
            CString text;
            text.Format("配电箱 %s 回路 %s 的设备 %s 没有回路相序，未计入系统!", (const char*)number,
                        (const char*)circuit.number, (const char*)deviceNamed(tags));
            note(notes, drawingName, text);
            continue;
        }
        // The phase of the circuit's first device stands for the circuit.
        if (circuit.devices.IsEmpty()) circuit.phase = tags.phase;
        circuit.devices.Add(planDevice(tags));
    }
    sortByNumber(box.circuits);
    return box;
}

// The circuits of a box of another drawing into the box of the same number.
void mergeBox(LsPlanBox& into, LsPlanBox& from) {
    auto circuitAt = indexByNumber(into.circuits);
    for (INT_PTR c = 0; c < from.circuits.GetSize(); ++c) {
        LsPlanCircuit& circuit = from.circuits[c];
        const std::string key = PlanNumberKey(circuit.number);
        auto same = circuitAt.find(key);
        if (same == circuitAt.end()) {
            circuitAt.emplace(key, addMoved(into.circuits, std::move(circuit)));
            continue;
        }
        LsPlanCircuit& kept = into.circuits[same->second];
        if (kept.devices.IsEmpty()) kept.phase = circuit.phase;
        kept.devices.Append(circuit.devices);
    }
    sortByNumber(into.circuits);
}

}  // namespace

std::string PlanNumberKey(CString number) {
    number.MakeUpper();
    return std::string(number.GetString(), (size_t)number.GetLength());
}

bool SamePlanNumber(const CString& a, const CString& b) { return PlanNumberKey(a) == PlanNumberKey(b); }

void ReadDevicePower(LsPlanDevice& device, CString powerText) {
    if (powerText.IsEmpty()) powerText = "0";
    powerText.MakeUpper();
    const int times = powerText.Find('X');
    if (times < 0) {
        device.power = powerText;
        return;
    }
    const CString count = powerText.Left(times);
    const CString lamp = powerText.Mid(times + 1);
    device.power.Format("%f", std::atof(count) * std::atof(lamp));
    device.lampCount = std::atoi(count);
}

int CollectPlanSystems(LsPlanSet& set, OdDbObjectIdArray& ids, OdDbDatabase* database, CStringArray* notes,
                       const CString& drawingName) {
    if (ids.isEmpty() || !database) return 0;
    CStringArray numbers;
    std::unordered_set<std::string> wanted;
    size_t tagged = 0;  // all the devices of the boxes when the whole drawing is selected
    for (const OdDbObjectId& id : ids) {
        CString number;
        if (taggedReference(id, number).isNull()) continue;
        ++tagged;
        if (wanted.insert(PlanNumberKey(number)).second) numbers.Add(number);
    }
    if (numbers.IsEmpty()) return 0;
    KpStr::SortStrArrByEndDigit(numbers, 1);

    auto devices = devicesOfBoxes(database, wanted, tagged);
    const bool merging = !set.boxes.IsEmpty();
    auto boxAt = indexByNumber(set.boxes);
    // Room for every new box at once: the boxes are not moved again as
    // the list grows.
    set.boxes.SetSize(set.boxes.GetSize(), numbers.GetSize());
    for (INT_PTR i = 0; i < numbers.GetSize(); ++i) {
        const std::string key = PlanNumberKey(numbers[i]);
        LsPlanBox box = collectBox(numbers[i], devices.all, devices.ofBox[key], notes, drawingName);
        auto same = boxAt.find(key);
        if (same == boxAt.end())
            boxAt.emplace(key, addMoved(set.boxes, std::move(box)));
        else
            mergeBox(set.boxes[same->second], box);
    }
    if (merging) sortByNumber(set.boxes);
    return 1;
}
