// The material-table style record: its copies, defaults, validity and the
// fitting of its columns to a template block; see KpStMTb.h. The style file
// is in KpStMTbFile.cpp.
#include "equiplist/KpStMTb.h"

#include <cmath>

#include "KpMTbEnv.h"

namespace {

// Keeps the style of a material table: its texts, sizes, layers and row counts, the template
// block's measures in m_blockInfo, and three arrays with one item for each column. Those three,
// m_colNames, m_alignments and m_tecParams, must be as long as the block's list of widths, which
// IsValid tests. SetDefault and UpdateByMTBInfo set the block information first and then call
// fitColumns, which cuts or fills the arrays to that length. SetColName, SetAligMode and
// SetTecParam store what they are given without comparing lengths.
const char* const kCentred = "中对齐";

// A column's combined fields when it has none of its own: the template's
// types with empty field lists.
KpStMTCmbParamArray emptyTecParams() {
    KpStMTCmbParamArray params;
    TheMTbEnv().GetTecParamTemplet(params);
    params.ResetValue();
    return params;
}

void copyInto(CStringArray& to, const CStringArray& from) {
    to.RemoveAll();
    to.Append(from);
}

}  // namespace

KpStMTb::KpStMTb() { SetDefault(1, 1, 1); }

KpStMTb::KpStMTb(const KpStMTb& other) : KpStMTb() { *this = other; }

KpStMTb& KpStMTb::operator=(const KpStMTb& other) {
    // Without this test a self-assignment would empty the column arrays before appending them to
    // themselves.
    if (this == &other) return *this;
    m_styleName = other.m_styleName;
    m_tableUse = other.m_tableUse;
    m_language = other.m_language;
    m_blockInfo = other.m_blockInfo;
    m_rowsPerPage = other.m_rowsPerPage;
    m_pageBreakRow = other.m_pageBreakRow;
    m_thickLine = other.m_thickLine;
    m_rowHeight = other.m_rowHeight;
    m_textHeight = other.m_textHeight;
    m_textWidth = other.m_textWidth;
    m_textHeightE = other.m_textHeightE;
    m_textStyle = other.m_textStyle;
    m_font = other.m_font;
    m_bigFont = other.m_bigFont;
    m_charSet = other.m_charSet;
    m_pitchFamily = other.m_pitchFamily;
    copyInto(m_colNames, other.m_colNames);
    copyInto(m_alignments, other.m_alignments);
    m_tecParams.RemoveAll();
    m_tecParams.Append(other.m_tecParams);
    m_lineLayer = other.m_lineLayer;
    m_lineColor = other.m_lineColor;
    m_textLayer = other.m_textLayer;
    m_textColor = other.m_textColor;
    return *this;
}

KpStMTb::~KpStMTb() = default;

int KpStMTb::GetColName(CStringArray& names) const {
    copyInto(names, m_colNames);
    return (int)names.GetSize();
}

int KpStMTb::SetColName(CStringArray& names) {
    copyInto(m_colNames, names);
    return (int)m_colNames.GetSize();
}

int KpStMTb::GetAligMode(CStringArray& alignments) const {
    copyInto(alignments, m_alignments);
    return (int)alignments.GetSize();
}

int KpStMTb::SetAligMode(CStringArray& alignments) {
    copyInto(m_alignments, alignments);
    return (int)m_alignments.GetSize();
}

int KpStMTb::GetTecParam(KpStMTCmbParamColumns& params) const {
    params.RemoveAll();
    params.Append(m_tecParams);
    return (int)params.GetSize();
}

int KpStMTb::SetTecParam(KpStMTCmbParamColumns& params) {
    m_tecParams.RemoveAll();
    m_tecParams.Append(params);
    return (int)m_tecParams.GetSize();
}

// The arguments must not be the record's own arrays, because those are emptied before the
// arguments are read.
void KpStMTb::fitColumns(const CStringArray& names, const CStringArray& alignments,
                         const KpStMTCmbParamColumns& params) {
    KpDoubleArray widths;
    // The number of widths decides the number of columns. With six widths and four names the last
    // two names are empty; with eight names the last two are dropped.
    const int columns = m_blockInfo.GetColWidth(widths);
    m_colNames.RemoveAll();
    m_alignments.RemoveAll();
    m_tecParams.RemoveAll();
    const KpStMTCmbParamArray empty = emptyTecParams();
    for (int i = 0; i < columns; ++i) {
        m_colNames.Add(i < names.GetSize() ? names[i] : CString());
        m_alignments.Add(i < alignments.GetSize() ? alignments[i] : CString(kCentred));
        m_tecParams.Add(i < params.GetSize() ? params[i] : empty);
    }
}

void KpStMTb::SetDefault(int use, int styleType, int direction) {
    // IsValid refuses an empty name, so a style with defaults is not valid until it is named.
    m_styleName.Empty();
    m_tableUse = use;
    m_language = 1;
    // Has to come before GetColName and fitColumns below, which take the column names and the
    // column count from the block information.
    m_blockInfo.SetDefault(use, styleType, direction);
    m_rowHeight = 8.0;
    m_textHeight = 4.0;
    m_textWidth = 3.0;
    m_textHeightE = 2.5;
    m_rowsPerPage = 30;
    m_pageBreakRow = 30;
    m_thickLine = 1;
    m_textStyle = "Standard";
    m_font = "txt.shx";
    m_bigFont = "hzdx.shx";
    m_charSet = 134;
    m_pitchFamily = 100;
    CStringArray names;
    m_blockInfo.GetColName(names);
    // The empty arrays make each column centred, with the template's types and no fields.
    fitColumns(names, CStringArray(), KpStMTCmbParamColumns());
    m_lineLayer = "0";
    m_lineColor = 3;
    m_textLayer = "0";
    m_textColor = 7;
}

int KpStMTb::IsValid() const {
    if (m_styleName.IsEmpty()) return 0;
    if (m_tableUse < 0 || m_tableUse > 2 || m_language < 0 || m_language > 2) return 0;
    if (!m_blockInfo.IsValid()) return 0;
    // The page-break row must lie within the page: with 30 rows, 1 to 30 pass and 31 fails.
    if (m_rowsPerPage < 1 || m_pageBreakRow < 1 || m_pageBreakRow > m_rowsPerPage) return 0;
    // Sizes a table can be drawn with: a height of infinity is none.
    for (double size : {m_rowHeight, m_textHeight, m_textHeightE, m_textWidth})
        if (!(size > 0.0 && std::isfinite(size))) return 0;
    if (m_textStyle.IsEmpty() || m_font.IsEmpty() || m_bigFont.IsEmpty()) return 0;
    KpDoubleArray widths;
    const INT_PTR columns = m_blockInfo.GetColWidth(widths);
    if (columns != m_colNames.GetSize() || columns != m_alignments.GetSize() || columns != m_tecParams.GetSize())
        return 0;
    if (m_lineLayer.IsEmpty() || m_lineColor < 0 || m_lineColor > 256) return 0;
    return !m_textLayer.IsEmpty() && m_textColor >= 0 && m_textColor <= 256 ? 1 : 0;
}

int KpStMTb::UpdateByMTBInfo(KpStMTBInfo& info) {
    m_blockInfo = info;
    const MTbBlkTmpSty kind = KpStMTBInfo::GetBlockTempletStyle(m_blockInfo.GetTempletBlockName());
    CStringArray names, alignments;
    // Copies are taken because fitColumns clears the members before it reads its arguments.
    names.Append(m_colNames);
    // Names already in the style win over those of the block, which serve only a style without
    // names on a whole-page form.
    if (kind == kWholeTableBlock && names.GetSize() == 0) m_blockInfo.GetColName(names);
    alignments.Append(m_alignments);
    KpStMTCmbParamColumns params;
    params.Append(m_tecParams);
    fitColumns(names, alignments, params);
    // Only a whole-page form brings its own row grid; with a header block the style keeps its row
    // counts and row height.
    if (kind == kWholeTableBlock) {
        m_pageBreakRow = m_blockInfo.GetEndRowNoA4();
        m_rowsPerPage = m_blockInfo.GetMaxRowNoA4();
        m_rowHeight = m_blockInfo.GetTxtRowHA4();
    }
    // The result is 1 whatever info holds, so a caller that needs a usable style has to ask
    // IsValid.
    return 1;
}
