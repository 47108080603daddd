// What the window layer's tests share: a console that keeps what the
// message boxes and the driver print, and no driver actions left over
// from another test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "afxwin.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        vaelmor::ui::clearQueuedActions();
        vaelmor::ui::setConsole([this](const std::string& gbk) { printed += gbk; });
    }
    void TearDown() override {
        vaelmor::ui::clearQueuedActions();
        vaelmor::ui::setConsole(nullptr);
    }
    // What was printed, as UTF-8 for readable failures.
    std::string console() const { return vaelmor::gbkToUtf8(printed); }
    bool printedText(const char* gbk) const { return printed.find(gbk) != std::string::npos; }

    std::string printed;    // GBK
};

// The position of a text in the log, for order checks; -1 when missing.
inline int logIndex(const std::vector<std::string>& log, const std::string& entry) {
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i] == entry) return (int)i;
    return -1;
}
