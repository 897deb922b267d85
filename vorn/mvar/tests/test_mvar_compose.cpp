/* Composition through the knots of the outer form, against closed forms.
 * The outer trivariate is made of univariate splines with kinks,
 *   f(u) = 1 - |2u - 1|        order 2, knots 0 0 .5 1 1,     coefficients 0 1 0
 *   g(v) = v + max(v - .5, 0)^2 order 3, knots 0 0 0 .5 1 1 1, coefficients 0 .25 .75 1.25
 *   h(w) = |w - .3|            order 2, knots 0 0 .3 1 1,     coefficients .3 0 .7
 * and the identities of the same bases (their Greville abscissae), in
 * products, so that every coordinate is a tensor-product spline whose
 * pieces differ across every interior knot:
 *   T(u, v, w) = (f(u) g(v), u h(w) + g(v), f(u) + v w).
 * Past the domain the end pieces continue, and so do these formulas. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"

#include "mvar_test_samples.h"

namespace compose_tests {

struct Del {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
    void operator()(CagdSrfStruct *S) const { CagdSrfFreeList(S); }
    void operator()(MvarComposedSrfStruct *P) const { MvarComposedSrfFreeList(P); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, Del>;
using Vec3 = std::vector<double>;

double f(double u)
{
    return u < 0.5 ? 2 * u : 2 - 2 * u;
}
double g(double v)
{
    return v + (v > 0.5 ? (v - 0.5) * (v - 0.5) : 0.0);
}
double h(double w)
{
    return std::fabs(w - 0.3);
}
Vec3 T(const Vec3 &p)
{
    return {f(p[0]) * g(p[1]), p[0] * h(p[2]) + g(p[1]), f(p[0]) + p[1] * p[2]};
}

MvarMVStruct *Outer()
{
    const int Len[3] = {3, 4, 3}, Ord[3] = {2, 3, 2};
    const std::vector<double> Knots[3] = {{0, 0, .5, 1, 1}, {0, 0, 0, .5, 1, 1, 1}, {0, 0, .3, 1, 1}};
    const double a[3] = {0, 1, 0}, b[4] = {0, .25, .75, 1.25}, c[3] = {.3, 0, .7};
    const double Xu[3] = {0, .5, 1}, Xv[4] = {0, .25, .75, 1}, Xw[3] = {0, .3, 1};
    MvarMVStruct *MV = MvarBspMVNew(3, Len, Ord, CAGD_PT_E3_TYPE);
    for (int d = 0; d < 3; d++)
        std::copy(Knots[d].begin(), Knots[d].end(), MV->KnotVectors[d]);
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 3; i++) {
                const int Idx[3] = {i, j, k}, p = MvarGetPointsMeshIndices(MV, Idx);
                MV->Points[1][p] = a[i] * b[j];
                MV->Points[2][p] = Xu[i] * c[k] + b[j];
                MV->Points[3][p] = a[i] + Xv[j] * Xw[k];
            }
    return MV;
}

/* An E3 multivariate of the given dimension 1 or 2, lengths and points     */
/* (first index fastest); Bezier without knots, else a B-spline of Orders. */
MvarMVStruct *Inner(const std::vector<int> &Len, const std::vector<Vec3> &Pts, const std::vector<double> &W = {},
                    const std::vector<int> &Ord = {}, const std::vector<std::vector<double>> &KV = {})
{
    const int Dim = static_cast<int>(Len.size());
    const CagdPointType PType = W.empty() ? CAGD_PT_E3_TYPE : CAGD_PT_P3_TYPE;
    MvarMVStruct *MV =
        Ord.empty() ? MvarBzrMVNew(Dim, Len.data(), PType) : MvarBspMVNew(Dim, Len.data(), Ord.data(), PType);
    for (int d = 0; d < Dim && !KV.empty(); d++)
        std::copy(KV[d].begin(), KV[d].end(), MV->KnotVectors[d]);
    for (size_t p = 0; p < Pts.size(); p++) {
        const double w = W.empty() ? 1.0 : W[p];
        if (!W.empty())
            MV->Points[0][p] = w;
        for (int c = 0; c < 3; c++)
            MV->Points[c + 1][p] = w * Pts[p][c];
    }
    return MV;
}

Vec3 Eval(const MvarMVStruct *MV, const std::vector<double> &t)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    EXPECT_NE(MvarMVEvalToData(MV, t.data(), R), nullptr);
    const double w = CAGD_IS_RATIONAL_PT(MV->PType) ? R[0] : 1.0;
    return {R[1] / w, R[2] / w, R[3] / w};
}

std::vector<std::vector<double>> Samples(int Dim, int n = 100)
{
    return MvarTestSamples(Dim, n, 11);
}

/* The rational quarter circle of weights 1, 1/sqrt 2, 1 at parameter t,  */
/* scaled into the domain: (0.1 + 0.8 x, 0.1 + 0.8 y, 0.5).               */
Vec3 Arc(double t)
{
    const double s = std::sqrt(0.5), B[3] = {(1 - t) * (1 - t), 2 * t * (1 - t), t * t}, w[3] = {1, s, 1},
                 x[3] = {1, 1, 0}, y[3] = {0, 1, 1};
    double W = 0, X = 0, Y = 0;
    for (int i = 0; i < 3; i++) {
        W += w[i] * B[i];
        X += w[i] * B[i] * x[i];
        Y += w[i] * B[i] * y[i];
    }
    return {0.1 + 0.8 * X / W, 0.1 + 0.8 * Y / W, 0.5};
}

bool HasBreak(const MvarMVStruct *MV, int Dir, double t)
{
    if (MV->GType != MVAR_BSPLINE_TYPE)
        return false;
    const double *KV = MV->KnotVectors[Dir];
    const int n = MV->Lengths[Dir] + MV->Orders[Dir];
    return std::any_of(KV, KV + n, [t](double k) { return std::fabs(k - t) < 1e-9; });
}

TEST(MvarCompose, InnerFormsSplitAtTheOuterKnotsGiveTheFunctionOfTheFunction)
{
    const double s = std::sqrt(0.5);
    struct Case {
        const char *Name;
        MvarMVStruct *B;
        std::function<Vec3(const std::vector<double> &)> Closed;
        bool InDomainOnly;
        std::vector<std::pair<int, double>> Breaks; /* (direction, parameter) the result must have. */
    } Cases[] = {
        /* (t, t^2, 0.2 + 0.6 t) crosses u = .5 at 1/2, v = .5 at sqrt(1/2), w = .3 at 1/6. */
        {"quadratic curve",
         Inner({3}, {{0, 0, .2}, {.5, 0, .5}, {1, 1, .8}}),
         [](const std::vector<double> &t) {
             return Vec3{t[0], t[0] * t[0], 0.2 + 0.6 * t[0]};
         },
         true,
         {{0, 0.5}, {0, s}, {0, 1.0 / 6}}},
        {"rational arc",
         Inner({3}, {{0.9, 0.1, 0.5}, {0.9, 0.9, 0.5}, {0.1, 0.9, 0.5}}, {1, s, 1}),
         [](const std::vector<double> &t) { return Arc(t[0]); },
         true,
         {}},
        /* Piecewise linear, its first piece on the plane v = .5. */
        {"linear spline on a knot plane",
         Inner({3}, {{.1, .5, .1}, {.4, .5, .9}, {.9, .8, .9}}, {}, {2}, {{0, 0, .5, 1, 1}}),
         [](const std::vector<double> &t) {
             const double x = t[0];
             return x < .5 ? Vec3{.1 + .6 * x, .5, .1 + 1.6 * x} : Vec3{.4 + (x - .5), .5 + .6 * (x - .5), .9};
         },
         true,
         {{0, 0.125}}},
        /* A segment running out of the domain: the end pieces continue. */
        {"segment leaving the domain",
         Inner({2}, {{.5, .5, .5}, {1.4, -.2, 1.2}}),
         [](const std::vector<double> &t) {
             return Vec3{.5 + .9 * t[0], .5 - .7 * t[0], .5 + .7 * t[0]};
         },
         false,
         {}},
        /* (s^2, r, 0.7 - 0.6 s): every crossing on an iso-line. */
        {"surface crossing along iso-lines",
         Inner({3, 2}, {{0, 0, .7}, {0, 0, .4}, {1, 0, .1}, {0, 1, .7}, {0, 1, .4}, {1, 1, .1}}),
         [](const std::vector<double> &t) {
             return Vec3{t[0] * t[0], t[1], 0.7 - 0.6 * t[0]};
         },
         true,
         {{0, s}, {1, 0.5}, {0, 2.0 / 3}}},
        /* u = 0.44 + 0.2 s (1 - s) r stays below .5 though its hull does not. */
        {"surface whose hull straddles a knot",
         Inner({3, 2}, {{.44, .3, .6}, {.44, .35, .6}, {.44, .4, .6}, {.44, .3, .8}, {.54, .35, .8}, {.44, .4, .8}}),
         [](const std::vector<double> &t) {
             return Vec3{0.44 + 0.2 * t[0] * (1 - t[0]) * t[1], 0.3 + 0.1 * t[0], 0.6 + 0.2 * t[1]};
         },
         true,
         {}},
    };
    MVPtr A(Outer());
    for (Case &c : Cases) {
        MVPtr B(c.B);
        MVPtr R(MvarMVCompose(A.get(), B.get(), nullptr, c.InDomainOnly));
        ASSERT_NE(R, nullptr) << c.Name;
        EXPECT_EQ(R->Dim, B->Dim) << c.Name;
        for (const auto &[Dir, t] : c.Breaks)
            EXPECT_TRUE(HasBreak(R.get(), Dir, t)) << c.Name << " " << t;
        for (const auto &t : Samples(B->Dim)) {
            const Vec3 Want = T(c.Closed(t)), Got = Eval(R.get(), t);
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(Got[k], Want[k], 1e-12) << c.Name << " " << t[0] << " coordinate " << k;
        }
    }
}

TEST(MvarCompose, CrossingsOffIsoLinesHaveNoTensorProductForm)
{
    /* u = (s + r) / 2 meets u = .5 along s + r = 1. */
    MVPtr A(Outer()), B(Inner({2, 2}, {{0, .1, .5}, {.5, .1, .5}, {.5, .9, .5}, {1, .9, .5}}));
    EXPECT_EQ(MvarMVCompose(A.get(), B.get(), nullptr, true), nullptr);
    /* Out of the domain, with the check asked for. */
    MVPtr Out(Inner({2}, {{.5, .5, .5}, {1.4, -.2, 1.2}}));
    EXPECT_EQ(MvarMVCompose(A.get(), Out.get(), nullptr, true), nullptr);
}

/* ---- Trimmed pieces ------------------------------------------------- */

using Loop = std::vector<std::pair<double, double>>;

std::vector<Loop> LoopsOf(const TrimSrfStruct *TS)
{
    std::vector<Loop> Loops;
    for (const TrimCrvStruct *C = TS->TrimCrvList; C != nullptr; C = C->Pnext) {
        Loops.emplace_back();
        for (const TrimCrvSegStruct *S = C->TrimCrvSegList; S != nullptr; S = S->Pnext)
            for (int i = 0; i < S->UVCrv->Length; i++)
                Loops.back().push_back({S->UVCrv->Points[1][i], S->UVCrv->Points[2][i]});
    }
    return Loops;
}

/* Even-odd area and membership of the loops. */
double Area(const std::vector<Loop> &Loops, double s, double r, bool *Inside)
{
    double A = 0.0;
    bool In = false;
    for (const Loop &L : Loops) {
        double a = 0.0;
        for (size_t i = 0; i + 1 < L.size(); i++) {
            const auto [x0, y0] = L[i];
            const auto [x1, y1] = L[i + 1];
            a += x0 * y1 - x1 * y0;
            if ((y0 > r) != (y1 > r) && s < x0 + (r - y0) * (x1 - x0) / (y1 - y0))
                In = !In;
        }
        A += std::fabs(0.5 * a);
    }
    *Inside = In;
    return A; /* The loops here never nest. */
}

struct TrimCase {
    const char *Name;
    MvarMVStruct *B;
    std::function<Vec3(double, double)> Closed;
    /* How far (s, r) is from where the pieces meet, in parameter units. */
    std::function<double(double, double)> Seam;
    std::vector<double> Areas; /* Of the trimmed pieces, in order. */
};

TEST(MvarCompose, TrimmedPiecesTileTheSurfaceAndFollowTheClosedForm)
{
    TrimCase Cases[] = {
        /* (0.5 (s + r), 0.2 + 0.6 r, 0.5 + 0.4 s r): split at r = .5 (v = .5), */
        /* each half cut by s + r = 1 (u = .5).                               */
        {"plane cut",
         Inner({2, 2}, {{0, .2, .5}, {.5, .2, .5}, {.5, .8, .5}, {1, .8, .9}}),
         [](double s, double r) {
             return Vec3{0.5 * (s + r), 0.2 + 0.6 * r, 0.5 + 0.4 * s * r};
         },
         [](double s, double r) { return std::min(std::fabs(s + r - 1) / std::sqrt(2.0), std::fabs(r - .5)); },
         {0.375, 0.125, 0.125, 0.375}},
        /* (0.5 (s^2 + r^2), 0.1 + 0.8 s, 0.4 + 0.5 r): split at s = .5,      */
        /* each half cut by the unit circle.                                  */
        {"circle cut",
         Inner({3, 3}, {{0, .1, .4},
                        {0, .5, .4},
                        {.5, .9, .4},
                        {0, .1, .65},
                        {0, .5, .65},
                        {.5, .9, .65},
                        {.5, .1, .9},
                        {.5, .5, .9},
                        {1, .9, .9}}),
         [](double s, double r) {
             return Vec3{0.5 * (s * s + r * r), 0.1 + 0.8 * s, 0.4 + 0.5 * r};
         },
         [](double s, double r) { return std::min(std::fabs(std::hypot(s, r) - 1), std::fabs(s - .5)); },
         {}},
    };
    /* Inside the unit circle over [a, b] x [0, 1], b <= 1. */
    const auto Disc = [](double a, double b) {
        const auto F = [](double s) { return 0.5 * (s * std::sqrt(1 - s * s) + std::asin(s)); };
        return F(b) - F(a);
    };
    Cases[1].Areas = {Disc(0, .5), 0.5 - Disc(0, .5), Disc(.5, 1), 0.5 - Disc(.5, 1)};
    MVPtr A(Outer());
    for (TrimCase &c : Cases) {
        MVPtr B(c.B);
        CagdSrfStruct *Srf = MvarCnvrtMVToSrf(B.get());
        std::unique_ptr<MvarComposedSrfStruct, Del> P(MvarTrimComposeMVSrf(A.get(), Srf));
        CagdSrfFree(Srf);
        ASSERT_NE(P, nullptr) << c.Name;
        std::vector<std::pair<const CagdSrfStruct *, std::vector<Loop>>> Pieces;
        for (const MvarComposedSrfStruct *p = P.get(); p != nullptr; p = p->Pnext) {
            ASSERT_TRUE(p->IsTrimmed) << c.Name;
            Pieces.push_back({p->U.TrimSrf->Srf, LoopsOf(p->U.TrimSrf)});
        }
        ASSERT_EQ(Pieces.size(), c.Areas.size()) << c.Name;
        bool Unused;
        for (size_t i = 0; i < Pieces.size(); i++)
            EXPECT_NEAR(Area(Pieces[i].second, -1, -1, &Unused), c.Areas[i], 2e-5) << c.Name << " piece " << i;
        /* Loop points off the rectangles' edges lie on the crossing curves. */
        for (const auto &Piece : Pieces)
            for (const Loop &L : Piece.second)
                for (const auto &[s, r] : L) {
                    const bool OnEdge = std::min({s, r, 1 - s, 1 - r, std::fabs(s - .5), std::fabs(r - .5)}) < 1e-12;
                    if (!OnEdge)
                        EXPECT_LT(c.Seam(s, r), 1e-9) << c.Name << " " << s << " " << r;
                }
        /* Every point away from the seams is in exactly one piece, whose  */
        /* surface is T of the inner surface there.                         */
        for (const auto &t : Samples(2, 400)) {
            const double s = t[0], r = t[1];
            if (c.Seam(s, r) < 1e-3)
                continue;
            int Found = 0;
            for (const auto &[S, Loops] : Pieces) {
                bool In = false;
                Area(Loops, s, r, &In);
                if (!In)
                    continue;
                Found++;
                CagdRType E[3];
                ASSERT_TRUE(CagdSrfEvalE3(S, s, r, E));
                const Vec3 Want = T(c.Closed(s, r));
                for (int k = 0; k < 3; k++)
                    EXPECT_NEAR(E[k], Want[k], 1e-11) << c.Name << " " << s << " " << r;
            }
            EXPECT_EQ(Found, 1) << c.Name << " " << s << " " << r;
        }
    }
}

TEST(MvarCompose, UntrimmedCasesGiveWholeSurfacesAndBadInputNothing)
{
    MVPtr A(Outer());
    const struct {
        const char *Name;
        MvarMVStruct *B;
    } Cases[] = {
        /* (s, r, .5) crosses u = .5 and v = .5 on iso-lines only. */
        {"iso crossings", Inner({2, 2}, {{0, 0, .5}, {1, 0, .5}, {0, 1, .5}, {1, 1, .5}})},
        /* Inside one piece of the trivariate. */
        {"one piece", Inner({2, 2}, {{.1, .1, .5}, {.4, .1, .5}, {.1, .4, .6}, {.4, .4, .6}})},
    };
    for (const auto &c : Cases) {
        MVPtr B(c.B);
        CagdSrfStruct *Srf = MvarCnvrtMVToSrf(B.get());
        std::unique_ptr<MvarComposedSrfStruct, Del> P(MvarTrimComposeMVSrf(A.get(), Srf));
        CagdSrfFree(Srf);
        ASSERT_NE(P, nullptr) << c.Name;
        ASSERT_EQ(P->Pnext, nullptr) << c.Name;
        ASSERT_FALSE(P->IsTrimmed) << c.Name;
        for (const auto &t : Samples(2)) {
            CagdRType E[3];
            ASSERT_TRUE(CagdSrfEvalE3(P->U.Srf, t[0], t[1], E));
            const Vec3 Want = T(Eval(B.get(), t));
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(E[k], Want[k], 1e-12) << c.Name;
        }
    }
    /* A surface leaving the domain; a planar surface for a trivariate. */
    MVPtr Out(Inner({2, 2}, {{0, 0, .5}, {1.5, 0, .5}, {0, 1, .5}, {1, 1, .5}}));
    CagdSrfStruct *OutSrf = MvarCnvrtMVToSrf(Out.get());
    EXPECT_EQ(MvarTrimComposeMVSrf(A.get(), OutSrf), nullptr);
    CagdSrfStruct *Flat = CagdCoerceSrfTo(OutSrf, CAGD_PT_E2_TYPE, false);
    EXPECT_EQ(MvarTrimComposeMVSrf(A.get(), Flat), nullptr);
    CagdSrfFree(OutSrf);
    CagdSrfFree(Flat);
}

} // namespace compose_tests
