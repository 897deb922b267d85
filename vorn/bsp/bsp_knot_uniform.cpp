/* Uniform knot vectors: open, floating, periodic and discontinuous open. */
#include "cagd/cagd_internal.h"
#include "vorn/bsp_lib.h"

namespace {

// Sizes are checked before anything is allocated. A supplied buffer is returned as it is, so it
// must already hold Len + Order values; with a null KnotVector the caller receives a new block and
// has to release it.
CagdRType *KVBuffer(int Len, int Order, CagdRType *KnotVector)
{
    if (Order < 1 || Order > CAGD_MAX_BSP_ORDER) {
        CagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    if (Len < 1) {
        CagdFatalError(CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    if (KnotVector != nullptr)
        return KnotVector;
    auto *KV = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * (Len + Order)));
    if (KV == nullptr)
        CagdFatalError(CAGD_ERR_ALLOC_ERR);
    return KV;
}

} // namespace

CagdRType *BspKnotUniformOpen(int Len, int Order, CagdRType *KnotVector)
{
    // With fewer points than the order, the two end blocks of equal knots would overlap.
    if (Len < Order) {
        CagdFatalError(CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    CagdRType *KV = KVBuffer(Len, Order, KnotVector);
    if (KV == nullptr)
        return nullptr;
    // Interior knots count up by one from 1, so Last is one more than the final interior knot: Len
    // 5 and Order 3 give 3, after 1 and 2.
    const CagdRType Last = Len - Order + 1;
    for (int i = 0; i < Len + Order; i++)
        KV[i] = i < Order ? 0.0 : (i >= Len ? Last : static_cast<CagdRType>(i - Order + 1));
    return KV;
}

CagdRType *BspKnotUniformFloat(int Len, int Order, CagdRType *KnotVector)
{
    CagdRType *KV = KVBuffer(Len, Order, KnotVector);
    if (KV == nullptr)
        return nullptr;
    for (int i = 0; i < Len + Order; i++)
        KV[i] = i;
    return KV;
}

CagdRType *BspKnotUniformPeriodic(int Len, int Order, CagdRType *KnotVector)
{
    return BspKnotUniformFloat(Len, Order, KnotVector);
}

CagdRType *BspKnotDiscontUniformOpen(int Len, int Order, CagdRType *KnotVector)
{
    if (Len < Order) {
        CagdFatalError(CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    CagdRType *KV = KVBuffer(Len, Order, KnotVector);
    if (KV == nullptr)
        return nullptr;
    // The integer division puts Last one above the final i / Order: with Len 5 and Order 3, i = 4
    // gives 1 and Last is 2.
    const CagdRType Last = (Len - 1) / Order + 1;
    for (int i = 0; i < Len + Order; i++)
        KV[i] = i < Len ? static_cast<CagdRType>(i / Order) : Last;
    return KV;
}
