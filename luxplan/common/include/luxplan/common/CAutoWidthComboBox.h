// A combo box whose drop-down list widens to its longest entry when it
// opens, for lamp-model lists whose entries are wider than the box.
#pragma once

#include <afxwin.h>

class CAutoWidthComboBox : public CComboBox {
public:
    CAutoWidthComboBox();
    ~CAutoWidthComboBox() override;

protected:
    afx_msg void AdjustDropWidth();
    DECLARE_MESSAGE_MAP()
};
