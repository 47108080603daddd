// KpCommon's second way of sending a command to a CAD host: through the
// host's automation server, to the active document's send-command member.
// No module of the suite uses it; where no host runs (or none is
// installed), the program ids do not resolve and the call returns 0.
#include "KpCommon.h"

#include <string>

#include <objbase.h>

namespace {

// The cancel character of the hosts' command line, sent twice so that a
// running command ends before the text arrives.
const char kCancel = 3;

struct HostAutomation {
    const char* const* progIds;  // tried in order, null-terminated
    DISPID activeDocument;       // property of the application
    DISPID sendCommand;          // method of the document
};

const char* const kZwCadIds[] = {"ZWCAD.Application.1", nullptr};
const char* const kAutoCadIds[] = {"AutoCAD.Application.15", "AutoCAD.Application.16",
                                   "AutoCAD.Application.17", nullptr};

std::wstring wide(const CString& text) {
    int n = MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
    std::wstring out(n, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), out.data(), n);
    return out;
}

// The running instance of the first program id that has one; never starts a host.
IUnknown* findRunningHost(const char* const* progIds) {
    for (const char* const* id = progIds; *id; ++id) {
        CLSID clsid;
        if (FAILED(CLSIDFromProgID(wide(*id).c_str(), &clsid))) continue;
        IUnknown* running = nullptr;
        if (SUCCEEDED(GetActiveObject(clsid, nullptr, &running)) && running) return running;
    }
    return nullptr;
}

int sendThroughAutomation(const HostAutomation& host, const CString& command) {
    HRESULT init = CoInitialize(nullptr);
    int sent = 0;
    IUnknown* running = findRunningHost(host.progIds);
    IDispatch* application = nullptr;
    if (running) {
        running->QueryInterface(IID_IDispatch, (void**)&application);
        running->Release();
    }
    if (application) {
        DISPPARAMS none = {nullptr, nullptr, 0, 0};
        VARIANT document;
        VariantInit(&document);
        HRESULT hr = application->Invoke(host.activeDocument, IID_NULL, LOCALE_USER_DEFAULT,
                                         DISPATCH_PROPERTYGET, &none, &document, nullptr, nullptr);
        if (SUCCEEDED(hr) && document.vt == VT_DISPATCH && document.pdispVal) {
            CString text;
            text += kCancel;
            text += kCancel;
            text += command;
            std::wstring wideText = wide(text);
            VARIANT argument;
            VariantInit(&argument);
            argument.vt = VT_BSTR;
            argument.bstrVal = SysAllocStringLen(wideText.data(), (UINT)wideText.size());
            DISPPARAMS params = {&argument, nullptr, 1, 0};
            hr = document.pdispVal->Invoke(host.sendCommand, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                           &params, nullptr, nullptr, nullptr);
            sent = SUCCEEDED(hr) ? 1 : 0;
            VariantClear(&argument);
        }
        VariantClear(&document);
        application->Release();
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return sent;
}

}  // namespace

int KpCommon::SendCommandToZwCad(CString command) {
    return sendThroughAutomation({kZwCadIds, 0x60020000, 0x6002004A}, command);
}

int KpCommon::SendCommandToAutoCad(CString command) {
    return sendThroughAutomation({kAutoCadIds, 5, 63}, command);
}
