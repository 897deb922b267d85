/* The transformation controllers the rows of a key-frame list carry: Shift */
/* and a click on a row puts one on that key frame's pose (or takes it     */
/* away). Its handles are dragged in the views like the selection's own,   */
/* but they move the pose alone, which lies outside the selection; the     */
/* release re-reads the row's key frame from the pose.                     */
#include <algorithm>
#include <set>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspDbObject.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspSceneHost.h"
#include "VrnDspTransCtrlr.h"
#include "VrnMdlr.h"
#include "vorn/attribut.h"

/* The record both the pose and the controller's own object carry as       */
/* attribute 128. The controller is shown in the scene's list of list     */
/* controllers while the record lives; the record owns it.                */
struct VrnDspListRowCtrlrStruct {
    VrnDspPanelMdlrListClass *Grid;
    VrnDspDbObjectClass *Node;
    VrnDspDbObjTransCtrlrClass *Ctrlr;
    /* Its own handle, axes and running totals: the selection's stay.    */
    VrnDspTransformContextStruct Ctx;
};

namespace {

constexpr int LeftDown = 1, LeftUp = 2;

/* The records alive: an attribute copied with its object names no record. */
std::set<VrnDspListRowCtrlrStruct *> &LiveRecords()
{
    static std::set<VrnDspListRowCtrlrStruct *> Live;
    return Live;
}

VrnDspListRowCtrlrStruct *RecordOf(const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return nullptr;
    auto *R = static_cast<VrnDspListRowCtrlrStruct *>(AttrIDGetObjectPtrAttrib(PObj, VRN_DSP_ATTR_EDIT_RECORD));
    if (R == nullptr || LiveRecords().count(R) == 0 || (R->Node->Obj != PObj && R->Ctrlr->Obj != PObj))
        return nullptr;
    return R;
}

void RedrawViews()
{
    if (VrnDspSceneHostClass *Host = VrnDspGetSceneHost(); Host != nullptr && Host->MainWindowExists())
        Host->RedrawAllViews();
}

/* The drag step of the view's last motion, applied to the record's pose */
/* and controller about the controller's centre (or the origin set).     */
void DragStep(VrnDspListRowCtrlrStruct *R, gr::OglWindow *View, int Code)
{
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (View == nullptr || DB == nullptr || R->Ctx.Mode == 0)
        return;
    VrnMatType V;
    View->GetViewMat(V);
    int NumAxes = 0;
    double Angle = 0, v[3] = {0, 0, 0};
    if (!VrnDspDbObjTransCtrlrClass::ComputeDrag(
            V, &NumAxes, &Angle, View->LastX - View->OldX, View->OldY - View->LastY,
            std::max(View->ClientWidth, View->ClientHeight) / 2.0, View->GetMouseSensitivity(),
            View->Camera->GetScreenScale(), v, &R->Ctx))
        return;
    std::string Text =
        VrnDspDbObjTransCtrlrClass::FormatStatusText(R->Ctx.Mode, &R->Ctx, Code, NumAxes, v, &Angle, DB->GridShadow);
    if (!Text.empty())
        VrnDspGetSceneHost()->StatusPrint(Text.c_str(), 0);
    const double *c = R->Ctx.OriginSet ? R->Ctx.Origin : R->Ctx.Centre;
    R->Node->ApplyTransform(R->Ctx.Mode, v, c, Angle);
    R->Ctrlr->ApplyTransform(R->Ctx.Mode, v, c, Angle);
    RedrawViews();
}

} // namespace

bool VrnDspPanelMdlrListClass::HasRowController(int Row) const
{
    VrnDspDbObjectClass *Node = GetRowObject(Row);
    return Node != nullptr && RecordOf(Node->Obj) != nullptr;
}

void VrnDspPanelMdlrListClass::ToggleRowController(int Row)
{
    VrnDspDbObjectClass *Node = GetRowObject(Row);
    VrnDBClass *DB = VrnDspGetSceneDB();
    if (Node == nullptr || Node->Obj == nullptr || DB == nullptr)
        return;
    if (!FreeRowController(Node->Obj)) {
        auto *R = new VrnDspListRowCtrlrStruct{this, Node, nullptr, {}};
        /* A 3D controller in the pose's own frame; the pose itself is not */
        /* put under the scene's transformation.                            */
        int State = Node->SelectionState;
        Node->SelectionState = 3;
        VrnDspDbObjTransCtrlrClass::SetTargets(&R->Ctx, {Node});
        Node->SelectionState = State;
        R->Ctrlr = R->Ctx.Controller;
        AttrIDSetObjectPtrAttrib(Node->Obj, VRN_DSP_ATTR_EDIT_RECORD, R);
        AttrIDSetObjectPtrAttrib(R->Ctrlr->Obj, VRN_DSP_ATTR_EDIT_RECORD, R);
        LiveRecords().insert(R);
        DB->ListControllers.push_back(R->Ctrlr);
    }
    ValidateAll(false);
    ForceRefresh();
    RedrawViews();
}

void VrnDspPanelMdlrListClass::RetargetRowController(int Row)
{
    VrnDspDbObjectClass *Node = GetRowObject(Row);
    VrnDspListRowCtrlrStruct *R = Node != nullptr ? RecordOf(Node->Obj) : nullptr;
    if (R == nullptr)
        return;
    R->Ctrlr->RecomputeFrame({Node});
    VrnDspDbObjTransCtrlrClass::SetTargets(&R->Ctx, {Node});
}

bool VrnDspPanelMdlrListClass::FreeRowController(IPObjectStruct *PObj)
{
    VrnDspListRowCtrlrStruct *R = RecordOf(PObj);
    if (R == nullptr)
        return false;
    FreeRecord(R);
    return true;
}

void VrnDspPanelMdlrListClass::FreeRowControllers()
{
    /* The rows' poses may be gone with their key frames already; those   */
    /* took their records along.                                           */
    std::vector<VrnDspListRowCtrlrStruct *> Own;
    for (VrnDspListRowCtrlrStruct *R : LiveRecords())
        if (R->Grid == this)
            Own.push_back(R);
    for (VrnDspListRowCtrlrStruct *R : Own)
        FreeRecord(R);
}

void VrnDspPanelMdlrListClass::FreeRecord(VrnDspListRowCtrlrStruct *R)
{
    LiveRecords().erase(R);
    if (R->Grid->Dragging == R)
        R->Grid->Dragging = nullptr;
    if (R->Node->Obj != nullptr)
        AttrIDFreeObjectAttribute(R->Node->Obj, VRN_DSP_ATTR_EDIT_RECORD);
    if (VrnDBClass *DB = VrnDspGetSceneDB()) {
        std::vector<VrnDspDbObjectClass *> &Shown = DB->ListControllers;
        Shown.erase(std::remove(Shown.begin(), Shown.end(), R->Ctrlr), Shown.end());
    }
    delete R->Ctrlr;
    delete R;
    RedrawViews();
}

int VrnDspPanelMdlrListClass::OnRowControllerMouse(VrnMdlrMouseEventStruct *Rec)
{
    if (VrnDspListRowCtrlrStruct *R = Dragging) {
        DragStep(R, Rec->View, Rec->EventType);
        if (Rec->EventType == LeftUp) {
            Dragging = nullptr;
            R->Ctx.Mode = 0;
            VrnDspDbObjTransCtrlrClass::SetTargets(&R->Ctx, {R->Node});
            for (int r = 0; r < GetNumberRows(); r++)
                if (GetRowObject(r) == R->Node) {
                    Report(r, VRN_DSP_LIST_ALT_CLICK);
                    Update();
                }
        }
        return 1;
    }
    if (Rec->EventType != LeftDown || Rec->Object == nullptr)
        return 0;
    /* A handle is a part of its controller's object.                      */
    VrnDspDbObjectClass *Part = VrnDspNodeOfObject(Rec->Object);
    VrnDspDbObjectClass *Owner = Part != nullptr ? Part->Parent : nullptr;
    VrnDspListRowCtrlrStruct *R =
        Owner != nullptr && Owner->Kind == VRN_DSP_KIND_TRANS_CTRLR ? RecordOf(Owner->Obj) : nullptr;
    if (R == nullptr || R->Grid != this || !R->Ctrlr->DispatchDrag(Rec->Object, Rec->Modifiers, &R->Ctx))
        return 0;
    /* The press starts the totals afresh; the drag's motions move.        */
    double None[3] = {0, 0, 0}, Angle = 0;
    VrnDspDbObjTransCtrlrClass::FormatStatusText(R->Ctx.Mode, &R->Ctx, LeftDown, 0, None, &Angle,
                                                 VrnDspGetSceneDB()->GridShadow);
    Dragging = R;
    return 1;
}
