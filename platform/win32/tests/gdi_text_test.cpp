// Texts: where the alignment puts them (by the box of the ink they leave),
// escapement, the one metric model behind extents and metrics, and DrawText's
// layout in a box. Texts are GBK, as the suite passes them.
#include <cstring>
#include <string>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

HFONT songti(int height, int escapement = 0) {
    return CreateFont(height, 0, escapement, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_TT_PRECIS, 0,
                      PROOF_QUALITY, 0, "宋体");
}

void textOut(HDC dc, int x, int y, const std::string& s) { TextOut(dc, x, y, s.c_str(), (int)s.size()); }

}  // namespace

TEST(GdiText, AlignmentPlacesTheInk) {
    struct Case { UINT align; int leftMin, leftMax, topMin, topMax, bottomMin, bottomMax; };
    // "照明" at (100, 50) in a 20-pixel font: 40 pixels wide, ascent 17.
    const Case cases[] = {
        {TA_CENTER | TA_BASELINE, 78, 84, 31, 40, 47, 54},
        {TA_LEFT | TA_TOP, 98, 104, 48, 58, 64, 71},
        {TA_RIGHT | TA_BOTTOM, 58, 64, 28, 38, 44, 51},
    };
    for (const Case& c : cases) {
        Picture p(200, 100);
        Selected font(p.dc(), songti(-20));
        SetBkMode(p.dc(), TRANSPARENT);
        SetTextAlign(p.dc(), c.align);
        textOut(p.dc(), 100, 50, "照明");
        RECT ink = p.inkBox();
        EXPECT_GE(ink.left, c.leftMin) << c.align;
        EXPECT_LE(ink.left, c.leftMax) << c.align;
        EXPECT_GE(ink.top, c.topMin) << c.align;
        EXPECT_LE(ink.top, c.topMax) << c.align;
        EXPECT_GE(ink.bottom, c.bottomMin) << c.align;
        EXPECT_LE(ink.bottom, c.bottomMax) << c.align;
        if ((c.align & TA_CENTER) == TA_CENTER) {
            EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 2.5);
        }
    }
}

TEST(GdiText, EscapementTurnsTheTextCounterClockwise) {
    Picture p(100, 100);
    Selected font(p.dc(), songti(-16, 900));
    SetBkMode(p.dc(), TRANSPARENT);
    SetTextAlign(p.dc(), TA_LEFT | TA_BASELINE);
    textOut(p.dc(), 50, 80, "照明系统");
    RECT ink = p.inkBox();
    // Straight up from the reference point: 64 pixels tall, one character wide.
    EXPECT_GT(ink.bottom - ink.top, 55);
    EXPECT_LT(ink.right - ink.left, 20);
    EXPECT_LE(ink.bottom, 81);
    EXPECT_LT(ink.left, 50);
}

TEST(GdiText, UserDefinedCharactersShowAsBlanksOfTheirWidth) {
    Picture p(200, 40);
    Selected font(p.dc(), songti(-16));
    SetBkMode(p.dc(), TRANSPARENT);
    // A3A0 (the wide blank of the material tables' tips), AAA1, F8A1, A140.
    const std::string blanks = "\xA3\xA0\xAA\xA1\xF8\xA1\xA1\x40";
    textOut(p.dc(), 10, 10, blanks);
    RECT ink = p.inkBox();
    EXPECT_EQ(ink.right - ink.left, 0);
    SIZE extent{};
    GetTextExtentPoint32(p.dc(), blanks.c_str(), (int)blanks.size(), &extent);
    EXPECT_EQ(extent.cx, 4 * 16);
    // Around them the text goes on where it would after four characters.
    textOut(p.dc(), 10, 10, "\xA3\xA0\xA3\xA0\xD5\xD5");   // two blanks and 照
    ink = p.inkBox();
    EXPECT_GE(ink.left, 10 + 2 * 16 - 2);
    // A full-width exclamation mark (A3A1) next to the blank is drawn.
    Picture q(100, 40);
    Selected other(q.dc(), songti(-16));
    SetBkMode(q.dc(), TRANSPARENT);
    textOut(q.dc(), 10, 10, "\xA3\xA1");
    EXPECT_GT(q.inkBox().right - q.inkBox().left, 0);
}

TEST(GdiText, OpaqueBackgroundFillsTheCell) {
    Picture p(100, 40);
    Selected font(p.dc(), songti(-12));
    SetBkColor(p.dc(), kYellow);
    textOut(p.dc(), 10, 10, "ab");
    // Two single-byte cells: 12 x 12 pixels from the reference point.
    EXPECT_EQ(p.at(10, 10), kYellow);
    EXPECT_EQ(p.at(21, 21), kYellow);
    EXPECT_EQ(p.at(22, 10), kWhite);
    EXPECT_EQ(p.at(10, 22), kWhite);
    // FillSolidRect as MFC does it: an empty opaque ExtTextOut.
    RECT r{50, 5, 60, 15};
    SetBkColor(p.dc(), kBlue);
    ExtTextOut(p.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    EXPECT_EQ(p.at(50, 5), kBlue);
    EXPECT_EQ(p.at(59, 14), kBlue);
    EXPECT_EQ(p.at(60, 14), kWhite);
}

TEST(GdiText, ExtentsAndMetricsFollowTheSystemFontModel) {
    Picture p(10, 10);
    Selected font(p.dc(), songti(-12));
    struct Case { const char* text; int width; };
    const Case cases[] = {{"", 0}, {"a", 6}, {"照明", 24}, {"照明 A1", 42}, {"Vaelmor软件", 66}};
    for (const Case& c : cases) {
        SIZE sz{-1, -1};
        ASSERT_TRUE(GetTextExtentPoint32(p.dc(), c.text, (int)std::strlen(c.text), &sz));
        EXPECT_EQ(sz.cx, c.width) << c.text;
        EXPECT_EQ(sz.cy, 12) << c.text;
    }
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(p.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 12);
    EXPECT_EQ(tm.tmAscent, 10);
    EXPECT_EQ(tm.tmDescent, 2);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    EXPECT_EQ(tm.tmMaxCharWidth, 12);
    EXPECT_EQ(tm.tmCharSet, GB2312_CHARSET);

    // A positive height is the cell height, the same in this model; the
    // stock GUI font is 宋体 of 12 pixels.
    Selected cell(p.dc(), songti(16));
    GetTextMetrics(p.dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 16);
    SelectObject(p.dc(), GetStockObject(DEFAULT_GUI_FONT));
    GetTextMetrics(p.dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 12);
    char face[LF_FACESIZE];
    GetTextFace(p.dc(), sizeof face, face);
    EXPECT_STREQ(face, "宋体");

    int fit = -1;
    int ends[4];
    SIZE sz;
    GetTextExtentExPoint(p.dc(), "a照b", 4, 18, &fit, ends, &sz);
    EXPECT_EQ(fit, 3);  // "a照" fits in 18
    EXPECT_EQ(ends[2], 18);
    GetTextExtentExPoint(p.dc(), "a照b", 4, 17, &fit, ends, &sz);
    EXPECT_EQ(fit, 1);  // and not in 17: half a character never fits
}

TEST(GdiDrawText, MeasuresAndBreaksLines) {
    Picture p(10, 10);
    Selected font(p.dc(), songti(-12));
    struct Case { const char* text; UINT format; int width; LONG right, bottom; int height; };
    const Case cases[] = {
        {"照明系统", DT_SINGLELINE | DT_CALCRECT, 200, 48, 12, 12},
        {"照明系统照明系统", DT_WORDBREAK | DT_CALCRECT, 50, 48, 24, 24},       // four characters a line
        {"ab cd ef", DT_WORDBREAK | DT_CALCRECT, 40, 30, 24, 24},              // "ab cd" / "ef"
        {"one\r\ntwo", DT_CALCRECT, 200, 18, 24, 24},
        {"&File", DT_SINGLELINE | DT_CALCRECT, 200, 24, 12, 12},                // the prefix takes no room
        {"&&", DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX, 200, 12, 12, 12},
    };
    for (const Case& c : cases) {
        RECT r{0, 0, c.width, 0};
        EXPECT_EQ(DrawText(p.dc(), c.text, -1, &r, c.format), c.height) << c.text;
        EXPECT_EQ(r.right, c.right) << c.text;
        EXPECT_EQ(r.bottom, c.bottom) << c.text;
    }
}

TEST(GdiDrawText, CentresAndCutsWithAnEllipsis) {
    Picture p(200, 60);
    Selected font(p.dc(), songti(-12));
    SetBkMode(p.dc(), TRANSPARENT);
    RECT r{0, 0, 200, 60};
    int h = DrawText(p.dc(), "照明", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(h, 24 + 12);  // the offset from the top to the bottom of the text
    RECT ink = p.inkBox();
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 2.5);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 3);

    // Cut to fit, and clipped to the box.
    Picture q(200, 20);
    Selected font2(q.dc(), songti(-12));
    SetBkMode(q.dc(), TRANSPARENT);
    RECT box{0, 0, 40, 20};
    DrawText(q.dc(), "照明系统设计", -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(q.inkBox().right, 40);
    RECT calc{0, 0, 40, 20};
    DrawText(q.dc(), "照明系统设计", -1, &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(calc.right, 30);  // "照" and "..."

    // A path keeps its last name whole: "誠" ends in the byte 5C, which is
    // no separator, so the name kept is "\誠" and the cut is "C:...\誠".
    RECT path{0, 0, 50, 20};
    DrawText(q.dc(), "C:\\设计图纸\\誠", -1, &path, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(path.right, 48);
}
