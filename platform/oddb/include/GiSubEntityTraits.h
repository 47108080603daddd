// The traits a drawable sets before it draws: colour, layer, linetype, line
// weight, fill and selection marker. A world draw hands them to whatever
// records or renders the primitives.
#pragma once

#include "CmColor.h"
#include "OdDbDefs.h"
#include "RxObject.h"

struct OdDbStub;

enum OdGiFillType { kOdGiFillAlways = 1, kOdGiFillNever = 2 };

class OdGiDrawableTraits : public OdRxObject {
public:
    virtual void setColor(OdUInt16 colorIndex) = 0;
    virtual void setTrueColor(const OdCmEntityColor& color) = 0;
    virtual void setLayer(OdDbStub* layerId) = 0;
    virtual void setLineType(OdDbStub* linetypeId) = 0;
    virtual void setLineWeight(OdDb::LineWeight lineWeight) = 0;
    virtual void setLineTypeScale(double scale = 1.0) = 0;
    virtual void setFillType(OdGiFillType fillType) = 0;
    virtual void setSelectionMarker(OdGsMarker marker) { (void)marker; }
};

class OdGiSubEntityTraits : public OdGiDrawableTraits {
public:
    virtual OdUInt16 color() const = 0;
    virtual OdCmEntityColor trueColor() const = 0;
    virtual OdDbStub* layer() const = 0;
    virtual OdDbStub* lineType() const = 0;
    virtual OdDb::LineWeight lineWeight() const = 0;
    virtual double lineTypeScale() const = 0;
    virtual OdGiFillType fillType() const = 0;
};
