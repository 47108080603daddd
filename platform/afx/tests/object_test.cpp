// Run-time classes and the exception macros: kind tests along the class
// chain, creation by class and by name, and CATCH blocks that delete what
// they caught unless they pass it on.
#include <gtest/gtest.h>

#include <string>

#include "afxcoll.h"

namespace {

class CShape : public CObject {
    DECLARE_SERIAL(CShape)
public:
    int m_nSides = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) ar << m_nSides;
        else ar >> m_nSides;
    }
};
IMPLEMENT_SERIAL(CShape, CObject, 1)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CPlain : public CObject {
    DECLARE_DYNAMIC(CPlain)
};
IMPLEMENT_DYNAMIC(CPlain, CObject)

TEST(RuntimeClass, KindsCreationAndNames) {
    CCircle circle;
    const CObject& asObject = circle;
    EXPECT_STREQ(asObject.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(asObject.IsKindOf(RUNTIME_CLASS(CPlain)));
    EXPECT_FALSE(CShape().IsKindOf(RUNTIME_CLASS(CCircle)));

    CObject* created = RUNTIME_CLASS(CCircle)->CreateObject();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CCircle)));
    delete created;
    EXPECT_EQ(RUNTIME_CLASS(CPlain)->CreateObject(), nullptr);

    // By name: the serialisable classes only, as on the original platform.
    EXPECT_EQ(CRuntimeClass::FromName("CShape"), RUNTIME_CLASS(CShape));
    EXPECT_EQ(CRuntimeClass::FromName("CCircle"), nullptr);
    CObject* array = CRuntimeClass::CreateObject("CStringArray");
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array->IsKindOf(RUNTIME_CLASS(CStringArray)));
    delete array;
    EXPECT_TRUE(CShape().IsSerializable());
    EXPECT_FALSE(CPlain().IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CShape)->m_wSchema, 1u);
}

TEST(RuntimeClass, PointersCannotBeSerialised) {
    CPtrArray pointers;
    pointers.Add(&pointers);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    try {
        pointers.Serialize(ar);
        ADD_FAILURE() << "an address was written to a file";
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}

int reportedCount = 0;
std::string reportedText;
int recordMessage(LPCSTR text, UINT) {
    ++reportedCount;
    reportedText = text;
    return 1;
}

TEST(ExceptionMacros, CatchDeletesAndThrowLastPassesOn) {
    int caughtOuter = 0;
    TRY {
        TRY {
            AfxThrowFileException(CFileException::diskFull, 112, "C:\\a.txt");
        }
        CATCH(CFileException, e) {
            EXPECT_EQ(e->m_cause, CFileException::diskFull);
            THROW_LAST();
        }
        END_CATCH
    }
    CATCH(CException, e) {
        ++caughtOuter;
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
    }
    END_CATCH
    EXPECT_EQ(caughtOuter, 1);

    AfxSetMessageBoxHandler(recordMessage);
    CArchiveException archive(CArchiveException::endOfFile, "kpWords.wds");
    archive.ReportError();
    AfxSetMessageBoxHandler(nullptr);
    EXPECT_EQ(reportedCount, 1);
    EXPECT_NE(reportedText.find("kpWords.wds"), std::string::npos);
}

}  // namespace
