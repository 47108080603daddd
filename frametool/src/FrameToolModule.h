// The frame tool module's state, its command table and its start and end:
// the host calls ExModuleLoad and ExModuleUnload (frametool_entry.cpp) and
// the eight command handlers of the group "FRAMETOOL". The state holds the
// folders, the measured frames of the category chosen last, and the one
// window of each kind that is open.
#pragma once

#include <afxwin.h>

#include <vector>

#include "frametool/FrameFitting.h"

class FrameCallDialog;
class FrameDefinePage;
class FrameReplacePage;
class KpDlgTkMain;

struct FrameToolModule {
    HINSTANCE instance = nullptr;               // the module's own file; its resources
    CString rootPath;                           // install root, final "\"
    CString textPath;                           // root + "KpTxt\"
    CString libraryPath;                        // root + "Lib\"
    CString settingsFile;                       // textPath + "FrameTool.ini"
    std::vector<frametool::FrameSize> frameList;    // the chosen category's frames, sorted
    KpDlgTkMain* toolWindow = nullptr;          // the frame tool window, null when not open
    FrameDefinePage* definePage = nullptr;      // its definition page
    FrameReplacePage* replacePage = nullptr;    // its replacement page
    FrameCallDialog* callDialog = nullptr;      // the frame call dialog

    CString frameLibrary() const { return libraryPath + "frametool\\"; }
};
FrameToolModule& FrameTool();

extern const char kFrameToolGroup[];            // "FRAMETOOL"
extern const char* const kFrameToolCommands[];
extern const int kFrameToolCommandCount;        // 8
extern const char kWindowClosed[];              // "\n对话框已关闭，退出命令.\n"
extern const char kMessageCaption[];            // "Vaelmor软件"

// Says welcome, mounts the commands, fills the paths, registers the two
// preview classes; returns the number of commands mounted.
int FrameToolLoad(HINSTANCE instance);
// Unmounts the group, frees the open windows, removes the class records.
void FrameToolUnload();

#define FRAMETOOL_COMMAND extern "C" __attribute__((visibility("default")))
FRAMETOOL_COMMAND void FRAMETOOL_TKTOOL();
FRAMETOOL_COMMAND void FRAMETOOL_TKDY();
FRAMETOOL_COMMAND void FRAMETOOL_TC_PLACE();
FRAMETOOL_COMMAND void FRAMETOOL_TC_PUTPOINT();
FRAMETOOL_COMMAND void FRAMETOOL_TC_SAVE();
FRAMETOOL_COMMAND void FRAMETOOL_TKDY_SDFZ();
FRAMETOOL_COMMAND void FRAMETOOL_TKDY_ZDFZ();
FRAMETOOL_COMMAND void FRAMETOOL_TKTOOL_REPLACE();
