// Writing a document as a .docx package: the story as paragraphs with runs,
// tables with their grids and borders, inline pictures as embedded media,
// the page set-up, and the styles that headings and body text refer to.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "package.h"
#include "vaelmor/office/document.h"
#include "xml.h"

namespace vaelmor::office {

namespace {

const char* kXmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* kWordNs =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

long twips(double points) { return std::lround(points * 20); }
long halfPoints(double points) { return std::lround(points * 2); }

std::string attr(std::wstring_view s) {
    std::string out;
    appendEscapedAttr(out, xmlText(s));
    return out;
}

std::string runProperties(const CharFormat& f, const CharFormat& base) {
    std::string out;
    if (f.font != base.font || f.fontEastAsia != base.fontEastAsia)
        out += "<w:rFonts w:ascii=\"" + attr(f.font) + "\" w:hAnsi=\"" + attr(f.font) + "\" w:eastAsia=\"" +
               attr(f.fontEastAsia) + "\"/>";
    if (f.bold) out += "<w:b/><w:bCs/>";
    if (f.italic) out += "<w:i/><w:iCs/>";
    if (f.position != 0) out += "<w:position w:val=\"" + std::to_string(halfPoints(f.position)) + "\"/>";
    if (f.size != base.size) {
        std::string sz = std::to_string(halfPoints(f.size));
        out += "<w:sz w:val=\"" + sz + "\"/><w:szCs w:val=\"" + sz + "\"/>";
    }
    if (f.underline) out += "<w:u w:val=\"single\"/>";
    if (f.script == 1) out += "<w:vertAlign w:val=\"subscript\"/>";
    if (f.script == 2) out += "<w:vertAlign w:val=\"superscript\"/>";
    return out.empty() ? out : "<w:rPr>" + out + "</w:rPr>";
}

std::string paragraphProperties(const ParagraphFormat& p, const std::string& markRun) {
    std::string out;
    if (p.heading > 0) out += "<w:pStyle w:val=\"Heading" + std::to_string(p.heading) + "\"/>";
    if (p.lineRule != 0 || p.lineSpacing != 12) {
        long line;
        const char* rule = "auto";
        switch (p.lineRule) {
        case 1: line = 360; break;
        case 2: line = 480; break;
        case 3: line = twips(p.lineSpacing), rule = "atLeast"; break;
        case 4: line = twips(p.lineSpacing), rule = "exact"; break;
        case 5: line = std::lround(p.lineSpacing / 12 * 240); break;
        default: line = 240; break;
        }
        out += "<w:spacing w:line=\"" + std::to_string(line) + "\" w:lineRule=\"" + rule + "\"/>";
    }
    static const char* kJustification[] = {"left", "center", "right", "both", "distribute"};
    // Left is written too: the Normal style is justified, as in a Chinese
    // word processor, and a paragraph left without it would be justified.
    if (p.alignment >= 0 && p.alignment < 5) out += std::string("<w:jc w:val=\"") + kJustification[p.alignment] + "\"/>";
    out += markRun;
    return out.empty() ? out : "<w:pPr>" + out + "</w:pPr>";
}

struct Writer {
    const Document& doc;
    std::string body;
    std::string rels;
    std::vector<std::pair<std::string, const Picture*>> media;
    int drawingId = 1;
    const CharFormat& base;

    Writer(const Document& d) : doc(d), base(d.charFormats[0]) {}

    std::string pictureRun(const Picture& p, const std::string& rPr) {
        std::string ext = p.extension.empty() ? "png" : p.extension;
        std::string name = "media/image" + std::to_string(media.size() + 1) + "." + ext;
        std::string rid = "rIdImage" + std::to_string(media.size() + 1);
        media.emplace_back(name, &p);
        rels += "<Relationship Id=\"" + rid +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"" +
                name + "\"/>";
        std::string cx = std::to_string(std::llround(p.width * 12700)), cy = std::to_string(std::llround(p.height * 12700));
        int id = drawingId++;
        return "<w:r>" + rPr + "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" +
               cx + "\" cy=\"" + cy + "\"/><wp:docPr id=\"" + std::to_string(id) + "\" name=\"Picture " +
               std::to_string(id) + "\" descr=\"" + attr(p.altText) +
               "\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
               "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
               "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"" + name.substr(6) + "\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"" + rid + "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy +
               "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
               "</a:graphic></wp:inline></w:drawing></w:r>";
    }

    // One paragraph: the characters [start, end) with end the mark.
    void paragraph(long start, long end) {
        const StoryChar& mark = doc.story[(size_t)end];
        std::string out = "<w:p>" + paragraphProperties(doc.paragraphFormats[mark.paragraph],
                                                          runProperties(doc.charFormats[mark.format], base));
        long i = start;
        while (i < end) {
            const StoryChar& c = doc.story[(size_t)i];
            std::string rPr = runProperties(doc.charFormats[c.format], base);
            if (c.ch == kPictureMark) {
                if (c.picture >= 1 && c.picture <= doc.pictures.size()) out += pictureRun(doc.pictures[c.picture - 1], rPr);
                ++i;
                continue;
            }
            out += "<w:r>" + rPr;
            std::wstring text;
            auto flush = [&] {
                if (text.empty()) return;
                out += "<w:t xml:space=\"preserve\">";
                appendEscaped(out, xmlText(text));
                out += "</w:t>";
                text.clear();
            };
            for (; i < end && doc.story[(size_t)i].format == c.format && doc.story[(size_t)i].ch != kPictureMark; ++i) {
                wchar_t ch = doc.story[(size_t)i].ch;
                if (ch == L'\t') flush(), out += "<w:tab/>";
                else if (ch == kLineBreak) flush(), out += "<w:br/>";
                else if (ch == kPageBreak) flush(), out += "<w:br w:type=\"page\"/>";
                else text += ch;
            }
            flush();
            out += "</w:r>";
        }
        body += out + "</w:p>";
    }

    // A table from its first character; returns the position after it.
    long table(long start) {
        uint32_t id = doc.story[(size_t)start].table;
        const TableInfo& info = doc.tables.at(id);
        int columns = doc.tableColumns(id);
        auto widthOf = [&](int c) {
            if (info.columnWidths.empty()) return 72.0;
            return info.columnWidths[std::min((size_t)c, info.columnWidths.size() - 1)];
        };
        body += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/>";
        if (info.rowAlignment == 1) body += "<w:jc w:val=\"center\"/>";
        if (info.rowAlignment == 2) body += "<w:jc w:val=\"right\"/>";
        body += "<w:tblBorders>";
        for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
            body += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>";
        body += "</w:tblBorders>";
        if (info.autoFitBehavior == 0 || !info.allowAutoFit) body += "<w:tblLayout w:type=\"fixed\"/>";
        body += "<w:tblLook w:val=\"04A0\"/></w:tblPr><w:tblGrid>";
        for (int c = 0; c < columns; ++c) body += "<w:gridCol w:w=\"" + std::to_string(twips(widthOf(c))) + "\"/>";
        body += "</w:tblGrid>";
        long i = start;
        bool rowOpen = false;
        int column = 0;
        long cellStart = start;
        while (i < doc.length() && doc.story[(size_t)i].table == id) {
            const StoryChar& c = doc.story[(size_t)i];
            if (!rowOpen) body += "<w:tr>", rowOpen = true, column = 0;
            if (c.ch == kRowMark) {
                body += "</w:tr>";
                rowOpen = false;
                cellStart = i + 1;
            } else if (c.ch == kCellMark) {
                body += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(twips(widthOf(column))) + "\" w:type=\"dxa\"/></w:tcPr>";
                long p = cellStart;
                for (long k = cellStart; k <= i; ++k)
                    if (doc.story[(size_t)k].ch == kParagraphMark || k == i) {
                        paragraph(p, k);
                        p = k + 1;
                    }
                body += "</w:tc>";
                ++column;
                cellStart = i + 1;
            }
            ++i;
        }
        if (rowOpen) body += "</w:tr>";
        body += "</w:tbl>";
        return i;
    }

    void story() {
        long start = 0;
        long i = 0;
        while (i < doc.length()) {
            const StoryChar& c = doc.story[(size_t)i];
            if (c.table) {
                i = table(i);
                start = i;
                continue;
            }
            if (c.ch == kParagraphMark) {
                paragraph(start, i);
                start = i + 1;
            }
            ++i;
        }
    }
};

std::string stylesXml(const CharFormat& base) {
    std::string out = kXmlHeader;
    out += "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:docDefaults>"
           "<w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" + attr(base.font) + "\" w:hAnsi=\"" + attr(base.font) +
           "\" w:eastAsia=\"" + attr(base.fontEastAsia) + "\" w:cs=\"Times New Roman\"/><w:kern w:val=\"2\"/><w:sz w:val=\"" +
           std::to_string(halfPoints(base.size)) + "\"/><w:szCs w:val=\"" + std::to_string(halfPoints(base.size)) +
           "\"/><w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\" w:bidi=\"ar-SA\"/></w:rPr></w:rPrDefault><w:pPrDefault/>"
           "</w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
           "<w:qFormat/><w:pPr><w:widowControl w:val=\"0\"/><w:jc w:val=\"both\"/></w:pPr></w:style>";
    static const int kSizes[] = {44, 32, 32, 28, 28, 24, 24, 21, 21};
    for (int level = 1; level <= 9; ++level) {
        std::string n = std::to_string(level);
        out += "<w:style w:type=\"paragraph\" w:styleId=\"Heading" + n + "\"><w:name w:val=\"heading " + n +
               "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr><w:keepNext/><w:keepLines/>"
               "<w:spacing w:before=\"240\" w:after=\"120\"/><w:outlineLvl w:val=\"" + std::to_string(level - 1) +
               "\"/></w:pPr><w:rPr><w:b/><w:bCs/><w:sz w:val=\"" + std::to_string(kSizes[level - 1]) +
               "\"/><w:szCs w:val=\"" + std::to_string(kSizes[level - 1]) + "\"/></w:rPr></w:style>";
    }
    out += "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
           "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
           "<w:left w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/>"
           "</w:tblCellMar></w:tblPr></w:style></w:styles>";
    return out;
}

}  // namespace

bool Document::save(const std::string& linuxPath, std::string& error) const {
    if (story.empty() || story.back().ch != kParagraphMark) {
        error = officeText(u8"文档须以段落标记结束");
        return false;
    }
    Writer w(*this);
    w.story();
    const PageSetup& p = page;
    double width = p.landscape ? std::max(p.width, p.height) : std::min(p.width, p.height);
    double height = p.landscape ? std::min(p.width, p.height) : std::max(p.width, p.height);
    std::string document = kXmlHeader;
    document += "<w:document ";
    document += kWordNs;
    document += "><w:body>" + w.body + "<w:sectPr><w:pgSz w:w=\"" + std::to_string(twips(width)) + "\" w:h=\"" +
                std::to_string(twips(height)) + "\"" + (p.landscape ? " w:orient=\"landscape\"" : "") +
                "/><w:pgMar w:top=\"" + std::to_string(twips(p.top)) + "\" w:right=\"" + std::to_string(twips(p.right)) +
                "\" w:bottom=\"" + std::to_string(twips(p.bottom)) + "\" w:left=\"" + std::to_string(twips(p.left)) +
                "\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";

    Package package;
    std::string types = kXmlHeader;
    types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Default Extension=\"png\" ContentType=\"image/png\"/>"
             "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
             "<Default Extension=\"jpg\" ContentType=\"image/jpeg\"/>"
             "<Default Extension=\"gif\" ContentType=\"image/gif\"/>"
             "<Default Extension=\"bmp\" ContentType=\"image/bmp\"/>"
             "<Override PartName=\"/word/document.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
             "<Override PartName=\"/word/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
             "<Override PartName=\"/word/settings.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
             "<Override PartName=\"/docProps/core.xml\" "
             "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
             "<Override PartName=\"/docProps/app.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/></Types>";
    package.set("[Content_Types].xml", types);
    package.set("_rels/.rels",
                std::string(kXmlHeader) +
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
                    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
                    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
                    "</Relationships>");
    package.set("docProps/app.xml",
                std::string(kXmlHeader) +
                    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
                    "<Application>Microsoft Office Word</Application></Properties>");
    package.set("docProps/core.xml",
                std::string(kXmlHeader) +
                    "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator>Vaelmor</dc:creator></cp:coreProperties>");
    package.set("word/document.xml", document);
    package.set("word/styles.xml", stylesXml(charFormats[0]));
    package.set("word/settings.xml",
                std::string(kXmlHeader) +
                    "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                    "<w:defaultTabStop w:val=\"420\"/><w:characterSpacingControl w:val=\"compressPunctuation\"/></w:settings>");
    package.set("word/_rels/document.xml.rels",
                std::string(kXmlHeader) +
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rIdStyles\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                    "<Relationship Id=\"rIdSettings\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" Target=\"settings.xml\"/>" +
                    w.rels + "</Relationships>");
    for (const auto& [name, picture] : w.media) package.set("word/" + name, picture->bytes);
    return package.write(linuxPath, error);
}

}  // namespace vaelmor::office
