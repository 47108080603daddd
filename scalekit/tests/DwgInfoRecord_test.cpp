// The drawing-information record as the scale dialog writes it, read back
// as every module reads it, and the condition scale's check.
#include "scalekit_fixture.h"

#include "DbBlockTableRecord.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "ResBuf.h"
#include "scalekit/DwgInfoRecord.h"

using namespace scalekit;

namespace {

// The record's groups after the application name, as texts.
std::vector<std::string> recordTexts(OdDbDatabase* db) {
    std::vector<std::string> out;
    OdDbObjectPtr ms = db->getModelSpaceId().safeOpenObject();
    // The chain for one application begins with its 1001 name group, which the loop skips by
    // starting at the next item. With no XData under that name the pointer is null and the list
    // stays empty.
    OdResBufPtr rb = ms->xData(OdString(kDwgInfoApplication));
    if (rb.isNull()) return out;
    for (rb = rb->next(); !rb.isNull(); rb = rb->next()) out.push_back((LPCSTR)KpGlb::TransToCStr(rb->getString()));
    return out;
}

void write(OdDbDatabase* db, const char* arch, const char* draw) {
    // XData can only be attached under a registered application name, so this comes before the
    // record is written.
    db->newRegApp(OdString(kDwgInfoApplication));
    OdDbObjectPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
    // checks.
    ASSERT_EQ(WriteDwgInfoRecord(*ms, arch, draw), 1);
}

}  // namespace

using DwgInfoRecord = ScaleKitTest;

TEST_F(DwgInfoRecord, WritesSixItemsKeepingTheLastThreeAndOtherApplications) {
    write(db, "1 ", "100");
    // Six items are the application name and five texts, and recordTexts drops the name. The blank
    // in "1 " is stored as given, and GetArchScale still reads it as 1.
    EXPECT_EQ(recordTexts(db), (std::vector<std::string>{"1 ", "100", "", "", ""}));
    EXPECT_DOUBLE_EQ(KpScale::GetArchScale(db), 1.0);
    EXPECT_DOUBLE_EQ(KpScale::GetDrawScale(db), 100.0);

    {   // Another writer's fields 3 to 5, and another application's XData.
        db->newRegApp(OdString("OTHER"));
        // This pointer lives only inside the braces, so the model space is closed again before
        // write opens it below.
        OdDbObjectPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdResBufPtr x = OdResBuf::newRb(1001, OdString(kDwgInfoApplication));
        // Each setNext hands back the item just linked, so the calls extend the tail while x
        // remains the head. The fourth field is deliberately a 1070 integer where a text belongs.
        x->setNext(OdResBuf::newRb(1000, OdString("5")))
            ->setNext(OdResBuf::newRb(1000, OdString("5")))
            ->setNext(OdResBuf::newRb(1000, OdString("工程A")))
            ->setNext(OdResBuf::newRb(1070, (OdInt16)3))
            ->setNext(OdResBuf::newRb(1000, OdString("第五")));
        ms->setXData(x);
        OdResBufPtr other = OdResBuf::newRb(1001, OdString("OTHER"));
        other->setNext(OdResBuf::newRb(1000, OdString("stays")));
        // Setting XData replaces only the groups of the application named in the chain, so the
        // record set just before stays.
        ms->setXData(other);
    }
    write(db, "100", "200");
    // Field 4 was no text: it comes back empty, the others as they were.
    EXPECT_EQ(recordTexts(db), (std::vector<std::string>{"100", "200", "工程A", "", "第五"}));
    OdDbObjectPtr ms = db->getModelSpaceId().safeOpenObject();
    EXPECT_FALSE(ms->xData(OdString("OTHER")).isNull());
}

// The range includes both ends, 0.0001 and 1000000. The whole text has to be a number, apart from
// a trailing blank: "1/2" is refused although its decimal start would read as 1.
TEST_F(DwgInfoRecord, OnlyADecimalScaleADrawingCanHaveIsStored) {
    const struct {
        const char* text;
        bool storable;
    } cases[] = {
        {"100", true},          {"1 ", true},           {"0.0001", true},      {"1000000", true},   {"1e+3", true},
        {"0", false},           {"abc", false},         {"", false},           {"-2", false},       {"-0.5", false},
        {"0.00009", false},     {"1000001", false},     {"99999999999", false}, {"1e308", false},   {"inf", false},
        {"nan", false},         {"0x10", false},        {"1/2", false},        {"1.2.3", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsStorableScale(c.text), c.storable) << c.text;
}

// Blanks are trimmed before the text is judged, so "  " is Empty rather than NotAScale. The
// trimmed text is handed back for refused input too.
TEST_F(DwgInfoRecord, TheConditionScaleCheckTrimsAndRefuses) {
    const struct {
        const char* text;
        ConditionScaleCheck check;
        const char* trimmed;
    } cases[] = {
        {"  ", ConditionScaleCheck::Empty, ""},        {"abc", ConditionScaleCheck::NotAScale, "abc"},
        {"0", ConditionScaleCheck::NotAScale, "0"},    {"-5", ConditionScaleCheck::NotAScale, "-5"},
        {"1 ", ConditionScaleCheck::Valid, "1"},       {" 100 ", ConditionScaleCheck::Valid, "100"},
        {"inf", ConditionScaleCheck::NotAScale, "inf"}, {"1e308", ConditionScaleCheck::NotAScale, "1e308"},
        {"0x10", ConditionScaleCheck::NotAScale, "0x10"},
    };
    for (const auto& c : cases) {
        CString trimmed;
        EXPECT_EQ(CheckConditionScale(c.text, trimmed), c.check) << c.text;
        EXPECT_STREQ(trimmed, c.trimmed) << c.text;
    }
    // The status text takes both scales as they are stored, without trimming, so the blank of "1 "
    // shows before the bracket. The text itself also ends in a blank.
    EXPECT_STREQ(ScaleStatusText("1 ", "100"), "条件图比例<1:1 > 出图比例<1:100> ");
}
