// The luminaires of the floor plan as the point method sees them: which
// block references are luminaires (by the device kind that starts their
// block's name, looked up in 平面设备表 of "plane.mdb"), each read into a
// LuminaireRecord from its XData and the remembered settings of
// "OrlumDot.mdb", and all of them collected inside a room outline.
//
// A luminaire whose curve the database does not know is offered the
// replacement-curve dialog; the choice is remembered in 默认光源, so that
// the next read takes it from there. A luminaire that ends up with no flux
// (no remembered lamps) adds nothing to a calculation, which is said on
// the command line once per type and collection.
#pragma once

#include <set>
#include <string>
#include <utility>

#include <afx.h>

#include "DbBlockReference.h"
#include "DbObjectId.h"
#include "luxplan/core/LuminaireRecord.h"

// The luminaire types (name, model) already said to have no flux in one
// collection. Kept as std::string: a pair of CStrings would compare the
// texts' addresses through their conversion to pointers.
typedef std::set<std::pair<std::string, std::string>> FluxWarnings;

// The empty text for a name shorter than 4 bytes; otherwise its first 3
// bytes, and the fourth when it is an upper-case letter A to Z.
CString DeviceKindFromBlockName(CString blockName);

// 1 when the block name's device kind has the type 灯具. The kinds are read
// from "plane.mdb" once in the module's life; while none could be read,
// every call tries again and answers 0.
int IsLuminaireBlock(CString blockName);
// Forgets the kinds read, as the module's unload does.
void ForgetDeviceKinds();

// Fills the record from a luminaire block open for reading: 1 when it is
// a luminaire and was read, 0 otherwise. warned collects the types said to
// have no flux; without it each read says so itself.
int ReadLuminaireFromBlock(OdDbBlockReferencePtr block, LuminaireRecord* record, FluxWarnings* warned = nullptr);
// The same for the object of an id; 0 when it is no block reference.
int ReadLuminaireById(OdDbObjectId id, LuminaireRecord* record, FluxWarnings* warned = nullptr);

// Empties the list, then appends every luminaire of model space whose
// insertion point lies inside the outline (a polyline; its arcs taken as
// straight), in drawing order. Without a valid, unerased polyline the
// list stays empty.
void CollectLuminairesInRoom(OdDbObjectId outline, LuminaireArray* list);
