// The resource ids of the system analysis dialog: its template (131), its
// controls and the two grids it makes over their frames. Scripts that
// drive the dialog name the controls by these numbers.
#pragma once

#define IDD_LUMQ_XTFX 131                  // 系统分析与生成—Vaelmor软件

#define IDC_XTFX_GROUP_BOXES 201           // 配电箱数据
#define IDC_XTFX_BOX_FRAME 221             // where the box grid lies
#define IDC_XTFX_GROUP_CIRCUITS 202        // 回路分析
#define IDC_XTFX_CIRCUIT_FRAME 222         // where the circuit grid lies
#define IDC_XTFX_STYLE 227                 // the drawing styles of lumq.syl
#define IDC_XTFX_CONFIRM_STYLE 228         // 确定样式, hidden and disabled
#define IDC_XTFX_HIGHLIGHT 226             // 高亮显示选中回路在图中的设备
#define IDC_XTFX_SHOW_WARNINGS 1019        // 显示警告信息
#define IDC_XTFX_EXTRACT_WINDOW 247        // 框选提取系统
#define IDC_XTFX_EXTRACT_THIS 1016         // 提取本图系统
#define IDC_XTFX_EXTRACT_SEVERAL 1017      // 提取多图系统
#define IDC_XTFX_DEFINE_BOX 1020           // 定义配电箱
#define IDC_XTFX_DRAW_SYSTEMS 1026         // 绘制系统图
#define IDC_XTFX_BALANCE 248               // 自动三相平衡
#define IDC_XTFX_DEMAND_FACTOR 246         // 设定需用系数
#define IDC_XTFX_WARNINGS 225              // the warnings of the last check

#define IDC_XTFX_BOX_GRID 55580            // the boxes of the plan set
#define IDC_XTFX_CIRCUIT_GRID 55581        // the circuits of the current box

// The columns of the circuit grid.
enum LsAnalysisCircuitColumn {
    kXtfxColumnNumber = 0,
    kXtfxColumnDevices = 1,
    kXtfxColumnLoad = 2,
    kXtfxColumnPhase = 3,
    kXtfxColumnLoadL1 = 4,
    kXtfxColumnLoadL2 = 5,
    kXtfxColumnLoadL3 = 6,
    kXtfxColumnResult = 7,
    kXtfxColumnDemandFactor = 8,
    kXtfxColumnTemplate = 9,
    kXtfxCircuitColumns = 10
};
