// The XData fuzz targets' drawing; see xdata_input.h.
#include "xdata_input.h"

#include <cstdlib>
#include <string>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpGlb.h"
#include "OdError.h"
#include "ResBuf.h"
#include "fuzz_support.h"

namespace vaelmor::fuzz {

namespace {

// The groups of one object, in the order given.
struct Groups {
    OdResBufPtr head;
    OdResBuf* tail = nullptr;
    void add(OdResBufPtr rb) {
        if (!head) {
            head = rb;
            tail = head.get();
        } else {
            tail = tail->setNext(rb.get());
        }
    }
};

OdResBufPtr groupOf(int code, const CString& value) {
    const double real = std::atof(value);
    switch (code) {
        case 1010: case 1011: case 1012: case 1013:
            return OdResBuf::newRb(code, OdGePoint3d(real, real / 2, 0.0));
        case 1040: case 1041: case 1042:
            return OdResBuf::newRb(code, real);
        case 1070:
            return OdResBuf::newRb(code, (OdInt16)std::atoi(value));
        case 1071:
            return OdResBuf::newRb(code, (OdInt32)std::strtol(value, nullptr, 10));
        default:
            return OdResBuf::newRb(code, KpGlb::TransToOdStr(value));
    }
}

}  // namespace

XDataDrawing xdataDrawing(const uint8_t* data, size_t size) {
    XDataDrawing d;
    d.db = odDbDefaultAppServices()->createDatabase(true);
    d.modelSpace = d.db->getModelSpaceId();
    OdDbBlockTablePtr blocks = d.db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(L"灯具"));
    const OdDbObjectId blockId = blocks->add(block);
    block->appendOdDbEntity(new OdDbLine(OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 0)));
    block.release();
    blocks.release();
    OdDbBlockTableRecordPtr space = d.modelSpace.safeOpenObject(OdDb::kForWrite);
    d.entities.push_back(space->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 5, 0))));
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(OdString(L"照明"));
    d.entities.push_back(space->appendOdDbEntity(text));
    d.entities.push_back(space->appendOdDbEntity(new OdDbPoint(OdGePoint3d(3, 4, 0))));
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    d.entities.push_back(space->appendOdDbEntity(reference));
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    for (int i = 0; i < 4; ++i) outline->addVertexAt(i, OdGePoint2d(i % 3 ? 10 : 0, i / 2 ? 10 : 0));
    outline->setClosed(true);
    d.entities.push_back(space->appendOdDbEntity(outline));
    space.release();
    text.release();
    reference.release();
    outline.release();

    const std::string input = inputText(data, size);
    std::vector<Groups> groups(d.entities.size() + 1);
    size_t holder = 0;  // model space
    size_t at = 0;
    auto nextLine = [&](std::string& line) {
        if (at > input.size()) return false;
        size_t end = input.find('\n', at);
        if (end == std::string::npos) end = input.size();
        line = input.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        return true;
    };
    const char* const holders[] = {"@MODEL", "@LINE", "@TEXT", "@POINT", "@INSERT", "@POLYLINE"};
    std::string line;
    while (nextLine(line)) {
        bool chosen = false;
        for (size_t h = 0; h < sizeof holders / sizeof holders[0]; ++h)
            if (line == holders[h]) holder = h, chosen = true;
        if (chosen) continue;
        const int code = std::atoi(line.c_str());
        std::string value;
        if (!nextLine(value)) break;
        if (code < 1000 || code > 1071) continue;
        const CString text(value.c_str());
        if (code == 1001 && d.applications.size() < 16) {
            d.applications.push_back(text);
            d.db->newRegApp(KpGlb::TransToOdStr(text));
        }
        groups[holder].add(groupOf(code, text));
    }
    for (size_t h = 0; h < groups.size(); ++h) {
        if (!groups[h].head) continue;
        const OdDbObjectId id = h == 0 ? d.modelSpace : d.entities[h - 1];
        try {
            OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
            object->setXData(groups[h].head.get());
        } catch (const OdError&) {
            // XData the library cannot hold: the object keeps what it had.
        }
    }
    return d;
}

}  // namespace vaelmor::fuzz
