/* The plug-ins' views, cameras, lights, cursor and picking through the    */
/* focused view (else the first view) of the main window.                  */
#include "VrnDspFrameHostServices.h"

#include <algorithm>
#include <cmath>

#include <wx/cursor.h>
#include <wx/utils.h>

#include "GrMatrix.h"
#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDBDefaultScene.h"
#include "VrnDspBsLog.h"
#include "VrnDspCameraLightProps.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspDbObjectLight.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspFrame.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"
#include "vrndspbasicdefs.h"

namespace {

/* Normalises v in place; a zero vector stays, with the kernel's warning.  */
void Normalise(VrnVecType v)
{
    // The squares are summed and rooted by hand, so the test below works on the true length in the
    // vector's own units.
    const double Len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // The length is compared with a tiny bound and not with zero, because dividing by something
    // near 1e-30 would blow the components up. Callers get no failure flag and must accept a
    // vector that is still not of unit length.
    if (Len < 1e-30) {
        VornWarningMsg("Attempt to normalize a zero length vector\n");
        return;
    }
    for (int i = 0; i < 3; i++)
        v[i] /= Len;
}

/* Coordinates within 1e-5 of 0, 1 or -1 become exactly that.              */
void Snap(VrnVecType v)
{
    // The tolerance is absolute, so this only makes sense on a vector of about unit length. For
    // example, 0.000004 becomes 0 and 0.999999 becomes 1, while 0.9999 stays as it is.
    for (int i = 0; i < 3; i++)
        for (double Target : {0.0, 1.0, -1.0})
            if (std::fabs(v[i] - Target) < 1e-5)
                v[i] = Target;
}

/* The scene's next "<Prefix>%u" name for an unnamed node.                 */
std::string NextName(const char *Given, const char *Prefix, unsigned int &Counter)
{
    // A name that was given is used as it stands and leaves the counter alone. An empty string
    // counts as given, since only NULL asks for a generated name.
    if (Given != nullptr)
        return Given;
    // The counter is read first and then advanced: with the prefix CAMERA and a counter of 3 the
    // name is CAMERA3 and the next unnamed camera gets 4. The number is used up even if the folder
    // later refuses the node.
    return Prefix + std::to_string(Counter++);
}

/* Adds Node, its record already set, under Folder with its name; the     */
/* node's name, NULL when the folder refused it.                           */
const char *AddNamed(VrnDspDbObjectClass *Folder, VrnDspDbObjectClass *Node, const std::string &Name,
                     unsigned char Visible)
{
    // Visibility is applied only after the folder has accepted the node, so a refused node is left
    // before that step.
    if (!VrnDspSceneAddNamedNode(Folder, Node, Name.c_str()))
        return nullptr;
    Node->SetVisible(Visible, false);
    // The name is read back from the node. Returning the text of Name would hand out a dangling
    // pointer, because the callers pass a temporary string that dies with the call.
    return Node->GetName();
}

} // namespace

// Picks at a view position and fills the caller's record, which is also the return value and must
// not be NULL. The record is reset first, so without a view, on a miss, or when the picked node
// carries no object, the caller gets an empty record and not the values of an earlier pick.
// Callers tell a hit by Obj being set.
VrnMdlrPickResultStruct *VrnDspFrameHostServicesClass::GeometricObjectSelection(VrnMdlrPickResultStruct *Result,
                                                                                VrnMdlrFuncInfoClass *, double X,
                                                                                double Y, int)
{
    *Result = VrnMdlrPickResultStruct{};
    gr::OglWindow *View = Frame->FocusedWindow(true);
    if (View == nullptr)
        return Result;
    /* A plain pick: nothing is selected and no handler is called.        */
    gr::OglPickRequestStruct Request;
    // The cast drops the fraction, so 10.9 picks at pixel 10.
    Request.x = static_cast<int>(X);
    Request.y = static_cast<int>(Y);
    VrnDspSelectionRecordStruct Rec;
    View->Pick(&Rec, Request, nullptr);
    // A node can be hit without having an object of its own. It counts as a miss here, because
    // plug-ins work on objects and not on nodes.
    if (Rec.Node == nullptr || Rec.Node->Obj == nullptr)
        return Result;
    Result->Obj = Rec.Node->Obj;
    Result->Element = Rec.PolygonId;
    Result->Flag = Rec.IsPolyline;
    for (int i = 0; i < 3; i++) {
        Result->Position[i] = Rec.WorldPoint[i];
        // Parameter values are copied only if the pick record says it has them; otherwise zeros
        // are stored, so a zero here does not prove a hit at parameter zero.
        Result->Params[i] = VrnDspPickHasParams(&Rec) ? Rec.ParamValues[i] : 0.0;
    }
    return Result;
}

// Plug-ins name an object, the frame highlights a node, so the object is mapped first. An object
// that has no node is passed over silently.
void VrnDspFrameHostServicesClass::HighlightObject(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj, int ColourIndex)
{
    if (VrnDspDbObjectClass *Node = VrnDspNodeOfObject(Obj))
        Frame->HighlightObject(Node, ColourIndex);
}

// Takes screen coordinates, the same kind that GetCursorPosition returns, so a saved position can
// be put back. The pointer warp of wxWidgets wants client coordinates, hence the conversion.
void VrnDspFrameHostServicesClass::SetCursorPosition(VrnMdlrFuncInfoClass *, int X, int Y)
{
    const wxPoint At = Frame->ScreenToClient(wxPoint(X, Y));
    Frame->WarpPointer(At.x, At.y);
}

// Either pointer may be NULL when the caller needs just one coordinate.
void VrnDspFrameHostServicesClass::GetCursorPosition(VrnMdlrFuncInfoClass *, int *X, int *Y)
{
    const wxPoint At = wxGetMousePosition();
    if (X != nullptr)
        *X = At.x;
    if (Y != nullptr)
        *Y = At.y;
}

void VrnDspFrameHostServicesClass::SetCursorShape(VrnMdlrFuncInfoClass *, int Shape)
{
    // The plug-ins' shape number is the index into this table, so the order of the entries is part
    // of the interface: append new shapes and do not reorder.
    static const wxStockCursor Shapes[] = {wxCURSOR_ARROW,  wxCURSOR_BULLSEYE,    wxCURSOR_CROSS, wxCURSOR_HAND,
                                           wxCURSOR_PENCIL, wxCURSOR_RIGHT_ARROW, wxCURSOR_WATCH, wxCURSOR_WAIT};
    const int n = static_cast<int>(sizeof Shapes / sizeof Shapes[0]);
    // Numbers outside the table fall back to entry 0, the arrow. With the eight entries above, 3
    // gives the hand, while -1 and 8 both give the arrow.
    Frame->SetCursor(wxCursor(Shapes[Shape > 0 && Shape < n ? Shape : 0]));
}

// The untyped Window argument must be the mouse event record, from which the view is taken;
// passing a real window pointer would be misread. NULL, or an event without a view, does nothing.
void VrnDspFrameHostServicesClass::CaptureCursorFocus(VrnMdlrFuncInfoClass *, void *Window, bool Capture)
{
    auto *Event = static_cast<VrnMdlrMouseEventStruct *>(Window);
    gr::OglWindow *View = Event != nullptr ? Event->View : nullptr;
    if (View == nullptr)
        return;
    // The present state is checked both ways because wxWidgets stacks captures and complains about
    // a release without one. Repeated calls with the same flag therefore change nothing.
    if (Capture && !View->HasCapture())
        View->CaptureMouse();
    else if (!Capture && View->HasCapture())
        View->ReleaseMouse();
}

bool VrnDspFrameHostServicesClass::Obj2ScrnCoords(VrnMdlrFuncInfoClass *, const VrnRType *Pt, VrnRType *ScrnPt,
                                                  bool Normalised)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    return View != nullptr && View->WorldToScreen(Pt, ScrnPt, Normalised);
}

bool VrnDspFrameHostServicesClass::Scrn2ObjCoords(VrnMdlrFuncInfoClass *, const VrnRType *ScrnPt, VrnRType *Pt)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    return View != nullptr && View->ScreenToWorld(ScrnPt, Pt);
}

// Finds the world direction of the view's Z axis as a unit vector. It fails, leaving Vec
// untouched, when there is no view or its matrix cannot be inverted.
bool VrnDspFrameHostServicesClass::GetViewDir(VrnMdlrFuncInfoClass *, VrnRType *Vec)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    VrnMatType M, Inv;
    if (View == nullptr)
        return false;
    View->GetViewMat(M);
    if (!MatInverseMatrix(M, Inv))
        return false;
    static const VrnVecType Z = {0, 0, 1};
    // The view matrix leads from world to view, so its inverse brings the view's Z axis back into
    // the world.
    MatMultVecby4by4(Vec, Z, Inv);
    // The first pass removes the view's scale, so that the absolute tolerance of Snap applies.
    // Snapping can change the length slightly: (0.999999, 0.0014, 0) becomes (1, 0.0014, 0), a
    // little longer than 1, so a second pass follows.
    Normalise(Vec);
    Snap(Vec);
    Normalise(Vec);
    return true;
}

// Turns the view to look along Vec and installs the result through SetViewMat. The rotation is
// built from Vec alone, so an earlier roll about the viewing axis is not kept.
bool VrnDspFrameHostServicesClass::SetViewDir(VrnMdlrFuncInfoClass *FI, const VrnRType *Vec)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    if (View == nullptr)
        return false;
    /* The new view: the inverse of the turn of Z onto Vec, then the old   */
    /* uniform scale and translation.                                       */
    VrnMatType M, R, Inv, S, T, RS, New;
    View->GetViewMat(M);
    VrnVecType t;
    MatTranslateFactorMatrix(M, t);
    MatGenMatUnifScale(MatScaleFactorMatrix(M), S);
    MatGenMatTrans(t[0], t[1], t[2], T);
    // Both steps can fail, and they come before anything is stored, so a failure leaves the camera
    // as it was.
    if (!GMGenMatrixZ2Dir(Vec, R) || !MatInverseMatrix(R, Inv))
        return false;
    // The order of the products matters. The translation was read from the finished old matrix, so
    // it goes in last; put earlier, it would be scaled or turned a second time.
    MatMultTwo4by4(RS, Inv, S);
    MatMultTwo4by4(New, RS, T);
    return SetViewMat(FI, &New);
}

bool VrnDspFrameHostServicesClass::GetViewMat(VrnMdlrFuncInfoClass *, VrnMatType *Mat)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    if (View == nullptr || Mat == nullptr)
        return false;
    View->GetViewMat(*Mat);
    return true;
}

// The view keeps a camera and not a matrix, so the matrix is converted into the view's camera. One
// that cannot be converted gives false and no refresh. SetViewDir ends here as well.
bool VrnDspFrameHostServicesClass::SetViewMat(VrnMdlrFuncInfoClass *, const VrnMatType *Mat)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    if (View == nullptr || Mat == nullptr || !VrnDspCameraFromViewMatrix(*Mat, *View->Camera))
        return false;
    Frame->RefreshAll();
    return true;
}

bool VrnDspFrameHostServicesClass::GetProjMat(VrnMdlrFuncInfoClass *, VrnMatType *Mat)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    if (View == nullptr || Mat == nullptr)
        return false;
    // The projection is computed from the view at the time of the call and converted to the
    // kernel's matrix type, so the caller holds a snapshot that does not follow later changes.
    gr::MatrixToVornMat(*Mat, View->ComputeProjectionMatrix());
    return true;
}

bool VrnDspFrameHostServicesClass::SetProjMat(VrnMdlrFuncInfoClass *, const VrnMatType *)
{
    /* The projection follows the view's own properties: nothing is set.  */
    return Frame->FocusedWindow(true) != nullptr;
}

// Creates a camera node in the active scene; without a scene or its camera folder nothing is
// allocated. NULL Props gives a camera with default properties, and NULL Name a generated name.
const char *VrnDspFrameHostServicesClass::AddCamera(VrnMdlrFuncInfoClass *, const char *Name,
                                                    const VrnDspCameraPropsStruct *Props)
{
    VrnDspDbObjectSceneClass *Scene = VrnDspGetSceneDB()->ActiveScene;
    if (Scene == nullptr || Scene->Cameras == nullptr)
        return nullptr;
    auto *Camera = new VrnDspDbObjectCameraClass(nullptr, false, true);
    const VrnDspCameraPropsStruct Record = Props != nullptr ? *Props : VrnDspCameraPropsStruct();
    Camera->SetProps(Record, false);
    // The saved copy starts out equal to the live properties, so both describe the same camera
    // when the node enters the scene.
    Camera->SavedCamProps = Record;
    return AddNamed(Scene->Cameras, Camera, NextName(Name, "CAMERA", Scene->NextCameraNumber), Record.Visible);
}

const char *VrnDspFrameHostServicesClass::SetViewCamera(VrnMdlrFuncInfoClass *, const char *Name, int Steps)
{
    VrnDspDbObjectCameraClass *Camera = Frame->FindCameraByName(Name);
    if (Camera == nullptr)
        return nullptr;
    Frame->SwitchViewToCamera(Camera, Steps);
    return Camera->GetName();
}

// NULL as the name stands for the current view's camera and not for a scene camera. That case
// checks for a view itself, since the result of the helper is not looked at.
bool VrnDspFrameHostServicesClass::GetCameraProps(VrnMdlrFuncInfoClass *FI, const char *Name,
                                                  VrnDspCameraPropsStruct *Out)
{
    if (Out == nullptr)
        return false;
    if (Name == nullptr) {
        if (Frame->FocusedWindow(true) == nullptr)
            return false;
        GetCrntViewCameraProps(FI, Out);
        return true;
    }
    VrnDspDbObjectCameraClass *Camera = Frame->FindCameraByName(Name);
    if (Camera == nullptr)
        return false;
    *Out = Camera->Props;
    return true;
}

bool VrnDspFrameHostServicesClass::SetCrntViewCameraProps(VrnMdlrFuncInfoClass *, const VrnDspCameraPropsStruct *Props)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    if (View != nullptr && Props != nullptr) {
        VrnDspSetViewCamera(View, Props);
        // The clipping distances are also held in the window's own properties, so they are written
        // there besides the camera, before the refresh draws with them.
        View->WinProps.ClipPlnNear.Value = Props->NearClip;
        View->WinProps.ClipPlnFar.Value = Props->FarClip;
        Frame->RefreshAll();
    }
    return true;
}

const char *VrnDspFrameHostServicesClass::SetCameraProps(VrnMdlrFuncInfoClass *FI, const char *Name,
                                                         const VrnDspCameraPropsStruct *Props, int Steps)
{
    VrnDspDbObjectCameraClass *Camera = Frame->FindCameraByName(Name);
    if (Camera == nullptr || Props == nullptr)
        return nullptr;
    Camera->SetProps(*Props, true);
    // A negative Steps changes the camera's record only. Zero or more also switches the view to
    // that camera, with the count handed on to the frame.
    if (Steps < 0)
        return Camera->GetName();
    Frame->SwitchViewToCamera(Camera, Steps);
    return Camera->GetName();
}

// Works as AddCamera does, with the scene's light folder and a separate counter, so LIGHT and
// CAMERA numbers advance independently.
const char *VrnDspFrameHostServicesClass::AddLight(VrnMdlrFuncInfoClass *, const char *Name,
                                                   const VrnDspLightPropsStruct *Props)
{
    VrnDspDbObjectSceneClass *Scene = VrnDspGetSceneDB()->ActiveScene;
    if (Scene == nullptr || Scene->Lights == nullptr)
        return nullptr;
    auto *Light = new VrnDspDbObjectLightClass(nullptr, false, true);
    const VrnDspLightPropsStruct Record = Props != nullptr ? *Props : VrnDspLightPropsStruct(0);
    Light->SetProps(Record, false);
    Light->SavedLightProps = Record;
    return AddNamed(Scene->Lights, Light, NextName(Name, "LIGHT", Scene->NextLightNumber), Record.Visible);
}

bool VrnDspFrameHostServicesClass::GetLightProps(VrnMdlrFuncInfoClass *, const char *Name, VrnDspLightPropsStruct *Out)
{
    VrnDspDbObjectLightClass *Light = Frame->FindLightByName(Name);
    if (Light == nullptr || Out == nullptr)
        return false;
    *Out = Light->Props;
    return true;
}

// Changes the scene's light node in place; an unknown name or NULL Props gives false and alters
// nothing.
bool VrnDspFrameHostServicesClass::SetLightProps(VrnMdlrFuncInfoClass *, const char *Name,
                                                 const VrnDspLightPropsStruct *Props)
{
    VrnDspDbObjectLightClass *Light = Frame->FindLightByName(Name);
    if (Light == nullptr || Props == nullptr)
        return false;
    Light->SetProps(*Props, true);
    return true;
}

bool VrnDspFrameHostServicesClass::ActivateAnimation(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj)
{
    // An object without a node reaches the frame as NULL, just as a NULL Obj does.
    Frame->InitAnimTimesFromObject(Obj != nullptr ? VrnDspNodeOfObject(Obj) : nullptr);
    return true;
}

// Registers or removes an animation callback. Adding does not look for duplicates and removing
// erases the first match only, so a function added twice needs two removals; removing one that is
// not listed gives false.
bool VrnDspFrameHostServicesClass::SetAnimationUpdateFunc(VrnMdlrFuncInfoClass *, VrnMdlrAnimUpdateFuncType Func,
                                                          bool Add)
{
    if (Add) {
        AnimUpdateFuncs.push_back(Func);
        return true;
    }
    auto At = std::find(AnimUpdateFuncs.begin(), AnimUpdateFuncs.end(), Func);
    if (At == AnimUpdateFuncs.end())
        return false;
    AnimUpdateFuncs.erase(At);
    return true;
}
