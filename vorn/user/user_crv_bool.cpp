/* Booleans of the regions two closed planar curves bound: the boundary's */
/* arcs chosen by the side of the other curve they lie on, chained into   */
/* loops.                                                                  */
#include "symb/symb_crv_loops.h"
#include "vorn/crv_regions.h"
#include "vorn/lib_errors.h"

CagdCrvStruct *UserCrvs2DBooleans(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, int Op, int MergeArcs)
{
    if (Op < 1 || Op > 3) {
        UserFatalError(LIB_ERR_INVALID_INDEX);
        return nullptr;
    }
    vrn_crv_loops::CrvPairArcs P;
    std::vector<vrn_crv_loops::Loop> Loops;
    if (!P.Cut(Crv1, Crv2, 1e-8, "UserCrvs2DBooleans"))
        return nullptr;
    if (!P.Loops(Op, Loops)) {
        UserFatalError(LIB_ERR_DEGENERATE);
        return nullptr;
    }
    CagdCrvStruct *Head = nullptr, **Tail = &Head;
    auto Append = [&](CagdCrvStruct *C) {
        if (C == nullptr)
            return false;
        *Tail = C;
        Tail = &C->Pnext;
        return true;
    };
    for (const vrn_crv_loops::Loop &L : Loops) {
        bool Ok = MergeArcs ? Append(P.LoopCurve(L)) : true;
        for (std::size_t i = 0; !MergeArcs && Ok && i < L.size(); i++)
            Ok = Append(P.ArcCurve(L[i]));
        if (!Ok) {
            CagdCrvFreeList(Head);
            return nullptr;
        }
    }
    return Head;
}
