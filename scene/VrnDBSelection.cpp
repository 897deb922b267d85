/* The pick over the scene, the hover highlight and the database's views of
 * its selection. */
#include <cmath>

#include "VrnDB.h"
#include "VrnDspSceneHost.h"

namespace {

/* Node and every node below it meet the pick test. */
void OfferTree(VrnDspDbObjectClass *Node, VrnDspSelectionRecordStruct *Rec)
{
    if (Node == nullptr)
        return;
    Node->PickTest(Rec);
    for (int i = 0; i < Node->NumChildren(); i++)
        OfferTree(Node->Child(i), Rec);
}

bool IsVisible(const VrnDspDbObjectClass *Node)
{
    return Node != nullptr && Node->CurrentProps.Visible.GetValue();
}

/* The visible members of a cameras or lights folder, each with its parts. */
void OfferVisibleChildren(VrnDspDbObjectClass *Folder, VrnDspSelectionRecordStruct *Rec)
{
    // Visible is tested only on the folder's direct children. Once one is shown, its whole subtree
    // is offered, whatever the flags of the nodes below it.
    if (Folder == nullptr)
        return;
    for (int i = 0; i < Folder->NumChildren(); i++)
        if (IsVisible(Folder->Child(i)))
            OfferTree(Folder->Child(i), Rec);
}

// Rounds v to the nearest multiple of Step, halves going away from zero: with Step 5, 7.4 gives
// trunc(1.98) = 1 and so 5, while -7.5 gives trunc(-2.0) = -2 and so -10. Step must not be zero.
double Snapped(double v, double Step)
{
    return Step * std::trunc(v / Step + (v > 0 ? 0.5 : -0.5));
}

} // namespace

void VrnDspDbObjectClass::SetHighlightState(int State)
{
    // A node that ignores highlighting also stops the walk, so the nodes below it keep their
    // state.
    if (CurrentProps.IgnrHglt.GetValue())
        return;
    HighlightState = State;
    for (int i = 0; i < NumChildren(); i++)
        Child(i)->SetHighlightState(State);
}

void VrnDBClass::SetHighlightedObject(VrnDspDbObjectClass *Node, int State)
{
    // The old highlight goes first, so passing null or a temporary node just leaves nothing
    // highlighted.
    if (Highlighted != nullptr) {
        Highlighted->SetHighlightState(0);
        Highlighted = nullptr;
    }
    if (Node == nullptr || IsTempObject(Node))
        return;
    // A part gives way to its root when the root shows its name. Highlighted then holds the root,
    // so the later reset starts from the same node.
    if (Node->Root != nullptr && Node->Root->ShowsRootName)
        Node = Node->Root;
    Highlighted = Node;
    Node->SetHighlightState(State);
}

void VrnDBClass::ClearHighlight()
{
    ObjectPicks.Clear();
    if (Highlighted != nullptr) {
        Highlighted->SetHighlightState(0);
        Highlighted = nullptr;
    }
}

void VrnDBClass::PickObjects(VrnDspSelectionRecordStruct *Rec)
{
    const VrnDspConfigPropsStruct *Cfg = VrnDspGetSceneHost()->ConfigProps();
    // Without a configuration the mask 0xC7FF has bit 0x800 clear, so temporary objects are not
    // offered.
    unsigned int Kinds = Cfg != nullptr ? Cfg->SlctObjKinds : 0xC7FF;
    if (Kinds & 0x8000)
        for (VrnDspDbObjectClass *Node : ListControllers)
            OfferTree(Node, Rec);
    if (Kinds & 0x800)
        for (VrnDspDbObjectClass *Node : TempObjects)
            OfferTree(Node, Rec);
    VrnDspDbObjectSceneClass *Scene = ActiveScene;
    if (Scene != nullptr) {
        if ((Kinds & 0x2) && Scene->GeomRoot != nullptr)
            OfferVisibleChildren(Scene->GeomRoot, Rec);
        if (Kinds & 0x10)
            OfferVisibleChildren(Scene->Lights, Rec);
        if (Kinds & 0x8)
            OfferVisibleChildren(Scene->Cameras, Rec);
    }
    if ((Kinds & 0x20) && IsVisible(ActiveAxes()))
        OfferTree(ActiveAxes(), Rec);
    if ((Kinds & 0x400) && !TransformSelection.empty() && TransformContext.Controller != nullptr)
        OfferTree(TransformContext.Controller, Rec);
    // The grid comes last and only while no node is recorded, so it cannot displace an earlier
    // hit.
    if ((Kinds & 0x80) && Rec->Node == nullptr && Grid != nullptr) {
        RebuildGridGeometry();
        OfferTree(Grid, Rec);
    }
    // Snapping does not depend on which node was picked. The step test keeps Snapped from dividing
    // by zero.
    if (GridShadow.SnapToGrid && GridShadow.TransStep > 0)
        for (double &v : Rec->WorldPoint)
            v = Snapped(v, GridShadow.TransStep);
}

const std::vector<VrnDspDbObjectClass *> &VrnDBClass::GetSelectedObjects()
{
    // The result is a member that the next call refills, so callers must not hold on to the
    // reference. Picks on several parts of one object can list its root more than once.
    SelectedObjects.clear();
    for (const VrnDspSelectionRecordStruct *Rec : ObjectPicks.Records) {
        RebuildGridGeometry();
        VrnDspDbObjectClass *Node = Rec->Node;
        if (Node == nullptr || Node->Kind == VRN_DSP_KIND_GRID)
            continue;
        SelectedObjects.push_back(Node->Root != nullptr && Node->Root->ShowsRootName ? Node->Root : Node);
    }
    return SelectedObjects;
}

VrnDspTransformContextStruct *VrnDBClass::GetTransformContext()
{
    // With an empty selection the context is returned with the targets it already had.
    if (!TransformSelection.empty())
        VrnDspDbObjTransCtrlrClass::SetTargets(&TransformContext, TransformSelection);
    return &TransformContext;
}

void VrnDBClass::ApplyControllerToSelection()
{
    if (!TransformSelection.empty() && TransformContext.Controller != nullptr &&
        TransformContext.Controller->Obj != nullptr)
        VrnDspDbObjTransCtrlrClass::ApplyToObjects(&TransformContext, TransformSelection);
}
