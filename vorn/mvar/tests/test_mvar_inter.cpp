/* Intersections of planar curves by both methods, of curves and surfaces
 * in space, and the distance surface of two curves, against closed forms. */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_zeros.h"
#include "vorn/mvar_inter.h"

#include "mvar_test_samples.h"

namespace crv_inter_tests {

/* A Bezier curve of E2 points. */
CagdCrvStruct *Bezier(const std::vector<std::pair<double, double>> &Pts)
{
    CagdCrvStruct *C = BzrCrvNew(static_cast<int>(Pts.size()), CAGD_PT_E2_TYPE);
    for (size_t i = 0; i < Pts.size(); i++) {
        C->Points[1][i] = Pts[i].first;
        C->Points[2][i] = Pts[i].second;
    }
    return C;
}

CagdCrvStruct *Circle(double x, double y)
{
    CagdPtStruct Centre{};
    Centre.Pt[0] = x;
    Centre.Pt[1] = y;
    return BspCrvCreateCircle(&Centre, 1.0);
}

std::pair<double, double> At(const CagdCrvStruct *C, double t)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(C, t, R);
    const double w = CAGD_IS_RATIONAL_PT(C->PType) ? R[0] : 1.0;
    return {R[1] / w, R[2] / w};
}

struct Case {
    const char *Name;
    CagdCrvStruct *C1, *C2;
    /* The intersections (x, y), in order of t1; empty: none. */
    std::vector<std::pair<double, double>> Points;
    bool Exact; /* False: tangent or overlapping, any subset of true points. */
};

TEST(CrvCrvInter, BothMethodsFindTheClosedFormIntersections)
{
    /* y = x^3 - x over x = -1.5 + 3t, in Bezier form from its blossom. */
    Case Cases[] = {
        {"crossing segments", Bezier({{0, 0}, {2, 2}}), Bezier({{0, 2}, {2, 0}}), {{1, 1}}, true},
        {"parallel segments", Bezier({{0, 0}, {1, 0}}), Bezier({{0, 1}, {1, 1}}), {}, true},
        {"unit circles", Circle(0, 0), Circle(1, 0), {{0.5, std::sqrt(0.75)}, {0.5, -std::sqrt(0.75)}}, true},
        {"cubic and its axis",
         Bezier({{-1.5, -1.875}, {-0.5, 3.875}, {0.5, -3.875}, {1.5, 1.875}}),
         Bezier({{-2, 0}, {2, 0}}),
         {{-1, 0}, {0, 0}, {1, 0}},
         true},
        {"tangent line", Bezier({{-1, 1}, {0, -1}, {1, 1}}), Bezier({{-1, 0}, {1, 0}}), {{0, 0}}, false},
        {"overlapping segments", Bezier({{0, 0}, {2, 0}}), Bezier({{1, 0}, {3, 0}}), {{1, 0}, {2, 0}}, true},
    };
    for (Case &c : Cases) {
        for (int Method = 0; Method < 2; Method++) {
            CagdPtStruct *Pts = Method == 0 ? CagdCrvCrvInter(c.C1, c.C2, 1e-6) : SymbCrvCrvInter(c.C1, c.C2, 1e-6, 1);
            std::vector<std::pair<double, double>> Got;
            for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
                const auto A = At(c.C1, p->Pt[0]), B = At(c.C2, p->Pt[1]);
                EXPECT_NEAR(A.first, B.first, 1e-10) << c.Name << " method " << Method;
                EXPECT_NEAR(A.second, B.second, 1e-10) << c.Name << " method " << Method;
                EXPECT_EQ(p->Pt[2], 0.0);
                if (p->Pnext != nullptr)
                    EXPECT_LE(p->Pt[0], p->Pnext->Pt[0]) << c.Name;
                Got.push_back(A);
            }
            CagdPtFreeList(Pts);
            if (!c.Exact)
                continue;
            ASSERT_EQ(Got.size(), c.Points.size()) << c.Name << " method " << Method;
            for (const auto &Want : c.Points) {
                bool Found = false;
                for (const auto &g : Got)
                    Found =
                        Found || (std::fabs(g.first - Want.first) < 1e-9 && std::fabs(g.second - Want.second) < 1e-9);
                EXPECT_TRUE(Found) << c.Name << " method " << Method << " " << Want.first << " " << Want.second;
            }
        }
        CagdCrvFree(c.C1);
        CagdCrvFree(c.C2);
    }
}

/* A cubic B-spline of 7 points over [0, 4] (knots 1, 2, 3 inside); Lift  */
/* raises its last two points, so it leaves the first curve after t = 2.  */
CagdCrvStruct *Wave(double Lift)
{
    CagdCrvStruct *C = BspCrvNew(7, 4, CAGD_PT_E2_TYPE);
    const double KV[11] = {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}, X[7] = {0, 1, 2, 3, 4, 5, 6},
                 Y[7] = {0, 1, -1, 1, -1, 1 + Lift, 2 * Lift};
    std::copy(KV, KV + 11, C->KnotVector);
    for (int i = 0; i < 7; i++) {
        C->Points[1][i] = X[i];
        C->Points[2][i] = Y[i];
    }
    return C;
}

TEST(CrvCrvInter, CurvesSharingAnArcMeetAtItsEnds)
{
    /* Each case: the common arc's ends in t1 and t2 (t2 of the sub-arc    */
    /* and of the reversed circle over their own domains).                  */
    CagdCrvStruct *W = Wave(0), *Part = CagdCrvRegionFromCrv(W, 0.5, 2.5), *Lifted = Wave(1), *C = Circle(0, 0),
                  *Back = CagdCrvReverse(C);
    CagdRType C0, C1;
    CagdCrvDomain(C, &C0, &C1);
    struct Arc {
        const char *Name;
        const CagdCrvStruct *A, *B;
        std::vector<std::pair<double, double>> Ends;
        double Tol; /* Where the curves part tangentially, less sharp. */
    } Cases[] = {{"a curve and a part of it", W, Part, {{0.5, 0.5}, {2.5, 2.5}}, 1e-9},
                 {"curves parting at t = 2", W, Lifted, {{0, 0}, {2, 2}}, 2e-3},
                 {"a circle and its reverse", C, Back, {{C0, C1}, {C1, C0}}, 1e-9}};
    for (const Arc &c : Cases)
        for (int Method = 0; Method < 2; Method++) {
            SCOPED_TRACE(std::string(c.Name) + (Method ? " (zero solver)" : " (subdivision)"));
            CagdPtStruct *Pts = Method == 0 ? CagdCrvCrvInter(c.A, c.B, 1e-6) : SymbCrvCrvInter(c.A, c.B, 1e-6, 0);
            std::vector<std::pair<double, double>> Got;
            for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
                const auto A = At(c.A, p->Pt[0]), B = At(c.B, p->Pt[1]);
                EXPECT_NEAR(A.first, B.first, 1e-9);
                EXPECT_NEAR(A.second, B.second, 1e-9);
                Got.push_back({p->Pt[0], p->Pt[1]});
            }
            CagdPtFreeList(Pts);
            ASSERT_EQ(Got.size(), c.Ends.size());
            for (size_t k = 0; k < Got.size(); k++) {
                EXPECT_NEAR(Got[k].first, c.Ends[k].first, c.Tol) << k;
                EXPECT_NEAR(Got[k].second, c.Ends[k].second, c.Tol) << k;
            }
        }
    for (CagdCrvStruct *X : {W, Part, Lifted, C, Back})
        CagdCrvFree(X);
}

TEST(CrvCrvInter, ContactsAndShallowCrossingsAreOnePoint)
{
    /* y = (x - .2)^n over x in [-1, 1] as the Bezier curve of             */
    /* ((-1.2)(1 - s) + .8 s)^n, against the axis from x = -1 to 3: the    */
    /* contact at s = .6, t = .3. Contacts of higher order lie flatter,    */
    /* and their place is only as sharp as the tolerance's n-th root.       */
    const auto Power = [](int n) {
        std::vector<std::pair<double, double>> Pts;
        for (int k = 0; k <= n; k++)
            Pts.push_back({-1.0 + 2.0 * k / n, std::pow(-1.2, n - k) * std::pow(0.8, k)});
        return Bezier(Pts);
    };
    struct Contact {
        const char *Name;
        CagdCrvStruct *C;
        double Tol;
    } Cases[] = {{"tangent parabola", Power(2), 1e-6},
                 {"inflection", Power(3), 1e-4},
                 {"flat contact", Power(4), 2e-3},
                 {"crossing at 1e-7 rad", Bezier({{-1, -1.2e-7}, {1, 0.8e-7}}), 1e-9}};
    CagdCrvStruct *Axis = Bezier({{-1, 0}, {3, 0}});
    for (const Contact &c : Cases)
        for (double Eps : {1e-6, 1e-10}) {
            SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(Eps));
            CagdPtStruct *Pts = CagdCrvCrvInter(c.C, Axis, Eps);
            ASSERT_NE(Pts, nullptr);
            EXPECT_EQ(Pts->Pnext, nullptr);
            EXPECT_NEAR(Pts->Pt[0], 0.6, c.Tol);
            EXPECT_NEAR(Pts->Pt[1], 0.3, c.Tol);
            const auto A = At(c.C, Pts->Pt[0]), B = At(Axis, Pts->Pt[1]);
            EXPECT_NEAR(A.first, B.first, 1e-9);
            EXPECT_NEAR(A.second, B.second, 1e-9);
            CagdPtFreeList(Pts);
        }
    for (Contact &c : Cases)
        CagdCrvFree(c.C);
    CagdCrvFree(Axis);
}

TEST(CrvCrvInter, DistanceSurfaceAndItsGraph)
{
    /* Segment (t, 0) -- t in [0, 1] -- and parabola (s, s^2 + 1), s in [0, 1]. */
    CagdCrvStruct *A = Bezier({{0, 0}, {1, 0}}), *B = Bezier({{0, 1}, {0.5, 1}, {1, 2}});
    CagdSrfStruct *D = SymbSrfDistCrvCrv(A, B, 1), *V = SymbSrfDistCrvCrv(A, B, 0);
    ASSERT_NE(D, nullptr);
    ASSERT_NE(V, nullptr);
    CagdSrfStruct *G = SymbPrmtSclrSrfTo3D(D, 2, 4, -1, 1);
    ASSERT_NE(G, nullptr);
    for (const auto &p : MvarTestSamples(2, 100, 3)) {
        const double u = p[0], v = p[1], dx = u - v, dy = -(v * v + 1);
        CagdRType R[CAGD_MAX_PT_SIZE], E[3];
        CagdSrfEvalToData(D, u, v, R);
        EXPECT_NEAR(R[1], dx * dx + dy * dy, 1e-12);
        CagdSrfEvalToData(V, u, v, R);
        EXPECT_NEAR(R[1], dx, 1e-12);
        EXPECT_NEAR(R[2], dy, 1e-12);
        /* x and y of the graph are linear in u and v: invert them. */
        ASSERT_TRUE(CagdSrfEvalE3(G, u, v, E));
        EXPECT_NEAR(E[0], 2 + 2 * u, 1e-12);
        EXPECT_NEAR(E[1], -1 + 2 * v, 1e-12);
        EXPECT_NEAR(E[2], dx * dx + dy * dy, 1e-12);
    }
    /* Bad input: no tolerance, one-coordinate curves, rational scalars. */
    CagdCrvStruct *Line = BzrCrvNew(2, CAGD_PT_E1_TYPE);
    Line->Points[1][0] = 0;
    Line->Points[1][1] = 1;
    EXPECT_EQ(CagdCrvCrvInter(A, B, 0.0), nullptr);
    EXPECT_EQ(SymbCrvCrvInter(Line, Line, 1e-6, 0), nullptr);
    EXPECT_EQ(SymbCrvCrvInter(A, A, 1e-6, 1), nullptr);
    CagdCrvStruct *C1 = Circle(0, 0), *C2 = Circle(2, 0);
    CagdSrfStruct *RD = SymbSrfDistCrvCrv(C1, C2, 1);
    ASSERT_NE(RD, nullptr);
    EXPECT_EQ(SymbPrmtSclrSrfTo3D(RD, 0, 1, 0, 1), nullptr);
    for (CagdSrfStruct *S : {D, V, G, RD})
        CagdSrfFree(S);
    for (CagdCrvStruct *C : {A, B, Line, C1, C2})
        CagdCrvFree(C);
}

} // namespace crv_inter_tests

namespace crv_inter_tests {

/* A bilinear E3 patch over [0, 1]^2 from its corners (u, v) = 00, 10, 01, 11. */
CagdSrfStruct *Patch(const std::vector<std::vector<double>> &Corners)
{
    CagdSrfStruct *S = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int p = 0; p < 4; p++)
        for (int c = 0; c < 3; c++)
            S->Points[c + 1][p] = Corners[p][c];
    return S;
}

CagdCrvStruct *Segment3(const std::vector<double> &A, const std::vector<double> &B)
{
    CagdCrvStruct *C = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int c = 0; c < 3; c++) {
        C->Points[c + 1][0] = A[c];
        C->Points[c + 1][1] = B[c];
    }
    return C;
}

TEST(MvarInter, CurvesAndSurfacesInSpaceMeetWhereTheClosedFormsSay)
{
    /* Segments through (1, 1, 1), and a pair whose projections cross only. */
    CagdCrvStruct *A = Segment3({0, 0, 0}, {2, 2, 2}), *B = Segment3({0, 2, 1}, {2, 0, 1}),
                  *Flat = Segment3({0, 0, 0}, {2, 2, 0});
    MvarPtStruct *P = MvarCrvCrvInter(A, B, 1e-6, 1e-10, false), *None = MvarCrvCrvInter(Flat, B, 1e-6, 1e-10, true);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->Pnext, nullptr);
    EXPECT_NEAR(P->Pt[0], 0.5, 1e-9);
    EXPECT_NEAR(P->Pt[1], 0.5, 1e-9);
    EXPECT_EQ(None, nullptr);
    MvarPtFreeList(P);
    /* Circles in one plane z = 0: their z gives no equation. */
    CagdCrvStruct *C1 = Circle(0, 0), *C2 = Circle(1, 0);
    MvarPtStruct *Two = MvarCrvCrvInter(C1, C2, 1e-6, 1e-12, false);
    int Count = 0;
    for (const MvarPtStruct *q = Two; q != nullptr; q = q->Pnext, Count++) {
        const auto At1 = At(C1, q->Pt[0]), At2 = At(C2, q->Pt[1]);
        EXPECT_NEAR(At1.first, 0.5, 1e-9);
        EXPECT_NEAR(std::fabs(At1.second), std::sqrt(0.75), 1e-9);
        EXPECT_NEAR(At2.first, 0.5, 1e-9);
        EXPECT_NEAR(At2.second, At1.second, 1e-9);
    }
    EXPECT_EQ(Count, 2);
    MvarPtFreeList(Two);
    CagdCrvFree(C1);
    CagdCrvFree(C2);
    /* The planes z = 0, x = .25 and y = .5 over [-1, 1]^2. */
    CagdSrfStruct *Z = Patch({{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}),
                  *X = Patch({{.25, -1, -1}, {.25, 1, -1}, {.25, -1, 1}, {.25, 1, 1}}),
                  *Y = Patch({{-1, .5, -1}, {1, .5, -1}, {-1, .5, 1}, {1, .5, 1}});
    MvarPolylineStruct *Pl = MvarSrfSrfInter(Z, X, 0.01, 1e-3, 1e-10);
    ASSERT_NE(Pl, nullptr);
    EXPECT_EQ(Pl->Pnext, nullptr);
    /* (2 u1 - 1, 2 v1 - 1, 0) = (.25, 2 u2 - 1, 2 v2 - 1), from y = -1 to 1. */
    int n = 0;
    double VMin = 1, VMax = 0;
    for (const MvarPtStruct *q = Pl->Pl; q != nullptr; q = q->Pnext, n++) {
        ASSERT_EQ(q->Dim, 4);
        EXPECT_NEAR(q->Pt[0], 0.625, 1e-8);
        EXPECT_NEAR(q->Pt[1], q->Pt[2], 1e-8);
        EXPECT_NEAR(q->Pt[3], 0.5, 1e-8);
        VMin = std::min(VMin, q->Pt[1]);
        VMax = std::max(VMax, q->Pt[1]);
    }
    EXPECT_GT(n, 2);
    EXPECT_NEAR(VMin, 0, 1e-9);
    EXPECT_NEAR(VMax, 1, 1e-9);
    MvarPolylineFreeList(Pl);
    MvarPtStruct *T = MvarSrfSrfSrfInter(Z, X, Y, 1e-6, 1e-10, false);
    ASSERT_NE(T, nullptr);
    EXPECT_EQ(T->Pnext, nullptr);
    const double Want[6] = {0.625, 0.75, 0.75, 0.5, 0.625, 0.5};
    for (int d = 0; d < 6; d++)
        EXPECT_NEAR(T->Pt[d], Want[d], 1e-9) << d;
    MvarPtFreeList(T);
    /* The line through (.25, .5, 1) along -z, and the segment it spans:  */
    /* the plane z = 0 at (u, v) = (.625, .75), the segment at t = .5.    */
    const CagdRType Pt[3] = {0.25, 0.5, 1}, Dir[3] = {0, 0, -1};
    CagdCrvStruct *Seg = Segment3({0.25, 0.5, -1}, {0.25, 0.5, 1});
    MvarPtStruct *L = MvarLineSrfInter(Pt, Dir, Z, 1e-6, 1e-12), *CS = MvarCrvSrfInter(Seg, Z, 1e-6, 1e-12);
    ASSERT_NE(L, nullptr);
    ASSERT_NE(CS, nullptr);
    EXPECT_EQ(L->Pnext, nullptr);
    EXPECT_EQ(CS->Pnext, nullptr);
    EXPECT_NEAR(L->Pt[0], 0.625, 1e-10);
    EXPECT_NEAR(L->Pt[1], 0.75, 1e-10);
    const double WantCS[3] = {0.5, 0.625, 0.75};
    for (int d = 0; d < 3; d++)
        EXPECT_NEAR(CS->Pt[d], WantCS[d], 1e-10) << d;
    MvarPtFreeList(L);
    MvarPtFreeList(CS);
    /* A slanted line through the plane x = .25 at (.25, 0, .5). */
    const CagdRType Pt2[3] = {-0.75, -1, 0}, Dir2[3] = {1, 1, 0.5};
    MvarPtStruct *L2 = MvarLineSrfInter(Pt2, Dir2, X, 1e-6, 1e-12);
    ASSERT_NE(L2, nullptr);
    EXPECT_NEAR(L2->Pt[0], 0.5, 1e-10); /* y = 2 u - 1 = 0 */
    EXPECT_NEAR(L2->Pt[1], 0.75, 1e-10); /* z = 2 v - 1 = .5 */
    MvarPtFreeList(L2);
    const CagdRType Zero[3] = {0, 0, 0};
    EXPECT_EQ(MvarLineSrfInter(Pt, Zero, Z, 1e-6, 1e-12), nullptr);
    CagdCrvFree(Seg);
    /* Planar free-forms are refused. */
    CagdSrfStruct *Z2 = CagdCoerceSrfTo(Z, CAGD_PT_E2_TYPE, false);
    CagdCrvStruct *Line = BzrCrvNew(2, CAGD_PT_E1_TYPE);
    EXPECT_EQ(MvarSrfSrfInter(Z2, Z2, 0.01, 1e-3, 1e-10), nullptr);
    EXPECT_EQ(MvarCrvCrvInter(Line, A, 1e-6, 1e-10, false), nullptr);
    for (CagdSrfStruct *S : {Z, X, Y, Z2})
        CagdSrfFree(S);
    for (CagdCrvStruct *C : {A, B, Flat, Line})
        CagdCrvFree(C);
}

} // namespace crv_inter_tests
