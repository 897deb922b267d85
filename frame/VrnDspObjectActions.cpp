/* Handlers of the object commands and of the visibility of the auxiliary
 * geometry. An object command works on the highlighted node, else on the
 * selected nodes in their order. */
#include <algorithm>

#include "VrnDB.h"
#include "VrnDspFrame.h"
#include "VrnMdlr.h"

namespace {

/* Whether Node is still a node of one of the scenes (compared by address, */
/* never followed before it is found).                                     */
bool IsLiveNode(const VrnDBClass *DB, const VrnDspDbObjectClass *Node)
{
    for (VrnDspDbObjectSceneClass *Scene : DB->Scenes) {
        std::vector<VrnDspDbObjectClass *> All;
        Scene->CollectAll(All);
        if (std::find(All.begin(), All.end(), Node) != All.end())
            return true;
    }
    return false;
}

bool FolderVisible(const VrnDspDbObjectClass *Folder)
{
    return Folder != nullptr && Folder->CurrentProps.Visible.GetValue();
}

} // namespace

std::vector<VrnDspDbObjectClass *> VrnDspFrameClass::ObjectCommandTargets() const
{
    if (DB->Highlighted != nullptr)
        return {DB->Highlighted};
    std::vector<VrnDspDbObjectClass *> Nodes;
    for (const VrnDspSelectionRecordStruct *Rec : DB->ObjectPicks.Records) {
        VrnDspDbObjectClass *n = Rec->Node;
        if (n == nullptr || n == DB->Grid)
            continue;
        /* A picked part of a camera, light or axes stands for the whole.  */
        if (n->Root != nullptr && n->Root->ShowsRootName)
            n = n->Root;
        if (std::find(Nodes.begin(), Nodes.end(), n) == Nodes.end())
            Nodes.push_back(n);
    }
    return Nodes;
}

VrnDspDbObjectClass *VrnDspFrameClass::SingleCommandTarget(const char *Message) const
{
    std::vector<VrnDspDbObjectClass *> Nodes = ObjectCommandTargets();
    if (Nodes.size() == 1)
        return Nodes.front();
    TarvexLogErrPrintf("%s", Message);
    return nullptr;
}

void VrnDspFrameClass::ShowOrHideTargets(bool Show)
{
    std::vector<VrnDspDbObjectClass *> Nodes = ObjectCommandTargets();
    if (Nodes.empty())
        return;
    for (VrnDspDbObjectClass *n : Nodes) {
        n->SetVisible(Show ? 1 : 0, false);
        if (!Show)
            LastHiddenNode = n;
        /* A scene takes its axes and the grid with it; the grid shows its */
        /* first plane again, or none.                                      */
        bool Scene = n->Kind == VRN_DSP_KIND_SCENE;
        if (Scene)
            if (VrnDspDbObjectClass *Axes = DB->ActiveAxes())
                Axes->SetVisible(Show ? 1 : 0, false);
        if (Scene || n == DB->Grid) {
            if (Scene && DB->Grid != nullptr)
                DB->Grid->SetVisible(Show ? 1 : 0, false);
            DB->GridShadow.PlaneOn[0] = Show ? 1 : 0;
            DB->GridShadow.PlaneOn[1] = DB->GridShadow.PlaneOn[2] = 0;
            DB->RebuildGridGeometry();
        }
    }
    RefreshAll();
}

void VrnDspFrameClass::OnObjectShow()
{
    ShowOrHideTargets(true);
}

void VrnDspFrameClass::OnObjectHide()
{
    ShowOrHideTargets(false);
}

void VrnDspFrameClass::OnObjectUnhideLast()
{
    VrnDspDbObjectClass *n = LastHiddenNode;
    LastHiddenNode = nullptr;
    /* A node deleted since it was hidden is forgotten, not touched.       */
    if (n == nullptr || !IsLiveNode(DB, n))
        return;
    n->SetVisible(1, false);
    RefreshAll();
}

void VrnDspFrameClass::OnObjectPrintSummary()
{
    for (VrnDspDbObjectClass *n : ObjectCommandTargets())
        n->Print(0, false);
}

void VrnDspFrameClass::OnObjectPrintDetails()
{
    for (VrnDspDbObjectClass *n : ObjectCommandTargets())
        n->Print(0, true);
}

void VrnDspFrameClass::OnObjectEditGeom()
{
    VrnDspDbObjectClass *n = SingleCommandTarget("Please select single object to edit its geometry.\n");
    if (n == nullptr)
        return;
    n->SetVisible(1, false);
    VrnMdlrClass::EditObjectParams(n, 0, true, 1, nullptr);
}

void VrnDspFrameClass::OnExpandHierarchyUpToObject()
{
    if (VrnDspDbObjectClass *n = SingleCommandTarget("Please select single object to expand its hierarchy.\n"))
        ExpandTreeToObject(n);
}

void VrnDspFrameClass::OnObjectExpandHierarchy()
{
    for (VrnDspDbObjectClass *n : ObjectCommandTargets())
        SetObjTreeItemState(n, 6000, true);
}

void VrnDspFrameClass::OnObjectCollapseHierarchy()
{
    for (VrnDspDbObjectClass *n : ObjectCommandTargets())
        SetObjTreeItemState(n, 6000, false);
}

void VrnDspFrameClass::OnObjectAnimate()
{
    std::vector<VrnDspDbObjectClass *> Nodes = ObjectCommandTargets();
    if (Nodes.empty())
        return;
    /* Several objects play together over the times of their animations.  */
    InitAnimTimesFromObject(Nodes.size() == 1 ? Nodes.front() : DB->SetSelectionFolder(Nodes));
}

void VrnDspFrameClass::OnObjectRenderOp()
{
    std::vector<VrnDspDbObjectClass *> Nodes = ObjectCommandTargets();
    if (Nodes.size() == 1)
        DB->OpenPanel(Nodes.front(), 220);
    else if (Nodes.size() > 1)
        OpenObjRenderOptionsPanel(Nodes, nullptr);
}

namespace {

/* A node under interactive transformation is switched off, any other on  */
/* in 3D or 2D; without a highlighted or selected node the nodes already   */
/* under transformation are switched.                                      */
void ToggleTransform(VrnDspFrameClass *Frame, std::vector<VrnDspDbObjectClass *> Nodes, bool Is3D)
{
    VrnDBClass *DB = Frame->SceneDB();
    if (Nodes.empty())
        Nodes = DB->TransformSelection;
    for (VrnDspDbObjectClass *n : Nodes) {
        if (n->Kind == VRN_DSP_KIND_TRANS_CTRLR)
            continue;
        bool On =
            std::find(DB->TransformSelection.begin(), DB->TransformSelection.end(), n) != DB->TransformSelection.end();
        DB->CheckTransformable(n, !On, Is3D);
    }
    Frame->RefreshAll();
}

} // namespace

void VrnDspFrameClass::OnObjectTglTransform2d()
{
    ToggleTransform(this, ObjectCommandTargets(), false);
}

void VrnDspFrameClass::OnObjectTglTransform3d()
{
    ToggleTransform(this, ObjectCommandTargets(), true);
}

bool VrnDspFrameClass::ToggleFolderVisibility(VrnDspDbObjectClass *Folder)
{
    bool Show = !FolderVisible(Folder);
    Folder->SetVisible(Show ? 1 : 0, false);
    return Show;
}

void VrnDspFrameClass::OnSetLightsVisibility()
{
    if (DB->ActiveScene != nullptr && DB->ActiveScene->Lights != nullptr) {
        ToggleFolderVisibility(DB->ActiveScene->Lights);
        RefreshAll();
    }
}

void VrnDspFrameClass::OnSetCamerasVisibility()
{
    if (DB->ActiveScene != nullptr && DB->ActiveScene->Cameras != nullptr) {
        ToggleFolderVisibility(DB->ActiveScene->Cameras);
        RefreshAll();
    }
}

void VrnDspFrameClass::OnSetAuxGeomVisibility()
{
    VrnDspDbObjectSceneClass *Scene = DB->ActiveScene;
    if (Scene == nullptr)
        return;
    bool Show = !FolderVisible(Scene->Cameras);
    for (VrnDspDbObjectClass *n : {static_cast<VrnDspDbObjectClass *>(Scene->Lights),
                                   static_cast<VrnDspDbObjectClass *>(Scene->Cameras), DB->Grid, DB->ActiveAxes()})
        if (n != nullptr)
            n->SetVisible(Show ? 1 : 0, false);
    /* The flags first: the grid is rebuilt from them.                      */
    DB->GridShadow.PlaneOn[0] = Show ? 1 : 0;
    DB->GridShadow.PlaneOn[1] = DB->GridShadow.PlaneOn[2] = 0;
    DB->RebuildGridGeometry();
    RefreshAll();
}
