// The table-block builder, KpMTbStyle::CreatTbBlock: a material table as a
// block definition of the current drawing - per page a copy of the
// template block (a header, or an A4 form exploded into the table), the
// grid lines of the rows the template does not have, and the cell texts.
//
// The builder changes the drawing only after every refusal: the page sizes
// are checked before the template is copied, and a table that cannot be
// finished is taken out again. A block of the table's name that references
// use keeps its record: the new table is added to it and its old entities
// are erased once the table is complete (the references then show the new
// table), or the added ones when it is not. One that no reference uses is
// erased and made anew.
#include <algorithm>
#include <functional>
#include <vector>

#include "CellText.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbLine.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "KpBlock.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "KpStr.h"
#include "KpTable.h"
#include "LibraryMessages.h"
#include "StyleSupport.h"
#include "TableBlock.h"
#include "drawing_files.h"
#include "equiplist/KpMTbStyle.h"
#include "equiplist_shared/RowComposition.h"
#include "odre.h"
#include "sds.h"

namespace {

const double kSmallestScale = 0.00001;
const double kCellBlockShare = 0.7;  // of a cell's width and height, the most a cell block takes

// The rows of a table: per row its cell texts, left to right.
typedef std::vector<std::vector<CString>> TableRows;
// Fills the rows from the caller's data, composed by the style.
typedef std::function<void(TableRows&, const CStringArray& titles, const KpStMTCmbParamColumns& combined,
                           const CStringArray& names)>
    RowComposer;

void say(const char* text) { sds_printf("%s", text); }

void sayWith(const char* format, const CString& value) {
    CString text;
    text.Format(format, value.GetString());
    sds_printf("%s", text.GetString());
}

// The entities of a record, erased ones left out.
void entityIds(OdDbObjectIdArray& ids, OdDbBlockTableRecord* record) {
    ids.clear();
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) ids.append(it->objectId());
}

void eraseAll(const OdDbObjectIdArray& ids) {
    for (const OdDbObjectId& id : ids) {
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        if (!object.isNull()) object->erase(true);
    }
}

OdDbLinePtr gridLine(const OdGePoint3d& from, const OdGePoint3d& to, OdDbObjectId layer) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    line->setLayer(layer);
    line->setColorIndex(256);
    return line;
}

// A page's rows run from page × page size to one page further, counted
// wide: a page size as large as an int holds would overflow them.
long long pageStart(int page, int rowsPerPage) { return (long long)page * rowsPerPage; }
long long pageEnd(int page, int rowsPerPage) { return ((long long)page + 1) * rowsPerPage; }

// What one table build works with.
struct Build {
    const KpStMTb* style;
    KpStMTBInfo info;
    OdDbBlockTableRecord* table;      // the table's record
    OdDbObjectId templateBlock;       // the template block copied into the drawing
    OdDbObjectId textStyle, lineLayer, textLayer;
    OdGePoint3d base;
    KpDoubleArray widths;
    CStringArray alignments;
    double scaleRatio = 0.01, archScale = 1.0;
    int pageSize = 0;
};

// The cells of the rows of a page from the row origin R along the down
// vector: the grid lines when drawLines, and the texts.
bool drawRows(const Build& b, const TableRows& rows, int page, const OdGePoint3d& rowOrigin,
              const OdGeVector3d& down, bool drawLines) {
    const OdGeVector3d across(1, 0, 0);
    const double rowHeight = b.style->GetTxtRowH();
    const int first = (int)std::min(pageStart(page, b.pageSize), (long long)rows.size());
    const int frames = PageFrameCount((int)rows.size(), page, b.pageSize);
    const int onPage = std::min(b.pageSize, (int)rows.size() - first);
    const int columns = (int)b.widths.GetSize();
    for (int r = 0; r <= frames; ++r) {
        const OdGePoint3d at = rowOrigin + down * (r * rowHeight);
        const OdGePoint3d below = rowOrigin + down * ((r + 1) * rowHeight);
        static const std::vector<CString> none;
        const std::vector<CString>& cells = r < onPage ? rows[first + r] : none;
        double x = at.x;
        for (int k = 0; k < columns; ++k) {
            const double w = b.widths[k];
            const OdGePoint3d a(x, at.y, at.z), c(x, below.y, below.z);
            const OdGePoint3d bEnd = a + OdGeVector3d(w, 0, 0);
            x += w;
            OdDbObjectId id;
            if (drawLines) {
                if (!AppendToBlock(id, b.table, gridLine(a, bEnd, b.lineLayer).get())) return false;
                if (r == frames) continue;
                if (!AppendToBlock(id, b.table, gridLine(a, c, b.lineLayer).get())) return false;
                if (k == columns - 1 &&
                    !AppendToBlock(id, b.table, gridLine(bEnd, bEnd + down * rowHeight, b.lineLayer).get()))
                    return false;
            }
            if (r >= onPage || k >= (int)cells.size()) continue;
            TableCell cell;
            cell.centre = a + across * (w / 2) + down * (rowHeight / 2);
            cell.textStyle = b.textStyle;
            cell.textLayer = b.textLayer;
            cell.text = cells[k];
            cell.text.Trim();
            cell.alignment = k < b.alignments.GetSize() ? b.alignments[k] : CString();
            OdGeExtents3d box;
            box.addPoint(a);
            box.addPoint(a + across * w + down * rowHeight);
            cell.box = box;
            cell.textWidth = b.style->GetTxtWidth();
            cell.textHeight = b.style->GetTxtHeight();
            cell.textHeightE = b.style->GetTxtHeightE();
            cell.rowHeight = rowHeight;
            cell.columnWidth = w;
            cell.record = b.table;
            cell.scaleRatio = b.scaleRatio;
            cell.archScale = b.archScale;
            cell.language = b.style->GetLanguage();
            OdDbObjectIdArray written;
            WriteTableCell(written, cell);  // a cell that cannot be written stays empty
        }
    }
    return true;
}

// The template block's extents and the offset of its origin from their
// lower-left corner; false when it cannot be had.
bool templateFrame(const Build& b, OdGeExtents3d& extents, OdGeVector3d& offset) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(b.templateBlock.openObject().get());
    if (record.isNull()) return false;
    if (KpBlock::getBlockExtents(extents, b.templateBlock) != eOk || !extents.isValidExtents()) return false;
    offset = record->origin() - extents.minPoint();
    return true;
}

OdDbBlockReferencePtr templateCopy(const Build& b, const OdGePoint3d& at) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(b.templateBlock);
    reference->setPosition(at);
    reference->setScaleFactors(OdGeScale3d(1, 1, 1));
    reference->setLayer(b.lineLayer);
    reference->setColorIndex(256);
    return reference;
}

// The regular table: a header copy per page and the rows below it (or
// above it, for a table filled upward).
bool buildRegular(const Build& b, const TableRows& rows) {
    const double width = b.info.GetBlockWidth(), height = b.info.GetBlockHeight();
    const OdGeVector3d down(0, b.info.GetDirection() == 0 ? 1 : -1, 0);
    const int pages = PageCount((int)rows.size(), b.pageSize);
    for (int p = 0; p < pages; ++p) {
        const double pageX = b.base.x + p * (width + kPageGap);
        OdGeExtents3d extents;
        OdGeVector3d d;
        if (!templateFrame(b, extents, d)) return false;
        const OdGePoint3d at = down.y < 0 ? OdGePoint3d(pageX + d.x + down.x * height, b.base.y + d.y + down.y * height,
                                                        d.z + down.z * height)
                                          : OdGePoint3d(pageX + d.x, b.base.y + d.y, d.z);
        OdDbObjectId id;
        if (!AppendToBlock(id, b.table, templateCopy(b, at).get())) return false;
        const OdGePoint3d rowOrigin = OdGePoint3d(pageX, b.base.y, 0) + down * height;
        if (!drawRows(b, rows, p, rowOrigin, down, true)) return false;
    }
    return true;
}

// The A4 table: per page the form exploded into the table, and the texts
// in its rows.
bool buildA4(const Build& b, const TableRows& rows) {
    OdGeExtents3d extents;
    OdGeVector3d d;
    if (!templateFrame(b, extents, d)) return false;
    const double pageWidth = extents.maxPoint().x - extents.minPoint().x;
    const int pages = PageCount((int)rows.size(), b.pageSize);
    for (int p = 0; p < pages; ++p) {
        const double pageX = b.base.x + p * (pageWidth + kPageGap);
        OdDbObjectId referenceId;
        if (!AppendToBlock(referenceId, b.table, templateCopy(b, OdGePoint3d(pageX + d.x, b.base.y + d.y, d.z)).get()))
            return false;
        OdArray<OdRxObjectPtr> pieces;
        if (KpEnt::Explode(pieces, referenceId) != eOk) return false;
        for (int i = (int)pieces.size() - 1; i >= 0; --i) {
            OdDbEntityPtr piece = OdDbEntity::cast(pieces[i].get());
            if (piece.isNull()) continue;
            piece->setLayer(b.lineLayer);
            piece->setColorIndex(256);
            OdDbObjectId id;
            if (!AppendToBlock(id, b.table, piece.get())) return false;
        }
        const OdGePoint3d rowOrigin(pageX + b.info.GetExtBlock().minPoint().x - extents.minPoint().x,
                                    b.base.y + d.y + b.info.GetSRowHeight(), 0);
        if (!drawRows(b, rows, p, rowOrigin, OdGeVector3d(0, -1, 0), false)) return false;
    }
    return true;
}

// The layer of the id, or the style's layer of that name when the id is
// not a good one, made with the style's colour for it when the drawing
// lacks it (a layer has a colour of its own: "by layer" would make it
// 255); false when it cannot be made.
bool tableLayer(OdDbObjectId& layer, const CString& name, int color, OdDbDatabase* db) {
    if (!layer.isNull() && layer.isValid()) return true;
    return KpTable::CreateLayer(layer, name, db, (unsigned short)color, (OdDb::LineWeight)-3, OdDbObjectId()) ==
           eOk;
}

int createTable(OdDbObjectId& blockId, const CString& templateFile, const CString& blockName,
                const OdGePoint3d& basePoint, const KpStMTb& style, const CString& styleClass,
                const RowComposer& compose, OdDbObjectId lineLayerId, OdDbObjectId textLayerId,
                const char* oldBlockMessage) {
    blockId = OdDbObjectId();
    if (!KpStr::IsFileName(templateFile)) {
        sayWith("\n模板文件[%s]不正确.\n", templateFile);
        return 0;
    }
    if (blockName.IsEmpty()) {
        say("\n材料表图块名称不能为空.\n");
        return 0;
    }
    if (!style.IsValid()) {
        say("\n材料表样式不正确.\n");
        return 0;
    }
    Build b;
    b.style = &style;
    b.info = style.GetMTBInfo();
    const CString templateName = b.info.GetTempletBlockName();
    const bool regular = b.info.GetStyleType() == 1;
    // A table block of the template's own name would hold a reference to
    // itself.
    if (blockName.CompareNoCase(templateName) == 0) {
        sayWith("\n材料表图块不能与模板图块同名:%s.\n", blockName);
        return 0;
    }
    // The page sizes are checked before the drawing is touched.
    if (style.GetEndRowNo() <= 1) {
        say("\n统计表格行数要大于1.\n");
        return 0;
    }
    if (style.GetMaxRowNo() < style.GetEndRowNo()) {
        say("\n统计表格行数要大于换页行数.\n");
        return 0;
    }
    b.pageSize = regular ? style.GetMaxRowNo() : style.GetEndRowNo();

    CStringArray titles, names;
    style.GetColName(titles);
    StyleFieldNames(names, style, templateFile, styleClass);
    KpStMTCmbParamColumns combined;
    style.GetTecParam(combined);
    TableRows rows;
    compose(rows, titles, combined, names);

    OdDbDatabase* db = odreGetDatabase();
    if (!db) {
        say("\n当前数据库为空.\n");
        return 0;
    }
    double plotScale = 100.0, archScale = 1.0;
    KpScale::GetDrawArchScale(plotScale, archScale, db);
    b.archScale = archScale;
    b.scaleRatio = 1.0 / (plotScale / archScale);
    {
        OdDbDatabasePtr templateDb = cadutil::ReadDwgFile(templateFile);
        if (templateDb.isNull() ||
            KpBlock::createBlockFromDwg(b.templateBlock, templateDb.get(), templateName, 0, CString(), db) != eOk) {
            say("\n不能生成模板图块.\n");
            return 0;
        }
    }
    // Every text style of the drawing has its missing font files replaced
    // before the table's own is set up (a text's box repairs its style too).
    RepairStyleFonts();
    b.textStyle = SetupTableTextStyle(style.GetTxtStyle(), style.GetFont(), style.GetBigFont(),
                                      style.GetTxtWidth() / style.GetTxtHeight(), style.GetCharSet(),
                                      style.GetPitchFamily());
    if (b.textStyle.isNull()) {
        sayWith("\n不能建立材料表文字样式:%s.\n", style.GetTxtStyle());
        return 0;
    }
    b.lineLayer = lineLayerId;
    b.textLayer = textLayerId;
    if (!tableLayer(b.lineLayer, style.GetLineLayer(), style.GetGridColor(), db)) {
        sayWith("\n不能建立材料表格线图层:%s.\n", style.GetLineLayer());
        return 0;
    }
    if (!tableLayer(b.textLayer, style.GetTxtLayer(), style.GetTxtColor(), db)) {
        sayWith("\n不能建立材料表文字图层:%s.\n", style.GetTxtLayer());
        return 0;
    }

    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
    if (blocks.isNull()) {
        say("\n不能打开块表.\n");
        return 0;
    }
    const OdString odName = KpGlb::TransToOdStr(blockName);
    OdDbBlockTableRecordPtr record;
    OdDbObjectIdArray oldEntities;
    bool redefined = false;
    if (blocks->has(odName)) {
        record = OdDbBlockTableRecord::cast(blocks->getAt(odName).openObject(OdDb::kForWrite).get());
        if (record.isNull()) {
            say(oldBlockMessage);
            return 0;
        }
        OdDbObjectIdArray references;
        record->getBlockReferenceIds(references, true);
        if (references.empty()) {
            record->erase(true);
            record.release();
        } else {
            redefined = true;
            entityIds(oldEntities, record.get());
            blockId = record->objectId();
        }
    }
    if (!redefined) {
        record = OdDbBlockTableRecord::createObject();
        record->setName(odName);
        blockId = blocks->add(record.get());
        if (blockId.isNull()) {
            say("\n不能添加统计图块.\n");
            return 0;
        }
    }
    b.table = record.get();
    b.base = basePoint;
    b.info.GetColWidth(b.widths);
    style.GetAligMode(b.alignments);

    const bool built = regular ? buildRegular(b, rows) : buildA4(b, rows);
    if (!built) {
        // A half-built table is not left behind.
        if (redefined) {
            OdDbObjectIdArray now, added;
            entityIds(now, record.get());
            for (const OdDbObjectId& id : now)
                if (!oldEntities.contains(id)) added.append(id);
            eraseAll(added);
        } else {
            record->erase(true);
        }
        blockId = OdDbObjectId();
        return 0;
    }
    if (redefined) eraseAll(oldEntities);
    return 1;
}

void splitLines(TableRows& rows, const CStringArray& lines, int from) {
    rows.clear();
    for (INT_PTR i = from; i < lines.GetSize(); ++i) {
        CStringArray cells;
        KpStr::SplitStrBySymbol(cells, lines[i], "$");
        std::vector<CString> row;
        for (INT_PTR k = 0; k < cells.GetSize(); ++k) row.push_back(cells[k]);
        rows.push_back(row);
    }
}

// The by-name forms: the style read from the style file, then the drawing
// form with it; 0 with a message box when it cannot be read.
int createFromStyleFile(OdDbObjectId& blockId, const CString& styleFile, const CString& styleClass,
                        const CString& styleName, const std::function<int(const CString&, KpStMTb&)>& create) {
    blockId = OdDbObjectId();
    KpStMTb style;
    CString templateFile;
    if (!ReadNamedStyle(style, templateFile, styleFile, styleClass, styleName)) {
        CString message;
        message.Format("样式内容读取错误 !请检查配置文件文件:%s!", styleFile.GetString());
        equiplist::ShowMessage(message);
        return 0;
    }
    return create(templateFile, style);
}

}  // namespace

int KpMTbStyle::CreatTbBlock(OdDbObjectId& blockId, CString templateFile, CString blockName, OdGePoint3d basePoint,
                             KpStMTb& style, CString styleClass, const CStringArray& rows, OdDbObjectId lineLayerId,
                             OdDbObjectId textLayerId) {
    const RowComposer compose = [&rows](TableRows& out, const CStringArray& titles,
                                        const KpStMTCmbParamColumns& combined, const CStringArray& names) {
        CStringArray lines;
        ComposeRowStrings(lines, rows, titles, CombinedFieldsIn(combined), names, "$");
        splitLines(out, lines, 1);  // line 0 is the title line
    };
    return createTable(blockId, templateFile, blockName, basePoint, style, styleClass, compose, lineLayerId,
                       textLayerId, "\n不能删除废弃的统计图块..\n");
}

int KpMTbStyle::CreatTbBlock(OdDbObjectId& blockId, CString templateFile, CString blockName, OdGePoint3d basePoint,
                             KpStMTb& style, CString styleClass, KpStTable& rows, OdDbObjectId lineLayerId,
                             OdDbObjectId textLayerId) {
    const RowComposer compose = [&rows](TableRows& out, const CStringArray& titles,
                                        const KpStMTCmbParamColumns& combined, const CStringArray& names) {
        KpStTable table;
        ComposeRowTable(table, rows, titles, CombinedFieldsIn(combined), names, "$");
        out.clear();
        for (int r = 0; r < table.GetTableLogicSize(); ++r) {
            CStringArray values;
            table.GetValueRecord(values, r);
            std::vector<CString> row;
            for (INT_PTR k = 0; k < values.GetSize(); ++k) row.push_back(values[k]);
            out.push_back(row);
        }
    };
    return createTable(blockId, templateFile, blockName, basePoint, style, styleClass, compose, lineLayerId,
                       textLayerId, "\n不能删除废弃的统计图块.\n");
}

int KpMTbStyle::CreatTbBlock(OdDbObjectId& blockId, CString blockName, OdGePoint3d basePoint, CString styleFile,
                             CString styleClass, CString styleName, const CStringArray& rows,
                             OdDbObjectId lineLayerId, OdDbObjectId textLayerId) {
    return createFromStyleFile(blockId, styleFile, styleClass, styleName,
                               [&](const CString& templateFile, KpStMTb& style) {
                                   return CreatTbBlock(blockId, templateFile, blockName, basePoint, style,
                                                       styleClass, rows, lineLayerId, textLayerId);
                               });
}

int KpMTbStyle::CreatTbBlock(OdDbObjectId& blockId, CString blockName, OdGePoint3d basePoint, CString styleFile,
                             CString styleClass, CString styleName, KpStTable& rows, OdDbObjectId lineLayerId,
                             OdDbObjectId textLayerId) {
    return createFromStyleFile(blockId, styleFile, styleClass, styleName,
                               [&](const CString& templateFile, KpStMTb& style) {
                                   return CreatTbBlock(blockId, templateFile, blockName, basePoint, style,
                                                       styleClass, rows, lineLayerId, textLayerId);
                               });
}

// --- The builder's pieces

int PageCount(int rowCount, int rowsPerPage) {
    if (rowCount <= 0 || rowsPerPage <= 0) return 0;
    return (int)(((long long)rowCount + rowsPerPage - 1) / rowsPerPage);
}

int PageFrameCount(int rowCount, int page, int rowsPerPage) {
    const long long first = pageStart(page, rowsPerPage);
    const long long end = std::min(pageEnd(page, rowsPerPage), (long long)rowCount);
    if (first >= rowCount) return 0;
    // The rows of the page, and one empty frame below the table's last row.
    const long long frames = end - first + (end == rowCount ? 1 : 0);
    return (int)frames;
}

int GetPageRows(CStringArray& out, const CStringArray& lines, int page, int rowsPerPage) {
    out.RemoveAll();
    const int count = (int)lines.GetSize();
    const long long end = std::min(pageEnd(page, rowsPerPage), (long long)count);
    for (long long i = pageStart(page, rowsPerPage); i < end; ++i) out.Add(lines[(INT_PTR)i]);
    return PageFrameCount(count, page, rowsPerPage);
}

int GetPageRowTable(KpStTable& out, KpStTable& table, int page, int rowsPerPage) {
    out.RemoveAll();
    KpStRecord label;
    table.GetLableRecord(label);
    out.SetLableRecord(label);
    const int count = table.GetTableLogicSize();
    const long long end = std::min(pageEnd(page, rowsPerPage), (long long)count);
    for (long long i = pageStart(page, rowsPerPage); i < end; ++i) {
        KpStRecord record;
        table.GetValueRecord(record, (int)i);
        out.AddValueRecord(record);
    }
    return PageFrameCount(count, page, rowsPerPage);
}

int AppendToBlock(OdDbObjectId& out, OdDbBlockTableRecord* record, OdDbEntity* entity) {
    out = OdDbObjectId();
    if (!entity || !record) return 0;
    out = record->appendOdDbEntity(entity);
    return out.isNull() ? 0 : 1;
}

int WriteTableCell(OdDbObjectIdArray& ids, TableCell cell) {
    if (cell.archScale < kSmallestScale) cell.archScale = kSmallestScale;
    ids.clear();
    if (!cell.text.IsEmpty() && cell.text[0] != '@') {
        const int alignment = cell.alignment.Find("左") >= 0 ? 0 : cell.alignment.Find("右") >= 0 ? 2 : 1;
        return WriteCellText(ids, cell.textStyle, cell.textLayer, cell.color, cell.box, cell.text, cell.textHeight,
                             cell.textWidth / cell.textHeight, cell.textHeightE, alignment, cell.language,
                             cell.record) == 0
                   ? 1
                   : 0;
    }
    if (cell.text.GetLength() < 2) return 0;
    CString name = cell.text;
    name.TrimLeft('@');
    OdDbObjectId block;
    OdGeExtents3d box;
    if (KpBlock::GetBlockId(block, name) != eOk || GetBlockContentBox(box, block) != 0) return 0;
    const double bw = std::max(box.maxPoint().x - box.minPoint().x, kSmallestScale);
    const double bh = std::max(box.maxPoint().y - box.minPoint().y, kSmallestScale);
    double scale = std::min({kCellBlockShare * cell.columnWidth / bw, kCellBlockShare * cell.rowHeight / bh,
                             cell.scaleRatio / cell.archScale});
    if (scale >= cell.columnWidth) scale = cell.columnWidth;
    const OdGePoint3d scaledMiddle((box.minPoint().x + box.maxPoint().x) * 0.5 * scale,
                                   (box.minPoint().y + box.maxPoint().y) * 0.5 * scale,
                                   (box.minPoint().z + box.maxPoint().z) * 0.5 * scale);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    reference->setScaleFactors(OdGeScale3d(scale, scale, scale));
    reference->setPosition(OdGePoint3d(cell.centre.x - scaledMiddle.x, cell.centre.y - scaledMiddle.y,
                                       cell.centre.z - scaledMiddle.z));
    OdDbObjectId id;
    if (!AppendToBlock(id, cell.record, reference.get())) return 0;
    ids.append(id);
    return 1;
}

OdDbObjectId SetupTableTextStyle(CString name, CString font, CString bigFont, double widthFactor, int charSet,
                                 int pitchFamily) {
    if (name.IsEmpty()) return OdDbObjectId();
    font.Trim();
    const bool shx = font.Right(4).CompareNoCase(".shx") == 0;
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return OdDbObjectId();
    OdDbTextStyleTablePtr table =
        OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull()) return OdDbObjectId();
    const OdString odName = KpGlb::TransToOdStr(name);
    OdDbTextStyleTableRecordPtr record;
    const bool existing = table->has(odName);
    if (existing) {
        record = OdDbTextStyleTableRecord::cast(table->getAt(odName).openObject(OdDb::kForWrite).get());
        if (record.isNull()) return OdDbObjectId();
    } else {
        record = OdDbTextStyleTableRecord::createObject();
        record->setName(odName);
    }
    if (shx) {
        record->setFileName(KpGlb::TransToOdStr(font));
        if (bigFont.IsEmpty() || bigFont == "无") bigFont = "hztxt.shx";
        record->setBigFontFileName(KpGlb::TransToOdStr(bigFont));
    } else {
        record->setFont(KpGlb::TransToOdStr(font), false, false, charSet, pitchFamily);
    }
    record->setXScale(widthFactor);
    if (!existing) return table->add(record.get());
    return record->objectId();
}
