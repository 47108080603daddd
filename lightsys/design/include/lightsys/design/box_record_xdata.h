// The box record as XData on a drawn diagram's bus (its middle line): every
// key of the typical-scheme record but "是否保存" and the circuits' "用途",
// each a registered application of its own holding one text, so that the
// design dialog can read a drawn system back and edit it. A value of 1024
// bytes or more is not stored, as the one-string XData refuses it.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbObjectId.h"
#include "lightsys/model/LsDistBox.h"

// Writes each key as a registered application holding its value, as one
// KpXData::SetEntXData per key would, the later of two equal keys winning,
// but in one change of the entity's XData. A key or value of 1024 bytes or
// more is left out. 0, 5 for lists of different lengths, 14 for an entity
// that cannot be opened.
int WriteXDataTexts(const OdDbObjectId& id, const CStringArray& keys, const CStringArray& values);

// Writes the record on the entity, one key after the other in the order of
// the typical-scheme file, the libraries named in the relative library
// folder ("Lib\"). Always 1; the single writes are not looked at.
int WriteBoxXData(const OdDbObjectId& id, const LsDistBox& box, const CString& relativeLibPath);

// Reads the record of the entity into the box: exactly two box components
// and three per circuit, an empty slot coming back as a short link
// ("LHF1", "短接线"); a key the entity lacks reads as empty text. The box's
// library drawing, save flag and the circuits' uses stay as they were.
// Always 1.
int ReadBoxXData(LsDistBox& box, const OdDbObjectId& id);
