// The ids of the resources both calculation dialogs share: the module's
// icon, the pictures of the icon buttons and the database import and
// backup dialog.
#pragma once

#define IDI_KPICON "KPICON"

// The icons of the icon buttons (luxplan_icons.cpp). A pair gives the
// picture under the mouse and the paler one otherwise.
#define IDI_LUMEN_TEMPLATE 203      // the lumen dialog's report template
#define IDI_LAMP_DB 211             // 光源扩充
#define IDI_LAMP_DB_OUT 212
#define IDI_CALCULATE 213           // the point dialog's calculations
#define IDI_CALCULATE_OUT 214
#define IDI_LUMEN_CALCULATE 215     // the lumen dialog's 计算
#define IDI_LUMEN_REPORT 216        // the lumen dialog's report
#define IDI_LUMINAIRE_DB 217        // 灯具扩充
#define IDI_LUMINAIRE_DB_OUT 218
#define IDI_REPORT 219              // 生成计算书
#define IDI_REPORT_OUT 220
#define IDI_STANDARD 223            // 照度标准
#define IDI_STANDARD_OUT 224
#define IDI_DRAW_RESULT 225         // 绘制照度分布
#define IDI_DRAW_RESULT_OUT 226
#define IDI_ADD_LUMINAIRE 228       // 添加灯具
#define IDI_DELETE_RECORD 229       // 删除灯具, 删除
#define IDI_SAVE_RECORD 230         // 保存修改
#define IDI_EDIT_TABLE 231          // 编辑配光曲线, 编辑利用系数表
#define IDI_STANDARD_HELP 232       // 规范说明
#define IDI_DB_BACKUP 233           // 数据库备份
#define IDI_RECT_ROOM 257           // a rectangular room picked
#define IDI_POLYGON_ROOM 258        // a polygonal room picked
#define IDI_LIGHTS_OFF 259
#define IDI_LIGHTS_ON 260
#define IDI_BATCH_MODIFY 261

// The database import and backup dialog.
#define IDD_DB_EXIMPORT 222
#define IDC_DB_FOLDER 352
#define IDC_DB_START 376
#define IDC_DB_IMPORT 378
#define IDC_DB_BACKUP 379
#define IDC_DB_CHOOSE 383
#define IDC_DB_LABEL 386
