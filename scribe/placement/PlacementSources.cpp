// The sources of a placement; see PlacementSources.h.
#include "scribe/placement/PlacementSources.h"

#include "scribe/dialogs/PhraseLibraryDlg.h"
#include "scribe/dialogs/TextOptionsDlg.h"
#include "scribe/dialogs/TextWindowDlg.h"
#include "scribe/module/TextModule.h"
#include "scribe/text/StringFields.h"

// Reads what the dialogs hold at the moment of the call, through the pointers kept in
// TextModule(), and hands it on as plain values. Without a dialog there are no lines, no fixed
// height and a phrase choice left at its defaults.
void TextWindowLines(CStringArray& lines) {
    lines.RemoveAll();
    const TextWindowDlg* window = TextModule().textWindow;
    if (!window || !::IsWindow(window->GetSafeHwnd())) return;
    SplitTextLines(window->m_text, lines);
}

bool FixedHeightChosen() {
    const TextOptionsDlg* options = TextModule().optionsDialog;
    return options && options->m_fixedHeight != 0;
}

PhraseChoice ReadPhraseChoice() {
    PhraseChoice choice;
    const PhraseLibraryDlg* dialog = TextModule().phraseDialog;
    if (!dialog || !::IsWindow(dialog->GetSafeHwnd())) return choice;
    // Set only once the window is known to exist; the phrase layouts return nothing while it is
    // false.
    choice.open = true;
    choice.useChinese = dialog->m_bChinese != 0;
    choice.useEnglish = dialog->m_bEnglish != 0;
    choice.vertical = dialog->m_bVertical != 0;
    choice.chinese = dialog->m_strChinese;
    choice.english = dialog->m_strEnglish;
    return choice;
}
