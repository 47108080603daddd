// Drags as the host runs them, with the move drag of the test module on a
// drawing of one line from (0,0) to (10,0): a preview recorded per sample
// that changed, the copy placed where the drag ended, and the statuses of
// cancel, an empty answer and keywords.
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "host_fixture.h"
#include "vaelmor/hostdrag.h"

namespace {

class Drag : public ::testing::Test {
protected:
    OdDbDatabase* db = nullptr;

    void SetUp() override {
        vaelmor::host::SessionOptions options;
        options.root = vaelmor::testing::makeTempDir("root");
        options.modules = {HOSTTEST_MODULE};
        options.echoToStdout = false;
        ASSERT_TRUE(vaelmor::host::startSession(options));
        db = odreGetDatabase();
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        space->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
    }
    void TearDown() override { vaelmor::host::endSession(); }

    // The start points of the lines of model space, in order.
    std::vector<OdGePoint3d> lineStarts() {
        std::vector<OdGePoint3d> starts;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
            OdDbLinePtr line = OdDbLine::cast(it->entity().get());
            if (!line.isNull()) starts.push_back(line->startPoint());
        }
        return starts;
    }

    static std::string status(int drag, int previews, int placed) {
        return "HT_JIGMOVE status " + std::to_string(drag) + " previews " + std::to_string(previews) + " placed " +
               std::to_string(placed);
    }
};

}  // namespace

TEST_F(Drag, EachChangedSampleIsDrawnAndTheCopyGoesWhereTheDragEnds) {
    ASSERT_TRUE(vaelmor::host::runScript("HT_JIGMOVE\n~10,0\n~20,0\n30,5\n"));
    EXPECT_TRUE(DrawingSession::printed(status(0, 3, 1))) << vaelmor::host::transcript();
    EXPECT_TRUE(DrawingSession::printed("选择放置点<右键取消>:"));
    // One recorded worldDraw per sample, each at its own cursor place.
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_EQ(previews.size(), 3u);
    const double xs[] = {10, 20, 30}, ys[] = {0, 0, 5};
    for (int i = 0; i < 3; ++i) {
        OdGeExtents3d box = previews[i]->extents();
        EXPECT_NEAR(box.minPoint().x, xs[i], 1e-9) << i;
        EXPECT_NEAR(box.minPoint().y, ys[i], 1e-9) << i;
        EXPECT_TRUE(previews[i]->isDragging());
    }
    std::vector<OdGePoint3d> starts = lineStarts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[1].isEqualTo(OdGePoint3d(30, 5, 0)));
    EXPECT_EQ(vaelmor::host::lastDragCursor(), 5);
}

TEST_F(Drag, StatusesOfTheWaysADragEnds) {
    struct Case {
        const char* answers;
        int status, previews;
        bool placed;
        double x, y;                // where the copy starts, when placed
    };
    const Case cases[] = {
        {"ESC\n", -4, 0, false, 0, 0},
        {"~10,0\nESC\n", -4, 1, false, 0, 0},
        {"\n", -1, 0, false, 0, 0},                      // the right button: no copy
        {"~15,0\n15,0\n", 0, 1, true, 15, 0},            // a click on the sample before still places
        {"b\n", 1, 0, false, 0, 0},                      // the first keyword
        {"copy\n", 2, 0, false, 0, 0},
        {"nonsense\n~3,4\n3,4\n", 0, 1, true, 3, 4},     // re-prompted, then placed
    };
    // The drag moves every line of the drawing, copies of earlier cases too;
    // the copy of the first line starts where the drag ended.
    for (const auto& c : cases) {
        vaelmor::host::clearTranscript();
        size_t before = lineStarts().size();
        vaelmor::host::runScript(std::string("HT_JIGMOVE\n") + c.answers);
        EXPECT_TRUE(DrawingSession::printed(status(c.status, c.previews, c.placed ? (int)before : 0)))
            << c.answers << vaelmor::host::transcript();
        std::vector<OdGePoint3d> starts = lineStarts();
        ASSERT_EQ(starts.size(), before * (c.placed ? 2 : 1)) << c.answers;
        if (c.placed) {
            EXPECT_TRUE(starts[before].isEqualTo(OdGePoint3d(c.x, c.y, 0))) << c.answers;
        }
    }
    EXPECT_TRUE(DrawingSession::printed("Point or option keyword required."));
}

TEST_F(Drag, ASecondDragStartingWhereTheFirstEndedSeesNoChange) {
    // The module's samplers share the last point, as the suite's do: the
    // first sample of the second drag is no change and draws nothing.
    ASSERT_TRUE(vaelmor::host::runScript("HT_JIGMOVE\n~10,0\n30,5\nHT_JIGMOVE\n~30,5\n~40,0\n40,0\n"));
    EXPECT_TRUE(DrawingSession::printed(status(0, 2, 1)));
    EXPECT_TRUE(DrawingSession::printed(status(0, 1, 2)));
    ASSERT_EQ(vaelmor::host::lastDragPreviews().size(), 1u);
    EXPECT_NEAR(vaelmor::host::lastDragPreviews()[0]->extents().minPoint().x, 40.0, 1e-9);
}
