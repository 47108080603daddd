// EquipSheet: the Excel table library's operations for its callers - a
// material table's rows composed by an Excel table style, and written into
// a worksheet of a workbook: a fresh copy of the style's template or a
// workbook the caller names. The spreadsheet is driven through automation
// ("Excel.Application") and left open and visible with the filled
// workbook, unsaved, for the user to check and save; cell texts can be
// written as composed or put into English through the word list.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "KpStTable.h"
#include "equipsheet/KpStExcelMtb.h"
#include "equipsheet/equipsheet_export.h"

class EQUIPSHEET_API EquipSheet {
public:
    EquipSheet() = default;
    EquipSheet(const EquipSheet&) = default;
    EquipSheet& operator=(const EquipSheet&) = default;
    virtual ~EquipSheet();

    // The cell texts of a table by a style: a table whose label is the
    // titles, or text lines whose line 0 is the titles line. 1, or 0 with a
    // message box when the style cannot be used. referencePath names a file
    // of the suite's text folder (the style file), whose field lists count.
    static int GetMtbTableData(KpStTable& out, KpStExcelMtb& style, CString referencePath, CString styleClass,
                               KpStTable& data);
    static int GetMtbTableData(CStringArray& out, KpStExcelMtb& style, CString referencePath, CString styleClass,
                               CStringArray& rows);
    // The same with the style read from the style file.
    static int GetMtbTableData(KpStTable& out, CString styleFile, CString styleClass, CString styleName,
                               KpStTable& data);
    static int GetMtbTableData(CStringArray& out, CString styleFile, CString styleClass, CString styleName,
                               CStringArray& rows);

    // Writes the table into the style's sheet of outputFile - a copy of the
    // style's template made first when copyTemplate is not 0 - page by
    // page, as composed (english 0), in English (1) or not at all (other
    // values). 1 when the sheet was filled and the spreadsheet shown; 0
    // without rows (a text form needs a line after the titles), for a
    // style that cannot be read or used, a workbook that is in use or
    // missing, a sheet the workbook lacks (it is then left unchanged), or
    // a spreadsheet that fails.
    static int CreateExcelMtb(KpStTable& data, CString styleFile, CString styleClass, CString styleName,
                              CString outputFile, int copyTemplate, int english);
    static int CreateExcelMtb(CStringArray& rows, CString styleFile, CString styleClass, CString styleName,
                              CString outputFile, int copyTemplate, int english);

    // The types of the library's technical-parameter template, in order
    // (none before the first update); the count.
    static int GetAllEquipTpye(CStringArray& types);
    // The style names of the class of one table use; the count.
    static int GetStyleName(CStringArray& names, CString styleFile, CString styleClass, int use);
    static int GetTecParamTemplet(KpStExcelMTCmbParamArray& templet);
    // The built-in template with the given pairs merged in; the count.
    static int UpdateTecParamTemplet(KpStExcelMTCmbParamArray& given);
};
