// The three preview entity classes registered when cadutil loads: their
// class records, the names announced to the host, registering twice, and
// that every preview object is announced to the host when it is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CAsdkVerticBreakLine.h"
#include "KpEPoint.h"
#include "KpETrans.h"
#include "OdError.h"
#include "odre.h"
#include "preview_entity.h"

namespace {

// Checks the class records of the preview entities through a table of function pointers, so that
// the same steps run for each class. The records live in a dictionary shared by the whole process,
// and two of the tests change it: one removes and registers each class again, the other swaps a
// constructor for a while. Both put back a working registration, which the other tests depend on.
struct PreviewClass {
    const char* name;
    OdRxClass* (*desc)();
    void (*rxInit)();
    void (*rxUninit)();
};

const PreviewClass kClasses[] = {
    {"KpEPoint", &KpEPoint::desc, &KpEPoint::rxInit, &KpEPoint::rxUninit},
    {"CAsdkVerticBreakLine", &CAsdkVerticBreakLine::desc, &CAsdkVerticBreakLine::rxInit,
     &CAsdkVerticBreakLine::rxUninit},
    {"KpETrans", &KpETrans::desc, &KpETrans::rxInit, &KpETrans::rxUninit},
};

// Turns a raised OdError into its code, and a normal return into eOk, so that success and refusal
// can be compared alike. An exception of another type passes through and fails the test.
OdResult codeOf(void (*step)()) {
    try {
        step();
    } catch (const OdError& e) {
        return e.code();
    }
    return eOk;
}

}  // namespace

TEST(PreviewClasses, RecordsAfterLoad) {
    for (const PreviewClass& c : kClasses) {
        OdRxClass* record = c.desc();
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(record->name(), OdString(c.name));
        EXPECT_EQ(record->dxfName(), OdString(c.name));
        EXPECT_EQ(record->appName(), OdString(c.name));
        EXPECT_EQ(record->myParent(), OdDbEntity::desc()) << c.name;
        // Starts at a value the record should not give, so that the check for 0 also proves that
        // getClassVersion filled it in.
        int maintenance = -1;
        EXPECT_EQ(record->getClassVersion(maintenance), 23) << c.name;
        EXPECT_EQ(maintenance, 0) << c.name;
        EXPECT_EQ(record->proxyFlags(), 1023u) << c.name;
        EXPECT_FALSE(record->isBuiltIn());
        EXPECT_EQ(odrxClassDictionary()->getAt(OdString(c.name)).get(), record) << c.name;
    }
}

TEST(PreviewClasses, NamesAnnouncedToTheHostInOrder) {
    int count = 0;
    const char* const* names = vaelmor::host::mountedClassNames(&count);
    std::vector<std::string> announced(names, names + count);
    std::vector<std::string> expected = {"KpEPoint", "CAsdkVerticBreakLine", "KpETrans"};
    // The three names must stand next to each other in this order, but other names may come before
    // or after them.
    auto first = std::search(announced.begin(), announced.end(), expected.begin(), expected.end());
    EXPECT_NE(first, announced.end());
}

TEST(PreviewClasses, RegisteringTwiceRaises144AndRemovingTwice117) {
    for (const PreviewClass& c : kClasses) {
        OdRxClass* before = c.desc();
        // The steps build on each other: a second registration is refused, the removal clears the
        // record, a second removal is refused, and the last call registers the class again for
        // later tests. These are non-fatal checks, so that last call is reached even when one
        // before it fails.
        EXPECT_EQ(codeOf(c.rxInit), eAlreadyRegistered) << c.name;
        EXPECT_EQ(c.desc(), before) << "a failed registration replaced the record";
        EXPECT_EQ(codeOf(c.rxUninit), eOk) << c.name;
        EXPECT_EQ(c.desc(), nullptr);
        EXPECT_EQ(codeOf(c.rxUninit), eNotRegistered) << c.name;
        EXPECT_EQ(codeOf(c.rxInit), eOk) << c.name;
    }
}

TEST(PreviewClasses, EveryPreviewObjectIsAnnounced) {
    long before = vaelmor::host::dynamicObjectCount();
    // The smart pointers hold their objects to the end of the test, so no later object can reuse
    // an earlier address and match by accident.
    KpEPointPtr direct = KpEPoint::createObject();
    EXPECT_EQ(vaelmor::host::lastDynamicObject(), direct.get());
    KpETransPtr byRecord = cadutil::createPreview<KpETrans>();
    EXPECT_EQ(vaelmor::host::lastDynamicObject(), byRecord.get());
    OdRxObjectPtr made = CAsdkVerticBreakLine::desc()->create();
    EXPECT_EQ(vaelmor::host::lastDynamicObject(), made.get());
    EXPECT_TRUE(made->isKindOf(OdDbEntity::desc()));
    EXPECT_EQ(vaelmor::host::dynamicObjectCount(), before + 3);
}

TEST(PreviewClasses, APreviewOfAnotherClassIsRefused) {
    // A record whose constructor makes another kind of object, as a second
    // library registering the same name would.
    struct Swap {
        // The member initializer runs before the constructor's body, so this holds the real
        // constructor, and the destructor restores it however the test ends.
        OdPseudoConstructorType saved = KpEPoint::desc()->constructor();
        Swap() { KpEPoint::desc()->setConstructor(&KpETrans::pseudoConstructor); }
        ~Swap() { KpEPoint::desc()->setConstructor(saved); }
    } swap;
    EXPECT_THROW(cadutil::createPreview<KpEPoint>(), OdError_NotThatKindOfClass);
}
