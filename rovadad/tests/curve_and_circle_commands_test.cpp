// Kinds 4 and 6 to 9 worked from the palette: texts along a picked line,
// circle and ellipse (each curved text one group), the underline, the circle
// at a point with its text stepped for the next one, the circle on a leader
// with its upper text stepped, the chain of circles; a picture of each and
// a drawing a DXF client reads.
#include "annotation_fixture.h"

#include <map>

#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDictionary.h"
#include "DbEllipse.h"
#include "DbGroup.h"
#include "DbLine.h"
#include "DbText.h"
#include "KpGlb.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "vaelmor/testing.h"

namespace {

class KindCommands : public OpenPaletteTest {
protected:

    OdDbObjectId add(OdDbEntity* e) {
        e->setDatabaseDefaults(db);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return space->appendOdDbEntity(e);
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            if (OdDbText* t = OdDbText::cast(it->entity().get()).get()) out.push_back(KpGlb::TransToCStr(t->textString()).GetString());
        return out;
    }

    int count(OdRxClass* kind) const {
        int n = 0;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) n += it->entity()->isA() == kind;
        return n;
    }

    std::vector<unsigned> groupSizes() const {
        std::vector<unsigned> sizes;
        OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject();
        for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
            sizes.push_back(OdDbGroupPtr(it->getObject())->numEntities());
        return sizes;
    }

    void picture(const char* name, const char* window) {
        ASSERT_TRUE(run(std::string("ZOOM W ") + window + "\nPNG " + outputDir + name + "\n"));
        printf("kind picture: %s%s\n", outputDir.c_str(), name);
    }

};

}  // namespace

TEST_F(KindCommands, TextsAlongALineACircleAndAnEllipse) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(100, 0, 0));
    line->setEndPoint(OdGePoint3d(0, 0, 0));
    add(line);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(0, 100, 0));
    circle->setRadius(30);
    add(circle);
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(OdGePoint3d(150, 100, 0), OdGeVector3d::kZAxis, OdGeVector3d(40, 0, 0), 0.5);
    add(ellipse);
    ASSERT_TRUE(run("@click 3403\n@set 1046 ABCDE\n@set 1048 12\n"
                    "50,0\n"        // the line: two texts, not grouped
                    "30,100\n"      // the circle, picked on its right
                    "190,100\n"     // the ellipse
                    "500,500\n"))   // nothing there: the series ends
        << printed();
    const std::vector<std::string> t = texts();
    ASSERT_EQ(t.size(), 2u + 7u + 7u);
    EXPECT_EQ(t[0], "ABCDE");
    EXPECT_EQ(t[1], "12");
    // Each curved text is a group: ABCDE and 12 around the circle, then the ellipse's.
    EXPECT_EQ(groupSizes(), (std::vector<unsigned>{5, 2, 5, 2}));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = space->newIterator();
    for (int skip = 0; skip < 3; ++skip) it->step();  // the curves
    OdDbTextPtr first = it->entity();
    EXPECT_NEAR(first->rotation(), 2 * 3.14159265358979323846, 1e-9) << "the right-to-left line reads upright";
    picture("kind4.png", "-40,-40 200,140");
}

TEST_F(KindCommands, TheUnderlineTakesItsTwoLists) {
    setScales(10, 1);
    ASSERT_TRUE(run("@click 3405\n0,0\nESC\n")) << printed();
    EXPECT_EQ(texts(), (std::vector<std::string>{"A-A", "1: 30"})) << "the scale as the palette's label reads it";
    EXPECT_EQ(count(OdDbLine::desc()), 1);
    EXPECT_EQ(groupSizes(), (std::vector<unsigned>{4}));
    picture("kind6.png", "-20,-120 320,120");
}

TEST_F(KindCommands, ACircleAtAPointStepsItsTextForTheNext) {
    ASSERT_TRUE(run("@click 3406\n@set 1037 A9\n0,0\n20,0\nESC\n")) << printed();
    EXPECT_EQ(texts(), (std::vector<std::string>{"A9", "A10"}));
    EXPECT_STREQ(palette->ControlText(1037), "A11");
    EXPECT_EQ(count(OdDbCircle::desc()), 2);
    picture("kind7.png", "-10,-5 35,15");
}

TEST_F(KindCommands, ACircleOnALeaderStepsItsUpperText) {
    ASSERT_TRUE(run("@click 3407\n@click 3473\n@set 1052 19\n0,0\n20,20\nESC\n")) << printed();
    EXPECT_EQ(texts(), (std::vector<std::string>{"19", "10"}));
    EXPECT_STREQ(palette->ControlText(1052), "20");
    EXPECT_STREQ(palette->ControlText(1054), "10") << "the lower text never changes";
    picture("kind8.png", "-5,-5 40,35");
}

TEST_F(KindCommands, AChainOfCirclesLeavesOutItsBlankRows) {
    // The page first, then its rows, then the kind's button again, which
    // keeps the page as it is.
    ASSERT_TRUE(run("@click 3408\nESC\n")) << printed();
    palette->SetControlText(1049, "1\r\n  \r\n2");
    ASSERT_TRUE(run("@click 3408\n0,0\n30,0\nESC\n")) << printed();
    EXPECT_EQ(texts(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(count(OdDbCircle::desc()), 2);
    picture("kind9.png", "-5,-15 60,15");
    expectDxfClientsRead("kinds.dxf");
}
