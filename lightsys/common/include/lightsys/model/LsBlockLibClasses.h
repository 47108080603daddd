// LsBlockLibClasses: the block class file "Blockm_libfileclass.txt" with its
// configuration "file.cfg", which together say which kind of equipment each
// component block code stands for and which symbol library drawing holds
// the blocks of a class. The module globals hold one, loaded by the design
// dialog when it starts; the component picker and the equipment lookups
// find a block's kind with it.
//
// The class file is GBK text: "#" starts a comment line, "[name]" opens a
// class, and "kind:code" adds an item to the class opened last. The
// configuration file is an ini file whose section "符号图库文件" maps a class
// name to its library drawing.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "lightsys/model/LsBlockLibClass.h"

class LsBlockLibClasses {
public:
    LsBlockLibClasses();
    virtual ~LsBlockLibClasses();

    // Replaces the classes by the content of the two files: 0 (with no
    // classes) when the class file path is empty or the file cannot be
    // read, else 1.
    int Load(CString classFile, CString configFile);

    CArray<LsBlockLibClass, const LsBlockLibClass&> classes;  // in file order
};
