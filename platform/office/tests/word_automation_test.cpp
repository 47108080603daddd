// "Word.Application" as the suite drives it, by dispatch id with the
// argument shapes of the document automation: the lumen report written in
// one call, text joined to the last paragraph, a table filled cell by
// cell, a picture inserted from a file and one copied out of a picture
// library; documents saved, re-read and compared position by position;
// bad files refused; and the release rule for visible unsaved documents.
#include <gtest/gtest.h>

#include <cstdlib>

#include "comdef.h"
#include "package_check.h"
#include "vaelmor/codepage.h"
#include "vaelmor/dispatchcall.h"
#include "vaelmor/office/document.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace vaelmor::office;
namespace com = vaelmor::com;

namespace {

const WORD kGet = DISPATCH_PROPERTYGET;
const WORD kMethod = DISPATCH_METHOD;

_variant_t i2(short v) { return _variant_t(v); }
_variant_t i4(long v) { return _variant_t(v); }
_variant_t r4(float v) { return _variant_t(v); }
_variant_t text(const std::wstring& v) { return _variant_t(v.c_str()); }
IDispatchPtr obj(const _variant_t& v) { return com::object(v); }
std::wstring str(const _variant_t& v) { return (const wchar_t*)(_bstr_t)v; }

std::wstring windowsPathIn(const std::string& linuxDir, const wchar_t* name) {
    return vaelmor::gbkToWide(vaelmor::toWindowsPath(linuxDir)) + L"\\" + name;
}

std::string linuxPathOf(const std::wstring& windowsPath) {
    return vaelmor::resolveWindowsPath(vaelmor::wideToGbk(windowsPath));
}

std::wstring lampPng() { return vaelmor::gbkToWide(vaelmor::toWindowsPath(std::string(VAELMOR_TEST_DIR) + "/fixtures/lamp.png")); }

// The text form of WriteContent, step by step as the report writer calls it.
void writeContent(IDispatchPtr app, const std::wstring& content, long mode, float size, const std::wstring& font,
                  bool bold, long alignment, int script) {
    IDispatchPtr doc = obj(com::invoke(app, 0x3, kGet));
    IDispatchPtr paragraphs = obj(com::invoke(doc, 0x10, kGet));
    long n = com::invoke(paragraphs, 0x2, kGet);
    IDispatchPtr last = obj(com::invoke(obj(com::invoke(paragraphs, 0x0, kMethod, {i4(n)})), 0x0, kGet));
    std::wstring lastText = str(com::invoke(last, 0x0, kGet));
    while (!lastText.empty() && (lastText.back() == L'\r' || lastText.back() == L' ')) lastText.pop_back();
    IDispatchPtr range;
    if (mode == 1) {
        range = obj(com::invoke(obj(com::invoke(paragraphs, 0x5, kMethod, {vtMissing})), 0x0, kGet));
        if (!lastText.empty()) com::invoke(range, 0x65, kMethod, {i4(0)});
    } else {
        long e = com::invoke(last, 0x4, kGet);
        range = obj(com::invoke(doc, 0x7D0, kMethod, {i4(e - 1), i4(e)}));
    }
    com::put(range, 0x0, text(content));
    IDispatchPtr f = obj(com::invoke(range, 0x5, kGet));
    com::put(f, 0x8E, text(font));
    com::put(f, 0x8D, r4(size));
    if (bold) com::put(f, 0x82, i4(1));
    com::put(f, 0x8A, i4(0));
    com::put(f, 0x8B, i4(0));
    if (script == 1) com::put(f, 0x8A, i4(1));
    if (script == 2) com::put(f, 0x8B, i4(1));
    com::put(f, 0x8F, i4(0));
    if (mode == 1) {
        long m = com::invoke(paragraphs, 0x2, kGet);
        for (long i = lastText.empty() ? n : n + 1; i <= m; ++i)
            com::put(obj(com::invoke(paragraphs, 0x0, kMethod, {i4(i)})), 0x65, i4(alignment));
    }
}

class WordAutomation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        ASSERT_EQ(app.CreateInstance(L"Word.Application"), S_OK);
        com::put(app, 0x17, _variant_t(false));
        com::put(app, 0x50, text(L"Vaelmor软件"));
        docs = obj(com::invoke(app, 0x6, kGet));
    }
    void TearDown() override {
        docs = nullptr;
        if (app) com::invoke(app, 0x451, kMethod, {i2(0), vtMissing, vtMissing});
        app = nullptr;
        CoUninitialize();
    }
    IDispatchPtr app, docs;
};

}  // namespace

TEST_F(WordAutomation, ReportWrittenSavedAndReadBackAtTheSamePositions) {
    com::invoke(docs, 0xE, kMethod, {vtMissing, vtMissing, vtMissing, vtMissing});
    IDispatchPtr doc = obj(com::invoke(app, 0x3, kGet));
    EXPECT_EQ(str(com::invoke(doc, 0x0, kGet)), L"文档1");
    EXPECT_TRUE((bool)com::invoke(doc, 0x28, kGet)) << "a new document has nothing to save";

    writeContent(app, L"照度计算书", 1, 16, L"黑体", true, 1, 0);
    com::put(obj(com::invoke(obj(com::invoke(obj(com::invoke(doc, 0x10, kGet)), 0x0, kMethod, {i4(2)})), 0x0, kGet)),
             0x97, text(L"标题 1"));
    writeContent(app, L"维护系数 & \"K\"\n房间面积：<%照明面积> m", 1, 10, L"宋体", false, 0, 0);
    writeContent(app, L"2", 2, 10, L"宋体", false, 0, 2);  // m², the 2 raised
    writeContent(app, L"E", 1, 10, L"Times New Roman", false, 0, 0);
    writeContent(app, L"av", 2, 10, L"Times New Roman", false, 0, 1);
    // The table of AddTable: one empty line, then the table at the end.
    writeContent(app, L"\n", 1, 10, L"宋体", false, 0, 0);
    IDispatchPtr paragraphs = obj(com::invoke(doc, 0x10, kGet));
    long count = com::invoke(paragraphs, 0x2, kGet);
    IDispatchPtr lastRange = obj(com::invoke(obj(com::invoke(paragraphs, 0x0, kMethod, {i4(count)})), 0x0, kGet));
    com::invoke(lastRange, 0x65, kMethod, {i4(0)});
    long e = com::invoke(lastRange, 0x4, kGet);
    IDispatchPtr table = obj(com::invoke(obj(com::invoke(doc, 0x6, kGet)), 0xC8, kMethod,
                                         {_variant_t(static_cast<IDispatch*>(obj(com::invoke(doc, 0x7D0, kMethod, {i4(e), i4(e)})))),
                                          i4(2), i4(3), vtMissing, vtMissing}));
    com::put(table, 0x6E, _variant_t(true));
    com::invoke(table, 0x14, kMethod, {i4(0)});
    IDispatchPtr columns = obj(com::invoke(table, 0x64, kGet));
    for (long c = 1; c <= (long)com::invoke(columns, 0x2, kGet); ++c)
        com::invoke(obj(com::invoke(columns, 0x0, kMethod, {i4(c)})), 0xC9, kMethod, {r4(80), i4(1)});
    const wchar_t* cells[] = {L"灯具", L"数量", L"功率(W)", L"格栅灯", L"12", L""};
    for (long r = 1; r <= 2; ++r)
        for (long c = 1; c <= 3; ++c)
            com::put(obj(com::invoke(obj(com::invoke(table, 0x11, kMethod, {i4(r), i4(c)})), 0x0, kGet)), 0x0,
                     text(cells[(r - 1) * 3 + c - 1]));
    com::put(obj(com::invoke(table, 0x65, kGet)), 0x4, i4(1));
    // A picture file at the end, through the selection.
    IDispatchPtr sel = obj(com::invoke(app, 0x5, kGet));
    com::invoke(sel, 0x1F9, kMethod, {i2(6), vtMissing});
    long end = com::invoke(obj(com::invoke(obj(com::invoke(paragraphs, 0x0, kMethod, {i4((long)com::invoke(paragraphs, 0x2, kGet))})), 0x0, kGet)), 0x4, kGet);
    com::invoke(sel, 0x64, kMethod, {i4(end - 1), i4(end)});
    com::invoke(sel, 0x65, kMethod, {i4(0)});
    IDispatchPtr picture = obj(com::invoke(obj(com::invoke(obj(com::invoke(app, 0x5, kGet)), 0x19B, kGet)), 0x64, kMethod,
                                           {text(lampPng()), i2(0), i2(1), vtMissing}));
    com::put(picture, 0x83, text(L"灯具照片"));
    com::put(obj(com::invoke(doc, 0x44D, kGet)), 0x6B, i4(1));
    IDispatchPtr all = obj(com::invoke(doc, 0x10, kGet));
    for (long i = 1; i <= (long)com::invoke(all, 0x2, kGet); ++i) {
        IDispatchPtr format = obj(com::invoke(obj(com::invoke(all, 0x0, kMethod, {i4(i)})), 0x44E, kGet));
        com::put(format, 0x6E, i4(4));
        com::put(format, 0x6D, r4(18));
    }
    std::wstring content = str(com::invoke(obj(com::invoke(doc, 0x29, kGet)), 0x0, kGet));
    EXPECT_EQ(content.substr(0, 8), L"\r照度计算书\r维") << "mode 1 on an empty document keeps the empty first paragraph";
    EXPECT_NE(content.find(L"m2\r"), std::wstring::npos) << "mode 2 joins the last paragraph";
    EXPECT_NE(content.find(L"Eav\r\r"), std::wstring::npos);
    EXPECT_NE(content.find(L"灯具\r\a数量\r\a功率(W)\r\a\r\a格栅灯\r\a12\r\a\r\a\r\a"), std::wstring::npos);
    EXPECT_FALSE((bool)com::invoke(doc, 0x28, kGet));

    std::string dir = vaelmor::testing::makeTempDir();
    std::wstring file = windowsPathIn(dir, L"照度计算书.doc");
    com::invoke(doc, 0x66, kMethod, {text(file)});
    EXPECT_TRUE((bool)com::invoke(doc, 0x28, kGet));
    EXPECT_EQ(str(com::invoke(doc, 0x3, kGet)) + L"\\" + str(com::invoke(doc, 0x0, kGet)), file);
    EXPECT_EQ(vaelmor::office::testing::checkPackage(linuxPathOf(file)), "");

    // Read back: the same text at the same positions, with the same formats.
    Document back;
    std::string error;
    ASSERT_TRUE(back.load(linuxPathOf(file), error)) << error;
    EXPECT_EQ(back.text(), content);
    long m2 = (long)content.find(L"m2\r") + 1;
    EXPECT_EQ(back.formatAt(m2).script, 2);
    long av = (long)content.find(L"Eav") + 1;
    EXPECT_EQ(back.formatAt(av).script, 1);
    EXPECT_EQ(back.formatAt(av - 1).script, 0);
    EXPECT_EQ(back.formatAt(1).fontEastAsia, L"黑体");
    EXPECT_TRUE(back.formatAt(1).bold);
    EXPECT_EQ(back.formatAt(1).size, 16);
    EXPECT_EQ(back.paragraphFormats[back.story[(size_t)back.paragraphAt(1).second - 1].paragraph].heading, 1);
    EXPECT_EQ(back.paragraphFormats[back.story[(size_t)back.paragraphAt(1).second - 1].paragraph].alignment, 1);
    EXPECT_EQ(back.paragraphFormats[back.story[0].paragraph].lineRule, 4);
    ASSERT_EQ(back.pictures.size(), 1u);
    EXPECT_EQ(back.pictures[0].altText, L"灯具照片");
    EXPECT_NEAR(back.pictures[0].width, 20, 0.01) << "40 pixels at 144 dpi";
    EXPECT_TRUE(back.page.landscape);
    ASSERT_EQ(back.tableOrder().size(), 1u);
    const TableInfo& t = back.tables.at(back.tableOrder()[0]);
    EXPECT_EQ(t.rowAlignment, 1);
    EXPECT_NEAR(t.columnWidths[2], 80, 0.05);
}

TEST_F(WordAutomation, PicturesFromAFileAndFromALibrary) {
    std::string dir = vaelmor::testing::makeTempDir();
    // The library: a document whose pictures carry their names.
    IDispatchPtr library = obj(com::invoke(docs, 0xE, kMethod));
    IDispatchPtr shapes = obj(com::invoke(library, 0x44, kGet));
    com::put(obj(com::invoke(shapes, 0x64, kMethod, {text(lampPng()), i2(0), i2(1), vtMissing})), 0x83, text(L"荧光灯"));
    com::put(obj(com::invoke(shapes, 0x64, kMethod, {text(lampPng()), i2(0), i2(1), vtMissing})), 0x83, text(L"筒灯"));
    std::wstring libraryFile = windowsPathIn(dir, L"图库.doc");
    com::invoke(library, 0x66, kMethod, {text(libraryFile)});
    com::invoke(library, 0x451, kMethod, {i2(0), i2(0), _variant_t(false)});

    IDispatchPtr target = obj(com::invoke(docs, 0xE, kMethod));
    writeContent(app, L"灯具：", 1, 10, L"宋体", false, 0, 0);
    IDispatchPtr lib = obj(com::invoke(docs, 0xF, kMethod, {text(libraryFile), vtMissing, i2(1), vtMissing, vtMissing,
                                                            vtMissing, vtMissing, vtMissing, vtMissing, vtMissing,
                                                            vtMissing, i2(1)}));
    IDispatchPtr pictures = obj(com::invoke(lib, 0x44, kGet));
    bool found = false;
    for (long i = 1; i <= (long)com::invoke(pictures, 0x1, kGet); ++i) {
        IDispatchPtr shape = obj(com::invoke(pictures, 0x0, kMethod, {i4(i)}));
        if (str(com::invoke(shape, 0x83, kGet)) != L"筒灯") continue;
        com::invoke(shape, 0xFFFF, kMethod);
        com::invoke(obj(com::invoke(app, 0x5, kGet)), 0x78, kMethod);
        com::invoke(target, 0x71, kMethod);
        IDispatchPtr sel = obj(com::invoke(app, 0x5, kGet));
        IDispatchPtr ps = obj(com::invoke(target, 0x10, kGet));
        long e = com::invoke(obj(com::invoke(obj(com::invoke(ps, 0x0, kMethod, {i4((long)com::invoke(ps, 0x2, kGet))})), 0x0, kGet)), 0x4, kGet);
        com::invoke(sel, 0x64, kMethod, {i4(e - 1), i4(e)});
        com::invoke(sel, 0x65, kMethod, {i4(0)});
        com::invoke(sel, 0x79, kMethod);
        found = true;
        break;
    }
    ASSERT_TRUE(found);
    com::invoke(lib, 0x451, kMethod, {i4(0), i4(0), _variant_t(false)});
    com::invoke(target, 0x71, kMethod);
    EXPECT_EQ((long)com::invoke(docs, 0x2, kGet), 1) << "the library was closed";
    IDispatchPtr own = obj(com::invoke(target, 0x44, kGet));
    ASSERT_EQ((long)com::invoke(own, 0x1, kGet), 1);
    EXPECT_EQ(str(com::invoke(obj(com::invoke(own, 0x0, kMethod, {i4(1)})), 0x83, kGet)), L"筒灯");
    std::wstring content = str(com::invoke(obj(com::invoke(target, 0x29, kGet)), 0x0, kGet));
    EXPECT_EQ(content, L"\r灯具：\x01\r") << "pasted at the end of the last paragraph";
    Document library2;
    std::string error;
    ASSERT_TRUE(library2.load(linuxPathOf(libraryFile), error));
    EXPECT_EQ(library2.pictures.size(), 2u) << "the library itself is unchanged";
}

TEST_F(WordAutomation, BadFilesAndBadValuesFailCleanly) {
    std::string dir = vaelmor::testing::makeTempDir();
    vaelmor::testing::writeFile(dir + "notes.doc", "plain text, not a document");
    for (const wchar_t* name : {L"missing.doc", L"notes.doc"}) {
        std::wstring file = windowsPathIn(dir, name);
        try {
            com::invoke(docs, 0xF, kMethod, {text(file)});
            FAIL() << "opened " << vaelmor::wideToUtf8(name);
        } catch (const _com_error& e) {
            EXPECT_NE(std::wstring((const wchar_t*)e.Description()).find(file), std::wstring::npos);
        }
    }
    EXPECT_EQ((long)com::invoke(docs, 0x2, kGet), 0);
    EXPECT_EQ(vaelmor::testing::readFile(dir + "notes.doc"), "plain text, not a document");
    EXPECT_THROW(com::invoke(app, 0x3, kGet), _com_error) << "no active document";
    IDispatchPtr doc = obj(com::invoke(docs, 0xE, kMethod));
    IDispatchPtr range = obj(com::invoke(doc, 0x29, kGet));
    EXPECT_THROW(com::put(obj(com::invoke(range, 0x5, kGet)), 0x8D, r4(0.0001f)), _com_error);
    EXPECT_THROW(com::invoke(doc, 0x7D0, kMethod, {i4(0), i4(99)}), _com_error);
    EXPECT_THROW(com::invoke(obj(com::invoke(doc, 0x44, kGet)), 0x64, kMethod,
                             {text(windowsPathIn(dir, L"notes.doc"))}),
                 _com_error)
        << "a file that is no picture";
    EXPECT_THROW(com::invoke(doc, 0x66, kMethod, {text(windowsPathIn(dir + "nowhere", L"x.doc"))}), _com_error);
}

TEST(WordRelease, VisibleUnsavedDocumentIsKeptInTheOutputFolder) {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    std::string output = std::getenv("VAELMOR_OUTPUT");
    {
        IDispatchPtr app(L"Word.Application");
        com::put(app, 0x17, _variant_t(true));
        IDispatchPtr doc = obj(com::invoke(obj(com::invoke(app, 0x6, kGet)), 0xE, kMethod));
        com::put(obj(com::invoke(doc, 0x29, kGet)), 0x0, text(L"尚未保存的计算书"));
        doc = nullptr;
        ::testing::internal::CaptureStdout();
        app = nullptr;
        std::string printed = ::testing::internal::GetCapturedStdout();
        std::string file = output + "/" + vaelmor::gbkToUtf8("文档1.docx");
        ASSERT_TRUE(vaelmor::testing::fileExists(file)) << printed;
        EXPECT_NE(printed.find(file), std::string::npos);
        Document back;
        std::string error;
        ASSERT_TRUE(back.load(file, error)) << error;
        EXPECT_EQ(back.text(), L"尚未保存的计算书\r");
        std::remove(file.c_str());
    }
    {
        // Quit without saving drops the work, as asked.
        IDispatchPtr app(L"Word.Application");
        com::put(app, 0x17, _variant_t(true));
        IDispatchPtr doc = obj(com::invoke(obj(com::invoke(app, 0x6, kGet)), 0xE, kMethod));
        com::put(obj(com::invoke(doc, 0x29, kGet)), 0x0, text(L"丢弃"));
        com::invoke(app, 0x451, kMethod, {i2(0), vtMissing, vtMissing});
        doc = nullptr;
        app = nullptr;
        EXPECT_FALSE(vaelmor::testing::fileExists(output + "/" + vaelmor::gbkToUtf8("文档1.docx")));
    }
    CoUninitialize();
}

TEST_F(WordAutomation, ByNameAsTheDispatchDriverCalls) {
    IDispatchPtr doc = obj(com::call(obj(com::get(app, L"Documents")), L"Add"));
    com::put(obj(com::get(doc, L"Content")), L"Text", text(L"第一段\n第二段"));
    IDispatchPtr paragraphs = obj(com::get(doc, L"paragraphs"));
    EXPECT_EQ((long)com::get(paragraphs, L"Count"), 2);
    IDispatchPtr second = obj(com::get(obj(com::call(paragraphs, L"Item", {i4(2)})), L"Range"));
    EXPECT_EQ(str(com::get(second, L"Text")), L"第二段\r");
    EXPECT_EQ((long)com::get(second, L"Start"), 4);
    com::put(obj(com::get(second, L"Font")), L"Superscript", i4(1));
    EXPECT_EQ((long)com::get(obj(com::get(second, L"Font")), L"Superscript"), -1);
    EXPECT_EQ((long)com::get(obj(com::get(obj(com::get(doc, L"Content")), L"Font")), L"Superscript"), 9999999)
        << "mixed text shows no one value";
    EXPECT_EQ(com::dispatchIdOf(doc, L"Range"), 0x7D0) << "names lead to the dispatch ids the callers use";
}
