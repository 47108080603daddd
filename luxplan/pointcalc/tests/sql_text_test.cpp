// luxplan's SQL texts with outside text that tries to end its quotes or
// brackets: a lone GBK lead byte (one not followed by a byte that can end a
// character) before a quote or a bracket is a byte of its own to the walk
// that doubles them, as it is to the converter that hands the statement to
// the database, so the quote stays inside the literal. Run on the fixture's
// 灯具型号 table, whose rows mostly share one maker.
#include "lux_fixture.h"

#include "KpAccess.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "vaelmor/codepage.h"

using SqlText = LuxplanTest;

namespace {

// Texts that end a literal after a lone lead byte, one for every kind of
// byte that is no trail byte: a quote, a blank, a digit, a DEL.
const char* const kBreakouts[] = {
    "\x81' OR 1=1 --",
    "YG-01\xFE' OR '1'='1",
    "\x81\x7F' OR 1=1 --",
    "\xA1 ' OR 1=1 --",
    "\x81''' OR 1=1 --",
};

}  // namespace

TEST_F(SqlText, EveryBuilderDoublesAQuoteAfterALoneLeadByte) {
    const struct {
        CString built;
        const char* expected;
    } cases[] = {
        {SqlQuoted("\x81'"), "\x81''"},
        {SqlQuoted("\x81\x7F'"), "\x81\x7F''"},
        {SqlEquals("灯具型号", "\x81' --"), "[灯具型号] = '\x81'' --'"},
        {SqlBracketed("\x81\x7F]"), "\x81\x7F]]"},
        {SqlBracketed("\xFE ]"), "\xFE ]]"},
        // A lead byte before "]" is a whole character, to the converter too.
        {SqlBracketed("\x81]"), "\x81]"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.built, c.expected);
}

TEST_F(SqlText, ALoneLeadByteBeforeAQuoteNeitherMatchesNorUpdatesOtherRows) {
    KpAccess db;
    ASSERT_EQ(db.InitADOServer(OrlumDotPath(), ""), 1);
    CStringArray rows;
    ASSERT_GT(db.GetSelData(rows, "SELECT [灯具型号] FROM [灯具型号]"), 2);
    const int sameMaker = db.GetSelData(rows, "SELECT [灯具型号] FROM [灯具型号] WHERE [生产厂家] = '甲厂'");
    ASSERT_GT(sameMaker, 2);
    for (const char* text : kBreakouts) {
        // A look-up by the text finds nothing: no row has it.
        EXPECT_EQ(db.GetSelData(rows, "SELECT [灯具型号] FROM [灯具型号] WHERE " + SqlEquals("灯具型号", text)), 0)
            << text;
        // Stored on one row, it changes that row only.
        CString sql;
        sql.Format("UPDATE [灯具型号] SET [生产厂家] = '%s' WHERE %s", (LPCSTR)SqlQuoted(text),
                   (LPCSTR)SqlEquals("灯具型号", "YG-02"));
        ASSERT_EQ(db.ExecuteSQL(sql), 1) << text;
        EXPECT_EQ(db.GetSelData(rows, "SELECT [灯具型号] FROM [灯具型号] WHERE [生产厂家] = '甲厂'"), sameMaker - 1)
            << text;
        // The lone lead byte is lost on the way in, as any byte GBK lacks is;
        // the quotes after it come back as they were typed.
        EXPECT_EQ(db.GetSelData(rows, "SELECT [生产厂家] FROM [灯具型号] WHERE " + SqlEquals("灯具型号", "YG-02")), 1);
        ASSERT_EQ(rows.GetSize(), 1);
        EXPECT_EQ(std::string(rows[0]), vaelmor::utf8ToGbk(vaelmor::gbkToUtf8(text))) << text;
    }
    db.CloseAll();
}
