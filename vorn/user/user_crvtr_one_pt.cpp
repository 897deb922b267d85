/* Curvature set by one control point: the positions of the point that give
 * a planar curve a chosen curvature at a parameter, the zero set of a
 * bivariate polynomial in the point traced by the 1-D solver. */
#include <cmath>
#include <memory>

#include "mvar/mvar_srf_frame.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/user_lib.h"

namespace {

using vrn_mvar::MVOwn;

struct CrvFree1 {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
using CrvOwn1 = std::unique_ptr<CagdCrvStruct, CrvFree1>;

/* C'(t) and C''(t) of a curve. */
void FirstSecond(const CagdCrvStruct *Crv, double t, double D1[2], double D2[2])
{
    CrvOwn1 C1(CagdCrvDerive(Crv));
    CrvOwn1 C2(C1 != nullptr ? CagdCrvDerive(C1.get()) : nullptr);
    CagdRType R[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(C1.get(), t, R);
    D1[0] = R[1], D1[1] = R[2];
    CagdCrvEvalToData(C2.get(), t, R);
    D2[0] = R[1], D2[1] = R[2];
}

} // namespace

IPObjectStruct *UserCrvCrvtrByOneCtlPt(const CagdCrvStruct *Crv, int CtlPtIdx, VrnRType t, VrnRType k, VrnRType Size,
                                       VrnRType Tol, int Output)
{
    using namespace vrn_mvar;
    if (Crv == nullptr || Crv->PType != CAGD_PT_E2_TYPE) {
        VornFatalErrorPrintf("UserCrvCrvtrByOneCtlPt: a planar polynomial (E2) curve is expected");
        return nullptr;
    }
    CagdRType T0, T1;
    CagdCrvDomain(Crv, &T0, &T1);
    if (CtlPtIdx < 0 || CtlPtIdx >= Crv->Length || !(t >= T0 && t <= T1) || !(Size > 0.0) || !(Tol > 0.0) ||
        (Output != 0 && Output != 1)) {
        VornFatalErrorPrintf("UserCrvCrvtrByOneCtlPt: index %d (of %d), parameter %g (in [%g, %g]), size %g and "
                             "tolerance %g (positive), output %d (0 or 1)",
                             CtlPtIdx, Crv->Length, t, T0, T1, Size, Tol, Output);
        return nullptr;
    }
    /* C' = A1 + b1 P and C'' = A2 + b2 P, P the moving point: A from the */
    /* curve with P at the origin, b from the basis function of P.       */
    CrvOwn1 Rest(CagdCrvCopy(Crv)), Basis(CagdCrvCopy(Crv));
    for (int i = 0; i < Crv->Length; i++)
        Basis->Points[1][i] = Basis->Points[2][i] = 0.0;
    Rest->Points[1][CtlPtIdx] = Rest->Points[2][CtlPtIdx] = 0.0;
    Basis->Points[1][CtlPtIdx] = 1.0;
    double A1[2], A2[2], B1[2], B2[2];
    FirstSecond(Rest.get(), t, A1, A2);
    FirstSecond(Basis.get(), t, B1, B2);
    const double b1 = B1[0], b2 = B2[0];
    const double x0 = Crv->Points[1][CtlPtIdx], y0 = Crv->Points[2][CtlPtIdx];
    const MVOwn X = LinearCoord(2, 0, x0 - Size, x0 + Size), Y = LinearCoord(2, 1, y0 - Size, y0 + Size);
    if (X == nullptr || Y == nullptr)
        return nullptr;
    const MVOwn Dx = MVAddConst(MVScale(X, b1), A1[0]), Dy = MVAddConst(MVScale(Y, b1), A1[1]),
                Ddx = MVAddConst(MVScale(X, b2), A2[0]), Ddy = MVAddConst(MVScale(Y, b2), A2[1]);
    const MVOwn Cross = MVSub(MVMult(Dx, Ddy), MVMult(Dy, Ddx));
    const MVOwn Speed2 = MVAdd(MVMult(Dx, Dx), MVMult(Dy, Dy));
    MVOwn Cond = k == 0.0 ? MVOwn(Cross != nullptr ? MvarMVCopy(Cross.get()) : nullptr)
                          : MVSub(MVMult(Cross, Cross), MVScale(MVMult(Speed2, MVMult(Speed2, Speed2)), k * k));
    if (Cond == nullptr)
        return nullptr;
    if (Output == 1) {
        /* Over the square itself. */
        const double Lo[2] = {x0 - Size, y0 - Size};
        for (int d = 0; d < 2; d++)
            for (int i = 0; i < Cond->Lengths[d] + Cond->Orders[d]; i++)
                Cond->KnotVectors[d][i] = FromUnit(Cond->KnotVectors[d][i], Lo[d], Lo[d] + 2 * Size);
        return IPGenMULTIVARObject(Cond.release());
    }
    if (IdenticallyZero(Cond.get())) {
        /* The point does not reach the curvature at t (its basis function */
        /* and derivatives vanish there).                                   */
        VornFatalErrorPrintf("UserCrvCrvtrByOneCtlPt: control point %d does not change the curvature at %g", CtlPtIdx,
                             t);
        return nullptr;
    }
    const MVOwn F = Normalized(Cond), Sign = MVScale(Cross, k);
    const MvarMVStruct *MVs[2] = {F.get(), Sign.get()};
    const MvarConstraintType Types[2] = {MVAR_CNSTRNT_ZERO, MVAR_CNSTRNT_POSITIVE};
    const double UnitTol = Tol / (2 * Size);
    const MvarZeroPrblmStruct Prb{MVs, k == 0.0 ? 1 : 2, Types, UnitTol, 1e-10, UnitTol};
    MvarPolylineStruct *Locus = MvarMVsZeros1D(&Prb);
    for (MvarPolylineStruct *Pl = Locus; Pl != nullptr; Pl = Pl->Pnext)
        for (MvarPtStruct *p = Pl->Pl; p != nullptr; p = p->Pnext) {
            p->Pt[0] = FromUnit(p->Pt[0], x0 - Size, x0 + Size);
            p->Pt[1] = FromUnit(p->Pt[1], y0 - Size, y0 + Size);
        }
    IPObjectStruct *Res = Locus != nullptr ? MvarCnvrtMVPolysToVornPolys(Locus) : nullptr;
    MvarPolylineFreeList(Locus);
    return Res;
}
