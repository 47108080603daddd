// KpStExcelMTCmbParamArray: the combined fields of one column of an Excel
// table style - for each equipment type, the names of the data fields
// joined into the column's cell ("灯具" -> "编号#名称#型号#安装"). The
// Excel table library's own class, with the members, layout and behaviour
// of the material-table library's KpStMTCmbParamArray (the two carry the
// same code). The style file keeps it in its stored form, the pairs as
// type, "-" and fields joined with "$":
//     灯具-编号#名称#型号#安装$开关-编号#名称#型号#负荷#安装
// Types compare exactly, letter case included; of several pairs of one type
// the first counts.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "equipsheet/equipsheet_export.h"

struct EQUIPSHEET_API KpStExcelMTCmbParam {
    CString type;    // the equipment type, "灯具"
    CString fields;  // the field names combined for it, "#"-joined; may be empty
};

class EQUIPSHEET_API KpStExcelMTCmbParamArray : public CArray<KpStExcelMTCmbParam, KpStExcelMTCmbParam&> {
public:
    KpStExcelMTCmbParamArray();
    KpStExcelMTCmbParamArray(const KpStExcelMTCmbParamArray& other);
    KpStExcelMTCmbParamArray& operator=(const KpStExcelMTCmbParamArray& other);
    ~KpStExcelMTCmbParamArray() override;

    // Replaces the pairs by those of a stored form: 0 (and no pairs) for an
    // empty text, else 1. A piece without "-", or starting with it, is
    // skipped; the fields are all after the first "-".
    int SetCmbParam(CString text);
    // The stored form ("$" between the pairs) when stored is not 0, the
    // display form ("\n" between them) when it is.
    CString GetCmbParam(int stored) const;
    // The fields of the first pair of the type, "" when there is none.
    CString GetCmbNameByType(CString type) const;
    // Appends every field name of every pair that the array does not hold
    // yet (compared upper-cased and trimmed); the count afterwards.
    int GetAllSegNameInTemplet(CStringArray& names) const;
    // Empties the fields of every pair; the types stay in their order.
    void ResetValue();
    // Appends a copy of each pair of the other whose type is not here yet.
    void AppendNewType(const KpStExcelMTCmbParamArray& other);
    // One line per pair for a title tip: the type and a wide blank, padded
    // with wide blanks so that the fields of types of one to four
    // characters start in one column, then the fields.
    CString GetTitleTipString() const;

    // The index of the first pair of the type, -1 when there is none.
    int FindType(const CString& type) const;

    // The thirteen equipment types of the technical-parameter template with
    // their default fields, in stored form.
    static const char* BuiltInTemplet();
    // The built-in template with the given pairs merged in: a pair of a type
    // it has replaces it (an empty one removes it), another is appended.
    // The count afterwards.
    int SetBuiltInMerged(const KpStExcelMTCmbParamArray& given);
};

// One combined-field list per column of a style, in column order.
typedef CArray<KpStExcelMTCmbParamArray, const KpStExcelMTCmbParamArray&> KpStExcelMTCmbParamColumns;
