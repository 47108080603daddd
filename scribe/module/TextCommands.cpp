// The command table and the module's load and unload; see TextCommands.h.
#include "scribe/module/TextCommands.h"

#include "odre.h"
#include "sds.h"
#include "scribe/module/DialogLaunchers.h"
#include "scribe/module/TextModule.h"
#include "scribe/previews/PreviewClasses.h"

// Binds the command names to their handlers and brings the module's shared state up and down with
// them. Loading mounts each row of the table under this one group, registers the preview classes
// and then prepares the state that the dialog launchers read. Unloading removes the commands by
// the same group name, so both calls must keep using this constant.
const char kTextCommandGroup[] = "VAELMORXTLHZFIND";

// A row mounted with EmptyCommand is a valid command name that does nothing when entered.
const TextCommand kTextCommands[] = {
    {"QMX_HZ_WB", "starttextDlg", textcmd::starttextDlg},
    {"QMX_HZ_FIND", "starthzfindDlg", textcmd::starthzfindDlg},
    {"QMX_HZ_SZ", "startsetDlg", textcmd::startsetDlg},
    {"QMX_HZ_OPTION", "startoptionDlg", textcmd::startoptionDlg},
    {"QMX_HZ_CZ", "startaddDlg", textcmd::startaddDlg},
    {"XTL_HZFIND_NEXT", "next", textcmd::EmptyCommand},
    {"QMX_HZFIND_SELECT", "select", textcmd::EmptyCommand},
    {"QMX_HZ_INSERT", "insert", textcmd::insert},
    {"QMX_HZ_PUT", "put", textcmd::put},
    {"QMX_HZ_DT", "dongtai", textcmd::dongtai},
    {"QMX_HZ_PICK", "pick", textcmd::pick},
    {"QMX_HZ_EDIT", "edit", textcmd::edit},
    {"QMX_HZ_REPLACE", "replace", textcmd::replace},
    {"QMX_HZ_FZ", "copy", textcmd::copy},
    {"QMX_HZ_DZ", "increase", textcmd::increase},
    {"QMX_HZ_TQC", "tiqu", textcmd::tiqu},
    {"QMX_HZ_PPC", "match", textcmd::match},
    {"QMX_HZ_TEST", "test", textcmd::test},
    {"QMX_HZ_EDITOK", "editok", textcmd::editok},
    {"QMX_HZ_REPLACE_SUBSTRALL", "replacesubstrall", textcmd::EmptyCommand},
    {"QMX_HZ_CLOSE_FINDDLG", "closefinddlg", textcmd::EmptyCommand},
    {"QMX_HZ_REPLACE_SUBSTRING", "replacesubstring", textcmd::EmptyCommand},
    {"QMX_HZ_PICKCZ", "pickcz", textcmd::pickcz},
    {"QMX_HZ_FILLTBL", "TEXT_CZ_FILLTBL", textcmd::TEXT_CZ_FILLTBL},
    {"QMX_HZ_FIND_SEL", "QMX_HZ_FIND_SEL", textcmd::QMX_HZ_FIND_SEL},
    {"QMX_HZ_SUBEDIT", "QMX_HZ_SUBEDIT", textcmd::QMX_HZ_SUBEDIT},
};
// Follows the table by itself: 26 rows now, one more for each row added.
const int kTextCommandCount = sizeof kTextCommands / sizeof kTextCommands[0];

void textcmd::EmptyCommand() {}

// Returns what globals.Init() gives; the commands are mounted by then, whatever that result is.
int TextModuleLoad() {
    for (const TextCommand& command : kTextCommands)
        odreMountCommand(command.name, kTextCommandGroup, command.handler, 0, 0, 0, 0);
    preview::RegisterPreviewClasses();
    TextModuleState& module = TextModule();
    const HWND host = sds_getmainhwnd();
    module.hostMainWindow = host ? CWnd::FromHandle(host) : nullptr;
    const int result = module.globals.Init();
    // The launchers take a non-null pointer for an existing dialog; startaddDlg, for one, returns
    // at once on it.
    module.textWindow = nullptr;
    module.paramDialog = nullptr;
    module.optionsDialog = nullptr;
    module.phraseDialog = nullptr;
    return result;
}

// The commands go first, so that none can open a dialog while the dialogs are being closed.
// FreeModuleDialogs covers just the four pointers cleared at load, not the find and increment
// dialogs, whose pointers lie in globals.
void TextModuleUnload() {
    odreUnmountCmdGroup(kTextCommandGroup);
    preview::UnregisterPreviewClasses();
    TextModule().globals.CloseDialogs();
    FreeModuleDialogs();
}
