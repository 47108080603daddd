// AnnotationPaths: the annotation module's three folders (the root, the
// text folder and the library folder, each with its trailing backslash) and
// its layer switch. The root is where the layer standard lives; the library
// folder holds the annotation block library "RovaDad.dwg".
#pragma once

#include <afx.h>

class AnnotationPaths {
public:
    CString rootPath;   // the install root, "...\" (KpCommon::GetRootPath of the module)
    CString txtPath;    // rootPath + "KpTxt\" (not read by this module)
    CString libPath;    // rootPath + "Lib\"

    // Makes the standard layer of the meaning current in the current drawing
    // (created from the layer standard under rootPath when missing) and sets
    // its lock state: 1 when that changed the state, else 0 (no meaning, no
    // drawing, no layer). The commands bracket their drawing with it: a call
    // with lock 0 at the start, and one with lock 1 at the end only when the
    // first answered 1.
    int SetLayerLock(CString meaning, int lock);
};
