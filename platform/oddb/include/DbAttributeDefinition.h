// OdDbAttributeDefinition: the template of an attribute in a block
// definition: its tag, prompt, default text and flags.
#pragma once

#include "DbText.h"

class OdDbAttributeDefinition : public OdDbText {
    ODDB_DECLARE_MEMBERS(OdDbAttributeDefinition);

public:
    OdDbAttributeDefinition() = default;

    OdString tag() const { return m_tag; }
    void setTag(const OdString& tag);
    OdString prompt() const { return m_prompt; }
    void setPrompt(const OdString& prompt);
    bool isInvisible() const { return (m_flags & 1) != 0; }
    void setInvisible(bool v);
    bool isConstant() const { return (m_flags & 2) != 0; }
    void setConstant(bool v);
    bool isVerifiable() const { return (m_flags & 4) != 0; }
    void setVerifiable(bool v);
    bool isPreset() const { return (m_flags & 8) != 0; }
    void setPreset(bool v);
    int fieldLength() const { return m_fieldLength; }
    void setFieldLength(int length);
    bool lockPositionInBlock() const { return m_lockPosition; }
    void setLockPositionInBlock(bool v);

    // An attribute definition stands for its value in the block: a
    // reference shows its attribute instead, so it draws only its tag when
    // drawn on its own and nothing when it is constant and invisible.
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

protected:
    OdString displayedText() const override { return m_tag; }

private:
    OdString m_tag;
    OdString m_prompt;
    OdInt16 m_flags = 0;       // 1 invisible, 2 constant, 4 verify, 8 preset
    OdInt16 m_fieldLength = 0;
    bool m_lockPosition = false;
};
typedef OdSmartPtr<OdDbAttributeDefinition> OdDbAttributeDefinitionPtr;
