/* Boundary-model records. A model owns its surfaces (with their loops and
 * segment references) and its segments; references and the segments'
 * surface pointers are links inside the model, so a copy maps them onto
 * the copied records. */
#include <unordered_map>

#include "records/rec_internal.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"

using namespace vrn_rec;

namespace {

// Builds, copies and releases boundary models, keeping ownership apart from cross links.
// Constructors take over the parts handed to them, even when they fail, but not the records that
// are merely linked to. Release goes down the owned lists and does not follow links. Copying takes
// two passes: the first duplicates surfaces and segments and records old-to-new maps, the second
// rebuilds loops and redirects links through those maps. The order matters, because surfaces and
// segments refer to each other and a link can be set only once its target has a copy.
void MdlTrimSegRefFreeList(MdlTrimSegRefStruct *Refs)
{
    FreeChain(Refs, [](MdlTrimSegRefStruct *r) {
        AttrFreeAttributes(&r->Attr);
        VornFree(r);
    });
}

// Releases the references of each loop but not the segments they point to, which belong to the
// model's segment list.
void MdlLoopFreeList(MdlLoopStruct *Loops)
{
    FreeChain(Loops, [](MdlLoopStruct *l) {
        MdlTrimSegRefFreeList(l->SegRefList);
        AttrFreeAttributes(&l->Attr);
        VornFree(l);
    });
}

void MdlTrimSrfFreeList(MdlTrimSrfStruct *Srfs)
{
    FreeChain(Srfs, [](MdlTrimSrfStruct *s) {
        CagdSrfFree(s->Srf);
        MdlLoopFreeList(s->LoopList);
        AttrFreeAttributes(&s->Attr);
        VornFree(s);
    });
}

// SrfFirst and SrfSecond are left alone, since they only link to surfaces released through the
// model's surface list. The three curves belong to the segment.
void MdlTrimSegFreeList(MdlTrimSegStruct *Segs)
{
    FreeChain(Segs, [](MdlTrimSegStruct *s) {
        CagdCrvFree(s->UVCrvFirst);
        CagdCrvFree(s->UVCrvSecond);
        CagdCrvFree(s->EucCrv);
        AttrFreeAttributes(&s->Attr);
        VornFree(s);
    });
}

template <typename T> T *NewRec()
{
    return static_cast<T *>(AllocZeroed(sizeof(T)));
}

/* Appends to a chain kept by its tail pointer. */
template <typename T> void Append(T *&Head, T *&Tail, T *Rec)
{
    // An empty tail means an empty chain, so Head and Tail must both start as NULL. Keeping the
    // tail makes each append constant time and preserves the source order.
    if (Tail == nullptr)
        Head = Rec;
    else
        Tail->Pnext = Rec;
    Tail = Rec;
}

// State of one model copy. CopyRecords must succeed before CopyLinks runs, and the maps are valid
// only for that pair of models. The maps own nothing; the new records belong to the destination
// model.
struct ModelCopier {
    std::unordered_map<const MdlTrimSrfStruct *, MdlTrimSrfStruct *> Srfs;
    std::unordered_map<const MdlTrimSegStruct *, MdlTrimSegStruct *> Segs;

    // Translates an old link into its copy. A NULL link is valid and stays NULL, while a link to a
    // record outside the model's own lists returns false and leaves New unchanged.
    template <typename T> static bool Lookup(const std::unordered_map<const T *, T *> &Map, const T *Old, T *&New)
    {
        if (Old == nullptr) {
            New = nullptr;
            return true;
        }
        auto it = Map.find(Old);
        if (it == Map.end())
            return false;
        New = it->second;
        return true;
    }

    // CagdCrvCopy returns NULL for a missing curve as well as for a failure; only a NULL result
    // from a present source counts as failure.
    bool CopyCrv(const CagdCrvStruct *Src, CagdCrvStruct *&Dst)
    {
        Dst = CagdCrvCopy(Src);
        return Src == nullptr || Dst != nullptr;
    }

    /* Pass 1: surfaces and segments, recording the maps. */
    bool CopyRecords(const MdlModelStruct *Src, MdlModelStruct *Dst)
    {
        MdlTrimSrfStruct *SrfTail = nullptr;
        for (const MdlTrimSrfStruct *s = Src->TrimSrfList; s != nullptr; s = s->Pnext) {
            MdlTrimSrfStruct *n = NewRec<MdlTrimSrfStruct>();
            if (n == nullptr)
                return false;
            // Linked into the destination before it is filled, so an early return leaves the
            // record reachable for MdlModelFree.
            Append(Dst->TrimSrfList, SrfTail, n);
            n->Attr = AttrCopyAttributes(s->Attr);
            if ((n->Srf = CagdSrfCopy(s->Srf)) == nullptr && s->Srf != nullptr)
                return false;
            Srfs[s] = n;
        }
        MdlTrimSegStruct *SegTail = nullptr;
        for (const MdlTrimSegStruct *s = Src->TrimSegList; s != nullptr; s = s->Pnext) {
            MdlTrimSegStruct *n = NewRec<MdlTrimSegStruct>();
            if (n == nullptr)
                return false;
            Append(Dst->TrimSegList, SegTail, n);
            n->Attr = AttrCopyAttributes(s->Attr);
            n->Tags = s->Tags;
            if (!CopyCrv(s->UVCrvFirst, n->UVCrvFirst) || !CopyCrv(s->UVCrvSecond, n->UVCrvSecond) ||
                !CopyCrv(s->EucCrv, n->EucCrv))
                return false;
            // Registered once its curves are copied; the surface links stay NULL until the second
            // pass.
            Segs[s] = n;
        }
        return true;
    }

    /* Pass 2: loops and every link through the maps. */
    bool CopyLinks(const MdlModelStruct *Src)
    {
        for (const MdlTrimSegStruct *s = Src->TrimSegList; s != nullptr; s = s->Pnext) {
            // The first pass entered every segment of this list, so the subscript finds an
            // existing copy and does not insert a NULL entry.
            MdlTrimSegStruct *n = Segs[s];
            if (!Lookup(Srfs, s->SrfFirst, n->SrfFirst) || !Lookup(Srfs, s->SrfSecond, n->SrfSecond))
                return false;
        }
        for (const MdlTrimSrfStruct *s = Src->TrimSrfList; s != nullptr; s = s->Pnext) {
            MdlTrimSrfStruct *n = Srfs[s];
            MdlLoopStruct *LoopTail = nullptr;
            for (const MdlLoopStruct *l = s->LoopList; l != nullptr; l = l->Pnext) {
                MdlLoopStruct *nl = NewRec<MdlLoopStruct>();
                if (nl == nullptr)
                    return false;
                // Attached at once, as in the first pass, so that a failure further in still lets
                // the model release this loop and its references.
                Append(n->LoopList, LoopTail, nl);
                nl->Attr = AttrCopyAttributes(l->Attr);
                MdlTrimSegRefStruct *RefTail = nullptr;
                for (const MdlTrimSegRefStruct *r = l->SegRefList; r != nullptr; r = r->Pnext) {
                    MdlTrimSegRefStruct *nr = NewRec<MdlTrimSegRefStruct>();
                    if (nr == nullptr)
                        return false;
                    Append(nl->SegRefList, RefTail, nr);
                    nr->Attr = AttrCopyAttributes(r->Attr);
                    nr->Reversed = r->Reversed;
                    nr->Tags = r->Tags;
                    // Sharing survives the copy: if two loops refer to segment S, both new
                    // references get the same copy of S from the map.
                    if (!Lookup(Segs, const_cast<const MdlTrimSegStruct *>(r->TrimSeg), nr->TrimSeg))
                        return false;
                }
            }
        }
        return true;
    }
};

} // namespace

// Takes ownership of the three curves and frees them if the record cannot be allocated. The
// surfaces are only linked and are not freed on failure.
MdlTrimSegStruct *MdlTrimSegNew(CagdCrvStruct *UVCrvFirst, CagdCrvStruct *UVCrvSecond, CagdCrvStruct *EucCrv,
                                MdlTrimSrfStruct *SrfFirst, MdlTrimSrfStruct *SrfSecond)
{
    MdlTrimSegStruct *Seg = NewRec<MdlTrimSegStruct>();
    if (Seg == nullptr) {
        CagdCrvFree(UVCrvFirst);
        CagdCrvFree(UVCrvSecond);
        CagdCrvFree(EucCrv);
        return nullptr;
    }
    Seg->UVCrvFirst = UVCrvFirst;
    Seg->UVCrvSecond = UVCrvSecond;
    Seg->EucCrv = EucCrv;
    Seg->SrfFirst = SrfFirst;
    Seg->SrfSecond = SrfSecond;
    return Seg;
}

// The segment is linked, not owned, so a failure leaves it untouched.
MdlTrimSegRefStruct *MdlTrimSegRefNew(MdlTrimSegStruct *TrimSeg, CagdBType Reversed)
{
    MdlTrimSegRefStruct *Ref = NewRec<MdlTrimSegRefStruct>();
    if (Ref != nullptr) {
        Ref->TrimSeg = TrimSeg;
        Ref->Reversed = Reversed ? 1 : 0;
    }
    return Ref;
}

// Takes over the reference list; on failure the references are released but their segments are
// not.
MdlLoopStruct *MdlLoopNew(MdlTrimSegRefStruct *SegRefList)
{
    MdlLoopStruct *Loop = NewRec<MdlLoopStruct>();
    if (Loop == nullptr) {
        MdlTrimSegRefFreeList(SegRefList);
        return nullptr;
    }
    Loop->SegRefList = SegRefList;
    return Loop;
}

// Takes over the surface and the loops, so the caller must not free them after a NULL result.
MdlTrimSrfStruct *MdlTrimSrfNew(CagdSrfStruct *Srf, MdlLoopStruct *LoopList)
{
    MdlTrimSrfStruct *TrimSrf = NewRec<MdlTrimSrfStruct>();
    if (TrimSrf == nullptr) {
        CagdSrfFree(Srf);
        MdlLoopFreeList(LoopList);
        return nullptr;
    }
    TrimSrf->Srf = Srf;
    TrimSrf->LoopList = LoopList;
    return TrimSrf;
}

// Takes over both lists, also on failure. Links between them should stay within these lists, or
// MdlModelCopy cannot map them and gives NULL.
MdlModelStruct *MdlModelNew(MdlTrimSrfStruct *TrimSrfList, MdlTrimSegStruct *TrimSegList)
{
    MdlModelStruct *Mdl = NewRec<MdlModelStruct>();
    if (Mdl == nullptr) {
        MdlTrimSrfFreeList(TrimSrfList);
        MdlTrimSegFreeList(TrimSegList);
        return nullptr;
    }
    Mdl->TrimSrfList = TrimSrfList;
    Mdl->TrimSegList = TrimSegList;
    return Mdl;
}

MdlModelStruct *MdlModelCopy(const MdlModelStruct *Mdl)
{
    if (Mdl == nullptr)
        return nullptr;
    MdlModelStruct *New = NewRec<MdlModelStruct>();
    if (New == nullptr)
        return nullptr;
    ModelCopier Copier;
    bool Ok = Copier.CopyRecords(Mdl, New);
    // The second pass is skipped when the first stops early, because the maps would then be
    // incomplete.
    if (Ok && !(Ok = Copier.CopyLinks(Mdl)))
        MdlFatalError(LIB_ERR_TRIM_SEG_NOT_SHARED);
    New->Attr = AttrCopyAttributes(Mdl->Attr);
    // The partial model is released as a whole; records not yet filled hold NULL pointers from
    // their zeroed allocation.
    if (!Ok) {
        MdlModelFree(New);
        return nullptr;
    }
    return New;
}

MdlModelStruct *MdlModelCopyList(const MdlModelStruct *MdlList)
{
    return CopyChain(MdlList, MdlModelCopy, MdlModelFreeList);
}

// Neither list release reads through the links between surfaces and segments, so freeing the
// surfaces first leaves no dangling access.
void MdlModelFree(MdlModelStruct *Mdl)
{
    if (Mdl == nullptr)
        return;
    MdlTrimSrfFreeList(Mdl->TrimSrfList);
    MdlTrimSegFreeList(Mdl->TrimSegList);
    AttrFreeAttributes(&Mdl->Attr);
    VornFree(Mdl);
}

void MdlModelFreeList(MdlModelStruct *MdlList)
{
    FreeChain(MdlList, MdlModelFree);
}
