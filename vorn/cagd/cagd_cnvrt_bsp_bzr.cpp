/* B-spline to Bezier patches: every interior knot raised to full
 * multiplicity, then one patch per span. */
#include <algorithm>
#include <vector>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* The curve with every distinct domain knot at full multiplicity: the   */
/* breaks of KnotBreaks, value for value, so that pieces and breaks match */
/* however close two knots lie.                                           */
CagdCrvStruct *FullMultCrv(const CagdCrvStruct *Crv)
{
    // An intermediate owned here: it is either returned as the result or freed below.
    CagdCrvStruct *Open = AsOpenBsp(Crv);
    if (Open == nullptr)
        return nullptr;
    const int k = Open->Order;
    std::vector<CagdRType> KV;
    // Order 3 with knots 0 0 0 0.5 1 1 1 has breaks 0, 0.5, 1, so KV gets nine entries and the
    // curve six points.
    for (CagdRType b : KnotBreaks(Open->KnotVector, Open->Length, k))
        KV.insert(KV.end(), k, b);
    // Equal counts mean nothing needs inserting, so Open itself is the result. In the example
    // above 9 differs from 4 + 3, and the curve is transferred to the new knots.
    CagdCrvStruct *Res = static_cast<int>(KV.size()) == Open->Length + k
                             ? Open
                             : BspTransfer(Open, KV.data(), static_cast<int>(KV.size()) - k, k);
    // Also covers a failed transfer, where Res is null and Open would otherwise leak.
    if (Res != Open)
        CagdCrvFree(Open);
    return Res;
}

} // namespace

// Walks the domain knots KV[Order - 1] to KV[Length] and drops exact repeats only, so two very
// close knots still bound a piece of their own.
std::vector<CagdRType> vrn_cagd::KnotBreaks(const CagdRType *KV, int Length, int Order)
{
    std::vector<CagdRType> B;
    for (int i = Order - 1; i <= Length; i++)
        if (B.empty() || KV[i] != B.back())
            B.push_back(KV[i]);
    return B;
}

// Pieces and breaks come from the same opened curve, so piece i covers Breaks[i] to Breaks[i + 1].
// Breaks is overwritten in every case and can be filled even when the result is null.
CagdCrvStruct *vrn_cagd::BzrPiecesOf(const CagdCrvStruct *Crv, std::vector<CagdRType> &Breaks)
{
    CagdCrvStruct *Open = AsOpenBsp(Crv);
    CagdCrvStruct *Pieces = Open ? CagdCnvrtBsp2BzrCrv(Open) : nullptr;
    Breaks = Open != nullptr ? KnotBreaks(Open->KnotVector, Open->Length, Open->Order) : std::vector<CagdRType>();
    CagdCrvFree(Open);
    return Pieces;
}

CagdCrvStruct *CagdCnvrtBsp2BzrCrv(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (Crv->GType != CAGD_CBSPLINE_TYPE) {
        CagdFatalError(CAGD_ERR_BSP_CRV_EXPECT);
        return nullptr;
    }
    CagdCrvStruct *Full = FullMultCrv(Crv);
    if (Full == nullptr)
        return nullptr;
    // At full multiplicity neighbouring pieces share no stored points: piece p owns p * k to (p +
    // 1) * k - 1. Six points of order 3 make two pieces.
    const int k = Full->Order, NumP = Full->Length / k;
    CagdCrvStruct *Head = nullptr, *Tail = nullptr;
    for (int p = 0; p < NumP; p++) {
        CagdCrvStruct *Bzr = NewCrv(CAGD_CBEZIER_TYPE, Full->PType, k, k, 0);
        if (Bzr == nullptr) {
            // Drops the pieces made so far, then leaves the loop so that Full is still freed and
            // null returned.
            CagdCrvFreeList(Head);
            Head = nullptr;
            break;
        }
        for (int c = FirstCoord(Full->PType); c <= LastCoord(Full->PType); c++)
            std::copy(Full->Points[c] + p * k, Full->Points[c] + (p + 1) * k, Bzr->Points[c]);
        (Tail == nullptr ? Head : Tail->Pnext) = Bzr;
        Tail = Bzr;
    }
    CagdCrvFree(Full);
    return Head;
}

// Returns patches linked through Pnext, U running fastest within each V strip. It is all or
// nothing: one failure discards the whole list.
CagdSrfStruct *CagdCnvrtBsp2BzrSrf(const CagdSrfStruct *Srf)
{
    if (!SrfOk(Srf))
        return nullptr;
    if (Srf->GType != CAGD_SBSPLINE_TYPE) {
        CagdFatalError(CAGD_ERR_BSP_SRF_EXPECT);
        return nullptr;
    }
    /* Split along V into strips, each strip along U into patches. */
    CagdSrfStruct *Open = CagdCnvrtBsp2OpenSrf(Srf);
    if (Open == nullptr)
        return nullptr;
    const std::vector<CagdRType> UB = KnotBreaks(Open->UKnotVector, Open->ULength, Open->UOrder);
    const std::vector<CagdRType> VB = KnotBreaks(Open->VKnotVector, Open->VLength, Open->VOrder);
    CagdSrfStruct *Head = nullptr, *Tail = nullptr;
    bool Ok = true;
    // Written as j + 1 < size because size() - 1 would wrap around on an empty vector.
    for (size_t j = 0; j + 1 < VB.size() && Ok; j++) {
        CagdSrfStruct *Strip = CagdSrfRegionFromSrf(Open, VB[j], VB[j + 1], CAGD_CONST_V_DIR);
        for (size_t i = 0; i + 1 < UB.size() && Ok && Strip != nullptr; i++) {
            CagdSrfStruct *Patch = CagdSrfRegionFromSrf(Strip, UB[i], UB[i + 1], CAGD_CONST_U_DIR);
            CagdSrfStruct *Bzr = Patch ? NewSrf(CAGD_SBEZIER_TYPE, Patch->PType, Patch->ULength, Patch->VLength,
                                                Patch->ULength, Patch->VLength, 0, 0)
                                       : nullptr;
            // Bzr is null whenever Patch is, so the test order protects the reads of Patch. A
            // region counts as Bezier only if its length equals its order both ways.
            if (Bzr == nullptr || Patch->ULength != Patch->UOrder || Patch->VLength != Patch->VOrder) {
                Ok = false;
                // Not yet linked into the list, so freeing the list later would miss it.
                CagdSrfFree(Bzr);
            } else {
                for (int c = FirstCoord(Patch->PType); c <= LastCoord(Patch->PType); c++)
                    std::copy(Patch->Points[c], Patch->Points[c] + Patch->ULength * Patch->VLength, Bzr->Points[c]);
                (Tail == nullptr ? Head : Tail->Pnext) = Bzr;
                Tail = Bzr;
            }
            CagdSrfFree(Patch);
        }
        // A null strip skips the inner loop without clearing Ok, so the failure is recorded here.
        Ok = Ok && Strip != nullptr;
        CagdSrfFree(Strip);
    }
    CagdSrfFree(Open);
    if (!Ok) {
        CagdSrfFreeList(Head);
        return nullptr;
    }
    return Head;
}
