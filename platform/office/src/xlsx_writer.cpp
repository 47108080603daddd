// Writing a workbook as an .xlsx package: the workbook, its sheets with
// shared strings, the style table as fonts, fills, borders and cell
// formats, drawn lines as drawings, and what a template brought along.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "package.h"
#include "vaelmor/office/spreadsheet.h"
#include "xlsx_common.h"
#include "xml.h"

namespace vaelmor::office {

namespace {

using namespace xlsx;

// The XML declaration has to be the very first bytes of a part, so the builders of whole parts
// start their string from this and append the root element after it.
const char* kXmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The result goes into attributes without escaping, so use this for text that cannot hold markup
// characters, such as the range names in sheetXml. Names and formulas go through the two functions
// below.
std::string utf8(std::wstring_view s) { return xmlText(s, false); }

std::string escaped(std::wstring_view s, bool spreadsheet = false) {
    std::string out;
    appendEscaped(out, xmlText(s, spreadsheet));
    return out;
}

std::string escapedAttr(std::wstring_view s) {
    std::string out;
    appendEscapedAttr(out, xmlText(s, false));
    return out;
}

// Writes one self-closing colour element under the name the caller gives. A ColorSpec of kind None
// falls to the default branch and writes nothing, which fontXml, fillXml and appendBorderLine rely
// on to leave an unset colour out.
void appendColor(std::string& out, const char* element, const ColorSpec& c) {
    char buf[96];
    switch (c.kind) {
    // The file holds colours as ARGB. The alpha is fixed at FF, opaque, and the mask drops
    // whatever sits above the low 24 bits, so 0x1A2B3C is written as FF1A2B3C.
    case ColorSpec::Rgb: std::snprintf(buf, sizeof buf, "<%s rgb=\"FF%06X\"/>", element, c.rgb & 0xFFFFFF); break;
    case ColorSpec::Indexed: std::snprintf(buf, sizeof buf, "<%s indexed=\"%d\"/>", element, c.index); break;
    case ColorSpec::Theme:
        if (c.tint != 0) std::snprintf(buf, sizeof buf, "<%s theme=\"%d\" tint=\"%s\"/>", element, c.index, formatNumber(c.tint).c_str());
        else std::snprintf(buf, sizeof buf, "<%s theme=\"%d\"/>", element, c.index);
        break;
    case ColorSpec::Auto: std::snprintf(buf, sizeof buf, "<%s auto=\"1\"/>", element); break;
    default: return;
    }
    out += buf;
}

// Writes one distinct element per value and gives each value its index.
template <class T>
struct Dedup {
    std::vector<T> items;
    // Returns the position of an equal item, or appends the value and returns its new position.
    // Items are never removed or reordered here, so an index handed out earlier stays valid and
    // matches the order in which the elements are written. The search is linear and needs
    // operator== on T to compare whatever makes two values differ in the file.
    size_t indexOf(const T& value) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == value) return i;
        items.push_back(value);
        return items.size() - 1;
    }
};

std::string fontXml(const FontStyle& f) {
    std::string out = "<font>";
    if (f.bold) out += "<b/>";
    if (f.italic) out += "<i/>";
    if (f.strike) out += "<strike/>";
    // Plain single underline is the default of the u element, so it needs no val attribute; other
    // kinds are named.
    if (!f.underline.empty()) out += f.underline == "single" ? "<u/>" : "<u val=\"" + f.underline + "\"/>";
    if (!f.vertAlign.empty()) out += "<vertAlign val=\"" + f.vertAlign + "\"/>";
    out += "<sz val=\"" + formatNumber(f.size) + "\"/>";
    appendColor(out, "color", f.color);
    out += "<name val=\"" + escapedAttr(f.name) + "\"/>";
    if (f.family) out += "<family val=\"" + std::to_string(f.family) + "\"/>";
    // Zero is a real charset and is written; a negative value means that none is set. Family
    // differs: there zero is the value left out.
    if (f.charset >= 0) out += "<charset val=\"" + std::to_string(f.charset) + "\"/>";
    if (!f.scheme.empty()) out += "<scheme val=\"" + f.scheme + "\"/>";
    return out + "</font>";
}

std::string fillXml(const FillStyle& f) {
    std::string out = "<fill><patternFill patternType=\"" + f.pattern + "\"";
    // Without colours the pattern element closes itself. With just one of the two colours set,
    // appendColor below writes nothing for the other.
    if (f.foreground.kind == ColorSpec::None && f.background.kind == ColorSpec::None) return out + "/></fill>";
    out += ">";
    appendColor(out, "fgColor", f.foreground);
    appendColor(out, "bgColor", f.background);
    return out + "</patternFill></fill>";
}

// A side without a style is still written, as an empty element, so that borderXml puts out all
// five sides in the same order for each border.
void appendBorderLine(std::string& out, const char* element, const BorderLine& b) {
    out += '<';
    out += element;
    if (b.style.empty()) {
        out += "/>";
        return;
    }
    out += " style=\"" + b.style + "\">";
    appendColor(out, "color", b.color);
    out += "</";
    out += element;
    out += '>';
}

std::string borderXml(const BorderStyle& b) {
    std::string out = "<border";
    if (b.diagonalUp) out += " diagonalUp=\"1\"";
    if (b.diagonalDown) out += " diagonalDown=\"1\"";
    out += ">";
    appendBorderLine(out, "left", b.left);
    appendBorderLine(out, "right", b.right);
    appendBorderLine(out, "top", b.top);
    appendBorderLine(out, "bottom", b.bottom);
    appendBorderLine(out, "diagonal", b.diagonal);
    return out + "</border>";
}

// Builds the style part in two passes. The loop over the book's styles collects the distinct
// fonts, fills, borders and custom number formats while it writes the xf entries into a separate
// string; the tables are put out afterwards, because they come before cellXfs in the part yet are
// complete only once each style has been seen. Entry i of cellXfs is style i of the book, so the
// style numbers on cells, rows and columns are written to the sheets unchanged.
std::string stylesXml(const Workbook& book) {
    Dedup<FontStyle> fonts;
    Dedup<FillStyle> fills;
    Dedup<BorderStyle> borders;
    // The first two fills are reserved by the format.
    fills.indexOf(FillStyle{});
    // The default fill takes index 0 and this one index 1, before any style is looked at. A
    // style's own fill therefore starts at index 2, unless it equals one of these two and shares
    // its index.
    FillStyle gray;
    gray.pattern = "gray125";
    fills.indexOf(gray);
    std::vector<std::pair<int, std::wstring>> customFormats;
    std::string xfs;
    for (size_t i = 0; i < book.styles.size(); ++i) {
        const CellStyle& s = book.styles.at((uint32_t)i);
        int formatId = builtinFormatId(s.numberFormat);
        // A negative id means that the format code is not built in. It is then looked for among
        // the custom formats met so far, so that styles with the same code share one id.
        if (formatId < 0) {
            for (const auto& [id, code] : customFormats)
                if (code == s.numberFormat) formatId = id;
            if (formatId < 0) {
                // Custom ids start at 164, as the numbers below are left to built-in formats. The
                // first new code gets 164, the second 165, and a third style reusing the first
                // code gets 164 again.
                formatId = 164 + (int)customFormats.size();
                customFormats.emplace_back(formatId, s.numberFormat);
            }
        }
        size_t font = fonts.indexOf(s.font);
        size_t fill = fills.indexOf(s.fill);
        size_t border = borders.indexOf(s.border);
        char buf[200];
        std::snprintf(buf, sizeof buf, "<xf numFmtId=\"%d\" fontId=\"%zu\" fillId=\"%zu\" borderId=\"%zu\" xfId=\"0\"",
                      formatId, font, fill, border);
        xfs += buf;
        // Index 0 is what the base xf in cellStyleXfs refers to, so a style that uses entry 0 of a
        // table has nothing to override there and goes without the apply flag.
        if (formatId) xfs += " applyNumberFormat=\"1\"";
        if (font) xfs += " applyFont=\"1\"";
        if (fill) xfs += " applyFill=\"1\"";
        if (border) xfs += " applyBorder=\"1\"";
        bool alignment = !s.horizontal.empty() || !s.vertical.empty() || s.wrapText || s.shrinkToFit || s.indent ||
                         s.rotation;
        // Cells are locked and not hidden by default in the format, so only a departure from that
        // is written.
        bool protection = !s.locked || s.hidden;
        if (alignment) xfs += " applyAlignment=\"1\"";
        if (protection) xfs += " applyProtection=\"1\"";
        // With neither child element the xf closes itself here; otherwise it stays open and is
        // closed at the end of the loop body.
        if (!alignment && !protection) {
            xfs += "/>";
            continue;
        }
        xfs += ">";
        if (alignment) {
            xfs += "<alignment";
            if (!s.horizontal.empty()) xfs += " horizontal=\"" + s.horizontal + "\"";
            if (!s.vertical.empty()) xfs += " vertical=\"" + s.vertical + "\"";
            if (s.wrapText) xfs += " wrapText=\"1\"";
            if (s.shrinkToFit) xfs += " shrinkToFit=\"1\"";
            if (s.indent) xfs += " indent=\"" + std::to_string(s.indent) + "\"";
            if (s.rotation) xfs += " textRotation=\"" + std::to_string(s.rotation) + "\"";
            xfs += "/>";
        }
        if (protection) {
            xfs += "<protection";
            if (!s.locked) xfs += " locked=\"0\"";
            if (s.hidden) xfs += " hidden=\"1\"";
            xfs += "/>";
        }
        xfs += "</xf>";
    }
    std::string out = kXmlHeader;
    out += "<styleSheet xmlns=\"";
    out += kMainNs;
    out += "\">";
    if (!customFormats.empty()) {
        out += "<numFmts count=\"" + std::to_string(customFormats.size()) + "\">";
        for (const auto& [id, code] : customFormats)
            out += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + escapedAttr(code) + "\"/>";
        out += "</numFmts>";
    }
    out += "<fonts count=\"" + std::to_string(fonts.items.size()) + "\">";
    for (const FontStyle& f : fonts.items) out += fontXml(f);
    out += "</fonts><fills count=\"" + std::to_string(fills.items.size()) + "\">";
    for (const FillStyle& f : fills.items) out += fillXml(f);
    out += "</fills><borders count=\"" + std::to_string(borders.items.size()) + "\">";
    for (const BorderStyle& b : borders.items) out += borderXml(b);
    // The single base format that each cell xf points to with xfId 0 and that the Normal cell
    // style below names. It refers to entry 0 of the font, fill and border tables.
    out += "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    out += "<cellXfs count=\"" + std::to_string(book.styles.size()) + "\">" + xfs + "</cellXfs>";
    out += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
    // Style markup kept on the workbook goes in verbatim after cellStyles, so it has to consist of
    // elements that the schema allows at that place, near the end of styleSheet.
    out += book.keptStylesXml;
    out += "</styleSheet>";
    return out;
}

// Shared strings in order of first use, each once across the workbook's
// sheets. A sheet's pool holds each of its texts once already, so a text
// is looked up across sheets only the first time a sheet uses it.
class SharedStrings {
public:
    // With a single sheet the pool's own uniqueness is enough, so the workbook-wide hash map is
    // left empty and no text is hashed.
    explicit SharedStrings(bool severalSheets) : severalSheets_(severalSheets) {}

    // Must be called before the first indexOf for a sheet: text numbers mean something only within
    // one sheet's pool, so the cache of the previous sheet has to be thrown away. The numbering of
    // the workbook's strings carries on across the call.
    void beginSheet(const Worksheet& sheet) {
        sheet_ = &sheet;
        indexOfText_.assign(sheet.texts().size(), kNone);
    }
    // Turns a text number of the current sheet into its index in the workbook's string table,
    // adding the text if it is new. Say sheet 1 uses A and B, which get 0 and 1. Sheet 2 then uses
    // B: its cache is empty, the hash map finds 1, and that is cached for the next cell. The table
    // ends up with two strings and a use count of three.
    uint32_t indexOf(uint32_t text) {
        ++uses_;
        // A reference into the cache, so that the assignments below also store the result for
        // later cells of this sheet.
        uint32_t& index = indexOfText_[text];
        if (index != kNone) return index;
        std::string_view pooled = sheet_->texts().at(text);
        if (severalSheets_) {
            // The candidate index is the current length of order_, which is where the text lands
            // below if it was inserted. If the text was known, emplace leaves the old entry alone
            // and its index is used.
            auto [it, inserted] = workbookIndex_.emplace(pooled, (uint32_t)order_.size());
            if (!inserted) return index = it->second;
        }
        index = (uint32_t)order_.size();
        order_.push_back(pooled);
        bytes_ += pooled.size();
        return index;
    }
    // To be called after all the sheets have been written, since writing them is what fills the
    // table. The pooled bytes are appended without escaping, so the pools must hold text that is
    // already UTF-8 fit for XML content. The space attribute keeps leading and trailing blanks
    // when the file is read.
    std::string xml() const {
        static const char kOpen[] = "<si><t xml:space=\"preserve\">", kClose[] = "</t></si>";
        std::string out;
        out.reserve(256 + bytes_ + order_.size() * (sizeof kOpen + sizeof kClose));
        out += kXmlHeader;
        out += "<sst xmlns=\"";
        out += kMainNs;
        // The first count includes repeated uses by cells, the second just the distinct strings.
        out += "\" count=\"" + std::to_string(uses_) + "\" uniqueCount=\"" + std::to_string(order_.size()) + "\">";
        for (std::string_view s : order_) {
            out.append(kOpen, sizeof kOpen - 1);
            out.append(s);
            out.append(kClose, sizeof kClose - 1);
        }
        out += "</sst>";
        return out;
    }

private:
    // Marks a text that the current sheet has not used yet.
    static constexpr uint32_t kNone = UINT32_MAX;
    bool severalSheets_;
    // Not owned; null until the first beginSheet.
    const Worksheet* sheet_ = nullptr;
    std::vector<uint32_t> indexOfText_;      // the current sheet's text -> index
    std::vector<std::string_view> order_;    // into the sheets' pools, alive while saving
    std::unordered_map<std::string_view, uint32_t> workbookIndex_;
    size_t uses_ = 0;
    // Total length of the strings in order_, kept so that xml() can reserve its buffer in one
    // step.
    size_t bytes_ = 0;
};

// Writes the digits without a terminator and returns the position after them, as the other put
// functions do. The caller must have 20 bytes free, the length of the largest 64-bit value.
char* putUnsigned(char* p, uint64_t v) { return std::to_chars(p, p + 20, v).ptr; }

// Writes the letters of a column counted from 1, so A is 1 and Z is 26. There is no zero digit in
// this notation, hence the subtraction of 1 in both steps. For 28, 27 % 26 gives B and 27 / 26
// leaves 1, which gives A; the letters come out last first and are then copied in reverse, as AB.
// A column of zero or less writes nothing.
char* putColumn(char* p, int column) {
    char letters[4];
    int n = 0;
    while (column > 0 && n < 4) {
        letters[n++] = (char)('A' + (column - 1) % 26);
        column = (column - 1) / 26;
    }
    while (n > 0) *p++ = letters[--n];
    return p;
}

// Writes the shortest decimal form that reads back as the same double, independent of the locale.
// The caller must have 32 bytes free.
char* putNumber(char* p, double v) {
    // Infinity and NaN go through formatNumber instead, cut to 24 bytes so that the text cannot
    // run past the caller's buffer.
    if (!std::isfinite(v)) {
        std::string s = formatNumber(v);
        size_t n = std::min<size_t>(s.size(), 24);
        std::memcpy(p, s.data(), n);
        return p + n;
    }
    if (v == 0) {
        *p++ = '0';  // "-0" too
        return p;
    }
    return std::to_chars(p, p + 32, v).ptr;
}

// The most the XML of a sheet's cells can take, so that it is written in
// one go into a buffer of that size: the bytes never written are never
// touched, and cost no memory.
size_t cellsXmlBound(const Worksheet& sheet) {
    // Text cells need no allowance for their text: it lives in the shared strings, and the cell
    // holds just an index. Anyone who adds attributes to a row or a cell in appendCells should see
    // that these two figures still cover them.
    const size_t kRow = 128, kCell = 96;  // <row r=".." s=".." ht=".." ...> and <c r="XFD1048576" s=".." t=".."><v>number</v></c>
    size_t bound = 64;
    for (const auto& [r, row] : sheet.rows) {
        bound += kRow + row.cells.size() * kCell;
        // Error text is written into the cell itself and has no fixed length, so it is added on
        // top of the flat figure.
        for (const CellEntry& e : row.cells)
            if (e.kind == CellValue::Error) bound += sheet.pooledText(e).size();
    }
    // Eight bytes per character leave room for both UTF-8 and escaping, where a single & becomes
    // the five bytes of &amp;. A formula of 10 characters with 20 bytes of attributes adds 32 + 80
    // + 20 = 132.
    for (const auto& [key, f] : sheet.formulas()) bound += 32 + f.text.size() * 8 + f.attrs.size();
    return bound;
}

// Writes the rows and their cells. The short, bounded pieces of a cell are put together in a stack
// buffer and appended in one call; formulas and error texts, which have no fixed length, are
// appended to the output directly. beginSheet must have been called for this sheet, because text
// cells ask the shared strings for their index.
void appendCells(std::string& out, const Worksheet& sheet, SharedStrings& strings) {
    out += "<sheetData>";
    char buf[160];
    for (const auto& [r, row] : sheet.rows) {
        bool custom = row.height > 0 || row.hidden;
        // A row that holds no cells and has no height, hidden flag or style of its own says
        // nothing and is left out.
        if (row.cells.empty() && !custom && !row.hasStyle) continue;
        char rowDigits[24];
        // The row number is turned into digits once and then copied into the reference of each
        // cell in the row.
        size_t rowLength = (size_t)(putUnsigned(rowDigits, (uint64_t)r) - rowDigits);
        out += "<row r=\"";
        out.append(rowDigits, rowLength);
        out += '"';
        if (row.hasStyle) out += " s=\"" + std::to_string(row.style) + "\" customFormat=\"1\"";
        if (row.height > 0) out += " ht=\"" + formatNumber(row.height) + "\" customHeight=\"1\"";
        if (row.hidden) out += " hidden=\"1\"";
        if (row.cells.empty()) {
            out += "/>";
            continue;
        }
        out += '>';
        for (const CellEntry& e : row.cells) {
            // The buffer is used anew for each cell. The longest path through it, a styled number,
            // takes about 100 of its 160 bytes. The lengths given to memcpy below are those of the
            // literals without their terminator, so a changed literal needs its length and the
            // step of p changed with it.
            char* p = buf;
            std::memcpy(p, "<c r=\"", 6);
            p = putColumn(p + 6, e.column);
            std::memcpy(p, rowDigits, rowLength);
            p += rowLength;
            *p++ = '"';
            // Style 0 is what a cell without the attribute gets, so it is not spelled out.
            if (e.style) {
                std::memcpy(p, " s=\"", 4);
                p = putUnsigned(p + 4, e.style);
                *p++ = '"';
            }
            if (e.hasFormula()) {
                // A formula goes without its last result. Nothing here computes
                // formulas, so a result read from a template is stale once a cell
                // it sums has been filled, and an office suite that trusts a stored
                // result (as LibreOffice does by default) would show the stale one;
                // without it every suite computes the formula when the file opens.
                out.append(buf, (size_t)(p - buf));
                // The attributes are appended right behind the element name, so they must bring
                // their own leading space. A formula entry with no text, or none found at all,
                // gives an empty f element; a member of a shared formula, for one, can refer to
                // its group through attributes alone.
                const CellFormula* f = sheet.formulaOf(r, e.column);
                out += "><f";
                if (f) out += f->attrs;
                if (!f || f->text.empty()) out += "/>";
                else out += ">" + escaped(f->text) + "</f>";
                out += "</c>";
                continue;
            }
            switch (e.kind) {
            // A cell without a type attribute is a number, so none is written.
            case CellValue::Number:
                std::memcpy(p, "><v>", 4);
                p = putNumber(p + 4, e.number);
                std::memcpy(p, "</v></c>", 8);
                p += 8;
                break;
            case CellValue::Text:
                std::memcpy(p, " t=\"s\"><v>", 10);
                // The value of a text cell is an index into the shared strings. Asking for it here
                // is what registers the text and counts the use.
                p = putUnsigned(p + 10, strings.indexOf(e.text));
                std::memcpy(p, "</v></c>", 8);
                p += 8;
                break;
            case CellValue::Boolean:
                std::memcpy(p, e.number != 0 ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>", 19);
                p += 19;
                break;
            // The text can be longer than the buffer, so the part built so far is flushed first.
            // The continue goes on to the next cell and skips the shared append after the switch,
            // which would write the buffer a second time.
            case CellValue::Error:
                out.append(buf, (size_t)(p - buf));
                out += " t=\"e\"><v>";
                out += sheet.pooledText(e);
                out += "</v></c>";
                continue;
            // A cell with no value is still written, closed at once, so that its style is kept.
            default: *p++ = '/', *p++ = '>';
            }
            out.append(buf, (size_t)(p - buf));
        }
        out += "</row>";
    }
    out += "</sheetData>";
}

// Writes each kept element of that name in stored order, as some of them, such as
// conditionalFormatting, may occur more than once in a sheet. Nothing is written if there is none.
void appendPreserved(std::string& out, const Worksheet& sheet, const char* name) {
    for (const auto& [element, xml] : sheet.preserved)
        if (element == name) out += xml;
}

// Points to the first kept entry of that name, or is null if the sheet has none. The string
// belongs to the sheet.
const std::string* preservedOf(const Worksheet& sheet, const char* name) {
    for (const auto& p : sheet.preserved)
        if (p.first == name) return &p.second;
    return nullptr;
}

// Writes one worksheet part. The schema fixes the order of a worksheet's children and spreadsheet
// programs may reject a file that breaks it, so a new element has to be put at its proper place
// and not just at the end. Where a template's element was kept, it takes precedence over the one
// that would be made from the sheet's own print settings.
std::string sheetXml(const Workbook& book, const Worksheet& sheet, bool selected, bool hasDrawing,
                     SharedStrings& strings) {
    const FontStyle& font = book.styles.defaultFont();
    size_t kept = 0;
    for (const auto& p : sheet.preserved) kept += p.second.size();
    std::string out;
    // An estimate for speed: if it falls short, the string grows and copies, and the output stays
    // the same.
    out.reserve(4096 + kept + sheet.columns.size() * 96 + sheet.merges.size() * 48 + cellsXmlBound(sheet));
    out += kXmlHeader;
    out += "<worksheet xmlns=\"";
    out += kMainNs;
    out += "\" xmlns:r=\"";
    out += kRelNs;
    out += "\">";
    if (preservedOf(sheet, "sheetPr")) appendPreserved(out, sheet, "sheetPr");
    else if (sheet.print.fitToPage) out += "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
    out += "<dimension ref=\"" + utf8(rangeName(sheet.usedRange())) + "\"/>";
    out += "<sheetViews><sheetView";
    if (selected) out += " tabSelected=\"1\"";
    // Kept attributes follow directly on what was written before, so they need their own leading
    // space. tabSelected and workbookViewId are set here and must not be among them, since an
    // attribute may appear only once in an element.
    if (const std::string* attrs = preservedOf(sheet, "sheetView.attrs")) out += *attrs;
    out += " workbookViewId=\"0\"";
    const std::string* inner = preservedOf(sheet, "sheetView.inner");
    if (inner && !inner->empty()) out += ">" + *inner + "</sheetView></sheetViews>";
    else out += "/></sheetViews>";
    out += "<sheetFormatPr";
    // Widths are compared with a small tolerance, so that a rounding difference from converting
    // between units does not count as a changed default.
    if (std::fabs(sheet.defaultColumnWidth - 8.43) > 0.004)
        out += " defaultColWidth=\"" + formatNumber(fileColumnWidth(sheet.defaultColumnWidth, font)) + "\"";
    out += " defaultRowHeight=\"" + formatNumber(sheet.defaultRowHeight) + "\"";
    if (std::fabs(sheet.defaultRowHeight - 13.5) > 0.004) out += " customHeight=\"1\"";
    out += "/>";
    if (!sheet.columns.empty()) {
        out += "<cols>";
        // Neighbouring columns alike are written as one span.
        for (auto it = sheet.columns.begin(); it != sheet.columns.end();) {
            // The span grows while the next column is adjacent and equal in width, hidden flag and
            // style. Columns 3, 4 and 5 alike become min 3 and max 5; a gap or any difference
            // starts a new element.
            int first = it->first, last = first;
            const ColumnInfo& info = it->second;
            auto next = std::next(it);
            while (next != sheet.columns.end() && next->first == last + 1 && next->second.width == info.width &&
                   next->second.hidden == info.hidden && next->second.hasStyle == info.hasStyle &&
                   next->second.style == info.style)
                last = next->first, ++next;
            // A column entry may exist just for its style or hidden flag. It then gets the sheet's
            // default width, and customWidth is left off below.
            double width = info.width > 0 ? info.width : sheet.defaultColumnWidth;
            out += "<col min=\"" + std::to_string(first) + "\" max=\"" + std::to_string(last) + "\" width=\"" +
                   formatNumber(fileColumnWidth(width, font)) + "\"";
            if (info.hasStyle) out += " style=\"" + std::to_string(info.style) + "\"";
            if (info.hidden) out += " hidden=\"1\"";
            if (info.width > 0) out += " customWidth=\"1\"";
            out += "/>";
            it = next;
        }
        out += "</cols>";
    }
    // Has to come before appendCells, which looks up this sheet's texts.
    strings.beginSheet(sheet);
    appendCells(out, sheet, strings);
    appendPreserved(out, sheet, "sheetProtection");
    appendPreserved(out, sheet, "autoFilter");
    if (!sheet.merges.empty()) {
        out += "<mergeCells count=\"" + std::to_string(sheet.merges.size()) + "\">";
        for (const CellRect& m : sheet.merges) out += "<mergeCell ref=\"" + utf8(rangeName(m)) + "\"/>";
        out += "</mergeCells>";
    }
    appendPreserved(out, sheet, "conditionalFormatting");
    appendPreserved(out, sheet, "dataValidations");
    appendPreserved(out, sheet, "printOptions");
    if (preservedOf(sheet, "pageMargins")) appendPreserved(out, sheet, "pageMargins");
    else out += "<pageMargins left=\"0.75\" right=\"0.75\" top=\"1\" bottom=\"1\" header=\"0.5\" footer=\"0.5\"/>";
    if (preservedOf(sheet, "pageSetup")) {
        appendPreserved(out, sheet, "pageSetup");
    } else if (sheet.print.fitToPage || sheet.print.landscape) {
        out += "<pageSetup paperSize=\"9\"";  // A4
        if (sheet.print.fitToPage)
            out += " fitToWidth=\"" + std::to_string(sheet.print.pagesWide) + "\" fitToHeight=\"" +
                   std::to_string(sheet.print.pagesTall) + "\"";
        if (sheet.print.landscape) out += " orientation=\"landscape\"";
        out += "/>";
    }
    appendPreserved(out, sheet, "headerFooter");
    appendPreserved(out, sheet, "rowBreaks");
    appendPreserved(out, sheet, "colBreaks");
    appendPreserved(out, sheet, "ignoredErrors");
    // The id matches the single relationship that save writes into this sheet's rels part, so the
    // flag must be true exactly when save adds that part.
    if (hasDrawing) out += "<drawing r:id=\"rId1\"/>";
    out += "</worksheet>";
    return out;
}

// Draws each line as a connector with an absolute position, independent of rows and columns. The
// format describes a line by a box with a size that cannot be negative, so the direction is
// carried by two flips.
std::string drawingXml(const Worksheet& sheet) {
    std::string out = kXmlHeader;
    out += "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">";
    // Shape ids must be unique within a drawing; counting starts at 2.
    int id = 2;
    for (const LineShape& line : sheet.lines) {
        // Points to English Metric Units, 12700 to the point, rounded to a whole number. The line
        // width of 9525 further down is therefore 0.75 points.
        auto emu = [](double points) { return std::to_string(std::llround(points * 12700)); };
        // A line from (10, 20) to (5, 40) gets the corner (5, 20), the size 5 by 20 and flipH
        // alone, since it runs leftwards and down.
        double x = std::min(line.x1, line.x2), y = std::min(line.y1, line.y2);
        double cx = std::fabs(line.x2 - line.x1), cy = std::fabs(line.y2 - line.y1);
        bool flipH = line.x2 < line.x1, flipV = line.y2 < line.y1;
        out += "<xdr:absoluteAnchor><xdr:pos x=\"" + emu(x) + "\" y=\"" + emu(y) + "\"/><xdr:ext cx=\"" + emu(cx) +
               "\" cy=\"" + emu(cy) + "\"/><xdr:cxnSp macro=\"\"><xdr:nvCxnSpPr><xdr:cNvPr id=\"" +
               std::to_string(id++) + "\" name=\"" + escapedAttr(line.name) +
               "\"/><xdr:cNvCxnSpPr/></xdr:nvCxnSpPr><xdr:spPr><a:xfrm";
        if (flipH) out += " flipH=\"1\"";
        if (flipV) out += " flipV=\"1\"";
        out += "><a:off x=\"" + emu(x) + "\" y=\"" + emu(y) + "\"/><a:ext cx=\"" + emu(cx) + "\" cy=\"" + emu(cy) +
               "\"/></a:xfrm><a:prstGeom prst=\"line\"><a:avLst/></a:prstGeom><a:ln w=\"9525\"><a:solidFill>"
               "<a:srgbClr val=\"000000\"/></a:solidFill></a:ln></xdr:spPr></xdr:cxnSp><xdr:clientData/>"
               "</xdr:absoluteAnchor>";
    }
    return out + "</xdr:wsDr>";
}

// The type is the last part of the relationship's URI, added to the common base. The core
// properties type lies under a different base, so save spells that relationship out by hand. The
// id and target go in unescaped, so they must be plain names.
std::string relationship(const std::string& id, const char* type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelTypeBase + type + "\" Target=\"" + target + "\"/>";
}

}  // namespace

// Builds the parts in memory, then writes the package in one step at the end. The sheets come
// first because writing them fills the shared strings; the string table can be made only after the
// last of them. Each part added here needs a content type, by override or by its extension, and a
// relationship that leads to it.
bool Workbook::save(const std::string& linuxPath, std::string& error) const {
    // Also guards the subtraction of 1 below, which would wrap around for an empty list.
    if (sheets.empty()) {
        error = officeText(u8"工作簿至少要有一个工作表");
        return false;
    }
    Package package;
    SharedStrings strings(sheets.size() > 1);
    std::string types = kXmlHeader;
    types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
             "<Override PartName=\"/xl/sharedStrings.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
             "<Override PartName=\"/docProps/core.xml\" "
             "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
             "<Override PartName=\"/docProps/app.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>";
    std::string bookRels = kXmlHeader;
    bookRels += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::string sheetList;
    // An active sheet past the end, say after sheets were removed, becomes the last one. The same
    // value goes into activeTab and into the selected flag of that sheet, so the two agree.
    size_t active = std::min(activeSheet, sheets.size() - 1);
    bool anyFormula = false;
    // Each sheet is deflated as soon as it is written out, so that the
    // texts of all the sheets never stand in memory at once.
    std::vector<std::pair<std::string, PackedPart>> sheetParts;
    int drawingNumber = 0;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const Worksheet& sheet = *sheets[i];
        // Sheet i uses the number i + 1 for its file name, its sheetId and its relationship id
        // alike, so the three always match.
        std::string n = std::to_string(i + 1);
        bool hasDrawing = !sheet.lines.empty();
        if (!sheet.formulas().empty()) anyFormula = true;
        sheetParts.emplace_back("xl/worksheets/sheet" + n + ".xml",
                                Package::pack(sheetXml(*this, sheet, i == active, hasDrawing, strings)));
        types += "<Override PartName=\"/xl/worksheets/sheet" + n +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        bookRels += relationship("rId" + n, "worksheet", "worksheets/sheet" + n + ".xml");
        sheetList += "<sheet name=\"" + escapedAttr(sheet.name) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        if (hasDrawing) {
            // Drawings are numbered on their own: if just sheets 1 and 3 have lines, they get
            // drawing1 and drawing2. The sheet's rels part ties the two numbers together.
            std::string d = std::to_string(++drawingNumber);
            sheetParts.emplace_back("xl/drawings/drawing" + d + ".xml", Package::pack(drawingXml(sheet)));
            sheetParts.emplace_back("xl/worksheets/_rels/sheet" + n + ".xml.rels",
                                    Package::pack(std::string(kXmlHeader) +
                                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                                        relationship("rId1", "drawing", "../drawings/drawing" + d + ".xml") +
                                        "</Relationships>"));
            types += "<Override PartName=\"/xl/drawings/drawing" + d +
                     ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>";
        }
    }
    // Relationship ids go on after those of the sheets. With two sheets the styles get rId3, the
    // shared strings rId4 and the first theme rId5.
    size_t next = sheets.size();
    bookRels += relationship("rId" + std::to_string(++next), "styles", "styles.xml");
    bookRels += relationship("rId" + std::to_string(++next), "sharedStrings", "sharedStrings.xml");
    for (const auto& [name, bytes] : keptParts) {
        // The same test decides near the end which kept parts are written, so that each theme in
        // the package also has its relationship and content type. Change both together.
        if (name.rfind("xl/theme/", 0) != 0) continue;
        // Targets are relative to the xl folder, where the workbook part lies, so the leading xl/
        // is cut off.
        bookRels += relationship("rId" + std::to_string(++next), "theme", name.substr(3));
        types += "<Override PartName=\"/" + name + "\" ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>";
    }
    bookRels += "</Relationships>";
    types += "</Types>";

    std::string book = kXmlHeader;
    book += "<workbook xmlns=\"";
    book += kMainNs;
    book += "\" xmlns:r=\"";
    book += kRelNs;
    book += "\"><bookViews><workbookView activeTab=\"" + std::to_string(active) + "\"/></bookViews><sheets>" +
            sheetList + "</sheets>";
    std::string names;
    for (const DefinedName& d : definedNames) {
        // Names that apply to the whole workbook carry no sheet position and go out as they were
        // kept.
        if (!d.local) {
            names += d.xml;
            continue;
        }
        // The name holds its sheet weakly, so a deleted sheet gives null here, and one that has
        // moved is found by identity and not by its old position.
        auto owner = d.localTo.lock();
        auto it = std::find(sheets.begin(), sheets.end(), owner);
        if (!owner || it == sheets.end()) continue;  // its sheet is gone
        // localSheetId follows the sheet to wherever it now stands.
        std::string xml = d.xml;
        size_t at = xml.find("localSheetId=\"");
        // The 14 skips the attribute name, the equals sign and the opening quote, so only the
        // digits up to the closing quote are replaced. The number counts from 0, unlike sheetId: a
        // name whose sheet has moved from third to first place changes from 2 to 0.
        if (at != std::string::npos) {
            size_t end = xml.find('"', at + 14);
            xml.replace(at + 14, end - at - 14, std::to_string(it - sheets.begin()));
        }
        names += xml;
    }
    if (!names.empty()) book += "<definedNames>" + names + "</definedNames>";
    // Formulas are the spreadsheet's to compute: ask for it when the file opens.
    book += anyFormula ? "<calcPr calcId=\"0\" fullCalcOnLoad=\"1\"/>" : "<calcPr calcId=\"0\"/>";
    book += "</workbook>";


    package.set("[Content_Types].xml", types);
    package.set("_rels/.rels",
                std::string(kXmlHeader) +
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                    relationship("rId1", "officeDocument", "xl/workbook.xml") +
                    "<Relationship Id=\"rId2\" "
                    "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
                    "Target=\"docProps/core.xml\"/>" +
                    relationship("rId3", "extended-properties", "docProps/app.xml") + "</Relationships>");
    package.set("docProps/app.xml",
                std::string(kXmlHeader) +
                    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
                    "<Application>Microsoft Excel</Application></Properties>");
    package.set("docProps/core.xml",
                std::string(kXmlHeader) +
                    "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator>Vaelmor</dc:creator></cp:coreProperties>");
    package.set("xl/workbook.xml", book);
    package.set("xl/_rels/workbook.xml.rels", bookRels);
    // The packed bytes are moved into the package, so sheetParts must not be used after this loop.
    for (auto& [name, part] : sheetParts) package.setPacked(name, std::move(part));
    package.set("xl/styles.xml", stylesXml(*this));
    package.setPacked("xl/sharedStrings.xml", Package::pack(strings.xml()));
    for (const auto& [name, bytes] : keptParts)
        if (name.rfind("xl/theme/", 0) == 0) package.set(name, bytes);
    // Success or failure of the write, and its error text, are handed on to the caller.
    return package.write(linuxPath, error);
}

}  // namespace vaelmor::office
