// Selection from the fixture drawing: every mode of sds_ssget with and
// without filters takes exactly the entities it must, prompted selection
// reads a user's answers, sets are kept and freed, and sds_entsel picks
// through the pick box.
#include <cstdint>
#include <functional>

#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "ResBuf.h"
#include "host_fixture.h"
#include "selection_set.h"

namespace {

struct Pt {
    double x, y;
};

class Selection : public DrawingSession {
protected:
    // Runs sds_ssget inside a command, so that prompted modes read the script.
    int prompted(const char* mode, const void* point1, const sds_resbuf* filter, const std::string& answers,
                 std::set<OdDbObjectId>& selected) {
        int result = 0;
        vaelmor::host::addCommand("T_SELECT", "TEST", [&] {
            sds_name set;
            result = sds_ssget(mode, point1, nullptr, filter, set);
            if (result == RTNORM) {
                selected = asSet(members(set));
                sds_ssfree(set);
            }
        });
        vaelmor::host::runScript("T_SELECT\n" + answers);
        return result;
    }
};

}  // namespace

TEST_F(Selection, ModesWithPointsTakeExactlyTheirEntities) {
    const sds_point triangle[3] = {{-1, -1, 0}, {12, -1, 0}, {-1, 12, 0}};
    sds_resbuf* polygon = sds_buildlist(RT3DPOINT, triangle[0], RT3DPOINT, triangle[1], RT3DPOINT, triangle[2], 0);
    sds_resbuf* lines = sds_buildlist(RTDXF0, "LINE", 0);
    sds_resbuf* texts = sds_buildlist(RTDXF0, "TEXT,MTEXT", 0);
    sds_resbuf* lampOrLighting = sds_buildlist(-4, "<or", 2, "LAMP", 8, "电气-*", -4, "or>", 0);
    sds_resbuf* tagged = sds_buildlist(-3, 1001, "照明系统", 0);
    struct Case {
        const char* mode;
        Pt p1, p2;
        bool points;                // pass p1 and p2
        const void* point1;         // or this as point1 (a polygon chain)
        const sds_resbuf* filter;
        std::set<OdDbObjectId> expected;
    };
    const Case cases[] = {
        {"W", {-1, -1}, {11, 8}, true, nullptr, nullptr, {plan.line, plan.circle}},
        {"C", {9, -1}, {21, 1}, true, nullptr, nullptr, {plan.line, plan.wire}},
        {"c", {-1, -1}, {11, 8}, true, nullptr, lines, {plan.line}},
        {"CP", {}, {}, false, polygon, nullptr, {plan.line, plan.circle}},
        {"WP", {}, {}, false, polygon, nullptr, {plan.line}},
        {"X", {}, {}, false, nullptr, nullptr, {plan.line, plan.circle, plan.wire, plan.label, plan.lamp, plan.room}},
        {"X", {}, {}, false, nullptr, texts, {plan.label}},
        {"X", {}, {}, false, nullptr, lampOrLighting, {plan.wire, plan.label, plan.lamp}},
        {"X", {}, {}, false, nullptr, tagged, {plan.label}},
        {"L", {}, {}, false, nullptr, nullptr, {plan.room}},
        // No mode: two points are a window to the right, a crossing to the left.
        {"", {45, -5}, {60, 10}, true, nullptr, nullptr, {plan.lamp}},
        {"", {60, 10}, {45, -5}, true, nullptr, nullptr, {plan.label, plan.lamp}},
    };
    for (const auto& c : cases) {
        sds_point a = {c.p1.x, c.p1.y, 0}, b = {c.p2.x, c.p2.y, 0};
        sds_name set;
        ASSERT_EQ(sds_ssget(c.mode, c.points ? a : c.point1, c.points ? b : nullptr, c.filter, set), RTNORM) << c.mode;
        EXPECT_EQ(asSet(members(set)), c.expected) << c.mode << " " << c.p1.x << "," << c.p1.y;
        EXPECT_EQ(sds_ssfree(set), RTNORM);
    }
    for (sds_resbuf* rb : {polygon, lines, texts, lampOrLighting, tagged}) sds_relrb(rb);
}

TEST_F(Selection, PicksAndEmptySelections) {
    sds_name set;
    // The pick square (3 pixels of a view 297 high: 1.19 units) takes the
    // nearest entity it touches.
    sds_point onWire = {25, 6, 0}, nearCircle = {5, 3.5, 0}, empty = {15, 15, 0};
    ASSERT_EQ(sds_ssget(nullptr, onWire, nullptr, nullptr, set), RTNORM);
    EXPECT_EQ(members(set), std::vector<OdDbObjectId>{plan.wire});
    ASSERT_EQ(sds_ssget("", nearCircle, nullptr, nullptr, set), RTNORM);
    EXPECT_EQ(members(set), std::vector<OdDbObjectId>{plan.circle});

    // Nothing found: RTERROR and no set, as a host answers.
    EXPECT_EQ(sds_ssget(nullptr, empty, nullptr, nullptr, set), RTERROR);
    sds_point far1 = {100, 100, 0}, far2 = {110, 110, 0};
    EXPECT_EQ(sds_ssget("W", far1, far2, nullptr, set), RTERROR);
    EXPECT_EQ(sds_sslength(set, nullptr), RTERROR);
    EXPECT_EQ(sds_ssget("Q", nullptr, nullptr, nullptr, set), RTERROR);
    EXPECT_EQ(sds_ssget("W", far1, nullptr, nullptr, set), RTERROR);

    // An erased entity is not selected, and a set freed is gone.
    sds_name line;
    ASSERT_EQ(odreGetSdsName(line, plan.line), RTNORM);
    ASSERT_EQ(sds_entdel(line), RTNORM);
    ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, set), RTNORM);
    EXPECT_EQ(members(set).size(), 5u);
    EXPECT_EQ(sds_ssfree(set), RTNORM);
    EXPECT_EQ(sds_ssfree(set), RTERROR);
    long n = 0;
    EXPECT_EQ(sds_sslength(set, &n), RTERROR);
}

TEST_F(Selection, PromptedSelectionReadsTheUsersAnswers) {
    const char* prompts[2] = {"\n请选择文本:", "\n请移去文本:"};
    sds_resbuf* lines = sds_buildlist(RTDXF0, "LINE", 0);
    struct Case {
        const char* mode;
        const void* point1;
        const sds_resbuf* filter;
        const char* answers;
        int result;
        std::set<OdDbObjectId> expected;
    };
    const Case cases[] = {
        {":$", prompts, nullptr, "C 9,-1 21,1\n\n", RTNORM, {plan.line, plan.wire}},
        {":$", prompts, nullptr, "W -1,-1 11,8\nR\n5,3.5\n\n", RTNORM, {plan.line}},
        // A pick, then an empty spot that opens a window to the right.
        {nullptr, nullptr, nullptr, "25,6\n45,-5\n60,10\n\n", RTNORM, {plan.wire, plan.lamp}},
        {nullptr, nullptr, nullptr, "CP -1,-1 12,-1 -1,12\n\n\n", RTNORM, {plan.line, plan.circle}},
        {nullptr, nullptr, lines, "ALL\n\n", RTNORM, {plan.line, plan.wire}},
        {nullptr, nullptr, nullptr, "foo\nL\n\n", RTNORM, {plan.room}},
        {":S", nullptr, nullptr, "L\n", RTNORM, {plan.room}},
        {nullptr, nullptr, nullptr, "W -1,-1 11,8\nESC\n", RTCAN, {}},
        {nullptr, nullptr, nullptr, "15,15\n16,16\n\n", RTERROR, {}},
    };
    for (const auto& c : cases) {
        std::set<OdDbObjectId> selected;
        vaelmor::host::clearTranscript();
        EXPECT_EQ(prompted(c.mode, c.point1, c.filter, c.answers, selected), c.result) << c.answers;
        EXPECT_EQ(selected, c.expected) << c.answers;
    }
    sds_relrb(lines);

    std::set<OdDbObjectId> selected;
    vaelmor::host::clearTranscript();
    prompted(":$", prompts, nullptr, "L\nR\n5,3.5\n\n", selected);
    EXPECT_TRUE(printed("请选择文本:"));
    EXPECT_TRUE(printed("请移去文本:"));
    vaelmor::host::clearTranscript();
    prompted(nullptr, nullptr, nullptr, "foo\n\n", selected);
    EXPECT_TRUE(printed("*Invalid selection*"));
}

TEST_F(Selection, SetsGrowAndShrinkByName) {
    sds_name line, circle, set, same;
    ASSERT_EQ(odreGetSdsName(line, plan.line), RTNORM);
    ASSERT_EQ(odreGetSdsName(circle, plan.circle), RTNORM);
    ASSERT_EQ(sds_ssadd(nullptr, nullptr, set), RTNORM);
    long n = -1;
    ASSERT_EQ(sds_sslength(set, &n), RTNORM);
    EXPECT_EQ(n, 0);
    ASSERT_EQ(sds_ssadd(line, set, same), RTNORM);
    ASSERT_EQ(sds_ssadd(circle, set, same), RTNORM);
    ASSERT_EQ(sds_ssadd(circle, set, same), RTNORM);
    EXPECT_EQ(members(same), (std::vector<OdDbObjectId>{plan.line, plan.circle}));
    EXPECT_EQ(sds_ssmemb(circle, set), RTNORM);
    EXPECT_EQ(sds_ssdel(circle, set), RTNORM);
    EXPECT_EQ(sds_ssmemb(circle, set), RTERROR);
    sds_name entity;
    EXPECT_EQ(sds_ssname(set, 1, entity), RTERROR);
    EXPECT_EQ(sds_ssname(set, -1, entity), RTERROR);

    // A new drawing takes the sets and names of the old one with it.
    vaelmor::host::runScript("NEW\n");
    EXPECT_EQ(sds_sslength(set, &n), RTERROR);
    OdDbObjectId id;
    EXPECT_EQ(odreGetObjectId(id, line), RTERROR);
    EXPECT_TRUE(id.isNull());
}

TEST_F(Selection, EntselPicksThroughThePickBox) {
    struct Case {
        const char* answers;
        int result;
        OdDbObjectId expected;
    };
    const Case cases[] = {
        {"5,3.5\n", RTNORM, plan.circle},
        {"~1,1\n25,6\n", RTNORM, plan.wire},
        {"15,15\n", RTERROR, OdDbObjectId()},
        {"\n", RTERROR, OdDbObjectId()},
        {"ESC\n", RTCAN, OdDbObjectId()},
    };
    for (const auto& c : cases) {
        int result = 0;
        OdDbObjectId picked;
        sds_point at = {0, 0, 0};
        vaelmor::host::addCommand("T_PICK", "TEST", [&] {
            sds_name e;
            result = sds_entsel("\n请选择一个实体:", e, at);
            if (result == RTNORM) odreGetObjectId(picked, e);
        });
        vaelmor::host::runScript(std::string("T_PICK\n") + c.answers);
        EXPECT_EQ(result, c.result) << c.answers;
        EXPECT_EQ(picked, c.expected) << c.answers;
    }
    EXPECT_TRUE(printed("请选择一个实体:"));
}

TEST_F(Selection, AnXDataFilterWithAValueTakesOnlyTheTaggedEntities) {
    // Beside the plan: two circuits tagged as the plan tools tag them, a box
    // tagged with another value, a line with no XData, and a line whose
    // value is right under another application.
    db->newRegApp(OdString("类型"));
    db->newRegApp(OdString("编号"));
    auto line = [&](double x1, double y1, double x2, double y2, const char* app, const char* value) {
        OdDbLinePtr l = new OdDbLine(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0));
        if (app) {
            OdResBufPtr x = OdResBuf::newRb(1001, OdString(app));
            x->setNext(OdResBuf::newRb(1000, OdString(value)));
            l->setXData(x);
        }
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return space->appendOdDbEntity(l);
    };
    OdDbObjectId circuit = line(100, 0, 110, 0, "类型", "回路");
    OdDbObjectId box = line(100, 5, 110, 5, "类型", "配电箱");
    OdDbObjectId plain = line(100, 10, 110, 10, nullptr, nullptr);
    OdDbObjectId otherApp = line(100, 15, 110, 15, "编号", "回路");
    OdDbObjectId farCircuit = line(120, 0, 130, 10, "类型", "回路");
    (void)box, (void)plain, (void)otherApp;

    sds_resbuf* circuits = sds_buildlist(-3, 1001, "类型", 1000, "回路", 0);
    sds_resbuf* anyType = sds_buildlist(-3, 1001, "类型", 0);
    struct Case {
        const char* mode;
        Pt p1, p2;
        bool corner;                // p2 is a second corner (else a pick)
        const sds_resbuf* filter;
        std::set<OdDbObjectId> expected;
    };
    const Case cases[] = {
        {"W", {95, -2}, {135, 20}, true, circuits, {circuit, farCircuit}},
        {"C", {105, -2}, {106, 20}, true, circuits, {circuit}},
        {"W", {95, -2}, {135, 20}, true, anyType, {circuit, box, farCircuit}},
        // The pick square of KpGlb::PickObject: a crossing window about the point.
        {"C", {104.5, -0.5}, {105.5, 0.5}, true, circuits, {circuit}},
        {"", {105, 0}, {}, false, circuits, {circuit}},
        {"", {105, 5}, {}, false, circuits, {}},
        {"C", {104.5, 4.5}, {105.5, 5.5}, true, circuits, {}},
    };
    for (const auto& c : cases) {
        sds_point a = {c.p1.x, c.p1.y, 0}, b = {c.p2.x, c.p2.y, 0};
        sds_name set;
        int r = sds_ssget(c.mode, a, c.corner ? b : nullptr, c.filter, set);
        if (c.expected.empty()) {
            EXPECT_EQ(r, RTERROR) << c.mode << " " << c.p1.x << "," << c.p1.y;
            continue;
        }
        ASSERT_EQ(r, RTNORM) << c.mode << " " << c.p1.x << "," << c.p1.y;
        EXPECT_EQ(asSet(members(set)), c.expected) << c.mode << " " << c.p1.x << "," << c.p1.y;
        sds_ssfree(set);
    }
    sds_relrb(circuits);
    sds_relrb(anyType);
}

// A set keeps the order of selection through additions of ids it holds
// already and through a batch taken away from its middle.
TEST(SelectionSet, KeepsTheOrderOfSelectionThroughDuplicatesAndRemovals) {
    // Ids of lines of a drawing of the test's own: the set only compares
    // and hashes them.
    OdDbDatabasePtr drawing = odDbDefaultAppServices()->createDatabase(true);
    std::vector<OdDbObjectId> lines;
    {
        OdDbBlockTableRecordPtr space = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (int k = 0; k < 10; ++k) lines.push_back(space->appendOdDbEntity(OdDbLine::createObject()));
    }
    auto id = [&lines](int k) { return lines[(size_t)k]; };
    vaelmor::host::SelectionSet set({id(3), id(1), id(4), id(1), id(5)});
    EXPECT_EQ(set.ids(), (std::vector<OdDbObjectId>{id(3), id(1), id(4), id(5)}));
    EXPECT_FALSE(set.add(id(4)));
    EXPECT_TRUE(set.add(id(9)));
    EXPECT_EQ(set.remove({id(1), id(7), id(5), id(1)}), 2u);
    EXPECT_EQ(set.ids(), (std::vector<OdDbObjectId>{id(3), id(4), id(9)}));
    EXPECT_TRUE(set.contains(id(4)));
    EXPECT_FALSE(set.contains(id(5)));
}
