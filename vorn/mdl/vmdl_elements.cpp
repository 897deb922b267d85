/* Volumetric models taken apart into elements: each cell's trivariate and
 * its boundary surfaces, each knowing the face of the trivariate it lies on
 * and how its parameters run along that face. */
#include <utility>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mdl_lib.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

namespace {

// Takes over TrimSrf and reads its face tags into the record. Without a usable tag, TV stays null,
// which is how the later functions recognise a surface on no known face.
VMdlVolumeElementSrfStruct *NewVSrf(TrimSrfStruct *TrimSrf, const TrivTVStruct *TV)
{
    auto *VSrf = new VMdlVolumeElementSrfStruct{};
    VSrf->TrimSrf = TrimSrf;
    VSrf->Dir = CAGD_NO_DIR;
    const VrnRType *Face = TV != nullptr ? AttrIDGetUVAttrib(TrimSrf->Attr, VMDL_ATTR_ID_TV_FACE) : nullptr;
    // The direction code is stored as a real, so adding 0.5 before the cast rounds it to the
    // nearest integer.
    const int Dir = Face != nullptr ? static_cast<int>(Face[0] + 0.5) : CAGD_NO_DIR;
    if (Dir >= CAGD_CONST_U_DIR && Dir <= CAGD_CONST_W_DIR) {
        // Borrowed from the element, so FreeVSrfs leaves it alone.
        VSrf->TV = TV;
        VSrf->Dir = Dir;
        VSrf->t = Face[1];
        const int Flags = AttrIDGetIntAttrib(TrimSrf->Attr, VMDL_ATTR_ID_TV_FACE_ORIENT);
        // A missing orientation tag means the parameters already run as on the face; the mask
        // keeps the three orientation bits.
        VSrf->OrientFlags = Flags == VORN_ATTR_BAD_INT ? 0 : Flags & 7;
    }
    return VSrf;
}

void FreeVSrfs(VMdlVolumeElementSrfStruct *VSrf)
{
    while (VSrf != nullptr) {
        VMdlVolumeElementSrfStruct *Next = VSrf->Pnext;
        TrimSrfFree(VSrf->TrimSrf);
        AttrFreeAttributes(&VSrf->Attr);
        delete VSrf;
        VSrf = Next;
    }
}

/* The six faces of TV, tagged, bounded by their edges. */
TrimSrfStruct *OwnFaces(const TrivTVStruct *TV)
{
    CagdRType Lim[6];
    CagdSrfStruct *Faces[6] = {};
    // The bounds and the faces share one order, so face f lies in direction f / 2 at Lim[f]: f = 3
    // gives the v direction at its upper bound.
    if (!TrivTVDomain(TV, &Lim[0], &Lim[1], &Lim[2], &Lim[3], &Lim[4], &Lim[5]) ||
        !TrivBndrySrfsFromTVToData(TV, true, Faces))
        return nullptr;
    TrimSrfStruct *Head = nullptr, **Tail = &Head;
    bool Ok = true;
    // After a failure the loop still runs on, to free the remaining untrimmed faces.
    for (int f = 0; f < 6; f++) {
        TrimSrfStruct *Face = Ok ? MdlBndryTrimSrf(Faces[f]) : nullptr;
        CagdSrfFree(Faces[f]);
        if ((Ok = Face != nullptr)) {
            AttrIDSetUVAttrib(&Face->Attr, VMDL_ATTR_ID_TV_FACE, CAGD_CONST_U_DIR + f / 2, Lim[f]);
            AttrIDSetIntAttrib(&Face->Attr, VMDL_ATTR_ID_TV_FACE_ORIENT,
                               TrivBndrySrfReversed(f) ? VMDL_ORIENT_FLIP_U : 0);
            *Tail = Face;
            Tail = &Face->Pnext;
        }
    }
    if (!Ok)
        TrimSrfFreeList(Head);
    return Ok ? Head : nullptr;
}

// Builds the element from copies, so it can outlive the model. A cell's own boundary surfaces take
// precedence; the six faces are made only when it has none.
VMdlVolumeElementStruct *Element(const VMdlVolumeStruct *Vol)
{
    auto *E = new VMdlVolumeElementStruct{};
    E->TV = Vol->TV != nullptr ? TrivTVCopy(Vol->TV) : nullptr;
    TrimSrfStruct *Bndry = Vol->BoundarySrfs != nullptr ? TrimSrfCopyList(Vol->BoundarySrfs)
                           : E->TV != nullptr           ? OwnFaces(E->TV)
                                                        : nullptr;
    // A cell with neither trivariate nor surfaces is no failure: it yields an element with an
    // empty surface list.
    if ((Vol->TV != nullptr && E->TV == nullptr) || ((Vol->BoundarySrfs != nullptr || E->TV != nullptr) && !Bndry)) {
        TrivTVFree(E->TV);
        delete E;
        return nullptr;
    }
    VMdlVolumeElementSrfStruct **Tail = &E->Srfs;
    while (Bndry != nullptr) {
        TrimSrfStruct *Next = Bndry->Pnext;
        // Each record holds a single surface, so the chain is cut here, after Next has been saved.
        Bndry->Pnext = nullptr;
        *Tail = NewVSrf(Bndry, E->TV);
        Tail = &(*Tail)->Pnext;
        Bndry = Next;
    }
    return E;
}

} // namespace

VMdlVolumeElementStruct *VMdlExtractVElements(const VMdlVModelStruct *VMdl)
{
    if (VMdl == nullptr) {
        MdlFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    VMdlVolumeElementStruct *Head = nullptr, **Tail = &Head;
    for (const VMdlVModelStruct *m = VMdl; m != nullptr; m = m->Pnext)
        for (const VMdlVolumeStruct *Vol = m->Volumes; Vol != nullptr; Vol = Vol->Pnext) {
            // A failed element leaves a null at the tail, so the list from Head is properly ended
            // and can be freed whole.
            if ((*Tail = Element(Vol)) == nullptr) {
                VMdlVolumeElementFreeList(Head);
                MdlFatalError(LIB_ERR_UNDEF_GEOM);
                return nullptr;
            }
            Tail = &(*Tail)->Pnext;
        }
    return Head;
}

void VMdlVolumeElementFreeList(VMdlVolumeElementStruct *Elements)
{
    while (Elements != nullptr) {
        VMdlVolumeElementStruct *Next = Elements->Pnext;
        FreeVSrfs(Elements->Srfs);
        TrivTVFree(Elements->TV);
        AttrFreeAttributes(&Elements->Attr);
        delete Elements;
        Elements = Next;
    }
}

// Returns a separate copy that the caller frees. Its face tags are rewritten from the record, so a
// tag that NewVSrf did not accept is dropped.
TrimSrfStruct *VMdlCnvrtVSrf2TrimmedSrf(const VMdlVolumeElementSrfStruct *VSrf)
{
    TrimSrfStruct *TrimSrf = VSrf != nullptr && VSrf->TrimSrf != nullptr ? TrimSrfCopy(VSrf->TrimSrf) : nullptr;
    if (TrimSrf == nullptr)
        return nullptr;
    TrimSrf->Pnext = nullptr;
    AttrIDFreeOneAttribute(&TrimSrf->Attr, VMDL_ATTR_ID_TV_FACE);
    AttrIDFreeOneAttribute(&TrimSrf->Attr, VMDL_ATTR_ID_TV_FACE_ORIENT);
    if (VSrf->TV != nullptr) {
        AttrIDSetUVAttrib(&TrimSrf->Attr, VMDL_ATTR_ID_TV_FACE, VSrf->Dir, VSrf->t);
        AttrIDSetIntAttrib(&TrimSrf->Attr, VMDL_ATTR_ID_TV_FACE_ORIENT, VSrf->OrientFlags);
    }
    return TrimSrf;
}

// For a surface on no known face the result is null and OrientFlags is left unwritten.
const TrivTVStruct *VMdlGetTVBoundarySrf(const VMdlVolumeElementSrfStruct *VSrf, int *OrientFlags)
{
    if (VSrf == nullptr || VSrf->TV == nullptr)
        return nullptr;
    if (OrientFlags != nullptr)
        *OrientFlags = VSrf->OrientFlags;
    return VSrf->TV;
}

// The swap comes first and takes the limits along, so each flip mirrors within the face's own
// range. On a domain [0, 1] x [1, 3] with swap and u flip, (0.25, 1.5) becomes (1.5, 0.25), then
// (1 + 3 - 1.5, 0.25) = (2.5, 0.25).
void VMdlBndryUVToFace(const CagdSrfStruct *Srf, int OrientFlags, const CagdRType UV[2], CagdRType Face[2])
{
    CagdRType Lim[4];
    CagdSrfDomain(Srf, &Lim[0], &Lim[1], &Lim[2], &Lim[3]);
    const bool Swap = (OrientFlags & VMDL_ORIENT_SWAP_UV) != 0;
    Face[0] = UV[0];
    Face[1] = UV[1];
    if (Swap) {
        std::swap(Face[0], Face[1]);
        std::swap(Lim[0], Lim[2]);
        std::swap(Lim[1], Lim[3]);
    }
    if (OrientFlags & VMDL_ORIENT_FLIP_U)
        Face[0] = Lim[0] + Lim[1] - Face[0];
    if (OrientFlags & VMDL_ORIENT_FLIP_V)
        Face[1] = Lim[2] + Lim[3] - Face[1];
}

CagdBType VMdlVSrfParamToTV(const VMdlVolumeElementSrfStruct *VSrf, const CagdRType UV[2], CagdRType UVW[3])
{
    if (VSrf == nullptr || VSrf->TV == nullptr || VSrf->TrimSrf == nullptr)
        return false;
    CagdRType Face[2];
    VMdlBndryUVToFace(VSrf->TrimSrf->Srf, VSrf->OrientFlags, UV, Face);
    // The index of the fixed parameter; the other two take Face in rising order. For the v
    // direction at t = 3, UVW is (Face[0], 3, Face[1]).
    const int d = VSrf->Dir - CAGD_CONST_U_DIR;
    UVW[d] = VSrf->t;
    UVW[d == 0 ? 1 : 0] = Face[0];
    UVW[d == 2 ? 1 : 2] = Face[1];
    return true;
}
