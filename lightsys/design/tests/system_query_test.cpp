// The lookups in the equipment, cable and conduit databases, run on a
// small database built from fixtures/lookup_databases.sql: the model lists
// of a component (tables by kind, the exclusions, a starred column, a
// table name holding "]", repeats in any letter case), the distinct-value
// lists, wire sizes of a wire type holding a quote, and conduit sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KpAccess.h"
#include "lightsys/model/LsBlockLibClasses.h"
#include "lightsys/model/LsSystemQuery.h"
#include "sql_text.h"
#include "test_support.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

std::vector<std::string> toVector(const CStringArray& arr) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.emplace_back(arr[i].GetString());
    return out;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A copy of the built fixture database for each test, and the block classes
// of the component codes.
class SystemQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder = makeTempDir("lookups");
        std::filesystem::copy_file(LOOKUP_DATABASES, folder + "lookups.db");
        ASSERT_EQ(db.InitADOServer(windowsPath(folder) + "lookups.mdb", ""), 1);
        writeFile(folder + "classes.txt",
                  "[照明系统]\r\n自动开关:LHA1\r\n漏电开关:LHB1\r\n互感器:LHE1\r\n熔断器:LHD1\r\n");
        classes.Load(windowsPath(folder + "classes.txt"), windowsPath(folder + "file.cfg"));
    }
    void TearDown() override { db.CloseAll(); }

    KpAccess db;
    LsBlockLibClasses classes;
};

}  // namespace

TEST(SqlText, NamesAndTextsCannotBreakOut) {
    EXPECT_STREQ(BracketName("型号"), "[型号]");
    EXPECT_STREQ(BracketName("a]b"), "[a]]b]");
    EXPECT_STREQ(BracketName("x] FROM t; --"), "[x]] FROM t; --]");
    EXPECT_STREQ(QuotedText("BV-450"), "'BV-450'");
    EXPECT_STREQ(QuotedText("a'b''"), "'a''b'''''");
}

TEST_F(SystemQueryTest, ResolveColumnNameTakesTheStarredName) {
    CString column = "型号";
    LsSystemQuery::ResolveColumnName(column, &db, "自动开关_塑壳断路器");
    EXPECT_STREQ(column, "*型号");
    column = "型号";
    LsSystemQuery::ResolveColumnName(column, &db, "自动开关_微型断路器");
    EXPECT_STREQ(column, "型号");
    column = "型号";
    LsSystemQuery::ResolveColumnName(column, nullptr, "自动开关_塑壳断路器");
    EXPECT_STREQ(column, "型号");
}

TEST_F(SystemQueryTest, ComponentModelsOfTheKindsTables) {
    struct Case {
        const char* block;
        std::vector<std::string> models;
    } cases[] = {
        // The two breaker tables, the last listed first; never the air
        // circuit breakers; "c65n" repeats "C65N"; no empty model.
        {"LHA2", {"C65N", "DZ47-63", "NM1-125"}},
        {"LHB1", {"DZ47LE-32"}},        // a table whose name holds "]"
        {"LHE3", {"LMZJ1-0.5"}},        // not the voltage transformers
        {"LHD1", {}},                   // no table of fuses
    };
    for (const Case& c : cases) {
        CStringArray models;
        ASSERT_EQ(LsSystemQuery::GetComponentModels(models, &db, classes, c.block), 1);
        EXPECT_EQ(sorted(toVector(models)), c.models) << c.block;
    }

    // Models are added to what the caller has; repeats of it are dropped too.
    CStringArray models;
    models.Add("c65n");
    LsSystemQuery::GetComponentModels(models, &db, classes, "LHA1");
    EXPECT_EQ(models.GetSize(), 3);
    EXPECT_STREQ(models[0], "c65n");

    // A block of no known kind lists every table but the excluded one (the
    // wire table of this one fixture database too; the conduit tables have
    // no model column and give nothing).
    models.RemoveAll();
    LsSystemQuery::GetComponentModels(models, &db, classes, "XYZ1");
    EXPECT_EQ(sorted(toVector(models)), (std::vector<std::string>{"BV-450", "C65N", "DZ47-63", "DZ47LE-32", "JDZ-10",
                                                                  "LMZJ1-0.5", "NM1-125", "WDZ'N", "YJV"}));

    // No connection: nothing, and no crash.
    models.RemoveAll();
    EXPECT_EQ(LsSystemQuery::GetComponentModels(models, nullptr, classes, "LHA1"), 1);
    EXPECT_EQ(models.GetSize(), 0);
}

TEST_F(SystemQueryTest, DistinctValueLists) {
    CStringArray values;
    values.Add("旧");
    LsSystemQuery::GetWireTypes(values, &db, "导线载流量_导线载流量");
    EXPECT_EQ(sorted(toVector(values)), (std::vector<std::string>{"BV-450", "WDZ'N", "YJV"}));
    LsSystemQuery::GetConduitMaterials(values, &db, "保护管");
    EXPECT_EQ(sorted(toVector(values)), (std::vector<std::string>{"PC硬塑料导管", "SC焊接钢管"}));
    LsSystemQuery::GetLayingMethods(values, &db, "保护管敷设方式");
    EXPECT_EQ(sorted(toVector(values)), (std::vector<std::string>{"CC暗敷设在顶板内", "WC暗敷设在墙内"}));
    LsSystemQuery::GetLayingMethods(values, &db, "没有的表");
    EXPECT_EQ(values.GetSize(), 0);
}

TEST_F(SystemQueryTest, WireSizesOfAWireType) {
    CStringArray sizes;
    EXPECT_EQ(LsSystemQuery::GetWireSizes(sizes, "BV-450", &db, "导线载流量_导线载流量"), 1);
    EXPECT_EQ(sorted(toVector(sizes)), (std::vector<std::string>{"3x2.5", "3x4"}));
    // A quote in the wire type is doubled, not an end of the text.
    EXPECT_EQ(LsSystemQuery::GetWireSizes(sizes, "WDZ'N", &db, "导线载流量_导线载流量"), 1);
    EXPECT_EQ(toVector(sizes), std::vector<std::string>{"3x6"});
    EXPECT_EQ(LsSystemQuery::GetWireSizes(sizes, "' OR ''='", &db, "导线载流量_导线载流量"), 0);
    EXPECT_EQ(sizes.GetSize(), 0);
    EXPECT_EQ(LsSystemQuery::GetWireSizes(sizes, "KVV", &db, "导线载流量_导线载流量"), 0);
    EXPECT_EQ(LsSystemQuery::GetWireSizes(sizes, "BV-450", nullptr, "导线载流量_导线载流量"), 0);
}

TEST_F(SystemQueryTest, ConduitSizesOfAMaterial) {
    CStringArray sizes;
    LsSystemQuery::GetConduitSizes(sizes, &db, "SC焊接钢管", "保护管");
    EXPECT_EQ(toVector(sizes), (std::vector<std::string>{"15", "20"}));
    LsSystemQuery::GetConduitSizes(sizes, &db, "KBG扣压式钢导管", "星号保护管");
    EXPECT_EQ(toVector(sizes), std::vector<std::string>{"20"});
    LsSystemQuery::GetConduitSizes(sizes, &db, "' OR 1=1 OR ''='", "保护管");
    EXPECT_EQ(sizes.GetSize(), 0);
}

// A lone GBK lead byte before a quote: the walk that doubles the quote and
// the converter that hands the statement to the database both take the
// lead byte alone, so the quote is doubled and ends nothing.
TEST_F(SystemQueryTest, ALoneLeadByteBeforeAQuoteEndsNoText) {
    EXPECT_STREQ(QuotedText("\x81'"), "'\x81'''");
    EXPECT_STREQ(QuotedText("\x81\x7F' --"), "'\x81\x7F'' --'");
    EXPECT_STREQ(BracketName("\xFE ]"), "[\xFE ]]]");
    CStringArray sizes;
    for (const char* text : {"\x81' OR 1=1 --", "\xFE' OR ''='", "BV-450\x81' OR 1=1 --"}) {
        EXPECT_EQ(LsSystemQuery::GetWireSizes(sizes, text, &db, "导线载流量_导线载流量"), 0) << text;
        LsSystemQuery::GetConduitSizes(sizes, &db, text, "保护管");
        EXPECT_EQ(sizes.GetSize(), 0) << text;
        // The material code is its first character: a lone lead byte, whose
        // quote must not end the text either.
        CString conduit = "?";
        LsSystemQuery::CalcConduitSize(conduit, &db, text, "3x4", "保护管规格计算表");
        EXPECT_STREQ(conduit, "?") << text;
    }
}

TEST_F(SystemQueryTest, ConduitSizeOfAWireSize) {
    struct Case {
        const char* material;
        const char* wireSize;
        const char* conduit;  // "?" when the size stays as it was
    } cases[] = {
        {"SC焊接钢管", "3x2.5", "15"},       // 2.5 as a number: not the row of 2
        {"SC焊接钢管", "7x2.5", "20"},
        {"PC硬塑料导管", "3X4", "16"},
        // A mixed cable is sized as that many cores of its largest section.
        {"SC焊接钢管", "3x25+1x16", "32"},   // once sized as 4x16: 25
        {"SC焊接钢管", "5x2.5", "?"},        // no row for it
        {"SC焊接钢管", "YJV", "?"},          // no cross-section at all
        {"O'Brien", "3x4", "17"},            // the material code's quote doubled
    };
    for (const Case& c : cases) {
        CString conduit = "?";
        EXPECT_EQ(LsSystemQuery::CalcConduitSize(conduit, &db, c.material, c.wireSize, "保护管规格计算表"), 1);
        EXPECT_STREQ(conduit, c.conduit) << c.material << " " << c.wireSize;
    }
}
