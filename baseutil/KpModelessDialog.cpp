// The self-freeing modeless dialog; see KpModelessDialog.h.
#include "KpModelessDialog.h"

// Ends a modeless dialog in two steps: closing destroys its window, then the last window callback
// clears the opener's reference and deletes the object, so instances must come from new.
IMPLEMENT_DYNAMIC(KpModelessDialog, CDialog)

BEGIN_MESSAGE_MAP(KpModelessDialog, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

KpModelessDialog::KpModelessDialog(UINT templateId, CWnd* parent, CDialog*& place)
    : CDialog(templateId, parent), m_place(place) {}

KpModelessDialog::~KpModelessDialog() = default;

CDialog* KpModelessDialog::OpenIn(CDialog* place) {
    return place && ::IsWindow(place->GetSafeHwnd()) ? place : nullptr;
}

void KpModelessDialog::OnClose() {
    CDialog::OnClose();
    DestroyWindow();
}

void KpModelessDialog::PostNcDestroy() {
    // The place may already name another dialog, which must stay there.
    if (m_place == this) m_place = nullptr;
    delete this;
}
