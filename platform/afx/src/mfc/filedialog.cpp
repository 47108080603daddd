// CFileDialog over the file dialogs of the window layer.
#include <cstring>

#include "vaelmor/codepage.h"
#include "afxdlgs.h"
#include "mfc_internal.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd, DWORD)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog) {
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLEHOOK;
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName) {
        size_t n = std::min(std::strlen(lpszFileName), sizeof m_szFileName - 1);
        std::memcpy(m_szFileName, lpszFileName, n);
        m_szFileName[n] = '\0';
    }
    if (lpszFilter) {
        // "desc|pattern|...||": every "|", a whole character, ends a piece.
        m_strFilter = lpszFilter;
        char* p = m_strFilter.GetBuffer();
        int len = m_strFilter.GetLength();
        for (int i = 0; i < len; i += (int)vaelmor::gbkCharLength(p + i, p + len))
            if (p[i] == '|') p[i] = '\0';
        m_strFilter.ReleaseBuffer(len);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal() {
    HWND top = nullptr;
    m_ofn.hwndOwner = CWnd::GetSafeOwner_(vaelmor::afx::safeHwnd(m_pParentWnd), &top);
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    if (top) ::EnableWindow(top, TRUE);
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 && m_ofn.lpstrFile[m_ofn.nFileOffset - 1] == '\0')
        return CString(m_ofn.lpstrFile);
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const { return CString(m_ofn.lpstrFile + m_ofn.nFileOffset); }

CString CFileDialog::GetFileExt() const {
    if (!m_ofn.nFileExtension) return CString();
    return CString(m_ofn.lpstrFile + m_ofn.nFileExtension);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    if (m_ofn.nFileExtension && m_ofn.nFileExtension > m_ofn.nFileOffset)
        return name.Left((int)(m_ofn.nFileExtension - m_ofn.nFileOffset - 1));
    return name;
}

CString CFileDialog::GetFolderPath() const {
    CString path = GetPathName();
    int cut = path.ReverseFind('\\');
    return cut >= 0 ? path.Left(cut) : CString();
}

POSITION CFileDialog::GetStartPosition() const { return (POSITION)m_ofn.lpstrFile; }

CString CFileDialog::GetNextPathName(POSITION& pos) const {
    const char* p = (const char*)pos;
    if (!p || !*p) {
        pos = nullptr;
        return CString();
    }
    // One file: its whole path; several: the folder first, then the names.
    const char* files = m_ofn.lpstrFile;
    bool many = m_ofn.nFileOffset > 0 && files[m_ofn.nFileOffset - 1] == '\0';
    if (!many) {
        pos = nullptr;
        return CString(files);
    }
    CString folder = files;
    if (p == files) p += std::strlen(p) + 1;
    CString name = p;
    p += std::strlen(p) + 1;
    pos = *p ? (POSITION)p : nullptr;
    if (folder.Right(1) != "\\") folder += "\\";
    return folder + name;
}
