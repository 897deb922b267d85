/* The polygonal ruled surface: its faces join corresponding vertices of the
 * two outlines, cover the band between them (areas), split into triangles
 * only where a face is not flat, and refuse mismatched outlines. */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

using Pts = std::vector<std::vector<double>>;

// Vertices are allocated last to first, so the list comes out in the order of P.
IPObjectStruct *Outline(const Pts &P, bool Closed)
{
    IPVertexStruct *V = nullptr;
    for (size_t i = P.size(); i-- > 0;) {
        V = IPAllocVertex2(V);
        for (int c = 0; c < 3; c++)
            V->Coord[c] = P[i][c];
    }
    IPObjectStruct *Obj =
        Closed ? IPGenPOLYObject(IPAllocPolygon(0, V, nullptr)) : IPGenPOLYLINEObject(IPAllocPolygon(0, V, nullptr));
    return Obj;
}

/* The area of a planar polygon (Newell's normal), and its vertex count. */
double Area(const IPPolygonStruct *Pl, int *Count)
{
    double N[3] = {0, 0, 0};
    *Count = 0;
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
        // The last vertex of an open list pairs with the first, which closes the loop for the sum.
        const IPVertexStruct *W = V->Pnext != nullptr ? V->Pnext : Pl->PVertex;
        N[0] += (V->Coord[1] - W->Coord[1]) * (V->Coord[2] + W->Coord[2]);
        N[1] += (V->Coord[2] - W->Coord[2]) * (V->Coord[0] + W->Coord[0]);
        N[2] += (V->Coord[0] - W->Coord[0]) * (V->Coord[1] + W->Coord[1]);
        ++*Count;
        if (V->Pnext == Pl->PVertex)
            break;
    }
    // The summed normal is twice the area long.
    return std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]) / 2;
}

// The last message caught by Hook; the test clears it before each case.
std::string Fatal;
void Hook(const char *Msg)
{
    Fatal = Msg;
}

} // namespace

TEST(PrimRuled, FacesJoinTheOutlinesAndCoverTheBand)
{
    const struct {
        const char *Name;
        Pts A, B;
        bool Closed;
        int Quads, Triangles;
        // The expected total area; a negative value means it is not checked, as for the twisted
        // pair.
        double Area;
    } Cases[] = {
        {"parallel polylines", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}, false, 2, 0, 2},
        /* Four skew lines: each face folds into two triangles. */
        {"twisted", {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 1}, {1, 1, -1}}, false, 0, 2, -1},
        {"fewer vertices on the first", {{0, 0, 0}, {2, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}, false, 2, 0, 2},
        {"fewer vertices on the second",
         {{0, 0, 1}, {0.5, 0, 1}, {1, 0, 1}, {2, 0, 1}},
         {{0, 0, 0}, {2, 0, 0}},
         false,
         3,
         0,
         2},
        {"square band",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
         true,
         4,
         0,
         4},
    };
    // In the case with fewer vertices on the second, the outline from 0 to 2 first gains 1, then
    // 0.5 as the first of two equal edges. That matches the other outline's 0, 0.5, 1, 2 and gives
    // three upright quads of total area 2.
    for (const auto &K : Cases) {
        IPObjectStruct *A = Outline(K.A, K.Closed), *B = Outline(K.B, K.Closed);
        IPObjectStruct *R = PrimGenRULEDObject(A, B);
        ASSERT_NE(R, nullptr) << K.Name;
        int Quads = 0, Tris = 0;
        double Total = 0;
        for (const IPPolygonStruct *Pl = R->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            int n;
            Total += Area(Pl, &n);
            (n == 4 ? Quads : Tris)++;
            /* Every face has vertices of both outlines (which differ in their */
            /* last coordinate, or in y for the twisted pair).                 */
            const int Axis = K.Triangles > 0 ? 1 : 2;
            // Exact comparison works because this coordinate is constant along each outline, so
            // the first vertex stands for the rest and inserted midpoints keep the value.
            bool OnA = false, OnB = false;
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
                OnA = OnA || V->Coord[Axis] == K.A[0][Axis];
                OnB = OnB || V->Coord[Axis] == K.B[0][Axis];
                if (V->Pnext == Pl->PVertex)
                    break;
            }
            EXPECT_TRUE(OnA && OnB) << K.Name;
        }
        EXPECT_EQ(Quads, K.Quads) << K.Name;
        EXPECT_EQ(Tris, K.Triangles) << K.Name;
        if (K.Area > 0) {
            EXPECT_NEAR(Total, K.Area, 1e-12) << K.Name;
        }
        // The faces were built from copied positions, so the result and the outlines are freed
        // separately.
        IPFreeObject(R);
        IPFreeObject(A);
        IPFreeObject(B);
    }
}

TEST(PrimRuled, MismatchedOutlinesAreRefused)
{
    // With Hook installed the error call returns, so both the null result and the message can be
    // checked.
    VornFatalErrorFuncType Old = VornSetFatalErrorFunc(Hook);
    // Dot has a single vertex but is a polyline like Line, so it passes the kind checks and
    // reaches the count check. Num is no poly object and stops at the first check.
    IPObjectStruct *Poly = Outline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true),
                   *Line = Outline({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, false), *Dot = Outline({{0, 0, 0}}, false),
                   *Num = IPGenNUMValObject(1);
    const struct {
        IPObjectStruct *A, *B;
        const char *Msg;
    } Cases[] = {{Poly, Line, "both outlines must be polygons or both polylines"},
                 {Line, Dot, "at least two vertices"},
                 {Num, Line, "two polygon or polyline objects are expected"}};
    for (const auto &K : Cases) {
        // Without this a message left from the previous case could satisfy the search below.
        Fatal.clear();
        EXPECT_EQ(PrimGenRULEDObject(K.A, K.B), nullptr);
        // Only part of the text is compared, so the prefix may change freely.
        EXPECT_NE(Fatal.find(K.Msg), std::string::npos) << Fatal;
    }
    // The handler is process-wide state, so the former one is put back for later tests.
    VornSetFatalErrorFunc(Old);
    for (IPObjectStruct *o : {Poly, Line, Dot, Num})
        IPFreeObject(o);
}
