// OdDbAttribute: a value of a block reference, belonging to the reference,
// made from an attribute definition of its block.
#pragma once

#include "DbText.h"

class OdDbAttributeDefinition;

class OdDbAttribute : public OdDbText {
    ODDB_DECLARE_MEMBERS(OdDbAttribute);

public:
    OdDbAttribute() = default;

    OdString tag() const { return m_tag; }
    void setTag(const OdString& tag);
    bool isInvisible() const { return (m_flags & 1) != 0; }
    void setInvisible(bool v);
    bool isConstant() const { return (m_flags & 2) != 0; }
    bool isVerifiable() const { return (m_flags & 4) != 0; }
    bool isPreset() const { return (m_flags & 8) != 0; }
    int fieldLength() const { return m_fieldLength; }
    void setFieldLength(int length);
    bool lockPositionInBlock() const { return m_lockPosition; }

    // Takes the text properties, tag, flags and default text of a
    // definition, placed by the block transformation of the reference.
    void setAttributeFromBlock(const OdDbAttributeDefinition* definition, const OdGeMatrix3d& blockTransform);
    // Moves the attribute with its reference.
    void setAttributeFromBlock(const OdGeMatrix3d& blockTransform);

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

private:
    OdString m_tag;
    OdInt16 m_flags = 0;
    OdInt16 m_fieldLength = 0;
    bool m_lockPosition = false;
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;
