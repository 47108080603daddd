// Row composition: a caller's data rows (a header of field names, then the
// values of each row) turned into the cell texts of a material table, one
// text per style column and row. A column's title is its template: one
// field ("型号"), fields with fixed text between them ("型号(规格)"), or
// "技术参数", which stands for the fields the column combines for the row's
// equipment type. Fixed text that would surround empty values is dropped,
// so that no empty brackets and no dangling separators appear.
//
// Shared by the table-block builder and the Excel table library.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "KpStTable.h"
#include "equiplist/KpStMTCmbParamArray.h"
#include "equiplist/equiplist_export.h"

// The header field whose value is a row's equipment type, the type of every
// row of a header without it, and the title of a combined-fields column.
EQUIPLIST_API extern const char* const kEquipTypeField;    // "设备类型"
EQUIPLIST_API extern const char* const kDefaultEquipType;  // "其它"
EQUIPLIST_API extern const char* const kTecParamTitle;     // "技术参数"

// Text lines: line 0 the header joined with the separator, each further line
// one row. out gets a title line (every title followed by the separator),
// then one line per row (every cell followed by it); rows missing values
// are padded with empty texts. The number of lines of out, 0 for no rows.
EQUIPLIST_API int ComposeRowStrings(CStringArray& out, const CStringArray& rows, const CStringArray& titles,
                                    const KpStMTCmbParamColumns& combined, const CStringArray& names,
                                    CString separator);
// A table whose label record is the header: out gets the titles as its
// label and one value record per row. The number of value records of out.
EQUIPLIST_API int ComposeRowTable(KpStTable& out, KpStTable& data, const CStringArray& titles,
                                  const KpStMTCmbParamColumns& combined, const CStringArray& names,
                                  CString separator);
