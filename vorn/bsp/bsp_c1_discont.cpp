/* Tests for C1 discontinuities at interior knots. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "bsp/bsp_c1_discont.h"
#include "cagd/cagd_internal.h"

using namespace vrn_cagd;

namespace {

/* Interior knot values of multiplicity >= Order - 1, with their callback. */
template <typename F> bool AnyC1Knot(const CagdRType *KV, int Length, int Order, CagdBType Periodic, F IsBroken)
{
    // Last serves as the index of the domain's end knot, so the scan covers the knots from Order
    // up to it, one run of equal values at a time. With Order 3, Last 5 and knots 0 0 0 1 1 2 2 2,
    // the run at 1 has length 2 >= Order - 1 and is passed to IsBroken.
    const int Last = EvalLen(Length, Order, Periodic);
    for (int i = Order; i < Last;) {
        int j = i;
        while (j < Last && KV[j] == KV[i])
            j++;
        // A run that already has the end knot's value is the domain's end, not an interior knot.
        // IsBroken comes last because it may subdivide the curve.
        if (j - i >= Order - 1 && KV[i] < KV[Last] && IsBroken(KV[i]))
            return true;
        i = j;
    }
    return false;
}

bool Differ(const CagdRType a[3], const CagdRType b[3])
{
    // The added 1.0 makes the tolerance absolute for short vectors and relative for long ones:
    // 1e-8 when a is zero, 1e-6 when its length is 99.
    const CagdRType Scale = 1.0 + std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2])) >
           1e-8 * Scale;
}

/* One-sided first derivatives at knot t of the curve pieces left and right. */
bool CrvBrokenAt(const CagdCrvStruct *Crv, CagdRType t)
{
    // Splitting at t gives each side its own end there, so both derivatives are plain end
    // evaluations. A failed split counts as broken.
    CagdCrvStruct *Halves = CagdCrvSubdivAtParam(Crv, t);
    if (Halves == nullptr)
        return true;
    CagdRType DL[2][3], DR[2][3], a, b;
    CagdCrvDomain(Halves, &a, &b);
    CagdCrvEvalDerivsE3(Halves, b, 1, DL);
    CagdCrvDomain(Halves->Pnext, &a, &b);
    CagdCrvEvalDerivsE3(Halves->Pnext, a, 1, DR);
    CagdCrvFreeList(Halves);
    // Row 1 holds the first derivatives. They are compared as vectors, so equal tangent directions
    // with different speeds still count as a break.
    return Differ(DL[1], DR[1]);
}

} // namespace

CagdBType BspCrvHasC1Discont(const CagdCrvStruct *Crv, CagdBType GeomCheck)
{
    if (!CrvOk(Crv) || Crv->GType != CAGD_CBSPLINE_TYPE)
        return 0;
    // Without GeomCheck the knot multiplicity alone decides.
    return AnyC1Knot(Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic,
                     [&](CagdRType t) { return !GeomCheck || CrvBrokenAt(Crv, t); });
}

CagdRType *BspCrvC1DiscontParams(const CagdCrvStruct *Crv, CagdBType GeomCheck, int *Count)
{
    *Count = 0;
    if (!CrvOk(Crv) || Crv->GType != CAGD_CBSPLINE_TYPE)
        return nullptr;
    std::vector<CagdRType> Params;
    AnyC1Knot(Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic, [&](CagdRType t) {
        if (!GeomCheck || CrvBrokenAt(Crv, t))
            Params.push_back(t);
        // Returning false keeps the scan going, so it visits every candidate knot instead of
        // stopping at the first break.
        return false;
    });
    if (Params.empty())
        return nullptr;
    auto *Out = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * Params.size()));
    std::copy(Params.begin(), Params.end(), Out);
    *Count = static_cast<int>(Params.size());
    return Out;
}

CagdBType BspSrfHasC1Discont(const CagdSrfStruct *Srf, CagdBType GeomCheck)
{
    if (!SrfOk(Srf) || Srf->GType != CAGD_SBSPLINE_TYPE)
        return 0;
    /* Across a u knot, every iso curve v = const must stay C1 there; the    */
    /* curves along U at the V nodes (and the mesh rows) are sampled.        */
    for (int d = 0; d < 2; d++) {
        const bool U = d == 0;
        const CagdSrfDirType Dir = U ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR;
        const CagdRType *KV = U ? Srf->UKnotVector : Srf->VKnotVector;
        const int Len = U ? Srf->ULength : Srf->VLength, Order = U ? Srf->UOrder : Srf->VOrder;
        const CagdBType Per = U ? Srf->UPeriodic : Srf->VPeriodic;
        // Rows is built once per direction and shared by all knot tests there; one broken curve
        // condemns the knot.
        CagdCrvStruct *Rows = SrfToDirCrvs(Srf, Dir);
        const bool Broken = AnyC1Knot(KV, Len, Order, Per, [&](CagdRType t) {
            if (!GeomCheck)
                return true;
            for (CagdCrvStruct *R = Rows; R != nullptr; R = R->Pnext)
                if (CrvBrokenAt(R, t))
                    return true;
            return false;
        });
        // Freed before Broken is tested, so the early return does not leak the curves.
        CagdCrvFreeList(Rows);
        if (Broken)
            return 1;
    }
    return 0;
}
