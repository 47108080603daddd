// The shipped databases of the illuminance module, read as the module
// reads them: every intensity curve has its 19 rows of 5-degree steps and
// sends a plausible share of the lamp light downwards; every luminaire
// type names a curve that exists, and lamp names have types of several
// makers beside those of "通用"; the remembered lamps agree with the lamp
// table; the position-index table is the closed form of the glare
// standard in every cell and near its published table; the lamps' fluxes
// are of their class's efficacy, of several makers; the reflectance
// dialog's materials all have their reflectances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "KpAccess.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

const double kPi = 3.14159265358979323846;

CString databasePath(const char* name) {
    return CString(vaelmor::toWindowsPath(VAELMOR_SHIPPED_ROOT).c_str()) + "\\KpTxt\\" + name;
}

struct Database {
    explicit Database(const char* name) { opened = db.InitADOServer(databasePath(name), "") == 1; }
    std::vector<std::vector<std::string>> rows(const CString& sql) {
        KpStTable table;
        std::vector<std::vector<std::string>> out;
        if (db.GetSelData(table, sql) < 0) return out;
        for (int r = 0; r < table.GetTableLogicSize(); ++r) {
            CStringArray values;
            table.GetValueRecord(values, r);
            std::vector<std::string> row;
            for (int c = 0; c < (int)values.GetSize(); ++c) row.push_back(values[c].GetString());
            out.push_back(row);
        }
        return out;
    }
    KpAccess db;
    bool opened = false;
};

// The light of a curve sent below the horizontal, per lamp lumen: the
// intensity between the planes as the point formula takes it,
// sqrt((I_A cos C)^2 + (I_B sin C)^2), linear between the 5-degree rows.
double downwardOutputRatio(const std::vector<double>& a, const std::vector<double>& b) {
    const int steps = 360, rings = 450;
    double flux = 0;
    for (int i = 0; i < steps; ++i) {
        const double c = 2 * kPi * (i + 0.5) / steps;
        for (int j = 0; j < rings; ++j) {
            const double g = (j + 0.5) * 90.0 / rings;
            const int lo = std::min((int)(g / 5), 17);
            const double f = g / 5 - lo;
            const double ia = a[lo] + (a[lo + 1] - a[lo]) * f, ib = b[lo] + (b[lo + 1] - b[lo]) * f;
            flux += std::hypot(ia * std::cos(c), ib * std::sin(c)) * std::sin(g * kPi / 180) * (kPi / 2 / rings) *
                    (2 * kPi / steps);
        }
    }
    return flux / 1000.0;
}

// The position index by the closed form beside the glare standard's table.
double guthIndex(double hr, double tr) {
    if (hr == 0 && tr == 0) return 1.0;
    const double a = std::atan2(tr, hr) * 180 / kPi, b = std::atan(std::hypot(hr, tr)) * 180 / kPi;
    return std::exp((35.2 - 0.31889 * a - 1.22 * std::exp(-2 * a / 9)) * 1e-3 * b +
                    (21 + 0.26667 * a - 0.002963 * a * a) * 1e-5 * b * b);
}

}  // namespace

// The two planes of a curve table, by rows of 5 degrees.
struct Curve {
    std::vector<double> a, b;
};

Curve curveOf(Database& orlum, const CString& name) {
    Curve curve;
    const std::string shown = vaelmor::gbkToUtf8(name.GetString());
    const auto rows = orlum.rows("SELECT [角度],[光强A],[光强B] FROM [" + name + "] ORDER BY [角度]");
    EXPECT_EQ(rows.size(), 19u) << shown;
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(std::stoi(rows[r][0]), (int)(5 * r)) << shown;
        curve.a.push_back(std::stod(rows[r][1]));
        curve.b.push_back(std::stod(rows[r][2]));
        EXPECT_GE(curve.a.back(), 0) << shown;
        EXPECT_GE(curve.b.back(), 0) << shown;
    }
    return curve;
}

TEST(LuxplanDatabases, EveryCurveHas19RowsAndTheLuminairesAPlausibleDownwardRatio) {
    Database orlum("OrlumDot.mdb");
    ASSERT_TRUE(orlum.opened);
    CStringArray tables;
    orlum.db.GetAllTableNames(tables);
    int curves = 0;
    for (int t = 0; t < (int)tables.GetSize(); ++t) {
        if (tables[t].Right(8) != "配光曲线") continue;
        ++curves;
        curveOf(orlum, tables[t]);
    }
    EXPECT_GE(curves, 9);
    // The luminaires' curves send part of the lamps' light down, as the
    // published ratios of their classes say.
    const auto luminaires = orlum.rows("SELECT [配光曲线表] FROM [默认光源]");
    ASSERT_GE(luminaires.size(), 4u);
    for (const auto& l : luminaires) {
        const Curve c = curveOf(orlum, l[0].c_str());
        if (c.a.size() != 19) continue;
        const double ratio = downwardOutputRatio(c.a, c.b);
        EXPECT_GT(ratio, 0.4) << vaelmor::gbkToUtf8(l[0]);
        EXPECT_LT(ratio, 0.9) << vaelmor::gbkToUtf8(l[0]);
    }
}

TEST(LuxplanDatabases, TheReferenceCurvesAreWhatTheirNamesSay) {
    Database orlum("OrlumDot.mdb");
    ASSERT_TRUE(orlum.opened);
    const Curve flat = curveOf(orlum, "参考光源平光强200配光曲线");
    EXPECT_EQ(flat.a, std::vector<double>(19, 200.0));
    EXPECT_EQ(flat.b, std::vector<double>(19, 200.0));
    const Curve ab = curveOf(orlum, "参考光源双平面AB配光曲线");
    EXPECT_EQ(ab.a, (std::vector<double>{200, 199, 197, 193, 188, 181, 173, 164, 153, 141, 128, 114, 99, 83, 67, 50,
                                          33, 17, 5}));
    EXPECT_EQ(ab.b, (std::vector<double>{200, 198, 192, 182, 170, 156, 140, 123, 105, 88, 71, 56, 42, 30, 20, 12, 6,
                                          2, 0}));
    // I0 cos^n sends 1000 lm down; whole candelas and straight lines
    // between the rows keep it within a per cent.
    for (int n : {1, 2, 4}) {
        CString name;
        name.Format("参考光源余弦%d次方配光曲线", n);
        const Curve c = curveOf(orlum, name);
        const double i0 = (n + 1) * 1000 / (2 * kPi);
        for (int r = 0; r < 19 && r < (int)c.a.size(); ++r)
            EXPECT_NEAR(c.a[r], i0 * std::pow(std::cos(5 * r * kPi / 180), n), 0.5) << n << " row " << r;
        EXPECT_NEAR(downwardOutputRatio(c.a, c.b), 1.0, 0.01) << n;
    }
}

TEST(LuxplanDatabases, LuminaireTypesNameTheirCurvesAndTheRememberedLampsAgree) {
    Database orlum("OrlumDot.mdb"), kpdata("KpData.mdb");
    ASSERT_TRUE(orlum.opened && kpdata.opened);
    const auto types = orlum.rows("SELECT [光源名称],[灯具型号],[生产厂家],[配光曲线表] FROM [灯具型号]");
    ASSERT_FALSE(types.empty());
    for (const auto& t : types) {
        const std::string shown = vaelmor::gbkToUtf8(t[3]);
        // The luminaire dialog names a type's curve so and refuses longer names.
        EXPECT_EQ(t[3], t[0] + t[1] + "配光曲线") << shown;
        EXPECT_LE(t[3].size(), 62u) << shown;
        EXPECT_TRUE(orlum.db.IsTableInDatabase(t[3].c_str(), "TABLE")) << shown;
    }
    const auto remembered = orlum.rows(
        "SELECT [配光曲线表],[光源名称],[光源型号],[功率],[数量],[光源名称1],[光源型号1],[功率1],[数量1],[光通量] "
        "FROM [默认光源]");
    ASSERT_FALSE(remembered.empty());
    for (const auto& r : remembered) {
        const std::string shown = vaelmor::gbkToUtf8(r[0]);
        EXPECT_TRUE(orlum.db.IsTableInDatabase(r[0].c_str(), "TABLE")) << shown;
        int flux = 0;
        for (int group = 0; group < 2; ++group) {
            const std::string& lamp = r[1 + 4 * group];
            const int count = std::stoi(r[4 + 4 * group]);
            if (lamp.empty() || count == 0) continue;
            const auto lampFlux = kpdata.rows(("SELECT [光通量] FROM [光源] WHERE [光源名称] = '" + lamp +
                                               "' AND [光源型号] = '" + r[2 + 4 * group] + "' AND [功率] = " +
                                               r[3 + 4 * group])
                                                  .c_str());
            ASSERT_EQ(lampFlux.size(), 1u) << shown;
            flux += std::stoi(lampFlux[0][0]) * count;
        }
        EXPECT_EQ(std::stoi(r[9]), flux) << shown;
    }
}

TEST(LuxplanDatabases, LampNamesHaveTypesOfSeveralMakersAndOfGeneral) {
    Database orlum("OrlumDot.mdb");
    ASSERT_TRUE(orlum.opened);
    std::map<std::string, std::set<std::string>> makersOfLamp;
    std::set<std::string> identities;
    for (const auto& t : orlum.rows("SELECT [光源名称],[灯具型号],[生产厂家],[配光曲线表] FROM [灯具型号]")) {
        makersOfLamp[t[0]].insert(t[2]);
        // The lamp name and model name one type.
        EXPECT_TRUE(identities.insert(t[0] + "|" + t[1]).second) << vaelmor::gbkToUtf8(t[0] + " " + t[1]);
        // Each names a curve of its own, of 19 rows.
        EXPECT_EQ(orlum.rows(("SELECT [角度] FROM [" + t[3] + "]").c_str()).size(), 19u) << vaelmor::gbkToUtf8(t[3]);
    }
    int severalMakers = 0;
    for (const auto& [lamp, makers] : makersOfLamp) {
        if (makers.size() < 2) continue;
        ++severalMakers;
        EXPECT_EQ(makers.count("通用"), 1u) << vaelmor::gbkToUtf8(lamp);
    }
    EXPECT_GE(severalMakers, 3);
}

TEST(LuxplanDatabases, ThePositionIndexIsTheClosedFormNearThePublishedTable) {
    Database orlum("OrlumDot.mdb");
    ASSERT_TRUE(orlum.opened);
    CString columns = "[H_R]";
    for (int c = 0; c <= 20; ++c) columns.AppendFormat(",[%d]", c);
    const auto rows = orlum.rows("SELECT " + columns + " FROM [古斯位置指数] ORDER BY [H_R]");
    ASSERT_EQ(rows.size(), 32u);
    for (int r = 0; r < 32; ++r) {
        ASSERT_EQ(rows[r].size(), 22u);
        EXPECT_EQ(std::stoi(rows[r][0]), r);
        for (int c = 0; c <= 20; ++c)
            EXPECT_NEAR(std::stod(rows[r][c + 1]), guthIndex(r / 10.0, c / 10.0), 0.0051) << r << "," << c;
    }
    // The cells the glare rating's checks name.
    EXPECT_DOUBLE_EQ(std::stod(rows[10][1]), 7.06);
    EXPECT_DOUBLE_EQ(std::stod(rows[13][5]), 10.04);
    // Beside the published table: the closed form meets it within 5 %.
    struct Published { int row, column; double p; };
    const Published published[] = {{0, 0, 1.00}, {2, 0, 1.53}, {5, 0, 2.86}, {10, 0, 7.00}, {15, 0, 13.15}};
    for (const auto& p : published)
        EXPECT_NEAR(std::stod(rows[p.row][p.column + 1]) / p.p, 1.0, 0.05) << p.row << "," << p.column;
}

TEST(LuxplanDatabases, LampsHaveTheEfficacyOfTheirClass) {
    Database kpdata("KpData.mdb");
    ASSERT_TRUE(kpdata.opened);
    const std::map<std::string, std::pair<double, double>> efficacy = {
        {"T8直管荧光灯", {70, 100}}, {"T5直管荧光灯", {70, 100}}, {"紧凑型荧光灯", {60, 90}},
        {"LED灯", {95, 135}},        {"金属卤化物灯", {70, 100}}, {"高压钠灯", {85, 125}},
    };
    const auto lamps = kpdata.rows("SELECT [光源名称],[光源型号],[功率],[光通量],[生产厂家] FROM [光源]");
    ASSERT_GE(lamps.size(), 20u);
    std::set<std::string> seen;
    std::map<std::string, std::set<std::string>> lampsOfMaker;
    for (const auto& l : lamps) {
        const std::string shown = vaelmor::gbkToUtf8(l[1]);
        EXPECT_TRUE(seen.insert(l[0] + "|" + l[1] + "|" + l[2]).second) << "twice: " << shown;
        const auto range = efficacy.find(l[0]);
        ASSERT_NE(range, efficacy.end()) << vaelmor::gbkToUtf8(l[0]);
        const double lmPerW = std::stod(l[3]) / std::stod(l[2]);
        EXPECT_GE(lmPerW, range->second.first) << shown;
        EXPECT_LE(lmPerW, range->second.second) << shown;
        lampsOfMaker[l[4]].insert(l[0]);
    }
    // The general lamps of every class, and makers' own of several.
    EXPECT_EQ(lampsOfMaker["通用"].size(), efficacy.size());
    EXPECT_GE(lampsOfMaker.size(), 3u);
    for (const auto& [maker, classes] : lampsOfMaker) EXPECT_GE(classes.size(), 2u) << vaelmor::gbkToUtf8(maker);
    // The data sheets' examples.
    const auto flux = [&](const char* model) {
        const auto rows = kpdata.rows(CString("SELECT [光通量] FROM [光源] WHERE [光源型号] = '") + model + "'");
        return rows.size() == 1 ? std::stoi(rows[0][0]) : -1;
    };
    EXPECT_EQ(flux("T8 36W/840"), 3350);
    EXPECT_EQ(flux("T5 HE 28W/840"), 2600);
    EXPECT_EQ(flux("TC-D 18W/840"), 1200);
}

TEST(LuxplanDatabases, EveryMaterialOfTheReflectanceDialogHasItsReflectances) {
    Database kpdata("KpData.mdb");
    ASSERT_TRUE(kpdata.opened);
    const char* const materials[] = {"粉刷", "喷白", "砂浆", "混凝土", "砖墙", "釉面墙", "水磨石", "大理石",
                                     "沥青", "调和漆", "塑料贴面", "塑料壁纸", "马赛克", "钢板", "玻璃"};
    std::map<std::string, std::vector<std::string>> coloursOf;
    for (const auto& r : kpdata.rows("SELECT [物体],[颜色],[反射率] FROM [物体反射率]")) {
        const std::string shown = vaelmor::gbkToUtf8(r[0] + " " + r[1]);
        coloursOf[r[0]].push_back(r[1]);
        const double fraction = std::stod(r[2]);
        EXPECT_GT(fraction, 0) << shown;
        EXPECT_LT(fraction, 1) << shown;
    }
    EXPECT_EQ(coloursOf.size(), 15u);
    bool onlyNone = false, moreThanSix = false;
    for (const char* material : materials) {
        const auto found = coloursOf.find(material);
        ASSERT_NE(found, coloursOf.end()) << vaelmor::gbkToUtf8(material);
        const std::vector<std::string>& colours = found->second;
        // "无" stands alone: a material has colours or it has none.
        const bool none = std::find(colours.begin(), colours.end(), "无") != colours.end();
        EXPECT_TRUE(!none || colours.size() == 1) << vaelmor::gbkToUtf8(material);
        EXPECT_EQ(std::set<std::string>(colours.begin(), colours.end()).size(), colours.size())
            << vaelmor::gbkToUtf8(material);
        onlyNone |= none;
        moreThanSix |= colours.size() > 6;
    }
    EXPECT_TRUE(onlyNone);
    EXPECT_TRUE(moreThanSix);
}

TEST(LuxplanDatabases, LumenLuminairesHaveUtilisationTablesOfTheirSeries) {
    Database kpdata("KpData.mdb");
    ASSERT_TRUE(kpdata.opened);
    const auto luminaires = kpdata.rows("SELECT [光源名称],[灯具型号],[利用系数表],[名称] FROM [灯具型号]");
    ASSERT_GE(luminaires.size(), 2u);
    std::set<int> tops;
    for (const auto& l : luminaires) {
        const std::string shown = vaelmor::gbkToUtf8(l[2]);
        // A luminaire added by the database dialog is named so; names end in "^".
        EXPECT_EQ(l[2], l[0] + l[1]) << shown;
        EXPECT_EQ(l[3].back(), '^') << shown;
        const auto rows = kpdata.rows(("SELECT [有效顶棚反射比],[墙反射比],[室空间比],[利用系数] FROM [" + l[2] + "]").c_str());
        ASSERT_EQ(rows.size(), 100u) << shown;
        std::map<std::tuple<int, int, int>, double> u;
        int top = 0;
        for (const auto& r : rows) {
            u[std::make_tuple(std::stoi(r[0]), std::stoi(r[1]), std::stoi(r[2]))] = std::stod(r[3]);
            top = std::max(top, std::stoi(r[0]));
        }
        ASSERT_EQ(u.size(), 100u) << shown;
        tops.insert(top);
        const std::vector<int> ceilings = top > 75 ? std::vector<int>{80, 70, 50} : std::vector<int>{70, 50, 30};
        const auto at = [&u](int c, int w, int r) {
            const auto found = u.find(std::make_tuple(c, w, r));
            return found == u.end() ? -1.0 : found->second;
        };
        for (int rcr = 1; rcr <= 10; ++rcr) {
            ASSERT_GT(at(0, 0, rcr), 0) << shown << " RCR " << rcr;
            for (size_t c = 0; c < ceilings.size(); ++c)
                for (int wall : {50, 30, 10}) {
                    const double v = at(ceilings[c], wall, rcr);
                    EXPECT_GT(v, at(0, 0, rcr)) << shown;
                    EXPECT_LE(v, 1.0) << shown;
                    if (rcr > 1) {
                        EXPECT_LT(v, at(ceilings[c], wall, rcr - 1)) << shown << " RCR " << rcr;
                    }
                    if (wall < 50) {
                        EXPECT_LT(v, at(ceilings[c], wall + 20, rcr)) << shown;
                    }
                    if (c > 0) {
                        EXPECT_LT(v, at(ceilings[c - 1], wall, rcr)) << shown;
                    }
                }
        }
    }
    // One table of each series; the 70-table holds the cells the lumen
    // method's worked example reads.
    EXPECT_EQ(tops, (std::set<int>{70, 80}));
    const auto cell = [&](int c, int w, int r) {
        CString sql;
        sql.Format("SELECT [利用系数] FROM [T5直管荧光灯GS-314] WHERE [有效顶棚反射比] = %d AND [墙反射比] = %d AND [室空间比] = %d", c, w, r);
        const auto v = kpdata.rows(sql);
        return v.size() == 1 ? std::stod(v[0][0]) : -1.0;
    };
    EXPECT_DOUBLE_EQ(cell(50, 30, 2), 0.61);
    EXPECT_DOUBLE_EQ(cell(50, 50, 2), 0.68);
    EXPECT_DOUBLE_EQ(cell(50, 30, 3), 0.57);
    EXPECT_DOUBLE_EQ(cell(50, 50, 3), 0.64);
}

TEST(LuxplanDatabases, EveryNamedLuminaireAndLampHasItsEnglishName) {
    const std::string names = vaelmor::testing::readFile(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt/" +
                                                         vaelmor::gbkToUtf8("照度灯具中英文对照.txt"));
    ASSERT_FALSE(names.empty());
    std::map<std::string, std::string> english;  // GBK, as the suite reads the file
    size_t start = 0;
    while (start < names.size()) {
        size_t end = names.find('\n', start);
        if (end == std::string::npos) end = names.size();
        std::string line = names.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string chinese = line.substr(0, equals), translated = line.substr(equals + 1);
        for (unsigned char c : translated) EXPECT_LT(c, 0x80) << vaelmor::gbkToUtf8(line);
        EXPECT_TRUE(english.emplace(chinese, translated).second) << "twice: " << vaelmor::gbkToUtf8(chinese);
    }
    Database orlum("OrlumDot.mdb"), kpdata("KpData.mdb");
    std::set<std::string> used;
    for (const auto& r : orlum.rows("SELECT [灯具名称],[光源名称] FROM [默认光源]")) used.insert(r.begin(), r.end());
    for (const auto& r : orlum.rows("SELECT [光源名称] FROM [灯具型号]")) used.insert(r[0]);
    for (const auto& r : kpdata.rows("SELECT [光源名称] FROM [光源]")) used.insert(r[0]);
    for (const std::string& name : used) EXPECT_TRUE(english.count(name)) << vaelmor::gbkToUtf8(name);
}

// The standards as the standards dialog reads them: every category of
// 照度标准 has its table, each place once, with an illuminance, a colour
// rendering index and current densities no lower than the target ones;
// the template a new category starts with holds rows; and the values of
// a few places are those of GB 50034-2013.
TEST(LuxplanDatabases, IlluminanceStandardsHaveATablePerCategoryAndTheStandardsValues) {
    Database kpdata("KpData.mdb");
    ASSERT_TRUE(kpdata.opened);
    const auto categories = kpdata.rows("SELECT [场所] FROM [照度标准] ORDER BY ID");
    ASSERT_GE(categories.size(), 5u);
    std::map<std::string, std::vector<std::string>> place;  // "category/place" -> values
    for (const auto& c : categories) {
        const auto rows = kpdata.rows(("SELECT [场所名称],[照度],[现行功率密度],[目标功率密度],[统一眩光],[显色指数] FROM [" +
                                       c[0] + "] ORDER BY ID")
                                          .c_str());
        EXPECT_GE(rows.size(), 5u) << vaelmor::gbkToUtf8(c[0]);
        for (const auto& r : rows) {
            const std::string shown = vaelmor::gbkToUtf8(c[0] + "/" + r[0]);
            EXPECT_TRUE(place.emplace(c[0] + "/" + r[0], r).second) << "twice: " << shown;
            EXPECT_GT(std::stoi(r[1]), 0) << shown;
            EXPECT_GE(std::stod(r[2]), std::stod(r[3])) << shown;
            EXPECT_GE(std::stoi(r[5]), 20) << shown;  // Ra 20 of a store of large pieces
        }
    }
    EXPECT_GE(kpdata.rows("SELECT [场所名称] FROM [照度标准模板]").size(), 1u);
    const struct {
        const char* category;
        const char* name;
        int lux;
        double density, target;
        int ugr, ra;
    } cases[] = {
        {"办公建筑", "普通办公室", 300, 9.0, 8.0, 19, 80},  {"办公建筑", "高档办公室", 500, 15.0, 13.5, 19, 80},
        {"教育建筑", "教室、阅览室", 300, 9.0, 8.0, 19, 80}, {"医疗建筑", "手术室", 750, 0, 0, 19, 90},
        {"商店建筑", "一般商店营业厅", 300, 10.0, 9.0, 22, 80}, {"住宅建筑", "起居室", 100, 6.0, 5.0, 0, 80},
        {"通用房间或场所", "走廊、流动区域、楼梯间(普通)", 50, 2.5, 2.0, 25, 60},
    };
    for (const auto& c : cases) {
        const std::string key = std::string(c.category) + "/" + c.name;  // GBK literals
        const auto found = place.find(key);
        ASSERT_NE(found, place.end()) << vaelmor::gbkToUtf8(c.name);
        EXPECT_EQ(std::stoi(found->second[1]), c.lux) << vaelmor::gbkToUtf8(c.name);
        EXPECT_DOUBLE_EQ(std::stod(found->second[2]), c.density) << vaelmor::gbkToUtf8(c.name);
        EXPECT_DOUBLE_EQ(std::stod(found->second[3]), c.target) << vaelmor::gbkToUtf8(c.name);
        EXPECT_EQ((int)std::stod(found->second[4]), c.ugr) << vaelmor::gbkToUtf8(c.name);
        EXPECT_EQ(std::stoi(found->second[5]), c.ra) << vaelmor::gbkToUtf8(c.name);
    }
}

// Every picture a lumen-method luminaire names is a bitmap in 照度曲线.
TEST(LuxplanDatabases, LumenLuminairePicturesAreBitmapsOfThePictureFolder) {
    Database kpdata("KpData.mdb");
    ASSERT_TRUE(kpdata.opened);
    for (const auto& r : kpdata.rows("SELECT [位图] FROM [灯具型号]")) {
        ASSERT_FALSE(r[0].empty());
        const std::string bitmap = vaelmor::testing::readFile(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt/" +
                                                              vaelmor::gbkToUtf8("照度曲线/" + r[0]));
        ASSERT_GT(bitmap.size(), 54u) << vaelmor::gbkToUtf8(r[0]);
        EXPECT_EQ(bitmap.substr(0, 2), "BM") << vaelmor::gbkToUtf8(r[0]);
    }
}
