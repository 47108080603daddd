// Where texts lie: the text test by exact class, the box of a byte range
// (also of a turned text), the characters between two points by the font
// metric model (every byte 0.5 × height wide), the text under a point
// within twice the view, and the character units of a content.
#include "scribe_fixture.h"

#include <cmath>
#include <random>

#include "DbAttributeDefinition.h"
#include "DbBlockTableRecord.h"
#include "DbMText.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "GePoint3dArray.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/Geometry.h"
#include "scribe/drawing/TextGeometry.h"
#include "scribe/text/TextUnits.h"

namespace {

using TextGeometry = TextCommandTest;

std::vector<std::string> unitsOf(const char* text) {
    CStringArray units;
    SplitTextUnits(text, units);
    std::vector<std::string> out;
    for (int i = 0; i < units.GetSize(); ++i) out.push_back(units[i].GetString());
    return out;
}

std::vector<std::string> charactersOf(const char* text) {
    CStringArray characters;
    SplitPhraseCharacters(text, characters);
    std::vector<std::string> out;
    for (int i = 0; i < characters.GetSize(); ++i) out.push_back(characters[i].GetString());
    return out;
}

}  // namespace

TEST(TextUnits, ControlCodesAndDoubleByteCharactersAreOneUnit) {
    EXPECT_EQ(unitsOf("A%%d中"), (std::vector<std::string>{"A", "%%d", "中"}));
    EXPECT_EQ(unitsOf("丂x"), (std::vector<std::string>{"丂", "x"})) << "a trail byte 0x40 stays with its lead";
    EXPECT_EQ(unitsOf("%%"), (std::vector<std::string>{"%%"})) << "a code cut short at the end";
    EXPECT_TRUE(unitsOf("").empty());
}

// A phrase set upright is one character a line: never half a Chinese
// character, never a blank or "!" paired with one.
TEST(TextUnits, APhraseIsCutByWholeCharacters) {
    const struct {
        const char* phrase;
        std::vector<std::string> characters;
    } cases[] = {
        {"中A文", {"中", "A", "文"}},
        {"中 文", {"中", " ", "文"}},
        {"接地!", {"接", "地", "!"}},
        {"丂乘|", {"丂", "乘", "|"}},          // trail bytes 0x40 and 0x98, then a bar
        {"照明~", {"照", "明", "~"}},
        {"\t配", {"\t", "配"}},
    };
    for (const auto& c : cases) EXPECT_EQ(charactersOf(c.phrase), c.characters) << c.phrase;
}

TEST_F(TextGeometry, OnlyTextsAndMultilineTextsAreTexts) {
    EXPECT_EQ(IsTextEntity(addText("WL1", OdGePoint3d(0, 0, 0))), 1);
    EXPECT_EQ(IsTextEntity(addMText("说明", OdGePoint3d(0, 0, 0))), 1);
    EXPECT_EQ(IsTextEntity(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0))), 0);
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setTag(OdString("NO"));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(IsTextEntity(space->appendOdDbEntity(definition.get())), 0) << "derived from the text class";
    EXPECT_EQ(IsTextEntity(OdDbObjectId()), 0);
}

// A 10-byte text 2 high at the origin: each byte is 1 wide.
TEST_F(TextGeometry, TheBoxOfAByteRange) {
    const OdDbObjectId text = addText("0123456789", OdGePoint3d(0, 0, 0), 2.0);
    OdGePoint3d ll, lr, ur, ul;
    EXPECT_EQ(GetSubTextBox(text, ll, lr, ur, ul, 0, 10), 1);
    EXPECT_NEAR(ll.x, 0.0, 1e-9);
    EXPECT_NEAR(lr.x, 10.0, 1e-9);
    EXPECT_NEAR(ul.y - ll.y, 2.0, 1e-9);
    EXPECT_EQ(GetSubTextBox(text, ll, lr, ur, ul, 3, 4), 1);
    EXPECT_NEAR(ll.x, 3.0, 1e-9);
    EXPECT_NEAR(lr.x, 7.0, 1e-9);
    OdGePoint3d kept(-5, -5, 0);
    OdGePoint3d a = kept, b = kept, c = kept, d = kept;
    EXPECT_EQ(GetSubTextBox(text, a, b, c, d, 3, 8), 0) << "past the end";
    EXPECT_EQ(GetSubTextBox(text, a, b, c, d, -1, 2), 0);
    EXPECT_TRUE(a.isEqualTo(kept));
    EXPECT_EQ(GetSubTextBox(addMText("0123456789", OdGePoint3d(0, 0, 0)), a, b, c, d, 0, 1), 0);
    EXPECT_EQ(GetSubTextBox(OdDbObjectId(), a, b, c, d, 0, 1), 0);
}

TEST_F(TextGeometry, ATurnedTextsBoxTurnsWithIt) {
    const OdDbObjectId text = addText("0123456789", OdGePoint3d(5, 5, 0), 2.0, M_PI / 2);
    OdGePoint3d ll, lr, ur, ul;
    ASSERT_EQ(GetSubTextBox(text, ll, lr, ur, ul, 0, 10), 1);
    EXPECT_NEAR(lr.x, ll.x, 1e-9) << "lower right straight above lower left";
    EXPECT_NEAR(lr.y - ll.y, 10.0, 1e-9);
    EXPECT_LT(ul.x, ll.x) << "upper left to the left";
}

// A text of ten bytes each 1 wide: the pick runs from the first character
// whose right edge reaches the nearer point to the first whose left edge
// lies at or beyond the farther one.
TEST_F(TextGeometry, PickingTheCharactersBetweenTwoPoints) {
    const OdDbObjectId text = addText("AB中CD%%dEF", OdGePoint3d(0, 0, 0), 2.0);
    const struct {
        double from, to;
        const char* picked;
    } cases[] = {
        {0.5, 3.5, "AB中"},     // inside the first to inside the third character
        {3.5, 0.5, "AB中"},     // the other way round
        {-5.0, -1.0, ""},       // both before the text
        {20.0, 30.0, ""},       // both after it
        {4.5, 9.5, "CD%%dE"},   // a code inside the pick
        {6.5, 9.5, "E"},        // a pick begun over a code starts after it
        {2.5, 3.5, "中"},
    };
    for (const auto& c : cases) {
        OdGePoint3d c1, c2, c3, c4;
        CString picked;
        ASSERT_EQ(PickSubText(text, OdGePoint3d(c.from, 1, 0), OdGePoint3d(c.to, -3, 0), c1, c2, c3, c4, picked), 1);
        EXPECT_STREQ(picked, c.picked) << c.from << " to " << c.to;
        EXPECT_NEAR(c1.x, c.from, 1e-9) << "corner 1 from the first point";
        EXPECT_NEAR(c1.y, 0.0, 1e-9);
        EXPECT_NEAR(c4.y, 2.0, 1e-9);
    }
    // A pick that begins over the leading code starts after it.
    const OdDbObjectId coded = addText("%%dAB", OdGePoint3d(0, 10, 0), 2.0);
    OdGePoint3d c1, c2, c3, c4;
    CString picked;
    ASSERT_EQ(PickSubText(coded, OdGePoint3d(0.5, 10, 0), OdGePoint3d(3.5, 10, 0), c1, c2, c3, c4, picked), 1);
    EXPECT_STREQ(picked, "A");
    EXPECT_EQ(PickSubText(addMText("AB", OdGePoint3d(0, 0, 0)), c1, c2, c1, c2, c3, c4, picked), 0);
    EXPECT_EQ(PickSubText(OdDbObjectId(), c1, c2, c1, c2, c3, c4, picked), 0) << "a bad id answers 0";
}

TEST_F(TextGeometry, TheTextUnderAPointWithinTwiceTheView) {
    ASSERT_TRUE(run("_.zoom W 0,0 100,75 \n")) << console();
    const OdDbObjectId near = addText("WL1", OdGePoint3d(10, 10, 0), 2.0);
    addText("WL2", OdGePoint3d(400, 10, 0), 2.0);
    const OdDbObjectId mtext = addMText("说明", OdGePoint3d(30, 30, 0), 2.0);
    EXPECT_EQ(FindTextAtPoint(OdGePoint3d(11, 11, 0), 1), near);
    EXPECT_TRUE(FindTextAtPoint(OdGePoint3d(401, 11, 0), 1).isNull()) << "outside the doubled view";
    EXPECT_TRUE(FindTextAtPoint(OdGePoint3d(20, 11, 0), 1).isNull());
    EXPECT_EQ(FindTextAtPoint(OdGePoint3d(31, 29, 0), 2), mtext);
    EXPECT_TRUE(FindTextAtPoint(OdGePoint3d(11, 11, 0), 3).isNull());
    // An MTEXT turned by 30 degrees is never found.
    {
        OdDbMTextPtr turned = mtext.safeOpenObject(OdDb::kForWrite);
        turned->setRotation(M_PI / 6);
    }
    EXPECT_TRUE(FindTextAtPoint(OdGePoint3d(31, 29, 0), 2).isNull());
}

namespace {

// The text under a point as found by trying every entity crossing the
// window twice the view's size, the way the search always went.
OdDbObjectId FoundAroundTheView(const OdGePoint3d& point, int kind) {
    sds_resbuf size{}, centre{}, screen{};
    sds_getvar("viewsize", &size);
    sds_getvar("viewctr", &centre);
    sds_getvar("screensize", &screen);
    const double h = size.resval.rreal, w = h * screen.resval.rpoint[0] / screen.resval.rpoint[1];
    const double cx = centre.resval.rpoint[0], cy = centre.resval.rpoint[1];
    sds_point a = {cx - w, cy + h, 0.0}, b = {cx + w, cy - h, 0.0};
    sds_name set;
    if (sds_ssget("c", a, b, nullptr, set) != RTNORM) return OdDbObjectId();
    long length = 0;
    sds_sslength(set, &length);
    OdDbObjectId found;
    for (long i = 0; i < length && found.isNull(); ++i) {
        sds_name name;
        OdDbObjectId id;
        if (sds_ssname(set, i, name) != RTNORM || odreGetObjectId(id, name) != RTNORM) continue;
        OdDbEntityPtr entity = id.openObject();
        OdGeExtents3d e;
        if (entity->getGeomExtents(e) != eOk || !e.isValidExtents()) continue;
        double width = e.maxPoint().x - e.minPoint().x, height = e.maxPoint().y - e.minPoint().y;
        if (kind == 1 && !entity->isKindOf(OdDbText::desc())) continue;
        if (kind == 2) {
            OdDbMTextPtr text = OdDbMText::cast(entity.get());
            if (text.isNull() || !IsObjectOfClass(id, "AcDbMText", 0)) continue;
            const double r = text->rotation();
            if (std::fabs(r) > 0.01 && std::fabs(r - M_PI) > 0.01) continue;
            width = text->actualWidth();
            height = text->actualHeight();
        }
        const OdGePoint3d m = e.minPoint();
        OdGePoint3dArray box;
        box.append(m);
        box.append(OdGePoint3d(m.x + width, m.y, m.z));
        box.append(OdGePoint3d(m.x + width, m.y + height, m.z));
        box.append(OdGePoint3d(m.x, m.y + height, m.z));
        if (PointInPolygonByRay(box, point) > 0) found = id;
    }
    sds_ssfree(set);
    return found;
}

}  // namespace

// The search asks the host only about the entities within the reach of
// the point and finds the text the view-wide search finds: turned texts
// whose upright box holds the point, long texts reaching far, texts half
// out of the view, MTEXTs, texts one over another (the first in the
// host's order wins), points on no text.
TEST_F(TextGeometry, TheTextUnderAPointIsTheOneTheViewWideSearchFinds) {
    ASSERT_TRUE(run("_.zoom W 0,0 100,75 \n")) << console();
    std::mt19937 random(89);
    std::vector<OdDbObjectId> texts, mtexts;
    for (int i = 0; i < 150; ++i) {
        const OdGePoint3d at((int)(random() % 300) - 100, (int)(random() % 220) - 70, 0);
        const double height = 1.0 + random() % 6;
        const double rotation = (random() % 4 == 0) ? (random() % 360) * M_PI / 180 : 0.0;
        const std::string content = std::string(1 + random() % (i % 10 == 0 ? 40 : 6), 'W');
        if (i % 5 == 0) mtexts.push_back(addMText(content.c_str(), at, height));
        else texts.push_back(addText(content.c_str(), at, height, rotation));
    }
    addLine(OdGePoint3d(-50, -50, 0), OdGePoint3d(150, 100, 0));
    const TextReach textReach(1), mtextReach(2);
    int hits = 0;
    for (int probe = 0; probe < 600; ++probe) {
        // Points anywhere, and points in and about the box of a text.
        OdGePoint3d point((random() % 40000) / 100.0 - 150, (random() % 30000) / 100.0 - 110, 0);
        if (probe % 3 != 0) {
            const OdDbObjectId near = probe % 3 == 1 ? texts[random() % texts.size()] : mtexts[random() % mtexts.size()];
            OdGeExtents3d e;
            OdDbEntityPtr(near.openObject())->getGeomExtents(e);
            const OdGeVector3d size = e.maxPoint() - e.minPoint();
            point = e.minPoint() + OdGeVector3d(size.x * ((int)(random() % 140) - 20) / 100.0,
                                                size.y * ((int)(random() % 140) - 20) / 100.0, 0);
        }
        for (int kind : {1, 2}) {
            const OdDbObjectId expected = FoundAroundTheView(point, kind);
            EXPECT_EQ(FindTextAtPoint(point, kind, kind == 1 ? textReach : mtextReach), expected)
                << kind << " at " << point.x << "," << point.y;
            EXPECT_EQ(FindTextAtPoint(point, kind), expected);
            hits += !expected.isNull();
        }
    }
    EXPECT_GT(hits, 60) << "the probes hit texts";
}
