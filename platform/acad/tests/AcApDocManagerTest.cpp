// The document manager and the command line of the other host in a host
// session: the current document and its locks, text sent to the command
// line (and an Escape that cancels), selections, picks and variables
// answered by the host's own engine, alerts, and the host's main window as
// the frame that dialogs open on.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "AcadAll.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "odre.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace {

class AcadSession : public ::testing::Test {
protected:
    void SetUp() override {
        vaelmor::host::SessionOptions options;
        options.root = vaelmor::testing::makeTempDir("root");
        options.echoToStdout = false;
        ASSERT_TRUE(vaelmor::host::startSession(options));
        vaelmor::acad::clearLockEvents();
    }
    void TearDown() override {
        vaelmor::acad::refuseLocks(false);
        vaelmor::host::endSession();
    }

    AcDbObjectId line(double y) {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* l = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0));
        AcDbObjectId id;
        EXPECT_EQ(acdbAppendAcDbEntity(space, id, l), Acad::eOk);
        acdbClose(l);
        acdbClose(space);
        return id;
    }
};

}  // namespace

TEST(AcApDocManagerNoSession, NoDocumentNoWorkingDrawing) {
    EXPECT_EQ(acDocManager->curDocument(), nullptr);
    EXPECT_EQ(acDocManager->documentCount(), 0);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    EXPECT_EQ(acDocManager->lockDocument(nullptr), Acad::eNoDocument);
    EXPECT_EQ(acDocManager->sendStringToExecute(nullptr, "X "), Acad::eNoDocument);
}

TEST_F(AcadSession, TheHostsDrawingIsTheCurrentDocument) {
    AcApDocument* doc = acDocManager->curDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->database(), odreGetDatabase());
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), odreGetDatabase());
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    int n = 0;
    for (; !it->done(); it->step()) {
        EXPECT_EQ(it->document(), doc);
        ++n;
    }
    delete it;
    EXPECT_EQ(n, 1);

    AcDbDatabase* side = acdbNewDatabase(true);
    acdbHostApplicationServices()->setWorkingDatabase(side);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), side);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), odreGetDatabase());
    acdbDeleteDatabase(side);
}

TEST_F(AcadSession, LocksNestAndCanBeRefused) {
    AcApDocument* doc = acDocManager->curDocument();
    EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
    ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kRead), Acad::eOk);
    ASSERT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite), Acad::eOk);
    EXPECT_EQ(doc->lockMode(), AcAp::kWrite);
    EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
    EXPECT_EQ(doc->lockMode(), AcAp::kRead);
    EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
    EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eNotApplicable);
    EXPECT_EQ(vaelmor::acad::lockEvents().size(), 4u);

    vaelmor::acad::refuseLocks(true);
    EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite), Acad::eLockViolation);
    EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);

    // A new drawing is a document without the old one's locks.
    vaelmor::acad::refuseLocks(false);
    acDocManager->lockDocument(doc, AcAp::kWrite);
    vaelmor::host::runScript("NEW\n");
    EXPECT_EQ(acDocManager->curDocument()->lockMode(), AcAp::kNotLocked);
}

TEST_F(AcadSession, SentTextRunsAfterTheCommandAndEscapeCancels) {
    std::vector<std::string> log;
    vaelmor::host::addCommand("T_SEND", "T", [&] {
        acDocManager->sendStringToExecute(acDocManager->curDocument(), "T_SUB ", false, true, true);
        log.push_back("send ends");
    });
    vaelmor::host::addCommand("T_SUB", "T", [&] { log.push_back("sub ran"); });
    vaelmor::host::addCommand("T_CANCEL", "T", [&] {
        acDocManager->sendStringToExecute(acDocManager->curDocument(), "\x1b", false, true, true);
        ads_point p;
        log.push_back(acedGetPoint(nullptr, "\n点:", p) == RTCAN ? "cancelled" : "answered");
    });
    // Longer than the 254 bytes of the other host's command path.
    std::string longText(300, 'A');
    vaelmor::host::addCommand("T_LONG", "T", [&] {
        acDocManager->sendStringToExecute(acDocManager->curDocument(), (longText + "\n").c_str());
    });
    EXPECT_TRUE(vaelmor::host::runScript("T_SEND\n"));
    EXPECT_TRUE(vaelmor::host::runScript("T_CANCEL\n"));
    EXPECT_EQ(log, (std::vector<std::string>{"send ends", "sub ran", "cancelled"}));
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("T_LONG\n");
    EXPECT_NE(vaelmor::host::transcript().find(longText), std::string::npos);
}

TEST_F(AcadSession, SelectionAndNamesThroughTheHost) {
    AcDbObjectId a = line(0), b = line(5);
    line(100);
    ads_name set;
    ads_point corner1 = {-1, -1, 0}, corner2 = {11, 6, 0};
    ASSERT_EQ(acedSSGet("W", corner1, corner2, nullptr, set), RTNORM);
    long n = 0;
    acedSSLength(set, &n);
    ASSERT_EQ(n, 2);
    std::vector<AcDbObjectId> ids;
    for (long i = 0; i < n; ++i) {
        ads_name e;
        acedSSName(set, i, e);
        AcDbObjectId id;
        ASSERT_EQ(acdbGetObjectId(id, e), Acad::eOk);
        ids.push_back(id);
    }
    acedSSFree(set);
    EXPECT_EQ(ids, (std::vector<AcDbObjectId>{a, b}));
    ads_name none = {0, 0};
    AcDbObjectId id;
    EXPECT_EQ(acdbGetObjectId(id, none), Acad::eInvalidInput);
    ads_name named;
    ASSERT_EQ(acdbGetAdsName(named, b), Acad::eOk);
    ASSERT_EQ(acdbGetObjectId(id, named), Acad::eOk);
    EXPECT_EQ(id, b);

    resbuf var;
    ASSERT_EQ(acedGetVar("PICKBOX", &var), RTNORM);
    EXPECT_EQ(var.restype, RTSHORT);
    EXPECT_EQ(acdbRegApp("回路"), Acad::eOk);
    EXPECT_TRUE(odreGetDatabase()->newRegApp(OdString("回路")) == false);
}

TEST_F(AcadSession, PointsIntoTheSystemOfANormal) {
    resbuf world, normal;
    world.restype = RTSHORT;
    world.resval.rint = 0;
    normal.restype = RT3DPOINT;
    normal.resval.rpoint[0] = 0;
    normal.resval.rpoint[1] = 0;
    normal.resval.rpoint[2] = -1;
    // Seen from below, the object system's x runs along the world's -x.
    ads_point p = {3, 4, 5}, out;
    ASSERT_EQ(acedTrans(p, &world, &normal, 0, out), RTNORM);
    EXPECT_DOUBLE_EQ(out[0], -3);
    EXPECT_DOUBLE_EQ(out[1], 4);
    EXPECT_DOUBLE_EQ(out[2], -5);
    normal.resval.rpoint[2] = 1;
    ASSERT_EQ(acedTrans(p, &world, &normal, 1, out), RTNORM);
    EXPECT_DOUBLE_EQ(out[0], 3);
    EXPECT_DOUBLE_EQ(out[1], 4);
    resbuf bad;
    bad.restype = RTSTR;
    EXPECT_NE(acedTrans(p, &world, &bad, 0, out), RTNORM);
}

TEST_F(AcadSession, AnAlertIsShownOnTheCommandLine) {
    vaelmor::host::clearTranscript();
    EXPECT_EQ(acedAlert("打开块表失败！"), RTNORM);
    EXPECT_NE(vaelmor::host::transcript().find(vaelmor::gbkToUtf8("打开块表失败！")), std::string::npos);
}

TEST_F(AcadSession, TheFrameIsTheHostsMainWindow) {
    CWnd* frame = acedGetAcadFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->m_hWnd, nullptr);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    EXPECT_EQ(::GetParent(frame->m_hWnd), nullptr);
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, CString("cadhost"));
}
