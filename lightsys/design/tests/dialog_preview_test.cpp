// The design dialog's box preview and scheme gallery, read from the
// pixels of the preview frame: the rows of a horizontal style at their
// heights, the columns of a vertical one, blocks drawn or replaced by a
// line, the red marker only for boxes of two circuits or more, the guide
// lines of a box without circuits, an empty frame without a style; the
// gallery without the component blocks of its library; and a picture of
// the dialog showing the shipped scheme with the shipped symbols.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "design_commands.h"
#include "dialog_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "scheme_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;
using dialogtest::SchemeCircuit;

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

std::string picturePath(const std::string& name) {
    const char* dir = std::getenv("VAELMOR_PNG_DIR");
    return (dir && *dir ? std::string(dir) + "/" : vaelmor::testing::makeTempDir("pictures")) + name;
}

std::vector<SchemeCircuit> circuits(int n) {
    std::vector<SchemeCircuit> out;
    for (int i = 1; i <= n; ++i) out.push_back({"WL" + std::to_string(i)});
    return out;
}

}  // namespace

class BoxPreviewTest : public DesignDialogTest {
protected:
    void SetUp() override {
        DesignDialogTest::SetUp();
        // The shipped symbols, so that a drawn block differs from a line.
        std::filesystem::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/Lib/LTSys.dxf", tree.lib + "LTSys.dxf",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void openWith(const std::vector<std::pair<std::string, std::string>>& schemes) {
        for (const auto& [name, record] : schemes) writeText("LumqModel/" + name + ".txt", record);
        command(Lumq_Hzxt);
        ASSERT_NE(dialog(), nullptr) << printed();
    }
    void load(const std::string& scheme) { ASSERT_TRUE(act("select 1000 " + scheme)); }
    // The preview frame made 100 pixels high (area 5 to 95), then drawn
    // without a marker.
    void drawIn100Pixels() {
        CWnd* frame = dialog()->GetDlgItem(IDC_PREVIEW);
        CRect rect;
        frame->GetWindowRect(&rect);
        frame->SetWindowPos(nullptr, 0, 0, rect.Width(), 100, SWP_NOMOVE | SWP_NOZORDER);
        dialog()->m_previewPoints.RemoveAll();
        dialog()->DrawSchemePreview();
        ASSERT_EQ(T(), 5);
        ASSERT_EQ(B(), 95);
    }
    COLORREF pixel(int x, int y) const {
        CWnd* frame = dialog()->GetDlgItem(IDC_PREVIEW);
        CDC* dc = frame->GetDC();
        COLORREF c = dc->GetPixel(x, y) & 0xFFFFFF;
        frame->ReleaseDC(dc);
        return c;
    }
    // Pixels of a colour inside the drawing area.
    int count(COLORREF colour, int x0, int y0, int x1, int y1) const {
        CWnd* frame = dialog()->GetDlgItem(IDC_PREVIEW);
        CDC* dc = frame->GetDC();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += (dc->GetPixel(x, y) & 0xFFFFFF) == colour;
        frame->ReleaseDC(dc);
        return n;
    }
    int inArea(COLORREF colour) const { return count(colour, L(), T(), R(), B()); }
    int L() const { return dialog()->m_rcPreviewArea[0]; }
    int R() const { return dialog()->m_rcPreviewArea[1]; }
    int T() const { return dialog()->m_rcPreviewArea[2]; }
    int B() const { return dialog()->m_rcPreviewArea[3]; }
};

TEST_F(BoxPreviewTest, AHorizontalStyleDrawsTheCircuitsAsRowsRightOfTheBus) {
    std::vector<SchemeCircuit> four = circuits(4);
    four[2].blocks = {"LHA1", "LHF1"};   // two components only: left out
    four[3].blocks = {"LHZ9", "LHF1", "LHF1"};  // no such block: a line
    openWith({{"四回路", dialogtest::schemeRecord("四回路", four)}});
    load("四回路");
    drawIn100Pixels();
    const int W = R() - L(), w1 = 2 * W / 3, q = w1 / 9, p = 2 * w1 / 9, x0 = W / 3 + 10;
    // Hh = 90 and the row height 22: the rows at 16, 38, 60 and 82.
    const int rows[4] = {16, 38, 60, 82};
    for (int i = 0; i < 4; ++i) {
        const COLORREF lead = i == 2 ? kBlack : kWhite;
        EXPECT_EQ(pixel(x0 + q / 2, rows[i]), lead) << "row " << i;
        EXPECT_EQ(pixel(x0 + q / 2, rows[i] - 3), kBlack) << "row " << i;
        EXPECT_EQ(pixel(x0 + q / 2, rows[i] + 3), kBlack) << "row " << i;
        // The last lead before component 3, just left of it.
        EXPECT_EQ(pixel(x0 + 3 * q + 2 * p - 1, rows[i]), lead) << "row " << i;
    }
    // The bus from top to bottom.
    EXPECT_EQ(pixel(L() + W / 3 + 5, T() + 1), kWhite);
    EXPECT_EQ(pixel(L() + W / 3 + 5, B() - 1), kWhite);
    // The breaker of row 1 is drawn with its slanted blade; the missing
    // block of row 4 is a straight piece of line.
    const int first = x0 + q;
    EXPECT_GT(count(kWhite, first, rows[0] - 8, first + p, rows[0] - 1), 0);
    EXPECT_EQ(count(kWhite, first, rows[3] - 8, first + p, rows[3] - 1), 0);
    EXPECT_EQ(count(kWhite, first, rows[3], first + p, rows[3] + 1), p);
    // The incoming line from the left at mid-height.
    const int c = (W / 3) / 6;
    EXPECT_EQ(pixel(L() + c / 2, (int)(0.5 * 90 + 4)), kWhite);
}

TEST_F(BoxPreviewTest, AVerticalStyleDrawsTheCircuitsAsColumnsUnderTheBus) {
    openWith({{"竖排", dialogtest::schemeRecord("竖排", circuits(3), "竖排标注")}});
    load("竖排");
    ASSERT_TRUE(act("select 1013 竖排标注"));
    ASSERT_EQ(lightsysGlobals.designBox.style.drawDirection, 0);
    // The whole window painted again, as after any cover is taken away: a
    // grid that painted itself while the scheme loaded lies under the
    // dialog's own painting in the window layer's picture.
    dialog()->Invalidate();
    std::string png = picturePath("design-dialog-vertical.png");
    ASSERT_TRUE(ui::renderPng(dialog()->GetSafeHwnd(), png));
    printf("the dialog: %s\n", png.c_str());
    drawIn100Pixels();
    const int W = R() - L(), Hh = B() - T(), w = W / 3, h1 = 2 * Hh / 3, q = h1 / 9;
    const int bus = Hh / 3 + 15;
    EXPECT_EQ(pixel(L() + 1, bus), kWhite);
    EXPECT_EQ(pixel(R() - 1, bus), kWhite);
    for (int i = 0; i < 3; ++i) {
        const int x = (int)(L() + i * w + 0.5 * w);
        EXPECT_EQ(pixel(x, bus + q / 2), kWhite) << "column " << i;
        EXPECT_EQ(pixel(x - 3, bus + q / 2), kBlack) << "column " << i;
    }
    // The incoming line comes down from the top at mid-width.
    EXPECT_EQ(pixel((int)(0.5 * W + 4), T() + 1), kWhite);
}

TEST_F(BoxPreviewTest, TheMarkerNeedsTwoCircuitsAndAnEmptyBoxShowsTheGuides) {
    openWith({{"一回路", dialogtest::schemeRecord("一回路", circuits(1))},
              {"两回路", dialogtest::schemeRecord("两回路", circuits(2))},
              {"空箱", dialogtest::schemeRecord("空箱", {})}});
    KpDlgLumqEHzxt* d = dialog();
    // One circuit: a marker left from before is not drawn.
    load("一回路");
    drawIn100Pixels();
    d->m_previewPoints.RemoveAll();
    d->m_previewPoints.Add(CPoint(L() + 10, B() - 10));
    d->m_previewPoints.Add(CPoint(R() - 10, T() + 10));
    d->DrawSchemePreview();
    EXPECT_EQ(inArea(kRed), 0);
    // Two: the chosen circuit's band is framed in red.
    load("两回路");
    d->m_nEditRow = 2;
    d->UpdateCircuitMarker();
    d->DrawSchemePreview();
    EXPECT_GT(inArea(kRed), 0);
    EXPECT_EQ(count(kRed, L(), T(), R(), T() + (B() - T()) / 2 - 1), 0);

    // No circuits: the two guide lines, at mid-height and a third across.
    load("空箱");
    d->m_previewPoints.RemoveAll();
    d->DrawSchemePreview();
    const int W = R() - L(), Hh = B() - T();
    EXPECT_EQ(count(kWhite, L(), T() + Hh / 2, R(), T() + Hh / 2 + 1), W);
    EXPECT_EQ(count(kWhite, L() + W / 3, T(), L() + W / 3 + 1, B()), Hh);
    EXPECT_EQ(inArea(kWhite), W + Hh - 1);
}

TEST_F(BoxPreviewTest, WithoutAStyleTheFrameStaysBlackWithoutAWord) {
    openWith({{"两回路", dialogtest::schemeRecord("两回路", circuits(2))}});
    load("两回路");
    KpDlgLumqEHzxt* d = dialog();
    d->m_cmbStyle.SetCurSel(-1);
    forget();
    drawIn100Pixels();
    EXPECT_EQ(inArea(kWhite), 0);
    EXPECT_EQ(pixel(0, 0), kWhite);  // the frame's border
    // A style the style file has no section of is drawn with the defaults.
    int at = d->m_cmbStyle.AddString("没有的样式");
    d->m_cmbStyle.SetCurSel(at);
    d->DrawSchemePreview();
    EXPECT_GT(inArea(kWhite), 0);
    EXPECT_FALSE(said("读取照明系统数据失败!")) << printed();
}

TEST_F(BoxPreviewTest, TheGalleryLeavesOutTheComponentBlocksOfItsLibrary) {
    dialogtest::writeLibrary(tree.lib + "LumqModel", {"LHA1", "办公照明配电箱", "LHF1", "住宅户内配电箱"});
    command(Lumq_Hzxt);
    KpDlgLumqEHzxt* d = dialog();
    ASSERT_NE(d, nullptr);
    CStringArray names, tips;
    d->m_gallery[1].GetDisplayBlocksName(names, tips);
    std::vector<std::string> shown;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        shown.push_back(names[i].GetString());
        EXPECT_EQ(tips[i], names[i]);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"办公照明配电箱", "住宅户内配电箱"}));

    // A library that holds no blocks at all leaves the gallery as it was.
    dialogtest::writeLibrary(tree.lib + "LumqModel", {});
    d->ShowComponentSlots();
    d->m_gallery[1].GetDisplayBlocksName(names, tips);
    EXPECT_EQ(names.GetSize(), 2);
}

TEST_F(BoxPreviewTest, ThePictureOfTheDialogShowsTheShippedSchemeInThePreview) {
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(act("check 1055"));
    ASSERT_TRUE(act("select 55586 3,0"));
    std::string png = picturePath("design-dialog-preview.png");
    ASSERT_TRUE(ui::renderPng(dialog()->GetSafeHwnd(), png));
    printf("the dialog: %s\n", png.c_str());
    // The seven circuits of 1AL1 are drawn: white in the preview.
    dialog()->DrawSchemePreview();
    EXPECT_GT(inArea(kWhite), 7 * (R() - L()) / 3);
}
