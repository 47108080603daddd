// The template-block registry; see KpMTbBlockClasses.h.
#include "KpMTbBlockClasses.h"

#include "KpBlock.h"
#include "KpGlb.h"
#include "KpMTbEnv.h"
#include "KpStr.h"
#include "equiplist_shared/TableTexts.h"
#include "sds.h"

namespace {

struct KindInfo {
    const char* word;          // the kind word of the class file
    const char* defaultBlock;  // the block a kind missing from the file stands for
};

const KindInfo kKinds[KpMTbBlockClasses::kKindCount] = {
    {"明细表头(上排)", "MXT2"},  {"明细表头(下排)", "MXTB2"}, {"明细表", "BTMXB1"},
    {"材料表头(上排)", "BTET1"}, {"材料表头(下排)", "BTETB1"}, {"材料表", "BTE1"},
    {"电缆导线表头", "BTFT1"},   {"", "BTFB1"},               {"电缆导线表", "BTF1"},
};

// The bottom header of cable tables has a default block but no kind word,
// so no block is ever of its kind.
const int kKindWithoutWord = 7;

// The order in which a block of the template drawing is given its kind,
// and the order in which a chosen name finds its kind: the first test that
// holds wins.
const int kLoadOrder[] = {2, 5, 0, 3, 1, 4, 6, 8};
const int kChoiceOrder[] = {0, 1, 2, 3, 4, 5, 8, 6};

// A stem keeps at least this many characters: "AB12" is known as "AB".
const int kStemKeep = 2;

}  // namespace

KpMTbBlockClasses::KpMTbBlockClasses() = default;
KpMTbBlockClasses::~KpMTbBlockClasses() = default;

const char* KpMTbBlockClasses::KindWord(int kind) {
    return kind >= 0 && kind < kKindCount ? kKinds[kind].word : "";
}

const char* KpMTbBlockClasses::DefaultBlockName(int kind) {
    return kind >= 0 && kind < kKindCount ? kKinds[kind].defaultBlock : "";
}

CString KpMTbBlockClasses::StemOf(CString blockName) {
    blockName.Trim();
    return StripTrailingDigits(blockName, kStemKeep);
}

void KpMTbBlockClasses::Clear() {
    for (int k = 0; k < kKindCount; ++k) {
        classStems[k].RemoveAll();
        templetBlocks[k].RemoveAll();
        curBlockName[k].Empty();
    }
    blockTexts.RemoveAll();
    blockNames.RemoveAll();
}

void KpMTbBlockClasses::ReadClassFile(CString path, int force) {
    if (!force)
        for (int k = 0; k < kKindCount; ++k)
            if (classStems[k].GetSize() > 0) return;
    Clear();
    CStdioFile in;
    if (path.IsEmpty() || !in.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) return;
    try {
        CString line;
        while (in.ReadString(line)) {
            line.Trim();
            const int colon = line.Find(':');
            if (colon <= 0) continue;
            CString word = line.Left(colon);
            CString name = line.Mid(colon + 1);
            word.Trim();
            name.Trim();
            if (word.IsEmpty() || name.IsEmpty()) continue;
            for (int k = 0; k < kKindCount; ++k)
                if (k != kKindWithoutWord && word == kKinds[k].word) classStems[k].Add(StemOf(name));
        }
    } catch (CException* e) {  // a read error ends the file where it is
        e->Delete();
    }
    // A kind the file does not name keeps its default block's stem, so that
    // its blocks are still recognised.
    for (int k = 0; k < kKindCount; ++k)
        if (classStems[k].GetSize() == 0) classStems[k].Add(StemOf(kKinds[k].defaultBlock));
}

int KpMTbBlockClasses::IsOfKind(int kind, CString blockName) const {
    if (kind < 0 || kind >= kKindCount || kind == kKindWithoutWord) return 0;
    const CString stem = StemOf(blockName);
    if (stem.IsEmpty()) return 0;
    return KpStr::FindStrInStrArr(classStems[kind], stem, 0) >= 0 ? 1 : 0;
}

int KpMTbBlockClasses::LoadTempletBlocks(OdDbDatabase* templateDb) {
    if (!templateDb) {
        sds_printf("\n模板库文件不存在!\n");
        return 0;
    }
    TheMTbEnv().LoadBlockClasses(KpGlb::TransToCStr(templateDb->getFilename()), 0);
    CStringArray names, comments;
    if (KpBlock::GetBlocksNameFromDb(names, comments, templateDb, "") != eOk) return 0;
    // A second load replaces the first: the lists name each block once.
    for (int k = 0; k < kKindCount; ++k) templetBlocks[k].RemoveAll();
    blockTexts.RemoveAll();
    blockNames.RemoveAll();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const CString comment = i < comments.GetSize() ? comments[i] : CString();
        const CString text = comment.IsEmpty() ? names[i] : names[i] + "(" + comment + ")";
        for (int kind : kLoadOrder) {
            if (!IsOfKind(kind, names[i])) continue;
            templetBlocks[kind].Add(names[i]);
            blockTexts.SetAt(names[i], text);
            blockNames.SetAt(text, names[i]);
            break;
        }
    }
    for (int k = 0; k < kKindCount; ++k)
        curBlockName[k] = templetBlocks[k].GetSize() > 0 ? templetBlocks[k][0] : CString(kKinds[k].defaultBlock);
    return (int)blockTexts.GetCount();
}

void KpMTbBlockClasses::SetCurBlockName(CString blockName) {
    for (int kind : kChoiceOrder) {
        if (!IsOfKind(kind, blockName)) continue;
        curBlockName[kind] = blockName;
        return;
    }
}

int KpMTbBlockClasses::KindOf(int styleType, int use, int direction) {
    if (use < 0 || use > 2) return -1;
    if (styleType == 0) return 3 * use + 2;
    if (styleType == 1 && direction == 1) return 3 * use;
    if (styleType == 1 && direction == 0) return 3 * use + 1;
    return -1;
}

CString KpMTbBlockClasses::GetDefBlockName(int styleType, int use, int direction) const {
    const int kind = KindOf(styleType, use, direction);
    if (kind < 0) return CString();
    // Before any load the kind's default block stands for it.
    return curBlockName[kind].IsEmpty() ? CString(kKinds[kind].defaultBlock) : curBlockName[kind];
}

int KpMTbBlockClasses::GetTempletBlocks(CStringArray& blocks, int styleType, int use, int direction) const {
    blocks.RemoveAll();
    const int kind = KindOf(styleType, use, direction);
    if (kind < 0) return 0;
    blocks.Append(templetBlocks[kind]);
    return (int)blocks.GetSize();
}

int KpMTbBlockClasses::MapBlockNames(CStringArray& out, const CStringArray& names, const CMapStringToString& map) {
    out.RemoveAll();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString mapped;
        if (map.Lookup(names[i], mapped)) out.Add(mapped);
    }
    return (int)out.GetSize();
}
