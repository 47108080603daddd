// The resource ids of the circuit allocation palette: its template (130),
// its controls and the two grids it makes over their frames, and the icon
// it shows. Scripts that drive the palette name the controls by these
// numbers.
#pragma once

#define IDD_LUMQ_HLFP 130               // 回路分配—Vaelmor软件

#define IDC_HLFP_GROUP_BOX_NUMBER 201   // 配电箱编号
#define IDC_HLFP_BOX_NUMBER 1001        // the box number being typed
#define IDC_HLFP_BOX_SPIN 1002
#define IDC_HLFP_GROUP_CIRCUIT 202      // 回路数据
#define IDC_HLFP_LABEL_NUMBER 204       // 编号
#define IDC_HLFP_CIRCUIT_NUMBER 1003    // the circuit number being typed
#define IDC_HLFP_CIRCUIT_SPIN 1004
#define IDC_HLFP_LABEL_PHASE 205        // 相序
#define IDC_HLFP_PHASE 1015             // the phase list
#define IDC_HLFP_GROUP_BOXES 200        // 配电箱
#define IDC_HLFP_BOX_FRAME 218          // where the box grid lies
#define IDC_HLFP_GROUP_CIRCUITS 203     // 回路
#define IDC_HLFP_CIRCUIT_FRAME 219      // where the circuit grid lies
#define IDC_HLFP_ADD_BOX 213            // 添加配电箱
#define IDC_HLFP_REMOVE_BOX 214         // 取消配电箱
#define IDC_HLFP_ADD_CIRCUIT 215        // 添加回路
#define IDC_HLFP_REMOVE_CIRCUIT 1021    // 取消回路
#define IDC_HLFP_STYLE 261              // the plan-label styles
#define IDC_HLFP_EDIT_STYLE 246         // 编辑
#define IDC_HLFP_LABEL_WITH_ASSIGN 262  // 回路赋值同时标注
#define IDC_HLFP_HIGHLIGHT 224          // 高亮显示选中回路在图中的设备
#define IDC_HLFP_ASSIGN 217             // 回路赋值
#define IDC_HLFP_CLEAR 248              // 清除赋值
#define IDC_HLFP_DELETE_LABELS 247      // 删除标注
#define IDC_HLFP_TAKE_OVER 216          // 提取回路

#define IDC_HLFP_BOX_GRID 55582         // the box numbers
#define IDC_HLFP_CIRCUIT_GRID 55583     // the circuits of the current box

#define IDI_HLFP_ICON "KP_ICON"
