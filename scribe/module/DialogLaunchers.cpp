// The commands that open the module's modeless dialogs, and their freeing
// at unload; see DialogLaunchers.h. Each dialog frees itself and clears
// its pointer when its window is destroyed.
#include "scribe/module/DialogLaunchers.h"

#include "dialogs/scribe_resource.h"
#include "scribe/dialogs/DialogServices.h"
#include "scribe/dialogs/FindReplaceDlg.h"
#include "scribe/dialogs/IncrementDlg.h"
#include "scribe/dialogs/PhraseLibraryDlg.h"
#include "scribe/dialogs/TextOptionsDlg.h"
#include "scribe/dialogs/TextParamDlg.h"
#include "scribe/dialogs/TextWindowDlg.h"
#include "scribe/drawing/TextStyles.h"
#include "scribe/module/TextCommands.h"
#include "scribe/module/TextModule.h"
#include "sds.h"

namespace {

// The module's own resources while a dialog is made from them.
class ModuleResources {
public:
    ModuleResources() : previous_(AfxGetResourceHandle()) { AfxSetResourceHandle(TextModule().instance); }
    ~ModuleResources() { AfxSetResourceHandle(previous_); }
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;

private:
    HINSTANCE previous_;
};

// Makes the dialog from its template with the host's main window as parent,
// keeps it in its pointer and shows it; the messages of a failure.
template <class Dialog>
void CreateDialogWindow(Dialog*& pointer, UINT templateId, int show) {
    ModuleResources resources;
    CWnd* parent = TextModule().hostMainWindow;
    pointer = new Dialog(parent);
    if (!pointer->Create(templateId, parent)) {
        sds_printf("\n不能创建对话框!");
        return;
    }
    pointer->ShowWindow(show);
}

// The dialog's window destroyed (the dialog then frees itself), or the
// object freed when it has no window.
template <class Dialog>
void FreeDialog(Dialog*& pointer) {
    Dialog* dialog = pointer;
    if (!dialog) return;
    if (::IsWindow(dialog->GetSafeHwnd())) dialog->DestroyWindow();
    else delete dialog;
    pointer = nullptr;
}

}  // namespace

void textcmd::starttextDlg() {
    SetStyleBigFont("Standard", kChineseBigFont);
    TextModuleState& module = TextModule();
    if (module.textWindow) {
        module.textWindow->ShowWindow(SW_RESTORE);
        module.textWindow->SetActiveWindow();
        return;
    }
    CreateDialogWindow(module.textWindow, IDD_TEXT_WINDOW, SW_RESTORE);
}

void textcmd::startsetDlg() {
    TextModuleState& module = TextModule();
    if (module.paramDialog) {
        if (::IsWindow(module.paramDialog->GetSafeHwnd())) {
            module.paramDialog->ShowWindow(SW_RESTORE);
            return;
        }
        // An object whose window never came or is gone is replaced.
        FreeDialog(module.paramDialog);
    }
    CreateDialogWindow(module.paramDialog, IDD_TEXT_PARAMS, SW_SHOW);
}

void textcmd::startoptionDlg() {
    TextModuleState& module = TextModule();
    if (module.optionsDialog && ::IsWindow(module.optionsDialog->GetSafeHwnd())) {
        module.optionsDialog->ShowWindow(SW_SHOW);
        module.optionsDialog->LayOutForPlacementMode();
        return;
    }
    CreateDialogWindow(module.optionsDialog, IDD_TEXT_OPTIONS, SW_SHOW);
}

void textcmd::startaddDlg() {
    TextModuleState& module = TextModule();
    if (module.phraseDialog) return;
    CreateDialogWindow(module.phraseDialog, IDD_PHRASES, SW_SHOW);
}

void textcmd::starthzfindDlg() {
    CDialog*& pointer = TextModule().globals.findDialog;
    if (pointer && ::IsWindow(pointer->GetSafeHwnd())) return;
    FindReplaceDlg* dialog = nullptr;
    CreateDialogWindow(dialog, IDD_FIND_REPLACE, SW_RESTORE);
    pointer = dialog;
}

void FreeModuleDialogs() {
    TextModuleState& module = TextModule();
    FreeDialog(module.textWindow);
    FreeDialog(module.paramDialog);
    FreeDialog(module.optionsDialog);
    FreeDialog(module.phraseDialog);
}

IncrementDlg* OpenIncrementDialog() {
    CDialog* dialog = TextModule().globals.incrementDialog;
    return dialog && ::IsWindow(dialog->GetSafeHwnd()) ? static_cast<IncrementDlg*>(dialog) : nullptr;
}

IncrementDlg* ShowIncrementDialog() {
    CDialog*& pointer = TextModule().globals.incrementDialog;
    IncrementDlg* dialog = OpenIncrementDialog();
    if (!dialog) {
        ModuleResources resources;
        CWnd* parent = TextModule().hostMainWindow;
        dialog = new IncrementDlg(parent);
        if (!dialog->Create(IDD_INCREMENT, parent)) {
            delete dialog;
            sds_printf("\n不能创建对话框!");
            return nullptr;
        }
        pointer = dialog;
    }
    dialog->ShowWindow(SW_RESTORE);
    dialog->SetActiveWindow();
    FocusHostWindow();
    return dialog;
}

void CloseIncrementDialog() {
    CDialog*& pointer = TextModule().globals.incrementDialog;
    CDialog* dialog = pointer;
    pointer = nullptr;
    if (dialog && ::IsWindow(dialog->GetSafeHwnd())) dialog->DestroyWindow();
}
