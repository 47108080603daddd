// The start of the word-list editor: the application object runs the
// editor's dialog modally over "kpwords.wds" in the folder of the
// program's own file, and the program ends when the dialog closes.
#pragma once

#include <afxwin.h>

// The word-list file of a program file: its folder (the path cut at the
// last backslash) + "\kpwords.wds".
CString WordFileBeside(const CString& programPath);

class CGlossEditApp : public CWinApp {
public:
    CGlossEditApp();
    BOOL InitInstance() override;
};
