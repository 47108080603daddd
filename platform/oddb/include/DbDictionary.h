// OdDbDictionary: named objects of a drawing, kept in name order and looked
// up without regard to case. The named objects dictionary holds the group
// dictionary ("ACAD_GROUP") and the layouts ("ACAD_LAYOUT").
#pragma once

#include <map>
#include <unordered_map>

#include "DbObject.h"

class OdDbDictionaryIterator;
typedef OdSmartPtr<OdDbDictionaryIterator> OdDbDictionaryIteratorPtr;

class OdDbDictionary : public OdDbObject {
    ODDB_DECLARE_MEMBERS(OdDbDictionary);

public:
    OdDbDictionary() = default;
    ~OdDbDictionary() override;

    OdDbObjectPtr getAt(const OdString& name, OdDb::OpenMode mode) const;
    OdDbObjectId getAt(const OdString& name, OdResult* status = nullptr) const;
    OdString nameAt(const OdDbObjectId& id) const;
    bool has(const OdString& name) const;
    bool has(const OdDbObjectId& id) const;
    OdUInt32 numEntries() const { return (OdUInt32)m_entries.size(); }

    // Enters the object under the name and gives its id. The dictionary
    // must be in a database and open for write (else OdError
    // eNotOpenForWrite); the object joins the database when it is new. An entry
    // of that name is replaced (the object it held is erased). A name
    // starting with "*" asks for an anonymous entry: it is given the next
    // free "*A<n>" name.
    OdDbObjectId setAt(const OdString& name, OdDbObject* object);
    // The same without asking the dictionary to be open for write (the
    // library's own use).
    OdDbObjectId enter(const OdString& name, OdDbObject* object);
    // Takes the entry out (the object stays, without an owner); gives its id.
    OdDbObjectId remove(const OdString& name);
    bool remove(const OdDbObjectId& id);
    bool setName(const OdString& oldName, const OdString& newName);
    OdDbDictionaryIteratorPtr newIterator() const;

    bool isTreatElementsAsHard() const { return m_hardOwner; }
    void setTreatElementsAsHard(bool hard);

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

    struct Entry {
        OdString name;             // the name as given
        OdDbStub* object = nullptr;
    };
    // The library's own access: entries by upper-case name.
    const std::map<std::wstring, Entry>& entries() const { return m_entries; }
    // An anonymous name ("*A12") not used in the dictionary yet. The
    // dictionary keeps, for each prefix, the number from which the next
    // free one is sought, so that making many anonymous entries one by one
    // does not try every name made before; new "*A" names come after the
    // highest the dictionary has held, read from DXF included.
    OdString nextAnonymousName(const OdString& prefix = OdString(L"*A")) const;

protected:
    OdResult subErase(bool erasing) override;

private:
    friend struct OdDbObjectAccess;
    static std::wstring key(const OdString& name);
    void noteAnonymousNumber(const OdString& name);
    // Every change of the entries goes through these two, which keep the
    // entry of each object beside them.
    void putEntry(const std::wstring& k, const Entry& entry);
    void eraseEntry(std::map<std::wstring, Entry>::iterator at);

    std::map<std::wstring, Entry> m_entries;
    // The key of each object entered: a group asks its name of the
    // dictionary, and a module making groups one by one must not pay for a
    // search of every group made before.
    std::unordered_map<OdDbStub*, std::wstring> m_keyOf;
    bool m_hardOwner = true;                 // entries are owned (DXF 350), else soft (code 280)
    std::vector<std::pair<OdString, OdUInt64>> m_readEntries;  // name and handle while reading
    OdString m_readName;                     // the last 3 group while reading
    mutable std::map<std::wstring, unsigned> m_nextAnonymous;  // by upper-case prefix: the first number to try
};
typedef OdSmartPtr<OdDbDictionary> OdDbDictionaryPtr;

class OdDbDictionaryIterator : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbDictionaryIterator);

public:
    OdDbDictionaryIterator() = default;

    OdString name() const;
    OdDbObjectId objectId() const;
    OdDbObjectPtr getObject(OdDb::OpenMode mode = OdDb::kForRead);
    bool done() const;
    bool next();
    bool seek(const OdString& name);
    bool seek(const OdDbObjectId& id);

private:
    friend class OdDbDictionary;
    OdDbDictionaryPtr m_dictionary;  // kept while iterating
    // A snapshot of the entries, so that changes while iterating are safe.
    std::vector<std::pair<OdString, OdDbStub*>> m_items;
    size_t m_index = 0;
};
