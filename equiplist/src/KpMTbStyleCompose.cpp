// The composition entry points of the library (KpMTbStyle::DrawGnTbToTable)
// and its technical-parameter template; see KpMTbStyle.h.
#include <afxwin.h>
#include <windows.h>

#include "KpMTbEnv.h"
#include "KpStr.h"
#include "equiplist/KpMTbStyle.h"
#include "equiplist_shared/RowComposition.h"
#include "LibraryMessages.h"
#include "StyleSupport.h"

namespace {

// The refusals shared by both row forms: 1 when the composition may go on.
int acceptStyle(KpStTable& out, const KpStMTb& style, const CString& templateFile) {
    // The result is emptied before the checks, so a refused call hands back an empty table and not
    // the rows of an earlier composition.
    out.RemoveAll();
    if (!KpStr::IsFileName(templateFile)) {
        CString message;
        message.Format("模板文件[%s]不正确.", templateFile.GetString());
        equiplist::ShowMessage(message);
        return 0;
    }
    if (!style.IsValid()) {
        equiplist::ShowMessage("材料表样式不正确.");
        return 0;
    }
    return 1;
}

// The shared last step of both row forms. It takes the column titles from the style, lets
// StyleFieldNames fill the field names, and passes both on with the combined technical-parameter
// columns. It refuses nothing itself and returns 1, so acceptStyle has to run first.
int compose(KpStTable& out, KpStMTb& style, const CString& templateFile, const CString& styleClass,
            KpStTable& data) {
    CStringArray titles, names;
    style.GetColName(titles);
    StyleFieldNames(names, style, templateFile, styleClass);
    KpStMTCmbParamColumns combined;
    style.GetTecParam(combined);
    ComposeRowTable(out, data, titles, CombinedFieldsIn(combined), names, "$");
    return 1;
}

}  // namespace

int KpMTbStyle::DrawGnTbToTable(KpStTable& out, KpStMTb& style, CString templateFile, CString styleClass,
                                CStringArray& rows) {
    if (!acceptStyle(out, style, templateFile)) return 0;
    // Without a first line there is no header, and rows[0] below would be out of range. A header
    // alone passes and gives a table without records.
    if (rows.GetSize() == 0) return 0;
    KpStTable data;
    CStringArray header;
    KpStr::SplitStrBySymbol(header, rows[0], "$");
    data.SetLableRecord(header);
    for (INT_PTR r = 1; r < rows.GetSize(); ++r) {
        CStringArray values;
        KpStr::SplitStrBySymbol(values, rows[r], "$");
        // A value the line lacks is empty, as the composition takes it: a
        // separator before it then goes with it.
        while (values.GetSize() < header.GetSize()) values.Add(CString());
        data.AddValueRecord(values);
    }
    return compose(out, style, templateFile, styleClass, data);
}

int KpMTbStyle::DrawGnTbToTable(KpStTable& out, KpStMTb& style, CString templateFile, CString styleClass,
                                KpStTable& data) {
    if (!acceptStyle(out, style, templateFile)) return 0;
    return compose(out, style, templateFile, styleClass, data);
}

int KpMTbStyle::DrawGnTbToTable(KpStTable& out, CString styleFile, CString styleClass, CString styleName,
                                CStringArray& rows) {
    // Emptied here as well, because a style that can't be read returns before the overload below
    // reaches acceptStyle.
    out.RemoveAll();
    KpStMTb style;
    CString templateFile;
    if (!ReadNamedStyleOrSay(style, templateFile, styleFile, styleClass, styleName)) return 0;
    return DrawGnTbToTable(out, style, templateFile, styleClass, rows);
}

int KpMTbStyle::DrawGnTbToTable(KpStTable& out, CString styleFile, CString styleClass, CString styleName,
                                KpStTable& data) {
    // As in the overload for text lines: a failed style read must leave no old rows in the result.
    out.RemoveAll();
    KpStMTb style;
    CString templateFile;
    if (!ReadNamedStyleOrSay(style, templateFile, styleFile, styleClass, styleName)) return 0;
    return DrawGnTbToTable(out, style, templateFile, styleClass, data);
}

// The types come in template order and repeated ones are kept, so index i here is index i of the
// template array.
int KpMTbStyle::GetAllEquipTpye(CStringArray& types) {
    types.RemoveAll();
    KpStMTCmbParamArray templet;
    TheMTbEnv().GetTecParamTemplet(templet);
    for (INT_PTR i = 0; i < templet.GetSize(); ++i) types.Add(templet[i].type);
    return (int)types.GetSize();
}

int KpMTbStyle::GetTecParamTemplet(KpStMTCmbParamArray& templet) { return TheMTbEnv().GetTecParamTemplet(templet); }

int KpMTbStyle::UpdateTecParamTemplet(KpStMTCmbParamArray& given) {
    return TheMTbEnv().UpdateTecParamTemplet(given);
}
