// OdDbRegAppTable: the registered applications, the names under which XData is kept.
#pragma once

#include "DbSymbolTable.h"
#include "DbRegAppTableRecord.h"

class OdDbRegAppTable : public OdDbSymbolTable {
    ODDB_DECLARE_MEMBERS(OdDbRegAppTable);

public:
    OdDbRegAppTable() = default;
    OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbRegAppTable> OdDbRegAppTablePtr;
