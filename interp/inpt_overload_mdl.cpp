/* The operators' model Booleans: a model with a surface, trimmed surface
 * or model, the others taking part as their model forms. */
#include "vorn/attribut.h"
#include "vorn/mdl_lib.h"

#include "inpt_prsr.h"

namespace {

/* The model an operand stands for: a model itself, else the model form of */
/* its surface or trimmed surface, made once and kept on the object.       */
MdlModelStruct *ModelForm(IPObjectStruct *PObj)
{
    if (IP_IS_MODEL_OBJ(PObj))
        return PObj->U.Mdls;
    static const IPAttrNumType FormAttr = AttrIDGetOrAddAttribID("_ModelForm");
    if (IPObjectStruct *Cached = AttrIDGetObjectObjAttrib(PObj, FormAttr))
        return Cached->U.Mdls;
    MdlModelStruct *Mdl =
        IP_IS_SRF_OBJ(PObj) ? MdlCnvrtSrf2Mdl(PObj->U.Srfs) : MdlCnvrtTrimmedSrf2Mdl(PObj->U.TrimSrfs, true);
    if (Mdl == nullptr)
        return nullptr;
    AttrIDSetObjectObjAttrib(PObj, FormAttr, IPGenMODELObject(Mdl), 0);
    return Mdl;
}

/* '^': the surface, trimmed surface or model added to the model. */
MdlModelStruct *Merge(IPObjectStruct *l, IPObjectStruct *r)
{
    IPObjectStruct *Mdl = IP_IS_MODEL_OBJ(l) ? l : r, *Other = Mdl == l ? r : l;
    MdlModelStruct *Res = IP_IS_SRF_OBJ(Other)       ? MdlAddSrf2Mdl(Mdl->U.Mdls, Other->U.Srfs)
                          : IP_IS_TRIMSRF_OBJ(Other) ? MdlAddTrimmedSrf2Mdl(Mdl->U.Mdls, Other->U.TrimSrfs, true)
                                                     : MdlBooleanMerge2(l->U.Mdls, r->U.Mdls, false);
    if (Res != nullptr)
        VornInformationMsgPrintf("Merged model is a %s model\n", MdlModelIsClosed(Res) ? "closed" : "open");
    return Res;
}

} // namespace

bool InptIsModelOperand(const IPObjectStruct *PObj)
{
    return IP_IS_MODEL_OBJ(PObj) || IP_IS_SRF_OBJ(PObj) || IP_IS_TRIMSRF_OBJ(PObj);
}

IPObjectStruct *InptModelBoolean(ParseTree *Node, ParseTree *TLeft, ParseTree *TRight)
{
    MdlModelStruct *Res = nullptr;
    if (Node->Kind == INPT_TKN_POWER)
        Res = Merge(TLeft->Object, TRight->Object);
    else {
        MdlModelStruct *l = ModelForm(TLeft->Object), *r = l != nullptr ? ModelForm(TRight->Object) : nullptr;
        if (r != nullptr)
            switch (Node->Kind) {
            case INPT_TKN_PLUS: Res = MdlBooleanUnion(l, r); break;
            case INPT_TKN_MINUS: Res = MdlBooleanSubtraction(l, r); break;
            case INPT_TKN_MULT: Res = MdlBooleanIntersection(l, r); break;
            default: Res = MdlBooleanCut(l, r); break;
            }
    }
    if (Res == nullptr) {
        InptBooleanFailed(Node, TLeft, TRight);
        return nullptr;
    }
    return IPGenMODELObject(Res);
}
