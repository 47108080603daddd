// KpStExcelMtb: one Excel table style - which workbook template of the
// text folder and which worksheet receive the table, the sheet row of the
// first data row, the rows of a page and the free rows between two pages,
// and per column its title (a composition template of the material
// tables' row composition), the Excel column letters that receive it and
// the combined fields of the column.
//
// Styles live in the style file "equipsheet.ini" of the text folder,
// organised as the material tables' "KpMtbStyle.ini": one list section per
// style class, one section class + "_" + name per style, and the field
// lists of the section "字段值". The combined fields of a column are a
// KpStExcelMTCmbParamArray.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "equipsheet/KpStExcelMTCmbParamArray.h"
#include "equipsheet/equipsheet_export.h"

class EQUIPSHEET_API KpStExcelMtb {
public:
    KpStExcelMtb();
    KpStExcelMtb(const KpStExcelMtb& other);
    KpStExcelMtb& operator=(const KpStExcelMtb& other);
    virtual ~KpStExcelMtb();

    CString GetStyleName() const { return m_styleName; }
    void SetStyleName(CString name) { m_styleName = name; }
    int GetTableUse() const { return m_tableUse; }
    void SetTableUse(int use) { m_tableUse = use; }
    int GetStartRowNo() const { return m_startRow; }
    void SetStartRowNo(int row) { m_startRow = row; }
    int GetMaxRowNo() const { return m_rowsPerPage; }
    void SetMaxRowNo(int rows) { m_rowsPerPage = rows; }
    int GetEndRowNo() const { return m_pageBreakRows; }
    void SetEndRowNo(int rows) { m_pageBreakRows = rows; }
    CString GetExcelName() const { return m_excelFile; }
    void SetExcelName(CString file) { m_excelFile = file; }
    CString GetSheetName() const { return m_sheet; }
    void SetSheetName(CString sheet) { m_sheet = sheet; }

    // Copies out or in; the number of elements afterwards.
    int GetColName(CStringArray& titles) const;
    int SetColName(CStringArray& titles);
    int GetColNo(CStringArray& letters) const;
    int SetColNo(CStringArray& letters);
    int GetTecParam(KpStExcelMTCmbParamColumns& params) const;
    int SetTecParam(KpStExcelMTCmbParamColumns& params);

    // A new style of the table use: start row 8, 30 rows a page, 30 free
    // rows, sheet "Sheet1"; the titles and letters stay, each column gets
    // the library's technical-parameter template with emptied fields.
    void SetDefault(int use, int unused1, int unused2);
    // 1 when a table can be written: a name, a use of 0 to 2, a start row
    // and rows a page of at least 1, a sheet name. A negative number of
    // free rows becomes 0.
    int IsValid();

    // Saves the style under its class: 1, or 0 with a message when the
    // file, the class or the name is empty.
    int WriteStyleDataToFile(CString file, CString styleClass);
    // Reads a listed style (its name as the list spells it): 1, or 0 when
    // it is not listed or its titles and letters do not pair up (the keys
    // before them are taken all the same).
    int ReadStyleDataFromFile(CString file, CString styleClass, CString styleName);

    // Removes a style from its class's list and its section: 1, or 0 with a
    // message. The file is rewritten whole or left as it was.
    static int DeleteStyleDataFromFile(CString file, CString styleClass, CString styleName);
    // The style names of a class, in the file's order; the count.
    static int ReadSytleNameFromFile(CStringArray& names, CString file, CString styleClass);
    static int ReadSytleNameFromFile(CStringArray& all, CStringArray& equipment, CStringArray& material,
                                     CStringArray& cable, CString file, CString styleClass);
    static int ReadSytleNameFromFile(CStringArray& names, CString file, CString styleClass, int use);
    // The field lists of the section "字段值".
    static int ReadSegsNameForClass(CStringArray& names, CString file, CString keyWord);
    static int ReadSegsNameForAddStatic(CStringArray& texts, CString file, CString keyWord);
    static int ReadSegsNameForPurpose(CStringArray& names, CString file, CString keyWord, int use);

private:
    CString m_styleName;
    int m_tableUse = 1;               // 0 equipment, 1 material, 2 cable and wire table
    int m_startRow = 8;               // sheet row of the first data row, from 1 ("起始行")
    int m_rowsPerPage = 30;           // data rows of a page ("单页行数")
    int m_pageBreakRows = 30;         // sheet rows left free between two pages ("换页行")
    CString m_excelFile;              // the workbook template in the text folder ("Excel文件")
    CString m_sheet = "Sheet1";       // the worksheet to fill ("Sheet页")
    CStringArray m_titles;            // title and composition template per column ("栏目")
    CStringArray m_letters;           // Excel column letters per column ("列号")
    KpStExcelMTCmbParamColumns m_tecParams;  // combined fields per column ("组合字段N")
};
