// _com_error, what the support classes throw, and the functions that
// throw it. ErrorMessage gives the system's text for a code as a Chinese
// system gives it, in GBK, since the suite shows it to the user as is.
#include <cstdio>
#include <cstring>
#include <new>

#include "comdef.h"

namespace {

// One row of the table that ErrorMessage searches by exact code; codes without a row get a text
// made from the number.
struct SystemMessage {
    HRESULT code;
    const char* text;
};

const SystemMessage kMessages[] = {
    {S_OK, "操作成功完成。"},
    {S_FALSE, "函数不正确。"},
    {E_UNEXPECTED, "灾难性故障"},
    {E_NOTIMPL, "未实现"},
    {E_OUTOFMEMORY, "内存不足，无法完成此操作。"},
    {E_INVALIDARG, "参数错误。"},
    {E_NOINTERFACE, "不支持此接口"},
    {E_POINTER, "无效指针"},
    {E_HANDLE, "句柄无效。"},
    {E_ABORT, "操作已中止"},
    {E_FAIL, "未指定的错误"},
    {E_ACCESSDENIED, "拒绝访问。"},
    {CLASS_E_NOAGGREGATION, "不能将此类创建为聚合的一部分。"},
    {REGDB_E_CLASSNOTREG, "没有注册类"},
    {CO_E_NOTINITIALIZED, "尚未调用 CoInitialize。"},
    {CO_E_CLASSSTRING, "无效的类字符串"},
    {CO_E_SERVER_EXEC_FAILURE, "服务器运行失败"},
    {MK_E_UNAVAILABLE, "操作无法使用"},
    {RPC_E_CHANGED_MODE, "无法在设置线程模式后对其加以更改。"},
    {RPC_E_DISCONNECTED, "对象调用者已与其客户断开连接。"},
    {DISP_E_UNKNOWNINTERFACE, "未知接口。"},
    {DISP_E_MEMBERNOTFOUND, "找不到成员。"},
    {DISP_E_PARAMNOTFOUND, "找不到参数。"},
    {DISP_E_TYPEMISMATCH, "类型不匹配。"},
    {DISP_E_UNKNOWNNAME, "未知名称。"},
    {DISP_E_NONAMEDARGS, "无命名参数。"},
    {DISP_E_BADVARTYPE, "变量类型错误。"},
    {DISP_E_EXCEPTION, "发生意外。"},
    {DISP_E_OVERFLOW, "超出当前范围。"},
    {DISP_E_BADINDEX, "无效索引。"},
    {DISP_E_UNKNOWNLCID, "未知语言。"},
    {DISP_E_ARRAYISLOCKED, "内存已锁定。"},
    {DISP_E_BADPARAMCOUNT, "无效的参数数目。"},
    {DISP_E_PARAMNOTOPTIONAL, "参数是必选项。"},
    {DISP_E_BADCALLEE, "无效的被调用者。"},
    {DISP_E_NOTACOLLECTION, "不支持集合。"},
    {DISP_E_DIVBYZERO, "被零除。"},
};

}  // namespace

// With fAddRef false the object takes over the caller's reference; with true it adds its own.
// Either way the destructor releases one.
_com_error::_com_error(HRESULT hr, IErrorInfo* perrinfo, bool fAddRef) noexcept
    : m_hresult(hr), m_perrinfo(perrinfo), m_pszMsgBuf(nullptr) {
    if (m_perrinfo && fAddRef) m_perrinfo->AddRef();
}

// The message buffer is not shared: the copy starts with none and builds its own when asked, so
// each object deletes only what it allocated.
_com_error::_com_error(const _com_error& that) noexcept
    : m_hresult(that.m_hresult), m_perrinfo(that.m_perrinfo), m_pszMsgBuf(nullptr) {
    if (m_perrinfo) m_perrinfo->AddRef();
}

_com_error::~_com_error() noexcept {
    if (m_perrinfo) m_perrinfo->Release();
    delete[] m_pszMsgBuf;
}

_com_error& _com_error::operator=(const _com_error& that) noexcept {
    if (this != &that) {
        // The incoming reference is added before the old one is released, since both objects may
        // hold the same error information.
        if (that.m_perrinfo) that.m_perrinfo->AddRef();
        if (m_perrinfo) m_perrinfo->Release();
        m_hresult = that.m_hresult;
        m_perrinfo = that.m_perrinfo;
        delete[] m_pszMsgBuf;
        // The cached text belonged to the old code; null makes ErrorMessage build it again.
        m_pszMsgBuf = nullptr;
    }
    return *this;
}

HRESULT _com_error::Error() const noexcept { return m_hresult; }
WORD _com_error::WCode() const noexcept { return HRESULTToWCode(m_hresult); }

// The reference added here is the caller's to release; null when the error carries no information.
IErrorInfo* _com_error::ErrorInfo() const noexcept {
    if (m_perrinfo) m_perrinfo->AddRef();
    return m_perrinfo;
}

// The getter hands over a BSTR, which the _bstr_t adopts without copying. If there is no error
// information, s stays null and the result is a null text.
_bstr_t _com_error::Description() const {
    BSTR s = nullptr;
    if (m_perrinfo) m_perrinfo->GetDescription(&s);
    return _bstr_t(s, false);
}

DWORD _com_error::HelpContext() const noexcept {
    DWORD c = 0;
    if (m_perrinfo) m_perrinfo->GetHelpContext(&c);
    return c;
}

_bstr_t _com_error::HelpFile() const {
    BSTR s = nullptr;
    if (m_perrinfo) m_perrinfo->GetHelpFile(&s);
    return _bstr_t(s, false);
}

_bstr_t _com_error::Source() const {
    BSTR s = nullptr;
    if (m_perrinfo) m_perrinfo->GetSource(&s);
    return _bstr_t(s, false);
}

::GUID _com_error::GUID() const noexcept {
    ::GUID g = GUID_NULL;
    if (m_perrinfo) m_perrinfo->GetGUID(&g);
    return g;
}

// Builds the text once and keeps it in m_pszMsgBuf, so the pointer holds until the object is
// assigned to or destroyed.
const TCHAR* _com_error::ErrorMessage() const noexcept {
    if (m_pszMsgBuf) return m_pszMsgBuf;
    char buf[64];
    const char* text = nullptr;
    for (const SystemMessage& m : kMessages)
        if (m.code == m_hresult) text = m.text;
    if (!text) {
        WORD w = WCode();
        // A code in the server range is shown by its offset: 0x80040205 gives w = 5 and "IDispatch
        // error #5". Anything else without a row is shown in hex.
        if (w) std::snprintf(buf, sizeof buf, "IDispatch error #%d", (int)w);
        else std::snprintf(buf, sizeof buf, "Unknown error 0x%0lX", (unsigned long)(ULONG)m_hresult);
        text = buf;
    }
    size_t n = std::strlen(text);
    // The function is noexcept, so a failed allocation must not throw; it yields an empty literal,
    // which is not stored and so never deleted.
    m_pszMsgBuf = new (std::nothrow) TCHAR[n + 1];
    if (!m_pszMsgBuf) return "";
    std::memcpy(m_pszMsgBuf, text, n + 1);
    return m_pszMsgBuf;
}

// Server codes (wCode) live at 0x80040200 and up in the interface facility.
HRESULT _com_error::WCodeToHRESULT(WORD wCode) noexcept {
    // The limit keeps the sum inside the facility: 0xFDFF gives 0x8004FFFF, while 0xFE00 would
    // give 0x80050000. Codes from there up all become 0x80040201.
    return wCode >= 0xFE00 ? (HRESULT)0x80040201L : (HRESULT)(0x80040200L + wCode);
}

WORD _com_error::HRESULTToWCode(HRESULT hr) noexcept {
    // Both bounds are negative as HRESULT, and signed comparison keeps their order. 0x80040201
    // gives 1; outside the range the answer is 0, which WCode callers read as no server code.
    return (hr >= (HRESULT)0x80040200L && hr <= (HRESULT)0x8004FFFFL) ? (WORD)(hr - (HRESULT)0x80040200L) : 0;
}

void WINAPI _com_raise_error(HRESULT hr, IErrorInfo* perrinfo) { throw _com_error(hr, perrinfo); }

void WINAPI _com_issue_error(HRESULT hr) { _com_raise_error(hr, nullptr); }

// Only a call with an object looks for error information. GetErrorInfo hands over the thread's
// error object with its reference, and that reference travels on into the exception.
void WINAPI _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID) {
    IErrorInfo* info = nullptr;
    if (punk) GetErrorInfo(0, &info);
    _com_raise_error(hr, info);
}
