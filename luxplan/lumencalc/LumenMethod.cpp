// The lumen-method arithmetic; see LumenMethod.h.
#include "LumenMethod.h"

#include <cmath>

#include "LumenFieldRanges.h"
#include "UtilisationFactor.h"

void SetRoomAreas(LumenFields& f) {
    f.area = f.width * f.length;
    f.perimeter = (f.width + f.length) * 2;
    f.wallArea = f.perimeter * f.height;
}

double RoomCavityRatio(const LumenFields& f) { return f.wallArea / f.area * 2.5; }

double EffectiveWallReflectance(const LumenFields& f) {
    return ((1 - f.windowWallRatio * 0.01) * f.wallReflectance + f.windowWallRatio * 0.09) * 0.01;
}

double EffectiveCeilingReflectance(const LumenFields& f) { return f.ceilingReflectance * 0.01; }

void RecalcUtilisationFactor(LumenFields& f, int decimals) {
    SetRoomAreas(f);
    const double cu = InterpolateUtilisationFactor(f.utilisationTable, EffectiveCeilingReflectance(f),
                                                   EffectiveWallReflectance(f), RoomCavityRatio(f));
    f.utilisation = decimals == 2 ? std::floor(cu * 100) * 0.01 : std::floor(cu * 1000) * 0.001;
}

bool CalcLumenMethod(LumenFields& f, CString& message) {
    SetRoomAreas(f);
    const double rcr = RoomCavityRatio(f);
    if (rcr > 15.0) {
        message.Format("室形系数RCR = %.1f,远大于10,不适合使用利用系数法计算!", rcr);
        return false;
    }
    if (f.area < 0.0001) {
        message = "房间面积 == 0";
        return false;
    }
    if (f.utilisation < 0.0001) {
        message = "利用系数 == 0";
        return false;
    }
    const double flux = (double)f.groupFlux1 + f.groupFlux2;
    if (flux < 0.0001) {
        message = "光源光通量 == 0";
        return false;
    }
    const double count = std::ceil(f.standardLux * f.area / (flux * f.maintenanceFactor * f.utilisation));
    if (!(count <= lumen_ranges::kCount.most)) {
        message.Format("所需灯具数超过%.0f,请检查房间和光源的参数!", lumen_ranges::kCount.most);
        return false;
    }
    f.count = (int)count;
    const double lux = flux * f.count / f.area * f.maintenanceFactor * f.utilisation;
    f.actualLux = std::ceil(lux * 10) * 0.1;
    f.density = CalcPowerDensity(f);
    f.convertedDensity = CalcConvertedPowerDensity(f);
    JudgePowerDensity(f);
    return true;
}

void OnLuminaireCountChanged(LumenFields& f) {
    if (f.area < 0.001) return;
    const double lux = ((double)f.groupFlux1 + f.groupFlux2) * f.count / f.area * f.maintenanceFactor * f.utilisation;
    f.actualLux = std::floor(lux * 10) * 0.1;
    f.density = CalcPowerDensity(f);
    f.convertedDensity = CalcConvertedPowerDensity(f);
    JudgePowerDensity(f);
}

void OnActualIlluminanceChanged(LumenFields& f) {
    const double per = ((double)f.groupFlux1 + f.groupFlux2) * f.maintenanceFactor * f.utilisation;
    // No flux, no MF or no CU (0, or the -1 of a table that failed) gives
    // no count, and one beyond any whole number is none either: the count
    // typed before stays.
    if (per > 0) {
        const double count = std::ceil(f.area * f.actualLux / per);
        if (count >= lumen_ranges::kCount.least && count <= lumen_ranges::kCount.most) f.count = (int)count;
    }
    f.density = CalcPowerDensity(f);
    f.convertedDensity = CalcConvertedPowerDensity(f);
    JudgePowerDensity(f);
}

double CalcPowerDensity(const LumenFields& f) {
    if (std::fabs(f.area) < 0.001) return 0;
    const double watts = ((double)atoi(f.power1) + atoi(f.ballast1)) * f.lamps1 +
                         ((double)atoi(f.power2) + atoi(f.ballast2)) * f.lamps2;
    return watts * f.count / f.area;
}

double CalcConvertedPowerDensity(const LumenFields& f) {
    if (std::fabs(f.standardLux) < 0.001) return 0;
    // Cut to two decimals toward zero, in double: the value of a very
    // bright room is no int.
    return std::trunc(f.actualLux / f.standardLux * f.standardDensity * 100) * 0.01;
}

DensityVerdict JudgePowerDensity(LumenFields& f) {
    DensityVerdict v;
    if (f.actualLux == 0) return v;
    v.judged = true;
    if (f.actualLux >= f.standardLux) {
        f.convertedDensity = f.standardDensity;
        v.limitLabel = "标准功率密度w/m2";
        v.limitTip = "计算照度大于等于标准照度,采用标准功率密度";
        v.densityTip = f.density < f.convertedDensity ? "计算功率密度小于标准功率密度,通过!"
                                                      : "计算功率密度大于等于标准功率密度,不通过!建议调整光源或灯具";
        v.illuminanceTip = "计算照度大于等于标准照度,通过!";
    } else {
        v.limitLabel = "折算功率密度w/m2";
        v.limitTip = "计算照度小于标准照度,采用折算功率密度";
        v.densityTip = f.density < f.convertedDensity ? "计算功率密度小于折算功率密度,通过!"
                                                      : "计算功率密度大于等于折算功率密度,不通过!建议调整光源或灯具";
        v.illuminanceTip = "计算照度小于标准照度,不通过!建议调整光源或灯具";
    }
    return v;
}

bool DensityShownRed(const LumenFields& f) { return f.standardDensity > 0.01 && f.density >= f.convertedDensity; }

void RectangleOfOutline(double area, double perimeter, double* longer, double* shorter) {
    const double d = perimeter * perimeter * 0.0625 - area;
    if (d < 0) {
        *longer = *shorter = std::sqrt(area);
        return;
    }
    CString text;
    text.Format("%.2f", perimeter / 4 + std::sqrt(d));
    *longer = atof(text);
    text.Format("%.2f", area / (perimeter / 4 + std::sqrt(d)));
    *shorter = atof(text);
}

double SideInMetres(double side, double scale) { return std::floor(side * 100) * scale * 0.00001; }

bool MeasureRoom(LumenFields& f, double outlineArea, double outlineLength, double scale, CString& message) {
    f.area = outlineArea;
    f.perimeter = outlineLength;
    if (outlineArea < 0.001) {
        message = "房间面积=0!";
        return false;
    }
    double longer = 0, shorter = 0;
    RectangleOfOutline(outlineArea, outlineLength, &longer, &shorter);
    f.width = SideInMetres(longer, scale);
    f.length = SideInMetres(shorter, scale);
    RecalcUtilisationFactor(f, 3);
    return true;
}

double CalcRoomIndex(LumenFields& f) {
    SetRoomAreas(f);
    const double rcr = 2.5 * f.wallArea / f.area;
    return std::fabs(rcr) >= 0.001 ? 5 / rcr : 0;
}
