// The class records of the library's own classes, created once on first
// use, in the class dictionary under the names "AcDbXxx" (what name()
// reports, as drawings name them) and "OdDbXxx".
#include "RxInit.h"

#include "DbArc.h"
#include "DbAttribute.h"
#include "DbAlignedDimension.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbCircle.h"
#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbDimStyleTable.h"
#include "DbGroup.h"
#include "DbHatch.h"
#include "DbLayerTable.h"
#include "DbLayout.h"
#include "DbLeader.h"
#include "DbLine.h"
#include "DbLinetypeTable.h"
#include "DbMline.h"
#include "DbMlineStyle.h"
#include "DbMText.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbRotatedDimension.h"
#include "DbRegAppTable.h"
#include "DbSolid.h"
#include "DbText.h"
#include "DbTextStyleTable.h"
#include "DbUCSTable.h"
#include "DbViewTable.h"
#include "DbViewportTable.h"
#include "RxClass.h"

// Builds the tree of class records that run-time type checks and lookups by name rest on.
// odrxInitBuiltIns walks a fixed list once; for each class below the root, odrxRegisterBuiltIn
// makes a record, stores it in the class's static g_pDesc and files it in the class dictionary.
// The root record goes to RxObject.cpp through odrxRegisterRoot, because OdRxObject keeps its
// pointer there. An entry reads its parent's pointer at the moment it runs, so parents have to be
// listed before their children. A static object starts the work at load, and desc() starts it
// sooner if another file's initialiser asks first.
void odrxRegisterRoot(OdRxClass* root);

struct OdRxBuiltInRegistrar {
    static OdRxClass* make(const char* name, OdRxClass* parent, OdPseudoConstructorType ctor, const char* dxfName) {
        OdRxClass* c = new OdRxClass;
        c->m_name = OdString(name);
        c->m_parent = parent;
        c->m_constructor = ctor;
        c->m_dxfName = OdString(dxfName ? dxfName : "");
        c->m_appName = OdString("ObjectDBX Classes");
        c->m_dwgVersion = OdDb::vAC15;
        // This flag makes deleteOdRxClass throw for the record. Removing it would leave the
        // class's static g_pDesc pointing at a record the dictionary no longer holds.
        c->m_builtIn = true;
        return c;
    }
};

// The slot is filled before the dictionary is touched, so a desc() call made while the entry is
// being stored already finds the record. A null constructor is allowed; create() on such a record
// returns a null pointer.
void odrxRegisterBuiltIn(OdRxClass** slot, const char* name, const char* odName, OdRxClass* parent,
                         OdPseudoConstructorType constructor, const char* dxfName) {
    OdRxClass* c = OdRxBuiltInRegistrar::make(name, parent, constructor, dxfName);
    *slot = c;
    OdRxDictionaryPtr dict = odrxClassDictionary();
    dict->putAt(OdString(name), c);
    // Both keys lead to the same record: OdDbLine is found as "AcDbLine" and as "OdDbLine". One
    // entry is enough where the two names are equal, as for OdRxClass, or where odName is null, as
    // for the root.
    if (odName && std::string(odName) != name) dict->putAt(OdString(odName), c);
}

void odrxInitBuiltIns() {
    static bool started = false;
    if (started) return;
    // Set before the work, not after it: a desc() call on a class still to be registered comes
    // back into this function and has to return at once instead of starting the list again.
    started = true;

    OdRxClass* root = nullptr;
    odrxRegisterBuiltIn(&root, "OdRxObject", nullptr, nullptr, nullptr, nullptr);
    // The root has no g_pDesc slot in this list, so its record is caught in a local and handed
    // over. The REG_ROOT entries below use the same local as their parent.
    odrxRegisterRoot(root);

// Parent::g_pDesc is passed by value. If the parent were registered later, null would be stored
// for good, and isDerivedFrom would end its climb there and deny the classes above.
#define REG(Class, Parent, Name, Dxf) \
    odrxRegisterBuiltIn(&Class::g_pDesc, Name, #Class, Parent::g_pDesc, &Class::pseudoConstructor, Dxf)
#define REG_ROOT(Class, Name) \
    odrxRegisterBuiltIn(&Class::g_pDesc, Name, #Class, root, &Class::pseudoConstructor, nullptr)

    REG_ROOT(OdRxClass, "OdRxClass");
    REG_ROOT(OdRxDictionary, "OdRxDictionary");
    REG_ROOT(OdRxDictionaryIterator, "OdRxDictionaryIterator");
    REG_ROOT(OdResBuf, "OdResBuf");
    REG_ROOT(OdDbDatabase, "AcDbDatabase");
    REG_ROOT(OdDbObjectIterator, "OdDbObjectIterator");
    REG_ROOT(OdDbSymbolTableIterator, "OdDbSymbolTableIterator");
    REG_ROOT(OdDbDictionaryIterator, "OdDbDictionaryIterator");
    REG_ROOT(OdDbObject, "AcDbObject");

    REG(OdDbEntity, OdDbObject, "AcDbEntity", nullptr);
    REG(OdDbCurve, OdDbEntity, "AcDbCurve", nullptr);
    REG(OdDbLine, OdDbCurve, "AcDbLine", "LINE");
    REG(OdDbCircle, OdDbCurve, "AcDbCircle", "CIRCLE");
    REG(OdDbArc, OdDbCurve, "AcDbArc", "ARC");
    REG(OdDbPolyline, OdDbCurve, "AcDbPolyline", "LWPOLYLINE");
    REG(OdDbPoint, OdDbEntity, "AcDbPoint", "POINT");
    REG(OdDbText, OdDbEntity, "AcDbText", "TEXT");
    // Attributes and their definitions hang below OdDbText, so a kind test against text also
    // accepts them; code that wants plain text has to rule them out itself.
    REG(OdDbAttributeDefinition, OdDbText, "AcDbAttributeDefinition", "ATTDEF");
    REG(OdDbAttribute, OdDbText, "AcDbAttribute", "ATTRIB");
    REG(OdDbMText, OdDbEntity, "AcDbMText", "MTEXT");
    REG(OdDbBlockReference, OdDbEntity, "AcDbBlockReference", "INSERT");
    REG(OdDbSolid, OdDbEntity, "AcDbSolid", "SOLID");
    REG(OdDbDimension, OdDbEntity, "AcDbDimension", nullptr);
    // The DXF name is no unique key: both dimension classes carry "DIMENSION", and the symbol
    // tables below share "TABLE". It is stored in the record and is not used as a dictionary key.
    REG(OdDbAlignedDimension, OdDbDimension, "AcDbAlignedDimension", "DIMENSION");
    REG(OdDbRotatedDimension, OdDbDimension, "AcDbRotatedDimension", "DIMENSION");
    REG(OdDbMline, OdDbEntity, "AcDbMline", "MLINE");
    REG(OdDbHatch, OdDbEntity, "AcDbHatch", "HATCH");
    REG(OdDbLeader, OdDbCurve, "AcDbLeader", "LEADER");

    REG(OdDbSymbolTable, OdDbObject, "AcDbSymbolTable", "TABLE");
    REG(OdDbBlockTable, OdDbSymbolTable, "AcDbBlockTable", "TABLE");
    REG(OdDbLayerTable, OdDbSymbolTable, "AcDbLayerTable", "TABLE");
    REG(OdDbTextStyleTable, OdDbSymbolTable, "AcDbTextStyleTable", "TABLE");
    REG(OdDbLinetypeTable, OdDbSymbolTable, "AcDbLinetypeTable", "TABLE");
    REG(OdDbDimStyleTable, OdDbSymbolTable, "AcDbDimStyleTable", "TABLE");
    REG(OdDbRegAppTable, OdDbSymbolTable, "AcDbRegAppTable", "TABLE");
    REG(OdDbUCSTable, OdDbSymbolTable, "AcDbUCSTable", "TABLE");
    REG(OdDbViewTable, OdDbSymbolTable, "AcDbViewTable", "TABLE");
    REG(OdDbViewportTable, OdDbSymbolTable, "AcDbViewportTable", "TABLE");

    REG(OdDbSymbolTableRecord, OdDbObject, "AcDbSymbolTableRecord", nullptr);
    REG(OdDbBlockTableRecord, OdDbSymbolTableRecord, "AcDbBlockTableRecord", "BLOCK_RECORD");
    REG(OdDbLayerTableRecord, OdDbSymbolTableRecord, "AcDbLayerTableRecord", "LAYER");
    REG(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, "AcDbTextStyleTableRecord", "STYLE");
    REG(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, "AcDbLinetypeTableRecord", "LTYPE");
    REG(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, "AcDbDimStyleTableRecord", "DIMSTYLE");
    REG(OdDbRegAppTableRecord, OdDbSymbolTableRecord, "AcDbRegAppTableRecord", "APPID");
    REG(OdDbUCSTableRecord, OdDbSymbolTableRecord, "AcDbUCSTableRecord", "UCS");
    REG(OdDbViewTableRecord, OdDbSymbolTableRecord, "AcDbViewTableRecord", "VIEW");
    REG(OdDbViewportTableRecord, OdDbSymbolTableRecord, "AcDbViewportTableRecord", "VPORT");

    REG(OdDbDictionary, OdDbObject, "AcDbDictionary", "DICTIONARY");
    REG(OdDbGroup, OdDbObject, "AcDbGroup", "GROUP");
    REG(OdDbLayout, OdDbObject, "AcDbLayout", "LAYOUT");
    REG(OdDbMlineStyle, OdDbObject, "AcDbMlineStyle", "MLINESTYLE");
#undef REG
#undef REG_ROOT
}

namespace {
// Creates the records when the library is loaded, so that a module that
// looks a class up by name before using any class finds it.
struct InitAtLoad {
    // The pointers filled here start as constant nulls, which are set before any constructor of a
    // static object runs. So no other file's start-up can wipe the records afterwards, whatever
    // order the files are initialised in.
    InitAtLoad() { odrxInitBuiltIns(); }
} g_initAtLoad;
}  // namespace
