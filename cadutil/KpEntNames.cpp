// KpEnt's names: the run-time class name of an object, the name of a
// named object (a block reference answers with its block's name), and the
// comparison of class names that the suite writes in two forms. The
// drawing library reports "AcDbText" where some callers compare with
// "OdDbText"; both are keys of one class record in the class dictionary,
// so names are compared by the record they find.
#include "KpEnt.h"

#include "DbBlockReference.h"
#include "DbGroup.h"
#include "DbMlineStyle.h"
#include "DbSymbolTableRecord.h"
#include "KpEntOpen.h"
#include "KpGlb.h"
#include "RxDictionary.h"

namespace kpent {

OdRxClass* classNamed(const CString& className) {
    OdRxObjectPtr found = odrxClassDictionary()->getAt(KpGlb::TransToOdStr(className));
    return OdRxClass::cast(found.get()).get();
}

bool isClassNamed(const CString& typeName, const char* className) {
    if (typeName == className) return true;
    OdRxClass* named = classNamed(typeName);
    return named && named == classNamed(className);
}

}  // namespace kpent

CString KpEnt::GetEntTypeName(OdDbObjectId id) {
    if (!id.isValid()) return CString();
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    if (object.isNull()) return CString();
    return KpGlb::TransToCStr(object->isA()->name());
}

CString KpEnt::GetEntName(OdDbObjectId id) {
    if (!id.isValid()) return CString();
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    if (object.isNull()) return CString();

    if (OdDbBlockReference* reference = OdDbBlockReference::cast(object.get()).get()) {
        OdDbObjectId blockId = reference->blockTableRecord();
        if (!blockId.isValid()) return CString();
        OdDbObjectPtr block = blockId.openObject(OdDb::kForRead);
        OdDbSymbolTableRecord* record = OdDbSymbolTableRecord::cast(block.get()).get();
        return record ? KpGlb::TransToCStr(record->getName()) : CString();
    }
    // The block, layer, linetype, dimension style, text style,
    // application, UCS, view and viewport records are every kind of
    // symbol table record there is.
    if (OdDbSymbolTableRecord* record = OdDbSymbolTableRecord::cast(object.get()).get())
        return KpGlb::TransToCStr(record->getName());
    if (OdDbGroup* group = OdDbGroup::cast(object.get()).get()) return KpGlb::TransToCStr(group->name());
    if (OdDbMlineStyle* style = OdDbMlineStyle::cast(object.get()).get()) return KpGlb::TransToCStr(style->name());
    return CString();
}
