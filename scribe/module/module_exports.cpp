// The exports the host calls: ExModuleLoad, ExModuleUnload and one handler
// per command of the table, under the names the table gives. Compiled
// into the module only. This file includes no system header: "select" is
// the name of a C library function, and the handler of that name must not
// meet its declaration.
#include "scribe/module/TextCommands.h"

#define SCRIBE_EXPORT extern "C" __attribute__((visibility("default")))

SCRIBE_EXPORT void ExModuleLoad() { TextModuleLoad(); }
SCRIBE_EXPORT void ExModuleUnload() { TextModuleUnload(); }

SCRIBE_EXPORT void starttextDlg() { textcmd::starttextDlg(); }
SCRIBE_EXPORT void starthzfindDlg() { textcmd::starthzfindDlg(); }
SCRIBE_EXPORT void startsetDlg() { textcmd::startsetDlg(); }
SCRIBE_EXPORT void startoptionDlg() { textcmd::startoptionDlg(); }
SCRIBE_EXPORT void startaddDlg() { textcmd::startaddDlg(); }
SCRIBE_EXPORT void next() { textcmd::EmptyCommand(); }
SCRIBE_EXPORT void select() { textcmd::EmptyCommand(); }
SCRIBE_EXPORT void insert() { textcmd::insert(); }
SCRIBE_EXPORT void put() { textcmd::put(); }
SCRIBE_EXPORT void dongtai() { textcmd::dongtai(); }
SCRIBE_EXPORT void pick() { textcmd::pick(); }
SCRIBE_EXPORT void edit() { textcmd::edit(); }
SCRIBE_EXPORT void replace() { textcmd::replace(); }
SCRIBE_EXPORT void copy() { textcmd::copy(); }
SCRIBE_EXPORT void increase() { textcmd::increase(); }
SCRIBE_EXPORT void tiqu() { textcmd::tiqu(); }
SCRIBE_EXPORT void match() { textcmd::match(); }
SCRIBE_EXPORT void test() { textcmd::test(); }
SCRIBE_EXPORT void editok() { textcmd::editok(); }
SCRIBE_EXPORT void replacesubstrall() { textcmd::EmptyCommand(); }
SCRIBE_EXPORT void closefinddlg() { textcmd::EmptyCommand(); }
SCRIBE_EXPORT void replacesubstring() { textcmd::EmptyCommand(); }
SCRIBE_EXPORT void pickcz() { textcmd::pickcz(); }
SCRIBE_EXPORT void TEXT_CZ_FILLTBL() { textcmd::TEXT_CZ_FILLTBL(); }
SCRIBE_EXPORT void QMX_HZ_FIND_SEL() { textcmd::QMX_HZ_FIND_SEL(); }
SCRIBE_EXPORT void QMX_HZ_SUBEDIT() { textcmd::QMX_HZ_SUBEDIT(); }
