// OdDbDimStyleTableRecord: a dimension style, the set of DIM variables
// (DIMSCALE, DIMTXT, DIMASZ, DIMLFAC, DIMDEC, DIMLUNIT, DIMBLK ...) that
// dimensions drawn in it follow. The arrow blocks are kept by name
// ("" is the closed filled arrow) and found in the drawing's block table.
#pragma once

#include "DbSymbolTableRecord.h"

class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
    ODDB_DECLARE_MEMBERS(OdDbDimStyleTableRecord);

public:
    OdDbDimStyleTableRecord();

#define ODDB_DIMVAR(type, getter, Setter, code, def) \
    type getter() const { return m_##getter; }        \
    void set##Setter(type value);
#include "DimVarList.h"
#undef ODDB_DIMVAR

    OdString dimpost() const { return m_dimpost; }
    void setDimpost(const OdString& text);
    OdString dimapost() const { return m_dimapost; }
    void setDimapost(const OdString& text);
    OdDbObjectId dimtxsty() const { return OdDbObjectId(m_dimtxsty); }
    void setDimtxsty(OdDbObjectId styleId);

    // Arrow blocks, by id (null when the drawing has no block of that name)
    // and by name.
    OdDbObjectId dimblk() const;
    OdString dimblkName() const { return m_dimblk; }
    void setDimblk(const OdString& blockName);
    void setDimblk(OdDbObjectId blockId);
    OdDbObjectId dimblk1() const;
    void setDimblk1(const OdString& blockName);
    OdDbObjectId dimblk2() const;
    void setDimblk2(const OdString& blockName);
    OdDbObjectId dimldrblk() const;
    void setDimldrblk(const OdString& blockName);

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

protected:
    // Dimensions and leaders draw by their style: a change tells the drawing.
    void invalidateCache() override;

private:
    OdDbObjectId blockByName(const OdString& name) const;
    OdString arrowName(const OdString& name, int slot) const;

#define ODDB_DIMVAR(type, getter, Setter, code, def) type m_##getter;
#include "DimVarList.h"
#undef ODDB_DIMVAR
    OdString m_dimpost;
    OdString m_dimapost;
    OdDbStub* m_dimtxsty = nullptr;   // text style of the dimension texts
    OdString m_dimblk;                // arrow block names
    OdString m_dimblk1;
    OdString m_dimblk2;
    OdString m_dimldrblk;
    // Arrow blocks named by handle in the file (342, 343, 344, 341), until
    // a name is set.
    OdDbStub* m_blockRead[4] = {nullptr, nullptr, nullptr, nullptr};
};
typedef OdSmartPtr<OdDbDimStyleTableRecord> OdDbDimStyleTableRecordPtr;
