// The class registry: the library's classes under both names, class tests,
// and the registration of a module's preview class (errors 144 and 117).
#include <gtest/gtest.h>

#include "OddbTestSupport.h"

using namespace oddbtest;

// A drag preview entity as a module defines one.
class PreviewDot : public OdDbEntity {
public:
    ODRX_DECLARE_MEMBERS(PreviewDot);
    OdRxObjectPtr clone() const override { return OdRxObjectPtr(new PreviewDot(*this)); }
    bool worldDraw(OdGiWorldDraw*) const override { return true; }
    OdResult getGeomExtents(OdGeExtents3d& e) const override {
        e = OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
        return eOk;
    }
};

ODRX_DEFINE_MEMBERS(PreviewDot, OdDbEntity, 23, 0, 1023, OdString(L"PreviewDot"), OdString(L"PreviewDot"))

TEST(RxClass, LibraryClassesAreFoundUnderBothNames) {
    struct Case {
        const wchar_t* acName;
        const wchar_t* odName;
        OdRxClass* cls;
        const wchar_t* dxf;
    };
    const Case cases[] = {
        {L"AcDbLine", L"OdDbLine", OdDbLine::desc(), L"LINE"},
        {L"AcDbText", L"OdDbText", OdDbText::desc(), L"TEXT"},
        {L"AcDbMText", L"OdDbMText", OdDbMText::desc(), L"MTEXT"},
        {L"AcDbPolyline", L"OdDbPolyline", OdDbPolyline::desc(), L"LWPOLYLINE"},
        {L"AcDbBlockReference", L"OdDbBlockReference", OdDbBlockReference::desc(), L"INSERT"},
        {L"AcDbLayerTableRecord", L"OdDbLayerTableRecord", OdDbLayerTableRecord::desc(), L"LAYER"},
        {L"AcDbLinetypeTableRecord", L"OdDbLinetypeTableRecord", OdDbLinetypeTableRecord::desc(), L"LTYPE"},
        {L"AcDbEntity", L"OdDbEntity", OdDbEntity::desc(), L""},
    };
    OdRxDictionaryPtr dict = odrxClassDictionary();
    for (const Case& c : cases) {
        EXPECT_EQ(dict->getAt(OdString(c.acName)).get(), c.cls) << utf8(OdString(c.acName));
        EXPECT_EQ(dict->getAt(OdString(c.odName)).get(), c.cls) << utf8(OdString(c.odName));
        EXPECT_EQ(c.cls->name(), OdString(c.acName));
        EXPECT_EQ(c.cls->dxfName(), OdString(c.dxf));
    }
    EXPECT_TRUE(dict->getAt(OdString(L"AcDbNoSuchThing")).isNull());
}

TEST(RxClass, ClassTestsFollowTheParents) {
    OdDbAttributePtr a = OdDbAttribute::createObject();
    EXPECT_TRUE(a->isKindOf(OdDbText::desc()));
    EXPECT_TRUE(a->isKindOf(OdDbEntity::desc()));
    EXPECT_FALSE(a->isKindOf(OdDbCurve::desc()));
    EXPECT_EQ(a->isA(), OdDbAttribute::desc());
    OdRxObject* x = a->queryX(OdDbText::desc());
    ASSERT_EQ(x, a.get());
    x->release();
    EXPECT_EQ(a->queryX(OdDbLine::desc()), nullptr);
    EXPECT_TRUE(OdDbLine::desc()->isDerivedFrom(OdDbCurve::desc()));
    OdRxObjectPtr made = OdDbCircle::desc()->create();
    EXPECT_FALSE(OdDbCircle::cast(made.get()).isNull());
}

TEST(RxClass, AModulesClassRegistersOnceAndIsNeverSaved) {
    PreviewDot::rxInit();
    OdRxClass* c = PreviewDot::desc();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->myParent(), OdDbEntity::desc());
    int maint = -1;
    EXPECT_EQ(c->getClassVersion(maint), 23);
    EXPECT_EQ(maint, 0);
    EXPECT_EQ(c->proxyFlags(), 1023u);
    EXPECT_EQ(c->dxfName(), OdString(L"PreviewDot"));
    EXPECT_EQ(c->appName(), OdString(L"PreviewDot"));
    EXPECT_EQ(odrxClassDictionary()->getAt(OdString(L"PreviewDot")).get(), c);
    try {
        PreviewDot::rxInit();
        FAIL();
    } catch (const OdError& e) {
        EXPECT_EQ((int)e.code(), 144);
    }
    try {
        newOdRxClass(OdString(L"PreviewDot"), OdDbEntity::desc());
        FAIL();
    } catch (const OdError& e) {
        EXPECT_EQ((int)e.code(), 144);
    }
    // An object of the class created through its record, put in a drawing,
    // is not written to the file.
    OdRxObjectPtr made = c->create();
    OdDbEntityPtr preview = OdDbEntity::cast(made.get());
    ASSERT_FALSE(preview.isNull());
    OdDbDatabasePtr db = newDatabase();
    addToModelSpace(db, preview);
    addToModelSpace(db, OdDbLine::createObject());
    std::string path = tempPath("preview.dxf");
    db->writeFile(windowsPath(path));
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(path));
    OdDbBlockTableRecordPtr ms = back->getModelSpaceId().safeOpenObject();
    EXPECT_EQ(ms->numEntities(), 1u);
    ms.release();
    preview.release();
    made.release();
    db.release();

    PreviewDot::rxUninit();
    EXPECT_TRUE(odrxClassDictionary()->getAt(OdString(L"PreviewDot")).isNull());
    try {
        PreviewDot::rxUninit();
        FAIL();
    } catch (const OdError& e) {
        EXPECT_EQ((int)e.code(), 117);
    }
    try {
        deleteOdRxClass(OdDbLine::desc());
        FAIL() << "a library class was unregistered";
    } catch (const OdError& e) {
        EXPECT_EQ((int)e.code(), 117);
    }
}
