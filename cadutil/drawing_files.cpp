// Reading and writing the drawing files of the block operations.
#include "drawing_files.h"

#include "DbHostAppServices.h"
#include "KpGlb.h"
#include "OdError.h"
#include "OdStreamBuf.h"
#include "odre.h"

namespace cadutil {

OdDbDatabasePtr ReadDwgFile(CString fileName) {
    OdDbDatabase* current = odreGetDatabase();
    OdDbHostAppServices* services = current ? current->appServices() : nullptr;
    if (!services) services = odDbDefaultAppServices();
    try {
        return services->readFile(KpGlb::TransToOdStr(fileName), false, false, Oda::kShareDenyNo, OdString::kEmpty);
    } catch (const OdError&) {
        return OdDbDatabasePtr();
    }
}

OdResult SaveDwgFile(OdDbDatabase* database, CString fileName, OdDb::SaveType fileType, OdDb::DwgVersion version,
                     bool saveThumbnail, int dxfPrecision) {
    if (!database) return eNullDatabase;
    try {
        database->closeInput();
        OdStreamBufPtr file = odSystemServices()->createFile(KpGlb::TransToOdStr(fileName), Oda::kFileWrite,
                                                             Oda::kShareDenyReadWrite, Oda::kCreateAlways);
        database->writeFile(file.get(), fileType, version, saveThumbnail, dxfPrecision);
        return eOk;
    } catch (const OdError& e) {
        return e.code() == eOk ? eOperationFailed : e.code();
    }
}

}  // namespace cadutil
