/* Merging and reversal: the curve merge behind '+', SMERGE, MERGETYPE,
 * SREVERSE. */
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/trim_lib.h"

#include "vorn/mvar_lib.h"

#include "bi_common.h"
#include "bi_ff_args.h"

namespace {

// Joins curves, points and surfaces and swaps surface directions. MergeCrvCtlPtPt picks a merge by
// the ordered types of its two operands, with PtRecord turning a point object into the record that
// the kernel takes. BiMergeTypeObjHierarchy gathers a linked chain of one type, then wraps it as
// it is or merges it by type. Once gathered, the chain is that function's to dispose of: each way
// out wraps it, frees it or hands it on.
CagdPtStruct PtRecord(const IPObjectStruct *Pt)
{
    CagdPtStruct r{};
    for (int c = 0; c < 3; c++)
        r.Pt[c] = Pt->U.Pt[c];
    return r;
}

/* One object holding a chain that IPHierarchyObjToLinkedList gathered of  */
/* type Type: the record chain wrapped, or the objects listed.             */
IPObjectStruct *WrapGathered(void *Chain, int Type)
{
    switch (Type) {
    case IP_OBJ_POLY: return IPGenPOLYObject(static_cast<IPPolygonStruct *>(Chain));
    case IP_OBJ_CURVE: return IPGenCRVObject(static_cast<CagdCrvStruct *>(Chain));
    case IP_OBJ_SURFACE: return IPGenSRFObject(static_cast<CagdSrfStruct *>(Chain));
    case IP_OBJ_TRIMSRF: return IPGenTRIMSRFObject(static_cast<TrimSrfStruct *>(Chain));
    case IP_OBJ_TRIVAR: return IPGenTRIVARObject(static_cast<TrivTVStruct *>(Chain));
    case IP_OBJ_TRISRF: return IPGenTRISRFObject(static_cast<TrngTriangSrfStruct *>(Chain));
    case IP_OBJ_MODEL: return IPGenMODELObject(static_cast<MdlModelStruct *>(Chain));
    case IP_OBJ_MULTIVAR: return IPGenMULTIVARObject(static_cast<MvarMVStruct *>(Chain));
    case IP_OBJ_VMODEL: return IPGenVMODELObject(static_cast<VMdlVModelStruct *>(Chain));
    // Points, vectors and control points are gathered as whole objects, not bare records, so they
    // go into a list.
    default: return IPObjLnkListToListObject(static_cast<IPObjectStruct *>(Chain));
    }
}

// Wrapping first lets IPFreeObject release the chain according to its type, without a second
// switch. Chain must not be used afterwards.
void FreeGathered(void *Chain, int Type)
{
    IPFreeObject(WrapGathered(Chain, Type));
}

/* The values of one gathered point, vector or control point: x, y, z, or */
/* the control point's coordinates after its weight when it has one.      */
void PointValues(const IPObjectStruct *PObj, std::vector<VrnRType> &Vals)
{
    if (!IP_IS_CTLPT_OBJ(PObj)) {
        Vals.insert(Vals.end(), PObj->U.Pt, PObj->U.Pt + 3);
        return;
    }
    const CagdCtlPtStruct &Pt = PObj->U.CtlPt;
    const int First = CAGD_IS_RATIONAL_PT(Pt.PtType) ? 0 : 1;
    // With 3 coordinates a non-rational point adds Coords[1] to Coords[3] and a rational one
    // Coords[0] to Coords[3], so the number of values depends on the point type.
    Vals.insert(Vals.end(), Pt.Coords + First, Pt.Coords + CAGD_NUM_OF_PT_COORD(Pt.PtType) + 1);
}

/* For each gathered point the index of the first point it coincides with. */
IPObjectStruct *SimilarPoints(IPObjectStruct *Pts, VrnRType Tol)
{
    // The caller has already refused a null chain, so n is at least 1, and the division by n below
    // relies on that.
    const int n = IPObjListLen(Pts);
    std::vector<VrnRType> Vals;
    bool OneType = true;
    for (const IPObjectStruct *p = Pts; p != nullptr; p = p->Pnext) {
        // The values are packed without separators, so one stride must fit all points: a control
        // point of another type than the first would shift those after it.
        OneType = OneType && (!IP_IS_CTLPT_OBJ(p) || p->U.CtlPt.PtType == Pts->U.CtlPt.PtType);
        PointValues(p, Vals);
    }
    // Freed after the loop, whose type test still reads Pts; from here on Vals is enough.
    IPFreeObjectList(Pts);
    if (!OneType) {
        VornNonFatalError("MergeType: Control points of different point types cannot be merged.\n");
        return nullptr;
    }
    // The stride is recovered from the total: 12 values for 4 points mean 3 for each point.
    int *First = GMMergeFindSimilarPoints(Vals.data(), static_cast<int>(Vals.size()) / n, n, Tol);
    if (First == nullptr)
        return nullptr;
    // BiNumList takes reals, hence the converted copy of the int indices.
    std::vector<CagdRType> Indices(First, First + n);
    VornFree(First);
    return BiNumList(Indices.data(), n);
}

} // namespace

/* First '+' Second of curves, control points and points, in script order. */
IPObjectStruct *MergeCrvCtlPtPt(const IPObjectStruct *First, const IPObjectStruct *Second)
{
    // The order of the operands counts: curve + point and point + curve are separate cases with
    // different kernel calls. A pair without a case, such as control point + point, ends at the
    // error below.
    auto Is = [&](IPObjType a, IPObjType b) { return First->ObjType == a && Second->ObjType == b; };
    if (Is(IP_OBJ_CURVE, IP_OBJ_CURVE))
        return BiCrvResult(CagdMergeCrvCrv(First->U.Crvs, Second->U.Crvs, 1));
    if (Is(IP_OBJ_CURVE, IP_OBJ_CTLPT))
        return BiCrvResult(CagdMergeCrvCtlPt(First->U.Crvs, &Second->U.CtlPt));
    if (Is(IP_OBJ_CURVE, IP_OBJ_POINT)) {
        const CagdPtStruct Pt = PtRecord(Second);
        return BiCrvResult(CagdMergeCrvPt(First->U.Crvs, &Pt));
    }
    if (Is(IP_OBJ_CTLPT, IP_OBJ_CURVE))
        return BiCrvResult(CagdMergeCtlPtCrv(&First->U.CtlPt, Second->U.Crvs));
    if (Is(IP_OBJ_CTLPT, IP_OBJ_CTLPT))
        return BiCrvResult(CagdMergeCtlPtCtlPt(&First->U.CtlPt, &Second->U.CtlPt, 0));
    if (Is(IP_OBJ_POINT, IP_OBJ_CURVE)) {
        const CagdPtStruct Pt = PtRecord(First);
        return BiCrvResult(CagdMergePtCrv(&Pt, Second->U.Crvs));
    }
    if (Is(IP_OBJ_POINT, IP_OBJ_POINT)) {
        const CagdPtStruct Pt1 = PtRecord(First), Pt2 = PtRecord(Second);
        return BiCrvResult(CagdMergePtPt(&Pt1, &Pt2));
    }
    VornFatalError(IP_IS_CTLPT_OBJ(First)   ? "Curve/CtlPt was expected."
                   : IP_IS_POINT_OBJ(First) ? "Curve/Pt was expected."
                                            : "Curve/CtlPt/Pt was expected.");
    return nullptr;
}

/* SMERGE(Srf1, Srf2, Dir, Edge): Edge > 0 takes the edges as equal, 0     */
/* meets them at their mean, < 0 keeps both.                               */
IPObjectStruct *BiMergeSrfSrf(void **Args)
{
    const int Dir = InptRound(BiNum(Args, 2)), k = InptRound(BiNum(Args, 3));
    if (!BiSrfDirOk("SMERGE", Dir))
        return nullptr;
    // The two flags follow from k: 1 gives true and true, 0 gives false and true, -1 gives false
    // and false.
    CagdSrfStruct *Srf = CagdMergeSrfSrf(BiObj(Args, 0)->U.Srfs, BiObj(Args, 1)->U.Srfs,
                                         static_cast<CagdSrfDirType>(Dir), k > 0, k >= 0);
    return Srf != nullptr ? IPGenSRFObject(Srf) : nullptr;
}

/* MERGETYPE(Obj, Type, Tol, Dir): everything of Type in Obj's hierarchy,  */
/* merged within Tol, or only gathered when Tol is negative.               */
IPObjectStruct *BiMergeTypeObjHierarchy(void **Args)
{
    const int Type = InptRound(BiNum(Args, 1)), Dir = InptRound(BiNum(Args, 3));
    const VrnRType Tol = BiNum(Args, 2);
    void *Chain = IPHierarchyObjToLinkedList(BiObj(Args, 0), static_cast<IPObjType>(Type));
    if (Chain == nullptr) {
        VornNonFatalError("MergeType: No objected of desired type were found");
        return nullptr;
    }
    if (Tol < 0) {
        switch (Type) {
        case IP_OBJ_POLY:
        case IP_OBJ_POINT:
        case IP_OBJ_VECTOR:
        case IP_OBJ_CTLPT:
        case IP_OBJ_CURVE:
        case IP_OBJ_SURFACE:
        case IP_OBJ_TRIMSRF:
        case IP_OBJ_TRIVAR:
        case IP_OBJ_MODEL:
        case IP_OBJ_MULTIVAR:
        case IP_OBJ_VMODEL: {
            IPObjectStruct *Res = WrapGathered(Chain, Type);
            InptHoldListMembers(Res); /* A list of points holds them. */
            return Res;
        }
        // Other types, triangular surfaces among them, are released and give null without a
        // message.
        default: FreeGathered(Chain, Type); return nullptr;
        }
    }
    switch (Type) {
    // This chain is not freed here, unlike those of curves and surfaces: it is handed to the
    // merge, and the result is wrapped directly.
    case IP_OBJ_POLY: return IPGenPOLYObject(GMMergePolylines(static_cast<IPPolygonStruct *>(Chain), Tol));
    case IP_OBJ_POINT:
    case IP_OBJ_VECTOR:
    case IP_OBJ_CTLPT: return SimilarPoints(static_cast<IPObjectStruct *>(Chain), Tol);
    case IP_OBJ_CURVE: {
        // The chain is freed after the merge, so the merged curves must not share records with it.
        // The surface, trivariate and multivariate cases keep the same order.
        CagdCrvStruct *Crvs = CagdMergeCrvList3(static_cast<CagdCrvStruct *>(Chain), Tol, 1);
        FreeGathered(Chain, Type);
        return BiCrvResult(Crvs);
    }
    case IP_OBJ_SURFACE: {
        // A direction other than U or V merges nothing, yet still passes through the release of
        // the chain before the message.
        const bool U = Dir == CAGD_CONST_U_DIR, V = Dir == CAGD_CONST_V_DIR;
        const auto *Srfs = static_cast<CagdSrfStruct *>(Chain);
        CagdSrfStruct *Merged = U ? CagdMergeSrfList3U(Srfs, Tol, 1) : V ? CagdMergeSrfList3V(Srfs, Tol, 1) : nullptr;
        FreeGathered(Chain, Type);
        if (!U && !V)
            VornNonFatalError("MergeType: Invalid merging direction.\n");
        return Merged != nullptr ? IPGenSRFObject(Merged) : nullptr;
    }
    case IP_OBJ_TRIVAR: {
        // The direction constants become axis numbers 0, 1 and 2; -1 marks any other value and
        // skips the merge.
        const int Axis = Dir == CAGD_CONST_U_DIR ? 0 : Dir == CAGD_CONST_V_DIR ? 1 : Dir == CAGD_CONST_W_DIR ? 2 : -1;
        TrivTVStruct *Merged = Axis >= 0 ? MvarMergeTVList(static_cast<TrivTVStruct *>(Chain), Axis, Tol, 1) : nullptr;
        FreeGathered(Chain, Type);
        if (Axis < 0)
            VornNonFatalError("MergeType: Invalid merging direction.\n");
        return Merged != nullptr ? IPGenTRIVARObject(Merged) : nullptr;
    }
    case IP_OBJ_MULTIVAR: {
        // Dir goes in as the rounded argument, without the mapping to an axis that trivariates
        // get.
        MvarMVStruct *Merged = MvarMergeMVList(static_cast<MvarMVStruct *>(Chain), Dir, Tol, 1);
        FreeGathered(Chain, Type);
        return BiMVResult(Merged);
    }
    default:
        FreeGathered(Chain, Type);
        VornNonFatalError("MergeType: No support for merging objects of type \"%s\"\n",
                          IPGetObjectTypeAsString2(static_cast<IPObjType>(Type)));
        return nullptr;
    }
}

/* SREVERSE: every surface (trimmed surface) of the chain with u and v     */
/* swapped; the results stand in the reverse order of the chain.           */
IPObjectStruct *BiSurfaceReverse(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    // Works for both record types. Each result is pushed on the front, so a chain a, b, c comes
    // out as c, b, a; a record whose reversal returns null is left out.
    auto Reversed = [](const auto *Chain, auto Reverse) {
        decltype(Reverse(Chain)) Rev = nullptr;
        for (; Chain != nullptr; Chain = Chain->Pnext)
            if (auto *r = Reverse(Chain)) {
                r->Pnext = Rev;
                Rev = r;
            }
        return Rev;
    };
    if (IP_IS_TRIMSRF_OBJ(PObj)) {
        TrimSrfStruct *Rev = Reversed(PObj->U.TrimSrfs, TrimSrfReverse2);
        return Rev != nullptr ? IPGenTRIMSRFObject(Rev) : nullptr;
    }
    // Anything that is not a trimmed surface is read as a surface, so the argument must be one of
    // the two.
    CagdSrfStruct *Rev = Reversed(PObj->U.Srfs, CagdSrfReverse2);
    return Rev != nullptr ? IPGenSRFObject(Rev) : nullptr;
}
