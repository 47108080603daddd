// The box record on a diagram's bus; see box_record_xdata.h.
#include "lightsys/design/box_record_xdata.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "KpGlb.h"
#include "KpXData.h"
#include "ResBuf.h"
#include "lightsys/model/box_record_keys.h"
#include "styledesk/records/style_file.h"

namespace {

// The one-string XData's bound on names and values, in bytes.
const int kXDataTextLimit = 1024;

// The slots a drawn box comes back with.
const int kBoxSlots = 2;
const int kCircuitSlots = 3;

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
        // Stored records name the library relative to the root, whatever
        // the component holds, so that a drawing moves with its install.
        lsrecord::WriteComponentKeys(*this, prefix, c, relativeLibPath_ + "LTSys.dwg");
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
        lsrecord::ReadComponentKeys(*this, prefix, c);
        if (c.blockName.IsEmpty()) c.blockName = "LHF1";
        if (c.blockType.IsEmpty()) c.blockType = "短接线";
    }
    // A drawn box comes back with its slots, whatever its counts say; a
    // damaged circuit count is believed only so far, as in the scheme
    // files.
    int boxComponents(const CString& key) const {
        read(key);
        return kBoxSlots;
    }
    int circuits(const CString& key) const {
        return (int)std::clamp(std::atol(read(key)), 0L, kMostCountedEntries);
    }
    int circuitComponents(const CString& key) const {
        read(key);
        return kCircuitSlots;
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
    lsrecord::WriteRecordBody(out, box, lsrecord::kBusCircuitTexts);
    out.writeOn(id);
    return 1;
}

int ReadBoxXData(LsDistBox& box, const OdDbObjectId& id) {
    XDataReader in(id);
    box.schemeName = in.read("系统名称");
    lsrecord::ReadRecordBody(in, box, lsrecord::kBusCircuitTexts);
    return 1;
}
