// What the lumen method's database dialogs have in common, one row a
// dialog: which answer the module's query message 3333 with 1, and which
// stay open when Enter and Esc are pressed (the CU editor keeps the
// framework's keys: Esc cancels it).
#include <memory>

#include "CAddCoDlg.h"
#include "CAddLightDlg.h"
#include "CNewMainDlg.h"
#include "CNewSubDlg.h"
#include "CQueryCoDlg.h"
#include "CSetLightDlg.h"
#include "lumendb_fixture.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/CAddLampDlg.h"
#include "luxplan/common/CStandardDlg.h"
#include "vaelmor/afx/uidriver.h"

TEST_F(LumenDbTest, TheDialogsAnswerTheModuleQueryAndKeepOpenUnderEnterAndEscAsTheirKindDoes) {
    const struct {
        int id;
        std::function<std::unique_ptr<CDialog>()> make;
        LRESULT answer;       // to 3333
        int openAfterKeys;    // after Enter and Esc; -1 for the small dialogs, whose keys are their framework's
    } dialogs[] = {
        {IDD_ADD_CU, [] { auto d = std::make_unique<CAddCoDlg>(); d->m_sTableName = "公式70"; return d; }, 1, 0},
        {IDD_QUERY_CU, [] { auto d = std::make_unique<CQueryCoDlg>(); d->m_sTableName = "公式70"; return d; }, 0, 1},
        {IDD_ADD_LIGHT, [] { return std::make_unique<CAddLightDlg>(); }, 0, 1},
        {IDD_ADD_LAMP, [] { return std::make_unique<CAddLampDlg>(); }, 0, 1},
        {IDD_STANDARD, [] { return std::make_unique<CStandardDlg>(); }, 1, 1},
        {IDD_NEW_CATEGORY, [] { return std::make_unique<CNewMainDlg>(); }, 1, -1},
        {IDD_NEW_PLACE, [] { return std::make_unique<CNewSubDlg>(); }, 1, -1},
        {IDD_SET_LIGHT, [] { auto d = std::make_unique<CSetLightDlg>(); d->m_sLampType = "T8直管荧光灯"; return d; }, 1, 1},
    };
    for (const auto& d : dialogs) {
        CResourceOverride resources;
        std::unique_ptr<CDialog> dlg = d.make();
        LRESULT answer = -1;
        bool open = false;
        // GS-1 of T8直管荧光灯 has no picture: said as the setting opens.
        if (d.id == IDD_SET_LIGHT) queue({"msgbox ok"});
        look([&answer, &d] { answer = ::SendMessageA(vaelmor::ui::findWindow(d.id), 3333, 0, 0); });
        if (d.openAfterKeys >= 0) queue({"enter", "escape"});
        look([&open, &d] { open = vaelmor::ui::findWindow(d.id) != nullptr; });
        queue({"close"});
        dlg->DoModal();
        vaelmor::ui::clearQueuedActions();
        EXPECT_EQ(answer, d.answer) << d.id;
        if (d.openAfterKeys >= 0) {
            EXPECT_EQ(open, d.openAfterKeys == 1) << d.id;
        }
    }
}
