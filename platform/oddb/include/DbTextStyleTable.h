// OdDbTextStyleTable: the text styles (and shape files) of a drawing.
#pragma once

#include "DbSymbolTable.h"
#include "DbTextStyleTableRecord.h"

class OdDbTextStyleTable : public OdDbSymbolTable {
    ODDB_DECLARE_MEMBERS(OdDbTextStyleTable);

public:
    OdDbTextStyleTable() = default;
    OdRxClass* recordClass() const override;
    // A name for the record of a shape file loaded for a linetype.
    OdString nextAnonymousNameForShapes() const { return nextAnonymousName(OdString(L"SHAPE")); }
};
typedef OdSmartPtr<OdDbTextStyleTable> OdDbTextStyleTablePtr;
