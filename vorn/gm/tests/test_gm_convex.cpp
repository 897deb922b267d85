/* Convex decomposition: every piece convex, the pieces covering the      */
/* polygon's area exactly, in its orientation; convex input unchanged.    */
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <vector>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

IPObjectStruct *Polygon2D(const std::vector<std::array<double, 2>> &P)
{
    IPVertexStruct *Head = nullptr;
    for (size_t k = P.size(); k-- > 0;) {
        Head = IPAllocVertex2(Head);
        Head->Coord[0] = P[k][0];
        Head->Coord[1] = P[k][1];
        Head->Coord[2] = 0;
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, Head, nullptr);
    IPUpdatePolyPlane(Pl);
    return IPGenPOLYObject(Pl);
}

/* Signed area in the XY plane and whether every turn is to the left. */
double Area(const IPPolygonStruct *Pl, bool *Convex)
{
    std::vector<const double *> V;
    for (const IPVertexStruct *v = Pl->PVertex; v != nullptr; v = v->Pnext == Pl->PVertex ? nullptr : v->Pnext)
        V.push_back(v->Coord);
    double A = 0;
    *Convex = true;
    for (size_t i = 0; i < V.size(); i++) {
        const double *a = V[i], *b = V[(i + 1) % V.size()], *c = V[(i + 2) % V.size()];
        A += 0.5 * (a[0] * b[1] - a[1] * b[0]);
        if ((b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) < -1e-12)
            *Convex = false;
    }
    return A;
}

TEST(GmConvex, PiecesAreConvexAndCoverThePolygon)
{
    const std::vector<std::vector<std::array<double, 2>>> Cases = {
        {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, /* Convex already. */
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, /* An L. */
        {{0, 0}, {4, 0}, {4, 3}, {3, 1}, {2, 3}, {1, 1}, {0, 3}}, /* A comb. */
        {{0, 0}, {3, 0}, {1.5, 0.5}, {3, 3}, {0, 3}, {1, 1.5}}, /* Two notches. */
    };
    for (size_t k = 0; k < Cases.size(); k++) {
        IPObjectStruct *P = Polygon2D(Cases[k]), *C = GMConvexPolyObject(P);
        ASSERT_NE(C, nullptr);
        bool Convex;
        const double Whole = Area(P->U.Pl, &Convex);
        double Sum = 0;
        int Pieces = 0;
        for (const IPPolygonStruct *Pl = C->U.Pl; Pl != nullptr; Pl = Pl->Pnext, Pieces++) {
            const double a = Area(Pl, &Convex);
            EXPECT_TRUE(Convex) << "case " << k << " piece " << Pieces;
            EXPECT_GT(a, 0) << "case " << k;
            Sum += a;
        }
        EXPECT_NEAR(Sum, Whole, 1e-12) << "case " << k;
        if (k == 0) {
            EXPECT_EQ(Pieces, 1);
        }
        /* Joining triangles back: fewer pieces than the ear clipping's. */
        EXPECT_LT(Pieces, static_cast<int>(Cases[k].size()) - 2 + (k == 0 ? 1 : 0)) << "case " << k;
        IPFreeObject(P);
        IPFreeObject(C);
    }
}

} // namespace
