/* The parameter attributes of a list's members: a list assembled in a    */
/* script is not the result of the functions that made its members.       */
#include "VrnMdlr.h"

#include "VrnDspAttrIds.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

void VrnMdlrClass::FreeListParamAttrs(IPObjectStruct *PObj)
{
    if (PObj == nullptr || !IP_IS_OLST_OBJ(PObj))
        return;
    for (int i = 0; IPObjectStruct *m = IPListObjectGet(PObj, i); i++) {
        AttrIDFreeObjectAttribute(m, VRN_DSP_ATTR_PARAM_STRING);
        AttrIDFreeObjectAttribute(m, VRN_DSP_ATTR_AUX_PARAMS);
        FreeListParamAttrs(m);
    }
}
