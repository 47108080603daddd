// KpMTbEnv: what the material-table library shares between calls, in one
// object for the whole process - the suite's folders (found from a
// reference path a caller hands over, since the library is called by
// modules outside the suite and cannot go by its own file), the SHX fonts
// of the host's Fonts folder, the template-block registry, the style the
// open style dialog edits, and the technical-parameter template.
//
// The folders are found once: later reference paths are not looked at.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "KpMTbBlockClasses.h"
#include "equiplist/KpStMTCmbParamArray.h"

class KpStMTb;

class KpMTbEnv {
public:
    KpMTbEnv();
    virtual ~KpMTbEnv();

    // 1 when the folders are known: from the first reference path that
    // holds "\KPTXT\", else "\LIB\", else "\ARX\" (in any case), the root
    // being the path up to that backslash in the path's own case.
    int FindRootPath(CString referencePath);
    // The style file, the class file and the template drawing; "" when the
    // folders cannot be found.
    CString GetStyleFilePath(CString referencePath);
    CString GetClassFilePath(CString referencePath);
    CString GetTempletFilePath(CString referencePath);

    // The SHX fonts of the host program's Fonts folder, once.
    int LoadShxFonts();
    // The SHX fonts of a folder ("...\Fonts\"): unifonts and big fonts by
    // their first line; a file that cannot be opened counts as a big font.
    int LoadShxFontsFrom(CString fontsFolder);
    // The Fonts folder beside the running host program.
    static CString HostFontsFolder();

    void LoadBlockClasses(CString referencePath, int force);

    // A copy of the template into the list (which must not be the template).
    int GetTecParamTemplet(KpStMTCmbParamArray& list);
    // The built-in template with the given pairs merged in: a pair of a type
    // it has replaces it (an empty one removes it), another is appended.
    int UpdateTecParamTemplet(KpStMTCmbParamArray& given);

    CStringArray unifonts;                      // SHX files whose first line holds "unifont"
    CStringArray bigfonts;                      // SHX files whose first line holds "bigfont", or unreadable
    CArray<int, int> windowsCharSets;           // per Windows font of the style dialog
    CArray<int, int> windowsPitchFamilies;      // per Windows font of the style dialog
    CStringArray windowsFaces;                  // the Windows fonts the style dialog offers
    int currentCharSet = 134;                   // character set of the chosen Windows font
    int currentPitchFamily = 100;               // pitch and family of the chosen Windows font
    KpMTbBlockClasses blockClasses;             // the template-block registry
    CString rootFolder;                         // the suite's root, with a final backslash
    CString libraryFolder;                      // root + "Lib\"
    CString textFolder;                         // root + "KpTxt\"
    CString programFolder;                      // root + "Arx\"
    KpStMTb* editedStyle = nullptr;             // the style of the open style dialog
    KpStMTCmbParamArray tecParamTemplet;        // the technical-parameter template
};

// The library's one environment, made when the library is loaded.
KpMTbEnv& TheMTbEnv();
