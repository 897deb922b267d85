/* Knot vectors and basis functions drawn as curves (for display). */
#include <vector>

#include "cagd/cagd_internal.h"
#include "vorn/cagd_records.h"

using namespace vrn_cagd;

namespace {

// Null and bad sizes are ruled out first, since the knot check works with those sizes. The zero
// tolerance passed to it asks for exact ordering, and a false result means the error has already
// been raised.
bool KVArgsOk(int Order, int Length, const CagdRType *KV)
{
    if (KV == nullptr) {
        CagdFatalError(VORN_ERR_NULL_ARGUMENT);
        return false;
    }
    if (Order < 1 || Order > CAGD_MAX_BSP_ORDER || Length < Order) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return false;
    }
    if (!BspKnotVerifyKVValidity(KV, Order, Length, 0.0)) {
        CagdFatalError(CAGD_ERR_KNOT_NOT_ORDERED);
        return false;
    }
    return true;
}

/* A linear E3 segment from P to Q, chained after *Tail. */
void AddSegment(CagdCrvStruct *&Head, CagdCrvStruct *&Tail, const CagdRType P[3], const CagdRType Q[3])
{
    // A segment that cannot be allocated is skipped and the list stays linked as it was, so the
    // caller may get fewer segments.
    CagdCrvStruct *L = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    if (L == nullptr)
        return;
    BspKnotUniformOpen(2, 2, L->KnotVector);
    for (int c = 0; c < 3; c++) {
        L->Points[c + 1][0] = P[c];
        L->Points[c + 1][1] = Q[c];
    }
    (Tail == nullptr ? Head : Tail->Pnext) = L;
    Tail = L;
}

} // namespace

CagdCrvStruct *BspGenKnotsGeometryAsCurves(int Order, int Length, const CagdRType *KV, CagdRType SizeOfKnot)
{
    if (!KVArgsOk(Order, Length, KV))
        return nullptr;
    const int Len = Length + Order;
    CagdCrvStruct *Head = nullptr, *Tail = nullptr;
    const CagdRType Base0[3] = {KV[0], 0.0, 0.0}, Base1[3] = {KV[Len - 1], 0.0, 0.0};
    AddSegment(Head, Tail, Base0, Base1);
    for (int i = 0; i < Len;) {
        int m = 1;
        // Exact comparison groups equal knots into one tick: 0 0 0 1 1 with SizeOfKnot 0.1 gives a
        // tick of height 0.3 at 0 and one of 0.2 at 1.
        while (i + m < Len && KV[i + m] == KV[i])
            m++;
        const CagdRType Lo[3] = {KV[i], 0.0, 0.0}, Hi[3] = {KV[i], m * SizeOfKnot, 0.0};
        AddSegment(Head, Tail, Lo, Hi);
        i += m;
    }
    return Head;
}

CagdCrvStruct *BspGenBasisFuncsAsCurves(int Order, int Length, const CagdRType *KV)
{
    if (!KVArgsOk(Order, Length, KV))
        return nullptr;
    /* x runs through the nodes (so x(t) = t exactly), y is basis i. */
    CagdRType *Nodes = BspKnotNodes(KV, Length + Order, Order);
    if (Nodes == nullptr)
        return nullptr;
    CagdCrvStruct *Head = nullptr, *Tail = nullptr;
    for (int i = 0; i < Length; i++) {
        // The curve takes its knots from KV, so a single unit coefficient at point i leaves just
        // basis function i in y. If an allocation fails, the curves built so far are returned.
        CagdCrvStruct *C = NewCrv(CAGD_CBSPLINE_TYPE, CAGD_PT_E3_TYPE, Length, Order, 0, KV);
        if (C == nullptr)
            break;
        for (int j = 0; j < Length; j++) {
            C->Points[1][j] = Nodes[j];
            C->Points[2][j] = i == j ? 1.0 : 0.0;
            C->Points[3][j] = 0.0;
        }
        (Tail == nullptr ? Head : Tail->Pnext) = C;
        Tail = C;
    }
    VornFree(Nodes);
    return Head;
}
