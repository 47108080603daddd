// KpStTableField: the description of one column of an Access table, as
// KpAccess reads it from a table (GetTableStructInfo) and as it creates a
// table from it (CreateTable). The illuminance modules fill these records
// directly to make their utilisation-factor and intensity-curve tables, so
// the members are public and keep their order.
//
// The type word is one of "varchar", "note", "bit", "byte", "smallint",
// "int", "float", "image" and "datetime"; any other word, the empty one
// included, is a column that CreateTable leaves out.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "baseutil_export.h"

class BASEUTIL_API KpStTableField {
public:
    KpStTableField();
    KpStTableField(const KpStTableField& other);
    KpStTableField& operator=(const KpStTableField& other);
    virtual ~KpStTableField();

    CString m_strFieldName;   // column name
    CString m_strFieldType;   // type word (see above)
    CString m_strFieldExtra;  // a third text, carried with the record, used by no operation
    int m_nFieldSize;         // the size the database reports; the length of a "varchar" column
    int m_bAllowNull;         // the column may hold null
    int m_bPrimaryKey;        // the column is the primary key
};

typedef CArray<KpStTableField, KpStTableField&> KpStTableFieldArray;
