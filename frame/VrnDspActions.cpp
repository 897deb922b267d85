/* Look-ups over the action table and the dispatch of actions and modelling
 * functions on the main window. */
#include "VrnDspActions.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include <wx/cursor.h>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspStatusBar.h"
#include "VrnMdlr.h"
#include "VrnMdlrHostServices.h"

namespace {

// Resolves action ids and names and runs what they stand for. Look-ups search the built-in table
// first and then the registered modelling functions, so a built-in row wins over a function with
// the same id or name. DoAction hands a built-in with a handler to VrnDspInvokeAction and passes
// other ids from VRN_MDLR_FIRST_FUNC_ID up to InvokeMdlrFunc, which runs a function directly or
// opens its panel. A querying Value takes the same path to learn the control kind.
const VrnDspActionStruct *FindAction(int Id)
{
    for (const VrnDspActionStruct &a : VrnDspActionTable)
        if (a.Id == Id)
            return &a;
    return nullptr;
}

/* The first row of that id that has a handler. */
const VrnDspActionStruct *FindHandledAction(int Id)
{
    for (const VrnDspActionStruct &a : VrnDspActionTable)
        if (a.Id == Id && (a.Callback != nullptr || a.IndexCallback != nullptr))
            return &a;
    return nullptr;
}

/* Whether a registered function's control kind is a parameterless        */
/* control's: a function registered without an icon is a menu parameter.  */
int FuncControlKind(const VrnMdlrFuncTableStruct *F)
{
    // The kind is the low 16 bits of Flags: 0x00030002 without an icon gives 2, and with an icon
    // it gives 0.
    return F->Icon != nullptr ? 0 : static_cast<int>(F->Flags & 0xFFFF);
}

} // namespace

bool VrnDspActionHasHandler(int Id)
{
    return FindHandledAction(Id) != nullptr;
}

const char *VrnDspGetActionTooltip(int Id)
{
    // A built-in row ends the search even when its description is null.
    if (const VrnDspActionStruct *a = FindAction(Id))
        return a->Description;
    const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncById(Id);
    return F != nullptr ? F->ToolTip : nullptr;
}

const VrnDspActionStruct *VrnDspGetActionEntry(int Id)
{
    if (const VrnDspActionStruct *a = FindAction(Id))
        return a;
    const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncById(Id);
    if (F == nullptr)
        return nullptr;
    static VrnDspActionStruct Entry;
    // The row outlives the call, so it is cleared each time. This also nulls both callbacks and
    // zeroes Name, which keeps the name terminated after strncpy copies at most 255 characters.
    Entry = VrnDspActionStruct{};
    std::strncpy(Entry.Name, F->StrId != nullptr ? F->StrId : "", sizeof(Entry.Name) - 1);
    Entry.Id = F->FuncId;
    // No built-in kind is negative, so -1 tells a modelling function's row from a command, whose
    // kind is 0.
    Entry.Type = static_cast<VrnDspWidgetType>(-1);
    Entry.Description = F->ToolTip;
    return &Entry;
}

int VrnDspActionIdByName(const char *Name, const char *Origin)
{
    if (Name == nullptr || *Name == 0) {
        TarvexLogErrPrintf("Configuration: invalid/zero length action detected in config file (%s).\n", Origin);
        return -1;
    }
    for (const VrnDspActionStruct &a : VrnDspActionTable)
        if (std::strcmp(a.Name, Name) == 0)
            return a.Id;
    if (const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId(Name))
        return F->FuncId;
    TarvexLogErrPrintf("Configuration: illegal command \"%s\" (%s).\n", Name, Origin);
    return -1;
}

bool VrnDspInvokeAction(VrnDspConfigClass *Cfg, int Id, int *Type, VrnDspActionValueStruct *Value)
{
    VrnDspFrameClass *Frame = VrnDspGlblFrame;
    // Rows without a handler are skipped here, so one of the two callbacks is set from this point
    // on.
    const VrnDspActionStruct *a = Id == -1 ? nullptr : FindHandledAction(Id);
    if (Frame == nullptr || a == nullptr)
        return false;
    // The last action and the status text are updated for queries too, before anything runs.
    if (Cfg != nullptr)
        Cfg->LastActionId = Id;
    TarvexStatusPrint(a->Description, Frame, 0);
    int Kind = Type != nullptr ? *Type : 0;
    bool Query = Value != nullptr && Value->Query;
    if (Query) {
        // The row's own kind replaces the caller's. A query on a row of kind 3 with an index
        // callback therefore calls it with Value, while a query on a row of kind 0 returns true
        // without running the command.
        Kind = a->Type;
        if (Type != nullptr)
            *Type = Kind;
    }
    try {
        /* A handler is only called through the pointer its row has.       */
        if (Kind != 0 && a->IndexCallback != nullptr)
            (Frame->*(a->IndexCallback))(Value);
        else if (Query)
            return true;
        else if (a->Callback != nullptr) {
            (Frame->*(a->Callback))();
            // Reached only after the plain callback returns, so neither a throwing handler nor an
            // index callback adds an icon.
            Frame->AddToUsedIconsToolbar(Id);
        } else
            (Frame->*(a->IndexCallback))(Value);
    } catch (...) {
        TarvexLogErrPrintf("Unexpected fatal error occurred in  built in function \"%s\". Please report it.\n",
                           a->Description);
        Frame->SetCursor(wxCursor(wxCURSOR_ARROW));
        return false;
    }
    return true;
}

int VrnDspFrameClass::ActionIdByName(const char *Name, const char *Origin)
{
    return VrnDspActionIdByName(Name, Origin);
}

const char *VrnDspFrameClass::ActionName(int Id)
{
    const VrnDspActionStruct *a = VrnDspGetActionEntry(Id);
    // For a modelling function this points into the shared row, so a caller that keeps the name
    // across look-ups must copy it.
    return a != nullptr ? a->Name : nullptr;
}

const char *VrnDspFrameClass::ActionTooltip(int Id)
{
    return VrnDspGetActionTooltip(Id);
}

bool VrnDspFrameClass::ActionHasHandler(int Id)
{
    return VrnDspActionHasHandler(Id);
}

void VrnDspFrameClass::DoAction(int Id, int *Type, VrnDspActionValueStruct *Value)
{
    // The result is ignored because a handler that throws has already been reported. A built-in
    // without a handler falls through to the checks below.
    if (VrnDspGlblConfig != nullptr && VrnDspGlblFrame != nullptr && Id != -1 && VrnDspActionHasHandler(Id)) {
        VrnDspInvokeAction(VrnDspGlblConfig, Id, Type, Value);
        return;
    }
    if (Id >= VRN_MDLR_FIRST_FUNC_ID) {
        InvokeMdlrFunc(Value, Id, Type, nullptr, nullptr);
        return;
    }
    /* -1 is an unbound key; 1 and 1000 are no commands.                   */
    if (Id != -1 && Id != 1 && Id != 1000)
        TarvexLogErrPrintf("Could not find the action to take - action %d.\n", Id);
}

void VrnDspFrameClass::InvokeMdlrFunc(VrnDspActionValueStruct *Value, int Id, int *Type, const char *Name,
                                      VrnMdlrFuncInfoClass *Parent, const VrnDspPanelMdlrOwnerStruct *Owner,
                                      bool WithoutButtons)
{
    // Recorded before the look-up, so an unknown id is remembered too.
    LastMdlrFunc = Id;
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncById(Id);
    if (F == nullptr) {
        TarvexLogErrPrintf("Could not find the action to take - action %d.\n", Id);
        return;
    }
    bool Query = Value != nullptr && Value->Query;
    if (Query && Type != nullptr)
        *Type = FuncControlKind(F);
    if (F->NumParams == 0) {
        /* A menu parameter reads and reports its value through the record. */
        auto FI = std::make_unique<VrnMdlrFuncInfoClass>(Id, nullptr);
        // The record's address travels as an integer and is 0 when Value is null. FI is freed when
        // this block ends, so it serves this one call only.
        FI->PendingTrigger = reinterpret_cast<std::intptr_t>(Value);
        FI->CBFunc = 0;
        VrnMdlrClass::InvokeFunc(FI.get(), Id, false, true);
        return;
    }
    if (Query)
        return;
    // A raw pointer is used because ownership passes to the panel when it opens. If opening fails,
    // only a context made here is deleted; Parent stays with the caller.
    VrnMdlrFuncInfoClass *FI = Parent != nullptr ? Parent : new VrnMdlrFuncInfoClass(Id, nullptr);
    /* The panel that opens owns its context; a new one it refused goes.   */
    bool Opened = Owner != nullptr || WithoutButtons ? VrnDspOpenFuncPanel(FI, Id, Name, WithoutButtons, Owner)
                                                     : VrnMdlrHostServices().OpenFunctionPanel(FI, Id, Name);
    if (Opened)
        AddToUsedIconsToolbar(Id);
    else if (FI != Parent)
        delete FI;
}
