// The glare rating as the shell asks it; see GlareRating.h.
#include "GlareRating.h"

#include <afxwin.h>

#include <cmath>
#include <vector>

#include "CalculationInputs.h"
#include "CurveTable.h"
#include "GuthPositionIndex.h"
#include "KpAccess.h"
#include "KpScale.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "odre.h"
#include "sds.h"

double UgrAtPoint(const OdGePoint3d& eye, double direction, const LuminaireArray& luminaires) {
    if (luminaires.GetSize() == 0) return 0.0;
    const double scale = KpScale::GetArchScale(odreGetDatabase());
    double sum = 0.0;
    for (int i = 0; i < (int)luminaires.GetSize(); ++i) {
        const LuminaireRecord& l = luminaires[i];
        double distance = 0, theta = 0;
        if (!glare::AboveAndInView(eye, l.position, &distance, &theta)) continue;
        if (!InFrontOfEye(eye, l.position, direction)) continue;
        if (!glare::SeenAtGlareAngle(theta)) continue;
        const double p = LookupGuthIndex(eye.x, eye.y, eye.z, l.position.x, l.position.y, l.position.z, direction);
        if (std::fabs(p) < 0.00001) continue;
        CurveTable a, b;
        if (!LoadCurveTable(l.curveTable, &a, &b)) continue;
        const double illuminance = CalcPointIlluminance(eye, l, &a, &b);
        sum += glare::Term(illuminance, theta, distance, scale) / (p * p);
    }
    return glare::RatingOf(sum);
}

// A field of the index table as a number: a number as stored, a null as
// 0, anything else by its text, as atof reads it.
static double numberOf(const _variant_t& value) {
    switch (value.vt) {
    case VT_I4: return value.lVal;
    case VT_R8: return value.dblVal;
    case VT_NULL:
    case VT_EMPTY: return 0.0;
    default: return atof(KpAccess::TextOfValue(value));
    }
}

void GuthIndexTable::Load() {
    given_.clear();
    Index();
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return;
    CStringArray names;
    std::vector<std::vector<_variant_t>> rows;
    if (db->GetSelData(names, rows, "SELECT * FROM [古斯位置指数]") <= 0) return;
    int rowColumn = -1;
    for (int c = 0; c < (int)names.GetSize(); ++c)
        if (names[c].CompareNoCase("H_R") == 0) rowColumn = c;
    if (rowColumn < 0) return;
    // The column each field names, once for all rows; -1 for none.
    std::vector<int> columnOf((size_t)names.GetSize(), -1);
    for (int c = 0; c < (int)names.GetSize(); ++c) {
        char* end = nullptr;
        const long column = strtol(names[c], &end, 10);
        if (c != rowColumn && !names[c].IsEmpty() && !*end) columnOf[(size_t)c] = (int)column;
    }
    given_.reserve(rows.size() * columnOf.size());
    for (const std::vector<_variant_t>& values : rows) {
        // The query compares H_R as a number with the row key's text.
        const double key = numberOf(values[(size_t)rowColumn]);
        const int row = (int)std::floor(key);
        if (key != row) continue;
        for (size_t c = 0; c < columnOf.size() && c < values.size(); ++c)
            if (columnOf[c] >= 0) given_.push_back({row, columnOf[c], numberOf(values[c])});
    }
    Index();
}

double GuthIndexTable::Lookup(double eyeX, double eyeY, double eyeZ, double lightX, double lightY, double lightZ,
                              double viewAngle) const {
    return Lookup(eyeX, eyeY, eyeZ, lightX, lightY, lightZ, std::cos(-viewAngle), std::sin(-viewAngle));
}

double GuthIndexTable::Lookup(double eyeX, double eyeY, double eyeZ, double lightX, double lightY, double lightZ,
                              double c, double s) const {
    const double dx = lightX - eyeX, dy = lightY - eyeY;
    return LookupByDistances(lightZ - eyeZ, dx * c - dy * s, std::fabs(dx * s + dy * c));
}

double GuthIndexTable::LookupByDistances(double h, double r, double t) const {
    if (h <= 0.0) {
        sds_printf("计算古斯位置指数P时 dH < 0");
        return 0.0;
    }
    return LookupAbove(h, r, t);
}
