// The other host's drawing calls over the one drawing library: the same
// objects, ids and geometry (AcAliases.h), held the way that host holds
// them - an open by pointer that the caller closes (acdbOpenObject, then
// acdbClose, the other host's obj->close()) - and answered with Acad::ErrorStatus. Names are narrow
// GBK text, as that host's release 2000 passes them.
//
// Every pointer these calls give out for an object of a database holds
// one reference that acdbClose gives back (the other host's close):
// opened objects, records found or added, entities appended. A new object
// that never joined a database is the caller's to delete.
#pragma once

#include <string>

#include "AcAliases.h"
#include "AcadStatus.h"
#include "sds.h"

namespace AcDb = OdDb;

typedef sds_resbuf resbuf;

// --- Opening and closing

// Gives back one open by pointer; the object is closed once nothing else
// holds it open. eNotInDatabase for an object of no database,
// eNotApplicable when no open by pointer is held (a smart pointer's open
// is left alone), eNullObjectPointer for null.
Acad::ErrorStatus acdbClose(AcDbObject* object);
// The opens by pointer held on an object (tests).
int acdbPointerOpens(const AcDbObject* object);

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
// Opens an object as a class of its own: eNullObjectId for a null id,
// eWasErased for an erased object (unless openErased), eNotThatKindOfClass
// when it is of another class (nothing is then held open).
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    object = nullptr;
    AcDbObject* any = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(any, id, mode, openErased);
    if (es != Acad::eOk) return es;
    if (!any->isKindOf(T::desc())) {
        acdbClose(any);
        return Acad::eNotThatKindOfClass;
    }
    object = static_cast<T*>(any);
    return Acad::eOk;
}

// From read to write: eWasOpenForWrite when the object is open for write
// already (it stays so), eWasErased for an erased one.
Acad::ErrorStatus acdbUpgradeOpen(AcDbObject* object);

// --- The working drawing

class AcDbHostApplicationServices {
public:
    // The drawing that database calls without a database work on: the one
    // set last, else the host's current drawing; null when there is none.
    AcDbDatabase* workingDatabase() const;
    // Null goes back to the host's current drawing.
    void setWorkingDatabase(AcDbDatabase* database);
    // The full Windows path of a support file, as the host finds it.
    Acad::ErrorStatus findFile(char* fullPath, int length, const char* fileName, AcDbDatabase* database = nullptr);

private:
    AcDbDatabase* working_ = nullptr;  // set by setWorkingDatabase; null: the host's current drawing
};
AcDbHostApplicationServices* acdbHostApplicationServices();

// --- Symbol tables and block records

Acad::ErrorStatus acdbGetBlockTable(AcDbDatabase* db, AcDbBlockTable*& table, AcDb::OpenMode mode);
Acad::ErrorStatus acdbGetLayerTable(AcDbDatabase* db, AcDbLayerTable*& table, AcDb::OpenMode mode);
Acad::ErrorStatus acdbGetLinetypeTable(AcDbDatabase* db, AcDbLinetypeTable*& table, AcDb::OpenMode mode);
Acad::ErrorStatus acdbGetTextStyleTable(AcDbDatabase* db, AcDbTextStyleTable*& table, AcDb::OpenMode mode);
Acad::ErrorStatus acdbGetDimStyleTable(AcDbDatabase* db, AcDbDimStyleTable*& table, AcDb::OpenMode mode);
Acad::ErrorStatus acdbGetRegAppTable(AcDbDatabase* db, AcDbRegAppTable*& table, AcDb::OpenMode mode);

bool acdbTableHas(const AcDbSymbolTable* table, const char* name);
// The id of a record by name; eKeyNotFound when there is none.
Acad::ErrorStatus acdbTableGetAt(const AcDbSymbolTable* table, const char* name, AcDbObjectId& id,
                                 bool getErasedRecord = false);
// A record by name, opened.
template <class T>
Acad::ErrorStatus acdbTableGetAt(const AcDbSymbolTable* table, const char* name, T*& record, AcDb::OpenMode mode,
                                 bool openErasedRecord = false) {
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = acdbTableGetAt(table, name, id, openErasedRecord);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(record, id, mode, openErasedRecord);
}
// Adds a record (it stays open for write, for the caller to close):
// eNotOpenForWrite, eInvalidInput for a record without a name,
// eDuplicateRecordName, eWrongObjectType for a record of another table.
Acad::ErrorStatus acdbTableAdd(AcDbSymbolTable* table, AcDbSymbolTableRecord* record, AcDbObjectId* id = nullptr);
Acad::ErrorStatus acdbSetName(AcDbSymbolTableRecord* record, const char* name);
// The record's name, GBK.
std::string acdbGetName(const AcDbSymbolTableRecord* record);

// Appends an entity to a block record (it stays open for write, for the
// caller to close with acdbClose).
Acad::ErrorStatus acdbAppendAcDbEntity(AcDbBlockTableRecord* record, AcDbObjectId& id, AcDbEntity* entity);

// --- XData and applications

// The XData of one application (its 1001 group first), or of all when app
// is null or empty; null when there is none. The caller frees the list
// with acutRelRb.
resbuf* acdbXData(const AcDbObject* object, const char* app);
// Replaces the XData of each application of the list: eNotOpenForWrite,
// eInvalidInput for a list that XData cannot hold.
Acad::ErrorStatus acdbSetXData(AcDbObject* object, const resbuf* xdata);
// Registers an application in the working drawing; eOk when it is there afterwards.
Acad::ErrorStatus acdbRegApp(const char* app);

// Loads a linetype from a linetype file into a drawing.
Acad::ErrorStatus acdbLoadLineTypeFile(const char* linetypeName, const char* fileName, AcDbDatabase* db);

// --- Drawings without a document

// A new database: with the default contents, or empty to be read into.
AcDbDatabase* acdbNewDatabase(bool buildDefaultDrawing, bool noDocument = true);
void acdbDeleteDatabase(AcDbDatabase* db);
// Reads a drawing file into an empty database: eCantOpenFile, eFileReadError ...
Acad::ErrorStatus acdbReadDwgFile(AcDbDatabase* db, const char* fileName, int shareMode = 0x40,
                                  bool allowCPConversion = false);
// Writes the drawing under the name, through the platform's one writer.
Acad::ErrorStatus acdbSaveAs(AcDbDatabase* db, const char* fileName);
// The file name of a database, GBK; "" for a new one.
std::string acdbGetFilename(const AcDbDatabase* db);

// --- Entities

// The intersections of two entities, appended to points.
Acad::ErrorStatus acdbIntersectWith(const AcDbEntity* entity, const AcDbEntity* other, AcDb::Intersect mode,
                                    AcGePoint3dArray& points);
