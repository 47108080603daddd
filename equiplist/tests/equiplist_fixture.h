// What the material-table tests share: a host session on a new drawing in
// the test process, the environment's folders pointed at this process's
// install tree (the library finds them once a process), what the command
// line and the message boxes printed, and small drawings of template
// blocks built in memory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "GePoint3d.h"
#include <afx.h>

class EquipListTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Everything printed since the test began (the command line and the
    // message boxes), GBK, and as UTF-8 for readable failures.
    std::string printed() const;
    std::string console() const;
    bool printedText(const char* gbk) const { return printed().find(gbk) != std::string::npos; }
    void clearPrinted();

public:
    // The install tree of the process as the suite names it ("Z:\...\").
    static CString rootWindows();
    static std::string rootLinux();
    // A new file's Windows path in a fresh folder of the test.
    static CString newWindowsFile(const std::string& name);
    static std::string linuxOf(const CString& windowsPath);
    // A word list file with the pairs given (Chinese, English), for the
    // translations; its Windows path.
    static CString wordList(std::initializer_list<std::pair<const char*, const char*>> pairs);

private:
    std::string boxes_;
    // The console the boxes' listener stands in for, given back at the end.
    std::function<void(const std::string&)> consoleBefore_;
    size_t transcriptStart_ = 0;
};

// Template blocks made line by line, in a drawing of their own.
class TemplateDrawing {
public:
    TemplateDrawing();
    OdDbDatabase* db() const { return db_.get(); }

    // A new block definition of that name at the origin.
    OdDbBlockTableRecordPtr addBlock(const char* name);
    static void line(OdDbBlockTableRecord* block, double x1, double y1, double x2, double y2);
    // The closed outline of a box, as a lightweight polyline.
    static void box(OdDbBlockTableRecord* block, double x1, double y1, double x2, double y2);
    // A marker point: its title under prefix + "定义", its cell's size as
    // reals under prefix + "单元宽" and prefix + "单元高".
    static void marker(OdDbBlockTableRecord* block, const char* prefix, const char* title, OdGePoint3d leftTop,
                       double width, double height);
    void reference(OdDbBlockTableRecord* into, const char* blockName, OdGePoint3d at);

    // A top header 180 x 20 with the default columns 25 45 50 15 25 20.
    OdDbBlockTableRecordPtr defaultHeader(const char* name);
    // A whole page with a reference to the header at (25, 257) and 30 rows
    // of 8 below it, as the shipped forms are drawn; no markers.
    OdDbBlockTableRecordPtr page(const char* name, const char* headerName);

private:
    OdDbDatabasePtr db_;
};
