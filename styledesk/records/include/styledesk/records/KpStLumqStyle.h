// KpStLumqStyle: one drawing style of the lighting-system diagrams, a
// section of "lumq.syl". Its values are named by their keys in the file
// (回路间距, 绘制方向, 标注字高 ...). The lighting module reads styles by name
// into the boxes it draws; the style editor reads, writes, compares and
// lists them. Each style owns one table style, which the list form of a
// diagram loads by the style's 列表样式名称 when it draws its table; the
// file operations of the drawing style neither read nor write it, and
// copying and comparing leave it out.
//
// The style file is set by the owner of the record before it reads: a new
// record's file is empty, and copying a record copies its file, so a box
// copied from the design box carries the path of "lumq.syl" with it.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "styledesk/records/LsTableStyle.h"

class KpStLumqStyle {
public:
    KpStLumqStyle();
    // A copy has the other's file and values, and a table style of its own
    // as a new record has it.
    KpStLumqStyle(const KpStLumqStyle& other);
    // Copies the file, the name and every value; the target keeps its own
    // table style.
    KpStLumqStyle& operator=(const KpStLumqStyle& other);
    // Moved whole with the box that holds it.
    KpStLumqStyle(KpStLumqStyle&& other) noexcept = default;
    KpStLumqStyle& operator=(KpStLumqStyle&& other) noexcept = default;
    virtual ~KpStLumqStyle();

    // Reads the section of that name into the record (every value but the
    // file and the table style). 0, changing nothing, when the file is
    // empty (silently) or the name is empty (with a message); else 1, also
    // when the file or the section is missing: every key then takes the
    // reader's default, which is not the value of a new record.
    int ReadFromFile(CString name);
    // Writes the record into the section of its name. 0 while the file is
    // empty; 0 with a message for an empty name, a name that could not be a
    // section, or a first write that fails; else 1.
    int WriteToFile();
    // Names, texts, flags, colours and formats equal, the lengths and the
    // label text size within 0.01; files and table styles not compared.
    int operator==(const KpStLumqStyle& other) const;
    // The style names of a style file in file order; 0 when it cannot be read.
    static int GetAllStyleName(CStringArray& names, CString file);

    CString styleFile;           // full path of "lumq.syl", set by the owner
    CString styleName;           // section name of the style last read
    double circuitSpacing;       // 回路间距: between neighbouring circuits
    double componentSpacing;     // 元件间距: between neighbouring components of a circuit
    double inLeadLength;         // 进线长: length of the incoming lead
    double outLeadLength;        // 出线长: length of the outgoing lead
    int drawGroundLine;          // 绘制接地线 (flag)
    int drawDirection;           // 绘制方向: non-zero horizontal rows along a vertical bus, 0 vertical rows
    int drawMode;                // 绘制方式: non-zero labels on the rows, 0 a table of the table style
    CString tableStyleName;      // 列表样式名称: section of "lumqtable.syl"
    LsTableStyle tableStyle;     // the table style itself, loaded by name when a table is drawn
    CString componentLayer;      // 元件所在层
    CString labelLayer;          // 标注所在层: while empty, circuit labels and texts are not written
    CString wireLayer;           // 回路导线所在层
    int componentColor;          // 元件颜色 (colour index)
    int labelColor;              // 标注颜色
    int wireColor;               // 回路导线颜色
    double labelHeight;          // 标注字高, before scaling
    double labelWidthFactor;     // 标注字宽高比
    CString circuitLabelFormat;  // 回路标注样式: the label format of a circuit
    int drawFrame;               // 绘制外框 (flag)
    int labelUse;                // 标注用途 (flag): label the circuits with their use
    int labelLoadMark;           // 标注负荷标识 (flag)
    CString componentTypes;      // 元件类型: the component types joined with "#", the first standing for the circuit label
    CStringArray componentFormats;  // 元件%d标注格式: entry i is the label format of key 元件{i+1}标注格式
};
