// The shipped conduit database KpTxt\plane.mdb of the built install tree,
// asked what the design dialog and the point method ask it, in the words
// they use: the lists of materials, sizes and laying methods, the conduit
// for a wire size, the kinds of the floor-plan devices; and the sizing data
// checked for the slips a hand-edited table invites (a size the material
// does not come in, a conduit that shrinks as wires are added).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "ado_fixture.h"
#include "vaelmor/paths.h"

using namespace adotest;

namespace {

_ConnectionPtr openPlane() {
    const std::string file = vaelmor::toWindowsPath(VAELMOR_SHIPPED_ROOT) + "\\KpTxt\\plane.mdb";
    _ConnectionPtr connection;
    EXPECT_EQ(connection.CreateInstance("ADODB.Connection"), S_OK);
    connection->Open(("DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" + file + ";UID=sa;PWD=").c_str(), "", "",
                     adOptionUnspecified);
    return connection;
}

// The values of a result, ";" between rows and "|" between fields, split.
std::vector<std::vector<std::string>> rowsSplit(const std::string& rows) {
    std::vector<std::vector<std::string>> out;
    if (rows.empty()) return out;
    size_t start = 0;
    while (true) {
        const size_t end = rows.find(';', start);
        const std::string row = rows.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::vector<std::string> fields;
        size_t from = 0;
        while (true) {
            const size_t bar = row.find('|', from);
            fields.push_back(row.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        out.push_back(fields);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

TEST(PlaneDatabase, FillsTheDesignDialogsLists) {
    _ConnectionPtr plane = openPlane();
    EXPECT_EQ(rowsOf(plane, "SELECT [材料] FROM [保护管] GROUP BY [材料]"),
              "JDG紧定式钢导管;KBG扣压式钢导管;PC硬塑料导管;SC焊接钢管");
    EXPECT_EQ(rowsOf(plane, "SELECT [规格] FROM [保护管] WHERE [材料] = 'SC焊接钢管'"),
              "15;20;25;32;40;50;65;80;100;125;150");
    EXPECT_EQ(rowsOf(plane, "SELECT [规格] FROM [保护管] WHERE [材料] = 'PC硬塑料导管'"), "16;20;25;32;40;50;63");
    EXPECT_EQ(rowsOf(plane, "SELECT [敷设方式] FROM [保护管敷设方式] GROUP BY [敷设方式]"),
              "AB沿或跨梁(屋架)敷设;AC沿或跨柱敷设;BC暗敷设在梁内;CC暗敷设在顶板内;CE沿吊顶或顶板面明敷设;"
              "CLC暗敷设在柱内;FC暗敷设在地板或地面下;SCE吊顶内敷设;WC暗敷设在墙内;WS沿墙面明敷设");
    plane->Close();
}

TEST(PlaneDatabase, SizesTheConduitOfAWireSize) {
    _ConnectionPtr plane = openPlane();
    // The sizing lookup's query: the material's first two letters, the
    // cross-section as a number and the number of cores.
    struct SizingCase { const char* code; double section; int cores; const char* size; };
    const SizingCase sizing[] = {
        {"SC", 2.5, 3, "15"},  // 3x2.5, the usual lighting circuit
        {"SC", 2.5, 7, "20"},
        {"SC", 1.5, 8, "15"},  // 8x1.5
        {"SC", 25, 4, "32"},
        {"SC", 240, 8, "125"},
        {"sc", 2.5, 3, "15"},  // text compares as Access compares it
        {"PC", 2.5, 4, "20"},
        {"PC", 16, 2, "32"},
        {"JD", 10, 5, "32"},
        {"KB", 50, 2, "40"},
        {"JD", 240, 2, ""},    // no JDG conduit is that large
        {"SC", 2.5, 9, ""},    // nine wires go in two conduits
        {"CT", 2.5, 3, ""},    // not a conduit of the table
        {"SC", 2, 3, ""},      // 2 is not 2.5: no cross-section is cut to its whole part
        {"SC", 1, 8, ""},
    };
    for (const auto& c : sizing) {
        char sql[256];
        std::snprintf(sql, sizeof sql,
                      "SELECT [%s] FROM [%s] WHERE [%s] = '%s' AND [%s] = %g AND [%s] = %d", "材料规格",
                      "保护管规格计算表", "材料代号", c.code, "缆芯规格", c.section, "缆芯芯数", c.cores);
        EXPECT_EQ(rowsOf(plane, sql), c.size) << c.code << " " << c.section << " " << c.cores;
    }

    // A wire size as typed, in the table named by the conduit material.
    struct TypedCase { const char* material; const char* wireSize; const char* size; };
    const TypedCase typed[] = {
        {"SC焊接钢管", "3x2.5", "15"},
        {"SC焊接钢管", "3X2.5", "15"},
        {"SC焊接钢管", "4x25", "32"},
        {"PC硬塑料导管", "5x10", "32"},
        {"KBG扣压式钢导管", "2x1.5", "16"},
        {"JDG紧定式钢导管", "3x4", "16"},
        {"SC焊接钢管", "3x2.5+1x1.5", ""},  // only n wires of one cross-section are listed
    };
    for (const auto& c : typed) {
        const std::string sql = std::string("SELECT [规格] FROM [") + c.material + "] WHERE [材料] = '" + c.wireSize + "'";
        EXPECT_EQ(rowsOf(plane, sql.c_str()), c.size) << c.material << " " << c.wireSize;
    }
    plane->Close();
}

TEST(PlaneDatabase, SizingRowsAgreeWithTheMaterials) {
    _ConnectionPtr plane = openPlane();
    // Every material has its own table, and a sizing code of its first two
    // letters whose sizes are sizes the material comes in.
    std::map<std::string, std::set<std::string>> sizesOfCode;
    for (const auto& row : rowsSplit(rowsOf(plane, "SELECT [材料], [规格] FROM [保护管]"))) {
        ASSERT_EQ(row.size(), 2u);
        sizesOfCode[row[0].substr(0, 2)].insert(row[1]);
        EXPECT_NE(rowsOf(plane, ("SELECT count(*) FROM [" + row[0] + "]").c_str()), "0") << row[0];
    }
    EXPECT_EQ(sizesOfCode.size(), 4u);

    const auto sizing = rowsSplit(rowsOf(
        plane, "SELECT [材料代号], [缆芯规格], [缆芯芯数], [材料规格] FROM [保护管规格计算表] "
               "ORDER BY [材料代号], [缆芯规格], [缆芯芯数]"));
    ASSERT_GT(sizing.size(), 250u);
    std::map<std::pair<std::string, int>, int> largestForCores, largestForSection;
    std::set<std::string> codes;
    for (const auto& row : sizing) {
        ASSERT_EQ(row.size(), 4u);
        const std::string& code = row[0];
        const int section = std::atoi(row[1].c_str()), cores = std::atoi(row[2].c_str());
        const int size = std::atoi(row[3].c_str());
        codes.insert(code);
        EXPECT_TRUE(sizesOfCode[code].count(row[3])) << code << " has no size " << row[3];
        // More wires of one cross-section never fit a smaller conduit, nor
        // as many wires of a larger cross-section.
        int& byCores = largestForCores[{code, section}];
        EXPECT_GE(size, byCores) << code << " " << section << " x" << cores;
        byCores = size;
        int& bySection = largestForSection[{code, cores}];
        EXPECT_GE(size, bySection) << code << " " << section << " x" << cores;
        bySection = size;
    }
    EXPECT_EQ(codes.size(), sizesOfCode.size());
    plane->Close();
}

TEST(PlaneDatabase, TellsLuminaireKindsFromOtherDevices) {
    _ConnectionPtr plane = openPlane();
    const auto rows = rowsSplit(rowsOf(plane, "select [种类], [类型] FROM [平面设备表]"));
    std::map<std::string, std::string> typeOfKind;
    const std::set<std::string> types = {"灯具", "开关", "插座", "配电箱", "用电设备", "其它"};
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 2u);
        const std::string& kind = row[0];
        // A kind is what the point method takes from a block name: three
        // bytes, and a fourth when it is a capital letter.
        EXPECT_TRUE(kind.size() == 3 || (kind.size() == 4 && kind[3] >= 'A' && kind[3] <= 'Z')) << kind;
        EXPECT_TRUE(types.count(row[1])) << kind << " " << row[1];
        EXPECT_TRUE(typeOfKind.emplace(kind, row[1]).second) << kind << " listed twice";
    }
    EXPECT_EQ(typeOfKind["YGD"], "灯具");
    EXPECT_EQ(typeOfKind["YGDF"], "灯具");
    EXPECT_EQ(typeOfKind["KGD"], "开关");
    EXPECT_EQ(typeOfKind["PDX"], "配电箱");
    plane->Close();
}

}  // namespace
