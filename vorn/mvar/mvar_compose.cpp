/* Composition A(B(s)) of multivariates. A is held as Bezier cells; B is
 * split where it crosses A's knots, so that each cell of B maps into one
 * cell of A. There each coordinate x of B that feeds a direction of A (a
 * Bezier piece over [a, b] of order n + 1) gives the Bernstein functions
 * C(n, i) u^i (W - u)^(n - i) of u = (x - a W) / (b - a), homogeneous of
 * degree n in B's weight W, and the cell's control points are summed
 * against their products. */
#include "mvar/mvar_compose.h"

#include <algorithm>
#include <cmath>

#include "mvar/mvar_cells.h"
#include "mvar/mvar_internal.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/vrn_base.h"

namespace {

using namespace vrn_mvar;

/* Powers p^0 .. p^n. */
std::vector<NPoly> Powers(const NPoly &p, int n, int Dim)
{
    std::vector<NPoly> P{NPolyConst(Dim, 1.0)};
    for (int i = 1; i <= n; i++)
        P.push_back(NPolyMul(P.back(), p));
    return P;
}

// Dim entries in range and none repeated make Map a permutation, which FeedCoords needs to fill
// each slot of its inverse: 1, 0 passes, 0, 0 does not.
bool MapOk(const int *Map, int Dim)
{
    std::vector<bool> Seen(Dim, false);
    for (int i = 0; i < Dim; i++) {
        if (Map[i] < 0 || Map[i] >= Dim || Seen[Map[i]])
            return false;
        Seen[Map[i]] = true;
    }
    return true;
}

// F must be scalar. The basis functions are non-negative and sum to one, so the result bounds |F|
// over the domain and gives callers a scale for their tolerances.
double MaxAbsCoef(const MvarMVStruct *F)
{
    double M = 0.0;
    for (int p = 0; p < NumPts(F); p++)
        M = std::max(M, std::fabs(F->Points[1][p]));
    return M;
}

/* F (scalar) constant along direction e, to Tol. */
bool ConstantAlong(const MvarMVStruct *F, int e, double Tol)
{
    const int Len = F->Lengths[e], Stride = F->SubSpaces[e], Rows = NumPts(F) / Len;
    for (int r = 0; r < Rows; r++) {
        const int s = RowStart(r, Stride, Len);
        for (int i = 1; i < Len; i++)
            if (std::fabs(F->Points[1][s + i * Stride] - F->Points[1][s]) > Tol)
                return false;
    }
    return true;
}

} // namespace

namespace vrn_mvar {

// G must be a scalar B-spline in one variable, as its knot vector is read untested. Zeros are
// appended to Out unsorted and possibly repeated, and FindKnotCrossings tidies them. Breaks are
// tested by value, the spans between them by the sign of their coefficients.
bool UnivariateZeros(const MvarMVStruct *G, double Tol, std::vector<double> &Out)
{
    const std::vector<CagdRType> Br = vrn_cagd::KnotBreaks(G->KnotVectors[0], G->Lengths[0], G->Orders[0]);
    for (size_t i = 0; i < Br.size(); i++) {
        CagdRType R[CAGD_MAX_PT_SIZE];
        if (MvarMVEvalToData(G, &Br[i], R) == nullptr)
            return false;
        if (std::fabs(R[1]) <= Tol)
            Out.push_back(Br[i]);
        if (i + 1 == Br.size())
            break;
        MVOwn Seg(MvarMVRegionFromMV(G, Br[i], Br[i + 1], 0));
        if (Seg == nullptr)
            return false;
        double Lo = HUGE_VAL, Hi = -HUGE_VAL;
        for (int p = 0; p < NumPts(Seg.get()); p++) {
            Lo = std::min(Lo, Seg->Points[1][p]);
            Hi = std::max(Hi, Seg->Points[1][p]);
        }
        if (Hi <= Tol && Lo >= -Tol) { /* On the hyperplane all along. */
            Out.push_back(Br[i]);
            Out.push_back(Br[i + 1]);
        } else if (Lo < -Tol && Hi > Tol) {
            // Coefficients on both sides of zero may mean a crossing, so the solver decides. A
            // span whose coefficients stay on one side adds nothing, even if it touches zero
            // inside, as no split is needed without a change of sign.
            const MvarMVStruct *One = Seg.get();
            const MvarZeroPrblmStruct P{&One, 1, nullptr, 1e-10 * (Br[i + 1] - Br[i]), Tol, 0.0};
            MvarPtStruct *Pts = MvarMVsZeros0D(&P);
            for (const MvarPtStruct *q = Pts; q != nullptr; q = q->Pnext)
                Out.push_back(q->Pt[0]);
            MvarPtFreeList(Pts);
        }
    }
    return true;
}

// A break belongs to the cell on its right, and values outside go to the nearest end cell. With
// breaks 0, 1, 2, 3, x = 1 gives cell 1, x = 3 gives 3 clamped to 2, and x = -0.5 gives -1 clamped
// to 0. Breaks[d] needs at least two entries.
int OuterCells::CellAt(int d, double x) const
{
    const std::vector<double> &B = Breaks[d];
    const int i = static_cast<int>(std::upper_bound(B.begin(), B.end(), x) - B.begin()) - 1;
    return std::clamp(i, 0, static_cast<int>(B.size()) - 2);
}

bool MakeOuter(const MvarMVStruct *A, OuterCells &O)
{
    O.Cells.reset(BezierCells(A, O.Breaks));
    return O.Cells != nullptr;
}

// Inverts Map: Map[i] is the direction that coordinate i + 1 feeds, Coord[d] the coordinate that
// feeds direction d, counted from 1 because slot 0 holds the weight. Map 2, 0, 1 gives Coord 2, 3,
// 1.
std::vector<int> FeedCoords(int Dim, const int *Map)
{
    std::vector<int> Coord(Dim);
    for (int i = 0; i < Dim; i++)
        Coord[Map != nullptr ? Map[i] : i] = i + 1;
    return Coord;
}

// Tests control points and not values, so it can refuse a B whose image lies inside while a
// control point sticks out. With positive weights, a pass keeps the whole image in the domain to
// within Tol.
bool HullInDomain(const MvarMVStruct *B, const std::vector<int> &Coord, const OuterCells &A)
{
    const bool Rat = CAGD_IS_RATIONAL_PT(B->PType);
    const int n = NumPts(B);
    for (size_t d = 0; d < Coord.size(); d++) {
        const double Lo = A.Breaks[d].front(), Hi = A.Breaks[d].back(), Tol = 1e-10 * std::max(1.0, Hi - Lo);
        for (int p = 0; p < n; p++) {
            const double x = B->Points[Coord[d]][p] / (Rat ? B->Points[0][p] : 1.0);
            // Written as a negation so that a NaN, say from 0 / 0, is refused too.
            if (!(x >= Lo - Tol && x <= Hi + Tol))
                return false;
        }
    }
    return true;
}

// X - Knot W stands in for X / W - Knot: for W > 0 it has the same zeros and, with Sign 1, the
// same sign, yet it stays polynomial on B's own knots. X = 3, W = 2, Knot = 1 give 3 - 2 = 1.
MvarMVStruct *KnotOffset(const MvarMVStruct *B, int c, double Knot, double Sign)
{
    MvarMVStruct *F = MvarMVNew(B->Dim, B->GType, CAGD_PT_E1_TYPE, B->Lengths);
    if (F == nullptr)
        return nullptr;
    for (int d = 0; d < B->Dim; d++) {
        F->Orders[d] = B->Orders[d];
        F->Periodic[d] = B->Periodic[d];
        if (B->KnotVectors[d] != nullptr) {
            const int n = B->Lengths[d] + B->Orders[d];
            F->KnotVectors[d] = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * n));
            std::copy(B->KnotVectors[d], B->KnotVectors[d] + n, F->KnotVectors[d]);
        }
    }
    const bool Rat = CAGD_IS_RATIONAL_PT(B->PType);
    for (int p = 0; p < NumPts(B); p++)
        F->Points[1][p] = Sign * (B->Points[c][p] - Knot * (Rat ? B->Points[0][p] : 1.0));
    return F;
}

// Returns 1 or -1 when F keeps to one side, touching zero allowed, and 0 when it crosses or the
// search gives up, so 0 means a possible crossing. The coefficients bound F on a box, and a box
// they leave open is halved. Coefficients 1, -0.5, 1 are open, but the halves 1, 0.25, 0.25 and
// 0.25, 0.25, 1 settle F as positive. An F that vanishes to Tol throughout gives 1.
int ScalarSign(const MvarMVStruct *F, int MaxBoxes)
{
    const double Tol = 1e-11 * std::max(1.0, MaxAbsCoef(F));
    const int Dim = F->Dim;
    struct Box {
        MVOwn F;
        int Depth;
    };
    std::vector<Box> Stack;
    Stack.push_back({MVOwn(MvarMVCopy(F)), 0});
    bool Pos = false, Neg = false;
    for (int Boxes = 0; !Stack.empty(); Boxes++) {
        Box B = std::move(Stack.back());
        Stack.pop_back();
        if (B.F == nullptr || Boxes > MaxBoxes)
            return 0;
        const MvarMVStruct *M = B.F.get();
        double Lo = HUGE_VAL, Hi = -HUGE_VAL;
        for (int p = 0; p < NumPts(M); p++) {
            Lo = std::min(Lo, M->Points[1][p]);
            Hi = std::max(Hi, M->Points[1][p]);
        }
        /* Pieces that vanish to Tol side with either sign. */
        Pos = Pos || (Lo >= -Tol && Hi > Tol);
        Neg = Neg || (Hi <= Tol && Lo < -Tol);
        if (Pos && Neg)
            return 0;
        if (Lo >= -Tol || Hi <= Tol)
            continue;
        /* Values at the corners of opposite signs: it crosses. */
        bool CPos = false, CNeg = false;
        // Bit d of Mask picks the first or the last layer of direction d: in two directions, Mask
        // 2 is the start of the first and the end of the second. The cap at 16 limits the corners
        // tried to 65536.
        for (int Mask = 0; Mask < (1 << std::min(Dim, 16)); Mask++) {
            int s = 0;
            for (int d = 0; d < Dim; d++)
                s += (Mask >> d & 1) ? (M->Lengths[d] - 1) * M->SubSpaces[d] : 0;
            CPos = CPos || M->Points[1][s] > Tol;
            CNeg = CNeg || M->Points[1][s] < -Tol;
        }
        if (CPos && CNeg)
            return 0;
        const int Dir = B.Depth % Dim;
        CagdRType Min, Max;
        if (!MvarMVDomain(M, &Min, &Max, Dir))
            return 0;
        MvarMVStruct *Halves = MvarMVSubdivAtParam(M, 0.5 * (Min + Max), Dir);
        if (Halves == nullptr || Halves->Pnext == nullptr) {
            MvarMVFreeList(Halves);
            return 0;
        }
        MvarMVStruct *Second = Halves->Pnext;
        Halves->Pnext = nullptr;
        Stack.push_back({MVOwn(Halves), B.Depth + 1});
        Stack.push_back({MVOwn(Second), B.Depth + 1});
    }
    return Neg ? -1 : 1;
}

// Sorts the interior knots of A by how B meets them. A crossing at fixed values of one parameter
// goes to Splits, where B can be cut along a whole layer; a possible one that depends on several
// parameters goes to Other, for the caller to deal with.
bool FindKnotCrossings(const OuterCells &A, const MvarMVStruct *B, const std::vector<int> &Coord, KnotCrossings &X)
{
    const int k = B->Dim;
    X.Splits.assign(k, {});
    X.Other.clear();
    for (size_t d = 0; d < Coord.size(); d++)
        for (size_t i = 1; i + 1 < A.Breaks[d].size(); i++) {
            const double Knot = A.Breaks[d][i];
            MVOwn F(KnotOffset(B, Coord[d], Knot, 1.0));
            if (F == nullptr)
                return false;
            const double Tol = 1e-11 * std::max(1.0, MaxAbsCoef(F.get()));
            std::vector<int> Varying;
            for (int e = 0; e < k; e++)
                if (!ConstantAlong(F.get(), e, Tol))
                    Varying.push_back(e);
            if (Varying.size() > 1) {
                if (ScalarSign(F.get()) == 0)
                    X.Other.push_back({static_cast<int>(d), Knot});
                continue;
            }
            if (Varying.empty())
                continue; /* On one side, or on the hyperplane, everywhere. */
            /* A function of t_j alone: its control layer 0 in the others. */
            const int j = Varying[0];
            MVOwn G(MvarMVCopy(F.get()));
            // Highest direction first, since dropping one renumbers those above it: with k = 3 and
            // j = 1, direction 2 goes, then 0. Dropping 0 first would leave index 2 past the end.
            for (int e = k - 1; e >= 0 && G != nullptr; e--)
                if (e != j)
                    G.reset(MvarMVFromMesh(G.get(), 0, e));
            if (G == nullptr || !UnivariateZeros(G.get(), Tol, X.Splits[j]))
                return false;
        }
    /* Sorted, each once, none at the domain's ends. */
    for (int j = 0; j < k; j++) {
        CagdRType Min, Max;
        if (!MvarMVDomain(B, &Min, &Max, j))
            return false;
        const double Tol = 1e-10 * std::max(1.0, Max - Min);
        std::vector<double> &S = X.Splits[j], Kept;
        std::sort(S.begin(), S.end());
        for (double t : S)
            if (t > Min + Tol && t < Max - Tol && (Kept.empty() || t - Kept.back() > Tol))
                Kept.push_back(t);
        S = Kept;
    }
    return true;
}

MvarMVStruct *RefineAtSplits(const MvarMVStruct *B, const std::vector<std::vector<double>> &Splits)
{
    MVOwn Cur(MvarMVCopy(B));
    for (int j = 0; j < B->Dim && Cur != nullptr; j++) {
        if (Splits[j].empty())
            continue;
        std::vector<CagdRType> New;
        const MvarMVStruct *C = Cur.get();
        const int n = C->Lengths[j] + C->Orders[j];
        for (double t : Splits[j]) {
            const CagdRType *KV = C->KnotVectors[j];
            // A split on a knot that B already has needs no insertion. For the others one
            // insertion is enough, since MapCells brings breaks to full multiplicity.
            const bool Has = std::any_of(KV, KV + n, [t](CagdRType k) { return std::fabs(k - t) < 1e-13; });
            if (!Has)
                New.push_back(t);
        }
        if (!New.empty())
            Cur.reset(MvarMVRefineAtParams(C, j, false, New.data(), static_cast<int>(New.size())));
    }
    return Cur.release();
}

// One cell of A serves a whole cell of B, so B must already be split where it crosses A's knots. A
// non-NULL Cell fixes that cell for all of B, and the piece is then continued as a polynomial
// where B leaves it.
MvarMVStruct *ComposeCells(const OuterCells &A, const MvarMVStruct *B, const std::vector<int> &Coord,
                           const std::vector<int> *Cell)
{
    const MvarMVStruct *P = A.Cells.get();
    const int m = P->Dim;
    const bool ARat = CAGD_IS_RATIONAL_PT(P->PType);
    const int nA = CAGD_NUM_OF_PT_COORD(P->PType);
    return MapCells({B}, [&](const std::vector<NVec> &In, const std::vector<double> &) {
        const NVec &b = In[0];
        const int k = static_cast<int>(b.X[0].K.size());
        const NPoly W = b.Rat ? b.W : NPolyConst(k, 1.0);
        std::vector<int> Pick(m);
        if (Cell != nullptr)
            Pick = *Cell;
        else {
            // The midpoint is used because B may lie on a knot of A at the edge of its cell, where
            // CellAt could pick the neighbour.
            const std::vector<double> Mid(k, 0.5);
            const double w = NPolyEval(W, Mid);
            for (int d = 0; d < m; d++)
                Pick[d] = A.CellAt(d, NPolyEval(b.X[Coord[d] - 1], Mid) / w);
        }
        const NVec Piece = CellOf(P, Pick);
        /* Bern[d][i]: the i-th Bernstein function of direction d of A. */
        std::vector<std::vector<NPoly>> Bern(m);
        int TotalDeg = 0;
        for (int d = 0; d < m; d++) {
            const int n = P->Orders[d] - 1;
            const double Lo = A.Breaks[d][Pick[d]], Hi = A.Breaks[d][Pick[d] + 1];
            TotalDeg += n;
            // On [2, 4] with X = 6 and W = 2 (x = 3), u = (6 - 4) / 2 = 1 and W - u = 1. For n = 2
            // the three functions are then 1, 2, 1, and they sum to 4 = W^2 instead of one.
            const NPoly u = NPolyScale(NPolyAdd(b.X[Coord[d] - 1], W, -Lo), 1.0 / (Hi - Lo));
            const std::vector<NPoly> U = Powers(u, n, k), V = Powers(NPolyAdd(W, u, -1.0), n, k);
            for (int i = 0; i <= n; i++)
                Bern[d].push_back(NPolyScale(NPolyMul(U[i], V[n - i]), vrn_cagd::Binom(n, i)));
        }
        NVec r;
        r.Rat = ARat || b.Rat;
        std::vector<NPoly> Acc(nA + 1);
        std::vector<int> Idx(m, 0);
        const size_t NumA = Piece.X[0].C.size();
        for (size_t p = 0; p < NumA; p++) {
            NPoly Term = Bern[0][Idx[0]];
            for (int d = 1; d < m; d++)
                Term = NPolyMul(Term, Bern[d][Idx[d]]);
            for (int c = ARat ? 0 : 1; c <= nA; c++) {
                const double Coef = c == 0 ? Piece.W.C[p] : Piece.X[c - 1].C[p];
                Acc[c] = Acc[c].K.empty() ? NPolyScale(Term, Coef) : NPolyAdd(Acc[c], Term, Coef);
            }
            // Counts Idx up with the first direction fastest, in step with p: for orders 3 and 2,
            // p = 4 is index 1, 1.
            for (int d = 0; d < m && ++Idx[d] == P->Orders[d]; d++)
                Idx[d] = 0;
        }
        // With a rational A the weight sum carries the same power of W as the coordinates, so it
        // cancels in the quotient.
        if (ARat)
            r.W = Acc[0];
        else if (b.Rat) /* The Bernstein sums' common factor W^TotalDeg. */
            r.W = Powers(W, TotalDeg, k).back();
        r.X.assign(Acc.begin() + 1, Acc.end());
        return r;
    });
}

// The outer cells come first, as the domain test and the crossings read their breaks. The open
// copy of B comes before the crossings, as KnotOffset counts the knots of an open vector.
// Coordinates of B beyond A's Dim are not used.
bool ReadComposeInput(const MvarMVStruct *A, const MvarMVStruct *B, const int *Map, bool InDomainOnly, ComposeInput &In)
{
    if (!MVOk(A) || !MVOk(B))
        return false;
    if (CAGD_NUM_OF_PT_COORD(B->PType) < A->Dim) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return false;
    }
    if (!MakeOuter(A, In.O))
        return false;
    In.Coord = FeedCoords(A->Dim, Map);
    if (InDomainOnly && !HullInDomain(B, In.Coord, In.O)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return false;
    }
    In.Bo.reset(OpenBspCopy(B));
    return In.Bo != nullptr && FindKnotCrossings(In.O, In.Bo.get(), In.Coord, In.X);
}

} // namespace vrn_mvar

MvarMVStruct *MvarMVCompose(const MvarMVStruct *A, const MvarMVStruct *B, const int *Map, CagdBType InDomainOnly)
{
    if (Map != nullptr && MVOk(A) && !MapOk(Map, A->Dim)) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    ComposeInput In;
    if (!ReadComposeInput(A, B, Map, InDomainOnly, In))
        return nullptr;
    if (!In.X.Other.empty()) {
        VornFatalErrorPrintf("MvarMVCompose: the inner form crosses knot %g of direction %d of the outer one off "
                             "its iso-parametric lines, so no tensor-product spline holds the composition (a "
                             "surface composed into a trivariate can be trimmed there instead).\n",
                             In.X.Other[0].second, In.X.Other[0].first);
        return nullptr;
    }
    bool Split = false;
    for (const std::vector<double> &S : In.X.Splits)
        Split = Split || !S.empty();
    // B itself is passed and not its open copy, so that a Bezier B still counts as a Bezier
    // operand and MapCells can return a Bezier result.
    if (!Split)
        return ComposeCells(In.O, B, In.Coord, nullptr);
    vrn_mvar::MVOwn Refined(RefineAtSplits(In.Bo.get(), In.X.Splits));
    return Refined == nullptr ? nullptr : ComposeCells(In.O, Refined.get(), In.Coord, nullptr);
}
