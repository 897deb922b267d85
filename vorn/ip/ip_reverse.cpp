/* Reversal of an object's orientation. */
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// Builds a new list in the order of List. Tail points at the slot that takes the next result; a
// null result leaves it in place, so that item is dropped and the list stays linked. The last
// result must come with a null Pnext, since nothing here ends the list.
template <typename RecordType>
RecordType *ReverseEach(const RecordType *List, RecordType *(*Reverse)(const RecordType *))
{
    RecordType *Head = nullptr, **Tail = &Head;
    for (const RecordType *r = List; r != nullptr; r = r->Pnext) {
        *Tail = Reverse(r);
        if (*Tail != nullptr)
            Tail = &(*Tail)->Pnext;
    }
    return Head;
}

/* The surface reversed in u; each trimming loop mirrored the same way in */
/* the domain and run backwards, so it keeps the side it bounds.          */
TrimSrfStruct *ReverseTrimSrf(const TrimSrfStruct *TSrf)
{
    CagdRType UMin, UMax, VMin, VMax;
    CagdSrfDomain(TSrf->Srf, &UMin, &UMax, &VMin, &VMax);
    VrnMatType Mirror;
    MatGenUnitMat(Mirror);
    Mirror[0][0] = -1.0;
    // Row 3 holds the translation, so u becomes UMin + UMax - u and v stays. On a domain from 2 to
    // 5, u = 3 maps to 7 - 3 = 4 and the two ends swap.
    Mirror[3][0] = UMin + UMax;
    TrimCrvStruct *Loops = nullptr;
    for (const TrimCrvStruct *Loop = TSrf->TrimCrvList; Loop != nullptr; Loop = Loop->Pnext) {
        TrimCrvSegStruct *Segs = nullptr;
        for (const TrimCrvSegStruct *Seg = Loop->TrimCrvSegList; Seg != nullptr; Seg = Seg->Pnext) {
            CagdCrvStruct *UV = CagdCrvReverse(Seg->UVCrv);
            CagdCrvMatTransform(UV, Mirror);
            // The Euclidean curve is only run backwards, not mirrored: it lies in space, where the
            // reversed surface covers the same points.
            TrimCrvSegStruct *New = TrimCrvSegNew(UV, Seg->EucCrv != nullptr ? CagdCrvReverse(Seg->EucCrv) : nullptr);
            /* Run backwards: the last segment comes first. */
            New->Pnext = Segs;
            Segs = New;
        }
        TrimCrvStruct *NewLoop = TrimCrvNew(Segs);
        // Prepending turns the order of the loops round; CagdListReverse below restores it.
        NewLoop->Pnext = Loops;
        Loops = NewLoop;
    }
    /* The loops are complete: the domain's boundary loop, if any, came along. */
    return TrimSrfNew(CagdSrfReverse(TSrf->Srf), static_cast<TrimCrvStruct *>(CagdListReverse(Loops)), true);
}

} // namespace

IPObjectStruct *IPReverseObject(const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return nullptr;
    IPObjectStruct *R = nullptr;
    switch (PObj->ObjType) {
    case IP_OBJ_POLY:
        R = IPCopyObject(nullptr, PObj, true);
        for (IPPolygonStruct *Pl = R->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            IPReverseVrtxList(Pl);
            // Read after the reversal, which may put another vertex at the head.
            IPVertexStruct *V = Pl->PVertex;
            for (int i = 0, n = IPVrtxListLen(V); i < n; i++, V = V->Pnext)
                if (V->Tags & IP_VRTX_NORMAL_TAG)
                    for (double &c : V->Normal)
                        c = -c;
        }
        return R;
    case IP_OBJ_CURVE:
        R = IPCopyObject(nullptr, PObj, true);
        // The copy is kept for what the object holds besides its curves; these are replaced by
        // ones reversed from PObj's own list.
        CagdCrvFreeList(R->U.Crvs);
        R->U.Crvs = ReverseEach(PObj->U.Crvs, CagdCrvReverse);
        return R;
    case IP_OBJ_SURFACE:
        R = IPCopyObject(nullptr, PObj, true);
        CagdSrfFreeList(R->U.Srfs);
        R->U.Srfs = ReverseEach(PObj->U.Srfs, CagdSrfReverse);
        return R;
    case IP_OBJ_TRIMSRF:
        R = IPCopyObject(nullptr, PObj, true);
        TrimSrfFreeList(R->U.TrimSrfs);
        R->U.TrimSrfs = ReverseEach(PObj->U.TrimSrfs, ReverseTrimSrf);
        return R;
    case IP_OBJ_LIST_OBJ:
        R = IPGenLISTObject(nullptr);
        IPSetObjectName(R, PObj->ObjName);
        R->AttrList = AttrCopyAttributes(PObj->AttrList);
        // Members are reversed recursively, so nested lists keep their shape. The walk ends at the
        // first null member.
        for (int i = 0; const IPObjectStruct *Member = IPListObjectGet(PObj, i); i++)
            IPListObjectAppend(R, IPReverseObject(Member));
        return R;
    default:
        /* Points, numbers and the like have no orientation. */
        return IPCopyObject(nullptr, PObj, true);
    }
}
