// KpXData: writing, reading, copying and registering one-string XData.
#include "KpXData.h"

#include "DbRegAppTable.h"
#include "DbRegAppTableRecord.h"
#include "KpGlb.h"
#include "odre.h"

namespace {

// Names and values stay below this many bytes.
const int kXDataTextLimit = 1024;

// The group that carries the value may be an XData text or the host's text type.
bool isTextGroup(int code) { return code == OdResBuf::kDxfXdAsciiString || code == OdResBuf::kRtString; }

// The value an application's name group carries in the group after it:
// none when there is no group or the next application begins.
OdResult valueAfterName(const OdResBufPtr& group, CString& value) {
    // A name group that ends the list and one followed directly by another application's name both
    // count as carrying no value. On either error return the caller's value is left untouched.
    if (group.isNull() || group->restype() == OdResBuf::kDxfRegAppName) return eNullObjectPointer;
    if (!isTextGroup(group->restype())) return eUnexpectedData;
    value = KpGlb::TransToCStr(group->getString());
    return eOk;
}

OdResult openForWrite(OdDbObjectId id, OdDbObjectPtr& object) {
    return id.openObject(object, OdDb::kForWrite, false);
}

}  // namespace

KpXData::~KpXData() = default;

// The other setters end here, so the limits and the registration below hold for them too. The name
// is trimmed and tested before the object, so a blank name gives eInvalidInput even when the
// object is null.
OdResult KpXData::SetEntXData(OdDbObject* object, CString application, CString value) {
    application.Trim();
    if (application.IsEmpty()) return eInvalidInput;
    if (!object) return eNullObjectPointer;
    if (!object->isWriteEnabled()) return eNotOpenForWrite;
    // The limit itself is refused: a length of 1023 passes, 1024 does not. Both lengths are tested
    // before anything is registered or attached, so a refused call changes neither the object nor
    // its database.
    if (value.GetLength() >= kXDataTextLimit) return eInvalidInput;
    if (application.GetLength() >= kXDataTextLimit) return eInvalidInput;

    OdString name = KpGlb::TransToOdStr(application);
    // XData needs its application registered in the object's database. An object that already
    // carries XData under this name shows that it is, so the registration is skipped; an object
    // outside a database has no table to register in.
    if (object->xData(name).isNull() && object->database()) object->database()->newRegApp(name);

    // The order matters: GetEntXData takes the value from the group after the name. An empty value
    // still gets its own group, so the list is never a bare name.
    OdResBufPtr list = OdResBuf::newRb(OdResBuf::kDxfRegAppName, name);
    list->setNext(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, KpGlb::TransToOdStr(value)));
    object->setXData(list.get());
    return eOk;
}

OdResult KpXData::SetEntXData(OdDbObjectId id, CString application, CString value) {
    application.Trim();
    if (application.IsEmpty()) return eInvalidInput;
    if (!id.isValid()) return eNotFound;
    OdDbObjectPtr object;
    // Whatever the reason the open failed, the caller sees eNotFound. The smart pointer keeps the
    // object open for write while the overload below checks and changes it.
    if (openForWrite(id, object) != eOk || object.isNull()) return eNotFound;
    return SetEntXData(object.get(), application, value);
}

OdResult KpXData::SetEntXDatas(OdDbObject* object, CStringArray& applications, CStringArray& values) {
    if (!object) return eNullObjectPointer;
    if (!object->isWriteEnabled()) return eNotOpenForWrite;
    if (applications.GetSize() != values.GetSize() || applications.GetSize() == 0) return eInvalidInput;
    for (INT_PTR i = 0; i < applications.GetSize(); ++i) {
        CString name = applications[i];
        name.Trim();
        // Tested here because SetEntXData would answer a blank name with eInvalidInput and so end
        // the whole run.
        if (name.IsEmpty()) continue;
        // A name listed twice ends with its last value, as each write replaces the one before: "A"
        // with "1", then "A" with "2", leaves "2". Pairs written before a failure are not taken
        // back.
        OdResult r = SetEntXData(object, name, values[i]);
        if (r != eOk) return r;
    }
    return eOk;
}

OdResult KpXData::SetEntXDatas(OdDbObjectId id, CStringArray& applications, CStringArray& values) {
    if (applications.GetSize() != values.GetSize() || applications.GetSize() == 0) return eInvalidInput;
    if (!id.isValid()) return eInvalidInput;
    OdDbObjectPtr object;
    if (openForWrite(id, object) != eOk || object.isNull()) return eNotFound;
    // One open serves all the pairs; going through the id overload of SetEntXData would open the
    // object again for each.
    return SetEntXDatas(object.get(), applications, values);
}

OdResult KpXData::SetEntsXData(OdDbObjectIdArray& ids, CString application, CString value) {
    application.Trim();
    if (application.IsEmpty()) return eInvalidInput;
    if (ids.isEmpty()) return eNotFound;
    for (const OdDbObjectId& id : ids) {
        // Tested per id as the loop reaches it, so earlier objects are already written when a bad
        // id stops the run. It also makes the result eInvalidInput, where SetEntXData would give
        // eNotFound.
        if (!id.isValid()) return eInvalidInput;
        OdResult r = SetEntXData(id, application, value);
        if (r != eOk) return r;
    }
    return eOk;
}

OdResult KpXData::SetEntsXDatas(OdDbObjectIdArray& ids, CStringArray& applications, CStringArray& values) {
    if (ids.isEmpty()) return eNotFound;
    if (applications.GetSize() != values.GetSize() || applications.GetSize() == 0) return eInvalidInput;
    for (const OdDbObjectId& id : ids) {
        if (!id.isValid()) return eInvalidInput;
        // Each object gets all its pairs before the next is opened, so a failure can leave at most
        // one object with only part of them.
        OdResult r = SetEntXDatas(id, applications, values);
        if (r != eOk) return r;
    }
    return eOk;
}

OdResult KpXData::GetEntXData(CString& value, OdDbObject* object, CString application) {
    if (!object) return eNullObjectPointer;
    application.Trim();
    if (application.IsEmpty()) return eInvalidInput;
    // The place of this line decides what a failure does to the caller's value: a null object or a
    // blank name leaves it as it was, while a too long name or missing XData leaves it empty.
    // KpXDataReader::Read keeps to the same split.
    value = "";
    if (application.GetLength() >= kXDataTextLimit) return eInvalidInput;

    OdResBufPtr xdata = object->xData(KpGlb::TransToOdStr(application));
    if (xdata.isNull()) return eNoXData;
    // The list starts with the application's own name group, so the value is looked for one group
    // further on.
    return valueAfterName(xdata->next(), value);
}

OdResult KpXData::GetEntXData(CString& value, OdDbObjectId id, CString application) {
    application.Trim();
    if (application.IsEmpty() || !id.isValid()) return eInvalidInput;
    OdDbObjectPtr object;
    // A failed open gives eNullObjectPointer here, unlike the eNotFound of the setters, and leaves
    // value unchanged.
    if (id.openObject(object, OdDb::kForRead, false) != eOk || object.isNull()) return eNullObjectPointer;
    return GetEntXData(value, object.get(), application);
}

OdResult KpXData::GetEntXData(CStringArray& values, OdDbObjectIdArray& ids, CString application) {
    application.Trim();
    if (application.IsEmpty()) return eInvalidInput;
    if (ids.isEmpty()) return eNotFound;
    values.RemoveAll();
    // The size stays zero and only the growth step is set: for 3 ids it is 4, so the three Add
    // calls fit into one allocation.
    values.SetSize(0, (INT_PTR)ids.size() + 1);
    for (const OdDbObjectId& id : ids) {
        CString value;
        OdResult r = GetEntXData(value, id, application);
        // An object without this XData also ends the loop. What was read still lines up with ids
        // by index, but values is shorter than ids unless the result is eOk.
        if (r != eOk) return r;
        values.Add(value);
    }
    return eOk;
}

OdResult KpXData::RegApp(CStringArray& names, OdDbDatabase* database) {
    if (names.GetSize() == 0) return eInvalidInput;
    if (!database) return eNullDatabase;
    OdDbObjectId tableId = database->getRegAppTableId();
    if (tableId.isNull()) return eNotFound;
    OdDbObjectPtr tableObject;
    if (tableId.openObject(tableObject, OdDb::kForWrite, false) != eOk || tableObject.isNull())
        return eNullObjectPointer;
    OdDbRegAppTablePtr table = tableObject;

    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const CString& name = names[i];
        // Names are used as they stand, with no trimming; the single-name overload trims before it
        // calls this one.
        if (name.IsEmpty()) continue;
        OdString odName = KpGlb::TransToOdStr(name);
        // This also covers a name repeated in the array, since its first occurrence is in the
        // table by then.
        if (table->has(odName)) continue;
        OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
        // The name must be set before the add, because the table files its records by name.
        record->setName(odName);
        if (table->add(record.get()).isNull()) return eNotFound;
        odreCloseIt(0, database, table.get(), record.get());
    }
    return eOk;
}

OdResult KpXData::RegApp(CString name, OdDbDatabase* database) {
    name.Trim();
    if (name.IsEmpty()) return eInvalidInput;
    if (!database) return eNullDatabase;
    CStringArray names;
    names.Add(name);
    return RegApp(names, database);
}

OdResult KpXData::MatchEntXDatas(OdDbObjectId source, OdDbObjectIdArray& targets) {
    if (targets.isEmpty()) return eNotFound;
    if (!source.isValid()) return eInvalidInput;
    OdDbObjectPtr sourceObject;
    if (source.openObject(sourceObject, OdDb::kForRead, false) != eOk || sourceObject.isNull())
        return eNullObjectPointer;
    OdResBufPtr xdata = sourceObject->xData();
    // Nothing to copy counts as success, and the target ids are then not even looked at.
    if (xdata.isNull()) return eOk;
    for (const OdDbObjectId& id : targets) {
        if (!id.isValid()) return eInvalidInput;
        OdDbObjectPtr target;
        if (openForWrite(id, target) != eOk || target.isNull()) return eNullObjectPointer;
        target->setXData(xdata.get());
    }
    return eOk;
}

OdResult KpXData::MatchEntXDatas(OdDbObjectId source, OdDbObjectId target) {
    // Null ids give eNotFound here, before the array overload could answer them with
    // eInvalidInput.
    if (source.isNull() || target.isNull()) return eNotFound;
    OdDbObjectIdArray targets;
    targets.append(target);
    return MatchEntXDatas(source, targets);
}

KpXDataReader::KpXDataReader(const CStringArray& applications) {
    m_entries.reserve((size_t)applications.GetSize());
    for (INT_PTR i = 0; i < applications.GetSize(); ++i) {
        CString name = applications[i];
        name.Trim();
        Entry entry;
        entry.emptyName = name.IsEmpty();
        // A bad name still gets its entry, so the index given to Result and Value stays the
        // position in the caller's list.
        entry.usable = entry.emptyName || name.GetLength() >= kXDataTextLimit ? eInvalidInput : eOk;
        entry.name = KpGlb::TransToOdStr(name);
        m_entries.push_back(std::move(entry));
    }
}

void KpXDataReader::Read(OdDbObject* object) {
    for (Entry& entry : m_entries) {
        // The null object is tested first, as in GetEntXData, and value is not cleared in either
        // case.
        if (!object || entry.emptyName) {
            entry.result = object ? eInvalidInput : eNullObjectPointer;
            continue;
        }
        entry.value = "";
        // During the walk eNoXData means still waiting for a match; entries that keep it to the
        // end have no XData.
        entry.result = entry.usable == eOk ? eNoXData : entry.usable;
    }
    if (!object) return;
    // Each application's groups follow its 1001 group; the first group of
    // a name counts, as an application is looked up by name.
    for (OdResBufPtr group = object->xData(); !group.isNull(); group = group->next()) {
        if (group->restype() != OdResBuf::kDxfRegAppName) continue;
        const OdString name = group->getString();
        for (Entry& entry : m_entries) {
            // The comparison ignores case. The loop goes on after a match because the list may
            // hold the same name twice. valueAfterName never returns eNoXData, so a filled entry
            // is not filled again by a later group.
            if (entry.result != eNoXData || entry.name.iCompare(name) != 0) continue;
            entry.result = valueAfterName(group->next(), entry.value);
        }
    }
}
