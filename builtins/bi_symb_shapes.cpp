/* Shapes derived symbolically from curves and surfaces: algebraic sums,
 * products and swung sums, orthotomics and duals (ALGSUM, ALGPROD,
 * SWUNGASUM, ORTHOTOMC, DUALITY). */
#include "vorn/symb_lib.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"

namespace {

/* A surface of two curves, or a trivariate of a curve and a surface. */
IPObjectStruct *CrvWith(void **Args, CagdSrfStruct *(*SrfOp)(const CagdCrvStruct *, const CagdCrvStruct *),
                        TrivTVStruct *(*TVOp)(const CagdCrvStruct *, const CagdSrfStruct *))
{
    const CagdCrvStruct *A = BiObj(Args, 0)->U.Crvs;
    const IPObjectStruct *B = BiObj(Args, 1);
    if (IP_IS_CRV_OBJ(B))
        return BiSrfResult(SrfOp(A, B->U.Crvs));
    TrivTVStruct *TV = TVOp(A, B->U.Srfs);
    return TV != nullptr ? IPGenTRIVARObject(TV) : nullptr;
}

} // namespace

IPObjectStruct *BiTwoObjsSwungAlgSum(void **Args)
{
    return CrvWith(Args, SymbSwungAlgSumSrf, TrivSwungAlgSumTV);
}
IPObjectStruct *BiTwoObjsAlgebraicProd(void **Args)
{
    return CrvWith(Args, SymbAlgebraicProdSrf, TrivAlgebraicProdTV);
}
IPObjectStruct *BiTwoObjsAlgebraicSum(void **Args)
{
    return CrvWith(Args, SymbAlgebraicSumSrf, TrivAlgebraicSumTV);
}

/* ORTHOTOMC(FreeForm, Pt, Size). */
IPObjectStruct *BiFreeFormOrthotomic(void **Args)
{
    const IPObjectStruct *F = BiObj(Args, 0);
    const double *Pt = BiVec(Args, 1), Size = BiNum(Args, 2);
    if (IP_IS_CRV_OBJ(F))
        return BiCrvResult(SymbCrvOrthotomic(F->U.Crvs, Pt, Size));
    if (IP_IS_SRF_OBJ(F))
        return BiSrfResult(SymbSrfOrthotomic(F->U.Srfs, Pt, Size));
    VornFatalError("ORTHOTOMC: Invalid freeform to check for orthotomics!");
    return nullptr;
}

/* DUALITY(FreeForm). */
IPObjectStruct *BiFreeFormDuality(void **Args)
{
    const IPObjectStruct *F = BiObj(Args, 0);
    if (IP_IS_SRF_OBJ(F))
        return BiSrfResult(SymbSrfDual(F->U.Srfs));
    if (IP_IS_CRV_OBJ(F))
        return BiCrvResult(SymbCrvDual(F->U.Crvs));
    VornNonFatalError("Expecting a curve or a surface.");
    return nullptr;
}
