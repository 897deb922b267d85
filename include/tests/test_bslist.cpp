/*
 * Exercises the growable array template and its helper functions: growth, insertion, removal,
 * copying and re-initialisation. The tests read the item count, capacity and storage pointer
 * directly, so they fix the exact growth steps as well as the contents. Two local helpers build a
 * list by appending and turn its used part into a vector for comparison. The last test runs random
 * edits against a vector that serves as the model.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "vrndspbslist.h"

namespace {

struct KeyStruct {
    int Id;
    double Time;
};

// Copies just the first NumItems entries, so spare capacity never enters a comparison.
template <class T> std::vector<T> Contents(const VrnDspBsListClass<T> &L)
{
    return std::vector<T>(L.Items, L.Items + L.NumItems);
}

// Builds through Append, so up to five values leave the capacity at 5, which the growth tests rely
// on.
VrnDspBsListClass<int> ListOf(std::initializer_list<int> Values)
{
    VrnDspBsListClass<int> L;
    for (int v : Values)
        L.Append(v);
    return L;
}

} // namespace

TEST(VrnDspBsList, StartsWithRoomForFiveAndDoublesOnAppend)
{
    VrnDspBsListClass<double> L;
    EXPECT_EQ(L.NumItems, 0);
    EXPECT_EQ(L.Capacity, 5);
    std::vector<int> CapacityAfter;
    for (int i = 0; i < 11; i++) {
        EXPECT_EQ(L.Append(i * 0.5), i);
        CapacityAfter.push_back(L.Capacity);
    }
    // Append doubles only when the array is already full: the sixth item finds 5 of 5 used and
    // gives 10, the eleventh finds 10 of 10 and gives 20.
    EXPECT_EQ(CapacityAfter, (std::vector<int>{5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 20}));
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(L[i], i * 0.5);
}

TEST(VrnDspBsList, InsertGrowsWhileFewerThanThreePlacesAreFree)
{
    // 3 of 5: Insert at 0 grows (3 + 1 >= 5 - 1), Append does not.
    VrnDspBsListClass<int> A = ListOf({1, 2, 3});
    A.Insert(0, 0);
    EXPECT_EQ(A.Capacity, 10);
    EXPECT_EQ(Contents(A), (std::vector<int>{0, 1, 2, 3}));

    VrnDspBsListClass<int> B = ListOf({1, 2, 3});
    B.Append(4);
    EXPECT_EQ(B.Capacity, 5);

    // 2 of 5 still has three free places.
    VrnDspBsListClass<int> C = ListOf({1, 2});
    // Here 2 + 1 is below 5 - 1, so an insertion before the end keeps the capacity.
    C.Insert(9, 1);
    EXPECT_EQ(C.Capacity, 5);
    EXPECT_EQ(Contents(C), (std::vector<int>{1, 9, 2}));
}

TEST(VrnDspBsList, InsertAtCountFollowsTheAppendRule)
{
    struct {
        std::initializer_list<int> Start;
        int CapacityAfter;
    } Cases[] = {
        {{1, 2, 3}, 5}, // Insert at 0 would grow here; at the end it does not.
        {{1, 2, 3, 4}, 5},
        {{1, 2, 3, 4, 5}, 10}, // full: grows like Append.
        {{}, 5},
    };
    for (auto &c : Cases) {
        VrnDspBsListClass<int> L = ListOf(c.Start);
        std::vector<int> Expected(c.Start);
        Expected.push_back(42);
        // An index equal to the count is an append, so with 3 or 4 items the capacity stays 5 and
        // only a full list doubles.
        L.Insert(42, L.NumItems);
        EXPECT_EQ(L.Capacity, c.CapacityAfter);
        EXPECT_EQ(Contents(L), Expected);
    }
}

TEST(VrnDspBsList, RemoveCopiesOutAndClosesTheGap)
{
    VrnDspBsListClass<KeyStruct> L;
    for (int i = 0; i < 4; i++)
        L.Append(KeyStruct{i, i * 1.5});
    KeyStruct Out{-1, -1};
    L.Remove(1, &Out);
    EXPECT_EQ(Out.Id, 1);
    EXPECT_EQ(Out.Time, 1.5);
    ASSERT_EQ(L.NumItems, 3);
    EXPECT_EQ(L[0].Id, 0);
    EXPECT_EQ(L[1].Id, 2);
    EXPECT_EQ(L[2].Id, 3);
    EXPECT_EQ(L.GetLastItem().Id, 3);

    // Removing the last moves nothing: its old slot keeps its bytes and
    // the storage is not reallocated.
    KeyStruct *Storage = L.Items;
    EXPECT_EQ(L.Remove(2).Id, 3);
    EXPECT_EQ(L.Items, Storage);
    EXPECT_EQ(L.NumItems, 2);
    EXPECT_EQ(L.Items[2].Id, 3);
    EXPECT_EQ(L[0].Id, 0);
    EXPECT_EQ(L[1].Id, 2);
}

TEST(VrnDspBsList, CopiesShareNoStorage)
{
    VrnDspBsListClass<int *> Src;
    int a = 1, b = 2;
    // Six items push the source to capacity 10, so the copy is seen to take over the capacity and
    // not just the count. Even positions hold &b, which is why Src[0] is compared with it below.
    for (int i = 0; i < 6; i++)
        Src.Append(i % 2 ? &a : &b);
    VrnDspBsListClass<int *> Copy = VrnDspObjArrayCopy(Src);
    EXPECT_NE(Copy.Items, Src.Items);
    EXPECT_EQ(Copy.Capacity, Src.Capacity);
    EXPECT_EQ(Contents(Copy), Contents(Src));
    // Changing an entry and the length of the copy must leave the source as it was.
    Copy[0] = nullptr;
    Copy.Append(&a);
    EXPECT_EQ(Src[0], &b);
    EXPECT_EQ(Src.NumItems, 6);

    VrnDspBsListClass<int *> Assigned;
    EXPECT_EQ(&VrnDspObjArrayAssign(Assigned, Src), &Assigned);
    EXPECT_NE(Assigned.Items, Src.Items);
    EXPECT_EQ(Contents(Assigned), Contents(Src));
    // Assigning a list to itself must keep its items; releasing the target's storage before
    // copying would lose them.
    VrnDspObjArrayAssign(Assigned, Assigned);
    EXPECT_EQ(Contents(Assigned), Contents(Src));

    VrnDspObjArrayInit(Assigned);
    EXPECT_EQ(Assigned.NumItems, 0);
    EXPECT_EQ(Assigned.Capacity, 5);
    EXPECT_EQ(Src.NumItems, 6) << "the pointed-to objects were never the array's";
}

TEST(VrnDspBsList, DoubleInsertionsOutsideTheListChangeNothing)
{
    VrnDspBsListClass<double> Empty;
    // Index 0 equals the count of an empty list, so it is a valid insertion at the end.
    EXPECT_TRUE(VrnDspDoubleArrayInsert(Empty, 0, 7.5));
    EXPECT_EQ(Contents(Empty), (std::vector<double>{7.5}));

    VrnDspBsListClass<double> L;
    L.Append(2);
    L.Append(3);
    EXPECT_TRUE(VrnDspDoubleArrayInsert(L, 1, 9));
    EXPECT_EQ(Contents(L), (std::vector<double>{2, 9, 3}));
    // With three items the valid indices are 0 to 3, so 4 is the first one too high. The unchanged
    // capacity shows that a refused call does not grow the list either.
    for (int Bad : {-1, 4, 1 << 30}) {
        EXPECT_FALSE(VrnDspDoubleArrayInsert(L, Bad, 1)) << Bad;
        EXPECT_EQ(Contents(L), (std::vector<double>{2, 9, 3})) << Bad;
        EXPECT_EQ(L.Capacity, 5) << Bad;
    }
}

TEST(VrnDspBsList, AColourArrayStartsWithRoomForFiveDefaultEntries)
{
    VrnDspBsListClass<VrnDspRGBAStruct> Colours;
    // Puts a non-default colour in the first slot, so the initialisation has to replace it.
    Colours.Append(VrnDspRGBAStruct{1, 2, 3, 4, 0});
    VrnDspColorArrayInit(Colours);
    EXPECT_EQ(Colours.NumItems, 0);
    // Must hold before the loop, which reads five slots through Items although the count is 0.
    ASSERT_EQ(Colours.Capacity, 5);
    for (int i = 0; i < 5; i++) {
        const VrnDspRGBAStruct &c = Colours.Items[i];
        EXPECT_EQ((std::vector<int>{c.R, c.G, c.B, c.A, c.Set}), (std::vector<int>{255, 255, 255, 0, 1})) << i;
    }
}

TEST(VrnDspBsList, RandomEditsMatchAVectorModel)
{
    // The fixed seed repeats the same edits on each run, so a failure can be reproduced.
    std::mt19937 Rng(1108);
    VrnDspBsListClass<int> L;
    std::vector<int> Model;
    for (int Step = 0; Step < 2000; Step++) {
        int Op = static_cast<int>(Rng() % 3);
        // An empty model forces an insertion, which also keeps the removal branch from taking a
        // remainder by zero.
        if (Op == 0 || Model.empty()) {
            // The range includes the count itself, so insertions at the end are covered too.
            int Idx = static_cast<int>(Rng() % (Model.size() + 1));
            L.Insert(Step, Idx);
            Model.insert(Model.begin() + Idx, Step);
        } else if (Op == 1) {
            EXPECT_EQ(L.Append(Step), static_cast<int>(Model.size()));
            Model.push_back(Step);
        } else {
            int Idx = static_cast<int>(Rng() % Model.size());
            int Out = -1;
            L.Remove(Idx, &Out);
            EXPECT_EQ(Out, Model[Idx]);
            Model.erase(Model.begin() + Idx);
        }
        ASSERT_LE(L.NumItems, L.Capacity);
        // The capacity is 5 times a power of two.
        int c = L.Capacity;
        // Halving undoes the doublings: 40 goes to 20, 10 and then 5, while a capacity such as 15
        // would stop at 15 and fail.
        while (c > 5 && c % 2 == 0)
            c /= 2;
        ASSERT_EQ(c, 5);
    }
    EXPECT_EQ(Contents(L), Model);
}
