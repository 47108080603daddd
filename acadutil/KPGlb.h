// KPGlb: the library's global dialogs - the value-assign dialog, the
// multi-drawing dialog with its chosen files handed back - and an
// equipment value assignment that this library does not do.
//
// The value-assign dialog (CDlgAssignValue, template 2000) shows an empty
// grid of fields and values with three buttons that do nothing, and the
// equipment assignment returns 0 at once: both stand as the suite has
// them, their work left to a module that may one day need it.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>

#include <memory>

#include "AcadAll.h"
#include "GridCtrl.h"
#include "acadutil_export.h"
#include "acadutil_resource.h"

class ACADUTIL_API KPGlb {
public:
    KPGlb() = default;
    virtual ~KPGlb();

    // Runs the value-assign dialog; the texts are not used. Always 1.
    static int qmx_DlgFzBlockRef(CString, CString, CString);
    // Runs the multi-drawing dialog (template 5511) on the folder (every
    // trailing backslash of the caller's folder replaced by one), the type
    // and the files already chosen. 1 on OK, the three replaced by the
    // dialog's; else 0, the three as they were (the folder with its one
    // backslash).
    static int qmx_DlgSelectFiles(CStringArray& files, CString& folder, CString& fileType);
    // Nothing; 0.
    static int qmx_FzEquipsByEquip(AcDbObjectId& equipment, AcDbObjectIdArray& equipments);
    static int qmx_FzEquipsByEquip(AcDbObjectId& equipment, AcDbObjectIdArray& equipments, CStringArray&,
                                   CStringArray&);
};

class ACADUTIL_API CDlgAssignValue : public CDialog {
public:
    enum { IDD = IDD_ASSIGN_VALUE };

    explicit CDlgAssignValue(CWnd* pParent = nullptr);
    ~CDlgAssignValue() override;

    std::unique_ptr<CGridCtrl> m_pGrid;   // made with no rows or columns

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnQuery();
    afx_msg void OnAssign();
    afx_msg void OnMatch();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
