// OdDbLayerTable: the layers of a drawing.
#pragma once

#include "DbSymbolTable.h"
#include "DbLayerTableRecord.h"

// Gives the generic symbol table its layer form: recordClass names the record type, and storage
// stays in the base.
class OdDbLayerTable : public OdDbSymbolTable {
    ODDB_DECLARE_MEMBERS(OdDbLayerTable);

public:
    OdDbLayerTable() = default;
    OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbLayerTable> OdDbLayerTablePtr;
