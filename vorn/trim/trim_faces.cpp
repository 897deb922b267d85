/* The trimmed faces of trimmed-surface, model and volumetric-model objects. */
#include "trim/trim_tess.h"
#include "vorn/ip_obj.h"

namespace vorn_trim {

// Calls F on one face after another, in list order, and joins the polygon lists it returns. A face
// whose domain can't be built is left out and the rest go on; a NULL from F adds nothing.
IPPolygonStruct *ForEachFace(const IPObjectStruct *PObj, const char *Caller, const DomainFunc &F)
{
    IPPolygonStruct *Out = NULL;
    auto Add = [&Out, &F](const TrimDomain &D) {
        IPPolygonStruct *Pl = F(D);
        if (Pl != NULL)
            Out = IPAppendPolyLists(Out, Pl);
    };
    // One D serves all faces and is refilled for each, so F must not keep a reference to it after
    // returning.
    TrimDomain D;
    auto TrimSrfs = [&](const TrimSrfStruct *List) {
        for (const TrimSrfStruct *T = List; T != NULL; T = T->Pnext)
            if (vorn_trim::DomainFromTrimSrf(T, Caller, D))
                Add(D);
    };
    switch (PObj->ObjType) {
    case IP_OBJ_TRIMSRF:
        if (PObj->U.TrimSrfs == NULL)
            VornFatalErrorPrintf("%s: trimmed-surface object without a trimmed surface", Caller);
        TrimSrfs(PObj->U.TrimSrfs);
        break;
    case IP_OBJ_MODEL:
        for (const MdlModelStruct *M = PObj->U.Mdls; M != NULL; M = M->Pnext)
            for (const MdlTrimSrfStruct *S = M->TrimSrfList; S != NULL; S = S->Pnext)
                if (vorn_trim::DomainFromMdlSrf(S, Caller, D))
                    Add(D);
        break;
    case IP_OBJ_VMODEL:
        for (const VMdlVModelStruct *M = PObj->U.VMdls; M != NULL; M = M->Pnext)
            for (const VMdlVolumeStruct *V = M->Volumes; V != NULL; V = V->Pnext)
                TrimSrfs(V->BoundarySrfs);
        break;
    // Objects of other types have no trimmed faces, and the result stays NULL.
    default: break;
    }
    return Out;
}

} // namespace vorn_trim
