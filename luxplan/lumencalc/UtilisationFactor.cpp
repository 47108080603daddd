// The utilisation-factor interpolation; see UtilisationFactor.h.
#include "UtilisationFactor.h"

#include <afxwin.h>

#include <algorithm>
#include <cmath>

#include "KpAccess.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

void showFault(const CString& text) { ::MessageBoxA(sds_getmainhwnd(), text, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION); }

// The classes of a table's ceiling and wall reflectances around a value in
// percent (truncated), below and above; equal on a class.
void ceilingClasses(int pc, bool eightyTable, int* lo, int* hi) {
    const int top = eightyTable ? 80 : 70;
    const int classes80[] = {80, 70, 50, 0}, classes70[] = {70, 50, 30, 0};
    const int* classes = eightyTable ? classes80 : classes70;
    if (pc >= top) {
        *lo = *hi = top;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const int upper = classes[i], lower = classes[i + 1];
        if (pc == lower && lower != 0) {
            *lo = *hi = lower;
            return;
        }
        if (pc > lower && pc < upper) {
            *lo = lower;
            *hi = upper;
            return;
        }
    }
    *lo = *hi = 0;
}

void wallClasses(int pw, int* lo, int* hi) {
    const int classes[] = {50, 30, 10};
    for (int i = 0; i < 3; ++i) {
        if (pw == classes[i]) {
            *lo = *hi = classes[i];
            return;
        }
        if (i < 2 && pw > classes[i + 1] && pw < classes[i]) {
            *lo = classes[i + 1];
            *hi = classes[i];
            return;
        }
    }
    *lo = 0;
    *hi = 10;
}

double between(double x, double lo, double hi, double vLo, double vHi) {
    if (x - lo < 0.0001 || x > hi) return vLo;
    return vLo + (vHi - vLo) * (x - lo) / (hi - lo);
}

}  // namespace

double InterpolateUtilisationFactor(CString table, double ceiling, double wall, double roomCavityRatio) {
    // An empty room gives an infinite or undefined ratio, which no table
    // covers and no grid point can be found for.
    if (!std::isfinite(roomCavityRatio) || !std::isfinite(ceiling) || !std::isfinite(wall)) return -1.0;
    // Beyond the table's classes every value reads as the class at its end
    // (a ceiling above the top class as the top class, one below 0 as 0),
    // so the percentages are taken no further than that before they are
    // made whole numbers.
    ceiling = std::clamp(ceiling, 0.0, 1.0);
    wall = std::clamp(wall, 0.0, 0.5);
    if (roomCavityRatio > 10.0) roomCavityRatio = 10.0;
    if (roomCavityRatio < 1.0) roomCavityRatio = 1.0;
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return -1.0;
    if (!db->IsTableInDatabase(table, "TABLE")) return -1.0;
    const CString name = SqlBracketed(table);
    CString sql;
    sql.Format("SELECT [有效顶棚反射比] FROM [%s] ", (LPCSTR)name);
    CStringArray values;
    if (db->GetSelData(values, sql) <= 0 || values.IsEmpty()) {
        showFault("数据库有误!请检查" + table + "表的[有效顶棚反射比]!");
        return -1.0;
    }
    int largest = atoi(values[0]);
    for (int i = 1; i < (int)values.GetSize(); ++i) largest = std::max(largest, atoi(values[i]));
    const bool eightyTable = largest > 75;

    const int pc = (int)(ceiling * 100), pw = (int)(wall * 100);
    int rLo = (int)roomCavityRatio, rHi = (int)(roomCavityRatio + 1.0);
    if (rHi - rLo == 2) rHi = rLo;
    if (rHi > 10) rHi = 10;
    int ccLo, ccHi, wLo, wHi;
    ceilingClasses(pc, eightyTable, &ccLo, &ccHi);
    wallClasses(pw, &wLo, &wHi);
    // A class 0 of either kind reads the row of the room that reflects
    // nothing; the other corners keep their own classes.
    auto lookup = [&](int c, int w, int r, double* u) {
        if (c == 0 || w == 0) c = w = 0;
        CString query;
        query.Format("SELECT [利用系数] FROM [%s] WHERE [有效顶棚反射比] = %d AND [墙反射比] = %d AND [室空间比] = %d",
                     (LPCSTR)name, c, w, r);
        CStringArray found;
        if (db->GetSelData(found, query) != 1 || found.GetSize() != 1) return false;
        *u = atof(found[0]);
        return true;
    };
    double u[8];
    const int corners[8][3] = {{ccHi, wHi, rHi}, {ccHi, wLo, rHi}, {ccLo, wHi, rHi}, {ccLo, wLo, rHi},
                               {ccHi, wHi, rLo}, {ccHi, wLo, rLo}, {ccLo, wHi, rLo}, {ccLo, wLo, rLo}};
    for (int i = 0; i < 8; ++i) {
        if (!lookup(corners[i][0], corners[i][1], corners[i][2], &u[i])) {
            showFault("利用系数没找到 或 存在多个利用系数!");
            return -1.0;
        }
    }
    const double x = wall * 100;
    const double wHiHi = between(x, wLo, wHi, u[1], u[0]), wLoHi = between(x, wLo, wHi, u[3], u[2]);
    const double wHiLo = between(x, wLo, wHi, u[5], u[4]), wLoLo = between(x, wLo, wHi, u[7], u[6]);
    const double y = ceiling * 100;
    const double cHi = between(y, ccLo, ccHi, wLoHi, wHiHi), cLo = between(y, ccLo, ccHi, wLoLo, wHiLo);
    return between(roomCavityRatio, rLo, rHi, cLo, cHi);
}
