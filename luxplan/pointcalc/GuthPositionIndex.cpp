// The look-up of the Guth position index; see GuthPositionIndex.h.
#include "GuthPositionIndex.h"

#include <afxwin.h>

#include <cmath>

#include "KpAccess.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "sds.h"

double LookupGuthIndex(double eyeX, double eyeY, double eyeZ, double lightX, double lightY, double lightZ,
                       double viewAngle) {
    const double dx = lightX - eyeX, dy = lightY - eyeY;
    const double c = std::cos(-viewAngle), s = std::sin(-viewAngle);
    const double r = dx * c - dy * s;
    const double t = std::fabs(dx * s + dy * c);
    const double h = lightZ - eyeZ;
    if (h <= 0.0) {
        sds_printf("计算古斯位置指数P时 dH < 0");
        return 0.0;
    }
    const double hr = h / r, tr = t / r;
    // A luminaire behind the eye has a negative R and so negative ratios;
    // one straight above it (R = 0) has no ratio at all.
    if (!(tr <= 1.9 && hr <= 3.0 && hr >= 0.0 && tr >= 0.0)) return 0.0;
    // The table keeps a row per tenth of H/R and a column per tenth of
    // T/R, named by ten times the ratio; "%.0f" gives the nearest whole
    // number, halves away from zero.
    CString row, column;
    row.Format("%.0f", (hr + 0.05) * 10.0);
    column.Format("%.0f", (tr + 0.05) * 10.0);
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return 0.0;
    CString sql;
    sql.Format("select [%s] from [古斯位置指数] where [H_R] = %s", (LPCSTR)column, (LPCSTR)row);
    CStringArray values;
    if (db->GetSelData(values, sql) != 1 || values.GetSize() != 1) return 0.0;
    return atof(values[0]);
}
