// The material-table style file ("KpMtbStyle.ini") as engineers and the
// style dialog leave it: the styles of a few classes listed by table use,
// each read against a template drawing, its combined fields taken apart
// and put together again, the field lists read, one style saved back and
// one deleted.
#include "KpIniFile.h"
#include "equiplist/KpStMTb.h"
#include "equiplist/KpStMTCmbParamArray.h"
#include "fuzz_support.h"
#include "material_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::materialTextFolder();
    static OdDbDatabasePtr templateDb = vaelmor::fuzz::materialTemplateDrawing();
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("suite/KpTxt/KpMtbStyle.ini", data, size);
    const CString path(file.windowsPath.c_str());
    for (const char* styleClass : {"照明", "材料", "电缆"}) {
        CStringArray all, equipment, material, cable;
        KpStMTb::ReadSytleNameFromFile(all, equipment, material, cable, path, styleClass);
        for (INT_PTR i = 0; i < all.GetSize() && i < 6; ++i) {
            KpStMTb style;
            style.ReadStyleDataFromFile(templateDb.get(), path, styleClass, all[i]);
            style.IsValid();
            KpStMTCmbParamColumns params;
            style.GetTecParam(params);
            for (INT_PTR c = 0; c < params.GetSize(); ++c) {
                KpStMTCmbParamArray again;
                again.SetCmbParam(params[c].GetCmbParam(1));
                again.GetCmbParam(0);
            }
            const CString section = CString(styleClass) + "_" + all[i];
            for (int k = 1; k <= 8; ++k) {
                CString key;
                key.Format("组合字段%d", k);
                KpStMTCmbParamArray stored;
                stored.SetCmbParam(KpIniFile::ReadKey(section, key, CString(), path));
                stored.GetCmbParam(1);
            }
            if (i == 0) style.WriteStyleDataToFile(path, styleClass);
        }
        CStringArray names;
        KpStMTb::ReadSegsNameForClass(names, path, styleClass);
        KpStMTb::ReadSegsNameForAddStatic(names, path, styleClass);
        for (int use = 0; use < 3; ++use) KpStMTb::ReadSegsNameForPurpose(names, path, styleClass, use);
        if (all.GetSize() > 1) KpStMTb::DeleteStyleDataFromFile(path, styleClass, all[all.GetSize() - 1]);
    }
    return 0;
}
