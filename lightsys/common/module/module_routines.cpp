// The module-wide routines; see module_routines.h.
#include "lightsys/common/module_routines.h"

#include <afxwin.h>

#include <algorithm>
#include <vector>

#include "KpStr.h"
#include "file_checks.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "odre.h"
#include "suite_caption.h"
#include "vaelmor/codepage.h"

void RunProcessAndWait(CString program, CString commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;
    char noDesktop[] = "";
    startup.lpDesktop = noDesktop;
    std::vector<char> writable(commandLine.GetString(), commandLine.GetString() + commandLine.GetLength() + 1);
    PROCESS_INFORMATION process = {};
    // The editor runs beside the host at the normal priority: in the
    // real-time class, as it was once started, a busy editor could starve
    // the host and the rest of the machine.
    if (!CreateProcessA(program, writable.data(), nullptr, nullptr, TRUE,
                        CREATE_DEFAULT_ERROR_MODE | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process))
        return;
    DWORD code = 0;
    BOOL read = GetExitCodeProcess(process.hProcess, &code);
    while (read) {
        // Half a second between questions, and the host's messages answered
        // meanwhile, so that its windows paint and its timers run while the
        // editor is open instead of the host hanging until it ends.
        for (DWORD waited = 0; waited < 500; waited += 50) {
            PumpWaitingMessages();
            Sleep(50);
        }
        if (code != STILL_ACTIVE) break;
        read = GetExitCodeProcess(process.hProcess, &code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

int CheckModeDataFiles(int mode) {
    const LsModuleGlobals& g = lightsysGlobals;
    const CString dataFiles[] = {g.equipmentDatabase, g.cableDatabase,    g.planDatabase,
                                 g.blockClassFile,    g.blockClassConfig, g.standardList};
    for (const CString& file : dataFiles)
        if (!baseutil::FileExists(file)) {
            ::MessageBoxA(nullptr, "重要数据文件没找到!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    const bool libraries = mode == kLsPowerMode
                               ? baseutil::FolderExists(g.powerSchemeFolder) &&
                                     baseutil::FileExists(g.powerSchemeLibrary) &&
                                     baseutil::FileExists(g.powerComponentLibrary)
                               : baseutil::FileExists(g.circuitTemplateFile) &&
                                     baseutil::FileExists(g.lightingSchemeLibrary) &&
                                     baseutil::FileExists(g.lightingComponentLibrary);
    if (!libraries) {
        ::MessageBoxA(nullptr, "重要图库或数据文件没找到!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

void PumpWaitingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

CString GetModeLibraryPath(int kind) {
    const LsModuleGlobals& g = lightsysGlobals;
    if (g.systemMode == kLsLightingMode) {
        switch (kind) {
        case 0: return g.lightingComponentLibrary;
        case 1: return g.lightingSchemeLibrary;
        case 2: return g.lightingSchemeFolder;
        default: return CString();
        }
    }
    if (g.systemMode == kLsPowerMode) {
        switch (kind) {
        case 0: return g.powerComponentLibrary;
        case 1: return g.powerSchemeLibrary;
        case 2: return g.powerSchemeFolder;
        default: return CString();
        }
    }
    return CString();
}

OdApDocument* GetCurrentDocument() {
    OdApDocManager* manager = odreGetDocManager();
    return manager ? manager->curDocument() : nullptr;
}

int IsNonBlank(CString& value) {
    value.Trim();
    return value.IsEmpty() ? 0 : 1;
}

CString StepNumber(CString number, int up) {
    if (!IsNonBlank(number)) return CString();
    double step = up ? 1.0 : -1.0;
    // The last character: a letter or digit is one byte, so a trailing
    // Chinese character is never taken for one.
    const int last = (int)vaelmor::gbkLastCharStart(std::string_view(number, (size_t)number.GetLength()));
    CString lastChar = number.Mid(last);
    if (KpStr::IsDigit(nullptr, lastChar)) return KpStr::IncreaseStrDigit(number, step, 1);
    if (lastChar == "a" || lastChar == "b" || lastChar == "c") {
        static const char cycle[] = "abc";
        int at = lastChar[0] - 'a';
        char next = cycle[(at + (up ? 1 : 2)) % 3];
        return number.Left(last) + next;
    }
    CString textPart, numberPart;
    KpStr::SplitStrInTwoPart(textPart, numberPart, number);
    if (IsNonBlank(numberPart) && number.Left(numberPart.GetLength()) == numberPart)
        return KpStr::IncreaseStrDigit(numberPart, step, 1) + textPart;
    return number;
}

int FindFilesByPattern(CString folder, CString pattern, CStringArray& paths, CStringArray& names, int recurse) {
    int cut = folder.ReverseFind('\\');
    CString tail = cut >= 0 ? folder.Mid(cut) : folder;
    CFileFind finder;
    BOOL more = finder.FindFile(folder + pattern);
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots()) continue;
        CString path = finder.GetFilePath();
        CString name = finder.GetFileName();
        int dot = name.Find('.');
        paths.Add(path);
        names.Add(dot >= 0 ? name.Left(dot) : name);
        if (finder.IsDirectory() && recurse) FindFilesByPattern(path + tail, pattern, paths, names, recurse);
    }
    finder.Close();
    return (paths.GetSize() > 0 && names.GetSize() > 0) ? 1 : 0;
}

int ReadTextLines(CStringArray& lines, CString path) {
    CStdioFile in;
    if (!in.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) return 0;
    try {
        CString line;
        while (in.ReadString(line)) {
            line.TrimLeft();
            if (!line.IsEmpty()) lines.Add(line);
        }
    } catch (CException* e) {  // a read error ends the list where it is
        e->Delete();
    }
    return 1;
}

void FitComboDropWidth(CComboBox& combo) {
    int widest = 0;
    CDC* dc = combo.GetDC();
    if (dc) {
        CFont* font = combo.GetFont();
        CFont* previous = font ? dc->SelectObject(font) : nullptr;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            widest = std::max(widest, (int)dc->GetTextExtent(text).cx);
        }
        if (previous) dc->SelectObject(previous);
        combo.ReleaseDC(dc);
    }
    combo.SetDroppedWidth(widest + 5);
}
