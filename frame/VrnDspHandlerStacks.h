/*****************************************************************************
* The plug-ins' handler stacks of the main window (mouse, key, generic; the  *
* top is the last entry), the processor table of generic-event kinds 0 to   *
* 299, and the walks that offer an event to them. Checked pops refuse, with  *
* their message, to remove an entry that is not on top; plain pops take the  *
* top. GUI thread only, except PostGenericEvent.                             *
*****************************************************************************/
#ifndef VRN_DSP_HANDLER_STACKS_H
#define VRN_DSP_HANDLER_STACKS_H

#include <functional>
#include <vector>

#include "VrnMdlrCallBackSigs.h"
#include "vrndspbasicdefs.h"

struct VrnDspMouseHandlerStruct {
    VrnMdlrMouseEventFuncType Function;
    int EventMask;
    int ModifierMask; /* 15: any modifiers. */
    void *Owner;
    /* The invocation context that pushed it; NULL for the host's own      */
    /* pushers (a list grid, whose owner is the grid itself).               */
    VrnMdlrFuncInfoClass *Context;
};

struct VrnDspKeyHandlerStruct {
    VrnMdlrKeyEventFuncType Function;
    void *Data;
};

struct VrnDspGenericHandlerStruct {
    VrnMdlrGenericEventFuncType Function;
    unsigned char Keep;
    int32_t Int1, Int2;
    double Real;
};

/* One processor per generic-event kind, NULL when none.                    */
extern VrnMdlrGenericProcessorFuncType VrnDspGenericEventProcessors[VRN_MDLR_GENERIC_EVENT_NUM_KINDS];

/* Stores (NULL: removes) the processor of a kind; kinds outside 0 to 299   */
/* are ignored.                                                              */
void VrnDspRegisterGenericEventProcessor(VrnMdlrGenericProcessorFuncType Func, int Kind);

class VrnDspHandlerStacksClass {
public:
    std::vector<VrnDspMouseHandlerStruct> Mouse;
    std::vector<VrnDspKeyHandlerStruct> Keys;
    std::vector<VrnDspGenericHandlerStruct> Generic;

    VrnDspHandlerStacksClass();
    /* The index of the new entry.                                          */
    int PushMouse(const VrnDspMouseHandlerStruct &Entry);
    int PushKey(const VrnDspKeyHandlerStruct &Entry);
    int PushGeneric(const VrnDspGenericHandlerStruct &Entry);
    /* Checked pops: Function NULL or the top's function removes the top;  */
    /* another one is logged and changes nothing. The generic pop keeps an  */
    /* entry whose Keep flag is set.                                         */
    void PopMouse(VrnMdlrMouseEventFuncType Function);
    void PopKey(VrnMdlrKeyEventFuncType Function);
    void PopGeneric(VrnMdlrGenericEventFuncType Function);
    /* Plain pops: the new depth (the generic one keeps a kept entry).     */
    int PopMouseTop();
    int PopKeyTop();
    void PopGenericTop();

    /* The key handlers from the top down until one takes the key.         */
    bool DispatchKey(int KeyCode, int Char, int Modifiers);
    /* The eligible mouse handlers from the top down until one takes the   */
    /* event: its event-type bit in the mask, a shared modifier bit (or    */
    /* mask 15), and, while OwnerFilter is given, an owner it accepts.       */
    bool DispatchMouse(VrnMdlrMouseEventStruct *Rec, int EventType, int Modifiers,
                       const std::function<bool(const VrnDspMouseHandlerStruct &)> &OwnerFilter);
    /* The processor of the record's kind, then the generic handlers from */
    /* the top down until one returns non-zero; BeforeHandler may stop the */
    /* walk (false). The record is deleted on every path.                   */
    void DispatchGeneric(VrnMdlrGenericEventStruct *Rec,
                         const std::function<bool(const VrnDspGenericHandlerStruct &)> &BeforeHandler);
};

#endif /* VRN_DSP_HANDLER_STACKS_H */
