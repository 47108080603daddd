// The plan systems and the allocation list file; see LsPlanSet.h.
#include "lightsys/model/LsPlanSet.h"

#include <algorithm>

#include "KpIniFile.h"
#include "KpIniFileBatch.h"
#include "styledesk/records/style_file.h"

namespace {

const char kBoxListSection[] = "配电箱编号列表";

CString numbered(const char* format, int n) {
    CString text;
    text.Format(format, n);
    return text;
}

// A "数量" of the list file: the number of entries plus one, read as the
// file's fault when it promises more entries than any list holds or less
// than none (the default then stands); 0, the count of an empty list less
// one, is no entry.
int entriesOf(const CString& section, int defaultValue, const CString& file) {
    const long stored = KpIniFile::ReadKeyInRange(section, "数量", (long)defaultValue, 0L, kMostCountedEntries + 1, file);
    return std::max((int)stored - 1, 0);
}

}  // namespace

LsPlanDevice::LsPlanDevice() : lampCount(1) {}
LsPlanDevice::~LsPlanDevice() = default;

LsPlanCircuit::LsPlanCircuit() : demandFactor("0.8"), checkResult(0) { devices.SetSize(0, 2); }

LsPlanCircuit::LsPlanCircuit(const LsPlanCircuit& other) : LsPlanCircuit() { *this = other; }

LsPlanCircuit& LsPlanCircuit::operator=(const LsPlanCircuit& other) {
    if (this == &other) return *this;
    devices.RemoveAll();
    devices.Append(other.devices);
    number = other.number;
    load = other.load;
    phase = other.phase;
    demandFactor = other.demandFactor;
    templateName = other.templateName;
    loadL1 = other.loadL1;
    loadL2 = other.loadL2;
    loadL3 = other.loadL3;
    checkResult = other.checkResult;
    return *this;
}

LsPlanCircuit::~LsPlanCircuit() = default;

LsPlanBox::LsPlanBox() { circuits.SetSize(0, 2); }

LsPlanBox::LsPlanBox(const LsPlanBox& other) : LsPlanBox() { *this = other; }

LsPlanBox& LsPlanBox::operator=(const LsPlanBox& other) {
    if (this == &other) return *this;
    circuits.RemoveAll();
    circuits.Append(other.circuits);
    number = other.number;
    load = other.load;
    loadL1 = other.loadL1;
    loadL2 = other.loadL2;
    loadL3 = other.loadL3;
    remark = other.remark;
    return *this;
}

LsPlanBox::~LsPlanBox() = default;

LsPlanSet::LsPlanSet() {
    boxes.SetSize(0, 2);
    boxTexts.SetSize(0, 2);
}

LsPlanSet::~LsPlanSet() = default;

// "数量" holds one more than the boxes of the list, and in a box's section
// one more than its circuits: that is the file's format, not a miscount.
// Every list file written so far follows it, and LoadLists takes the one
// off again.
//
// The keys go into the file as one whole-file replacement: key by key, a
// plan of thousands of boxes rewrote the whole file for every key.
int LsPlanSet::SaveLists(CString file) {
    KpIniFileBatch batch(file);
    KpIniFile::WriteKey(kBoxListSection, "数量", (int)boxes.GetSize() + 1, file);
    for (INT_PTR i = 0; i < boxes.GetSize(); ++i)
        KpIniFile::WriteKey(kBoxListSection, numbered("%d", (int)i + 1), boxes[i].number, file);
    for (INT_PTR i = 0; i < boxes.GetSize(); ++i) {
        const LsPlanBox& box = boxes[i];
        KpIniFile::WriteKey(box.number, "数量", (int)box.circuits.GetSize() + 1, file);
        for (INT_PTR k = 0; k < box.circuits.GetSize(); ++k) {
            KpIniFile::WriteKey(box.number, numbered("第%d条回路编号", (int)k + 1), box.circuits[k].number, file);
            KpIniFile::WriteKey(box.number, numbered("第%d条回路相序", (int)k + 1), box.circuits[k].phase, file);
        }
    }
    batch.Commit();
    return 1;
}

// The keys are read from one reading of the file, held for the time of
// the reading: key by key, every key found the file and asked it again.
int LsPlanSet::LoadLists(CString file) {
    KpIniFileBatch reading(file);
    const int boxCount = entriesOf(kBoxListSection, 1, file);
    boxes.RemoveAll();
    boxes.SetSize(boxCount);
    for (int i = 0; i < boxCount; ++i) boxes[i].number = KpIniFile::ReadKey(kBoxListSection, numbered("%d", i + 1), CString(), file);
    for (int i = 0; i < boxCount; ++i) {
        LsPlanBox& box = boxes[i];
        const int circuitCount = entriesOf(box.number, 0, file);
        box.circuits.SetSize(circuitCount);
        for (int k = 0; k < circuitCount; ++k) {
            box.circuits[k].number = KpIniFile::ReadKey(box.number, numbered("第%d条回路编号", k + 1), CString(), file);
            box.circuits[k].phase = KpIniFile::ReadKey(box.number, numbered("第%d条回路相序", k + 1), CString(), file);
        }
    }
    reading.Abandon();   // nothing was changed, nothing is written
    return 1;
}
