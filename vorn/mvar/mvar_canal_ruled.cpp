/* Canal and ruled surfaces meeting: their zero-set functions over the two
 * families' parameters, and their intersection curves traced by the
 * multivariate solver. The curves are taken over [0, 1] inside (each
 * family's constraints then share one domain) and the answers are mapped
 * back onto the curves' own domains. */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_internal.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_lib.h"
#include "vorn/symb_ff_inter.h"

namespace mvar_canal_ruled {

using namespace vrn_mvar;

// Frees a whole Pnext chain, so a curve held by CrvOwn must not be linked into a list that someone
// else frees.
struct CrvFree {
    void operator()(CagdCrvStruct *C) const { CagdCrvFreeList(C); }
};
using CrvOwn = std::unique_ptr<CagdCrvStruct, CrvFree>;

/* A curve read in PType (E3 or E1) as a B-spline over [0, 1]; its own   */
/* domain into Dom. NULL after a report.                                  */
CrvOwn UnitCurve(const CagdCrvStruct *Crv, CagdPointType PType, double Dom[2])
{
    if (Crv == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    // Weights are refused rather than divided out, because the later sums and products work on
    // plain coordinates.
    if (CAGD_IS_RATIONAL_PT(Crv->PType)) {
        MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
        return nullptr;
    }
    // The domain has to be read from the input here, since the knot remapping at the end erases it
    // from the copy.
    CagdCrvDomain(Crv, &Dom[0], &Dom[1]);
    CrvOwn C(CagdCoerceCrvTo(Crv, PType, false));
    // In these steps reset receives the converted curve before it frees the old one, so the source
    // stays alive during its own conversion.
    if (C != nullptr)
        C.reset(CagdCnvrtBzr2BspCrv(C.get()));
    if (C == nullptr)
        return nullptr;
    // Periodic wrap-around has to be unrolled first: the steps after it treat the curve as having
    // Length + Order knots and no repeated points.
    if (C->Periodic)
        C.reset(CagdCnvrtPeriodic2FloatCrv(C.get()));
    if (C != nullptr)
        C.reset(CagdCnvrtFloat2OpenCrv(C.get())); /* The domain spans the knots. */
    if (C != nullptr)
        BspKnotAffineTrans2(C->KnotVector, C->Length + C->Order, 0.0, 1.0);
    return C;
}

/* A curve over [0, 1] as direction Axis of a Dim-variate. */
MVOwn Lifted(const CagdCrvStruct *Crv, int Dim, int Axis)
{
    // The curve becomes a one-direction multivariate, then is placed at Axis; along the other
    // directions it is constant. This gives operands from different curves the same parameter
    // space.
    MVOwn M(MvarCnvrtCrvToMV(Crv));
    return MVOwn(M != nullptr ? MvarPromoteMVToMV2(M.get(), Dim, Axis) : nullptr);
}

/* Binary operations on owned multivariates, NULL through. */
using MVOp = MvarMVStruct *(*)(const MvarMVStruct *, const MvarMVStruct *);
// A failed operand passes through as NULL, so a long nested formula needs one test at its end
// instead of one per step.
MVOwn Op(MVOp F, const MVOwn &A, const MVOwn &B)
{
    return MVOwn(A != nullptr && B != nullptr ? F(A.get(), B.get()) : nullptr);
}

/* The linear curve through Pts (each of Dim coordinates, E1 to E3). */
CagdCrvStruct *LinearCurve(const std::vector<std::vector<double>> &Pts)
{
    // Pts must not be empty, as its first entry sets the dimension. Order 2 also needs at least
    // two points, which the callers ensure by skipping shorter polylines.
    const int n = static_cast<int>(Pts.size()), Dim = static_cast<int>(Pts[0].size());
    // Point types alternate between plain and rational, so plain ones lie two apart: Dim = 3 gives
    // E1 + 4, which is E3.
    CagdCrvStruct *C = BspCrvNew(n, 2, static_cast<CagdPointType>(CAGD_PT_E1_TYPE + 2 * (Dim - 1)));
    if (C == nullptr)
        return nullptr;
    // Knots depend on the point count alone, not on distances. Curves built from the same polyline
    // therefore correspond at equal parameters.
    BspKnotUniformOpen(n, 2, C->KnotVector);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < Dim; c++)
            C->Points[c + 1][i] = Pts[i][c];
    return C;
}

/* Appends a curve to a chain's tail. */
void Append(CagdCrvStruct **&Tail, CagdCrvStruct *C)
{
    *Tail = C;
    // After a NULL the tail stays on the same link, so the chain is still terminated and the next
    // curve fills that link.
    if (C != nullptr)
        Tail = &C->Pnext;
}

/* A scalar multivariate of two directions as a surface over Dom1 x Dom2. */
CagdSrfStruct *SurfaceOver(const MVOwn &F, const double Dom1[2], const double Dom2[2])
{
    if (F == nullptr)
        return nullptr;
    // A Bezier surface is fixed to the unit square, so a B-spline form is needed to carry the
    // callers' domains in its knots.
    CagdSrfStruct *S = MvarCnvrtMVToSrf(F.get()), *B = S != nullptr ? CagdCnvrtBzr2BspSrf(S) : nullptr;
    CagdSrfFree(S);
    if (B != nullptr) {
        // Moving the knots relabels the parameters and leaves the function values alone. With Dom1
        // = [2, 6], a zero found at u = 0.25 is read at 2 + 0.25 * 4 = 3.
        BspKnotAffineTrans2(B->UKnotVector, B->ULength + B->UOrder, Dom1[0], Dom1[1]);
        BspKnotAffineTrans2(B->VKnotVector, B->VLength + B->VOrder, Dom2[0], Dom2[1]);
    }
    return B;
}

/* A canal surface's spine and radius over [0, 1]. */
struct Canal {
    // Both curves run over [0, 1], so spine and radius are paired by relative position. Dom keeps
    // the spine's domain, and the radius's own one is dropped: with a spine over [0, 2] and a
    // radius over [0, 1], spine parameter 1 takes the radius at 0.5.
    CrvOwn Spine, Rad;
    double Dom[2];
    bool Read(const CagdCrvStruct *Crv, const CagdCrvStruct *R)
    {
        double RDom[2];
        Spine = UnitCurve(Crv, CAGD_PT_E3_TYPE, Dom);
        Rad = UnitCurve(R, CAGD_PT_E1_TYPE, RDom);
        return Spine != nullptr && Rad != nullptr;
    }
};

} // namespace mvar_canal_ruled

// Eliminates the space point from the ring conditions of both canals. The two ring planes meet in
// a line, each sphere gives a quadratic along that line, and the returned function is zero where
// the quadratics share a root. It also vanishes where the spine tangents are parallel, because D,
// G and the terms built from them are then zero.
CagdSrfStruct *SymbRingRingZeroSetFunc(const CagdCrvStruct *Crv1, const CagdCrvStruct *Rad1, const CagdCrvStruct *Crv2,
                                       const CagdCrvStruct *Rad2)
{
    using namespace mvar_canal_ruled;
    Canal K1, K2;
    if (!K1.Read(Crv1, Rad1) || !K2.Read(Crv2, Rad2))
        return nullptr;
    // The first canal uses direction 0 and the second direction 1, so a point (s, t) of the result
    // selects one ring from each.
    const MVOwn A = Lifted(K1.Spine.get(), 2, 0), R1 = Lifted(K1.Rad.get(), 2, 0), B = Lifted(K2.Spine.get(), 2, 1),
                R2 = Lifted(K2.Rad.get(), 2, 1);
    if (A == nullptr || R1 == nullptr || B == nullptr || R2 == nullptr)
        return nullptr;
    // Spine and radius are differentiated over the same unit parameter, which keeps N and r r' in
    // one scale. For the spine (0, 0, s) with r = s / 2, d = s - s / 4, so the ring at s = 1 lies
    // in the plane z = 0.75.
    const MVOwn N1(MvarMVDerive(A.get(), 0)), N2(MvarMVDerive(B.get(), 1)), DR1(MvarMVDerive(R1.get(), 0)),
        DR2(MvarMVDerive(R2.get(), 1));
    /* The rings' planes N . P = d, d = N . C - r r'. */
    const MVOwn D1 = Op(MvarMVSub, Op(MvarMVDotProd, N1, A), Op(MvarMVMult, R1, DR1)),
                D2 = Op(MvarMVSub, Op(MvarMVDotProd, N2, B), Op(MvarMVMult, R2, DR2));
    /* Their line: G Q = (d1 N2 - d2 N1) x D, direction D = N1 x N2. */
    const MVOwn D = Op(MvarMVCrossProd, N1, N2), G = Op(MvarMVDotProd, D, D);
    // QG is the line's base point multiplied by G. Leaving out the division keeps the whole
    // formula polynomial.
    const MVOwn QG = Op(MvarMVCrossProd, Op(MvarMVSub, Op(MvarMVMult, D1, N2), Op(MvarMVMult, D2, N1)), D);
    /* With lambda = mu / G, G^2 (|Q + lambda D - C|^2 - r^2) is          */
    /* G mu^2 + b mu + c, b = 2 D . W, c = |W|^2 - G^2 r^2, W = G Q - G C.  */
    const MVOwn W1 = Op(MvarMVSub, QG, Op(MvarMVMult, G, A)), W2 = Op(MvarMVSub, QG, Op(MvarMVMult, G, B));
    const MVOwn G2 = Op(MvarMVMult, G, G);
    // Adding the dot product to itself supplies the factor 2 of b.
    const MVOwn b1 = Op(MvarMVAdd, Op(MvarMVDotProd, D, W1), Op(MvarMVDotProd, D, W1)),
                b2 = Op(MvarMVAdd, Op(MvarMVDotProd, D, W2), Op(MvarMVDotProd, D, W2));
    const MVOwn c1 = Op(MvarMVSub, Op(MvarMVDotProd, W1, W1), Op(MvarMVMult, G2, Op(MvarMVMult, R1, R1))),
                c2 = Op(MvarMVSub, Op(MvarMVDotProd, W2, W2), Op(MvarMVMult, G2, Op(MvarMVMult, R2, R2)));
    /* The resultant of two quadratics of the same leading G, over G:      */
    /* G (c2 - c1)^2 - (b2 - b1)(b1 c2 - c1 b2).                           */
    const MVOwn dc = Op(MvarMVSub, c2, c1), db = Op(MvarMVSub, b2, b1);
    // With G = 1, the quadratics x^2 - 1 and x^2 - 3x + 2 share the root 1: dc = 3, db = -3, b1 c2
    // - c1 b2 = -3, and F = 9 - 9 = 0.
    const MVOwn F = Op(MvarMVSub, Op(MvarMVMult, G, Op(MvarMVMult, dc, dc)),
                       Op(MvarMVMult, db, Op(MvarMVSub, Op(MvarMVMult, b1, c2), Op(MvarMVMult, c1, b2))));
    return SurfaceOver(F, K1.Dom, K2.Dom);
}

// Solves directly for the two spine parameters and the point P: four equations in five unknowns
// leave curves. The result is a chain of E3 curves, with matching chains of spine parameters in
// Extra1 and Extra2. Both output pointers are written at once and must not be NULL.
CagdCrvStruct *SymbRingRingIntersection(const CagdCrvStruct *Crv1, const CagdCrvStruct *Rad1, const CagdCrvStruct *Crv2,
                                        const CagdCrvStruct *Rad2, CagdRType Tol, CagdCrvStruct **Extra1,
                                        CagdCrvStruct **Extra2)
{
    using namespace mvar_canal_ruled;
    *Extra1 = *Extra2 = nullptr;
    Canal K1, K2;
    if (!K1.Read(Crv1, Rad1) || !K2.Read(Crv2, Rad2))
        return nullptr;
    // The negated test also rejects a NaN tolerance.
    if (!(Tol > 0.0)) {
        MvarFatalError(LIB_ERR_UNDEFINED);
        return nullptr;
    }
    /* P ranges over the spines' box grown by the largest radius and 10%. */
    double Lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, Hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}, RMax = 0.0;
    // A B-spline curve lies within the hull of its control points, so their extremes bound the
    // spines, and the largest absolute radius coefficient bounds the radii.
    for (const Canal *K : {&K1, &K2}) {
        for (int i = 0; i < K->Spine->Length; i++)
            for (int c = 0; c < 3; c++) {
                Lo[c] = std::min(Lo[c], K->Spine->Points[c + 1][i]);
                Hi[c] = std::max(Hi[c], K->Spine->Points[c + 1][i]);
            }
        for (int i = 0; i < K->Rad->Length; i++)
            RMax = std::max(RMax, std::fabs(K->Rad->Points[1][i]));
    }
    const int Len3[3] = {2, 2, 2};
    MVOwn Box(MvarBzrMVNew(3, Len3, CAGD_PT_E3_TYPE));
    if (Box == nullptr)
        return nullptr;
    double W[3];
    for (int c = 0; c < 3; c++) {
        // The constant keeps the box from collapsing when an extent and the radii are zero. For an
        // extent of 0 to 10 and RMax = 1, Pad is 1.201 and the box runs from -2.201 to 12.201.
        const double Pad = 0.1 * (Hi[c] - Lo[c] + 2 * RMax) + 1e-3;
        Lo[c] -= RMax + Pad;
        Hi[c] += RMax + Pad;
        W[c] = Hi[c] - Lo[c];
    }
    // Bit c of p picks the low or high side in coordinate c, so corner 5 (binary 101) is high x,
    // low y, high z. The trilinear form thus maps the unit cube onto the box.
    for (int p = 0; p < 8; p++)
        for (int c = 0; c < 3; c++)
            Box->Points[c + 1][p] = Lo[c] + ((p >> c) & 1) * W[c];
    // The box takes directions 2 to 4, after the spine parameters in 0 and 1. The reading of the
    // solved points below depends on this order.
    const MVOwn P(MvarPromoteMVToMV2(Box.get(), 5, 2));
    const MVOwn A = Lifted(K1.Spine.get(), 5, 0), R1 = Lifted(K1.Rad.get(), 5, 0), B = Lifted(K2.Spine.get(), 5, 1),
                R2 = Lifted(K2.Rad.get(), 5, 1);
    if (P == nullptr || A == nullptr || R1 == nullptr || B == nullptr || R2 == nullptr)
        return nullptr;
    /* On sphere s and in its ring's plane, for both surfaces. */
    const MVOwn N1(MvarMVDerive(A.get(), 0)), N2(MvarMVDerive(B.get(), 1)), DR1(MvarMVDerive(R1.get(), 0)),
        DR2(MvarMVDerive(R2.get(), 1));
    const MVOwn V1 = Op(MvarMVSub, P, A), V2 = Op(MvarMVSub, P, B);
    // The second condition of a pair is the sphere equation differentiated by the spine parameter,
    // with sign and factor 2 removed. Together they pick the ring that touches the envelope rather
    // than the whole sphere.
    MVOwn Eqs[4] = {Op(MvarMVSub, Op(MvarMVDotProd, V1, V1), Op(MvarMVMult, R1, R1)),
                    Op(MvarMVAdd, Op(MvarMVDotProd, V1, N1), Op(MvarMVMult, R1, DR1)),
                    Op(MvarMVSub, Op(MvarMVDotProd, V2, V2), Op(MvarMVMult, R2, R2)),
                    Op(MvarMVAdd, Op(MvarMVDotProd, V2, N2), Op(MvarMVMult, R2, DR2))};
    // These are borrowed pointers, so Eqs has to outlive the solver call. A failure in any of the
    // operations above shows up in the loop here as a NULL equation.
    const MvarMVStruct *MVs[4];
    for (int e = 0; e < 4; e++) {
        if (Eqs[e] == nullptr)
            return nullptr;
        MVs[e] = Eqs[e].get();
    }
    const MvarZeroPrblmStruct Prb{MVs, 4, nullptr, Tol, 1e-10, Tol};
    MvarPolylineStruct *Polys = MvarMVsZeros1D(&Prb);
    CagdCrvStruct *Head = nullptr, **Tail = &Head, **Tail1 = Extra1, **Tail2 = Extra2;
    for (const MvarPolylineStruct *Pl = Polys; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<std::vector<double>> E, S, T;
        for (const MvarPtStruct *q = Pl->Pl; q != nullptr; q = q->Pnext) {
            // Box coordinates are fractions of its width and need Lo and W to become space points;
            // the spine parameters likewise go back to their original domains.
            E.push_back({Lo[0] + W[0] * q->Pt[2], Lo[1] + W[1] * q->Pt[3], Lo[2] + W[2] * q->Pt[4]});
            S.push_back({K1.Dom[0] + (K1.Dom[1] - K1.Dom[0]) * q->Pt[0]});
            T.push_back({K2.Dom[0] + (K2.Dom[1] - K2.Dom[0]) * q->Pt[1]});
        }
        // A lone point cannot form a linear curve. Skipping it before any append keeps the three
        // chains in step.
        if (E.size() < 2)
            continue;
        Append(Tail, LinearCurve(E));
        Append(Tail1, LinearCurve(S));
        Append(Tail2, LinearCurve(T));
    }
    MvarPolylineFreeList(Polys);
    return Head;
}

// Takes the line through the two curve points at each parameter and tests whether the two lines
// are coplanar. The ruling parameters are eliminated, so a zero also covers parallel lines and
// lines that meet outside the segments between the curves.
CagdSrfStruct *SymbRuledRuledZeroSetFunc(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                         const CagdCrvStruct *Crv3, const CagdCrvStruct *Crv4)
{
    using namespace mvar_canal_ruled;
    double Dom[4][2];
    CrvOwn C[4] = {UnitCurve(Crv1, CAGD_PT_E3_TYPE, Dom[0]), UnitCurve(Crv2, CAGD_PT_E3_TYPE, Dom[1]),
                   UnitCurve(Crv3, CAGD_PT_E3_TYPE, Dom[2]), UnitCurve(Crv4, CAGD_PT_E3_TYPE, Dom[3])};
    for (const CrvOwn &c : C)
        if (c == nullptr)
            return nullptr;
    // The curves of one surface share a direction, which pairs them by relative position. The
    // result therefore needs the domains of Crv1 and Crv3 but not those of Crv2 and Crv4.
    const MVOwn A1 = Lifted(C[0].get(), 2, 0), A2 = Lifted(C[1].get(), 2, 0), B3 = Lifted(C[2].get(), 2, 1),
                B4 = Lifted(C[3].get(), 2, 1);
    // For the lines (0,0,0)-(1,0,0) and (0,0,1)-(0,1,1) the cross product is (0,0,1) and its
    // product with B3 - A1 is 1: they are skew and give no zero.
    const MVOwn F =
        Op(MvarMVDotProd, Op(MvarMVCrossProd, Op(MvarMVSub, A2, A1), Op(MvarMVSub, B4, B3)), Op(MvarMVSub, B3, A1));
    return SurfaceOver(F, Dom[0], Dom[2]);
}

// Builds the two bounded ruled surfaces and traces their intersection, without using the zero-set
// function. Extra1 and Extra2 receive E2 curves in the surfaces' parameter planes, matching the
// returned E3 curves one for one.
CagdCrvStruct *SymbRuledRuledIntersection(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2,
                                          const CagdCrvStruct *Crv3, const CagdCrvStruct *Crv4, CagdRType Tol,
                                          CagdCrvStruct **Extra1, CagdCrvStruct **Extra2)
{
    using namespace mvar_canal_ruled;
    *Extra1 = *Extra2 = nullptr;
    // NULL is tested before the point type is read, and the checks come before anything is
    // allocated.
    for (const CagdCrvStruct *C : {Crv1, Crv2, Crv3, Crv4})
        if (C == nullptr || CAGD_IS_RATIONAL_PT(C->PType)) {
            MvarFatalError(C == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_RATIONAL_NO_SUPPORT);
            return nullptr;
        }
    struct SrfFree {
        void operator()(CagdSrfStruct *S) const { CagdSrfFree(S); }
    };
    CrvOwn E[4] = {
        CrvOwn(CagdCoerceCrvTo(Crv1, CAGD_PT_E3_TYPE, false)), CrvOwn(CagdCoerceCrvTo(Crv2, CAGD_PT_E3_TYPE, false)),
        CrvOwn(CagdCoerceCrvTo(Crv3, CAGD_PT_E3_TYPE, false)), CrvOwn(CagdCoerceCrvTo(Crv4, CAGD_PT_E3_TYPE, false))};
    for (const CrvOwn &c : E)
        if (c == nullptr)
            return nullptr;
    // Order and length 2 across the ruling make it a straight segment from the first curve to the
    // second.
    std::unique_ptr<CagdSrfStruct, SrfFree> S1(CagdRuledSrf(E[0].get(), E[1].get(), 2, 2)),
        S2(CagdRuledSrf(E[2].get(), E[3].get(), 2, 2));
    if (S1 == nullptr || S2 == nullptr)
        return nullptr;
    MvarPolylineStruct *Polys = MvarSrfSrfInterDisc(S1.get(), S2.get(), Tol, Tol, 1e-10);
    CagdCrvStruct *Head = nullptr, **Tail = &Head, **Tail1 = Extra1, **Tail2 = Extra2;
    for (const MvarPolylineStruct *Pl = Polys; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<std::vector<double>> P, UV1, UV2;
        // A traced point holds the parameters of S1 followed by those of S2. The space point is
        // evaluated on S1 alone, and the parameters are stored unscaled because these curves were
        // not moved to [0, 1].
        for (const MvarPtStruct *q = Pl->Pl; q != nullptr; q = q->Pnext) {
            CagdRType X[3];
            CagdSrfEvalE3(S1.get(), q->Pt[0], q->Pt[1], X);
            P.push_back({X[0], X[1], X[2]});
            UV1.push_back({q->Pt[0], q->Pt[1]});
            UV2.push_back({q->Pt[2], q->Pt[3]});
        }
        if (P.size() < 2)
            continue;
        Append(Tail, LinearCurve(P));
        Append(Tail1, LinearCurve(UV1));
        Append(Tail2, LinearCurve(UV2));
    }
    // The curves hold copies of the coordinates, so the polylines can go.
    MvarPolylineFreeList(Polys);
    return Head;
}
