// The Chinese-English names; see ChineseEnglishNames.h.
#include "luxplan/common/ChineseEnglishNames.h"

#include <afxwin.h>

#include "KpStr.h"
#include "luxplan/common/LuxModuleGlobals.h"

// Reads Chinese-English name pairs from a text file of "name=translation" lines and uses them to
// put a text into English. This overload reads the module's own list.
void LoadChineseEnglishNames(NamePairArray& pairs) {
    LoadChineseEnglishNames(pairs, LuxGlobals().txtPath + "照度灯具中英文对照.txt");
}

void LoadChineseEnglishNames(NamePairArray& pairs, const CString& file) {
    CStdioFile in;
    // The old pairs are cleared after the file has opened, so a failed open leaves them in place.
    if (!in.Open(file, CFile::modeRead | CFile::typeText)) return;
    pairs.RemoveAll();
    CStringArray lines;
    CString line;
    while (in.ReadString(line)) {
        // A CR LF file read where text mode keeps the CR.
        if (!line.IsEmpty() && line[line.GetLength() - 1] == '\r') line.Truncate(line.GetLength() - 1);
        lines.Add(line);
    }
    in.Close();
    for (int i = 0; i < (int)lines.GetSize(); ++i) {
        // The first equals sign divides the line: "a=b=c" gives "a" and "b=c". Lines without one
        // are skipped.
        const int equals = lines[i].Find('=');
        if (equals < 0) continue;
        pairs.Add(sBlockLayer(lines[i].Left(equals), lines[i].Mid(equals + 1)));
    }
}

int TranslateToEnglish(CString& text, const NamePairArray& pairs) {
    if (pairs.IsEmpty() || text.IsEmpty()) return 0;
    for (int i = 0; i < (int)pairs.GetSize(); ++i) {
        // Each pair starts from the original text, so replacements don't add up; a text needing
        // two pairs stays unchanged and gives 0.
        CString copy = text;
        copy.Replace(pairs[i].BlockPrefix, pairs[i].LayerMean);
        if (!KpStr::IfHasChinese(copy)) {
            text = copy;
            return 1;
        }
    }
    return 0;
}
