/* The views' set-up as the GUI configuration and the scene files keep it: */
/* camera records and property images in hex, the property texts with    */
/* their animations, the toolbar positions, and the configuration save.   */
#include <cstdio>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspAnimPropsCodec.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameSceneHost.h"
#include "VrnDspHexCodec.h"
#include "VrnDspPropImages.h"
#include "VrnDspViewsSetup.h"
#include "vorn/ip_obj.h"

namespace {

// Copies n raw bytes of a record into hex text. The text mirrors the record's memory layout, so
// changing a structure's members or their order changes what its stored text means. The length is
// passed on as an int.
std::string HexOf(const void *Bytes, std::size_t n)
{
    char *Hex = VrnDspHexEncode(Bytes, static_cast<int>(n));
    std::string Text = Hex;
    // The encoder's array belongs to the caller; it is released once the string holds its own
    // copy.
    delete[] Hex;
    return Text;
}

/* A hex text decoded into a byte image of n bytes; false (logged by the  */
/* decoder) when it does not fit.                                          */
bool ImageOf(const std::string &Hex, const char *RecordName, std::size_t n, std::vector<unsigned char> &Image)
{
    // The buffer gets its full size before decoding, because the decoder writes through a bare
    // pointer and cannot grow it.
    Image.assign(n, 0);
    return VrnDspHexDecode(Hex.c_str(), RecordName, Image.data(), static_cast<int>(n));
}

} // namespace

// One text per view in window order. The position is the only link between a text and its view, so
// no view may be skipped here.
std::vector<std::string> VrnDspEncodeCameraSetup(VrnDspFrameClass &Frame)
{
    std::vector<std::string> List;
    for (int i = 0; i < Frame.NumOglWindows(); i++) {
        VrnDspCameraPropsStruct Camera;
        VrnDspGetViewCamera(Frame.OglWindow(i), &Camera);
        List.push_back(HexOf(&Camera, sizeof(Camera)));
    }
    return List;
}

// Texts and the returned list run in parallel: entry i of both belongs to view i, with a null kept
// in the list for a view that has no animations.
std::vector<IPObjectStruct *> VrnDspEncodeWindowsSetup(VrnDspFrameClass &Frame, std::vector<std::string> &Texts)
{
    std::vector<IPObjectStruct *> Anims;
    Texts.clear();
    for (int i = 0; i < Frame.NumOglWindows(); i++) {
        // The property table reads from the shared scratch record, not from the view, so the copy
        // must come before the encoding. Afterwards the scratch record still holds the last view's
        // properties.
        VrnDspScratchWinProps().CopyFrom(Frame.OglWindow(i)->WinProps);
        std::string Text;
        Anims.push_back(VrnDspAnimPropsToObject(VrnDspOglWinPropTable(), Text));
        Texts.push_back(Text);
    }
    return Anims;
}

// A toolbar pane named "File" in row 0 at position 2 gives "File 0 2 "; the next one is appended
// directly, as in "File 0 2 View 1 0 ".
std::string VrnDspToolBarsPositions(wxAuiManager &Manager)
{
    std::string Text;
    wxAuiPaneInfoArray &Panes = Manager.GetAllPanes();
    for (size_t i = 0; i < Panes.GetCount(); i++) {
        if (!Panes[i].IsToolbar())
            continue;
        char Numbers[64];
        // Two ints of at most 11 characters, three spaces and the end mark need 26 bytes, well
        // within the buffer.
        std::snprintf(Numbers, sizeof(Numbers), " %d %d ", Panes[i].dock_row, Panes[i].dock_pos);
        Text += Panes[i].name.utf8_str().data();
        Text += Numbers;
    }
    return Text;
}

// Collects the window's present state into the GUI settings, writes them and then empties the
// texts again. The size, the position, the views' set-up and the toolbar positions stay in the
// settings after the save.
void VrnDspFrameClass::OnSaveConfiguration()
{
    if (VrnDspGlblConfig == nullptr) {
        TarvexLogErrPrintf("Configuration: there is no configuration to save.\n");
        return;
    }
    VrnDspGuiCfgStruct &Gui = VrnDspGlblConfig->Settings.Gui;
    GetSize(&Gui.AppWidth, &Gui.AppHeight);
    GetPosition(&Gui.AppPositionX, &Gui.AppPositionY);
    Gui.OglSetup = OglWindowsSetup;
    Gui.WindowsManagerSetup = AuiManager.SavePerspective().utf8_str().data();
    Gui.OglManagerSetup = OglManager.SavePerspective().utf8_str().data();
    Gui.ToolBarsPositions = VrnDspToolBarsPositions(AuiManager);
    Gui.GridShadowPanel = HexOf(&DB->GridShadow, sizeof(DB->GridShadow));
    Gui.AxesPanel = HexOf(&AxesRec, sizeof(AxesRec));
    Gui.ConfigPanel = HexOf(&ConfigRec, sizeof(ConfigRec));
    Gui.MouseSensePanel = HexOf(&MouseSenseRec, sizeof(MouseSenseRec));
    Gui.OpenGLWinPanels.clear();
    for (gr::OglWindow *View : OglWindows) {
        // Animations are left out of the byte image; they travel only with the property texts that
        // VrnDspEncodeWindowsSetup makes.
        std::vector<unsigned char> Image =
            VrnDspWinPropsImage(*VrnDspOglWinPropsStruct::WithoutAnimations(View->WinProps));
        Gui.OpenGLWinPanels.push_back(HexOf(Image.data(), Image.size()));
    }
    Gui.CameraPropertiesOgl = VrnDspEncodeCameraSetup(*this);
    // Cleared first, so that without an active scene's properties an empty text is saved instead
    // of an older one.
    Gui.OpenGLObjDefValPanel.clear();
    if (const VrnDspOglObjPropsStruct *Defaults = DB->ActiveSceneProps()) {
        std::vector<unsigned char> Image = VrnDspObjPropsImage(*VrnDspOglObjPropsStruct::WithoutAnimations(*Defaults));
        Gui.OpenGLObjDefValPanel = HexOf(Image.data(), Image.size());
    }
    // Must run before the texts below are cleared, since it writes from these same settings.
    VrnDspGlblConfig->SaveGuiConfig();
    /* The texts served this save only.                                     */
    for (std::string *Text : {&Gui.WindowsManagerSetup, &Gui.OglManagerSetup, &Gui.GridShadowPanel, &Gui.AxesPanel,
                              &Gui.ConfigPanel, &Gui.MouseSensePanel, &Gui.OpenGLObjDefValPanel})
        Text->clear();
    Gui.OpenGLWinPanels.clear();
    Gui.CameraPropertiesOgl.clear();
}

void VrnDspFrameClass::RestoreCameraSetup()
{
    /* Without stored cameras the views keep the cameras they start with;  */
    /* following a scene camera from the start would tie every later view */
    /* change to that camera.                                               */
    for (int i = 0; i < NumOglWindows() && i < static_cast<int>(StoredCameras.size()); i++) {
        // Taken by reference because the text is used up here: it is emptied after the one
        // attempt, whether or not it decoded.
        std::string &Hex = StoredCameras[static_cast<std::size_t>(i)];
        if (Hex.empty())
            continue;
        VrnDspCameraPropsStruct Camera;
        bool Decoded = VrnDspHexDecode(Hex.c_str(), "Camera Properties", &Camera, sizeof(Camera));
        Hex.clear();
        // A text that does not fit leaves this view's camera alone, and the loop goes on with the
        // next view.
        if (!Decoded)
            continue;
        gr::OglWindow *View = OglWindows[static_cast<std::size_t>(i)];
        VrnDspSetViewCamera(View, &Camera);
        // The window's own properties repeat the clipping planes, so they are brought into line
        // with the restored camera.
        View->WinProps.ClipPlnNear.Value = Camera.NearClip;
        View->WinProps.ClipPlnFar.Value = Camera.FarClip;
        View->Refresh(false);
    }
    StoredCameras.clear();
}

// Applies the stored texts once and empties them, so a second call finds no object, window or
// camera text to apply. Views and texts are paired by index up to the shorter list: with four
// views and two texts, views 2 and 3 keep what they have.
void VrnDspFrameClass::RestoreViewsFromConfig()
{
    if (!StoredObjDefVal.empty() && DB->ActiveScene != nullptr) {
        std::vector<unsigned char> Image;
        if (ImageOf(StoredObjDefVal, "Open GL Object", VRN_DSP_OBJ_PROPS_IMAGE_SIZE, Image)) {
            // The same image goes to the scene and to its camera and light groups, each through
            // its own current properties.
            VrnDspDbObjectSceneClass *Scene = DB->ActiveScene;
            for (VrnDspDbObjectClass *Node :
                 {static_cast<VrnDspDbObjectClass *>(Scene), static_cast<VrnDspDbObjectClass *>(Scene->Cameras),
                  static_cast<VrnDspDbObjectClass *>(Scene->Lights)})
                VrnDspObjPropsFromImage(Image.data(), Image.size(), Node->CurrentProps);
        }
    }
    // Emptied even when there was no active scene, so the defaults are not held back for a later
    // one.
    StoredObjDefVal.clear();
    for (int i = 0; i < NumOglWindows() && i < static_cast<int>(StoredWinPanels.size()); i++) {
        std::vector<unsigned char> Image;
        const std::string &Hex = StoredWinPanels[static_cast<std::size_t>(i)];
        if (Hex.empty() || !ImageOf(Hex, "Open GL Windows", VRN_DSP_WIN_PROPS_IMAGE_SIZE, Image))
            continue;
        gr::OglWindow *View = OglWindows[static_cast<std::size_t>(i)];
        VrnDspWinPropsFromImage(Image.data(), Image.size(), View->WinProps);
        View->Refresh(false);
    }
    StoredWinPanels.clear();
    // Follows the window properties on purpose: the near and far planes of a stored camera then
    // replace those the property image has just set.
    RestoreCameraSetup();
    // Unlike the texts above, the two layouts are handed over without a test for an empty one.
    LoadWindowsManagerSetup(StoredWindowsManager.c_str());
    LoadOglManagerSetup(StoredOglManager.c_str());
    StoredWindowsManager.clear();
    StoredOglManager.clear();
}

void VrnDspFrameSceneHostClass::GatherWindowsSetup(VrnDspWindowsSetupStruct &Setup)
{
    Setup.LayoutCode = Frame->WindowsArrangement();
    // At least one camera record is kept: no views give one default record, three views give
    // three.
    Setup.Cameras.assign(static_cast<size_t>(Frame->NumOglWindows() > 0 ? Frame->NumOglWindows() : 1),
                         VrnDspCameraPropsStruct());
    for (int i = 0; i < Frame->NumOglWindows(); i++)
        VrnDspGetViewCamera(Frame->OglWindow(i), &Setup.Cameras[static_cast<size_t>(i)]);
    // The list holds plain pointers, and overwriting it would lose the old animations, so they are
    // cleared before the new list is assigned.
    Setup.ClearAnimations();
    Setup.WinAnimProps = VrnDspEncodeWindowsSetup(*Frame, Setup.WinProps);
    Setup.WindowsManager = Frame->OuterManager().SavePerspective().utf8_str().data();
    Setup.OglManager = Frame->OglLayoutManager().SavePerspective().utf8_str().data();
}

void VrnDspFrameSceneHostClass::RestoreWindowsSetup(const VrnDspWindowsSetupStruct &Setup)
{
    // Set before the loop, which then asks for the number of views as it stands under this
    // arrangement.
    Frame->SetWindowsArrangement(Setup.LayoutCode);
    for (int i = 0; i < Frame->NumOglWindows(); i++) {
        std::size_t k = static_cast<std::size_t>(i);
        gr::OglWindow *View = Frame->OglWindow(i);
        /* A view without a text of its own takes the last one read.       */
        if (k < Setup.WinProps.size() && !Setup.WinProps[k].empty())
            VrnDspAnimPropsFromObject(VrnDspOglWinPropTable(), Setup.WinProps[k].c_str(),
                                      k < Setup.WinAnimProps.size() ? Setup.WinAnimProps[k] : nullptr);
        // With three views and the texts "A" and "", view 0 gets A, view 1 gets A again from the
        // scratch record, and view 2, past the end of the list, keeps its own properties.
        if (k < Setup.WinProps.size())
            View->SetWindowProps(VrnDspScratchWinProps(), false);
        if (k < Setup.Cameras.size())
            VrnDspSetViewCamera(View, &Setup.Cameras[k]);
    }
    Frame->LoadWindowsManagerSetup(Setup.WindowsManager.c_str());
    Frame->LoadOglManagerSetup(Setup.OglManager.c_str());
    /* The scene read brought its own grid-and-shadow record.               */
    Frame->ApplyGridSettings();
    // The loop itself calls no refresh, so this one comes last, when arrangement, properties,
    // cameras, layouts and grid are all in place.
    Frame->RefreshAll();
}
