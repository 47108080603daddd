// LsPlanLabelStyle: one plan-label style, a section of "lumqpm.syl": how
// the plan tools label a device on a floor plan with its circuit. The keys,
// in writing order: "平面标注样式" (the name again, not read), "标注字高",
// "标注字宽高比", "标注字体样式", "标注文字X距离", "标注文字Y距离",
// "标注内容" (a label format of the style files).
#pragma once

#include <afx.h>
#include <afxcoll.h>

class LsPlanLabelStyle {
public:
    // The file is the text folder followed by "lumqpm.syl"; the values are
    // those of a new style (2.5, 0.7, "HZTXT", 0, 1.0, "回路编号").
    LsPlanLabelStyle();
    LsPlanLabelStyle(const LsPlanLabelStyle& other) = default;
    LsPlanLabelStyle& operator=(const LsPlanLabelStyle& other) = default;
    virtual ~LsPlanLabelStyle();

    // Reads the section of that name with the reader's defaults: 0 without
    // a message when the file or the name is empty, else 1.
    int Load(CString name);
    // 0 while the file is empty; 0 with a message for an empty name, a name
    // that could not be a section, or a first write that fails; else 1.
    int Save();
    // Files, names, text styles and contents equal, the four numbers
    // within 0.01.
    int operator==(const LsPlanLabelStyle& other) const;
    // The style names of a style file, in file order; 0 when it cannot be read.
    static int GetAllStyleName(CStringArray& names, CString file);

    CString styleFile;     // full path of "lumqpm.syl"
    CString styleName;     // section name
    double textHeight;     // 标注字高
    double widthFactor;    // 标注字宽高比
    CString textStyle;     // 标注字体样式: the text style of the labels
    double xOffset;        // 标注文字X距离: the label's offset from the device
    double yOffset;        // 标注文字Y距离
    CString content;       // 标注内容: what the label says, as a label format
};
