// What the tests of baseutil's dialogs share: no driver actions left over
// from another test, a console that keeps what the dialogs and message
// boxes print, a module of the tests' own in "C:\suite\arx" named by the
// MFC module state (so that the resizable dialogs keep their geometry in
// "C:\suite\baseutil.ini", emptied for each test), the tests' own
// resources searched first, and a folder of drawings on drive C:.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

namespace dialogtest {

using Texts = std::vector<std::string>;

// "C:\图纸\" holds 一层.dwg, 二层.dwg, 三层.dwg (stored as DXF), 说明.txt and
// the folder 子目录 with 四层.dwg in it.
extern const char kDrawings[];  // "C:\图纸"

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What was printed, as UTF-8 for readable failures.
    std::string console() const;
    bool printedText(const std::string& gbk) const { return printed.find(gbk) != std::string::npos; }
    // The geometry file's text, "" when there is none.
    std::string iniText() const;
    // Writes the geometry file whole (GBK, "\r\n" lines).
    void writeIni(const std::string& text) const;

    std::string printed;  // GBK

private:
    HINSTANCE savedInstance_ = nullptr;
    HINSTANCE savedResources_ = nullptr;
};

// The texts of a list control's items, top to bottom, and which are selected.
Texts itemsOf(HWND list);
Texts selectedOf(HWND list);
// The control's rectangle in its dialog's client coordinates.
RECT rectInParent(HWND control);

}  // namespace dialogtest
