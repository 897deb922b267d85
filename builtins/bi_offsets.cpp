/* Offsets of polygons, curves and surfaces, their self-intersections and  */
/* trimming, shells of two parallel surfaces, and rounded curve corners:   */
/* OFFSET, AOFFSET, COFFSET, ILOFFSET, LOFFSET, MOFFSET, TOFFSET, SSHELL   */
/* and CRVC1RND.                                                           */
#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/gm_poly_offset.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_offset.h"
#include "vorn/mvar_round_chamfer.h"
#include "vorn/symb_lib.h"
#include "vorn/symb_offset.h"

#include "bi_common.h"

namespace {

/* The distance argument: its curve when it is a curve (a variable       */
/* distance), else its number (0 for anything else).                       */
const CagdCrvStruct *VarDistOf(const IPObjectStruct *D)
{
    // A null result tells the callers that the distance is not a curve, and they then use DistOf.
    return IP_IS_CRV_OBJ(D) ? D->U.Crvs : nullptr;
}
double DistOf(const IPObjectStruct *D)
{
    return IP_IS_NUM_OBJ(D) ? D->U.R : 0.0;
}

/* Element i of a list object when it is numeric. */
bool ListNum(const IPObjectStruct *List, int i, double *Value)
{
    // The length is tested before the lookup, so a list that is too short gives false and not an
    // index past its end. *Value is written on success only.
    const IPObjectStruct *E = i < IPListObjectLength(List) ? IPListObjectGet(List, i) : nullptr;
    if (E == nullptr || !IP_IS_NUM_OBJ(E))
        return false;
    *Value = E->U.R;
    return true;
}

/* The offset of a polygonal object: one polygon or polyline in its plane, */
/* several as a closed mesh.                                                */
IPObjectStruct *PolyOffset(const IPObjectStruct *Obj, double D, double p3, double p4)
{
    const IPPolygonStruct *Pl = Obj->U.Pl;
    // Kind bits of zero mean a polygon. Polylines and point lists both count as Lines, and both
    // come out as polylines below.
    const bool Lines = (Obj->Tags & IP_OBJ_POLY_KIND_MASK) != 0;
    // Exactly one polygon takes the planar routine. A chain of two or more, or an empty object,
    // goes to the 3D routine, the only one that uses p3 and p4.
    IPPolygonStruct *Out = Pl != nullptr && Pl->Pnext == nullptr ? GMPolyOffset(Pl, !Lines, D, nullptr)
                                                                 : GMPolyOffset3D(Pl, D, InptRound(p3), p4, nullptr);
    if (Out == nullptr)
        return nullptr;
    IPObjectStruct *Res = IPGenPOLYObject(Out);
    IP_SET_POLY_KIND(Res, Lines ? IP_OBJ_POLYLINE_KIND : IP_OBJ_POLYGON_KIND);
    return Res;
}

/* A list of one surface object per surface of the chain, detached. */
void AppendSrfChain(IPObjectStruct *List, CagdSrfStruct *Chain)
{
    while (Chain != nullptr) {
        // The link is saved and then cut, because each surface must stand alone in its object.
        // Left linked, the first object would also hold the surfaces that the later objects own.
        CagdSrfStruct *Next = Chain->Pnext;
        Chain->Pnext = nullptr;
        BiListAppend(List, IPGenSRFObject(Chain));
        Chain = Next;
    }
}

/* The surface pair of TOFFSET: the offset's polygons outside the trim.  */
IPObjectStruct *TrimSrfOffset(const IPObjectStruct *Obj1, const IPObjectStruct *Obj2, const IPObjectStruct *Params)
{
    double e[6];
    // All six numbers are read before the kernel is called, so a short list or a non-numeric
    // member stops here with nothing to free. Members past the sixth are ignored.
    for (int i = 0; i < 6; i++)
        if (!ListNum(Params, i, &e[i])) {
            VornNonFatalError("TOFFSET: Expected six numeric parameters in third TOFFSET parameter.");
            return nullptr;
        }
    // These two are truncated, not rounded as other integer arguments in these built-ins are: 2.9
    // gives 2, and 0.7 gives 0.
    const int Fineness = static_cast<int>(e[1]), Euclidean = static_cast<int>(e[2]);
    IPObjectStruct *Polys =
        MvarSrfTrimGlblOffsetSelfInter(Obj1->U.Srfs, Obj2->U.Srfs, e[0], Fineness, Euclidean, e[3], e[4], e[5] != 0);
    if (Polys == nullptr)
        return nullptr;
    // An object without polygons is freed and reported as null, so the caller sees the same answer
    // for an empty result as for a failed one.
    if (Polys->U.Pl == nullptr) {
        IPFreeObject(Polys);
        return nullptr;
    }
    // The third coordinate is cleared only when both settings are zero; for example e[2] = 0.7
    // truncates to 0 and, with e[5] = 0, flattens the result. The vertex loop stops at a null link
    // or on coming back to the first vertex, so it ends on open and on closed vertex lists.
    if (Euclidean == 0 && e[5] == 0)
        for (IPPolygonStruct *Pl = Polys->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext)
                V->Coord[2] = 0.0;
    return Polys;
}

} // namespace

/* OFFSET(Obj, Dist, Tol, Flag). */
IPObjectStruct *BiGenOffsetObject(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0), *DObj = BiObj(Args, 1);
    // D is 0 when the distance is a curve. The test below keeps that 0 from reaching the poly and
    // surface offsets, and the curve branch then uses the curve itself.
    const double D = DistOf(DObj), Tol = BiNum(Args, 2), p4 = BiNum(Args, 3);
    /* A variable distance has a meaning along a curve only. */
    if (VarDistOf(DObj) != nullptr && !IP_IS_CRV_OBJ(Obj) &&
        (IP_IS_POLY_OBJ(Obj) || IP_IS_SRF_OBJ(Obj) || IP_IS_TRIMSRF_OBJ(Obj))) {
        VornNonFatalError("OFFSET: A variable (curve) distance applies to curves only");
        return nullptr;
    }
    // For polys the third argument becomes p3, which the 3D routine receives rounded to an
    // integer, so a value such as 0.01 arrives there as 0. The fourth is passed on unrounded.
    if (IP_IS_POLY_OBJ(Obj))
        return PolyOffset(Obj, D, Tol, p4);
    if (IP_IS_SRF_OBJ(Obj))
        return BiSrfResult(SymbSrfSubdivOffset(Obj->U.Srfs, D, Tol));
    if (IP_IS_TRIMSRF_OBJ(Obj)) {
        // Only the underlying surface is offset. The trimming curves are copied as they stand, and
        // only once the offset has succeeded, so a failure here leaves nothing to free.
        CagdSrfStruct *Srf = SymbSrfSubdivOffset(Obj->U.TrimSrfs->Srf, D, Tol);
        if (Srf == nullptr)
            return nullptr;
        TrimSrfStruct *TSrf = TrimSrfNew(Srf, TrimCrvCopyList(Obj->U.TrimSrfs->TrimCrvList), true);
        return TSrf != nullptr ? IPGenTRIMSRFObject(TSrf) : nullptr;
    }
    if (IP_IS_CRV_OBJ(Obj)) {
        const CagdCrvStruct *Var = VarDistOf(DObj);
        // A curve as distance selects the variable offset, which does not take Tol. The last
        // argument is rounded to an integer for both routines.
        return BiCrvResult(Var != nullptr ? SymbCrvVarOffset(Obj->U.Crvs, Var, InptRound(p4))
                                          : SymbCrvSubdivOffset(Obj->U.Crvs, D, Tol, InptRound(p4)));
    }
    VornNonFatalError("Offset allowed on polys/curves/surfaces only");
    return nullptr;
}

/* AOFFSET(Crv, Dist, Tol, Trim, BezierPieces). */
IPObjectStruct *BiGenAOffsetObject(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0), *DObj = BiObj(Args, 1);
    // Surfaces are caught ahead of the general type test only to get a message of their own; they
    // are refused either way.
    if (IP_IS_SRF_OBJ(Obj)) {
        VornNonFatalError("Adaptive offset is not supported for surfaces");
        return nullptr;
    }
    if (!IP_IS_CRV_OBJ(Obj)) {
        VornNonFatalError("Offset allowed on curves/surfaces only");
        return nullptr;
    }
    const double Tol = BiNum(Args, 2), Trim = BiNum(Args, 3);
    const int n = InptRound(BiNum(Args, 4));
    const CagdCrvStruct *Crv = Obj->U.Crvs, *Var = VarDistOf(DObj);
    // Trim is a flag held in a real number: a magnitude below 1e-5 counts as off, so 0 and 1e-6
    // keep the untrimmed forms, while 1 and -1 both trim.
    if (std::fabs(Trim) >= 1e-5)
        return BiCrvResult(SymbCrvAdapOffsetTrim(Crv, DistOf(DObj), Tol, nullptr, n));
    return BiCrvResult(Var != nullptr ? SymbCrvAdapVarOffset(Crv, Var, Tol, nullptr, n)
                                      : SymbCrvAdapOffset(Crv, DistOf(DObj), Tol, nullptr, n));
}

/* COFFSET(Crv, Dist, JoinPieces, Tol): no value when the kernel gives no */
/* curve, a negative tolerance included.                                   */
IPObjectStruct *BiGenCOffsetObject(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0);
    if (IP_IS_SRF_OBJ(Obj)) {
        VornNonFatalError("Curvature trim offset is not supported for surfaces");
        return nullptr;
    }
    if (!IP_IS_CRV_OBJ(Obj)) {
        VornNonFatalError("Offset allowed on curves/surfaces only");
        return nullptr;
    }
    // The join flag is rounded to an integer and the script's tolerance is passed on as given; the
    // final 1e-10 is fixed here and scripts cannot change it.
    return BiCrvResult(
        MvarCrvTrimGlblOffsetSelfInter2(Obj->U.Crvs, BiNum(Args, 1), InptRound(BiNum(Args, 2)), BiNum(Args, 3), 1e-10));
}

/* ILOFFSET(Obj, Params). */
IPObjectStruct *BiHasLclSelfInterOffsetObject(void **Args)
{
    // The type of Obj decides how Params is read: for a curve its first member must be the offset
    // curve, otherwise its first four members must be numbers and Obj must be a surface.
    const IPObjectStruct *Obj = BiObj(Args, 0), *Params = BiObj(Args, 1);
    if (IP_IS_CRV_OBJ(Obj)) {
        const IPObjectStruct *Off = IPListObjectLength(Params) > 0 ? IPListObjectGet(Params, 0) : nullptr;
        if (Off == nullptr || !IP_IS_CRV_OBJ(Off)) {
            VornNonFatalError("Expected a list with an offset curve as 2nd parameter.\n");
            return nullptr;
        }
        // The list is made before the test, so a curve without local self-intersections gives an
        // empty list, which scripts can tell from the null of bad parameters.
        IPObjectStruct *List = IPGenLISTObject(nullptr);
        CagdPtStruct *Pts = nullptr;
        // The points are taken two at a time, the first coordinate of each pair forming one result
        // point: values 0.2, 0.7, 0.3, 0.9 give (0.2, 0.7, 0) and (0.3, 0.9, 0). A last point
        // without a partner is left out.
        if (SymbIsOffsetLclSelfInters(Obj->U.Crvs, Off->U.Crvs, &Pts))
            for (const CagdPtStruct *P = Pts; P != nullptr && P->Pnext != nullptr; P = P->Pnext->Pnext)
                BiListAppend(List, IPGenPTObject(P->Pt[0], P->Pnext->Pt[0], 0.0));
        // Only numbers were taken from the chain, so it is freed here whether or not the test
        // succeeded; Pts starts as null for the case where nothing was stored.
        CagdPtFreeList(Pts);
        return List;
    }
    double e[4];
    for (int i = 0; i < 4; i++)
        if (!ListNum(Params, i, &e[i])) {
            VornNonFatalError(
                "Expected a list with four numeric values: (offset distance, subdivTol, NumerTol, OutputType)\n");
            return nullptr;
        }
    return MvarSrfFindOffsetSelfInter(Obj->U.Srfs, e[0], e[1], e[2], InptRound(e[3]));
}

/* LOFFSET(Crv, Dist, NumOfSamples, NumOfDOF, Order). */
IPObjectStruct *BiGenLeastSqrOffsetObject(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0);
    if (!IP_IS_CRV_OBJ(Obj)) {
        VornNonFatalError("LOffset allowed on curves only");
        return nullptr;
    }
    // The kernel call needs a place for its error value; it is not passed on to the script.
    CagdRType Err;
    return BiCrvResult(SymbCrvLeastSquarOffset(Obj->U.Crvs, BiNum(Args, 1), InptRound(BiNum(Args, 2)),
                                               InptRound(BiNum(Args, 3)), InptRound(BiNum(Args, 4)), &Err));
}

/* MOFFSET(Crv, Dist, Tol). */
IPObjectStruct *BiGenMatchingOffsetObject(void **Args)
{
    const IPObjectStruct *Obj = BiObj(Args, 0);
    if (!IP_IS_CRV_OBJ(Obj)) {
        VornNonFatalError("MOffset allowed on curves only");
        return nullptr;
    }
    return BiCrvResult(SymbCrvMatchingOffset(Obj->U.Crvs, BiNum(Args, 1), BiNum(Args, 2)));
}

/* TOFFSET(Obj, OffsetObj, Params). */
IPObjectStruct *BiTrimOffsetObject(void **Args)
{
    const IPObjectStruct *Obj1 = BiObj(Args, 0), *Obj2 = BiObj(Args, 1), *Params = BiObj(Args, 2);
    // The list is checked first because both branches below read their numbers from it.
    if (!IP_IS_OLST_OBJ(Params)) {
        VornNonFatalError("TOFFSET: Expected third, parameters, object.");
        return nullptr;
    }
    if (IP_IS_CRV_OBJ(Obj1) && IP_IS_CRV_OBJ(Obj2)) {
        double e[4];
        // Only the first four members are read for curves; a fifth is accepted and ignored.
        for (int i = 0; i < 4; i++)
            if (!ListNum(Params, i, &e[i])) {
                VornNonFatalError("TOFFSET: Expected four/five numeric parameters in third TOFFSET list-parameter.");
                return nullptr;
            }
        // Exactly 1 in e[0] selects the Symb routine, and any other number the Mvar one. The two
        // take e[1] and e[2] in opposite order: from (1, a, b, c) the first gets a, b, c, and from
        // (0, a, b, c) the second gets b, a, c.
        CagdCrvStruct *Pieces = e[0] == 1
                                    ? SymbCrvTrimGlblOffsetSelfInter(Obj1->U.Crvs, Obj2->U.Crvs, e[1], e[2], e[3])
                                    : MvarCrvTrimGlblOffsetSelfInter(Obj1->U.Crvs, Obj2->U.Crvs, e[2], e[1], e[3]);
        return Pieces != nullptr ? BiCrvChainList(Pieces) : nullptr;
    }
    // Both objects must be of the same kind; a curve paired with a surface matches neither branch
    // and ends in the message below.
    if (IP_IS_SRF_OBJ(Obj1) && IP_IS_SRF_OBJ(Obj2))
        return TrimSrfOffset(Obj1, Obj2, Params);
    VornNonFatalError("TOFFSET: Expected curves or surfaces only.");
    return nullptr;
}

/* SSHELL(Srf1, Srf2): Srf1, Srf2 turned over and the four walls between */
/* them, one consistently oriented closed shell.                          */
IPObjectStruct *BiParallelSrfs2Shell(void **Args)
{
    const IPObjectStruct *Obj1 = BiObj(Args, 0), *Obj2 = BiObj(Args, 1);
    if (!IP_IS_SRF_OBJ(Obj1) || !IP_IS_SRF_OBJ(Obj2)) {
        VornNonFatalError("SShell allowed on surfaces only");
        return nullptr;
    }
    // The walls are built first, so when the kernel gives none the function returns before there
    // is a list to release.
    CagdSrfStruct *Walls = SymbSrfCloseParallelSrfs2Shell(Obj1->U.Srfs, Obj2->U.Srfs);
    if (Walls == nullptr)
        return nullptr;
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    // The script's surfaces stay with their objects, so the list gets a copy of the first. Its
    // order is fixed: Srf1, the reversed Srf2, then the walls in chain order from index 2.
    BiListAppend(List, IPGenSRFObject(CagdSrfCopy(Obj1->U.Srfs)));
    BiListAppend(List, IPGenSRFObject(CagdSrfReverse2(Obj2->U.Srfs)));
    AppendSrfChain(List, Walls);
    return List;
}

/* CRVC1RND(Crv, Method, Radius). */
IPObjectStruct *BiCurveRoundC1Disconts(void **Args)
{
    // The first argument must be a curve object, as its record is read without a type test. Method
    // is rounded to an integer; the radius is passed on as given.
    return BiCrvResult(
        MvarRoundChamferCrvAtC1Discont(BiObj(Args, 0)->U.Crvs, InptRound(BiNum(Args, 1)), BiNum(Args, 2)));
}
