// KpScale: the numbers every drawing module sizes and places by - the
// condition-drawing scale and the plot scale of a drawing (its
// drawing-information record, "KP_DWGINFO" on the model-space block
// record) and the user's block parameters BlockScale and BlockAngle (the
// suite's registry values). The drawing-scale module writes them; every
// call here reads them again. A drawing without the record, a null
// database, an empty path or a missing file give the scales 1 and 1.
#pragma once

#include "DbDatabase.h"

#include "cadutil_export.h"

class CADUTIL_API KpScale {
public:
    KpScale() = default;
    virtual ~KpScale();

    // The condition-drawing scale (100 for 1:100).
    static double GetArchScale(OdDbDatabase* database);
    static double GetArchScale(const char* dwgPath);
    // The plot scale.
    static double GetDrawScale(OdDbDatabase* database);
    static double GetDrawScale(const char* dwgPath);
    // Both from one reading: the plot scale first, then the condition-drawing scale.
    static void GetDrawArchScale(double& drawScale, double& archScale, OdDbDatabase* database);
    static void GetDrawArchScale(double& drawScale, double& archScale, const char* dwgPath);

    // BlockScale (default 1) and BlockAngle in degrees (default 0); a
    // missing or empty value is written with its default.
    static double GetBlockScaleModulus();
    static double GetBlockAngle();

private:
    // Writers of the values, kept beside their readers; 0 for success.
    static int SetBlockScaleModulus(double scale);
    static long SetBlockAngle(double angle);
    // 1 when the record was written, else 0.
    static int SetDrawAndArchScale(double drawScale, double archScale, OdDbDatabase* database);
    static int SetDrawAndArchScale(double drawScale, double archScale, const char* dwgPath);
};
