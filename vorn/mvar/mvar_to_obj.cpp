/* Multivariate chains as curve, surface or trivariate objects. */
#include "mvar/mvar_obj.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_lib.h"

namespace {

/* The chain of the conversions of every multivariate of dimension Dim. */
template <typename T> T *ConvertChain(const MvarMVStruct *MVs, int Dim, T *(*Cnvrt)(const MvarMVStruct *))
{
    // Tail points at the link to fill next, so items keep the order of MVs and the first needs no
    // special case.
    T *Head = NULL, **Tail = &Head;
    for (const MvarMVStruct *MV = MVs; MV != NULL; MV = MV->Pnext) {
        if (MV->Dim != Dim)
            continue;
        // Power basis input is converted through a temporary Bezier form, which is freed once
        // Cnvrt has run. Other types go to Cnvrt directly, and MVs itself is left untouched.
        MvarMVStruct *Bzr = MV->GType == MVAR_POWER_TYPE ? MvarCnvrtPwr2BzrMV(MV) : NULL;
        T *Item = Cnvrt(Bzr != NULL ? Bzr : MV);
        MvarMVFree(Bzr);
        // A failed conversion is left out and the chain goes on.
        if (Item != NULL) {
            *Tail = Item;
            Tail = &Item->Pnext;
        }
    }
    return Head;
}

} // namespace

// Gives NULL for a Dim other than 1, 2 or 3, and also when nothing was converted, so no object is
// made around an empty chain.
IPObjectStruct *vrn_mvar::MVsToFreeformObj(const MvarMVStruct *MVs, int Dim)
{
    if (Dim == 1) {
        CagdCrvStruct *Crvs = ConvertChain(MVs, 1, MvarCnvrtMVToCrv);
        return Crvs == NULL ? NULL : IPGenCRVObject(Crvs);
    }
    if (Dim == 2) {
        CagdSrfStruct *Srfs = ConvertChain(MVs, 2, MvarCnvrtMVToSrf);
        return Srfs == NULL ? NULL : IPGenSRFObject(Srfs);
    }
    if (Dim != 3)
        return NULL;
    TrivTVStruct *TVs = ConvertChain(MVs, 3, MvarCnvrtMVToTV);
    return TVs == NULL ? NULL : IPGenTRIVARObject(TVs);
}
