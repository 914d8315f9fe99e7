/*
 * Holds a linked list and an array-backed list to the same contract, then checks where they
 * differ. The shared tests are instantiated once for each form and work mostly through the
 * abstract interface, copying the contents out by iterator to compare them with plain vectors. The
 * later tests cover front operations, sorting and iterator lifetime: the linked form supports the
 * first two, while the array form refuses them and leaves its contents alone.
 */
#include "core/foundation/TVgLinkList.h"
#include "core/foundation/TVgVectorList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using Velt::TVgLinkList;
using Velt::TVgList;

namespace {

template <class T>
std::vector<T> Forward(const TVgList<T>& list)
{
    std::vector<T> out;
    for (auto it = list.Begin(); it != list.End(); ++it) {
        out.push_back(*it);
    }
    return out;
}

// Walks with the reverse iterators instead of reversing a forward copy, so a broken backward link
// shows up.
template <class T>
std::vector<T> Backward(const TVgList<T>& list)
{
    std::vector<T> out;
    for (auto it = list.RBegin(); it != list.REnd(); ++it) {
        out.push_back(*it);
    }
    return out;
}

// A failed ASSERT_TRUE leaves only this helper; the calling test carries on with a partly filled
// list.
template <class T>
void Fill(TVgList<T>& list, const std::vector<T>& values)
{
    for (const T& value : values) {
        ASSERT_TRUE(list.PushBack(value));
    }
}

// An element that sorts by key only, so that the tag shows whether equal keys kept their order.
struct Keyed {
    int key;
    int tag;
    bool operator<(const Keyed& other) const { return key < other.key; }
    bool operator==(const Keyed& other) const { return key == other.key && tag == other.tag; }
};

} // namespace

// Behaviour shared by both list forms, exercised through the abstract interface.
template <class List>
class TVgListCommon : public ::testing::Test {
protected:
    // Kept under its own type for the tests that copy or assign whole lists; the reference below
    // sends the other calls through the interface.
    List concrete;
    TVgList<int>& list = concrete;
};

using ListForms = ::testing::Types<TVgLinkList<int>, TVgVectorList<int>>;
TYPED_TEST_SUITE(TVgListCommon, ListForms);

TYPED_TEST(TVgListCommon, EmptyListHasBeginAtEnd)
{
    EXPECT_TRUE(this->list.IsEmpty());
    EXPECT_EQ(0, this->list.Size());
    EXPECT_TRUE(this->list.Begin() == this->list.End());
    EXPECT_TRUE(this->list.RBegin() == this->list.REnd());
    // Removing from an empty list counts as success and changes nothing, and so does erasing at
    // the end position.
    EXPECT_TRUE(this->list.PopBack());
    EXPECT_TRUE(this->list.Erase(this->list.End()));
    EXPECT_EQ(0, this->list.Size());
}

TYPED_TEST(TVgListCommon, WalksBothWays)
{
    Fill(this->list, {1, 2, 3, 4});
    EXPECT_FALSE(this->list.IsEmpty());
    EXPECT_EQ(4, this->list.Size());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Forward(this->list));
    EXPECT_EQ((std::vector<int>{4, 3, 2, 1}), Backward(this->list));
    EXPECT_EQ(1, this->list.Front());
    EXPECT_EQ(4, this->list.Back());

    auto fromEnd = this->list.End();
    --fromEnd;
    EXPECT_EQ(4, *fromEnd);
    auto reverse = this->list.RBegin();
    ++reverse;
    EXPECT_EQ(3, *reverse);
    --reverse; // back towards the back of the list
    EXPECT_EQ(4, *reverse);
    // One step back from the reverse end lands on the front element, mirroring how End steps back
    // to the last one.
    auto beforeFront = this->list.REnd();
    --beforeFront;
    EXPECT_EQ(1, *beforeFront);
}

TYPED_TEST(TVgListCommon, IteratorHandlesCopyTheirPosition)
{
    Fill(this->list, {1, 2, 3});
    auto first = this->list.Begin();
    auto copy = first;
    // Moving the copy must leave the original where it was; handles that shared one position would
    // both read 2.
    ++copy;
    EXPECT_EQ(1, *first);
    EXPECT_EQ(2, *copy);
    first = copy;
    ++copy;
    EXPECT_EQ(2, *first);
    EXPECT_EQ(3, *copy);
    EXPECT_TRUE(first != copy);

    typename TVgList<int>::TConstIterator readOnly = first;
    EXPECT_TRUE(readOnly == first);
    // A forward and a reverse iterator never compare equal, even over the same element.
    EXPECT_FALSE(this->list.Begin() == this->list.REnd());

    // A default-made iterator belongs to no list: it equals another such iterator but none that
    // has a position.
    typename TVgList<int>::TIterator empty;
    EXPECT_TRUE(empty == typename TVgList<int>::TIterator());
    EXPECT_FALSE(empty == first);
}

TYPED_TEST(TVgListCommon, WritesThroughMutableIteratorsAndFrontBack)
{
    Fill(this->list, {1, 2, 3});
    *this->list.Begin() = 10;
    *this->list.RBegin() = 30;
    // The iterators wrote 10 and 30 just before, so adding one at each end gives 11 and 31.
    this->list.Back() += 1;
    this->list.Front() += 1;
    EXPECT_EQ((std::vector<int>{11, 2, 31}), Forward(this->list));
}

TYPED_TEST(TVgListCommon, InsertGoesBeforeThePosition)
{
    Fill(this->list, {2, 4});
    EXPECT_TRUE(this->list.Insert(this->list.Begin(), 1));
    EXPECT_TRUE(this->list.Insert(this->list.End(), 5));
    // The list is now 1, 2, 4, 5, so two steps back from the end reach the 4.
    auto four = this->list.End();
    --four;
    --four;
    EXPECT_TRUE(this->list.Insert(four, 3));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), Forward(this->list));
}

TYPED_TEST(TVgListCommon, RefusesIteratorsItDidNotHandOutForward)
{
    Fill(this->list, {1, 2});
    TypeParam other;
    Fill<int>(other, {7});
    // Both lists have the same type, so the refusal has to rest on which list the iterator came
    // from.
    EXPECT_FALSE(this->list.Insert(other.Begin(), 9));
    EXPECT_FALSE(this->list.Erase(other.Begin()));
    // A reverse iterator is refused even though it comes from this very list.
    EXPECT_FALSE(this->list.Erase(this->list.RBegin()));
    EXPECT_FALSE(this->list.Insert(typename TVgList<int>::TIterator(), 9));
    // A refused call must leave both lists as they were.
    EXPECT_EQ((std::vector<int>{1, 2}), Forward(this->list));
    EXPECT_EQ((std::vector<int>{7}), Forward<int>(other));
}

TYPED_TEST(TVgListCommon, EraseAtEndDoesNothing)
{
    Fill(this->list, {1, 2});
    EXPECT_TRUE(this->list.Erase(this->list.End()));
    EXPECT_EQ((std::vector<int>{1, 2}), Forward(this->list));
}

TYPED_TEST(TVgListCommon, PopBackAndClear)
{
    Fill(this->list, {1, 2, 3});
    EXPECT_TRUE(this->list.PopBack());
    EXPECT_EQ((std::vector<int>{1, 2}), Forward(this->list));
    EXPECT_TRUE(this->list.Clear());
    EXPECT_TRUE(this->list.IsEmpty());
    EXPECT_TRUE(this->list.Begin() == this->list.End());
    // A cleared list must still accept new elements.
    EXPECT_TRUE(this->list.PushBack(5));
    EXPECT_EQ((std::vector<int>{5}), Forward(this->list));
}

TYPED_TEST(TVgListCommon, AppendCopiesTheOtherListInOrder)
{
    Fill(this->list, {1});
    TVgLinkList<int> linked;
    TVgVectorList<int> vector;
    Fill<int>(linked, {2, 3});
    Fill<int>(vector, {4, 5});

    // One source of each form, so appending cannot depend on the source having the same layout as
    // the target.
    EXPECT_TRUE(this->list.Append(linked));
    EXPECT_TRUE(this->list.Append(vector));
    EXPECT_TRUE(this->list.Append(TVgLinkList<int>()));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), Forward(this->list));
    EXPECT_EQ((std::vector<int>{2, 3}), Forward<int>(linked));
}

TYPED_TEST(TVgListCommon, AppendToItselfCopiesTheElementsOnce)
{
    // With nothing to copy, self-append succeeds and the list stays empty.
    EXPECT_TRUE(this->list.Append(this->list));
    EXPECT_TRUE(this->list.IsEmpty());

    Fill(this->list, {1, 2, 3});
    // The copy has to stop after the three original elements; walking until the current end would
    // chase its own additions forever.
    EXPECT_TRUE(this->list.Append(this->list));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 1, 2, 3}), Forward(this->list));
}

TYPED_TEST(TVgListCommon, CopiesAreIndependent)
{
    Fill(this->list, {1, 2});
    TypeParam copy(this->concrete);
    copy.PushBack(3);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Forward<int>(copy));
    EXPECT_EQ((std::vector<int>{1, 2}), Forward(this->list));

    // Assignment replaces the old contents, so the 3 pushed onto the copy disappears.
    copy = this->concrete;
    EXPECT_EQ((std::vector<int>{1, 2}), Forward<int>(copy));
    const TypeParam& self = copy;
    // Self-assignment through a reference: clearing the target before reading the source would
    // lose the elements.
    copy = self;
    EXPECT_EQ((std::vector<int>{1, 2}), Forward<int>(copy));
}

// Self-append with elements that own heap memory, enough of them for the array to grow
// while it copies its own elements: the sanitizer build catches any stale reference.
template <class List>
class TVgListOwning : public ::testing::Test {};
using OwningForms = ::testing::Types<TVgLinkList<std::string>, TVgVectorList<std::string>>;
TYPED_TEST_SUITE(TVgListOwning, OwningForms);

TYPED_TEST(TVgListOwning, AppendToItselfSurvivesGrowth)
{
    TypeParam list;
    std::vector<std::string> expected;
    for (int i = 0; i < 33; ++i) {
        expected.push_back("element number " + std::to_string(i) + " long enough to live on the heap");
        list.PushBack(expected.back());
    }
    // A separate copy is needed because a vector must not insert a range of its own elements into
    // itself.
    const std::vector<std::string> original = expected;
    expected.insert(expected.end(), original.begin(), original.end());
    EXPECT_TRUE(list.Append(list));
    EXPECT_EQ(expected, Forward<std::string>(list));
}

TYPED_TEST(TVgListOwning, ClearingSharedPointersDropsTheListsReferences)
{
    using SharedList = std::conditional_t<std::is_same_v<TypeParam, TVgLinkList<std::string>>,
        TVgLinkList<std::shared_ptr<int>>, TVgVectorList<std::shared_ptr<int>>>;
    auto object = std::make_shared<int>(5);
    {
        SharedList list;
        list.PushBack(object);
        list.PushBack(object);
        // One reference is the local variable, the other two are the list's copies.
        EXPECT_EQ(3, object.use_count());
        list.PopBack();
        EXPECT_EQ(2, object.use_count());
        list.Clear();
        EXPECT_EQ(1, object.use_count());
        // Leaves an element in place so that the list's destructor, not Clear, has to release it.
        list.PushBack(object);
    }
    EXPECT_EQ(1, object.use_count());

    // With raw pointers the list only forgets them. The target is a local variable, so deleting it
    // would be an error.
    int window = 7;
    TVgLinkList<int*> pointers;
    pointers.PushBack(&window);
    pointers.Clear();
    EXPECT_EQ(7, window);
}

TEST(TVgLinkList, PushAndPopAtTheFront)
{
    TVgLinkList<int> list;
    EXPECT_FALSE(list.IsRandomAccess());
    EXPECT_TRUE(list.PushFront(2));
    EXPECT_TRUE(list.PushFront(1));
    list.PushBack(3);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Forward<int>(list));
    EXPECT_TRUE(list.PopFront());
    EXPECT_EQ((std::vector<int>{2, 3}), Forward<int>(list));
    list.Clear();
    // On an empty linked list PopFront succeeds and does nothing, unlike the array form, which
    // returns false.
    EXPECT_TRUE(list.PopFront());
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TVgLinkList, EraseKeepsIteratorsAtOtherElements)
{
    TVgLinkList<int> list;
    Fill<int>(list, {1, 2, 3, 4, 5, 6});
    auto last = list.RBegin();

    // Step past an element before erasing it: only iterators at that element go stale.
    for (auto it = list.Begin(); it != list.End();) {
        auto current = it;
        ++it;
        if (*current % 2 == 0) {
            EXPECT_TRUE(list.Erase(current));
        }
    }
    EXPECT_EQ((std::vector<int>{1, 3, 5}), Forward<int>(list));
    EXPECT_EQ((std::vector<int>{5, 3, 1}), Backward<int>(list));
    EXPECT_EQ(3, list.Size());
    // The reverse iterator's base is the end sentinel, so it still reads the new last element.
    EXPECT_EQ(5, *last);
}

TEST(TVgLinkList, SortIsStableAndAscending)
{
    TVgLinkList<Keyed> list;
    Fill<Keyed>(list, {{2, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}, {2, 5}});
    EXPECT_TRUE(list.Sort());
    EXPECT_EQ((std::vector<Keyed>{{0, 3}, {1, 1}, {1, 4}, {2, 0}, {2, 2}, {2, 5}}), Forward<Keyed>(list));
    // The backward walk must mirror the forward one; a sort that repaired only the forward links
    // would fail here.
    std::vector<Keyed> backward = Forward<Keyed>(list);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, Backward<Keyed>(list));
}

TEST(TVgLinkList, SortMatchesAStableSortForEveryLength)
{
    // A fixed start value makes the keys the same on each run, and unsigned arithmetic wraps
    // without undefined behaviour.
    unsigned seed = 12345;
    // Covers the empty and one-element lists as well as even, odd and power-of-two lengths, where
    // a merge could mishandle a leftover piece.
    for (int length = 0; length <= 40; ++length) {
        std::vector<Keyed> values;
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            // With only five possible keys, lists of six or more must contain duplicates; the tag
            // records the original position and so exposes a lost order.
            values.push_back({static_cast<int>((seed >> 16) % 5), i});
        }
        TVgLinkList<Keyed> list;
        Fill(list, values);
        list.Sort();
        std::stable_sort(values.begin(), values.end());
        EXPECT_EQ(values, Forward<Keyed>(list)) << "length " << length;
        EXPECT_EQ(length, list.Size());
        // An empty list has no last element to read. For the others this checks that the tail was
        // updated too.
        if (length > 0) {
            EXPECT_TRUE(list.Back() == values.back());
        }
    }
}

TEST(TVgLinkList, SortKeepsIteratorsOnTheirElements)
{
    TVgLinkList<int> list;
    Fill<int>(list, {3, 1, 2});
    auto three = list.Begin();
    list.Sort();
    // The iterator follows its element from the first place to the last, so one step further
    // reaches the end.
    EXPECT_EQ(3, *three);
    ++three;
    EXPECT_TRUE(three == list.End());
}

TEST(TVgLinkList, SharedPointersSortByOwnershipRecord)
{
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    // Shares ownership with a, so neither orders before the other and a stable sort must keep the
    // two in their original order.
    std::shared_ptr<int> aliasOfA(a, a.get());
    TVgLinkList<std::shared_ptr<int>> list;
    Fill<std::shared_ptr<int>>(list, {a, b, aliasOfA, b});
    list.Sort();
    // Whether a or b comes first is not fixed, so the expected order is computed with the same
    // ownership comparison instead of being written out.
    std::vector<std::shared_ptr<int>> expected = {a, b, aliasOfA, b};
    std::stable_sort(
        expected.begin(), expected.end(), [](const auto& x, const auto& y) { return x.owner_before(y); });
    EXPECT_EQ(expected, Forward<std::shared_ptr<int>>(list));
}

TEST(TVgVectorList, RefusesFrontOperationsAndSortLeavingTheListUnchanged)
{
    TVgVectorList<Keyed> list;
    EXPECT_TRUE(list.IsRandomAccess());
    Fill<Keyed>(list, {{2, 0}, {1, 1}, {0, 2}});
    const std::vector<Keyed> before = Forward<Keyed>(list);

    EXPECT_FALSE(list.PushFront({9, 9}));
    EXPECT_FALSE(list.PopFront());
    EXPECT_FALSE(list.Sort());
    EXPECT_EQ(before, Forward<Keyed>(list));

    TVgVectorList<Keyed> empty;
    EXPECT_FALSE(empty.PopFront());
    EXPECT_FALSE(empty.PushFront({1, 1}));
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(TVgVectorList, AppendStopsWhereTheTargetRefuses)
{
    // A list that takes two elements and then refuses more.
    struct Limited : TVgLinkList<int> {
        // The size test comes first, so a third element is refused without reaching the base
        // class.
        bool PushBack(const int& value) override { return Size() < 2 && TVgLinkList<int>::PushBack(value); }
    } limited;
    TVgVectorList<int> source;
    Fill<int>(source, {1, 2, 3, 4});
    // Append reports the refusal, and the two elements already copied stay in the target.
    EXPECT_FALSE(limited.Append(source));
    EXPECT_EQ((std::vector<int>{1, 2}), Forward<int>(limited));
}

TEST(TVgVectorList, EraseLeavesTheIteratorOnTheFollowingElement)
{
    TVgVectorList<int> list;
    Fill<int>(list, {1, 2, 3, 4, 5, 6});
    for (auto it = list.Begin(); it != list.End();) {
        if (*it % 2 == 0) {
            // Erase leaves the iterator on the next element, so this branch must not advance it:
            // after 2 goes it already reads 3, and after 6 it equals the end.
            EXPECT_TRUE(list.Erase(it));
        } else {
            ++it;
        }
    }
    EXPECT_EQ((std::vector<int>{1, 3, 5}), Forward<int>(list));
}

TEST(TVgVectorList, IteratorsSurviveTheArrayGrowing)
{
    TVgVectorList<int> list;
    list.PushBack(1);
    // Taken while the list holds one element. It must still read and step correctly after 99 more,
    // so it cannot rely on a pointer into storage that growth replaces.
    auto first = list.Begin();
    for (int i = 2; i <= 100; ++i) {
        list.PushBack(i);
    }
    EXPECT_EQ(1, *first);
    ++first;
    EXPECT_EQ(2, *first);
}
