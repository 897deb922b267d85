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

#include "mvar/mvar_crv_common_arcs.h"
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

/* Whether the control points of B lie apart from those of A across the */
/* line through A's first and last points, by more than Gap (the fat     */
/* line of A: its points' signed distances from that line).               */
bool ApartAcrossChord(const CrvPiece &A, const CrvPiece &B, double Gap)
{
    const std::size_t n = A.H.size();
    const double x0 = A.H[1] / A.H[0], y0 = A.H[2] / A.H[0], dx = A.H[n - 2] / A.H[n - 3] - x0,
                 dy = A.H[n - 1] / A.H[n - 3] - y0, Len = std::hypot(dx, dy);
    if (!(Len > 0.0))
        return false;
    const auto Range = [&](const CrvPiece &P, double &Lo, double &Hi) {
        Lo = HUGE_VAL;
        Hi = -HUGE_VAL;
        for (std::size_t p = 0; p < P.H.size(); p += 3) {
            const double d = ((P.H[p + 1] / P.H[p] - x0) * dy - (P.H[p + 2] / P.H[p] - y0) * dx) / Len;
            Lo = std::min(Lo, d);
            Hi = std::max(Hi, d);
        }
    };
    double ALo, AHi, BLo, BHi;
    Range(A, ALo, AHi);
    Range(B, BLo, BHi);
    return BLo > AHi + Gap || BHi < ALo - Gap;
}

/* The directions of a piece's control polygon in the plane span a double */
/* wedge about its first side; whether two pieces' wedges (either way)    */
/* may hold a common tangent, as arcs of one curve must.                   */
bool TangentsMeet(const CrvPiece &A, const CrvPiece &B)
{
    double Mid[2], Half[2];
    const CrvPiece *P[2] = {&A, &B};
    for (int k = 0; k < 2; k++) {
        const std::vector<double> &H = P[k]->H;
        double Ref = 0.0, Lo = 0.0, Hi = 0.0;
        bool First = true;
        for (std::size_t p = 3; p < H.size(); p += 3) {
            const double dx = H[p + 1] / H[p] - H[p - 2] / H[p - 3], dy = H[p + 2] / H[p] - H[p - 1] / H[p - 3];
            if (dx == 0.0 && dy == 0.0)
                continue;
            const double a = std::atan2(dy, dx);
            if (First) {
                Ref = a;
                First = false;
            }
            const double d = std::remainder(a - Ref, 2 * M_PI);
            Lo = std::min(Lo, d);
            Hi = std::max(Hi, d);
        }
        if (First || Hi - Lo > 0.5 * M_PI)
            return true;
        Mid[k] = Ref + 0.5 * (Lo + Hi);
        Half[k] = 0.5 * (Hi - Lo);
    }
    return std::fabs(std::remainder(Mid[0] - Mid[1], M_PI)) <= Half[0] + Half[1] + 0.05;
}

/* Eps positive (else reported) and the curves read into P. */
bool ReadPair(CrvPair &P, const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps)
{
    if (!(Eps > 0.0)) {
        MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
        return false;
    }
    return P.Read(Crv1, Crv2);
}

/* Common arcs shorter than this part of both domains are contacts. */
constexpr double MinArc = 1.0 / 64;

/* The intersections by subdivision of both curves, from their Bezier     */
/* pieces: pieces whose boxes or fat lines are apart are dropped, pieces  */
/* of a sixteenth of their domains or less whose tangents may agree are   */
/* tested for lying on the other curve (a common arc), and the rest are   */
/* halved (the wider relative to its domain) until narrower than Eps,     */
/* where Newton's method from their middles keeps the points it converges */
/* to inside them. The ends of the joined common arcs are intersections,  */
/* and the points found along the arcs are left out; HasArcs whether      */
/* there are any. Floor > 0 only looks for arcs: pieces narrower than     */
/* Floor of their domains are dropped, and arcs of half the usual length  */
/* count. False (reported) when no Bezier pieces are found; *Stopped at   */
/* the limit of pairs.                                                     */
bool Subdivide(const CrvPair &P, const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double Eps, double Floor,
               std::vector<Point> &Pts, bool &HasArcs, bool *Stopped)
{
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
        return false;
    const std::vector<const ZeroField *> Eq = {&Fx, &Fy};

    struct Pair {
        CrvPiece A, B;
    };
    std::vector<Pair> Stack;
    std::vector<CrvPiece> Pieces[2];
    for (int d = 0; d < 2; d++)
        if (!BezierPieces(P.C[d].get(), Pieces[d])) {
            VornFatalErrorPrintf("CagdCrvCrvInter: curve %d has no Bezier pieces over its knot spans.\n", d + 1);
            return false;
        }
    for (const CrvPiece &A : Pieces[0])
        for (const CrvPiece &B : Pieces[1])
            Stack.push_back({A, B});
    const double Gap = 1e-12 * P.Scale, Span[2] = {In.Hi[0] - In.Lo[0], In.Hi[1] - In.Lo[1]};
    std::vector<vrn_crv_arcs::Arc> Arcs;
    long Pairs = 0;
    *Stopped = false;
    while (!Stack.empty()) {
        Pair Q = std::move(Stack.back());
        Stack.pop_back();
        if (Q.A.Box[1] < Q.B.Box[0] - Gap || Q.B.Box[1] < Q.A.Box[0] - Gap || Q.A.Box[3] < Q.B.Box[2] - Gap ||
            Q.B.Box[3] < Q.A.Box[2] - Gap || ApartAcrossChord(Q.A, Q.B, Gap) || ApartAcrossChord(Q.B, Q.A, Gap))
            continue;
        if (++Pairs > MVAR_ZERO_MAX_BOXES) {
            *Stopped = true;
            break;
        }
        const double SA = Q.A.Hi - Q.A.Lo, SB = Q.B.Hi - Q.B.Lo;
        vrn_crv_arcs::Arc Arc;
        if (SA <= Span[0] / 16 && SB <= Span[1] / 16 && TangentsMeet(Q.A, Q.B) &&
            vrn_crv_arcs::PieceOnCurve(Crv1, Q.A.Lo, Q.A.Hi, Crv2, Q.B.Lo, Q.B.Hi, 1e-10 * P.Scale, Arc)) {
            Arcs.push_back(Arc);
            continue;
        }
        if (SA < Floor * Span[0] && SB < Floor * Span[1])
            continue;
        if (SA < Eps && SB < Eps) {
            Point t = {0.5 * (Q.A.Lo + Q.A.Hi), 0.5 * (Q.B.Lo + Q.B.Hi)};
            if (NewtonPolish(Eq, In, 0.0, t) && t[0] >= Q.A.Lo - SA && t[0] <= Q.A.Hi + SA && t[1] >= Q.B.Lo - SB &&
                t[1] <= Q.B.Hi + SB)
                Pts.push_back(t);
            continue;
        }
        const bool SplitA = SA / Span[0] >= SB / Span[1];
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
    /* A short joined arc is a contact (of high order, or a crossing at a  */
    /* small angle), where the curves part by less than the tolerance over */
    /* a short length: one point, the nearest of the arc's samples and of  */
    /* the points found in it.                                              */
    HasArcs = false;
    std::vector<Point> Contacts;
    const auto Near = [&](const vrn_crv_arcs::Arc &A, const Point &p) {
        const double Lo2 = std::min(A.T2[0], A.T2[1]) - Eps, Hi2 = std::max(A.T2[0], A.T2[1]) + Eps;
        return p[0] >= A.T1[0] - Eps && p[0] <= A.T1[1] + Eps && p[1] >= Lo2 && p[1] <= Hi2;
    };
    const auto Apart = [&](const Point &p) {
        CagdRType A[3], B[3];
        CagdCrvEvalE3(Crv1, p[0], A);
        CagdCrvEvalE3(Crv2, p[1], B);
        return std::hypot(A[0] - B[0], A[1] - B[1]);
    };
    const double Long = Floor > 0.0 ? MinArc / 2 : MinArc;
    for (const vrn_crv_arcs::Arc &A : vrn_crv_arcs::MergeArcs(Arcs, 1e-9 * Span[0], 1e-9 * Span[1])) {
        if (A.T1[1] - A.T1[0] >= Span[0] * Long || std::fabs(A.T2[1] - A.T2[0]) >= Span[1] * Long) {
            HasArcs = true;
            Pts.erase(std::remove_if(Pts.begin(), Pts.end(), [&](const Point &p) { return Near(A, p); }), Pts.end());
            for (int End = 0; End < 2; End++)
                Pts.push_back({A.T1[End], A.T2[End]});
            continue;
        }
        Point Best(2, 0.0);
        double Dist = vrn_crv_arcs::ClosestOnArc(Crv1, Crv2, A, Best.data());
        for (const Point &p : Pts)
            if (Near(A, p) && Apart(p) < Dist) {
                Dist = Apart(p);
                Best = p;
            }
        /* A crossing at a small angle: Newton's method sharpens it. */
        Point t = Best;
        if (NewtonPolish(Eq, In, 0.0, t) && Near(A, t) && Apart(t) < Dist)
            Best = t;
        Pts.erase(std::remove_if(Pts.begin(), Pts.end(), [&](const Point &p) { return Near(A, p); }), Pts.end());
        Contacts.push_back(Best);
    }
    Pts.insert(Pts.end(), Contacts.begin(), Contacts.end());
    return true;
}

} // namespace

CagdPtStruct *SymbCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps, CagdBType SelfInter)
{
    if (SelfInter && Crv1 == Crv2 && Crv1 != nullptr) {
        VornFatalErrorPrintf("SymbCrvCrvInter: self-intersections of one curve are not built here.\n");
        return nullptr;
    }
    CrvPair P;
    if (!ReadPair(P, Crv1, Crv2, Eps))
        return nullptr;
    /* Curves that share arcs have no isolated zeros there: a coarse     */
    /* search for arcs, and if there are any, the subdivision's answer,   */
    /* which bounds them, stands.                                          */
    std::vector<Point> Pts;
    bool HasArcs = false, Stopped = false;
    if (!Subdivide(P, Crv1, Crv2, Eps, 1.0 / 1024, Pts, HasArcs, &Stopped))
        return nullptr;
    if (HasArcs) {
        Pts.clear();
        Subdivide(P, Crv1, Crv2, Eps, 0.0, Pts, HasArcs, &Stopped);
        if (Stopped)
            VornFatalErrorPrintf("SymbCrvCrvInter: stopped after %d pairs of pieces; the intersections found so far "
                                 "are returned.\n",
                                 MVAR_ZERO_MAX_BOXES);
        if (HasArcs)
            return ToChain(Pts, Eps);
    }
    Pts.clear();
    const MvarMVStruct *MVs[2] = {P.F[0].get(), P.F[1].get()};
    const MvarZeroPrblmStruct Prb{MVs, 2, nullptr, Eps, P.NumTol(), 0.0};
    MvarPtStruct *Zeros = MvarMVsZeros0D(&Prb);
    for (const MvarPtStruct *z = Zeros; z != nullptr; z = z->Pnext)
        Pts.push_back({z->Pt[0], z->Pt[1]});
    MvarPtFreeList(Zeros);
    return ToChain(Pts, 0.0);
}

CagdPtStruct *CagdCrvCrvInter(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, CagdRType Eps)
{
    CrvPair P;
    if (!ReadPair(P, Crv1, Crv2, Eps))
        return nullptr;
    std::vector<Point> Pts;
    bool HasArcs = false, Stopped = false;
    if (!Subdivide(P, Crv1, Crv2, Eps, 0.0, Pts, HasArcs, &Stopped))
        return nullptr;
    if (Stopped)
        VornFatalErrorPrintf("CagdCrvCrvInter: stopped after %d pairs of pieces; the intersections found so far are "
                             "returned.\n",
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
