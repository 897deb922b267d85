/* Merging unordered lists of pieces, knot lines and two-direction regions:
 * the results coincide with the geometry they were made from. */
#include "cagd/tests/cagd_test_util.h"
#include "vorn/cagd_records.h"

using namespace cagd_test;

namespace {

/* Largest distance between C on [c0, c0 + (p1 - p0)] and piece P on [p0, p1]. */
double OnSubdomain(const CagdCrvStruct *C, double c0, const CagdCrvStruct *P, int N = 200)
{
    // The curve C is read at offset s from c0 and P at the same offset from p0, so a small result
    // means that C follows P at the same parameter speed, not merely along the same path.
    double p0, p1, A[3], B[3], Max = 0.0;
    CagdCrvDomain(P, &p0, &p1);
    for (int i = 0; i < N; i++) {
        // Dividing by N - 1 puts samples on both ends: with N = 200, i = 199 gives s = p1 - p0. N
        // must be at least 2, or the division is by zero.
        const double s = (p1 - p0) * i / (N - 1);
        CagdCrvEvalE3(C, c0 + s, A);
        CagdCrvEvalE3(P, p0 + s, B);
        Max = std::fmax(Max, Dist3(A, B));
    }
    return Max;
}

/* The same for surfaces: S on its Dir sub-range starting at s0, against P. */
double SrfOnSubdomain(const CagdSrfStruct *S, double s0, CagdSrfDirType Dir, const CagdSrfStruct *P, int N = 24)
{
    double p[4], A[3], B[3], Max = 0.0;
    CagdSrfDomain(P, &p[0], &p[1], &p[2], &p[3]);
    const bool U = Dir == CAGD_CONST_U_DIR;
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            // Both fractions run from 0 to 1 with the ends included, so the border curves, where
            // pieces meet, are compared too. The default N of 24 gives 576 samples, and N must
            // again be at least 2.
            const double a = static_cast<double>(i) / (N - 1), b = static_cast<double>(j) / (N - 1);
            const double pu = p[0] + a * (p[1] - p[0]), pv = p[2] + b * (p[3] - p[2]);
            /* The other direction keeps its parameters. */
            const double su = U ? s0 + (pu - p[0]) : pu, sv = U ? pv : s0 + (pv - p[2]);
            CagdSrfEvalE3(S, su, sv, A);
            CagdSrfEvalE3(P, pu, pv, B);
            Max = std::fmax(Max, Dist3(A, B));
        }
    return Max;
}

/* True when M is the pieces joined end to end in some order (each piece   */
/* forward or reversed: a closed whole may be chained from any piece).       */
template <typename T, typename OnSubF, typename LenF, typename RevF, typename FreeF>
bool IsChainOf(const T *M, double Start, double End, const std::vector<const T *> &Pieces, OnSubF OnSub, LenF Len,
               RevF Rev, FreeF Free)
{
    // Pieces are matched greedily: at each position the first unused piece that fits is taken, and
    // the flag keeps one piece from filling two places in the chain.
    std::vector<bool> Used(Pieces.size(), false);
    double At = Start;
    for (size_t n = 0; n < Pieces.size(); n++) {
        bool Found = false;
        for (size_t i = 0; i < Pieces.size() && !Found; i++) {
            if (Used[i])
                continue;
            // Merging may turn a piece round to make its ends meet, so both directions are tried.
            // Rev hands back a new object, which is freed whether or not it matched.
            T *R = Rev(Pieces[i]);
            Found = OnSub(M, At, Pieces[i]) < 1e-12 || OnSub(M, At, R) < 1e-12;
            Free(R);
            if (Found) {
                Used[i] = true;
                // The next piece has to start where this one ended in M's parameter. Pieces with
                // lengths 0.3 and 0.35, say, put the third start at Start + 0.65.
                At += Len(Pieces[i]);
            }
        }
        if (!Found)
            return false;
    }
    // The summed lengths must also reach the end of M's domain, so a result with an extra stretch
    // after the last piece fails here.
    return std::fabs(At - End) < 1e-12;
}

CagdCrvStruct *Chain(std::initializer_list<CagdCrvStruct *> Crvs)
{
    CagdCrvStruct *Head = nullptr, *Tail = nullptr;
    for (CagdCrvStruct *c : Crvs) {
        // Old links are cut before relinking, so each argument enters as a single curve. The
        // conditional below yields something assignable: the first curve sets Head, later ones set
        // the previous curve's Pnext. The curves are not copied, so freeing the returned list
        // frees the arguments, and an empty argument list gives null.
        c->Pnext = nullptr;
        (Tail == nullptr ? Head : Tail->Pnext) = c;
        Tail = c;
    }
    return Head;
}

int CountCrvs(const CagdCrvStruct *C)
{
    int n = 0;
    for (; C != nullptr; C = C->Pnext)
        n++;
    return n;
}

} // namespace

TEST(CagdLists, MergedCurveListEqualsItsPiecesOnTheirSubdomains)
{
    for (const CrvCase &C : CurveCases()) {
        CagdCrvStruct *Crv = C.Make();
        double a, b;
        CagdCrvDomain(Crv, &a, &b);
        // The subdivision returns a two-item list. It is split into single curves here, because
        // Left is later copied, reversed and freed on its own.
        CagdCrvStruct *Left = CagdCrvSubdivAtParam(Crv, a + 0.3 * (b - a));
        ASSERT_NE(Left, nullptr) << C.Name;
        CagdCrvStruct *Rest = Left->Pnext;
        Left->Pnext = nullptr;
        double r0, r1;
        // The second cut is taken from Rest's own domain, so it falls in the middle of Rest
        // whether or not subdivision keeps the original parameters.
        CagdCrvDomain(Rest, &r0, &r1);
        CagdCrvStruct *Mid = CagdCrvSubdivAtParam(Rest, r0 + 0.5 * (r1 - r0)), *Right = Mid->Pnext;
        Mid->Pnext = nullptr;
        // Rest can go now, as Mid and Right are separate curves. Left, Mid and Right have to
        // outlive the loop below, whose lambdas capture them by reference.
        CagdCrvFree(Rest);

        /* Shuffled, one piece reversed: chained back as Left, Mid, Right. */
        struct Order {
            // Each row holds a function and not a finished list, so the curves are built only when
            // the row runs, and the loop frees them at its end. The middle row reverses nothing
            // and tests the order alone.
            const char *Name;
            std::function<CagdCrvStruct *()> Make;
        } Orders[] = {
            {"mid, reversed left, right",
             [&] {
                 return Chain({CagdCrvCopy(Mid), CagdCrvReverse(Left), CagdCrvCopy(Right)});
             }},
            {"right, left, mid",
             [&] {
                 return Chain({CagdCrvCopy(Right), CagdCrvCopy(Left), CagdCrvCopy(Mid)});
             }},
            {"left, reversed right, mid",
             [&] {
                 return Chain({CagdCrvCopy(Left), CagdCrvReverse(Right), CagdCrvCopy(Mid)});
             }},
        };
        for (const Order &O : Orders) {
            CagdCrvStruct *List = O.Make();
            // The merge returns curves of its own and leaves List with the caller, which is why
            // both lists are freed at the end of the pass.
            CagdCrvStruct *M = CagdMergeCrvList3(List, 1e-9, 0);
            ASSERT_NE(M, nullptr) << C.Name << ": " << O.Name;
            // IsChainOf looks at the first curve only, so this count is what shows that no piece
            // was left over as a separate curve.
            EXPECT_EQ(CountCrvs(M), 1) << C.Name << ": " << O.Name;
            double m0, m1;
            CagdCrvDomain(M, &m0, &m1);
            EXPECT_TRUE(IsChainOf<CagdCrvStruct>(
                M, m0, m1, {Left, Mid, Right},
                [](const CagdCrvStruct *A, double At, const CagdCrvStruct *P) { return OnSubdomain(A, At, P); },
                [](const CagdCrvStruct *P) {
                    // A piece's length here is its parameter range, not its arc length, because
                    // IsChainOf uses it to step through M's domain.
                    double p0, p1;
                    CagdCrvDomain(P, &p0, &p1);
                    return p1 - p0;
                },
                CagdCrvReverse, CagdCrvFree))
                << C.Name << ": " << O.Name;
            CagdCrvFreeList(M);
            CagdCrvFreeList(List);
        }
        CagdCrvFree(Left);
        CagdCrvFree(Mid);
        CagdCrvFree(Right);
        CagdCrvFree(Crv);
    }
}

TEST(CagdLists, GapsDecideBetweenJoiningAndSeparateRuns)
{
    // B and B2 lie 1e-4 apart, between the two tolerances in the rows: 1e-6 leaves the gap open
    // and 1e-3 bridges it. The segment from Far to D is much farther away than either and stays
    // separate in both rows.
    const CagdPType A = {0, 0, 0}, B = {1, 0, 0}, B2 = {1, 1e-4, 0}, C = {2, 1, 0}, Far = {5, 5, 5}, D = {6, 5, 5};
    struct Row {
        const char *Name;
        CagdRType Tol;
        int InterpDiscont, Runs;
    } Rows[] = {
        {"gap above tolerance: two runs and a separate one", 1e-6, 0, 3},
        {"gap within tolerance, midpoint join", 1e-3, 1, 2},
    };
    for (const Row &R : Rows) {
        // The two segments that nearly meet are not neighbours in the list: the far one stands
        // between them. A merge that compared only adjacent items would miss the join.
        CagdCrvStruct *List = Chain({CagdMergePtPt2(A, B), CagdMergePtPt2(Far, D), CagdMergePtPt2(B2, C)});
        CagdCrvStruct *M = CagdMergeCrvList3(List, R.Tol, R.InterpDiscont);
        // With the gap open the three segments stay three curves. With it closed, A to B and B2 to
        // C become one, which leaves two with the far segment.
        EXPECT_EQ(CountCrvs(M), R.Runs) << R.Name;
        if (R.InterpDiscont) {
            /* One run from A to C passing the mean of B and B2. */
            double t0, t1, P[3], Mean[3] = {1, 0.5e-4, 0};
            // M is the head of the result, so these checks also require the joined run to come
            // before the far segment and to start at A rather than at C.
            CagdCrvDomain(M, &t0, &t1);
            CagdCrvEvalE3(M, t0, P);
            EXPECT_LT(Dist3(P, A), 1e-14) << R.Name;
            CagdCrvEvalE3(M, t1, P);
            EXPECT_LT(Dist3(P, C), 1e-14) << R.Name;
            // The join is read at the middle of the domain, which requires both segments to take
            // up equal parameter ranges in the merged curve. Its y value is (0 + 1e-4) / 2 =
            // 0.5e-4.
            CagdCrvEvalE3(M, t0 + 0.5 * (t1 - t0), P);
            EXPECT_LT(Dist3(P, Mean), 1e-12) << R.Name;
        }
        CagdCrvFreeList(M);
        CagdCrvFreeList(List);
    }
    /* The plain-point line runs from the first point to the second. */
    CagdCrvStruct *L = CagdMergePtPt2(A, C);
    ASSERT_NE(L, nullptr);
    double t0, t1, P[3], Half[3] = {1, 0.5, 0};
    CagdCrvDomain(L, &t0, &t1);
    // The middle parameter of a straight line gives the mean of its ends: (0 + 2) / 2 = 1 and (0 +
    // 1) / 2 = 0.5.
    CagdCrvEvalE3(L, 0.5 * (t0 + t1), P);
    EXPECT_LT(Dist3(P, Half), 1e-15);
    CagdCrvFree(L);

    // Four calls are refused below: a null curve list, a negative tolerance, a null surface list
    // and a null point. Each must return null, and together they must report four errors. One
    // still belongs to the test after its refused merge and is freed last.
    ErrorCounter Errs;
    EXPECT_EQ(CagdMergeCrvList3(nullptr, 0.1, 0), nullptr);
    CagdCrvStruct *One = CagdMergePtPt2(A, B);
    EXPECT_EQ(CagdMergeCrvList3(One, -1.0, 0), nullptr);
    EXPECT_EQ(CagdMergeSrfList3U(nullptr, 0.1, 0), nullptr);
    EXPECT_EQ(CagdMergePtPt2(nullptr, B), nullptr);
    EXPECT_EQ(Errs.Errors(), 4);
    CagdCrvFree(One);
}

TEST(CagdLists, MergedSurfaceListsEqualTheirPieces)
{
    for (const SrfCase &C : SurfaceCases())
        for (CagdSrfDirType Dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
            CagdSrfStruct *Srf = C.Make();
            double d[4];
            CagdSrfDomain(Srf, &d[0], &d[1], &d[2], &d[3]);
            const bool U = Dir == CAGD_CONST_U_DIR;
            const double Lo = U ? d[0] : d[2], Hi = U ? d[1] : d[3];
            // The cut is off the middle, so A and B cover unequal stretches, 40 and 60 percent of
            // the range in Dir.
            CagdSrfStruct *A = CagdSrfSubdivAtParam(Srf, Lo + 0.4 * (Hi - Lo), Dir);
            ASSERT_NE(A, nullptr) << C.Name;
            CagdSrfStruct *B = A->Pnext;
            A->Pnext = nullptr;
            // Both merge functions share one signature, so the rest of the test is written once
            // and only the choice of domain bounds depends on U.
            auto Merge = U ? CagdMergeSrfList3U : CagdMergeSrfList3V;
            for (int Reversed = 0; Reversed < 2; Reversed++) {
                /* B first, then A (or A reversed in Dir): A's edge meets B's. */
                CagdSrfStruct *First = CagdSrfCopy(B), *Second = Reversed ? CagdSrfReverseDir(A, Dir) : CagdSrfCopy(A);
                First->Pnext = Second;
                CagdSrfStruct *M = Merge(First, 1e-9, 0);
                ASSERT_NE(M, nullptr) << C.Name;
                EXPECT_EQ(M->Pnext, nullptr) << C.Name;
                double m[4];
                CagdSrfDomain(M, &m[0], &m[1], &m[2], &m[3]);
                // Only the bounds in the merge direction are passed. SrfOnSubdomain uses P's own
                // parameters in the other direction, so the merge must leave that direction's
                // parameters as they were.
                EXPECT_TRUE(IsChainOf<CagdSrfStruct>(
                    M, U ? m[0] : m[2], U ? m[1] : m[3], {A, B},
                    [Dir](const CagdSrfStruct *S, double At, const CagdSrfStruct *P) {
                        return SrfOnSubdomain(S, At, Dir, P);
                    },
                    [U](const CagdSrfStruct *P) {
                        double p[4];
                        CagdSrfDomain(P, &p[0], &p[1], &p[2], &p[3]);
                        return U ? p[1] - p[0] : p[3] - p[2];
                    },
                    [Dir](const CagdSrfStruct *P) { return CagdSrfReverseDir(P, Dir); }, CagdSrfFree))
                    << C.Name << (U ? " U" : " V") << (Reversed ? " reversed" : "");
                CagdSrfFreeList(M);
                // Second hangs on First through Pnext, so this frees both inputs. A and B
                // themselves were only copied or reversed into new surfaces and serve the next
                // pass.
                CagdSrfFreeList(First);
            }
            CagdSrfFree(A);
            CagdSrfFree(B);
            CagdSrfFree(Srf);
        }
}

TEST(CagdLists, KnotLinesLieOnTheSurfaceAtTheKnots)
{
    for (const SrfCase &C : SurfaceCases()) {
        CagdSrfStruct *Srf = C.Make();
        double d[4];
        CagdSrfDomain(Srf, &d[0], &d[1], &d[2], &d[3]);
        /* Distinct knots strictly inside each direction's domain. */
        auto Inner = [](const CagdRType *KV, int Len, double a, double b) {
            // Knots come in ascending order, so comparing with the last one kept is enough to drop
            // repeats: {0, 0, 0, 1, 1, 2, 3, 3, 3} on the domain from 0 to 3 gives {1, 2}.
            std::vector<double> K;
            for (int i = 0; i < Len; i++)
                if (KV[i] > a && KV[i] < b && (K.empty() || KV[i] > K.back()))
                    K.push_back(KV[i]);
            return K;
        };
        std::vector<double> UK, VK;
        // Only B-spline surfaces have knot vectors to read. For other types both lists stay empty,
        // and the function must then return no lines.
        if (Srf->GType == CAGD_SBSPLINE_TYPE) {
            // A periodic direction stores Order - 1 more knots than an open one: length 4 and
            // order 3 give 9 knots instead of 7.
            UK = Inner(Srf->UKnotVector, Srf->ULength + Srf->UOrder + (Srf->UPeriodic ? Srf->UOrder - 1 : 0), d[0],
                       d[1]);
            VK = Inner(Srf->VKnotVector, Srf->VLength + Srf->VOrder + (Srf->VPeriodic ? Srf->VOrder - 1 : 0), d[2],
                       d[3]);
        }
        CagdPolylineStruct *Lines = CagdSrf2KnotLines(Srf);
        if (UK.empty() && VK.empty()) {
            EXPECT_EQ(Lines, nullptr) << C.Name;
            CagdSrfFree(Srf);
            continue;
        }
        /* Each line samples every span of the other direction evenly. */
        auto Samples = [](std::vector<double> Breaks, double a, double b, int Order) {
            Breaks.insert(Breaks.begin(), a);
            Breaks.push_back(b);
            // Up to order 2 a span is straight, so its two ends describe it. Higher orders are cut
            // into 8 steps.
            const int Cuts = Order <= 2 ? 1 : 8;
            std::vector<double> T;
            for (size_t s = 0; s + 1 < Breaks.size(); s++)
                for (int c = 0; c < Cuts; c++)
                    T.push_back(Breaks[s] + (Breaks[s + 1] - Breaks[s]) * c / Cuts);
            // The loop leaves out the end of each span, since the next span starts there, so the
            // last end is added by hand. One inner knot at order 3 gives 2 * 8 + 1 = 17 samples.
            T.push_back(b);
            return T;
        };
        // A line at a fixed u runs along V and so takes its samples from the V knots and V order,
        // and the other way round.
        const std::vector<double> VS = Samples(VK, d[2], d[3], Srf->VOrder), US = Samples(UK, d[0], d[1], Srf->UOrder);
        const CagdPolylineStruct *P = Lines;
        // P is captured by reference and moves on one line per call, so the calls must follow the
        // list's order: lines at the U knots first, then those at the V knots. A failed ASSERT
        // leaves only this lambda, without moving P.
        auto Check = [&](double Fixed, const std::vector<double> &Along, bool ULine) {
            ASSERT_NE(P, nullptr) << C.Name;
            ASSERT_EQ(P->Length, static_cast<int>(Along.size())) << C.Name;
            for (int i = 0; i < P->Length; i++) {
                double E[3];
                CagdSrfEvalE3(Srf, ULine ? Fixed : Along[i], ULine ? Along[i] : Fixed, E);
                EXPECT_LT(Dist3(E, P->Polyline[i].Pt), 1e-12) << C.Name;
            }
            P = P->Pnext;
        };
        for (double k : UK)
            Check(k, VS, true);
        for (double k : VK)
            Check(k, US, false);
        // The walk must end exactly at the end of the list, so surplus lines fail too.
        EXPECT_EQ(P, nullptr) << C.Name;
        CagdPolylineFreeList(Lines);
        CagdSrfFree(Srf);
    }
}

TEST(CagdLists, TwoDirectionRegionMatchesTheSurface)
{
    for (const SrfCase &C : SurfaceCases()) {
        CagdSrfStruct *Srf = C.Make();
        double d[4];
        CagdSrfDomain(Srf, &d[0], &d[1], &d[2], &d[3]);
        const double u1 = d[0] + 0.2 * (d[1] - d[0]), u2 = d[0] + 0.85 * (d[1] - d[0]);
        const double v1 = d[2] + 0.1 * (d[3] - d[2]), v2 = d[2] + 0.6 * (d[3] - d[2]);
        /* Reversed bounds give the same region. */
        CagdSrfStruct *R = CagdSrfRegionFromSrf2(Srf, u2, u1, v1, v2);
        ASSERT_NE(R, nullptr) << C.Name;
        double r[4];
        // Points are matched by fraction of the domain, so R may have any parameter range. On a
        // unit domain, a = 0.5 compares R's middle with u = 0.2 + 0.5 * 0.65 = 0.525.
        CagdSrfDomain(R, &r[0], &r[1], &r[2], &r[3]);
        double Max = 0.0;
        for (int i = 0; i <= 20; i++)
            for (int j = 0; j <= 20; j++) {
                const double a = i / 20.0, b = j / 20.0;
                double P[3], Q[3];
                CagdSrfEvalE3(R, r[0] + a * (r[1] - r[0]), r[2] + b * (r[3] - r[2]), P);
                CagdSrfEvalE3(Srf, u1 + a * (u2 - u1), v1 + b * (v2 - v1), Q);
                Max = std::fmax(Max, Dist3(P, Q));
            }
        EXPECT_LT(Max, 1e-12) << C.Name;
        CagdSrfFree(R);
        CagdSrfFree(Srf);
    }
}

TEST(CagdLists, CurveAsSurfaceIsConstantAcross)
{
    for (const CrvCase &C : CurveCases())
        for (CagdSrfDirType Dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
            CagdCrvStruct *Crv = C.Make();
            // Dir names the direction the curve runs along: with CAGD_CONST_U_DIR the curve's
            // parameter becomes u, and the surface is constant in v.
            CagdSrfStruct *Srf = CagdCnvrtCrvToSrf(Crv, Dir);
            ASSERT_NE(Srf, nullptr) << C.Name;
            const bool U = Dir == CAGD_CONST_U_DIR;
            double t0, t1, d[4];
            CagdCrvDomain(Crv, &t0, &t1);
            CagdSrfDomain(Srf, &d[0], &d[1], &d[2], &d[3]);
            EXPECT_DOUBLE_EQ(U ? d[0] : d[2], t0) << C.Name;
            EXPECT_DOUBLE_EQ(U ? d[1] : d[3], t1) << C.Name;
            double Max = 0.0;
            for (int i = 0; i <= 50; i++)
                for (double s : {0.0, 0.4, 1.0}) {
                    const double t = t0 + (t1 - t0) * i / 50;
                    double P[3], Q[3];
                    CagdCrvEvalE3(Crv, t, Q);
                    // The value s goes to the added direction, at both ends and one inner point of
                    // the range from 0 to 1. The curve point Q does not depend on it.
                    CagdSrfEvalE3(Srf, U ? t : s, U ? s : t, P);
                    Max = std::fmax(Max, Dist3(P, Q));
                }
            EXPECT_LT(Max, 1e-13) << C.Name;
            CagdSrfFree(Srf);
            CagdCrvFree(Crv);
        }
}

TEST(CagdLists, ClosednessOnASurfaceAndSortedPoints)
{
    /* On a cylinder periodic in U, the parameter line across the full U     */
    /* range closes on the surface; one across half of it does not.           */
    CagdSrfStruct *Cyl = SurfaceCases()[2].Make(); /* Periodic in U. */
    double d[4];
    CagdSrfDomain(Cyl, &d[0], &d[1], &d[2], &d[3]);
    struct Row {
        const char *Name;
        double u1;
        bool Closed;
    } Rows[] = {{"full turn", d[1], true}, {"half turn", 0.5 * (d[0] + d[1]), false}};
    for (const Row &R : Rows) {
        // The line lives in the parameter plane, with x as u and y as v. Its two ends differ there
        // in both rows, so closedness can only come from evaluating them on Cyl.
        const CagdPType A = {d[0], 0.5 * (d[2] + d[3]), 0}, B = {R.u1, 0.5 * (d[2] + d[3]), 0};
        CagdCrvStruct *L = CagdMergePtPt2(A, B);
        EXPECT_EQ(static_cast<bool>(CagdAreClosedCrvs(L, Cyl)), R.Closed) << R.Name;
        CagdCrvFree(L);
    }
    CagdSrfFree(Cyl);

    const double X[5] = {3, -1, 2, -1, 0.5};
    CagdPtStruct *Head = nullptr;
    // Prepending from i = 4 down leaves the list in the order i = 0 to 4, with first coordinates
    // 10, 9, 8, 7, 6. These act as labels: the two points with y = -1 are 9 and then 7, so sorting
    // ties by x would be noticed.
    for (int i = 4; i >= 0; i--) {
        CagdPtStruct *P = CagdPtNew();
        P->Pt[0] = 10 - i;
        P->Pt[1] = X[i];
        P->Pnext = Head;
        Head = P;
    }
    // Axes count from 1, so axis 2 sorts by Pt[1].
    Head = CagdPtsSortAxis(Head, 2);
    const double Want[5][2] = {{9, -1}, {7, -1}, {6, 0.5}, {8, 2}, {10, 3}}; /* Stable for equal y. */
    int n = 0;
    for (const CagdPtStruct *P = Head; P != nullptr; P = P->Pnext, n++) {
        // This stops the walk before it reads past the five rows of Want if the sorted list is too
        // long.
        ASSERT_LT(n, 5);
        EXPECT_EQ(P->Pt[0], Want[n][0]);
        EXPECT_EQ(P->Pt[1], Want[n][1]);
    }
    EXPECT_EQ(n, 5);
    ErrorCounter Errs;
    // A refused axis gives back the same head and reports one error, so the list is still whole
    // and can be freed below.
    EXPECT_EQ(CagdPtsSortAxis(Head, 4), Head);
    EXPECT_EQ(Errs.Errors(), 1);
    CagdPtFreeList(Head);
}
