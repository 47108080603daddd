// The modal dialog "灯具批量修改" (235): the luminaires selected in the
// point dialog's grid, all of one name and model, changed together in one
// row of 18 properties. A property they share shows its value, one on
// which they differ an empty cell; on OK every cell that is not empty is
// written into every record, an empty one leaves each record its own
// value. Picking a lamp name, model, power or count looks the lamp table
// 光源 of "KpData.mdb" up again for the dependent choices and the flux.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/core/LuminaireRecord.h"
#include "pointcalc_resource.h"

class CGridCtrl;

class CBatchLightDlg : public CDialog {
public:
    enum { IDD = IDD_BATCH_LIGHT };

    explicit CBatchLightDlg(CWnd* parent = nullptr);
    ~CBatchLightDlg() override;

    // Copies the selection into m_lights and runs the dialog; after IDOK
    // the caller takes m_lights back.
    int RunBatchModify(LuminaireArray& selection);

    // Whether all texts are one value: mode 0 text (trimmed, any case), 1
    // whole numbers, 2 reals. An empty list is not.
    static bool AllEqual(const CStringArray& texts, int mode);

    LuminaireArray m_lights;         // the records edited
    LuminaireRecord m_template;      // the values of the grid's row
    CStringArray m_cellTexts;        // the row's 18 texts by column
    CToolTipCtrl m_toolTip;
    CGridCtrl* m_grid = nullptr;     // 6000
    int m_nCol[18];                  // the column of each property

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnConfirm();
    afx_msg void OnDiscard();
    afx_msg void OnGridClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnComboPicked(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CreateGrid();
    void FillGrid();
    // Row 1 into m_cellTexts and m_template; false without the row.
    bool ReadGrid();
    void ApplyTemplate();
    void RecalculateFlux();
    // The choices of a column's drop-down; its text becomes the first.
    void SetChoices(int column, const CStringArray& choices, bool takeFirst);
    int FieldOfColumn(int column) const;
};
