// How the library tells its user of a failure it cannot go on from: a
// message box without owner, captioned "Vaelmor软件", with the exclamation
// icon and an OK button.
#pragma once

#include <afx.h>

namespace equiplist {

void ShowMessage(const CString& text);

}  // namespace equiplist
