// What the text tools' tests share: a host session on a new drawing in the
// test process, an install tree of its own (a root with the text folder
// holding the shipped layer standard), the module's globals pointed at it
// (the settings file named after the test program), and what the host and
// the message boxes printed. Each test leaves no queued action, no dialog
// and no session behind.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "afxwin.h"

class ScribeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Everything printed since the test began (the command line and the
    // message boxes), GBK, and as UTF-8 for readable failures.
    std::string printed() const;
    std::string console() const;
    bool printedText(const char* gbk) const { return printed().find(gbk) != std::string::npos; }
    void clearPrinted();

    // Entities of model space.
    OdDbObjectId addText(const char* text, OdGePoint3d position, double height = 2.5, double rotation = 0.0);
    OdDbObjectId addLine(OdGePoint3d from, OdGePoint3d to);
    OdDbObjectId addMText(const char* contents, OdGePoint3d location, double height = 2.5);

    // A Linux path inside the tree from a Windows path of the suite.
    static std::string linuxOf(const CString& windowsPath);

    OdDbDatabase* db = nullptr;
    std::string rootLinux;     // the root folder, "/.../" (UTF-8)
    CString rootWindows;       // the same as the suite sees it, "Z:\...\"

private:
    std::string boxes_;        // what the message boxes and the driver printed (GBK)
    size_t transcriptStart_ = 0;
    HINSTANCE savedResourceHandle_ = nullptr;
};
