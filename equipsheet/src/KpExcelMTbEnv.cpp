// The Excel table library's environment; see KpExcelMTbEnv.h.
#include "KpExcelMTbEnv.h"

#include <afxwin.h>

namespace {

// Where the root ends in a reference path, tried in this order.
const char* const kFolderWords[] = {"\\KPTXT\\", "\\ARX\\"};

}  // namespace

int KpExcelMTbEnv::FindRootPath(CString referencePath) {
    // The first root found is kept, and later paths are not looked at.
    if (!rootFolder.IsEmpty()) return 1;
    CString upper = referencePath;
    upper.MakeUpper();
    int at = -1;
    for (const char* word : kFolderWords) {
        at = referencePath.IsEmpty() ? -1 : upper.Find(word);
        if (at >= 0) break;
    }
    if (at < 0) {
        CString message;
        message.Format("从参考文件:%s\n中找不到软件安装目录!", referencePath.GetString());
        AfxMessageBox(message, MB_OK);
        return 0;
    }
    // For "D:\Suite\KpTxt\equipsheet.ini" at is 8, so Left(9) gives "D:\Suite\" with its
    // backslash.
    rootFolder = referencePath.Left(at + 1);
    textFolder = rootFolder + "KpTxt\\";
    programFolder = rootFolder + "Arx\\";
    return 1;
}

CString KpExcelMTbEnv::GetStyleFilePath(CString referencePath) {
    return FindRootPath(referencePath) ? textFolder + "equipsheet.ini" : CString();
}

int KpExcelMTbEnv::GetTecParamTemplet(KpStExcelMTCmbParamArray& list) {
    // Checked before RemoveAll, which would otherwise empty the template itself.
    if (&list == &tecParamTemplet) AfxThrowInvalidArgException();
    list.RemoveAll();
    list.Append(tecParamTemplet);
    return (int)list.GetSize();
}

int KpExcelMTbEnv::UpdateTecParamTemplet(KpStExcelMTCmbParamArray& given) {
    // Merges into the built-in pairs, not into the previous template, so pairs from an earlier
    // update are lost unless given again.
    const int count = tecParamTemplet.SetBuiltInMerged(given);
    equipTypes.RemoveAll();
    for (INT_PTR i = 0; i < tecParamTemplet.GetSize(); ++i) equipTypes.Add(tecParamTemplet[i].type);
    return count;
}

KpExcelMTbEnv& TheExcelMTbEnv() {
    // Created at the first call, so other static objects may use it while they are being
    // constructed.
    static KpExcelMTbEnv env;
    return env;
}
