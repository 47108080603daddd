// The text styles the annotations draw with: a text style record made to
// match a preview's style (so that the multi-line leader's final texts look
// like their preview), a record found or made under a name, and a TEXT
// entity drawn through a world draw as the preview of a text.
#pragma once

#include <afx.h>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GeMatrix3d.h"
#include "GiTextStyle.h"
#include "GiWorldDraw.h"

class OdDbText;

// Makes the record of that name match the style's font, big font, size and
// x-scale, creating it when the drawing has none; 1 with its id, 0 for an
// empty name or a table or record that does not open for write.
int SyncTextStyleRecord(OdDbDatabase* db, const OdGiTextStyle& style, const CString& name, OdDbObjectId& id);

// The record of that name, created with the style's files, size and
// x-scale when missing; non-zero with its id when the style is there.
int FindOrCreateTextStyle(OdDbDatabase* db, const OdGiTextStyle& style, const CString& name, OdDbObjectId& id);

// The record of that name, created with the given files (each only when not
// empty) when missing; always 0, the id null when the table did not open.
int GetOrCreateTextStyle(OdDbDatabase* db, OdDbObjectId& id, const CString& name, const CString& fontFile,
                         const CString& bigFontFile);

// Draws a TEXT through the world draw, transformed: with traits 1 in the
// text's colour, layer and linetype; with alignment 0 a right-aligned text
// ends where its alignment point is (its position is taken as that point).
void DrawTextEntity(OdGiWorldDraw* worldDraw, const OdDbText* text, const OdGeMatrix3d& transform, int traits,
                    int alignment);
