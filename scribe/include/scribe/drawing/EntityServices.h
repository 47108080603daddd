// The text tools' small services over the current drawing (odreGetDatabase):
// a class test before an object is used, appending to model space, moving,
// copying the common properties, erasing, finding or adding a record by
// name in a symbol table or dictionary, listing a container, the name of a
// named object, a layer's colour and the layer of the layer standard that
// texts go on. They tell the host's display what they change.
//
// An id that is null, stale, erased or of the wrong kind makes every one of
// them end quietly with 0, a null id, an empty list or an empty text: a
// drawing-library error never reaches the host. Only two speak:
// IsObjectOfClass with report set, and GetSymbolId for an unknown table.
#pragma once

#include <afx.h>

#include "DbObjectId.h"
#include "GeVector3d.h"
#include "OdArray.h"

class OdDbEntity;

extern const char kTextLayerMeaning[];   // "电气-文字": the meaning new texts go on

// 1 when the object's run-time class name equals className byte for byte
// (derived classes do not count). With report set, a different class
// prints "\n %s 不是 %s" (className, then the object's class).
int IsObjectOfClass(OdDbObjectId id, const char* className, int report);

// Appends a new entity to model space, hands it to the host and updates
// its display; the new id (null for a null entity or no model space) is
// written into id, which is returned.
OdDbObjectId& AppendToModelSpace(OdDbObjectId& id, OdDbEntity* entity);
// Moves an entity by the offset; 1, or 0 when it does not open for write.
int MoveEntity(OdDbObjectId id, OdGeVector3d offset);
// The target takes the source's common properties (sub-entities too); 1.
int CopyEntityProperties(OdDbObjectId target, OdDbObjectId source);
// The host updates and redraws the entity after a change.
void ShowEntityChange(OdDbObjectId id);
// Erases the entity through the host (a group or another object that is
// no entity through the drawing library); 1, or 0 for an id that is
// null, stale or erased.
int EraseEntityById(OdDbObjectId id);
// Erases, through the host, every id of the list that is valid and not
// erased; 1.
int EraseEntities(OdDbObjectIdArray ids);

// The record of that name in the container named ("Block", "Layer",
// "Linetype", "DimStyle", "TextStyle", "RegApp", "UCS", "View",
// "Viewport", "Group", "MlineStyle", "Dict", compared exactly), added
// when missing and create is set. Another name shows "tableName error!".
OdDbObjectId& GetSymbolId(OdDbObjectId& id, CString tableName, CString name, int create);
// Empties ids and lists the live objects of a container (the table names,
// "Group", "MODEL" or "PAPER"); their count.
int CollectIds(OdDbObjectIdArray& ids, CString container);
// A block reference's block name, a symbol-table record's name, a group's
// or multiline style's description; "" for anything else.
CString GetObjectName(OdDbObjectId id);
// The layer's colour index; the default for an empty name or a missing layer.
int GetLayerColorIndex(CString layerName, int defaultIndex);
// The layer of the meaning in the layer standard (created when missing,
// made current); null for an empty meaning.
void GetStandardLayerId(OdDbObjectId& id, CString meaning);
