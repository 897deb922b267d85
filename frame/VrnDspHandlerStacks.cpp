/*
 * Keeps callbacks for mouse, key and generic events in three vectors used as stacks, and offers
 * each event from the last entry down, so the newest handler is asked first. Checked pops compare
 * the given function with the top and then go through the plain pops. Callbacks may change the
 * stacks while a walk is running, so the walks hold an index and test it against the present size
 * at each step. Generic events first pass a processor table that is global and shared by all stack
 * objects.
 */
#include "VrnDspHandlerStacks.h"

#include <memory>

#include "VrnDspBsLog.h"

VrnMdlrGenericProcessorFuncType VrnDspGenericEventProcessors[VRN_MDLR_GENERIC_EVENT_NUM_KINDS] = {};

void VrnDspRegisterGenericEventProcessor(VrnMdlrGenericProcessorFuncType Func, int Kind)
{
    if (Kind >= 0 && Kind < VRN_MDLR_GENERIC_EVENT_NUM_KINDS)
        VrnDspGenericEventProcessors[Kind] = Func;
}

VrnDspHandlerStacksClass::VrnDspHandlerStacksClass()
{
    // Room for five entries avoids early reallocation; it is no limit, and deeper stacks simply
    // grow.
    Mouse.reserve(5);
    Keys.reserve(5);
    Generic.reserve(5);
}

int VrnDspHandlerStacksClass::PushMouse(const VrnDspMouseHandlerStruct &Entry)
{
    Mouse.push_back(Entry);
    return static_cast<int>(Mouse.size()) - 1;
}

int VrnDspHandlerStacksClass::PushKey(const VrnDspKeyHandlerStruct &Entry)
{
    Keys.push_back(Entry);
    return static_cast<int>(Keys.size()) - 1;
}

int VrnDspHandlerStacksClass::PushGeneric(const VrnDspGenericHandlerStruct &Entry)
{
    Generic.push_back(Entry);
    return static_cast<int>(Generic.size()) - 1;
}

void VrnDspHandlerStacksClass::PopMouse(VrnMdlrMouseEventFuncType Function)
{
    // An empty stack is tested before its top is read. A named function on an empty stack is
    // therefore logged, while NULL on an empty stack passes quietly.
    if (Function != nullptr && (Mouse.empty() || Mouse.back().Function != Function)) {
        TarvexLogErrPrintf("Inconsistent mouse stack operation ignored.");
        return;
    }
    PopMouseTop();
}

void VrnDspHandlerStacksClass::PopKey(VrnMdlrKeyEventFuncType Function)
{
    if (Function != nullptr && (Keys.empty() || Keys.back().Function != Function)) {
        TarvexLogErrPrintf("Inconsistent keyboard stack operation ignored.");
        return;
    }
    PopKeyTop();
}

void VrnDspHandlerStacksClass::PopGeneric(VrnMdlrGenericEventFuncType Function)
{
    if (Function != nullptr && (Generic.empty() || Generic.back().Function != Function)) {
        TarvexLogErrPrintf("Inconsistent generic stack operation ignored.");
        return;
    }
    PopGenericTop();
}

int VrnDspHandlerStacksClass::PopMouseTop()
{
    if (!Mouse.empty())
        Mouse.pop_back();
    return static_cast<int>(Mouse.size());
}

int VrnDspHandlerStacksClass::PopKeyTop()
{
    if (!Keys.empty())
        Keys.pop_back();
    return static_cast<int>(Keys.size());
}

void VrnDspHandlerStacksClass::PopGenericTop()
{
    // A kept entry also shields those below it, since nothing but the top is ever removed here.
    if (!Generic.empty() && !Generic.back().Keep)
        Generic.pop_back();
}

bool VrnDspHandlerStacksClass::DispatchKey(int KeyCode, int Char, int Modifiers)
{
    /* A handler may push or pop while it runs: walk by index, re-checked.  */
    for (size_t i = Keys.size(); i-- > 0;) {
        // If the handler at index 2 of three pops two entries, one is left: index 1 is skipped and
        // index 0 still gets the key.
        if (i >= Keys.size())
            continue;
        // The record is built anew for each handler, carrying that handler's own data, so changes
        // one handler makes to it do not reach the next.
        VrnMdlrKeyEventStruct Rec{KeyCode, static_cast<uint16_t>(Char), Modifiers, Keys[i].Data};
        if (Keys[i].Function != nullptr && Keys[i].Function(&Rec) != 0)
            return true;
    }
    return false;
}

bool VrnDspHandlerStacksClass::DispatchMouse(VrnMdlrMouseEventStruct *Rec, int EventType, int Modifiers,
                                             const std::function<bool(const VrnDspMouseHandlerStruct &)> &OwnerFilter)
{
    for (size_t i = Mouse.size(); i-- > 0;) {
        if (i >= Mouse.size())
            continue;
        // The entry is copied because a push inside the callback may reallocate the vector and
        // leave a reference dangling.
        VrnDspMouseHandlerStruct Entry = Mouse[i];
        // With a modifier mask of 2, modifiers 3 share a bit and pass, while modifiers 0 do not.
        // Mask 15 also passes with no modifier held, and mask 0 matches nothing.
        if (Entry.Function == nullptr || (OwnerFilter && !OwnerFilter(Entry)) || (Entry.EventMask & EventType) == 0 ||
            ((Modifiers & Entry.ModifierMask) == 0 && Entry.ModifierMask != 15))
            continue;
        // The caller's record is reused, so after the walk it holds the owner of the last handler
        // that was called.
        Rec->Owner = Entry.Owner;
        Rec->EventType = EventType;
        if (Entry.Function(Rec) != 0)
            return true;
    }
    return false;
}

void VrnDspHandlerStacksClass::DispatchGeneric(
    VrnMdlrGenericEventStruct *Rec, const std::function<bool(const VrnDspGenericHandlerStruct &)> &BeforeHandler)
{
    // Ownership is taken before the first return, so handlers and processors must neither delete
    // the record nor keep a pointer to it.
    std::unique_ptr<VrnMdlrGenericEventStruct> Owned(Rec);
    if (Rec == nullptr)
        return;
    // The kind is checked before it indexes the table. The processor's outcome cannot stop the
    // walk; the handlers see the record as the processor left it.
    if (Rec->Type >= 0 && Rec->Type < VRN_MDLR_GENERIC_EVENT_NUM_KINDS &&
        VrnDspGenericEventProcessors[Rec->Type] != nullptr)
        VrnDspGenericEventProcessors[Rec->Type](Rec);
    for (size_t i = Generic.size(); i-- > 0;) {
        if (i >= Generic.size())
            continue;
        VrnDspGenericHandlerStruct Entry = Generic[i];
        // This runs even for an entry without a function, and false ends the whole walk, not just
        // this entry's turn.
        if (BeforeHandler && !BeforeHandler(Entry))
            return;
        if (Entry.Function != nullptr && Entry.Function(Rec) != 0)
            return;
    }
}
