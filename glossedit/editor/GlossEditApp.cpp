// The word-list editor's start; see GlossEditApp.h.
#include "GlossEditApp.h"

#include <windows.h>

#include "WordListEditorDialog.h"

CString WordFileBeside(const CString& programPath) {
    const int cut = programPath.ReverseFind('\\');
    return (cut < 0 ? CString() : programPath.Left(cut)) + "\\kpwords.wds";
}

// The application's name captions the framework's own messages, as the
// editor's own are captioned.
CGlossEditApp::CGlossEditApp() : CWinApp(kGlossEditCaption) {}

BOOL CGlossEditApp::InitInstance() {
    Enable3dControls();
    char program[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, program, sizeof program);
    WordListEditorDialog dialog(WordFileBeside(program));
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
