// The resource ids of the annotation module: the two palettes' templates,
// their controls, the button pictures and the tool-tip strings (a tool tip
// is the string with its button's own id).
#pragma once

// The annotation palette (template 3200).
#define IDD_ANNOTATION_PALETTE 3200
#define IDI_ICON_KP "ICON_KP"

// The kind buttons, in kind order (3400 is kind 1 ... 3413 kind 14).
#define IDC_KIND_FIRST 3400
#define IDC_KIND_LAST 3413

// Page 1: the elevation mark.
#define IDC_MARK_STYLE 1009        // picture button: the mark's shape
#define IDC_ANGLE 1010             // list: the annotation angle
#define IDC_ELEVATION 1011         // edit: the elevation
#define IDC_UNIT 1013              // list: m, dm, cm, mm
#define IDC_UNIT_LABEL 1018        // "标注单位"
#define IDC_MARK_STYLE_LABEL 1019  // "标注方式:"
#define IDC_ANGLE_LABEL 1020       // "标注角度:"
#define IDC_ELEVATION_LABEL 1021   // "标高:"
#define IDC_PRECISION_LABEL 1028   // "标注精度:"
#define IDC_PRECISION 1034         // list: 0, 0.0, 0.00, 0.000
#define IDC_PREFIX_LABEL 1038      // "标注前缀:"
#define IDC_PREFIX 1039            // editable list: ＋, －, ±
#define IDC_APPEND_UNIT 1050       // check box: the unit written after the value

// Pages 2, 3 and 5: the leaders.
#define IDC_SINGLE_START 1014      // radio "单点"
#define IDC_MANY_STARTS 1015       // radio "多点"
#define IDC_START_LABEL 1016       // "起点:"
#define IDC_LINE_LABEL 1017        // "标线:"
#define IDC_SINGLE_LINE 1022       // radio "单线"
#define IDC_MANY_LINES 1023        // radio "多线"
#define IDC_UPPER_LABEL 1024       // "线上字:"
#define IDC_UPPER_TEXT 1025
#define IDC_LOWER_LABEL 1026       // "线下字:"
#define IDC_LOWER_TEXT 1027
#define IDC_MULTI_LINE_TEXT 1029   // kind 5: one row per line
#define IDC_MULTI_WIDTH_LABEL 1059 // "短线宽:" of kind 5
#define IDC_MULTI_WIDTH 1062
#define IDC_SHELF_WIDTH_LABEL 1064 // "短线宽:" of kinds 2 and 3
#define IDC_SHELF_WIDTH 1066

// Page 4: texts along a curve.
#define IDC_CURVE_UPPER_LABEL 1045
#define IDC_CURVE_UPPER 1046
#define IDC_CURVE_LOWER_LABEL 1047
#define IDC_CURVE_LOWER 1048

// Page 6: the underline annotation.
#define IDC_UNDERLINE_UPPER 1030       // editable list of section names
#define IDC_UNDERLINE_LOWER_LABEL 1031 // "线下字:1:"
#define IDC_UNDERLINE_LOWER 1032       // editable list of scales
#define IDC_UNDERLINE_UPPER_LABEL 1042 // "线上字:"

// Pages 7 and 8: texts in a circle.
#define IDC_CIRCLE_MODE_LABEL 1033   // "标注方式"
#define IDC_AUTO_INCREMENT 1035      // check box
#define IDC_SINGLE_TEXT_LABEL 1036   // "标注字:"
#define IDC_SINGLE_TEXT 1037
#define IDC_AUTO_INCREMENT_LABEL 1043  // "自动递增"
#define IDC_CIRCLE_UPPER_LABEL 1051
#define IDC_CIRCLE_UPPER 1052
#define IDC_CIRCLE_LOWER_LABEL 1053
#define IDC_CIRCLE_LOWER 1054
#define IDC_DIAMETER_LABEL 1075      // "圆圈直径"
#define IDC_DIAMETER 1076
#define IDC_DIAMETER_UNIT 1077       // "mm"
#define IDC_CIRCLE_MODE_1 3472       // picture buttons: 标注方式一, 二, 三
#define IDC_CIRCLE_MODE_2 3473
#define IDC_CIRCLE_MODE_3 3474

// Page 9: the chain of circles.
#define IDC_CHAIN_TEXT 1049
#define IDC_CHAIN_DIAMETER_LABEL 1078
#define IDC_CHAIN_DIAMETER 1079
#define IDC_CHAIN_DIAMETER_UNIT 1080

// Page 10: site-plan coordinates.
#define IDC_BASE_POINT 1044          // picture button 设定基准点
#define IDC_COORDINATE 1055          // picture button 坐标标注
#define IDC_BASE_COORD_LABEL 1056    // "基准坐标"
#define IDC_BASE_COORD 1057

// Page 11: the section symbol.
#define IDC_SECTION_LABEL 1040       // editable list of section names
#define IDC_SECTION_LABEL_LABEL 1041 // "剖面标注文字"

// Page 14: arrows.
#define IDC_ARROW_LENGTH_LABEL 1083
#define IDC_ARROW_LENGTH 1084

// The button pictures.
#define IDB_KIND_FIRST 3201          // 3201-3209: kinds 1 to 9
#define IDB_MARK_STYLE_2 3210        // the second elevation-mark shape
#define IDB_CIRCLE_MODE_1 3226
#define IDB_CIRCLE_MODE_3 3227
#define IDB_CIRCLE_MODE_2 3228
#define IDB_COORDINATES 3229         // kinds 10, 11, 12
#define IDB_SECTION 3230
#define IDB_GROUND 3231
#define IDB_BASE_POINT 3232
#define IDB_COORDINATE 3233
#define IDB_BRACE 3234
#define IDB_ARROW 3235
