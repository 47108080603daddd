// What the driver's files share: the last error of an action, the
// registration of the built-in verbs, and the file and folder answers.
#pragma once

#include <string>

#include "vaelmor/afx/uidriver.h"

namespace vaelmor::ui::detail {

void setLastError(const std::string& error);
void registerDriverVerbs();

// The file dialog or folder browser that waits for an answer takes it;
// false with an error when none waits.
// A top-level dialog has shown or hidden (SetWindowPos): the console hears
// of it when announcements are on.
void dialogShown(HWND dialog, bool shown);

// The button id a message box answer names: "ok", "yes", "是", "取消", ...;
// 0 for a word that names none.
int answerId(const std::string& word);

bool answerFileDialog(const std::string& answer, std::string& error);
bool answerFolderBrowser(const std::string& answer, std::string& error);

}  // namespace vaelmor::ui::detail
