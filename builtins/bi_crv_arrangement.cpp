/* Arrangements of planar curves: CARRANGMNT and CARNGMNT2. */
#include <cmath>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/crv_arrangement.h"
#include "vorn/symb_lib.h"

#include "bi_common.h"

namespace {

constexpr int ARRANGEMENT_ATTR = 236;

/* The intersection parameters a curve of the arrangement carries, as a  */
/* list of numbers in increasing order, on its object (or just freed).   */
void InterParams(CagdCrvStruct *Crv, IPObjectStruct *Obj, bool AsList)
{
    // The attribute holds a bare pointer to the points. It is fetched before the attribute is
    // removed, and the points are then freed by hand whether or not a list is wanted.
    auto *Pts = static_cast<CagdPtStruct *>(AttrIDGetRefPtrAttrib(Crv->Attr, CAGD_CRV_INTER_PARAMS_ATTR));
    if (Pts == nullptr)
        return;
    AttrIDFreeOneAttribute(&Crv->Attr, CAGD_CRV_INTER_PARAMS_ATTR);
    if (AsList) {
        // Sorting may give the list a new head, so Pts must take the result: the loop and the
        // final free both start from it. Parameters 0.7, 0.2 are listed as 0.2, 0.7.
        Pts = CagdPtsSortAxis(Pts, 1);
        IPObjectStruct *L = IPGenLISTObject(nullptr);
        for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext)
            BiListAppend(L, IPGenNUMValObject(p->Pt[0]));
        AttrIDSetObjectObjAttrib(Obj, CAGD_CRV_INTER_PARAMS_ATTR, L, false);
    }
    CagdPtFreeList(Pts);
}

} // namespace

/* CARRANGMNT(Crvs, Tol, Op, Origin): the curves with their intersection */
/* parameters (1), cut at them (2), or their lower envelope (3), radial  */
/* about Origin (4).                                                      */
IPObjectStruct *BiCrvCrvInterArrangment(void **Args)
{
    const IPObjectStruct *L = BiObj(Args, 0), *Origin = BiObj(Args, 3);
    const double Tol = BiNum(Args, 1);
    int Op = InptRound(BiNum(Args, 2));
    CagdCrvStruct *Chain = nullptr;
    // The kernel takes one linked chain, so the curves are copied and linked in list order. The
    // copies leave the caller's objects untouched and make Chain this function's to free on each
    // way out.
    for (int i = 0; i < IPListObjectLength(L); i++) {
        const IPObjectStruct *O = IPListObjectGet(L, i);
        if (!IP_IS_CRV_OBJ(O)) {
            CagdCrvFreeList(Chain);
            VornNonFatalError("Non curve object found in list");
            return nullptr;
        }
        Chain = static_cast<CagdCrvStruct *>(CagdListAppend(Chain, CagdCrvCopy(O->U.Crvs)));
    }
    // Tested before any computing, because Origin->U.Pt may be read only from a point object.
    if (Op == 4 && !IP_IS_POINT_OBJ(Origin)) {
        CagdCrvFreeList(Chain);
        VornNonFatalError("CARRANGMNT: for radial lower envelop, expects a point of origin.");
        return nullptr;
    }
    if (Op < 1 || Op > 4)
        TarvexInterpPutStr("CARRANGMNT: invalid operation requested, intersections are computed instead.");
    // Operations 1 and 2 call the same kernel function and differ in its second argument, 0 or 1.
    // A number outside 1 to 4, such as 7, takes the last branch.
    CagdCrvStruct *R = Op == 2   ? CagdCrvCrvInterArrangment(Chain, 1, Tol)
                       : Op == 3 ? SymbCrvsLowerEnvelop(Chain, nullptr, Tol)
                       : Op == 4 ? SymbCrvsLowerEnvelop(Chain, Origin->U.Pt, Tol)
                                 : CagdCrvCrvInterArrangment(Chain, 0, Tol);
    CagdCrvFreeList(Chain);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    while (R != nullptr) {
        // R moves on before C is unlinked, or the rest of the chain would be lost. Without the
        // unlinking each object would hold the whole tail instead of one curve.
        CagdCrvStruct *C = R;
        R = R->Pnext;
        C->Pnext = nullptr;
        IPObjectStruct *O = IPGenCRVObject(C);
        /* Only Op 1 keeps the parameters; any other frees them. */
        InterParams(C, O, Op == 1);
        BiListAppend(List, O);
    }
    return List;
}

namespace {

enum class ParamKind { Number, List };

/* Params[Index] into Slot when it is of the kind expected. */
bool ReadParam(int Index, const IPObjectStruct *Params, ParamKind Kind, void *&Slot)
{
    if (Index >= IPListObjectLength(Params))
        return false;
    // Slot receives an address inside the parameter object, not a copy, so Params must outlive the
    // kernel call. The index printed on a mismatch counts from 0.
    IPObjectStruct *P = IPListObjectGet(Params, Index);
    if (Kind == ParamKind::Number && IP_IS_NUM_OBJ(P))
        Slot = &P->U.R;
    else if (Kind == ParamKind::List && IP_IS_OLST_OBJ(P))
        Slot = P;
    else {
        TarvexInterpPrintf(Kind == ParamKind::Number ? "Input parameter %d was expected as numeric"
                                                     : "Input parameter %d was expected as a list object",
                           Index);
        return false;
    }
    return true;
}

/* The parameters operation Op takes, in order; -1: they are ignored. */
int ParamCount(int Op)
{
    // Operations 2, 12 and 15 are in range yet fall to the default, so whatever the caller passes
    // for them goes unread.
    switch (Op) {
    case 1: return 4;
    case 3:
    case 5:
    case 8: return 2;
    case 14: return 3;
    case 4:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 13: return 1;
    default: return -1;
    }
}

// The outcome is a string object, so the caller gets a value even on failure.
IPObjectStruct *CaAnswer(bool Failed)
{
    return IPGenSTRObject(Failed ? "CA error in curve arrangement input/computation" : "CA op complete");
}

} // namespace

/* CARNGMNT2(Obj, Op, Params): one operation on the arrangement Obj       */
/* carries (operation 1 makes one of Obj's curves).                        */
IPObjectStruct *BiCrvCrvInterArrangment2(void **Args)
{
    IPObjectStruct *Obj = BiObj(Args, 0), *Params = BiObj(Args, 2);
    const int Op = InptRound(BiNum(Args, 1));
    void *Slots[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    const int n = ParamCount(Op);
    if (n >= 0) {
        // The count must match exactly, so surplus parameters are refused like missing ones. This
        // comes before the arrangement is looked up, so a wrong count is reported even when Obj
        // carries none.
        if (IPListObjectLength(Params) != n)
            return CaAnswer(true);
        // Operation 1 puts Obj in slot 0 and its four numbers in slots 1 to 4, which fills the
        // array. The others start at slot 0: operation 8 has a list there and a number in slot 1.
        const int First = Op == 1 ? 1 : 0;
        if (Op == 1)
            Slots[0] = Obj;
        for (int i = 0; i < n; i++)
            if (!ReadParam(i, Params, Op == 8 && i == 0 ? ParamKind::List : ParamKind::Number, Slots[First + i]))
                return CaAnswer(true);
    }
    auto *Arr = static_cast<UserCrvArngmntStruct *>(AttrIDGetObjectRefPtrAttrib(Obj, ARRANGEMENT_ATTR));
    // Past this test Arr is non-null for every operation but 1, which the unguarded use under
    // operation 15 relies on.
    if (Op < 1 || Op > 15 || (Op != 1 && Arr == nullptr))
        return CaAnswer(false);
    // The curves belong to Obj, and the arrangement only borrows them for the length of the kernel
    // call.
    if (Arr != nullptr)
        Arr->CagdCrvs = IP_IS_CRV_OBJ(Obj) ? Obj->U.Crvs : nullptr;
    UserCrvArngmntStruct *R = nullptr;
    if (Op == 15) {
        // The loan ends first, so that the kernel finds none of Obj's curves in Arr. The attribute
        // goes before the call too, so Obj keeps no pointer to the arrangement handed over.
        Arr->CagdCrvs = nullptr;
        AttrIDFreeObjectAttribute(Obj, ARRANGEMENT_ATTR);
        UserCrvArngmnt(15, Arr, Slots);
        return CaAnswer(false);
    }
    R = UserCrvArngmnt(Op, Op == 1 ? nullptr : Arr, n >= 0 ? Slots : nullptr);
    if (Arr != nullptr)
        Arr->CagdCrvs = nullptr;
    if (Op == 12)
        return CaAnswer(false);
    if (R == nullptr) {
        if (Op == 1) {
            TarvexInterpPrintf("Input is singular, colinear, or not plannar");
            return CaAnswer(false);
        }
        return CaAnswer(true);
    }
    if (R->Error[0] != '\0')
        TarvexInterpPutStr(R->Error);
    if (Op == 14) {
        IPObjectStruct *Out = R->Output;
        // Detached before R is freed, so that the output object survives and passes to the caller.
        R->Output = nullptr;
        UserCrvArngmntFree(R);
        return Out != nullptr ? Out : CaAnswer(true);
    }
    // Res takes over the curves and R gives them up, so they have one owner. A later operation on
    // Res finds R through the attribute and borrows the curves again.
    IPObjectStruct *Res = IPGenCRVObject(R->CagdCrvs);
    R->CagdCrvs = nullptr;
    AttrIDSetObjectRefPtrAttrib(Res, ARRANGEMENT_ATTR, R);
    return Res;
}
