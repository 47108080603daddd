// What the result drawing library fixes when it is loaded: its instance
// handle (for its own resources) and its folders, taken from the place of
// its own file - the root above "arx\", the text folder, the library
// folder, the settings file it shares with luxplan ("luxplan.ini", where
// the effect dialog keeps its state) and the colour file "Tintset.syl".
#pragma once

#include <afx.h>

#include "luxpaint/luxpaint_export.h"

namespace luxpaint {

struct Folders {
    CString root;       // the install tree, with a trailing backslash
    CString text;       // root + "KpTxt\"
    CString library;    // root + "Lib\"
    CString settings;   // text + "luxplan.ini"
    CString colours;    // text + "Tintset.syl"
};

// Fixed when the library loads. A test that runs the drawer on a tree of
// its own points them there (setRoot); nothing of the suite changes them.
LUXPAINT_API const Folders& folders();
LUXPAINT_API void setRoot(CString root);

// The library's own module handle.
LUXPAINT_API HINSTANCE libraryInstance();

}  // namespace luxpaint
