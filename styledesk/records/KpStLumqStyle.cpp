// KpStLumqStyle: a drawing style of "lumq.syl"; see KpStLumqStyle.h.
#include "styledesk/records/KpStLumqStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <afxwin.h>

#include "KpIniFile.h"
#include "styledesk/records/record_names.h"
#include "styledesk/records/style_file.h"
#include "suite_caption.h"

namespace {

void showError(const char* text) { ::MessageBoxA(nullptr, text, kVaelmorCaption, MB_OK | MB_ICONERROR); }

bool near(double a, double b) { return std::fabs(a - b) <= 0.01; }

int flagOf(const CString& text) { return std::atoi(text) != 0 ? 1 : 0; }

}  // namespace

KpStLumqStyle::KpStLumqStyle()
    : circuitSpacing(16.0),
      componentSpacing(8.0),
      inLeadLength(16.0),
      outLeadLength(16.0),
      drawGroundLine(1),
      drawDirection(1),
      drawMode(1),
      componentLayer("元件层"),
      labelLayer("标注层"),
      wireLayer("导线层"),
      componentColor(3),
      labelColor(4),
      wireColor(4),
      labelHeight(3.5),
      labelWidthFactor(0.7),
      drawFrame(0),
      labelUse(0),
      labelLoadMark(0) {
    componentFormats.SetSize(0, 8);
}

KpStLumqStyle::KpStLumqStyle(const KpStLumqStyle& other) : KpStLumqStyle() { *this = other; }

KpStLumqStyle& KpStLumqStyle::operator=(const KpStLumqStyle& other) {
    if (this == &other) return *this;
    styleFile = other.styleFile;
    styleName = other.styleName;
    circuitSpacing = other.circuitSpacing;
    componentSpacing = other.componentSpacing;
    inLeadLength = other.inLeadLength;
    outLeadLength = other.outLeadLength;
    drawGroundLine = other.drawGroundLine;
    drawDirection = other.drawDirection;
    drawMode = other.drawMode;
    tableStyleName = other.tableStyleName;
    componentLayer = other.componentLayer;
    labelLayer = other.labelLayer;
    wireLayer = other.wireLayer;
    componentColor = other.componentColor;
    labelColor = other.labelColor;
    wireColor = other.wireColor;
    labelHeight = other.labelHeight;
    labelWidthFactor = other.labelWidthFactor;
    circuitLabelFormat = other.circuitLabelFormat;
    componentTypes = other.componentTypes;
    drawFrame = other.drawFrame;
    labelUse = other.labelUse;
    labelLoadMark = other.labelLoadMark;
    componentFormats.RemoveAll();
    componentFormats.Append(other.componentFormats);
    return *this;
}

KpStLumqStyle::~KpStLumqStyle() { componentFormats.RemoveAll(); }

int KpStLumqStyle::ReadFromFile(CString name) {
    if (styleFile.IsEmpty()) return 0;
    if (name.IsEmpty()) {
        showError("样式名称不能为空!");
        return 0;
    }
    styleName = name;
    auto read = [&](const char* key, const char* defaultText) {
        return ReadProfileText(name, key, defaultText, styleFile);
    };
    circuitSpacing = std::atof(read("回路间距", ""));
    componentSpacing = std::atof(read("元件间距", ""));
    inLeadLength = std::atof(read("进线长", ""));
    outLeadLength = std::atof(read("出线长", ""));
    drawGroundLine = flagOf(read("绘制接地线", ""));
    drawDirection = flagOf(read("绘制方向", ""));
    drawMode = flagOf(read("绘制方式", ""));
    tableStyleName = read("列表样式名称", "");
    componentLayer = read("元件所在层", "");
    labelLayer = read("标注所在层", "");
    wireLayer = read("回路导线所在层", "");
    componentColor = std::atoi(read("元件颜色", "3"));
    labelColor = std::atoi(read("标注颜色", "3"));
    wireColor = std::atoi(read("回路导线颜色", ""));
    labelHeight = std::atof(read("标注字高", "3.5"));
    labelWidthFactor = std::atof(read("标注字宽高比", "0.7"));
    circuitLabelFormat = read("回路标注样式", "");
    drawFrame = flagOf(read("绘制外框", ""));
    labelUse = flagOf(read("标注用途", ""));
    labelLoadMark = flagOf(read("标注负荷标识", ""));
    const long count = KpIniFile::ReadKeyInRange(name, "元件类型数目", 0L, 0L, kMostCountedEntries, styleFile);
    componentFormats.RemoveAll();
    if (count > 0) {
        componentFormats.SetSize(count, 6);
        for (long i = 0; i < count; ++i) {
            CString key;
            key.Format("元件%ld标注格式", i + 1);
            componentFormats[i] = read(key, "");
        }
    }
    componentTypes = read("元件类型", "");
    return 1;
}

int KpStLumqStyle::WriteToFile() {
    if (styleFile.IsEmpty()) return 0;
    if (styleName.IsEmpty()) {
        showError("样式名称不能为空!");
        return 0;
    }
    if (!CheckRecordName(styleName, "样式")) return 0;
    const CString& section = styleName;
    if (!KpIniFile::WriteKey(section, "照明系统样式", styleName, styleFile)) {
        showError("保存样式失败");
        return 0;
    }
    KpIniFile::WriteKey(section, "回路间距", circuitSpacing, styleFile);
    KpIniFile::WriteKey(section, "元件间距", componentSpacing, styleFile);
    KpIniFile::WriteKey(section, "进线长", inLeadLength, styleFile);
    KpIniFile::WriteKey(section, "出线长", outLeadLength, styleFile);
    KpIniFile::WriteKey(section, "绘制接地线", drawGroundLine ? 1 : 0, styleFile);
    KpIniFile::WriteKey(section, "绘制方向", drawDirection ? 1 : 0, styleFile);
    KpIniFile::WriteKey(section, "绘制方式", drawMode ? 1 : 0, styleFile);
    KpIniFile::WriteKey(section, "列表样式名称", tableStyleName, styleFile);
    KpIniFile::WriteKey(section, "元件所在层", componentLayer, styleFile);
    KpIniFile::WriteKey(section, "标注所在层", labelLayer, styleFile);
    KpIniFile::WriteKey(section, "回路导线所在层", wireLayer, styleFile);
    KpIniFile::WriteKey(section, "元件颜色", componentColor, styleFile);
    KpIniFile::WriteKey(section, "标注颜色", labelColor, styleFile);
    KpIniFile::WriteKey(section, "回路导线颜色", wireColor, styleFile);
    KpIniFile::WriteKey(section, "标注字高", labelHeight, styleFile);
    KpIniFile::WriteKey(section, "标注字宽高比", labelWidthFactor, styleFile);
    KpIniFile::WriteKey(section, "回路标注样式", circuitLabelFormat, styleFile);
    KpIniFile::WriteKey(section, "绘制外框", drawFrame ? 1 : 0, styleFile);
    KpIniFile::WriteKey(section, "标注用途", labelUse ? 1 : 0, styleFile);
    KpIniFile::WriteKey(section, "标注负荷标识", labelLoadMark ? 1 : 0, styleFile);
    KpIniFile::WriteKey(section, "元件类型数目", (int)componentFormats.GetSize(), styleFile);
    for (INT_PTR i = 0; i < componentFormats.GetSize(); ++i) {
        CString key;
        key.Format("元件%d标注格式", (int)i + 1);
        KpIniFile::WriteKey(section, key, componentFormats[i], styleFile);
    }
    KpIniFile::WriteKey(section, "元件类型", componentTypes, styleFile);
    return 1;
}

int KpStLumqStyle::operator==(const KpStLumqStyle& other) const {
    if (styleName != other.styleName) return 0;
    if (!near(circuitSpacing, other.circuitSpacing) || !near(componentSpacing, other.componentSpacing) ||
        !near(inLeadLength, other.inLeadLength) || !near(outLeadLength, other.outLeadLength) ||
        !near(labelHeight, other.labelHeight) || !near(labelWidthFactor, other.labelWidthFactor))
        return 0;
    if (drawGroundLine != other.drawGroundLine || drawDirection != other.drawDirection || drawMode != other.drawMode)
        return 0;
    if (tableStyleName != other.tableStyleName || componentLayer != other.componentLayer ||
        labelLayer != other.labelLayer || wireLayer != other.wireLayer ||
        circuitLabelFormat != other.circuitLabelFormat || componentTypes != other.componentTypes)
        return 0;
    if (componentColor != other.componentColor || labelColor != other.labelColor || wireColor != other.wireColor)
        return 0;
    if (drawFrame != other.drawFrame || labelUse != other.labelUse || labelLoadMark != other.labelLoadMark) return 0;
    if (componentFormats.GetSize() != other.componentFormats.GetSize()) return 0;
    for (INT_PTR i = 0; i < componentFormats.GetSize(); ++i)
        if (componentFormats[i] != other.componentFormats[i]) return 0;
    return 1;
}

int KpStLumqStyle::GetAllStyleName(CStringArray& names, CString file) { return ListStyleNames(names, file); }
