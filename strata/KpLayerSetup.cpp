// KpLayerSetup: the layer of a meaning or of a block, read from the layer
// standard and the block-to-layer map at every call, and created in the
// drawing when it is missing.
//
// Decisions of this library beyond the standard's own rules:
// - a standard that is missing or lacks its header line is said so on the
//   command line, since every lookup then fails and the modules fall back
//   to the current layer without a word;
// - a record's colour is limited to 1..255 on a new layer: 0 (ByBlock) and
//   256 (ByLayer) are colours of entities, which a layer cannot have;
// - a layer name that the drawing cannot hold ("/", ":" ...) is refused,
//   never altered: no layer and the result 0;
// - the message about an unusable standard is said once per command, since
//   modules look a layer up for every entity they draw;
// - a lineweight that is not one of the drawing's standard weights becomes
//   the standard weight below it (the default below the smallest), with a
//   message, since a layer with any other weight makes the drawing invalid.
#include "KpLayerSetup.h"

#include <set>
#include <string>
#include <vector>

#include <sds.h>
#include <odre.h>

#include "DbDatabase.h"
#include "DbLayerTable.h"
#include "DbLinetypeTable.h"
#include "KpStBlockLayerArray.h"
#include "linetype_file.h"
#include "text_file.h"

namespace {

const char kStandardFile[] = "KpTxt\\KpgjSetLayer.txt";
const char kBlockMapFile[] = "KpTxt\\BlockLayerSetup.txt";
const char* const kLinetypeFiles[] = {"zwcadiso.lin", "QMX.lin"};

// Prints a message unless the same one was printed in the same command.
void sayOncePerCommand(const CString& text) {
    static long command = -1;
    static std::set<std::string> said;
    const long now = odreCommandNumber();
    if (now != command) {
        command = now;
        said.clear();
    }
    if (!said.insert(text.str()).second) return;
    sds_printf("%s", (LPCSTR)text);
}

// Reads the standard below the root; a file that cannot be used leaves the
// array empty and is reported.
int loadStandard(KpStLayerArray& standard, const CString& rootPath) {
    const CString path = rootPath + kStandardFile;
    if (standard.LoadAllDataFile(path)) return 1;
    std::vector<CString> lines;
    CString text;
    if (!strata::readTextLines(path, lines)) text.Format("\n打开 %s 文件失败!", (LPCSTR)path);
    else text.Format("\n%s 不是图层标准文件, 首行应为 \"%s\"!", (LPCSTR)path, (LPCSTR)standard.HeadText);
    sayOncePerCommand(text);
    return 0;
}

// The standard lineweights a layer can have, in hundredths of a millimetre.
const int kStandardWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// The record's weight when it is a standard one or the default (-3), else
// the standard weight below it, or the default below the smallest.
OdDb::LineWeight layerWeight(const CString& layerName, int weight) {
    if (weight == OdDb::kLnWtByLwDefault) return OdDb::kLnWtByLwDefault;
    int below = OdDb::kLnWtByLwDefault;
    for (int standard : kStandardWeights) {
        if (standard == weight) return (OdDb::LineWeight)weight;
        if (standard < weight) below = standard;
    }
    CString used;
    if (below == OdDb::kLnWtByLwDefault) used = "缺省线宽";
    else used.Format("%d", below);
    sds_printf("\n图层 %s 的线宽 %d 不是标准线宽, 改用 %s。", (LPCSTR)layerName, weight, (LPCSTR)used);
    return (OdDb::LineWeight)below;
}

CString nameInLanguage(const KpStLayerParam& record) {
    return KpLayerSetup::GetLanguage() == 1 ? record.LayerName2 : record.LayerName;
}

int layerColor(int colorIndex) {
    if (colorIndex < 1) return 1;
    if (colorIndex > 255) return 255;
    return colorIndex;
}

// Loads the linetype from each file that defines it: the host's file, then
// the suite's own. A linetype the drawing has already stays as it is.
void loadLinetype(OdDbDatabase* db, const CString& lineType) {
    for (const char* file : kLinetypeFiles) {
        CString found;
        if (strata::LinetypeInFile(lineType, file, &found))
            db->loadLineTypeFile(OdString((LPCSTR)lineType), OdString((LPCSTR)found), OdDb::kDltIgnore);
    }
}

OdDbObjectId createLayer(OdDbDatabase* db, OdDbLayerTable* table, const CString& name,
                         const KpStLayerParam& record) {
    loadLinetype(db, record.LineType);

    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString((LPCSTR)name));
    layer->setIsFrozen(false);
    layer->setIsOff(false);
    layer->setVPDFLT(false);
    layer->setIsLocked(false);
    layer->setColorIndex((OdUInt16)layerColor(record.ColorIndex));
    layer->setLineWeight(layerWeight(name, record.LineWeight));

    OdDbObjectPtr object;
    OdDbObjectId linetypeId;
    if (db->getLinetypeTableId().openObject(object, OdDb::kForRead) == eOk && !object.isNull()) {
        OdDbLinetypeTablePtr linetypes = object;
        linetypeId = linetypes->getAt(OdString((LPCSTR)record.LineType));
        if (linetypeId.isNull()) linetypeId = linetypes->getAt(OdString("CONTINUOUS"));
    }
    layer->setLinetypeObjectId(linetypeId);

    OdDbObjectId id = table->add(layer);
    if (!id.isNull()) odreCloseIt(0, db, table, layer.get());
    return id;
}

}  // namespace

void KpLayerSetup::SetLanguage(int language) {
    sds_resbuf value;
    value.rbnext = nullptr;
    value.restype = RTSHORT;
    value.resval.rint = (short)language;
    sds_setvar("USERI1", &value);
}

int KpLayerSetup::GetLanguage() {
    sds_resbuf value;
    value.rbnext = nullptr;
    value.restype = RTSHORT;
    value.resval.rint = 0;
    if (sds_getvar("USERI1", &value) != RTNORM || value.restype != RTSHORT) return 0;
    return value.resval.rint;
}

int KpLayerSetup::GetLayerParam(KpStLayerParam& record, CString rootPath, CString mean, CString mainClass,
                                CString subClass) {
    KpStLayerArray standard;
    loadStandard(standard, rootPath);
    if (mean.IsEmpty()) return 0;
    return standard.GetLayerParam(record, mean, mainClass, subClass);
}

int KpLayerSetup::GetLayerName(CString& layerName, CString rootPath, CString mean, CString mainClass,
                               CString subClass) {
    KpStLayerParam record;
    if (!GetLayerParam(record, rootPath, mean, mainClass, subClass)) return 0;
    layerName = nameInLanguage(record);
    return 1;
}

int KpLayerSetup::GetLayerClass(KpStLayerArray& records, CString rootPath, CString mainClass, CString subClass) {
    KpStLayerArray standard;
    if (!loadStandard(standard, rootPath)) return 0;
    records.TemplateName = standard.TemplateName;
    return standard.GetLayerClass(records, mainClass, subClass);
}

int KpLayerSetup::GetLayerClassName(CStringArray& layerNames, CString rootPath, CString mainClass,
                                    CString subClass) {
    KpStLayerArray records;
    if (!GetLayerClass(records, rootPath, mainClass, subClass)) return 0;
    const int language = GetLanguage();
    layerNames.RemoveAll();
    for (int i = 0; i < (int)records.LayerArray.GetSize(); ++i)
        layerNames.Add(language != 0 ? records.LayerArray[i]->LayerName2 : records.LayerArray[i]->LayerName);
    return 1;
}

int KpLayerSetup::GetBlockLayerParam(KpStLayerParam& record, CString rootPath, CString blockName) {
    KpStBlockLayerArray map;
    map.LoadAllData(rootPath + kBlockMapFile);
    return GetLayerParam(record, rootPath, map.MatchBlockLayer(blockName, 1), "", "");
}

int KpLayerSetup::GetLayerId(OdDbObjectId& layerId, CString rootPath, CString mean, CString mainClass,
                             CString subClass, OdDbDatabase* db, int makeCurrent) {
    layerId = OdDbObjectId();
    KpStLayerParam record;
    if (!GetLayerParam(record, rootPath, mean, mainClass, subClass)) return 0;
    return GetRecordLayerId(layerId, record, GetLanguage(), db, makeCurrent);
}

int KpLayerSetup::LoadLayerStandard(KpStLayerArray& standard, KpStBlockLayerArray& blockMap, CString rootPath) {
    blockMap.LoadAllData(rootPath + kBlockMapFile);
    return loadStandard(standard, rootPath);
}

int KpLayerSetup::GetRecordLayerId(OdDbObjectId& layerId, const KpStLayerParam& record, int language,
                                   OdDbDatabase* db, int makeCurrent) {
    layerId = OdDbObjectId();
    if (!db) return 0;
    const CString name = language == 1 ? record.LayerName2 : record.LayerName;

    OdDbObjectId tableId = db->getLayerTableId();
    if (tableId.isNull() || !tableId.isValid()) return 0;
    OdDbObjectPtr object;
    if (tableId.openObject(object, OdDb::kForWrite) != eOk || object.isNull()) return 0;
    OdDbLayerTablePtr table = object;

    layerId = table->getAt(OdString((LPCSTR)name));
    if (layerId.isNull() && strata::IsValidSymbolName(name)) layerId = createLayer(db, table.get(), name, record);
    if (layerId.isNull()) return 0;

    if (makeCurrent) {
        sds_resbuf value;
        value.rbnext = nullptr;
        value.restype = RTSTR;
        value.resval.rstring = const_cast<char*>((LPCSTR)name);
        sds_setvar("CLAYER", &value);
    }
    return 1;
}

int KpLayerSetup::GetLayerId(OdDbObjectId& layerId, CString rootPath, KpStLayerParam& record, OdDbDatabase* db,
                             int makeCurrent) {
    return GetLayerId(layerId, rootPath, record.Mean, record.MainClass, record.SubClass, db, makeCurrent);
}

OdDbObjectId KpLayerSetup::GetLayerId(CString rootPath, CString mean, CString mainClass, CString subClass,
                                      OdDbDatabase* db, int makeCurrent) {
    OdDbObjectId id;
    GetLayerId(id, rootPath, mean, mainClass, subClass, db, makeCurrent);
    return id;
}

OdDbObjectId KpLayerSetup::GetLayerId(CString rootPath, KpStLayerParam& record, OdDbDatabase* db, int makeCurrent) {
    OdDbObjectId id;
    GetLayerId(id, rootPath, record, db, makeCurrent);
    return id;
}

int KpLayerSetup::GetBlockLayerId(OdDbObjectId& layerId, CString rootPath, CString blockName, OdDbDatabase* db,
                                  int makeCurrent) {
    KpStBlockLayerArray map;
    map.LoadAllData(rootPath + kBlockMapFile);
    return GetLayerId(layerId, rootPath, map.MatchBlockLayer(blockName, 0), "", "", db, makeCurrent);
}

OdDbObjectId KpLayerSetup::GetBlockLayerId(CString rootPath, CString blockName, OdDbDatabase* db, int makeCurrent) {
    OdDbObjectId id;
    GetBlockLayerId(id, rootPath, blockName, db, makeCurrent);
    return id;
}

int KpLayerSetup::GetBlockLayerName(CString& layerName, CString rootPath, CString blockName, OdDbDatabase* db,
                                    int makeCurrent) {
    KpStLayerParam record;
    if (!GetBlockLayerParam(record, rootPath, blockName)) return 0;
    layerName = nameInLanguage(record);
    OdDbObjectId id;
    return GetBlockLayerId(id, rootPath, blockName, db, makeCurrent);
}
