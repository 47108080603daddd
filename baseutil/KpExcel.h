// KpExcel: the suite's spreadsheet automation. One object starts one
// "Excel.Application" and remembers the workbook, sheet and range it last
// worked on; on them it offers whole-table work (open or create a workbook
// and a sheet, list and delete sheets, write a KpStTable into a sheet and
// read it back, clear a sheet, save and quit) and cell work (alignment,
// merging, borders, row heights and column widths, where a cell lies,
// lines drawn over the sheet).
//
// Everything goes through late-bound calls on the spreadsheet's objects;
// the Geto... members hand out the held references for calls of the
// caller's own. An error the spreadsheet reports (a file that is no
// workbook, a sheet name it refuses) reaches the caller as _com_error.
//
// The destructor only lets go of the references: a spreadsheet that was
// neither quit nor closed stays as it is, visible with its workbooks, and
// what it holds unsaved is kept for the user as the platform keeps it.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <memory>

#include "KpStTable.h"
#include "baseutil_export.h"
#include "comdef.h"

class BASEUTIL_API KpExcel {
public:
    KpExcel();
    // Copies share the spreadsheet and its objects.
    KpExcel(const KpExcel& other);
    KpExcel& operator=(const KpExcel& other);
    virtual ~KpExcel();

    // Workbooks, sheets and tables.
    void Quit();
    int Close();
    int OpenBook(CString fileName);
    int OpenSheet(CString fileName, CString sheetName);
    int CreateSheet(CString fileName, CString sheetName);
    int GetAllSheetName(CStringArray& names, CString fileName);
    int DeleteSheet(CString fileName, CString sheetName);
    // The titles go into row 1 and the value records below them, so that
    // GetDataOneSheet gives the same table back.
    int WriteDataToSheet(KpStTable& table, CString fileName, CString sheetName);
    // The first row of the sheet's used block becomes the titles, the
    // others the value records; 0 when there are none.
    int GetDataOneSheet(KpStTable& table, CString fileName, CString sheetName);
    int DeleteDataFromSheet(CString fileName, CString sheetName);

    // std::addressof: the smart pointer's own "&" would let go of the object.
    IDispatchPtr* GetoApp() { return std::addressof(oApp); }
    IDispatchPtr* GetoBooks() { return std::addressof(oBooks); }
    IDispatchPtr* GetoBook() { return std::addressof(oBook); }
    IDispatchPtr* GetoSheets() { return std::addressof(oSheets); }
    IDispatchPtr* GetoSheet() { return std::addressof(oSheet); }
    IDispatchPtr* GetoRange() { return std::addressof(oRange); }

    // Cells of the current sheet. A cell is a row from 1 to 65535 and
    // column letters from A to IV.
    int SetCellsBorders(int code);
    int GetCellsBorders() { return nCellsBorders; }
    int SetFontSize(int size);
    int GetFontSize() { return nFontSize; }
    // Codes 1 centre, 2 right or bottom, 3 justify, others left or top.
    int SetCellStyle(int row, CString col, int horizontal, int vertical);
    int MergeCells(int row, CString col, int rows, int cols);
    // Edge bits: 1 left, 2 inside vertical, 4 right, 8 top, 16 inside
    // horizontal, 32 bottom, 64 and 128 the diagonals. The one-cell form
    // borders the merged area the cell belongs to and has no inside lines.
    int SetCellBorder(int row, CString col, int rows, int cols, int edges, int lineStyle);
    int SetCellBorder(int row, CString col, int edges, int lineStyle);
    // Heights in points, widths in characters of the standard font.
    int SetCellHeightWidth(int row, CString col, double height, double width);
    int GetCellHeightWidth(double& height, double& width, int row, CString col);
    int SetColWidth(const CArray<double, double>& widths, CString fileName, CString sheetName);
    // The cell's edges in points from the top-left corner of A1.
    int GetCellRect(double& left, double& right, double& top, double& bottom, int row, CString col);
    int DrawLine(double x1, double y1, double x2, double y2);

private:
    int findBook(const CString& fileName);
    int findSheet(const CString& sheetName);
    int countUsedBlock(int& firstRow, int& firstCol, int& rows, int& cols);
    void storeRange(const CString& first);
    void storeRange(const CString& first, const CString& second);
    void releaseDocuments();

    int bRunning;       // 1 once the spreadsheet started; 0 after Quit or Close
    int nCellsBorders;  // border setting kept for callers, 0 to 13
    int nFontSize;      // font size kept for callers, 6 to 72
    IDispatchPtr oApp;     // the Application
    IDispatchPtr oBooks;   // its Workbooks
    IDispatchPtr oBook;    // the current Workbook
    IDispatchPtr oSheets;  // the current workbook's Worksheets
    IDispatchPtr oSheet;   // the current Worksheet
    IDispatchPtr oRange;   // the current Range
};
