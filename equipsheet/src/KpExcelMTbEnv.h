// KpExcelMTbEnv: what the Excel table library shares between calls, in one
// object for the library's life - the suite's folders, found once from the
// first reference path a caller hands over that holds "\KpTxt\" or "\Arx\"
// (in any case), and the library's technical-parameter template, empty
// until a caller updates it.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "equipsheet/KpStExcelMtb.h"

class KpExcelMTbEnv {
public:
    // 1 when the folders are known; else 0 after the framework's message
    // box "从参考文件:%s\n中找不到软件安装目录!".
    int FindRootPath(CString referencePath);
    // The style file "equipsheet.ini" of the text folder; "" when the
    // folders cannot be found.
    CString GetStyleFilePath(CString referencePath);
    // A copy of the template into the list (which must not be the template).
    int GetTecParamTemplet(KpStExcelMTCmbParamArray& list);
    // The built-in template with the given pairs merged in.
    int UpdateTecParamTemplet(KpStExcelMTCmbParamArray& given);

    CString rootFolder;                       // the suite's root, with a final backslash
    CString textFolder;                       // root + "KpTxt\"
    CString programFolder;                    // root + "Arx\"
    CStringArray equipTypes;                  // the equipment types of the template
    KpStExcelMTCmbParamArray tecParamTemplet; // the technical-parameter template
};

// The library's one environment, made when the library is loaded.
KpExcelMTbEnv& TheExcelMTbEnv();
