// The AcDb and AcGe names under which code written for the other CAD host
// calls the same classes. The host's own functions and result type belong
// to that host's layer, not here.
#pragma once

#include "OdDbAll.h"

// Gives each class a second name by typedef, which makes no new type: objects, pointers and arrays
// pass between code using either name without a cast, and two overloads that differ only in the
// name are the same function. A source that uses these names has to include the header, because a
// forward declaration such as class AcDbLine; clashes with the typedef.
typedef OdGePoint2d AcGePoint2d;
typedef OdGePoint3d AcGePoint3d;
typedef OdGeVector2d AcGeVector2d;
typedef OdGeVector3d AcGeVector3d;
typedef OdGeMatrix3d AcGeMatrix3d;
typedef OdGeScale3d AcGeScale3d;
typedef OdGePlane AcGePlane;
typedef OdGeTol AcGeTol;
typedef OdGeContext AcGeContext;
// The prefix changes here from Ge to Db, so replacing Od by Ac in the name does not find this one.
typedef OdGeExtents3d AcDbExtents;
// The element types are aliases as well, so an array filled with AcGePoint3d is an
// OdGePoint3dArray.
typedef OdGePoint3dArray AcGePoint3dArray;
typedef OdGePoint2dArray AcGePoint2dArray;
typedef OdGeDoubleArray AcGeDoubleArray;

typedef OdDbObjectId AcDbObjectId;
typedef OdDbObjectIdArray AcDbObjectIdArray;
typedef OdDbHandle AcDbHandle;
typedef OdDbDatabase AcDbDatabase;
typedef OdDbObject AcDbObject;
typedef OdDbEntity AcDbEntity;
typedef OdDbCurve AcDbCurve;
typedef OdDbLine AcDbLine;
typedef OdDbPoint AcDbPoint;
typedef OdDbCircle AcDbCircle;
typedef OdDbArc AcDbArc;
typedef OdDbPolyline AcDbPolyline;
typedef OdDbText AcDbText;
typedef OdDbMText AcDbMText;
typedef OdDbAttribute AcDbAttribute;
typedef OdDbAttributeDefinition AcDbAttributeDefinition;
typedef OdDbBlockReference AcDbBlockReference;
typedef OdDbSolid AcDbSolid;
typedef OdDbDimension AcDbDimension;
typedef OdDbAlignedDimension AcDbAlignedDimension;
typedef OdDbRotatedDimension AcDbRotatedDimension;
typedef OdDbMline AcDbMline;
typedef OdDbMlineStyle AcDbMlineStyle;
// Each kind of table below is named together with its record, as code that opens a table usually
// needs both.
typedef OdDbSymbolTable AcDbSymbolTable;
typedef OdDbSymbolTableRecord AcDbSymbolTableRecord;
typedef OdDbBlockTable AcDbBlockTable;
typedef OdDbBlockTableRecord AcDbBlockTableRecord;
typedef OdDbLayerTable AcDbLayerTable;
typedef OdDbLayerTableRecord AcDbLayerTableRecord;
typedef OdDbTextStyleTable AcDbTextStyleTable;
typedef OdDbTextStyleTableRecord AcDbTextStyleTableRecord;
typedef OdDbLinetypeTable AcDbLinetypeTable;
typedef OdDbLinetypeTableRecord AcDbLinetypeTableRecord;
typedef OdDbDimStyleTable AcDbDimStyleTable;
typedef OdDbDimStyleTableRecord AcDbDimStyleTableRecord;
typedef OdDbRegAppTable AcDbRegAppTable;
typedef OdDbRegAppTableRecord AcDbRegAppTableRecord;
typedef OdDbUCSTable AcDbUCSTable;
typedef OdDbUCSTableRecord AcDbUCSTableRecord;
typedef OdDbViewTable AcDbViewTable;
typedef OdDbViewTableRecord AcDbViewTableRecord;
typedef OdDbViewportTable AcDbViewportTable;
typedef OdDbViewportTableRecord AcDbViewportTableRecord;
typedef OdDbDictionary AcDbDictionary;
typedef OdDbGroup AcDbGroup;
typedef OdDbObjectIterator AcDbObjectIterator;
typedef OdDbSymbolTableIterator AcDbSymbolTableIterator;
typedef OdDbDictionaryIterator AcDbDictionaryIterator;
typedef OdDbIdMapping AcDbIdMapping;
// From here on come names outside AcDb and AcGe: colours, runtime classes, drawing and the jig.
typedef OdCmColor AcCmColor;
typedef OdCmEntityColor AcCmEntityColor;
typedef OdRxObject AcRxObject;
typedef OdRxClass AcRxClass;
typedef OdGiWorldDraw AcGiWorldDraw;
typedef OdGiTextStyle AcGiTextStyle;
typedef OdEdJig AcEdJig;
