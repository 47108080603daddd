// KpXData: the suite's one-string XData. Every key a module attaches to an
// object is a registered application of its own holding one text: a 1001
// group with the application name, then a 1000 group with the value.
// Later commands find the objects again by application and value.
//
// Names are trimmed; a name must have 1 to 1023 bytes and a value at most
// 1023 bytes (GBK). Writing one application replaces only that
// application's XData; other applications' XData stays as it is. Results
// are OdResult codes: 0 done, 5 bad input, 13 no object or no value, 14
// cannot be opened for write or not found, 16 not a text, 39 not open for
// write, 66 no database, 70 no XData of that application.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <vector>

#include "DbDatabase.h"
#include "DbObject.h"
#include "DbObjectId.h"

#include "cadutil_export.h"

class CADUTIL_API KpXData {
public:
    KpXData() = default;
    virtual ~KpXData();

    // One value on an object open for write, or on the object of an id.
    static OdResult SetEntXData(OdDbObject* object, CString application, CString value);
    static OdResult SetEntXData(OdDbObjectId id, CString application, CString value);
    // Pairs of applications and values on one object; empty names are
    // skipped, the first failure ends the writing.
    static OdResult SetEntXDatas(OdDbObject* object, CStringArray& applications, CStringArray& values);
    static OdResult SetEntXDatas(OdDbObjectId id, CStringArray& applications, CStringArray& values);
    // The same value, or the same pairs, on every object of the ids, in
    // order; the first failure ends the writing, objects before it keep
    // what was written.
    static OdResult SetEntsXData(OdDbObjectIdArray& ids, CString application, CString value);
    static OdResult SetEntsXDatas(OdDbObjectIdArray& ids, CStringArray& applications, CStringArray& values);

    // The value of an application on an object, or on the object of an id.
    static OdResult GetEntXData(CString& value, OdDbObject* object, CString application);
    static OdResult GetEntXData(CString& value, OdDbObjectId id, CString application);
    // One value per id, in id order; the first failure ends the reading
    // with the values read so far.
    static OdResult GetEntXData(CStringArray& values, OdDbObjectIdArray& ids, CString application);

    // Registers the applications in the database; names it has are skipped.
    static OdResult RegApp(CStringArray& names, OdDbDatabase* database);
    static OdResult RegApp(CString name, OdDbDatabase* database);

    // Copies all of the source's XData onto the targets: each application
    // of the source replaces the same application on a target.
    static OdResult MatchEntXDatas(OdDbObjectId source, OdDbObjectIdArray& targets);
    static OdResult MatchEntXDatas(OdDbObjectId source, OdDbObjectId target);
};

// The values of a fixed list of applications read from many objects, each
// object's XData walked once: for objects that carry many applications,
// cheaper than one KpXData::GetEntXData per application. The names are
// converted once, when the reader is made.
class CADUTIL_API KpXDataReader {
public:
    explicit KpXDataReader(const CStringArray& applications);

    // Reads the object; after it Result(i) and Value(i) are what
    // GetEntXData gives for the i-th application.
    void Read(OdDbObject* object);
    OdResult Result(int application) const { return m_entries[(size_t)application].result; }
    const CString& Value(int application) const { return m_entries[(size_t)application].value; }

private:
    struct Entry {
        OdString name;       // trimmed, as GetEntXData looks it up
        bool emptyName;      // then the value stays as it was
        OdResult usable;     // eOk, or the bad name's result
        OdResult result = eOk;
        CString value;
    };
    std::vector<Entry> m_entries;
};
