// The collections: array insertion, removal and sizing by the original's
// rules, range errors that throw instead of corrupting, elements that may
// alias the array, lists by POSITION, and maps in the original's order.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "afxcoll.h"
#include "afxtempl.h"

namespace {

std::vector<DWORD> contents(const CDWordArray& a) {
    return std::vector<DWORD>(a.GetData(), a.GetData() + a.GetSize());
}

template <class Action>
bool throwsInvalidArg(Action action) {
    try {
        action();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

struct ArrayCase {
    const char* name;
    std::function<void(CDWordArray&)> change;
    std::vector<DWORD> expected;
};

TEST(CArrayChanges, InsertRemoveAndSizeAsTheOriginal) {
    CDWordArray two;
    two.Add(8);
    two.Add(9);
    const ArrayCase cases[] = {
        {"InsertAt inside", [](CDWordArray& a) { a.InsertAt(2, 9); }, {0, 1, 9, 2, 3, 4}},
        {"InsertAt a count at the head", [](CDWordArray& a) { a.InsertAt(0, 7, 2); }, {7, 7, 0, 1, 2, 3, 4}},
        {"InsertAt past the end fills zeros", [](CDWordArray& a) { a.InsertAt(7, 5); }, {0, 1, 2, 3, 4, 0, 0, 5}},
        {"InsertAt an array", [&](CDWordArray& a) { a.InsertAt(1, &two); }, {0, 8, 9, 1, 2, 3, 4}},
        {"InsertAt the array itself", [](CDWordArray& a) { a.InsertAt(4, &a); }, {0, 1, 2, 3, 0, 1, 2, 3, 4, 4}},
        {"InsertAt a count of 0", [](CDWordArray& a) { a.InsertAt(1, 6, 0); }, {0, 1, 2, 3, 4}},
        {"RemoveAt one", [](CDWordArray& a) { a.RemoveAt(1); }, {0, 2, 3, 4}},
        {"RemoveAt a count", [](CDWordArray& a) { a.RemoveAt(1, 3); }, {0, 4}},
        {"RemoveAt all", [](CDWordArray& a) { a.RemoveAt(0, 5); }, {}},
        {"SetSize smaller", [](CDWordArray& a) { a.SetSize(3); }, {0, 1, 2}},
        {"SetSize larger with zeros", [](CDWordArray& a) { a.SetSize(7, 32); }, {0, 1, 2, 3, 4, 0, 0}},
        {"SetSize 0", [](CDWordArray& a) { a.SetSize(0); }, {}},
        {"SetAtGrow", [](CDWordArray& a) { a.SetAtGrow(6, 9); }, {0, 1, 2, 3, 4, 0, 9}},
        {"Append", [&](CDWordArray& a) { EXPECT_EQ(a.Append(two), 5); }, {0, 1, 2, 3, 4, 8, 9}},
        {"Append itself", [](CDWordArray& a) { a.Append(a); }, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4}},
        {"Copy", [&](CDWordArray& a) { a.Copy(two); }, {8, 9}},
        {"ElementAt", [](CDWordArray& a) { a.ElementAt(4) = 40; a[0] = 10; }, {10, 1, 2, 3, 40}},
    };
    for (const auto& c : cases) {
        CDWordArray a;
        for (DWORD i = 0; i < 5; ++i) a.Add(i);
        c.change(a);
        EXPECT_EQ(contents(a), c.expected) << c.name;
        EXPECT_EQ(a.GetUpperBound(), a.GetSize() - 1) << c.name;
    }
}

TEST(CArrayChanges, OutOfRangeThrowsAndChangesNothing) {
    const std::pair<const char*, std::function<void(CDWordArray&)>> cases[] = {
        {"GetAt past the end", [](CDWordArray& a) { (void)a.GetAt(5); }},
        {"operator[] before the start", [](CDWordArray& a) { (void)a[-1]; }},
        {"SetAt past the end", [](CDWordArray& a) { a.SetAt(5, 1); }},
        {"RemoveAt past the end", [](CDWordArray& a) { a.RemoveAt(3, 3); }},
        {"RemoveAt a negative count", [](CDWordArray& a) { a.RemoveAt(1, -1); }},
        {"InsertAt a negative index", [](CDWordArray& a) { a.InsertAt(-1, 1); }},
        {"SetSize negative", [](CDWordArray& a) { a.SetSize(-1); }},
        {"SetAtGrow negative", [](CDWordArray& a) { a.SetAtGrow(-1, 1); }},
    };
    for (const auto& [name, change] : cases) {
        CDWordArray a;
        for (DWORD i = 0; i < 5; ++i) a.Add(i);
        EXPECT_TRUE(throwsInvalidArg([&] { change(a); })) << name;
        EXPECT_EQ(contents(a), (std::vector<DWORD>{0, 1, 2, 3, 4})) << name;
    }
}

TEST(CArrayChanges, AddsAnElementOfItsOwnWhileGrowing) {
    // Long strings live on the heap, so a reference into the old storage
    // would read freed memory once the array moves.
    const std::string longText(100, 'x');
    CStringArray a;
    a.Add(longText.c_str());
    a.FreeExtra();
    for (int i = 0; i < 6; ++i) a.Add(a[0]);
    a.InsertAt(1, a[0], 3);
    a.SetAtGrow(20, a[0]);
    ASSERT_EQ(a.GetSize(), 21);
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        if (i >= 10 && i < 20) EXPECT_TRUE(a[i].IsEmpty()) << i;
        else EXPECT_STREQ(a[i], longText.c_str()) << i;
    }
}

TEST(CArrayChanges, HoldsClassesByValue) {
    struct Record {
        CString name;
        int number;
        bool operator==(const Record&) const = default;
    };
    CArray<Record, Record&> records;
    Record r{"照明", 3};
    records.Add(r);
    records.SetSize(3);
    EXPECT_EQ(records[0], r);
    EXPECT_EQ(records[2], (Record{"", 0}));
    CArray<Record, Record&> copy;
    copy.Copy(records);
    records[0].name = "x";
    EXPECT_EQ(copy[0].name, "照明");
    EXPECT_EQ(copy.GetData()[0].number, 3);
}

// Records that hold arrays, as the plan's boxes hold circuits: an array of
// them that grows two at a time moves its records to the new room, so that
// each inner element is copied once, when it is added, however large the
// outer array grows.
TEST(CArrayChanges, GrowsWithoutCopyingTheArraysItHolds) {
    static int copies = 0;
    struct Counted {
        Counted() = default;
        Counted(const Counted&) { ++copies; }
        Counted& operator=(const Counted&) {
            ++copies;
            return *this;
        }
    };
    struct Holder {
        CArray<Counted> items;
        Holder() = default;
        Holder(const Holder& other) { items.Copy(other.items); }
        Holder& operator=(const Holder& other) {
            items.Copy(other.items);
            return *this;
        }
        Holder(Holder&&) noexcept = default;
        Holder& operator=(Holder&&) noexcept = default;
    };
    CArray<Holder> holders;
    holders.SetSize(0, 2);
    Holder one;
    one.items.Add(Counted());
    copies = 0;
    for (int i = 0; i < 500; ++i) holders.Add(one);
    EXPECT_EQ(copies, 500);
    CArray<Holder> moved(std::move(holders));
    EXPECT_EQ(moved.GetSize(), 500);
    EXPECT_EQ(copies, 500);
}

// An array grown one element at a time with a step of two, as the plan's
// and the drawing's arrays are: the room grows by half the size, so that
// each element moves a bounded number of times however many there are;
// records whose move is not declared noexcept still move, and one handed
// over whole (Add(std::move(...))) is never copied.
TEST(CArrayChanges, GrowingByASmallStepMovesEachElementABoundedNumberOfTimes) {
    static long copies = 0;
    static long moves = 0;
    struct Record {
        CString name;
        Record() = default;
        Record(const Record& other) : name(other.name) { ++copies; }
        Record& operator=(const Record& other) {
            name = other.name;
            ++copies;
            return *this;
        }
        Record(Record&& other) : name(std::move(other.name)) { ++moves; }   // not noexcept
        Record& operator=(Record&& other) {
            name = std::move(other.name);
            ++moves;
            return *this;
        }
    };
    const int count = 20000;
    CArray<Record, const Record&> records;
    records.SetSize(0, 2);
    copies = moves = 0;
    for (int i = 0; i < count; ++i) {
        Record record;
        record.name.Format("AL%d", i);
        records.Add(std::move(record));
    }
    EXPECT_EQ(copies, 0);
    EXPECT_LT(moves, 4L * count);
    ASSERT_EQ(records.GetSize(), count);
    EXPECT_STREQ(records[count - 1].name, "AL19999");

    // An element added by reference is copied once; the array's own
    // element added to it (it moves as the array grows) comes out whole.
    copies = 0;
    records.Add(records[0]);
    EXPECT_EQ(copies, 1);
    EXPECT_STREQ(records[count].name, "AL0");
    CStringArray names;
    names.Add("WL1");
    CStringArray taken(std::move(names));
    ASSERT_EQ(taken.GetSize(), 1);
    EXPECT_STREQ(taken[0], "WL1");
}

std::vector<std::string> items(const CStringList& list) {
    std::vector<std::string> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos).GetString());
    return out;
}

TEST(CListChanges, WorkByPosition) {
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    list.AddTail(CString("d"));
    POSITION d = list.Find("d");
    ASSERT_NE(d, nullptr);
    list.InsertBefore(d, "c");
    list.InsertBefore(nullptr, "head");
    list.InsertAfter(nullptr, "tail");
    EXPECT_EQ(items(list), (std::vector<std::string>{"head", "a", "b", "c", "d", "tail"}));
    EXPECT_EQ(list.GetCount(), 6);

    EXPECT_EQ(list.GetAt(list.FindIndex(2)), "b");
    EXPECT_EQ(list.FindIndex(6), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.Find("b", list.Find("b")), nullptr) << "the search starts after the position";
    EXPECT_EQ(list.Find("nothing"), nullptr);

    list.RemoveAt(list.Find("c"));
    EXPECT_EQ(list.RemoveHead(), "head");
    EXPECT_EQ(list.RemoveTail(), "tail");
    EXPECT_EQ(items(list), (std::vector<std::string>{"a", "b", "d"}));

    std::vector<std::string> backwards;
    for (POSITION pos = list.GetTailPosition(); pos;) backwards.push_back(list.GetPrev(pos).GetString());
    EXPECT_EQ(backwards, (std::vector<std::string>{"d", "b", "a"}));

    list.AddTail(&list);
    EXPECT_EQ(items(list), (std::vector<std::string>{"a", "b", "d", "a", "b", "d"}));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(throwsInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(throwsInvalidArg([&] { list.RemoveTail(); }));
}

TEST(CMapChanges, LookUpReplaceRemoveAndVisitInTheOriginalOrder) {
    CMapStringToString map;
    map.SetAt("a", "1");
    map.SetAt("q", "2");
    map["数"] = "3";
    map.SetAt("a", "one");
    EXPECT_EQ(map.GetCount(), 3);
    CString value;
    EXPECT_TRUE(map.Lookup("a", value));
    EXPECT_EQ(value, "one");
    EXPECT_FALSE(map.Lookup("A", value));

    // The original's chains: "q" (hash 113) in chain 11 comes before "a"
    // (97) in chain 12, however they were added.
    std::vector<std::string> order;
    POSITION pos = map.GetStartPosition();
    while (pos) {
        CString key;
        map.GetNextAssoc(pos, key, value);
        order.push_back(key.GetString());
    }
    ASSERT_EQ(order.size(), 3u);
    EXPECT_LT(std::find(order.begin(), order.end(), "q"), std::find(order.begin(), order.end(), "a"));

    EXPECT_TRUE(map.RemoveKey("q"));
    EXPECT_FALSE(map.RemoveKey("q"));
    EXPECT_EQ(map.GetCount(), 2);

    CMap<int, int, CString, const CString&> numbers;
    numbers.InitHashTable(7);
    for (int i = -20; i < 20; ++i) numbers[i] = CString('x', i + 21);
    std::set<int> seen;
    for (POSITION p = numbers.GetStartPosition(); p;) {
        int key;
        numbers.GetNextAssoc(p, key, value);
        EXPECT_EQ(value.GetLength(), key + 21);
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_TRUE(throwsInvalidArg([&] { numbers.InitHashTable(31); })) << "only an empty map takes a new size";
}

}  // namespace
