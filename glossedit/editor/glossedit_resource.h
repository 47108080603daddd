// The resource ids of the word-list editor: its icon, the about box, the
// main dialog and its controls, as the control table of the dialog numbers
// them. The buttons of the main dialog keep the small ids the dialog has
// always had (3 to 7), which are also those of the message-box answers;
// they never meet, as a message box is a window of its own.
#pragma once

#define IDR_MAINFRAME 128       // the program's icon

#define IDM_ABOUTBOX 0x0010     // the about entry of the system menu
#define IDD_ABOUTBOX 100        // 关于 中英文词库编辑器1.0
#define IDS_ABOUTBOX 101        // "关于 glossedit(&A)..."

#define IDD_GLOSSEDIT_DIALOG 102    // 中英文词库编辑器1.0（Vaelmor软件）
#define IDC_WORD_LIST 1000          //   the rows: 中文, English, 序号
#define IDC_CHINESE 1001            //   中文
#define IDC_ENGLISH 1002            //   英文
#define IDC_KEYWORD 1003            //   请输入关键字
#define IDC_SEARCH 1004             //   搜索
#define IDC_PREVIOUS 1005           //   上一个
#define IDC_NEXT 1006               //   下一个
#define IDC_ADD 3                   //   新增 (the default button)
#define IDC_DELETE 4                //   删除
#define IDC_EXPORT 5                //   导出文件
#define IDC_INSERT 6                //   插入
#define IDC_IMPORT 7                //   导入文件
