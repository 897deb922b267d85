/* A surface bounded by its four domain edges as a trimmed surface. */
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mdl_lib.h"

namespace {

// Wraps a surface as a trimmed surface whose single loop runs around its whole parameter domain,
// built from four straight UV edges that are each paired with their curve on the surface.
CagdCrvStruct *UVLine(CagdRType u0, CagdRType v0, CagdRType u1, CagdRType v1)
{
    CagdCrvStruct *Crv = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    if (Crv == nullptr)
        return nullptr;
    // Points is indexed by axis first: Points[1] holds u and Points[2] holds v of the two end
    // points.
    Crv->Points[1][0] = u0;
    Crv->Points[2][0] = v0;
    Crv->Points[1][1] = u1;
    Crv->Points[2][1] = v1;
    return Crv;
}

} // namespace

TrimSrfStruct *MdlBndryTrimSrf(const CagdSrfStruct *Srf)
{
    if (Srf == nullptr)
        return nullptr;
    CagdRType u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    // The first corner is repeated so that edge e runs from corner e to corner e + 1 and the loop
    // closes; for a unit domain the order is (0,0), (1,0), (1,1), (0,1), counter-clockwise.
    const CagdRType Corners[5][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, {u0, v0}};
    TrimCrvSegStruct *Segs = nullptr, *Last = nullptr;
    for (int e = 0; e < 4; e++) {
        CagdCrvStruct *UV = UVLine(Corners[e][0], Corners[e][1], Corners[e + 1][0], Corners[e + 1][1]);
        CagdCrvStruct *Euc = UV != nullptr ? MdlTrimSegEucCrv(Srf, UV) : nullptr;
        TrimCrvSegStruct *Seg = Euc != nullptr ? TrimCrvSegNew(UV, Euc) : nullptr;
        if (Seg == nullptr) {
            if (Euc == nullptr)
                CagdCrvFree(UV);
            TrimCrvSegFreeList(Segs);
            return nullptr;
        }
        (Last == nullptr ? Segs : Last->Pnext) = Seg;
        Last = Seg;
    }
    TrimCrvStruct *Loop = TrimCrvNew(Segs);
    // The result is built on its own copy, so Srf is left with the caller.
    CagdSrfStruct *Copy = Loop != nullptr ? CagdSrfCopy(Srf) : nullptr;
    if (Copy == nullptr) {
        TrimCrvFree(Loop);
        return nullptr;
    }
    return TrimSrfNew(Copy, Loop, true);
}
