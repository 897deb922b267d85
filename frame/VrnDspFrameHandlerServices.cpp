/* The plug-in slots of the handler stacks, processors, idle functions and
 * generic events. */
#include "VrnDspFrame.h"
#include "VrnDspFrameHostServices.h"

// Lets modeling functions plug their own callbacks into the frame: key, mouse and generic event
// handlers, generic event processors and idle functions. A push packs the callback with its
// settings into one entry and returns the result of the frame's handler stacks, while the matching
// pop takes the top entry of that stack. Pushes and pops must therefore nest in reverse order.
// Events raised by a function go to the frame through PushGenericEvent.
int VrnDspFrameHostServicesClass::PushKeyEventFunc(VrnMdlrFuncInfoClass *, VrnMdlrKeyEventFuncType KeyFunc, void *Data)
{
    return Frame->HandlerStacks().PushKey({KeyFunc, Data});
}

// No handler is named here, so an unbalanced call would remove an entry pushed by someone else.
void VrnDspFrameHostServicesClass::PopKeyEventFunc(VrnMdlrFuncInfoClass *)
{
    Frame->HandlerStacks().PopKeyTop();
}

int VrnDspFrameHostServicesClass::PushMouseEventFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrMouseEventFuncType MouseFunc,
                                                     int EventMask, int ModifierMask, void *Owner)
{
    // Unlike the key and generic entries, this one also records FI.
    return Frame->HandlerStacks().PushMouse({MouseFunc, EventMask, ModifierMask, Owner, FI});
}

void VrnDspFrameHostServicesClass::PopMouseEventFunc(VrnMdlrFuncInfoClass *)
{
    Frame->HandlerStacks().PopMouseTop();
}

int VrnDspFrameHostServicesClass::PushGenericEventFunc(VrnMdlrFuncInfoClass *, VrnMdlrGenericEventFuncType GenericFunc,
                                                       bool Keep, int Int1, int Int2, double Real)
{
    return Frame->HandlerStacks().PushGeneric(
        {GenericFunc, static_cast<unsigned char>(Keep ? 1 : 0), Int1, Int2, Real});
}

void VrnDspFrameHostServicesClass::PopGenericEventFunc(VrnMdlrFuncInfoClass *)
{
    Frame->HandlerStacks().PopGenericTop();
}

void VrnDspFrameHostServicesClass::RegisterGenericEventProcessorFunc(VrnMdlrFuncInfoClass *,
                                                                     VrnMdlrGenericProcessorFuncType Func, int Kind)
{
    VrnDspRegisterGenericEventProcessor(Func, Kind);
}

int VrnDspFrameHostServicesClass::RegisterIdleFunc(VrnMdlrFuncInfoClass *, VrnMdlrIdleFuncType Func, bool Remove,
                                                   void *Data)
{
    // Removal looks up by Func alone; Data matters only when adding.
    if (Remove)
        return VrnDspIdleFuncArrayRemove(Frame->IdleFuncs(), Func) ? 1 : 0;
    return VrnDspIdleFuncArrayAdd(Frame->IdleFuncs(), Func, Data) ? 1 : 0;
}

bool VrnDspFrameHostServicesClass::PushGenericEvent(VrnMdlrFuncInfoClass *, VrnMdlrGenericEventStruct *Event)
{
    return Frame->PushGenericEvent(Event);
}
