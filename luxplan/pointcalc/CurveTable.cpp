// The curve tables; see CurveTable.h.
#include "CurveTable.h"

#include <afxwin.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "KpAccess.h"
#include "KpStTable.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "sds.h"

namespace {

const int kCurveRows = 19;

// An intensity as the table stores it: a whole number of cd per 1000 lm,
// from 0 (the curve editor refuses less) to the most an int holds; an
// empty field is 0, as the editor stores an empty cell. A text that is no
// such number makes the table unusable, as a wrong row count does.
bool intensityOf(const CString& text, int& value) {
    value = 0;
    if (text.IsEmpty()) return true;
    const char* p = text;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE || v < 0 || v > INT_MAX) return false;
    while (*end == ' ') ++end;
    // A real (12.7) is stored as its whole part, as the editor stores it.
    if (*end == '.') {
        ++end;
        while (*end >= '0' && *end <= '9') ++end;
    }
    if (*end) return false;
    value = (int)v;
    return true;
}

// The same for a value as the database gives it: a whole number (or a
// real with no fraction) is taken as it is, a null is 0, and any other
// value - a real with a fraction, a text - is read by its text as above,
// so that the table reads as it always has, without turning every whole
// number into text and back.
bool intensityOf(const _variant_t& stored, int& value) {
    value = 0;
    if (stored.vt == VT_NULL || stored.vt == VT_EMPTY) return true;
    if (stored.vt == VT_I4) {
        value = (int)stored.lVal;
        return stored.lVal >= 0;
    }
    if (stored.vt == VT_R8 && stored.dblVal == std::trunc(stored.dblVal)) {
        if (!(stored.dblVal >= 0 && stored.dblVal <= INT_MAX)) return false;
        value = (int)stored.dblVal;
        return true;
    }
    return intensityOf(KpAccess::TextOfValue(stored), value);
}

}  // namespace

int LoadCurveTable(CString table, CurveTable* planeA, CurveTable* planeB) {
    if (table.IsEmpty()) return 0;
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return 0;
    if (!db->IsTableInDatabase(table, "TABLE")) {
        sds_printf("%s", (LPCSTR)("<" + table + ">数据已删除,请在(灯具扩充)中修改!"));
        return 0;
    }
    CString sql;
    sql.Format("SELECT [光强A],[光强B] FROM [%s] ORDER BY [角度]", (LPCSTR)SqlBracketed(table));
    CStringArray names;
    std::vector<std::vector<_variant_t>> rows;
    if (db->GetSelData(names, rows, sql) != kCurveRows) {
        sds_printf("%s", (LPCSTR)("<" + table + ">数据错误,请在(灯具扩充)中修改!"));
        return 0;
    }
    int a[kCurveRows], b[kCurveRows];
    for (int r = 0; r < kCurveRows; ++r) {
        const std::vector<_variant_t>& values = rows[(size_t)r];
        if (values.size() != 2) return 0;
        if (!intensityOf(values[0], a[r]) || !intensityOf(values[1], b[r])) {
            sds_printf("%s", (LPCSTR)("<" + table + ">数据错误,请在(灯具扩充)中修改!"));
            return 0;
        }
    }
    for (int r = 0; r < kCurveRows; ++r) {
        planeA->SetAt(5 * r, a[r]);
        planeB->SetAt(5 * r, b[r]);
    }
    return 1;
}

int LoadCurvePoints(CString table, CurvePointArray* planeA, CurvePointArray* planeB) {
    table.Trim();
    if (table.IsEmpty()) return 0;
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return 0;
    if (!db->IsTableInDatabase(table, "TABLE")) return 0;
    CString sql;
    sql.Format("SELECT [角度],[光强A],[光强B] FROM [%s] ORDER BY [角度]", (LPCSTR)SqlBracketed(table));
    KpStTable rows;
    if (db->GetSelData(rows, sql) != kCurveRows) {
        sds_printf("%s", (LPCSTR)("<" + table + ">数据错误,请在(灯具扩充)中修改!"));
        return 0;
    }
    planeA->RemoveAll();
    planeB->RemoveAll();
    for (int r = 0; r < kCurveRows; ++r) {
        CStringArray values;
        rows.GetValueRecord(values, r);
        if (values.GetSize() != 3) continue;
        CurvePoint a(atof(values[0]), atof(values[1])), b(atof(values[0]), atof(values[2]));
        planeA->Add(a);
        planeB->Add(b);
    }
    return 1;
}
