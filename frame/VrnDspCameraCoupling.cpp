/* The focused view and the camera node the views follow.                  */
#include <cmath>
#include <string>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDBDefaultScene.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspFrame.h"

VrnDspDbObjectCameraClass *VrnDspFrameClass::ViewCamera() const
{
    if (ViewCameraNode == nullptr || DB -> ActiveScene == nullptr || DB -> ActiveScene -> Cameras == nullptr)
        return nullptr;
    /* Only a camera still in the active scene counts; the pointer itself  */
    /* is compared, never followed, before it is found there.              */
    VrnDspDbObjectClass *Folder = DB -> ActiveScene -> Cameras;
    for (int i = 0; i < Folder -> NumChildren(); i++)
        if (Folder -> Child(i) == ViewCameraNode)
            return ViewCameraNode;
    return nullptr;
}

void VrnDspFrameClass::CoupleViewWithActiveCamera(const VrnPtType *EyeShift)
{
    VrnDspDbObjectCameraClass *Camera = ViewCamera();
    gr::OglWindow *View = FocusedWindow(true);
    if (Camera == nullptr || View == nullptr)
        return;
    /* The view gives placement and projection; the node keeps its own     */
    /* visibility and display sizes.                                        */
    VrnDspCameraPropsStruct FromView, Record = Camera -> Props;
    VrnDspGetViewCamera(View, &FromView);
    for (int i = 0; i < 3; i++) {
        Record.Eye[i] = FromView.Eye[i];
        Record.LookAt[i] = FromView.LookAt[i];
        Record.Up[i] = FromView.Up[i];
    }
    Record.FieldOfView = FromView.FieldOfView;
    Record.Perspective = FromView.Perspective;
    Record.Near = FromView.Near;
    Record.Far = FromView.Far;
    Camera -> SetProps(Record, false);
    if (EyeShift == nullptr)
        return;
    for (int i = 0; i < 3; i++)
        Record.Eye[i] += (*EyeShift)[i];
    UpdateCameraFromPanel(Record, Camera, false);
}

void VrnDspFrameClass::SetViewDirection(const VrnPtType *Dir, const VrnPtType *Up)
{
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr || Dir == nullptr || Up == nullptr)
        return;
    VrnDspCameraPropsStruct Record;
    VrnDspGetViewCamera(View, &Record);
    double d = 0;
    for (int i = 0; i < 3; i++)
        d += (Record.Eye[i] - Record.LookAt[i]) * (Record.Eye[i] - Record.LookAt[i]);
    d = std::sqrt(d);
    for (int i = 0; i < 3; i++) {
        Record.Eye[i] = Record.LookAt[i] + d * (*Dir)[i];
        Record.Up[i] = (*Up)[i];
    }
    VrnDspSetViewCamera(View, &Record);
    CoupleViewWithActiveCamera(Dir);
    RefreshAll();
}

void VrnDspFrameClass::UpdateCameraFromPanel(const VrnDspCameraPropsStruct &Record, VrnDspDbObjectCameraClass *Node,
                                             bool Commit)
{
    if (!DB -> SetCameraParams(Node, Record, 0, Commit))
        return;
    MarkPartsForRender(Node);
    ApplyToViewOfCamera(Node, Record);
    RefreshAll();
}

void VrnDspFrameClass::MarkPartsForRender(VrnDspDbObjectClass *Node)
{
    std::vector<VrnDspDbObjectClass *> Parts;
    Node -> CollectLeaves(Parts);
    for (VrnDspDbObjectClass *Part : Parts)
        Part -> CurrentProps.LstNeedsUpd.Value = true;
}

void VrnDspFrameClass::ApplyToViewOfCamera(VrnDspDbObjectCameraClass *Node, const VrnDspCameraPropsStruct &Record)
{
    if (Node == nullptr || Node != ViewCamera())
        return;
    if (gr::OglWindow *View = FocusedWindow(true)) {
        VrnDspSetViewCamera(View, &Record);
        if (Record.Perspective == 0 || Record.Perspective == 1)
            View -> WinProps.Persp.Value = Record.Perspective == 1;
    }
}

VrnDspDbObjectCameraClass *VrnDspFrameClass::NewCameraFromView()
{
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr || DB -> ActiveScene == nullptr || DB -> ActiveScene -> Cameras == nullptr)
        return nullptr;
    auto *Camera = new VrnDspDbObjectCameraClass(nullptr, false, true);
    VrnDspGetViewCamera(View, &Camera -> Props);
    Camera -> SavedCamProps = Camera -> Props;
    Camera -> UpdateViewMatrix();
    std::string Name = "CAMERA" + std::to_string(NewCameraNumber++);
    if (!VrnDspSceneAddNamedNode(DB -> ActiveScene -> Cameras, Camera, Name.c_str()))
        return nullptr;
    SetViewCamera(Camera);
    ApplyToViewOfCamera(Camera, Camera -> Props);
    RefreshAll();
    return Camera;
}
