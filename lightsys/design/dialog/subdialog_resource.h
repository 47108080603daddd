// The resource ids of the design dialog's modal sub-dialogs: the typical
// circuits (template 202) and the personal settings (204), with their
// controls (the default demand factor's, 203, are in
// demand_factor_resource.h). The numbers are those the dialogs
// have always had; the scripts that drive them name the controls by them.
#pragma once

#define IDD_TYPICAL_CIRCUIT 202     // 调用典型回路—Vaelmor软件
#define IDD_PERSONAL_SETTINGS 204   // 个性化设置—Vaelmor软件

// Template 202: the five component pictures left to right (main-circuit
// components 1 and 2, circuit components 1 to 3), their models below them.
#define IDC_TC_LIST 245             // the template names
#define IDC_TC_MAIN1 246
#define IDC_TC_MAIN2 247
#define IDC_TC_CIRCUIT1 248
#define IDC_TC_CIRCUIT2 249
#define IDC_TC_CIRCUIT3 250
#define IDC_TC_MODEL_MAIN1 251
#define IDC_TC_MODEL_MAIN2 252
#define IDC_TC_MODEL_CIRCUIT1 253
#define IDC_TC_MODEL_CIRCUIT2 254
#define IDC_TC_MODEL_CIRCUIT3 255
#define IDC_TC_NAME 256             // 典型回路名称
#define IDC_TC_SAVE 257             // 保存新典型回路
#define IDC_TC_DELETE 258           // 删除
#define IDC_TC_APPLY 259            // 选择已有回路
#define IDC_TC_CANCEL 260           // 取消
#define IDC_TC_LABEL_NAME 261

// Template 204.
#define IDC_PS_MIN_CURRENT 251      // 最小整定电流(A)
#define IDC_PS_LINE_TYPE 266        // 线路型号
#define IDC_PS_MIN_SPEC 267         // 最小使用规格
#define IDC_PS_MAX_SPEC 270         // 最大使用规格
#define IDC_PS_ADD 248              // +
#define IDC_PS_DELETE 249           // -
#define IDC_PS_LIST 269             // the table of wire types and sizes
#define IDC_PS_SAVE 246             // 保存
#define IDC_PS_CANCEL 247           // 取消
#define IDC_PS_LABEL_CURRENT 271
#define IDC_PS_LABEL_TYPE 272
#define IDC_PS_LABEL_MIN 273
#define IDC_PS_LABEL_MAX 274
