/*
 * Resolves the attribute name to an id once, then goes through the id calls when there is one and
 * the name calls otherwise. Text is parsed in full before the object is written, so a rejected
 * number leaves the object and its redraw state alone. Strings are also handed down through nested
 * lists, while numbers stay on the node's own object. A change ends in FlagRedraw, which marks the
 * display lists as out of date.
 */
#include "VrnDspSetKernelAttribute.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspListMembers.h"
#include "vorn/ig_lib.h"
#include "VrnDspSceneHost.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

bool ParseWholeInt(const char *Text, int *Out)
{
    char *End;
    // strtol does not reset errno, so a stale ERANGE would reject good text. End must reach the
    // terminator: "12abc" stops at the a and fails, and so does "12 " with its trailing blank.
    errno = 0;
    long v = std::strtol(Text, &End, 10);
    if (End == Text || *End != 0 || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    *Out = static_cast<int>(v);
    return true;
}

bool ParseAttrReal(const char *Text, double *Out)
{
    char *End;
    double v = std::strtod(Text, &End);
    // strtod accepts inf and nan and turns 1e999 into infinity; the finite test refuses all three.
    if (End == Text || *End != 0 || !std::isfinite(v))
        return false;
    *Out = v;
    return true;
}

/* Gives a string attribute to every member of a list, recursively. */
void PropagateStr(IPObjectStruct *PObj, const char *Name, int Id, bool ById, const char *Value)
{
    if (PObj->ObjType != IP_OBJ_LIST_OBJ)
        return;
    for (IPObjectStruct *Member : VrnDspListMembers(PObj)) {
        if (ById)
            AttrIDSetObjectStrAttrib(Member, Id, Value);
        else
            AttrSetObjectStrAttrib(Member, Name, Value);
        // A member that is itself a list has the value set on it first and then on its own
        // members.
        PropagateStr(Member, Name, Id, ById, Value);
    }
}

void FlagRedraw(VrnDspDbObjectClass *Node)
{
    if (Node->NumChildren() > 0 || Node->IsFolder) {
        std::vector<VrnDspDbObjectClass *> Leaves;
        Node->CollectLeaves(Leaves);
        for (VrnDspDbObjectClass *n : Leaves)
            n->CurrentProps.LstNeedsUpd.Value = 1;
    } else {
        Node->CurrentProps.LstNeedsUpd.Value = 1;
    }
}

} // namespace

void VrnDspSetKernelAttribute(VrnDspDbObjectClass *Node, const char *Value, const char *AttrName, int Type)
{
    // A missing node, object or name ends the call silently, unlike a bad value or type, which is
    // logged.
    if (Node == nullptr || Node->Obj == nullptr || AttrName == nullptr)
        return;
    IPObjectStruct *PObj = Node->Obj;
    int Id = AttrIDGetAttribID(AttrName);
    bool ById = Id != ATTRIB_NAME_UNKNOWN;
    if (Value == nullptr || *Value == 0) {
        if (ById)
            AttrIDFreeObjectAttribute(PObj, Id);
        else
            AttrFreeObjectAttribute(PObj, AttrName);
        FlagRedraw(Node);
        return;
    }
    switch (Type) {
    case VRN_DSP_ATTR_TYPE_INT: {
        int i;
        if (!ParseWholeInt(Value, &i)) {
            TarvexLogErrPrintf("Cannot set integer attribute with non-integer value.\n");
            return;
        }
        if (ById)
            AttrIDSetObjectIntAttrib(PObj, Id, i);
        else
            AttrSetObjectIntAttrib(PObj, AttrName, i);
        break;
    }
    case VRN_DSP_ATTR_TYPE_REAL: {
        double r;
        if (!ParseAttrReal(Value, &r)) {
            TarvexLogErrPrintf("Cannot set float attribute with non-float value.\n");
            return;
        }
        if (ById)
            AttrIDSetObjectRealAttrib(PObj, Id, r);
        else
            AttrSetObjectRealAttrib(PObj, AttrName, r);
        break;
    }
    case VRN_DSP_ATTR_TYPE_STRING:
        if (ById)
            AttrIDSetObjectStrAttrib(PObj, Id, Value);
        else
            AttrSetObjectStrAttrib(PObj, AttrName, Value);
        if (Id == VRN_DSP_ATTR_TEXTURE) {
            /* The next frame loads the new texture. */
            int Tex = AttrIDGetObjectIntAttrib(PObj, VRN_DSP_ATTR_GL_TEXTURE);
            // The texture is deleted while its id is still at hand; the id lives in the attribute
            // that is freed just below.
            if (!VORN_ATTR_IS_BAD_INT(Tex))
                VrnDspGetSceneHost()->DeleteTexture(Tex);
            AttrIDFreeObjectAttribute(PObj, VRN_DSP_ATTR_TEXTURE_IMAGE);
            AttrIDFreeObjectAttribute(PObj, VRN_DSP_ATTR_GL_TEXTURE);
            IGActiveFreePolyIsoAttribute(PObj, true, false, false, false);
        }
        PropagateStr(PObj, AttrName, Id, ById, Value);
        break;
    default: TarvexLogErrPrintf("Cannot set unsupported attribute type.\n"); return;
    }
    FlagRedraw(Node);
}
