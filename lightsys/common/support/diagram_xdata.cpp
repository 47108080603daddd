// The diagram XData; see diagram_xdata.h.
#include "lightsys/common/diagram_xdata.h"

#include "KpXData.h"

const char kLsStampKey[] = "照明系统";
const char kLsTypeKey[] = "类型";
const char kLsNumberKey[] = "编号";

const char kLsTypeIncoming[] = "前端回路";
const char kLsTypeGroundLine[] = "接地线";
const char kLsTypeBus[] = "中间线";
const char kLsTypeCircuit[] = "回路";
const char kLsTypeCircuitText[] = "回路文字";
const char kLsTypeTable[] = "表格";
const char kLsTypeTableSeparator[] = "表格分隔线";
const char kLsTypeTableText[] = "表格文字";

int TagDiagramEntity(const OdDbObjectId& id, const CString& stamp, const char* type, const CString& boxNumber) {
    int result = KpXData::SetEntXData(id, kLsStampKey, stamp);
    if (result == 0) result = KpXData::SetEntXData(id, kLsTypeKey, type);
    if (result == 0) result = KpXData::SetEntXData(id, kLsNumberKey, boxNumber);
    return result;
}

int TagDiagramEntities(const OdDbObjectIdArray& ids, const CString& stamp, const char* type,
                       const CString& boxNumber) {
    int first = 0;
    for (const OdDbObjectId& id : ids) {
        int result = TagDiagramEntity(id, stamp, type, boxNumber);
        if (first == 0) first = result;
    }
    return first;
}
