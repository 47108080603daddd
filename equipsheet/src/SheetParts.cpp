// The workbook pieces; see SheetParts.h.
#include "SheetParts.h"

#include <windows.h>

#include "KpStr.h"
#include "SheetMessages.h"
#include "equiplist_shared/LangRuns.h"
#include "equiplist_shared/TableTexts.h"

// Building blocks for filling a copy of a workbook template: naming cells, preparing and probing
// files, translating text and placing rows. They share no state and report through return values.
// The template copy asks the user through ShowMessage when the target cannot be replaced.
CString ExcelCellName(int row, int column) {
    if (column < 0 || column > 256) return CString();
    CString letters;
    if (column < 26) {
        letters = CString((char)('A' + column));
    } else {
        // Column 27 gives 27 / 26 = 1, 'A', then 27 % 26 = 1, 'B': "AB".
        letters = CString((char)('A' - 1 + column / 26));
        letters += (char)('A' + column % 26);
    }
    CString name;
    name.Format("%s%d", letters.GetString(), row);
    return name;
}

int CopyTemplateFile(CString source, CString target) {
    const bool sourceExists = GetFileAttributesA(source) != INVALID_FILE_ATTRIBUTES;
    CStringArray pieces;
    KpStr::SplitStrBySymbol(pieces, target, "\\");
    if (pieces.GetSize() > 2) {
        CString path = pieces[0] + "\\";
        // Stops before the last piece, the file name; CreateDirectoryA makes one level at a time,
        // so parents come first.
        for (INT_PTR i = 1; i + 1 < pieces.GetSize(); ++i) {
            path.AppendFormat("%s\\", pieces[i].GetString());
            CreateDirectoryA(path, nullptr);  // one that is there already is no failure here
        }
    }
    if (!sourceExists) return 0;
    for (;;) {
        // CopyFileA fails on a read-only target, so the attribute is cleared before each try.
        SetFileAttributesA(target, FILE_ATTRIBUTE_NORMAL);
        if (CopyFileA(source, target, FALSE)) return 1;
        CString message;
        message.Format("%s程序正在运行，请先关闭该程序，点击重试！", "");
        const int answer = equipsheet::ShowMessage(message, MB_ABORTRETRYIGNORE | MB_ICONWARNING);
        if (answer == IDABORT) return -1;
        if (answer == IDIGNORE) return 1;
    }
}

int GetFileState(CString path) {
    if (path.IsEmpty()) return -1;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return 2;
    // Tested before the open, which would fail on a read-only file and report it as 1.
    if (attributes & FILE_ATTRIBUTE_READONLY) return 3;
    CFile file;
    if (!file.Open(path, CFile::modeReadWrite | CFile::shareExclusive)) return 1;
    file.Close();
    return 0;
}

CString EnglishCellText(const CString& text) {
    CStringArray runs, kinds;
    SplitTextByLang(runs, kinds, text);
    TranslateRuns(runs, kinds);
    CString english;
    for (INT_PTR i = 0; i < runs.GetSize(); ++i) english += runs[i];
    return english;
}

long long SheetRowOf(int k, int startRow, int rowsPerPage, int pageBreakRows) {
    // With start 8, 30 rows a page and 2 free rows, k = 30 is on page 1: 8 + 30 + 2 = 40.
    const long long page = k / rowsPerPage;
    return (long long)startRow + k + page * pageBreakRows;
}
