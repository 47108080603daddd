// KPText: texts fitted into table cells (sizes, places, the English from
// the word list), the text placed at a point, and the Chinese test; the
// word list read once while its file stays as it was.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DbBlockTableRecord.h"
#include "DbLayerTableRecord.h"
#include "DbText.h"
#include "DbTextStyleTableRecord.h"
#include "KPTable.h"
#include "KPText.h"
#include "acadutil_fixture.h"
#include "acadutil_words.h"
#include "scribe/words/CWordsLt.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using acadutiltest::HostSession;
using vaelmor::testing::makeTempDir;

namespace {

struct Drawn {
    std::string text;
    double height = 0, widthFactor = 0, rotation = 0;
    AcDb::TextHorzMode mode = AcDb::kTextLeft;
    AcGePoint3d position, alignment;
    std::string layer, style;
    int colour = -1;
};

std::string nameOf(AcDbObjectId id) {
    AcDbSymbolTableRecord* record = nullptr;
    if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return "";
    std::string name = acdbGetName(record);
    acdbClose(record);
    return name;
}

// The texts of a block (model space by default), in order.
std::vector<Drawn> texts(AcDbDatabase* db, AcDbObjectId blockId = AcDbObjectId()) {
    std::vector<Drawn> out;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, blockId.isNull() ? db->getModelSpaceId() : blockId, AcDb::kForRead) != Acad::eOk)
        return out;
    for (OdDbObjectIteratorPtr it = space->newIterator(true, true); !it->done(); it->step()) {
        OdDbObjectPtr object = it->objectId().openObject();
        AcDbText* t = AcDbText::cast(object.get()).get();
        if (!t) continue;
        Drawn d;
        d.text = t->textString().toNarrow();
        d.height = t->height();
        d.widthFactor = t->widthFactor();
        d.rotation = t->rotation();
        d.mode = t->horizontalMode();
        d.position = t->position();
        d.alignment = t->alignmentPoint();
        d.colour = t->colorIndex();
        d.layer = nameOf(t->layerId());
        d.style = nameOf(t->textStyle());
        out.push_back(d);
    }
    acdbClose(space);
    return out;
}

AcDbExtents box(double x0, double y0, double x1, double y1) {
    return AcDbExtents(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}

bool near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

// A word file of the pairs.
std::string wordFile(const std::vector<std::pair<const char*, const char*>>& pairs, const std::string& file) {
    CWordsLt list;
    for (const auto& [chinese, english] : pairs) list.SetWord(chinese, english);
    const std::string win = vaelmor::toWindowsPath(file);
    EXPECT_EQ(list.SaveFile(win.c_str()), 1);
    return win;
}

// The word list the cells use while the holder lives.
struct WordsFile : acadutiltest::CommonRegValue {
    explicit WordsFile(const std::string& win) : CommonRegValue("KPWORDSFILE", "C:\\kpWords.wds", win) {}
};

}  // namespace

TEST(KPText, IfHasChinese) {
    EXPECT_EQ(KPText::IfHasChinese("ABC 12"), 0);
    EXPECT_EQ(KPText::IfHasChinese(""), 0);
    EXPECT_EQ(KPText::IfHasChinese("A照明"), 1);
    EXPECT_EQ(KPText::IfHasChinese("\x80"), 1);
}

TEST_F(HostSession, TextFittedIntoACell) {
    AcDbObjectId id;
    // 40 x 10, two characters at 6 and 0.75: the cell is 8 high, the cap is
    // 6, and 4 x 6 x 0.75 = 18 fits.
    EXPECT_EQ(KPText::CreateTextInGrid(id, box(0, 0, 40, 10), "照明", 6, 0.75, 1, 0, 1, 0, nullptr), Acad::eOk);
    EXPECT_FALSE(id.isNull());
    // 12 bytes in 20 x 8 at 5 and 1: the height starts at the cap 4.5, the
    // factor falls to 0.5, then the height by tenths to 4.5 x 0.9^3.
    EXPECT_EQ(KPText::CreateTextInGrid(id, box(100, 0, 120, 8), "照明配电箱柜", 5, 1, 1, 0, 0, 0, nullptr),
              Acad::eOk);
    // Far too long: 0.5 and 2.5 at the least, even though it overflows.
    EXPECT_EQ(KPText::CreateTextInGrid(id, box(200, 0, 210, 8), "照明配电箱柜照明配电箱柜", 5, 1, 1, 0, 2, 0,
                                       nullptr),
              Acad::eOk);
    // A cell 2 high is not narrowed: the cap is 1.5.
    EXPECT_EQ(KPText::CreateTextInGrid(id, box(300, 0, 340, 2), "AB", 6, 1, 1, 0, 0, 0, nullptr), Acad::eOk);

    const std::vector<Drawn> t = texts(db);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].height, 6.0);
    EXPECT_EQ(t[0].widthFactor, 0.75);
    EXPECT_EQ(t[0].mode, AcDb::kTextCenter);
    EXPECT_TRUE(near(t[0].alignment, AcGePoint3d(20, 2, 0)));
    EXPECT_EQ(t[0].layer, "文字层");
    EXPECT_EQ(t[0].style, "HZ");
    EXPECT_EQ(t[0].colour, 256);

    EXPECT_NEAR(t[1].height, 3.2805, 1e-9);
    EXPECT_EQ(t[1].widthFactor, 0.5);
    EXPECT_LE(12 * t[1].height * t[1].widthFactor, 20.0);
    EXPECT_EQ(t[1].mode, AcDb::kTextLeft);
    EXPECT_TRUE(near(t[1].position, AcGePoint3d(101, 1 + (6 - t[1].height) / 2, 0)));

    EXPECT_EQ(t[2].height, 2.5);
    EXPECT_EQ(t[2].widthFactor, 0.5);
    EXPECT_EQ(t[2].mode, AcDb::kTextRight);
    EXPECT_TRUE(near(t[2].alignment, AcGePoint3d(209, 1 + (6 - 2.5) / 2, 0)));

    EXPECT_EQ(t[3].height, 1.5);
    EXPECT_TRUE(near(t[3].position, AcGePoint3d(301, (2 - 1.5) / 2, 0)));

    // A layer of colour 3 for the cell texts.
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(acdbGetLayerTable(db, layers, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbTableGetAt(layers, "文字层", layer, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->colorIndex(), 3);
    acdbClose(layer);
    acdbClose(layers);
}

TEST_F(HostSession, TextTurnedAQuarterFitsAlongTheHeight) {
    AcDbObjectId id;
    const double quarter = 1.5707963267948966;
    // 10 wide, 42 high: 40 along the text, 8 across it.
    KPText::CreateTextInGrid(id, box(0, 0, 10, 42), "照明", 30, 1, 1, 0, 0, quarter, nullptr);
    KPText::CreateTextInGrid(id, box(20, 0, 30, 42), "照明", 30, 1, 1, 0, 1, quarter, nullptr);
    KPText::CreateTextInGrid(id, box(40, 0, 50, 42), "照明", 30, 1, 1, 0, 2, quarter, nullptr);
    const std::vector<Drawn> t = texts(db);
    ASSERT_EQ(t.size(), 3u);
    // The cap is 0.75 of the narrowed height (30), and 4 x 30 > 40, so the
    // factor falls to 0.5 and the height to 30 x 0.9^4 (4 x 19.683 x 0.5 < 40).
    EXPECT_NEAR(t[0].height, 30 * 0.9 * 0.9 * 0.9 * 0.9, 1e-9);
    EXPECT_EQ(t[0].rotation, quarter);
    const double h1 = t[0].height;
    EXPECT_TRUE(near(t[0].position, AcGePoint3d((10 + h1) / 2, 2, 0)));
    EXPECT_TRUE(near(t[1].alignment, AcGePoint3d(20 + (10 - h1) / 2 + 3, 21, 0)));
    EXPECT_TRUE(near(t[2].alignment, AcGePoint3d(40 + (10 + h1) / 2, 40, 0)));
}

TEST_F(HostSession, TextInEnglishFromTheWordList) {
    const std::string folder = makeTempDir("words");
    WordsFile words(
        wordFile({{"照明", "lighting"}, {"配电 箱", "distribution box"}, {"插座", "socket"}}, folder + "kpWords.wds"));
    AcDbObjectId id;
    // English only: looked up, blanks ignored on both sides.
    KPText::CreateTextInGrid(id, box(0, 0, 80, 10), "照明", 6, 1, 0, 0, 0, 0, nullptr);
    KPText::CreateTextInGrid(id, box(0, 20, 80, 30), "配电箱", 6, 1, 12002, 0, 0, 0, nullptr);
    KPText::CreateTextInGrid(id, box(0, 40, 80, 50), "插 座", 6, 1, 0, 0, 0, 0, nullptr);
    // A text without Chinese is drawn as it is; one the list lacks is empty.
    KPText::CreateTextInGrid(id, box(0, 60, 80, 70), "LAMP-1", 6, 1, 0, 0, 0, 0, nullptr);
    KPText::CreateTextInGrid(id, box(0, 80, 80, 90), "开关", 6, 1, 0, 0, 0, 0, nullptr);
    std::vector<Drawn> t = texts(db);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].text, "lighting");
    EXPECT_EQ(t[1].text, "distribution box");
    EXPECT_EQ(t[2].text, "socket");
    EXPECT_EQ(t[3].text, "LAMP-1");
    EXPECT_EQ(t[4].text, "");
}

TEST_F(HostSession, TextInBothLanguages) {
    const std::string folder = makeTempDir("words");
    WordsFile words(wordFile({{"照明", "lighting"}}, folder + "kpWords.wds"));
    AcDbObjectId id;
    // A 16 high cell (14 once narrowed): each line capped at 0.375 x 14.
    EXPECT_EQ(KPText::CreateTextInGrid(id, box(0, 0, 60, 16), "照明", 6, 1, 2, 0, 1, 0, nullptr), Acad::eOk);
    // No Chinese: one line, placed as a single one.
    EXPECT_EQ(KPText::CreateTextInGrid(id, box(100, 0, 160, 16), "AB", 6, 1, 12003, 0, 1, 0, nullptr), Acad::eOk);
    // Not in the list: no second line, but the first is an upper one.
    EXPECT_EQ(KPText::CreateTextInGrid(id, box(200, 0, 260, 16), "开关", 6, 1, 2, 0, 1, 0, nullptr), Acad::eOk);
    const std::vector<Drawn> t = texts(db);
    ASSERT_EQ(t.size(), 4u);
    const double cap = 0.375 * 14;
    EXPECT_EQ(t[0].text, "照明");
    EXPECT_EQ(t[0].height, cap);
    EXPECT_TRUE(near(t[0].alignment, AcGePoint3d(30, 1 + 0.75 * 14 - cap / 2, 0)));
    EXPECT_EQ(t[1].text, "lighting");
    // 8 x 5.25 x 1 = 42 fits in 60.
    EXPECT_EQ(t[1].height, cap);
    EXPECT_TRUE(near(t[1].alignment, AcGePoint3d(30, 1 + 0.25 * 14 - cap / 2, 0)));
    EXPECT_EQ(t[2].text, "AB");
    EXPECT_TRUE(near(t[2].alignment, AcGePoint3d(130, 1 + (14 - cap) / 2, 0)));
    EXPECT_EQ(t[3].text, "开关");
    EXPECT_TRUE(near(t[3].alignment, AcGePoint3d(230, 1 + 0.75 * 14 - cap / 2, 0)));
}

TEST_F(HostSession, TextInAnotherLanguageOrAnEmptyCell) {
    AcDbObjectId id = db->getModelSpaceId();
    EXPECT_EQ(KPText::CreateTextInGrid(id, box(0, 0, 40, 10), "照明", 6, 1, 5, 0, 1, 0, nullptr), Acad::eOk);
    EXPECT_EQ((int)KPText::CreateTextInGrid(id, box(5, 5, 5, 5), "照明", 6, 1, 1, 0, 1, 0, nullptr), 30);
    EXPECT_TRUE(texts(db).empty());
    // Into a block definition as owner.
    AcDbObjectId blockId = acadutiltest::addBlock(db, "CELLS", {});
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(KPText::CreateTextInGrid(id, box(0, 0, 40, 10), "照明", 6, 1, 1, 0, 1, 0, block), Acad::eOk);
    acdbClose(block);
    EXPECT_EQ(acadutiltest::kindsOf(blockId), (std::vector<std::string>{"AcDbText"}));
    EXPECT_TRUE(texts(db).empty());
}

TEST_F(HostSession, TextPlacedAtAPoint) {
    AcDbObjectId id = db->getModelSpaceId();
    EXPECT_EQ(KPText::DisplayTextMid(id, "", AcDb::kTextCenter, AcGePoint3d(1, 2, 0), 3, 1, nullptr, "0", "HZ"),
              Acad::eInvalidInput);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(KPText::DisplayTextMid(id, "A", AcDb::kTextCenter, AcGePoint3d(1, 2, 0), 0.5, 1, nullptr, "0", "HZ"),
              Acad::eInvalidInput);
    EXPECT_EQ(KPText::DisplayTextMid(id, "A", AcDb::kTextCenter, AcGePoint3d(1, 2, 0), 3, 0.05, nullptr, "0", "HZ"),
              Acad::eInvalidInput);
    EXPECT_TRUE(texts(db).empty());

    AcDbObjectId styleId;
    KPTable::CreateTextStyle(styleId, "HZ");
    KPTable::CreateLayer("标注", 2);
    EXPECT_EQ(KPText::DisplayTextMid(id, "回路1", AcDb::kTextCenter, AcGePoint3d(10, 20, 0), 3.5, 0.8, nullptr,
                                     "标注", "HZ"),
              Acad::eOk);
    EXPECT_FALSE(id.isNull());
    // A style the drawing lacks: the current one stays.
    EXPECT_EQ(KPText::DisplayTextMid(id, "B", AcDb::kTextLeft, AcGePoint3d(0, 0, 0), 2, 1, nullptr, "0", "无此"),
              Acad::eOk);
    const std::vector<Drawn> t = texts(db);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "回路1");
    EXPECT_EQ(t[0].mode, AcDb::kTextCenter);
    EXPECT_TRUE(near(t[0].alignment, AcGePoint3d(10, 20, 0)));
    EXPECT_EQ(t[0].height, 3.5);
    EXPECT_EQ(t[0].widthFactor, 0.8);
    EXPECT_EQ(t[0].layer, "标注");
    EXPECT_EQ(t[0].style, "HZ");
    EXPECT_EQ(t[0].colour, 256);
    EXPECT_EQ(t[1].style, "Standard");
    EXPECT_TRUE(near(t[1].position, AcGePoint3d(0, 0, 0)));
}

TEST_F(HostSession, WordListReadOnceWhileItsFileStays) {
    const std::string folder = makeTempDir("words");
    const std::string file = folder + "kpWords.wds";
    WordsFile words(wordFile({{"照明", "lighting"}}, file));
    AcDbObjectId id;
    const long before = acadutil::wordListReads();
    for (int i = 0; i < 20; ++i)
        KPText::CreateTextInGrid(id, box(0, 10.0 * i, 80, 10.0 * i + 10), "照明", 6, 1, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(acadutil::wordListReads() - before, 1);
    // The file changed (another size): read again, with the new English.
    wordFile({{"照明", "lights"}, {"插座", "socket"}}, file);
    KPText::CreateTextInGrid(id, box(0, 300, 80, 310), "照明", 6, 1, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(acadutil::wordListReads() - before, 2);
    // Gone: an empty list, and no read.
    std::filesystem::remove(file);
    KPText::CreateTextInGrid(id, box(0, 400, 80, 410), "照明", 6, 1, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(acadutil::wordListReads() - before, 2);
    const std::vector<Drawn> t = texts(db);
    ASSERT_EQ(t.size(), 22u);
    EXPECT_EQ(t[19].text, "lighting");
    EXPECT_EQ(t[20].text, "lights");
    EXPECT_EQ(t[21].text, "");
}
