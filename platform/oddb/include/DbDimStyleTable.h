// OdDbDimStyleTable: the dimension styles of a drawing.
#pragma once

#include "DbSymbolTable.h"
#include "DbDimStyleTableRecord.h"

class OdDbDimStyleTable : public OdDbSymbolTable {
    ODDB_DECLARE_MEMBERS(OdDbDimStyleTable);

public:
    OdDbDimStyleTable() = default;
    OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbDimStyleTable> OdDbDimStyleTablePtr;
