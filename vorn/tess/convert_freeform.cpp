/* Free-form objects to poly objects under a conversion state. */
#include <algorithm>
#include <cmath>

#include "mvar/mvar_obj.h"
#include "tess/srf_tess.h"
#include "trim/trim_tess.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/trng_lib.h"
#include "vorn/triv_eval.h"

// Takes ownership of Plls and gives back new polygons in the same order. Points are walked from
// last to first because each new vertex goes in front of V, so the finished chain runs forward.
IPPolygonStruct *vorn_tess::PolylinesToPolys(CagdPolylineStruct *Plls)
{
    IPPolygonStruct *Polys = NULL;
    for (CagdPolylineStruct *P = Plls; P != NULL; P = P->Pnext) {
        IPVertexStruct *V = NULL;
        for (int i = P->Length; i-- > 0;) {
            V = IPAllocVertex2(V);
            for (int c = 0; c < 3; c++)
                V->Coord[c] = P->Polyline[i].Pt[c];
        }
        Polys = IPAllocPolygon(0, V, Polys);
    }
    // The coordinates are copied by now, so the input goes. Callers pass a freshly built control
    // polygon or mesh straight in and must not use it afterwards.
    CagdPolylineFreeList(Plls);
    return IPReversePlList(Polys);
}

namespace {

/* A poly object named and attributed like Src; NULL when Pl is empty. */
IPObjectStruct *PolyObjLike(const IPObjectStruct *Src, IPPolygonStruct *Pl, bool Polylines)
{
    // An empty conversion makes no object, and Append skips the NULL, so callers can nest the two
    // calls without a test.
    if (Pl == NULL)
        return NULL;
    IPObjectStruct *PObj = Polylines ? IPGenPOLYLINEObject(Pl) : IPGenPOLYObject(Pl);
    if (PObj == NULL)
        return NULL;
    IPSetObjectName(PObj, Src->ObjName);
    // The list is copied, not shared: ConvertInstance frees the attributes of converted objects,
    // which must not be those of the source.
    PObj->AttrList = AttrCopyAttributes(Src->AttrList);
    return PObj;
}

// Adds a whole chain, since one conversion may return several objects. Head and Tail must both
// start as NULL; Tail is read only once Head is set. The closing walk covers just the new chain
// and leaves Tail on its last object.
void Append(IPObjectStruct *&Head, IPObjectStruct *&Tail, IPObjectStruct *Chain)
{
    if (Chain == NULL)
        return;
    if (Head == NULL)
        Head = Chain;
    else
        Tail->Pnext = Chain;
    for (Tail = Chain; Tail->Pnext != NULL; Tail = Tail->Pnext)
        ;
}

IPObjectStruct *ConvertCrvs(const IPObjectStruct *PObj, const IPFFCStateStruct &St)
{
    IPObjectStruct *Head = NULL, *Tail = NULL;
    for (const CagdCrvStruct *Crv = PObj->U.Crvs; Crv != NULL; Crv = Crv->Pnext) {
        // Only a power basis curve gets a temporary Bezier form, owned by this turn of the loop
        // and freed at its end. C merely borrows whichever curve is in use. Geometry comes before
        // the control polygon, so a curve gives up to two objects, or none with both flags off.
        CagdCrvStruct *Bzr = Crv->GType == CAGD_CPOWER_TYPE ? CagdCnvrtPwr2BzrCrv(Crv) : NULL;
        const CagdCrvStruct *C = Bzr != NULL ? Bzr : Crv;
        if (St.DrawFFGeom)
            Append(Head, Tail,
                   PolyObjLike(PObj, IPCurve2Polylines(C, St.CrvApproxTolSamples, St.CrvApproxMethod), true));
        if (St.DrawFFMesh)
            Append(Head, Tail, PolyObjLike(PObj, vorn_tess::PolylinesToPolys(CagdCrv2CtrlPoly(C)), true));
        CagdCrvFree(Bzr);
    }
    return Head;
}

/* The surfaces Srfs, converted for PObj (its own or derived ones). */
IPObjectStruct *ConvertSrfs(const IPObjectStruct *PObj, const CagdSrfStruct *Srfs, const IPFFCStateStruct &St)
{
    IPObjectStruct *Head = NULL, *Tail = NULL;
    // PObj supplies only the name and attributes, so Srfs may be a temporary list, such as the
    // boundary surfaces of a trivariate.
    for (const CagdSrfStruct *Srf = Srfs; Srf != NULL; Srf = Srf->Pnext) {
        CagdSrfStruct *Bzr = Srf->GType == CAGD_SPOWER_TYPE ? CagdCnvrtPwr2BzrSrf(Srf) : NULL;
        const CagdSrfStruct *S = Bzr != NULL ? Bzr : Srf;
        if (St.DrawFFGeom) {
            if (St.DumpObjsAsPolylines)
                Append(Head, Tail,
                       PolyObjLike(PObj,
                                   IPSurface2Polylines(S, St.NumOfIsolines, St.CrvApproxTolSamples, St.CrvApproxMethod),
                                   true));
            else
                Append(Head, Tail, PolyObjLike(PObj, vorn_tess::SrfToPolygons(S, St), false));
        }
        if (St.DrawFFMesh)
            Append(Head, Tail, PolyObjLike(PObj, vorn_tess::PolylinesToPolys(CagdSrf2CtrlMesh(S)), true));
        CagdSrfFree(Bzr);
    }
    return Head;
}

/* Trimmed surfaces, models and volumetric models: one object per trimmed */
/* face, as for surfaces.                                                  */
IPObjectStruct *ConvertFaces(const IPObjectStruct *PObj, const IPFFCStateStruct &St, const char *Caller)
{
    IPObjectStruct *Head = NULL, *Tail = NULL;
    // The callback puts its objects on the captured Head and Tail, and returns NULL because it has
    // no polygons to hand back through the traversal.
    vorn_trim::ForEachFace(PObj, Caller, [&](const vorn_trim::TrimDomain &D) -> IPPolygonStruct * {
        if (St.DrawFFGeom) {
            if (St.DumpObjsAsPolylines)
                Append(Head, Tail, PolyObjLike(PObj, vorn_trim::DomainToIsolines(D, St, Caller), true));
            else
                Append(Head, Tail, PolyObjLike(PObj, vorn_trim::DomainToPolygons(D, St, Caller), false));
        }
        // The mesh is built from D.Srf alone, so it shows the full control mesh whatever the
        // trimming cuts away.
        if (St.DrawFFMesh)
            Append(Head, Tail, PolyObjLike(PObj, vorn_tess::PolylinesToPolys(CagdSrf2CtrlMesh(D.Srf)), true));
        return NULL;
    });
    return Head;
}

/* Trivariates by their boundary surfaces, six per trivariate. */
IPObjectStruct *ConvertTrivars(const IPObjectStruct *PObj, const IPFFCStateStruct &St)
{
    IPObjectStruct *Head = NULL, *Tail = NULL;
    for (const TrivTVStruct *TV = PObj->U.Trivars; TV != NULL; TV = TV->Pnext) {
        // These surfaces are owned here and can be freed once ConvertSrfs returns, as the objects
        // it builds carry their own points.
        CagdSrfStruct *Srfs = TrivBndrySrfsFromTV(TV);
        Append(Head, Tail, ConvertSrfs(PObj, Srfs, St));
        CagdSrfFreeList(Srfs);
    }
    return Head;
}

/* Lattice resolution (or samples per isoline) of a fineness given as a   */
/* count; tolerance-driven states and flat patches get the plain rules.   */
int TriSrfRes(const TrngTriangSrfStruct *T, VrnRType F)
{
    // Order 2 is flat, so one step is exact. Otherwise 20.7 gives 20, 1000 is capped at 512, and
    // 0.01, infinity or NaN give 2. The finiteness test and the cap come before the cast because
    // converting a NaN or an out-of-range value to int is undefined.
    if (T->Order <= 2)
        return 1;
    return std::isfinite(F) && F >= 2.0 ? static_cast<int>(std::min<VrnRType>(F, 512.0)) : 2;
}

IPObjectStruct *ConvertTriSrfs(const IPObjectStruct *PObj, const IPFFCStateStruct &St)
{
    IPObjectStruct *Head = NULL, *Tail = NULL;
    for (const TrngTriangSrfStruct *T = PObj->U.TriSrfs; T != NULL; T = T->Pnext) {
        if (St.DrawFFGeom) {
            // Isolines take their sample count from CrvApproxTolSamples, polygons their lattice
            // resolution from FineNess.
            if (St.DumpObjsAsPolylines)
                Append(Head, Tail,
                       PolyObjLike(PObj,
                                   TrngTriSrf2Polylines(T, St.NumOfIsolines, TriSrfRes(T, St.CrvApproxTolSamples)),
                                   true));
            else
                Append(Head, Tail,
                       PolyObjLike(PObj, TrngTriSrf2Polygons(T, TriSrfRes(T, St.FineNess), St.ComputeUV), false));
        }
        if (St.DrawFFMesh)
            Append(Head, Tail, PolyObjLike(PObj, TrngTriSrf2CtrlMesh(T), true));
    }
    return Head;
}

/* Multivariates of dimension 1 to 3 as the curves, surfaces or trivariates */
/* they stand for.                                                           */
IPObjectStruct *ConvertMultiVars(const IPObjectStruct *PObj, const IPFFCStateStruct &St)
{
    // The first multivariate sets the dimension for the whole list; an empty list counts as 0.
    const int Dim = PObj->U.MultiVars != NULL ? PObj->U.MultiVars->Dim : 0;
    IPObjectStruct *FF = vrn_mvar::MVsToFreeformObj(PObj->U.MultiVars, Dim);
    if (FF == NULL) {
        VornFatalErrorPrintf("IPMultiVar2Polygons: multivariates of dimension %d are not converted", Dim);
        return NULL;
    }
    // Name and attributes must be on FF before the recursive call, because the converters copy
    // them from the object they are given.
    IPSetObjectName(FF, PObj->ObjName);
    FF->AttrList = AttrCopyAttributes(PObj->AttrList);
    IPObjectStruct *Res = IPConvertFreeForm(FF, &St);
    IPFreeObject(FF);
    return Res;
}

/* An instance as the polygons of the object it names in the state's      */
/* instance space, moved by its matrix and named after the instance. An    */
/* instance that names nothing there, or names instances deeper than the   */
/* traversal's limit (a cycle), is reported.                               */
IPObjectStruct *ConvertInstance(const IPObjectStruct *PObj, const IPFFCStateStruct &St)
{
    // Counts the instance conversions now open on this thread, so parallel conversions do not add
    // to each other. Lists do not raise it.
    static thread_local int Depth = 0;
    const IPInstanceStruct *Inst = PObj->U.Instance;
    const char *Name = Inst != NULL && Inst->Name != NULL ? Inst->Name : "";
    IPObjectStruct *Named =
        St.InstanceSpace != NULL ? IPGetObjectByName(Name, const_cast<IPObjectStruct *>(St.InstanceSpace), 0) : NULL;
    // An instance that finds itself is caught here; a longer cycle, such as A naming B and B
    // naming A, ends at the depth limit.
    if (Named == NULL || Named == PObj) {
        VornFatalErrorPrintf("IPInstance2Polygons: no object named \"%s\" to instance", Name);
        return NULL;
    }
    // The outermost instance sees 0 and the 64th nested one sees 63, so the 65th is refused.
    if (Depth >= 64) {
        VornFatalErrorPrintf("IPInstance2Polygons: instances of \"%s\" nest too deep", Name);
        return NULL;
    }
    // The destructor lowers the count on every way out, an exception included; a missed decrement
    // would use up the limit for later conversions on this thread.
    struct DepthGuard {
        DepthGuard() { Depth++; }
        ~DepthGuard() { Depth--; }
    } Guard;
    IPObjectStruct *Res = IPConvertFreeForm(Named, &St);
    // The objects are new, so they can be moved in place without touching the instance space. With
    // nested instances the inner matrix has been applied already and the outer one follows; the
    // outermost name and attributes replace the inner ones.
    for (IPObjectStruct *P = Res; P != NULL; P = P->Pnext) {
        GMTransformObjectInPlace(P, Inst->Mat);
        IPSetObjectName(P, PObj->ObjName);
        AttrFreeAttributes(&P->AttrList);
        P->AttrList = AttrCopyAttributes(PObj->AttrList);
    }
    return Res;
}

} // namespace

// Returns a chain linked by Pnext that the caller owns, or NULL when nothing was produced. Lists,
// instances and multivariates come back through here with the same state.
IPObjectStruct *IPConvertFreeForm(const IPObjectStruct *PObj, const IPFFCStateStruct *State)
{
    if (PObj == NULL)
        return NULL;
    const IPFFCStateStruct &St = State != NULL ? *State : IPFFCState;
    if (St.Talkative)
        VornInformationMsgPrintf("Converting \"%s\"\n", PObj->ObjName != NULL ? PObj->ObjName : "");
    switch (PObj->ObjType) {
    // Copied even though nothing needs converting, so that the caller can free or transform the
    // result like any other.
    case IP_OBJ_POLY: return IPCopyObject(NULL, PObj, true);
    case IP_OBJ_CURVE: return ConvertCrvs(PObj, St);
    case IP_OBJ_SURFACE: return ConvertSrfs(PObj, PObj->U.Srfs, St);
    case IP_OBJ_TRIVAR: return ConvertTrivars(PObj, St);
    case IP_OBJ_TRISRF: return ConvertTriSrfs(PObj, St);
    case IP_OBJ_MULTIVAR: return ConvertMultiVars(PObj, St);
    case IP_OBJ_TRIMSRF: return ConvertFaces(PObj, St, "IPTrimSrf2Polygons");
    case IP_OBJ_MODEL: return ConvertFaces(PObj, St, "IPMdl2Polygons");
    case IP_OBJ_VMODEL: return ConvertFaces(PObj, St, "IPVMdl2Polygons");
    case IP_OBJ_INSTANCE: return ConvertInstance(PObj, St);
    // Nested lists are flattened into one chain in item order. An item that converts to nothing
    // leaves no gap.
    case IP_OBJ_LIST_OBJ: {
        IPObjectStruct *Head = NULL, *Tail = NULL, *Item;
        for (int i = 0; (Item = IPListObjectGet(PObj, i)) != NULL; i++)
            Append(Head, Tail, IPConvertFreeForm(Item, &St));
        return Head;
    }
    default: return NULL;
    }
}
