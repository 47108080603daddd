// OdDbLayerTableRecord: a layer, with its colour, linetype, line weight and
// its on, frozen, locked and plot states.
#pragma once

#include "CmColor.h"
#include "DbSymbolTableRecord.h"

// Keeps a layer's display state in two places: frozen, frozen in new viewports and locked are bits
// of the inherited m_flags, while off and plottable are booleans of their own. The getters read
// these members directly, and changes go through the setters.
class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
    ODDB_DECLARE_MEMBERS(OdDbLayerTableRecord);

public:
    OdDbLayerTableRecord();

    OdCmColor color() const { return m_color; }
    void setColor(const OdCmColor& color);
    OdUInt16 colorIndex() const { return m_color.colorIndex(); }
    void setColorIndex(OdUInt16 colorIndex);
    // Wraps the stored pointer as it is, without looking up Continuous, so a caller must be ready
    // for a null id.
    OdDbObjectId linetypeObjectId() const { return OdDbObjectId(m_linetype); }
    void setLinetypeObjectId(OdDbObjectId linetypeId);
    OdDb::LineWeight lineWeight() const { return (OdDb::LineWeight)m_lineWeight; }
    void setLineWeight(OdDb::LineWeight lineWeight);
    bool isOff() const { return m_off; }
    void setIsOff(bool off);
    // Each state tests its own bit, so they combine freely: m_flags of 5 (1 + 4) reads as frozen
    // and locked, but not as frozen in new viewports.
    bool isFrozen() const { return (m_flags & 1) != 0; }
    void setIsFrozen(bool frozen);
    bool isLocked() const { return (m_flags & 4) != 0; }
    void setIsLocked(bool locked);
    // Frozen in new viewports.
    bool VPDFLT() const { return (m_flags & 2) != 0; }
    void setVPDFLT(bool frozen);
    bool isPlottable() const { return m_plottable; }
    void setIsPlottable(bool plottable);
    OdString description() const { return m_description; }
    void setDescription(const OdString& description);

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

private:
    OdCmColor m_color;               // index 7 by default
    OdDbStub* m_linetype = nullptr;  // linetype record; Continuous when null
    OdInt16 m_lineWeight = OdDb::kLnWtByLwDefault;
    bool m_off = false;
    bool m_plottable = true;
    OdString m_description;
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;
