/* Curves compared, and canal and ruled surfaces given by curves
 * intersected: FFCMPCRVS, GGINTER, RRINTER. */
#include "vorn/cagd_lib.h"
#include "vorn/symb_ff_inter.h"

#include "bi_common.h"

/* FFCMPCRVS(Crv1, Crv2, Eps): (code, start and end of the common arc on  */
/* Crv1, then on Crv2), the code 1 (same), 2 (overlapping) or 3 (apart).  */
IPObjectStruct *BiCurvesCompare(void **Args)
{
    CagdRType V[5];
    const int Code =
        SymbCrvsCompare(BiObj(Args, 0)->U.Crvs, BiObj(Args, 1)->U.Crvs, BiNum(Args, 2), &V[1], &V[2], &V[3], &V[4]);
    V[0] = Code == SYMB_CRVS_SAME || Code == SYMB_CRVS_OVERLAP ? Code : 3;
    return BiNumList(V, 5);
}

namespace {

using ZeroSetFn = CagdSrfStruct *(*)(const CagdCrvStruct *, const CagdCrvStruct *, const CagdCrvStruct *,
                                     const CagdCrvStruct *);
using InterFn = CagdCrvStruct *(*)(const CagdCrvStruct *, const CagdCrvStruct *, const CagdCrvStruct *,
                                   const CagdCrvStruct *, CagdRType, CagdCrvStruct **, CagdCrvStruct **);

/* (Crv1, Crv2, Crv3, Crv4, Tol, ZeroSet): the zero-set surface when      */
/* ZeroSet rounds to non-zero, else (curves, extras 1, extras 2), or an   */
/* empty list when the surfaces do not meet.                              */
IPObjectStruct *PairInter(void **Args, ZeroSetFn ZeroSet, InterFn Inter)
{
    const CagdCrvStruct *C[4];
    for (int i = 0; i < 4; i++)
        C[i] = BiObj(Args, i)->U.Crvs;
    if (InptRound(BiNum(Args, 5)) != 0)
        return BiSrfResult(ZeroSet(C[0], C[1], C[2], C[3]));
    CagdCrvStruct *E1, *E2, *Crvs = Inter(C[0], C[1], C[2], C[3], BiNum(Args, 4), &E1, &E2);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    if (Crvs == nullptr) {
        CagdCrvFreeList(E1);
        CagdCrvFreeList(E2);
        return List;
    }
    for (CagdCrvStruct *Chain : {Crvs, E1, E2})
        BiListAppend(List, BiCrvChainList(Chain));
    return List;
}

} // namespace

/* GGINTER(Crv1, Rad1, Crv2, Rad2, Tol, ZeroSetFn): two canal surfaces. */
IPObjectStruct *BiRingRingInter(void **Args)
{
    return PairInter(Args, SymbRingRingZeroSetFunc, SymbRingRingIntersection);
}

/* RRINTER(Crv1, Crv2, Crv3, Crv4, Tol, ZeroSetFn): two ruled surfaces. */
IPObjectStruct *BiRuledRuledInter(void **Args)
{
    return PairInter(Args, SymbRuledRuledZeroSetFunc, SymbRuledRuledIntersection);
}
