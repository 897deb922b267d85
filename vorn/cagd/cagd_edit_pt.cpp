/* Reading, replacing and deleting single control points. */
#include <algorithm>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Writes point Index of Points (type PType) into CtlPt, or CtlPt into it. */
void Exchange(CagdRType *const *Points, int Index, CagdPointType PType, CagdCtlPtStruct *CtlPt, bool Write)
{
    if (Write) {
        // The caller's point may be of another type than the record, so it is converted in a local
        // buffer before its coordinates are stored.
        CagdRType P[CAGD_MAX_PT_SIZE];
        CagdCoercePointTo(P, PType, CtlPt->Coords, -1, CtlPt->PtType);
        SetCtlPt(Points, Index, PType, P);
    } else {
        // Reading sets the type itself, which is why callers check CtlPt->PtType only when
        // writing.
        CtlPt->PtType = PType;
        GetCtlPt(Points, Index, PType, CtlPt->Coords);
    }
}

} // namespace

// Reading fills CtlPt and returns null even on success; only a write returns a curve, a changed
// copy that leaves Crv as it was.
CagdCrvStruct *CagdEditSingleCrvPt(const CagdCrvStruct *Crv, CagdCtlPtStruct *CtlPt, int Index, CagdBType Write)
{
    if (!CrvShapeOk(Crv) || CtlPt == nullptr || (Write && !CAGD_IS_VALID_PT_TYPE(CtlPt->PtType)))
        return nullptr;
    if (Index < 0 || Index >= Crv->Length) {
        CagdFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return nullptr;
    }
    if (!Write) {
        Exchange(Crv->Points, Index, Crv->PType, CtlPt, false);
        return nullptr;
    }
    CagdCrvStruct *New = CagdCrvCopy(Crv);
    if (New != nullptr)
        Exchange(New->Points, Index, New->PType, CtlPt, true);
    return New;
}

CagdSrfStruct *CagdEditSingleSrfPt(const CagdSrfStruct *Srf, CagdCtlPtStruct *CtlPt, int UIndex, int VIndex,
                                   CagdBType Write)
{
    if (!SrfShapeOk(Srf) || CtlPt == nullptr || (Write && !CAGD_IS_VALID_PT_TYPE(CtlPt->PtType)))
        return nullptr;
    // Each index is tested by itself: with ULength 4, the pair (4, 0) would otherwise silently
    // address point (0, 1).
    if (UIndex < 0 || UIndex >= Srf->ULength || VIndex < 0 || VIndex >= Srf->VLength) {
        CagdFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return nullptr;
    }
    // Points are stored with u running fastest: with ULength 4, the pair (2, 3) is point 2 + 3 * 4
    // = 14.
    const int Index = UIndex + VIndex * Srf->ULength;
    if (!Write) {
        Exchange(Srf->Points, Index, Srf->PType, CtlPt, false);
        return nullptr;
    }
    CagdSrfStruct *New = CagdSrfCopy(Srf);
    if (New != nullptr)
        Exchange(New->Points, Index, New->PType, CtlPt, true);
    return New;
}

CagdCrvStruct *CagdCrvDeletePoint(const CagdCrvStruct *Crv, int Index)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (Index < 0 || Index >= Crv->Length) {
        CagdFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return nullptr;
    }
    // n is the number of points left. At least one must remain, or two for a periodic curve.
    const int n = Crv->Length - 1;
    if (n < 1 || (Crv->Periodic && n < 2)) {
        CagdFatalError(CAGD_ERR_WRONG_LENGTH);
        return nullptr;
    }
    /* Bezier and power curves drop one order; a B-spline keeps its order   */
    /* when it can (it drops to the point count otherwise) and one knot:    */
    /* the knots become uniform again over the old domain.                  */
    CagdCrvStruct *New = nullptr;
    if (Crv->GType != CAGD_CBSPLINE_TYPE) {
        New = NewCrv(Crv->GType, Crv->PType, n, n, 0);
    } else {
        // A non-periodic curve can't have more order than points: deleting from 4 points of order
        // 4 leaves n = 3 and k = 3. A periodic one keeps its order, as its points wrap around.
        const int k = Crv->Periodic ? Crv->Order : std::min(Crv->Order, n);
        New = NewCrv(CAGD_CBSPLINE_TYPE, Crv->PType, n, k, Crv->Periodic);
        if (New != nullptr) {
            CagdRType TMin, TMax;
            CagdCrvDomain(Crv, &TMin, &TMax);
            const int Len = KVLen(n, k, Crv->Periodic);
            // Len - k is n for a non-periodic curve and n + k - 1 for a periodic one: 5 points of
            // order 4 give 12 - 4 = 8. Open ends are rebuilt only where the old curve had them.
            if (Crv->Periodic || !BspCrvHasOpenEC(Crv))
                BspKnotUniformFloat(Len - k, k, New->KnotVector);
            else
                BspKnotUniformOpen(n, k, New->KnotVector);
            // Must follow the knot generation, whose values are then mapped onto the old domain so
            // that the curve keeps its parameter range.
            BspKnotAffineTransOrder2(New->KnotVector, k, Len, TMin, TMax);
        }
    }
    // j advances only for kept points, closing the gap: deleting point 1 of 4 copies 0, 2, 3 to 0,
    // 1, 2. Coordinates are copied as stored, weights included.
    if (New != nullptr)
        for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++)
            for (int i = 0, j = 0; i < Crv->Length; i++)
                if (i != Index)
                    New->Points[c][j++] = Crv->Points[c][i];
    return New;
}
