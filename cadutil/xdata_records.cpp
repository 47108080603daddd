// XData records as joined texts, read from and written to an object.
#include "xdata_records.h"

#include <vector>

#include "DbDatabase.h"
#include "GePoint2d.h"
#include "KpGlb.h"
#include "KpStr.h"
#include "winbase.h"

namespace cadutil {

namespace {

// The longest application name and value a record carries: the stored
// record has always fitted in these, and readers of other copies of the
// record rely on it.
const int kMaxNameBytes = 103;
// Counted in bytes, so a GBK character of two bytes counts twice; a value of 107 bytes passes and
// one of 108 fails the whole write.
const int kMaxValueBytes = 107;

// A group of a type not listed gives an empty text, so it still takes its place between two
// separators and the values after it keep their positions.
CString groupText(const OdResBuf* group) {
    switch (group->restype()) {
    case OdResBuf::kDxfXdAsciiString:
        return KpGlb::TransToCStr(group->getString());
    case OdResBuf::kDxfXdReal:
    case OdResBuf::kRtAngle:
        return KpStr::FormatDouble(group->getDouble());
    case OdResBuf::kDxfXdInteger16:
        return KpStr::FormatDouble(group->getInt16());
    case OdResBuf::kDxfXdInteger32:
        return KpStr::FormatDouble(group->getInt32());
    case OdResBuf::kRtPoint2d: {
        OdGePoint2d p = group->getPoint2d();
        return KpStr::FormatDouble(p.x) + "," + KpStr::FormatDouble(p.y);
    }
    case OdResBuf::kRtPoint3d: {
        OdGePoint3d p = group->getPoint3d();
        return KpStr::FormatDouble(p.x) + "," + KpStr::FormatDouble(p.y) + "," + KpStr::FormatDouble(p.z);
    }
    default:
        return "";
    }
}

// Only the name in front of the first "$" matters on input; the rest is replaced. With the strings
// WL1 and N1 stored under WIRE, "wire$old" becomes "WIRE$WL1$N1". The first name without XData
// ends the reading with 0, when the records ahead of it are already replaced.
int readRecords(OdDbObject* object, CStringArray& records) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        CString rest = records[i], name;
        SplitFirstToken(rest, name, "$");
        name.MakeUpper();
        OdResBufPtr xdata = object->xData(KpGlb::TransToOdStr(name));
        if (xdata.isNull()) return 0;
        CString rebuilt = name;
        // Starts at the second group, because the first one holds the application name, which is
        // already in the text.
        for (OdResBufPtr group = xdata->next(); !group.isNull(); group = group->next())
            rebuilt += "$" + groupText(group.get());
        records[i] = rebuilt;
    }
    return 1;
}

// The record's name (upper-cased) and values, or false when one is too long.
bool splitRecord(const CString& record, CString& name, CStringArray& values) {
    CString rest = record;
    SplitFirstToken(rest, name, "$");
    name.MakeUpper();
    if (name.GetLength() > kMaxNameBytes) return false;
    values.RemoveAll();
    // An empty value in the middle is kept, but a final separator adds none: after the name,
    // "A$$B" gives an empty value and "B", while "A$B$" gives just "B".
    while (!rest.IsEmpty()) {
        CString value;
        SplitFirstToken(rest, value, "$");
        if (value.GetLength() > kMaxValueBytes) return false;
        values.Add(value);
    }
    return true;
}

int writeRecords(OdDbObject* object, CStringArray& records) {
    struct Split {
        CString name;
        CStringArray values;
    };
    std::vector<Split> split((size_t)records.GetSize());
    // All records are split and measured before anything is changed, so one that is too long
    // leaves object and database as they were.
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        if (!splitRecord(records[i], split[(size_t)i].name, split[(size_t)i].values)) return 0;

    OdResBufPtr head, tail;
    // Links the groups of all records into one chain, so that a single setXData call stores them
    // together.
    auto append = [&](const OdResBufPtr& rb) {
        if (head.isNull()) head = rb;
        else tail->setNext(rb);
        tail = rb;
    };
    for (const Split& record : split) {
        OdString name = KpGlb::TransToOdStr(record.name);
        OdResBufPtr existing = object->xData(name);
        if (!existing.isNull()) {
            // A name the object already carries is reused in its stored spelling.
            append(OdResBuf::newRb(OdResBuf::kDxfRegAppName, existing->getString()));
        } else {
            // XData needs a registered application name, so the name is registered before
            // setXData; an object outside a database has no table to register it in.
            if (object->database()) object->database()->newRegApp(name);
            append(OdResBuf::newRb(OdResBuf::kDxfRegAppName, name));
        }
        for (INT_PTR v = 0; v < record.values.GetSize(); ++v)
            append(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, KpGlb::TransToOdStr(record.values[v])));
    }

    bool upgraded = false;
    // Remembers whether the upgrade was made here, so that an object the caller had open for
    // writing stays that way.
    if (!object->isWriteEnabled() && object->isDBRO()) upgraded = object->upgradeOpen() == eOk;
    object->setXData(head.get());
    if (upgraded) object->downgradeOpen();
    return 1;
}

}  // namespace

// Cuts rest in place, so callers can repeat it until rest is empty: " a $ b$c " gives "a" and
// leaves "b$c". Without a separator the whole text is the token.
void SplitFirstToken(CString& rest, CString& first, CString separator) {
    rest.Trim();
    if (rest.IsEmpty()) {
        first = "";
        return;
    }
    int at = rest.Find(separator);
    if (at < 0) {
        first = rest;
        rest = "";
        return;
    }
    first = rest.Left(at);
    first.TrimRight();
    rest = rest.Mid(at + separator.GetLength());
    rest.TrimLeft();
}

int TransferXDataRecords(bool write, OdDbObject* object, CStringArray& records) {
    if (records.GetSize() == 0 || !object) return 0;
    return write ? writeRecords(object, records) : readRecords(object, records);
}

int DwgFileExists(CString path) {
    DWORD attributes = GetFileAttributes(path);
    // The failure value has all bits set, the directory bit included, so it is tested by itself
    // first. A folder gives 0, and the file's extension is not looked at.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

}  // namespace cadutil
