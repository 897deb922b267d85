/* The input notebook's script windows: one per scene, found by title,
 * renamed and closed with their scene, raised when it becomes active. */
#include <algorithm>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObjectCamera.h"
#include "VrnDspDropTargets.h"
#include "VrnDspFrame.h"
#include "VrnDspInterpRegistry.h"
#include "VrnDspPlatform.h"
#include "VrnDspWxTextEditWindow.h"

namespace {

/* The part of a title before its last ".", "" without one. */
wxString BeforeLastDot(const wxString &Title)
{
    // Searches from the end: "a.b.vrn" gives "a.b", while "Scene" and ".vrn" both give "".
    int Dot = Title.Find('.', true);
    return Dot == wxNOT_FOUND ? wxString() : Title.Left(static_cast<size_t>(Dot));
}

// Id 1 is answered here because registered ids start at 10. The result is never NULL, so it can go
// straight into a "%s".
const char *InterpName(const VrnDspFrameClass *F, int Id)
{
    if (Id == 1)
        return "Vorn";
    VrnDspInterpStruct *I = F->FindInterp(Id);
    return I != nullptr && I->Name != nullptr ? I->Name : "";
}

} // namespace

// Returns NULL without a notebook. The new window is at least InputWinHeight high, or as high as
// the notebook's client area when that is larger.
VrnDspWxTextEditWindowClass *VrnDspFrameClass::NewInputWindow(const char *Name, int WindowId)
{
    if (InputNotebook == nullptr)
        return nullptr;
    wxSize Size(InputNotebook->GetClientSize().GetWidth(),
                std::max(InputWinHeight, InputNotebook->GetClientSize().GetHeight()));
    auto *W = new VrnDspWxTextEditWindowClass(InputNotebook, WindowId, Name, true, true, wxDefaultPosition, Size);
    // The " (" before the mode name is what FindInputWindow and InputWindowSceneName cut at, so
    // changing this title form means changing both of them.
    wxString Title =
        wxString::FromUTF8(Name != nullptr ? Name : "") + " (" +
        wxString::FromUTF8(VrnDspWxTextEditWindowClass::ModeName(VrnDspWxTextEditWindowClass::MODE_BLOCK)) + ")";
    /* The text control takes drops itself: dropped script files must reach */
    /* the input area's own target here too.                                */
    W->SetDropTarget(new VrnDspDragAndDropFileClass(W, VrnDspDragAndDropFileClass::MODE_SCRIPT));
    // The page is added without being selected, so the page in front stays there.
    InputNotebook->AddPage(W, Title, false);
    return W;
}

void VrnDspFrameClass::OnNewScriptFile()
{
    NewInputWindow("New Input", 7500);
}

// Compares Name with several readings of each tab title, and the first page that matches ends the
// search. For "Scene", the titles "Scene", "Scene*", "Scene.vrn*" and a title with the mode suffix
// after "Scene" all match. A matching page that is no script window gives NULL.
VrnDspWxTextEditWindowClass *VrnDspFrameClass::FindInputWindow(const char *Name) const
{
    if (InputNotebook == nullptr || Name == nullptr)
        return nullptr;
    wxString Wanted = wxString::FromUTF8(Name);
    for (size_t i = 0; i < InputNotebook->GetPageCount(); i++) {
        wxString Title = InputNotebook->GetPageText(i);
        /* Only the unsaved mark is dropped: "Scene1" is not scene "Scene". */
        wxString Short = Title.EndsWith("*") ? Title.Left(Title.length() - 1) : Title;
        int Paren = Short.Find(" (");
        bool Match = Title == Wanted || (!BeforeLastDot(Title).empty() && BeforeLastDot(Title) == Wanted) ||
                     Short == Wanted || (!BeforeLastDot(Short).empty() && BeforeLastDot(Short) == Wanted) ||
                     (Paren != wxNOT_FOUND && Short.Left(static_cast<size_t>(Paren)) == Wanted);
        if (Match)
            return dynamic_cast<VrnDspWxTextEditWindowClass *>(InputNotebook->GetPage(i));
    }
    return nullptr;
}

VrnDspWxTextEditWindowClass *VrnDspFrameClass::ActiveInputWindow() const
{
    return DB != nullptr && DB->ActiveScene != nullptr ? FindInputWindow(DB->ActiveScene->SceneName.c_str()) : nullptr;
}

// The reverse of FindInputWindow: takes the name out of the tab title and returns it only if the
// database has a scene so called. A window outside the notebook, or one like "New Input" without
// such a scene, gives "".
std::string VrnDspFrameClass::InputWindowSceneName(wxWindow *Window) const
{
    int Index = InputNotebook != nullptr ? InputNotebook->GetPageIndex(Window) : wxNOT_FOUND;
    if (Index == wxNOT_FOUND)
        return "";
    wxString Title = InputNotebook->GetPageText(static_cast<size_t>(Index));
    if (Title.EndsWith("*"))
        Title.RemoveLast();
    /* A window titled with its mode names its scene before the suffix.  */
    int Paren = Title.Find(" (");
    if (Paren != wxNOT_FOUND)
        Title = Title.Left(static_cast<size_t>(Paren));
    // BeforeLastDot returns "" for a title without a dot, so such a title must be kept whole.
    // "Scene.vrn*" has become "Scene.vrn" by now and ends as "Scene".
    if (Title.Find('.') != wxNOT_FOUND)
        Title = BeforeLastDot(Title);
    std::string Name = Title.utf8_str().data();
    return DB != nullptr && DB->FindSceneByName(Name.c_str()) != nullptr ? Name : "";
}

void VrnDspFrameClass::RenameSceneInputWindow(const char *OldName, const char *NewName)
{
    VrnDspWxTextEditWindowClass *W = ConfigRec.GenScriptCode != 0 ? FindInputWindow(OldName) : nullptr;
    if (W == nullptr || NewName == nullptr)
        return;
    int Index = InputNotebook->GetPageIndex(W);
    // The new title replaces the whole old one, so the unsaved mark has to be read first and put
    // back. A mode suffix is not carried over.
    bool Star = InputNotebook->GetPageText(static_cast<size_t>(Index)).EndsWith("*");
    // The window name changes along with the title, because the notebook's page change handler
    // finds the scene by window name, not by tab text.
    W->SetName(wxString::FromUTF8(NewName));
    InputNotebook->SetPageText(static_cast<size_t>(Index), wxString::FromUTF8(NewName) + (Star ? "*" : ""));
}

bool VrnDspFrameClass::ConfirmUnsavedScript()
{
    return VrnDspMessageBox("This script is not yet saved.\nAre you sure you want to close it?", "Attention!",
                            wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

// Does nothing when script generation is off or no window matches. If the user declines the
// question about unsaved text, the window stays open.
void VrnDspFrameClass::CloseInputWindow(const char *Name)
{
    VrnDspWxTextEditWindowClass *W = ConfigRec.GenScriptCode != 0 ? FindInputWindow(Name) : nullptr;
    if (W == nullptr)
        return;
    if (!W->IsSaved() && !ConfirmUnsavedScript())
        return;
    CloseInputPage(W);
}

void VrnDspFrameClass::SetInputInterpType(int Type, bool Warn)
{
    VrnDspWxTextEditWindowClass *W = ActiveInputWindow();
    if (W == nullptr || W->InterpId() == Type)
        return;
    // An empty window holds no code of the old type, so it switches without a warning. The warning
    // comes before SetInterpId because it prints the old type.
    if (Warn && W->GetLastPosition() > 0)
        TarvexLogWarnPrintf("\nActive Input Window interpreter type (\"%s\") is different from global config type "
                            "(\"%s\")!\n Code Generation May be Wrong!",
                            InterpName(this, W->InterpId()), InterpName(this, Type));
    W->SetInterpId(Type);
}

void VrnDspFrameClass::SetActiveScene(VrnDspDbObjectSceneClass *Scene)
{
    if (Scene == nullptr)
        return;
    // The database learns of the scene before the tab is raised. The notebook's page change
    // handler returns early for a scene that is already active, so raising the tab does not
    // activate it again.
    DB->SetActiveScene(Scene);
    VrnDspWxTextEditWindowClass *W = FindInputWindow(Scene->SceneName.c_str());
    if (ConfigRec.GenScriptCode != 0 && W != nullptr) {
        SelectPanelPage(W, InputNotebook);
        // The global interpreter type follows the raised window, so it agrees with the script now
        // in front.
        ConfigRec.InterpType = W->InterpId();
    }
    // The scene's first camera is applied to every view. Without a camera, or when its parameters
    // can't be read, the views keep the camera they have.
    if (Scene->Cameras != nullptr && Scene->Cameras->NumChildren() > 0) {
        auto *Camera = dynamic_cast<VrnDspDbObjectCameraClass *>(Scene->Cameras->Child(0));
        VrnDspCameraPropsStruct Props;
        if (Camera != nullptr && DB->GetCameraParams(Camera, &Props))
            for (gr::OglWindow *View : OglWindows)
                VrnDspSetViewCamera(View, &Props);
    }
    RefreshAll();
}
