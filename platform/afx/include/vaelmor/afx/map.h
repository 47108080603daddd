// CMap: the hash map template of MFC, built as the original built it (a
// fixed table of 17 chains unless InitHashTable sets another size, new keys
// at the head of their chain, the original's hash of texts), so that
// GetStartPosition and GetNextAssoc visit the keys in the order the
// original visited them. Included through afxtempl.h and afxcoll.h.
#pragma once

#include <cwchar>
#include <type_traits>

#include "vaelmor/afx/array.h"

template <class>
inline constexpr bool vaelmorAlwaysFalse = false;

// The hash of a key; specialise it for a key type of your own.
template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key) {
    using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
    if constexpr (std::is_same_v<K, CString> || std::is_same_v<K, const char*> || std::is_same_v<K, char*>) {
        // The signed characters of the original's narrow text, GBK bytes included.
        const char* p = key;
        UINT nHash = 0;
        while (*p) nHash = (nHash << 5) + nHash + (UINT)(int)*p++;
        return nHash;
    } else if constexpr (std::is_same_v<K, const wchar_t*> || std::is_same_v<K, wchar_t*>) {
        UINT nHash = 0;
        for (const wchar_t* p = key; *p; ++p) nHash = (nHash << 5) + nHash + (UINT)*p;
        return nHash;
    } else if constexpr (std::is_pointer_v<K> || std::is_integral_v<K> || std::is_enum_v<K>) {
        return (UINT)(((DWORD_PTR)key) >> 4);
    } else {
        static_assert(vaelmorAlwaysFalse<K>, "HashKey needs a specialisation for this key type");
        return 0;
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue;  // the whole hash; the chain is nHashValue % table size
        KEY key;
        VALUE value;
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        UINT nHashBucket, nHashValue;
        CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
        if (!pAssoc) return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    // The value of the key, added (value-initialised) when missing.
    VALUE& operator[](ARG_KEY key) {
        UINT nHashBucket, nHashValue;
        if (CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue)) return pAssoc->value;
        if (!m_pHashTable) InitHashTable(m_nHashTableSize);
        CAssoc* pAssoc = new CAssoc{m_pHashTable[nHashBucket], nHashValue, KEY(key), VALUE()};
        m_pHashTable[nHashBucket] = pAssoc;
        ++m_nCount;
        return pAssoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key) {
        if (!m_pHashTable) return FALSE;
        UINT nHashValue = HashKey<ARG_KEY>(key);
        CAssoc** ppPrev = &m_pHashTable[nHashValue % m_nHashTableSize];
        for (CAssoc* p = *ppPrev; p; ppPrev = &p->pNext, p = p->pNext) {
            if (p->nHashValue == nHashValue && CompareElements(&p->key, &key)) {
                *ppPrev = p->pNext;
                delete p;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll() {
        if (m_pHashTable) {
            for (UINT i = 0; i < m_nHashTableSize; ++i) {
                for (CAssoc* p = m_pHashTable[i]; p;) {
                    CAssoc* pNext = p->pNext;
                    delete p;
                    p = pNext;
                }
            }
            delete[] m_pHashTable;
            m_pHashTable = nullptr;
        }
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        if (!rNextPosition || !m_pHashTable) AfxThrowInvalidArgException();
        CAssoc* pAssocRet = (CAssoc*)rNextPosition;
        if (rNextPosition == BEFORE_START_POSITION) {
            pAssocRet = nullptr;
            for (UINT i = 0; i < m_nHashTableSize && !pAssocRet; ++i) pAssocRet = m_pHashTable[i];
            if (!pAssocRet) AfxThrowInvalidArgException();
        }
        CAssoc* pAssocNext = pAssocRet->pNext;
        for (UINT i = pAssocRet->nHashValue % m_nHashTableSize + 1; !pAssocNext && i < m_nHashTableSize; ++i)
            pAssocNext = m_pHashTable[i];
        rNextPosition = (POSITION)pAssocNext;
        rKey = pAssocRet->key;
        rValue = pAssocRet->value;
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of chains; only an empty map takes a new size.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
        if (m_nCount != 0 || hashSize == 0) AfxThrowInvalidArgException();
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
        m_nHashTableSize = hashSize;
        if (bAllocNow) m_pHashTable = new CAssoc*[hashSize]();
    }

    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD_PTR)m_nCount);
            for (POSITION pos = GetStartPosition(); pos;) {
                KEY key;
                VALUE value;
                GetNextAssoc(pos, key, value);
                SerializeElements<KEY>(ar, &key, 1);
                SerializeElements<VALUE>(ar, &value, 1);
            }
            return;
        }
        DWORD_PTR nCount = ar.ReadCount();
        RemoveAll();
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            KEY key{};
            VALUE value{};
            SerializeElements<KEY>(ar, &key, 1);
            SerializeElements<VALUE>(ar, &value, 1);
            (*this)[key] = value;
        }
    }

protected:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const {
        nHashValue = HashKey<ARG_KEY>(key);
        nHashBucket = nHashValue % m_nHashTableSize;
        if (!m_pHashTable) return nullptr;
        for (CAssoc* p = m_pHashTable[nHashBucket]; p; p = p->pNext)
            if (p->nHashValue == nHashValue && CompareElements(&p->key, &key)) return p;
        return nullptr;
    }

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};
