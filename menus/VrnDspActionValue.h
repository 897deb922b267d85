/*****************************************************************************
* VrnDspActionValueStruct: a control's value on its way to an action, or an *
* action's report of its kind and current value (Query set).               *
*****************************************************************************/
#ifndef VRN_DSP_ACTION_VALUE_H
#define VRN_DSP_ACTION_VALUE_H

struct VrnDspActionValueStruct {
    bool Query;
    /* Check box: a bool in byte 0; radio box: the int index; selection:   */
    /* the chosen text, or when reporting a pointer to a NULL-terminated   */
    /* array of texts, the current one first; text: the zero-terminated    */
    /* text; integer: an int; real: a double; vector: three doubles.       */
    alignas(double) unsigned char Value[512];
};

#endif /* VRN_DSP_ACTION_VALUE_H */
