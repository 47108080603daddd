// The inputs of the calculations; see CalculationInputs.h.
#include "CalculationInputs.h"

#include <map>
#include <utility>

#include "CurveTable.h"
#include "KpScale.h"
#include "odre.h"

LuminaireCurves LoadLuminaireCurves(const LuminaireArray& luminaires, MissingCurve onMissing) {
    LuminaireCurves curves;
    const size_t count = (size_t)luminaires.GetSize();
    curves.planesA.resize(count);
    curves.planesB.resize(count);
    curves.loaded.assign(count, false);
    // Luminaires of one type share their curve: the first of them reads it.
    std::map<CString, size_t> read;
    for (size_t i = 0; i < count; ++i) {
        const CString& table = luminaires[(INT_PTR)i].curveTable;
        const auto known = read.find(table);
        if (known != read.end()) {
            curves.planesA[i] = curves.planesA[known->second];
            curves.planesB[i] = curves.planesB[known->second];
            curves.loaded[i] = curves.loaded[known->second];
        } else {
            read[table] = i;
            CurveTable a, b;
            curves.loaded[i] = LoadCurveTable(table, &a, &b) == 1;
            curves.planesA[i] = CurveArrayOf(a);
            curves.planesB[i] = CurveArrayOf(b);
        }
        if (curves.loaded[i]) continue;
        if (curves.firstMissing < 0) curves.firstMissing = (int)i;
        if (onMissing == MissingCurve::Stop) break;
    }
    return curves;
}

double CurrentArchScale() { return KpScale::GetArchScale(odreGetDatabase()); }

IlluminanceCalculation ResolveIlluminanceCalculation(const LuminaireArray& luminaires, MissingCurve onMissing) {
    const double scale = CurrentArchScale();
    return IlluminanceCalculation(luminaires, LoadLuminaireCurves(luminaires, onMissing), scale);
}

GlareCalculation ResolveGlareCalculation(const LuminaireArray& luminaires) {
    IlluminanceCalculation light = ResolveIlluminanceCalculation(luminaires);
    GuthIndexTable index;
    index.Load();
    return GlareCalculation(std::move(light), std::move(index));
}
