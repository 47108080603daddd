// Filling the dialogs' lists: a list box without entries that an earlier
// one already begins with, a combo box from a list (keeping or choosing
// its text), and a combo's drop-down width fitted to its widest entry.
#pragma once

#include <afxcoll.h>
#include <afxwin.h>

// Adds each non-empty item unless the list box holds an entry beginning
// with it (letter case ignored); emptied first when reset is set.
void FillListBoxNoRepeat(CStringArray& items, CListBox* box, BOOL reset);
// The combo's entries from the list; text is what the combo shows
// afterwards: its own text, or the first item when selectFirst is set. A
// drop-down list selects the entry equal to the text (letter case
// ignored) or only shows the text.
void FillComboBox(const CStringArray& items, CComboBox* box, CString& text, BOOL selectFirst, BOOL clearFirst,
                  BOOL dropList);
// The drop-down width becomes the widest entry's text extent.
void FitComboDropWidth(CComboBox* box);
