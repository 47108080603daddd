// What the UI driver and the windows use of the menus: the entries of a
// menu as a line of text, the choice in the popup menu that is open, and
// an entry by its text path ("文件\另存为") or command id.
#pragma once

#include <string>

#include "vaelmor/afx/winwindow.h"

namespace vaelmor::user {

std::string describeMenu(HMENU menu);
bool answerOpenMenu(const std::string& choice, std::string& error);
bool findMenuEntry(HMENU menu, const std::string& choice, UINT& id, std::string& error);
void forgetWindowMenus(HWND hwnd);

}  // namespace vaelmor::user
