/* Polygon built-ins and the primitives built from points and lists: POLY,
 * CIRCPOLY, GBOX, CON2, EXTRUDE, MERGEPOLY, MERGEPLLN, MERGELIST, PMORPH
 * and INSERTPOLY. */
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

#include "bi_common.h"

// Each function below that calls a PrimGen routine calls this one first; keep that order when
// adding another.
void BiSetPrimResolution();
IPObjectStruct *BiCheckedPrimitive(IPObjectStruct *PObj, const char *Name);
IPObjectStruct *BiExtrudeFreeForm(const IPObjectStruct *PObj, const VrnRType *Dir, int Flag);

IPObjectStruct *BiGenPOLYGONObject(void **Args)
{
    BiSetPrimResolution();
    return PrimGenPOLYGONObject(BiObj(Args, 0), InptRound(BiNum(Args, 1)));
}

IPObjectStruct *BiGenPOLYDISKObject(void **Args)
{
    const double *n = BiVec(Args, 0), *c = BiVec(Args, 1);
    // All seven numbers are checked before the kernel sees them. A non-finite one gives no value,
    // and the resolution is then not touched either.
    if (!InptAllFinite("CIRCPOLY", {n[0], n[1], n[2], c[0], c[1], c[2], BiNum(Args, 2)}))
        return nullptr;
    BiSetPrimResolution();
    return PrimGenPOLYDISKObject(BiVec(Args, 0), BiVec(Args, 1), BiNum(Args, 2));
}

IPObjectStruct *BiGenGBOXObject(void **Args)
{
    BiSetPrimResolution();
    return BiCheckedPrimitive(PrimGenGBOXObject(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2), BiVec(Args, 3)),
                              "GBOX");
}

IPObjectStruct *BiGenCONE2Object(void **Args)
{
    BiSetPrimResolution();
    return BiCheckedPrimitive(
        PrimGenCONE2Object(BiVec(Args, 0), BiVec(Args, 1), BiNum(Args, 2), BiNum(Args, 3), InptRound(BiNum(Args, 4))),
        "CONE2");
}

IPObjectStruct *BiGenObjectFromPolyList(void **Args)
{
    BiSetPrimResolution();
    return PrimGenObjectFromPolyList(BiObj(Args, 0));
}

IPObjectStruct *BiGenObjectFromObjectList(void **Args)
{
    /* Flattening consumes its input: it works on a copy. */
    IPObjectStruct *Flat = IPFlattenForrest2(IPCopyObject(nullptr, BiObj(Args, 0), false), false);
    InptHoldListMembers(Flat);
    return Flat;
}

// Changes the second object in place and returns nothing. If either argument is not a poly object,
// nothing happens and no message is given.
void BiInsertPolyToPoly(void **Args)
{
    const IPObjectStruct *From = BiObj(Args, 0);
    IPObjectStruct *To = BiObj(Args, 1);
    if (!IP_IS_POLY_OBJ(From) || !IP_IS_POLY_OBJ(To))
        return;
    // From's polygons are copied, so the two objects never share records. Passing the same object
    // twice is therefore well defined and doubles its polygons: 3 become 6.
    To->U.Pl = IPAppendPolyLists(IPCopyPolygonList(From->U.Pl), To->U.Pl);
    // The added polygons may reach outside a box recorded earlier, so the bounding-box tag is
    // dropped.
    To->Tags &= ~IP_OBJ_BBOX_TAG;
}

IPObjectStruct *BiTwoPolysMorphing(void **Args)
{
    IPPolygonStruct *Pl = GMPolygonalMorphosis(BiObj(Args, 0)->U.Pl, BiObj(Args, 1)->U.Pl, BiNum(Args, 2));
    // A null chain from the kernel is handed on as no value, not wrapped into an empty object.
    return Pl != nullptr ? IPGenPOLYObject(Pl) : nullptr;
}

// Accepts one poly object or a list of them, gathers copies of their polygons into one chain and
// merges that, so the arguments are left unchanged.
IPObjectStruct *BiGenObjectFromPolylineList(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    IPPolygonStruct *Pls = nullptr;
    if (IP_IS_OLST_OBJ(PObj)) {
        for (int i = 0; i < IPListObjectLength(PObj); i++) {
            const IPObjectStruct *m = IPListObjectGet(PObj, i);
            if (!IP_IS_POLY_OBJ(m)) {
                // The members read so far have already been copied into Pls, so the copies are
                // released before giving up. One wrong member discards the whole result.
                IPFreePolygonList(Pls);
                VornNonFatalError("Non poly object found in list.  Aborted.");
                return nullptr;
            }
            Pls = IPAppendPolyLists(IPCopyPolygonList(m->U.Pl), Pls);
        }
    } else if (IP_IS_POLY_OBJ(PObj))
        Pls = IPCopyPolygonList(PObj->U.Pl);
    else {
        VornNonFatalError("Expecting either a poly or a list object.  Aborted.");
        return nullptr;
    }
    return IPGenPOLYLINEObject(GMMergePolylines(Pls, BiNum(Args, 1)));
}

// A list is handled by calling this function again for each member, so nesting is kept: (a, (b,
// c)) gives (A, (B, C)). Other objects go to BiExtrudeFreeForm or to the polygon routine,
// according to their kind.
IPObjectStruct *BiGenEXTRUDEObject(void **Args)
{
    IPObjectStruct *PObj = BiObj(Args, 0);
    if (IP_IS_OLST_OBJ(PObj)) {
        IPObjectStruct *List = IPGenLISTObject(nullptr);
        for (int i = 0; i < IPListObjectLength(PObj); i++) {
            // The member call needs the same argument layout as the script call; only slot 0
            // differs, so all members share one direction and one flag.
            void *MemberArgs[3] = {IPListObjectGet(PObj, i), Args[1], Args[2]};
            IPObjectStruct *e = BiGenEXTRUDEObject(MemberArgs);
            // One member that cannot be extruded makes the whole list fail. The results gathered
            // so far are freed with the list, and null passes up through any outer lists.
            if (e == nullptr) {
                IPFreeObject(List);
                return nullptr;
            }
            IPListObjectAppend(List, InptRef(e));
        }
        return List;
    }
    BiSetPrimResolution();
    // These kinds are sorted out before the poly test, which would otherwise refuse them with the
    // message below.
    if (IP_IS_CRV_OBJ(PObj) || IP_IS_SRF_OBJ(PObj) || IP_IS_TRIMSRF_OBJ(PObj))
        return BiExtrudeFreeForm(PObj, BiVec(Args, 1), InptRound(BiNum(Args, 2)));
    if (!IP_IS_POLY_OBJ(PObj)) {
        VornNonFatalError("EXTRUDE: expecting a polygon, curve, surface or trimmed surface.");
        return nullptr;
    }
    return PrimGenEXTRUDEObject(PObj, BiVec(Args, 1), InptRound(BiNum(Args, 2)));
}
