/* The list grid's picks in the views: the mouse handler it keeps on the   */
/* main window's stack while it lives, which writes the picked point or    */
/* object into the current row.                                            */
#include <algorithm>

#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspFrame.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnMdlr.h"
#include "vorn/ip_types.h"

namespace {

/* Left down 1, left up 2, other pointer events 64, and 128 and 4096.     */
constexpr int PickEventMask = 4291;
constexpr int LeftDown = 1, Ignored = 4096;
/* Point lists pick with Control held, object lists with Alt or Control.  */
constexpr int PointModifiers = 2, ObjectModifiers = 3, AnyModifiers = 15;

} // namespace

bool VrnDspPanelMdlrListClass::PicksInViews() const
{
    unsigned int t = TypeWord();
    return t != VRN_MDLR_LIST_NUMBERS && t != VRN_MDLR_TABLE;
}

void VrnDspPanelMdlrListClass::PushViewHandler()
{
    if (VrnDspGlblFrame == nullptr || !PicksInViews())
        return;
    unsigned int t = TypeWord();
    bool Points = t == VRN_MDLR_LIST_VECTORS || t == VRN_MDLR_LIST_CTLPTS;
    /* The rows' controllers are dragged as the view's own are, with or   */
    /* without modifiers; the handler passes on whatever is not theirs.   */
    int Modifiers = IsKeyFrameList() ? AnyModifiers : Points ? PointModifiers : ObjectModifiers;
    VrnDspGlblFrame->HandlerStacks().PushMouse(
        {&VrnDspPanelMdlrListClass::OnViewMouse, PickEventMask, Modifiers, this, nullptr});
}

void VrnDspPanelMdlrListClass::DropViewHandler()
{
    /* Its own entry, wherever it sits: grids need not go in the order     */
    /* they came.                                                            */
    if (VrnDspGlblFrame == nullptr)
        return;
    std::vector<VrnDspMouseHandlerStruct> &Mouse = VrnDspGlblFrame->HandlerStacks().Mouse;
    Mouse.erase(std::remove_if(Mouse.begin(), Mouse.end(),
                               [this](const VrnDspMouseHandlerStruct &E) { return E.Owner == this; }),
                Mouse.end());
}

bool VrnDspPanelMdlrListClass::AcceptsPick(const IPObjectStruct *Obj) const
{
    unsigned int t = TypeWord();
    if (t == VRN_MDLR_LIST_VECTORS || IsCtlPtKind())
        return true;
    return Obj != nullptr && (t & VRN_MDLR_OBJECT_BITS & VrnMdlrObjTypeBit(Obj->ObjType)) != 0;
}

int VrnDspPanelMdlrListClass::OnViewMouse(VrnMdlrMouseEventStruct *Rec)
{
    auto *Grid = static_cast<VrnDspPanelMdlrListClass *>(Rec->Owner);
    if (Grid == nullptr || Rec->EventType == Ignored)
        return 0;
    if (Grid->IsKeyFrameList())
        return Grid->OnRowControllerMouse(Rec);
    if (Rec->EventType != LeftDown)
        return 1;
    IPObjectStruct *Obj = Rec->Object;
    if (Obj != nullptr) {
        VrnDspDbObjectClass *Node = VrnDspNodeOfObject(Obj);
        if (Node == nullptr || Node->Parent == nullptr)
            return 0;
    }
    if (!Grid->AcceptsPick(Obj) || Rec->Point == nullptr)
        return 1;
    Grid->SetPointValues(Obj != nullptr && Obj->ObjName != nullptr ? Obj->ObjName : "NONE", Rec->Point,
                         Grid->CurrentRow, true);
    return 1;
}
