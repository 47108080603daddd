// Row composition: a caller's data rows (a header of field names, then the
// values of each row) turned into the cell texts of a material table, one
// text per style column and row. A column's title is its template: one
// field ("型号"), fields with fixed text between them ("型号(规格)"), or
// "技术参数", which stands for the fields the column combines for the row's
// equipment type. Fixed text that would surround empty values is dropped,
// so that no empty brackets and no dangling separators appear.
//
// The table-block builder's, and the same code in the Excel table library.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <functional>

#include "KpStTable.h"
#include "equiplist_shared/shared_marks.h"

EQUIPLIST_SHARED_BEGIN

// The header field whose value is a row's equipment type, the type of every
// row of a header without it, and the title of a combined-fields column.
extern const char* const kEquipTypeField;    // "设备类型"
extern const char* const kDefaultEquipType;  // "其它"
extern const char* const kTecParamTitle;     // "技术参数"

// The fields a style column (from 0) combines for an equipment type, ""
// when it combines none.
typedef std::function<CString(int column, const CString& type)> CombinedFieldsOfColumn;

// The combined fields of a style's columns, one combined-field list per
// column (KpStMTCmbParamArray, KpStExcelMTCmbParamArray); the columns are
// read while the composition runs.
template <class Columns>
CombinedFieldsOfColumn CombinedFieldsIn(const Columns& columns) {
    return [&columns](int column, const CString& type) {
        return column < columns.GetSize() ? columns[column].GetCmbNameByType(type) : CString();
    };
}

// Text lines: line 0 the header joined with the separator, each further line
// one row. out gets a title line (every title followed by the separator),
// then one line per row (every cell followed by it); rows missing values
// are padded with empty texts. The number of lines of out, 0 for no rows.
int ComposeRowStrings(CStringArray& out, const CStringArray& rows, const CStringArray& titles,
                      const CombinedFieldsOfColumn& combined, const CStringArray& names, CString separator);
// A table whose label record is the header: out gets the titles as its
// label and one value record per row. The number of value records of out.
int ComposeRowTable(KpStTable& out, KpStTable& data, const CStringArray& titles,
                    const CombinedFieldsOfColumn& combined, const CStringArray& names, CString separator);

EQUIPLIST_SHARED_END
