// Reading an .xlsx package into the model: sheets, cells with shared and
// inline strings and formulas, styles, sizes, merges, drawn lines, and the
// parts of a template that the model keeps without describing them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

#include "package.h"
#include "vaelmor/office/spreadsheet.h"
#include "xlsx_common.h"
#include "xml.h"
#include "xml_stream.h"

namespace vaelmor::office {

namespace {

using namespace xlsx;

struct Relationship {
    std::string type;    // last path component of the type ("worksheet", "drawing", ...)
    std::string target;  // part name
};

class Reader {
public:
    Reader(Package& p, Workbook& b) : package_(p), book_(b) {}

    bool read(std::string& error);

private:
    Package& package_;
    Workbook& book_;
    // The shared strings in the pool form, one after the other.
    std::string strings_;
    std::vector<size_t> stringEnds_;
    std::vector<uint32_t> styleOfXf_;  // cellXfs index to style table index

    std::unique_ptr<XmlNode> parsePart(const std::string& name, std::string& error) const {
        const std::string* bytes = partBytes(name, error);
        return bytes ? parseXml(*bytes, name, error) : nullptr;
    }
    // The same, with the content of the element named streamed going to
    // handler (see parseXmlStreaming).
    std::unique_ptr<XmlNode> parsePart(const std::string& name, std::string_view streamed,
                                       XmlStreamHandler& handler, std::string& error) const {
        const std::string* bytes = partBytes(name, error);
        return bytes ? parseXmlStreaming(*bytes, name, streamed, handler, error) : nullptr;
    }
    // A part's bytes, or null with the error that the file lacks it.
    const std::string* partBytes(const std::string& name, std::string& error) const {
        const std::string* bytes = package_.find(name);
        if (!bytes) error = officeText(u8"文件中缺少 ") + name;
        return bytes;
    }

    bool relationships(const std::string& part, std::map<std::string, Relationship>& out, std::string& error) const {
        std::string relsName = relationshipsPartOf(part);
        if (!package_.has(relsName)) return true;
        auto root = parsePart(relsName, error);
        if (!root) return false;
        for (const XmlNode* r : root->childrenNamed("pr:Relationship")) {
            std::string type = r->attrOr("Type");
            type = type.substr(type.rfind('/') + 1);
            std::string target = r->attrOr("Target");
            if (r->attrOr("TargetMode") != "External") target = resolvePartName(part, target);
            out[r->attrOr("Id")] = {type, target};
        }
        return true;
    }

    bool readStrings(const std::string& part, std::string& error);
    bool readStyles(const std::string& part, std::string& error);
    bool readSheet(const std::string& part, Worksheet& sheet, std::string& error);
    void readDrawing(const std::string& part, Worksheet& sheet);
};

ColorSpec colorOf(const XmlNode* n) {
    ColorSpec c;
    if (!n) return c;
    if (const std::string* rgb = n->attr("rgb")) {
        std::string hex = *rgb;
        if (hex.size() == 8) hex = hex.substr(2);
        c.kind = ColorSpec::Rgb;
        c.rgb = (uint32_t)std::strtoul(hex.c_str(), nullptr, 16);
    } else if (const std::string* theme = n->attr("theme")) {
        c.kind = ColorSpec::Theme;
        c.index = (int)parseLong(*theme, 0);
        double tint;
        if (const std::string* t = n->attr("tint"); t && parseDouble(*t, tint)) c.tint = tint;
    } else if (const std::string* indexed = n->attr("indexed")) {
        c.kind = ColorSpec::Indexed;
        c.index = (int)parseLong(*indexed, 64);
    } else if (n->attr("auto")) {
        c.kind = ColorSpec::Auto;
    }
    return c;
}

bool flag(const XmlNode* n, bool whenPresent = true) {
    if (!n) return false;
    std::string v = n->attrOr("val", whenPresent ? "1" : "0");
    return v == "1" || v == "true" || v == "on";
}

std::string valOf(const XmlNode* n, const char* fallback = "") { return n ? n->attrOr("val", fallback) : fallback; }

FontStyle fontOf(const XmlNode& n) {
    FontStyle f;
    f.bold = flag(n.child("x:b"));
    f.italic = flag(n.child("x:i"));
    f.strike = flag(n.child("x:strike"));
    if (const XmlNode* u = n.child("x:u")) f.underline = u->attrOr("val", "single");
    if (f.underline == "none") f.underline.clear();
    f.vertAlign = valOf(n.child("x:vertAlign"));
    if (f.vertAlign == "baseline") f.vertAlign.clear();
    double size;
    if (parseDouble(valOf(n.child("x:sz")), size)) f.size = size;
    f.color = colorOf(n.child("x:color"));
    if (const XmlNode* name = n.child("x:name")) f.name = wideText(name->attrOr("val"));
    else if (const XmlNode* rname = n.child("x:rFont")) f.name = wideText(rname->attrOr("val"));
    f.family = (int)parseLong(valOf(n.child("x:family")), 0);
    f.charset = (int)parseLong(valOf(n.child("x:charset")), -1);
    f.scheme = valOf(n.child("x:scheme"));
    return f;
}

BorderLine lineOf(const XmlNode* n) {
    BorderLine b;
    if (!n) return b;
    b.style = n->attrOr("style");
    if (b.style == "none") b.style.clear();
    if (!b.style.empty()) b.color = colorOf(n->child("x:color"));
    return b;
}

namespace {

// The shared strings, streamed: the text of each item's own t element and
// of its runs' t elements (not of its phonetic runs), in the pool form.
class SharedStringReader final : public XmlStreamHandler {
public:
    SharedStringReader(std::string& strings, std::vector<size_t>& ends) : strings_(strings), ends_(ends) {}

    void start(const std::string& name, const char**) override {
        path_.push_back(name);
        if (path_.size() == 1 && name == "x:si") text_.clear();
    }
    void end(const std::string&) override {
        if (path_.size() == 1 && path_[0] == "x:si") {
            appendPooledFromXml(strings_, text_);
            ends_.push_back(strings_.size());
        }
        path_.pop_back();
    }
    void text(std::string_view utf8) override {
        // si/t and si/r/t
        size_t n = path_.size();
        if (n >= 2 && path_[0] == "x:si" && path_[n - 1] == "x:t" && (n == 2 || (n == 3 && path_[1] == "x:r")))
            text_.append(utf8);
    }

private:
    std::string& strings_;
    std::vector<size_t>& ends_;
    std::vector<std::string> path_;  // below the sst element
    std::string text_;
};

}  // namespace

bool Reader::readStrings(const std::string& part, std::string& error) {
    SharedStringReader reader(strings_, stringEnds_);
    if (!parsePart(part, "x:sst", reader, error)) return false;
    package_.erase(part);
    return true;
}

bool Reader::readStyles(const std::string& part, std::string& error) {
    auto root = parsePart(part, error);
    if (!root) return false;
    std::map<int, std::wstring> formats;
    if (const XmlNode* numFmts = root->child("x:numFmts"))
        for (const XmlNode* f : numFmts->childrenNamed("x:numFmt"))
            formats[(int)parseLong(f->attrOr("numFmtId"), 0)] = wideText(f->attrOr("formatCode"));
    std::vector<FontStyle> fonts;
    if (const XmlNode* n = root->child("x:fonts"))
        for (const XmlNode* f : n->childrenNamed("x:font")) fonts.push_back(fontOf(*f));
    std::vector<FillStyle> fills;
    if (const XmlNode* n = root->child("x:fills"))
        for (const XmlNode* f : n->childrenNamed("x:fill")) {
            FillStyle fill;
            if (const XmlNode* p = f->child("x:patternFill")) {
                fill.pattern = p->attrOr("patternType", "none");
                fill.foreground = colorOf(p->child("x:fgColor"));
                fill.background = colorOf(p->child("x:bgColor"));
            }
            fills.push_back(fill);
        }
    std::vector<BorderStyle> borders;
    if (const XmlNode* n = root->child("x:borders"))
        for (const XmlNode* b : n->childrenNamed("x:border")) {
            BorderStyle border;
            border.left = lineOf(b->child("x:left") ? b->child("x:left") : b->child("x:start"));
            border.right = lineOf(b->child("x:right") ? b->child("x:right") : b->child("x:end"));
            border.top = lineOf(b->child("x:top"));
            border.bottom = lineOf(b->child("x:bottom"));
            border.diagonal = lineOf(b->child("x:diagonal"));
            border.diagonalUp = b->attrOr("diagonalUp") == "1" || b->attrOr("diagonalUp") == "true";
            border.diagonalDown = b->attrOr("diagonalDown") == "1" || b->attrOr("diagonalDown") == "true";
            borders.push_back(border);
        }
    std::string kept;
    for (const char* name : {"x:dxfs", "x:colors"})
        if (const XmlNode* n = root->child(name)) kept += serializeXml(*n, "x");
    book_.keptStylesXml = kept;
    const XmlNode* xfs = root->child("x:cellXfs");
    if (!xfs) return true;
    bool first = true;
    for (const XmlNode* xf : xfs->childrenNamed("x:xf")) {
        CellStyle s;
        int formatId = (int)parseLong(xf->attrOr("numFmtId"), 0);
        auto f = formats.find(formatId);
        s.numberFormat = f != formats.end() ? f->second : builtinFormat(formatId);
        if (s.numberFormat.empty()) s.numberFormat = L"General";
        size_t font = (size_t)parseLong(xf->attrOr("fontId"), 0);
        size_t fill = (size_t)parseLong(xf->attrOr("fillId"), 0);
        size_t border = (size_t)parseLong(xf->attrOr("borderId"), 0);
        if (font < fonts.size()) s.font = fonts[font];
        if (fill < fills.size()) s.fill = fills[fill];
        if (border < borders.size()) s.border = borders[border];
        if (const XmlNode* a = xf->child("x:alignment")) {
            s.horizontal = a->attrOr("horizontal");
            if (s.horizontal == "general") s.horizontal.clear();
            s.vertical = a->attrOr("vertical");
            if (s.vertical == "bottom") s.vertical.clear();
            s.wrapText = a->attrOr("wrapText") == "1" || a->attrOr("wrapText") == "true";
            s.shrinkToFit = a->attrOr("shrinkToFit") == "1" || a->attrOr("shrinkToFit") == "true";
            s.indent = (int)parseLong(a->attrOr("indent"), 0);
            s.rotation = (int)parseLong(a->attrOr("textRotation"), 0);
        }
        if (const XmlNode* p = xf->child("x:protection")) {
            s.locked = p->attrOr("locked", "1") != "0" && p->attrOr("locked") != "false";
            s.hidden = p->attrOr("hidden") == "1" || p->attrOr("hidden") == "true";
        }
        // The first cell format is the workbook's default style.
        if (first) {
            book_.styles.setDefault(s);
            styleOfXf_.push_back(0);
            first = false;
        } else {
            styleOfXf_.push_back(book_.styles.intern(s));
        }
    }
    return true;
}

namespace {

bool isTrue(const char* v) { return v && (std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0); }

// A cell reference as files write it, "B12", read without conversion;
// anything else ("$B$12", lower case) as the automation reads names.
bool cellReference(const char* text, int& row, int& column) {
    const char* p = text;
    int c = 0, letters = 0;
    while (*p >= 'A' && *p <= 'Z' && letters < 3) c = c * 26 + (*p++ - 'A' + 1), ++letters;
    int r = 0, digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 7) r = r * 10 + (*p++ - '0'), ++digits;
    if (*p == 0 && letters && digits && c <= kMaxColumns && r >= 1 && r <= kMaxRows) {
        row = r;
        column = c;
        return true;
    }
    return parseCellName(wideText(text), row, column);
}

// The rows and cells of a sheet, streamed into the sheet's store.
class SheetDataReader final : public XmlStreamHandler {
public:
    SheetDataReader(Worksheet& sheet, const std::vector<uint32_t>& styleOfXf, const std::string& strings,
                    const std::vector<size_t>& stringEnds)
        : sheet_(sheet), styleOfXf_(styleOfXf), strings_(strings), stringEnds_(stringEnds),
          textOfString_(stringEnds.size(), kNone) {}

    void start(const std::string& name, const char** attrs) override {
        ++depth_;
        if (depth_ == 1 && name == "x:row") return startRow(attrs);
        if (depth_ == 2 && name == "x:c") return startCell(attrs);
        if (!inCell_) return;
        if (depth_ == 3) {
            if (name == "x:v") collect_ = &value_, hasValue_ = true;
            else if (name == "x:f") {
                collect_ = &formula_;
                hasFormula_ = true;
                for (int i = 0; attrs[i]; i += 2) {
                    formulaAttrs_ += " " + canonicalName(attrs[i]) + "=\"";
                    appendEscapedAttr(formulaAttrs_, attrs[i + 1]);
                    formulaAttrs_ += "\"";
                }
            } else if (name == "x:is") inInline_ = true;
        } else if (inInline_ && name == "x:t" && (depth_ == 4 || (depth_ == 5 && inRun_))) {
            collect_ = &inline_;
        } else if (inInline_ && depth_ == 4 && name == "x:r") {
            inRun_ = true;
        }
    }

    void end(const std::string& name) override {
        if (depth_ == 2 && inCell_) endCell();
        else if (depth_ == 4 && name == "x:r") inRun_ = false;
        else if (depth_ == 3 && name == "x:is") inInline_ = false;
        collect_ = nullptr;
        --depth_;
    }

    void text(std::string_view utf8) override {
        if (collect_) collect_->append(utf8);
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    uint32_t styleOf(const char* xf) const {
        if (!xf) return 0;
        size_t i = (size_t)parseLong(xf, 0);
        return i < styleOfXf_.size() ? styleOfXf_[i] : 0;
    }

    void startRow(const char** attrs) {
        inRow_ = false;
        const char* ref = attrValue(attrs, "r");
        int r = ref ? (int)parseLong(ref, lastRow_ + 1) : lastRow_ + 1;
        if (r < 1 || r > kMaxRows) return;
        inRow_ = true;
        lastRow_ = r;
        row_ = r;
        lastColumn_ = 0;
        RowInfo& row = sheet_.rows[r];
        double ht;
        const char* height = attrValue(attrs, "ht");
        if (isTrue(attrValue(attrs, "customHeight")) && height && parseDouble(height, ht)) row.height = ht;
        row.hidden = isTrue(attrValue(attrs, "hidden"));
        if (isTrue(attrValue(attrs, "customFormat"))) {
            const char* s = attrValue(attrs, "s");
            row.hasStyle = true;
            row.style = styleOf(s ? s : "0");
        }
    }

    void startCell(const char** attrs) {
        inCell_ = false;
        if (!inRow_) return;
        int r = row_, c = lastColumn_ + 1;
        if (const char* ref = attrValue(attrs, "r"))
            if (!cellReference(ref, r, c)) return;
        if (c < 1 || c > kMaxColumns) return;
        inCell_ = true;
        lastColumn_ = c;
        cellRow_ = r;
        cellColumn_ = c;
        style_ = styleOf(attrValue(attrs, "s"));
        const char* t = attrValue(attrs, "t");
        type_ = t ? t : "n";
        value_.clear();
        formula_.clear();
        formulaAttrs_.clear();
        inline_.clear();
        hasFormula_ = false;
        hasValue_ = false;
    }

    uint32_t pooled(std::string_view text) { return sheet_.texts().add(text); }

    void endCell() {
        inCell_ = false;
        CellEntry e;
        e.style = style_;
        if (type_ == "s" && hasValue_) {
            long i = parseLong(value_, -1);
            if (i >= 0 && (size_t)i < stringEnds_.size()) {
                uint32_t& text = textOfString_[(size_t)i];
                if (text == kNone) {
                    size_t begin = i ? stringEnds_[(size_t)i - 1] : 0;
                    text = pooled(std::string_view(strings_).substr(begin, stringEnds_[(size_t)i] - begin));
                }
                e.kind = CellValue::Text;
                e.text = text;
            }
        } else if (type_ == "inlineStr" || (type_ == "str" && hasValue_) || (type_ == "e" && hasValue_)) {
            scratch_.clear();
            appendPooledFromXml(scratch_, type_ == "inlineStr" ? inline_ : value_);
            e.kind = type_ == "e" ? CellValue::Error : CellValue::Text;
            e.text = pooled(scratch_);
        } else if (type_ == "b" && hasValue_) {
            e.kind = CellValue::Boolean;
            e.number = value_ == "1" || value_ == "true" ? 1.0 : 0.0;
        } else if (hasValue_) {
            double number;
            if (parseDouble(value_, number)) {
                e.kind = CellValue::Number;
                e.number = number;
            }
        }
        if (hasFormula_) {
            CellFormula f{wideText(formula_), formulaAttrs_};
            sheet_.storeFromFile(cellRow_, cellColumn_, e, &f);
        } else {
            sheet_.storeFromFile(cellRow_, cellColumn_, e, nullptr);
        }
    }

    Worksheet& sheet_;
    const std::vector<uint32_t>& styleOfXf_;
    const std::string& strings_;
    const std::vector<size_t>& stringEnds_;
    std::vector<uint32_t> textOfString_;  // shared string -> the sheet's text, once used
    int depth_ = 0;                       // below sheetData
    bool inRow_ = false, inCell_ = false, inInline_ = false, inRun_ = false, hasFormula_ = false, hasValue_ = false;
    int lastRow_ = 0, row_ = 0, lastColumn_ = 0, cellRow_ = 0, cellColumn_ = 0;
    uint32_t style_ = 0;
    std::string type_, value_, formula_, formulaAttrs_, inline_, scratch_;
    std::string* collect_ = nullptr;
};

}  // namespace

// Elements of a sheet the model does not describe, carried to the next save.
const char* const kPreservedSheetElements[] = {
    "sheetPr",         "sheetProtection", "autoFilter", "conditionalFormatting", "dataValidations",
    "printOptions",    "pageMargins",     "pageSetup",  "headerFooter",          "rowBreaks",
    "colBreaks",       "ignoredErrors"};

bool Reader::readSheet(const std::string& part, Worksheet& sheet, std::string& error) {
    SheetDataReader cells(sheet, styleOfXf_, strings_, stringEnds_);
    auto root = parsePart(part, "x:sheetData", cells, error);
    if (!root) return false;
    // What the sheet's XML held is in the model now.
    package_.erase(part);
    const FontStyle& font = book_.styles.defaultFont();
    std::map<std::string, Relationship> rels;
    if (!relationships(part, rels, error)) return false;
    for (const auto& c : root->children) {
        std::string local = c->name.rfind("x:", 0) == 0 ? c->name.substr(2) : c->name;
        for (const char* name : kPreservedSheetElements) {
            if (local != name) continue;
            std::string xml = serializeXml(*c, "x");
            // A printer-settings part is not carried over, so neither is its link.
            size_t link = xml.find(" r:id=\"");
            if (link != std::string::npos) xml.erase(link, xml.find('"', link + 7) - link + 1);
            sheet.preserved.emplace_back(local, xml);
        }
    }
    if (const XmlNode* properties = root->child("x:sheetPr"))
        if (const XmlNode* setUp = properties->child("x:pageSetUpPr"))
            sheet.print.fitToPage = setUp->attrOr("fitToPage") == "1" || setUp->attrOr("fitToPage") == "true";
    if (const XmlNode* setUp = root->child("x:pageSetup")) {
        double v;
        if (parseDouble(setUp->attrOr("fitToWidth"), v) && v >= 0 && v <= 32767) sheet.print.pagesWide = (int)v;
        if (parseDouble(setUp->attrOr("fitToHeight"), v) && v >= 0 && v <= 32767) sheet.print.pagesTall = (int)v;
        sheet.print.landscape = setUp->attrOr("orientation") == "landscape";
    }
    if (const XmlNode* views = root->child("x:sheetViews"))
        if (const XmlNode* view = views->child("x:sheetView")) {
            std::string attrs, inner;
            for (const auto& [k, v] : view->attrs) {
                if (k == "tabSelected" || k == "workbookViewId") continue;
                attrs += " " + k + "=\"";
                appendEscapedAttr(attrs, v);
                attrs += "\"";
            }
            for (const auto& child : view->children) inner += serializeXml(*child, "x");
            sheet.preserved.emplace_back("sheetView.attrs", attrs);
            sheet.preserved.emplace_back("sheetView.inner", inner);
        }
    if (const XmlNode* f = root->child("x:sheetFormatPr")) {
        double v;
        if (parseDouble(f->attrOr("defaultRowHeight"), v) && v > 0) sheet.defaultRowHeight = v;
        if (parseDouble(f->attrOr("defaultColWidth"), v) && v > 0)
            sheet.defaultColumnWidth = charactersFromFileWidth(v, font);
        else if (parseDouble(f->attrOr("baseColWidth"), v) && v > 0)
            sheet.defaultColumnWidth = charactersFromFileWidth(v + 5.0 / 7, font);
    }
    if (const XmlNode* cols = root->child("x:cols"))
        for (const XmlNode* col : cols->childrenNamed("x:col")) {
            int first = (int)parseLong(col->attrOr("min"), 0), last = (int)parseLong(col->attrOr("max"), 0);
            if (first < 1 || last < first) continue;
            last = std::min(last, kMaxColumns);
            ColumnInfo info;
            double width;
            bool custom = col->attrOr("customWidth") == "1" || col->attrOr("customWidth") == "true";
            if (parseDouble(col->attrOr("width"), width) && custom) info.width = charactersFromFileWidth(width, font);
            info.hidden = col->attrOr("hidden") == "1" || col->attrOr("hidden") == "true";
            if (const std::string* s = col->attr("style")) {
                size_t xf = (size_t)parseLong(*s, 0);
                info.hasStyle = true;
                info.style = xf < styleOfXf_.size() ? styleOfXf_[xf] : 0;
            }
            // A span reaching the last column styles "all the rest"; keep it
            // within what a sheet sensibly lists.
            if (last - first > 1024 && !info.hasStyle && info.width == 0 && !info.hidden) continue;
            for (int c = first; c <= last && c - first <= 1024; ++c) sheet.columns[c] = info;
        }
    if (const XmlNode* merges = root->child("x:mergeCells"))
        for (const XmlNode* m : merges->childrenNamed("x:mergeCell")) {
            CellRect rect;
            if (parseRangeName(wideText(m->attrOr("ref")), rect) && (rect.rows() > 1 || rect.columns() > 1))
                sheet.merges.push_back(rect);
        }
    if (const XmlNode* drawing = root->child("x:drawing")) {
        auto rel = rels.find(drawing->attrOr("r:id"));
        if (rel != rels.end()) readDrawing(rel->second.target, sheet);
    }
    return true;
}

// Straight lines of a drawing; other shapes (pictures, charts) are not kept.
void Reader::readDrawing(const std::string& part, Worksheet& sheet) {
    std::string error;
    auto root = parsePart(part, error);
    if (!root) return;
    for (const auto& anchor : root->children) {
        for (const auto& shape : anchor->children) {
            if (shape->name != "xdr:cxnSp" && shape->name != "xdr:sp") continue;
            const XmlNode* spPr = shape->child("xdr:spPr");
            const XmlNode* geom = spPr ? spPr->child("a:prstGeom") : nullptr;
            const XmlNode* xfrm = spPr ? spPr->child("a:xfrm") : nullptr;
            if (!geom || geom->attrOr("prst") != "line" || !xfrm) continue;
            const XmlNode* off = xfrm->child("a:off");
            const XmlNode* ext = xfrm->child("a:ext");
            if (!off || !ext) continue;
            double x = parseLong(off->attrOr("x"), 0) / 12700.0, y = parseLong(off->attrOr("y"), 0) / 12700.0;
            double cx = parseLong(ext->attrOr("cx"), 0) / 12700.0, cy = parseLong(ext->attrOr("cy"), 0) / 12700.0;
            bool flipH = xfrm->attrOr("flipH") == "1", flipV = xfrm->attrOr("flipV") == "1";
            LineShape line;
            line.x1 = flipH ? x + cx : x;
            line.x2 = flipH ? x : x + cx;
            line.y1 = flipV ? y + cy : y;
            line.y2 = flipV ? y : y + cy;
            for (const auto& nv : shape->children)
                if (const XmlNode* p = nv->child("xdr:cNvPr")) line.name = wideText(p->attrOr("name"));
            sheet.lines.push_back(line);
            sheet.nextShapeId++;
        }
    }
}

bool Reader::read(std::string& error) {
    std::map<std::string, Relationship> rootRels;
    if (!relationships("", rootRels, error)) return false;
    std::string bookPart = "xl/workbook.xml";
    for (const auto& [id, rel] : rootRels)
        if (rel.type == "officeDocument") bookPart = rel.target;
    if (!package_.has(bookPart)) {
        error = officeText(u8"不是工作簿: 文件中缺少 ") + bookPart;
        return false;
    }
    auto book = parsePart(bookPart, error);
    if (!book) return false;
    std::map<std::string, Relationship> rels;
    if (!relationships(bookPart, rels, error)) return false;
    for (const auto& [id, rel] : rels) {
        if (rel.type == "sharedStrings" && !readStrings(rel.target, error)) return false;
        if (rel.type == "styles" && !readStyles(rel.target, error)) return false;
        if (rel.type == "theme" && package_.has(rel.target)) book_.keptParts[rel.target] = *package_.find(rel.target);
    }
    const XmlNode* sheets = book->child("x:sheets");
    if (!sheets || sheets->childrenNamed("x:sheet").empty()) {
        error = officeText(u8"工作簿中没有工作表");
        return false;
    }
    for (const XmlNode* s : sheets->childrenNamed("x:sheet")) {
        auto rel = rels.find(s->attrOr("r:id"));
        // Chart sheets and dialog sheets are not worksheets.
        if (rel == rels.end() || rel->second.type != "worksheet") continue;
        auto sheet = std::make_shared<Worksheet>();
        sheet->name = wideText(s->attrOr("name"));
        if (!readSheet(rel->second.target, *sheet, error)) return false;
        book_.sheets.push_back(sheet);
    }
    if (book_.sheets.empty()) {
        error = officeText(u8"工作簿中没有工作表");
        return false;
    }
    if (const XmlNode* views = book->child("x:bookViews"))
        if (const XmlNode* v = views->child("x:workbookView"))
            book_.activeSheet = std::min((size_t)parseLong(v->attrOr("activeTab"), 0), book_.sheets.size() - 1);
    if (const XmlNode* names = book->child("x:definedNames"))
        for (const XmlNode* n : names->childrenNamed("x:definedName")) {
            Workbook::DefinedName d;
            d.xml = serializeXml(*n, "x");
            // Written inside the workbook element, which declares the namespace.
            size_t decl = d.xml.find(" xmlns=\"");
            if (decl != std::string::npos) d.xml.erase(decl, d.xml.find('"', decl + 8) - decl + 1);
            if (const std::string* local = n->attr("localSheetId")) {
                size_t i = (size_t)parseLong(*local, -1);
                if (i >= book_.sheets.size()) continue;
                d.local = true;
                d.localTo = book_.sheets[i];
            }
            book_.definedNames.push_back(std::move(d));
        }
    return true;
}

}  // namespace

bool Workbook::load(const std::string& linuxPath, std::string& error) {
    Package package;
    if (!package.read(linuxPath, error)) return false;
    Workbook fresh;
    Reader reader(package, fresh);
    try {
        if (!reader.read(error)) return false;
    } catch (const DamagedPart& damaged) {
        error = damaged.what();
        return false;
    }
    sheets = std::move(fresh.sheets);
    styles = std::move(fresh.styles);
    activeSheet = fresh.activeSheet;
    keptParts = std::move(fresh.keptParts);
    definedNames = std::move(fresh.definedNames);
    keptStylesXml = std::move(fresh.keptStylesXml);
    return true;
}

}  // namespace vaelmor::office
