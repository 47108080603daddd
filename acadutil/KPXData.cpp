// KPXData: one text per application through the other host's XData lists.
// A name or a value longer than the 255 bytes of that host's XData is cut
// at a whole character before it is written, never written past it.
#include "KPXData.h"

#include "AcEdCommandLine.h"
#include "DbRegAppTable.h"
#include "DbRegAppTableRecord.h"
#include "vaelmor/codepage.h"

KPXData::~KPXData() = default;

namespace {

const int kMaxBytes = 255;

CString capped(const CString& text) {
    if (text.GetLength() <= kMaxBytes) return text;
    return text.Left((int)vaelmor::gbkCutLength(std::string_view(text, text.GetLength()), kMaxBytes));
}

// Writes one pair on an open object: registers the name when the object
// held none of it, then hands [1001 app][1000 value] to the object. The
// name is registered in the object's own drawing, which is the host's
// current one unless the object belongs to a drawing read for the purpose.
Acad::ErrorStatus writePair(AcDbObject* object, const CString& app, const CString& value) {
    CString name = capped(app), text = capped(value);
    resbuf* held = acdbXData(object, name);
    if (held) acutRelRb(held);
    else if (object->database()) object->database()->newRegApp(OdString((const char*)name));
    else acdbRegApp(name);
    resbuf* list = acutBuildList(1001, (const char*)name, 1000, (const char*)text, 0);
    Acad::ErrorStatus es = acdbSetXData(object, list);
    acutRelRb(list);
    return es;
}

// The text that follows app's 1001 group; empty when there is none or it
// is not a text (a number or a point of another writer).
CString readText(const AcDbObject* object, const CString& app) {
    resbuf* list = acdbXData(object, capped(app));
    CString value;
    if (list && list->rbnext && list->rbnext->restype == 1000 && list->rbnext->resval.rstring)
        value = list->rbnext->resval.rstring;
    if (list) acutRelRb(list);
    return value;
}

}  // namespace

Acad::ErrorStatus KPXData::RegApps(AcDbDatabase* db, CStringArray& names) {
    if (!db || names.GetSize() == 0) return Acad::eInvalidInput;
    AcDbRegAppTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetRegAppTable(db, table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    Acad::ErrorStatus last = Acad::eOk;
    for (int i = 0; i < names.GetSize(); ++i) {
        CString name = capped(names[i]);
        if (acdbTableHas(table, name)) continue;
        auto* record = new AcDbRegAppTableRecord;
        acdbSetName(record, name);
        last = acdbTableAdd(table, record);
        if (last == Acad::eOk) acdbClose(record);
        else delete record;
    }
    acdbClose(table);
    return last;
}

Acad::ErrorStatus KPXData::SetEntXData(AcDbObject* object, CString app, CString value) {
    if (app.IsEmpty()) return Acad::eInvalidInput;
    if (!object) return Acad::eNullObjectPointer;
    return writePair(object, app, value);
}

Acad::ErrorStatus KPXData::SetEntXData(AcDbObjectId id, CString app, CString value) {
    if (app.IsEmpty()) return Acad::eInvalidInput;
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    es = writePair(object, app, value);
    acdbClose(object);
    return es;
}

Acad::ErrorStatus KPXData::SetEntXDatas(AcDbObject* object, CStringArray& apps, CStringArray& values) {
    if (!object) return Acad::eNullObjectPointer;
    INT_PTR n = apps.GetSize() < values.GetSize() ? apps.GetSize() : values.GetSize();
    for (INT_PTR i = 0; i < n; ++i) writePair(object, apps[i], values[i]);
    return Acad::eOk;
}

Acad::ErrorStatus KPXData::SetEntXDatas(AcDbObjectId id, CStringArray& apps, CStringArray& values) {
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    SetEntXDatas(object, apps, values);
    acdbClose(object);
    return Acad::eOk;
}

Acad::ErrorStatus KPXData::SetEntsXData(AcDbObjectIdArray& ids, CString app, CString value) {
    acdbRegApp(capped(app));
    for (const AcDbObjectId& id : ids) {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) continue;
        writePair(object, app, value);
        acdbClose(object);
    }
    return Acad::eOk;
}

Acad::ErrorStatus KPXData::SetEntsXDatas(AcDbObjectIdArray& ids, CStringArray& apps, CStringArray& values) {
    for (const AcDbObjectId& id : ids) {
        Acad::ErrorStatus es = SetEntXDatas(id, apps, values);
        if (es != Acad::eOk) return es;
    }
    return Acad::eOk;
}

Acad::ErrorStatus KPXData::GetEntXData(CString& value, AcDbObjectId id, CString app) {
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    value = readText(object, app);
    acdbClose(object);
    return Acad::eOk;
}

Acad::ErrorStatus KPXData::GetEntXData(CString& value, AcDbObject* object, CString app) {
    if (!object) return Acad::eNullObjectPointer;
    value = readText(object, app);
    return Acad::eOk;
}

Acad::ErrorStatus KPXData::GetEntXData(CStringArray& values, AcDbObjectIdArray& ids, CString app) {
    values.RemoveAll();
    for (const AcDbObjectId& id : ids) {
        CString value;
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead) == Acad::eOk) {
            value = readText(object, app);
            acdbClose(object);
        }
        values.Add(value);
    }
    return Acad::eOk;
}
