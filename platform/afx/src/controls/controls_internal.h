// What the UI driver reaches of the controls beyond their messages: the
// message with which a person picks an item of a combo box's list, the
// edit part of a combo box, and the buttons of a toolbar, which are no
// windows of their own.
#pragma once

#include <string>

#include "vaelmor/afx/winwindow.h"

namespace vaelmor::user {

UINT comboPickMessage();
HWND comboEdit(HWND combo);

// The toolbar among the window's children that has a button of that
// command id (digits) or tip text: true with the toolbar and the id.
bool findToolbarButton(HWND window, const std::string& name, HWND& toolbar, int& commandId);
// The tip of a toolbar's button, as its parent gives it (TTN_NEEDTEXT).
std::string toolbarTip(HWND toolbar, int commandId);

}  // namespace vaelmor::user
