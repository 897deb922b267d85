/* Attributes of objects and of polygon vertices: setting, removing, copying
 * and reading them back as script values. All names go through the
 * name-based kernel calls. */
#include <cmath>
#include <string>
#include <strings.h>

#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

#include "bi_common.h"

namespace {

// Moves values between script objects and the attribute lists of objects and polygon vertices. The
// entry points unpack their argument array by position, and the object setters meet in one routine
// that picks string, integer, real or object storage from the value's kind. Reading back runs
// through one converter, which names its results after the attribute, and an empty name asks for
// the whole list. Vertices have a narrower path of their own: the old value is read first, then
// the new one is written, and the old one is the answer.
void SetAttrib(IPObjectStruct *PObj, const char *Name, const IPObjectStruct *Value)
{
    if (IP_IS_STR_OBJ(Value))
        AttrSetObjectStrAttrib(PObj, Name, Value->U.Str);
    else if (IP_IS_NUM_OBJ(Value)) {
        double r = Value->U.R;
        // 3.0 is stored as the integer 3 and 2.5 as a real. The strict bound keeps the cast in
        // range, so 2147483647.0 itself and infinities stay real.
        if (r == std::trunc(r) && std::fabs(r) < 2147483647.0)
            AttrSetObjectIntAttrib(PObj, Name, static_cast<int>(r));
        else
            AttrSetObjectRealAttrib(PObj, Name, r);
    } else
        AttrSetObjectObjAttrib(PObj, Name, const_cast<IPObjectStruct *>(Value), true);
}

void SetNumAttrib(void **Args, const char *Name)
{
    // A temporary number object lets the shared setter choose between integer and real; only its
    // number is stored, so it can be freed here.
    IPObjectStruct *Value = IPGenNUMValObject(BiNum(Args, 1));
    SetAttrib(BiObj(Args, 0), Name, Value);
    IPFreeObject(Value);
}

std::string Named(const char *Fmt, const char *Name)
{
    // Fmt is a plain prefix, not a format string; a null name leaves just the prefix.
    return std::string(Fmt) + (Name != nullptr ? Name : "");
}

/* The attribute as a script value named "Attr_NAME"; NULL for a kind that */
/* has no script form (after the message).                                 */
IPObjectStruct *Attr2VornObject(const IPAttributeStruct *a)
{
    IPObjectStruct *r = nullptr;
    switch (a->Type) {
    case IP_ATTR_INT: r = IPGenNUMValObject(a->U.I); break;
    case IP_ATTR_REAL: r = IPGenNUMValObject(a->U.R); break;
    case IP_ATTR_UV: r = IPGenPTObject(a->U.UV[0], a->U.UV[1], 0); break;
    case IP_ATTR_STR: r = IPGenSTRObject(a->U.Str); break;
    // A copy is needed because the result is renamed below, which must not touch the object the
    // attribute holds.
    case IP_ATTR_OBJ: r = IPCopyObject(nullptr, a->U.PObj, true); break;
    case IP_ATTR_PTR: r = IPGenSTRObject("_PTR_ATTR_NOT_CNVRTED_"); break;
    case IP_ATTR_REFPTR: r = IPGenSTRObject("_REFPTR_ATTR_NOT_CNVRTED_"); break;
    default: VornNonFatalError("Undefined attribute type"); return nullptr;
    }
    IPSetObjectName(r, Named("Attr_", AttrGetAttribName(a->AttribNum)).c_str());
    return r;
}

IPObjectStruct *AllAttribs(const IPObjectStruct *PObj)
{
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPSetObjectName(List, Named("Attr_", PObj->ObjName).c_str());
    // An attribute without a script form is skipped, so the list can be shorter than the chain.
    for (const IPAttributeStruct *a = PObj->AttrList; a != nullptr; a = a->Pnext)
        if (IPObjectStruct *o = Attr2VornObject(a); o != nullptr)
            IPListObjectAppend(List, InptRef(o));
    return List;
}

IPObjectStruct *OneAttrib(const IPObjectStruct *PObj, const char *Name)
{
    const IPAttributeStruct *a = AttrFindAttribute(PObj->AttrList, Name);
    if (a != nullptr)
        return Attr2VornObject(a);
    // A missing attribute is answered by an empty list under the usual name, not by NULL.
    IPObjectStruct *Empty = IPGenLISTObject(nullptr);
    IPSetObjectName(Empty, Named("Attr_", Name).c_str());
    return Empty;
}

IPObjectStruct *GetAttrib(const IPObjectStruct *PObj, const char *Name)
{
    return Name[0] != 0 ? OneAttrib(PObj, Name) : AllAttribs(PObj);
}

/* Vertex Index of the first polygon of PObj; NULL after the message. */
IPVertexStruct *PolyVertex(const IPObjectStruct *PObj, double Index)
{
    const IPPolygonStruct *Pl = PObj->U.Pl;
    int i = InptRound(Index);
    // With 4 vertices the indices 0 to 3 pass. The check must come before the walk below, which
    // does not test for the end of the chain.
    if (Pl == nullptr || i < 0 || i >= IPVrtxListLen(Pl->PVertex)) {
        VornNonFatalError("Invalid vertex index in polygon");
        return nullptr;
    }
    IPVertexStruct *V = Pl->PVertex;
    while (i-- > 0)
        V = V->Pnext;
    return V;
}

/* A vertex attribute as a script value; an empty list when missing. */
IPObjectStruct *VertexAttrib(const IPVertexStruct *V, const char *Name)
{
    int r, g, b;
    // The name matches in any letter case. When no colour can be read, the ordinary lookup below
    // still gets its turn.
    if (strcasecmp(Name, "rgb") == 0 && AttrIDGetRGBColor(V->Attr, &r, &g, &b))
        return IPGenVECObject(r, g, b);
    const IPAttributeStruct *a = AttrFindAttribute(V->Attr, Name);
    // A null attribute is mapped to IP_ATTR_NONE, so missing attributes and kinds not handled here
    // both end in the empty list.
    switch (a != nullptr ? a->Type : IP_ATTR_NONE) {
    case IP_ATTR_UV: return IPGenVECObject(a->U.UV[0], a->U.UV[1], 0);
    case IP_ATTR_STR: return IPGenSTRObject(a->U.Str);
    case IP_ATTR_REAL: return IPGenNUMValObject(a->U.R);
    case IP_ATTR_INT: return IPGenNUMValObject(a->U.I);
    default: return IPGenLISTObject(nullptr);
    }
}

} // namespace

IPObjectStruct *BiSetGetPolyVrtxAttrib(void **Args)
{
    IPVertexStruct *V = PolyVertex(BiObj(Args, 0), BiNum(Args, 1));
    if (V == nullptr)
        return nullptr;
    const char *Name = BiStr(Args, 2);
    const IPObjectStruct *Value = BiObj(Args, 3);
    // This must be read before the setters below overwrite it. Passing an empty list as the value
    // changes nothing and prints nothing, which makes the call a pure query.
    IPObjectStruct *Old = VertexAttrib(V, Name);
    if (IP_IS_STR_OBJ(Value))
        AttrSetStrAttrib(&V->Attr, Name, Value->U.Str);
    else if (IP_IS_NUM_OBJ(Value)) {
        double r = Value->U.R;
        if (r == std::trunc(r) && std::fabs(r) < 2147483647.0)
            AttrSetIntAttrib(&V->Attr, Name, static_cast<int>(r));
        else
            AttrSetRealAttrib(&V->Attr, Name, r);
    } else if (!IP_IS_OLST_OBJ(Value) || IPListObjectLength(Value) != 0)
        TarvexInterpPrintf("PATTRIB: Attribute \"%s\" could be numeric or string only.\n", Name);
    return Old;
}

IPObjectStruct *BiSetPolyVrtxNormal(void **Args)
{
    IPVertexStruct *V = PolyVertex(BiObj(Args, 0), BiNum(Args, 1));
    if (V == nullptr)
        return nullptr;
    IPObjectStruct *Old = IPGenVECObject(V->Normal[0], V->Normal[1], V->Normal[2]);
    const IPObjectStruct *Value = BiObj(Args, 2);
    // Any value other than a vector leaves the normal and its tag as they were, so the call then
    // only reads.
    if (IP_IS_VEC_OBJ(Value)) {
        for (int i = 0; i < 3; i++)
            V->Normal[i] = Value->U.Vec[i];
        V->Tags |= IP_VRTX_NORMAL_TAG;
    }
    return Old;
}

void BiSetObjectAttrib(void **Args)
{
    SetAttrib(BiObj(Args, 0), BiStr(Args, 1), BiObj(Args, 2));
}

void BiSetObjectAttribProp(void **Args)
{
    // The value must be on the object first, because the propagation is given only the object and
    // the name.
    SetAttrib(BiObj(Args, 0), BiStr(Args, 1), BiObj(Args, 2));
    AttrPropagateAttr(BiObj(Args, 0), BiStr(Args, 1));
}

void BiSetObject2VrtcsAttribProp(void **Args)
{
    // This comparison is case sensitive, so "rgb" is refused here although reading a vertex colour
    // accepts it.
    if (std::string(BiStr(Args, 1)) != "RGB")
        VornNonFatalError("Only \"RGB\" attribute propagation is supported");
    else
        AttrPropagateRGB2Vrtx(BiObj(Args, 0));
}

void BiRemoveObjectAttrib(void **Args)
{
    AttrFreeOneAttribute(&BiObj(Args, 0)->AttrList, BiStr(Args, 1));
}

void BiCopyObjectAllAttribs(void **Args)
{
    IPObjectStruct *Dst = BiObj(Args, 0), *Src = BiObj(Args, 1);
    // Copying an object onto itself would free the very list that is about to be copied.
    if (Dst == Src)
        return;
    // The old attributes are replaced as a whole, not merged with the source's.
    AttrFreeAttributes(&Dst->AttrList);
    Dst->AttrList = AttrCopyAttributes(Src->AttrList);
}

void BiSetObjectAttrColor(void **Args)
{
    // Argument 1 is the bare number, not an object. The shared setter's rule applies, so 4 is
    // stored as an integer.
    SetNumAttrib(Args, "color");
}
void BiSetObjectAttrWidth(void **Args)
{
    SetNumAttrib(Args, "width");
}
void BiSetObjectAttrDWidth(void **Args)
{
    SetNumAttrib(Args, "dwidth");
}

IPObjectStruct *BiGetObjectAttrib(void **Args)
{
    const IPObjectStruct *PObj = BiObj(Args, 0);
    const char *Name = BiStr(Args, 1);
    // A null object or an empty list names no object in particular, and the answer then covers the
    // objects of the database levels from 1 to the current depth.
    if (PObj != nullptr && !(IP_IS_OLST_OBJ(PObj) && IPListObjectLength(PObj) == 0))
        return GetAttrib(PObj, Name);
    IPObjectStruct *All = IPGenLISTObject(nullptr);
    IPSetObjectName(All, "AllObjAttrs");
    for (int l = 1; l <= VornDBGetDepth(); l++)
        for (IPObjectStruct *v = VornDBGetLevelList(l); v != nullptr; v = v->Pnext) {
            IPObjectStruct *r = GetAttrib(v, Name);
            // This replaces the "Attr_" name given by the getter, so the entry of an object "box"
            // is called "box_Attrs".
            IPSetObjectName(r, (std::string(v->ObjName != nullptr ? v->ObjName : "") + "_Attrs").c_str());
            IPListObjectAppend(All, InptRef(r));
        }
    return All;
}
