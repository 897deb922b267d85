/* Spreading attributes down an object's hierarchy and onto vertices. */
#include <cstring>

#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

/* Gives each member of a list a copy of Attr unless it has its own. */
void PropagateOne(IPObjectStruct *PObj, const IPAttributeStruct *Attr)
{
    // A name match in a member counts by numeric id, so a value the member already has is left as
    // it is.
    for (int i = 0; i < IPListObjectLength(PObj); i++) {
        IPObjectStruct *m = IPListObjectGet(PObj, i);
        if (AttrIDFindAttribute(m->AttrList, Attr->AttribNum) == nullptr) {
            if (IPAttributeStruct *c = AttrCopyOneAttribute(Attr)) {
                // The copy goes to the head of the member's list, and the member owns it from then
                // on.
                c->Pnext = m->AttrList;
                m->AttrList = c;
            }
        }
        // The search is repeated so that a nested list passes on what it holds itself: with 0.1 at
        // the top and 0.5 on an inner list, the inner list's members get 0.5.
        if (m->ObjType == IP_OBJ_LIST_OBJ)
            PropagateOne(m, AttrIDFindAttribute(m->AttrList, Attr->AttribNum));
    }
}

} // namespace

void AttrPropagateAttr(IPObjectStruct *PObj, const char *AttrName)
{
    if (PObj == nullptr || PObj->ObjType != IP_OBJ_LIST_OBJ)
        return;
    if (AttrName != nullptr) {
        if (const IPAttributeStruct *a = AttrFindAttribute(PObj->AttrList, AttrName))
            PropagateOne(PObj, a);
        return;
    }
    // A NULL name spreads the whole list. PropagateOne adds to the members' lists, not to PObj's,
    // so the walk here is not disturbed.
    for (const IPAttributeStruct *a = PObj->AttrList; a != nullptr; a = a->Pnext)
        PropagateOne(PObj, a);
}

void AttrPropagateRGB2Vrtx(IPObjectStruct *PObj)
{
    int r, g, b;
    if (PObj == nullptr || PObj->ObjType != IP_OBJ_POLY || !AttrIDGetObjectRGBColor(PObj, &r, &g, &b))
        return;
    for (IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        IPVertexStruct *First = Pl->PVertex, *V = First;
        while (V != nullptr) {
            // NULL outputs make this a test for presence, so a vertex with its own colour keeps
            // it.
            if (!AttrIDGetRGBColor(V->Attr, nullptr, nullptr, nullptr))
                AttrIDSetRGBColor(&V->Attr, r, g, b);
            // Ends both circular vertex lists and those closed by NULL.
            V = V->Pnext == First ? nullptr : V->Pnext;
        }
    }
}

void AttrIDSetObjectUVAttrib(IPObjectStruct *PObj, IPAttrNumType Id, VrnRType U, VrnRType V)
{
    if (PObj != nullptr)
        AttrIDSetUVAttrib(&PObj->AttrList, Id, U, V);
}

VrnRType *AttrIDGetObjectUVAttrib(const IPObjectStruct *PObj, IPAttrNumType Id)
{
    return PObj != nullptr ? AttrIDGetUVAttrib(PObj->AttrList, Id) : nullptr;
}

char *Attr2StringToData(const IPAttributeStruct *Attr)
{
    // The 0 selects the plain form: strings unquoted, reals by %g, pointers as addresses. The
    // caller frees the result with VornFree.
    return Attr2String(Attr, 0);
}
