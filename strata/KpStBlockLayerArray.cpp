// KpStBlockLayerArray: reading, editing and writing the block-to-layer map,
// and choosing the entry for a block name.
//
// Both lookups of a block's layer (its standard record, and the layer made
// from it) choose the entry here, by one rule: the longest prefix wins.
// They once chose differently (the last match for the record, the longest
// for the layer), so that with "AB" then "A" a block "ABC" was given the
// name of one layer and the id of another.
#include "KpStBlockLayerArray.h"

#include <vector>

#include <sds.h>

#include "KpStr.h"
#include "text_file.h"

namespace {

void reportFileFailure(const CString& path) {
    sds_printf("\n打开 %s 文件失败!", (LPCSTR)path);
}

}  // namespace

KpStBlockLayerArray::KpStBlockLayerArray(const KpStBlockLayerArray& other) {
    *this = other;
}

KpStBlockLayerArray::~KpStBlockLayerArray() = default;

int KpStBlockLayerArray::LoadAllData(CString path) {
    std::vector<CString> lines;
    if (!strata::readTextLines(path, lines)) {
        reportFileFailure(path);
        return 0;
    }
    BlockLayerArray.RemoveAll();
    for (const CString& line : lines) {
        CStringArray pieces;
        if (KpStr::SplitStrBySymbol(pieces, line, "|") == 2) BlockLayerArray.Add(sBlockLayer(pieces[0], pieces[1]));
    }
    return 1;
}

int KpStBlockLayerArray::SaveAllData(CString path) {
    std::vector<CString> lines;
    for (int i = 0; i < (int)BlockLayerArray.GetSize(); ++i)
        lines.push_back(BlockLayerArray[i].BlockPrefix + "|" + BlockLayerArray[i].LayerMean);
    if (!strata::replaceTextFile(path, lines)) {
        reportFileFailure(path);
        return 0;
    }
    return 1;
}

int KpStBlockLayerArray::FindBlockLayerPos(CString prefix) {
    for (int i = (int)BlockLayerArray.GetSize() - 1; i >= 0; --i)
        if (BlockLayerArray[i].BlockPrefix == prefix) return i;
    return -1;
}

CString KpStBlockLayerArray::FindBlockLayer(CString prefix) {
    int at = FindBlockLayerPos(prefix);
    return at < 0 ? CString() : BlockLayerArray[at].LayerMean;
}

void KpStBlockLayerArray::SetBlockLayer(CString prefix, CString mean) {
    int at = FindBlockLayerPos(prefix);
    if (at < 0) {
        BlockLayerArray.Add(sBlockLayer(prefix, mean));
        return;
    }
    BlockLayerArray[at] = sBlockLayer(prefix, mean);
}

void KpStBlockLayerArray::RemoveBlockLayer(CString prefix) {
    int at = FindBlockLayerPos(prefix);
    if (at >= 0) BlockLayerArray.RemoveAt(at);
}

int KpStBlockLayerArray::MatchBlockLayerPos(CString blockName, int useEmptyPrefix) const {
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < (int)BlockLayerArray.GetSize(); ++i) {
        const CString& prefix = BlockLayerArray[i].BlockPrefix;
        if (prefix.IsEmpty()) {
            if (!useEmptyPrefix) continue;
        } else if (blockName.Find(prefix) != 0) {
            // Find steps by whole characters: a prefix never matches half
            // of a double-byte character at the end.
            continue;
        }
        if (prefix.GetLength() > bestLength) {
            best = i;
            bestLength = prefix.GetLength();
        }
    }
    return best;
}

CString KpStBlockLayerArray::MatchBlockLayer(CString blockName, int useEmptyPrefix) const {
    int at = MatchBlockLayerPos(blockName, useEmptyPrefix);
    return at < 0 ? CString() : BlockLayerArray[at].LayerMean;
}

int KpStBlockLayerArray::operator==(const KpStBlockLayerArray& other) const {
    if (BlockLayerArray.GetSize() != other.BlockLayerArray.GetSize()) return 0;
    for (int i = 0; i < (int)BlockLayerArray.GetSize(); ++i)
        if (!(BlockLayerArray[i] == other.BlockLayerArray[i])) return 0;
    return 1;
}

int KpStBlockLayerArray::operator!=(const KpStBlockLayerArray& other) const {
    return !(*this == other);
}

KpStBlockLayerArray& KpStBlockLayerArray::operator=(const KpStBlockLayerArray& other) {
    if (this == &other) return *this;
    BlockLayerArray.RemoveAll();
    for (int i = 0; i < (int)other.BlockLayerArray.GetSize(); ++i) BlockLayerArray.Add(other.BlockLayerArray[i]);
    return *this;
}
