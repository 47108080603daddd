// Replacing the title block of one frame drawing by a block of the
// title-block library: every reference to a title block (a block whose
// name begins with "BTA", in any case) is made to use one definition, the
// drawing's block of the chosen name or else its first title block,
// which is emptied and refilled with the library block's entities and
// takes the chosen name. The title blocks are those placed in model space;
// every other reference to an old one, in a layout or inside a block, is
// made to use the new definition as well. The other old title-block
// definitions go, each whole; one still in use stays whole.
#pragma once

#include <afx.h>

#include "DbDatabase.h"

// Whether a block name names a title block: longer than two characters
// and beginning with "BTA" without regard to case.
bool IsTitleBlockName(const CString& name);

// Replaces the title blocks of the drawing by the library's block. False,
// with the drawing untouched, when the drawing has neither a block of that
// name nor a title-block reference (there is no definition to fill).
bool ReplaceTitleBlocks(OdDbDatabase* drawing, OdDbDatabase* library, const CString& chosenBlock);
