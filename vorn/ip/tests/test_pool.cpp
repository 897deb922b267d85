#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <thread>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_pool.h"

namespace {

/* Polygon p of thread t: p % 3 + 3 vertices, each coordinate naming its */
/* owner, and an integer attribute on every other vertex.                */
IPPolygonStruct *Tagged(int t, int p)
{
    IPVertexStruct *V = nullptr;
    for (int k = p % 3 + 2; k >= 0; k--) {
        V = IPAllocVertex2(V);
        V->Coord[0] = t;
        V->Coord[1] = p;
        V->Coord[2] = k;
        if (k % 2 == 0)
            AttrSetIntAttrib(&V->Attr, "owner", t * 100000 + p);
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
    Pl->IAux = t;
    Pl->IAux2 = p;
    return Pl;
}

/* Counts the polygons of List that do not hold what Tagged(t, ...) wrote. */
int Damaged(const std::vector<IPPolygonStruct *> &List, int t)
{
    int Bad = 0;
    for (std::size_t p = 0; p < List.size(); p++) {
        const IPPolygonStruct *Pl = List[p];
        int k = 0;
        bool Ok = Pl->IAux == t && Pl->IAux2 == static_cast<int>(p);
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext, k++)
            Ok = Ok && V->Coord[0] == t && V->Coord[1] == p && V->Coord[2] == k &&
                 (k % 2 != 0 || AttrGetIntAttrib(V->Attr, "owner") == t * 100000 + static_cast<int>(p));
        Bad += !Ok || k != static_cast<int>(p % 3) + 3;
    }
    return Bad;
}

/* Threads build, check and free polygons at once; half of each round's  */
/* polygons are freed by another thread than the one that built them. A */
/* node handed out twice or a lost release would corrupt a list.         */
TEST(IPPool, ThreadsAllocateAndFreeAtOnce)
{
    constexpr int NumThreads = 6, Rounds = 8, PerRound = 6000;
    std::vector<std::vector<IPPolygonStruct *>> Built(NumThreads);
    std::vector<int> Bad(NumThreads, 0);
    std::vector<std::vector<const void *>> Nodes(NumThreads);
    std::barrier Sync(NumThreads);
    auto Work = [&](int t) {
        for (int r = 0; r < Rounds; r++) {
            std::vector<IPPolygonStruct *> &Mine = Built[t];
            for (int p = 0; p < PerRound; p++)
                Mine.push_back(Tagged(t, p));
            Bad[t] += Damaged(Mine, t);
            if (r == 0)
                for (const IPPolygonStruct *Pl : Mine) {
                    Nodes[t].push_back(Pl);
                    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
                        Nodes[t].push_back(V);
                }
            Sync.arrive_and_wait();
            /* The next thread's even polygons, then our own odd ones. */
            std::vector<IPPolygonStruct *> &Other = Built[(t + 1) % NumThreads];
            Bad[t] += Damaged(Other, (t + 1) % NumThreads);
            for (std::size_t p = 0; p < Other.size(); p += 2)
                IPFreePolygon(Other[p]);
            Sync.arrive_and_wait();
            for (std::size_t p = 1; p < Mine.size(); p += 2)
                IPFreePolygon(Mine[p]);
            Mine.clear();
            Sync.arrive_and_wait();
        }
    };
    std::vector<std::thread> Threads;
    for (int t = 0; t < NumThreads; t++)
        Threads.emplace_back(Work, t);
    for (std::thread &T : Threads)
        T.join();
    std::vector<const void *> All;
    for (const std::vector<const void *> &n : Nodes)
        All.insert(All.end(), n.begin(), n.end());
    std::sort(All.begin(), All.end());
    EXPECT_EQ(std::adjacent_find(All.begin(), All.end()), All.end()) << "a node was live twice at once";
    EXPECT_EQ(All.size(), static_cast<std::size_t>(NumThreads) * PerRound * (1 + 4));
    for (int t = 0; t < NumThreads; t++)
        EXPECT_EQ(Bad[t], 0) << "thread " << t;
}

/* A freed large object's nodes serve the next one: a second identical  */
/* round (here also copying, which allocates the same kinds) takes no    */
/* new slab.                                                             */
TEST(IPPool, FreedLargeObjectIsReused)
{
    constexpr int NumPolys = 100000;
    auto Round = [&] {
        IPPolygonStruct *Pl = nullptr;
        for (int p = 0; p < NumPolys; p++) {
            IPPolygonStruct *New = Tagged(0, p);
            New->Pnext = Pl;
            Pl = New;
        }
        IPObjectStruct *PObj = IPGenPolyObject("big", Pl, nullptr);
        EXPECT_EQ(IPPolyListLen(PObj->U.Pl), NumPolys);
        IPFreeObject(PObj);
    };
    IPPoolStatsStruct Before, First, Second;
    IPPoolStats(&Before);
    Round();
    IPPoolStats(&First);
    EXPECT_GE(First.PolygonNodes, static_cast<std::size_t>(NumPolys));
    EXPECT_GE(First.VertexNodes, static_cast<std::size_t>(NumPolys) * 4);
    EXPECT_GE(First.VertexSlabs, Before.VertexSlabs);
    Round();
    IPPoolStats(&Second);
    EXPECT_EQ(Second.VertexSlabs, First.VertexSlabs);
    EXPECT_EQ(Second.PolygonSlabs, First.PolygonSlabs);

    /* A copy and its source live at once: room for twice, then reused. */
    std::vector<IPPolygonStruct *> Src;
    for (int p = 0; p < 1000; p++)
        Src.push_back(Tagged(3, p));
    std::vector<IPPolygonStruct *> Copies;
    for (IPPolygonStruct *Pl : Src)
        Copies.push_back(IPCopyPolygon(Pl));
    EXPECT_EQ(Damaged(Copies, 3), 0);
    for (std::size_t p = 0; p < Src.size(); p++) {
        EXPECT_NE(Src[p], Copies[p]);
        IPFreePolygon(Src[p]);
        IPFreePolygon(Copies[p]);
    }
    IPPoolStatsStruct Third;
    IPPoolStats(&Third);
    EXPECT_EQ(Third.VertexSlabs, First.VertexSlabs);
}

} // namespace
