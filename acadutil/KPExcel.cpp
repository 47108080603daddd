// KPExcel: the table's workbook; see KPExcel.h.
#include "KPExcel.h"

#include <afxwin.h>

#include <string>

#include "shellapi.h"
#include "vaelmor/codepage.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/paths.h"

namespace {

// GBK text as the spreadsheet keeps it.
std::wstring wide(const CString& gbk) { return vaelmor::gbkToWide(std::string((const char*)gbk)); }

// The i-th cell of a row: the text before the i-th "$", the rest of the
// row where no "$" is left, then nothing.
CString cellOf(const CString& row, int i) {
    // Skips i separators, then takes what lies up to the next one. "A$$C" gives "A" for 0, an
    // empty text for 1, "C" for 2 and, with no "$" left to skip, an empty text for 3.
    int from = 0;
    for (int k = 0; k < i; ++k) {
        const int dollar = row.Find('$', from);
        if (dollar < 0) return CString();
        from = dollar + 1;
    }
    if (from > row.GetLength()) return CString();
    const int dollar = row.Find('$', from);
    return dollar < 0 ? row.Mid(from) : row.Mid(from, dollar - from);
}

std::wstring sheetNameOf(const CString& sheet) {
    // Leading apostrophes go before the cut to 31 and trailing ones after it, because the cut
    // itself can leave an apostrophe at the end.
    std::wstring name;
    for (wchar_t ch : wide(sheet))
        if (std::wstring(L":\\/?*[]").find(ch) == std::wstring::npos) name.push_back(ch);
    while (!name.empty() && name.front() == L'\'') name.erase(name.begin());
    if (name.size() > 31) name.resize(31);
    while (!name.empty() && name.back() == L'\'') name.pop_back();
    return name.empty() ? L"Sheet1" : name;
}

}  // namespace

KPExcel::~KPExcel() = default;

int KPExcel::OutputExcelFiles(CString file, CString sheet, CStringArray& titles, CStringArray& rows) {
    // Each title is compared with the later ones as already changed, so A, A, A2 becomes A, A2,
    // A22.
    for (INT_PTR i = 0; i < titles.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < titles.GetSize(); ++j)
            if (titles[j] == titles[i]) titles[j] += "2";
    for (INT_PTR i = 0; i < titles.GetSize(); ++i)
        if (titles[i].IsEmpty()) titles[i] = "无标题";

    auto book = vaelmor::office::Workbook::create(1);
    vaelmor::office::Worksheet& ws = *book->sheets[0];
    ws.name = sheetNameOf(sheet);
    for (INT_PTR c = 0; c < titles.GetSize(); ++c)
        ws.setValue(1, (int)c + 1, vaelmor::office::CellValue::ofText(wide(titles[c])));
    // Data starts in sheet row 2, under the titles. The title count sets the width: further fields
    // of a row are not written, and empty ones leave their cell unset.
    for (INT_PTR r = 0; r < rows.GetSize(); ++r)
        for (INT_PTR c = 0; c < titles.GetSize(); ++c) {
            const CString cell = cellOf(rows[r], (int)c);
            if (!cell.IsEmpty()) ws.setValue((int)r + 2, (int)c + 1, vaelmor::office::CellValue::ofText(wide(cell)));
        }
    std::string error;
    const std::string path = vaelmor::resolveWindowsPath(std::string((const char*)file));
    // An empty path fails without an error text, so the box then shows only the file name.
    if (path.empty() || !book->save(path, error)) {
        CString text = "不能写入文件: " + file;
        if (!error.empty()) text += "\n" + CString(vaelmor::utf8ToGbk(error).c_str());
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The result is not looked at: 1 means the workbook was saved, even if no program opens it.
    ShellExecuteA(nullptr, "open", file, nullptr, nullptr, SW_SHOWNORMAL);
    return 1;
}
