// The text tools' command table: the 26 commands of the group
// "VAELMORXTLHZFIND" in the order they are mounted, each bound to the
// handler export of the name given (the host finds it by that name), and
// the module's load and unload. The handlers' bodies are C++ functions in
// the namespace textcmd; the module's entry file exports them under the
// names of the table, which never appear in C++ otherwise (one of them is
// "select").
//
// This header includes nothing, so that the entry file stays clear of the
// system headers that declare functions of those names.
#pragma once

struct TextCommand {
    const char* name;       // the command the user types
    const char* handler;    // the export the host calls
    void (*function)();     // the export's body
};

extern const char kTextCommandGroup[];     // "VAELMORXTLHZFIND"
extern const TextCommand kTextCommands[];
extern const int kTextCommandCount;        // 26

// ExModuleLoad: mounts the commands and the five preview classes, fills the
// folders and clears the dialog pointers; prints nothing; 1.
int TextModuleLoad();
// ExModuleUnload: unmounts the group, removes the preview classes and
// frees every dialog.
void TextModuleUnload();

namespace textcmd {

void starttextDlg();        // QMX_HZ_WB
void starthzfindDlg();      // QMX_HZ_FIND
void startsetDlg();         // QMX_HZ_SZ
void startoptionDlg();      // QMX_HZ_OPTION
void startaddDlg();         // QMX_HZ_CZ
// XTL_HZFIND_NEXT, QMX_HZFIND_SELECT, QMX_HZ_REPLACE_SUBSTRALL,
// QMX_HZ_CLOSE_FINDDLG and QMX_HZ_REPLACE_SUBSTRING: mounted, and nothing.
void EmptyCommand();
void insert();              // QMX_HZ_INSERT
void put();                 // QMX_HZ_PUT
void dongtai();             // QMX_HZ_DT
void pick();                // QMX_HZ_PICK
void edit();                // QMX_HZ_EDIT
void replace();             // QMX_HZ_REPLACE
void copy();                // QMX_HZ_FZ
void increase();            // QMX_HZ_DZ
void tiqu();                // QMX_HZ_TQC
void match();               // QMX_HZ_PPC
void test();                // QMX_HZ_TEST
void editok();              // QMX_HZ_EDITOK
void pickcz();              // QMX_HZ_PICKCZ
void TEXT_CZ_FILLTBL();     // QMX_HZ_FILLTBL
void QMX_HZ_FIND_SEL();     // QMX_HZ_FIND_SEL
void QMX_HZ_SUBEDIT();      // QMX_HZ_SUBEDIT

}  // namespace textcmd
