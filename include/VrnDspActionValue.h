/*****************************************************************************
* VrnDspActionValueStruct: a control's value on its way to an action, or an *
* action's report of its kind and current value (Query set). A menu        *
* parameter of a plug-in is called with event 0 and this record in its     *
* context (VrnDspMenuParamValue); it has none when it is chosen without a  *
* control (a key binding, the testing procedure).                          *
*****************************************************************************/
#ifndef VRN_DSP_ACTION_VALUE_H
#define VRN_DSP_ACTION_VALUE_H

#include "VrnMdlrFuncInfo.h"

struct VrnDspActionValueStruct {
    bool Query;
    /* Check box: a bool in byte 0; radio box: the int index; selection:   */
    /* the chosen text, or when reporting a pointer to a NULL-terminated   */
    /* array of texts, the current one first; text: the zero-terminated    */
    /* text; integer: an int; real: a double; vector: three doubles.       */
    alignas(double) unsigned char Value[512];
};

/* The record a menu parameter's call carries, NULL when it has none.       */
inline VrnDspActionValueStruct *VrnDspMenuParamValue(const VrnMdlrFuncInfoClass *FI)
{
    return FI != nullptr && FI->CBFunc == 0 ? reinterpret_cast<VrnDspActionValueStruct *>(FI->PendingTrigger) : nullptr;
}

#endif /* VRN_DSP_ACTION_VALUE_H */
