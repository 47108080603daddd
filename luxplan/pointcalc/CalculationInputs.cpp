// The inputs of the calculations; see CalculationInputs.h.
#include "CalculationInputs.h"

#include <map>
#include <utility>

#include "CurveTable.h"
#include "KpAccess.h"
#include "KpScale.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "odre.h"

namespace {

// The reads of one calculation in one transaction of "OrlumDot.mdb": they
// see the database as it stood at the first of them, and the file is
// locked and given back once for all of them rather than once a
// statement. Nothing is written in it; its end lets writers in again.
class CurveDatabaseRead {
public:
    CurveDatabaseRead() : db_(GetDbConnection(OrlumDotPath())) {
        if (db_ && !db_->BeginTrans()) db_ = nullptr;
    }
    ~CurveDatabaseRead() {
        if (db_) db_->CommitTrans();
    }
    CurveDatabaseRead(const CurveDatabaseRead&) = delete;
    CurveDatabaseRead& operator=(const CurveDatabaseRead&) = delete;

private:
    KpAccess* db_;
};

}  // namespace

LuminaireCurves LoadLuminaireCurves(const LuminaireArray& luminaires, MissingCurve onMissing) {
    const CurveDatabaseRead read;
    LuminaireCurves curves;
    const size_t count = (size_t)luminaires.GetSize();
    curves.planesA.resize(count);
    curves.planesB.resize(count);
    curves.loaded.assign(count, false);
    // Luminaires of one type share their curve: the first of them reads it.
    std::map<CString, size_t> first;
    for (size_t i = 0; i < count; ++i) {
        const CString& table = luminaires[(INT_PTR)i].curveTable;
        const auto known = first.find(table);
        if (known != first.end()) {
            curves.planesA[i] = curves.planesA[known->second];
            curves.planesB[i] = curves.planesB[known->second];
            curves.loaded[i] = curves.loaded[known->second];
        } else {
            first[table] = i;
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

double CalcPointIlluminance(OdGePoint3d p, LuminaireRecord luminaire, CurveTable* planeA, CurveTable* planeB) {
    return PointIlluminance(p, luminaire, CurveArrayOf(*planeA), CurveArrayOf(*planeB), CurrentArchScale());
}

IlluminanceCalculation ResolveIlluminanceCalculation(const LuminaireArray& luminaires, MissingCurve onMissing) {
    const double scale = CurrentArchScale();
    return IlluminanceCalculation(luminaires, LoadLuminaireCurves(luminaires, onMissing), scale);
}

GlareCalculation ResolveGlareCalculation(const LuminaireArray& luminaires) {
    const CurveDatabaseRead read;
    IlluminanceCalculation light = ResolveIlluminanceCalculation(luminaires);
    GuthIndexTable index;
    index.Load();
    return GlareCalculation(std::move(light), std::move(index));
}
