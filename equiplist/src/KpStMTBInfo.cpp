// The template block information: its record and the analysis of a
// template block; see KpStMTBInfo.h.
//
// A header block gives its columns by the vertical lines that stand on the
// edge where the rows begin (the lower edge of a top header, the upper edge
// of a bottom header). A whole-page form gives its rows by the horizontal
// lines that cross its middle: the regular run of lines around the middle
// row is the grid of one page, and the marker points move its first data
// row and its page-break row.
#include "equiplist/KpStMTBInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbCurve.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpBlock.h"
#include "KpGlb.h"
#include "KpMTbEnv.h"
#include "drawing_files.h"
#include "sds.h"

namespace {

// A line is vertical (horizontal) when it moves less than this across and
// more than this along.
const double kAxisTolerance = 0.01;
// A column edge stands on the rows' edge of a header within this much.
const double kHeaderEdgeTolerance = 0.1;
// ... and on the lower edge of the header inside a whole-page form within this.
const double kFormHeaderEdgeTolerance = 0.01;
// Column edges closer than this are one.
const double kColumnMerge = 0.01;
// Row lines closer than this are one.
const double kRowMerge = 1.0;
// A row spacing belongs to the regular run when it differs from the middle
// row's height by this much at most: 1.2 as drawn, in decimals, which the
// binary difference of two coordinates misses by a rounding.
const double kRowRunTolerance = 1.2 + 1e-9;
// How far a marker may lie from the line it stands for.
const double kMarkerTolerance = 1.0;
// The page-break marker is looked for from the last kept line up to this index.
const int kFirstPageBreakLine = 3;

struct DefaultColumn {
    const char* name;
    double width;
};
const DefaultColumn kDefaultColumns[] = {{"序号", 25}, {"名称", 45}, {"型号", 50},
                                         {"单位", 15}, {"数量", 25}, {"备注", 20}};

void print(const char* message) { sds_printf("%s", message); }

void printWithName(const char* format, const CString& name) {
    CString message;
    message.Format(format, name.GetString());
    sds_printf("%s", message.GetString());
}

// Sorted, then of every chain of neighbours each closer than the tolerance
// to the one before, only the first kept.
void sortAndMerge(std::vector<double>& values, bool ascending, double tolerance) {
    if (ascending) std::sort(values.begin(), values.end());
    else std::sort(values.begin(), values.end(), [](double a, double b) { return a > b; });
    for (size_t i = values.size(); i-- > 1;)
        if (std::fabs(values[i] - values[i - 1]) < std::fabs(tolerance)) values.erase(values.begin() + (long)i);
}

enum class LineAxis { Vertical, Horizontal, Neither };

LineAxis axisOf(const OdGePoint3d& start, const OdGePoint3d& end) {
    const double dx = std::fabs(start.x - end.x);
    const double dy = std::fabs(start.y - end.y);
    if (dx < kAxisTolerance && dy > kAxisTolerance) return LineAxis::Vertical;
    if (dx > kAxisTolerance && dy < kAxisTolerance) return LineAxis::Horizontal;
    return LineAxis::Neither;
}

void classifyLine(const OdDbLine* line, KpStLineArray& horizontal, KpStLineArray& vertical) {
    KpStLine stored;
    stored.start = line->startPoint();
    stored.end = line->endPoint();
    switch (axisOf(stored.start, stored.end)) {
        case LineAxis::Vertical: vertical.Add(stored); break;
        case LineAxis::Horizontal: horizontal.Add(stored); break;
        case LineAxis::Neither: break;
    }
}

// The record's own box: the entities' boxes in block coordinates.
bool recordExtents(OdGeExtents3d& extents, OdDbBlockTableRecord* record) {
    extents = OdGeExtents3d();
    OdDbObjectIteratorPtr it = record->newIterator(true, true);
    for (; !it.isNull() && !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        OdGeExtents3d box;
        if (!entity.isNull() && entity->getGeomExtents(box) == eOk) extents.addExt(box);
    }
    return extents.isValidExtents();
}

// The column edges of a header: the x of the lines that stand on the edge.
void columnEdges(std::vector<double>& edges, const KpStLineArray& vertical, bool lowerEnd, double edgeY,
                 double tolerance) {
    edges.clear();
    for (INT_PTR i = 0; i < vertical.GetSize(); ++i) {
        const KpStLine& line = vertical[i];
        const bool startIsLower = line.start.y <= line.end.y;
        const OdGePoint3d& end = (lowerEnd == startIsLower) ? line.start : line.end;
        if (std::fabs(end.y - edgeY) < tolerance) edges.push_back(line.start.x);
    }
    sortAndMerge(edges, true, kColumnMerge);
}

void widthsBetween(KpDoubleArray& widths, CStringArray& names, const std::vector<double>& edges) {
    widths.RemoveAll();
    names.RemoveAll();
    for (size_t i = 1; i < edges.size(); ++i) {
        widths.Add(edges[i] - edges[i - 1]);
        names.Add(CString());
    }
}

// What ReadBlockInfo collects of one definition.
struct BlockGeometry {
    OdGePoint3d origin;
    KpStMTPInfoArray cellMarkers;
    KpStMTPInfo startMarker, pageBreakMarker;
    KpStLineArray horizontal, vertical;
    KpStTextArray texts;
    OdGeExtents3d extents;
    OdDbObjectId headerReference;
    OdGeExtents3d headerExtents;
    OdGePoint3d headerPosition;

    int read(OdDbBlockTableRecord* record) {
        return KpStMTBInfo::ReadBlockInfo(origin, cellMarkers, startMarker, pageBreakMarker, horizontal, vertical,
                                          texts, extents, headerReference, headerExtents, headerPosition, record);
    }
};

}  // namespace

KpStMTBInfo::KpStMTBInfo() = default;

KpStMTBInfo::KpStMTBInfo(const KpStMTBInfo& other) : KpStMTBInfo() { *this = other; }

KpStMTBInfo& KpStMTBInfo::operator=(const KpStMTBInfo& other) {
    if (this == &other) return *this;
    m_blockName = other.m_blockName;
    m_direction = other.m_direction;
    m_colNames.RemoveAll();
    m_colNames.Append(other.m_colNames);
    m_colWidths.RemoveAll();
    m_colWidths.Append(other.m_colWidths);
    m_blockExtents = other.m_blockExtents;
    m_blockWidth = other.m_blockWidth;
    m_blockHeight = other.m_blockHeight;
    m_startRowHeight = other.m_startRowHeight;
    m_styleType = other.m_styleType;
    m_blockNameA4 = other.m_blockNameA4;
    m_rowHeightA4 = other.m_rowHeightA4;
    m_startRowA4 = other.m_startRowA4;
    m_endRowA4 = other.m_endRowA4;
    m_maxRowsA4 = other.m_maxRowsA4;
    return *this;
}

KpStMTBInfo::~KpStMTBInfo() = default;

void KpStMTBInfo::SetDefault(int use, int styleType, int direction) {
    const KpMTbBlockClasses& classes = TheMTbEnv().blockClasses;
    m_styleType = styleType;
    if (styleType == 1) {
        m_blockName = classes.GetDefBlockName(1, use, direction);
        m_blockNameA4.Empty();
    } else {
        m_blockNameA4 = classes.GetDefBlockName(styleType, use, direction);
        m_blockName = classes.GetDefBlockName(1, use, 1);
    }
    m_direction = direction;
    m_rowHeightA4 = 8.0;
    m_startRowA4 = 0;
    m_endRowA4 = 30;
    m_maxRowsA4 = 30;
    m_colNames.RemoveAll();
    m_colWidths.RemoveAll();
    double width = 0.0;
    for (const DefaultColumn& column : kDefaultColumns) {
        m_colNames.Add(column.name);
        m_colWidths.Add(column.width);
        width += column.width;
    }
    m_blockExtents.set(OdGePoint3d(0, 0, 0), OdGePoint3d(width, 20, 0));
    m_blockWidth = width;
    m_blockHeight = 20;
    m_startRowHeight = 20;
}

int KpStMTBInfo::IsValid() const {
    const MTbBlkTmpSty style = GetBlockTempletStyle(m_blockName);
    if (style == kNotTempletBlock) return 0;
    if (m_styleType != 0 && m_styleType != 1) return 0;
    if (style == kWholeTableBlock && !(m_rowHeightA4 > 0.0 && m_endRowA4 >= 1 && m_startRowA4 <= m_endRowA4))
        return 0;
    if (m_direction != 0 && m_direction != 1) return 0;
    if (m_colNames.GetSize() == 0 || m_colNames.GetSize() != m_colWidths.GetSize()) return 0;
    return m_blockWidth > 0.0 && m_blockHeight > 0.0 ? 1 : 0;
}

MTbBlkTmpSty KpStMTBInfo::GetBlockTempletStyle(CString blockName) {
    const KpMTbBlockClasses& classes = TheMTbEnv().blockClasses;
    static const struct {
        int kind;
        MTbBlkTmpSty style;
    } kTests[] = {{2, kWholeTableBlock},  {5, kWholeTableBlock},  {8, kWholeTableBlock},
                  {0, kTopHeaderBlock},   {3, kTopHeaderBlock},   {6, kTopHeaderBlock},
                  {1, kBottomHeaderBlock}, {4, kBottomHeaderBlock}, {7, kBottomHeaderBlock}};
    for (const auto& test : kTests)
        if (classes.IsOfKind(test.kind, blockName)) return test.style;
    return kNotTempletBlock;
}

CString KpStMTBInfo::GetTempletBlockName() const { return m_styleType == 1 ? m_blockName : m_blockNameA4; }

int KpStMTBInfo::GetColName(CStringArray& names) const {
    names.RemoveAll();
    names.Append(m_colNames);
    return (int)names.GetSize();
}

int KpStMTBInfo::GetColWidth(KpDoubleArray& widths) const {
    widths.RemoveAll();
    widths.Append(m_colWidths);
    return (int)widths.GetSize();
}

void KpStMTBInfo::SetColName(CStringArray& names) {
    m_colNames.RemoveAll();
    m_colNames.Append(names);
}

void KpStMTBInfo::SetColWidth(KpDoubleArray& widths) {
    m_colWidths.RemoveAll();
    m_colWidths.Append(widths);
}

int KpStMTBInfo::ReadBlockInfo(OdGePoint3d& origin, KpStMTPInfoArray& cellMarkers, KpStMTPInfo& startMarker,
                               KpStMTPInfo& pageBreakMarker, KpStLineArray& horizontalLines,
                               KpStLineArray& verticalLines, KpStTextArray& texts, OdGeExtents3d& extents,
                               OdDbObjectId& headerReference, OdGeExtents3d& headerExtents,
                               OdGePoint3d& headerPosition, OdDbBlockTableRecord* record) {
    origin = OdGePoint3d(0, 0, 0);
    cellMarkers.RemoveAll();
    startMarker.Reset();
    pageBreakMarker.Reset();
    horizontalLines.RemoveAll();
    verticalLines.RemoveAll();
    texts.RemoveAll();
    extents = OdGeExtents3d();
    headerExtents = OdGeExtents3d();
    headerReference = OdDbObjectId::kNull;
    headerPosition = origin;
    if (!record) {
        print("\n模板记录为空.\n");
        return 0;
    }
    OdGeExtents3d box;
    if (!recordExtents(box, record)) {
        print("\n没有提取到图块范围.\n");
        return 0;
    }
    // The outline starts as the vertical through the middle of the box, so
    // that its middle x stays where the block's middle is.
    const double middleX = (box.minPoint().x + box.maxPoint().x) / 2;
    extents.set(OdGePoint3d(middleX, box.minPoint().y, box.minPoint().z),
                OdGePoint3d(middleX, box.maxPoint().y, box.maxPoint().z));
    OdDbObjectIteratorPtr it = record->newIterator(true, true);
    if (it.isNull()) {
        print("\n不能创建模型空间遍历器.\n");
        return 0;
    }
    origin = record->origin();
    bool outline = false;
    for (; !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        if (entity.isNull()) continue;
        OdGeExtents3d entityBox;
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity);
        if (entity->isKindOf(OdDbCurve::desc()) && entity->getGeomExtents(entityBox) == eOk) {
            extents.addExt(entityBox);
            outline = true;
        } else if (!reference.isNull() && reference->getGeomExtents(entityBox) == eOk) {
            extents.addExt(entityBox);
            outline = true;
            OdDbObjectId definition;
            CString name;
            if (KpBlock::GetRefBlockName(definition, name, reference.get()) == eOk &&
                GetBlockTempletStyle(name) == kTopHeaderBlock) {
                headerReference = definition;
                headerExtents = entityBox;
                headerPosition = reference->position();
                KpStLine lowerEdge;
                lowerEdge.start = entityBox.minPoint();
                lowerEdge.end = OdGePoint3d(entityBox.maxPoint().x, entityBox.minPoint().y, entityBox.maxPoint().z);
                horizontalLines.Add(lowerEdge);
            }
        }
        if (entity->isKindOf(OdDbPoint::desc())) {
            KpStMTPInfo marker;
            if (marker.GetFromPointEnt(it->objectId())) {
                if (marker.IsDefineRowInfo()) cellMarkers.Add(marker);
                else if (marker.IsStartRowInfo()) startMarker = marker;
                else if (marker.IsNextPageRowInfo()) pageBreakMarker = marker;
            }
        } else if (OdDbTextPtr text = OdDbText::cast(entity); !text.isNull()) {
            KpStText stored;
            stored.text = KpGlb::TransToCStr(text->textString());
            stored.position = text->position();
            texts.Add(stored);
        } else if (OdDbLinePtr line = OdDbLine::cast(entity); !line.isNull()) {
            classifyLine(line.get(), horizontalLines, verticalLines);
        } else if (entity->isA() == OdDbPolyline::desc()) {
            OdRxObjectPtrArray pieces;
            if (entity->explode(pieces) == eOk)
                for (const OdRxObjectPtr& piece : pieces)
                    if (OdDbLinePtr pieceLine = OdDbLine::cast(piece.get()); !pieceLine.isNull())
                        classifyLine(pieceLine.get(), horizontalLines, verticalLines);
        }
    }
    if (verticalLines.GetSize() >= 2 && horizontalLines.GetSize() >= 2 && outline) return 1;
    print("\n模板图块中没有表头信息.\n");
    return 0;
}

int KpStMTBInfo::ReadBlockHeadInfo(OdDbBlockTableRecord* record) {
    if (!record) {
        print("\n模板记录为空.\n");
        return 0;
    }
    const CString name = KpGlb::TransToCStr(record->getName());
    if (name.IsEmpty()) {
        print("\n模板图块名称为空.\n");
        return 0;
    }
    const MTbBlkTmpSty style = GetBlockTempletStyle(name);
    if (style == kNotTempletBlock) {
        print("\n当前图块不是模板图块.\n");
        return 0;
    }
    if (style == kWholeTableBlock) return readWholeTableBlock(record, name);
    return readHeaderBlock(record, name, style);
}

int KpStMTBInfo::readHeaderBlock(OdDbBlockTableRecord* record, const CString& name, MTbBlkTmpSty style) {
    BlockGeometry block;
    if (!block.read(record)) {
        print("\n图块中没有提取有效的模板信息.\n");
        return 0;
    }
    const OdGeExtents3d& box = block.extents;
    // A top header's rows start at its lower edge, a bottom header's at its upper edge.
    const bool topHeader = style == kTopHeaderBlock;
    const double edgeY = topHeader ? box.minPoint().y : box.maxPoint().y;
    std::vector<double> edges;
    columnEdges(edges, block.vertical, topHeader, edgeY, kHeaderEdgeTolerance);
    if (edges.size() < 2) {
        print("\n模板字段太少.\n");
        return 0;
    }
    widthsBetween(m_colWidths, m_colNames, edges);
    m_direction = topHeader ? 1 : 0;
    m_blockName = name;
    m_rowHeightA4 = 0.0;
    m_blockWidth = box.maxPoint().x - box.minPoint().x;
    m_blockHeight = box.maxPoint().y - box.minPoint().y;
    m_blockExtents = box;
    m_startRowHeight = edgeY;
    m_styleType = 1;
    m_startRowA4 = 0;
    m_endRowA4 = 0;
    return 1;
}

int KpStMTBInfo::readWholeTableBlock(OdDbBlockTableRecord* record, const CString& name) {
    BlockGeometry form;
    if (!form.read(record)) {
        print("\n图块中没有提取有效的模板信息.\n");
        return 0;
    }
    const OdGeExtents3d& box = form.extents;
    const double width = box.maxPoint().x - box.minPoint().x;
    const double height = box.maxPoint().y - box.minPoint().y;
    const double middleX = box.minPoint().x + width / 2;
    m_blockNameA4 = name;
    if (form.headerReference.isNull()) {
        m_blockName.Empty();
        print("\n模板中没有表头信息.\n");
        return 0;
    }
    m_styleType = 0;

    // The row lines: those crossing the middle of the form, top first.
    std::vector<double> rows;
    for (INT_PTR i = 0; i < form.horizontal.GetSize(); ++i) {
        const KpStLine& line = form.horizontal[i];
        if (std::min(line.start.x, line.end.x) < middleX && std::max(line.start.x, line.end.x) > middleX)
            rows.push_back(line.start.y);
    }
    sortAndMerge(rows, false, kRowMerge);
    const int n = (int)rows.size();
    if (n < 2) {
        print("\n模板文字记录行太少.\n");
        return 0;
    }
    // The regular run around the middle row is the grid of one page.
    const int middle = n / 2 - 1;
    const double rowHeight = rows[middle] - rows[middle + 1];
    int first = middle;
    while (first > 0 && std::fabs((rows[first - 1] - rows[first]) - rowHeight) <= kRowRunTolerance) --first;
    int last = middle + 1;
    while (last < n - 1 && std::fabs((rows[last] - rows[last + 1]) - rowHeight) <= kRowRunTolerance) ++last;
    std::vector<double> kept(rows.begin() + first, rows.begin() + last + 1);
    m_rowHeightA4 = rowHeight;

    m_startRowHeight = kept.front();
    m_startRowA4 = 0;
    // The rows between the kept lines, whether or not the run reaches the
    // form's first line.
    m_endRowA4 = m_maxRowsA4 = (int)kept.size() - 1;
    if (form.pageBreakMarker.IsValid()) {
        const double cellBottom = form.pageBreakMarker.GetLeftTop().y - form.pageBreakMarker.GetHeight();
        for (int i = (int)kept.size() - 1; i >= kFirstPageBreakLine; --i)
            if (cellBottom - kept[i] <= kMarkerTolerance) {
                m_endRowA4 = i - 1;
                break;
            }
    }
    if (form.startMarker.IsValid()) {
        const double top = form.startMarker.GetLeftTop().y;
        for (int k = 0; k < m_endRowA4 && k < (int)kept.size(); ++k)
            if (top - kept[k] >= -kMarkerTolerance) {
                m_startRowHeight = kept[k];
                m_startRowA4 = k;
                m_endRowA4 = m_endRowA4 + 1 - k;
                break;
            }
    }
    m_direction = width >= height ? 1 : 0;

    OdDbObjectPtr headerObject = form.headerReference.openObject();
    OdDbBlockTableRecordPtr header = OdDbBlockTableRecord::cast(headerObject);
    if (header.isNull()) {
        print("\n不能打开模板表头.\n");
        return 0;
    }
    m_blockName = KpGlb::TransToCStr(header->getName());
    BlockGeometry head;
    if (!head.read(header.get())) {
        print("\n中没有找到有效的表头模板信息.\n");
        return 0;
    }
    std::vector<double> edges;
    columnEdges(edges, head.vertical, true, head.extents.minPoint().y, kFormHeaderEdgeTolerance);
    if (edges.size() < 2) {
        print("\n模板图块中的字段太少.\n");
        return 0;
    }
    widthsBetween(m_colWidths, m_colNames, edges);
    m_blockWidth = head.extents.maxPoint().x - head.extents.minPoint().x;
    m_blockHeight = head.extents.maxPoint().y - head.extents.minPoint().y;
    m_blockExtents = form.headerExtents;
    // Cell markers of the form name its columns and give their widths.
    if (form.cellMarkers.GetSize() > 0) {
        m_colNames.RemoveAll();
        m_colWidths.RemoveAll();
        for (INT_PTR i = 0; i < form.cellMarkers.GetSize(); ++i) {
            m_colNames.Add(form.cellMarkers[i].GetTitleName());
            m_colWidths.Add(form.cellMarkers[i].GetWidth());
        }
    }
    return 1;
}

int KpStMTBInfo::ReadBlockHeadInfo(OdDbDatabase* templateDb, CString blockName) {
    KpMTbEnv& env = TheMTbEnv();
    if (templateDb) env.LoadBlockClasses(KpGlb::TransToCStr(templateDb->getFilename()), 0);
    // The defaults of the kind the name is of; a whole-table kind has its
    // header block found by the analysis.
    static const struct {
        int kind, use, styleType, direction;
    } kDefaults[] = {{0, 0, 1, 1}, {1, 0, 1, 0}, {2, 0, 0, 1}, {3, 1, 1, 1}, {4, 1, 1, 0},
                     {5, 1, 0, 1}, {8, 2, 0, 1}, {6, 2, 1, 1}, {7, 2, 1, 0}};
    for (const auto& d : kDefaults) {
        if (!env.blockClasses.IsOfKind(d.kind, blockName)) continue;
        SetDefault(d.use, d.styleType, d.direction);
        if (d.styleType == 0) m_blockName.Empty();
        break;
    }
    if (!templateDb || blockName.IsEmpty()) {
        print("\n模板库或模板图块为空.\n");
        return 0;
    }
    if (GetBlockTempletStyle(blockName) == kNotTempletBlock) {
        printWithName("\n当前图块%s不是模板图块.\n", blockName);
        return 0;
    }
    OdDbObjectPtr tableObject = templateDb->getBlockTableId().openObject();
    OdDbBlockTablePtr table = OdDbBlockTable::cast(tableObject);
    if (table.isNull()) {
        print("\n不能打开模板库块表.\n");
        return 0;
    }
    const OdDbObjectId recordId = table->getAt(KpGlb::TransToOdStr(blockName));
    if (recordId.isNull()) {
        printWithName("\n模板图块[%s]不存在.\n", blockName);
        return 0;
    }
    OdDbObjectPtr recordObject = recordId.openObject();
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(recordObject);
    if (record.isNull()) {
        printWithName("\n模板图块[%s]不能打开.\n", blockName);
        return 0;
    }
    const int result = ReadBlockHeadInfo(record.get());
    if (!result) print("\n模板图块中没有找到统计表头.\n");
    return result;
}

int KpStMTBInfo::ReadBlockHeadInfo(CString templateFile, CString blockName) {
    if (templateFile.IsEmpty() || blockName.IsEmpty()) {
        print("\n模板库或模板名称为空.\n");
        return 0;
    }
    // The name tests need the class file of the suite that holds the drawing.
    TheMTbEnv().LoadBlockClasses(templateFile, 0);
    if (GetBlockTempletStyle(blockName) == kNotTempletBlock) {
        print("\n当前图块不是模板图块.\n");
        return 0;
    }
    CFileFind finder;
    if (!finder.FindFile(templateFile)) {
        CString missing;
        missing.Format("模板库文件:%s不存在!", templateFile.GetString());
        sds_printf("\n%s\n", missing.GetString());
        return 0;
    }
    OdDbDatabasePtr db = cadutil::ReadDwgFile(templateFile);
    return ReadBlockHeadInfo(db.get(), blockName);
}
