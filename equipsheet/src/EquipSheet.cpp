// The Excel table library's operations; see EquipSheet.h.
#include "equipsheet/EquipSheet.h"

#include <afxwin.h>

#include "KpExcelMTbEnv.h"
#include "KpStr.h"
#include "SheetMessages.h"
#include "SheetParts.h"
#include "automation_call.h"
#include "excel_members.h"
#include "equiplist_shared/RowComposition.h"

namespace {

using baseutil::dispatchCall;
using baseutil::dispatchLong;
using baseutil::dispatchObject;
using baseutil::dispatchPut;
using baseutil::dispatchText;
using baseutil::kGet;
using baseutil::kMethod;
using baseutil::omitted;

using namespace baseutil::excel;

// One wording for both callers that read a style by name, prepareCall and composeByStyleFile.
void sayReadError(const CString& styleFile, const CString& styleName) {
    CString message;
    message.Format("样式内容读取错误 !请检查[配置文件:%s,样式:%s]是否正确!", styleFile.GetString(),
                   styleName.GetString());
    equipsheet::ShowMessage(message, equipsheet::kExclamation);
}

// The titles, the field names and the combined fields of a style; 0 with
// the message when the style cannot be used.
int prepareComposition(KpStExcelMtb& style, const CString& referencePath, const CString& styleClass,
                       CStringArray& titles, CStringArray& names, KpStExcelMTCmbParamColumns& combined) {
    // IsValid also turns a negative number of free rows into 0 in the caller's style.
    // CreateExcelMtb later hands the same style object to writeWorkbook, so the row layout relies
    // on this call having run.
    if (!style.IsValid()) {
        equipsheet::ShowMessage("材料表样式不正确.", equipsheet::kExclamation);
        return 0;
    }
    style.GetColName(titles);
    // The field lists come from the "equipsheet.ini" of the remembered text folder. referencePath
    // serves to find the root folder while none is known yet, so it is not necessarily the file
    // that is read here.
    const CString styleFile = TheExcelMTbEnv().GetStyleFilePath(referencePath);
    KpStExcelMtb::ReadSegsNameForPurpose(names, styleFile, styleClass, style.GetTableUse());
    KpStExcelMTCmbParamArray templet;
    TheExcelMTbEnv().GetTecParamTemplet(templet);
    // Runs after the file's list: the template adds a field name only when names does not hold it
    // yet, so a field found in both places appears once.
    templet.GetAllSegNameInTemplet(names);
    style.GetTecParam(combined);
    return 1;
}

// The composed rows of a call, each as its cells.
struct ComposedRows {
    // The arrays are allocated by add and freed by the destructor, so the object is handed on by
    // reference and its pointers must not outlive it.
    CArray<CStringArray*, CStringArray*> rows;
    ~ComposedRows() {
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) delete rows[i];
    }
    // Stores a copy of the cells, so the caller may reuse or drop its own array at once.
    void add(CStringArray& cells) {
        auto* row = new CStringArray;
        row->Append(cells);
        rows.Add(row);
    }
};

// What the filling needs of a style.
struct SheetLayout {
    int startRow = 8;
    int rowsPerPage = 30;
    int pageBreakRows = 0;
    // Its size is also the number of cells a composed row must have to be written.
    CStringArray letters;
};

void fillSheet(IDispatch* sheet, const ComposedRows& composed, const SheetLayout& layout, int english) {
    const INT_PTR columns = layout.letters.GetSize();
    for (INT_PTR k = 0; k < composed.rows.GetSize(); ++k) {
        const CStringArray& cells = *composed.rows[k];
        // A row with another number of cells is skipped but still uses up its index k. Its sheet
        // row stays as the workbook has it, and the rows after it do not move up.
        if (cells.GetSize() != columns) continue;
        // The row number is held in a long long so that a large index cannot wrap before it is
        // compared with the last sheet row. The casts to int below come after that check.
        const long long row = SheetRowOf((int)k, layout.startRow, layout.rowsPerPage, layout.pageBreakRows);
        // The rows after it lie further down: past the sheet's last row
        // there is nowhere to write them.
        if (row > kLastSheetRow) break;
        for (INT_PTR l = 0; l < columns; ++l) {
            const int column = KpStr::ExcelColNameToNo(layout.letters[l]);
            const CString reference = ExcelCellName((int)row, column - 1);
            IDispatchPtr cell = dispatchObject(sheet, kRange, kGet, {_variant_t((LPCSTR)reference), omitted()});
            // With english 0 the composed text is written as it is, with 1 it passes through
            // EnglishCellText first. Any other value leaves the cell's content alone.
            if (english == 0) dispatchPut(cell, kValue, _variant_t((LPCSTR)cells[l]));
            else if (english == 1) dispatchPut(cell, kValue, _variant_t((LPCSTR)EnglishCellText(cells[l])));
        }
    }
}

// Steps the spreadsheet through the output workbook: 1 filled and shown, 0
// with the spreadsheet told to quit (the workbook unchanged on disk).
int writeWorkbook(const CString& outputFile, const KpStExcelMtb& style, const ComposedRows& composed, int english) {
    CWaitCursor wait;
    // Each successful CoInitialize, S_FALSE included, needs one CoUninitialize. When it fails
    // because the thread already runs in another COM mode, COM is still usable but must not be
    // uninitialized here, hence the tests of init further down.
    const HRESULT init = CoInitialize(nullptr);
    IDispatchPtr app;
    if (FAILED(app.CreateInstance(L"Excel.Application"))) {
        if (SUCCEEDED(init)) CoUninitialize();
        equipsheet::ShowMessage("运行Excel软件出错, 请检查软件安装是否正确!", equipsheet::kStop);
        return 0;
    }
    SheetLayout layout;
    layout.startRow = style.GetStartRowNo();
    layout.rowsPerPage = style.GetMaxRowNo();
    layout.pageBreakRows = style.GetEndRowNo();
    style.GetColNo(layout.letters);
    // Declared outside the try block so that the cleanup after a failure can still close the
    // workbooks.
    IDispatchPtr books;
    int result = 0;
    bool found = false, failed = false;
    try {
        books = dispatchObject(app, kWorkbooks);
        // Only the file name is given. The other twelve arguments of Open are marked as omitted,
        // so Excel takes its own defaults for them.
        IDispatchPtr book = dispatchObject(books, kOpen, kMethod,
                                           {_variant_t((LPCSTR)outputFile), omitted(), omitted(), omitted(),
                                            omitted(), omitted(), omitted(), omitted(), omitted(), omitted(),
                                            omitted(), omitted(), omitted()});
        IDispatchPtr sheets = dispatchObject(book, kWorksheets);
        const long count = dispatchLong(sheets, kCount);
        // Excel counts worksheets from 1. The loop ends at the first sheet that matches, so one
        // sheet at most is filled.
        for (long i = 1; i <= count && !found; ++i) {
            IDispatchPtr sheet = dispatchObject(sheets, kItem, kGet, {_variant_t((short)i)});
            // Excel does not tell sheet names apart by letter case, so the comparison does not
            // either.
            if (dispatchText(sheet, kName).CompareNoCase(style.GetSheetName()) != 0) continue;
            found = true;
            fillSheet(sheet, composed, layout, english);
        }
        // The result becomes 1 only after the window has been shown. An error while filling or
        // showing leaves it 0 and leads to the close and quit below. On success Excel stays open
        // with the filled workbook, which this function does not save.
        if (found) {
            dispatchPut(app, kVisible, _variant_t(true));
            result = 1;
        }
    } catch (const _com_error&) {
        failed = true;
    }
    if (!result) {
        // Told to close without saving what it holds and to quit: the
        // workbook on disk stays as it was.
        try {
            if (books) dispatchCall(books, kClose, kMethod);
            dispatchCall(app, kQuit, kMethod);
        } catch (const _com_error&) {
        }
    }
    // The interface pointers must be released before CoUninitialize, or their destructors would
    // call into COM after it has been shut down. Those declared inside the try block are already
    // gone here.
    books = nullptr;
    app = nullptr;
    if (SUCCEEDED(init)) CoUninitialize();
    // Said only when the sheets were searched without a COM error. The message box comes after the
    // cleanup, so Excel is not kept waiting behind it.
    if (!found && !failed) {
        CString message;
        message.Format("Sheet页<%s>不存在，请检查！", style.GetSheetName().GetString());
        equipsheet::ShowMessage(message, equipsheet::kStop);
    }
    return result;
}

// The part both row forms share once their rows are composed.
int createFromRows(const ComposedRows& composed, const KpStExcelMtb& style, const CString& outputFile,
                   const CString& templateFile, int copyTemplate, int english) {
    // With copyTemplate the output file is made from the template. Without it the output workbook
    // itself is filled, so it has to exist already and must not be open.
    if (copyTemplate != 0) {
        if (CopyTemplateFile(templateFile, outputFile) != 1) return 0;
    } else {
        if (GetFileState(outputFile) == 1) {
            CString message;
            message.Format("文件<%s>已打开，请关闭！", outputFile.GetString());
            equipsheet::ShowMessage(message, equipsheet::kStop);
            return 0;
        }
        // A missing workbook ends the call here, before Excel is started.
        if (GetFileAttributesA(outputFile) == INVALID_FILE_ATTRIBUTES) return 0;
    }
    return writeWorkbook(outputFile, style, composed, english);
}

// The checks and the style of a call: 1 with the style read and the
// template found, or 0 (with the read-error message where one is due).
int prepareCall(KpStExcelMtb& style, CString& templateFile, const CString& styleFile, const CString& styleClass,
                const CString& styleName, const CString& outputFile, int copyTemplate) {
    // These checks return 0 without a message; only a style that cannot be read is reported from
    // here.
    if (styleFile.IsEmpty() || styleClass.IsEmpty() || styleName.IsEmpty() || outputFile.IsEmpty()) return 0;
    if (!KpStr::IsFileName(outputFile)) return 0;
    if (!style.ReadStyleDataFromFile(styleFile, styleClass, styleName)) {
        sayReadError(styleFile, styleName);
        return 0;
    }
    // textFolder is set by FindRootPath alone, so this call has to come before the template path
    // is built. Once the root is known it returns at once.
    TheExcelMTbEnv().FindRootPath(styleFile);
    if (copyTemplate != 0) {
        // Without copyTemplate the path stays empty, and createFromRows does not read it in that
        // case.
        templateFile = TheExcelMTbEnv().textFolder + style.GetExcelName();
        if (!KpStr::IsFileName(templateFile)) return 0;
    }
    return 1;
}

}  // namespace

EquipSheet::~EquipSheet() = default;

// out is emptied before data is read, so the two must be different tables. On failure out stays
// empty instead of keeping old rows.
int EquipSheet::GetMtbTableData(KpStTable& out, KpStExcelMtb& style, CString referencePath, CString styleClass,
                                KpStTable& data) {
    out.RemoveAll();
    CStringArray titles, names;
    KpStExcelMTCmbParamColumns combined;
    if (!prepareComposition(style, referencePath, styleClass, titles, names, combined)) return 0;
    ComposeRowTable(out, data, titles, CombinedFieldsIn(combined), names, "$");
    return 1;
}

int EquipSheet::GetMtbTableData(CStringArray& out, KpStExcelMtb& style, CString referencePath, CString styleClass,
                                CStringArray& rows) {
    out.RemoveAll();
    CStringArray titles, names;
    KpStExcelMTCmbParamColumns combined;
    if (!prepareComposition(style, referencePath, styleClass, titles, names, combined)) return 0;
    ComposeRowStrings(out, rows, titles, CombinedFieldsIn(combined), names, "$");
    return 1;
}

namespace {

// Either form by the style read from the style file.
template <class Out, class In>
int composeByStyleFile(Out& out, const CString& styleFile, const CString& styleClass, const CString& styleName,
                       In& input) {
    // Emptied here as well, because a style that cannot be read returns before GetMtbTableData
    // gets to empty it.
    out.RemoveAll();
    KpStExcelMtb style;
    if (!style.ReadStyleDataFromFile(styleFile, styleClass, styleName)) {
        sayReadError(styleFile, styleName);
        return 0;
    }
    // The type of out picks the table or the text overload. The style file doubles as the
    // reference path, so while the root is unknown it has to lie below a "\KpTxt\" or "\Arx\"
    // folder.
    return EquipSheet::GetMtbTableData(out, style, styleFile, styleClass, input);
}

}  // namespace

int EquipSheet::GetMtbTableData(KpStTable& out, CString styleFile, CString styleClass, CString styleName,
                                KpStTable& data) {
    return composeByStyleFile(out, styleFile, styleClass, styleName, data);
}

int EquipSheet::GetMtbTableData(CStringArray& out, CString styleFile, CString styleClass, CString styleName,
                                CStringArray& rows) {
    return composeByStyleFile(out, styleFile, styleClass, styleName, rows);
}

// All rows are composed before createFromRows touches the output file, so a style or composition
// failure leaves that file as it was. An empty table returns 0 without a message.
int EquipSheet::CreateExcelMtb(KpStTable& data, CString styleFile, CString styleClass, CString styleName,
                               CString outputFile, int copyTemplate, int english) {
    if (data.GetTableLogicSize() == 0) return 0;
    KpStExcelMtb style;
    CString templateFile;
    if (!prepareCall(style, templateFile, styleFile, styleClass, styleName, outputFile, copyTemplate)) return 0;
    KpStTable table;
    if (!GetMtbTableData(table, style, styleFile, styleClass, data)) return 0;
    ComposedRows composed;
    // The composed table has no titles line, so its records count from 0, unlike the lines of the
    // text form below.
    for (int k = 0; k < table.GetTableLogicSize(); ++k) {
        CStringArray cells;
        table.GetValueRecord(cells, k);
        composed.add(cells);
    }
    return createFromRows(composed, style, outputFile, templateFile, copyTemplate, english);
}

int EquipSheet::CreateExcelMtb(CStringArray& rows, CString styleFile, CString styleClass, CString styleName,
                               CString outputFile, int copyTemplate, int english) {
    // Line 0 is the header: without a line after it there is no row to write.
    if (rows.GetSize() < 2) return 0;
    KpStExcelMtb style;
    CString templateFile;
    if (!prepareCall(style, templateFile, styleFile, styleClass, styleName, outputFile, copyTemplate)) return 0;
    CStringArray lines;
    if (!GetMtbTableData(lines, style, styleFile, styleClass, rows)) return 0;
    ComposedRows composed;
    // Line 0 of the composition is the titles line, never a data row.
    for (INT_PTR k = 1; k < lines.GetSize(); ++k) {
        CStringArray cells;
        // Splits at the same "$" the composition was asked to join with: "1$灯具$5" gives three
        // cells and is written only by a style with three column letters.
        KpStr::SplitStrBySymbol(cells, lines[k], "$");
        composed.add(cells);
    }
    // Nothing but the titles line was composed: returns before a template is copied or Excel is
    // started.
    if (composed.rows.GetSize() == 0) return 0;
    return createFromRows(composed, style, outputFile, templateFile, copyTemplate, english);
}

// Gives the types in template order. The list is empty and the count 0 until UpdateTecParamTemplet
// has filled the template.
int EquipSheet::GetAllEquipTpye(CStringArray& types) {
    types.RemoveAll();
    KpStExcelMTCmbParamArray templet;
    TheExcelMTbEnv().GetTecParamTemplet(templet);
    for (INT_PTR i = 0; i < templet.GetSize(); ++i) types.Add(templet[i].type);
    return (int)types.GetSize();
}

int EquipSheet::GetStyleName(CStringArray& names, CString styleFile, CString styleClass, int use) {
    return KpStExcelMtb::ReadSytleNameFromFile(names, styleFile, styleClass, use);
}

// The list is emptied first and then receives copies, so changing it does not change the shared
// template.
int EquipSheet::GetTecParamTemplet(KpStExcelMTCmbParamArray& templet) {
    return TheExcelMTbEnv().GetTecParamTemplet(templet);
}

// Changes the template for the whole library: styles read or reset afterwards take their types
// from the new one, while existing style objects keep theirs.
int EquipSheet::UpdateTecParamTemplet(KpStExcelMTCmbParamArray& given) {
    return TheExcelMTbEnv().UpdateTecParamTemplet(given);
}
