#pragma once

#include <functional>
#include <memory>

namespace Velt {

// The less-than by which a list sorts its elements. Element types that sort by a key of
// their own (sprites by layer) specialise it. Shared pointers compare their ownership
// records, so that two pointers to one object are equivalent.
template <class T>
struct TVgListLess {
    bool operator()(const T& a, const T& b) const { return std::less<T>()(a, b); }
};

template <class U>
struct TVgListLess<std::shared_ptr<U>> {
    bool operator()(const std::shared_ptr<U>& a, const std::shared_ptr<U>& b) const
    {
        return a.owner_before(b);
    }
};

// The engine's list abstraction: code holds a list of T without knowing whether it is
// linked (TVgLinkList) or contiguous (TVgVectorList). The list stores copies of its
// elements and destroys them when they are removed.
//
// Iteration goes through heap iterator objects (TIteratorData) wrapped in value-type
// handles; every Begin, End, RBegin and REnd call and every handle copy allocates one.
template <class T>
class TVgList {
public:
    // The state behind an iterator handle. A reverse iterator keeps a base position and
    // designates the element before it; its Next moves towards the front.
    class TIteratorData {
    public:
        virtual TIteratorData* Clone() const = 0;
        virtual ~TIteratorData() = default;
        virtual const T& Get() const = 0;
        virtual T& Get() = 0;
        virtual void Next() = 0;
        virtual void Prev() = 0;
        // Same kind of iterator over the same list at the same position.
        virtual bool Equals(const TIteratorData& other) const = 0;

    protected:
        TIteratorData() = default;
        TIteratorData(const TIteratorData&) = default;
        TIteratorData& operator=(const TIteratorData&) = default;
    };

    // Read-only iterator handle. It owns its TIteratorData (null allowed): copying clones
    // it, assigning replaces it, destroying deletes it.
    class TConstIterator {
    public:
        TConstIterator() = default;
        explicit TConstIterator(TIteratorData* owned) : m_data(owned) {}
        TConstIterator(const TConstIterator& other) : m_data(CloneOf(other)) {}
        TConstIterator(TConstIterator&& other) noexcept : m_data(other.m_data) { other.m_data = nullptr; }
        TConstIterator& operator=(const TConstIterator& other)
        {
            if (this != &other) {
                Reset(CloneOf(other));
            }
            return *this;
        }
        TConstIterator& operator=(TConstIterator&& other) noexcept
        {
            if (this != &other) {
                Reset(other.m_data);
                other.m_data = nullptr;
            }
            return *this;
        }
        ~TConstIterator() { delete m_data; }

        const T& operator*() const { return static_cast<const TIteratorData*>(m_data)->Get(); }
        const T* operator->() const { return &**this; }
        TConstIterator& operator++()
        {
            m_data->Next();
            return *this;
        }
        TConstIterator& operator--()
        {
            m_data->Prev();
            return *this;
        }

        bool operator==(const TConstIterator& other) const
        {
            if (m_data == nullptr || other.m_data == nullptr) {
                return m_data == other.m_data;
            }
            return m_data->Equals(*other.m_data);
        }
        bool operator!=(const TConstIterator& other) const { return !(*this == other); }

        TIteratorData* GetData() const { return m_data; }

    protected:
        static TIteratorData* CloneOf(const TConstIterator& other)
        {
            return other.m_data ? other.m_data->Clone() : nullptr;
        }
        void Reset(TIteratorData* owned)
        {
            delete m_data;
            m_data = owned;
        }

        TIteratorData* m_data = nullptr;
    };

    // Iterator handle that gives write access to the elements.
    class TIterator : public TConstIterator {
    public:
        TIterator() = default;
        explicit TIterator(TIteratorData* owned) : TConstIterator(owned) {}

        T& operator*() const { return this->m_data->Get(); }
        T* operator->() const { return &**this; }
        TIterator& operator++()
        {
            this->m_data->Next();
            return *this;
        }
        TIterator& operator--()
        {
            this->m_data->Prev();
            return *this;
        }
    };

    virtual ~TVgList() = default;

    // Both require a non-empty list.
    virtual T& Front();
    virtual T& Back();

    virtual TConstIterator Begin() const = 0;
    virtual TIterator Begin() = 0;
    virtual TConstIterator End() const = 0;
    virtual TIterator End() = 0;
    virtual TConstIterator RBegin() const = 0;
    virtual TIterator RBegin() = 0;
    virtual TConstIterator REnd() const = 0;
    virtual TIterator REnd() = 0;

    // Inserts a copy before the position, a forward iterator of this list; false for any
    // other iterator.
    virtual bool Insert(const TConstIterator& position, const T& value) = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool PushBack(const T& value) = 0;
    virtual bool PushFront(const T& value) = 0;
    // On an empty list the pops do nothing and succeed.
    virtual bool PopBack() = 0;
    virtual bool PopFront() = 0;
    // Removes the element at the position, a forward iterator of this list; at the end
    // position nothing happens. False for any other iterator.
    virtual bool Erase(const TConstIterator& position) = 0;
    virtual bool Clear() = 0;
    // Stable ascending sort by TVgListLess<T>; false where the list form refuses it.
    virtual bool Sort() = 0;
    // Pushes a copy of every element of other at the back, in order; stops with false when
    // a push is refused. A list appended to itself gains one copy of the elements it held.
    virtual bool Append(const TVgList& other);
    virtual int Size() const = 0;
    virtual bool IsRandomAccess() const = 0;

protected:
    TVgList() = default;
    TVgList(const TVgList&) = default;
    TVgList& operator=(const TVgList&) = default;
};

template <class T>
T& TVgList<T>::Front()
{
    return *Begin();
}

template <class T>
T& TVgList<T>::Back()
{
    TIterator last = End();
    --last;
    return *last;
}

template <class T>
bool TVgList<T>::Append(const TVgList& other)
{
    // Counting the elements up front rather than walking to the end keeps an append to
    // the list itself from chasing the copies it pushes.
    int remaining = other.Size();
    for (TConstIterator it = other.Begin(); remaining > 0; ++it, --remaining) {
        if (!PushBack(*it)) {
            return false;
        }
    }
    return true;
}

} // namespace Velt
