// Linetypes from a linetype file.
#include <gtest/gtest.h>

#include "OddbTestSupport.h"
#include "vaelmor/testing.h"

using namespace oddbtest;

// Writes a small linetype file, loads entries from it by name into a new database, and checks the
// records and the error for each way of failing. The good records then go through a DXF round
// trip, so text and style references are checked on both sides. Loading must come before the table
// is opened for the checks, and the table is let go before the next load.
TEST(LinetypeFile, LoadsSimpleAndComplexLinetypes) {
    std::string path = tempPath("qmx.lin");
    // GBK text, as the suite's files are (the literals are GBK at run time).
    vaelmor::testing::writeFile(path,
                                ";; 线型\r\n"
                                "*DASHED,虚线 __ __ __\r\n"
                                "A,.5,-.25\r\n"
                                "*GAS_LINE,Gas ----GAS----\r\n"
                                "A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\r\n"
                                "*BROKEN,Broken\r\n"
                                "A,.5,-.2,[GAS,STANDARD,S=oops],-.25\r\n");
    OdDbDatabasePtr db = newDatabase();
    OdString file = windowsPath(path);
    // The file has the name in capitals, so lookup ignores case.
    EXPECT_EQ(db->loadLineTypeFile(OdString(L"dashed"), file), eOk);
    EXPECT_EQ(db->loadLineTypeFile(OdString(L"GAS_LINE"), file), eOk);
    EXPECT_EQ(db->loadLineTypeFile(OdString(L"NOSUCH"), file), eKeyNotFound);
    // A definition that cannot be read fails by itself: the two entries above it loaded from the
    // same file.
    EXPECT_EQ(db->loadLineTypeFile(OdString(L"BROKEN"), file), eInvalidLineTypeFile);
    EXPECT_EQ(db->loadLineTypeFile(OdString(L"DASHED"), windowsPath(path + ".missing")), eCantOpenFile);

    OdDbLinetypeTablePtr lts = db->getLinetypeTableId().safeOpenObject();
    EXPECT_FALSE(lts->has(OdString(L"BROKEN")));
    OdDbLinetypeTableRecordPtr d = lts->getAt(OdString(L"DASHED"), OdDb::kForRead);
    ASSERT_FALSE(d.isNull());
    EXPECT_EQ(d->comments(), OdString(L"虚线 __ __ __"));
    ASSERT_EQ(d->numDashes(), 2);
    EXPECT_DOUBLE_EQ(d->dashLengthAt(1), -0.25);
    // Lengths add up without their signs: 0.5 drawn and 0.25 left open make 0.75.
    EXPECT_DOUBLE_EQ(d->patternLength(), 0.75);
    OdDbLinetypeTableRecordPtr g = lts->getAt(OdString(L"GAS_LINE"), OdDb::kForRead);
    ASSERT_EQ(g->numDashes(), 3);
    // The text belongs to the dash written before it, the gap of 0.2, so it sits at index 1 and
    // adds no dash of its own.
    EXPECT_EQ(g->textAt(1), OdString(L"GAS"));
    EXPECT_DOUBLE_EQ(g->shapeScaleAt(1), 0.1);
    EXPECT_DOUBLE_EQ(g->shapeOffsetAt(1).y, -0.05);
    EXPECT_EQ(g->shapeStyleAt(1), db->getTextStyleStandardId());
    lts.release();
    d.release();
    g.release();

    // Loaded again with "keep": nothing changes; the file written keeps them.
    EXPECT_EQ(db->loadLineTypeFile(OdString(L"*"), file, OdDb::kDltIgnore), eInvalidLineTypeFile);
    OdDbDatabasePtr back = roundTrip(db, "linetypes.dxf");
    OdDbLinetypeTablePtr lts2 = back->getLinetypeTableId().safeOpenObject();
    OdDbLinetypeTableRecordPtr g2 = lts2->getAt(OdString(L"GAS_LINE"), OdDb::kForRead);
    ASSERT_FALSE(g2.isNull());
    EXPECT_EQ(g2->textAt(1), OdString(L"GAS"));
    // The style id differs in the new database, so the check is that the reference leads
    // somewhere.
    EXPECT_FALSE(g2->shapeStyleAt(1).isNull());
}
