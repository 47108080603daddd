// Tables of a document (adding, cells, columns with their widths, row
// alignment, fitting) and inline pictures (adding a picture file, the
// alternative text, selecting one).
#include <algorithm>
#include <fstream>
#include <sstream>

#include "comdef.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "word_objects.h"

namespace vaelmor::office::word {

namespace {

// A file that can't be opened yields an empty string, the same as an empty file, so the caller has
// one test for both. Binary mode keeps the bytes exactly as stored.
std::string readWholeFile(const std::string& linuxPath) {
    std::ifstream in(linuxPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Base of the objects that stand for a table or a part of it. It keeps the table's number and not
// a pointer to its data, so each call looks the table up again and notices when it has gone.
class TableView : public WordObject {
public:
    TableView(Application* app, std::shared_ptr<OpenDocument> doc, uint32_t table)
        : WordObject(app), doc_(std::move(doc)), table_(table) {}

protected:
    std::shared_ptr<OpenDocument> doc_;
    uint32_t table_;

    TableInfo& info() {
        doc_->check();
        auto it = doc_->doc.tables.find(table_);
        // An entry may remain in the map after the table's text has been erased, so having no rows
        // counts as deleted too.
        if (it == doc_->doc.tables.end() || doc_->doc.tableRows(table_) == 0) raiseWordError(L"表格已删除。");
        return it->second;
    }
    // Makes sure there is a width for each column before one is indexed. New columns take the last
    // known width: 50, 80 in a table of four becomes 50, 80, 80, 80. With none recorded they get
    // 72 points, one inch. Extra entries are left in place.
    void widen(TableInfo& t) {
        size_t columns = (size_t)std::max(1, doc_->doc.tableColumns(table_));
        if (t.columnWidths.size() < columns)
            t.columnWidths.resize(columns, t.columnWidths.empty() ? 72.0 : t.columnWidths.back());
    }
};

class ColumnObject final : public TableView {
public:
    ColumnObject(Application* app, std::shared_ptr<OpenDocument> doc, uint32_t table, int index)
        : TableView(app, std::move(doc), table), index_(index) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"SetWidth", 0xC9}, {L"Width", 0x3}, {L"Index", 0x5}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        TableInfo& t = info();
        // Must come before the reference below is taken, since a resize could move the vector's
        // storage. Reading Width therefore fills in missing widths as well, without marking the
        // document changed.
        widen(t);
        // index_ counts from 1, as callers number columns.
        double& width = t.columnWidths[(size_t)index_ - 1];
        switch (id) {
        case 0xC9:
        case 0x3: {
            if (id == 0x3 && !put) return com::setResult(result, width);
            // SetWidth is a method with the width as its first argument, while Width is a property
            // whose new value arrives separately; the limits and the storing are shared.
            double w = id == 0xC9 ? args.toDouble(0) : args.valueToDouble();
            if (w < 1.5 || w > 1584) raiseWordError(L"列宽超出范围：须在 1.5 到 1584 磅之间。");
            width = w;
            doc_->changed();
            return;
        }
        case 0x5: return com::setResult(result, (long)index_);
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    int index_;
};

class ColumnsObject final : public TableView {
public:
    using TableView::TableView;

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Item", 0x0}, {L"Count", 0x2}, {L"Width", 0x3}, {L"SetWidth", 0xC9}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        TableInfo& t = info();
        int count = doc_->doc.tableColumns(table_);
        switch (id) {
        case 0x2: return com::setResult(result, (long)count);
        case 0x0: {
            long i = args.toLong(0);
            if (i < 1 || i > count) raiseWordError(L"集合中所需的成员不存在。");
            return com::setResult(result, new ColumnObject(app(), doc_, table_, (int)i), false);
        }
        case 0x3:
        case 0xC9: {
            // Reading gives the first column's width for the whole set, whether or not the others
            // match, and 0 when no width has been recorded.
            if (id == 0x3 && !put) return com::setResult(result, t.columnWidths.empty() ? 0.0 : t.columnWidths[0]);
            double w = id == 0xC9 ? args.toDouble(0) : args.valueToDouble();
            if (w < 1.5 || w > 1584) raiseWordError(L"列宽超出范围：须在 1.5 到 1584 磅之间。");
            // Replaces whatever was recorded: a width of 100 on three columns leaves exactly 100,
            // 100, 100.
            t.columnWidths.assign((size_t)count, w);
            doc_->changed();
            return;
        }
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }
};

class RowsObject final : public TableView {
public:
    using TableView::TableView;

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Count", 0x2}, {L"Alignment", 0x4}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        TableInfo& t = info();
        switch (id) {
        case 0x2: return com::setResult(result, (long)doc_->doc.tableRows(table_));
        case 0x4:
            if (!put) return com::setResult(result, (long)t.rowAlignment);
            {
                long a = args.valueToLong();
                if (a < 0 || a > 2) raiseWordError(L"行的对齐方式无效：须为 0、1 或 2。");
                // Stored once for the table, so the rows share one alignment.
                t.rowAlignment = (int)a;
                doc_->changed();
            }
            return;
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }
};

// Names a cell by its row and column and holds no text position. After rows are added or removed
// above it, the same object stands for whichever cell is now at that place.
class CellObject final : public TableView {
public:
    CellObject(Application* app, std::shared_ptr<OpenDocument> doc, uint32_t table, int row, int column)
        : TableView(app, std::move(doc), table), row_(row), column_(column) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Range", 0x0}, {L"RowIndex", 0x4}, {L"ColumnIndex", 0x5}};
        return members;
    }
    void member(DISPID id, bool, const DispatchArguments&, VARIANT* result) override {
        // Called for its check alone: it raises if the table has gone, before any member answers,
        // the two index members included.
        info();
        switch (id) {
        case 0x0: {
            long s, e;
            if (!doc_->doc.cellRange(table_, row_, column_, s, e)) raiseWordError(L"单元格不存在。");
            return com::setResult(result, newRange(app(), doc_, s, e), false);
        }
        case 0x4: return com::setResult(result, (long)row_);
        case 0x5: return com::setResult(result, (long)column_);
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    int row_, column_;
};

class TableObject final : public TableView {
public:
    using TableView::TableView;

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Range", 0x0},     {L"Cell", 0x11},         {L"Columns", 0x64},
                                         {L"Rows", 0x65},     {L"AllowAutoFit", 0x6E}, {L"AutoFitBehavior", 0x14}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        TableInfo& t = info();
        Document& d = doc_->doc;
        switch (id) {
        case 0x0: {
            // The table's extent is found by scanning the story for characters that carry its
            // number: s stays at the first, e ends one past the last, so characters 4 to 9 give
            // the range 4 to 10. info() has already established that the table has rows.
            long s = -1, e = -1;
            for (long i = 0; i < d.length(); ++i)
                if (d.story[(size_t)i].table == table_) {
                    if (s < 0) s = i;
                    e = i + 1;
                }
            return com::setResult(result, newRange(app(), doc_, s, e), false);
        }
        case 0x11: {
            long r = args.toLong(0), c = args.toLong(1);
            long s, e;
            // Looked up here just to refuse a bad row or column at once; the positions are dropped
            // and the CellObject finds them again when its range is asked for.
            if (!d.cellRange(table_, (int)r, (int)c, s, e)) raiseWordError(L"集合中所需的成员不存在：单元格 (" +
                                                                          std::to_wstring(r) + L", " + std::to_wstring(c) + L")。");
            return com::setResult(result, new CellObject(app(), doc_, table_, (int)r, (int)c), false);
        }
        case 0x64: return com::setResult(result, new ColumnsObject(app(), doc_, table_), false);
        case 0x65: return com::setResult(result, new RowsObject(app(), doc_, table_), false);
        case 0x6E:
            if (put) t.allowAutoFit = args.valueToBool(), doc_->changed();
            else com::setResult(result, t.allowAutoFit);
            return;
        case 0x14: {
            long b = args.toLong(0);
            if (b < 0 || b > 2) raiseWordError(L"自动调整方式无效：须为 0、1 或 2。");
            // Records the chosen behaviour only; the column widths stay as they are.
            t.autoFitBehavior = (int)b;
            doc_->changed();
            return;
        }
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }
};

class TablesObject final : public WordObject {
public:
    TablesObject(Application* app, std::shared_ptr<OpenDocument> doc) : WordObject(app), doc_(std::move(doc)) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Item", 0x0}, {L"Count", 0x2}, {L"Add", 0xC8}};
        return members;
    }
    void member(DISPID id, bool, const DispatchArguments& args, VARIANT* result) override {
        doc_->check();
        Document& d = doc_->doc;
        // Numbers given to Item are places in this list, built afresh at each call, so they can
        // shift when tables come or go. A TableObject keeps the table's own number and stays with
        // the same table.
        std::vector<uint32_t> order = d.tableOrder();
        switch (id) {
        case 0x2: return com::setResult(result, (long)order.size());
        case 0x0: {
            long i = args.toLong(0);
            if (i < 1 || i > (long)order.size()) raiseWordError(L"集合中所需的成员不存在。");
            return com::setResult(result, new TableObject(app(), doc_, order[(size_t)i - 1]), false);
        }
        case 0xC8: {
            std::shared_ptr<OpenDocument> where;
            long s = 0, e = 0;
            // A range from another document is refused because its positions mean nothing in this
            // one. where is filled in only when rangeOf succeeds, so it has to be tested second.
            if (!rangeOf(args.toDispatch(0), where, s, e) || where != doc_)
                raiseWordError(L"Tables.Add 需要本文档中的一个区域。");
            long rows = args.toLong(1), columns = args.toLong(2);
            if (rows < 1 || rows > 32767 || columns < 1 || columns > 63)
                raiseWordError(L"表格的行数须在 1 到 32767 之间，列数须在 1 到 63 之间。");
            // The table goes in at the start of the range; the end is not used. A result of 0
            // means the insert was refused, which is why it is tested before the number is used.
            uint32_t table = d.insertTable(s, (int)rows, (int)columns);
            if (!table) raiseWordError(L"不能在表格中插入表格。");
            // Arguments count from 0, so this is the fifth. A value out of range is brought to the
            // nearest limit, 5 becoming 2, where the AutoFitBehavior method raises an error.
            if (args.has(4)) d.tables[table].autoFitBehavior = (int)std::clamp(args.toLong(4), 0L, 2L);
            doc_->changed();
            return com::setResult(result, new TableObject(app(), doc_, table), false);
        }
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    std::shared_ptr<OpenDocument> doc_;
};

// One picture, followed through edits by an anchor on its mark. Its data is reached through the
// number stored at that mark, so the mark has to be checked before each use.
class InlineShapeObject final : public WordObject {
public:
    InlineShapeObject(Application* app, std::shared_ptr<OpenDocument> doc, long position)
        : WordObject(app), doc_(std::move(doc)) {
        anchor_.start = position;
        anchor_.end = position + 1;
        doc_->doc.track(&anchor_);
    }
    // The document holds the address of anchor_, so it must be withdrawn while doc_ is still
    // alive.
    ~InlineShapeObject() override { doc_->doc.untrack(&anchor_); }

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"AlternativeText", 0x83}, {L"Select", 0xFFFF}, {L"Width", 0x6},
                                         {L"Height", 0x7},           {L"Range", 0x2},     {L"Delete", 0x7F}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        doc_->check();
        Document& d = doc_->doc;
        long pos = anchor_.start;
        // Once the picture has been erased, the anchor may stand at the end of the story or on
        // some other character. The length test comes first because it guards the index in the
        // second.
        if (pos >= d.length() || d.story[(size_t)pos].ch != kPictureMark) raiseWordError(L"图片已删除。");
        // Picture numbers start at 1. p refers to the stored picture, so the members below change
        // the document's data directly.
        Picture& p = d.pictures[d.story[(size_t)pos].picture - 1];
        switch (id) {
        case 0x83:
            if (put) p.altText = args.valueToString(), doc_->changed();
            else com::setResult(result, p.altText);
            return;
        case 0xFFFF:
            doc_->selection.start = pos;
            doc_->selection.end = pos + 1;
            app()->active = doc_;
            return;
        case 0x6:
        case 0x7: {
            // Width and height are set independently; changing one does not scale the other.
            double& size = id == 0x6 ? p.width : p.height;
            if (!put) return com::setResult(result, size);
            double v = args.valueToDouble();
            if (v <= 0 || v > 1584) raiseWordError(L"图片尺寸超出范围。");
            size = v;
            doc_->changed();
            return;
        }
        case 0x2: return com::setResult(result, newRange(app(), doc_, pos, pos + 1), false);
        case 0x7F:
            d.erase(pos, pos + 1);
            doc_->changed();
            return;
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    std::shared_ptr<OpenDocument> doc_;
    StoryAnchor anchor_;
};

class InlineShapesObject final : public WordObject {
public:
    InlineShapesObject(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end, bool atSelection)
        : WordObject(app), doc_(std::move(doc)), atSelection_(atSelection) {
        anchor_.start = start;
        anchor_.end = end;
        // Uses doc_, since the doc parameter was emptied by the move above. A collection that
        // covered the whole document when made goes on covering it as the document grows.
        whole_ = start == 0 && end == doc_->doc.length();
        doc_->doc.track(&anchor_);
    }
    ~InlineShapesObject() override { doc_->doc.untrack(&anchor_); }

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Item", 0x0}, {L"Count", 0x1}, {L"AddPicture", 0x64}};
        return members;
    }
    void member(DISPID id, bool, const DispatchArguments& args, VARIANT* result) override {
        doc_->check();
        Document& d = doc_->doc;
        // Searched anew at each call, so the numbering follows pictures that were added or removed
        // since the last one.
        std::vector<long> pictures = d.picturePositions(anchor_.start, whole_ ? d.length() : anchor_.end);
        switch (id) {
        case 0x1: return com::setResult(result, (long)pictures.size());
        case 0x0: {
            long i = args.toLong(0);
            if (i < 1 || i > (long)pictures.size()) raiseWordError(L"集合中所需的成员不存在。");
            return com::setResult(result, new InlineShapeObject(app(), doc_, pictures[(size_t)i - 1]), false);
        }
        case 0x64: return addPicture(args, result);
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    // Reads and checks the file before touching the document, so a failure leaves the story as it
    // was.
    void addPicture(const DispatchArguments& args, VARIANT* result) {
        Document& d = doc_->doc;
        WindowsFileName file = windowsFileName(args.toString(0));
        std::string bytes = readWholeFile(linuxPathOf(file));
        int w, h;
        double dpiX, dpiY;
        // Tested before the PNG check so that an unreadable or empty file is reported as not found
        // and not as a wrong format.
        if (bytes.empty()) raiseWordError(L"找不到图片文件“" + file.full() + L"”。");
        if (!pngSize(bytes, w, h, dpiX, dpiY))
            raiseWordError(L"“" + file.full() + L"”不是可以插入的图片（需要 PNG 文件）。");
        Picture p;
        // The bytes are moved, not copied, so this has to come after pngSize has read them.
        p.bytes = std::move(bytes);
        p.extension = "png";
        // Turns pixels into points, 72 to the inch: 300 pixels at 96 dpi give 300 * 72 / 96 = 225
        // points.
        p.width = w * 72.0 / dpiX;
        p.height = h * 72.0 / dpiY;
        // The default place is the start of the selection, or position 0 for a collection that did
        // not come from the selection. A range of this document given as the fourth argument takes
        // precedence.
        long at = atSelection_ ? doc_->selection.start : 0;
        std::shared_ptr<OpenDocument> where;
        long s, e;
        if (IDispatch* r = args.toDispatch(3); r && rangeOf(r, where, s, e) && where == doc_) at = s;
        // The position returned is where the mark really went, which may differ from at, so the
        // new object is anchored there.
        long pos = d.insertPicture(at, std::move(p));
        doc_->changed();
        com::setResult(result, new InlineShapeObject(app(), doc_, pos), false);
    }

    std::shared_ptr<OpenDocument> doc_;
    StoryAnchor anchor_;
    // Decides where addPicture puts a picture when no range is given; it has no part in which
    // pictures are listed.
    bool atSelection_;
    bool whole_;
};

}  // namespace

IDispatch* newTables(Application* app, std::shared_ptr<OpenDocument> doc) { return new TablesObject(app, std::move(doc)); }

IDispatch* newInlineShapes(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end, bool atSelection) {
    return new InlineShapesObject(app, std::move(doc), start, end, atSelection);
}

}  // namespace vaelmor::office::word
