/* The focused view and the camera node the views follow.                  */
#include <cmath>
#include <cstring>
#include <strings.h>
#include <string>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDBDefaultScene.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspDbObjectLight.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspFrame.h"

VrnDspDbObjectCameraClass *VrnDspFrameClass::ViewCamera() const
{
    if (ViewCameraNode == nullptr || DB->ActiveScene == nullptr || DB->ActiveScene->Cameras == nullptr)
        return nullptr;
    /* Only a camera still in the active scene counts; the pointer itself  */
    /* is compared, never followed, before it is found there.              */
    VrnDspDbObjectClass *Folder = DB->ActiveScene->Cameras;
    for (int i = 0; i < Folder->NumChildren(); i++)
        if (Folder->Child(i) == ViewCameraNode)
            return ViewCameraNode;
    // A camera that has left the active scene counts as none, and the callers then treat the view
    // as following no camera.
    return nullptr;
}

// Copies the focused view into the camera it follows. With EyeShift the eye is then moved by that
// vector and the result goes back to the view through UpdateCameraFromPanel; without it the view
// stays as it is.
void VrnDspFrameClass::CoupleViewWithActiveCamera(const VrnPtType *EyeShift)
{
    VrnDspDbObjectCameraClass *Camera = ViewCamera();
    gr::OglWindow *View = FocusedWindow(true);
    if (Camera == nullptr || View == nullptr)
        return;
    /* The view gives placement and projection; the node keeps its own     */
    /* visibility and display sizes.                                        */
    VrnDspCameraPropsStruct FromView, Record = Camera->Props;
    VrnDspGetViewCamera(View, &FromView);
    for (int i = 0; i < 3; i++) {
        Record.EyePos[i] = FromView.EyePos[i];
        Record.LookAtPos[i] = FromView.LookAtPos[i];
        Record.UpVec[i] = FromView.UpVec[i];
    }
    Record.FieldOfView = FromView.FieldOfView;
    Record.Perspective = FromView.Perspective;
    Record.NearClip = FromView.NearClip;
    Record.FarClip = FromView.FarClip;
    Camera->SetProps(Record, false);
    if (EyeShift == nullptr)
        return;
    for (int i = 0; i < 3; i++)
        Record.EyePos[i] += (*EyeShift)[i];
    UpdateCameraFromPanel(Record, Camera, false);
}

void VrnDspFrameClass::SetViewDirection(const VrnPtType *Dir, const VrnPtType *Up)
{
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr || Dir == nullptr || Up == nullptr)
        return;
    VrnDspCameraPropsStruct Record;
    VrnDspGetViewCamera(View, &Record);
    // The eye is put at its old distance from the look-at point. With the eye at (3, 4, 0) and the
    // look-at point at the origin, d is 5, and a Dir of (0, 0, 1) gives an eye of (0, 0, 5). Dir
    // has to be of unit length for this, as it is not normalized here.
    double d = 0;
    for (int i = 0; i < 3; i++)
        d += (Record.EyePos[i] - Record.LookAtPos[i]) * (Record.EyePos[i] - Record.LookAtPos[i]);
    d = std::sqrt(d);
    for (int i = 0; i < 3; i++) {
        Record.EyePos[i] = Record.LookAtPos[i] + d * (*Dir)[i];
        Record.UpVec[i] = (*Up)[i];
    }
    VrnDspSetViewCamera(View, &Record);
    CoupleViewWithActiveCamera(Dir);
    RefreshAll();
}

void VrnDspFrameClass::UpdateCameraFromPanel(const VrnDspCameraPropsStruct &Record, VrnDspDbObjectCameraClass *Node,
                                             bool ProjectionChanged)
{
    // When the database does not take the record, nothing is marked, applied or redrawn.
    if (!DB->SetCameraParams(Node, Record, 0, false))
        return;
    MarkPartsForRender(Node);
    ApplyToViewOfCamera(Node, Record);
    if (ProjectionChanged)
        UpdateObjectPanels(Node);
    RefreshAll();
}

// Flags the display lists of all leaves under Node as out of date; it does not redraw, so the
// caller has to refresh.
void VrnDspFrameClass::MarkPartsForRender(VrnDspDbObjectClass *Node)
{
    std::vector<VrnDspDbObjectClass *> Parts;
    Node->CollectLeaves(Parts);
    for (VrnDspDbObjectClass *Part : Parts)
        Part->CurrentProps.LstNeedsUpd.Value = true;
}

void VrnDspFrameClass::ApplyToViewOfCamera(VrnDspDbObjectCameraClass *Node, const VrnDspCameraPropsStruct &Record)
{
    // The null test is needed on its own: with no camera followed ViewCamera() returns null too,
    // and a null Node would compare equal.
    if (Node == nullptr || Node != ViewCamera())
        return;
    if (gr::OglWindow *View = FocusedWindow(true)) {
        VrnDspSetViewCamera(View, &Record);
        // Only 0 and 1 set the view's perspective switch; another value leaves it as it was.
        if (Record.Perspective == 0 || Record.Perspective == 1)
            View->WinProps.Persp.Value = Record.Perspective == 1;
    }
}

VrnDspDbObjectCameraClass *VrnDspFrameClass::NewCameraFromView()
{
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr || DB->ActiveScene == nullptr || DB->ActiveScene->Cameras == nullptr)
        return nullptr;
    auto *Camera = new VrnDspDbObjectCameraClass(nullptr, false, true);
    // The new node takes its values from the view before it joins the scene.
    StoreCurrentView(Camera);
    Camera->SavedCamProps = Camera->Props;
    // The number is used up even if adding the node fails: with the counter at 3 the name is
    // "CAMERA3" and the next try gets "CAMERA4".
    std::string Name = "CAMERA" + std::to_string(NewCameraNumber++);
    if (!VrnDspSceneAddNamedNode(DB->ActiveScene->Cameras, Camera, Name.c_str()))
        return nullptr;
    // StoreCurrentView has named this camera already, but ViewCamera() accepts only nodes found in
    // the Cameras folder. The call to ApplyToViewOfCamera therefore has to come after the node was
    // added.
    SetViewCamera(Camera);
    ApplyToViewOfCamera(Camera, Camera->Props);
    RefreshAll();
    return Camera;
}

void VrnDspFrameClass::StoreCurrentView(VrnDspDbObjectClass *Node)
{
    auto *Camera = dynamic_cast<VrnDspDbObjectCameraClass *>(Node);
    // The class alone is not enough: a camera object of another kind is refused as well. A null
    // Node fails the cast and is not followed.
    if (Camera == nullptr || Node->Kind != VRN_DSP_KIND_CAMERAS) {
        TarvexLogPutStr("Camera: trying to store view to a non camera object.\n", VRN_DSP_LOG_ERR);
        return;
    }
    if (gr::OglWindow *View = FocusedWindow(true)) {
        VrnDspCameraPropsStruct Record;
        VrnDspGetViewCamera(View, &Record);
        // Visibility is the node's own state, so it replaces what came with the view's record.
        Record.Visible = VrnDspInvisibleNow(Camera) ? 0 : 1;
        Camera->SetProps(Record, true);
    }
    SetViewCamera(Camera);
    RefreshAll();
}

namespace {

/* The first child of Folder whose name starts with Name, ignoring case.   */
VrnDspDbObjectClass *FirstByPrefix(VrnDspDbObjectClass *Folder, const char *Name)
{
    if (Folder == nullptr || Name == nullptr)
        return nullptr;
    // Only the length of Name is compared: "cam" finds "CAMERA1", and "CAMERA1" finds "CAMERA10"
    // if that comes first in the folder. An empty Name matches the first child that has a name.
    const std::size_t n = std::strlen(Name);
    for (int i = 0; i < Folder->NumChildren(); i++) {
        const char *Given = Folder->Child(i)->GetName();
        if (Given != nullptr && strncasecmp(Given, Name, n) == 0)
            return Folder->Child(i);
    }
    return nullptr;
}

} // namespace

VrnDspDbObjectCameraClass *VrnDspFrameClass::FindCameraByName(const char *Name)
{
    if (Name == nullptr || DB->ActiveScene == nullptr)
        return nullptr;
    VrnDspDbObjectCameraClass *Found = nullptr;
    // These two names step through the cameras and also make the one found the view camera. The
    // look-ups further down only return a node and change nothing.
    if (strcasecmp(Name, "_Prev_Camera_") == 0 || strcasecmp(Name, "_Next_Camera_") == 0) {
        Found = strcasecmp(Name, "_Prev_Camera_") == 0 ? PrevCamera() : NextCamera();
        if (Found != nullptr)
            SetViewCamera(Found);
        return Found;
    }
    if (strcasecmp(Name, "_Last_Camera_") == 0)
        return ViewCamera();
    return dynamic_cast<VrnDspDbObjectCameraClass *>(FirstByPrefix(DB->ActiveScene->Cameras, Name));
}

VrnDspDbObjectLightClass *VrnDspFrameClass::FindLightByName(const char *Name) const
{
    if (DB->ActiveScene == nullptr)
        return nullptr;
    // A null Name or a missing Lights folder is caught by FirstByPrefix, and the cast turns a node
    // that is not a light into null.
    return dynamic_cast<VrnDspDbObjectLightClass *>(FirstByPrefix(DB->ActiveScene->Lights, Name));
}
