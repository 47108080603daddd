// KpMTbBlockClasses: the registry of the template blocks by kind. The nine
// kinds are the header filled downward, the header filled upward and the
// whole table, for each table use (equipment, material, cable). A block
// belongs to a kind by its name: the class file "Blockm_libfileclass.txt"
// lists, per kind word, block names whose stems (the name without its
// trailing digits) mark the kind.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbDatabase.h"

class KpMTbBlockClasses {
public:
    static const int kKindCount = 9;

    KpMTbBlockClasses();
    virtual ~KpMTbBlockClasses();

    // Reads the class file unless stems are known already and force is 0.
    // A missing file leaves the stems empty: no name is then recognised.
    void ReadClassFile(CString path, int force);
    // The template drawing's blocks sorted into their kinds, with their
    // display texts ("name" or "name(comment)"); the lists of an earlier
    // load are replaced. The number of blocks recorded.
    int LoadTempletBlocks(OdDbDatabase* templateDb);
    // 1 when the name is of that kind (kind 7 has no name test).
    int IsOfKind(int kind, CString blockName) const;
    void SetCurBlockName(CString blockName);
    // The current block name, or the template blocks, of the kind that a
    // style type, table use and fill direction select.
    CString GetDefBlockName(int styleType, int use, int direction) const;
    int GetTempletBlocks(CStringArray& blocks, int styleType, int use, int direction) const;
    static int MapBlockNames(CStringArray& out, const CStringArray& names, const CMapStringToString& map);
    void Clear();

    // The kind a style type, use and direction select, -1 for none.
    static int KindOf(int styleType, int use, int direction);
    // The kind word of the class file ("" for kind 7) and the default block.
    static const char* KindWord(int kind);
    static const char* DefaultBlockName(int kind);
    // The stem a name is known by: the same rule for the names of the class
    // file and for the names tested, so that both sides agree.
    static CString StemOf(CString blockName);

    CStringArray classStems[kKindCount];     // name stems per kind, from the class file
    CStringArray templetBlocks[kKindCount];  // the template drawing's blocks per kind, in table order
    CString curBlockName[kKindCount];        // the block a new style of the kind takes
    CMapStringToString blockTexts;           // block name -> display text
    CMapStringToString blockNames;           // display text -> block name
};
