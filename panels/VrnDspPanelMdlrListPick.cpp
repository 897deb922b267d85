/* The list grid's picks in the views: the mouse handler it keeps on the   */
/* main window's stack while it lives, which writes the picked point or    */
/* object into the current row.                                            */
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelsHost.h"
#include "VrnMdlr.h"
#include "vorn/ip_types.h"
#include "vrndspbasicdefs.h"

namespace {

/* Left down 1, left up 2, other pointer events 64, and 128 and 4096.     */
constexpr int PickEventMask = 4291;
constexpr int PickLeftDown = 1, Ignored = 4096;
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
    if (VrnDspGlblPanelsHost == nullptr || !PicksInViews())
        return;
    unsigned int t = TypeWord();
    bool Points = t == VRN_MDLR_LIST_VECTORS || t == VRN_MDLR_LIST_CTLPTS;
    /* The rows' controllers are dragged as the view's own are, with or   */
    /* without modifiers; the handler passes on whatever is not theirs.   */
    int Modifiers = IsKeyFrameList() ? AnyModifiers : Points ? PointModifiers : ObjectModifiers;
    VrnDspGlblPanelsHost->PushMouseHandler(&VrnDspPanelMdlrListClass::OnViewMouse, PickEventMask, Modifiers, this);
}

void VrnDspPanelMdlrListClass::DropViewHandler()
{
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->RemoveMouseHandlersOf(this);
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
    if (Rec->EventType != PickLeftDown)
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
