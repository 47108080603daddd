// KPXData: one text per application, other applications untouched, names
// as given, the list forms' skips and stops, and the 255-byte limit.
#include "KPXData.h"
#include "acadutil_fixture.h"

using acadutiltest::appendLine;
using acadutiltest::HostSession;
using acadutiltest::xdataGroups;

using Groups = std::vector<std::string>;

TEST_F(HostSession, OnePairPerApplication) {
    AcDbObjectId id = appendLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // B is written before A is written twice, so the check on B below shows that replacing one
    // application's text leaves the others in place.
    ASSERT_EQ(KPXData::SetEntXData(id, "B", "keep"), Acad::eOk);
    ASSERT_EQ(KPXData::SetEntXData(id, "A", "1"), Acad::eOk);
    ASSERT_EQ(KPXData::SetEntXData(id, "A", "2"), Acad::eOk);
    EXPECT_EQ(xdataGroups(id, "A"), (Groups{"1001 A", "1000 2"}));
    EXPECT_EQ(xdataGroups(id, "B"), (Groups{"1001 B", "1000 keep"}));
    EXPECT_EQ(KPXData::SetEntXData(id, "", "x"), Acad::eInvalidInput);
    // A name is used as it stands.
    ASSERT_EQ(KPXData::SetEntXData(id, " A", "lead"), Acad::eOk);
    // Of the two spaces after 1001, one separates code and value and the other belongs to the
    // name, so " A" and "A" hold separate texts.
    EXPECT_EQ(xdataGroups(id, " A"), (Groups{"1001  A", "1000 lead"}));
    EXPECT_EQ(xdataGroups(id, "A"), (Groups{"1001 A", "1000 2"}));

    CString value = "old";
    EXPECT_EQ(KPXData::GetEntXData(value, id, "A"), Acad::eOk);
    EXPECT_STREQ(value, "2");
    // An application without data on the entity is no error: the result is eOk and the old content
    // of value is replaced by an empty text.
    EXPECT_EQ(KPXData::GetEntXData(value, id, "无"), Acad::eOk);
    EXPECT_STREQ(value, "");

    // Open for read only: the host's refusal comes back.
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(KPXData::SetEntXData(object, "A", "3"), Acad::eNotOpenForWrite);
    EXPECT_EQ(KPXData::GetEntXData(value, object, "B"), Acad::eOk);
    EXPECT_STREQ(value, "keep");
    acdbClose(object);
    EXPECT_EQ(KPXData::SetEntXData((AcDbObject*)nullptr, "A", "3"), Acad::eNullObjectPointer);
}

TEST_F(HostSession, ListForms) {
    AcDbObjectIdArray ids;
    for (int i = 0; i < 3; ++i) ids.append(appendLine(db, AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
    {
        // The middle line is erased but its id stays in ids. The block closes it again before the
        // list forms open the same ids.
        AcDbObject* o = nullptr;
        acdbOpenObject(o, ids[1], AcDb::kForWrite);
        o->erase();
        acdbClose(o);
    }
    // The erased entity is skipped here without an error, unlike in SetEntsXDatas below.
    EXPECT_EQ(KPXData::SetEntsXData(ids, "回路", "WL1"), Acad::eOk);
    CStringArray values;
    EXPECT_EQ(KPXData::GetEntXData(values, ids, "回路"), Acad::eOk);
    // The result stays parallel to ids: the erased entity yields an empty text at index 1, so
    // values[i] still belongs to ids[i].
    ASSERT_EQ(values.GetSize(), 3);
    EXPECT_STREQ(values[0], "WL1");
    EXPECT_STREQ(values[1], "");
    EXPECT_STREQ(values[2], "WL1");

    CStringArray apps, texts;
    // Three names against two texts: pairs are formed by index, and the third name is left
    // unwritten.
    apps.Add("名称"), apps.Add("型号"), apps.Add("多余");
    texts.Add("灯"), texts.Add("YG1");
    AcDbObjectIdArray two;
    two.append(ids[0]);
    two.append(ids[1]);
    two.append(ids[2]);
    // ids[0] gets both pairs, ids[1] ends the run with eWasErased, and what was already written to
    // ids[0] stays.
    EXPECT_EQ(KPXData::SetEntsXDatas(two, apps, texts), Acad::eWasErased);
    EXPECT_EQ(xdataGroups(ids[0], "型号"), (Groups{"1001 型号", "1000 YG1"}));
    EXPECT_TRUE(xdataGroups(ids[0], "多余").empty());
    EXPECT_TRUE(xdataGroups(ids[2], "名称").empty());  // not reached

    CStringArray none;
    EXPECT_EQ(KPXData::RegApps(db, none), Acad::eInvalidInput);
    EXPECT_EQ(KPXData::RegApps(nullptr, apps), Acad::eInvalidInput);
    EXPECT_EQ(KPXData::RegApps(db, apps), Acad::eOk);
    // newRegApp returns false for a name that is already registered.
    EXPECT_FALSE(db->newRegApp(OdString("多余")));
}

TEST_F(HostSession, NamesAndValuesStayWithin255Bytes) {
    AcDbObjectId id = appendLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    CString value;
    for (int i = 0; i < 200; ++i) value += "灯";  // 400 bytes
    // Cutting the value still returns eOk, so a caller learns of the loss only by comparing
    // lengths.
    ASSERT_EQ(KPXData::SetEntXData(id, "长", value), Acad::eOk);
    CString back;
    KPXData::GetEntXData(back, id, "长");
    // At two bytes a character, 127 characters take 254 bytes; a 255th byte would be half of the
    // next one.
    EXPECT_EQ(back.GetLength(), 254);  // cut at a whole character
    EXPECT_EQ(back, value.Left(254));
}
