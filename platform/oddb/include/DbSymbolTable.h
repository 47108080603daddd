// OdDbSymbolTable: a table of named records (layers, text styles,
// linetypes, block definitions ...) in the order they were added, looked up
// by name without regard to case. Erased records stay in the table until
// the drawing is saved but are not found by name.
#pragma once

#include <unordered_map>
#include <vector>

#include "DbSymbolTableRecord.h"

class OdDbSymbolTableIterator;
typedef OdSmartPtr<OdDbSymbolTableIterator> OdDbSymbolTableIteratorPtr;

class OdDbSymbolTable : public OdDbObject {
    ODDB_DECLARE_MEMBERS(OdDbSymbolTable);

public:
    OdDbSymbolTable() = default;
    ~OdDbSymbolTable() override;

    OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode, bool openErased = false) const;
    OdDbObjectId getAt(const OdString& name, bool getErasedRecord = false) const;
    bool has(const OdString& name) const;
    bool has(const OdDbObjectId& id) const;
    // Adds a new record (not in any database); gives its id, or the null id
    // when the record has no name, is in a database already, or its name is
    // taken. A block named "*U" (or "*D", "*T" ...) gets the next free
    // number. The table must be open for write (else OdError eNotOpenForWrite).
    OdDbObjectId add(OdDbSymbolTableRecord* record);
    // The same without asking the table to be open for write (the
    // library's own use, and the reader's).
    OdDbObjectId addRecord(OdDbSymbolTableRecord* record, OdUInt64 handle = 0);
    // Takes the record's name out of the table's index (the record stays
    // until erased).
    OdResult removeRecord(const OdDbObjectId& id);
    OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipDeleted = true) const;
    // The number of records that are not erased.
    OdUInt32 numRecords() const;

    // The record class the table holds.
    virtual OdRxClass* recordClass() const;

    void dxfOutFields(OdDxfOut& out) const override;

    // The library's own access: records in order, and the index by name.
    const std::vector<OdDbStub*>& recordStubs() const { return m_records; }
    void indexRecord(OdDbStub* record);
    void unindexRecord(OdDbStub* record);
    void renameRecord(OdDbStub* record, const OdString& oldName, const OdString& newName);
    OdDbStub* findStub(const OdString& name) const;
    static std::wstring key(const OdString& name);

protected:
    friend struct OdDbObjectAccess;
    // The name given to an anonymous record added under "*U" and the like.
    OdString nextAnonymousName(const OdString& prefix) const;

    std::vector<OdDbStub*> m_records;                     // in the order added
    std::unordered_map<std::wstring, OdDbStub*> m_index;  // upper-case name -> record not erased
};
typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;

class OdDbSymbolTableIterator : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbSymbolTableIterator);

public:
    OdDbSymbolTableIterator() = default;

    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    OdDbObjectId getRecordId() const;
    OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead, bool openErasedRec = false) const;
    bool seek(const OdDbObjectId& id);

private:
    friend class OdDbSymbolTable;
    void skip(bool forward, bool skipDeleted);

    OdDbSymbolTablePtr m_table;  // the table, kept while iterating
    long m_index = 0;
};
