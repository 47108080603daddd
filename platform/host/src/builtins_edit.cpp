// The built-in commands a user edits a drawing's own records with, as a
// CAD host's command line offers them: -LAYER (also LAYER, a console has
// no layer dialog), whose Make, Set and New options name and make current
// the layer the next entities go on, and ATTEDIT, the attribute values of
// a picked block reference typed one by one (a title block filled in).
#include <string>

#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbDatabase.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "OdError.h"
#include "builtins.h"
#include "entity_names.h"
#include "odre.h"
#include "session.h"

namespace vaelmor::host {

namespace {

// A layer name as the drawing library refuses none of its characters.
bool usableLayerName(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    for (char c : name)
        if (std::string("<>/\\\":;?*|=`").find(c) != std::string::npos) return false;
    return true;
}

OdDbObjectId layerNamed(OdDbDatabase* db, const std::string& name) {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
    return table->getAt(OdString(name.c_str()));
}

OdDbObjectId addLayer(OdDbDatabase* db, const std::string& name) {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(name.c_str()));
    return table->add(layer);
}

void layerCommand(Session& s) {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) {
        s.fail("No drawing is open: it has no layers.");
        return;
    }
    for (;;) {
        sds_initget(0, "Make Set New");
        char option[64] = "";
        const int r = sds_getkword("\nEnter an option [Make/Set/New]: ", option);
        if (r != RTNORM) return;
        const std::string kind = option;
        const char* prompt = kind == "Make"  ? "\nEnter name for new layer (becomes the current layer): "
                             : kind == "Set" ? "\nEnter layer name to make current: "
                                             : "\nEnter name for new layer: ";
        const std::string name = askTypedName(prompt);
        if (name.empty()) continue;
        if (!usableLayerName(name)) {
            s.print("\nInvalid layer name.");
            continue;
        }
        try {
            OdDbObjectId layer = layerNamed(db, name);
            if (layer.isNull() && kind == "Set") {
                s.print("\nCannot find layer \"" + name + "\".");
                continue;
            }
            if (layer.isNull()) layer = addLayer(db, name);
            else if (kind == "New") s.print("\nLayer \"" + name + "\" already exists.");
            if (kind != "New") db->setCLAYER(layer);
        } catch (const OdError& e) {
            s.print("\n" + e.description().toNarrow());
        }
    }
}

// Each attribute of the picked reference in turn, its tag and value shown;
// an empty answer keeps the value, Escape ends with what was typed so far.
void attributeEditCommand(Session& s) {
    sds_name picked;
    sds_point at;
    if (sds_entsel("\nSelect block reference: ", picked, at) != RTNORM) return;
    const OdDbObjectId id = idOfName(picked);
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject().get());
    OdDbObjectIteratorPtr attributes = reference.isNull() ? OdDbObjectIteratorPtr() : reference->attributeIterator();
    if (attributes.isNull() || attributes->done()) {
        s.print("\nThe object has no attributes.");
        return;
    }
    for (; !attributes->done(); attributes->step()) {
        OdDbAttributePtr attribute = OdDbAttribute::cast(attributes->objectId().openObject().get());
        if (attribute.isNull()) continue;
        std::string prompt = "\n";
        prompt += attribute->tag().toNarrow();
        prompt += " <";
        prompt += attribute->textString().toNarrow();
        prompt += ">: ";
        attribute.release();
        char value[256] = "";
        const int r = sds_getstring(1, prompt.c_str(), value);
        if (r == RTCAN) return;
        if (r != RTNORM || !value[0]) continue;
        OdDbAttributePtr edited = attributes->objectId().safeOpenObject(OdDb::kForWrite);
        edited->setTextString(OdString(value));
    }
    sds_entupd(picked);
    sds_redraw(picked, 1);
}

}  // namespace

void registerEditCommands(Session& s) {
    mountBuiltin(s, "-LAYER", [&s] { layerCommand(s); });
    mountBuiltin(s, "LAYER", [&s] { layerCommand(s); });
    mountBuiltin(s, "ATTEDIT", [&s] { attributeEditCommand(s); });
}

}  // namespace vaelmor::host
