// LsDistBox: one distribution box and its system - the box's own texts, its
// incoming circuit (whose components are the box's components: two slots),
// its outgoing circuits (three component slots each) and the drawing style
// it is drawn with. The box is what the design dialog edits, what a typical
// scheme file holds, what a diagram's bus carries and what the drawing
// engine draws. Every value is text.
//
// The box record: SaveScheme and LoadScheme keep a box as one section of a
// typical-scheme file, one key per value ("系统名称", "配电箱元件数目",
// "回路 %d 编号", "回路 %d 元件 %d 型号" ...).
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "lightsys/model/LsCircuit.h"
#include "styledesk/records/KpStLumqStyle.h"

class LsDistBox {
public:
    // The scheme file is the module's root folder, the save flag 1.
    LsDistBox();
    LsDistBox(const LsDistBox& other);
    LsDistBox& operator=(const LsDistBox& other);
    // Moved whole, circuits and style with it (the boxes of a system grow
    // into an array one by one).
    LsDistBox(LsDistBox&& other) noexcept = default;
    LsDistBox& operator=(LsDistBox&& other) noexcept = default;
    virtual ~LsDistBox();

    // Writes the box record into the section schemeName of schemeFile. An
    // empty name, a name that could not be a file, a section and a block,
    // or a first write that fails are refused with a message and give 0;
    // else 1. An existing section is updated key by key.
    int SaveScheme();
    // schemeName = name, then reads its section of schemeFile into the box,
    // emptied first of all that a record carries (ResetRecord), so that
    // nothing of an earlier box survives a record that lacks it. An empty
    // or refused name gives 0 with a message; else 1, also for a missing
    // file. The save flag becomes 0; the style is not read.
    int LoadScheme(CString name);
    // Reads the style named styleName into style (KpStLumqStyle::ReadFromFile).
    int ReadStyle();
    // Empties what the box record carries: the scheme and library names,
    // the style name, the setting current, number, load and power factor,
    // the box components and the circuits. The scheme file, the save flag
    // and the style object stay. Every reader of a box record starts here.
    void ResetRecord();

    CString schemeFile;      // full path of the typical-scheme file
    CString libraryDrawing;  // 照明系统图库名: the scheme library drawing of a loaded scheme
    CString schemeName;      // 系统名称: the typical scheme's name and its section
    CString styleName;       // 绘制样式名称: the drawing style
    int saveFlag;            // 是否保存: 1 new, 0 after loading; set, a drawing becomes the scheme's picture
    CString settingCurrent;  // 配电箱整定电流: the box's setting current in amperes
    CString boxNumber;       // 配电箱编号
    CString load;            // 配电箱负荷: the box load in watts ("%.2f"); only a display shows kilowatts
    CString averageCos;      // 配电箱回路平均CosΦ值 ("%g")
    LsCircuit mainCircuit;   // the incoming circuit; its components are the box's (配电箱元件), its load in watts as every load
    CArray<LsCircuit, const LsCircuit&> circuits;  // 回路: the outgoing circuits in order
    KpStLumqStyle style;     // the drawing style, read by ReadStyle
};
