// What a placement places and how, as the module's dialogs hold it at the
// moment of a draw or a commit: the text window's lines, the options
// dialog's 固定字高, the phrase dialog's phrase and check boxes. A dialog that is closed gives nothing.
#pragma once

#include <afxcoll.h>

// The phrase dialog's choice at the moment of a draw or a commit.
struct PhraseChoice {
    bool open = false;          // the dialog exists and its window is open
    bool useChinese = false;    // 中文
    bool useEnglish = false;    // 英文
    bool vertical = false;      // 竖放 was the last placing button
    CString chinese;            // as the dialog holds them, untrimmed
    CString english;
};
PhraseChoice ReadPhraseChoice();

// The text window's text cut at every "\r\n" (an empty line between two
// breaks is a line; a break at the end adds none); none when it is closed.
void TextWindowLines(CStringArray& lines);
// 固定字高 of the options dialog, read from the object whether its window
// is shown or not; false without the dialog.
bool FixedHeightChosen();
