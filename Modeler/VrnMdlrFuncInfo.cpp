/* The invocation context. */
#include "VrnMdlrFuncInfo.h"

#include <cstdlib>
#include <cstring>

#include "VrnMdlr.h"
#include "VrnMdlrHostServices.h"
#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"

// Creates and destroys the context that travels with a modelling function call, and turns option
// flags into its states. The context owns its command text, result name, parameter values,
// argument objects and local data, and the destructor releases them. The value CBFunc holds at
// deletion matters, since it decides whether event handlers are popped.
VrnMdlrFuncInfoClass::VrnMdlrFuncInfoClass(int Id, const char *Cmd)
    : CBFunc(Cmd != nullptr ? 2 : 0), FuncId(Id), IntermediateWidgetMinor(-1), IntermediateWidgetMajor(-1),
      IntermediateWidgetAction(0), Reserved1(0), DependencyLevel(0), UpdateValue(0), HideFlag(0), NegateState(0),
      UpdateState(0), HideParamsState(0), WXYZState(0), PtSizeFlag(0), EditFlag(1), QuickApply(0), RelPtSize(1.0),
      Reserved2(0), Panel(nullptr), CmdText(Cmd != nullptr ? strdup(Cmd) : nullptr), Reserved3(0), ParamVals(),
      Reserved4(0), PendingTrigger(0), ResultName(nullptr),
      ArgObjs((IPObjectStruct **)std::calloc(5, sizeof(IPObjectStruct *))), NumArgObjs(0), MaxArgObjs(5), UndoFlag(0),
      MouseHandler(nullptr), KeyHandler(nullptr), GenericHandler(nullptr), KeepGenericHandler(0), LocalData(nullptr),
      LocalDataSet(0), ColourMode(0)
{
}

VrnMdlrFuncInfoClass::~VrnMdlrFuncInfoClass()
{
    // Events 6 and 8 end the function's session. Setting IntermediateRefresh to 1 lets InvokeFunc
    // pass event 2 calls again.
    if (CBFunc == 6 || CBFunc == 8) {
        VrnMdlrHostServices().PopEventHandlers(this);
        VrnMdlrClass::IntermediateRefresh = 1;
    }
    for (VrnMdlrParamValStruct *&Val : ParamVals) {
        VrnMdlrClass::FreeParamVal(Val);
        Val = nullptr;
    }
    // Only the first NumArgObjs slots are filled; MaxArgObjs is the array's capacity.
    for (int i = 0; i < NumArgObjs; i++)
        IPFreeObject(ArgObjs[i]);
    std::free(ArgObjs);
    std::free(CmdText);
    std::free(ResultName);
    delete LocalData;
}

void VrnMdlrFuncInfoClass::InitFlags(unsigned int Flags, VrnDspPanelMdlrFuncClass *Panel)
{
    /* Each pair: either bit makes the option present. Without a panel the */
    /* second bit turns it on; a panel keeps its boxes' settings in the    */
    /* states, so a present option stays as its box is.                    */
    auto State = [Flags, Panel](unsigned int Pair, unsigned int On, int Now) {
        // An absent option becomes 0 even if its box was on before.
        if ((Flags & Pair) == 0)
            return 0;
        if (Panel != nullptr)
            return Now == 2 ? 2 : 1;
        // With no panel, 0x2000 gives NegateState 2 (on), while 0x1000 alone gives 1 (present but
        // off).
        return (Flags & On) != 0 ? 2 : 1;
    };
    NegateState = State(0x3000, 0x2000, NegateState);
    UpdateState = State(0x30, 0x20, UpdateState);
    HideParamsState = State(0x3, 0x2, HideParamsState);
    WXYZState = State(0xC, 0x8, WXYZState);
    PtSizeFlag = (Flags & 0x100000) != 0;
}
