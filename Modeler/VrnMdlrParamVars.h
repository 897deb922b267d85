/*****************************************************************************
* Where a parameter's receiving variable lives: in the local data when the  *
* context has it, else in the record's default slot. Internal to Modeler.   *
*****************************************************************************/
#ifndef VRN_MDLR_PARAM_VARS_H
#define VRN_MDLR_PARAM_VARS_H

#include "VrnMdlrFuncInfo.h"
#include "VrnMdlrFuncTable.h"

/* The slot holding parameter i's variable pointer (never NULL).             */
void **VrnMdlrVarSlot(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI, int i);

/* The slot of parameter i's text (texts, options, file names, check-list   */
/* entries), or NULL when the variable is missing.                          */
char **VrnMdlrTextSlot(VrnMdlrFuncTableStruct *F, VrnMdlrFuncInfoClass *FI, int i,
                       unsigned int Type);

#endif /* VRN_MDLR_PARAM_VARS_H */
