// Template drawings of the material tables as DXF files of any content:
// every block (at most 32) analysed as a template header or a whole-table
// page, the analysis read out, and the blocks sorted into their kinds.
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "KpGlb.h"
#include "KpMTbEnv.h"
#include "OdError.h"
#include "equiplist/KpStMTBInfo.h"
#include "fuzz_support.h"
#include "material_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    vaelmor::fuzz::materialTextFolder();
    vaelmor::fuzz::ScratchFile dxf = vaelmor::fuzz::writeScratch("suite/Lib/Table.dxf", data, size);
    try {
        OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(OdString(dxf.windowsPath.c_str()));
        if (db.isNull()) return 0;
        TheMTbEnv().blockClasses.LoadTempletBlocks(db.get());
        OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
        int count = 0;
        for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done() && count < 32; it->step(), ++count) {
            OdDbBlockTableRecordPtr record = it->getRecordId().safeOpenObject();
            KpStMTBInfo info;
            info.ReadBlockHeadInfo(record.get());
            KpStMTBInfo byName;
            byName.ReadBlockHeadInfo(db.get(), KpGlb::TransToCStr(record->getName()));
            CStringArray names;
            KpDoubleArray widths;
            info.GetColName(names);
            info.GetColWidth(widths);
            info.GetMaxRowNoA4();
            info.GetTxtRowHA4();
        }
    } catch (const OdError&) {
        // A damaged drawing is refused with the library's error: that is the sound result.
    }
    return 0;
}
