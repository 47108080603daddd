// CArray: the growable array template of MFC, and the element helpers it
// shares with the lists and maps (SerializeElements, CompareElements).
// New elements are value-initialised (zero for plain types), as the
// original cleared new memory. An index outside the array throws
// CInvalidArgException, as the later releases of the original do, instead
// of touching memory that is not the array's. Included through afxtempl.h
// and afxcoll.h.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "cstringt.h"
#include "vaelmor/afx/archive.h"
#include "vaelmor/afx/exception.h"
#include "vaelmor/afx/object.h"

// Writes or reads elements: plain types as their bytes, CString with its
// length prefix; pointers and classes throw CNotSupportedException.
// Specialise it for an element type of your own.
template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
    if (nCount <= 0) return;
    if constexpr (std::is_same_v<TYPE, CString>) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring()) ar << pElements[i];
            else ar >> pElements[i];
        }
    } else if constexpr (std::is_pointer_v<TYPE>) {
        // An address means nothing in a file; the original wrote objects by
        // pointer through a class table, which is not supported here.
        (void)ar;
        (void)pElements;
        AfxThrowNotSupportedException();
    } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
        if (ar.IsStoring()) ar.Write(pElements, (UINT)(nCount * sizeof(TYPE)));
        else ar.EnsureRead(pElements, (UINT)(nCount * sizeof(TYPE)));
    } else {
        // The original wrote the raw bytes of any type, pointers inside a
        // class included, which no reader can use: refuse instead.
        (void)ar;
        (void)pElements;
        AfxThrowNotSupportedException();
    }
}

template <class TYPE, class ARG_TYPE>
BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
    return *pElement1 == *pElement2;
}

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override = default;
    // An array can be moved, which takes its elements without copying one:
    // a growing array of arrays moves its elements to the new room, as the
    // original moved their bytes. Copies go through Copy and Append.
    CArray(CArray&& other) noexcept : m_data(std::move(other.m_data)), m_nGrowBy(other.m_nGrowBy) {}
    CArray& operator=(CArray&& other) noexcept {
        m_data = std::move(other.m_data);
        m_nGrowBy = other.m_nGrowBy;
        return *this;
    }

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return (INT_PTR)m_data.size(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return (INT_PTR)m_data.size() - 1; }

    // nGrowBy is the number of elements to add room for when the array
    // grows (-1 keeps the step); a new size below the old one drops the end.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nNewSize < 0) AfxThrowInvalidArgException();
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            std::vector<TYPE>().swap(m_data);
            return;
        }
        reserveFor(nNewSize);
        m_data.resize((size_t)nNewSize);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[checked(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[checked(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[checked(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    // The elements, contiguous; null for an empty array.
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
        if (nIndex < 0) AfxThrowInvalidArgException();
        // A copy first: the element may live in this array and move when it grows.
        TYPE copy(newElement);
        if (nIndex >= GetSize()) SetSize(nIndex + 1, -1);
        m_data[(size_t)nIndex] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE newElement) {
        INT_PTR nIndex = GetSize();
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    // An element handed over whole (Add(std::move(box))) is moved in, not
    // copied; only where the array takes its elements by reference, as an
    // array of records does.
    template <class T = TYPE,
              std::enable_if_t<std::is_same_v<T, TYPE> && std::is_reference_v<ARG_TYPE>, int> = 0>
    INT_PTR Add(T&& newElement) {
        INT_PTR nIndex = GetSize();
        reserveFor(nIndex + 1);
        m_data.push_back(std::move(newElement));
        return nIndex;
    }
    // Appends a copy of the other array; returns the index of the first new element.
    INT_PTR Append(const CArray& src) {
        INT_PTR nOldSize = GetSize();
        std::vector<TYPE> copy(src.m_data);
        reserveFor(nOldSize + (INT_PTR)copy.size());
        m_data.insert(m_data.end(), std::make_move_iterator(copy.begin()), std::make_move_iterator(copy.end()));
        return nOldSize;
    }
    void Copy(const CArray& src) {
        if (this != &src) m_data = src.m_data;
    }

    // Inserting at or past the end grows the array, new elements between.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount <= 0) {
            if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
            return;
        }
        TYPE copy(newElement);
        if (nIndex >= GetSize()) SetSize(nIndex, -1);
        reserveFor(GetSize() + nCount);
        m_data.insert(m_data.begin() + nIndex, (size_t)nCount, copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
        if (!pNewArray || nStartIndex < 0) AfxThrowInvalidArgException();
        if (pNewArray->IsEmpty()) return;
        std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex >= GetSize()) SetSize(nStartIndex, -1);
        reserveFor(GetSize() + (INT_PTR)copy.size());
        m_data.insert(m_data.begin() + nStartIndex, std::make_move_iterator(copy.begin()),
                      std::make_move_iterator(copy.end()));
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize()) AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    // The count (ar.WriteCount), then the elements. Loading grows the array
    // as elements arrive, so that a damaged count cannot claim more memory
    // than the file holds before the archive reports its end.
    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD_PTR)GetSize());
            SerializeElements<TYPE>(ar, GetData(), GetSize());
            return;
        }
        DWORD_PTR nCount = ar.ReadCount();
        RemoveAll();
        const DWORD_PTR nChunk = 4096;
        for (DWORD_PTR nDone = 0; nDone < nCount;) {
            INT_PTR nStep = (INT_PTR)std::min(nChunk, nCount - nDone);
            INT_PTR nOld = GetSize();
            SetSize(nOld + nStep, -1);
            SerializeElements<TYPE>(ar, GetData() + nOld, nStep);
            nDone += (DWORD_PTR)nStep;
        }
    }

protected:
    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = -1;  // -1: an eighth of the size, from 4 to 1024

private:
    size_t checked(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
        return (size_t)nIndex;
    }
    // Grows the room by the grow step at least, as the original did, and
    // by half the size once that is more: an array grown one element at a
    // time with a small step (SetSize(0, 2)) reallocates a few dozen times
    // for thousands of elements, not once every two. The elements move to
    // the new room, as the original moved their bytes, even when their
    // move may throw (a record with arrays whose move is not declared
    // noexcept); only a type that cannot move is copied.
    void reserveFor(INT_PTR nNewSize) {
        if ((size_t)nNewSize <= m_data.capacity()) return;
        INT_PTR nGrowBy = m_nGrowBy;
        if (nGrowBy <= 0) nGrowBy = std::clamp<INT_PTR>(GetSize() / 8, 4, 1024);
        nGrowBy = std::max(nGrowBy, GetSize() / 2);
        const size_t room = (size_t)std::max(nNewSize, GetSize() + nGrowBy);
        if constexpr (std::is_nothrow_move_constructible_v<TYPE> || !std::is_move_constructible_v<TYPE>) {
            m_data.reserve(room);
        } else {
            std::vector<TYPE> moved;
            moved.reserve(room);
            for (TYPE& element : m_data) moved.push_back(std::move(element));
            m_data.swap(moved);
        }
    }
};
