// The frame tool's drawing and file utilities, shared by its commands and
// windows: the frame library's folders and frames, copying text styles and
// blocks between drawings, appending and tagging entities, host variables
// and writing a frame drawing.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbDatabase.h"
#include "DbEntity.h"
#include "DbObjectId.h"
#include "sds.h"

// The sub-folders (withFolders non-zero) and the names without ".dwg" of
// the drawings in a folder given with its final backslash, in listing
// order; empty for an empty folder text or one that is not a full path.
void ListFolder(CStringArray& out, CString folder, int withFolders);

// Appends the frame drawing's size (the extents of its model-space lines
// and lightweight polylines) to the module's frame list; a missing file or
// a drawing without such lines adds nothing.
void MeasureFrame(CString path);
// The module's frame list made anew from the folder's drawings, sorted by
// width and height; 1 when it holds a frame.
int BuildFrameList(CString folder);

// A frame drawing read through the host's services, open to other
// readers; null when it cannot be read.
OdDbDatabasePtr ReadFrameDrawing(const CString& path);

// Every text style of the source replaces the target's style of the same
// name (target null: the current drawing). 0, or 5 when nothing could be
// copied.
int CopyTextStyles(OdDbDatabase* source, OdDbDatabase* target = nullptr);

// The block of the source copied into the target under newName (or its
// own name); an existing definition stays unless replace is non-zero, when
// it is emptied and refilled. 0, or 5 for a missing name, database or
// block.
int CopyBlock(OdDbObjectId& out, OdDbDatabase* source, OdDbDatabase* target, CString blockName, int replace,
              CString newName);

// Appends the entity to the drawing's model space (the current drawing
// when db is null) with the drawing's defaults, tells the host and redraws
// it; the null id when it could not be appended.
OdDbObjectId AppendToModelSpace(OdDbEntity* entity, OdDbDatabase* db = nullptr);

// Updates and redraws one entity on the host's screen.
void RedrawEntity(const OdDbObjectId& id);

// For each application in order: registers it and replaces the entity's
// XData of it by one 1000 text. 0 when every one was written, else 1.
int WriteXDataStrings(OdDbObjectId entity, const CStringArray& applications, const CStringArray& values);

// The ids of the entities of a block definition whose DXF name the filter
// text holds (every entity for an empty filter); 0 when done, 5 when the
// block cannot be opened.
int CollectBlockEntities(OdDbObjectId blockId, OdDbObjectIdArray& out, CString dxfFilter);

// The symbol table that holds records of the class (block, dimension
// style, layer, linetype, text style, registered application, UCS, view
// or viewport table record), in db or the current drawing.

// The record of that name: 0 and its id, or 5 (and the null id) when the
// table has none or cannot be opened.
int GetRecordId(OdRxClass* recordClass, CString name, OdDbObjectId& out, OdDbDatabase* db = nullptr);
// The name of a symbol-table record and 0; for the null id the text
// "OdDbObjectId::kNull" and 14; 5 when the id is no symbol-table record.
int GetRecordName(OdDbObjectId id, CString& name);
// The comments of a block table record; "" for anything else.
CString GetBlockComments(OdDbObjectId blockId);
// Appends the ids of every record of that table, in table order; 0 when
// done, 5 when the table cannot be opened.
int CollectRecordIds(OdRxClass* recordClass, OdDbObjectIdArray& out, OdDbDatabase* db);

// The layer named by CLAYER in the current drawing.
OdDbObjectId GetCurrentLayerId();

// The ids of a host selection set; 0 when its length cannot be read.
int SelectionToIds(const sds_name set, OdDbObjectIdArray& out);

// A host variable's text; 1 when the host answered.
int GetSysVarText(CString name, CString& out);

// Sets a host variable (a short) for the life of the object, then puts
// back the value it had.
class SysVarOverride {
public:
    SysVarOverride(CString name, short value);
    ~SysVarOverride();
    SysVarOverride(const SysVarOverride&) = delete;
    SysVarOverride& operator=(const SysVarOverride&) = delete;

private:
    CString m_name;
    sds_resbuf m_saved;
    bool m_haveSaved;
};

// Writes the drawing over the file (which may be the one it was read
// from) as a drawing of release 14; the new file takes the old one's
// place only when it is complete, so a failed write leaves the old frame
// whole. 0, or the library's code of the failure.
OdResult WriteDwgFile(OdDbDatabase* db, CString path);
