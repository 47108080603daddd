// The box record on a diagram's bus; see box_record_xdata.h.
#include "lightsys/design/box_record_xdata.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "KpGlb.h"
#include "KpXData.h"
#include "ResBuf.h"
#include "styledesk/records/style_file.h"

namespace {

// The one-string XData's bound on names and values, in bytes.
const int kXDataTextLimit = 1024;

const char* const kComponentKeys[] = {"图块名称", "图块类型", "型号", "整定电流", "图库名称"};

// The circuit texts the record carries before a circuit's components: the
// nine of the scheme file without 用途.
struct CircuitText {
    const char* key;
    CString LsCircuit::* field;
};
const CircuitText kCircuitTexts[] = {
    {"编号", &LsCircuit::number},          {"负荷功率", &LsCircuit::load},
    {"线路型号", &LsCircuit::wireType},    {"导线规格", &LsCircuit::wireSize},
    {"管槽材料", &LsCircuit::conduitMaterial}, {"管槽规格", &LsCircuit::conduitSize},
    {"敷设方式", &LsCircuit::laying},      {"相序", &LsCircuit::phase},
};
const CircuitText kCircuitTailTexts[] = {
    {"需用系数", &LsCircuit::demandFactor},
    {"的cos", &LsCircuit::cosPhi},
    {"整定电流", &LsCircuit::current},
};

// The slots a drawn box comes back with.
const int kBoxSlots = 2;
const int kCircuitSlots = 3;

CString numbered(const char* format, int n) {
    CString text;
    text.Format(format, n);
    return text;
}

// The record's keys and values, written on the entity at the end in one
// go: a bus carries some thirty keys per circuit, and writing them one by
// one would look through all the keys already written at every write.
class XDataWriter {
public:
    explicit XDataWriter(const CString& relativeLibPath) : relativeLibPath_(relativeLibPath) {}
    void write(const CString& key, const CString& value) {
        keys_.Add(key);
        values_.Add(value);
    }
    void writeComponent(const CString& prefix, const LsComponent& c) {
        write(prefix + kComponentKeys[0], c.blockName);
        write(prefix + kComponentKeys[1], c.blockType);
        write(prefix + kComponentKeys[2], c.model);
        write(prefix + kComponentKeys[3], c.settingCurrent);
        // Stored records name the library relative to the root, whatever
        // the component holds, so that a drawing moves with its install.
        write(prefix + kComponentKeys[4], relativeLibPath_ + "LTSys.dwg");
    }

    void writeOn(const OdDbObjectId& id) { WriteXDataTexts(id, keys_, values_); }

private:
    CString relativeLibPath_;
    CStringArray keys_;
    CStringArray values_;
};

// The entity's one-string XData, read once and looked up by name as
// KpXData::GetEntXData finds it (names without regard to case, the text
// that follows the name): a bus carries thousands of keys, and looking
// each up in the entity's XData would read all of them every time.
class XDataReader {
public:
    explicit XDataReader(const OdDbObjectId& id) {
        OdDbObjectPtr object = id.openObject(OdDb::kForRead);
        if (object.isNull()) return;
        OdResBufPtr rb = object->xData(OdString::kEmpty);
        while (!rb.isNull()) {
            if (rb->restype() != OdResBuf::kDxfRegAppName) {
                rb = rb->next();
                continue;
            }
            CString name = KpGlb::TransToCStr(rb->getString());
            rb = rb->next();
            if (!rb.isNull() && OdResBuf::dataType(rb->restype()) == OdResBuf::kString &&
                rb->restype() != OdResBuf::kDxfRegAppName)
                texts_.emplace(keyOf(name), KpGlb::TransToCStr(rb->getString()));
        }
    }
    CString read(const CString& key) const {
        auto found = texts_.find(keyOf(key));
        return found == texts_.end() ? CString() : found->second;
    }
    void readComponent(const CString& prefix, LsComponent& c) const {
        c.blockName = read(prefix + kComponentKeys[0]);
        c.blockType = read(prefix + kComponentKeys[1]);
        c.model = read(prefix + kComponentKeys[2]);
        c.settingCurrent = read(prefix + kComponentKeys[3]);
        c.libraryName = read(prefix + kComponentKeys[4]);
        if (c.blockName.IsEmpty()) c.blockName = "LHF1";
        if (c.blockType.IsEmpty()) c.blockType = "短接线";
    }

private:
    static std::string keyOf(CString name) {
        name.Trim();
        name.MakeUpper();
        return name.GetString();
    }
    std::unordered_map<std::string, CString> texts_;
};

}  // namespace

int WriteXDataTexts(const OdDbObjectId& id, const CStringArray& keys, const CStringArray& values) {
    if (keys.GetSize() != values.GetSize()) return eInvalidInput;
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (object.isNull()) return eNotFound;
    OdResBufPtr head, tail;
    CStringArray registered;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CString key = keys[i];
        key.Trim();
        // What the one-string XData refuses is left out, as a write of its
        // own would be refused.
        if (key.IsEmpty() || key.GetLength() >= kXDataTextLimit || values[i].GetLength() >= kXDataTextLimit) continue;
        registered.Add(key);
        OdResBufPtr name = OdResBuf::newRb(OdResBuf::kDxfRegAppName, KpGlb::TransToOdStr(key));
        OdResBufPtr text = OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, KpGlb::TransToOdStr(values[i]));
        name->setNext(text);
        if (head.isNull()) head = name;
        else tail->setNext(name);
        tail = text;
    }
    if (head.isNull()) return 0;
    if (object->database()) KpXData::RegApp(registered, object->database());
    object->setXData(head.get());
    return 0;
}

int WriteBoxXData(const OdDbObjectId& id, const LsDistBox& box, const CString& relativeLibPath) {
    XDataWriter out(relativeLibPath);
    out.write("系统名称", box.schemeName);
    out.write("照明系统图库名", relativeLibPath + "LumqModel.dwg");
    out.write("配电箱整定电流", box.settingCurrent);
    out.write("绘制样式名称", box.styleName);
    out.write("配电箱编号", box.boxNumber);
    out.write("配电箱负荷", box.load);
    out.write("配电箱回路平均CosΦ值", box.averageCos);
    out.write("配电箱元件数目", numbered("%d", (int)box.mainCircuit.components.GetSize()));
    for (INT_PTR k = 0; k < box.mainCircuit.components.GetSize(); ++k)
        out.writeComponent(numbered("配电箱元件 %d ", (int)k + 1), box.mainCircuit.components[k]);
    out.write("回路数目", numbered("%d", (int)box.circuits.GetSize()));
    for (INT_PTR i = 0; i < box.circuits.GetSize(); ++i) {
        const LsCircuit& circuit = box.circuits[i];
        const CString prefix = numbered("回路 %d ", (int)i + 1);
        for (const CircuitText& t : kCircuitTexts) out.write(prefix + t.key, circuit.*t.field);
        out.write(prefix + "元件数目", numbered("%d", (int)circuit.components.GetSize()));
        for (INT_PTR j = 0; j < circuit.components.GetSize(); ++j)
            out.writeComponent(prefix + numbered("元件 %d ", (int)j + 1), circuit.components[j]);
        for (const CircuitText& t : kCircuitTailTexts) out.write(prefix + t.key, circuit.*t.field);
    }
    out.writeOn(id);
    return 1;
}

int ReadBoxXData(LsDistBox& box, const OdDbObjectId& id) {
    XDataReader in(id);
    box.schemeName = in.read("系统名称");
    box.settingCurrent = in.read("配电箱整定电流");
    box.styleName = in.read("绘制样式名称");
    box.boxNumber = in.read("配电箱编号");
    box.load = in.read("配电箱负荷");
    box.averageCos = in.read("配电箱回路平均CosΦ值");
    in.read("配电箱元件数目");
    box.mainCircuit.components.SetSize(kBoxSlots, 1);
    for (int k = 0; k < kBoxSlots; ++k)
        in.readComponent(numbered("配电箱元件 %d ", k + 1), box.mainCircuit.components[k]);
    // A damaged count is believed only so far, as in the scheme files.
    const long count = std::clamp(std::atol(in.read("回路数目")), 0L, kMostCountedEntries);
    box.circuits.SetSize((INT_PTR)count, 1);
    for (int i = 0; i < (int)count; ++i) {
        LsCircuit& circuit = box.circuits[i];
        const CString prefix = numbered("回路 %d ", i + 1);
        for (const CircuitText& t : kCircuitTexts) circuit.*t.field = in.read(prefix + t.key);
        in.read(prefix + "元件数目");
        circuit.components.SetSize(kCircuitSlots, 2);
        for (int j = 0; j < kCircuitSlots; ++j)
            in.readComponent(prefix + numbered("元件 %d ", j + 1), circuit.components[j]);
        for (const CircuitText& t : kCircuitTailTexts) circuit.*t.field = in.read(prefix + t.key);
    }
    return 1;
}
