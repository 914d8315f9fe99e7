#pragma once

#include "core/foundation/TVgList.h"

#include <cstddef>
#include <vector>

template <class T>
class TVgVectorListIter;
template <class T>
class TVgVectorListReverseIter;

// TVgList over a contiguous growable array. It refuses what an array cannot do cheaply or
// what its users must not do: push and pop at the front, and sort (each returns false and
// leaves the list unchanged). Iterators hold an index, so they survive the array growing;
// after an insert or erase they stand on whatever element now has their index.
template <class T>
class TVgVectorList : public Velt::TVgList<T> {
public:
    using TIterator = typename Velt::TVgList<T>::TIterator;
    using TConstIterator = typename Velt::TVgList<T>::TConstIterator;

    TVgVectorList() = default;
    TVgVectorList(const TVgVectorList& other) = default;
    TVgVectorList& operator=(const TVgVectorList& other) = default;
    ~TVgVectorList() override { Clear(); }

    TConstIterator Begin() const override { return TConstIterator(Forward(0)); }
    TIterator Begin() override { return TIterator(Forward(0)); }
    TConstIterator End() const override { return TConstIterator(Forward(m_elements.size())); }
    TIterator End() override { return TIterator(Forward(m_elements.size())); }
    TConstIterator RBegin() const override { return TConstIterator(Reverse(m_elements.size())); }
    TIterator RBegin() override { return TIterator(Reverse(m_elements.size())); }
    TConstIterator REnd() const override { return TConstIterator(Reverse(0)); }
    TIterator REnd() override { return TIterator(Reverse(0)); }

    bool Insert(const TConstIterator& position, const T& value) override
    {
        std::size_t index = 0;
        if (!IndexOf(position, index)) {
            return false;
        }
        m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(index), value);
        return true;
    }
    bool IsEmpty() const override { return m_elements.empty(); }
    bool PushBack(const T& value) override
    {
        m_elements.push_back(value);
        return true;
    }
    bool PushFront(const T&) override { return false; }
    bool PopBack() override
    {
        if (!m_elements.empty()) {
            m_elements.pop_back();
        }
        return true;
    }
    bool PopFront() override { return false; }
    bool Erase(const TConstIterator& position) override
    {
        std::size_t index = 0;
        if (!IndexOf(position, index)) {
            return false;
        }
        if (index < m_elements.size()) {
            m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return true;
    }
    bool Clear() override
    {
        m_elements.clear();
        return true;
    }
    bool Sort() override { return false; }
    int Size() const override { return static_cast<int>(m_elements.size()); }
    bool IsRandomAccess() const override { return true; }

private:
    // Iterators hold a mutable array pointer; a const list hands them out only inside
    // read-only handles.
    std::vector<T>* Array() const { return const_cast<std::vector<T>*>(&m_elements); }
    TVgVectorListIter<T>* Forward(std::size_t index) const
    {
        return new TVgVectorListIter<T>(Array(), index);
    }
    TVgVectorListReverseIter<T>* Reverse(std::size_t base) const
    {
        return new TVgVectorListReverseIter<T>(Array(), base);
    }

    // The index of a forward iterator of this list that stands on an element or at the
    // end; false for any other iterator.
    bool IndexOf(const TConstIterator& position, std::size_t& index) const
    {
        const auto* iter = dynamic_cast<const TVgVectorListIter<T>*>(position.GetData());
        if (iter == nullptr || iter->array != &m_elements || iter->index > m_elements.size()) {
            return false;
        }
        index = iter->index;
        return true;
    }

    std::vector<T> m_elements;
};

// Forward iterator: the array and the index of the element it stands on (size at the end).
template <class T>
class TVgVectorListIter : public Velt::TVgList<T>::TIteratorData {
public:
    using TIteratorData = typename Velt::TVgList<T>::TIteratorData;

    TVgVectorListIter(std::vector<T>* array_, std::size_t index_) : array(array_), index(index_) {}

    TIteratorData* Clone() const override { return new TVgVectorListIter(*this); }
    const T& Get() const override { return (*array)[index]; }
    T& Get() override { return (*array)[index]; }
    void Next() override { ++index; }
    void Prev() override { --index; }
    bool Equals(const TIteratorData& other) const override
    {
        const auto* same = dynamic_cast<const TVgVectorListIter*>(&other);
        return same != nullptr && same->array == array && same->index == index;
    }

    std::vector<T>* array;
    std::size_t index;
};

// Reverse iterator: designates the element before its base index.
template <class T>
class TVgVectorListReverseIter : public Velt::TVgList<T>::TIteratorData {
public:
    using TIteratorData = typename Velt::TVgList<T>::TIteratorData;

    TVgVectorListReverseIter(std::vector<T>* array_, std::size_t base_) : array(array_), base(base_) {}

    TIteratorData* Clone() const override { return new TVgVectorListReverseIter(*this); }
    const T& Get() const override { return (*array)[base - 1]; }
    T& Get() override { return (*array)[base - 1]; }
    void Next() override { --base; }
    void Prev() override { ++base; }
    bool Equals(const TIteratorData& other) const override
    {
        const auto* same = dynamic_cast<const TVgVectorListReverseIter*>(&other);
        return same != nullptr && same->array == array && same->base == base;
    }

    std::vector<T>* array;
    std::size_t base;
};
