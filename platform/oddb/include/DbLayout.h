// OdDbLayout: a layout (the "Model" tab, a paper layout), tied to its space
// block record. Drawings keep one per space.
#pragma once

#include "DbObject.h"

class OdDbLayout : public OdDbObject {
    ODDB_DECLARE_MEMBERS(OdDbLayout);

public:
    OdDbLayout() = default;

    OdString getLayoutName() const { return m_name; }
    void setLayoutName(const OdString& name);
    int getTabOrder() const { return m_tabOrder; }
    void setTabOrder(int order);
    OdDbObjectId getBlockTableRecordId() const { return OdDbObjectId(m_block); }
    void setBlockTableRecordId(OdDbObjectId blockId);

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

private:
    OdString m_name;
    int m_tabOrder = 0;
    OdDbStub* m_block = nullptr;  // the space's block record
    OdUInt64 m_readBlock = 0;     // its handle while reading
    bool m_inLayoutData = false;  // reading past the AcDbLayout marker
};
typedef OdSmartPtr<OdDbLayout> OdDbLayoutPtr;
