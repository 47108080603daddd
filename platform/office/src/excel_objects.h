// The objects of the "Excel.Application" stand-in. The application holds
// the open workbooks; every other object is a view (a workbook, a sheet,
// a block of cells, a border edge) that keeps the application alive and
// checks that what it shows still exists before it acts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "office_common.h"
#include "vaelmor/office/spreadsheet.h"

namespace vaelmor::office::excel {

// An open workbook as the application knows it.
struct OpenWorkbook {
    std::unique_ptr<Workbook> book;
    WindowsFileName file;     // folder empty until first saved
    bool saved = true;        // no changes since the last save
    bool closed = false;
    int sheetsCreated = 0;    // for the names of added sheets
};

class Application;

// The base of every object below the application.
class ExcelObject : public OfficeObject {
public:
    explicit ExcelObject(Application* app);
    ~ExcelObject() override;
    Application* app() const { return app_; }

protected:
    bool applicationRunning() const override;
    std::wstring errorSource() const override { return L"Microsoft Excel"; }

private:
    Application* app_;  // one reference held
};

class Application final : public OfficeObject {
public:
    Application();
    ~Application() override;

    bool quit = false;
    bool visible = false;
    bool displayAlerts = true;
    bool screenUpdating = true;
    bool userControl = false;
    std::wstring caption = L"Microsoft Excel";
    std::vector<std::shared_ptr<OpenWorkbook>> workbooks;
    std::shared_ptr<OpenWorkbook> active;
    int booksCreated = 0;

    std::shared_ptr<OpenWorkbook> addWorkbook(const DispatchArguments& args);
    std::shared_ptr<OpenWorkbook> openWorkbook(const std::wstring& fileName);
    void saveWorkbook(OpenWorkbook& book);
    void saveWorkbookAs(OpenWorkbook& book, const std::wstring& fileName);
    // Closing: saveChanges 1 save, 0 discard, -1 as the application would ask.
    void closeWorkbook(const std::shared_ptr<OpenWorkbook>& book, int saveChanges);
    void activate(const std::shared_ptr<OpenWorkbook>& book);

protected:
    std::span<const Member> dispatchMembers() const override;
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override;
    bool applicationRunning() const override { return !quit; }
    std::wstring errorSource() const override { return L"Microsoft Excel"; }
};

// Factories for the views, each returned with one reference.
IDispatch* newWorkbooks(Application* app);
IDispatch* newWorkbook(Application* app, std::shared_ptr<OpenWorkbook> book);
IDispatch* newWorksheets(Application* app, std::shared_ptr<OpenWorkbook> book);
IDispatch* newWorksheet(Application* app, std::shared_ptr<OpenWorkbook> book, std::shared_ptr<Worksheet> sheet);

enum class RangeKind { Cells, Rows, Columns };
IDispatch* newRange(Application* app, std::shared_ptr<OpenWorkbook> book, std::shared_ptr<Worksheet> sheet,
                    CellRect rect, RangeKind kind = RangeKind::Cells);
IDispatch* newShapes(Application* app, std::shared_ptr<OpenWorkbook> book, std::shared_ptr<Worksheet> sheet);

// A block of cells of a sheet of an open workbook, checked to still exist.
struct CellBlock {
    std::shared_ptr<OpenWorkbook> book;
    std::shared_ptr<Worksheet> sheet;
    CellRect rect;
    void check() const;             // raises when the workbook closed or the sheet was deleted
    Workbook& workbook() const { return *book->book; }
    void changed() const { book->saved = false; }
};

// The format objects of a block of cells.
IDispatch* newFont(Application* app, const CellBlock& block);
IDispatch* newInterior(Application* app, const CellBlock& block);
IDispatch* newBorders(Application* app, const CellBlock& block);

// Applies a change to the style of every cell of a block (whole rows and
// columns change the row or column style and the cells that exist).
template <class Change>
void changeStyle(const CellBlock& block, Change change);

// Reads one property over a block: the value when all cells agree, else
// nothing (the caller returns Null).
template <class Read>
bool uniformStyle(const CellBlock& block, Read read, decltype(read(std::declval<const CellStyle&>()))& out);

// Sums of sizes in points.
double columnsWidth(const Worksheet& sheet, const Workbook& book, int first, int last);
double rowsHeight(const Worksheet& sheet, int first, int last);

// Identifies a worksheet or range object given as an argument.
std::shared_ptr<Worksheet> worksheetOf(IDispatch* object);
bool rangeOf(IDispatch* object, CellBlock& block);

}  // namespace vaelmor::office::excel

#include "excel_styles.inl"
