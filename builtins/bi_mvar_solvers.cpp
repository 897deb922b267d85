/* Applications of the zero solvers: BFZEROS, MBISECTOR, MTRISECTOR,
 * CTRLCYCLE, RAYTRAPS and SRADCRVTR. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/mvar_zeros.h"

#include "bi_common.h"
#include "bi_mvar_zeros.h"

namespace {

/* A list object of the points, or NULL when there are none. */
IPObjectStruct *CtlPtsOrNull(MvarPtStruct *Pts, int PType)
{
    // No points give null here, not an empty list.
    if (Pts == nullptr)
        return nullptr;
    IPObjectStruct *Res = MvarCnvrtMVPtsToCtlPts(Pts, PType);
    // This helper takes over Pts: the chain is freed once converted, so callers must not use it
    // again.
    MvarPtFreeList(Pts);
    return Res;
}

} // namespace

/* BFZEROS(Crv, Axis, MaxMult, SubdivTol, NumerTol): points (t, m, 0). */
IPObjectStruct *BiEvalCagdCrvFactoredZeros(void **Args)
{
    CagdPtStruct *Pts = CagdCrvZeroSet(BiObj(Args, 0)->U.Crvs, InptRound(BiNum(Args, 1)), InptRound(BiNum(Args, 2)),
                                       BiNum(Args, 3), BiNum(Args, 4));
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // The coordinates are passed by value into new point objects, so the kernel's chain can be
    // freed after the loop. A curve without zeros gives an empty list, not null.
    for (const CagdPtStruct *P = Pts; P != nullptr; P = P->Pnext)
        BiListAppend(List, IPGenPTObject(P->Pt[0], P->Pt[1], P->Pt[2]));
    CagdPtFreeList(Pts);
    return List;
}

/* MBISECTOR(MV1, MV2, Unused, SubdivTol, NumerTol): the exact bisector   */
/* for a tolerance below 1e-14, else the solved bisector.                  */
IPObjectStruct *BiMultivarBisector(void **Args)
{
    const MvarMVStruct *MV1 = BiObj(Args, 0)->U.MultiVars, *MV2 = BiObj(Args, 1)->U.MultiVars;
    const double SubdivTol = BiNum(Args, 3), NumerTol = BiNum(Args, 4);
    // The sign of the tolerance is ignored in this test, so 0 picks the exact bisector while -0.01
    // goes to the solver.
    if (std::fabs(SubdivTol) < 1e-14) {
        MvarMVStruct *Bisect = MvarMVsBisector(MV1, MV2);
        return Bisect != nullptr ? IPGenMULTIVARObject(Bisect) : nullptr;
    }
    MvarZeroSolutionStruct *Sol = nullptr;
    // The dimensions choose the solver. The curve goes first in the mixed case, so a surface
    // followed by a curve is passed in swapped order. Other pairs, such as two curves, leave Sol
    // null and the function returns null.
    if (MV1->Dim == 2 && MV2->Dim == 2)
        Sol = MvarSrfSrfBisectorApprox(MV1, MV2, SubdivTol, NumerTol);
    else if (MV1->Dim == 1 && MV2->Dim == 2)
        Sol = MvarCrvSrfBisectorApprox(MV1, MV2, SubdivTol, NumerTol);
    else if (MV1->Dim == 2 && MV2->Dim == 1)
        Sol = MvarCrvSrfBisectorApprox(MV2, MV1, SubdivTol, NumerTol);
    // The solution is converted before it is freed; the conversion only reads it.
    IPObjectStruct *Res = ZeroSolutionToObjects(Sol);
    MvarZeroSolverSolutionFree(Sol, true);
    return Res;
}

/* CTRLCYCLE(Crv or Srf, n, SubdivTol, NumerTol). */
IPObjectStruct *BiMultivarCtrlCycle(void **Args)
{
    const IPObjectStruct *F = BiObj(Args, 0);
    const int n = InptRound(BiNum(Args, 1));
    // A type of -1 keeps the points' own type.
    if (IP_IS_CRV_OBJ(F))
        return CtlPtsOrNull(MvarCtrlComputeCrvNCycle(F->U.Crvs, n, BiNum(Args, 2), BiNum(Args, 3)), -1);
    if (IP_IS_SRF_OBJ(F))
        return CtlPtsOrNull(MvarCtrlComputeSrfNCycle(F->U.Srfs, n, BiNum(Args, 2), BiNum(Args, 3)), -1);
    TarvexInterpPutStr("Only curve or surface expected as (control) function.\n");
    return nullptr;
}

/* MTRISECTOR(FF1, FF2, FF3, Step, SubdivTol, NumerTol, BBoxMin, BBoxMax). */
IPObjectStruct *BiMultivarTrisector(void **Args)
{
    MvarMVStruct *MVs[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; i++) {
        const IPObjectStruct *FF = BiObj(Args, i);
        // Whatever is not a curve is read as a surface, so the three arguments must be of these
        // two kinds.
        MVs[i] = IP_IS_CRV_OBJ(FF) ? MvarCnvrtCrvToMV(FF->U.Crvs) : MvarCnvrtSrfToMV(FF->U.Srfs);
    }
    // The solver runs only if all three conversions succeeded.
    MvarPolylineStruct *Pls = MVs[0] != nullptr && MVs[1] != nullptr && MVs[2] != nullptr
                                  ? MvarTrisectorCrvs(MVs[0], MVs[1], MVs[2], BiNum(Args, 3), BiNum(Args, 4),
                                                      BiNum(Args, 5), BiVec(Args, 6), BiVec(Args, 7))
                                  : nullptr;
    // The converted forms belong to this function and are freed whether or not the solver ran.
    for (MvarMVStruct *MV : MVs)
        MvarMVFree(MV);
    IPObjectStruct *Res = MvarCnvrtMVPolysToVornPolys2(Pls, true);
    MvarPolylineFreeList(Pls);
    return Res;
}

/* RAYTRAPS(Crvs or Srfs, Orient, SubdivTol, NumerTol, UseExtraCnstrnts). */
IPObjectStruct *BiMultivarRayTrap(void **Args)
{
    const IPObjectStruct *List = BiObj(Args, 0);
    const int n = IPListObjectLength(List);
    // This test must come first, because the kind of the whole list is taken from entry 0.
    if (n == 0) {
        TarvexInterpPutStr("Empty list of curves/surfaces detected.\n");
        return nullptr;
    }
    const bool Crvs = IP_IS_CRV_OBJ(IPListObjectGet(List, 0)), Srfs = IP_IS_SRF_OBJ(IPListObjectGet(List, 0));
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = IPListObjectGet(List, i);
        if (!Crvs && !Srfs) {
            TarvexInterpPutStr("Only curves or surfaces expected in list.\n");
            return nullptr;
        }
        // Each entry must be of the same kind as the first, since the chain built below holds
        // either curves or surfaces: a curve followed by a surface is refused.
        if (Crvs != IP_IS_CRV_OBJ(e) || Srfs != IP_IS_SRF_OBJ(e)) {
            TarvexInterpPutStr(Crvs ? "Only curves expected in list.\n" : "Only surfaces expected in list.\n");
            return nullptr;
        }
    }
    /* A chain of copies: the list may hold one object twice, and linking  */
    /* its own records would close a loop.                                  */
    const int Orient = InptRound(BiNum(Args, 1)), Extra = InptRound(BiNum(Args, 4));
    MvarPtStruct *Traps = nullptr;
    if (Crvs) {
        // Tail points at the link to fill next, so the copies keep the list's order without a
        // special case for the first. The step in the loop header runs after the body, when *Tail
        // is already a copy.
        CagdCrvStruct *Chain = nullptr, **Tail = &Chain;
        for (int i = 0; i < n; i++, Tail = &(*Tail)->Pnext)
            *Tail = CagdCrvCopy(IPListObjectGet(List, i)->U.Crvs);
        Traps = MvarComputeRayTraps(Chain, Orient, BiNum(Args, 2), BiNum(Args, 3), Extra);
        CagdCrvFreeList(Chain);
    } else {
        CagdSrfStruct *Chain = nullptr, **Tail = &Chain;
        for (int i = 0; i < n; i++, Tail = &(*Tail)->Pnext)
            *Tail = CagdSrfCopy(IPListObjectGet(List, i)->U.Srfs);
        Traps = MvarComputeRayTraps3D(Chain, Orient, BiNum(Args, 2), BiNum(Args, 3), Extra);
        CagdSrfFreeList(Chain);
    }
    IPObjectStruct *Res = IPGenLISTObject(nullptr);
    for (const MvarPtStruct *P = Traps; P != nullptr; P = P->Pnext) {
        // Points with more coordinates than a control point can hold are cut to that limit, which
        // keeps the copy below inside Coords.
        const int d = std::min(P->Dim, CAGD_MAX_PT_COORD);
        // Slot 0 is set to 1 and the coordinates start at slot 1, so (4, 5) is stored as 1, 4, 5.
        CagdRType Coords[CAGD_MAX_PT_SIZE] = {1.0};
        std::copy(P->Pt, P->Pt + d, Coords + 1);
        // The type code rises by two with each coordinate: d = 2 gives 1102 and d = 3 gives 1104.
        IPObjectStruct *Pt = IPGenCTLPTObject(static_cast<CagdPointType>(2 * d + 1098), Coords);
        AttrFreeAttributes(&Pt->AttrList);
        // The attributes are copied because the Traps chain is freed at the end, while the new
        // point lives on in the list. Any the new point had are freed first, as this assignment
        // would lose them.
        Pt->AttrList = AttrCopyAttributes(P->Attr);
        BiListAppend(Res, Pt);
    }
    MvarPtFreeList(Traps);
    return Res;
}

/* SRADCRVTR(Srf, ViewDir, SubdivTol, NumerTol, PType). */
IPObjectStruct *BiSrfRadialCurvature(void **Args)
{
    const int PType = InptRound(BiNum(Args, 4));
    // Apart from -1, a type must lie in a range of two codes per coordinate count, its upper end
    // excluded. Checking first keeps a bad number from being used as a point type in the
    // conversion.
    if (PType != -1 && (PType < CAGD_PT_E1_TYPE || PType >= CAGD_PT_E1_TYPE + 2 * CAGD_MAX_PT_COORD)) {
        VornNonFatalError("SRADCRVTR: %d is no point type (-1 for the points' own).\n", PType);
        return nullptr;
    }
    return CtlPtsOrNull(MvarSrfRadialCurvature(BiObj(Args, 0)->U.Srfs, BiVec(Args, 1), BiNum(Args, 2), BiNum(Args, 3)),
                        PType);
}
