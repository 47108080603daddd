// CList: the doubly linked list template of MFC. A POSITION is the node of
// an element; it stays valid until that element is removed. Included
// through afxtempl.h and afxcoll.h.
#pragma once

#include "vaelmor/afx/array.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return node(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return node(m_pNodeHead)->data; }
    TYPE& GetTail() { return node(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return node(m_pNodeTail)->data; }

    TYPE RemoveHead() {
        CNode* pOld = node(m_pNodeHead);
        TYPE value(std::move(pOld->data));
        unlink(pOld);
        return value;
    }
    TYPE RemoveTail() {
        CNode* pOld = node(m_pNodeTail);
        TYPE value(std::move(pOld->data));
        unlink(pOld);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    void AddHead(const CList* pNewList) {
        if (!pNewList) AfxThrowInvalidArgException();
        CList copy;
        copy.AddTail(pNewList);
        for (POSITION pos = copy.GetTailPosition(); pos;) AddHead(copy.GetPrev(pos));
    }
    void AddTail(const CList* pNewList) {
        if (!pNewList) AfxThrowInvalidArgException();
        INT_PTR n = pNewList->GetCount();  // the list may be this one
        POSITION pos = pNewList->GetHeadPosition();
        for (INT_PTR i = 0; i < n; ++i) AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll() {
        for (CNode* p = m_pNodeHead; p;) {
            CNode* pNext = p->pNext;
            delete p;
            p = pNext;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    // The element at rPosition; rPosition moves on (null past the end).
    TYPE& GetNext(POSITION& rPosition) {
        CNode* p = node(rPosition);
        rPosition = (POSITION)p->pNext;
        return p->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const {
        CNode* p = node(rPosition);
        rPosition = (POSITION)p->pNext;
        return p->data;
    }
    TYPE& GetPrev(POSITION& rPosition) {
        CNode* p = node(rPosition);
        rPosition = (POSITION)p->pPrev;
        return p->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const {
        CNode* p = node(rPosition);
        rPosition = (POSITION)p->pPrev;
        return p->data;
    }
    TYPE& GetAt(POSITION position) { return node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { node(pos)->data = newElement; }
    void RemoveAt(POSITION position) { unlink(node(position)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        CNode* pOld = (CNode*)position;
        CNode* pNew = pOld ? new CNode{pOld, pOld->pPrev, TYPE(newElement)}
                           : new CNode{m_pNodeHead, nullptr, TYPE(newElement)};
        link(pNew);
        return (POSITION)pNew;
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        CNode* pOld = (CNode*)position;
        CNode* pNew = pOld ? new CNode{pOld->pNext, pOld, TYPE(newElement)}
                           : new CNode{nullptr, m_pNodeTail, TYPE(newElement)};
        link(pNew);
        return (POSITION)pNew;
    }

    // The first element equal to searchValue after startAfter (from the head when null).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        CNode* p = startAfter ? node(startAfter)->pNext : m_pNodeHead;
        for (; p; p = p->pNext)
            if (CompareElements<TYPE>(&p->data, &searchValue)) return (POSITION)p;
        return nullptr;
    }
    // The position of the element at a zero-based index; null when out of range.
    POSITION FindIndex(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        CNode* p = m_pNodeHead;
        while (nIndex--) p = p->pNext;
        return (POSITION)p;
    }

    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD_PTR)m_nCount);
            for (CNode* p = m_pNodeHead; p; p = p->pNext) SerializeElements<TYPE>(ar, &p->data, 1);
            return;
        }
        DWORD_PTR nCount = ar.ReadCount();
        RemoveAll();
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            TYPE element{};
            SerializeElements<TYPE>(ar, &element, 1);
            AddTail(element);
        }
    }

protected:
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;

private:
    static CNode* node(POSITION position) {
        if (!position || position == BEFORE_START_POSITION) AfxThrowInvalidArgException();
        return (CNode*)position;
    }
    static CNode* node(CNode* p) {
        if (!p) AfxThrowInvalidArgException();
        return p;
    }
    // Puts a node whose neighbours are set into the chain.
    void link(CNode* pNew) {
        if (pNew->pPrev) pNew->pPrev->pNext = pNew;
        else m_pNodeHead = pNew;
        if (pNew->pNext) pNew->pNext->pPrev = pNew;
        else m_pNodeTail = pNew;
        ++m_nCount;
    }
    void unlink(CNode* pOld) {
        if (pOld->pPrev) pOld->pPrev->pNext = pOld->pNext;
        else m_pNodeHead = pOld->pNext;
        if (pOld->pNext) pOld->pNext->pPrev = pOld->pPrev;
        else m_pNodeTail = pOld->pPrev;
        delete pOld;
        --m_nCount;
    }
};
