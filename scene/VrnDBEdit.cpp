/* The scene editing commands: delete, rename, cut, copy and paste. */
#include "VrnDB.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "VrnDspBsLog.h"
#include "VrnDspDependencies.h"
#include "VrnDspSceneHost.h"
#include "VrnDspUniqueNames.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

void RemoveFrom(std::vector<VrnDspDbObjectClass *> &List, VrnDspDbObjectClass *Node)
{
    // Takes out every occurrence of the pointer; the node itself is not deleted.
    List.erase(std::remove(List.begin(), List.end(), Node), List.end());
}

// An empty folder and an empty list object still count as able to take children, so something can
// be pasted into them.
bool CanTakeChildren(const VrnDspDbObjectClass *Node)
{
    return Node->NumChildren() > 0 || Node->IsFolder || (Node->Obj != nullptr && IP_IS_OLST_OBJ(Node->Obj));
}

} // namespace

// The walk starts at Node itself, so a scene is its own scene. The result is null for a null node
// and for one whose parents do not lead up to a scene. The cast relies on the kind SCENE being
// carried by scene objects alone.
VrnDspDbObjectSceneClass *VrnDspFindSceneOfNode(VrnDspDbObjectClass *Node)
{
    for (; Node != nullptr; Node = Node->Parent)
        if (Node->Kind == VRN_DSP_KIND_SCENE)
            return static_cast<VrnDspDbObjectSceneClass *>(Node);
    return nullptr;
}

// Decides whether Node may be deleted, without changing anything, so Cut can ask for a whole
// selection before it touches the first node. Node must not be null. The fixed folders, the last
// camera, the last light, the last scene and the active scene are refused.
bool VrnDBClass::CheckDeleteRules(VrnDspDbObjectClass *Node)
{
    VrnDspDbObjectSceneClass *Scene = VrnDspFindSceneOfNode(Node);
    if (Scene == nullptr) {
        TarvexLogErrPrintf(Node->Kind == VRN_DSP_KIND_AXES   ? "Cannot delete the axes.\n"
                           : Node->Kind == VRN_DSP_KIND_GRID ? "Cannot delete the grid.\n"
                                                             : "Failed to identify the scene of the object to be "
                                                               "deleted. Aborted.\n");
        return false;
    }
    switch (Node->Kind) {
    case VRN_DSP_KIND_GEOMETRY:
        if (Node == Scene->GeomRoot) {
            TarvexLogErrPrintf("Cannot delete the geometry folder.\n");
            return false;
        }
        return true;
    case VRN_DSP_KIND_CAMERAS:
        if (Node == Scene->Cameras) {
            TarvexLogErrPrintf("Cannot delete the cameras' folder.\n");
            return false;
        }
        // A scene that is itself being deleted may lose its last camera, which is why its
        // DeletePending flag lifts the rule. The lights below follow the same rule.
        if (Scene->Cameras->NumChildren() == 1 && !Scene->DeletePending) {
            TarvexLogErrPrintf("Cannot Remove the last Camera.\n");
            return false;
        }
        return true;
    case VRN_DSP_KIND_LIGHTS:
        if (Node == Scene->Lights) {
            TarvexLogErrPrintf("Cannot delete the light Sources' folder.\n");
            return false;
        }
        if (Scene->Lights->NumChildren() == 1 && !Scene->DeletePending) {
            TarvexLogErrPrintf("Cannot delete the last light Source.\n");
            return false;
        }
        return true;
    case VRN_DSP_KIND_SCENE:
        if (Scenes.size() == 1) {
            TarvexLogErrPrintf("Cannot delete the last scene.\n");
            return false;
        }
        if (Node == ActiveScene) {
            TarvexLogErrPrintf("Cannot delete the active scene.\n");
            return false;
        }
        return true;
    // Axes and grid nodes that do lie inside a scene end up here and are refused without a
    // message.
    default: return false;
    }
}

// Takes Node out of everything that refers to it before it is destroyed or detached: clipboard,
// panels, picks, selection and dependencies. With Destroy false the detached node is returned and
// belongs to the caller. Null means that the node was refused or destroyed.
VrnDspDbObjectClass *VrnDBClass::DeleteObject(VrnDspDbObjectClass *Node, bool Redraw, bool Echo, bool Destroy)
{
    if (Node == nullptr || !CheckDeleteRules(Node))
        return nullptr;
    Highlighted = nullptr;
    // The clipboard owns its nodes and deletes them when it is refilled, so a node deleted here
    // must not stay listed there.
    RemoveFrom(Clipboard, Node);
    Node->DeletePending = 1;
    /* No panel may keep a node that leaves the scene.                      */
    std::vector<VrnDspDbObjectClass *> All;
    Node->CollectAll(All);
    VrnDspGetSceneHost()->ClosePanelsOfNodes(All);
    // A scene is handled apart and its result is always null. The picks, the input window and the
    // Scenes list are dealt with first, while the scene and its name still exist.
    if (Node->Kind == VRN_DSP_KIND_SCENE) {
        auto *Scene = static_cast<VrnDspDbObjectSceneClass *>(Node);
        SubElementPicks.RemoveSubElementTree(Scene);
        ObjectPicks.RemoveObjectTree(Scene);
        VrnDspGetSceneHost()->CloseInputWindow(Scene->SceneName.c_str());
        Scenes.erase(std::remove(Scenes.begin(), Scenes.end(), Scene), Scenes.end());
        delete Scene;
        if (ActiveScene == Scene) {
            ActiveScene = Scenes.empty() ? nullptr : Scenes.front();
            if (ActiveScene != nullptr)
                VrnDspGetSceneHost()->SetActiveScene(ActiveScene);
        }
        return nullptr;
    }
    /* Its leaves leave the transformation selection and the dependency records. */
    for (VrnDspDbObjectClass *n : All)
        if (n->SelectionState != 0)
            SetObjectSelectState(n, 0);
    if (Node->Kind == VRN_DSP_KIND_GEOMETRY)
        for (VrnDspDbObjectClass *n : All)
            if (n->Obj != nullptr && n->NumChildren() == 0)
                n->RemoveFromDependencies();
    SubElementPicks.RemoveSubElementTree(Node);
    ObjectPicks.RemoveObjectTree(Node);
    const VrnDspConfigPropsStruct *Cfg = VrnDspGetSceneHost()->ConfigProps();
    // Echoed while the node still exists, since its name is needed; the configuration must also
    // ask for it.
    if (Echo && Node->Kind == VRN_DSP_KIND_GEOMETRY && Node->Obj != nullptr && Cfg != nullptr &&
        Cfg->DelObjFromScript != 0)
        VrnDspGetSceneHost()->EchoDeleteToScript(Node->GetName());
    VrnDspDbObjectClass *Result = nullptr;
    if (Destroy)
        delete Node;
    else {
        // The mark is cleared again because a detached node lives on, in the clipboard for Cut.
        Node->Unlink();
        Node->DeletePending = 0;
        Result = Node;
    }
    if (Redraw)
        VrnDspRefreshSceneIfLive();
    return Result;
}

bool VrnDBClass::RenameObject(const char *NewName, VrnDspDbObjectClass *Node)
{
    if (Node == nullptr || NewName == nullptr)
        return false;
    if (Node->Kind == VRN_DSP_KIND_SCENE) {
        auto *Scene = static_cast<VrnDspDbObjectSceneClass *>(Node);
        VrnDspDbObjectSceneClass *Other = FindSceneByName(NewName);
        // Giving a scene its own name again is accepted; a name held by another scene is refused,
        // as scenes are looked up by name.
        if (Scene->SceneName != NewName && Other != nullptr && Other != Scene) {
            std::string Text = std::string("Scene named \"") + NewName + "\" already exists.";
            VrnDspGetSceneHost()->StatusPrint(Text.c_str(), 0);
            return false;
        }
        std::string OldName = Scene->SceneName;
        VrnDspGetSceneHost()->RenameSceneInputWindow(OldName.c_str(), NewName);
        Scene->SceneName = NewName;
        return true;
    }
    if (Node->Obj == nullptr)
        return false;
    // Characters are replaced one for one, so "My part.1" becomes "My_part_1". The length does not
    // change, and only an empty NewName can give an empty result.
    std::string Clean = NewName;
    for (char &c : Clean)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '#' && c != '_' && c != '-')
            c = '_';
    if (Clean.empty()) {
        VrnDspGetSceneHost()->StatusPrint("Rename: cannot rename object to an empty name.", 0);
        return false;
    }
    if (FindObjectByName(Clean.c_str(), false, false, false) != nullptr &&
        !VrnDspGetSceneHost()->Confirm({"An object by this name already exists.",
                                        "If you select to continue ambiguity might",
                                        "result in the processing of these objects"}))
        return false;
    // Both old names are copied before SetObjectName changes them: the full one finds the
    // references, the shown one goes to the script.
    std::string OldName = Node->GetName(true), OldShown = Node->GetName();
    Node->SetObjectName(Clean.c_str());
    // The id is taken from the text of the new name, so a rename can change it.
    Node->UniqueId = VrnDspParseUniqueId(Node->GetName(true));
    VrnDspRenameObjectReferences(Node, OldName.c_str(), Node->GetName(true));
    /* The script names objects as they are shown. */
    VrnDspGetSceneHost()->EchoRenameToScript(OldShown.c_str(), Node->GetName());
    return true;
}

// The clipboard owns clones, so later edits of the originals do not reach it. Each clone is cut
// off from its parent and root and loses its ids, so that it does not pass for the node it came
// from.
void VrnDBClass::CopyToClipboard(const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    for (auto *C : Clipboard)
        delete C;
    Clipboard.clear();
    for (auto *N : Nodes) {
        VrnDspDbObjectClass *Copy = N->Clone();
        Copy->Parent = nullptr;
        Copy->SetRootInSubtree(nullptr);
        Copy->ClearUniqueIds();
        Clipboard.push_back(Copy);
    }
}

bool VrnDBClass::Cut(const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    // All nodes are checked before the clipboard is emptied, so a refused selection loses neither
    // scene nodes nor the old clipboard. DeleteObject checks again as the counts shrink: of two
    // cameras cut together, the second is refused once it is the last, and stays in the scene.
    for (auto *N : Nodes)
        if (!CheckDeleteRules(N))
            return false;
    for (auto *C : Clipboard)
        delete C;
    Clipboard.clear();
    for (auto *N : Nodes)
        if (VrnDspDbObjectClass *Detached = DeleteObject(N, false, true, false))
            Clipboard.push_back(Detached);
    return true;
}

bool VrnDBClass::Paste(VrnDspDbObjectClass *Target)
{
    if (Target == nullptr || !CanTakeChildren(Target)) {
        TarvexLogErrPrintf("Paste: Cannot paste an object to a leaf object.\n");
        return false;
    }
    for (auto *C : Clipboard) {
        if (C->Obj == nullptr)
            continue;
        // Pasting a clone leaves the clipboard entry in place, so the same contents can be pasted
        // again.
        VrnDspDbObjectClass *Copy = C->Clone();
        // The copied dependency records describe the original's relations, so the copy must not
        // carry them into the scene.
        AttrIDFreeObjectAttribute(Copy->Obj, VRN_DSP_ATTR_DEPENDENTS);
        AttrIDFreeObjectAttribute(Copy->Obj, VRN_DSP_ATTR_DPND_OTHER);
        /* AddChild also appends the object to a list target's kernel list. */
        Target->AddChild(Copy, false);
        VrnDspGetSceneHost()->EchoPasteToScript(C, Copy);
    }
    return true;
}
