// Automation end to end over a small server: program ids resolving through
// the class table (and the CAD hosts' ids failing as with no host running),
// apartments, running objects, calls by dispatch id and by name, puts,
// omitted arguments, server failures reaching the caller as _com_error
// with their description, and references released.
#include <gtest/gtest.h>

#include <string>

#include "comdef.h"
#include "vaelmor/comserver.h"
#include "vaelmor/dispatchcall.h"

namespace {

using vaelmor::com::DispatchArguments;
using vaelmor::com::DispatchObject;

// {6B1D2A30-0C4E-4F3B-9A57-2E0F51A0C001}
const CLSID kCounterClass = {0x6B1D2A30, 0x0C4E, 0x4F3B, {0x9A, 0x57, 0x2E, 0x0F, 0x51, 0xA0, 0xC0, 0x01}};
// Raised by Counter's constructor and lowered by its destructor. TearDown expects it back at zero,
// so a reference that a test or a call forgets to release makes that test fail.
int gLiving = 0;

// Counter: Value (default property, get/put), Add(amount, [times]) and
// Label (text); Add refuses a negative amount as a server would.
class Counter : public DispatchObject {
public:
    Counter() { ++gLiving; }
    ~Counter() override { --gLiving; }

protected:
    // Pairs the names with the ids that invoke switches on, so a new member needs an entry here
    // and a case there. The table is static because the returned span only points at it. Value has
    // id 0, which is DISPID_VALUE, and that makes it the default property.
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Value", 0}, {L"Add", 0x10}, {L"Label", 0x11}, {L"Self", 0x12}};
        return members;
    }
    // Arguments are numbered here in the order the caller writes them, so toLong(0) is the amount
    // although a raw rgvarg holds it last. The refusals rely on raiseDispatchError not returning.
    void invoke(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        switch (id) {
        case 0:
            if (put) value_ = args.valueToLong();
            else vaelmor::com::setResult(result, value_);
            return;
        case 0x10: {
            long amount = args.toLong(0);
            // Checked before value_ is touched, so a refused call leaves the counter as it was.
            if (amount < 0) vaelmor::com::raiseDispatchError(0x800A03EC, L"数量不能为负");
            // The second argument falls back to 1 when it is omitted: with value_ at 5, an amount
            // of 2 and times left out give 5 + 2 * 1 = 7.
            value_ += amount * args.toLong(1, 1);
            vaelmor::com::setResult(result, value_);
            return;
        }
        case 0x11:
            if (put) label_ = args.valueToString();
            else vaelmor::com::setResult(result, label_);
            return;
        case 0x12:
            vaelmor::com::setResult(result, static_cast<IDispatch*>(this), true);
            return;
        }
        // Each case above returns, so just an id without a case, such as the 0x99 of
        // FailuresReachTheCaller, arrives here.
        vaelmor::com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }
    // Comes back to the caller as _com_error::Source when invoke raises an error.
    std::wstring errorSource() const override { return L"Counter"; }

private:
    long value_ = 0;
    std::wstring label_;
};

// Built during static initialisation, so the program id and the class id resolve before the first
// test runs. The function makes a new Counter for each object asked for.
const vaelmor::com::ClassRegistration kRegistration(L"Vaelmor.Counter", kCounterClass,
                                                    [] { return static_cast<IUnknown*>(new Counter); });

// Each test runs inside an apartment of its own.
class Automation : public ::testing::Test {
protected:
    // S_OK and not S_FALSE: an apartment left open on this thread by an earlier test would fail
    // here.
    void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
    // Runs after the locals of the test body are gone, so their smart pointers have released their
    // objects while the apartment was still open.
    void TearDown() override {
        CoUninitialize();
        EXPECT_EQ(gLiving, 0) << "every object was released";
    }
};

}  // namespace

TEST_F(Automation, ProgramIdsResolveOnlyForRegisteredServers) {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(L"vaelmor.counter", &clsid), S_OK) << "program ids ignore case";
    EXPECT_TRUE(IsEqualCLSID(clsid, kCounterClass));
    LPOLESTR progId = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(kCounterClass, &progId), S_OK);
    EXPECT_STREQ(progId, L"Vaelmor.Counter");
    // ProgIDFromCLSID allocates the text with the task allocator and leaves it to the caller to
    // free.
    CoTaskMemFree(progId);

    // The CAD hosts' ids: no such server here, as on a machine without them.
    for (const wchar_t* host : {L"ZWCAD.Application.1", L"AutoCAD.Application.15", L"AutoCAD.Application.16",
                                L"AutoCAD.Application.17"}) {
        EXPECT_EQ(CLSIDFromProgID(host, &clsid), CO_E_CLASSSTRING) << host;
        // clsid still held the counter's id before the first of these lookups, so this shows that
        // a failed lookup clears its output.
        EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_NULL));
    }
    // Starts as a non-null dummy, so the null check below proves that the failing call wrote to
    // it. It must not be dereferenced.
    IUnknown* running = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(GetActiveObject(kCounterClass, nullptr, &running), MK_E_UNAVAILABLE) << "nothing is running yet";
    EXPECT_EQ(running, nullptr);
    const CLSID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    IDispatch* object = nullptr;
    EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&object)),
              REGDB_E_CLASSNOTREG);

    wchar_t text[39];
    // The braced form has 32 digits, 4 hyphens and 2 braces, 38 characters, and both the buffer
    // size and the returned count include the terminating NUL.
    ASSERT_EQ(StringFromGUID2(kCounterClass, text, 39), 39);
    EXPECT_STREQ(text, L"{6B1D2A30-0C4E-4F3B-9A57-2E0F51A0C001}");
    CLSID parsed;
    ASSERT_EQ(CLSIDFromString(text, &parsed), S_OK);
    EXPECT_TRUE(parsed == kCounterClass);
    EXPECT_EQ(CLSIDFromString(L"{6B1D2A30-0C4E}", &parsed), CO_E_CLASSSTRING);
}

// A plain TEST, since the Automation fixture would already have entered an apartment.
TEST(Apartment, CreationNeedsAnApartment) {
    IDispatch* object = nullptr;
    EXPECT_EQ(CoCreateInstance(kCounterClass, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&object)),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "entering again still counts";
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    // Two calls balance the S_OK and the S_FALSE above. The refused CoInitializeEx entered nothing
    // and needs none, and the creation failing below shows that the count is back at zero.
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoCreateInstance(kCounterClass, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&object)),
              CO_E_NOTINITIALIZED);
}

// The steps build on one running value: 5 from the put, 7 and 13 from the two calls, and 23 from
// the raw Invoke. Changing one amount shifts the expectations after it.
TEST_F(Automation, CallsByIdAndByNameWithPutsAndOmittedArguments) {
    IDispatchPtr counter(L"Vaelmor.Counter");
    ASSERT_TRUE(counter);
    namespace com = vaelmor::com;
    com::put(counter, DISPID_VALUE, _variant_t(5));
    EXPECT_EQ((long)com::invoke(counter, 0x10, DISPATCH_METHOD, {_variant_t(2), vtMissing}), 7);
    // The text "3" and the short 2 both become long: 7 + 3 * 2 = 13.
    EXPECT_EQ((long)com::call(counter, L"add", {_variant_t(L"3"), _variant_t((short)2)}), 13)
        << "by name, any case, arguments coerced";
    com::put(counter, L"Label", _variant_t("第一回路"));
    EXPECT_STREQ(static_cast<const wchar_t*>((_bstr_t)com::get(counter, L"Label")), L"第一回路");

    // A raw Invoke as a caller builds it: arguments last first.
    VARIANT args[2];
    VariantInit(&args[0]);
    args[0].vt = VT_I2;
    args[0].iVal = 10;  // times
    VariantInit(&args[1]);
    args[1].vt = VT_I4;
    args[1].lVal = 1;   // amount
    DISPPARAMS params = {args, nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    // Callers that cannot tell a method from a property read pass both flags. Neither asks for a
    // put, so Add runs with amount 1 and times 10: 13 + 1 * 10 = 23.
    ASSERT_EQ(counter->Invoke(0x10, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &result, nullptr,
                              nullptr),
              S_OK);
    EXPECT_EQ(result.lVal, 23);

    // An object converts to text through its default property.
    _variant_t asObject(static_cast<IDispatch*>(counter));
    EXPECT_STREQ(static_cast<const wchar_t*>((_bstr_t)asObject), L"23");
    EXPECT_EQ(com::dispatchIdOf(counter, L"VALUE"), DISPID_VALUE);
}

TEST_F(Automation, FailuresReachTheCaller) {
    IDispatchPtr counter;
    ASSERT_EQ(counter.CreateInstance("Vaelmor.Counter"), S_OK);
    namespace com = vaelmor::com;
    try {
        com::call(counter, L"Add", {_variant_t(-1)});
        FAIL() << "the server's refusal was lost";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), (HRESULT)0x800A03EC);
        EXPECT_STREQ(static_cast<const wchar_t*>(e.Description()), L"数量不能为负");
        EXPECT_STREQ(static_cast<const char*>(e.Source()), "Counter");
    }
    try {
        // The name is not in dispatchMembers, so the lookup fails and there is no id to invoke.
        com::call(counter, L"Remove");
        FAIL();
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), DISP_E_UNKNOWNNAME);
    }

    VARIANT bad;
    VariantInit(&bad);
    bad.vt = VT_BSTR;
    bad.bstrVal = SysAllocString(L"many");
    VARIANT first;
    VariantInit(&first);
    first.vt = VT_I4;
    first.lVal = 1;
    // The array takes plain copies of the structs, so args[0] and bad share one BSTR. It is freed
    // once, through bad, after the call.
    VARIANT args[2] = {bad, first};  // Add(1, "many")
    DISPPARAMS params = {args, nullptr, 2, 0};
    // Starts at 99 so that the expected 0 must have been written by Invoke. Index 0 is the last
    // argument, "many".
    UINT argErr = 99;
    EXCEPINFO info = {};
    EXPECT_EQ(counter->Invoke(0x10, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, &info, &argErr),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 0u) << "the bad argument, counted as rgvarg counts";
    SysFreeString(bad.bstrVal);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // The amount has no default, unlike times, so an empty argument list is refused.
    EXPECT_EQ(counter->Invoke(0x10, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(counter->Invoke(0x99, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);

    IDispatchPtr empty;
    EXPECT_THROW(empty->AddRef(), _com_error) << "a call through an empty pointer throws";
}

// The inner block ends the life of its pointers before the count is checked. The second half needs
// a new counter for the table of running objects.
TEST_F(Automation, SmartPointersCountReferences) {
    {
        IDispatchPtr counter(L"Vaelmor.Counter");
        EXPECT_EQ(gLiving, 1);
        IUnknownPtr unknown = counter;  // QueryInterface
        ASSERT_TRUE(unknown);
        IDispatchPtr again(unknown);
        EXPECT_TRUE(again == counter);
        _variant_t held(static_cast<IDispatch*>(counter));
        IDispatchPtr fromValue(held);
        EXPECT_TRUE(fromValue == counter);
        IDispatchPtr self = vaelmor::com::object(vaelmor::com::get(counter, L"Self"));
        EXPECT_TRUE(self == counter);
        IErrorInfoPtr notOffered = counter;
        EXPECT_FALSE(notOffered) << "an interface the object lacks gives an empty pointer";
    }
    EXPECT_EQ(gLiving, 0);

    IDispatchPtr counter(L"Vaelmor.Counter");
    DWORD cookie = 0;
    // A strong registration holds a reference of its own, so the object cannot go until the cookie
    // is revoked.
    ASSERT_EQ(RegisterActiveObject(counter, kCounterClass, ACTIVEOBJECT_STRONG, &cookie), S_OK);
    IDispatchPtr running;
    ASSERT_EQ(running.GetActiveObject(L"Vaelmor.Counter"), S_OK);
    EXPECT_TRUE(running == counter);
    EXPECT_EQ(RevokeActiveObject(cookie, nullptr), S_OK);
    // The counter is still alive here; it is the table entry that makes an object findable, not
    // its existence.
    EXPECT_EQ(running.GetActiveObject(kCounterClass), MK_E_UNAVAILABLE);
    // A constructor has no result to return, so the failure is thrown, where CreateInstance and
    // GetActiveObject hand back an HRESULT.
    EXPECT_THROW(IDispatchPtr(L"ZWCAD.Application.1"), _com_error);
}
