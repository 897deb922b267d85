/* Object hierarchies to polygons (cached on the object), polylines and
 * point lists: GetObjPolygonsCached, GPOLYGON, GPOLYLINE and GPOINTLIST. */
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/mat_lib.h"

#include "bi_common.h"

namespace {

// Attribute ids: the first holds the cached polygons on the source object, the next two turn
// State->FourPerFlat off and on, and the last two are real values handed from a surface object to
// its surface record.
constexpr IPAttrNumType PolygonsCacheAttr = 107, Flat4PlyOffAttr = 582, Flat4PlyOnAttr = 296,
                        SrfRealAttrs[2] = {584, 601};

/* The one accumulator of the conversions: a traversal must finish before */
/* the next starts (built-ins are not reentrant).                          */
IPObjectStruct *GlblAccum = nullptr;

/* Restores a kernel switch to the value it had, on every path. */
template <typename T> class SwitchGuard {
public:
    // Relies on Set returning the value that was in force before the call; that is what the
    // destructor puts back.
    SwitchGuard(T (*Set)(T), T Value) : SetFunc(Set), Old(Set(Value)) {}
    ~SwitchGuard() { SetFunc(Old); }
    // A copied guard would restore the switch a second time, possibly after a later change, so
    // copying is ruled out.
    SwitchGuard(const SwitchGuard &) = delete;
    SwitchGuard &operator=(const SwitchGuard &) = delete;

private:
    T (*SetFunc)(T);
    T Old;
};

/* A converted leaf joined to the accumulator: moved under the accumulated */
/* matrix first; its polygons go in front of the accumulated ones.         */
void Accumulate(IPObjectStruct *Res, VrnMatType Mat)
{
    // Accumulate takes over Res: it is freed, joined or kept as the accumulator, so the caller
    // must not use it afterwards.
    if (Res == nullptr)
        return;
    // Empty and non-poly results are dropped here, so a non-null accumulator starts with at least
    // one polygon and the splice below has a last polygon to link from.
    if (Res->ObjType != IP_OBJ_POLY || Res->U.Pl == nullptr) {
        IPFreeObjectList(Res);
        return;
    }
    // The transform yields a separate object, so the untransformed one is freed. A unit matrix,
    // within 1e-14, skips the step.
    if (!MatIsUnitMatrix(Mat, 1e-14)) {
        IPObjectStruct *Moved = GMTransformObject(Res, Mat);
        IPFreeObjectList(Res);
        Res = Moved;
    }
    // The first result becomes the accumulator itself. Its attributes belong to a single leaf and
    // not to the joined object, so they are removed.
    if (GlblAccum == nullptr) {
        GlblAccum = Res;
        AttrFreeAttributes(&GlblAccum->AttrList);
        return;
    }
    // The last new polygon is linked to the old head: with A accumulated, a result B1, B2 gives
    // B1, B2, A.
    IPGetLastPoly(Res->U.Pl)->Pnext = GlblAccum->U.Pl;
    GlblAccum->U.Pl = Res->U.Pl;
    // The polygons now belong to the accumulator; without this, freeing Res would free them too.
    Res->U.Pl = nullptr;
    IPFreeObject(Res);
}

/* IPConvertFreeForm gives a chain of poly objects (one per record or face): */
/* joined into one before it is accumulated.                                 */
IPObjectStruct *JoinChain(IPObjectStruct *Chain)
{
    if (Chain == nullptr)
        return nullptr;
    // Each pass unlinks the second object and puts its polygons in front of the first one's, so
    // poly objects holding a, b and c end as one object with c, b, a.
    while (Chain->Pnext != nullptr) {
        IPObjectStruct *Next = Chain->Pnext;
        Chain->Pnext = Next->Pnext;
        Next->Pnext = nullptr;
        if (Next->ObjType == IP_OBJ_POLY && Next->U.Pl != nullptr && Chain->ObjType == IP_OBJ_POLY) {
            IPGetLastPoly(Next->U.Pl)->Pnext = Chain->U.Pl;
            Chain->U.Pl = Next->U.Pl;
            Next->U.Pl = nullptr;
        }
        IPFreeObject(Next);
    }
    return Chain;
}

bool Convertible(const IPObjectStruct *PObj)
{
    return IP_IS_FFGEOM_OBJ(PObj) || IP_IS_INSTNC_OBJ(PObj);
}

// Called by the traversal for each leaf. Polygons are copied, free forms and instances are
// converted, and both go to Accumulate; polylines and point lists are passed over without a
// message.
void PolygonLeaf(IPObjectStruct *PObj, VrnMatType Mat, void *Data)
{
    auto *State = static_cast<IPFFCStateStruct *>(Data);
    if (IP_IS_POLY_OBJ(PObj)) {
        if ((PObj->Tags & IP_OBJ_POLY_KIND_MASK) == 0)
            Accumulate(IPCopyObject(nullptr, PObj, 0), Mat);
        return;
    }
    if (!Convertible(PObj)) {
        TarvexInterpPutStr("Unconvertible to polygons object ignored");
        return;
    }
    // The attribute work below writes into the surface record, so it is done on a copy and the
    // script's object stays as it was.
    IPObjectStruct *Copy = IPCopyObject(nullptr, PObj, 0);
    // When both attributes are present the second test wins and FourPerFlat ends as 1.
    if (AttrIDGetObjectStrAttrib(Copy, Flat4PlyOffAttr) != nullptr)
        State->FourPerFlat = 0;
    if (AttrIDGetObjectStrAttrib(Copy, Flat4PlyOnAttr) != nullptr)
        State->FourPerFlat = 1;
    // The values sit on the object and are copied to the record inside it; an attribute that is
    // not set is skipped, so the record keeps what it had.
    if (IP_IS_SRF_OBJ(Copy) || IP_IS_TRIMSRF_OBJ(Copy))
        for (IPAttrNumType Id : SrfRealAttrs) {
            const VrnRType r = AttrIDGetObjectRealAttrib(Copy, Id);
            if (VORN_ATTR_IS_BAD_REAL(r))
                continue;
            if (IP_IS_SRF_OBJ(Copy) && Copy->U.Srfs != nullptr)
                AttrIDSetRealAttrib(&Copy->U.Srfs->Attr, Id, r);
            else if (IP_IS_TRIMSRF_OBJ(Copy) && Copy->U.TrimSrfs != nullptr)
                AttrIDSetRealAttrib(&Copy->U.TrimSrfs->Attr, Id, r);
        }
    // The inner block limits the three guards to the conversion: the kernel switches are back at
    // their old values before the result is accumulated.
    IPObjectStruct *Res;
    {
        const int Tri = GetGlobalPolyApproxTri(), Coplanar = GetGlobalPolyMergeCoplanar();
        SwitchGuard<int> G1(IPSurface2PolygonsGenTriOnly, Tri), G2(CagdSrfSetMakeOnlyTri, Tri),
            G3(CagdSrf2PolygonMergeCoplanar, Coplanar);
        Res = JoinChain(IPConvertFreeForm(Copy, State));
    }
    IPFreeObject(Copy);
    Accumulate(Res, Mat);
}

void PolylineLeaf(IPObjectStruct *PObj, VrnMatType Mat, void *Data)
{
    auto *State = static_cast<IPFFCStateStruct *>(Data);
    IPObjectStruct *Res = nullptr;
    if (IP_IS_POLY_OBJ(PObj)) {
        // Accumulate takes over what it is given, so the leaf's own object has to be copied first.
        // Polygons are relabelled as polylines, while other kinds keep theirs.
        Res = IPCopyObject(nullptr, PObj, 0);
        if ((Res->Tags & IP_OBJ_POLY_KIND_MASK) == 0)
            IP_SET_POLY_KIND(Res, IP_OBJ_POLYLINE_KIND);
    } else if (Convertible(PObj)) {
        Res = JoinChain(IPConvertFreeForm(PObj, State));
    } else {
        TarvexInterpPutStr("Unconvertible to polylines object ignored");
        return;
    }
    Accumulate(Res, Mat);
}

/* Runs one traversal of PObj into the accumulator and hands it over. */
IPObjectStruct *Traverse(IPObjectStruct *PObj, IPApplyObjFuncType Leaf, IPFFCStateStruct *State)
{
    VrnMatType Unit;
    MatGenUnitMat(Unit);
    // Both ends of the traversal clear the accumulator: here so that it starts empty, and after
    // the handover so that no later call adds to an object the caller now owns.
    GlblAccum = nullptr;
    {
        SwitchGuard<VrnBType> Copy(IPTraverseObjectCopy, 1);
        IPTraverseObjHierarchy(PObj, PObj, Leaf, State, Unit, 0);
    }
    IPObjectStruct *Res = GlblAccum;
    GlblAccum = nullptr;
    return Res;
}

IPObjectStruct *PolylinesOf(IPObjectStruct *PObj, double Method)
{
    IPFFCStateStruct State;
    InitFFCStateFromGlobals(&State, 0, 1.0);
    const int m = InptRound(Method);
    // Only methods 1 and 2 are passed through; any other number, 3 or -1 for instance, selects 0.
    State.CrvApproxMethod = m == 1 || m == 2 ? m : 0;
    return Traverse(PObj, PolylineLeaf, &State);
}

} // namespace

// The first call converts PObj and stores the polygons on it as an attribute; later calls return
// the stored object. Callers must neither change nor free the result. A null result is not stored,
// so the next call traverses again.
IPObjectStruct *GetObjPolygonsCached(IPObjectStruct *PObj)
{
    IPFFCStateStruct State;
    InitFFCStateFromGlobals(&State, 1, 1.0);
    if (IPObjectStruct *Cached = AttrIDGetObjectObjAttrib(PObj, PolygonsCacheAttr))
        return Cached;
    IPObjectStruct *Polys = Traverse(PObj, PolygonLeaf, &State);
    if (Polys != nullptr)
        AttrIDSetObjectObjAttrib(PObj, PolygonsCacheAttr, Polys, 0);
    return Polys;
}

IPObjectStruct *BiGeometry2Polygons(void **Args)
{
    const IPObjectStruct *Polys = GetObjPolygonsCached(BiObj(Args, 0));
    // The cached polygons stay with the source object, so the script gets its own copy and can
    // change it without touching the cache.
    return Polys != nullptr ? IPCopyObject(nullptr, Polys, 0) : nullptr;
}

IPObjectStruct *BiGeometry2Polylines(void **Args)
{
    return PolylinesOf(BiObj(Args, 0), BiNum(Args, 1));
}

IPObjectStruct *BiGeometry2PointList(void **Args)
{
    IPObjectStruct *R = PolylinesOf(BiObj(Args, 0), BiNum(Args, 2));
    if (R == nullptr)
        return nullptr;
    IP_SET_POLY_KIND(R, IP_OBJ_POINTLIST_KIND);
    if (InptRound(BiNum(Args, 2)) == 0)
        return R;
    /* One point list: each later polyline's vertices go in front. */
    IPPolygonStruct *First = R->U.Pl;
    // Polylines (a, b), (c, d) and (e) become the single list e, c, d, a, b. An empty polyline is
    // simply unlinked and freed.
    while (First != nullptr && First->Pnext != nullptr) {
        IPPolygonStruct *Next = First->Pnext;
        if (Next->PVertex != nullptr) {
            IPGetLastVrtx(Next->PVertex)->Pnext = First->PVertex;
            First->PVertex = Next->PVertex;
            // The vertices have moved to First; this link and the chain link are cleared so that
            // freeing Next releases nothing still in use.
            Next->PVertex = nullptr;
        }
        First->Pnext = Next->Pnext;
        Next->Pnext = nullptr;
        IPFreePolygon(Next);
    }
    return R;
}
