/* Boolean-sum (transfinite) trivariates of boundary surfaces: the blend
 * projectors L_d (linear interpolation between the two faces across d) are
 * composed as multivariates, P = Lu + Lv + Lw - LvLu - LwLu - LwLv +
 * LwLvLu, over the unit cube. Four side faces around a loop make the
 * sides of such a sum, and a tube fills its inside with its four quarters
 * as the sides. */
#include <algorithm>
#include <cmath>

#include "triv/triv_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/bsp_lib.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_eval.h"

namespace {

using vrn_triv::MVChain;

/* (1 - t) (End 0) or t (End 1) along direction d of a scalar 3-variate. */
MVChain Blend(int d, int End)
{
    int Lengths[3] = {1, 1, 1};
    Lengths[d] = 2;
    MVChain B(MvarBzrMVNew(3, Lengths, CAGD_PT_E1_TYPE));
    if (B != nullptr) {
        B->Points[1][0] = End == 0 ? 1.0 : 0.0;
        B->Points[1][1] = End == 0 ? 0.0 : 1.0;
    }
    return B;
}

MVChain Combine(MvarMVStruct *(*Op)(const MvarMVStruct *, const MvarMVStruct *), const MVChain &A, const MVChain &B)
{
    return MVChain(A != nullptr && B != nullptr ? Op(A.get(), B.get()) : nullptr);
}

/* A face over [0, 1]^2 as the 3-variate constant across direction d (its */
/* own directions the two others, in order).                              */
MVChain Face(const CagdSrfStruct *Srf, int d)
{
    CagdSrfStruct *Bsp = Srf->GType == CAGD_SBSPLINE_TYPE ? CagdSrfCopy(Srf) : CagdCnvrtBzr2BspSrf(Srf);
    if (Bsp == nullptr)
        return nullptr;
    BspKnotAffineTrans2(Bsp->UKnotVector, vrn_cagd::KVLen(Bsp->ULength, Bsp->UOrder, Bsp->UPeriodic), 0.0, 1.0);
    BspKnotAffineTrans2(Bsp->VKnotVector, vrn_cagd::KVLen(Bsp->VLength, Bsp->VOrder, Bsp->VPeriodic), 0.0, 1.0);
    const MVChain M(MvarCnvrtSrfToMV(Bsp));
    CagdSrfFree(Bsp);
    return MVChain(M != nullptr ? MvarPromoteMVToMV(M.get(), d) : nullptr);
}

/* L_d of two faces: (1 - t_d) F0 + t_d F1. */
MVChain Lerp(const CagdSrfStruct *F0, const CagdSrfStruct *F1, int d)
{
    return Combine(MvarMVAdd, Combine(MvarMVMult, Blend(d, 0), Face(F0, d)),
                   Combine(MvarMVMult, Blend(d, 1), Face(F1, d)));
}

/* L_d M: M's values on the two faces across d, blended linearly. */
MVChain Project(const MVChain &M, int d)
{
    if (M == nullptr)
        return nullptr;
    MVChain Sum;
    for (int End = 0; End < 2; End++) {
        const MVChain Side(MvarMVFromMV(M.get(), End, d));
        const MVChain Lifted(Side != nullptr ? MvarPromoteMVToMV(Side.get(), d) : nullptr);
        MVChain Term = Combine(MvarMVMult, Blend(d, End), Lifted);
        Sum = End == 0 ? std::move(Term) : Combine(MvarMVAdd, Sum, Term);
    }
    return Sum;
}

} // namespace

TrivTVStruct *MvarTrivarBoolSum3(const CagdSrfStruct *UMin, const CagdSrfStruct *UMax, const CagdSrfStruct *VMin,
                                 const CagdSrfStruct *VMax, const CagdSrfStruct *WMin, const CagdSrfStruct *WMax)
{
    const CagdSrfStruct *Faces[6] = {UMin, UMax, VMin, VMax, WMin, WMax};
    const bool Six = WMin != nullptr || WMax != nullptr;
    for (int f = 0; f < (Six ? 6 : 4); f++)
        if (Faces[f] == nullptr || (Faces[f]->GType != CAGD_SBEZIER_TYPE && Faces[f]->GType != CAGD_SBSPLINE_TYPE)) {
            MvarFatalError(Faces[f] == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_UNDEF_GEOM);
            return nullptr;
        }
    const MVChain Lu = Lerp(UMin, UMax, 0), Lv = Lerp(VMin, VMax, 1);
    MVChain P = Combine(MvarMVSub, Combine(MvarMVAdd, Lu, Lv), Project(Lu, 1));
    if (Six) {
        const MVChain Lw = Lerp(WMin, WMax, 2);
        const MVChain Pairs = Combine(MvarMVAdd, Project(Lu, 2), Project(Lv, 2));
        P = Combine(MvarMVAdd, Combine(MvarMVSub, Combine(MvarMVAdd, P, Lw), Pairs), Project(Project(Lu, 1), 2));
    }
    return P != nullptr ? vrn_triv::TVsOfMVs(P.get()) : nullptr;
}

TrivTVStruct *MvarTrivarBoolSum(const CagdSrfStruct *Side1, const CagdSrfStruct *Side2, const CagdSrfStruct *Side3,
                                const CagdSrfStruct *Side4, const CagdSrfStruct *Top, const CagdSrfStruct *Bottom)
{
    if (Side1 == nullptr || Side2 == nullptr || Side3 == nullptr || Side4 == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    /* The square's sides run S(u, 0), S(1, v), S(1 - u, 1), S(0, 1 - v): */
    /* the last two sides are reversed.                                    */
    const vrn_triv::SrfOwn Rev3(CagdSrfReverseDir(Side3, CAGD_CONST_U_DIR)),
        Rev4(CagdSrfReverseDir(Side4, CAGD_CONST_U_DIR));
    if (Rev3 == nullptr || Rev4 == nullptr)
        return nullptr;
    if (Top != nullptr && Bottom != nullptr)
        return MvarTrivarBoolSum3(Rev4.get(), Side2, Side1, Rev3.get(), Bottom, Top);
    TrivTVStruct *Open = MvarTrivarBoolSum3(Rev4.get(), Side2, Side1, Rev3.get(), nullptr, nullptr);
    if (Open == nullptr || (Top == nullptr && Bottom == nullptr))
        return Open;
    /* A missing cap is the Coons patch of its end loop: the open sum's   */
    /* end section.                                                        */
    const vrn_triv::TVOwn Coons(Open);
    CagdRType a, b, c, d, w0, w1;
    TrivTVDomain(Coons.get(), &a, &b, &c, &d, &w0, &w1);
    const vrn_triv::SrfOwn Made(TrivSrfFromTV(Coons.get(), Top == nullptr ? w1 : w0, CAGD_CONST_W_DIR));
    return MvarTrivarBoolSum3(Rev4.get(), Side2, Side1, Rev3.get(), Bottom != nullptr ? Bottom : Made.get(),
                              Top != nullptr ? Top : Made.get());
}

TrivTVStruct *MvarTrivarBoolOne(const CagdSrfStruct *Srf)
{
    if (Srf == nullptr || (Srf->GType != CAGD_SBEZIER_TYPE && Srf->GType != CAGD_SBSPLINE_TYPE)) {
        MvarFatalError(Srf == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_UNDEF_GEOM);
        return nullptr;
    }
    CagdRType u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    CagdBBoxStruct Box;
    CagdSrfBBox(Srf, &Box);
    CagdRType Size = 1.0;
    for (int c = 0; c < 3; c++)
        Size = std::max(Size, Box.Max[c] - Box.Min[c]);
    /* The u ends must meet along the whole tube. */
    for (int i = 0; i <= 8; i++) {
        const CagdRType v = v0 + (v1 - v0) * i / 8.0;
        CagdRType R[CAGD_MAX_PT_SIZE], A[3], B[3];
        CagdCoerceToE3(A, CagdSrfEvalToData(Srf, u0, v, R), -1, Srf->PType);
        CagdCoerceToE3(B, CagdSrfEvalToData(Srf, u1, v, R), -1, Srf->PType);
        if (std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]) > 1e-6 * Size) {
            MvarFatalError(LIB_ERR_INCOMPATIBLE);
            return nullptr;
        }
    }
    const CagdRType du = (u1 - u0) / 4.0;
    vrn_triv::SrfOwn Q[4];
    for (int k = 0; k < 4; k++)
        if (!(Q[k] = vrn_triv::SrfOwn(
                  CagdSrfRegionFromSrf(Srf, u0 + k * du, k == 3 ? u1 : u0 + (k + 1) * du, CAGD_CONST_U_DIR))))
            return nullptr;
    return MvarTrivarBoolSum(Q[0].get(), Q[1].get(), Q[2].get(), Q[3].get(), nullptr, nullptr);
}
