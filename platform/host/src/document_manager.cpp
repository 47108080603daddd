// The document manager, the host's application services, and the odre
// functions that reach the current drawing.
#include "document_manager.h"

#include <cstring>

#include "OdError.h"
#include "winbase.h"
#include "drawing_queries.h"
#include "drawing_state.h"
#include "session.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

namespace vaelmor::host {

namespace {

std::string describe(const OdError& e) {
    std::string text = e.description().toNarrow();
    return text.empty() ? std::string(odResultName(e.code())) : text;
}

}  // namespace

HostDocManager& HostDocManager::instance() {
    static HostDocManager manager;
    return manager;
}

void HostDocManager::install(OdDbDatabasePtr database, const std::string& fileName) {
    // What the host kept of the drawing before names objects that are
    // about to go: forget it before the old database is released.
    resetDrawingState();
    document_.database_ = std::move(database);
    document_.fileName_ = fileName;
    document_.serial_ = nextSerial_++;
    document_.savedChanges_ = document_.database_.isNull() ? 0 : document_.database_->changeCount();
    open_ = true;
    Session& s = Session::instance();
    s.vars.resetDrawingValues();
    s.view = VirtualView();
    OdGeExtents3d box;
    if (drawingExtents(document_.database(), box))
        s.view.zoomExtents(box.minPoint().x, box.minPoint().y, box.maxPoint().x, box.maxPoint().y);
}

void HostDocManager::newDrawing() {
    install(HostAppServices::instance().createDatabase(true, OdDb::kMetric), std::string());
}

OdDbDatabasePtr readDrawing(const std::string& windowsPath, std::string& message) {
    if (windowsPath.empty()) {
        message = "No file name was given.";
        return OdDbDatabasePtr();
    }
    OdDbDatabasePtr database;
    try {
        database = HostAppServices::instance().readFile(OdString(windowsPath.c_str()));
    } catch (const OdError& e) {
        message = "Cannot open " + windowsPath + ": " + describe(e);
        return OdDbDatabasePtr();
    }
    if (database.isNull()) message = "Cannot open " + windowsPath + ".";
    return database;
}

bool HostDocManager::open(const std::string& windowsPath, std::string& message) {
    OdDbDatabasePtr database = readDrawing(windowsPath, message);
    if (database.isNull()) return false;
    install(database, fullWindowsPath(windowsPath));
    return true;
}

bool HostDocManager::save(const std::string& windowsPath, std::string& message) {
    OdDbDatabase* db = database();
    if (!db) {
        message = "No drawing is open.";
        return false;
    }
    if (windowsPath.empty()) {
        message = "No file name was given.";
        return false;
    }
    try {
        db->writeFile(OdString(windowsPath.c_str()), OdDb::kDxf, OdDb::kDHL_CURRENT);
    } catch (const OdError& e) {
        message = "Cannot save " + windowsPath + ": " + describe(e);
        return false;
    }
    document_.fileName_ = fullWindowsPath(windowsPath);
    document_.savedChanges_ = db->changeCount();
    return true;
}

bool HostDocManager::hasUnsavedChanges() const {
    const OdDbDatabase* db = database();
    return db && db->changeCount() != document_.savedChanges_;
}

std::string HostDocManager::shownName() const {
    const std::string& file = document_.fileName_;
    if (!open_ || file.empty()) return "Drawing1.dwg";
    return file.substr(file.find_last_of('\\') + 1);
}

std::string HostDocManager::keepRecoveryCopy(std::string& message) {
    OdDbDatabase* db = database();
    if (!db) {
        message = "No drawing is open.";
        return {};
    }
    const std::string file = document_.fileName_.empty() ? fullWindowsPath("Drawing1.dwg") : document_.fileName_;
    const size_t slash = file.find_last_of('\\');
    const std::string folder = file.substr(0, slash + 1);
    std::string stem = file.substr(slash + 1);
    if (size_t dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.erase(dot);
    std::string target = folder + stem + "_recover.dxf";
    for (int n = 2; GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES && n < 1000; ++n)
        target = folder + stem + "_recover (" + std::to_string(n) + ").dxf";
    try {
        db->writeFile(OdString(target.c_str()), OdDb::kDxf, OdDb::kDHL_CURRENT);
    } catch (const OdError& e) {
        message = "Cannot write " + target + ": " + describe(e);
        return {};
    }
    return resolveWindowsPathExact(target);
}

void HostDocManager::close() {
    resetDrawingState();
    document_.database_ = OdDbDatabasePtr();
    document_.fileName_.clear();
    open_ = false;
}

HostAppServices& HostAppServices::instance() {
    static HostAppServices services;
    return services;
}

void HostAppServices::useInstallTree(const std::string& linuxRoot) {
    std::string root = toWindowsPath(linuxRoot);
    if (!root.empty() && root.back() != '\\') root += '\\';
    OdArray<OdString> folders;
    // Support\ holds the host's own files (linetypes, fonts); the suite's
    // folders follow, so that a module's text or block file is found too.
    for (const char* sub : {"Support\\", "", "KpTxt\\", "Lib\\", "arx\\"})
        folders.append(OdString((root + sub).c_str()));
    setSearchPaths(folders);
    odDbSetDefaultAppServices(this);
}

std::string windowsPathOfTyped(const std::string& gbk) {
    if (!gbk.empty() && gbk[0] == '/') return toWindowsPath(gbkToUtf8(gbk));
    return gbk;
}

std::string linuxPathOfTyped(const std::string& gbk) {
    if (!gbk.empty() && gbk[0] == '/') return gbkToUtf8(gbk);
    return resolveWindowsPathExact(gbk);
}

}  // namespace vaelmor::host

using namespace vaelmor::host;

OdDbDatabase* odreGetDatabase() { return HostDocManager::instance().database(); }

OdApDocManager* odreGetDocManager() { return &HostDocManager::instance(); }

extern "C" {

int sds_findfile(const char* name, char* result) {
    if (!name || !result || !*name) return RTERROR;
    OdString found = HostAppServices::instance().findFile(OdString(name), odreGetDatabase());
    if (found.isEmpty()) return RTERROR;
    std::string full = vaelmor::fullWindowsPath(found.toNarrow());
    // A path cut to fit would name another file.
    if (full.size() + 1 > MAX_PATH) return RTERROR;
    std::memcpy(result, full.c_str(), full.size() + 1);
    return RTNORM;
}

}  // extern "C"
