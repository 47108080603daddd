// Searching and replacing in the drawing's texts; see TextSearch.h.
#include "scribe/drawing/TextSearch.h"

#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbLayerTableRecord.h"
#include "DbMText.h"
#include "DbText.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/text/FindReplace.h"
#include "sds.h"

namespace {

// Finds a string in texts, multi-line texts and block attributes, and later replaces it in the
// entities found. A search records the entity, the kind of hit, the full string and a row number;
// a replacement opens each entity again and changes it only while it still holds the recorded
// string. An attribute hit records the block reference, not the attribute, so the replacement goes
// through the reference's attributes again. Each change is made with the entity's layer unlocked
// for its duration, and the drawing is regenerated once at the end.
CString StringOf(const OdString& text) { return KpGlb::TransToCStr(text); }

// The attributes of a block reference that are not erased.
OdDbObjectIdArray LiveAttributes(const OdDbBlockReference& reference) {
    OdDbObjectIdArray ids;
    for (OdDbObjectIteratorPtr it = reference.attributeIterator(); !it->done(); it->step())
        if (IsLiveId(it->objectId())) ids.append(it->objectId());
    return ids;
}

// A match at the very start is position 0, so any result from 0 up counts as found. Multi-line
// contents go through their own search function.
bool Found(const CString& text, const CString& find, const FindOptions& options, bool multiline) {
    CString copy = text;
    return (multiline ? FindInMTextContents(copy, find, options.wholeWord, options.matchCase)
                      : FindInText(copy, find, options.wholeWord, options.matchCase)) >= 0;
}

// True, with the text replaced, when it is still the string of the search
// and something was replaced in it.
bool Replaced(CString& text, const FindResult& result, const CString& find, const CString& replacement,
              const FindOptions& options, bool multiline) {
    // A string edited since the search is left alone: a hit recorded as "A1" whose text now reads
    // "A2" is not touched, even if the find text occurs in it.
    if (text != result.text) return false;
    const int count = multiline ? ReplaceInMTextContents(text, find, replacement, options.wholeWord, options.matchCase)
                                : ReplaceInText(text, find, replacement, options.wholeWord, options.matchCase);
    return count > 0;
}

// A locked layer unlocked for the length of a change, locked again after.
class LayerOpenedForChange {
public:
    explicit LayerOpenedForChange(const OdDbObjectId& entity) {
        // The entity is open only within this statement, so it is closed again before the caller
        // opens it for write.
        if (OdDbEntityPtr e = OpenForRead<OdDbEntity>(entity); !e.isNull()) layer_ = e->layerId();
        OdDbLayerTableRecordPtr layer = OpenForWrite<OdDbLayerTableRecord>(layer_);
        // A layer that was not locked leaves relock_ false, so the destructor does not lock it.
        if (layer.isNull() || !layer->isLocked()) return;
        layer->setIsLocked(false);
        relock_ = true;
    }
    // The layer is opened afresh because the constructor keeps only its id. A layer that something
    // else has locked in the meantime is left as it is.
    ~LayerOpenedForChange() {
        if (!relock_) return;
        OdDbLayerTableRecordPtr layer = OpenForWrite<OdDbLayerTableRecord>(layer_);
        if (!layer.isNull() && !layer->isLocked()) layer->setIsLocked(true);
    }
    // A copy would lock the layer again at its own end, while the first object's change might
    // still be running.
    LayerOpenedForChange(const LayerOpenedForChange&) = delete;
    LayerOpenedForChange& operator=(const LayerOpenedForChange&) = delete;

private:
    OdDbObjectId layer_;
    bool relock_ = false;
};

// The text or multi-line text of the result with the replacement, written
// when something was replaced; the string the row shows.
CString ReplaceInTextEntity(const FindResult& result, const CString& find, const CString& replacement,
                      const FindOptions& options) {
    if (OdDbTextPtr text = OpenForRead<OdDbText>(result.entity); !text.isNull()) {
        CString s = StringOf(text->textString());
        if (!Replaced(s, result, find, replacement, options, false)) return result.text;
        // The read handle is given up before the same entity is opened for write, since an object
        // still open for read can refuse that.
        text.release();
        LayerOpenedForChange layer(result.entity);
        // The writable handle lives only in this statement, so the text is closed before its
        // change is shown and before the layer is locked again.
        if (OdDbTextPtr writable = OpenForWrite<OdDbText>(result.entity); !writable.isNull())
            writable->setTextString(KpGlb::TransToOdStr(s));
        ShowEntityChange(result.entity);
        return s;
    }
    if (OdDbMTextPtr text = OpenForRead<OdDbMText>(result.entity); !text.isNull()) {
        CString s = StringOf(text->contents());
        // The comparison and the replacement work on the raw contents, formatting codes included,
        // the same string that SearchEntities recorded.
        if (!Replaced(s, result, find, replacement, options, true)) return result.text;
        text.release();
        LayerOpenedForChange layer(result.entity);
        if (OdDbMTextPtr writable = OpenForWrite<OdDbMText>(result.entity); !writable.isNull())
            writable->setContents(KpGlb::TransToOdStr(s));
        ShowEntityChange(result.entity);
        return s;
    }
    return result.text;
}

// Every attribute of the block reference that holds the result's string.
CString ReplaceInAttributes(const FindResult& result, const CString& find, const CString& replacement,
                            const FindOptions& options) {
    OdDbBlockReferencePtr reference = OpenForRead<OdDbBlockReference>(result.entity);
    if (reference.isNull()) return result.text;
    const OdDbObjectIdArray attributes = LiveAttributes(*reference);
    // The ids are gathered first so that the reference can be closed before its attributes are
    // opened for write.
    reference.release();
    CString shown = result.text;
    bool changed = false;
    for (const OdDbObjectId& id : attributes) {
        OdDbAttributePtr attribute = OpenForRead<OdDbAttribute>(id);
        if (attribute.isNull()) continue;
        CString s = StringOf(attribute->textString());
        attribute.release();
        // Attributes with another string are skipped, so a reference holding "A1" and "B1" has
        // only the first changed for a hit on "A1".
        if (!Replaced(s, result, find, replacement, options, false)) continue;
        LayerOpenedForChange layer(result.entity);
        if (OdDbAttributePtr writable = OpenForWrite<OdDbAttribute>(id); !writable.isNull())
            writable->setTextString(KpGlb::TransToOdStr(s));
        shown = s;
        changed = true;
    }
    // The reference is shown once after all its attributes, and not at all when none changed.
    if (changed) ShowEntityChange(result.entity);
    return shown;
}

}  // namespace

std::vector<FindResult> SearchEntities(const OdDbObjectIdArray& ids, const CString& find, const FindOptions& options) {
    std::vector<FindResult> results;
    auto add = [&](const OdDbObjectId& id, int kind, const CString& text) {
        // The row number is the count before the new hit goes in, so it starts at 0 and equals the
        // hit's index in the results.
        results.push_back({id, kind, text, (int)results.size()});
    };
    for (const OdDbObjectId& id : ids) {
        if (options.searchAttributes) {
            if (OdDbBlockReferencePtr reference = OpenForRead<OdDbBlockReference>(id); !reference.isNull()) {
                for (const OdDbObjectId& attributeId : LiveAttributes(*reference)) {
                    OdDbAttributePtr attribute = OpenForRead<OdDbAttribute>(attributeId);
                    if (attribute.isNull()) continue;
                    const CString s = StringOf(attribute->textString());
                    // Each matching attribute gives a hit of its own, so one block reference can
                    // fill several rows with the same id.
                    if (Found(s, find, options, false)) add(id, kFoundInAttribute, s);
                }
            }
        }
        if (!options.searchTexts) continue;
        if (IsObjectOfClass(id, "AcDbText", 0)) {
            const CString s = StringOf(OpenForRead<OdDbText>(id)->textString());
            if (Found(s, find, options, false)) add(id, kFoundInText, s);
        } else if (IsObjectOfClass(id, "AcDbMText", 0)) {
            const CString s = StringOf(OpenForRead<OdDbMText>(id)->contents());
            if (Found(s, find, options, true)) add(id, kFoundInText, s);
        }
    }
    return results;
}

// The strings come back one for each result and in the same order, so rows can be matched by
// index. Only an empty find text returns an empty list, before anything is changed.
std::vector<CString> ReplaceInResults(const std::vector<FindResult>& results, const CString& find,
                                      const CString& replacement, const FindOptions& options) {
    std::vector<CString> shown;
    if (find.IsEmpty()) {
        sds_printf("\n所查找的文字不能为空!");
        return shown;
    }
    for (const FindResult& result : results) {
        CString row = result.text;
        // An entity that is no longer live, or whose kind is switched off in the options, keeps
        // the string of the search in its row.
        if (IsLiveId(result.entity)) {
            if (result.kind == kFoundInText && options.searchTexts)
                row = ReplaceInTextEntity(result, find, replacement, options);
            else if (result.kind == kFoundInAttribute && options.searchAttributes)
                row = ReplaceInAttributes(result, find, replacement, options);
        }
        shown.push_back(row);
    }
    sds_regenall();
    return shown;
}
