// OdDbSymbolTableRecord: a named record of a symbol table (a layer, a text
// style, a block definition ...). Names compare without regard to case.
#pragma once

#include "DbObject.h"

class OdDbSymbolTableRecord : public OdDbObject {
    ODDB_DECLARE_MEMBERS(OdDbSymbolTableRecord);

public:
    OdDbSymbolTableRecord() = default;

    OdString getName() const { return m_name; }
    OdResult getName(OdString& name) const { name = m_name; return eOk; }
    // Renaming a record of a table to a name the table holds already gives
    // eDuplicateRecordName; an empty name eInvalidInput.
    virtual OdResult setName(const OdString& name);
    // Records that come from an external reference ("xref|name").
    bool isDependent() const { return m_name.find(L'|') > 0; }
    bool isResolved() const { return true; }

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

protected:
    OdResult subErase(bool erasing) override;

    OdString m_name;  // the record's name
    OdInt16 m_flags = 0;  // DXF group 70 bits the record keeps as read
};
typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;
