// KpStLayerParam: one record of the layer standard "KpgjSetLayer.txt" - a
// layer meaning ("电气-标注", "电气-文字", ...), optionally narrowed by a main
// and a sub class, with the layer's name in two languages, its colour, its
// linetype and its lineweight. A record is one line of ten fields joined by
// the separator.
#pragma once

#include <afx.h>

#include "strata_export.h"

class STRATA_API KpStLayerParam {
public:
    KpStLayerParam();
    KpStLayerParam(const KpStLayerParam& other);
    KpStLayerParam& operator=(const KpStLayerParam& other);
    virtual ~KpStLayerParam();

    // The record as one line of the file; 0 (and the line untouched) when
    // the record has no meaning.
    int SaveAllData(CString& line);
    // 1 when the line held exactly ten fields, which then fill the record;
    // 0 leaves the record as it was.
    int LoadAllData(CString line);

    // All ten fields equal; the separator is not compared.
    int operator==(const KpStLayerParam& other) const;
    int operator!=(const KpStLayerParam& other) const;
    // Same main and sub class.
    int IsSameType(const KpStLayerParam& other) const;
    // Same main class, sub class and meaning.
    int IsSameName(const KpStLayerParam& other) const;

    CString Separator;      // joins the fields; its first byte splits them on reading
    CString Mean;           // the layer meaning, the lookup key
    CString LayerName;      // layer name in the first language
    CString LayerName2;     // layer name in the second language (USERI1 = 1)
    int ColorIndex;         // colour index as the file holds it
    CString LineType;       // linetype name
    CString Extra1;         // kept and compared, not interpreted here
    int LineWeight;         // hundredths of a millimetre
    CString Extra2;         // kept and compared, not interpreted here
    CString MainClass;      // may be empty
    CString SubClass;       // may be empty
};
