// Helpers of the drawing library's tests.
#include "OddbTestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace oddbtest {

OdDbDatabasePtr newDatabase() { return odDbDefaultAppServices()->createDatabase(); }

std::string tempPath(const std::string& fileName) { return vaelmor::testing::makeTempDir("dxf") + fileName; }

OdString windowsPath(const std::string& linuxPath) {
    return OdString(vaelmor::toWindowsPath(linuxPath).c_str(), CP_ANSI_936);
}

OdDbObjectId addToModelSpace(OdDbDatabase* db, OdDbEntity* entity) {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return ms->appendOdDbEntity(entity);
}

OdDbEntityPtr firstOfKind(OdDbDatabase* db, OdRxClass* kind) {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        if (e->isA() == kind) return e;
    }
    return OdDbEntityPtr();
}

OdDbDatabasePtr roundTrip(OdDbDatabase* db, const std::string& fileName) {
    std::string path = tempPath(fileName);
    db->writeFile(windowsPath(path));
    return odDbDefaultAppServices()->readFile(windowsPath(path));
}

std::string auditFailure(const std::string& linuxPath, bool& skipped) {
    std::string tool = vaelmor::testing::sharedTool("dxf-audit");
    skipped = tool.empty();
    if (skipped) return "";
    std::string out;
    int rc = vaelmor::testing::runCommand(tool + " '" + linuxPath + "'", &out);
    if (rc == 0 && out.find(" 0 errors") != std::string::npos) return "";
    return out.empty() ? "dxf-audit failed" : out;
}

long libreCadInk(const std::string& linuxPath, bool& skipped) {
    std::string tool = vaelmor::testing::sharedTool("dxf-to-png");
    skipped = tool.empty();
    if (skipped) return 0;
    std::string png = linuxPath + ".png", out;
    int rc = vaelmor::testing::runCommand(tool + " '" + linuxPath + "' '" + png + "'", &out);
    EXPECT_EQ(rc, 0) << linuxPath << ": " << out;
    cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
    long ink = -1;
    if (cairo_surface_status(page) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(page);
        int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
        int stride = cairo_image_surface_get_stride(page);
        const unsigned char* data = cairo_image_surface_get_data(page);
        ink = 0;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const unsigned*>(data + (size_t)y * (size_t)stride);
            for (int x = 0; x < w; ++x) ink += (row[x] & 0xFFFFFF) != 0xFFFFFF;
        }
    }
    cairo_surface_destroy(page);
    EXPECT_GE(ink, 0) << png << " is no picture";
    return ink;
}

bool runEzdxf(const std::string& script, std::string* output) {
    if (vaelmor::testing::runCommand("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) return false;
    std::string file = vaelmor::testing::makeTempDir("py") + "script.py";
    // The script's text is GBK here, as every narrow literal; python reads UTF-8.
    vaelmor::testing::writeFile(file, vaelmor::gbkToUtf8(script));
    std::string out;
    int rc = vaelmor::testing::runCommand("/usr/bin/python3 '" + file + "'", &out);
    if (output) *output = out;
    return rc == 0;
}

std::string utf8(const OdString& s) { return s.toUtf8(); }

}  // namespace oddbtest
