/*****************************************************************************
* The callback-table operations the modeller carries out itself, declared *
* from the rows of VrnMdlrCallBackSigs.h that say CORE, so each definition  *
* has exactly its slot's signature. Internal to Modeler: plug-ins reach     *
* these only through the table.                                             *
*****************************************************************************/
#ifndef VRN_MDLR_CORE_OPS_H
#define VRN_MDLR_CORE_OPS_H

#include "VrnMdlrCallBackSigs.h"

/* One declaration per slot whose row says CORE, in the row's signature.  */
namespace VrnMdlrCore {
#define VRN_MDLR_CORE_DECL_CORE(Name, Ret, Params) Ret Name Params;
#define VRN_MDLR_CORE_DECL_GUI(Name, Ret, Params)
#define VRN_MDLR_CORE_DECL(Slot, Name, Ret, Params, Args, Export, Host) VRN_MDLR_CORE_DECL_##Host(Name, Ret, Params)
VRN_MDLR_CALLBACK_SIGS(VRN_MDLR_CORE_DECL)
#undef VRN_MDLR_CORE_DECL
#undef VRN_MDLR_CORE_DECL_CORE
#undef VRN_MDLR_CORE_DECL_GUI
} // namespace VrnMdlrCore

/* Integer attributes on a preview: the id of the function that showed it, */
/* and the same id again when the plug-in inserted it itself.              */
constexpr int VRN_MDLR_ATTR_PREVIEW_FUNC = 17;
constexpr int VRN_MDLR_ATTR_PREVIEW_BY_PLUGIN = 16;

/* Stored value Index of FI copied into Buf (NULL: size only) by its type;  */
/* Size gets the size (-1 for lists and objects; an object is looked up by  */
/* name in the scenes). The stored type and extra; a missing value gives    */
/* type 0, extra 1024 and size 4.                                           */
VrnMdlrExprType VrnMdlrCoreGetParamVal(void *Buf, VrnMdlrFuncInfoClass *FI, int Index, int *Size);

/* The objects showing the list parameters of FI's open panel, added as  */
/* temporary objects of the function (nothing without a panel).            */
void VrnMdlrShowListParams(VrnMdlrFuncInfoClass *FI);

#endif /* VRN_MDLR_CORE_OPS_H */
