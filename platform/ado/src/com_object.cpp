// Errors and text helpers of the ADO objects; see com_object.h.
#include "com_object.h"

#include "vaelmor/codepage.h"

namespace vaelmor::ado {

// The text travels twice: in the thread's error information and in the thrown _com_error.
// SetDescription and SetSource take non-const pointers, hence the local copies. If no error object
// can be created, info stays null and the exception carries hr alone.
void raiseError(HRESULT hr, const std::wstring& description) {
    IErrorInfo* info = nullptr;
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        std::wstring text = description, source = L"ADODB";
        create->SetDescription(text.data());
        create->SetSource(source.data());
        create->QueryInterface(IID_IErrorInfo, (void**)&info);
        create->Release();
    }
    if (info) SetErrorInfo(0, info);
    // The false hands the reference gained from QueryInterface over to the exception; SetErrorInfo
    // has taken its own.
    throw _com_error(hr, info, false);
}

void raiseError(ErrorValueEnum e, const std::wstring& description) { raiseError(adoError(e), description); }

void raiseClosed() { raiseError(adErrObjectClosed, L"Operation is not allowed when the object is closed."); }

void raiseNoCurrentRow() {
    raiseError(adErrNoCurrentRecord,
               L"Either BOF or EOF is True, or the current record has been deleted. "
               L"Requested operation requires a current record.");
}

std::wstring wide(const std::string& text) { return vaelmor::utf8ToWide(text); }
std::string utf8(const std::wstring& text) { return vaelmor::wideToUtf8(text); }
// A _bstr_t without a string converts to a null pointer, read here as empty text.
std::string utf8(const _bstr_t& text) {
    const wchar_t* w = (const wchar_t*)text;
    return w ? vaelmor::wideToUtf8(std::wstring(w, text.length())) : std::string();
}

// VT_NULL does not count as missing: it is a value the caller passed on purpose.
bool isMissing(const VARIANT& v) {
    return v.vt == VT_EMPTY || (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND);
}

std::wstring variantText(const VARIANT& value) {
    if (isMissing(value) || value.vt == VT_NULL) return L"";
    if (value.vt == VT_BSTR) return value.bstrVal ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) : L"";
    // Other types go through OLE Automation's conversion, so a VT_I4 of 5 reads as "5"; a type
    // with no text form raises the conversion's own HRESULT.
    VARIANT text;
    VariantInit(&text);
    const HRESULT hr = VariantChangeType(&text, &value, 0, VT_BSTR);
    if (FAILED(hr)) raiseError(hr, L"The argument is not text.");
    std::wstring out = text.bstrVal ? std::wstring(text.bstrVal, SysStringLen(text.bstrVal)) : L"";
    VariantClear(&text);
    return out;
}

}  // namespace vaelmor::ado
