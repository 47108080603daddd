// LsPlanLabelStyle: a plan-label style of "lumqpm.syl"; see
// LsPlanLabelStyle.h.
#include "styledesk/records/LsPlanLabelStyle.h"

#include <cmath>
#include <cstdlib>

#include <afxwin.h>

#include "KpIniFile.h"
#include "styledesk/records/record_names.h"
#include "styledesk/records/style_file.h"
#include "suite_caption.h"

namespace {

// Keeps one style's values in memory and moves them to and from the ini section that bears the
// style's name. The constructor fixes the file path, Load takes a name and fills the fields, and
// Save writes them under styleName, which must be set by then. Load fails silently, while Save
// tells the user. Equality looks at the fields alone and reads no file.
void showError(const char* text) { ::MessageBoxA(nullptr, text, kVaelmorCaption, MB_OK | MB_ICONERROR); }

// The tolerance is not transitive: 1.000 matches 1.008 and 1.008 matches 1.016, yet 1.000 does not
// match 1.016.
bool near(double a, double b) { return std::fabs(a - b) <= 0.01; }

}  // namespace

LsPlanLabelStyle::LsPlanLabelStyle()
    : styleFile(StyleTextFolder() + "lumqpm.syl"),
      textHeight(2.5),
      widthFactor(0.7),
      textStyle("HZTXT"),
      xOffset(0.0),
      yOffset(1.0),
      content("回路编号") {}

LsPlanLabelStyle::~LsPlanLabelStyle() = default;

int LsPlanLabelStyle::Load(CString name) {
    if (styleFile.IsEmpty() || name.IsEmpty()) return 0;
    styleName = name;
    // The default stands in for a missing key only; a text that does not start with a number
    // becomes 0 through atof.
    textHeight = std::atof(ReadProfileText(name, "标注字高", "2.5", styleFile));
    widthFactor = std::atof(ReadProfileText(name, "标注字宽高比", "0.7", styleFile));
    textStyle = ReadProfileText(name, "标注字体样式", "HZTXT", styleFile);
    xOffset = std::atof(ReadProfileText(name, "标注文字X距离", "0", styleFile));
    yOffset = std::atof(ReadProfileText(name, "标注文字Y距离", "1.0", styleFile));
    content = ReadProfileText(name, "标注内容", "回路编号", styleFile);
    return 1;
}

int LsPlanLabelStyle::Save() {
    if (styleFile.IsEmpty()) return 0;
    if (styleName.IsEmpty()) {
        showError("样式名称不能为空!");
        return 0;
    }
    if (!CheckRecordName(styleName, "样式")) return 0;
    // This write comes first as the test of whether the file takes the section at all; when it
    // fails, none of the values below is attempted.
    if (!KpIniFile::WriteKey(styleName, "平面标注样式", styleName, styleFile)) {
        showError("保存样式失败!");
        return 0;
    }
    KpIniFile::WriteKey(styleName, "标注字高", textHeight, styleFile);
    KpIniFile::WriteKey(styleName, "标注字宽高比", widthFactor, styleFile);
    KpIniFile::WriteKey(styleName, "标注字体样式", textStyle, styleFile);
    KpIniFile::WriteKey(styleName, "标注文字X距离", xOffset, styleFile);
    KpIniFile::WriteKey(styleName, "标注文字Y距离", yOffset, styleFile);
    KpIniFile::WriteKey(styleName, "标注内容", content, styleFile);
    return 1;
}

int LsPlanLabelStyle::operator==(const LsPlanLabelStyle& other) const {
    return styleFile == other.styleFile && styleName == other.styleName && textStyle == other.textStyle &&
           content == other.content && near(textHeight, other.textHeight) &&
           near(widthFactor, other.widthFactor) && near(xOffset, other.xOffset) && near(yOffset, other.yOffset);
}

int LsPlanLabelStyle::GetAllStyleName(CStringArray& names, CString file) { return ListStyleNames(names, file); }
