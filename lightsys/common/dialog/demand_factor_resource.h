// The resource ids of the default demand factor's dialog (template 203)
// and its controls. The numbers are those the dialog has always had; the
// scripts that drive it name the controls by them.
#pragma once

#define IDD_DEMAND_FACTOR 203       // 需用系数设定—Vaelmor软件

#define IDC_DF_FACTOR 263           // 需用系数, typed or chosen
#define IDC_DF_CONFIRM 246          // 确定
#define IDC_DF_CANCEL 247           // 取消
#define IDC_DF_LABEL 264
