/* Opening and closing the docked panels, and their slots.                 */
#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "VrnDB.h"
#include "VrnDspFrame.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspOglProps.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPanelPreciseTransform.h"

namespace {

// Cameras and lights are counted separately, so this allows five panels of each. An opening starts
// with at most four in the list, which keeps camera ids within 10500 to 10500 + 4 * 500 = 12500,
// below the 14000 where the light ids begin.
const int GlblMaxNodePanels = 5;
/* The secondary modelling-function panel's slot: a kind no panel has.     */
const VrnDspPanelType GlblSecondaryFuncSlot = static_cast<VrnDspPanelType>(3);

/* Single-instance kinds: the already-open message and the page title.    */
struct SingleKindStruct {
    VrnDspPanelType Type;
    const char *AlreadyOpen;
    // When set, the page comes to the front even if the caller passes Select as false, both on a
    // first opening and when the panel is already open.
    bool AlwaysSelect;
};

const SingleKindStruct GlblSingleKinds[] = {
    {VRN_DSP_PANEL_CONFIG, "Config panel already open.\n", false},
    {VRN_DSP_PANEL_AXES, "Axes panel already open.\n", false},
    {VRN_DSP_PANEL_MOUSE_SENSE, "Mouse sensitivity panel already open.\n", true},
    {VRN_DSP_PANEL_GRID_SHADOW, "Grid and Shadows panel already open.\n", true},
};

// Null means the kind has no entry in the table. OpenPanel then accepts the transform kind alone,
// which has its own message and page title.
const SingleKindStruct *FindSingleKind(VrnDspPanelType Type)
{
    for (const SingleKindStruct &K : GlblSingleKinds)
        if (K.Type == Type)
            return &K;
    return nullptr;
}

} /* namespace */

// Returns a reference, so callers both read and assign the slot through it. A kind asked for the
// first time gets an empty slot, which is why clearing a kind that was never opened needs no
// check.
VrnDspPanelClass *&VrnDspFrameClass::SlotOf(VrnDspPanelType Type)
{
    for (PanelSlotStruct &S : PanelSlots)
        if (S.Type == Type)
            return S.Panel;
    PanelSlots.push_back({Type, nullptr});
    return PanelSlots.back().Panel;
}

// The reading counterpart of SlotOf: it adds no slot, and null stands both for a kind without a
// slot and for one whose slot is empty.
VrnDspPanelClass *VrnDspFrameClass::PanelOfType(VrnDspPanelType Type) const
{
    for (const PanelSlotStruct &S : PanelSlots)
        if (S.Type == Type)
            return S.Panel;
    return nullptr;
}

// Builds the panel but neither adds it to the notebook nor records it; both are left to the
// caller, which must handle null. A missing notebook and a kind without a factory are logged here,
// so callers return without a message of their own.
VrnDspPanelClass *VrnDspFrameClass::CreatePanel(VrnDspPanelType Type, int Id, VrnDspDbObjectClass *Object)
{
    wxAuiNotebook *Book = PanelNotebook();
    if (Book == nullptr) {
        TarvexLogErrPrintf("No notebook holds the scene tree: the panel cannot be opened.\n");
        return nullptr;
    }
    VrnDspPanelFactoryType Factory = VrnDspGetPanelFactory(Type);
    if (Factory == nullptr) {
        TarvexLogErrPrintf("Panels of kind %d are not available.\n", static_cast<int>(Type));
        return nullptr;
    }
    return Factory(Book, Id, Object);
}

// Returns 0 on every path, refusals included. A caller that must know whether a panel came up
// looks at the slot afterwards, as OpenTransformPanel does. Title reaches only the camera and
// light pages.
int VrnDspFrameClass::OpenPanel(const char *Title, VrnDspPanelType Type, VrnDspDbObjectClass *Object, int TransformFlag,
                                int TransformArg, bool Select)
{
    (void)TransformFlag;
    (void)TransformArg;
    if (Type == VRN_DSP_PANEL_CAMERA || Type == VRN_DSP_PANEL_LIGHT) {
        OpenNodePanel(Title, Type, Object, Select);
        return 0;
    }
    const SingleKindStruct *Kind = FindSingleKind(Type);
    if (Kind == nullptr && Type != VRN_DSP_PANEL_TRANSFORM) {
        TarvexLogErrPrintf("Illegal panel type.\n");
        return 0;
    }
    VrnDspPanelClass *&Slot = SlotOf(Type);
    if (Slot != nullptr) {
        if (Type == VRN_DSP_PANEL_TRANSFORM) {
            TarvexLogWarnPrintf("Transform panel already open.\n");
            return 0;
        }
        // Kind cannot be null here: the check above let only table kinds and the transform kind
        // through, and the transform kind has just returned. Control then goes on to the selection
        // below, so asking again for an open panel can still bring its page forward.
        TarvexLogWarnPrintf("%s", Kind->AlreadyOpen);
    } else {
        VrnDspPanelClass *Panel = CreatePanel(Type, wxID_ANY, Object);
        // Leaving before the settings are saved and the slot is filled keeps a failed opening
        // without trace, and the kind can be tried again.
        if (Panel == nullptr)
            return 0;
        /* The settings edited are saved now, for the cancel path.          */
        if (Type == VRN_DSP_PANEL_CONFIG)
            SavedConfigRec = ConfigRec;
        else if (Type == VRN_DSP_PANEL_AXES)
            SavedAxesRec = AxesRec;
        else if (Type == VRN_DSP_PANEL_MOUSE_SENSE)
            SavedMouseSenseRec = MouseSenseRec;
        else if (Type == VRN_DSP_PANEL_GRID_SHADOW)
            DB->SavedGridShadow = DB->GridShadow;
        bool Selected = Select || (Kind != nullptr && Kind->AlwaysSelect);
        wxString PageTitle = Type == VRN_DSP_PANEL_TRANSFORM ? (KeyFrameEdit ? "AnTr" : "Trfm") : "";
        PanelNotebook()->AddPage(Panel, PageTitle, Selected);
        Panel->Layout();
        Slot = Panel;
    }
    if (Select || (Kind != nullptr && Kind->AlwaysSelect))
        SelectPanelPage(Slot, nullptr);
    return 0;
}

// Wraps OpenPanel for the transform kind, because the key frame flag must be set before the panel
// is built and the animation mode after it. The early return comes before the flag is touched, so
// a refused call does not alter the mode of the panel already open.
void VrnDspFrameClass::OpenTransformPanel(int Mode, bool KeyFrames, VrnDspDbObjectClass *Object, bool Select)
{
    if (PanelOfType(VRN_DSP_PANEL_TRANSFORM) != nullptr) {
        TarvexLogWarnPrintf("Transform panel already open.\n");
        return;
    }
    /* The panel reads the flag while it is built.                          */
    KeyFrameEdit = KeyFrames;
    OpenPanel(nullptr, VRN_DSP_PANEL_TRANSFORM, Object, 0, 0, Select);
    auto *Panel = dynamic_cast<VrnDspPanelPreciseTransformClass *>(PanelOfType(VRN_DSP_PANEL_TRANSFORM));
    // Mode 2 turns the animation mode off and any other value turns it on. If no panel came up at
    // all, the flag set above is taken back.
    if (Panel != nullptr)
        Panel->SetAnimationMode(Mode != 2);
    else if (PanelOfType(VRN_DSP_PANEL_TRANSFORM) == nullptr)
        KeyFrameEdit = false;
}

// Cameras and lights may have several panels open, so they are kept in lists of panel and node
// pairs instead of the slots. True means a panel was opened or an existing one selected; false
// means the limit was reached or the panel could not be built.
bool VrnDspFrameClass::OpenNodePanel(const char *Title, VrnDspPanelType Type, VrnDspDbObjectClass *Object, bool Select)
{
    bool Camera = Type == VRN_DSP_PANEL_CAMERA;
    std::vector<NodePanelStruct> &List = Camera ? CameraPanels : LightPanels;
    for (NodePanelStruct &E : List)
        if (E.Node == Object && Select) {
            SelectPanelPage(E.Panel, nullptr);
            return true;
        }
    if (static_cast<int>(List.size()) >= GlblMaxNodePanels) {
        TarvexLogErrPrintf(Camera ? "No more camera panels can be opened.\n"
                                  : "No more light source panels can be opened.\n");
        return false;
    }
    /* Ids follow the number of panels open at the time.                   */
    int Id = (Camera ? 10500 : 14000) + 500 * static_cast<int>(List.size());
    // The properties are saved before the panel exists, so the copy holds the values from before
    // any edit made in it. ClosePanel puts this copy back when Keep is false. The class of the
    // object decides what is saved, not Type.
    if (auto *Cam = dynamic_cast<VrnDspDbObjectCameraClass *>(Object)) {
        Cam->SavedCamProps = Cam->Props;
        Cam->UpdateViewMatrix();
    } else if (auto *Light = dynamic_cast<VrnDspDbObjectLightClass *>(Object)) {
        Light->SavedLightProps = Light->Props;
        Light->UpdateMatrix();
    }
    VrnDspPanelClass *Panel = CreatePanel(Type, Id, Object);
    if (Panel == nullptr)
        return false;
    List.push_back({Panel, Object});
    PanelNotebook()->AddPage(Panel, Title != nullptr ? Title : Camera ? "Camera" : "Light", Select);
    Panel->Layout();
    return true;
}

// Keep tells whether the edits stay. When it is false, the settings kinds, cameras and lights go
// back to the copies taken at opening; the remaining kinds have nothing to restore and ignore it.
void VrnDspFrameClass::ClosePanel(VrnDspPanelClass *Panel, VrnDspPanelType Type, bool Keep, VrnDspDbObjectClass *Object)
{
    // The page goes first. If that fails, slots, lists and settings are left as they were, so the
    // panel still counts as open. From here on Panel is only compared by address and not used as a
    // window.
    if (!RemovePanelPage(Panel, nullptr)) {
        TarvexLogErrPrintf("Cannot close panel.\n");
        return;
    }
    auto Drop = [Panel](std::vector<NodePanelStruct> &List) {
        List.erase(
            std::remove_if(List.begin(), List.end(), [Panel](const NodePanelStruct &E) { return E.Panel == Panel; }),
            List.end());
    };
    switch (Type) {
    case VRN_DSP_PANEL_CONFIG:
    case VRN_DSP_PANEL_AXES:
    case VRN_DSP_PANEL_MOUSE_SENSE:
    case VRN_DSP_PANEL_GRID_SHADOW:
        SlotOf(Type) = nullptr;
        if (Keep)
            break;
        // Restoring the record is not enough for the axes and the grid: their settings must also
        // be applied again before the refresh, or the views would show the cancelled values.
        if (Type == VRN_DSP_PANEL_CONFIG)
            ConfigRec = SavedConfigRec;
        else if (Type == VRN_DSP_PANEL_AXES) {
            AxesRec = SavedAxesRec;
            ApplyAxesSettings();
        } else if (Type == VRN_DSP_PANEL_GRID_SHADOW) {
            DB->GridShadow = DB->SavedGridShadow;
            ApplyGridSettings();
        } else
            MouseSenseRec = SavedMouseSenseRec;
        /* The mouse record changes nothing on screen.                  */
        if (Type != VRN_DSP_PANEL_MOUSE_SENSE)
            RefreshAll();
        break;
    case VRN_DSP_PANEL_MDLR_FUNC: {
        VrnDspPanelClass *&Current = SlotOf(VRN_DSP_PANEL_MDLR_FUNC);
        VrnDspPanelClass *&Secondary = SlotOf(GlblSecondaryFuncSlot);
        // Closing the current panel moves the secondary one up. With A current and B secondary,
        // closing A leaves B current and the secondary slot empty, while closing B leaves A in
        // place. A panel in neither slot changes nothing.
        if (Panel == Secondary)
            Secondary = nullptr;
        else if (Panel == Current) {
            Current = Secondary;
            Secondary = nullptr;
        }
        break;
    }
    case VRN_DSP_PANEL_CAMERA:
        Drop(CameraPanels);
        if (auto *Cam = dynamic_cast<VrnDspDbObjectCameraClass *>(Object)) {
            if (Keep)
                Cam->CommitParams();
            else {
                Cam->Props = Cam->SavedCamProps;
                // Visible is kept twice, as a number in Props and as a flag in CurrentProps, so
                // the flag is derived again from the restored number: 0 gives false, anything else
                // true.
                Cam->CurrentProps.Visible.Value = Cam->Props.Visible != 0;
                Cam->UpdateViewMatrix();
                /* The views that follow this camera go back with it.  */
                ApplyToViewOfCamera(Cam, Cam->Props);
            }
        }
        RefreshAll();
        break;
    case VRN_DSP_PANEL_LIGHT:
        Drop(LightPanels);
        if (auto *Light = dynamic_cast<VrnDspDbObjectLightClass *>(Object)) {
            if (Keep)
                Light->CommitParams();
            else {
                Light->Props = Light->SavedLightProps;
                Light->CurrentProps.Visible.Value = Light->Props.Visible != 0;
                Light->UpdateMatrix();
            }
            // Done for kept and cancelled edits alike, since either may change how the parts are
            // lit.
            MarkPartsForRender(Light);
        }
        RefreshAll();
        break;
    case VRN_DSP_PANEL_ANIMATION:
    case VRN_DSP_PANEL_DEPENDENCY: SlotOf(Type) = nullptr; break;
    case VRN_DSP_PANEL_TRANSFORM:
        SlotOf(Type) = nullptr;
        KeyFrameEdit = false;
        RefreshAll();
        break;
    default: TarvexLogErrPrintf("Illegal panel type ignored.\n"); break;
    }
}

// Clears the frame's references to a window, whichever role it had, so that none is left dangling.
// It closes no page and restores no settings; that is ClosePanel's work.
void VrnDspFrameClass::ForgetPanel(wxWindow *Window)
{
    if (Window == DependencyPanel)
        DependencyPanel = nullptr;
    if (Window == HierarchyWindow) {
        // The nodes are released while the pointer is still set, as the call goes through it.
        HierarchyWindow->ReleaseNodes();
        HierarchyWindow = nullptr;
    }
    for (PanelSlotStruct &S : PanelSlots)
        if (S.Panel == Window)
            S.Panel = nullptr;
    ObjPanels.erase(std::remove(ObjPanels.begin(), ObjPanels.end(), Window), ObjPanels.end());
    if (Window == DefObjPanel)
        DefObjPanel = nullptr;
    if (Window == WinPanel) {
        WinPanel = nullptr;
        WinPanelView = nullptr;
        SavedWinProps.reset();
    }
    for (std::vector<NodePanelStruct> *List : {&CameraPanels, &LightPanels})
        List->erase(std::remove_if(List->begin(), List->end(),
                                   [Window](const NodePanelStruct &E) { return E.Panel == Window; }),
                    List->end());
}

void VrnDspFrameClass::ClosePanelsOfNodes(const std::vector<VrnDspDbObjectClass *> &Nodes)
{
    // The first node is read further down, so an empty list has to stop here.
    if (Nodes.empty())
        return;
    const std::unordered_set<const VrnDspDbObjectClass *> Gone(Nodes.begin(), Nodes.end());
    // Panels are gathered first and closed in a second loop, so a close that shrinks the panel
    // lists cannot upset the walks over them.
    std::vector<std::pair<VrnDspPanelClass *, const VrnDspDbObjectClass *>> Closing;
    // A panel may show several objects. It drops those that are gone and is closed only when
    // ForgetObjects returns false.
    for (VrnDspPanelOpenGlObjClass *P : ObjPanels)
        if (!P->ForgetObjects(Gone))
            Closing.emplace_back(P, P->Objects().front());
    if (DefObjPanel != nullptr && !DefObjPanel->ForgetObjects(Gone))
        Closing.emplace_back(DefObjPanel, Nodes.front());
    for (const std::vector<NodePanelStruct> *List : {&CameraPanels, &LightPanels})
        for (const NodePanelStruct &E : *List)
            if (Gone.count(E.Node) != 0)
                Closing.emplace_back(E.Panel, E.Node);
    for (const auto &[Panel, Node] : Closing) {
        const char *Name = Node->GetName();
        TarvexLogInfoPrintf("The panel of \"%s\" is closed: the object left the scene.\n", Name != nullptr ? Name : "");
        if (!RemovePanelPage(Panel, nullptr))
            TarvexLogErrPrintf("Cannot close panel.\n");
    }
    ClosePanelsOfObject(Nodes.front());
}

// False only when the window is full screen and FSOpenPanels is 0; the full screen state is then
// left alone.
bool VrnDspFrameClass::LeaveFullScreenForPanel()
{
    if (!IsFullScreen())
        return true;
    if (ConfigRec.FSOpenPanels == 0)
        return false;
    OnViewWindowFullscreen();
    return true;
}
