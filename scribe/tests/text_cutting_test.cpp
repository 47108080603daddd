// Cutting a one-line text at a window, by the byte steps its measured
// length gives: the parts before, inside and after, never half a
// double-byte character on either side (a tab and a character whose trail
// byte is printable count as what they are), the vertical cases at 90 and
// 270 degrees; and the corners of the rectangle drag brought into their
// layout.
#include "scribe_fixture.h"

#include "DbText.h"
#include "GeExtents3d.h"
#include "GeMatrix3d.h"
#include "KpGlb.h"
#include "scribe/drawing/TextCutting.h"
#include "scribe/previews/WindowRectJig.h"

namespace {

class TextCutting : public TextCommandTest {
protected:
    // The text's flat box along its direction and its step per byte.
    struct Measure {
        double low, high, step;
    };
    Measure measure(const OdDbObjectId& id) const {
        OdDbTextPtr text = id.safeOpenObject();
        OdDbEntityPtr copy;
        text->getTransformedCopy(OdGeMatrix3d::kIdentity, copy);
        OdDbTextPtr flat = OdDbText::cast(copy.get());
        flat->setRotation(0.0);
        OdGeExtents3d e;
        flat->getGeomExtents(e);
        const double start = e.minPoint().x - text->position().x, length = e.maxPoint().x - e.minPoint().x;
        return {start, start + length, length / KpGlb::TransToCStr(text->textString()).GetLength()};
    }
    struct Parts {
        int result;
        std::string before, inside, after;
    };
    Parts cut(OdDbObjectId id, OdGePoint3d low, OdGePoint3d high, double span, int vertical) {
        CString before, inside, after;
        const int result = SplitTextAtWindow(before, inside, after, &id, low, high, span, vertical);
        return {result, before.GetString(), inside.GetString(), after.GetString()};
    }
    // A cut along x from byte `from` over `count` bytes of a text at the origin.
    Parts cutBytes(OdDbObjectId id, double from, double count) {
        const Measure m = measure(id);
        const double low = m.low + from * m.step, high = low + count * m.step;
        return cut(id, OdGePoint3d(low, -1, 0), OdGePoint3d(high, 5, 0), high - low, 0);
    }
};

}  // namespace

TEST_F(TextCutting, TheWindowCutsBeforeInsideAndAfter) {
    const OdDbObjectId text = addText("ABC12", OdGePoint3d(0, 0, 0));
    Parts p = cutBytes(text, 1, 2);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.before, "A");
    EXPECT_EQ(p.inside, "BC");
    EXPECT_EQ(p.after, "12");
    // From before the text into its middle: no before, the rest after.
    p = cutBytes(text, -3, 5);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.before, "");
    EXPECT_EQ(p.inside, "AB");
    EXPECT_EQ(p.after, "C12");
    // Over the whole text, narrower than a byte, no span: no cut.
    EXPECT_EQ(cutBytes(text, -1, 8).result, 0);
    EXPECT_EQ(cutBytes(text, 1, 0.5).result, 0);
    EXPECT_EQ(cut(text, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), 0.0, 0).result, 0);
    EXPECT_EQ(cut(addMText("ABC", OdGePoint3d(0, 20, 0)), OdGePoint3d(0, 0, 0), OdGePoint3d(50, 50, 0), 5, 0).result, 0);
}

TEST_F(TextCutting, ACutNeverSplitsACharacter) {
    // One byte into "照" moves the cut behind it.
    Parts p = cutBytes(addText("照明AB", OdGePoint3d(0, 0, 0)), 1, 2);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.before, "照");
    EXPECT_EQ(p.inside, "明");
    EXPECT_EQ(p.after, "AB");
    // A tab is one character, and so is "丂" whose trail byte is printable:
    // neither moves a cut that falls between characters.
    p = cutBytes(addText("A\tBC", OdGePoint3d(0, 10, 0)), 1, 2);
    EXPECT_EQ(p.inside, "\tB");
    EXPECT_EQ(p.after, "C");
    p = cutBytes(addText("A\x81\x40" "B", OdGePoint3d(0, 20, 0)), 1, 2);
    EXPECT_EQ(p.inside, "\x81\x40");
    EXPECT_EQ(p.after, "B");
}

TEST_F(TextCutting, TurnedTextsAreCutAlongY) {
    const OdDbObjectId up = addText("ABCD", OdGePoint3d(0, 0, 0), 2.5, M_PI / 2);
    const Measure m = measure(up);
    Parts p = cut(up, OdGePoint3d(-5, m.low + m.step, 0), OdGePoint3d(5, m.low + 3 * m.step, 0), 2 * m.step, 1);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.before, "A");
    EXPECT_EQ(p.inside, "BC");
    EXPECT_EQ(p.after, "D");
    // Running down, the string starts at the top.
    const OdDbObjectId down = addText("ABCD", OdGePoint3d(50, 0, 0), 2.5, 3 * M_PI / 2);
    p = cut(down, OdGePoint3d(45, -m.low - 3 * m.step, 0), OdGePoint3d(55, -m.low - m.step, 0), 2 * m.step, 1);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.before, "A");
    EXPECT_EQ(p.inside, "BC");
    EXPECT_EQ(p.after, "D");
    // A vertical cut of a text at 45 degrees: 1 and nothing written.
    p = cut(addText("ABCD", OdGePoint3d(0, 50, 0), 2.5, M_PI / 4), OdGePoint3d(-5, 40, 0), OdGePoint3d(5, 60, 0), 5, 1);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.before + p.inside + p.after, "");
}

TEST(WindowRect, TheCornersComeUpperLeftToLowerRight) {
    struct Case {
        OdGePoint3d p1, p2;
    };
    for (const Case& c : {Case{{0, 10, 1}, {20, 0, 2}}, Case{{0, 0, 1}, {20, 10, 2}}, Case{{20, 10, 1}, {0, 0, 2}},
                          Case{{20, 0, 1}, {0, 10, 2}}}) {
        WindowRectJig jig(c.p1, c.p2, nullptr);
        jig.NormalizeCorners();
        EXPECT_TRUE(jig.Corner1().isEqualTo(OdGePoint3d(0, 10, jig.Corner1().z)));
        EXPECT_TRUE(jig.Corner2().isEqualTo(OdGePoint3d(20, 0, jig.Corner2().z)));
        EXPECT_TRUE(jig.CornerB().isEqualTo(OdGePoint3d(0, 0, jig.CornerB().z)));
        EXPECT_TRUE(jig.CornerD().isEqualTo(OdGePoint3d(20, 10, jig.CornerD().z)));
        EXPECT_TRUE(jig.Centre().isEqualTo(OdGePoint3d(10, 5, 0)));
    }
    // A dragged corner keeps its z, a derived one lies at 0.
    WindowRectJig jig(OdGePoint3d(0, 0, 1), OdGePoint3d(20, 10, 2), nullptr);
    jig.NormalizeCorners();
    EXPECT_DOUBLE_EQ(jig.Corner1().z, 0.0);
    EXPECT_DOUBLE_EQ(jig.CornerB().z, 1.0);
    // A flat window stays as it was.
    WindowRectJig flat(OdGePoint3d(20, 5, 0), OdGePoint3d(0, 5, 0), nullptr);
    flat.NormalizeCorners();
    EXPECT_TRUE(flat.Corner1().isEqualTo(OdGePoint3d(20, 5, 0)));
}
