/* The geometry getters: the host's fetch, then the library's own checks. */
#include "TarvexMdlrDll.h"
#include "TarvexMdlrDllForward.h"

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"

namespace {

// Tolerance for the knot check alone; the curve length limit below is a separate literal, so
// changing one leaves the other as it is.
constexpr double KnotTol = 1e-14;

/* Status message on the host's status slot; the trailing newline shows as */
/* a blank there.                                                          */
bool Refuse(VrnMdlrFuncInfoClass *FI, const char *Msg)
{
    if (auto *F = TarvexMdlrDllSlot<void(VrnMdlrFuncInfoClass *, int, const char *)>(2, __LINE__))
        F(FI, 0, Msg);
    // The constant false lets a getter clear its output and return this call directly, whether or
    // not the message could be shown.
    return false;
}

// T must be the type the slot delivers, since the slot is cast to this signature unchecked: 18
// goes with curves, 19 with surfaces, 20 with trivariates.
template <typename T> bool Fetch(int Slot, VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index, T **Out)
{
    auto *F = TarvexMdlrDllSlot<bool(VrnMdlrFuncInfoClass *, const char *, int, T **)>(Slot, __LINE__);
    // True guarantees a non-NULL object, so the getters dereference it at once. A host success
    // that leaves NULL counts as failure, without a status message from here.
    return F != nullptr && F(FI, FuncName, Index, Out) && Out != nullptr && *Out != nullptr;
}

bool KVValid(const CagdRType *KV, int Order, int Len)
{
    return KV != nullptr && BspKnotVerifyKVValidity(KV, Order, Len, KnotTol);
}

} // namespace

bool TarvexMdlrDllGetCurveParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index, CagdCrvStruct **Crv)
{
    if (!Fetch(18, FI, FuncName, Index, Crv))
        return false;
    const CagdCrvStruct *C = *Crv;
    /* The knots first: the kernel measures no curve whose knots it       */
    /* refuses, so such a curve would read as one of no length.           */
    const char *Msg = nullptr;
    // Only B-spline curves have their knots checked; other types go straight to the length test.
    if (C->GType == CAGD_CBSPLINE_TYPE && !KVValid(C->KnotVector, C->Order, C->Length))
        Msg = "Invalid knot sequence in curve - ignored.\n";
    else if (CagdCrvArcLenPoly(C) < 1e-14)
        Msg = "Zero length curve detected and ignored.\n";
    if (Msg == nullptr)
        return true;
    *Crv = nullptr;
    // The refused curve is dropped from the caller's pointer but not freed here.
    return Refuse(FI, Msg);
}

bool TarvexMdlrDllGetSurfaceParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index, CagdSrfStruct **Srf)
{
    if (!Fetch(19, FI, FuncName, Index, Srf))
        return false;
    const CagdSrfStruct *S = *Srf;
    // Non-B-spline surfaces pass unchecked. Otherwise both directions must hold: a valid U with an
    // invalid V is refused. Size is not tested, unlike for curves.
    if (S->GType != CAGD_SBSPLINE_TYPE ||
        (KVValid(S->UKnotVector, S->UOrder, S->ULength) && KVValid(S->VKnotVector, S->VOrder, S->VLength)))
        return true;
    *Srf = nullptr;
    return Refuse(FI, "Invalid knot sequence in surface - ignored.\n");
}

bool TarvexMdlrDllGetTrivariateParameter(VrnMdlrFuncInfoClass *FI, const char *FuncName, int Index, TrivTVStruct **TV)
{
    if (!Fetch(20, FI, FuncName, Index, TV))
        return false;
    const TrivTVStruct *T = *TV;
    // Same rule over three directions; the first invalid one ends the test.
    if (T->GType != TRIV_TVBSPLINE_TYPE ||
        (KVValid(T->UKnotVector, T->UOrder, T->ULength) && KVValid(T->VKnotVector, T->VOrder, T->VLength) &&
         KVValid(T->WKnotVector, T->WOrder, T->WLength)))
        return true;
    *TV = nullptr;
    return Refuse(FI, "Invalid knot sequence in trivariant - ignored.\n");
}
