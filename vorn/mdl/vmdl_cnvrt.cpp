/* Volumetric models from trivariates, and their boundaries as models. */
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mdl_lib.h"

// Wraps a copy of a trivariate as a one-cell model given no boundary surfaces and, the other way,
// gathers copies of the boundary surfaces of a list of models into one chain for stitching. The
// input stays untouched in both directions. When no cell has a boundary surface, the chain is
// empty and the result is null.
VMdlVModelStruct *VMdlCnvrtTrivar2VMdl(const TrivTVStruct *TV)
{
    if (TV == nullptr) {
        MdlFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    TrivTVStruct *Copy = TrivTVCopy(TV);
    VMdlVolumeStruct *Vol = Copy != nullptr ? VMdlVolumeNew(Copy, nullptr) : nullptr;
    return Vol != nullptr ? VMdlVModelNew(Vol) : nullptr;
}

MdlModelStruct *VMdlBndryModel(const VMdlVModelStruct *VMdl)
{
    /* The cells' boundary surfaces are stitched as one chain. */
    TrimSrfStruct *All = nullptr, *Last = nullptr;
    for (const VMdlVModelStruct *m = VMdl; m != nullptr; m = m->Pnext)
        for (const VMdlVolumeStruct *Vol = m->Volumes; Vol != nullptr; Vol = Vol->Pnext) {
            TrimSrfStruct *Copy = TrimSrfCopyList(Vol->BoundarySrfs);
            if (Vol->BoundarySrfs != nullptr && Copy == nullptr) {
                TrimSrfFreeList(All);
                return nullptr;
            }
            (Last == nullptr ? All : Last->Pnext) = Copy;
            // Last moves to the end of the copied list, or stays put for a cell without surfaces,
            // so the next copy is appended there.
            for (Last = Copy != nullptr ? Copy : Last; Last != nullptr && Last->Pnext != nullptr; Last = Last->Pnext)
                ;
        }
    MdlModelStruct *Mdl = All != nullptr ? MdlCnvrtTrimmedSrf2Mdl(All, true) : nullptr;
    TrimSrfFreeList(All);
    return Mdl;
}
