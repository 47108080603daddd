// The Excel table style file ("equipsheet.ini") and the text-form rows as
// callers hand them over: the styles of a few classes listed by table use,
// each read and checked, the input's own lines composed by it as rows
// (line 0 the header), the first style's table written into a copy of a
// small workbook template through the spreadsheet, one style saved back
// and one deleted. The workbooks the spreadsheet keeps are removed after
// each input.
#include <filesystem>
#include <string>

#include "KpExcelMTbEnv.h"
#include "KpStTable.h"
#include "KpStr.h"
#include "equipsheet/EquipSheet.h"
#include "equipsheet/KpStExcelMtb.h"
#include "fuzz_support.h"
#include "vaelmor/office/spreadsheet.h"

namespace {

// The scratch suite's text folder with a template workbook of the name
// that the shipped style gives; the first call hands it to the library.
void prepareSuite() {
    static const bool done = [] {
        const vaelmor::fuzz::ScratchFile style = vaelmor::fuzz::writeScratch("suite/KpTxt/equipsheet.ini", reinterpret_cast<const uint8_t*>(""), 0);
        const std::string folder = style.linuxPath.substr(0, style.linuxPath.rfind('/') + 1);
        auto book = vaelmor::office::Workbook::create(1);
        book->sheets[0]->name = L"设备材料表";
        std::string error;
        book->save(folder + reinterpret_cast<const char*>(u8"设备材料表模板.xlsx"), error);
        TheExcelMTbEnv().FindRootPath(CString(style.windowsPath.c_str()));
        KpStExcelMTCmbParamArray none;
        EquipSheet::UpdateTecParamTemplet(none);
        return true;
    }();
    (void)done;
}

void removeKeptWorkbooks() {
    const char* output = std::getenv("VAELMOR_OUTPUT");
    if (!output || !*output) return;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(output, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    prepareSuite();
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("suite/KpTxt/equipsheet.ini", data, size);
    const CString path(file.windowsPath.c_str());
    const CString output = CString(path.Left(path.ReverseFind('\\') + 1)) + "out\\表.xls";
    // The input's lines are the rows as well.
    CStringArray lines;
    KpStr::SplitStrBySymbol(lines, vaelmor::fuzz::inputText(data, size).c_str(), "\n");
    while (lines.GetSize() > 40) lines.RemoveAt(lines.GetSize() - 1);
    KpStTable table;
    if (lines.GetSize() > 0) {
        CStringArray header;
        KpStr::SplitStrBySymbol(header, lines[0], "$");
        table.SetLableRecord(header);
        for (INT_PTR r = 1; r < lines.GetSize(); ++r) {
            CStringArray values;
            KpStr::SplitStrBySymbol(values, lines[r], "$");
            table.AddValueRecord(values);
        }
    }
    int written = 0;
    for (const char* styleClass : {"照明", "材料", "电缆"}) {
        CStringArray all, equipment, material, cable;
        KpStExcelMtb::ReadSytleNameFromFile(all, equipment, material, cable, path, styleClass);
        for (INT_PTR i = 0; i < all.GetSize() && i < 4; ++i) {
            KpStExcelMtb style;
            if (!style.ReadStyleDataFromFile(path, styleClass, all[i])) continue;
            style.IsValid();
            CStringArray composed;
            KpStTable composedTable;
            EquipSheet::GetMtbTableData(composed, style, path, styleClass, lines);
            EquipSheet::GetMtbTableData(composedTable, style, path, styleClass, table);
            if (written < 2) {
                EquipSheet::CreateExcelMtb(lines, path, styleClass, all[i], output, 1, written);
                EquipSheet::CreateExcelMtb(table, path, styleClass, all[i], output, 1, 2);
                ++written;
            }
            if (i == 0) style.WriteStyleDataToFile(path, styleClass);
        }
        CStringArray names;
        KpStExcelMtb::ReadSegsNameForClass(names, path, styleClass);
        KpStExcelMtb::ReadSegsNameForAddStatic(names, path, styleClass);
        for (int use = 0; use < 3; ++use) KpStExcelMtb::ReadSegsNameForPurpose(names, path, styleClass, use);
        if (all.GetSize() > 1) KpStExcelMtb::DeleteStyleDataFromFile(path, styleClass, all[all.GetSize() - 1]);
    }
    removeKeptWorkbooks();
    return 0;
}
