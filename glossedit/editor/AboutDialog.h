// AboutDialog: the about box of the word-list editor (100), opened from
// the entry "关于 glossedit(&A)..." of the main window's system menu: the
// program icon, "中英文词库编辑器 1.0 版" and 确定.
#pragma once

#include <afxwin.h>

#include "glossedit_resource.h"

class AboutDialog : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };

    explicit AboutDialog(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
};
