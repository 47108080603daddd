// The document story and .docx files: edits that keep the structure (cell
// and row marks, the final paragraph mark), ranges that follow the edits,
// and a document with headings, a table, a picture and subscripts that
// reads back with the same text at the same character positions.
#include <gtest/gtest.h>

#include "package.h"
#include "package_check.h"
#include "xml.h"
#include "vaelmor/office/document.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

using namespace vaelmor::office;
using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;

namespace {

Picture lampPicture() {
    Picture p;
    p.bytes = readFile(VAELMOR_TEST_DIR "/fixtures/lamp.png");
    int w, h;
    double dx, dy;
    EXPECT_TRUE(pngSize(p.bytes, w, h, dx, dy));
    p.extension = "png";
    p.width = w * 72 / dx;
    p.height = h * 72 / dy;
    p.altText = L"灯具 <A> & \"B\"";
    return p;
}

}  // namespace

TEST(DocumentStory, EditsKeepTheStructure) {
    Document d;
    EXPECT_EQ(d.text(), L"\r");
    long n = 0;
    EXPECT_EQ(d.insert(5, L"照明\n计算", &n), 0) << "after the final mark means before it";
    EXPECT_EQ(n, 5);
    EXPECT_EQ(d.text(), L"照明\r计算\r");
    StoryAnchor after{3, 5};
    d.track(&after);
    uint32_t table = d.insertTable(3, 2, 2);
    ASSERT_NE(table, 0u);
    EXPECT_EQ(d.text(), L"照明\r\r\a\r\a\r\a\r\a\r\a\r\a计算\r") << "a table between two paragraphs";
    long s, e;
    ASSERT_TRUE(d.cellRange(table, 2, 1, s, e));
    EXPECT_EQ(d.text(s, e), L"\r\a");
    d.insert(s, L"BV-3x2.5");
    ASSERT_TRUE(d.cellRange(table, 2, 1, s, e));
    EXPECT_EQ(d.text(s, e), L"BV-3x2.5\r\a");
    EXPECT_EQ(d.text(after.start, after.end), L"计算") << "a tracked range moved with the edits";
    // Erasing everything leaves the marks that hold the table and the document.
    d.erase(0, d.length());
    EXPECT_EQ(d.text(), L"\r\r\a\r\a\r\a\r\a\r\a\r\a\r");
    EXPECT_EQ(d.tableRows(table), 2);
    EXPECT_EQ(d.tableColumns(table), 2);
    EXPECT_EQ(d.insertTable(2, 1, 1), 0u) << "no table inside a table";
    EXPECT_EQ(d.paragraphs().size(), 8u) << "cell and row marks end paragraphs too";
    d.untrack(&after);
}

TEST(DocumentFile, ReadsBackWithTheSameTextAtTheSamePositions) {
    Document d;
    d.insert(0, L"照度计算书\r一、工程概况\r");
    auto paragraphs = d.paragraphs();
    d.story[(size_t)paragraphs[0].second - 1].paragraph = d.internParagraph({1, 0, 12, 1});
    d.story[(size_t)paragraphs[1].second - 1].paragraph = d.internParagraph({0, 0, 12, 2});
    // A formula line with sub- and superscripts: E = Φ·N·U·K / A, in m²
    long at = d.insert(d.length() - 1, L"Eav=ΦNUK/A m2 <平均> & \"照度\"");
    CharFormat sub = d.formatAt(at);
    sub.script = 1;
    sub.size = 9;
    CharFormat sup = d.formatAt(at);
    sup.script = 2;
    sup.position = 3;
    sup.bold = true;
    sup.font = L"Arial";
    d.story[(size_t)at + 1].format = d.internFormat(sub);
    d.story[(size_t)at + 2].format = d.internFormat(sub);
    d.story[(size_t)at + 13].format = d.internFormat(sup);
    long pictureAt = d.insertPicture(d.length() - 1, lampPicture());
    d.insert(d.length() - 1, L"\r表1\r");
    uint32_t table = d.insertTable(d.length() - 1, 2, 3);
    d.tables[table].rowAlignment = 1;
    d.tables[table].autoFitBehavior = 0;
    d.tables[table].columnWidths = {60, 80.5, 100};
    long s, e;
    d.cellRange(table, 1, 2, s, e);
    d.insert(s, L"灯具\t型号");
    d.cellRange(table, 2, 3, s, e);
    d.insert(s, L"36W\r2 支");
    d.insert(d.length() - 1, L"完");
    d.page.landscape = true;
    ParagraphFormat spaced;
    spaced.lineRule = 4;
    spaced.lineSpacing = 20;
    d.story[(size_t)d.length() - 1].paragraph = d.internParagraph(spaced);

    std::string file = makeTempDir() + vaelmor::gbkToUtf8("计算书.docx");
    std::string error;
    ASSERT_TRUE(d.save(file, error)) << error;
    EXPECT_EQ(vaelmor::office::testing::checkPackage(file), "");

    Document back;
    ASSERT_TRUE(back.load(file, error)) << error;
    ASSERT_EQ(back.length(), d.length());
    EXPECT_EQ(back.text(), d.text());
    for (long i = 0; i < d.length(); ++i) {
        EXPECT_EQ(back.story[(size_t)i].ch, d.story[(size_t)i].ch) << i;
        EXPECT_EQ(back.formatAt(i), d.formatAt(i)) << "character format at " << i;
        EXPECT_EQ(back.paragraphFormats[back.story[(size_t)i].paragraph].heading,
                  d.paragraphFormats[d.story[(size_t)i].paragraph].heading)
            << i;
    }
    EXPECT_EQ(back.formatAt(at + 1).script, 1);
    EXPECT_EQ(back.formatAt(at + 13).script, 2);
    EXPECT_EQ(back.formatAt(at + 13).position, 3);
    ASSERT_EQ(back.pictures.size(), 1u);
    EXPECT_EQ(back.story[(size_t)pictureAt].ch, kPictureMark);
    EXPECT_EQ(back.pictures[0].bytes, d.pictures[0].bytes);
    EXPECT_EQ(back.pictures[0].altText, L"灯具 <A> & \"B\"");
    EXPECT_NEAR(back.pictures[0].width, 20, 0.01);
    auto order = back.tableOrder();
    ASSERT_EQ(order.size(), 1u);
    const TableInfo& t = back.tables.at(order[0]);
    EXPECT_EQ(t.rowAlignment, 1);
    EXPECT_EQ(t.autoFitBehavior, 0);
    ASSERT_EQ(t.columnWidths.size(), 3u);
    EXPECT_NEAR(t.columnWidths[1], 80.5, 0.05);
    ASSERT_TRUE(back.cellRange(order[0], 2, 3, s, e));
    EXPECT_EQ(back.text(s, e), L"36W\r2 支\r\a");
    EXPECT_TRUE(back.page.landscape);
    const ParagraphFormat& last = back.paragraphFormats[back.story.back().paragraph];
    EXPECT_EQ(last.lineRule, 4);
    EXPECT_DOUBLE_EQ(last.lineSpacing, 20);
}

TEST(DocumentFile, BadInputFailsCleanly) {
    std::string dir = makeTempDir();
    vaelmor::testing::writeFile(dir + "text.docx", "not a document");
    std::string broken = dir + "broken.docx";
    {
        Document d;
        std::string error;
        ASSERT_TRUE(d.save(broken, error));
        Package p;
        ASSERT_TRUE(p.read(broken, error));
        p.set("word/document.xml", "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p>");
        ASSERT_TRUE(p.write(broken, error));
    }
    for (const std::string& file : {dir + "missing.docx", dir + "text.docx", broken}) {
        Document d;
        d.insert(0, L"kept");
        std::string error;
        EXPECT_FALSE(d.load(file, error)) << file;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(d.text(), L"kept\r") << "a failed load leaves the document as it was";
    }
    EXPECT_EQ(readFile(dir + "text.docx"), "not a document");
}

// A document nested deeper than any office file is refused with a reason,
// and a tree deeper than the stack could walk is freed without recursion.
TEST(DocumentFile, NestingBeyondAnyOfficeFileIsRefused) {
    std::string error;
    Document nested;
    EXPECT_FALSE(nested.load(std::string(VAELMOR_SOURCE_DIR) +
                                 "/fuzz/corpus/docx/docx-400000-nested-elements-stack-overflow.docx",
                             error));
    EXPECT_NE(error.find(reinterpret_cast<const char*>(u8"嵌套过深")), std::string::npos) << error;

    auto nestedXml = [](size_t depth) {
        std::string xml;
        for (size_t i = 0; i < depth; ++i) xml += "<a>";
        for (size_t i = 0; i < depth; ++i) xml += "</a>";
        return xml;
    };
    EXPECT_NE(parseXml(nestedXml(kMaxXmlDepth), "deep.xml", error), nullptr) << error;
    EXPECT_EQ(parseXml(nestedXml(kMaxXmlDepth + 1), "deeper.xml", error), nullptr);

    auto root = std::make_unique<XmlNode>();
    XmlNode* tip = root.get();
    for (int i = 0; i < 1000000; ++i) {
        tip->children.push_back(std::make_unique<XmlNode>());
        tip = tip->children.back().get();
    }
    root.reset();  // would overflow the stack if each node freed its children in turn
    SUCCEED();
}

// The Normal style of a written document is justified, as a Chinese word
// processor's is: a paragraph set to the left says so in the file, and one
// without an alignment of its own reads back with its style's (through the
// styles it is based on), so that what the document holds is what an office
// suite shows.
TEST(DocumentFile, AlignmentsReadBackAsTheFileShowsThem) {
    const std::string dir = makeTempDir();
    std::string error;
    {
        Document d;
        d.insert(0, L"left\rjustified\rcentred");
        const int alignments[] = {0, 3, 1};
        for (size_t i = 0; i < 3; ++i) {
            ParagraphFormat f;
            f.alignment = alignments[i];
            d.story[(size_t)d.paragraphs()[i].second - 1].paragraph = d.internParagraph(f);
        }
        ASSERT_TRUE(d.save(dir + "written.docx", error)) << error;
        Package p;
        ASSERT_TRUE(p.read(dir + "written.docx", error)) << error;
        EXPECT_NE(p.find("word/document.xml")->find("<w:jc w:val=\"left\"/>"), std::string::npos);
        Document back;
        ASSERT_TRUE(back.load(dir + "written.docx", error)) << error;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(back.paragraphFormats[back.story[(size_t)back.paragraphs()[i].second - 1].paragraph].alignment,
                      alignments[i]) << i;
    }
    // Another program's file: paragraphs that name no alignment.
    Document d;
    ASSERT_TRUE(d.save(dir + "foreign.docx", error)) << error;
    Package p;
    ASSERT_TRUE(p.read(dir + "foreign.docx", error)) << error;
    const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    p.set("word/styles.xml", "<w:styles " + w + ">"
          "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Body\"><w:name w:val=\"Body\"/>"
          "<w:pPr><w:jc w:val=\"both\"/></w:pPr></w:style>"
          "<w:style w:type=\"paragraph\" w:styleId=\"Quote\"><w:basedOn w:val=\"Body\"/></w:style>"
          "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:basedOn w:val=\"Body\"/>"
          "<w:pPr><w:jc w:val=\"center\"/></w:pPr></w:style>"
          "<w:style w:type=\"paragraph\" w:styleId=\"Loop\"><w:basedOn w:val=\"Loop\"/></w:style></w:styles>");
    p.set("word/document.xml", "<w:document " + w + "><w:body>"
          "<w:p><w:r><w:t>plain</w:t></w:r></w:p>"
          "<w:p><w:pPr><w:pStyle w:val=\"Quote\"/></w:pPr><w:r><w:t>quote</w:t></w:r></w:p>"
          "<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:t>title</w:t></w:r></w:p>"
          "<w:p><w:pPr><w:pStyle w:val=\"Title\"/><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>own</w:t></w:r></w:p>"
          "<w:p><w:pPr><w:pStyle w:val=\"Loop\"/></w:pPr><w:r><w:t>loop</w:t></w:r></w:p>"
          "</w:body></w:document>");
    ASSERT_TRUE(p.write(dir + "foreign.docx", error)) << error;
    Document back;
    ASSERT_TRUE(back.load(dir + "foreign.docx", error)) << error;
    const int expected[] = {3, 3, 1, 2, 0};
    ASSERT_GE(back.paragraphs().size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(back.paragraphFormats[back.story[(size_t)back.paragraphs()[i].second - 1].paragraph].alignment,
                  expected[i]) << i;
}
