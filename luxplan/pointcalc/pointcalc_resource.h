// The ids of the point method's resources: the dialog templates of its
// database dialogs and of the point-by-point dialog, with their controls.
// The icons, shared with the lumen method, are luxplan/common's.
#pragma once

#include "luxplan/common/common_resource.h"

// The curve-table editor.
#define IDD_EDIT_LIGHTCURVE 216
#define IDC_CURVE_TABLENAME 329
#define IDC_CURVE_GRIDFRAME 302

// The editing grid that the curve editor lays over its frame.
#define IDC_CURVE_GRID 6001

// The replacement-curve dialog.
#define IDD_SEL_LIGHTCURVE 219
#define IDC_SEL_LAMPNAME 304
#define IDC_SEL_TYPELIST 353
#define IDC_SEL_MESSAGE 354
#define IDC_SEL_PREVIEW 376
#define IDC_SEL_MAKER 379

// The point method's luminaire database dialog.
#define IDD_ADD_DOTLIGHT 221
#define IDC_DOT_ADD 247
#define IDC_DOT_DELETE 248
#define IDC_DOT_EDITCURVE 250
#define IDC_DOT_LIST 261
#define IDC_DOT_LAMPNAME 304
#define IDC_DOT_SAVE 373
#define IDC_DOT_GRAPH 375
#define IDC_DOT_MAKER 379
#define IDC_DOT_MODEL 381
#define IDC_DOT_BACKUP 384

// The luminaire batch modification.
#define IDD_BATCH_LIGHT 235
#define IDC_BATCH_OK 402
#define IDC_BATCH_CANCEL 403
#define IDC_BATCH_FRAME 404         // group box: the place of the grid
#define IDC_BATCH_GRID 6000

// The point-by-point dialog.
#define IDD_DRAW_ISOLINE 214
#define IDC_PD_BUTTON1 320          // hidden and disabled in the template
#define IDC_PD_LEGEND_FRAME 321     // hidden: the place of the legend grid
#define IDC_PD_LIGHT_FRAME 322      // group box: the place of the luminaire grid
#define IDC_PD_LIGHTS_ON 323
#define IDC_PD_BATCH_MODIFY 324
#define IDC_PD_RANGE_SPIN 326       // hidden, beside 222
#define IDC_PD_DRAW_POINTS 330      // 点
#define IDC_PD_DRAW_SURFACE 331     // 面
#define IDC_PD_DRAW_LINES 332       // 线
#define IDC_PD_LIGHTS_OFF 333
#define IDC_PD_POLYGON_ROOM 334
#define IDC_PD_RECT_ROOM 335
#define IDC_PD_DRAW 336             // 绘制照度分布
#define IDC_PD_HORIZONTAL 337       // 水平照度
#define IDC_PD_CALCOUNT 338         // 计算密度
#define IDC_PD_CALCOUNT_SPIN 339
#define IDC_PD_RESULT_GROUP 340     // 计算结果
#define IDC_PD_MAX_LABEL 341
#define IDC_PD_MIN_LABEL 342
#define IDC_PD_AVG_LABEL 343
#define IDC_PD_STANDLX_LABEL 345
#define IDC_PD_EFFECT_GROUP 346     // 设置照度绘制效果
#define IDC_PD_RANGEMAX_LABEL 347   // hidden
#define IDC_PD_RANGEMIN_LABEL 348   // hidden
#define IDC_PD_RANGESTEP_LABEL 349  // hidden
#define IDC_PD_REPORT 351           // 生成计算书
#define IDC_PD_VERTICAL 353         // 垂直照度
#define IDC_PD_UGR_GRID 354         // 各点眩光
#define IDC_PD_ANNOTATE 356         // 标注
#define IDC_PD_LPD 358
#define IDC_PD_LAMP_DB 359          // 光源扩充
#define IDC_PD_STANDLPD 360
#define IDC_PD_UNIFORMITY_LABEL 364
#define IDC_PD_LPD_LABEL 365
#define IDC_PD_CALCOUNT_LABEL 366
#define IDC_PD_UGR_POINT 367        // 某点眩光
#define IDC_PD_ROOMNAME_LABEL 369
#define IDC_PD_ROOMNAME 370
#define IDC_PD_STANDUNIFORMITY_LABEL 371
#define IDC_PD_STANDLPD_LABEL 372
#define IDC_PD_SPEC_HELP 374        // 规范说明
#define IDC_PD_EFFECT_DIALOG 387    // >>
#define IDC_PD_EFFECT 388
#define IDC_PD_RANGE_MODE 399       // 照度范围
#define IDC_PD_EFFECT_LABEL 400
#define IDC_PD_RANGE_LABEL 401
#define IDC_PD_LUMINAIRE_DB 209     // 灯具扩充
#define IDC_PD_STANDARD 210         // 照度标准
#define IDC_PD_RANGEMIN 221         // hidden
#define IDC_PD_RANGESTEP 222        // hidden
#define IDC_PD_UNIFORMITY 232
#define IDC_PD_STANDUNIFORMITY 233
#define IDC_PD_MAXVALUE 241
#define IDC_PD_MINVALUE 242
#define IDC_PD_AVGVALUE 243
#define IDC_PD_RANGEMAX 244         // hidden
#define IDC_PD_STANDLX 245
// The grids the dialog lays over its frames.
#define IDC_PD_LEGEND_GRID 4511
#define IDC_PD_LIGHT_GRID 4512
