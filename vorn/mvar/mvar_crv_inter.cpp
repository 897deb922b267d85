/* Intersections of planar curves: the difference Crv1(t1) - Crv2(t2) is a
 * tensor product whose control points are the differences of the curves'
 * (numerators X1 W2 - X2 W1 for rational curves), solved either by the
 * zero solver or by subdividing the curves themselves; and the distance
 * surface of two curves built on the same difference. */
#include "vorn/mvar_inter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_zeros.h"
#include "vorn/vrn_base.h"

namespace {

using namespace vrn_mvar;

/* The curve as a univariate in open B-spline form. */
vrn_mvar::MVOwn OpenCurve(const CagdCrvStruct *Crv)
{
    vrn_mvar::MVOwn MV(MvarCnvrtCrvToMV(Crv));
    return vrn_mvar::MVOwn(MV != nullptr ? OpenBspCopy(MV.get()) : nullptr);
}

double Coord(const MvarMVStruct *C, int c, int i)
{
    return c <= CAGD_NUM_OF_PT_COORD(C->PType) ? C->Points[c][i] : 0.0;
}
double Weight(const MvarMVStruct *C, int i)
{
    return CAGD_IS_RATIONAL_PT(C->PType) ? C->Points[0][i] : 1.0;
}

/* C1(u) - C2(v) over the product of the domains: with Only >= 1 the       */
/* numerator of that coordinate alone (E1), else every coordinate (up to   */
/* NumCoord), rational with weights W1 W2 when either curve is.            */
MvarMVStruct *Difference(const MvarMVStruct *C1, const MvarMVStruct *C2, int NumCoord, int Only)
{
    const int Len[2] = {C1->Lengths[0], C2->Lengths[0]}, Ord[2] = {C1->Orders[0], C2->Orders[0]};
    const bool Rat = Only < 1 && (CAGD_IS_RATIONAL_PT(C1->PType) || CAGD_IS_RATIONAL_PT(C2->PType));
    const CagdPointType PType = CAGD_MAKE_PT_TYPE(Rat, Only >= 1 ? 1 : NumCoord);
    MvarMVStruct *D = MvarBspMVNew(2, Len, Ord, PType);
    if (D == nullptr)
        return nullptr;
    for (int d = 0; d < 2; d++) {
        const MvarMVStruct *C = d == 0 ? C1 : C2;
        std::copy(C->KnotVectors[0], C->KnotVectors[0] + Len[d] + Ord[d], D->KnotVectors[d]);
    }
    for (int j = 0; j < Len[1]; j++)
        for (int i = 0; i < Len[0]; i++) {
            const int p = i + j * Len[0];
            const double W1 = Weight(C1, i), W2 = Weight(C2, j);
            if (Rat)
                D->Points[0][p] = W1 * W2;
            for (int c = 1; c <= (Only >= 1 ? 1 : NumCoord); c++) {
                const int k = Only >= 1 ? Only : c;
                D->Points[c][p] = Coord(C1, k, i) * W2 - Coord(C2, k, j) * W1;
            }
        }
    return D;
}

/* The two curves and the scalars x, y of their difference. */
struct CrvPair {
    vrn_mvar::MVOwn C[2];
    vrn_mvar::MVOwn F[2];
    double Scale = 1.0;
    bool Read(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
    {
        if (Crv1 == nullptr || Crv2 == nullptr) {
            MvarFatalError(LIB_ERR_NULL_ARGUMENT);
            return false;
        }
        C[0] = OpenCurve(Crv1);
        C[1] = OpenCurve(Crv2);
        if (C[0] == nullptr || C[1] == nullptr)
            return false;
        if (CAGD_NUM_OF_PT_COORD(C[0]->PType) < 2 || CAGD_NUM_OF_PT_COORD(C[1]->PType) < 2) {
            MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
            return false;
        }
        for (int k = 0; k < 2; k++) {
            F[k].reset(Difference(C[0].get(), C[1].get(), 2, k + 1));
            if (F[k] == nullptr)
                return false;
        }
        for (const vrn_mvar::MVOwn &Ci : C)
            for (int p = 0; p < NumPts(Ci.get()); p++)
                for (int c = 1; c <= 2; c++)
                    Scale = std::max(Scale, std::fabs(Ci->Points[c][p] / Weight(Ci.get(), p)));
        return true;
    }
    double NumTol() const { return 1e-12 * Scale; }
};

CagdPtStruct *ToChain(std::vector<Point> Pts, double Eps)
{
    std::sort(Pts.begin(), Pts.end(), [](const Point &a, const Point &b) { return LexLess(a, b); });
    CagdPtStruct *Head = nullptr, **Tail = &Head;
    const Point *Last = nullptr;
    for (const Point &p : Pts) {
        if (Last != nullptr && DistInf(*Last, p) < Eps)
            continue;
        Last = &p;
        *Tail = CagdPtNew();
        (*Tail)->Pt[0] = p[0];
        (*Tail)->Pt[1] = p[1];
        (*Tail)->Pt[2] = 0.0;
        Tail = &(*Tail)->Pnext;
    }
    return Head;
}

/* A Bezier piece of one curve: its parameter interval and its control */
/* points, homogeneous (w, x w, y w) in H.                               */
struct CrvPiece {
    double Lo, Hi;
    std::vector<double> H;
    double Box[4]; /* x min, x max, y min, y max */
    void Bound()
    {
        Box[0] = Box[2] = HUGE_VAL;
        Box[1] = Box[3] = -HUGE_VAL;
        for (std::size_t p = 0; p < H.size(); p += 3)
            for (int c = 0; c < 2; c++) {
                const double x = H[p + 1 + c] / H[p];
                Box[2 * c] = std::min(Box[2 * c], x);
                Box[2 * c + 1] = std::max(Box[2 * c + 1], x);
            }
    }
};

/* The curve's Bezier pieces over its knot spans, in order. */
bool BezierPieces(const MvarMVStruct *C, std::vector<CrvPiece> &Out)
{
    CagdCrvStruct *Crv = MvarCnvrtMVToCrv(C);
    CagdCrvStruct *Bzr = Crv != nullptr ? CagdCnvrtBsp2BzrCrv(Crv) : nullptr;
    CagdCrvFree(Crv);
    const int Len = C->Lengths[0], Ord = C->Orders[0];
    const CagdRType *KV = C->KnotVectors[0];
    std::vector<double> Ends = {KV[Ord - 1]};
    for (int i = Ord; i <= Len; i++)
        if (KV[i] > Ends.back())
            Ends.push_back(KV[i]);
    const bool Rat = CAGD_IS_RATIONAL_PT(C->PType);
    std::size_t k = 0;
    for (const CagdCrvStruct *b = Bzr; b != nullptr; b = b->Pnext, k++) {
        if (k + 1 >= Ends.size())
            break;
        CrvPiece P{Ends[k], Ends[k + 1], {}, {}};
        for (int i = 0; i < b->Length; i++)
            P.H.insert(P.H.end(), {Rat ? b->Points[0][i] : 1.0, b->Points[1][i], b->Points[2][i]});
        P.Bound();
        Out.push_back(std::move(P));
    }
    const bool Ok = Bzr != nullptr && k + 1 == Ends.size() && CagdListLength(Bzr) == static_cast<int>(k);
    CagdCrvFreeList(Bzr);
    return Ok;
}

/* The halves at the middle, by de Casteljau's algorithm. */
void Halve(const CrvPiece &P, CrvPiece &A, CrvPiece &B)
{
    const std::size_t n = P.H.size() / 3;
    std::vector<double> T = P.H;
    A = {P.Lo, 0.5 * (P.Lo + P.Hi), std::vector<double>(3 * n), {}};
    B = {A.Hi, P.Hi, std::vector<double>(3 * n), {}};
    for (std::size_t r = 0; r < n; r++) {
        for (int c = 0; c < 3; c++) {
            A.H[3 * r + c] = T[c];
            B.H[3 * (n - 1 - r) + c] = T[3 * (n - 1 - r) + c];
        }
        for (std::size_t i = 0; i + 1 < n - r; i++)
            for (int c = 0; c < 3; c++)
                T[3 * i + c] = 0.5 * (T[3 * i + c] + T[3 * (i + 1) + c]);
    }
    A.Bound();
    B.Bound();
}

} // namespace

CagdPtStruct *SymbCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps, CagdBType SelfInter)
{
    if (SelfInter && Crv1 == Crv2 && Crv1 != nullptr) {
        VornFatalErrorPrintf("SymbCrvCrvInter: self-intersections of one curve are not built here.\n");
        return nullptr;
    }
    CrvPair P;
    if (!(Eps > 0.0) || !P.Read(Crv1, Crv2)) {
        if (!(Eps > 0.0))
            MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    const MvarMVStruct *MVs[2] = {P.F[0].get(), P.F[1].get()};
    const MvarZeroPrblmStruct Prb{MVs, 2, nullptr, Eps, P.NumTol(), 0.0};
    MvarPtStruct *Zeros = MvarMVsZeros0D(&Prb);
    std::vector<Point> Pts;
    for (const MvarPtStruct *z = Zeros; z != nullptr; z = z->Pnext)
        Pts.push_back({z->Pt[0], z->Pt[1]});
    MvarPtFreeList(Zeros);
    return ToChain(Pts, 0.0);
}

CagdPtStruct *CagdCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps)
{
    CrvPair P;
    if (!(Eps > 0.0) || !P.Read(Crv1, Crv2)) {
        if (!(Eps > 0.0))
            MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return nullptr;
    }
    ZeroInput In;
    In.Dim = 2;
    In.NumTol = P.NumTol();
    In.SubdivTol = Eps;
    In.Types.assign(2, MVAR_CNSTRNT_ZERO);
    for (int d = 0; d < 2; d++) {
        CagdRType Lo, Hi;
        MvarMVDomain(P.C[d].get(), &Lo, &Hi, 0);
        In.Lo.push_back(Lo);
        In.Hi.push_back(Hi);
    }
    const ZeroField Fx(P.F[0].get()), Fy(P.F[1].get());
    if (Fx.MV() == nullptr || Fy.MV() == nullptr)
        return nullptr;
    const std::vector<const ZeroField *> Eq = {&Fx, &Fy};

    struct Pair {
        CrvPiece A, B;
    };
    std::vector<Pair> Stack;
    std::vector<CrvPiece> Pieces[2];
    for (int d = 0; d < 2; d++)
        if (!BezierPieces(P.C[d].get(), Pieces[d])) {
            VornFatalErrorPrintf("CagdCrvCrvInter: curve %d has no Bezier pieces over its knot spans.\n", d + 1);
            return nullptr;
        }
    for (const CrvPiece &A : Pieces[0])
        for (const CrvPiece &B : Pieces[1])
            Stack.push_back({A, B});
    const double Gap = 1e-12 * P.Scale;
    std::vector<Point> Pts;
    long Pairs = 0;
    bool Stopped = false;
    while (!Stack.empty()) {
        Pair Q = std::move(Stack.back());
        Stack.pop_back();
        if (Q.A.Box[1] < Q.B.Box[0] - Gap || Q.B.Box[1] < Q.A.Box[0] - Gap || Q.A.Box[3] < Q.B.Box[2] - Gap ||
            Q.B.Box[3] < Q.A.Box[2] - Gap)
            continue;
        if (++Pairs > MVAR_ZERO_MAX_BOXES) {
            Stopped = true;
            break;
        }
        /* Pieces narrower than Eps: Newton's method from their centres, */
        /* the point kept when it stays in them.                          */
        const double SA = Q.A.Hi - Q.A.Lo, SB = Q.B.Hi - Q.B.Lo;
        if (SA < Eps && SB < Eps) {
            Point t = {0.5 * (Q.A.Lo + Q.A.Hi), 0.5 * (Q.B.Lo + Q.B.Hi)};
            if (NewtonPolish(Eq, In, 0.0, t) && t[0] >= Q.A.Lo - SA && t[0] <= Q.A.Hi + SA && t[1] >= Q.B.Lo - SB &&
                t[1] <= Q.B.Hi + SB)
                Pts.push_back(t);
            continue;
        }
        /* The wider piece, relative to its curve's domain, is halved. */
        const bool SplitA = SA / (In.Hi[0] - In.Lo[0]) >= SB / (In.Hi[1] - In.Lo[1]);
        CrvPiece H1, H2;
        Halve(SplitA ? Q.A : Q.B, H1, H2);
        const CrvPiece &Kept = SplitA ? Q.B : Q.A;
        if (SplitA) {
            Stack.push_back({std::move(H2), Kept});
            Stack.push_back({std::move(H1), Kept});
        } else {
            Stack.push_back({Kept, std::move(H2)});
            Stack.push_back({Kept, std::move(H1)});
        }
    }
    if (Stopped)
        VornFatalErrorPrintf("CagdCrvCrvInter: stopped after %d pairs of pieces (overlapping curves?); the "
                             "isolated intersections found so far are returned.\n",
                             MVAR_ZERO_MAX_BOXES);
    return ToChain(Pts, Eps);
}

CagdSrfStruct *SymbSrfDistCrvCrv(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int DistType)
{
    if (Crv1 == nullptr || Crv2 == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    vrn_mvar::MVOwn C1(OpenCurve(Crv1)), C2(OpenCurve(Crv2));
    if (C1 == nullptr || C2 == nullptr)
        return nullptr;
    const int n = std::max(CAGD_NUM_OF_PT_COORD(C1->PType), CAGD_NUM_OF_PT_COORD(C2->PType));
    vrn_mvar::MVOwn D(Difference(C1.get(), C2.get(), n, 0));
    if (D == nullptr)
        return nullptr;
    if (DistType == 1)
        D.reset(MvarMVDotProd(D.get(), D.get()));
    return D != nullptr ? MvarCnvrtMVToSrf(D.get()) : nullptr;
}

CagdSrfStruct *SymbPrmtSclrSrfTo3D(const CagdSrfStruct *Srf, CagdRType UMin, CagdRType UMax, CagdRType VMin,
                                   CagdRType VMax)
{
    vrn_mvar::MVOwn S(MvarCnvrtSrfToMV(Srf));
    if (S == nullptr)
        return nullptr;
    if (S->PType != CAGD_PT_E1_TYPE) {
        MvarFatalError(CAGD_IS_RATIONAL_PT(S->PType) ? LIB_ERR_RATIONAL_NO_SUPPORT : LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    S.reset(OpenBspCopy(S.get()));
    if (S == nullptr)
        return nullptr;
    if (S->Orders[0] < 2 || S->Orders[1] < 2) {
        MvarFatalError(LIB_ERR_WRONG_ORDER);
        return nullptr;
    }
    vrn_mvar::MVOwn G(MvarBspMVNew(2, S->Lengths, S->Orders, CAGD_PT_E3_TYPE));
    if (G == nullptr)
        return nullptr;
    /* x and y at the Greville abscissae, mapped onto the given ranges. */
    std::vector<double> Xi[2];
    const double To[2][2] = {{UMin, UMax}, {VMin, VMax}};
    for (int d = 0; d < 2; d++) {
        const int Len = S->Lengths[d], K = S->Orders[d];
        const CagdRType *KV = S->KnotVectors[d];
        std::copy(KV, KV + Len + K, G->KnotVectors[d]);
        const double a = KV[K - 1], b = KV[Len];
        for (int i = 0; i < Len; i++) {
            double g = 0.0;
            for (int k = 1; k < K; k++)
                g += KV[i + k];
            g /= K - 1;
            Xi[d].push_back(To[d][0] + (To[d][1] - To[d][0]) * (g - a) / (b - a));
        }
    }
    for (int j = 0; j < S->Lengths[1]; j++)
        for (int i = 0; i < S->Lengths[0]; i++) {
            const int p = i + j * S->Lengths[0];
            G->Points[1][p] = Xi[0][i];
            G->Points[2][p] = Xi[1][j];
            G->Points[3][p] = S->Points[1][p];
        }
    return MvarCnvrtMVToSrf(G.get());
}
