// What the block gallery's tests share.
#include "gallery_fixture.h"

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "KpGlb.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace gallerytest {

namespace {

// Puts the gallery control on a real window over known drawings, so that tests can click it, read
// its pixels and collect the names it reports. A test starts the host session, makes a drawing
// file that is read back from disk, and opens the window around the gallery. A click then enters
// through the window system, and the gallery's answer arrives in the window's own message
// procedure, which records the name.
const UINT kGalleryId = 1001;

OdDbDatabasePtr readDrawing(const std::string& windowsPath) {
    return odDbDefaultAppServices()->readFile(KpGlb::TransToOdStr(windowsPath.c_str()));
}

}  // namespace

std::vector<std::string> strings(const CStringArray& texts) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) out.emplace_back((const char*)texts[i]);
    return out;
}

void fill(CStringArray& texts, const std::vector<std::string>& items) {
    texts.RemoveAll();
    for (const std::string& item : items) texts.Add(item.c_str());
}

void HostSession::SetUp() {
    vaelmor::host::SessionOptions options;
    options.root = vaelmor::testing::makeTempDir("root");
    options.echoToStdout = false;
    // A fatal failure here makes googletest skip the test body, but TearDown still runs, so
    // endSession is called even after a failed start.
    ASSERT_TRUE(vaelmor::host::startSession(options));
}

void HostSession::TearDown() { vaelmor::host::endSession(); }

bool GalleryWindow::open(KpViewBlocksButton& gallery, int width, int height, int spaceBelow) {
    // Set before any window exists, so that a message sent during creation already finds the
    // gallery. The window only borrows it: the gallery must outlive the window.
    gallery_ = &gallery;
    // The rectangle starts as the wanted client area and grows by caption and borders: 400 x 300
    // with 40 below asks for a client area of 400 x 340, with the gallery in its top 300 rows. The
    // growth can make left and top negative, so only the width and height are used afterwards.
    CRect frame(0, 0, width, height + spaceBelow);
    ::AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION, FALSE, 0);
    if (!CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "图块", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                  0, 0, frame.Width(), frame.Height(), nullptr, nullptr))
        return false;
    if (!gallery.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, width, height), this, kGalleryId))
        return false;
    // The window's first painting (its background over the whole client
    // area) is done before a test draws, as a dialog shows before the user
    // works in it.
    vaelmor::ui::pumpMessages();
    return true;
}

bool GalleryWindow::click(int x, int y, bool right) {
    std::string error;
    bool done = vaelmor::ui::clickAt(galleryWindow(), POINT{x, y}, right, false, false, error);
    // The check does not stop the test, so the result is returned as well for callers that need
    // to.
    EXPECT_TRUE(done) << error;
    return done;
}

LRESULT GalleryWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The name is read while the message is being handled, because a later click may change the
    // selection. Until open has run the pointer is null and the message takes the default path.
    if (message == KPVIEWBLOCKS_SELECTED && gallery_) {
        chosen.emplace_back((const char*)gallery_->getCurSelBlockName());
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

COLORREF pixelOf(KpViewBlocksButton& gallery, int x, int y) {
    vaelmor::ui::pumpMessages();
    CClientDC dc(&gallery);
    return dc.GetPixel(x, y);
}

DrawingFile drawingWithBlocks(const std::string& fileName, const std::vector<std::string>& names) {
    DrawingFile file;
    file.folder = vaelmor::testing::makeTempDir("gallery");
    file.windowsPath = vaelmor::toWindowsPath(file.folder + fileName);
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    {
        // The inner block closes the table and the records, all opened for writing, before the
        // database is written to its file.
        OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        for (const std::string& name : names) {
            OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
            block->setName(KpGlb::TransToOdStr(name.c_str()));
            table->add(block.get());
            OdDbLinePtr line = OdDbLine::createObject();
            line->setEndPoint(OdGePoint3d(10, 5, 0));
            block->appendOdDbEntity(line.get());
        }
    }
    db->writeFile(KpGlb::TransToOdStr(file.windowsPath.c_str()));
    file.db = readDrawing(file.windowsPath);
    return file;
}

DrawingFile libraryDrawing() {
    DrawingFile file;
    file.folder = vaelmor::testing::makeTempDir("lib");
    // Stored as DXF, seen by the suite as "灯具库.dwg". Linux names are
    // UTF-8, hence the u8 literals in a file compiled to GBK.
    std::string stored = file.folder + reinterpret_cast<const char*>(u8"灯具库.dxf");
    // Working on a copy keeps order files saved beside the drawing out of the test sources.
    vaelmor::testing::writeFile(stored, vaelmor::testing::readFile(VAELMOR_TEST_DIR "/gallery_library.dxf"));
    file.windowsPath = vaelmor::toWindowsPath(file.folder + reinterpret_cast<const char*>(u8"灯具库.dwg"));
    file.db = readDrawing(file.windowsPath);
    return file;
}

std::string orderFilePath(const DrawingFile& drawing, const std::string& stem) { return drawing.folder + stem + ".srt"; }

}  // namespace gallerytest
