// The library's load and unload: it joins the extension modules' resource
// chain, as an extension library does, and fixes its folders.
#include "luxpaint/luxpaint_module.h"

#include <cstdio>
#include <cstdlib>

#include "KpCommon.h"
#include "afxwin.h"
#include "winbase.h"

namespace {

HINSTANCE instanceHandle = nullptr;
AFX_EXTENSION_MODULE extensionModule = {};

// Made on first use: the library's constructor below runs before the
// file's own objects are constructed.
luxpaint::Folders& libraryFolders() {
    static luxpaint::Folders folders;
    return folders;
}

void luxpaintDetach() { AfxTermExtensionModule(extensionModule); }

__attribute__((constructor)) void luxpaintAttach() {
    instanceHandle = vaelmor::thisModule();
    luxpaint::setRoot(KpCommon::GetRootPath(instanceHandle));
    // A constructor cannot make the load fail: without the chain the
    // library still works, its dialog found through the resource handle
    // that LoadDlgSetEffect makes current.
    if (!AfxInitExtensionModule(extensionModule, instanceHandle)) {
        fprintf(stderr, "luxpaint: the extension module could not be initialised\n");
        return;
    }
    // The chain keeps the object until AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(extensionModule);
    atexit(luxpaintDetach);
}

}  // namespace

namespace luxpaint {

const Folders& folders() { return libraryFolders(); }

void setRoot(CString root) {
    // ReverseFind walks whole characters: a trail byte 5C is no separator.
    if (!root.IsEmpty() && root.ReverseFind('\\') != root.GetLength() - 1) root += "\\";
    Folders& f = libraryFolders();
    f.root = root;
    f.text = root.IsEmpty() ? root : root + "KpTxt\\";
    f.library = root.IsEmpty() ? root : root + "Lib\\";
    f.settings = f.text + "luxplan.ini";
    f.colours = f.text + "Tintset.syl";
}

HINSTANCE libraryInstance() { return instanceHandle; }

}  // namespace luxpaint
