/*
 * Passes what the OpenGL views report or ask for on to the main window through the single Frame
 * pointer. Most methods are one call with the same arguments; a few adapt on the way, by spreading
 * a request over separate arguments, turning a stack size into a count or a level into a colour.
 * Nothing is cached here, so an answer reflects the frame's state at the moment of the call.
 */
#include "VrnDspViewServices.h"

#include "GrOglWindow.h"
#include "VrnDspFrame.h"
#include "VrnDspHierarchyWindow.h"

void VrnDspFrameViewServicesClass::FocusView(gr::OglWindow *View, bool Entering)
{
    // Only entering takes the focus from the tree; the view's id goes to the frame whichever way
    // Entering stands.
    if (Entering)
        Frame->DropTreeFocus();
    Frame->SetFocusWindow(View->GetId());
}

void VrnDspFrameViewServicesClass::ShowInteractionMode(bool Shift, bool Control, bool Alt, bool Tab, int ButtonCode)
{
    Frame->ShowInteractionMode(Shift, Control, Alt, Tab, ButtonCode);
}

void VrnDspFrameViewServicesClass::ShowPickStatus(VrnDspDbObjectClass *Node)
{
    Frame->ShowPickStatus(Node);
}

void VrnDspFrameViewServicesClass::ShowCursorPosition(const VrnDspSelectionRecordStruct *Rec)
{
    Frame->ShowCursorPosition(Rec);
}

void VrnDspFrameViewServicesClass::SelectObjectAtPick(VrnDspSelectionRecordStruct *Rec, const VrnMatType M,
                                                      const gr::OglPickRequestStruct &Request, bool *Consumed,
                                                      gr::OglWindow *View, double x, double y)
{
    // The request is spread over single arguments, so a field added to it reaches the frame only
    // if it is added here too.
    Frame->SelectObjectAtPick(Rec, M, Request.Modifiers, Request.SelectObjects, Request.SelectPolygons, Request.Toggle,
                              Request.ButtonCode, Consumed, View, x, y);
}

int VrnDspFrameViewServicesClass::NumMouseHandlers()
{
    return static_cast<int>(Frame->HandlerStacks().Mouse.size());
}

int VrnDspFrameViewServicesClass::NumKeyHandlers()
{
    return static_cast<int>(Frame->HandlerStacks().Keys.size());
}

bool VrnDspFrameViewServicesClass::DispatchKeyEvent(int KeyCode, int Char, int Modifiers)
{
    return Frame->DispatchKeyEvent(KeyCode, Char, Modifiers);
}

void VrnDspFrameViewServicesClass::DoAction(int ActionId)
{
    // The frame wants a place for a type; what it leaves there is dropped, so the view learns
    // nothing back.
    int Type = 0;
    Frame->DoAction(ActionId, &Type, nullptr);
}

void VrnDspFrameViewServicesClass::FocusNextWindow()
{
    Frame->FocusNextWindow();
}

void VrnDspFrameViewServicesClass::NavigationDone()
{
    // The coupling comes first so that the refresh draws the views with it already done.
    Frame->CoupleViewWithActiveCamera(nullptr);
    Frame->RefreshAll();
}

void VrnDspFrameViewServicesClass::ApplyCameraToAllWindows(const VrnDspCameraPropsStruct *Camera)
{
    Frame->ApplyCameraToAllWindows(Camera);
}

void VrnDspFrameViewServicesClass::RefreshAll()
{
    Frame->RefreshAll();
}

bool VrnDspFrameViewServicesClass::AltSensitivityMode()
{
    return Frame->MouseSenseProps()->SensitivityMode != 0;
}

void VrnDspFrameViewServicesClass::ToggleAltSensitivityMode()
{
    Frame->ToggleAltSensitivityMode();
}

VrnDspMouseGestureStruct &VrnDspFrameViewServicesClass::MouseGesture()
{
    // A reference, not a copy: what a view writes here changes the record the frame handed out.
    return Frame->GetMouseGesture();
}

void VrnDspFrameViewServicesClass::ColourTreeItem(VrnDspDbObjectClass *Node, int Level)
{
    // Level 0 stays white (255, 255, 255); for another level, negative ones included, the
    // highlight lookup is given the array to fill.
    unsigned char Rgb[3] = {255, 255, 255};
    if (Level != 0)
        VrnDspHighlightColour(Level, Rgb);
    Frame->UpdateTreeItem(Node, Rgb[0], Rgb[1], Rgb[2]);
}

void VrnDspFrameViewServicesClass::OpenWindowOptions(gr::OglWindow *)
{
    // The view passed in is ignored: the frame opens the panel of its active window, whichever
    // view asked.
    Frame->OpenActiveOglWinPanel();
}

void VrnDspFrameViewServicesClass::DispatchGenericEvent(VrnMdlrGenericEventStruct *Rec)
{
    Frame->DispatchGenericEvent(Rec);
}

const wxImage *VrnDspFrameViewServicesClass::ModeCursorImage(int Index)
{
    return Frame->GetModeCursorImage(Index);
}
