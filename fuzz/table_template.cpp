// The table edit dialog's template file as engineers keep and pass them
// round: read as a style and rows, written again to a second file, and that
// file read back to the same rows and columns. A style name that ends
// inside a double-byte character (which no one can type) cannot head a
// section, since its last byte takes the "]" as its second half; for such
// a name only the reading is exercised.
#include <cstdlib>

#include "CDlgEditTable.h"
#include "fuzz_support.h"

namespace {

bool wholeCharacters(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (IsDBCSLeadByte((BYTE)text[i]) && ++i >= text.GetLength()) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("table.tpl", data, size);
    KpStTableSyl style;
    CStringArray rows;
    if (CDlgEditTable::ReadTemplateFile(file.windowsPath.c_str(), style, rows) != 1) return 0;
    if (!wholeCharacters(style.m_strName)) return 0;
    vaelmor::fuzz::ScratchFile copy = vaelmor::fuzz::writeScratch("copy.tpl", nullptr, 0);
    if (CDlgEditTable::WriteTemplateFile(copy.windowsPath.c_str(), style, rows) != 1) return 0;
    KpStTableSyl again;
    CStringArray rowsAgain;
    if (CDlgEditTable::ReadTemplateFile(copy.windowsPath.c_str(), again, rowsAgain) != 1) std::abort();
    if (rowsAgain.GetSize() != rows.GetSize() || again.m_arrColumns.GetSize() != style.m_arrColumns.GetSize())
        std::abort();
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (rowsAgain[i] != rows[i]) std::abort();
    for (INT_PTR i = 0; i < style.m_arrColumns.GetSize(); ++i)
        if (again.m_arrColumns[i] != style.m_arrColumns[i]) std::abort();
    return 0;
}
