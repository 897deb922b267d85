/* Multivariates of dimension 1 to 3 are drawn as the curve, surface or
 * trivariate of the same geometry, made once and kept on the multivariate
 * as object attribute 12. */
#include "mvar/mvar_obj.h"
#include "vorn/attribut.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

namespace {

constexpr IPAttrNumType ConvertedAttr = 12;
constexpr unsigned TakenTags = 0x20 | 0x40;

} // namespace

IPObjectStruct *IGConvertMultiVar(IPObjectStruct *PObj)
{
    if (PObj == NULL || PObj->ObjType != IP_OBJ_MULTIVAR || PObj->U.MultiVars == NULL)
        return NULL;
    const int Dim = PObj->U.MultiVars->Dim;
    if (Dim < 1 || Dim > 3)
        return NULL;
    IPObjectStruct *Conv = AttrIDGetObjectObjAttrib(PObj, ConvertedAttr);
    if (Conv == NULL) {
        if ((Conv = vrn_mvar::MVsToFreeformObj(PObj->U.MultiVars, Dim)) == NULL)
            return NULL;
        IPSetObjectName(Conv, PObj->ObjName);
        Conv->AttrList = AttrCopyAttributes(PObj->AttrList);
        IGUpdateObjectBBox(Conv);
        AttrIDSetObjectObjAttrib(PObj, ConvertedAttr, Conv, false);
    }
    Conv->Tags = (Conv->Tags & ~TakenTags) | (PObj->Tags & TakenTags);
    return Conv;
}
