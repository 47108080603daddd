// CCmdTarget: the command routing through message maps, and CCmdUI, which
// an update handler sets the state of a menu entry through.
#include "afxwin.h"

// Routes commands to handlers through chained message maps and gives update handlers an object to
// set a menu entry or control with. OnCmdMsg walks from the target's own map towards its bases and
// calls the first matching entry. CCmdUI::DoUpdate sends itself along that path as pExtra, and
// m_bEnableChanged tells it afterwards whether a handler settled the enabled state.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
    // The AfxSig_end entry stops the search in FindMessageEntry, and the null base getter below
    // ends the walk up the chain.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT nMessage, UINT nCode,
                                                            UINT nID) {
    if (!map) return nullptr;
    // Ids match over an inclusive range and the first match wins, so the order of entries in a map
    // matters.
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nSig != AfxSig_end; ++e)
        if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
    return nullptr;
}

// nCode carries the notification code in its low word and, for
// notifications and reflected messages, the message in its high word.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*) {
    UINT nMsg = 0;
    // The update code is -1 as an unsigned value; split into words it would read as message
    // 0xFFFF.
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(nCode);
        nCode = LOWORD(nCode);
    }
    if (nMsg == 0) nMsg = WM_COMMAND;
    UINT code = (UINT)nCode == CN_UPDATE_COMMAND_UI ? CN_UPDATE_COMMAND_UI : (UINT)(WORD)nCode;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(map, nMsg, code, nID);
        if (!e) continue;
        if (e->nSig == AfxSig_updateUI && !pExtra) return TRUE;
        AFX_MSGCALL call{nMsg, 0, 0, nID, nCode, pExtra};
        LRESULT r = e->pfn(this, call);
        // A zero from these handlers reports the command as unhandled, and the base maps are not
        // tried after it.
        if (e->nSig == AfxSig_cmdEx || e->nSig == AfxSig_notifyEx) return r != 0;
        return TRUE;
    }
    return FALSE;
}

void CCmdUI::Enable(BOOL bOn) {
    if (m_pMenu) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    else if (m_pOther) m_pOther->EnableWindow(bOn);
    // Set even without a menu or window, since it records that a decision was made.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther) m_pOther->SendMessage(BM_SETCHECK, (WPARAM)nCheck);
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCSTR lpszText) {
    if (m_pMenu) {
        // ModifyMenu replaces the flags, so the grey and check marks are read first and carried
        // over.
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_CHECKED)), m_nID, lpszText);
    } else if (m_pOther) {
        AfxSetWindowText(m_pOther->m_hWnd, lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    // Separators and entries with id 0xFFFF have no command to ask about and count as handled.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;
    // Cleared for each entry, because one CCmdUI may serve several in turn.
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        // A command nobody handles is shown disabled, as MFC shows it.
        bool hasCommand = false;
        for (const AFX_MSGMAP* map = pTarget->MessageMap(); map && !hasCommand;
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            hasCommand = CCmdTarget::FindMessageEntry(map, WM_COMMAND, CN_COMMAND, m_nID) != nullptr;
        Enable(hasCommand);
    }
    return handled;
}
