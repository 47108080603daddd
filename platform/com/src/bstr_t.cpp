// _bstr_t: one wide text shared by copies, with its narrow (GBK) form made
// on demand through the platform's code-page conversion.
#include <atomic>
#include <cstring>
#include <cwchar>
#include <string>

#include "comdef.h"
#include "vaelmor/codepage.h"

namespace {

// Null stays null, which the caller stores as a null text. A failed allocation throws here, while
// ConvertStringToBSTR below returns null for it.
BSTR bstrFromNarrow(const char* s) {
    if (!s) return nullptr;
    std::wstring wide = vaelmor::gbkToWide(s);
    BSTR b = SysAllocStringLen(wide.data(), (UINT)wide.size());
    if (!b) _com_issue_error(E_OUTOFMEMORY);
    return b;
}

}  // namespace

namespace _com_util {

// The caller owns the result and frees it with SysFreeString; null means either a null pSrc or a
// failed allocation.
BSTR WINAPI ConvertStringToBSTR(const char* pSrc) {
    if (!pSrc) return nullptr;
    std::wstring wide = vaelmor::gbkToWide(pSrc);
    return SysAllocStringLen(wide.data(), (UINT)wide.size());
}

// The text is taken by its BSTR length, so NULs inside it are converted too. The result comes from
// new[] and the caller must free it with delete[].
char* WINAPI ConvertBSTRToString(BSTR pSrc) {
    if (!pSrc) return nullptr;
    std::string narrow = vaelmor::wideToGbk(std::wstring_view(pSrc, SysStringLen(pSrc)));
    char* out = new char[narrow.size() + 1];
    // The extra byte copies the terminator that c_str() guarantees.
    std::memcpy(out, narrow.c_str(), narrow.size() + 1);
    return out;
}

}  // namespace _com_util

// The counted block behind one or more _bstr_t. It owns both forms of the text; the destructor is
// private, so a block ends only through Release.
class _bstr_t::Data_t {
public:
    explicit Data_t(BSTR owned) : m_wstr(owned) {}
    Data_t(const Data_t&) = delete;
    Data_t& operator=(const Data_t&) = delete;

    void AddRef() { ++m_RefCount; }
    void Release() {
        if (--m_RefCount == 0) delete this;
    }
    // A reference, so that GetBSTR and GetAddress can let a caller replace the text in place.
    BSTR& GetWString() { return m_wstr; }
    const char* GetString() {
        if (!m_str) m_str = _com_util::ConvertBSTRToString(m_wstr ? m_wstr : const_cast<BSTR>(L""));
        return m_str;
    }
    // Must run before the wide text can change, or GetString would go on returning the form cached
    // from the old text.
    void ForgetNarrow() {
        delete[] m_str;
        m_str = nullptr;
    }
    unsigned int Length() const { return SysStringLen(m_wstr); }

private:
    ~Data_t() {
        SysFreeString(m_wstr);
        delete[] m_str;
    }
    BSTR m_wstr;                         // the text
    char* m_str = nullptr;               // its GBK form, or null until asked for
    // Starts at one for the _bstr_t that creates the block, so a creator doesn't call AddRef.
    std::atomic<unsigned long> m_RefCount{1};
};

_bstr_t::_bstr_t() noexcept : m_Data(nullptr) {}

_bstr_t::_bstr_t(const _bstr_t& s) noexcept : m_Data(s.m_Data) {
    if (m_Data) m_Data->AddRef();
}

_bstr_t::_bstr_t(const char* s) : m_Data(s ? new Data_t(bstrFromNarrow(s)) : nullptr) {}

_bstr_t::_bstr_t(const wchar_t* s) : m_Data(nullptr) {
    if (!s) return;
    BSTR b = SysAllocString(s);
    if (!b) _com_issue_error(E_OUTOFMEMORY);
    m_Data = new Data_t(b);
}

// m_Data is set to null first because the assignments below go through operator=, which releases
// whatever m_Data holds. A BSTR is copied and var keeps its own; any other type is converted into
// a temporary whose string is detached and adopted without a second copy.
_bstr_t::_bstr_t(const _variant_t& var) : m_Data(nullptr) {
    if (V_VT(&var) == VT_BSTR) {
        *this = _bstr_t(V_BSTR(&var), true);
        return;
    }
    _variant_t text;
    text.ChangeType(VT_BSTR, &var);
    *this = _bstr_t(text.Detach().bstrVal, false);
}

// With fCopy false the object takes over bstr and will free it. A null bstr still gets a Data_t,
// so a null text can sit behind a non-null m_Data; operator! tests for both.
_bstr_t::_bstr_t(BSTR bstr, bool fCopy) : m_Data(nullptr) {
    if (fCopy && bstr) {
        BSTR b = SysAllocStringLen(bstr, SysStringLen(bstr));
        if (!b) _com_issue_error(E_OUTOFMEMORY);
        m_Data = new Data_t(b);
    } else {
        m_Data = new Data_t(bstr);
    }
}

_bstr_t::~_bstr_t() noexcept { _Free(); }

void _bstr_t::_Free() noexcept {
    if (m_Data) m_Data->Release();
    m_Data = nullptr;
}

_bstr_t& _bstr_t::operator=(const _bstr_t& s) noexcept {
    if (m_Data != s.m_Data) {
        // The new block is counted before the old one is let go, and equal pointers are skipped
        // above, so self-assignment is harmless.
        if (s.m_Data) s.m_Data->AddRef();
        _Free();
        m_Data = s.m_Data;
    }
    return *this;
}

// The temporary is complete before the old text is released, so s may point into this object's own
// text.
_bstr_t& _bstr_t::operator=(const char* s) { return *this = _bstr_t(s); }
_bstr_t& _bstr_t::operator=(const wchar_t* s) { return *this = _bstr_t(s); }
_bstr_t& _bstr_t::operator=(const _variant_t& var) { return *this = _bstr_t(var); }

_bstr_t _bstr_t::operator+(const _bstr_t& s) const {
    unsigned int a = length(), b = s.length();
    if (!m_Data && !s.m_Data) return _bstr_t();
    // A null source gives a zeroed buffer with its NUL in place. For "ab" + "cde" it has 5
    // characters: the first copy fills 0 to 1, the second starts at offset 2.
    BSTR joined = SysAllocStringLen(nullptr, a + b);
    if (!joined) _com_issue_error(E_OUTOFMEMORY);
    // A nonzero length also proves that m_Data is not null.
    if (a) std::wmemcpy(joined, m_Data->GetWString(), a);
    if (b) std::wmemcpy(joined + a, s.m_Data->GetWString(), b);
    return _bstr_t(joined, false);
}

_bstr_t& _bstr_t::operator+=(const _bstr_t& s) { return *this = *this + s; }
_bstr_t operator+(const char* s1, const _bstr_t& s2) { return _bstr_t(s1) + s2; }
_bstr_t operator+(const wchar_t* s1, const _bstr_t& s2) { return _bstr_t(s1) + s2; }

_bstr_t::operator const wchar_t*() const noexcept { return m_Data ? m_Data->GetWString() : nullptr; }
_bstr_t::operator wchar_t*() const noexcept { return m_Data ? m_Data->GetWString() : nullptr; }
_bstr_t::operator const char*() const { return m_Data ? m_Data->GetString() : nullptr; }
_bstr_t::operator char*() const { return m_Data ? const_cast<char*>(m_Data->GetString()) : nullptr; }

bool _bstr_t::operator!() const noexcept { return !m_Data || !m_Data->GetWString(); }

// A null text equals the empty text, as in the original.
int _bstr_t::_Compare(const _bstr_t& s) const noexcept {
    if (m_Data == s.m_Data) return 0;
    unsigned int a = length(), b = s.length();
    const wchar_t* pa = a ? m_Data->GetWString() : L"";
    const wchar_t* pb = b ? s.m_Data->GetWString() : L"";
    unsigned int n = a < b ? a : b;
    for (unsigned int i = 0; i < n; ++i)
        if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
    // With a common prefix the shorter text sorts first: "ab" against "abc" has n = 2, finds no
    // difference and gives -1.
    return a == b ? 0 : (a < b ? -1 : 1);
}

bool _bstr_t::operator==(const _bstr_t& s) const noexcept { return _Compare(s) == 0; }
bool _bstr_t::operator!=(const _bstr_t& s) const noexcept { return _Compare(s) != 0; }
bool _bstr_t::operator<(const _bstr_t& s) const noexcept { return _Compare(s) < 0; }
bool _bstr_t::operator>(const _bstr_t& s) const noexcept { return _Compare(s) > 0; }
bool _bstr_t::operator<=(const _bstr_t& s) const noexcept { return _Compare(s) <= 0; }
bool _bstr_t::operator>=(const _bstr_t& s) const noexcept { return _Compare(s) >= 0; }

BSTR _bstr_t::copy(bool fCopy) const {
    if (!m_Data) return nullptr;
    // Without a copy the BSTR still belongs to this object and must not be freed by the caller.
    if (!fCopy) return m_Data->GetWString();
    BSTR s = m_Data->GetWString();
    BSTR b = SysAllocStringLen(s, SysStringLen(s));
    if (s && !b) _com_issue_error(E_OUTOFMEMORY);
    return b;
}

unsigned int _bstr_t::length() const noexcept { return m_Data ? m_Data->Length() : 0; }

void _bstr_t::Assign(BSTR s) { *this = _bstr_t(s, true); }

// The reference reaches the shared block, so a text written through it shows in each _bstr_t that
// shares it.
BSTR& _bstr_t::GetBSTR() {
    if (!m_Data) m_Data = new Data_t(nullptr);
    m_Data->ForgetNarrow();
    return m_Data->GetWString();
}

// For out parameters: a fresh block leaves other holders with their text, and the BSTR written
// through the pointer is freed with this object.
BSTR* _bstr_t::GetAddress() {
    _Free();
    m_Data = new Data_t(nullptr);
    return &m_Data->GetWString();
}

// Takes ownership of s. The old text is released first, so s must not be the BSTR this object
// already holds.
void _bstr_t::Attach(BSTR s) {
    _Free();
    m_Data = new Data_t(s);
}

BSTR _bstr_t::Detach() {
    if (!m_Data) return nullptr;
    BSTR s;
    // Shared text stays with the other holders; this one gets its own copy.
    s = copy(true);
    // Only after the copy exists; if copy throws, this object still has its text. The caller frees
    // what is returned.
    _Free();
    return s;
}
