// OdDbMlineStyle: a multiline style, kept in the drawing's multiline-style
// dictionary (OdDbDatabase::getMLStyleDictionaryId): the parallel elements
// a multiline draws (each an offset from the multiline's vertices, a
// colour and a linetype, ordered from the largest offset down), whether
// the band between the outer elements is filled, and the caps at the ends.
#pragma once

#include <vector>

#include "CmColor.h"
#include "DbObject.h"

class OdDbMlineStyle : public OdDbObject {
    ODDB_DECLARE_MEMBERS(OdDbMlineStyle);

public:
    // A style without elements; initMlineStyle gives it those of "Standard".
    OdDbMlineStyle();

    // Two elements at +0.5 and -0.5, by layer, no fill, no caps, ends square.
    void initMlineStyle();
    // Takes over another style's data (its name too).
    void set(const OdDbMlineStyle& source, bool checkIfReferenced = true);

    OdString name() const { return m_name; }
    void setName(const OdString& name);
    OdString description() const { return m_description; }
    void setDescription(const OdString& description);

    bool filled() const { return (m_flags & kFill) != 0; }
    void setFilled(bool filled);
    OdCmColor fillColor() const { return m_fillColor; }
    void setFillColor(const OdCmColor& color);
    bool showMiters() const { return (m_flags & kMiters) != 0; }
    void setShowMiters(bool show);
    bool startSquareCap() const { return (m_flags & kStartSquare) != 0; }
    void setStartSquareCap(bool cap);
    bool startRoundCap() const { return (m_flags & kStartRound) != 0; }
    void setStartRoundCap(bool cap);
    bool startInnerArcs() const { return (m_flags & kStartInnerArcs) != 0; }
    void setStartInnerArcs(bool arcs);
    bool endSquareCap() const { return (m_flags & kEndSquare) != 0; }
    void setEndSquareCap(bool cap);
    bool endRoundCap() const { return (m_flags & kEndRound) != 0; }
    void setEndRoundCap(bool cap);
    bool endInnerArcs() const { return (m_flags & kEndInnerArcs) != 0; }
    void setEndInnerArcs(bool arcs);
    // The angle of the end lines against the first and last segments
    // (pi/2: square ends).
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double angle);
    double endAngle() const { return m_endAngle; }
    void setEndAngle(double angle);

    int numElements() const { return (int)m_elements.size(); }
    // Inserts an element in offset order and gives its index.
    int addElement(double offset, const OdCmColor& color, OdDbObjectId linetypeId, bool checkIfReferenced = true);
    void removeElementAt(int index);
    // eInvalidIndex for an index out of range.
    OdResult getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetypeId) const;
    OdResult setElement(int index, double offset, const OdCmColor& color, OdDbObjectId linetypeId);

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

    struct Element {
        double offset = 0.0;
        OdCmColor color;               // by layer unless set
        OdDbStub* linetype = nullptr;  // linetype record; null is by layer
    };
    const std::vector<Element>& elements() const { return m_elements; }
    std::vector<Element>& elements() { return m_elements; }  // the library's own access

protected:
    // Multilines draw by their style: a change tells the drawing.
    void invalidateCache() override;

private:
    // The bits of DXF group 70.
    enum : OdUInt16 {
        kFill = 1, kMiters = 2, kStartSquare = 16, kStartInnerArcs = 32, kStartRound = 64,
        kEndSquare = 256, kEndInnerArcs = 512, kEndRound = 1024
    };
    void setFlag(OdUInt16 flag, bool on);

    OdString m_name;
    OdString m_description;
    OdUInt16 m_flags = 0;
    OdCmColor m_fillColor;
    double m_startAngle = OdaPI2;
    double m_endAngle = OdaPI2;
    std::vector<Element> m_elements;   // largest offset first
};
typedef OdSmartPtr<OdDbMlineStyle> OdDbMlineStylePtr;
