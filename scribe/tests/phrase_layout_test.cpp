// Where the texts of a phrase go: the preview's layout (modes 4 and 7) by
// the check boxes and the vertical flag, and the commit's vertical and
// upright layouts, with the registry's parameters at k = 1 (H = E = 2.8,
// R = 5, wf = 0.75).
#include "scribe_fixture.h"

#include <cmath>

#include "DbText.h"
#include "scribe/placement/TextLayout.h"

namespace {

// Calls the layout functions directly, without a dialog: a PhraseChoice, a point and the settings
// go in, and the list of placed texts is checked.
class PhraseLayout : public TextCommandTest {
protected:
    // The strings are passed on with their blanks, so that the trimming is left to the layout
    // functions. open is set because a closed choice gives no preview at all.
    PhraseChoice choice(bool chinese, bool english, bool vertical, const char* c, const char* e) const {
        PhraseChoice p;
        p.open = true;
        p.useChinese = chinese;
        p.useEnglish = english;
        p.vertical = vertical;
        p.chinese = c;
        p.english = e;
        return p;
    }
    static std::vector<std::string> stringsOf(const std::vector<PlacedText>& texts) {
        std::vector<std::string> out;
        for (const PlacedText& t : texts) out.push_back(t.text.GetString());
        return out;
    }
    // Resolved anew at each call, so a test that changes a registry value gets it in its next
    // layout.
    PlacementSettings settings() const { return ResolvePlacementSettings(db); }
    const OdGePoint3d b{100.0, 50.0, 0.0};
};

}  // namespace

TEST_F(PhraseLayout, ThePreviewListsTheLinesOfTheTicked) {
    const PlacementSettings s = settings();
    EXPECT_EQ(stringsOf(LayOutPhrasePreview(choice(true, false, false, " 接地 ", "x"), b, s)),
              (std::vector<std::string>{"接地"}));
    // The split goes by character and not by byte: the A between two Chinese characters is a text
    // of its own.
    EXPECT_EQ(stringsOf(LayOutPhrasePreview(choice(true, false, true, "中A文", ""), b, s)),
              (std::vector<std::string>{"中", "A", "文"}));
    // Vertical English is not split into letters; it stays one text and is turned.
    EXPECT_EQ(stringsOf(LayOutPhrasePreview(choice(false, true, true, "中", " earth "), b, s)),
              (std::vector<std::string>{"earth"}));
    EXPECT_EQ(stringsOf(LayOutPhrasePreview(choice(true, true, false, "接地", "earthing"), b, s)),
              (std::vector<std::string>{"接地", "earthing"}));
    // With both ticked and vertical, the English comes first and the characters follow, the
    // reverse of the upright order above.
    EXPECT_EQ(stringsOf(LayOutPhrasePreview(choice(true, true, true, "接地", "earthing"), b, s)),
              (std::vector<std::string>{"earthing", "接", "地"}));
    EXPECT_TRUE(LayOutPhrasePreview(choice(false, false, false, "接地", "earthing"), b, s).empty());
    // Both boxes are ticked and both strings filled, so the closed dialog alone accounts for the
    // empty result.
    PhraseChoice closed = choice(true, true, false, "接地", "e");
    closed.open = false;
    EXPECT_TRUE(LayOutPhrasePreview(closed, b, s).empty());
}

TEST_F(PhraseLayout, UprightPreviewLinesGoOneRowDownMiddleAligned) {
    const std::vector<PlacedText> t = LayOutPhrasePreview(choice(true, true, false, "接地", "earthing"), b, settings());
    ASSERT_EQ(t.size(), 2u);
    // One row is R = 5, hence 50 - 5 = 45.
    EXPECT_NEAR(t[1].position.y, 45.0, 1e-9);
    EXPECT_EQ(t[0].verticalMode, OdDb::kTextVertMid);
    EXPECT_NEAR(t[0].widthFactor, 0.75, 1e-12);
}

TEST_F(PhraseLayout, AVerticalEnglishStandsUprightBesideThePoint) {
    const std::vector<PlacedText> t = LayOutPhrasePreview(choice(false, true, true, "", "earth"), b, settings());
    ASSERT_EQ(t.size(), 1u);
    // The angle is the literal 1.57075, about 0.00005 less than a quarter turn, so M_PI / 2 would
    // fail this exact comparison.
    EXPECT_DOUBLE_EQ(t[0].rotation, 1.57075);
    // The cosine is 0 but for rounding, so x stays at 100.
    EXPECT_NEAR(t[0].position.x, 100.0 + 5.0 * std::cos(-M_PI / 2), 1e-9);
    const std::vector<PlacedText> c = LayOutVerticalPhrase(choice(false, true, true, "", " earth "), b, settings());
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(stringsOf(c), (std::vector<std::string>{"earth"}));
    EXPECT_EQ(c[0].position, b) << "the commit puts it at the point";
    EXPECT_EQ(c[0].verticalMode, OdDb::kTextBase);
}

TEST_F(PhraseLayout, TheCommitsVerticalCharactersByAlignment) {
    // Chinese only, left: one row down each, bottom-left.
    std::vector<PlacedText> t = LayOutVerticalPhrase(choice(true, false, true, "防雷接地", ""), b, settings());
    ASSERT_EQ(t.size(), 4u);
    // For the four characters y is 50, 45, 40 and 35; the first stands at the point itself.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(t[i].position.y, 50.0 - 5.0 * i, 1e-9) << i;
    EXPECT_EQ(t[0].verticalMode, OdDb::kTextBottom);
    // Both, left: the English at the point, the characters one row to the left, upwards.
    t = LayOutVerticalPhrase(choice(true, true, true, "接地", "earthing"), b, settings());
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, CString("earthing"));
    EXPECT_NEAR(t[1].position.x, 95.0, 1e-9);
    // With English beside them the characters end at the point instead of starting there: 接 is at
    // 50 + 5 = 55 and 地 at 50, so they still read downwards.
    EXPECT_NEAR(t[1].position.y, 55.0, 1e-9);
    EXPECT_NEAR(t[2].position.y, 50.0, 1e-9);
    // Centre: middle of the text, n/2 rows above the point.
    TextCommandTest::setRegistryValue("Base", "1");
    // settings() has to be called again here, after Base was changed; settings resolved earlier
    // would still be those for left alignment.
    t = LayOutVerticalPhrase(choice(true, false, true, "接地", ""), b, settings());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].horizontalMode, OdDb::kTextMid);
    EXPECT_EQ(t[0].verticalMode, OdDb::kTextVertMid);
}

TEST_F(PhraseLayout, TheCommitsUprightPhraseSitsHalfItsHeightBelowThePoint) {
    std::vector<PlacedText> t = LayOutUprightPhrase(choice(true, true, false, " 接地 ", " earthing "), b, settings());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, CString("接地"));
    // Half of the height 2.8 below the point: 50 - 1.4 = 48.6. The English follows one row lower,
    // at 43.6.
    EXPECT_NEAR(t[0].position.y, 50.0 - 1.4, 1e-9);
    EXPECT_EQ(t[0].verticalMode, OdDb::kTextBase);
    EXPECT_NEAR(t[1].position.y, 50.0 - 1.4 - 5.0, 1e-9) << "the English one row below";
    // No Chinese with both ticked: nothing, though the English is there.
    EXPECT_TRUE(LayOutUprightPhrase(choice(true, true, false, "  ", "earthing"), b, settings()).empty());
    // Centred: at the point, middle.
    TextCommandTest::setRegistryValue("Base", "1");
    // The empty Chinese does not stop the layout here, because its box is not ticked.
    t = LayOutUprightPhrase(choice(false, true, false, "", "earthing"), b, settings());
    ASSERT_EQ(t.size(), 1u);
    // Middle alignment centres the text on the point by itself, so the half height is not
    // subtracted.
    EXPECT_EQ(t[0].position, b);
    EXPECT_EQ(t[0].verticalMode, OdDb::kTextVertMid);
}
