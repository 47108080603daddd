// OdDbBlockTable: the block definitions of a drawing, model space ("*Model_Space") and paper space among them.
#pragma once

#include "DbSymbolTable.h"
#include "DbBlockTableRecord.h"

class OdDbBlockTable : public OdDbSymbolTable {
    ODDB_DECLARE_MEMBERS(OdDbBlockTable);

public:
    OdDbBlockTable() = default;
    OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbBlockTable> OdDbBlockTablePtr;
