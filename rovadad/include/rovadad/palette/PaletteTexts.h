// The text rules of the annotation palette's readers, on plain texts so
// that they can be checked without a window: which elevations are numbers,
// the decimals of an elevation, the two parts of a section label, the
// pieces of a leader text and the lines of a multi-line field.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// Whether an elevation (trimmed) is a real number as the palette takes it:
// decimal digits (at least one) with at most one "." and a "-" only in
// front. "3.5", "-2" and ".5" are; "1.2.3", "--1", "3-2", "3a" and "-" are
// not.
bool IsElevationNumber(const CString& text);

// The elevation written with d decimals (the index of list 1034): the
// fraction cut (not rounded) and padded to d digits, a "." added when the
// number had none. No selection (d < 0), and d = 0, keep the text as
// typed. "3.456" with 2 gives "3.45", "3" with 1 gives "3.0".
CString WithDecimals(const CString& text, int decimals);

// A section label split at its first "-": "A-A" gives A and A; a label
// without "-" is both parts; an empty label (after trimming) leaves both
// empty. Nothing else of the parts is trimmed, so "Ⅳ-Ⅳ　" keeps its
// ideographic space in the right part.
void SplitSectionLabel(const CString& label, CString& left, CString& right);

// The entries of a leader text: the whole text, when not empty, unless
// pieces is set; then the pieces between the separators "," "、" "，"
// (a separator in the first place does not split and a leading "," is
// dropped; empty pieces between two separators are kept; what follows the
// last separator is a piece when not empty). "A,B、C" gives A, B, C;
// ",A,B" gives A, B; "A,,B" gives A, "", B; "A," gives A.
void SplitLeaderText(CStringArray& out, const CString& text, bool pieces);

// The non-empty lines of a multi-line field, each cut to 127 bytes at a
// whole character.
void SplitMultiLineText(CStringArray& out, const CString& text);
