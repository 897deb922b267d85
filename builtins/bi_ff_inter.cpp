/* Intersections of curves and surfaces: CCINTER, MVINTER, SLINTER, SCINTER; */
/* contacts: MVCONTACT.                                                       */
#include <cmath>
#include <strings.h>
#include <functional>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"

#include "bi_common.h"

/* CCINTER(Crv1, Crv2, Eps, Method): with Eps not positive the graph of   */
/* the squared distance of the two curves, else the list of their         */
/* intersections (t1, t2, 0), by subdivision (Method 0) or by the zero    */
/* solver.                                                                 */
IPObjectStruct *BiCrvCrvInter(void **Args)
{
    const CagdCrvStruct *C1 = BiObj(Args, 0)->U.Crvs, *C2 = BiObj(Args, 1)->U.Crvs;
    const double Eps = BiNum(Args, 2), Method = BiNum(Args, 3);
    // The negated test sends zero, negative and NaN tolerances alike to the distance graph; a
    // plain Eps <= 0.0 would let a NaN through to the intersection routines.
    if (!(Eps > 0.0)) {
        // The call hands back the previous multiplication method. It is put back right after the
        // one computation that needs method 0, ahead of the null test, so the early return cannot
        // leave the setting changed.
        const int Old = BspMultComputationMethod(0);
        CagdSrfStruct *D = SymbSrfDistCrvCrv(C1, C2, 1);
        BspMultComputationMethod(Old);
        if (D == nullptr)
            return nullptr;
        CagdRType UMin, UMax, VMin, VMax;
        CagdSrfDomain(D, &UMin, &UMax, &VMin, &VMax);
        // D is a scalar function over (t1, t2), and its own domain gives the extent of the graph's
        // two parameter axes. D is freed once the graph exists, so only Graph lives on in the
        // result.
        CagdSrfStruct *Graph = SymbPrmtSclrSrfTo3D(D, UMin, UMax, VMin, VMax);
        CagdSrfFree(D);
        return BiSrfResult(Graph);
    }
    // Method arrives as a real number, so zero is tested with a tolerance: 0.000001 still selects
    // subdivision, while 1 selects the solver.
    CagdPtStruct *Pts = std::fabs(Method) < 1e-5 ? CagdCrvCrvInter(C1, C2, Eps) : SymbCrvCrvInter(C1, C2, Eps, 1);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // The coordinates are copied into new point objects, which is why the whole chain can be freed
    // after the loop. Curves that do not meet give an empty list here, whereas MVINTER gives null
    // when there are no solutions.
    for (const CagdPtStruct *p = Pts; p != nullptr; p = p->Pnext)
        BiListAppend(List, IPGenPTObject(p->Pt[0], p->Pt[1], p->Pt[2]));
    CagdPtFreeList(Pts);
    return List;
}

namespace {

// Anything that is not a curve is read as a surface, so the caller must have settled the object's
// type first.
int CoordsOf(const IPObjectStruct *O)
{
    return CAGD_NUM_OF_PT_COORD(IP_IS_CRV_OBJ(O) ? O->U.Crvs->PType : O->U.Srfs->PType);
}

/* Elements From .. To - 1 of L are of Type with at least MinCoord coordinates. */
bool AllOf(const IPObjectStruct *L, int From, int To, IPObjType Type, int MinCoord)
{
    // Only a list that is too short fails. Extra elements are neither checked nor used, so a list
    // of five curves passes for To = 2 on its first two.
    if (IPListObjectLength(L) < To)
        return false;
    for (int i = From; i < To; i++) {
        const IPObjectStruct *O = IPListObjectGet(L, i);
        // The type test has to come first: CoordsOf reads a curve or surface record, and the short
        // circuit keeps it away from other kinds of object.
        if (O->ObjType != Type || CoordsOf(O) < MinCoord)
            return false;
    }
    return true;
}

// Takes ownership of Pts and frees the chain after conversion. A null chain gives a null result
// without a message, so "no solutions" and a solver that returned nothing look the same to the
// script.
IPObjectStruct *PtsResult(MvarPtStruct *Pts)
{
    if (Pts == nullptr)
        return nullptr;
    IPObjectStruct *R = MvarCnvrtMVPtsToCtlPts(Pts, -1);
    MvarPtFreeList(Pts);
    return R;
}

} // namespace

/* MVINTER(Geoms, SubdivTol, NumerTol, Flag): two curves, two surfaces or */
/* three surfaces intersected by the multivariate solver.                 */
IPObjectStruct *BiMultiVarsInter(void **Args)
{
    const IPObjectStruct *L = BiObj(Args, 0);
    const double SubdivTol = BiNum(Args, 1), NumerTol = BiNum(Args, 2);
    const int Flag = InptRound(BiNum(Args, 3));
    const IPObjectStruct *First = IPListObjectLength(L) > 0 ? IPListObjectGet(L, 0) : nullptr;
    if (First == nullptr || (!IP_IS_CRV_OBJ(First) && !IP_IS_SRF_OBJ(First))) {
        VornNonFatalError("MVInter: Expecting curves and surfaces.");
        return nullptr;
    }
    auto Get = [L](int i) { return IPListObjectGet(L, i); };
    // The first element decides the kind of problem, and AllOf then holds the others to it. Curves
    // need at least two coordinates, surfaces three.
    if (IP_IS_CRV_OBJ(First)) {
        if (!AllOf(L, 0, 2, IP_OBJ_CURVE, 2)) {
            VornNonFatalError("MVInter: Incompatible geometry.");
            return nullptr;
        }
        return PtsResult(MvarCrvCrvInter(Get(0)->U.Crvs, Get(1)->U.Crvs, SubdivTol, NumerTol, Flag));
    }
    // A list holding a single surface also lands here and is refused by AllOf, since its length 1
    // is below 2.
    if (IPListObjectLength(L) < 3) {
        if (!AllOf(L, 0, 2, IP_OBJ_SURFACE, 3)) {
            VornNonFatalError("MVInter: Incompatible geometry.");
            return nullptr;
        }
        // Flag is not passed on in the two-surface case, so a nonzero value is only reported and
        // the computation goes ahead.
        if (Flag != 0)
            VornNonFatalError("MVInter: Surface-Surface univariate intersection does not support expression trees - "
                              "using regular multivariates.");
        // Two surfaces meet along curves, so this result is polylines rather than points. The step
        // argument is a tenth of the subdivision tolerance: SubdivTol 0.01 passes 0.001 and then
        // 0.01.
        MvarPolylineStruct *Polys =
            MvarSrfSrfInter(Get(0)->U.Srfs, Get(1)->U.Srfs, SubdivTol * 0.1, SubdivTol, NumerTol);
        if (Polys == nullptr)
            return nullptr;
        IPObjectStruct *R = MvarCnvrtMVPolysToVornPolys(Polys);
        MvarPolylineFreeList(Polys);
        return R;
    }
    // Three or more elements arrive here, but only the first three are checked and intersected.
    if (!AllOf(L, 0, 3, IP_OBJ_SURFACE, 3)) {
        VornNonFatalError("MVInter: Incompatible geometry.");
        return nullptr;
    }
    return PtsResult(MvarSrfSrfSrfInter(Get(0)->U.Srfs, Get(1)->U.Srfs, Get(2)->U.Srfs, SubdivTol, NumerTol, Flag));
}

namespace {

/* The named points of a surface's solutions, (u, v) at Slot: the surface */
/* point when ToE3, else Values of each solution.                          */
IPObjectStruct *SrfPoints(MvarPtStruct *Pts, const CagdSrfStruct *Srf, int Slot, bool ToE3, const char *E3Name,
                          const char *Name, const std::function<std::vector<double>(const MvarPtStruct *)> &Values)
{
    // Consumes Pts: the chain is freed before returning and must not be used by the caller again.
    // A null chain gives an empty list, not null.
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const MvarPtStruct *p = Pts; p != nullptr; p = p->Pnext) {
        if (ToE3) {
            CagdRType R[CAGD_MAX_PT_SIZE], E[3];
            // The evaluation leaves the point in the surface's own point type; the coercion turns
            // it into plain x, y, z, so planar and rational surfaces also yield three coordinates.
            CagdSrfEvalToData(Srf, p->Pt[Slot], p->Pt[Slot + 1], R);
            CagdCoerceToE3(E, R, -1, Srf->PType);
            BiListAppend(List, IPGenPtObject(E3Name, E[0], E[1], E[2], nullptr));
        } else {
            // Three entries are read without a check, so Values must return at least three.
            // SLINTER pads its (u, v) with 0.0 for this reason.
            const std::vector<double> v = Values(p);
            BiListAppend(List, IPGenPtObject(Name, v[0], v[1], v[2], nullptr));
        }
    }
    MvarPtFreeList(Pts);
    return List;
}

} // namespace

/* SLINTER(Srf, Pt, Dir, SubdivTol, NumericTol, E3). */
IPObjectStruct *BiSrfLineInter(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    MvarPtStruct *Pts = MvarLineSrfInter(BiVec(Args, 1), BiVec(Args, 2), Srf, BiNum(Args, 3), BiNum(Args, 4));
    return SrfPoints(Pts, Srf, 0, InptRound(BiNum(Args, 5)) != 0, "SLIPtE3", "SLIPtUV", [](const MvarPtStruct *p) {
        return std::vector<double>{p->Pt[0], p->Pt[1], 0.0};
    });
}

/* SCINTER(Srf, Crv, SubdivTol, NumericTol, E3). */
IPObjectStruct *BiSrfCrvInter(void **Args)
{
    const CagdSrfStruct *Srf = BiObj(Args, 0)->U.Srfs;
    // These solutions hold the surface's u and v at indices 1 and 2, hence Slot 1, where SLINTER
    // uses 0. Without E3 the three values are passed on in the solver's order.
    MvarPtStruct *Pts = MvarCrvSrfInter(BiObj(Args, 1)->U.Crvs, Srf, BiNum(Args, 2), BiNum(Args, 3));
    return SrfPoints(Pts, Srf, 1, InptRound(BiNum(Args, 4)) != 0, "SCIPtE3", "SCIPtUVT", [](const MvarPtStruct *p) {
        return std::vector<double>{p->Pt[0], p->Pt[1], p->Pt[2]};
    });
}

/* MVCONTACT(Obj1, Obj2, Motions, Tol1, Tol2, Flag): where Obj2, moved by */
/* the motion curves named MOV_XYZ (translation) and SCL (scale) in the  */
/* list, touches Obj1.                                                    */
IPObjectStruct *BiMultiVarsContact(void **Args)
{
    const IPObjectStruct *A = BiObj(Args, 0), *B = BiObj(Args, 1), *Motions = BiObj(Args, 2);
    // Both flags stay false for a mixed pair such as a curve and a surface, which is then refused.
    const bool Crvs = IP_IS_CRV_OBJ(A) && IP_IS_CRV_OBJ(B), Srfs = IP_IS_SRF_OBJ(A) && IP_IS_SRF_OBJ(B);
    if (!Crvs && !Srfs) {
        VornNonFatalError("Expected either two curves or two surfaces.");
        return nullptr;
    }
    const CagdCrvStruct *Trans = nullptr, *Scl = nullptr;
    for (int i = 0; i < IPListObjectLength(Motions); i++) {
        const IPObjectStruct *M = IPListObjectGet(Motions, i);
        // Objects that are not curves, or have no name, are skipped silently; the name test also
        // keeps a null pointer away from strcasecmp. Names match in any letter case, and the last
        // curve with a given name wins.
        if (!IP_IS_CRV_OBJ(M) || M->ObjName == nullptr)
            continue;
        if (strcasecmp(M->ObjName, "MOV_XYZ") == 0)
            Trans = M->U.Crvs;
        else if (strcasecmp(M->ObjName, "SCL") == 0)
            Scl = M->U.Crvs;
    }
    // One motion curve is enough. The other is then passed to the contact solver as null.
    if (Trans == nullptr && Scl == nullptr) {
        VornNonFatalError("No motion curves detected.");
        return nullptr;
    }
    const double Tol1 = BiNum(Args, 3), Tol2 = BiNum(Args, 4);
    const int Flag = InptRound(BiNum(Args, 5));
    return PtsResult(Crvs ? MvarCrvCrvContact(A->U.Crvs, B->U.Crvs, Trans, Scl, Tol1, Tol2, Flag)
                          : MvarSrfSrfContact(A->U.Srfs, B->U.Srfs, Trans, Scl, Tol1, Tol2, Flag));
}
