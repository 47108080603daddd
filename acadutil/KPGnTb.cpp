// KPGnTb: the table block - the ordinary table's pages and the A4 table's
// sheets, their lines, cell texts and symbol cells, and the template bands.
#include "KPGnTb.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <afxwin.h>

#include "AcEdCommandLine.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "KPBlock.h"
#include "KPScale.h"
#include "KPStr.h"
#include "KPTable.h"
#include "KPText.h"
#include "acadutil_documents.h"
#include "acadutil_tables.h"
#include "acadutil_registry.h"

namespace {

// The most body rows a sheet holds: the longest sheet (A0, 1189) of rows of
// the least height a style is believed with (1).
const double kMostSheetRows = 1189.0;

// A4 sheet, by the paper argument: (a, b) in millimetres.
void paperOf(int paper, double& a, double& b) {
    // Any other number, 4 included, gives 297 x 210. buildSheets takes a as the sheet's width when
    // the style's direction is non-zero and as its height when it is 0.
    switch (paper) {
    case 0: a = 1189; b = 841; break;
    case 1: a = 841; b = 594; break;
    case 2: a = 594; b = 420; break;
    case 3: a = 420; b = 297; break;
    case 5: a = 176; b = 250; break;
    case 6: a = 184; b = 260; break;
    default: a = 297; b = 210; break;
    }
}

// The cells of a data row.
CStringArray* cellsOf(CStringArray& cells, const CString& row) {
    // The buffer is reused from row to row, so it is emptied even for an empty row; otherwise the
    // cells of the row before would be drawn again. The pointer returned is the caller's own
    // buffer.
    cells.RemoveAll();
    if (!row.IsEmpty()) KPStr::SplitStrBySymbol(cells, row, "$");
    return &cells;
}

// The entities of one table, appended to its record as they are made.
class Builder {
public:
    // The style is kept by reference and its widths are summed once here, so it must outlive the
    // builder and keep its widths while the table is built.
    Builder(AcDbBlockTableRecord* record, const KpStTableSyl& style, double symbolScale)
        : record_(record), style_(style), symbolScale_(symbolScale) {
        byLayer_ = acadutil::workingLinetypeId("ByLayer");
        for (INT_PTR j = 0; j < style.m_arrWidths.GetSize(); ++j) sum_ += style.m_arrWidths[j];
    }

    double widthSum() const { return sum_; }
    int columns() const { return (int)style_.m_arrWidths.GetSize(); }
    double width(int j) const { return style_.m_arrWidths[j]; }

    // A line in colour 3, by layer; the outer frame of an A4 table 0.30 mm.
    bool line(double x0, double y0, double x1, double y1, double z, bool outer = false) {
        auto* l = new AcDbLine(AcGePoint3d(x0, y0, z), AcGePoint3d(x1, y1, z));
        // The database defaults come first because they would overwrite the linetype, colour and
        // line weight set below.
        l->setDatabaseDefaults(record_->database());
        if (!byLayer_.isNull()) l->setLinetype(byLayer_);
        l->setColorIndex(3);
        if (outer) l->setLineWeight(AcDb::kLnWt030);
        return append(l);
    }

    // A text fitted into the cell (x0, yA) - (x1, yB), centred.
    bool text(double x0, double yA, double x1, double yB, double z, const CString& text, double height,
              double widthFactor) {
        // Callers pass the top edge before the bottom one, so the corners are sorted to give the
        // extents a true minimum and maximum.
        AcDbExtents cell(AcGePoint3d(std::min(x0, x1), std::min(yA, yB), z),
                         AcGePoint3d(std::max(x0, x1), std::max(yA, yB), z));
        AcDbObjectId id;
        return KPText::CreateTextInGrid(id, cell, text, height, widthFactor, style_.m_nLanguage, 0, 1, 0.0,
                                        record_) == Acad::eOk;
    }

    // The content of a body cell: a symbol for "@name", else its text.
    bool cell(double x, double yTop, int column, double yBottom, double z, const CString& content) {
        // The trimmed copy only decides between symbol and text; a text is drawn with its content
        // as given. The width factor divides by the text height, which tableStyleRefused has made
        // sure is above 0.
        const double w = width(column);
        CString trimmed = content;
        trimmed.Trim();
        if (trimmed.IsEmpty() || trimmed[0] != '@')
            return text(x, yTop, x + w, yBottom, z, content, style_.m_dTextHeight,
                        style_.m_dTextWidth / style_.m_dTextHeight);
        // All leading "@" go, so "@@V1" names the block "V1". A name that is not found fails the
        // cell, and with it the whole table, since the builders stop at the first false.
        trimmed.TrimLeft('@');
        AcDbObjectId blockId;
        if (KPBlock::GetBlockId(blockId, trimmed) != Acad::eOk || blockId.isNull()) return false;
        const AcGePoint3d centre(x + w / 2, (yTop + yBottom) / 2, z);
        auto* ref = new AcDbBlockReference(centre, blockId);
        ref->setDatabaseDefaults(record_->database());
        if (!byLayer_.isNull()) ref->setLinetype(byLayer_);
        // The symbol keeps the symbol scale unless it would exceed 90% of the cell, and is never
        // enlarged to fill it. A 10 x 10 block in a cell 20 wide and 8 high fits at min(1.8, 0.72)
        // = 0.72, so a symbol scale of 1 is cut to 0.72.
        double scale = symbolScale_;
        AcDbExtents own;
        KPBlock::getBlockExtents(own, blockId);
        // The lower limit keeps the divisions below from dividing by zero for a block without
        // width or height, such as a single straight line.
        const double dx = std::max(own.maxPoint().x - own.minPoint().x, 0.00001);
        const double dy = std::max(own.maxPoint().y - own.minPoint().y, 0.00001);
        const double fit = std::min(0.9 * w / dx, 0.9 * std::fabs(yTop - yBottom) / dy);
        if (fit < scale) scale = fit;
        ref->setScaleFactors(AcGeScale3d(scale, scale, scale));
        AcDbExtents drawn;
        if ((Acad::ErrorStatus)ref->getGeomExtents(drawn) == Acad::eOk) {
            // A block's base point need not be its middle, so the reference is moved by the offset
            // between the two. With the cell's centre at x = 100 and the drawn middle at 103, the
            // position becomes 97. Without extents the base point stays on the centre.
            const AcGePoint3d middle = drawn.minPoint() + (drawn.maxPoint() - drawn.minPoint()) / 2;
            ref->setPosition(centre + (centre - middle));
        }
        return append(ref);
    }

    // A band taken from a template block: its origin at the point.
    bool band(AcDbObjectId blockId, double x, double y, double z) {
        // No scale is set, so the band appears in the size it has in the template.
        auto* ref = new AcDbBlockReference(AcGePoint3d(x, y, z), blockId);
        ref->setDatabaseDefaults(record_->database());
        if (!byLayer_.isNull()) ref->setLinetype(byLayer_);
        return append(ref);
    }

private:
    // Takes over the entity in either case: a refused one is deleted, an accepted one belongs to
    // the record and is only closed. Callers must not touch the pointer afterwards.
    bool append(AcDbEntity* entity) {
        AcDbObjectId id;
        if (acdbAppendAcDbEntity(record_, id, entity) != Acad::eOk) {
            delete entity;
            return false;
        }
        acdbClose(entity);
        return true;
    }

    AcDbBlockTableRecord* record_;
    const KpStTableSyl& style_;
    double symbolScale_;
    AcDbObjectId byLayer_;
    double sum_ = 0.0;
};

// The ordinary table: pages of k rows side by side, 50 apart.
bool buildOrdinary(Builder& b, const KpStTableSyl& s, const CStringArray& rows, const AcGePoint3d& base) {
    const int k = s.m_nPageRows;
    if (k <= 1) {
        acutPrintf("\n统计表格行数要大于1\n");
        return false;
    }
    const int n = (int)rows.GetSize();
    // Counted wide: a page size as large as an int holds would overflow.
    const int pages = (int)(((long long)k - 1 + n) / k);
    const double sum = b.widthSum();
    const double hdr = s.m_dHeadRowHeight, ttl = s.m_dColumnRowHeight, body = s.m_dBodyRowHeight;
    const double z = base.z;
    CStringArray cells;
    for (int p = 0; p < pages; ++p) {
        const double px = base.x + p * (sum + 50), py = base.y;
        const int first = (int)std::min((long long)p * k, (long long)n);
        // The last page gets one blank row more than its data. With 25 rows at 10 a page, the
        // pages hold 10, 10 and 6 rows, and bodyRow clears the cells for the sixth because its
        // index is past the data.
        int c = std::min(k, n - first);
        if (p == pages - 1) ++c;
        auto header = [&](double top, double bottom) {
            return b.text(px, top, px + sum, bottom, z, s.m_strHeadName, hdr * 0.5, 0.75);
        };
        // One row's lines - along the edge, a vertical before each column
        // and one closing the row - then what each column shows.
        auto row = [&](double top, double bottom, double edge, const std::function<bool(int, double)>& show) {
            // The horizontal line is drawn at the edge only, which is the row's top when the table
            // runs down and its bottom when it runs up. Neighbouring rows thus share one line, and
            // the open side of the last row is closed by the caller.
            double x = px;
            for (int j = 0; j < b.columns(); ++j) {
                if (!b.line(x, edge, x + b.width(j), edge, z) || !b.line(x, top, x, bottom, z)) return false;
                x += b.width(j);
            }
            if (!b.line(px + sum, top, px + sum, bottom, z)) return false;
            x = px;
            for (int j = 0; j < b.columns(); ++j) {
                if (!show(j, x)) return false;
                x += b.width(j);
            }
            return true;
        };
        auto titles = [&](double top, double bottom, double edge) {
            return row(top, bottom, edge, [&](int j, double x) {
                // A column without a title is not an error: its cell stays empty, as body cells do
                // when the row has too few fields.
                return j >= s.m_arrColumns.GetSize() ||
                       b.text(x, top, x + b.width(j), bottom, z, s.m_arrColumns[j], ttl * 0.5, 0.75);
            });
        };
        auto bodyRow = [&](int r, double top, double bottom, double edge) {
            if (r < c && first + r < n)
                cellsOf(cells, rows[first + r]);
            else
                cells.RemoveAll();
            return row(top, bottom, edge, [&](int j, double x) {
                return j >= cells.GetSize() || b.cell(x, top, j, bottom, z, cells[j]);
            });
        };
        if (s.m_nDirection == 0) {
            // Down from the corner: header, titles, body.
            if (!b.line(px, py, px + sum, py, z) || !b.line(px, py, px, py - hdr, z) ||
                !b.line(px + sum, py, px + sum, py - hdr, z) || !header(py, py - hdr))
                return false;
            const double y1 = py - hdr, y2 = y1 - ttl;
            if (!titles(y1, y2, y1)) return false;
            for (int r = 0; r < c; ++r) {
                const double top = y2 - r * body;
                if (!bodyRow(r, top, top - body, top)) return false;
            }
            // Each row drew only its top edge, so the body still needs its bottom line.
            if (!b.line(px, y2 - c * body, px + sum, y2 - c * body, z)) return false;
        } else {
            // Up to the corner: the first row lowest, titles and header below.
            const double bottom = py - c * body;
            for (int r = 0; r < c; ++r) {
                const double low = bottom + r * body;
                if (!bodyRow(r, low + body, low, low)) return false;
            }
            if (!b.line(px, py, px + sum, py, z)) return false;
            if (!titles(bottom, bottom - ttl, bottom - ttl)) return false;
            const double top = bottom - ttl, low = top - hdr;
            if (!b.line(px, low, px + sum, low, z) || !b.line(px, top, px, low, z) ||
                !b.line(px + sum, top, px + sum, low, z) || !header(top, low))
                return false;
        }
    }
    return true;
}

// The A4 table: sheets of the paper size with margins and bands.
bool buildSheets(Builder& b, const KpStTableSyl& s, const CStringArray& rows, const AcGePoint3d& base, int paper,
                 AcDbObjectId headBand, AcDbObjectId footBand) {
    double a = 0, bb = 0;
    paperOf(paper, a, bb);
    // A non-zero direction lays the sheet out with a as its width and stacks the sheets downwards;
    // 0 swaps the sides and sets the sheets side by side.
    double W = s.m_nDirection != 0 ? a : bb;
    const double H = s.m_nDirection != 0 ? bb : a;
    const double hdr = s.m_dHeadRowHeight, ttl = s.m_dColumnRowHeight, body = s.m_dBodyRowHeight;
    if (hdr > H) {
        AfxMessageBox("表头数据太大，请检查表格样式文件!");
        return false;
    }
    const double sum = b.widthSum();
    // The 30 are the margins of 25 on the left and 5 on the right used below. Columns too wide for
    // the paper widen the sheet to a whole number instead of being cut: 200 gives 230.
    if (sum + 30 > W) {
        AfxMessageBox("总宽超出，将按照实际宽度输出表格！");
        W = std::floor(sum + 30 + 0.5);
    }
    // Takes off the 5 margins at top and bottom, the header, the title row and as much again for
    // the foot. With H = 297, a header of 20, titles of 10 and rows of 8, (287 - 20 - 20) / 8 =
    // 30.875, so 30 rows fit.
    const double fits = ((H - 10) - hdr - 2 * ttl) / body;
    if (!(fits >= 1.0)) {
        AfxMessageBox("表格的行高太大，一张图纸放不下一行正文，请检查表格样式文件!");
        return false;
    }
    // Rows lower than 1 would put more rows on a sheet than a page counts.
    if (fits > kMostSheetRows) {
        AfxMessageBox("表格的正文行高太小，请检查表格样式文件!");
        return false;
    }
    // The checks above leave a value from 1 to 1189, so the conversion cannot overflow; they have
    // to stay ahead of it.
    const int k = (int)fits;
    const int n = (int)rows.GetSize();
    // 60 rows at 30 a sheet give 59 / 30 + 1 = 2 sheets, and 61 give 3. With no rows the division
    // -1 / k truncates to 0 for k above 1, so one blank sheet is still drawn.
    const int pages = (n - 1) / k + 1;
    const double z = base.z;
    CStringArray cells;
    for (int p = 0; p < pages; ++p) {
        const double px = s.m_nDirection != 0 ? base.x : base.x + p * (W + 50);
        const double py = s.m_nDirection != 0 ? base.y - p * (H + 50) : base.y;
        if (!b.line(px, py, px, py - H, z) || !b.line(px, py - H, px + W, py - H, z) ||
            !b.line(px + W, py - H, px + W, py, z) || !b.line(px + W, py, px, py, z))
            return false;
        // L, R, T and y0 are the frame inside the margins; xe is where the columns end, which may
        // lie short of R.
        const double L = px + 25, R = px + W - 5, T = py - 5, y0 = py - H + 5;
        const double xe = L + sum;
        if (!b.line(L, T - hdr, R, T - hdr, z)) return false;
        // A head band takes the place of the header's frame and text, and its origin goes to the
        // lower left corner of the header. The line under the header is drawn in both cases.
        if (headBand.isNull()) {
            if (!b.line(L, T, L, T - hdr, z, true) || !b.line(R, T, R, T - hdr, z, true) ||
                !b.line(L, T, R, T, z, true) || !b.text(L, T, R, T - hdr, z, s.m_strHeadName, hdr * 0.5, 0.75))
                return false;
        } else if (!b.band(headBand, L, T - hdr, z)) {
            return false;
        }
        // One row (titles, or body row r with its data): the verticals, the
        // bottom edges, the filler and the right edge.
        auto row = [&](double top, const CStringArray* data, bool titles) {
            const double bottom = top - (titles ? ttl : body);
            double x = L;
            for (int j = 0; j < b.columns(); ++j) {
                if (!b.line(x, top, x, bottom, z, j == 0) || !b.line(x, bottom, x + b.width(j), bottom, z))
                    return false;
                if (titles) {
                    if (j < s.m_arrColumns.GetSize() &&
                        !b.text(x, top, x + b.width(j), bottom, z, s.m_arrColumns[j], s.m_dTextHeight,
                                s.m_dTextWidth / s.m_dTextHeight))
                        return false;
                } else if (data && j < data->GetSize() && !b.cell(x, top, j, bottom, z, (*data)[j])) {
                    return false;
                }
                x += b.width(j);
            }
            // Space right of the columns gets its own vertical only when wider than 5. With 3 left
            // over there is none, and the bottom edge simply runs on to the frame.
            if (R - xe > 5 && !b.line(xe, top, xe, bottom, z)) return false;
            // No bottom edge of no length where the columns fill the sheet.
            if (R > xe && !b.line(xe, bottom, R, bottom, z)) return false;
            return b.line(R, top, R, bottom, z, true);
        };
        double top = T - hdr;
        if (!row(top, nullptr, true)) return false;
        top -= ttl;
        // Every sheet is ruled with all k rows. Past the end of the data a null pointer makes row
        // draw the lines without contents.
        for (int r = 0; r < k; ++r, top -= body) {
            const int index = p * k + r;
            if (!row(top, index < n ? cellsOf(cells, rows[index]) : nullptr, false)) return false;
        }
        // What remains between the last row and the bottom margin is the foot, at least one title
        // row high. Its left edge is drawn here in either case; a foot band, hung by its origin
        // from the upper left corner, must bring the rest.
        const double yl = top;
        if (!b.line(L, yl, L, y0, z, true)) return false;
        if (footBand.isNull()) {
            if (!b.line(L, y0, R, y0, z, true) || !b.line(R, yl, R, y0, z, true)) return false;
        } else if (!b.band(footBand, L, yl, z)) {
            return false;
        }
    }
    return true;
}

// Sizes a table can be drawn with: finite, none taller than the longest sheet.
bool drawableSizes(const KpStTableSyl& s) {
    // The absolute value is compared, so a large negative size is refused like a large positive
    // one; small negative header or title heights pass.
    for (double size : {s.m_dHeadRowHeight, s.m_dColumnRowHeight, s.m_dBodyRowHeight, s.m_dTextHeight, s.m_dTextWidth})
        if (!std::isfinite(size) || std::fabs(size) > acadutil::kMostTableSize) return false;
    return true;
}

// The template's band block, copied into the drawing when it has it.
AcDbObjectId bandBlock(AcDbDatabase* templateDb, const CString& name) {
    AcDbObjectId id;
    // A null id is a normal answer: buildSheets then draws its plain header or foot instead of the
    // band.
    if (!templateDb || KPBlock::createBlockFromDwg(id, templateDb, name, 0, "") != Acad::eOk) return AcDbObjectId();
    return id;
}

}  // namespace

bool acadutil::tableStyleRefused(const KpStTableSyl& style) {
    // Both values are divided by later. Asking for greater than 0, rather than testing for 0, also
    // refuses negative values and NaN.
    if (style.m_dTextHeight > 0 && style.m_dBodyRowHeight > 0) return false;
    AfxMessageBox("样式表中字体(正文)的高度不能为0!");
    return true;
}

KPGnTb::KPGnTb() = default;
KPGnTb::~KPGnTb() = default;

int KPGnTb::CreatTbBlock(AcDbObjectId& blockId, CString blockName, AcGePoint3d basePoint, KpStTableSyl& style,
                         const CStringArray& rows, int paper) {
    if (acadutil::tableStyleRefused(style)) return 0;
    if (!drawableSizes(style)) {
        AfxMessageBox("表格样式的行高或字高不正确，请检查表格样式文件!");
        return 0;
    }
    // Cleared only after the style has been accepted: a refusal above leaves the caller's id as it
    // was, while later failures hand back a null one.
    blockId = AcDbObjectId();
    // The template's bands, read before the drawing is locked.
    char path[256] = {};
    acadutil::AccessCommonRegValue(0, "", "KPLIBTABLE", "C:\\Table.dwg", path, nullptr, nullptr);
    CString styleName = style.m_strName;
    styleName.Trim();
    AcDbObjectId headBand, footBand;
    {
        // The template is open only within this block. For a style "CL" the bands are "BTCL" and
        // "BDCL"; a template that cannot be read leaves both ids null and does not stop the table.
        acadutil::SideDatabase templateDb;
        const bool read = templateDb.read(path, 0x20) == Acad::eOk;
        headBand = bandBlock(read ? templateDb.get() : nullptr, "BT" + styleName);
        footBand = bandBlock(read ? templateDb.get() : nullptr, "BD" + styleName);
    }
    const double plotScale = KPScale::GetPlotScale();
    // Symbols are scaled by the reciprocal, so a plot scale of 2 gives 0.5. A scale of 0 or less
    // falls back to 1, which also avoids the division by zero.
    const double symbolScale = plotScale > 0 ? 1.0 / plotScale : 1.0;

    // Held until the method returns, so it covers replacing the block as well as drawing its
    // content.
    acadutil::CurrentDocumentLock lock;
    if (lock.status() != Acad::eOk) {
        acutPrintf("\n不能锁定文档.\n");
        return 0;
    }
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) {
        acutPrintf("\n当前数据库为空.\n");
        return 0;
    }
    AcDbObjectId styleId;
    if (KPTable::CreateTextStyle(styleId, "HZ") != Acad::eOk) {
        acutPrintf("\n不能建立材料表文字样式(HZ).\n");
        return 0;
    }
    AcDbBlockTable* table = nullptr;
    if (acdbGetBlockTable(db, table, AcDb::kForWrite) != Acad::eOk) {
        acutPrintf("\n不能打开块表.\n");
        return 0;
    }
    AcDbObjectId oldId;
    // A block of that name is replaced, not added to: its old definition must be erased before the
    // new record can take the name.
    if (acdbTableGetAt(table, blockName, oldId) == Acad::eOk && !oldId.isNull()) {
        AcDbBlockTableRecord* old = nullptr;
        // A definition that is still referenced cannot go; then no new one
        // of that name can come in either.
        bool erased = acdbOpenObject(old, oldId, AcDb::kForWrite) == Acad::eOk;
        if (erased) {
            erased = (Acad::ErrorStatus)old->erase() == Acad::eOk;
            acdbClose(old);
        }
        if (!erased) {
            acdbClose(table);
            acutPrintf("\n不能删除废弃的统计图块.\n");
            return 0;
        }
    }
    // The record is this method's own until the table accepts it, hence the delete on failure.
    // Once added it belongs to the database and stays open for the builder until acdbClose below.
    auto* record = new AcDbBlockTableRecord;
    acdbSetName(record, blockName);
    if (acdbTableAdd(table, record, &blockId) != Acad::eOk) {
        delete record;
        blockId = AcDbObjectId();
        acdbClose(table);
        acutPrintf("\n不能添加统计图块\n");
        return 0;
    }
    acdbClose(table);

    Builder builder(record, style, symbolScale);
    // Form 1 is the paged table, which uses neither the paper nor the bands; any other form is
    // drawn as sheets.
    const bool built = style.m_nForm == 1 ? buildOrdinary(builder, style, rows, basePoint)
                                          : buildSheets(builder, style, rows, basePoint, paper, headBand, footBand);
    // Closed whether or not the build succeeded. After a failure the block keeps what was drawn up
    // to then and blockId still names it, so callers must go by the return value.
    acdbClose(record);
    return built ? 1 : 0;
}

int KPGnTb::CreatTbBlock(AcDbObjectId& blockId, CString blockName, AcGePoint3d basePoint, CString styleFile,
                         CString styleName, const CStringArray& rows, int paper) {
    KpStTableSyl style;
    style.readDataFromFile(styleFile, styleName);
    // Returning here keeps the same check in the other overload from showing its box a second
    // time.
    if (acadutil::tableStyleRefused(style)) return 0;
    return CreatTbBlock(blockId, blockName, basePoint, style, rows, paper);
}
