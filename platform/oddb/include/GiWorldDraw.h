// OdGiWorldDraw: what an entity's worldDraw receives: the geometry to draw
// into, the traits to set, and the context (database, drag or not). The
// host's drag previews and the renderer implement it.
#pragma once

#include "GiGeometry.h"
#include "GiSubEntityTraits.h"

class OdDbDatabase;

enum OdGiRegenType {
    kOdGiStandardDisplay = 2, kOdGiHideOrShadeCommand = 3, kOdGiRenderCommand = 4,
    kOdGiForExplode = 5, kOdGiSaveWorldDrawForProxy = 6
};

enum OdGiDeviation { kOdGiMaxDevForCircle = 0, kOdGiMaxDevForCurve = 1, kOdGiMaxDevForBoundary = 2,
                     kOdGiMaxDevForIsoline = 3, kOdGiMaxDevForFacet = 4 };

class OdGiContext : public OdRxObject {
public:
    virtual OdDbDatabase* database() const = 0;
    virtual bool isPlotGeneration() const { return false; }
};

class OdGiCommonDraw : public OdRxObject {
public:
    virtual OdGiGeometry& rawGeometry() const = 0;
    virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
    virtual OdGiRegenType regenType() const { return kOdGiStandardDisplay; }
    virtual bool regenAbort() const { return false; }
    virtual bool isDragging() const { return false; }
    virtual OdGiContext* context() const { return nullptr; }
    virtual double deviation(const OdGiDeviation type, const OdGePoint3d& point) const {
        (void)type; (void)point;
        return 0.0;
    }
    virtual OdUInt32 numberOfIsolines() const { return 4; }
};

class OdGiWorldDraw : public OdGiCommonDraw {
public:
    virtual OdGiWorldGeometry& geometry() const = 0;
    OdGiGeometry& rawGeometry() const override { return geometry(); }
};
