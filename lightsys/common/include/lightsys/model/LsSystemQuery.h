// LsSystemQuery: a box that carries the lookups in the shipped databases -
// the equipment models of a component ("低压设备数据库.mdb"), the wire types
// and sizes ("低压线路数据库.mdb"), the conduit materials, sizes and laying
// methods and the conduit size of a wire ("plane.mdb") - and the kind of a
// block from the block class file. It adds no data; each lookup works on
// the open connection and the table it is given. A connection that is not
// open or a query the database refuses gives an empty list.
//
// A table may name a column with a leading "*": ResolveColumnName puts the
// starred name in place of the plain one before it goes into a query.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "lightsys/model/LsDistBox.h"

class KpAccess;
class LsBlockLibClasses;

class LsSystemQuery : public LsDistBox {
public:
    LsSystemQuery() = default;
    ~LsSystemQuery() override;

    // The kind of a block ("自动开关" for "LHA2"): the kind of the last item
    // of the classes named "照明系统" whose block prefix begins the block
    // name. Without a match the kind keeps its value. Always 1.
    static int GetComponentKind(CString& kind, LsBlockLibClasses& classes, CString blockName);

    // The column as the table names it: "*" + column when the table has
    // a column of that name, else unchanged.
    static void ResolveColumnName(CString& column, KpAccess* db, CString table);

    // Appends the models (column 型号) of every equipment table whose name
    // holds the block's kind - never "自动开关_万能式断路器", nor
    // "电压互感器_电压互感器" for the kind "互感器" - without empty entries and
    // without repeats (letter case ignored, the first kept). Always 1.
    static int GetComponentModels(CStringArray& models, KpAccess* db, LsBlockLibClasses& classes,
                                  CString blockName);

    // The distinct values of the table's column 敷设方式, 型号 or 材料,
    // without empty entries. Always 1.
    static int GetLayingMethods(CStringArray& values, KpAccess* db, CString table);
    static int GetWireTypes(CStringArray& values, KpAccess* db, CString table);
    static int GetConduitMaterials(CStringArray& values, KpAccess* db, CString table);

    // The cross-sections (column 截面) the wire type comes in: 1 when
    // there is one, else 0.
    static int GetWireSizes(CStringArray& sizes, CString wireType, KpAccess* db, CString table);

    // The sizes (column 规格) of a conduit material (column 材料). Always 1.
    static int GetConduitSizes(CStringArray& sizes, KpAccess* db, CString material, CString table);

    // The conduit size for a wire size in a conduit material, from the
    // sizing table: by the material's code (its first two bytes), the
    // cross-section and the number of cores. Unchanged when the table has
    // no row for them or the wire size names no cross-section. Always 1.
    static int CalcConduitSize(CString& conduitSize, KpAccess* db, CString material, CString wireSize,
                               CString table);
};
