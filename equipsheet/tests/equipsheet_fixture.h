// What the Excel table tests share: the library's folders pointed at this
// process's install tree (found once a process), strict message boxes with
// what they and the command line printed, workbooks made and read through
// the office stand-in's model, and the files the spreadsheet kept in the
// output folder when it was left open.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <afx.h>
#include <afxcoll.h>

#include "vaelmor/office/spreadsheet.h"

// Text lines for the text form, one call each.
struct Lines : CStringArray {
    Lines(std::initializer_list<const char*> lines) {
        for (const char* line : lines) Add(line);
    }
};

class EquipSheetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the message boxes printed since the test began (GBK), and as
    // UTF-8 for readable failures.
    std::string printed() const { return printed_; }
    std::string console() const;
    bool printedText(const std::string& gbk) const { return printed_.find(gbk) != std::string::npos; }
    void clearPrinted() { printed_.clear(); }
    // Answers the next message box ("ok", "retry", "abort", "ignore", ...).
    static void answer(const char* button);

public:
    static CString rootWindows();
    static std::string rootLinux();
    // A new file's Windows path in a fresh folder of the test.
    static CString newWindowsFile(const std::string& name);
    static std::string linuxOf(const CString& windowsPath);
    // A word list file with the pairs given (Chinese, English); its
    // Windows path.
    static CString wordList(std::initializer_list<std::pair<const char*, const char*>> pairs);

    // A workbook template of the text folder with one sheet of that name
    // (UTF-8 given, as the stand-in names sheets), a heading in row 1.
    static void writeTemplate(const std::string& file, const wchar_t* sheetName);
    // The workbook that the spreadsheet kept in the output folder for a
    // workbook of that name left open unsaved; "" when none.
    static std::string rescued(const CString& windowsFile);
    static std::unique_ptr<vaelmor::office::Workbook> load(const std::string& linuxPath);
    // A cell as text ("" when empty; a number in its shortest form).
    static std::string cellText(const vaelmor::office::Worksheet& sheet, int row, int column);

private:
    std::string printed_;
    std::string rescuedLines_;   // the spreadsheet's lines of workbooks it kept (GBK)
};
