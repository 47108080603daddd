// The commands of the phrase dialog: QMX_HZ_INSERT places the chosen
// phrase with the placement drag (placement mode 4) until a drag is
// cancelled, QMX_HZ_FILLTBL writes it into the table cells clicked
// (placement mode 7), and QMX_HZ_PICKCZ takes the string of a picked text into the
// dialog's Chinese field.
#include "DbMText.h"
#include "DbText.h"
#include "KpGlb.h"
#include "dialogs/scribe_resource.h"
#include "odre.h"
#include "scribe/dialogs/PhraseLibraryDlg.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/drawing/TextStyles.h"
#include "scribe/module/TextCommands.h"
#include "scribe/module/TextModule.h"
#include "scribe/previews/TextPlacementJig.h"
#include "scribe/text/StringFields.h"
#include "sds.h"

namespace {

PhraseLibraryDlg* OpenPhraseDialog() {
    PhraseLibraryDlg* dialog = TextModule().phraseDialog;
    return dialog && ::IsWindow(dialog->GetSafeHwnd()) ? dialog : nullptr;
}

// The phrase placed again and again at the clicked points, on the text
// layer (made current), the style "standard" given its big font first.
void RunPhrasePlacement(int mode) {
    const PhraseLibraryDlg* dialog = OpenPhraseDialog();
    if (!dialog) return;
    if (dialog->m_strChinese.IsEmpty() && dialog->m_strEnglish.IsEmpty()) {
        sds_printf("\n没有内容，不能写");
        return;
    }
    OdDbObjectId layer;
    GetStandardLayerId(layer, kTextLayerMeaning);
    SetStyleBigFont("standard", kChineseBigFont);
    TextModule().placementMode = mode;
    for (;;) {
        TextPlacementJig jig(odreGetUiBase(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
        if (!layer.isNull()) jig.m_textLayer = layer;
        if (RunTextPlacementDrag(jig) != 1) break;
    }
    TextModule().placementMode = kPlacementNone;
}

}  // namespace

void textcmd::insert() {
    if (!OpenPhraseDialog()) return;
    RunPhrasePlacement(kPlacementPhrase);
    sds_regenall();
}

void textcmd::TEXT_CZ_FILLTBL() {
    if (!OpenPhraseDialog()) return;
    RunPhrasePlacement(kPlacementFillTable);
}

void textcmd::pickcz() {
    if (!OpenPhraseDialog()) return;
    sds_name name;
    sds_point point;
    if (sds_entsel("\n请拾取文字:", name, point) != RTNORM) return;
    OdDbObjectId id;
    if (odreGetObjectId(id, name) != RTNORM || !IsLiveId(id)) return;
    CString picked;
    if (IsObjectOfClass(id, "AcDbText", 0)) {
        if (OdDbTextPtr text = OpenForRead<OdDbText>(id); !text.isNull())
            picked = KpGlb::TransToCStr(text->textString());
    } else if (IsObjectOfClass(id, "AcDbMText", 0)) {
        if (OdDbMTextPtr text = OpenForRead<OdDbMText>(id); !text.isNull())
            picked = ReplaceAll(KpGlb::TransToCStr(text->contents()), "\\P", "");
    }
    PhraseLibraryDlg* dialog = OpenPhraseDialog();
    if (picked.IsEmpty() || !dialog) return;
    dialog->m_strChinese = picked;
    dialog->SetDlgItemText(IDC_PHR_CHINESE, picked);
}
