// The material-table fuzz targets' suite folder and template drawing; see
// material_common.h.
#include "material_common.h"

#include "DbHostAppServices.h"
#include "KpMTbEnv.h"
#include "fuzz_support.h"
#include "material_tables.h"

namespace vaelmor::fuzz {

namespace {

// The template section of the shipped class file.
const char kClassFile[] =
    "[材料表]\r\n"
    "明细表头(上排):MXT2\r\n"
    "明细表头(下排):MXTB2\r\n"
    "明细表:BTMXB1\r\n"
    "材料表头(上排):BTET1\r\n"
    "材料表头(下排):BTETB1\r\n"
    "材料表:BTE1\r\n"
    "电缆导线表头:BTFT1\r\n"
    "电缆导线表:BTF1\r\n";

}  // namespace

const std::string& materialTextFolder() {
    static const std::string folder = [] {
        const ScratchFile classes =
            writeScratch("suite/KpTxt/Blockm_libfileclass.txt", reinterpret_cast<const uint8_t*>(kClassFile),
                         sizeof kClassFile - 1);
        const std::string path = classes.windowsPath;
        const std::string text = path.substr(0, path.rfind('\\') + 1);
        TheMTbEnv().FindRootPath(CString((text + "KpMtbStyle.ini").c_str()));
        return text;
    }();
    return folder;
}

OdDbDatabasePtr materialTemplateDrawing() {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    DefineMaterialTableTemplates(db.get());
    return db;
}

}  // namespace vaelmor::fuzz
