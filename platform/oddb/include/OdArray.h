// OdArray: the drawing library's dynamic array, with the members the suite
// calls (append, removeAt, find, contains, logical length ...). Id lists,
// point lists and piece lists of explode are OdArrays.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "OdError.h"

template <class T>
class OdArray {
public:
    typedef unsigned int size_type;
    typedef T value_type;
    typedef typename std::vector<T>::iterator iterator;
    typedef typename std::vector<T>::const_iterator const_iterator;

    OdArray() = default;
    explicit OdArray(size_type physicalLength, int /*growLength*/ = 8) { m_data.reserve(physicalLength); }
    OdArray(std::initializer_list<T> values) : m_data(values) {}

    size_type size() const { return (size_type)m_data.size(); }
    size_type length() const { return size(); }
    size_type logicalLength() const { return size(); }
    size_type physicalLength() const { return (size_type)m_data.capacity(); }
    bool isEmpty() const { return m_data.empty(); }
    bool empty() const { return m_data.empty(); }

    // append returns the index of the new element.
    size_type append(const T& value) { m_data.push_back(value); return size() - 1; }
    OdArray& append(const OdArray& other) {
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return *this;
    }
    iterator append() { m_data.emplace_back(); return m_data.end() - 1; }
    void push_back(const T& value) { m_data.push_back(value); }

    OdArray& insertAt(size_type index, const T& value) {
        if (index > size()) throw OdError_InvalidIndex();
        m_data.insert(m_data.begin() + index, value);
        return *this;
    }
    OdArray& removeAt(size_type index) {
        checkIndex(index);
        m_data.erase(m_data.begin() + index);
        return *this;
    }
    OdArray& removeSubArray(size_type startIndex, size_type endIndex) {
        checkIndex(startIndex);
        checkIndex(endIndex);
        m_data.erase(m_data.begin() + startIndex, m_data.begin() + endIndex + 1);
        return *this;
    }
    OdArray& removeFirst() { return removeAt(0); }
    OdArray& removeLast() { checkIndex(0); m_data.pop_back(); return *this; }
    // Removes the first element equal to value; false when there is none.
    bool remove(const T& value, size_type start = 0) {
        size_type i;
        if (!find(value, i, start)) return false;
        removeAt(i);
        return true;
    }
    void clear() { m_data.clear(); }
    OdArray& erase(iterator first, iterator last) { m_data.erase(first, last); return *this; }
    iterator erase(iterator where) { return m_data.erase(where); }

    bool contains(const T& value, size_type start = 0) const {
        size_type i;
        return find(value, i, start);
    }
    bool find(const T& value, size_type& foundAt, size_type start = 0) const {
        for (size_type i = start; i < size(); ++i)
            if (m_data[i] == value) { foundAt = i; return true; }
        return false;
    }

    T& operator[](size_type index) { checkIndex(index); return m_data[index]; }
    const T& operator[](size_type index) const { checkIndex(index); return m_data[index]; }
    T& at(size_type index) { checkIndex(index); return m_data[index]; }
    const T& at(size_type index) const { checkIndex(index); return m_data[index]; }
    const T& getAt(size_type index) const { checkIndex(index); return m_data[index]; }
    OdArray& setAt(size_type index, const T& value) { checkIndex(index); m_data[index] = value; return *this; }
    T& first() { checkIndex(0); return m_data.front(); }
    const T& first() const { checkIndex(0); return m_data.front(); }
    T& last() { checkIndex(0); return m_data.back(); }
    const T& last() const { checkIndex(0); return m_data.back(); }

    OdArray& setLogicalLength(size_type n) { m_data.resize(n); return *this; }
    OdArray& setPhysicalLength(size_type n) {
        if (n < size()) m_data.resize(n);
        m_data.reserve(n);
        return *this;
    }
    void resize(size_type n) { m_data.resize(n); }
    void resize(size_type n, const T& value) { m_data.resize(n, value); }
    void reserve(size_type n) { m_data.reserve(n); }
    OdArray& reverse() { std::reverse(m_data.begin(), m_data.end()); return *this; }
    OdArray& swap(size_type a, size_type b) {
        checkIndex(a);
        checkIndex(b);
        std::swap(m_data[a], m_data[b]);
        return *this;
    }

    T* asArrayPtr() { return m_data.data(); }
    const T* asArrayPtr() const { return m_data.data(); }
    const T* getPtr() const { return m_data.data(); }

    iterator begin() { return m_data.begin(); }
    iterator end() { return m_data.end(); }
    const_iterator begin() const { return m_data.begin(); }
    const_iterator end() const { return m_data.end(); }

    bool operator==(const OdArray& other) const { return m_data == other.m_data; }
    bool operator!=(const OdArray& other) const { return m_data != other.m_data; }

    std::vector<T>& asVector() { return m_data; }
    const std::vector<T>& asVector() const { return m_data; }

private:
    void checkIndex(size_type index) const {
        if (index >= m_data.size()) throw OdError_InvalidIndex();
    }

    std::vector<T> m_data;
};

typedef OdArray<double> OdGeDoubleArray;
typedef OdArray<int> OdIntArray;
