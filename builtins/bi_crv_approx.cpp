/* Curve approximation, arc length, knot removal and pole splitting:
 * QUADCRVS, CUBICCRVS, CCUBICS, CBIARCS, CARCLEN, KNOTREMOVE, KNOTCLEAN and
 * FFSPLTPOLES. */
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/mvar_zeros.h"
#include "vorn/symb_lib.h"

#include "bi_common.h"

namespace {

/* The object attribute holding an arc's centre. */
constexpr int ArcCenterAttrId = 218;

/* The kernel's curves as a list, or no value (the kernel said why). */
IPObjectStruct *CrvList(CagdCrvStruct *Chain)
{
    return Chain != nullptr ? BiCrvChainList(Chain) : nullptr;
}

/* No bound when the length limit is not positive. */
CagdRType LengthLimit(double p3)
{
    // A NaN limit also becomes VORN_INFNTY, since comparing it gives false: 2.5 stays 2.5, while 0
    // and -1 lift the limit.
    return p3 > 0.0 ? p3 : VORN_INFNTY;
}

} // namespace

// A third argument of 0 reaches the kernel as VORN_INFNTY, so length puts no bound on the pieces.
// A null chain from the kernel comes out as no value, not as an empty list.
IPObjectStruct *BiApproxCrvAsQuadratics(void **Args)
{
    return CrvList(SymbApproxCrvAsBzrQuadratics(BiObj(Args, 0)->U.Crvs, BiNum(Args, 1), LengthLimit(BiNum(Args, 2))));
}

IPObjectStruct *BiApproxCrvAsCubics(void **Args)
{
    return CrvList(SymbApproxCrvAsBzrCubics(BiObj(Args, 0)->U.Crvs, BiNum(Args, 1), LengthLimit(BiNum(Args, 2))));
}

// Takes no length limit, unlike the two functions above.
IPObjectStruct *BiCrvCubicApprox(void **Args)
{
    return CrvList(SymbCrvCubicApprox(BiObj(Args, 0)->U.Crvs, BiNum(Args, 1)));
}

/* CBIARCS(Crv, Tol, MaxAngle): arcs carry their centre as attribute 218. */
IPObjectStruct *BiCrvBiArcApprox(void **Args)
{
    SymbArcStruct *Arcs = SymbCrvBiArcApprox(BiObj(Args, 0)->U.Crvs, BiNum(Args, 1), BiNum(Args, 2));
    if (Arcs == nullptr)
        return nullptr;
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (const SymbArcStruct *A = Arcs; A != nullptr; A = A->Pnext) {
        // The points are converted to local CagdPtStruct values because both curve constructors
        // below take pointers to that type.
        const CagdPtStruct P1 = BiPtOf(A->Pt1), C = BiPtOf(A->Cntr), P2 = BiPtOf(A->Pt2);
        // A piece whose Arc flag is off becomes a straight segment from P1 to P2. It gets no
        // centre attribute, so a reader of the list can tell lines from arcs by whether the
        // attribute is present.
        IPObjectStruct *Obj = IPGenCRVObject(A->Arc ? BzrCrvCreateArc(&P1, &C, &P2) : CagdMergePtPt(&P1, &P2));
        if (A->Arc)
            AttrIDSetObjectObjAttrib(Obj, ArcCenterAttrId, IPGenPTObject(C.Pt[0], C.Pt[1], C.Pt[2]), false);
        BiListAppend(List, Obj);
    }
    SymbArcFreeList(Arcs);
    return List;
}

/* CARCLEN(Crv, Eps, k): k -1 and 0 two quadratures of the length, other */
/* k the arc-length function as a curve of order k.                      */
IPObjectStruct *BiCrvArcLenApprox(void **Args)
{
    const CagdCrvStruct *Crv = BiObj(Args, 0)->U.Crvs;
    const double Eps = BiNum(Args, 1);
    const int k = InptRound(BiNum(Args, 2));
    if (k == -1 || k == 0) {
        const CagdRType Len = k == -1 ? SymbCrvArcLen(Crv, Eps) : SymbCrvArcLen2(Crv, Eps);
        // A negative length is turned into no value, while a length of 0 is still a valid answer.
        return Len >= 0.0 ? IPGenNUMValObject(Len) : nullptr;
    }
    return BiCrvResult(SymbCrvArcLenCrv(Crv, Eps, k));
}

IPObjectStruct *BiRemoveKnots(void **Args)
{
    return BiCrvResult(SymbRmKntBspCrvRemoveKnots(BiObj(Args, 0)->U.Crvs, BiNum(Args, 1)));
}

IPObjectStruct *BiCleanRefinedKnots(void **Args)
{
    return BiCrvResult(SymbRmKntBspCrvCleanKnots(BiObj(Args, 0)->U.Crvs));
}

/* FFSPLTPOLES(FF, SubdivTol, NumericTol, OutReach, Mode). */
IPObjectStruct *BiFreeFormSplitAtPoles(void **Args)
{
    // Curves and surfaces share the mode numbers but not their range: a curve takes 0 and 1, a
    // surface 0, 1 and 2. Mode 0 reports where the poles are, the other modes split the freeform.
    // SubdivTol is not read for curves.
    const IPObjectStruct *FF = BiObj(Args, 0);
    const int Mode = InptRound(BiNum(Args, 4));
    if (IP_IS_CRV_OBJ(FF)) {
        if ((Mode == 0 || Mode == 1) && !CAGD_IS_RATIONAL_PT(FF->U.Crvs->PType)) {
            VornFatalError("FFSpltPoles: A polynomial curve has no poles to split at!");
            return nullptr;
        }
        if (Mode == 0) {
            CagdPtStruct *Pts = SymbSplitRationalCrvsPoles(FF->U.Crvs, BiNum(Args, 2));
            // The list is made without testing Pts, so a null result from the kernel gives an
            // empty list rather than no value.
            IPObjectStruct *List = IPGenLISTObject(nullptr);
            for (const CagdPtStruct *P = Pts; P != nullptr; P = P->Pnext)
                BiListAppend(List, IPGenNUMValObject(P->Pt[0]));
            CagdPtFreeList(Pts);
            return List;
        }
        if (Mode == 1)
            return CrvList(SymbCrvSplitPoleParams(FF->U.Crvs, BiNum(Args, 2), BiNum(Args, 3)));
    } else if (IP_IS_SRF_OBJ(FF)) {
        const CagdSrfStruct *Srf = FF->U.Srfs;
        // Mode 2 is left out of this test, so a polynomial surface can still reach
        // CagdSrfSubdivAtPoles.
        if ((Mode == 0 || Mode == 1) && !CAGD_IS_RATIONAL_PT(Srf->PType)) {
            VornFatalError("FFSpltPoles: A polynomial surface has no poles to split at!");
            return nullptr;
        }
        if (Mode == 0) {
            MvarPolylineStruct *Poles = MvarRationalSrfsPoles(Srf, BiNum(Args, 1), BiNum(Args, 2));
            IPObjectStruct *Res = MvarCnvrtMVPolysToVornPolys2(Poles, true);
            MvarPolylineFreeList(Poles);
            return Res;
        }
        if (Mode == 1) {
            TrimSrfStruct *Pieces = MvarSrfSplitPoleParams(Srf, BiNum(Args, 1), BiNum(Args, 2), BiNum(Args, 3));
            // The pieces are trimmed surfaces here but plain surfaces in mode 2, so the type tag
            // must follow the kernel call that made them.
            return Pieces != nullptr ? IPLnkListToListObject(Pieces, IP_OBJ_TRIMSRF) : nullptr;
        }
        if (Mode == 2) {
            CagdSrfStruct *Pieces = CagdSrfSubdivAtPoles(Srf, BiNum(Args, 1));
            return Pieces != nullptr ? IPLnkListToListObject(Pieces, IP_OBJ_SURFACE) : nullptr;
        }
    } else {
        VornFatalError("FFSpltPoles: Invalid freeform to split at poles!");
        return nullptr;
    }
    // Reached by a curve with a mode other than 0 and 1, or a surface with a mode other than 0, 1
    // and 2; the handled modes have returned by now.
    VornFatalError("FFSpltPoles: Invalid option to apply!");
    return nullptr;
}
