// KpModelessDialog: a modeless dialog or palette that lives as long as its
// window. The command that opens it keeps it in one place (a field of its
// module's state), which holds the object while its window is there: the
// close box destroys the window, and once the window has gone wholly the
// object empties its place (when the place still names it) and frees
// itself, so that no message of the window's end reaches a freed dialog
// and the next command builds a fresh one.
#pragma once

#include <afxwin.h>

#include "baseutil_export.h"

class BASEUTIL_API KpModelessDialog : public CDialog {
    DECLARE_DYNAMIC(KpModelessDialog)
public:
    KpModelessDialog(UINT templateId, CWnd* parent, CDialog*& place);
    ~KpModelessDialog() override;

    // The dialog the place names while its window is there, else null.
    static CDialog* OpenIn(CDialog* place);

    // Shows the dialog of the place, restored and active; when it has none
    // (its window gone or never made), frees what the place still names,
    // puts make()'s new dialog there and creates its window from the
    // template under the parent. Null, with the place empty, when the
    // window cannot be made.
    template <class Dialog, class Make>
    static Dialog* Show(CDialog*& place, UINT templateId, CWnd* parent, Make make) {
        auto* dialog = static_cast<Dialog*>(OpenIn(place));
        if (!dialog) {
            delete place;
            place = nullptr;
            dialog = make();
            place = dialog;
            if (!dialog->Create(templateId, parent)) {
                // No window was made, so nothing will free the object but this.
                if (place == dialog) place = nullptr;
                delete dialog;
                return nullptr;
            }
        }
        dialog->ShowWindow(SW_RESTORE);
        dialog->SetActiveWindow();
        return dialog;
    }

protected:
    void PostNcDestroy() override;
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CDialog*& m_place;
};
