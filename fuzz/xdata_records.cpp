// XData records as drawings carry them, read by the shared readers: the
// drawing-information record (KP_DWGINFO on model space's record, read
// by both hosts' libraries and the scale kit), its scales, the records as
// joined texts, and one-value XData by application, on every object the
// input gives XData (see xdata_input.h). A scale read back is a positive
// finite number, whatever the record holds.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "DbBlockTableRecord.h"
#include "KPDwgInfo.h"
#include "KPScale.h"
#include "KPXData.h"
#include "KpDwgInfo.h"
#include "KpScale.h"
#include "KpXData.h"
#include "OdError.h"
#include "fuzz_support.h"
#include "scalekit/DwgInfoRecord.h"
#include "xdata_input.h"
#include "xdata_records.h"

namespace {

void expectScale(double scale, const char* what) {
    if (std::isfinite(scale) && scale > 0) return;
    std::fprintf(stderr, "%s read as %g\n", what, scale);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::XDataDrawing d = vaelmor::fuzz::xdataDrawing(data, size);
    OdDbDatabase* db = d.db.get();
    try {
        KpDwgInfo info(db);
        double drawScale = 0, archScale = 0;
        KpScale::GetDrawArchScale(drawScale, archScale, db);
        expectScale(drawScale, "the plot scale");
        expectScale(archScale, "the condition-drawing scale");
        expectScale(KpScale::GetDrawScale(db), "the plot scale");
        expectScale(KpScale::GetArchScale(db), "the condition-drawing scale");
        KPDwgInfo other(db);
        double ht = 0, jz = 0;
        if (KPScale::GetHTAndJZScale(ht, jz, db)) {
            expectScale(ht, "the other host's plot scale");
            expectScale(jz, "the other host's condition-drawing scale");
        }
        OdDbObjectPtr space = d.modelSpace.safeOpenObject();
        CString kept[3];
        scalekit::ReadKeptFields(*space, kept);
        KpDwgInfo record;
        record.Exchange(false, space.get());

        std::vector<OdDbObjectId> holders = d.entities;
        holders.insert(holders.begin(), d.modelSpace);
        CStringArray names;
        for (const CString& app : d.applications) names.Add(app);
        names.Add("KP_DWGINFO");
        for (const OdDbObjectId& id : holders) {
            OdDbObjectPtr object = id.safeOpenObject();
            CStringArray records;
            records.Append(names);
            cadutil::TransferXDataRecords(false, object.get(), records);
            CStringArray entries;
            entries.Append(names);
            KPDwgInfo::ExchangeXDataTexts(0, object.get(), entries);
            for (INT_PTR i = 0; i < names.GetSize(); ++i) {
                CString value;
                KpXData::GetEntXData(value, object.get(), names[i]);
                KPXData::GetEntXData(value, object.get(), names[i]);
            }
        }
        // The first object's XData given to the others, as a copy of properties does.
        OdDbObjectIdArray targets;
        for (const OdDbObjectId& id : d.entities) targets.append(id);
        KpXData::MatchEntXDatas(d.entities[0], targets);
    } catch (const OdError&) {
        // The library's refusal of an XData list is a sound end.
    }
    return 0;
}
