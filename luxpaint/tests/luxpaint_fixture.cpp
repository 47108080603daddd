// The shared pieces of luxpaint's tests.
#include "luxpaint_fixture.h"

#include <cmath>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbPolyline.h"
#include "ResBuf.h"
#include "luxpaint/luxpaint_module.h"
#include "odre.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace luxpainttest {

namespace {

std::string& currentRoot() {
    static std::string root;
    return root;
}

}  // namespace

std::string privateRoot(const std::string& colourFile) {
    std::string root = vaelmor::testing::makeTempDir("root");
    std::string shipped = std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt/";
    vaelmor::testing::writeFile(root + "KpTxt/KpgjSetLayer.txt", vaelmor::testing::readFile(shipped + "KpgjSetLayer.txt"));
    vaelmor::testing::writeFile(root + "KpTxt/Tintset.syl",
                                colourFile.empty() ? vaelmor::testing::readFile(shipped + "Tintset.syl") : colourFile);
    luxpaint::setRoot(vaelmor::toWindowsPath(root).c_str());
    currentRoot() = root;
    return root;
}

std::string colourFileText() {
    return vaelmor::testing::readFile(currentRoot() + "KpTxt/Tintset.syl");
}

OdArray<OdGePoint3d> roomGrid(double width, double depth, int countX, int countY,
                              const std::function<double(double, double)>& value) {
    OdArray<OdGePoint3d> points;
    double stepX = width / countX, stepY = depth / countY;
    for (int i = 0; i <= countX; ++i)
        for (int j = 0; j <= countY; ++j) {
            double x = i * stepX, y = j * stepY;
            points.append(OdGePoint3d(x, y, value(x, y)));
        }
    return points;
}

void setScales(OdDbDatabase* db, double archScale, double plotScale) {
    db->newRegApp(OdString(L"KP_DWGINFO"));
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"KP_DWGINFO"));
    OdResBufPtr arch = OdResBuf::newRb(1000, OdString().format(L"%g", archScale));
    OdResBufPtr plot = OdResBuf::newRb(1000, OdString().format(L"%g", plotScale));
    head->setNext(arch);
    arch->setNext(plot);
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    ms->setXData(head.get());
}

double officeIlluminance(double x, double y, double width, double depth) {
    // Two rows of three, each giving 1200 cd straight down, falling off
    // with the cosine: E = I0 h² / d⁴ in lx, lengths in metres.
    const double h = 2.2, intensity = 1200.0;
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            double lx = width * (2 * i + 1) / 6.0 / 1000.0, ly = depth * (2 * j + 1) / 4.0 / 1000.0;
            double dx = x / 1000.0 - lx, dy = y / 1000.0 - ly;
            double d2 = dx * dx + dy * dy + h * h;
            sum += intensity * h * h / (d2 * d2);
        }
    return sum;
}

}  // namespace luxpainttest

bool DrawerSession::printed(const std::string& gbk) {
    return vaelmor::host::transcript().find(vaelmor::gbkToUtf8(gbk)) != std::string::npos;
}

void DrawerSession::SetUp() {
    root = luxpainttest::privateRoot();
    vaelmor::host::SessionOptions options;
    options.root = root;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    db = odreGetDatabase();
    ASSERT_NE(db, nullptr);
    vaelmor::host::clearTranscript();
}

void DrawerSession::TearDown() { vaelmor::host::endSession(); }

OdDbObjectId DrawerSession::addRoom(double width, double depth) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    outline->addVertexAt(0, OdGePoint2d(0, 0));
    outline->addVertexAt(1, OdGePoint2d(width, 0));
    outline->addVertexAt(2, OdGePoint2d(width, depth));
    outline->addVertexAt(3, OdGePoint2d(0, depth));
    outline->setClosed(true);
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return ms->appendOdDbEntity(outline.get());
}

std::vector<OdDbEntityPtr> DrawerSession::entities(OdRxClass* kind) {
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        if (!kind || e->isKindOf(kind)) found.push_back(e);
    }
    return found;
}

int DrawerSession::drawLight(KpLXPDrawDll& drawer, const std::string& answers) {
    int result = -1;
    vaelmor::host::addCommand("LPT_DRAW_LIGHT", "LUXPAINTTEST", [&] { result = drawer.DrawLight(); });
    vaelmor::host::runScript("LPT_DRAW_LIGHT\n" + answers);
    return result;
}
