// What acadutil's dialog tests share: a host session whose console the
// tests read, pictures of the dialogs, and the texts of list and combo
// boxes.
#pragma once

#include <afxwin.h>

#include <string>
#include <vector>

#include "acadutil_fixture.h"

namespace acadutiltest {

using Texts = std::vector<std::string>;

class DialogSession : public HostSession {
protected:
    void SetUp() override;
    void TearDown() override;
    // What the command line and the message boxes showed, UTF-8.
    std::string printed() const;
    // The folder of this test's files, Windows path with a final "\".
    std::string folder;
};

// UTF-8 of a GBK text, for comparing with what was printed.
std::string utf8(const std::string& gbk);
std::string textOf(HWND window);
Texts comboItems(HWND combo);
Texts listItems(HWND list);
Texts selectedItems(HWND list);
// A picture of the window in a private folder; its Linux path, printed for
// looking at it.
std::string pictureOf(HWND window, const std::string& name);

}  // namespace acadutiltest
