// OdRxClass: the run-time class record of the drawing library. Every class
// has one, with its name ("AcDbLine"), its parent, its DXF name ("LINE"),
// its application name, its versions and proxy flags, and the
// pseudo-constructor that makes a new object of the class. The records live
// in the class dictionary (odrxClassDictionary).
#pragma once

#include <map>

#include "RxObject.h"

class OdRxClass;
typedef void (*AppNameChangeFuncPtr)(const OdRxClass* classObj, OdString& newAppName, int saveVer);

class OdRxClass : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdRxClass);

public:
    OdRxClass();
    ~OdRxClass() override;

    const OdString& name() const { return m_name; }
    const OdString& dxfName() const { return m_dxfName; }
    const OdString& appName() const { return m_appName; }
    OdRxClass* myParent() const { return m_parent; }
    bool isDerivedFrom(const OdRxClass* other) const;

    // A new object of the class; null when the class has no constructor.
    OdRxObjectPtr create() const;
    OdPseudoConstructorType constructor() const { return m_constructor; }
    void setConstructor(OdPseudoConstructorType constructor) { m_constructor = constructor; }

    OdUInt32 proxyFlags() const { return m_proxyFlags; }
    int getClassVersion(int& maintVersion) const { maintVersion = m_maintVersion; return m_dwgVersion; }
    int getClassVersion() const { return m_dwgVersion; }
    int customFlags() const { return m_customFlags; }

    // Protocol extensions: an object attached to this class for another class.
    OdRxObjectPtr addX(OdRxClass* protocolClass, OdRxObject* protocolObject);
    OdRxObjectPtr getX(const OdRxClass* protocolClass) const;
    OdRxObjectPtr delX(OdRxClass* protocolClass);

    // True for the classes of this library, which drawings store; false for
    // classes that modules register (drag previews), which are never saved.
    bool isBuiltIn() const { return m_builtIn; }

private:
    friend OdRxClass* newOdRxClass(const OdString&, OdRxClass*, OdPseudoConstructorType, int, int,
                                   int, const OdString&, const OdString&, AppNameChangeFuncPtr, int);
    friend struct OdRxBuiltInRegistrar;

    OdString m_name;                              // class name, "AcDbLine"
    OdString m_dxfName;                           // DXF record name, "LINE"
    OdString m_appName;                           // application that defines it
    OdRxClass* m_parent = nullptr;                // parent class record
    OdPseudoConstructorType m_constructor = nullptr;
    int m_dwgVersion = 0;
    int m_maintVersion = 0;
    OdUInt32 m_proxyFlags = 0;
    int m_customFlags = 0;
    bool m_builtIn = false;
    std::map<const OdRxClass*, OdRxObjectPtr> m_extensions;  // protocol extensions
};

// Registers a new class in the class dictionary. Raises OdError with
// eAlreadyRegistered (144) when a class of that name is registered already.
OdRxClass* newOdRxClass(const OdString& className, OdRxClass* parentClass,
                        OdPseudoConstructorType pseudoConstructor = nullptr, int dwgVer = 0,
                        int maintVer = 0, int proxyFlags = 0,
                        const OdString& dxfName = OdString::kEmpty,
                        const OdString& appName = OdString::kEmpty,
                        AppNameChangeFuncPtr nameChangeFunc = nullptr, int customFlags = 0);

// Removes a class from the class dictionary. Raises OdError with
// eNotRegistered (117) when the class is not registered.
void deleteOdRxClass(OdRxClass* classObj);

#include "RxDictionary.h"
