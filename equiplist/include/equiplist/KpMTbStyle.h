// KpMTbStyle: the material-table library's operations for its callers -
// the composition of a table from their rows by a style, and the
// technical-parameter template that every style's columns start from.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "KpStTable.h"
#include "equiplist/KpStMTCmbParamArray.h"
#include "equiplist/KpStMTb.h"
#include "equiplist/equiplist_export.h"

class EQUIPLIST_API KpMTbStyle {
public:
    // The cell texts of a table by a style, without drawing it: out gets
    // the style's column titles and one record per data row. rows are text
    // lines (line 0 the field names, "$"-joined) or a table whose label
    // names the fields. 1, or 0 with a message box for a template path that
    // is no file name or a style that cannot be drawn; text lines without
    // any line give 0 without a word.
    static int DrawGnTbToTable(KpStTable& out, KpStMTb& style, CString templateFile, CString styleClass,
                               CStringArray& rows);
    static int DrawGnTbToTable(KpStTable& out, KpStMTb& style, CString templateFile, CString styleClass,
                               KpStTable& data);
    // The same with the style read from the style file first.
    static int DrawGnTbToTable(KpStTable& out, CString styleFile, CString styleClass, CString styleName,
                               CStringArray& rows);
    static int DrawGnTbToTable(KpStTable& out, CString styleFile, CString styleClass, CString styleName,
                               KpStTable& data);

    // The equipment types of the technical-parameter template; the count.
    static int GetAllEquipTpye(CStringArray& types);
    // A copy of the technical-parameter template; the count.
    static int GetTecParamTemplet(KpStMTCmbParamArray& templet);
    // The built-in template with the given pairs merged in; the count.
    static int UpdateTecParamTemplet(KpStMTCmbParamArray& given);

private:
    KpMTbStyle() = delete;
};
