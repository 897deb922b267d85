/* Trivariates of a curve and a surface: algebraic sums, products and swung
 * sums, as exact products of the two lifted to 3-variates (the curve along
 * u, the surface along v and w). */
#include <array>

#include "triv/triv_internal.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_lib.h"

using namespace vrn_triv;

namespace {

/* M (dimension 1 or 2, as a B-spline) lifted to the 3-variate whose        */
/* directions Start .. Start + Dim - 1 are M's; the constant directions     */
/* take the domains Dom[d] so that operands over one box combine.          */
MVChain Lifted(MVChain M, int Start, const CagdRType Dom[3][2])
{
    if (M != nullptr)
        M.reset(MvarCnvrtBzr2BspMV(M.get()));
    const int Dim = M != nullptr ? M->Dim : 0;
    if (M != nullptr)
        M.reset(MvarPromoteMVToMV2(M.get(), 3, Start));
    if (M == nullptr)
        return M;
    for (int d = 0; d < 3; d++)
        if (d < Start || d >= Start + Dim) {
            M->KnotVectors[d][0] = Dom[d][0];
            M->KnotVectors[d][1] = Dom[d][1];
        }
    return M;
}

/* The curve along u and the surface along (v, w) over their own domains. */
bool LiftPair(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, MVChain &C, MVChain &S)
{
    if (Crv == nullptr || Srf == nullptr) {
        TrivFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    MVChain C1(MvarCnvrtCrvToMV(Crv)), S2(MvarCnvrtSrfToMV(Srf));
    CagdRType Dom[3][2];
    if (C1 == nullptr || S2 == nullptr || !MvarMVDomain(C1.get(), &Dom[0][0], &Dom[0][1], 0) ||
        !MvarMVDomain(S2.get(), &Dom[1][0], &Dom[1][1], 0) || !MvarMVDomain(S2.get(), &Dom[2][0], &Dom[2][1], 1))
        return false;
    C = Lifted(std::move(C1), 0, Dom);
    S = Lifted(std::move(S2), 1, Dom);
    return C != nullptr && S != nullptr;
}

using MVBinOp = MvarMVStruct *(*)(const MvarMVStruct *, const MvarMVStruct *);

TrivTVStruct *Combined(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, MVBinOp Op)
{
    MVChain C, S;
    if (!LiftPair(Crv, Srf, C, S))
        return nullptr;
    const MVChain R(Op(C.get(), S.get()));
    return R != nullptr ? TVsOfMVs(R.get()) : nullptr;
}

/* Scalar components (slot 0 the weights, NULL when polynomial). */
struct Scalars {
    std::array<MvarMVStruct *, MVAR_MAX_SCALARS> S{};
    explicit Scalars(const MvarMVStruct *MV) { MvarMVSplitScalar(MV, S.data()); }
    ~Scalars()
    {
        for (MvarMVStruct *M : S)
            MvarMVFree(M);
    }
    Scalars(const Scalars &) = delete;
    Scalars &operator=(const Scalars &) = delete;
};

MVChain Op2(MVBinOp Op, const MvarMVStruct *A, const MvarMVStruct *B)
{
    return MVChain(A != nullptr && B != nullptr ? Op(A, B) : nullptr);
}

} // namespace

TrivTVStruct *TrivAlgebraicSumTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf)
{
    return Combined(Crv, Srf, MvarMVAdd);
}

TrivTVStruct *TrivAlgebraicProdTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf)
{
    return Combined(Crv, Srf, MvarMVMult);
}

TrivTVStruct *TrivSwungAlgSumTV(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf)
{
    /* One rational input makes the other rational with unit weights, so  */
    /* that every part of the homogeneous form below is a product of a    */
    /* curve part and a surface part, all of one shape.                   */
    if (Crv != nullptr && Srf != nullptr && CAGD_IS_RATIONAL_PT(Crv->PType) != CAGD_IS_RATIONAL_PT(Srf->PType)) {
        if (CAGD_IS_RATIONAL_PT(Crv->PType)) {
            const SrfOwn R(CagdCoerceSrfTo(Srf, CAGD_MAKE_PT_TYPE(true, CAGD_NUM_OF_PT_COORD(Srf->PType)), false));
            return R != nullptr ? TrivSwungAlgSumTV(Crv, R.get()) : nullptr;
        }
        CagdCrvStruct *R = CagdCoerceCrvTo(Crv, CAGD_MAKE_PT_TYPE(true, CAGD_NUM_OF_PT_COORD(Crv->PType)), false);
        TrivTVStruct *TV = R != nullptr ? TrivSwungAlgSumTV(R, Srf) : nullptr;
        CagdCrvFree(R);
        return TV;
    }
    MVChain C, S;
    if (!LiftPair(Crv, Srf, C, S))
        return nullptr;
    if (vrn_cagd::LastCoord(C->PType) < 2 || vrn_cagd::LastCoord(S->PType) < 3) {
        TrivFatalError(LIB_ERR_WRONG_PT_TYPE);
        return nullptr;
    }
    /* (c_x s_x, c_x s_y, c_z + s_z) of the profile C = (c_x, c_z) and the  */
    /* trajectory S, in homogeneous form over the weight w_c w_s.          */
    const Scalars c(C.get()), s(S.get());
    const MvarMVStruct *wc = c.S[0], *ws = s.S[0];
    const bool Rational = wc != nullptr;
    MVChain x = Op2(MvarMVMult, c.S[1], s.S[1]), y = Op2(MvarMVMult, c.S[1], s.S[2]);
    MVChain z = Rational ? Op2(MvarMVAdd, Op2(MvarMVMult, c.S[2], ws).get(), Op2(MvarMVMult, s.S[3], wc).get())
                         : Op2(MvarMVAdd, c.S[2], s.S[3]);
    MVChain w = Rational ? Op2(MvarMVMult, wc, ws) : nullptr;
    if (x == nullptr || y == nullptr || z == nullptr || (Rational && w == nullptr))
        return nullptr;
    MvarMVStruct *Parts[MVAR_MAX_SCALARS] = {w.get(), x.get(), y.get(), z.get()};
    const MVChain R(MvarMVMergeScalar(Parts));
    return R != nullptr ? TVsOfMVs(R.get()) : nullptr;
}
