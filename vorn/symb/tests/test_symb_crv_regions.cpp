/* The region common to two closed curves, its area's derivatives and the  */
/* Booleans of the curves' regions, against the areas of discs, lenses and */
/* squares.                                                                */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/crv_regions.h"
#include "vorn/geom_lib.h"

namespace crv_regions_tests {

struct Owned {
    CagdCrvStruct *C;
    explicit Owned(CagdCrvStruct *c) : C(c) {}
    Owned(const Owned &) = delete;
    ~Owned() { CagdCrvFreeList(C); }
};

CagdCrvStruct *Circle(double x, double y, double r)
{
    CagdPtStruct Centre{};
    Centre.Pt[0] = x;
    Centre.Pt[1] = y;
    return BspCrvCreateCircle(&Centre, r);
}

/* A closed polyline (linear B-spline) through the corners, back to the first. */
CagdCrvStruct *Polygon(const std::vector<std::pair<double, double>> &Pts)
{
    const int n = static_cast<int>(Pts.size()) + 1;
    CagdCrvStruct *C = BspCrvNew(n, 2, CAGD_PT_E2_TYPE);
    for (int i = 0; i < n; i++) {
        C->Points[1][i] = Pts[i % (n - 1)].first;
        C->Points[2][i] = Pts[i % (n - 1)].second;
    }
    for (int i = 0; i < n + 2; i++)
        C->KnotVector[i] = i == 0 ? 0 : i >= n + 1 ? n - 1 : i - 1;
    return C;
}

CagdCrvStruct *Reversed(CagdCrvStruct *C)
{
    CagdCrvStruct *R = CagdCrvReverse(C);
    CagdCrvFree(C);
    return R;
}

int Count(const CagdCrvStruct *C)
{
    int n = 0;
    for (; C != nullptr; C = C->Pnext)
        n++;
    return n;
}

/* Green's area of every curve of the chain, summed. */
double ChainArea(const CagdCrvStruct *C)
{
    double A = 0.0;
    for (; C != nullptr; C = C->Pnext)
        A += SymbCrvEnclosedAreaEval(C);
    return A;
}

const double Lens = 2.0 * M_PI / 3.0 - std::sqrt(3.0) / 2.0;

TEST(CrvRegions, TheCommonRegionOfTwoUnitCirclesIsTheirLens)
{
    Owned C1(Circle(0, 0, 1)), C2(Circle(1, 0, 1));
    Owned R(SymbGet2CrvsIntersectionRegions(C1.C, C2.C, 1e-8));
    ASSERT_EQ(Count(R.C), 1);
    EXPECT_NEAR(SymbCrvEnclosedAreaEval(R.C), Lens, 1e-9);
    EXPECT_TRUE(CagdIsClosedCrv(R.C));
    CagdRType Lo, Hi, P[3];
    CagdCrvDomain(R.C, &Lo, &Hi);
    for (int i = 0; i <= 100; i++) {
        ASSERT_TRUE(CagdCrvEvalE3(R.C, Lo + (Hi - Lo) * i / 100, P));
        EXPECT_LE(std::hypot(P[0], P[1]), 1.0 + 1e-9);
        EXPECT_LE(std::hypot(P[0] - 1.0, P[1]), 1.0 + 1e-9);
    }
    /* Apart: nothing in common; one inside the other: the inner disc. */
    Owned Far(Circle(3, 0, 1)), Small(Circle(0.2, 0.1, 0.5));
    EXPECT_EQ(SymbGet2CrvsIntersectionRegions(C1.C, Far.C, 1e-8), nullptr);
    Owned Inner(SymbGet2CrvsIntersectionRegions(C1.C, Small.C, 0));
    ASSERT_EQ(Count(Inner.C), 1);
    EXPECT_NEAR(SymbCrvEnclosedAreaEval(Inner.C), M_PI / 4, 1e-9);
}

TEST(CrvRegions, AreaDerivativesFollowTheMotionOfTheCurves)
{
    /* Discs of radius 1 at distance d share A(d) = 2 acos(d/2) - d/2 sqrt(4 - d^2), */
    /* dA/dd = -sqrt(4 - d^2): moving the left disc right by dx grows A by    */
    /* sqrt(3) dx at d = 1. Squares [0,2]^2 and [1,3]^2 share [1,2]^2, whose   */
    /* width and height grow one for one as the first moves right or up.   */
    /* Moving all points together changes nothing, and scaling them by s    */
    /* scales A by s^2, so sum P_i . dA/dP_i = 2 A.                          */
    struct Case {
        const char *Name;
        CagdCrvStruct *C1, *C2;
        double Area, DxFirst, DyFirst;
    } Cases[] = {
        {"unit circles", Circle(0, 0, 1), Circle(1, 0, 1), Lens, std::sqrt(3.0), 0.0},
        {"clockwise second circle", Circle(0, 0, 1), Reversed(Circle(1, 0, 1)), Lens, std::sqrt(3.0), 0.0},
        {"squares", Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), Polygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), 1.0, 1.0,
         1.0},
        {"clockwise square", Polygon({{0, 0}, {0, 2}, {2, 2}, {2, 0}}), Polygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), 1.0,
         1.0, 1.0},
    };
    for (const Case &c : Cases) {
        Owned C1(c.C1), C2(c.C2);
        CagdRType *A = nullptr, *D = nullptr;
        ASSERT_TRUE(SymbGet2CrvsInterDAreaDCtlPts(C1.C, C2.C, 1e-8, &A, &D)) << c.Name;
        EXPECT_NEAR(A[0], c.Area, 1e-9) << c.Name;
        double Sum[2][2] = {{0, 0}, {0, 0}}, Euler = 0.0;
        const CagdCrvStruct *Crvs[2] = {C1.C, C2.C};
        int At = 0;
        for (int k = 0; k < 2; k++)
            for (int i = 0; i < Crvs[k]->Length; i++, At += 2) {
                const bool Rat = CAGD_IS_RATIONAL_PT(Crvs[k]->PType);
                const double w = Rat ? Crvs[k]->Points[0][i] : 1.0;
                Sum[k][0] += D[At];
                Sum[k][1] += D[At + 1];
                Euler += Crvs[k]->Points[1][i] / w * D[At] + Crvs[k]->Points[2][i] / w * D[At + 1];
            }
        EXPECT_NEAR(Sum[0][0], c.DxFirst, 1e-9) << c.Name;
        EXPECT_NEAR(Sum[1][0], -c.DxFirst, 1e-9) << c.Name;
        EXPECT_NEAR(Sum[0][1], c.DyFirst, 1e-9) << c.Name;
        EXPECT_NEAR(Sum[1][1], -c.DyFirst, 1e-9) << c.Name;
        EXPECT_NEAR(Euler, 2.0 * c.Area, 1e-9) << c.Name;
        delete[] A;
        delete[] D;
    }
}

TEST(CrvRegions, BooleansOfDiscsHaveTheAreasOfTheirRegions)
{
    /* Op 1 union, 2 intersection, 3 first minus second; the area of each */
    /* answer's loops (holes negative) and their number, nullptr: empty.  */
    struct Case {
        const char *Name;
        CagdCrvStruct *C1, *C2;
        int Op;
        double Area;
        int Loops;
    } Cases[] = {
        {"overlap union", Circle(0, 0, 1), Circle(1, 0, 1), 1, 2 * M_PI - Lens, 1},
        {"overlap intersection", Circle(0, 0, 1), Circle(1, 0, 1), 2, Lens, 1},
        {"overlap subtraction", Circle(0, 0, 1), Circle(1, 0, 1), 3, M_PI - Lens, 1},
        {"clockwise overlap subtraction", Reversed(Circle(0, 0, 1)), Reversed(Circle(1, 0, 1)), 3, M_PI - Lens, 1},
        {"disjoint union", Circle(0, 0, 1), Circle(3, 0, 1), 1, 2 * M_PI, 2},
        {"disjoint intersection", Circle(0, 0, 1), Circle(3, 0, 1), 2, 0, 0},
        {"disjoint subtraction", Circle(0, 0, 1), Circle(3, 0, 1), 3, M_PI, 1},
        {"nested union", Circle(0, 0, 1), Circle(0.2, 0.1, 0.5), 1, M_PI, 1},
        {"nested intersection", Circle(0, 0, 1), Circle(0.2, 0.1, 0.5), 2, M_PI / 4, 1},
        {"hole", Circle(0, 0, 1), Circle(0.2, 0.1, 0.5), 3, M_PI - M_PI / 4, 2},
        {"inner minus outer", Circle(0.2, 0.1, 0.5), Circle(0, 0, 1), 3, 0, 0},
        {"square minus square", Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), Polygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), 3,
         3.0, 1},
        {"square and circle", Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), Circle(0, 0, 1), 1, 4.0 + 0.75 * M_PI, 1},
    };
    for (const Case &c : Cases) {
        Owned C1(c.C1), C2(c.C2);
        Owned Loops(UserCrvs2DBooleans(C1.C, C2.C, c.Op, 1)), Arcs(UserCrvs2DBooleans(C1.C, C2.C, c.Op, 0));
        EXPECT_EQ(Count(Loops.C), c.Loops) << c.Name;
        EXPECT_NEAR(ChainArea(Loops.C), c.Area, 1e-9) << c.Name;
        for (const CagdCrvStruct *L = Loops.C; L != nullptr; L = L->Pnext)
            EXPECT_TRUE(CagdIsClosedCrv(L)) << c.Name;
        /* The arcs unmerged: the same boundary, so the same area. */
        EXPECT_GE(Count(Arcs.C), c.Loops) << c.Name;
        EXPECT_NEAR(ChainArea(Arcs.C), c.Area, 1e-9) << c.Name;
    }
}

TEST(CrvRegions, DegenerateInputGivesAFiniteAnswerOrARefusal)
{
    Owned C1(Circle(0, 0, 1)), Touching(Circle(2, 0, 1)), Same(Circle(0, 0, 1));
    Owned Open(Polygon({{0, 0}, {2, 0}, {2, 2}}));
    CagdCrvFree(Open.C->Pnext);
    Open.C->Points[1][3] = 5; /* the last corner away from the first */
    Owned Dot(Polygon({{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}));
    /* Tangent discs: the union is both discs, nothing is common. */
    Owned U(UserCrvs2DBooleans(C1.C, Touching.C, 1, 1));
    EXPECT_NEAR(ChainArea(U.C), 2 * M_PI, 1e-6);
    Owned I(UserCrvs2DBooleans(C1.C, Touching.C, 2, 1));
    EXPECT_NEAR(ChainArea(I.C), 0.0, 1e-6);
    /* Open curves are refused; a point-like curve gives some finite     */
    /* answer; a curve and its copy bound one disc, so nothing is left of */
    /* the difference.                                                   */
    EXPECT_EQ(UserCrvs2DBooleans(C1.C, Open.C, 1, 1), nullptr);
    EXPECT_EQ(SymbGet2CrvsIntersectionRegions(Open.C, C1.C, 1e-8), nullptr);
    EXPECT_EQ(UserCrvs2DBooleans(C1.C, C1.C, 4, 1), nullptr);
    for (int Op = 1; Op <= 3; Op++) {
        Owned D(UserCrvs2DBooleans(C1.C, Dot.C, Op, 1)), S(UserCrvs2DBooleans(C1.C, Same.C, Op, 1));
        EXPECT_TRUE(std::isfinite(ChainArea(D.C)));
        EXPECT_NEAR(ChainArea(S.C), Op == 3 ? 0.0 : M_PI, 1e-9);
    }
}

} // namespace crv_regions_tests
