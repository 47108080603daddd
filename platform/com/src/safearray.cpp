// Safe arrays, as automation passes blocks of values (a 2-D array of
// VARIANTs is a range's values). The element type is kept in a hidden word
// before the descriptor, as Windows keeps it, so that copying and
// destroying know how to treat BSTRs, objects and VARIANTs.
#include <cstdlib>
#include <cstring>

#include "oleauto.h"

namespace {

// Sits directly before the descriptor in the same block, so a SAFEARRAY pointer isn't the start of
// its allocation. The block has to be freed through headerOf, and arrays passed to these functions
// must have been made by allocate.
struct Header {
    VARTYPE vt;      // element type
    USHORT padding;
    ULONG reserved;
};

Header* headerOf(SAFEARRAY* psa) { return reinterpret_cast<Header*>(psa) - 1; }

// Zero marks a type that can't be an element; SafeArrayCreate refuses it.
ULONG elementSize(VARTYPE vt) {
    switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_DISPATCH: case VT_UNKNOWN: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

// clearElements goes by these flags while copyElement goes by the type itself, so a type that owns
// something must be known to both.
USHORT featuresOf(VARTYPE vt) {
    switch (vt) {
    case VT_BSTR: return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_DISPATCH: return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_UNKNOWN: return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_VARIANT: return FADF_HAVEVARTYPE | FADF_VARIANT;
    default: return FADF_HAVEVARTYPE;
    }
}

// The product over the dimensions: 3 by 4 gives 12, and one dimension of zero makes the whole
// array empty.
size_t elementCount(const SAFEARRAY* psa) {
    size_t n = 1;
    for (USHORT d = 0; d < psa->cDims; ++d) n *= psa->rgsabound[d].cElements;
    return n;
}

// The bounds of dimension nDim (1 = leftmost) live at rgsabound[cDims - nDim].
const SAFEARRAYBOUND& boundOf(const SAFEARRAY* psa, UINT nDim) { return psa->rgsabound[psa->cDims - nDim]; }

// Makes the header and descriptor without data. SAFEARRAY already contains one bound, hence cDims
// - 1 more, and cDims must be at least 1. The zeroed block starts with no locks and a null pvData.
SAFEARRAY* allocate(VARTYPE vt, UINT cDims) {
    size_t bytes = sizeof(Header) + sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
    Header* h = static_cast<Header*>(std::calloc(1, bytes));
    if (!h) return nullptr;
    h->vt = vt;
    SAFEARRAY* psa = reinterpret_cast<SAFEARRAY*>(h + 1);
    psa->cDims = (USHORT)cDims;
    psa->fFeatures = featuresOf(vt);
    psa->cbElements = elementSize(vt);
    return psa;
}

// Releases what the elements own but keeps the memory. Elements not yet filled are zero and pass
// through harmlessly, so a partly built array can be cleared too.
void clearElements(SAFEARRAY* psa) {
    if (!psa->pvData) return;
    size_t n = elementCount(psa);
    if (psa->fFeatures & FADF_BSTR) {
        BSTR* p = static_cast<BSTR*>(psa->pvData);
        for (size_t i = 0; i < n; ++i) SysFreeString(p[i]), p[i] = nullptr;
    } else if (psa->fFeatures & (FADF_DISPATCH | FADF_UNKNOWN)) {
        IUnknown** p = static_cast<IUnknown**>(psa->pvData);
        for (size_t i = 0; i < n; ++i)
            if (p[i]) p[i]->Release(), p[i] = nullptr;
    } else if (psa->fFeatures & FADF_VARIANT) {
        VARIANT* p = static_cast<VARIANT*>(psa->pvData);
        for (size_t i = 0; i < n; ++i) VariantClear(&p[i]);
    }
}

// Releases what dest held, so dest must be a valid value or zeroed, not raw memory. A failed copy
// leaves it as it was.
HRESULT copyElement(VARTYPE vt, void* dest, const void* src) {
    switch (vt) {
    case VT_BSTR: {
        BSTR s = *static_cast<const BSTR*>(src);
        BSTR copy = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
        if (s && !copy) return E_OUTOFMEMORY;
        BSTR* d = static_cast<BSTR*>(dest);
        SysFreeString(*d);
        *d = copy;
        return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        IUnknown* p = *static_cast<IUnknown* const*>(src);
        // Counted before the old pointer is released, in case both are the same object.
        if (p) p->AddRef();
        IUnknown** d = static_cast<IUnknown**>(dest);
        if (*d) (*d)->Release();
        *d = p;
        return S_OK;
    }
    case VT_VARIANT:
        return VariantCopy(static_cast<VARIANT*>(dest), static_cast<const VARIANT*>(src));
    default:
        std::memcpy(dest, src, elementSize(vt));
        return S_OK;
    }
}

}  // namespace

extern "C" {

SAFEARRAY* WINAPI SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
    // Up to 60 dimensions are accepted.
    if (cDims == 0 || cDims > 60 || !rgsabound || elementSize(vt) == 0) return nullptr;
    SAFEARRAY* psa = allocate(vt, cDims);
    if (!psa) return nullptr;
    // Stored in reverse, as boundOf expects. For 3 rows by 4 columns the rows go to rgsabound[1]
    // and the columns to rgsabound[0].
    for (UINT d = 0; d < cDims; ++d) psa->rgsabound[cDims - 1 - d] = rgsabound[d];
    size_t n = elementCount(psa);
    // Zeroed memory is already a valid value for the element types: null BSTRs and objects, empty
    // VARIANTs. An empty array still gets one element's room, so null means out of memory.
    psa->pvData = std::calloc(n ? n : 1, psa->cbElements);
    if (!psa->pvData) {
        std::free(headerOf(psa));
        return nullptr;
    }
    return psa;
}

SAFEARRAY* WINAPI SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
    SAFEARRAYBOUND bound = {cElements, lLbound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT WINAPI SafeArrayDestroy(SAFEARRAY* psa) {
    if (!psa) return S_OK;
    // A locked array is left whole, since someone may still hold a pointer into its data.
    if (psa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    clearElements(psa);
    std::free(psa->pvData);
    std::free(headerOf(psa));
    return S_OK;
}

// Copies deeply: strings are duplicated and objects gain a reference. A null array copies to null
// with S_OK, and the copy starts unlocked whatever the source's lock count.
HRESULT WINAPI SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
    if (!ppsaOut) return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa) return S_OK;
    VARTYPE vt = headerOf(psa)->vt;
    SAFEARRAY* copy = allocate(vt, psa->cDims);
    if (!copy) return E_OUTOFMEMORY;
    // Both sides use the stored order, so nothing is reversed here.
    std::memcpy(copy->rgsabound, psa->rgsabound, psa->cDims * sizeof(SAFEARRAYBOUND));
    size_t n = elementCount(psa);
    copy->pvData = std::calloc(n ? n : 1, copy->cbElements);
    if (!copy->pvData) {
        std::free(headerOf(copy));
        return E_OUTOFMEMORY;
    }
    for (size_t i = 0; i < n; ++i) {
        HRESULT hr = copyElement(vt, static_cast<char*>(copy->pvData) + i * copy->cbElements,
                                 static_cast<const char*>(psa->pvData) + i * psa->cbElements);
        if (FAILED(hr)) {
            // Elements not reached yet are still zero, so the half-made copy can be destroyed like
            // a full one.
            SafeArrayDestroy(copy);
            return hr;
        }
    }
    *ppsaOut = copy;
    return S_OK;
}

UINT WINAPI SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }
UINT WINAPI SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT WINAPI SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
    if (!psa || !plLbound) return E_INVALIDARG;
    // Dimensions are counted from 1.
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    *plLbound = boundOf(psa, nDim).lLbound;
    return S_OK;
}

HRESULT WINAPI SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
    if (!psa || !plUbound) return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& b = boundOf(psa, nDim);
    *plUbound = b.lLbound + (LONG)b.cElements - 1;
    return S_OK;
}

HRESULT WINAPI SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
    if (!psa || !pvt) return E_INVALIDARG;
    *pvt = headerOf(psa)->vt;
    return S_OK;
}

// Locks are counted, and SafeArrayDestroy refuses while the count is above zero.
HRESULT WINAPI SafeArrayLock(SAFEARRAY* psa) {
    if (!psa) return E_INVALIDARG;
    ++psa->cLocks;
    return S_OK;
}

HRESULT WINAPI SafeArrayUnlock(SAFEARRAY* psa) {
    if (!psa) return E_INVALIDARG;
    if (psa->cLocks == 0) return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

// The lock taken here needs a matching SafeArrayUnaccessData, or the array can't be destroyed.
HRESULT WINAPI SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
    if (!psa || !ppvData) return E_INVALIDARG;
    SafeArrayLock(psa);
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT WINAPI SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }

// With bounds 1 to 3 and 1 to 4, index (2, 3) gives 1 * 1 + 2 * 3 = element 7. The pointer leads
// into the array's own data, and no lock is taken.
HRESULT WINAPI SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData) {
    if (!psa || !rgIndices || !ppvData) return E_INVALIDARG;
    // The first index varies fastest.
    size_t offset = 0, stride = 1;
    for (UINT d = 1; d <= psa->cDims; ++d) {
        const SAFEARRAYBOUND& b = boundOf(psa, d);
        LONG i = rgIndices[d - 1];
        // The lower bound is tested first, so that the difference is not negative when it is
        // turned unsigned.
        if (i < b.lLbound || (ULONG)(i - b.lLbound) >= b.cElements) return DISP_E_BADINDEX;
        offset += (size_t)(i - b.lLbound) * stride;
        stride *= b.cElements;
    }
    *ppvData = static_cast<char*>(psa->pvData) + offset * psa->cbElements;
    return S_OK;
}

// The caller gets its own copy and must free it. Whatever the buffer held before is overwritten,
// not released.
HRESULT WINAPI SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
    if (!pv) return E_INVALIDARG;
    void* element;
    HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &element);
    if (FAILED(hr)) return hr;
    VARTYPE vt = headerOf(psa)->vt;
    // The caller's buffer holds nothing yet.
    if (vt == VT_VARIANT) VariantInit(static_cast<VARIANT*>(pv));
    else if (vt == VT_BSTR) *static_cast<BSTR*>(pv) = nullptr;
    else if (vt == VT_DISPATCH || vt == VT_UNKNOWN) *static_cast<IUnknown**>(pv) = nullptr;
    return copyElement(vt, pv, element);
}

// The array stores its own copy and releases the element it replaces; the caller keeps what it
// passed.
HRESULT WINAPI SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
    void* element;
    HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &element);
    if (FAILED(hr)) return hr;
    VARTYPE vt = headerOf(psa)->vt;
    // BSTR and object elements take the pointer itself, not what it points to.
    if (vt == VT_BSTR) {
        // copyElement expects the address of an element, so the pointer goes into a local first.
        // Null is allowed and stores a null string.
        BSTR s = static_cast<BSTR>(pv);
        return copyElement(vt, element, &s);
    }
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
        IUnknown* p = static_cast<IUnknown*>(pv);
        return copyElement(vt, element, &p);
    }
    if (!pv) return E_INVALIDARG;
    return copyElement(vt, element, pv);
}

}  // extern "C"
