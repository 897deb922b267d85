/* Reversal of curve parametrisation and of surface directions. */
#include <utility>

#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

// Builds new curves and surfaces that run the other way, leaving the input untouched. For a curve
// it reverses the control points and reflects the knots; both must change together, or the shape
// changes. A surface direction is reversed by handing CagdCrvReverse to SrfByDirCrvs, while
// CagdSrfReverse2 exchanges U and V without reversing either. Input that fails CrvOk, SrfOk or
// DirOk gives nullptr.
CagdCrvStruct *CagdCrvReverse(const CagdCrvStruct *Crv)
{
    if (!CrvOk(Crv))
        return nullptr;
    if (Crv->GType == CAGD_CPOWER_TYPE) {
        // Power coefficients belong to powers of the parameter, not to places along the curve, so
        // reordering them would not reverse it; the Bezier form can be reversed by index.
        CagdCrvStruct *Bzr = CagdCnvrtPwr2BzrCrv(Crv), *Rev = CagdCrvReverse(Bzr);
        CagdCrvStruct *Res = Rev ? CagdCnvrtBzr2PwrCrv(Rev) : nullptr;
        CagdCrvFree(Bzr);
        CagdCrvFree(Rev);
        return Res;
    }
    CagdCrvStruct *New = CagdCrvCopy(Crv);
    if (New == nullptr)
        return nullptr;
    const int n = Crv->Length, k = Crv->Order;
    for (int c = FirstCoord(Crv->PType); c <= LastCoord(Crv->PType); c++)
        for (int i = 0; i < n; i++) {
            /* A periodic sequence reverses around its wrap: Q_i = P_(k-2-i mod n). */
            const int Src = Crv->Periodic ? (((k - 2 - i) % n) + n) % n : n - 1 - i;
            // With n = 5 and k = 4, a periodic curve takes i = 0 from 2 and i = 3 from -1, wrapped
            // to 4.
            New->Points[c][i] = Crv->Points[c][Src];
        }
    if (Crv->GType == CAGD_CBSPLINE_TYPE) {
        const int Len = CrvKVLen(Crv);
        const CagdRType *KV = Crv->KnotVector;
        /* Reflected about the domain's ends, so the domain stays where it   */
        /* is (for floating and periodic knots too).                          */
        CagdRType TMin, TMax;
        CagdCrvDomain(Crv, &TMin, &TMax);
        const CagdRType Sum = TMin + TMax;
        // Reading backwards while negating keeps the knots ascending: 0 0 1 3 3 on [0, 3] becomes
        // 0 0 2 3 3.
        for (int i = 0; i < Len; i++)
            New->KnotVector[i] = Sum - KV[Len - 1 - i];
    }
    return New;
}

CagdSrfStruct *CagdSrfReverseDir(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return nullptr;
    return SrfByDirCrvs(Srf, Dir, CagdCrvReverse);
}

CagdSrfStruct *CagdSrfReverse(const CagdSrfStruct *Srf)
{
    return CagdSrfReverseDir(Srf, CAGD_CONST_U_DIR);
}

CagdSrfStruct *CagdSrfReverse2(const CagdSrfStruct *Srf)
{
    if (!SrfOk(Srf))
        return nullptr;
    const int UL = Srf->ULength, VL = Srf->VLength;
    CagdSrfStruct *New = NewSrf(Srf->GType, Srf->PType, VL, UL, Srf->VOrder, Srf->UOrder, Srf->VPeriodic,
                                Srf->UPeriodic, Srf->VKnotVector, Srf->UKnotVector);
    if (New == nullptr)
        return nullptr;
    // The mesh is transposed: with UL = 3 and VL = 2, point (2, 0) moves from index 2 to index 4.
    for (int c = FirstCoord(Srf->PType); c <= LastCoord(Srf->PType); c++)
        for (int j = 0; j < VL; j++)
            for (int i = 0; i < UL; i++)
                New->Points[c][j + i * VL] = Srf->Points[c][i + j * UL];
    return New;
}
