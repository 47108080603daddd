// The ids of the lumen method's resources: the lumen-method dialog with its
// controls, the maintenance-factor menu, the scheme-name dialog, the
// reflectance dialog, and the database dialogs (utilisation-factor tables,
// luminaires) with the luminaire setting. The icons of the icon buttons and
// the dialogs both methods open (lamps, standards) are luxplan/common's
// (common_resource.h, database_dialogs_resource.h).
#pragma once

#include "luxplan/common/common_resource.h"
#include "luxplan/common/database_dialogs_resource.h"

// The lumen-method dialog.
#define IDD_ORLUM 215
// Group 数据保存.
#define IDC_ORLUM_SCHEME 388            // the scheme list
#define IDC_ORLUM_NEW_SCHEME 409        // 新建
#define IDC_ORLUM_SAVE_SCHEME 406       // 保存
#define IDC_ORLUM_DELETE_SCHEME 407     // 删除
// Group 房间参数.
#define IDC_ORLUM_LENGTH 287
#define IDC_ORLUM_WIDTH 288
#define IDC_ORLUM_HEIGHT 264            // luminaires above the working plane
#define IDC_ORLUM_WINDOW_RATIO 262
#define IDC_ORLUM_CEILING 216           // ceiling reflectance, percent
#define IDC_ORLUM_WALL 217              // wall reflectance, percent
#define IDC_ORLUM_CEILING_MORE 213      // ">>": the reflectance dialog for the ceiling
#define IDC_ORLUM_WALL_MORE 214         // ">>": the reflectance dialog for the walls
#define IDC_ORLUM_RECT_ROOM 219         // a rectangular room drawn on the screen
#define IDC_ORLUM_POLYGON_ROOM 218      // a polygonal room drawn on the screen
#define IDC_ORLUM_STANDARD_LUX 226
#define IDC_ORLUM_STANDARD_MORE 235     // ">>": the illuminance standards
// Group 灯具参数.
#define IDC_ORLUM_LUMINAIRE 289         // the luminaire text
#define IDC_ORLUM_LUMINAIRE_MORE 208    // ">>": the luminaire setting
#define IDC_ORLUM_SPACING 240           // the greatest spacing-to-height ratio
#define IDC_ORLUM_MAINTENANCE 221
#define IDC_ORLUM_MAINTENANCE_MORE 224  // ">>": the maintenance-factor menu
#define IDC_ORLUM_CU 318                // the utilisation factor, a static
#define IDC_ORLUM_LUMINAIRE_DB 209      // 扩充: the luminaire database
// Groups 光源参数1 and 光源参数2.
#define IDC_ORLUM_LAMP_NAME1 229
#define IDC_ORLUM_LAMP_NAME2 231
#define IDC_ORLUM_LAMP_MODEL1 230
#define IDC_ORLUM_LAMP_MODEL2 237
#define IDC_ORLUM_LAMPS1 270
#define IDC_ORLUM_LAMPS2 273
#define IDC_ORLUM_LAMPS_SPIN1 337
#define IDC_ORLUM_LAMPS_SPIN2 338
#define IDC_ORLUM_POWER1 322
#define IDC_ORLUM_POWER2 323
#define IDC_ORLUM_BALLAST1 324
#define IDC_ORLUM_BALLAST2 325
#define IDC_ORLUM_FLUX1 284
#define IDC_ORLUM_FLUX2 286
#define IDC_ORLUM_LAMP_DB 359           // 扩充: the lamp database
// Group 计算结果.
#define IDC_ORLUM_ACTUAL_LUX 227
#define IDC_ORLUM_COUNT 228
#define IDC_ORLUM_COUNT_SPIN 339
#define IDC_ORLUM_DENSITY 358           // the lighting power density
#define IDC_ORLUM_LIMIT 360             // the density it is judged against
#define IDC_ORLUM_LIMIT_LABEL 405
#define IDC_ORLUM_CALCULATE 239         // 计算
#define IDC_ORLUM_REPORT 238            // 出计算书
#define IDC_ORLUM_TEMPLATE 341          // 编辑模板

// The maintenance-factor menu: one popup of six entries.
#define IDR_MAINTENANCE_MENU 206
#define ID_MAINTENANCE_080 32771
#define ID_MAINTENANCE_075 32772
#define ID_MAINTENANCE_074 32773
#define ID_MAINTENANCE_070 32774
#define ID_MAINTENANCE_069 32775
#define ID_MAINTENANCE_065 32776

// The scheme-name dialog.
#define IDD_SCHEME_NAME 236
#define IDC_SCHEME_NAME 408

// The reflectance dialog.
#define IDD_SET_REFLECTIVITY 212
#define IDC_REFLECT_MATERIAL_FIRST 1039   // the fifteen materials, 1039 to 1053
#define IDC_REFLECT_MATERIAL_LAST 1053
#define IDC_REFLECT_COLOUR_FIRST 1056     // the six colours, 1056 to 1061
#define IDC_REFLECT_COLOUR_LAST 1061
#define IDC_REFLECT_VALUE 274             // the reflectance in percent
#define IDC_REFLECT_PLUS 320
#define IDC_REFLECT_MINUS 321
#define IDC_REFLECT_MATERIAL 1082         // 当前选择
#define IDC_REFLECT_COLOUR 1087           // 精选选择

// The utilisation-factor table editor.
#define IDD_ADD_CU 210
#define IDC_CU_FRAME 302                // the grid lies on its client rectangle
#define IDC_CU_TABLENAME 303
#define IDC_CU_SERIES 310               // "<<" / ">>": the 70 or the 80 series

// The utilisation-factor look-up.
#define IDD_QUERY_CU 202
#define IDC_QUERY_INDEX 288             // the room index, as the caller wrote it
#define IDC_QUERY_CEILING 289
#define IDC_QUERY_WALL 290
#define IDC_QUERY_TABLENAME 307
#define IDC_QUERY_FRAME 306
#define IDC_QUERY_CU 220

// The lumen method's luminaire database.
#define IDD_ADD_LIGHT 208
#define IDC_LIGHT_LAMPNAME 304
#define IDC_LIGHT_MODEL 257
#define IDC_LIGHT_RATIO 256
#define IDC_LIGHT_MAKER 379
#define IDC_LIGHT_SAVE 373
#define IDC_LIGHT_DELETE 248
#define IDC_LIGHT_EDIT_CU 250
#define IDC_LIGHT_BACKUP 384
#define IDC_LIGHT_PICTURE 299
#define IDC_LIGHT_LIST 261

// The luminaire setting.
#define IDD_SET_LIGHT 201
#define IDC_SETLIGHT_LAMPTYPE 226
#define IDC_SETLIGHT_MODELS 279
#define IDC_SETLIGHT_PICTURE 282
#define IDC_SETLIGHT_RATIO 277
#define IDC_SETLIGHT_NAME 227
#define IDC_SETLIGHT_ADD_NAME 327
#define IDC_SETLIGHT_REMOVE_NAME 328
#define IDC_SETLIGHT_CU 229
#define IDC_SETLIGHT_VIEW_CU 228
