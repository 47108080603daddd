// The curve readers and the interpolation between the 5-degree rows: the
// calculation form keys the rows by their order and keeps whole numbers,
// the display form keeps the stored angles and fractions, tables of
// another row count are refused with their line, and the interpolation
// needs both rows around an angle.
#include "lux_fixture.h"

#include "CurveTable.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"

using CurveReaders = LuxplanTest;

namespace {

std::string transcriptHas(const char* gbk) {
    const std::string t = vaelmor::host::transcript();
    return t.find(vaelmor::gbkToUtf8(gbk)) != std::string::npos ? "" : "missing in: " + t;
}

}  // namespace

TEST(InterpolateIntensity, LinearBetweenTheRowsAroundTheAngle) {
    CurveTable t;
    for (int k = 0; k <= 90; k += 5) t.SetAt(k, 200 - 2 * k);
    t.SetAt(5, 190);
    struct Case { int angle; double value; };
    const Case cases[] = {{0, 200}, {2, 196}, {5, 190}, {7, 190 + (180 - 190) * 2 / 5.0}, {85, 30}, {84, 32},
                          {86, 0}, {88, 0}, {89, 0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(InterpolateIntensity(c.angle, &t), c.value) << c.angle;
        EXPECT_DOUBLE_EQ(InterpolateIntensity(c.angle, CurveArrayOf(t)), c.value) << c.angle;
    }
    // 85 degrees still needs the row at 90; any angle needs both rows.
    t.RemoveKey(90);
    EXPECT_EQ(InterpolateIntensity(85, &t), 0.0);
    EXPECT_EQ(InterpolateIntensity(85, CurveArrayOf(t)), 0.0);
    t.RemoveKey(10);
    EXPECT_EQ(InterpolateIntensity(5, &t), 0.0);
    EXPECT_EQ(InterpolateIntensity(5, CurveArrayOf(t)), 0.0);
    CurveTable empty;
    for (int angle : {0, 30, 85}) {
        EXPECT_EQ(InterpolateIntensity(angle, &empty), 0.0);
        EXPECT_EQ(InterpolateIntensity(angle, CurveArrayOf(empty)), 0.0);
    }
}

TEST_F(CurveReaders, TheCalculationFormKeysRowsByOrderAndKeepsWholeNumbers) {
    CurveTable a, b;
    ASSERT_EQ(LoadCurveTable("小数曲线", &a, &b), 1);
    int v = 0;
    EXPECT_TRUE(a.Lookup(0, v) && v == 123);
    EXPECT_TRUE(b.Lookup(0, v) && v == 103);
    EXPECT_EQ(a.GetCount(), 19);
    // Stored angles 1, 5, 9, ... still make the keys 0, 5, ..., 90.
    CurveTable c, d;
    ASSERT_EQ(LoadCurveTable("乱角曲线", &c, &d), 1);
    EXPECT_TRUE(c.Lookup(90, v) && v == 282);
    EXPECT_FALSE(c.Lookup(1, v));
    // The tables are not emptied first: other keys stay.
    CurveTable e, f;
    e.SetAt(3, 77);
    ASSERT_EQ(LoadCurveTable("双平面AB", &e, &f), 1);
    EXPECT_TRUE(e.Lookup(3, v) && v == 77);
}

TEST_F(CurveReaders, TheDisplayFormKeepsStoredAnglesAndFractions) {
    CurvePointArray a, b;
    ASSERT_EQ(LoadCurvePoints(" 小数曲线 ", &a, &b), 1);
    ASSERT_EQ(a.GetSize(), 19);
    EXPECT_DOUBLE_EQ(a[0].intensity, 123.7);
    EXPECT_DOUBLE_EQ(b[0].intensity, 103.7);
    CurvePointArray c, d;
    ASSERT_EQ(LoadCurvePoints("乱角曲线", &c, &d), 1);
    EXPECT_DOUBLE_EQ(c[1].angle, 5);
    EXPECT_DOUBLE_EQ(c[18].angle, 73);
}

TEST_F(CurveReaders, TablesOfAnotherRowCountAreRefusedWithTheirLine) {
    for (const char* table : {"短曲线", "长曲线"}) {
        vaelmor::host::clearTranscript();
        CurveTable a, b;
        EXPECT_EQ(LoadCurveTable(table, &a, &b), 0) << table;
        const std::string line = std::string("<") + table + ">数据错误,请在(灯具扩充)中修改!";
        EXPECT_EQ(transcriptHas(line.c_str()), "");
        vaelmor::host::clearTranscript();
        CurvePointArray p, q;
        CurvePoint old(1, 2);
        p.Add(old);
        EXPECT_EQ(LoadCurvePoints(table, &p, &q), 0) << table;
        EXPECT_EQ(p.GetSize(), 1);  // kept as it was
        EXPECT_EQ(transcriptHas(line.c_str()), "");
    }
}

TEST_F(CurveReaders, AMissingTableIsSaidByTheCalculationFormOnly) {
    vaelmor::host::clearTranscript();
    CurveTable a, b;
    EXPECT_EQ(LoadCurveTable("没有的曲线", &a, &b), 0);
    EXPECT_EQ(transcriptHas("<没有的曲线>数据已删除,请在(灯具扩充)中修改!"), "");
    vaelmor::host::clearTranscript();
    CurvePointArray p, q;
    EXPECT_EQ(LoadCurvePoints("没有的曲线", &p, &q), 0);
    EXPECT_EQ(vaelmor::host::transcript(), "");
    // An empty name is no table, and says nothing.
    EXPECT_EQ(LoadCurveTable("", &a, &b), 0);
    EXPECT_EQ(LoadCurvePoints("  ", &p, &q), 0);
    EXPECT_EQ(vaelmor::host::transcript(), "");
}

// Intensities no curve can have (below 0, beyond an int) make the table
// unusable with its line, as a wrong row count does; the interpolation of
// any two stored rows is worked in double, so an int's extremes next to
// each other give the straight line between them.
TEST_F(CurveReaders, IntensitiesOutOfRangeAreRefusedWithTheirLine) {
    for (const char* table : {"极值曲线", "超大曲线", "负值曲线"}) {
        vaelmor::host::clearTranscript();
        CurveTable a, b;
        EXPECT_EQ(LoadCurveTable(table, &a, &b), 0) << table;
        EXPECT_EQ(a.GetCount(), 0) << table;
        const std::string line = std::string("<") + table + ">数据错误,请在(灯具扩充)中修改!";
        EXPECT_EQ(transcriptHas(line.c_str()), "");
    }
    CurveTable t;
    for (int k = 0; k <= 90; k += 5) t.SetAt(k, 0);
    t.SetAt(0, 2147483647);
    t.SetAt(5, -2147483647 - 1);
    for (int angle = 1; angle < 5; ++angle) {
        const double expected = 2147483647.0 + (-2147483648.0 - 2147483647.0) * angle / 5.0;
        EXPECT_DOUBLE_EQ(InterpolateIntensity(angle, &t), expected) << angle;
        EXPECT_DOUBLE_EQ(InterpolateIntensity(angle, CurveArrayOf(t)), expected) << angle;
    }
}
