/* Volumetric-model records: a model owns its volumes, a volume its
 * trivariate and boundary surfaces. */
#include "records/rec_internal.h"
#include "vorn/attribut.h"
#include "vorn/freeform_records.h"

using namespace vrn_rec;

namespace {

// Builds, copies and frees volumetric models as a tree of ownership, where freeing a model frees
// its volumes and freeing a volume frees its trivariate and boundary surfaces. Constructors take
// over the parts they are given even when they fail, so a caller must not free those parts
// afterwards. Copies are made from the bottom up: the parts first, then the owner that receives
// them.
void VMdlVolumeFree(VMdlVolumeStruct *Vol)
{
    TrivTVFree(Vol->TV);
    TrimSrfFreeList(Vol->BoundarySrfs);
    AttrFreeAttributes(&Vol->Attr);
    VornFree(Vol);
}

void VMdlVolumeFreeList(VMdlVolumeStruct *Vols)
{
    FreeChain(Vols, VMdlVolumeFree);
}

// Vol must not be null, unlike in VMdlVModelCopy.
VMdlVolumeStruct *VMdlVolumeCopy(const VMdlVolumeStruct *Vol)
{
    TrivTVStruct *TV = TrivTVCopy(Vol->TV);
    TrimSrfStruct *Bndry = TrimSrfCopyList(Vol->BoundarySrfs);
    // A part may be null in the source, so only a null copy of an existing part is a failure. The
    // part that did get copied is then freed here, as no volume owns it yet.
    if ((Vol->TV != nullptr && TV == nullptr) || (Vol->BoundarySrfs != nullptr && Bndry == nullptr)) {
        TrivTVFree(TV);
        TrimSrfFreeList(Bndry);
        return nullptr;
    }
    // From here the new volume owns both parts, and a failed call has already freed them.
    VMdlVolumeStruct *New = VMdlVolumeNew(TV, Bndry);
    if (New != nullptr)
        New->Attr = AttrCopyAttributes(Vol->Attr);
    return New;
}

} // namespace

VMdlVolumeStruct *VMdlVolumeNew(TrivTVStruct *TV, TrimSrfStruct *BoundarySrfs)
{
    auto *Vol = static_cast<VMdlVolumeStruct *>(AllocZeroed(sizeof(VMdlVolumeStruct)));
    if (Vol == nullptr) {
        TrivTVFree(TV);
        TrimSrfFreeList(BoundarySrfs);
        return nullptr;
    }
    Vol->TV = TV;
    Vol->BoundarySrfs = BoundarySrfs;
    return Vol;
}

VMdlVModelStruct *VMdlVModelNew(VMdlVolumeStruct *Volumes)
{
    auto *VMdl = static_cast<VMdlVModelStruct *>(AllocZeroed(sizeof(VMdlVModelStruct)));
    if (VMdl == nullptr) {
        VMdlVolumeFreeList(Volumes);
        return nullptr;
    }
    VMdl->Volumes = Volumes;
    return VMdl;
}

VMdlVModelStruct *VMdlVModelCopy(const VMdlVModelStruct *VMdl)
{
    if (VMdl == nullptr)
        return nullptr;
    VMdlVolumeStruct *Vols = CopyChain(VMdl->Volumes, VMdlVolumeCopy, VMdlVolumeFreeList);
    // A model without volumes is valid and is copied as an empty one.
    if (VMdl->Volumes != nullptr && Vols == nullptr)
        return nullptr;
    VMdlVModelStruct *New = VMdlVModelNew(Vols);
    if (New != nullptr)
        New->Attr = AttrCopyAttributes(VMdl->Attr);
    return New;
}

VMdlVModelStruct *VMdlVModelCopyList(const VMdlVModelStruct *VMdlList)
{
    return CopyChain(VMdlList, VMdlVModelCopy, VMdlVModelFreeList);
}

void VMdlVModelFree(VMdlVModelStruct *VMdl)
{
    if (VMdl == nullptr)
        return;
    VMdlVolumeFreeList(VMdl->Volumes);
    AttrFreeAttributes(&VMdl->Attr);
    VornFree(VMdl);
}

void VMdlVModelFreeList(VMdlVModelStruct *VMdlList)
{
    FreeChain(VMdlList, VMdlVModelFree);
}
