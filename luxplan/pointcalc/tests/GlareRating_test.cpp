// The glare rating at a point, on the shipped position-index table and the
// flat reference curve (200 cd/klm, 3000 lm). The reference ratings were
// worked out apart from this code by the same steps in Python, the index
// by the closed form rounded to the table's two decimals. A calculation
// that keeps the curves and the index table in memory gives exactly what
// the single requests give.
#include "drawing_scale_fixture.h"
#include "lux_fixture.h"

#include <cmath>
#include <filesystem>

#include "CalculationInputs.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "GlareRating.h"
#include "GuthPositionIndex.h"
#include "KpAccess.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "adodb.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "odre.h"
#include "vaelmor/format.h"
#include "vaelmor/host.h"

namespace {

const double kPi = 3.14159265358979323846;

LuminaireRecord flatLuminaire(double x, double y, double z, const char* curve = "参考光源平光强200配光曲线") {
    LuminaireRecord r;
    r.position = OdGePoint3d(x, y, z);
    r.flux = 3000;
    r.curveTable = curve;
    return r;
}

typedef std::vector<LuminaireRecord> Room;

// The list the dialogs keep (an MFC array, which does not copy).
struct RoomList {
    explicit RoomList(const Room& records) {
        for (LuminaireRecord r : records) list.Add(r);
    }
    LuminaireArray list;
};

// A room seen from an eye 1.2 m above the floor at the origin: four
// luminaires ahead (along +X), one behind, one straight above.
Room sampleRoom() {
    return {flatLuminaire(2100, 0, 3000), flatLuminaire(4000, 1000, 3000), flatLuminaire(3100, -1500, 3000),
            flatLuminaire(6200, 0, 3000), flatLuminaire(-3300, 0, 3000), flatLuminaire(0, 0, 3000)};
}

const OdGePoint3d kEye(0, 0, 1200);

class GlareRating : public LuxplanTest {
protected:
    void SetUp() override {
        LuxplanTest::SetUp();
        std::filesystem::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt/OrlumDot.db", txtLinux + "OrlumDot.db",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

}  // namespace

TEST_F(GlareRating, TheRatingOfARoomAsWorkedOutApart) {
    const RoomList sample(sampleRoom());
    const LuminaireArray& room = sample.list;
    const GlareCalculation kept = ResolveGlareCalculation(room);
    struct Case { double direction; double ugr; const char* what; };
    const Case cases[] = {{0, 15.096137120776579, "looking along +X"},
                          {kPi, 10.710963077976505, "turned round: only the one behind"}};
    for (const Case& c : cases) {
        const double single = UgrAtPoint(kEye, c.direction, room);
        EXPECT_NEAR(single, c.ugr, 1e-9) << c.what;
        EXPECT_EQ(kept.UgrAtPoint(kEye, c.direction), single) << c.what;
    }
    EXPECT_NEAR(kept.GreatestUgr(kEye), 15.19984926891243, 1e-9);
}

TEST_F(GlareRating, KeptCurvesAndIndexGiveWhatTheRequestsGive) {
    const RoomList sample(sampleRoom());
    const LuminaireArray& room = sample.list;
    const GlareCalculation kept = ResolveGlareCalculation(room);
    for (double x : {-1500.0, 0.0, 1700.0})
        for (double y : {-900.0, 0.0, 1300.0})
            for (int k = 0; k < kGlareDirections; k += 5) {
                const OdGePoint3d eye(x, y, 1200);
                EXPECT_EQ(kept.UgrAtPoint(eye, GlareDirection(k)), UgrAtPoint(eye, GlareDirection(k), room))
                    << x << "," << y << " direction " << k;
            }
}

TEST_F(GlareRating, WhoCountsAndWhoDoesNot) {
    struct Case { Room room; double direction; bool glares; const char* what; };
    const Case cases[] = {
        {Room{flatLuminaire(3000, 0, 1200)}, 0, false, "level with the eye"},
        {Room{flatLuminaire(-3000, 500, 3000)}, 0, false, "behind"},
        {Room{flatLuminaire(1700, 0, 3000)}, 0, false, "steeper than 45 degrees"},
        {Room{flatLuminaire(24000, 0, 3000)}, 0, false, "flatter than 85 degrees"},
        {Room{flatLuminaire(0, 3000, 3000)}, 0, false, "exactly to the side"},
        {Room{flatLuminaire(3000 * std::cos(89 * kPi / 180), 3000 * std::sin(89 * kPi / 180), 3000)}, 0, false,
         "89 degrees to the side: outside the index table (T/R above 1.9)"},
        {Room{flatLuminaire(3000 * std::cos(60 * kPi / 180), 3000 * std::sin(60 * kPi / 180), 3000)}, 0, true,
         "60 degrees to the side"},
        {Room{flatLuminaire(3000, 0, 3000, "没有的曲线")}, 0, false, "no curve"},
    };
    for (const Case& c : cases) {
        const RoomList room(c.room);
        const double single = UgrAtPoint(kEye, c.direction, room.list);
        EXPECT_EQ(single > 0, c.glares) << c.what << " " << single;
        EXPECT_EQ(ResolveGlareCalculation(room.list).UgrAtPoint(kEye, c.direction), single) << c.what;
    }
    // A luminaire without its curve leaves the others counting.
    const RoomList mixed({flatLuminaire(3200, 0, 3000, "没有的曲线"), flatLuminaire(3200, 0, 3000)});
    EXPECT_NEAR(UgrAtPoint(kEye, 0, mixed.list), 11.201800067807525, 1e-9);
}

TEST_F(GlareRating, TheShippedIndexTableIsAskedByRowAndColumn) {
    // 1.6 ahead, 0.512 aside, 2 above: row 13, column "4", 10.04 by the closed form.
    EXPECT_DOUBLE_EQ(LookupGuthIndex(0, 0, 0, 1.6, 0.512, 2, 0), 10.04);
    GuthIndexTable table;
    table.Load();
    ASSERT_FALSE(table.IsEmpty());
    EXPECT_DOUBLE_EQ(table.Lookup(0, 0, 0, 1.6, 0.512, 2, 0), 10.04);
    EXPECT_DOUBLE_EQ(table.Lookup(0, 0, 0, 1.6, 0.512, 2, 0), LookupGuthIndex(0, 0, 0, 1.6, 0.512, 2, 0));
    EXPECT_EQ(table.Lookup(0, 0, 0, -1.6, 0.512, 2, 0), 0.0);
    EXPECT_EQ(table.Lookup(0, 0, 0, 1, 2.0, 1, 0), 0.0);
}

TEST_F(GlareRating, OneLuminaireBesideTheGlareStandardsFormula) {
    // The rating's sum takes (E / cos theta)^2 x 2 / d^2 with E the
    // illuminance at the eye; CIE 117 takes 0.25 / Lb x L^2 omega / p^2
    // with the luminance and solid angle of the luminous area and the
    // background luminance. For one 0.6 m x 0.6 m luminaire of 600 cd
    // towards the eye, seen against 20 cd/m2, the two are 6.47 apart:
    // the rating is the suite's own, not the standard's.
    const LuminaireRecord lamp = flatLuminaire(3200, 0, 3000);
    const double suite = UgrAtPoint(kEye, 0, RoomList({lamp}).list);
    EXPECT_NEAR(suite, 11.201800067807525, 1e-9);
    const double distance = kEye.distanceTo(lamp.position) * 0.001;
    const double theta = std::acos((lamp.position.z - kEye.z) * 0.001 / distance);
    const double p = LookupGuthIndex(kEye.x, kEye.y, kEye.z, lamp.position.x, lamp.position.y, lamp.position.z, 0);
    EXPECT_DOUBLE_EQ(p, 3.42);
    const double intensity = 3.0 * 200, area = 0.36 * std::cos(theta), background = 20;
    const double luminance = intensity / area, solidAngle = area / (distance * distance);
    const double standard = 8 * std::log10(0.25 / background * luminance * luminance * solidAngle / (p * p));
    EXPECT_NEAR(standard, 17.66992279754264, 1e-9);
    EXPECT_NEAR(suite - standard, -6.468122729735114, 1e-9);
}

TEST_F(GlareRating, NoLuminaireAboveOrAllBehindGivesZero) {
    EXPECT_EQ(UgrAtPoint(kEye, 0, LuminaireArray()), 0.0);
    EXPECT_EQ(UgrAtPoint(kEye, 0, RoomList({flatLuminaire(-3300, 0, 3000), flatLuminaire(-4000, 800, 3000)}).list), 0.0);
    EXPECT_EQ(ResolveGlareCalculation(LuminaireArray()).GreatestUgr(kEye), 0.0);
}

namespace {

// A room small enough to work out by hand: a flat curve of 100 cd/klm and
// a position-index table of one value everywhere.
class GlareByHand : public GlareRating {
protected:
    void SetUp() override {
        GlareRating::SetUp();
        vaelmor::host::SessionOptions options;
        options.echoToStdout = false;
        ASSERT_TRUE(vaelmor::host::startSession(options));
        KpAccess* db = GetDbConnection(OrlumDotPath());
        ASSERT_TRUE(db);
        ASSERT_EQ(1, db->ExecuteSQL("CREATE TABLE [平光强100] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL)"));
        for (int angle = 0; angle <= 90; angle += 5)
            ASSERT_EQ(1, db->ExecuteSQL(vaelmor::format("INSERT INTO [平光强100] VALUES (%d, 100, 100)", angle).c_str()));
        setIndex(1.0);
    }
    void setIndex(double value) {
        std::string sql = "UPDATE [古斯位置指数] SET [0] = " + vaelmor::format("%g", value);
        for (int column = 1; column <= 20; ++column) sql += vaelmor::format(", [%d] = %g", column, value);
        ASSERT_EQ(1, GetDbConnection(OrlumDotPath())->ExecuteSQL(sql.c_str()));
    }
    static LuminaireRecord flat100(double x, double y, double z) { return flatLuminaire(x, y, z, "平光强100"); }
};

}  // namespace

// 4000 ahead and 2000 above the eye: d = 4.472 m, cos theta = 0.4472, the
// illuminance 3000 x cos^3 x 100 / (2^2 x 1000) = 6.708 lx, so the sum is
// (6.708 / 0.4472)^2 x 2 / 20 / p^2 = 22.5 / p^2.
TEST_F(GlareByHand, OneLuminaireAheadGivesTheWorkedOutSum) {
    const RoomList room({flat100(4000, 0, 2000)});
    const OdGePoint3d eye(0, 0, 0);
    EXPECT_NEAR(UgrAtPoint(eye, 0, room.list), 8 * std::log10(22.5 + 1.0 / 1200), 1e-12);
    EXPECT_NEAR(UgrAtPoint(eye, 0, room.list), 10.818, 5e-4);
    EXPECT_EQ(ResolveGlareCalculation(room.list).UgrAtPoint(eye, 0), UgrAtPoint(eye, 0, room.list));
    setIndex(2.0);
    EXPECT_NEAR(UgrAtPoint(eye, 0, room.list), 6.0015, 5e-5);
    EXPECT_EQ(ResolveGlareCalculation(room.list).UgrAtPoint(eye, 0), UgrAtPoint(eye, 0, room.list));
}

// The same room drawn at 1:100 is a hundredth of the size in drawing
// units; the distance counts by the scale as the illuminance does.
TEST_F(GlareByHand, TheSameRoomAtAConditionScaleOf100RatesTheSame) {
    WriteDrawingScales(odreGetDatabase(), "100");
    ASSERT_EQ(KpScale::GetArchScale(odreGetDatabase()), 100);
    const RoomList room({flat100(40, 0, 20)});
    EXPECT_NEAR(UgrAtPoint(OdGePoint3d(0, 0, 0), 0, room.list), 8 * std::log10(22.5 + 1.0 / 1200), 1e-9);
    EXPECT_EQ(ResolveGlareCalculation(room.list).UgrAtPoint(OdGePoint3d(0, 0, 0), 0),
              UgrAtPoint(OdGePoint3d(0, 0, 0), 0, room.list));
    // A grid of eyes over a room of several luminaires, kept and asked.
    const RoomList hall({flat100(20, 10, 30), flat100(50, -20, 30), flat100(80, 15, 30), flat100(-30, 0, 30)});
    const GlareCalculation kept = ResolveGlareCalculation(hall.list);
    for (double x : {-10.0, 0.0, 15.0})
        for (double y : {-5.0, 0.0, 12.0})
            for (int k = 0; k < kGlareDirections; k += 3) {
                const OdGePoint3d eye(x, y, 0);
                EXPECT_EQ(kept.UgrAtPoint(eye, GlareDirection(k)), UgrAtPoint(eye, GlareDirection(k), hall.list))
                    << x << "," << y << " direction " << k;
            }
}

TEST_F(GlareByHand, TheAnglesFromTheVerticalThatCount) {
    // Beside the worked-out luminaire, one more ahead at an angle from the
    // vertical; alone, the flatter ones give a sum below 1/1200's rating.
    const OdGePoint3d eye(0, 0, 0);
    const double alone = UgrAtPoint(eye, 0, RoomList({flat100(4000, 0, 2000)}).list);
    struct Case { double degrees; bool glares; };
    const Case cases[] = {{44, false}, {46, true}, {84, true}, {86, false}};
    for (const Case& c : cases) {
        const double ahead = 2000 * std::tan(c.degrees * kPi / 180);
        const RoomList room({flat100(4000, 0, 2000), flat100(ahead, 0, 2000)});
        const double both = UgrAtPoint(eye, 0, room.list);
        EXPECT_EQ(both > alone, c.glares) << c.degrees << " degrees: " << both;
        EXPECT_EQ(ResolveGlareCalculation(room.list).UgrAtPoint(eye, 0), both) << c.degrees;
    }
    // Straight above the eye: no direction to see it in.
    EXPECT_EQ(UgrAtPoint(eye, 0, RoomList({flat100(0, 0, 2000)}).list), 0.0);
}

TEST_F(GlareByHand, InFrontMeansLessThanARightAngleFromTheView) {
    const OdGePoint3d eye(0, 0, 0);
    const auto at = [](double degrees) {
        return OdGePoint3d(4000 * std::cos(degrees * kPi / 180), 4000 * std::sin(degrees * kPi / 180), 2000);
    };
    EXPECT_TRUE(InFrontOfEye(eye, at(0), 0));
    EXPECT_TRUE(InFrontOfEye(eye, at(89), 0));
    EXPECT_TRUE(InFrontOfEye(eye, at(-89), 0));
    EXPECT_FALSE(InFrontOfEye(eye, at(90), 0));
    EXPECT_FALSE(InFrontOfEye(eye, at(-90), 0));
    EXPECT_FALSE(InFrontOfEye(eye, at(180), 0));
    // Turned round, the one behind is in front.
    EXPECT_TRUE(InFrontOfEye(eye, at(180), kPi));
    // At 89 degrees to the side it is in front, but T/R = 57 lies beyond
    // the index table; at 60 degrees the table has it.
    EXPECT_EQ(UgrAtPoint(eye, 0, RoomList({flat100(at(89).x, at(89).y, 2000)}).list), 0.0);
    EXPECT_GT(UgrAtPoint(eye, 0, RoomList({flat100(at(60).x, at(60).y, 2000)}).list), 0.0);
    EXPECT_EQ(UgrAtPoint(eye, 0, RoomList({flat100(at(90).x, at(90).y, 2000)}).list), 0.0);
}

TEST_F(GlareByHand, AMissingCurveOrAnIndexOfZeroDropsOnlyThatLuminaire) {
    const OdGePoint3d eye(0, 0, 0);
    const double one = 8 * std::log10(22.5 + 1.0 / 1200);
    const RoomList withMissing({flat100(4000, 0, 2000), flatLuminaire(4000, 100, 2000, "没有的曲线")});
    EXPECT_NEAR(UgrAtPoint(eye, 0, withMissing.list), one, 1e-12);
    EXPECT_NEAR(ResolveGlareCalculation(withMissing.list).UgrAtPoint(eye, 0), one, 1e-12);
    // H/R 0.5 and T/R 0 are row 6 and column "1" (5.5 and 0.5 round away
    // from zero). A zero there drops the luminaire instead of dividing by it.
    ASSERT_EQ(1, GetDbConnection(OrlumDotPath())->ExecuteSQL("UPDATE [古斯位置指数] SET [1] = 0 WHERE [H_R] = 6"));
    const RoomList room({flat100(4000, 0, 2000)});
    EXPECT_EQ(UgrAtPoint(eye, 0, room.list), 0.0);
    EXPECT_EQ(ResolveGlareCalculation(room.list).UgrAtPoint(eye, 0), 0.0);
}

// The calculation reads its tables in one transaction and ends it: another
// connection writes at once afterwards (a transaction left open would keep
// it waiting until it gave up), and the next calculation sees the write.
TEST_F(GlareByHand, AnotherConnectionWritesBetweenCalculationsAndTheNextSeesIt) {
    const OdGePoint3d eye(0, 0, 0);
    const RoomList room({flat100(4000, 0, 2000)});
    const double before = ResolveGlareCalculation(room.list).UgrAtPoint(eye, 0);
    EXPECT_TRUE(LoadLuminaireCurves(room.list, MissingCurve::Skip).loaded[0]);
    KpAccess other;
    ASSERT_TRUE(other.InitADOServer(OrlumDotPath(), ""));
    // H/R 0.5 and T/R 0: row 6, column "1". Twice the index is a quarter of the term.
    ASSERT_EQ(1, other.ExecuteSQL("UPDATE [古斯位置指数] SET [1] = 2 WHERE [H_R] = 6"));
    const double after = ResolveGlareCalculation(room.list).UgrAtPoint(eye, 0);
    EXPECT_EQ(after, UgrAtPoint(eye, 0, room.list));
    EXPECT_NEAR(after, before - 8 * std::log10(4.0), 1e-3);
    ASSERT_EQ(1, other.ExecuteSQL("UPDATE [平光强100] SET [光强A] = 0, [光强B] = 0"));
    EXPECT_EQ(ResolveGlareCalculation(room.list).UgrAtPoint(eye, 0), 0.0);
    other.CloseAll();
}

// The calculation over a grid goes to the database once per curve and
// once for the index table, however many eyes and directions it rates.
TEST_F(GlareByHand, AKeptCalculationReadsEachCurveOnceAndTheIndexTableOnce) {
    const RoomList room({flat100(2000, 1000, 2500), flat100(5000, 1000, 2500), flat100(2000, 4000, 2500),
                         flatLuminaire(5000, 4000, 2500)});
    const long long before = vaelmor::ado::statementsRun();
    const GlareCalculation kept = ResolveGlareCalculation(room.list);
    const long long reads = vaelmor::ado::statementsRun() - before;
    double greatest = 0;
    for (double x = 0; x <= 6000; x += 1000)
        for (double y = 0; y <= 5000; y += 1000) greatest = std::max(greatest, kept.GreatestUgr(OdGePoint3d(x, y, 0)));
    EXPECT_GT(greatest, 0.0);
    EXPECT_EQ(vaelmor::ado::statementsRun() - before, reads);
    // Two curve tables (each a look-up of the table and its rows) and the index table.
    EXPECT_LE(reads, 2 * 2 + 1);
    EXPECT_GE(reads, 3);
}
