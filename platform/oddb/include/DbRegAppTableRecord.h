// OdDbRegAppTableRecord: a registered application, the name under which an
// object carries XData.
#pragma once

#include "DbSymbolTableRecord.h"

class OdDbRegAppTableRecord : public OdDbSymbolTableRecord {
    ODDB_DECLARE_MEMBERS(OdDbRegAppTableRecord);

public:
    OdDbRegAppTableRecord() = default;
    void dxfOutFields(OdDxfOut& out) const override;
};
typedef OdSmartPtr<OdDbRegAppTableRecord> OdDbRegAppTableRecordPtr;
