/* The active scene as the views' scene source. */
#include "VrnDspSceneSource.h"

#include <algorithm>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspFrame.h"

// Answers the views from the database as it stands at each call: the class keeps only the database
// pointer, so a change of active scene shows at the next gather. The gather methods append to the
// caller's list and leave its earlier entries alone. Geometry and extras belong together: a node
// in TempObjects displaces its namesake from the geometry and is itself delivered with the extras.
void VrnDspDBSceneSourceClass::GatherGeometry(std::vector<VrnDspDbObjectClass *> &Out)
{
    if (DB == nullptr || DB->ActiveScene == nullptr || DB->ActiveScene->GeomRoot == nullptr)
        return;
    // Entries from this index on are this call's own. With three nodes already in Out, First is 3
    // and the search for namesakes cannot erase those three.
    size_t First = Out.size();
    /* The axes come through GetAxes, once, whichever scene is active.      */
    VrnDspDbObjectClass *Root = DB->ActiveScene->GeomRoot;
    for (int i = 0; i < Root->NumChildren(); i++)
        if (Root->Child(i)->Kind != VRN_DSP_KIND_AXES)
            Out.push_back(Root->Child(i));
    /* A preview stands in for the first scene object of its name.         */
    for (VrnDspDbObjectClass *Temp : DB->TempObjects) {
        // A preview without a name displaces nothing. One named "box" removes "Box" but leaves a
        // second "BOX" further on in place.
        const char *Name = Temp->GetName(false);
        auto Same =
            std::find_if(Out.begin() + static_cast<std::ptrdiff_t>(First), Out.end(), [Name](VrnDspDbObjectClass *n) {
                return Name != nullptr && strcasecmp(n->GetName(false), Name) == 0;
            });
        if (Same != Out.end())
            Out.erase(Same);
    }
}

static void AppendChildren(VrnDspDbObjectClass *Folder, std::vector<VrnDspDbObjectClass *> &Out)
{
    if (Folder == nullptr)
        return;
    for (int i = 0; i < Folder->NumChildren(); i++)
        Out.push_back(Folder->Child(i));
}

void VrnDspDBSceneSourceClass::GatherLights(std::vector<VrnDspDbObjectClass *> &Out)
{
    if (DB != nullptr && DB->ActiveScene != nullptr)
        AppendChildren(DB->ActiveScene->Lights, Out);
}

void VrnDspDBSceneSourceClass::GatherExtras(std::vector<VrnDspDbObjectClass *> &Out)
{
    if (DB == nullptr)
        return;
    if (DB->ActiveScene != nullptr)
        AppendChildren(DB->ActiveScene->Cameras, Out);
    Out.insert(Out.end(), DB->TempObjects.begin(), DB->TempObjects.end());
    Out.insert(Out.end(), DB->ListControllers.begin(), DB->ListControllers.end());
}

bool VrnDspDBSceneSourceClass::GetAxes(VrnDspDbObjectClass *&Axes)
{
    Axes = nullptr;
    if (DB == nullptr)
        return false;
    // The scenes are scanned in order and the first axes node is kept. A true result with null
    // Axes means that the database was searched and holds none.
    for (VrnDspDbObjectSceneClass *S : DB->Scenes)
        for (int i = 0; i < S->GeomRoot->NumChildren() && Axes == nullptr; i++)
            if (S->GeomRoot->Child(i)->Kind == VRN_DSP_KIND_AXES)
                Axes = S->GeomRoot->Child(i);
    return true;
}

VrnDspGridShadowPropsStruct *VrnDspDBSceneSourceClass::GridShadowProps()
{
    return DB != nullptr ? &DB->GridShadow : nullptr;
}

bool VrnDspDBSceneSourceClass::SceneBox(double Min[3], double Max[3])
{
    if (DB == nullptr || DB->ActiveScene == nullptr)
        return false;
    // A scene whose box cannot be computed also gives false, and Min and Max are then left
    // unwritten.
    GMBBBoxStruct Box;
    if (!DB->ActiveScene->ComputeBBox(&Box, false))
        return false;
    for (int i = 0; i < 3; i++) {
        Min[i] = Box.Min[i];
        Max[i] = Box.Max[i];
    }
    return true;
}

const VrnDspSelectionListStruct *VrnDspDBSceneSourceClass::PickList()
{
    return DB != nullptr ? &DB->ObjectPicks : nullptr;
}

VrnDspDbObjectClass *VrnDspDBSceneSourceClass::TransformController()
{
    return DB != nullptr ? DB->TransformContext.Controller : nullptr;
}

bool VrnDspDBSceneSourceClass::TransformControllerShown()
{
    return DB->TransformControllerVisible;
}
