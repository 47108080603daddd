// Reading a .docx package into the story: paragraphs and their runs (also
// inside hyperlinks, insertions and content controls), breaks and tabs,
// inline pictures with their media, tables cell by cell, headings by their
// styles, and the page set-up. What the model does not describe is left out.
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <optional>

#include "package.h"
#include "vaelmor/office/document.h"
#include "xml.h"

namespace vaelmor::office {

namespace {

bool on(const XmlNode* n) {
    if (!n) return false;
    std::string v = n->attrOr("w:val", "1");
    return v != "0" && v != "false" && v != "off";
}

double number(const std::string& s, double fallback) {
    double v;
    return parseDouble(s, v) ? v : fallback;
}

class Reader {
public:
    Reader(const Package& p, Document& d) : package_(p), doc_(d) {}

    bool read(std::string& error) {
        std::string main = "word/document.xml";
        if (auto rels = relationships("", error)) {
            for (const auto& [id, r] : *rels)
                if (r.first == "officeDocument") main = r.second;
        } else if (!error.empty()) {
            return false;
        }
        if (!package_.has(main)) {
            error = officeText(u8"不是文档: 文件中缺少 ") + main;
            return false;
        }
        auto rels = relationships(main, error);
        if (!rels && !error.empty()) return false;
        if (rels) rels_ = *rels;
        for (const auto& [id, r] : rels_)
            if (r.first == "styles" && !readStyles(r.second, error)) return false;
        auto root = parse(main, error);
        if (!root) return false;
        const XmlNode* body = root->child("w:body");
        if (!body) {
            error = main + officeText(u8" 中没有正文");
            return false;
        }
        doc_.story.clear();
        blocks(*body, 0);
        // The story ends with a paragraph mark in the body, as every document does.
        if (doc_.story.empty() || doc_.story.back().ch != kParagraphMark || doc_.story.back().table != 0)
            doc_.story.push_back({kParagraphMark, 0, 0, 0, 0});
        return true;
    }

private:
    const Package& package_;
    Document& doc_;
    std::map<std::string, std::pair<std::string, std::string>> rels_;  // id to (type, part)
    std::map<std::string, int> headingOfStyle_;
    // A paragraph without an alignment of its own takes its style's, or the
    // style's it is based on; one without a style takes the default style's.
    struct StyleAlignment {
        int alignment = -1;  // -1: the style says nothing
        std::string basedOn;
    };
    std::map<std::string, StyleAlignment> alignmentOfStyle_;
    std::string defaultStyle_;
    uint32_t nextTable_ = 1;

    std::unique_ptr<XmlNode> parse(const std::string& part, std::string& error) {
        const std::string* bytes = package_.find(part);
        if (!bytes) {
            error = officeText(u8"文件中缺少 ") + part;
            return nullptr;
        }
        return parseXml(*bytes, part, error);
    }

    std::optional<std::map<std::string, std::pair<std::string, std::string>>> relationships(const std::string& part,
                                                                                              std::string& error) {
        std::string name = relationshipsPartOf(part);
        if (!package_.has(name)) return std::nullopt;
        auto root = parse(name, error);
        if (!root) return std::nullopt;
        std::map<std::string, std::pair<std::string, std::string>> out;
        for (const XmlNode* r : root->childrenNamed("pr:Relationship")) {
            std::string type = r->attrOr("Type");
            out[r->attrOr("Id")] = {type.substr(type.rfind('/') + 1), resolvePartName(part, r->attrOr("Target"))};
        }
        return out;
    }

    CharFormat runFormat(const XmlNode* rPr, const CharFormat& base) {
        CharFormat f = base;
        if (!rPr) return f;
        if (const XmlNode* fonts = rPr->child("w:rFonts")) {
            if (const std::string* a = fonts->attr("w:ascii")) f.font = wideText(*a);
            else if (const std::string* h = fonts->attr("w:hAnsi")) f.font = wideText(*h);
            if (const std::string* e = fonts->attr("w:eastAsia")) f.fontEastAsia = wideText(*e);
        }
        if (const XmlNode* b = rPr->child("w:b")) f.bold = on(b);
        if (const XmlNode* i = rPr->child("w:i")) f.italic = on(i);
        if (const XmlNode* u = rPr->child("w:u")) f.underline = u->attrOr("w:val", "single") != "none";
        if (const XmlNode* sz = rPr->child("w:sz")) f.size = number(sz->attrOr("w:val"), f.size * 2) / 2;
        if (const XmlNode* p = rPr->child("w:position")) f.position = number(p->attrOr("w:val"), 0) / 2;
        if (const XmlNode* v = rPr->child("w:vertAlign")) {
            std::string val = v->attrOr("w:val");
            f.script = val == "subscript" ? 1 : val == "superscript" ? 2 : 0;
        }
        return f;
    }

    bool readStyles(const std::string& part, std::string& error) {
        auto root = parse(part, error);
        if (!root) return false;
        if (const XmlNode* defaults = root->child("w:docDefaults"))
            if (const XmlNode* rd = defaults->child("w:rPrDefault"))
                doc_.charFormats[0] = runFormat(rd->child("w:rPr"), doc_.charFormats[0]);
        for (const XmlNode* s : root->childrenNamed("w:style")) {
            if (s->attrOr("w:type") != "paragraph") continue;
            int level = 0;
            if (const XmlNode* name = s->child("w:name")) {
                std::string n = name->attrOr("w:val");
                for (auto& c : n) c = (char)std::tolower((unsigned char)c);
                if (n.rfind("heading ", 0) == 0) level = (int)parseLong(n.substr(8), 0);
            }
            if (const XmlNode* pPr = s->child("w:pPr"))
                if (const XmlNode* outline = pPr->child("w:outlineLvl"); outline && !level)
                    level = (int)parseLong(outline->attrOr("w:val"), 9) + 1;
            if (level >= 1 && level <= 9) headingOfStyle_[s->attrOr("w:styleId")] = level;
            StyleAlignment& a = alignmentOfStyle_[s->attrOr("w:styleId")];
            if (const XmlNode* based = s->child("w:basedOn")) a.basedOn = based->attrOr("w:val");
            if (const XmlNode* pPr = s->child("w:pPr"))
                if (const XmlNode* jc = pPr->child("w:jc")) a.alignment = alignmentOf(jc->attrOr("w:val"));
            const std::string isDefault = s->attrOr("w:default");
            if (isDefault == "1" || isDefault == "true") defaultStyle_ = s->attrOr("w:styleId");
        }
        return true;
    }

    static int alignmentOf(const std::string& v) {
        return v == "center" ? 1 : v == "right" || v == "end" ? 2 : v == "both" ? 3 : v == "distribute" ? 4 : 0;
    }

    int styleAlignment(std::string id) const {
        for (int depth = 0; depth < 32 && !id.empty(); ++depth) {  // a loop of basedOn ends too
            auto a = alignmentOfStyle_.find(id);
            if (a == alignmentOfStyle_.end()) break;
            if (a->second.alignment >= 0) return a->second.alignment;
            id = a->second.basedOn;
        }
        return 0;
    }

    void append(wchar_t ch, uint32_t format, uint32_t table, uint32_t picture = 0) {
        doc_.story.push_back({ch, format, 0, table, picture});
    }

    void picture(const XmlNode& drawing, uint32_t format, uint32_t table) {
        // The first blip of the drawing names the picture's part.
        std::vector<const XmlNode*> stack = {&drawing};
        const XmlNode* blip = nullptr;
        const XmlNode* extent = nullptr;
        const XmlNode* docPr = nullptr;
        while (!stack.empty()) {
            const XmlNode* n = stack.back();
            stack.pop_back();
            if (n->name == "a:blip" && !blip) blip = n;
            if (n->name == "wp:extent" && !extent) extent = n;
            if (n->name == "wp:docPr" && !docPr) docPr = n;
            for (const auto& c : n->children) stack.push_back(c.get());
        }
        if (!blip) return;
        auto rel = rels_.find(blip->attrOr("r:embed"));
        if (rel == rels_.end() || !package_.has(rel->second.second)) return;
        Picture p;
        p.bytes = *package_.find(rel->second.second);
        std::string part = rel->second.second;
        p.extension = part.substr(part.rfind('.') + 1);
        if (extent) {
            p.width = number(extent->attrOr("cx"), 0) / 12700;
            p.height = number(extent->attrOr("cy"), 0) / 12700;
        }
        if (docPr) p.altText = wideText(docPr->attrOr("descr"));
        doc_.pictures.push_back(std::move(p));
        append(kPictureMark, format, table, (uint32_t)doc_.pictures.size());
    }

    void runs(const XmlNode& parent, const CharFormat& markFormat, uint32_t table) {
        for (const auto& child : parent.children) {
            const XmlNode& n = *child;
            if (n.name == "w:r") {
                uint32_t format = doc_.internFormat(runFormat(n.child("w:rPr"), doc_.charFormats[0]));
                for (const auto& part : n.children) {
                    const std::string& k = part->name;
                    if (k == "w:t") {
                        for (wchar_t c : wideText(part->text))
                            if (c >= 0x20 || c == L'\t') append(c, format, table);
                    } else if (k == "w:tab") {
                        append(L'\t', format, table);
                    } else if (k == "w:br") {
                        append(part->attrOr("w:type") == "page" ? kPageBreak : kLineBreak, format, table);
                    } else if (k == "w:cr") {
                        append(kLineBreak, format, table);
                    } else if (k == "w:noBreakHyphen") {
                        append(L'-', format, table);
                    } else if (k == "w:drawing") {
                        picture(*part, format, table);
                    }
                }
            } else if (n.name == "w:hyperlink" || n.name == "w:ins" || n.name == "w:smartTag" || n.name == "w:fldSimple" ||
                       n.name == "w:customXml" || n.name == "w:sdt" || n.name == "w:sdtContent") {
                runs(n, markFormat, table);
            }
        }
    }

    // A paragraph ends with the mark given (a paragraph mark, or the cell
    // mark when it is the last of a cell).
    void paragraph(const XmlNode& p, uint32_t table, wchar_t mark) {
        ParagraphFormat pf;
        CharFormat markFormat = doc_.charFormats[0];
        const XmlNode* pPr = p.child("w:pPr");
        const XmlNode* style = pPr ? pPr->child("w:pStyle") : nullptr;
        pf.alignment = styleAlignment(style ? style->attrOr("w:val") : defaultStyle_);
        if (pPr) {
            if (style) {
                auto h = headingOfStyle_.find(style->attrOr("w:val"));
                if (h != headingOfStyle_.end()) pf.heading = h->second;
            }
            if (const XmlNode* jc = pPr->child("w:jc")) pf.alignment = alignmentOf(jc->attrOr("w:val"));
            if (const XmlNode* spacing = pPr->child("w:spacing"); spacing && spacing->attr("w:line")) {
                double line = number(spacing->attrOr("w:line"), 240);
                std::string rule = spacing->attrOr("w:lineRule", "auto");
                if (rule == "exact") pf.lineRule = 4, pf.lineSpacing = line / 20;
                else if (rule == "atLeast") pf.lineRule = 3, pf.lineSpacing = line / 20;
                else if (line == 240) pf.lineRule = 0, pf.lineSpacing = 12;
                else if (line == 360) pf.lineRule = 1, pf.lineSpacing = 18;
                else if (line == 480) pf.lineRule = 2, pf.lineSpacing = 24;
                else pf.lineRule = 5, pf.lineSpacing = line / 240 * 12;
            }
            markFormat = runFormat(pPr->child("w:rPr"), doc_.charFormats[0]);
        }
        runs(p, markFormat, table);
        uint32_t format = doc_.internFormat(markFormat);
        doc_.story.push_back({mark, format, doc_.internParagraph(pf), table, 0});
    }

    void tableBlock(const XmlNode& tbl) {
        uint32_t id = nextTable_++;
        TableInfo info;
        if (const XmlNode* tblPr = tbl.child("w:tblPr")) {
            if (const XmlNode* jc = tblPr->child("w:jc")) {
                std::string v = jc->attrOr("w:val");
                info.rowAlignment = v == "center" ? 1 : v == "right" || v == "end" ? 2 : 0;
            }
            if (const XmlNode* layout = tblPr->child("w:tblLayout"))
                if (layout->attrOr("w:type") == "fixed") info.autoFitBehavior = 0;
        }
        if (const XmlNode* grid = tbl.child("w:tblGrid"))
            for (const XmlNode* col : grid->childrenNamed("w:gridCol"))
                info.columnWidths.push_back(number(col->attrOr("w:w"), 1440) / 20);
        doc_.tables[id] = info;
        for (const XmlNode* tr : tbl.childrenNamed("w:tr")) {
            size_t rowStart = doc_.story.size();
            for (const XmlNode* tc : tr->childrenNamed("w:tc")) {
                std::vector<const XmlNode*> paragraphs;
                collectParagraphs(*tc, paragraphs);
                if (paragraphs.empty()) {
                    doc_.story.push_back({kCellMark, 0, 0, id, 0});
                    continue;
                }
                for (size_t i = 0; i < paragraphs.size(); ++i)
                    paragraph(*paragraphs[i], id, i + 1 == paragraphs.size() ? kCellMark : kParagraphMark);
            }
            if (doc_.story.size() == rowStart) doc_.story.push_back({kCellMark, 0, 0, id, 0});
            doc_.story.push_back({kRowMark, doc_.story.back().format, doc_.story.back().paragraph, id, 0});
        }
        if (doc_.tableRows(id) == 0) doc_.tables.erase(id);
    }

    // Paragraphs of a cell, nested tables read as their paragraphs.
    void collectParagraphs(const XmlNode& n, std::vector<const XmlNode*>& out) {
        for (const auto& c : n.children) {
            if (c->name == "w:p") out.push_back(c.get());
            else if (c->name == "w:tbl" || c->name == "w:tr" || c->name == "w:tc" || c->name == "w:sdt" ||
                     c->name == "w:sdtContent")
                collectParagraphs(*c, out);
        }
    }

    void blocks(const XmlNode& parent, uint32_t table) {
        for (const auto& child : parent.children) {
            const XmlNode& n = *child;
            if (n.name == "w:p") {
                paragraph(n, table, kParagraphMark);
            } else if (n.name == "w:tbl") {
                // Two tables in a row are kept apart by an empty paragraph.
                if (!doc_.story.empty() && doc_.story.back().table) doc_.story.push_back({kParagraphMark, 0, 0, 0, 0});
                tableBlock(n);
            } else if (n.name == "w:sdt" || n.name == "w:sdtContent" || n.name == "w:customXml") {
                blocks(n, table);
            } else if (n.name == "w:sectPr") {
                pageSetup(n);
            }
        }
    }

    void pageSetup(const XmlNode& sectPr) {
        PageSetup& p = doc_.page;
        if (const XmlNode* size = sectPr.child("w:pgSz")) {
            double w = number(size->attrOr("w:w"), 11906) / 20, h = number(size->attrOr("w:h"), 16838) / 20;
            p.landscape = size->attrOr("w:orient") == "landscape" || w > h;
            p.width = std::min(w, h);
            p.height = std::max(w, h);
        }
        if (const XmlNode* m = sectPr.child("w:pgMar")) {
            p.top = number(m->attrOr("w:top"), 1440) / 20;
            p.bottom = number(m->attrOr("w:bottom"), 1440) / 20;
            p.left = number(m->attrOr("w:left"), 1800) / 20;
            p.right = number(m->attrOr("w:right"), 1800) / 20;
        }
    }
};

}  // namespace

bool Document::load(const std::string& linuxPath, std::string& error) {
    Package package;
    if (!package.read(linuxPath, error)) return false;
    Document fresh;
    Reader reader(package, fresh);
    try {
        if (!reader.read(error)) return false;
    } catch (const DamagedPart& damaged) {
        error = damaged.what();
        return false;
    }
    uint32_t next = 1;
    for (const auto& [id, info] : fresh.tables) next = std::max(next, id + 1);
    std::vector<StoryAnchor*> anchors = anchors_;
    *this = std::move(fresh);
    anchors_ = anchors;
    nextTable_ = next;
    return true;
}

}  // namespace vaelmor::office
