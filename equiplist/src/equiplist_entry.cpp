// The library's load and unload. When it is loaded it joins the extension
// modules' resource chain, makes the environment that its operations share
// (so that the first call finds the SHX fonts and the technical-parameter
// template ready), registers the class of the table's drag preview and
// gives the grid control the tip text of a "技术参数" title of the style
// dialog; when it unloads it takes all of that back and leaves the chain.
#include <cstdio>
#include <cstdlib>

#include "GridCtrl.h"
#include "KpJigTableEnt.h"
#include "KpMTbEnv.h"
#include "afxwin.h"
#include "equiplist/KpStMTb.h"
#include "winbase.h"

namespace {

AFX_EXTENSION_MODULE extensionModule = {};

// The technical parameters of a column of the style the open style dialog
// edits, one line per equipment type; "" while no style dialog is open.
CString tecParamTip(int, int column) {
    const KpStMTb* style = TheMTbEnv().editedStyle;
    if (!style) return CString();
    KpStMTCmbParamColumns params;
    style->GetTecParam(params);
    return column >= 0 && column < params.GetSize() ? params[column].GetTitleTipString() : CString();
}

void equiplistDetach() {
    CGridCtrl::SetTecParamTipSource(nullptr);
    RemoveTableJigClass();
    AfxTermExtensionModule(extensionModule);
}

__attribute__((constructor)) void equiplistAttach() {
    // A constructor cannot make the load fail: a library the extension
    // machinery refuses says so and registers nothing.
    if (!AfxInitExtensionModule(extensionModule, vaelmor::thisModule())) {
        std::fprintf(stderr, "equiplist: the extension module could not be initialised\n");
        return;
    }
    // The chain keeps the object until AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(extensionModule);
    TheMTbEnv();
    RegisterTableJigClass();
    CGridCtrl::SetTecParamTipSource(tecParamTip);
    // The class record goes in an exit handler, before the drawing
    // library's class dictionary (a static of that library) is destroyed.
    std::atexit(equiplistDetach);
}

}  // namespace
