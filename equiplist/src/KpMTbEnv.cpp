// The library's environment; see KpMTbEnv.h.
#include "KpMTbEnv.h"

#include <windows.h>

#include "LibraryMessages.h"

namespace {

// Where the root ends in a reference path, tried in this order.
const char* const kFolderWords[] = {"\\KPTXT\\", "\\LIB\\", "\\ARX\\"};

// A read error leaves opened true, so the caller judges whatever text was read; only a failed open
// clears it.
CString firstLineOf(const CString& path, bool& opened) {
    CStdioFile in;
    opened = in.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText) != FALSE;
    CString line;
    if (!opened) return line;
    try {
        in.ReadString(line);
    } catch (CException* e) {
        e->Delete();
    }
    return line;
}

}  // namespace

KpMTbEnv::KpMTbEnv() {
    tecParamTemplet.SetCmbParam(KpStMTCmbParamArray::BuiltInTemplet());
    LoadShxFonts();
}

KpMTbEnv::~KpMTbEnv() = default;

int KpMTbEnv::FindRootPath(CString referencePath) {
    if (!rootFolder.IsEmpty()) return 1;
    CString upper = referencePath;
    upper.MakeUpper();
    int at = -1;
    // The order of the words decides, not their place in the path: "C:\ARX\kp\KPTXT\a.ini" gives
    // the root "C:\ARX\kp\".
    for (const char* word : kFolderWords) {
        at = upper.Find(word);
        if (at >= 0) break;
    }
    // A failure stores nothing, so a later call with a better path can still succeed.
    if (referencePath.IsEmpty() || at < 0) {
        CString message;
        message.Format("从参考文件:%s\n中找不到软件安装目录!", referencePath.GetString());
        equiplist::ShowMessage(message);
        return 0;
    }
    // The position found in the upper-case copy cuts the original: in "D:\Suite\Lib\Table.dwg" it
    // is 8, and Left(9) keeps "D:\Suite\".
    rootFolder = referencePath.Left(at + 1);
    libraryFolder = rootFolder + "Lib\\";
    textFolder = rootFolder + "KpTxt\\";
    programFolder = rootFolder + "Arx\\";
    return 1;
}

CString KpMTbEnv::GetStyleFilePath(CString referencePath) {
    // FindRootPath must run first, since it fills textFolder.
    return FindRootPath(referencePath) ? textFolder + "KpMtbStyle.ini" : CString();
}

CString KpMTbEnv::GetClassFilePath(CString referencePath) {
    return FindRootPath(referencePath) ? textFolder + "Blockm_libfileclass.txt" : CString();
}

CString KpMTbEnv::GetTempletFilePath(CString referencePath) {
    return FindRootPath(referencePath) ? libraryFolder + "Table.dwg" : CString();
}

CString KpMTbEnv::HostFontsFolder() {
    // The host program itself: its fonts sit in "Fonts" beside it.
    char program[MAX_PATH + 1] = "";
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    CString path = program;
    // "C:\Cad\host.exe" becomes "C:\Cad\Fonts\".
    return path.Left(path.ReverseFind('\\') + 1) + "Fonts\\";
}

int KpMTbEnv::LoadShxFonts() {
    // Only unifonts is tested, so a folder that gave none is scanned again at the next call.
    if (unifonts.GetSize() > 0) return 1;
    return LoadShxFontsFrom(HostFontsFolder());
}

int KpMTbEnv::LoadShxFontsFrom(CString fontsFolder) {
    unifonts.RemoveAll();
    bigfonts.RemoveAll();
    CFileFind finder;
    BOOL more = finder.FindFile(fontsFolder + "*.shx");
    while (more) {
        // FindNextFile must come before the file's details are read, and it returns FALSE on the
        // last file, which is still handled in this pass.
        more = finder.FindNextFile();
        if (finder.IsDirectory()) continue;
        const CString name = finder.GetFileName();
        CString extension = name.Right(4);
        extension.MakeLower();
        if (name.GetLength() <= 4 || extension != ".shx") continue;
        bool opened = false;
        const CString line = firstLineOf(finder.GetFilePath(), opened);
        // "bigfont" is tested first and wins if both words occur; a file with neither goes into no
        // list.
        if (!opened || line.Find("bigfont") >= 0) bigfonts.Add(name);
        else if (line.Find("unifont") >= 0) unifonts.Add(name);
    }
    return 1;
}

void KpMTbEnv::LoadBlockClasses(CString referencePath, int force) {
    // Without a root the path is empty, and a forced read then clears the stems and block lists.
    blockClasses.ReadClassFile(GetClassFilePath(referencePath), force);
}

int KpMTbEnv::GetTecParamTemplet(KpStMTCmbParamArray& list) {
    // Emptying the list would otherwise empty the template before it is copied.
    if (&list == &tecParamTemplet) AfxThrowInvalidArgException();
    list.RemoveAll();
    list.Append(tecParamTemplet);
    return (int)list.GetSize();
}

int KpMTbEnv::UpdateTecParamTemplet(KpStMTCmbParamArray& given) { return tecParamTemplet.SetBuiltInMerged(given); }

KpMTbEnv& TheMTbEnv() {
    // Constructed at the first call, which also scans the host's fonts folder; later calls return
    // the same object.
    static KpMTbEnv environment;
    return environment;
}
