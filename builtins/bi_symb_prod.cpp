/* Symbolic sums, differences and products of free-forms and inner products
 * of basis functions: SYMBSUM, SYMBDIFF, SYMBPROD, SYMBCPROD, SYMBDPROD,
 * SYMBIPROD. */
#include <memory>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/symb_lib.h"

#include "bi_common.h"

namespace {

// Combines two free-forms of one kind into their sum, difference, product, cross product or dot
// product, and integrates the product of two basis functions. The first four commands hand a table
// of three library functions to PairOf, which picks one by the kind of both arguments; the dot
// product selects for itself because it also accepts a vector. The inner product is spread over
// two calls that share the two file-level curves: a call with a curve fills them, and the next
// call with anything else uses them up.
struct PairOps {
    CagdCrvStruct *(*Crv)(const CagdCrvStruct *, const CagdCrvStruct *);
    CagdSrfStruct *(*Srf)(const CagdSrfStruct *, const CagdSrfStruct *);
    MvarMVStruct *(*Mvar)(const MvarMVStruct *, const MvarMVStruct *);
};

// Both arguments have to be of one kind: a curve with a surface passes none of the three tests and
// ends in the report. Callers fill Ops by position, in the order curve, surface, multivariate.
IPObjectStruct *PairOf(void **Args, const PairOps &Ops)
{
    const IPObjectStruct *A = BiObj(Args, 0), *B = BiObj(Args, 1);
    if (IP_IS_MVAR_OBJ(A) && IP_IS_MVAR_OBJ(B))
        return BiMVResult(Ops.Mvar(A->U.MultiVars, B->U.MultiVars));
    if (IP_IS_SRF_OBJ(A) && IP_IS_SRF_OBJ(B))
        return BiSrfResult(Ops.Srf(A->U.Srfs, B->U.Srfs));
    if (IP_IS_CRV_OBJ(A) && IP_IS_CRV_OBJ(B))
        return BiCrvResult(Ops.Crv(A->U.Crvs, B->U.Crvs));
    VornNonFatalError("Pair of curves or pair of surfaces expected.");
    return nullptr;
}

struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
/* SYMBIPROD's prepared basis functions, kept to the next computing call. */
std::unique_ptr<CagdCrvStruct, CrvDeleter> GlblIProdCrv1, GlblIProdCrv2;

} // namespace

IPObjectStruct *BiTwoFreeformsSum(void **Args)
{
    // This has to be a named local: it is destroyed only after PairOf has computed its result, so
    // its effect spans the whole operation.
    BiMultMethodScope Method(2);
    return PairOf(Args, {SymbCrvAdd, SymbSrfAdd, MvarMVAdd});
}

IPObjectStruct *BiTwoFreeformsDiff(void **Args)
{
    BiMultMethodScope Method(2);
    return PairOf(Args, {SymbCrvSub, SymbSrfSub, MvarMVSub});
}

IPObjectStruct *BiTwoFreeformsProduct(void **Args)
{
    return PairOf(Args, {SymbCrvMult, SymbSrfMult, MvarMVMult});
}

IPObjectStruct *BiTwoFreeformsCrossProduct(void **Args)
{
    return PairOf(Args, {SymbCrvCrossProd, SymbSrfCrossProd, MvarMVCrossProd});
}

/* SYMBDPROD(A, B): a vector always second. */
IPObjectStruct *BiTwoFreeformsDotProduct(void **Args)
{
    const IPObjectStruct *A = BiObj(Args, 0), *B = BiObj(Args, 1);
    // After the exchange only B needs testing for a vector. Two vectors still leave one in A,
    // which fails every test below and reaches the report.
    if (IP_IS_VEC_OBJ(A))
        std::swap(A, B);
    const bool Vec = IP_IS_VEC_OBJ(B);
    if (IP_IS_MVAR_OBJ(A) && (Vec || IP_IS_MVAR_OBJ(B)))
        return BiMVResult(Vec ? MvarMVVecDotProd(A->U.MultiVars, B->U.Vec)
                              : MvarMVDotProd(A->U.MultiVars, B->U.MultiVars));
    if (IP_IS_SRF_OBJ(A) && (Vec || IP_IS_SRF_OBJ(B)))
        return BiSrfResult(Vec ? SymbSrfVecDotProd(A->U.Srfs, B->U.Vec) : SymbSrfDotProd(A->U.Srfs, B->U.Srfs));
    if (IP_IS_CRV_OBJ(A) && (Vec || IP_IS_CRV_OBJ(B)))
        return BiCrvResult(Vec ? SymbCrvVecDotProd(A->U.Crvs, B->U.Vec) : SymbCrvDotProd(A->U.Crvs, B->U.Crvs));
    VornNonFatalError("Pair of curves/surfaces/multivars (or one vector) expected.");
    return nullptr;
}

/* SYMBIPROD(Crv, Order1, Order2) prepares the basis functions of Crv's   */
/* knot vector; SYMBIPROD(Other, I1, I2) then integrates N_I1 N_I2 once.  */
IPObjectStruct *BiTwoBasisInnerProduct(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0);
    // The same two numbers are orders in the preparing call and zero-based function indices in the
    // integrating call.
    const int I1 = InptRound(BiNum(Args, 1)), I2 = InptRound(BiNum(Args, 2));
    if (IP_IS_CRV_OBJ(Obj)) {
        // The old pair goes before anything can fail, so a failed preparation leaves nothing
        // prepared instead of stale curves.
        GlblIProdCrv1.reset();
        GlblIProdCrv2.reset();
        CagdCrvStruct *Bsp = CagdCnvrtBzr2BspCrv(Obj->U.Crvs);
        if (Bsp == nullptr)
            return nullptr;
        CagdCrvStruct *C1, *C2;
        // The second argument is the number of knots: Length 7 with Order 4 gives 11, and a
        // periodic curve has Order - 1 more, here 14.
        SymbBspBasisInnerProdPrep(Bsp->KnotVector, Bsp->Length + Bsp->Order + (Bsp->Periodic ? Bsp->Order - 1 : 0), I1,
                                  I2, &C1, &C2);
        CagdCrvFree(Bsp);
        if (C1 == nullptr)
            return nullptr;
        GlblIProdCrv1.reset(C1);
        GlblIProdCrv2.reset(C2);
        return IPGenNUMValObject(0.0);
    }
    if (GlblIProdCrv1 == nullptr) {
        VornNonFatalError("SYMBIPROD: basis functions were not prepared.");
        return nullptr;
    }
    // Each index is checked against its own curve, as the two may differ in length.
    const bool InRange = I1 >= 0 && I1 < GlblIProdCrv1->Length && I2 >= 0 && I2 < GlblIProdCrv2->Length;
    const CagdRType r = InRange ? SymbBspBasisInnerProd(I1, I2, GlblIProdCrv1.get(), GlblIProdCrv2.get()) : 0.0;
    // Both curves are released before the range is reported, so a bad index also uses up the
    // preparation.
    GlblIProdCrv1.reset();
    GlblIProdCrv2.reset();
    if (!InRange) {
        VornNonFatalError("SYMBIPROD: basis function index out of range.");
        return nullptr;
    }
    return IPGenNUMValObject(r);
}
