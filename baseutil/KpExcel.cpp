// KpExcel's spreadsheet, workbooks, sheets and tables: starting the
// spreadsheet, finding or making the workbook and sheet that an operation
// names, and moving a KpStTable in and out of a sheet cell by cell.
#include "KpExcel.h"

#include <windows.h>

#include "KpStr.h"
#include "automation_call.h"
#include "excel_members.h"

using baseutil::dispatchCall;
using baseutil::dispatchLong;
using baseutil::dispatchObject;
using baseutil::dispatchPut;
using baseutil::dispatchText;
using baseutil::kGet;
using baseutil::kMethod;
using baseutil::omitted;
using baseutil::withMemoryMessage;
using namespace baseutil::excel;

namespace {

const long kNormalWorkbook = -4143;  // xlWorkbookNormal
const long kExclusive = 3;           // xlExclusive
const char kMemoryMessage[] = "Excel 执行错误!";

CString cellAddress(int col, int row) {
    CString address;
    address.Format("%s%d", (LPCSTR)KpStr::ExcelColNoToName(col), row);
    return address;
}

bool fileStatusReadable(const CString& fileName) {
    CFileStatus status;
    return CFile::GetStatus(fileName, status) != FALSE;
}

bool folderHasEntries(const CString& fileName) {
    char drive[_MAX_DRIVE] = "", dir[_MAX_DIR] = "";
    _splitpath(fileName, drive, dir, nullptr, nullptr);
    CString pattern = CString(drive) + dir + "*.*";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

}  // namespace

KpExcel::KpExcel() : bRunning(0), nCellsBorders(0), nFontSize(12) {
    withMemoryMessage(kMemoryMessage, [&] {
        if (FAILED(CoInitialize(nullptr))) return;
        if (FAILED(oApp.CreateInstance(L"Excel.Application"))) {
            baseutil::showOfficeMessage("Microsoft Excel 安装错误!", baseutil::kStopIcon);
            return;
        }
        bRunning = 1;
        dispatchPut(oApp, kVisible, _variant_t(true));
        // No questions when sheets are deleted or workbooks closed.
        dispatchPut(oApp, kDisplayAlerts, _variant_t(false));
        oBooks = dispatchObject(oApp, kWorkbooks);
    });
}

KpExcel::KpExcel(const KpExcel& other)
    : bRunning(other.bRunning),
      nCellsBorders(other.nCellsBorders),
      nFontSize(other.nFontSize),
      oApp(other.oApp),
      oBooks(other.oBooks),
      oBook(other.oBook),
      oSheets(other.oSheets),
      oSheet(other.oSheet),
      oRange(other.oRange) {}

KpExcel& KpExcel::operator=(const KpExcel& other) {
    if (this == &other) return *this;
    bRunning = other.bRunning;
    nCellsBorders = other.nCellsBorders;
    nFontSize = other.nFontSize;
    oApp = other.oApp;
    oBooks = other.oBooks;
    oBook = other.oBook;
    oSheets = other.oSheets;
    oSheet = other.oSheet;
    oRange = other.oRange;
    return *this;
}

KpExcel::~KpExcel() {
    releaseDocuments();
    oBooks = nullptr;
    oApp = nullptr;
}

void KpExcel::releaseDocuments() {
    oRange = nullptr;
    oSheet = nullptr;
    oSheets = nullptr;
    oBook = nullptr;
}

void KpExcel::Quit() {
    if (!bRunning) return;
    oBooks = nullptr;
    releaseDocuments();
    dispatchCall(oApp, kQuit, kMethod);
    oApp = nullptr;
    bRunning = 0;
}

int KpExcel::Close() {
    if (!bRunning) return 0;
    oBooks = dispatchObject(oApp, kWorkbooks);
    const long count = dispatchLong(oBooks, kCount);
    for (long i = 1; i <= count; ++i) {
        oBook = dispatchObject(oBooks, kItem, kGet, {_variant_t(i)});
        dispatchCall(oBook, kSave, kMethod);
    }
    dispatchCall(oBooks, kClose, kMethod);
    oBooks = nullptr;
    releaseDocuments();
    dispatchCall(oApp, kQuit, kMethod);
    oApp = nullptr;
    bRunning = 0;
    return 1;
}

// The open workbook of the file, made active; the spreadsheet matches file
// names without regard to case, and a workbook never saved has no path.
int KpExcel::findBook(const CString& fileName) {
    oBooks = dispatchObject(oApp, kWorkbooks);
    const long count = dispatchLong(oBooks, kCount);
    for (long i = 1; i <= count; ++i) {
        oBook = dispatchObject(oBooks, kItem, kGet, {_variant_t(i)});
        CString full = dispatchText(oBook, kPath) + "\\" + dispatchText(oBook, kName);
        if (full.CompareNoCase(fileName) == 0) {
            dispatchCall(oBook, kActivate, kMethod);
            return 1;
        }
    }
    return 0;
}

// The sheet of that exact name in the current workbook.
int KpExcel::findSheet(const CString& sheetName) {
    oSheets = dispatchObject(oBook, kWorksheets);
    const long count = dispatchLong(oSheets, kCount);
    for (long i = 1; i <= count; ++i) {
        oSheet = dispatchObject(oSheets, kItem, kGet, {_variant_t((short)i)});
        if (dispatchText(oSheet, kName) == sheetName) return 1;
    }
    return 0;
}

void KpExcel::storeRange(const CString& first) {
    oRange = dispatchObject(oSheet, kRange, kGet, {_variant_t((LPCSTR)first), omitted()});
}

void KpExcel::storeRange(const CString& first, const CString& second) {
    oRange = dispatchObject(oSheet, kRange, kGet, {_variant_t((LPCSTR)first), _variant_t((LPCSTR)second)});
}

int KpExcel::OpenBook(CString fileName) {
    return withMemoryMessage(kMemoryMessage, [&] {
        if (!bRunning || !KpStr::IsFileName(fileName) || !fileStatusReadable(fileName)) return 0;
        if (findBook(fileName)) return 1;
        oBook = dispatchObject(oBooks, kOpen, kMethod,
                               {_variant_t((LPCSTR)fileName), omitted(), omitted(), omitted(), omitted(), omitted(),
                                omitted(), omitted(), omitted(), omitted(), omitted(), omitted(), omitted()});
        dispatchCall(oBook, kActivate, kMethod);
        return 1;
    });
}

int KpExcel::OpenSheet(CString fileName, CString sheetName) {
    return withMemoryMessage(kMemoryMessage, [&] {
        if (sheetName.IsEmpty() || !OpenBook(fileName)) return 0;
        if (!findSheet(sheetName)) return 0;
        dispatchCall(oSheet, kActivate, kMethod);
        return 1;
    });
}

int KpExcel::CreateSheet(CString fileName, CString sheetName) {
    return withMemoryMessage(kMemoryMessage, [&] {
        if (!bRunning || sheetName.IsEmpty() || !KpStr::IsFileName(fileName)) return 0;
        sheetName.Trim();
        if (sheetName.IsEmpty() || sheetName.GetLength() > 30 || sheetName.FindOneOf("/?*[]") >= 0) return 0;
        if (!findBook(fileName)) {
            if (!folderHasEntries(fileName)) return 0;
            if (fileStatusReadable(fileName)) {
                oBook = dispatchObject(oBooks, kOpen, kMethod,
                                       {_variant_t((LPCSTR)fileName), omitted(), omitted(), omitted(), omitted(),
                                        omitted(), omitted(), omitted(), omitted(), omitted(), omitted(), omitted(),
                                        omitted()});
                dispatchCall(oBook, kActivate, kMethod);
            } else {
                // A new workbook is saved at once, so that the file exists
                // from the moment the sheet is handed out.
                oBook = dispatchObject(oBooks, kAdd, kMethod, {omitted()});
                dispatchCall(oBook, kActivate, kMethod);
                oSheets = dispatchObject(oBook, kWorksheets);
                oSheet = dispatchObject(oSheets, kAdd, kMethod, {omitted(), omitted(), omitted(), omitted()});
                dispatchPut(oSheet, kName, _variant_t((LPCSTR)sheetName));
                dispatchCall(oSheet, kActivate, kMethod);
                storeRange("A1:O1");
                dispatchCall(oBook, kSaveAs, kMethod,
                             {_variant_t((LPCSTR)fileName), _variant_t(kNormalWorkbook), omitted(), omitted(),
                              omitted(), omitted(), _variant_t(kExclusive), omitted(), omitted(), omitted(),
                              omitted()});
            }
        }
        if (!findSheet(sheetName)) {
            oSheet = dispatchObject(oSheets, kAdd, kMethod, {omitted(), omitted(), omitted(), omitted()});
            dispatchPut(oSheet, kName, _variant_t((LPCSTR)sheetName));
        }
        dispatchCall(oSheet, kActivate, kMethod);
        storeRange("A1:O1");
        return 1;
    });
}

int KpExcel::GetAllSheetName(CStringArray& names, CString fileName) {
    return withMemoryMessage(kMemoryMessage, [&] {
        names.RemoveAll();
        if (!OpenBook(fileName)) return 0;
        oSheets = dispatchObject(oBook, kWorksheets);
        const long count = dispatchLong(oSheets, kCount);
        for (long i = 1; i <= count; ++i) {
            oSheet = dispatchObject(oSheets, kItem, kGet, {_variant_t((short)i)});
            names.Add(dispatchText(oSheet, kName));
        }
        return 1;
    });
}

int KpExcel::DeleteSheet(CString fileName, CString sheetName) {
    return withMemoryMessage(kMemoryMessage, [&] {
        CStringArray names;
        GetAllSheetName(names, fileName);
        // A workbook keeps at least one sheet.
        if (names.GetSize() < 2) return 0;
        if (!OpenSheet(fileName, sheetName)) return 0;
        dispatchCall(oSheet, kDelete, kMethod);
        oSheet = nullptr;
        dispatchCall(oBook, kSave, kMethod);
        return 1;
    });
}

int KpExcel::WriteDataToSheet(KpStTable& table, CString fileName, CString sheetName) {
    return withMemoryMessage(kMemoryMessage, [&] {
        CStringArray titles;
        table.GetLableRecord(titles);
        if (titles.GetSize() > 254) return 0;
        if (!CreateSheet(fileName, sheetName)) return 0;
        auto writeRow = [&](const CStringArray& texts, int row) {
            for (int j = 0; j < (int)texts.GetSize(); ++j) {
                storeRange(cellAddress(j + 1, row));
                dispatchPut(oRange, kValue, _variant_t((LPCSTR)texts[j]));
            }
        };
        // The titles head the sheet, as GetDataOneSheet reads them back.
        const int firstRow = titles.GetSize() > 0 ? 2 : 1;
        if (titles.GetSize() > 0) writeRow(titles, 1);
        for (int i = 0; i < table.GetTableLogicSize(); ++i) {
            CStringArray values;
            if (!table.GetValueRecord(values, i)) break;
            writeRow(values, firstRow + i);
        }
        return 1;
    });
}

// The used block of the current sheet where it lies: its first row and
// column and its size. A sheet's used block need not start at A1.
int KpExcel::countUsedBlock(int& firstRow, int& firstCol, int& rows, int& cols) {
    oRange = dispatchObject(oSheet, kUsedRange);
    firstRow = (int)dispatchLong(oRange, kRow);
    firstCol = (int)dispatchLong(oRange, kColumn);
    oRange = dispatchObject(oRange, kRows);
    rows = (int)dispatchLong(oRange, kCount);
    oRange = dispatchObject(oSheet, kUsedRange);
    oRange = dispatchObject(oRange, kColumns);
    cols = (int)dispatchLong(oRange, kCount);
    if (firstRow < 1) firstRow = 1;
    if (firstCol < 1) firstCol = 1;
    return 1;
}

int KpExcel::GetDataOneSheet(KpStTable& table, CString fileName, CString sheetName) {
    return withMemoryMessage(kMemoryMessage, [&] {
        table.RemoveAll();
        if (!OpenSheet(fileName, sheetName)) return 0;
        int firstRow = 1, firstCol = 1, rows = 0, cols = 0;
        countUsedBlock(firstRow, firstCol, rows, cols);
        for (int r = 0; r < rows; ++r) {
            CStringArray texts;
            for (int c = 0; c < cols; ++c) {
                storeRange(cellAddress(firstCol + c, firstRow + r));
                texts.Add(dispatchText(oRange, kText));
            }
            if (r == 0) table.SetLableRecord(texts);
            else table.AddValueRecord(texts);
        }
        return table.GetTableLogicSize() > 0 ? 1 : 0;
    });
}

int KpExcel::DeleteDataFromSheet(CString fileName, CString sheetName) {
    return withMemoryMessage(kMemoryMessage, [&] {
        if (!OpenSheet(fileName, sheetName)) return 0;
        int firstRow = 1, firstCol = 1, rows = 0, cols = 0;
        countUsedBlock(firstRow, firstCol, rows, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                storeRange(cellAddress(firstCol + c, firstRow + r));
                dispatchPut(oRange, kValue, _variant_t(""));
            }
        return 1;
    });
}
