// KpLayerSetup: how the modules that draw obtain their layers. A caller
// names a layer meaning ("电气-标注"), optionally with a main and a sub
// class, or a block name; the layer standard (and for a block first the
// block-to-layer map) gives the layer's name, colour, linetype and
// lineweight, and the layer is found in the drawing or created there, and
// made current on request. The host variable USERI1 chooses the language of
// the layer name: 1 takes the second name.
//
// Every call reads the files again, so an edited standard takes effect at
// the next call. The root folder ends with a backslash.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbObjectId.h"
#include "KpStBlockLayerArray.h"
#include "KpStLayerArray.h"
#include "KpStLayerParam.h"
#include "strata_export.h"

class OdDbDatabase;

class STRATA_API KpLayerSetup {
public:
    // USERI1, as a 16-bit integer of the host.
    static void SetLanguage(int language);
    static int GetLanguage();

    // The first record of the meaning (and classes, where given); 1 when found.
    static int GetLayerParam(KpStLayerParam& record, CString rootPath, CString mean, CString mainClass,
                             CString subClass);
    // The record's layer name in the language of USERI1; the output is
    // untouched when there is no record.
    static int GetLayerName(CString& layerName, CString rootPath, CString mean, CString mainClass,
                            CString subClass);
    // The records of a class, with the standard's template name.
    static int GetLayerClass(KpStLayerArray& records, CString rootPath, CString mainClass, CString subClass);
    // Their layer names: the second ones for any USERI1 other than 0.
    static int GetLayerClassName(CStringArray& layerNames, CString rootPath, CString mainClass, CString subClass);
    // The record of the meaning that the block-to-layer map gives the block;
    // the map's empty prefix covers blocks that no other entry matches.
    static int GetBlockLayerParam(KpStLayerParam& record, CString rootPath, CString blockName);

    // The layer of the meaning in the drawing, created from its record when
    // missing (an existing layer is used as it is). 1 when the layer is
    // there; with makeCurrent set it is then the current layer (CLAYER).
    static int GetLayerId(OdDbObjectId& layerId, CString rootPath, CString mean, CString mainClass,
                          CString subClass, OdDbDatabase* db, int makeCurrent);
    // The same for the meaning and classes of a record (looked up again).
    static int GetLayerId(OdDbObjectId& layerId, CString rootPath, KpStLayerParam& record, OdDbDatabase* db,
                          int makeCurrent);
    static OdDbObjectId GetLayerId(CString rootPath, CString mean, CString mainClass, CString subClass,
                                   OdDbDatabase* db, int makeCurrent);
    static OdDbObjectId GetLayerId(CString rootPath, KpStLayerParam& record, OdDbDatabase* db, int makeCurrent);

    // The standard and the block-to-layer map read once, for a caller that
    // looks many layers up from the same files; 1 when the standard could be
    // used (an unusable one is said as at every lookup).
    static int LoadLayerStandard(KpStLayerArray& standard, KpStBlockLayerArray& blockMap, CString rootPath);
    // The layer of a record already found, in the drawing or created there,
    // as GetLayerId gives it, named in the language given (1: the second
    // name) rather than USERI1's.
    static int GetRecordLayerId(OdDbObjectId& layerId, const KpStLayerParam& record, int language,
                                OdDbDatabase* db, int makeCurrent);

    // The layer of a block, by the map's entry with the longest prefix of
    // the block name (an empty prefix never gives a layer).
    static int GetBlockLayerId(OdDbObjectId& layerId, CString rootPath, CString blockName, OdDbDatabase* db,
                               int makeCurrent);
    static OdDbObjectId GetBlockLayerId(CString rootPath, CString blockName, OdDbDatabase* db, int makeCurrent);
    // The block's layer name, and its layer; 1 only when both were had. When
    // only the name was, the output holds it and the result is 0.
    static int GetBlockLayerName(CString& layerName, CString rootPath, CString blockName, OdDbDatabase* db,
                                 int makeCurrent);

private:
    KpLayerSetup() = delete;
};
