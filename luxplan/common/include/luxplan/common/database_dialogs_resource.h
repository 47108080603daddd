// The ids of the database dialogs that both methods open: the lamp
// database, and the illuminance standards with their right-click menu and
// the two dialogs of a new category and a new place. Their templates are
// database_dialogs_resources.cpp; their icons are common_resource.h's.
#pragma once

#include "luxplan/common/common_resource.h"

// The lamp database.
#define IDD_ADD_LAMP 209
#define IDC_LAMP_NAME 305
#define IDC_LAMP_MODEL 296
#define IDC_LAMP_POWER 294
#define IDC_LAMP_FLUX 295
#define IDC_LAMP_MAKER 378
#define IDC_LAMP_SAVE 292
#define IDC_LAMP_DELETE 293
#define IDC_LAMP_BACKUP 385
#define IDC_LAMP_LIST 229

// The illuminance standards, their right-click menu and the two dialogs
// of a new category and a new place.
#define IDD_STANDARD 207
#define IDC_STANDARD_TREE 236
#define IDC_STANDARD_LUX 360
#define IDC_STANDARD_LPD 361            // current power density
#define IDC_STANDARD_TARGET_LPD 362
#define IDC_STANDARD_UGR 363
#define IDC_STANDARD_RA 364
#define IDR_STANDARD_MENU 207
#define ID_STANDARD_NEW_CATEGORY 32791  // 新建大类
#define ID_STANDARD_NEW_PLACE 32792     // 新建小类, 新建
#define ID_STANDARD_DELETE 32793        // 删除
#define IDD_NEW_CATEGORY 217
#define IDC_NEW_CATEGORY_NAME 351
#define IDD_NEW_PLACE 218
#define IDC_NEW_PLACE_NAME 363
#define IDC_NEW_PLACE_LUX 352
#define IDC_NEW_PLACE_LPD 361
#define IDC_NEW_PLACE_TARGET_LPD 362
#define IDC_NEW_PLACE_UGR 364
#define IDC_NEW_PLACE_RA 365
