/*
 * Stores each value in its own heap node, linked into a ring that one sentinel inside the list
 * object closes, so inserting and removing need no special case at either end. Positions are
 * handed out as iterator objects wrapped in the base class's handles; Insert and Erase turn a
 * handle back into a node and refuse one that is not a forward iterator of this very list. Sorting
 * opens the ring into a plain chain, merges it by next links alone, then closes it again.
 */
#pragma once

#include "core/foundation/TVgList.h"

namespace Velt {

template <class T>
class TVgLinkListIter;
template <class T>
class TVgLinkListReverseIter;

// TVgList over a doubly linked ring closed by a sentinel node. Iterators stay valid until
// their own element is removed; Sort relinks the nodes and keeps them valid too.
template <class T>
class TVgLinkList : public TVgList<T> {
public:
    using TIterator = typename TVgList<T>::TIterator;
    using TConstIterator = typename TVgList<T>::TConstIterator;

    TVgLinkList() = default;
    TVgLinkList(const TVgLinkList& other) : TVgList<T>() { this->Append(other); }
    TVgLinkList& operator=(const TVgLinkList& other)
    {
        // Without this test a self-assignment would clear the source before copying from it.
        if (this != &other) {
            Clear();
            this->Append(other);
        }
        return *this;
    }
    ~TVgLinkList() override { Clear(); }

    TConstIterator Begin() const override { return TConstIterator(Forward(m_sentinel.next)); }
    TIterator Begin() override { return TIterator(Forward(m_sentinel.next)); }
    TConstIterator End() const override { return TConstIterator(Forward(EndNode())); }
    TIterator End() override { return TIterator(Forward(EndNode())); }
    // A reverse iterator reads the element before its base, so the sentinel as base designates the
    // last element, and the first node as base means the walk is over.
    TConstIterator RBegin() const override { return TConstIterator(Reverse(EndNode())); }
    TIterator RBegin() override { return TIterator(Reverse(EndNode())); }
    TConstIterator REnd() const override { return TConstIterator(Reverse(m_sentinel.next)); }
    TIterator REnd() override { return TIterator(Reverse(m_sentinel.next)); }

    bool Insert(const TConstIterator& position, const T& value) override
    {
        TNode* at = NodeOf(position);
        if (at == nullptr) {
            return false;
        }
        // The node is built before any link changes, so a value whose copy throws leaves the ring
        // as it was. At the end position the sentinel is the target, which appends.
        LinkBefore(at, new TValueNode(value));
        return true;
    }
    bool IsEmpty() const override { return m_count == 0; }
    bool PushBack(const T& value) override
    {
        LinkBefore(&m_sentinel, new TValueNode(value));
        return true;
    }
    bool PushFront(const T& value) override
    {
        LinkBefore(m_sentinel.next, new TValueNode(value));
        return true;
    }
    // An empty list is left alone and still gives true, so the result does not tell whether an
    // element was removed.
    bool PopBack() override
    {
        if (m_count > 0) {
            Destroy(m_sentinel.prev);
        }
        return true;
    }
    bool PopFront() override
    {
        if (m_count > 0) {
            Destroy(m_sentinel.next);
        }
        return true;
    }
    bool Erase(const TConstIterator& position) override
    {
        TNode* at = NodeOf(position);
        if (at == nullptr) {
            return false;
        }
        // The end position is accepted but removes nothing: the sentinel is a member of the list,
        // not a heap node, and must never be deleted.
        if (at != &m_sentinel) {
            Destroy(at);
        }
        return true;
    }
    bool Clear() override
    {
        while (m_count > 0) {
            Destroy(m_sentinel.next);
        }
        return true;
    }
    bool Sort() override;
    int Size() const override { return m_count; }
    bool IsRandomAccess() const override { return false; }

private:
    friend class TVgLinkListIter<T>;
    friend class TVgLinkListReverseIter<T>;

    // A new node links to itself, so the sentinel of an empty list is its own neighbour and the
    // begin and end positions coincide.
    struct TNode {
        TNode* prev = this;
        TNode* next = this;
    };
    struct TValueNode : TNode {
        explicit TValueNode(const T& v) : value(v) {}
        T value;
    };

    // Valid only for nodes that carry a value; the sentinel is a bare TNode, so callers must not
    // pass the end position.
    static T& ValueOf(TNode* node) { return static_cast<TValueNode*>(node)->value; }

    // Iterators hold mutable node pointers; a const list hands them out only inside
    // read-only handles.
    TNode* EndNode() const { return const_cast<TNode*>(&m_sentinel); }
    TVgLinkListIter<T>* Forward(TNode* node) const { return new TVgLinkListIter<T>(this, node); }
    TVgLinkListReverseIter<T>* Reverse(TNode* base) const
    {
        return new TVgLinkListReverseIter<T>(this, base);
    }

    // The node of a forward iterator of this list, or null for any other iterator.
    TNode* NodeOf(const TConstIterator& position) const
    {
        const auto* iter = dynamic_cast<const TVgLinkListIter<T>*>(position.GetData());
        return (iter != nullptr && iter->list == this) ? iter->node : nullptr;
    }

    // The old predecessor is reached through at->prev, so that link is overwritten last.
    void LinkBefore(TNode* at, TNode* node)
    {
        node->prev = at->prev;
        node->next = at;
        at->prev->next = node;
        at->prev = node;
        ++m_count;
    }
    // Expects a value node still in the ring. The cast back to TValueNode matters: TNode has no
    // virtual destructor, so deleting through it would not destroy the value properly.
    void Destroy(TNode* node)
    {
        node->prev->next = node->next;
        node->next->prev = node->prev;
        --m_count;
        delete static_cast<TValueNode*>(node);
    }

    static TNode* SortChain(TNode* head, int length);
    static TNode* MergeChains(TNode* a, TNode* b);

    // The neighbouring nodes hold this member's address, so copying a list has to build new nodes
    // instead of copying the links.
    TNode m_sentinel;
    int m_count = 0;
};

// Forward iterator: the list it walks and the node it stands on (the sentinel at the end).
template <class T>
class TVgLinkListIter : public TVgList<T>::TIteratorData {
public:
    using TIteratorData = typename TVgList<T>::TIteratorData;
    using TNode = typename TVgLinkList<T>::TNode;

    TVgLinkListIter(const TVgLinkList<T>* list_, TNode* node_) : list(list_), node(node_) {}

    TIteratorData* Clone() const override { return new TVgLinkListIter(*this); }
    const T& Get() const override { return TVgLinkList<T>::ValueOf(node); }
    T& Get() override { return TVgLinkList<T>::ValueOf(node); }
    void Next() override { node = node->next; }
    void Prev() override { node = node->prev; }
    // Equal only for the same kind of iterator on the same list and node; a forward and a reverse
    // iterator never compare equal, even on one element.
    bool Equals(const TIteratorData& other) const override
    {
        const auto* same = dynamic_cast<const TVgLinkListIter*>(&other);
        return same != nullptr && same->list == list && same->node == node;
    }

    const TVgLinkList<T>* list;
    TNode* node;
};

// Reverse iterator: designates the element before its base node.
template <class T>
class TVgLinkListReverseIter : public TVgList<T>::TIteratorData {
public:
    using TIteratorData = typename TVgList<T>::TIteratorData;
    using TNode = typename TVgLinkList<T>::TNode;

    TVgLinkListReverseIter(const TVgLinkList<T>* list_, TNode* base_) : list(list_), base(base_) {}

    TIteratorData* Clone() const override { return new TVgLinkListReverseIter(*this); }
    const T& Get() const override { return TVgLinkList<T>::ValueOf(base->prev); }
    T& Get() override { return TVgLinkList<T>::ValueOf(base->prev); }
    // Moving the base towards the front advances the reverse walk; it ends when the base is the
    // first node, whose predecessor is the sentinel.
    void Next() override { base = base->prev; }
    void Prev() override { base = base->next; }
    bool Equals(const TIteratorData& other) const override
    {
        const auto* same = dynamic_cast<const TVgLinkListReverseIter*>(&other);
        return same != nullptr && same->list == list && same->base == base;
    }

    const TVgLinkList<T>* list;
    TNode* base;
};

template <class T>
bool TVgLinkList<T>::Sort()
{
    if (m_count < 2) {
        return true;
    }
    // Cuts the ring at its end, because SortChain and MergeChains recognise the end of a chain by
    // null.
    m_sentinel.prev->next = nullptr;
    TNode* head = SortChain(m_sentinel.next, m_count);

    // The merge maintained only the next links, so this pass rebuilds every prev link and then
    // closes the ring through the sentinel. Nodes are neither created nor freed, and the count
    // stands.
    TNode* prev = &m_sentinel;
    for (TNode* node = head; node != nullptr; node = node->next) {
        node->prev = prev;
        prev->next = node;
        prev = node;
    }
    prev->next = &m_sentinel;
    m_sentinel.prev = prev;
    return true;
}

// Merge sort of a null-terminated chain linked through next; returns the new head.
template <class T>
typename TVgLinkList<T>::TNode* TVgLinkList<T>::SortChain(TNode* head, int length)
{
    if (length < 2) {
        return head;
    }
    // For length 5 the left half gets 2 nodes and the right 3; the loop below steps once, to the
    // last node of the left half.
    const int leftLength = length / 2;
    TNode* leftTail = head;
    for (int i = 1; i < leftLength; ++i) {
        leftTail = leftTail->next;
    }
    TNode* right = leftTail->next;
    // Ends the left half with null; otherwise its merge would run on into the right half.
    leftTail->next = nullptr;
    return MergeChains(SortChain(head, leftLength), SortChain(right, length - leftLength));
}

// Joins two sorted, null-terminated chains, either of which may be null: 3 merged with 1, 2 takes
// 1 and 2 from the right chain, then appends the remaining 3.
template <class T>
typename TVgLinkList<T>::TNode* TVgLinkList<T>::MergeChains(TNode* a, TNode* b)
{
    const TVgListLess<T> less;
    // A temporary starting point on the stack, which spares a special case for the first node;
    // only its next link is returned.
    TNode head;
    TNode* tail = &head;
    while (a != nullptr && b != nullptr) {
        // The right chain wins only when strictly less, so equal elements keep their order.
        if (less(ValueOf(b), ValueOf(a))) {
            tail->next = b;
            b = b->next;
        } else {
            tail->next = a;
            a = a->next;
        }
        tail = tail->next;
    }
    // At most one chain has nodes left; they are already in order and end in null, so one link
    // attaches them all.
    tail->next = (a != nullptr) ? a : b;
    return head.next;
}

} // namespace Velt
