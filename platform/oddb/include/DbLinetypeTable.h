// OdDbLinetypeTable: the linetypes of a drawing (ByBlock, ByLayer, Continuous and those loaded).
#pragma once

#include "DbSymbolTable.h"
#include "DbLinetypeTableRecord.h"

class OdDbLinetypeTable : public OdDbSymbolTable {
    ODDB_DECLARE_MEMBERS(OdDbLinetypeTable);

public:
    OdDbLinetypeTable() = default;
    OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbLinetypeTable> OdDbLinetypeTablePtr;
