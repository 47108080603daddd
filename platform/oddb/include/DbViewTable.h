// OdDbViewTable: the named views of a drawing.
#pragma once

#include "DbSymbolTable.h"
#include "DbViewTableRecord.h"

class OdDbViewTable : public OdDbSymbolTable {
    ODDB_DECLARE_MEMBERS(OdDbViewTable);

public:
    OdDbViewTable() = default;
    OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbViewTable> OdDbViewTablePtr;
