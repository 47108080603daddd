// The resource ids of the drawing-scale module: its two dialog templates,
// their controls, its icon and the picture buttons' bitmaps.
#pragma once

#define IDD_SYSPARAM 1109
#define IDD_BLOCKPARAM 1110

// The drawing-scale dialog.
#define IDC_EXPLAIN 1064
#define IDC_ARCH_SCALE 1066
#define IDC_DRAW_SCALE 1067
#define IDC_NO_PROMPT 1073

// The block-parameter window.
#define IDC_BLOCK_SCALE 1060
#define IDC_BLOCK_ANGLE 1061
#define IDC_BLOCK_SCALE_SPIN 1062
#define IDC_BLOCK_ANGLE_SPIN 1063
#define IDC_BLOCK_SCALE_APPLY 1064
#define IDC_BLOCK_ANGLE_APPLY 1071

#define IDI_KP_ICON "KP_ICON"
