// OdDbUCSTable: the named user coordinate systems of a drawing.
#pragma once

#include "DbSymbolTable.h"
#include "DbUCSTableRecord.h"

class OdDbUCSTable : public OdDbSymbolTable {
    ODDB_DECLARE_MEMBERS(OdDbUCSTable);

public:
    OdDbUCSTable() = default;
    OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbUCSTable> OdDbUCSTablePtr;
