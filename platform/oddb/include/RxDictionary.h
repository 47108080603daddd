// OdRxDictionary: a dictionary of run-time objects keyed by name, and the
// class dictionary (odrxClassDictionary) in which every class record can be
// looked up by name. The classes of this library are there under both names
// the suite uses for them: "AcDbLine" and "OdDbLine" give the same record.
#pragma once

#include <map>

#include "RxObject.h"

class OdRxDictionaryIterator;
typedef OdSmartPtr<OdRxDictionaryIterator> OdRxDictionaryIteratorPtr;

class OdRxDictionary : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdRxDictionary);

public:
    OdRxObjectPtr getAt(const OdString& key) const;
    // Stores the object under the key; returns what the key held before.
    OdRxObjectPtr putAt(const OdString& key, OdRxObject* object);
    OdRxObjectPtr remove(const OdString& key);
    bool has(const OdString& key) const;
    OdUInt32 numEntries() const { return (OdUInt32)m_items.size(); }
    OdRxDictionaryIteratorPtr newIterator() const;

private:
    friend class OdRxDictionaryIterator;
    std::map<std::wstring, OdRxObjectPtr> m_items;  // in key order
};
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;

class OdRxDictionaryIterator : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdRxDictionaryIterator);

public:
    OdString getKey() const;
    OdRxObjectPtr object() const;
    bool done() const;
    bool next();

private:
    friend class OdRxDictionary;
    OdRxDictionaryPtr m_dictionary;
    std::map<std::wstring, OdRxObjectPtr>::const_iterator m_it;
};

// The class dictionary of the process.
OdRxDictionaryPtr odrxClassDictionary();
