// The lookups in the shipped databases carried by LsSystemQuery; see
// LsSystemQuery.h. Each builds its query, runs it through KpAccess into a
// list and tidies the list; none keeps state.
#include "lightsys/model/LsSystemQuery.h"

#include <cstdlib>

#include "KpAccess.h"
#include "KpSExpression.h"
#include "KpStr.h"
#include "lightsys/model/LsBlockLibClasses.h"
#include "sql_text.h"
#include "vaelmor/codepage.h"

CString BracketName(const CString& name) {
    CString doubled = name;
    doubled.Replace("]", "]]");
    return "[" + doubled + "]";
}

CString QuotedText(const CString& text) {
    CString doubled = text;
    doubled.Replace("'", "''");
    return "'" + doubled + "'";
}

namespace {

void removeEmpty(CStringArray& values) {
    for (INT_PTR i = values.GetSize() - 1; i >= 0; --i)
        if (values[i].IsEmpty()) values.RemoveAt(i);
}

// The distinct values of one column: SELECT [c] FROM [t] GROUP BY [c].
void distinctValues(CStringArray& values, KpAccess* db, const CString& table, const char* columnName) {
    values.RemoveAll();
    if (!db) return;
    CString column = columnName;
    LsSystemQuery::ResolveColumnName(column, db, table);
    db->GetSelData(values, "SELECT " + BracketName(column) + " FROM " + BracketName(table) + " GROUP BY " +
                               BracketName(column));
    removeEmpty(values);
}

// The first two bytes of a text, never half a character: two letters, or
// one Chinese character.
CString firstTwoBytes(const CString& text) {
    return text.Left((int)vaelmor::gbkCutLength(std::string_view(text, (size_t)text.GetLength()), 2));
}

}  // namespace

LsSystemQuery::~LsSystemQuery() = default;

void LsSystemQuery::ResolveColumnName(CString& column, KpAccess* db, CString table) {
    if (!db) return;
    CStringArray columns;
    db->GetTableStructInfo(columns, table);
    for (INT_PTR i = 0; i < columns.GetSize(); ++i)
        if (columns[i] == "*" + column) {
            column = columns[i];
            return;
        }
}

int LsSystemQuery::GetComponentModels(CStringArray& models, KpAccess* db, LsBlockLibClasses& classes,
                                      CString blockName) {
    CString kind;
    GetComponentKind(kind, classes, blockName);
    if (!db) return 1;
    CStringArray tables, kept;
    db->GetAllTableNames(tables);
    for (INT_PTR i = 0; i < tables.GetSize(); ++i) {
        const CString& table = tables[i];
        if (table.Find(kind) < 0) continue;
        if (table == "自动开关_万能式断路器") continue;
        if (kind == "互感器" && table == "电压互感器_电压互感器") continue;
        kept.Add(table);
    }
    for (INT_PTR i = kept.GetSize() - 1; i >= 0; --i) {
        CString column = "型号";
        ResolveColumnName(column, db, kept[i]);
        CStringArray rows;
        db->GetSelData(rows, "SELECT " + BracketName(column) + " FROM " + BracketName(kept[i]) + " GROUP BY " +
                                 BracketName(column));
        models.Append(rows);
    }
    removeEmpty(models);
    KpStr::RemoveSameStr(models, 1);
    return 1;
}

int LsSystemQuery::GetLayingMethods(CStringArray& values, KpAccess* db, CString table) {
    distinctValues(values, db, table, "敷设方式");
    return 1;
}

int LsSystemQuery::GetWireTypes(CStringArray& values, KpAccess* db, CString table) {
    distinctValues(values, db, table, "型号");
    return 1;
}

int LsSystemQuery::GetConduitMaterials(CStringArray& values, KpAccess* db, CString table) {
    distinctValues(values, db, table, "材料");
    return 1;
}

int LsSystemQuery::GetWireSizes(CStringArray& sizes, CString wireType, KpAccess* db, CString table) {
    sizes.RemoveAll();
    if (!db) return 0;
    CString modelColumn = "型号";
    ResolveColumnName(modelColumn, db, table);
    if (db->GetSelData(sizes, "SELECT [截面] FROM " + BracketName(table) + " WHERE " + BracketName(modelColumn) +
                                  " = " + QuotedText(wireType) + " ") <= 0)
        return 0;
    removeEmpty(sizes);
    return sizes.IsEmpty() ? 0 : 1;
}

int LsSystemQuery::GetConduitSizes(CStringArray& sizes, KpAccess* db, CString material, CString table) {
    sizes.RemoveAll();
    if (!db) return 1;
    CString sizeColumn = "规格", materialColumn = "材料";
    ResolveColumnName(sizeColumn, db, table);
    ResolveColumnName(materialColumn, db, table);
    db->GetSelData(sizes, "SELECT " + BracketName(sizeColumn) + " FROM " + BracketName(table) + " WHERE " +
                              BracketName(materialColumn) + " = " + QuotedText(material));
    removeEmpty(sizes);
    return 1;
}

int LsSystemQuery::CalcConduitSize(CString& conduitSize, KpAccess* db, CString material, CString wireSize,
                                   CString table) {
    if (!db) return 1;
    // A cable of mixed cross-sections ("3x25+1x16") is sized conservatively,
    // as that many cores all of its largest cross-section: the sizing table
    // holds wires of one cross-section only, and taking the smallest, as
    // was once done, gave a conduit too small for the larger cores. The
    // cross-section is compared as the number it is (2.5 stays 2.5).
    CStringArray sections;
    if (KpSExpression::GetStdList(sections, wireSize) < 1) return 1;
    double section = std::atof(sections[sections.GetUpperBound()]);
    int groups = 0;
    int cores = KpSExpression::Calculate(groups, wireSize);
    if (section <= 0 || cores <= 0) return 1;

    CString sizeColumn = "材料规格", codeColumn = "材料代号", sectionColumn = "缆芯规格", coresColumn = "缆芯芯数";
    for (CString* column : {&sizeColumn, &codeColumn, &sectionColumn, &coresColumn})
        ResolveColumnName(*column, db, table);
    CString numbers;
    numbers.Format(" AND %s = %g AND %s = %d", (const char*)BracketName(sectionColumn), section,
                   (const char*)BracketName(coresColumn), cores);
    CStringArray rows;
    if (db->GetSelData(rows, "SELECT " + BracketName(sizeColumn) + " FROM " + BracketName(table) + " WHERE " +
                                 BracketName(codeColumn) + " = " + QuotedText(firstTwoBytes(material)) + numbers) > 0 &&
        !rows.IsEmpty())
        conduitSize = rows[0];
    return 1;
}
