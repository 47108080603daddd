// What the UI driver reaches of the controls beyond their messages: the
// message with which a person picks an item of a combo box's list, and the
// edit part of a combo box.
#pragma once

#include "vaelmor/afx/winwindow.h"

namespace vaelmor::user {

UINT comboPickMessage();
HWND comboEdit(HWND combo);

}  // namespace vaelmor::user
