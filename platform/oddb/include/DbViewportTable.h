// OdDbViewportTable: the tiled viewport configurations of a drawing ("*Active").
#pragma once

#include "DbSymbolTable.h"
#include "DbViewportTableRecord.h"

class OdDbViewportTable : public OdDbSymbolTable {
    ODDB_DECLARE_MEMBERS(OdDbViewportTable);

public:
    OdDbViewportTable() = default;
    OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbViewportTable> OdDbViewportTablePtr;
