/* The display panels of the main window: the window panel of the focused  */
/* view, the render-options panels of objects and the panel of the default */
/* object properties.                                                       */
#include <algorithm>

#include "GrOglWindow.h"
#include "VrnDB.h"
#include "VrnDspDbObjectScene.h"
#include "VrnDspFrame.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPanelIcons.h"
#include "VrnDspPanelOpenGlWin.h"
#include "VrnDspPlatform.h"

namespace {
// Properties are edited in notebook pages that are opened, filled and closed here. A new window
// page or object page first records the values in force, so that closing can either keep the edits
// or put the record back. The page of the defaults has no record: on closing, its working set is
// copied to the active scene only when kept. A request for a page already shown adds no second
// one. The values are settled before a page is removed, and the frame forgets the page only once
// it is gone.
const int GlblMaxObjPanels = 5;
} /* namespace */

/* ---- The window panel --------------------------------------------------- */

void VrnDspFrameClass::OpenActiveOglWinPanel()
{
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr) {
        VrnDspMessageBox("No (active) OGL window is open to show its properties.", "Attention!", wxOK, this);
        return;
    }
    OpenOglWinPanel(true, View->WinProps);
}

// Explicit only decides whether an already open panel gives a warning; either way the panel is
// filled from Set again and brought to the front.
void VrnDspFrameClass::OpenOglWinPanel(bool Explicit, VrnDspOglWinPropsStruct &Set)
{
    wxAuiNotebook *Book = PanelNotebook();
    if (WinPanel == nullptr) {
        if (Book == nullptr || !LeaveFullScreenForPanel())
            return;
        // The record is taken only when the panel is created. Opening again must not replace it,
        // or closing without Keep would bring back edited values.
        SavedWinProps = std::make_unique<VrnDspOglWinPropsStruct>();
        SavedWinProps->CopyFrom(Set);
        WinPanel = new VrnDspPanelOpenGlWinClass(Book, &Set);
        WinPanelView = FocusedWindow(true);
        Book->AddPage(WinPanel, "", true, wxBitmap(VrnDspPanelIconOglWindow));
    } else if (Explicit)
        TarvexLogWarnPrintf("Open GL Window panel already open.\n");
    static_cast<VrnDspPanelOpenGlWinClass *>(WinPanel)->SetProps(Set, false);
    WinPanel->Layout();
    SelectPanelPage(WinPanel, nullptr);
}

void VrnDspFrameClass::UpdateOglWinPanel()
{
    if (gr::OglWindow *View = FocusedWindow(true); View != nullptr && WinPanel != nullptr)
        static_cast<VrnDspPanelOpenGlWinClass *>(WinPanel)->SetProps(View->WinProps, false);
}

void VrnDspFrameClass::ShowWindowProps(const VrnDspOglWinPropsStruct &Props, bool ValuesOnly)
{
    gr::OglWindow *View = FocusedWindow(true);
    // Settings that arrive while an animation runs are dropped, not queued.
    if (View != nullptr && !AnimationRunning())
        View->SetWindowProps(Props, ValuesOnly);
}

void VrnDspFrameClass::CloseOglWinPanel(bool Keep)
{
    gr::OglWindow *View = FocusedWindow(true);
    if (!Keep && View != nullptr && SavedWinProps)
        View->SetWindowProps(*SavedWinProps, false);
    // On failure the pointers and the record stay, so the frame still knows its open panel.
    if (!RemovePanelPage(WinPanel, nullptr)) {
        TarvexLogErrPrintf("Cannot close panel.\n");
        return;
    }
    WinPanel = nullptr;
    WinPanelView = nullptr;
    SavedWinProps.reset();
    RefreshAll();
}

/* ---- The object panels -------------------------------------------------- */

void VrnDspFrameClass::OpenObjRenderOptionsPanel(const std::vector<VrnDspDbObjectClass *> &Nodes, const char *Title)
{
    wxAuiNotebook *Book = PanelNotebook();
    if (Nodes.empty() || Nodes.front() == nullptr || Book == nullptr || !LeaveFullScreenForPanel())
        return;
    // The list is taken by value, so sorting leaves the caller's order alone: Nodes.front() must
    // stay the object whose properties fill the panel. Sorted copies make {A, B} and {B, A} the
    // same selection.
    auto Members = [](std::vector<VrnDspDbObjectClass *> List) {
        std::sort(List.begin(), List.end());
        return List;
    };
    for (VrnDspPanelOpenGlObjClass *P : ObjPanels)
        if (Members(P->Objects()) == Members(Nodes)) {
            TarvexLogWarnPrintf("Object OGL panel already open.\n");
            SelectPanelPage(P, nullptr);
            return;
        }
    // The limit is tested after the search, so with five panels open a selection already shown can
    // still be brought forward.
    if (static_cast<int>(ObjPanels.size()) >= GlblMaxObjPanels) {
        TarvexLogErrPrintf("No more render options panels can be opened.\n");
        return;
    }
    /* What the objects show now is what Cancel brings back.               */
    DB->ApplyObjPropsToObjects(-1, Nodes, nullptr, true);
    VrnDspDbObjectClass *First = Nodes.front();
    // The number is computed before the panel joins the list: 34 * 500 = 17000 with none open, up
    // to 38 * 500 = 19000 with four.
    auto *Panel = new VrnDspPanelOpenGlObjClass(Book, &First->CurrentProps, First,
                                                (34 + static_cast<int>(ObjPanels.size())) * 500);
    ObjPanels.push_back(Panel);
    Book->AddPage(Panel, Title != nullptr && *Title != 0 ? wxString::FromUTF8(Title) : wxString("Render Options"),
                  true);
    Panel->SetProps(First->CurrentProps, Nodes);
    Panel->Layout();
    SelectPanelPage(Panel, nullptr);
}

void VrnDspFrameClass::OpenDefaultObjPropsPanel()
{
    wxAuiNotebook *Book = PanelNotebook();
    if (DefObjPanel != nullptr) {
        TarvexLogWarnPrintf("Open GL Object Default properties panel already open.\n");
        return;
    }
    if (Book == nullptr || DB->ActiveScene == nullptr || !LeaveFullScreenForPanel())
        return;
    VrnDspOglObjPropsStruct &Defaults = DB->ActiveScene->CurrentProps;
    DefObjPanel = new VrnDspPanelOpenGlObjClass(Book, &Defaults, nullptr, 17000);
    Book->AddPage(DefObjPanel, "", true);
    // The empty object list marks the panel of the defaults; CloseOglObjPanel tells the two kinds
    // apart by it.
    DefObjPanel->SetProps(Defaults, {});
    DefObjPanel->Layout();
    SelectPanelPage(DefObjPanel, nullptr);
}

void VrnDspFrameClass::CloseOglObjPanel(VrnDspPanelOpenGlObjClass *Panel, bool Keep)
{
    const std::vector<VrnDspDbObjectClass *> Nodes = Panel->Objects();
    if (Nodes.empty()) {
        if (Keep && DB->ActiveScene != nullptr)
            DB->ActiveScene->CurrentProps.CopyFrom(Panel->WorkingSet());
    } else
        DB->ApplyObjPropsToObjects(-1, Nodes, nullptr, Keep);
    if (!RemovePanelPage(Panel, nullptr)) {
        TarvexLogErrPrintf("Cannot close panel.\n");
        return;
    }
    ForgetPanel(Panel);
    RefreshAll();
}
