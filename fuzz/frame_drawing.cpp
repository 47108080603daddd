// Frame drawings of the frame library as DXF files of any content, through
// what the frame tool does with them: measured for the frame list, placed
// in the host's drawing with their information point's values copied onto
// the title block, and their title blocks replaced by a block of the
// title-block library (a library of our own, and the input itself as the
// library with its first title block chosen).
#include <cstdio>
#include <cstdlib>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "FramePlacement.h"
#include "FrameToolModule.h"
#include "FrameUtilities.h"
#include "KpGlb.h"
#include "OdError.h"
#include "TitleBlockReplace.h"
#include "fuzz_support.h"
#include "odre.h"
#include "vaelmor/host.h"

namespace {

// A host session on the scratch suite, its drawing new for every input.
void startHost() {
    static const bool started = [] {
        const vaelmor::fuzz::ScratchFile marker = vaelmor::fuzz::writeScratch("suite/KpTxt/.keep", nullptr, 0);
        const std::string linux = marker.linuxPath.substr(0, marker.linuxPath.rfind("KpTxt/"));
        const std::string windows = marker.windowsPath.substr(0, marker.windowsPath.rfind("KpTxt\\"));
        vaelmor::host::SessionOptions options;
        options.root = linux;
        options.echoToStdout = false;
        if (!vaelmor::host::startSession(options)) std::abort();
        FrameToolModule& m = FrameTool();
        m.rootPath = windows.c_str();
        m.textPath = m.rootPath + "KpTxt\\";
        m.libraryPath = m.rootPath + "Lib\\";
        m.settingsFile = m.textPath + "FrameTool.ini";
        return true;
    }();
    (void)started;
}

// The title-block library: one block "BTA2" of two lines.
OdDbDatabasePtr titleBlockLibrary() {
    OdDbDatabasePtr library = odDbDefaultAppServices()->createDatabase(true);
    OdDbBlockTablePtr blocks = library->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(L"BTA2"));
    blocks->add(block);
    block->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(180, 0, 0)));
    block->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 56, 0)));
    return library;
}

CString firstTitleBlock(OdDbDatabase* db) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
        OdDbBlockTableRecordPtr record = it->getRecordId().safeOpenObject();
        const CString name = KpGlb::TransToCStr(record->getName());
        if (IsTitleBlockName(name)) return name;
    }
    return "BTA1";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 18)) return 0;
    startHost();
    const vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("suite/Lib/frametool/A/frame.dxf", data, size);
    const std::string dwg = file.windowsPath.substr(0, file.windowsPath.size() - 4) + ".dwg";
    const CString path(dwg.c_str());
    try {
        FrameTool().frameList.clear();
        MeasureFrame(path);
        if (OdDbDatabasePtr drawing = ReadFrameDrawing(path); !drawing.isNull()) {
            OdDbDatabasePtr library = titleBlockLibrary();
            ReplaceTitleBlocks(drawing.get(), library.get(), "BTA2");
            if (OdDbDatabasePtr asLibrary = ReadFrameDrawing(path); !asLibrary.isNull()) {
                OdDbDatabasePtr again = ReadFrameDrawing(path);
                ReplaceTitleBlocks(again.get(), asLibrary.get(), firstTitleBlock(asLibrary.get()));
            }
        }
        InsertFrame(path, OdGePoint3d(1000, 500, 0), false);
    } catch (const OdError&) {
        // A drawing the library refuses is a sound end.
    }
    vaelmor::host::runScript("NEW\n");
    return 0;
}
