// What a placement places and how, as the module's dialogs hold it at the
// moment of a draw or a commit: the text window's lines, the options
// dialog's 固定字高. A dialog that is closed gives nothing.
#pragma once

#include <afxcoll.h>

// The text window's text cut at every "\r\n" (an empty line between two
// breaks is a line; a break at the end adds none); none when it is closed.
void TextWindowLines(CStringArray& lines);
// 固定字高 of the options dialog, read from the object whether its window
// is shown or not; false without the dialog.
bool FixedHeightChosen();
