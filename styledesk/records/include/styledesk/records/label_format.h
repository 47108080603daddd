// The label format that the three style files share: a list of items, each
// followed by "#". An item is a value word that the drawing module replaces
// by the value of that name ("回路编号", "配电箱编号", "相序", a circuit
// value, an element attribute), a separator ("," "_" "/" ";" "-" "(" ")"),
// the word "空格" for one blank, or a fixed text written "<<<" text ">>>".
// The editor's dialogs build a format by appending items, and show it as
// the user reads it: the items joined, a fixed text without its marks.
#pragma once

#include <afx.h>

extern const char kBlankItem[];       // "空格"
extern const char kFixedTextItem[];   // "固定文本": the list entry that asks for a fixed text

// "<<<" + text + ">>>", the stored form of a fixed text.
CString FixedTextLabelItem(const CString& text);

// The format with the item and its "#" appended.
CString AppendLabelItem(const CString& format, const CString& item);

// What the user reads of a format: the pieces between the "#" (trimmed, no
// piece after the last "#"), each as it stands except a fixed text, which
// shows only its text, joined without separators. "" for an empty format.
CString LabelFormatDisplay(const CString& format);

// What the drawing-style dialog shows of a format in its list of element
// types: the pieces between the "#" (as LabelFormatDisplay cuts them), each
// without any "<<<" and ">>>", an empty piece as one blank, joined.
CString ElementLabelFormatDisplay(const CString& format);

// What the table-style dialog shows of a row's content: the pieces between
// the "#", the empty ones dropped, joined as they stand.
CString TableRowDisplay(const CString& content);
