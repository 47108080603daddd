// The modules' own XData records, read from objects that carry whatever
// the input gives them (see xdata_input.h): a lighting box's record and
// the plan devices and their labels (lighting), a material table's marker
// points (material tables), and the site plan's base and annotations
// (annotations).
#include "DbEntity.h"
#include "OdError.h"
#include "equiplist/KpStMTPInfo.h"
#include "fuzz_support.h"
#include "lightsys/design/box_record_xdata.h"
#include "lightsys/model/LsDistBox.h"
#include "lightsys/model/plan_device.h"
#include "rovadad/builders/SitePlan.h"
#include "xdata_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::XDataDrawing d = vaelmor::fuzz::xdataDrawing(data, size);
    try {
        for (const OdDbObjectId& id : d.entities) {
            LsDistBox box;
            ReadBoxXData(box, id);
            IsPlanDevice(id);
            OdDbEntityPtr entity = OdDbEntity::cast(id.safeOpenObject().get());
            PlanDeviceOfLabel(entity.get());
            KpStMTPInfo marker;
            marker.GetFromPointEnt(id);
        }
        PlanLabelIndex labels;
        labels.addModelSpaceLabels(d.db.get());
        OdGePoint3d base, real;
        ReadPlanBase(d.db.get(), base, real);
        OdDbObjectIdArray bases, coordinates;
        CollectPlanAnnotations(d.db.get(), bases, coordinates);
    } catch (const OdError&) {
        // The library's refusal is a sound end.
    }
    return 0;
}
