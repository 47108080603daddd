// KpStBlockLayerArray: the block-to-layer map "BlockLayerSetup.txt", which
// puts the blocks the modules insert on standard layers by the start of
// their names. Each line pairs a block-name prefix with a layer meaning of
// the layer standard: "LH|电气-照明系统-元件". sBlockLayer is one entry.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "strata_export.h"

struct STRATA_API sBlockLayer {
    sBlockLayer() = default;
    sBlockLayer(const CString& prefix, const CString& mean) : BlockPrefix(prefix), LayerMean(mean) {}
    sBlockLayer(const sBlockLayer& other) = default;
    sBlockLayer& operator=(const sBlockLayer& other) = default;
    bool operator==(const sBlockLayer& other) const {
        return BlockPrefix == other.BlockPrefix && LayerMean == other.LayerMean;
    }

    CString BlockPrefix;    // the start of the block names it covers; may be empty
    CString LayerMean;      // the layer meaning of the layer standard
};

class STRATA_API KpStBlockLayerArray {
public:
    KpStBlockLayerArray() = default;
    KpStBlockLayerArray(const KpStBlockLayerArray& other);
    virtual ~KpStBlockLayerArray();

    // Both print "打开 %s 文件失败!" on the command line and give 0 when the
    // file cannot be read or written; the map, and a file already there,
    // stay as they were.
    int LoadAllData(CString path);
    int SaveAllData(CString path);

    // The editing operations work on the last entry with exactly that prefix.
    int FindBlockLayerPos(CString prefix);
    CString FindBlockLayer(CString prefix);
    void SetBlockLayer(CString prefix, CString mean);
    void RemoveBlockLayer(CString prefix);

    // The entry for a block name: among the entries whose prefix starts the
    // name, the one with the longest prefix (the first of equally long
    // ones). An empty prefix is the shortest of all, taken only with
    // useEmptyPrefix set and only when nothing else matches. -1 / "" when
    // no entry fits.
    int MatchBlockLayerPos(CString blockName, int useEmptyPrefix) const;
    CString MatchBlockLayer(CString blockName, int useEmptyPrefix) const;

    int operator==(const KpStBlockLayerArray& other) const;
    int operator!=(const KpStBlockLayerArray& other) const;
    KpStBlockLayerArray& operator=(const KpStBlockLayerArray& other);

    CArray<sBlockLayer, const sBlockLayer&> BlockLayerArray;  // entries in file order
};
