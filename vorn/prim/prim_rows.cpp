/*
 * Turns lists of curves into tensor product surfaces and supplies the open knots and nodes for the
 * direction across them. CompatibleCopies comes first, because SrfFromRows takes the kind, order,
 * point type and U knots from its first row alone and does not check the others. SrfFromRows
 * copies the points and knots it needs, so the rows remain the caller's, to be released with
 * FreeCopies.
 */
#include "prim/prim_rows.h"

#include "prim/prim_arc.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"

namespace vorn_prim {

void FreeCopies(std::vector<CagdCrvStruct *> &Crvs)
{
    for (CagdCrvStruct *Crv : Crvs)
        CagdCrvFree(Crv);
    Crvs.clear();
}

// Two passes are needed because an early copy misses knots found later: with three curves, copy 1
// is matched before copy 0 has met copy 2, and only the second pass gives it those knots. Failure
// frees all copies made so far and returns an empty list, which an empty input gives as well.
std::vector<CagdCrvStruct *> CompatibleCopies(const std::vector<const CagdCrvStruct *> &Crvs)
{
    std::vector<CagdCrvStruct *> Copies;
    for (const CagdCrvStruct *Crv : Crvs) {
        CagdCrvStruct *Copy = Crv == NULL ? NULL : CagdCrvCopy(Crv);
        if (Copy == NULL) {
            CagdFatalError(Crv == NULL ? (int)VORN_ERR_NULL_ARGUMENT : (int)CAGD_ERR_UNDEF_CRV);
            FreeCopies(Copies);
            return Copies;
        }
        // Each copy must stand as a single curve, since the list, not a chain, holds them
        // together.
        Copy->Pnext = NULL;
        Copies.push_back(Copy);
    }
    /* The first copy gathers every knot, then hands them back to the rest. */
    for (int Pass = 0; Pass < 2; Pass++)
        for (size_t i = 1; i < Copies.size(); i++)
            if (!CagdMakeCrvsCompatible(&Copies[0], &Copies[i], true, true)) {
                CagdFatalError(CAGD_ERR_CRVS_INCOMPATIBLE);
                FreeCopies(Copies);
                return Copies;
            }
    return Copies;
}

// Bezier rows without V knots give a Bezier surface; in the other cases the result is a B-spline
// in both directions.
CagdSrfStruct *SrfFromRows(const std::vector<CagdCrvStruct *> &Rows, int VOrder, const CagdRType *VKV, bool VPeriodic)
{
    if (Rows.empty())
        return NULL;
    std::vector<CagdCrvStruct *> Bsp;
    const CagdCrvStruct *First = Rows[0];
    if (First->GType == CAGD_CPOWER_TYPE) {
        CagdFatalError(CAGD_ERR_POWER_NO_SUPPORT);
        return NULL;
    }
    /* A B-spline V direction needs B-spline rows. */
    if (VKV != NULL && First->GType == CAGD_CBEZIER_TYPE) {
        for (CagdCrvStruct *Row : Rows)
            Bsp.push_back(CagdCnvrtBzr2BspCrv(Row));
        First = Bsp[0];
    }
    const std::vector<CagdCrvStruct *> &R = Bsp.empty() ? Rows : Bsp;
    const int ULen = First->Length, VLen = (int)R.size();
    const bool UBsp = First->GType == CAGD_CBSPLINE_TYPE;
    const int UOrder = UBsp ? First->Order : ULen;
    std::vector<CagdRType> BzrKV;
    // This fills 2 VOrder knots, which fits only when VOrder equals the number of rows: three rows
    // give 0 0 0 1 1 1.
    if (UBsp && VKV == NULL) {
        /* B-spline rows with a Bezier-like V direction: open [0, 1] knots. */
        BzrKV.assign(2 * VOrder, 0.0);
        for (int k = VOrder; k < 2 * VOrder; k++)
            BzrKV[k] = 1.0;
        VKV = BzrKV.data();
    }

    CagdSrfStruct *Srf = UBsp ? BspPeriodicSrfNew(ULen, VLen, UOrder, VOrder, First->Periodic, VPeriodic, First->PType)
                              : BzrSrfNew(ULen, VLen, First->PType);
    if (Srf != NULL) {
        const int NumCoords = CAGD_NUM_OF_PT_COORD(First->PType);
        for (int c = CAGD_IS_RATIONAL_PT(First->PType) ? 0 : 1; c <= NumCoords; c++)
            for (int j = 0; j < VLen; j++)
                for (int i = 0; i < ULen; i++)
                    Srf->Points[c][i + j * ULen] = R[j]->Points[c][i];
        if (UBsp) {
            const int UKVLen = ULen + UOrder + (First->Periodic ? UOrder - 1 : 0),
                      VKVLen = VLen + VOrder + (VPeriodic ? VOrder - 1 : 0);
            for (int k = 0; k < UKVLen; k++)
                Srf->UKnotVector[k] = First->KnotVector[k];
            for (int k = 0; k < VKVLen; k++)
                Srf->VKnotVector[k] = VKV[k];
        }
    }
    // Only the converted rows are freed here, and only after R and First have been read for the
    // last time.
    for (CagdCrvStruct *Crv : Bsp)
        CagdCrvFree(Crv);
    return Srf;
}

std::vector<CagdRType> OpenUnitKV(int Len, int Order)
{
    std::vector<CagdRType> KV(Len + Order);
    FillUniformOpenKV(Len, Order, KV.data());
    return KV;
}

// Node i is the mean of the Order - 1 knots after KV[i]. For order 3 and knots 0 0 0 0.5 1 1 1 the
// nodes are 0, 0.25, 0.75 and 1. Order 1 has no such knots, so the knot itself is used to avoid
// dividing by zero.
std::vector<CagdRType> KVNodes(const std::vector<CagdRType> &KV, int Len, int Order)
{
    std::vector<CagdRType> Nodes(Len);
    for (int i = 0; i < Len; i++) {
        CagdRType s = 0.0;
        for (int k = 1; k < Order; k++)
            s += KV[i + k];
        Nodes[i] = Order > 1 ? s / (Order - 1) : KV[i];
    }
    return Nodes;
}

} // namespace vorn_prim
