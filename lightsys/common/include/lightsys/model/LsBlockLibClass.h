// LsBlockLibClass: one class of the block class file, a named group of
// items, and the symbol library drawing that the configuration file gives
// the class.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "lightsys/model/LsBlockLibItem.h"

class LsBlockLibClass {
public:
    LsBlockLibClass();
    LsBlockLibClass(const LsBlockLibClass& other);
    LsBlockLibClass& operator=(const LsBlockLibClass& other);
    virtual ~LsBlockLibClass();

    CString name;                                          // the class name, the text of its "[...]" line
    CArray<LsBlockLibItem, const LsBlockLibItem&> items;   // the items in file order
    CString libraryFile;                                   // "符号图库文件" of the configuration file; empty when none
};
