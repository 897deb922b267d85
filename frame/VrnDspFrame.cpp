/* The main window: construction, layout, the output panes and destruction. */
#include "VrnDspFrame.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include "GrOglWindow.h"
#include "GrOglOffscreenWindow.h"
#include "VrnDB.h"
#include "VrnDspAnimEventHandler.h"
#include "VrnDspAnimPlayback.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "VrnDspFrameHostServices.h"
#include "VrnDspViewServices.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspFrameSceneHost.h"
#include "VrnDspDropTargets.h"
#include "VrnDspConfig.h"
#include "VrnDspHexCodec.h"
#include "VrnDspInterpRegistry.h"
#include "VrnDspMenuTab.h"
#include "VrnDspMenus.h"
#include "VrnDspToolBars.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspPlatform.h"
#include "VrnDspSceneSource.h"
#include "VrnDspStatusBar.h"
#include "VrnDspWxTextEditWindow.h"

VrnDspFrameClass *VrnDspGlblFrame = nullptr;

wxBEGIN_EVENT_TABLE(VrnDspFrameClass, wxFrame) EVT_SIZE(VrnDspFrameClass::OnSize)
    EVT_MOUSE_EVENTS(VrnDspFrameClass::OnMouseEvent) EVT_IDLE(VrnDspFrameClass::OnIdle)
        EVT_TARVEX_GENERIC(VrnDspFrameClass::OnGenericEvent)
            EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, VrnDspFrameClass::OnNotebookPageClose) wxEND_EVENT_TABLE()

                static const char *const GlblOutputNames[3] = {"General Output", "Status Output", "Interpreter Output"};

/* The window is kept within the work area of the display it opens on:  */
/* a size or place stored on a larger screen would leave parts of it,    */
/* its borders among them, out of reach.                                 */
static void FitToDisplay(wxFrame *Frame)
{
    int Index = wxDisplay::GetFromWindow(Frame);
    wxRect Area = wxDisplay(Index != wxNOT_FOUND ? Index : 0).GetClientArea(), R = Frame->GetRect();
    R.width = std::min(R.width, Area.width);
    R.height = std::min(R.height, Area.height);
    R.x = std::clamp(R.x, Area.x, Area.x + Area.width - R.width);
    R.y = std::clamp(R.y, Area.y, Area.y + Area.height - R.height);
    Frame->SetSize(R);
}

VrnDspFrameClass::VrnDspFrameClass(const VrnDspStartupConfigStruct *Cfg)
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame")
{
    VrnDspConfigPropsInit(&ConfigRec);
    VrnDspAxesPropsInit(&AxesRec);
    VrnDspMouseSensePropsInit(&MouseSenseRec);
    if (Cfg != nullptr)
        SetupFont(*Cfg);

    VrnDspGlblFrame = this;
    VrnDspGlblTextWindowsHost = this;
    VrnDspGlblTreeHost = this;
    VrnDspGlblPanelsHost = this;
    VrnDspGlblAnimationHost = this;
    VrnDspGlblMenusHost = this;
    gr::OglWindow::SetRenderMutex(&FrameMutex);
    gr::OglWindow::SetBeforeMakeCurrent(&gr::OglOffscreenWindow::ReleaseAnyCurrent);
    Live = true;
    Frozen = false;
    /* The hosts first: the database asks them from its construction on.  */
    SceneHost = new VrnDspFrameSceneHostClass(this);
    OldSceneHost = VrnDspSetSceneHost(SceneHost);
    HostServices = new VrnDspFrameHostServicesClass(this);
    OldHostServices = VrnMdlrSetHostServices(HostServices);
    ViewInput = new VrnDspFrameViewServicesClass(this);
    OldViewInput = gr::SetViewServices(ViewInput);
    /* The embedded scene database: the views draw its active scene.       */
    DB = new VrnDBClass();
    SceneSource = new VrnDspDBSceneSourceClass(DB);

    if (Cfg == nullptr) {
        TarvexLogPutStr("Cannot load the application, configuration is NULL.\n", VRN_DSP_LOG_ERR);
        return;
    }
    CfgAppWidth = Cfg->AppWidth;
    UseOpenGL32 = Cfg->UseOpenGL32;
    StoredOglSetup = Cfg->OglSetup;
    ObjectsDir = VrnDspResolveDataPath(Cfg->AppObjectsDir.c_str());
    ShadersDir = VrnDspResolveDataPath(Cfg->AppShadersDir.c_str());
    StoredConfig = Cfg->ConfigPanel;
    StoredGridShadow = Cfg->GridShadowPanel;
    StoredAxes = Cfg->AxesPanel;
    StoredMouseSense = Cfg->MouseSensePanel;
    StoredWinPanels = Cfg->OpenGLWinPanels;
    StoredCameras = Cfg->CameraPropertiesOgl;
    StoredObjDefVal = Cfg->OpenGLObjDefValPanel;
    StoredWindowsManager = Cfg->WindowsManagerSetup;
    StoredOglManager = Cfg->OglManagerSetup;
    StartFileName = Cfg->VrnInterpTarvexStartFile;
    InputWinHeight = Cfg->InputWinHeight;
    SingleActionMode = !Cfg->SingleActionType.empty() || !Cfg->SingleActionName.empty();

    SetSize(Cfg->AppWidth, Cfg->AppHeight);
    Move(Cfg->AppPositionX, Cfg->AppPositionY);
    FitToDisplay(this);
    SetTitle(wxString::FromUTF8(Cfg->AppName));
    BuildLayout(*Cfg);

    /* From here on the log writes into the panes.                         */
    TarvexLogSetSink(this);
    if (GuiFont != nullptr)
        TarvexLogInfoPrintf("Using user selected font \"%s\", size %d\n", GuiFont->GetFaceName().utf8_str().data(),
                            GuiFont->GetPointSize());
    wxToolTip::SetDelay(2000);
    wxToolTip::SetAutoPop(10000);
}

void VrnDspFrameClass::SetupFont(const VrnDspStartupConfigStruct &Cfg)
{
    wxFont Font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bool NewSize = Cfg.GUIFontPointSize > 0 && Cfg.GUIFontPointSize != Font.GetPointSize();
    if (!NewSize && Cfg.GUIFontName.empty())
        return;
    if (!Cfg.GUIFontName.empty())
        Font.SetFaceName(wxString::FromUTF8(Cfg.GUIFontName));
    if (NewSize)
        Font.SetPointSize(Cfg.GUIFontPointSize);
    GuiFont = new wxFont(Font);
    SetFont(*GuiFont);
}

void VrnDspFrameClass::BuildLayout(const VrnDspStartupConfigStruct &Cfg)
{
    MainPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    AuiManager.SetManagedWindow(MainPanel);
    MainPanel->Bind(wxEVT_AUI_PANE_CLOSE, &VrnDspFrameClass::OnAuiPaneClose, this);
    AuiManager.SetFlags(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_TRANSPARENT_DRAG | wxAUI_MGR_TRANSPARENT_HINT |
                        wxAUI_MGR_HINT_FADE | wxAUI_MGR_NO_VENETIAN_BLINDS_FADE);

    OglPanel =
        new wxPanel(MainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    OglManager.SetManagedWindow(OglPanel);
    OglManager.SetFlags(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_TRANSPARENT_HINT | wxAUI_MGR_HINT_FADE |
                        wxAUI_MGR_NO_VENETIAN_BLINDS_FADE);
    AuiManager.AddPane(OglPanel, wxAuiPaneInfo()
                                     .Name("Opengl")
                                     .CenterPane()
                                     .CloseButton(false)
                                     .Floatable(false)
                                     .Gripper(false)
                                     .PaneBorder(false)
                                     .Movable(false)
                                     .CaptionVisible(false));

    HiddenPanel =
        new wxPanel(MainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    HiddenPanel->Hide();
    /* Files dropped on the views load as data.                             */
    OglPanel->SetDropTarget(new VrnDspDragAndDropFileClass(OglPanel, VrnDspDragAndDropFileClass::MODE_DATA));

    Status = new VrnDspStatusBarClass(this);
    SetStatusBar(Status);

    /* A pane starts at its notebook's initial size.                       */
    auto Docked = [](const char *Name, const wxSize &Size) {
        return wxAuiPaneInfo()
            .Name(Name)
            .Caption(Name)
            .CloseButton(false)
            .PinButton(true)
            .MinimizeButton(true)
            .MaximizeButton(true)
            .BestSize(Size);
    };
    if (Cfg.HierarchyActive) {
        wxSize Size(Cfg.TabWinWidth, Cfg.AppHeight);
        ExplorerNotebook = new VrnDspDragAndDropNotebookClass(MainPanel, Size);
        AuiManager.AddPane(ExplorerNotebook, Docked("Explorer", Size).Right());
        Dockables.push_back(ExplorerNotebook);
        HierarchyWindow = new VrnDspHierarchyWindowClass(ExplorerNotebook, this);
        SceneTreePage = HierarchyWindow;
        ExplorerNotebook->AddPage(SceneTreePage, wxEmptyString, true, wxBitmap(VrnDspTreePageIcon()));
    }

    wxSize InputSize(Cfg.AppWidth, Cfg.InputWinHeight);
    InputNotebook = new VrnDspDragAndDropNotebookClass(MainPanel, InputSize);
    /* The layout is computed once both bottom panes are in, so the dock    */
    /* takes its height from the taller one.                               */
    AuiManager.AddPane(InputNotebook, Docked("Input", InputSize).Bottom().Show());
    InputNotebook->SetDropTarget(
        new VrnDspDragAndDropFileClass(InputNotebook, VrnDspDragAndDropFileClass::MODE_SCRIPT));

    /* The output notebook takes the output height; the input height the   */
    /* layout names for it looks like a slip.                              */
    wxSize OutputSize(Cfg.AppWidth, Cfg.OutputWinHeight);
    OutputNotebook = new VrnDspDragAndDropNotebookClass(MainPanel, OutputSize);
    static const int Ids[3] = {ID_GENERAL_OUTPUT, ID_STATUS_OUTPUT, ID_INTERP_OUTPUT};
    for (int i = 0; i < 3; i++) {
        Output[i] = new VrnDspWxTextEditWindowClass(OutputNotebook, Ids[i], GlblOutputNames[i], false, false,
                                                    wxDefaultPosition, OutputSize);
        OutputNotebook->AddPage(Output[i], GlblOutputNames[i], false);
    }
    AuiManager.AddPane(OutputNotebook, Docked("Output", OutputSize).Bottom().Show());
    /* Docks keep the size of their first layout: lay out at the real size. */
    MainPanel->SetSize(GetClientSize());
    AuiManager.Update();
}

bool VrnDspFrameClass::Destroy()
{
    Hide();
    return wxFrame::Destroy();
}

VrnDspFrameClass::~VrnDspFrameClass()
{
    Live = false;
    if (VrnDspGlblConfig != nullptr && MenuHandler != nullptr)
        VrnDspGlblConfig->OnRecentFilesChanged = nullptr;
    if (MenuHandler != nullptr) {
        RemoveEventHandler(MenuHandler);
        delete MenuHandler;
    }
    if (VrnDspGlblFrame == this) {
        VrnDspSetAnimCreateDialogHook(nullptr);
        TarvexLogSetSink(nullptr);
        VrnDspGlblFrame = nullptr;
        VrnDspGlblTextWindowsHost = nullptr;
        VrnDspGlblTreeHost = nullptr;
        VrnDspGlblPanelsHost = nullptr;
        VrnDspGlblAnimationHost = nullptr;
        VrnDspGlblMenusHost = nullptr;
    }
    /* A view shown full screen goes with its window, and paints no more   */
    /* through this one.                                                    */
    if (FullScreenFrame != nullptr) {
        for (gr::OglWindow *View : OglWindows)
            View->Unbind(wxEVT_PAINT, &VrnDspFrameClass::OnViewPaint, this);
        FullScreenFrame->Destroy();
    }
    /* A running animation stops and leaves the scene as it was.          */
    Clock.Stop();
    Playback.reset();
    OglManager.UnInit();
    AuiManager.UnInit();
    /* The views go with their panel; the renderer's caches need the      */
    /* context, which outlives the window.                                 */
    OglWindows.clear();
    Renderer.reset();
    for (gr::OglOffscreenWindow *Window : OffscreenWindows)
        delete Window;
    OffscreenWindows.clear();
    gr::OglWindow::SetRenderMutex(nullptr);
    gr::OglWindow::SetBeforeMakeCurrent(nullptr);
    if (gr::OglViewServicesClass *Current = gr::SetViewServices(OldViewInput); Current != ViewInput)
        gr::SetViewServices(Current);
    delete ViewInput;
    /* The database still asks its host while it goes. */
    if (HierarchyWindow != nullptr)
        HierarchyWindow->ReleaseNodes();
    delete SceneSource;
    delete DB;
    DB = nullptr;
    /* Only our own hosts step down; others installed since stay.        */
    if (VrnDspSceneHostClass *Current = VrnDspSetSceneHost(OldSceneHost); Current != SceneHost)
        VrnDspSetSceneHost(Current);
    if (VrnMdlrHostServicesClass *Current = VrnMdlrSetHostServices(OldHostServices); Current != HostServices)
        VrnMdlrSetHostServices(Current);
    delete HostServices;
    delete SceneHost;
    for (VrnDspInterpStruct *I : InterpList)
        delete I;
    delete GuiFont;
}

void VrnDspFrameClass::Initialize()
{
    if (OglPanel == nullptr)
        return;
    /* Tabs, menus and toolbars are built once; a later call only restores. */
    if (MenuHandler == nullptr) {
        if (VrnDspGlblConfig != nullptr)
            VrnDspGlblConfig->ParseMenuBindings();
        if (!SingleActionMode) {
            MenuTabWin = new VrnDspMenuTabClass(MainPanel);
            ShowMenuTabPane();
        }
        /* The tabs' recent-files control follows the list.                */
        if (VrnDspGlblConfig != nullptr)
            VrnDspGlblConfig->OnRecentFilesChanged = [this] {
                if (VrnDspGlblConfig != nullptr)
                    SetMenuChoiceItems(VrnDspGlblConfig->RcntFiles);
            };
        MenuHandler = new VrnDspMenuEventHandlerClass(this);
        PushEventHandler(MenuHandler);
        ToolBarList = VrnDspCreateToolBars(MainPanel);
        AddToolBarPanes();
    }
    /* Menus, the menu tab and toolbars come with the action tables.       */
    if (VrnDspGetPanelFactory(VRN_DSP_PANEL_TRANSFORM) == nullptr)
        VrnDspSetPanelFactory(VRN_DSP_PANEL_TRANSFORM, VrnDspPreciseTransformPanelFactory);
    RegisterSettingsPanels();
    /* Ctrl-Left-Click on a bound widget animates its property.           */
    VrnDspSetAnimCreateDialogHook(VrnDspRunAnimCreateDialog);
    bool AxesRestored = RestoreSettingsRecords();
    ApplyGridSettings();
    if (DB->Scenes.empty()) {
        VrnDspDbObjectSceneClass *Scene = CreateScene(nullptr, true, -1, true);
        if (Scene != nullptr)
            DB->SetActiveScene(Scene);
    }
    /* A stored axes record acts once the first scene has brought the axes. */
    if (AxesRestored)
        ApplyAxesSettings();
    if (DB->Highlighted != nullptr) {
        DB->Highlighted->HighlightState = 0;
        DB->Highlighted = nullptr;
    }
    gr::OglWindow::InitAttribList();
    {
        /* The views are drawn when the window exposes them, laid out: a   */
        /* view drawn while it is added or before the window is mapped is  */
        /* a frame nobody sees.                                             */
        struct FrozenScope {
            VrnDspFrameClass *F;
            bool Was;
            ~FrozenScope() { F->SetFrozen(Was); }
        } Scope{this, Frozen};
        Frozen = true;
        SetWindowsArrangement(StoredOglSetup);
        OrderToolBarRows();
        RestoreViewsFromConfig();
        AuiManager.Update();
    }
    Show(true);
    SyncSceneTrees();
    UpdateMdlrFuncPanels();
}

bool VrnDspFrameClass::RestoreSettingsRecords()
{
    bool AxesRestored = false;
    struct Stored {
        std::string *Text;
        const char *Name;
        void *Rec;
        int Size;
    } Records[] = {
        {&StoredConfig, "Configuration", &ConfigRec, sizeof(ConfigRec)},
        {&StoredGridShadow, "Grid & Shadow", &DB->GridShadow, sizeof(DB->GridShadow)},
        {&StoredAxes, "Axes", &AxesRec, sizeof(AxesRec)},
        {&StoredMouseSense, "Mouse", &MouseSenseRec, sizeof(MouseSenseRec)},
    };
    for (Stored &S : Records) {
        if (S.Text->empty())
            continue;
        bool Decoded = VrnDspHexDecode(S.Text->c_str(), S.Name, S.Rec, S.Size);
        if (Decoded && S.Rec == &ConfigRec)
            VrnDspConfigPropsSanitize(&ConfigRec);
        else if (Decoded && S.Rec == &DB->GridShadow)
            VrnDspGridShadowPropsSanitize(&DB->GridShadow);
        else if (Decoded && S.Rec == &AxesRec)
            VrnDspAxesPropsSanitize(&AxesRec);
        else if (Decoded && S.Rec == &MouseSenseRec)
            VrnDspMouseSensePropsSanitize(&MouseSenseRec);
        /* Also a record that stays at its defaults keeps only these kinds. */
        if (S.Rec == &ConfigRec)
            ConfigRec.SlctObjKinds &= VRN_DSP_PICK_NODE_KINDS_MASK;
        if (Decoded && S.Rec == &AxesRec)
            AxesRestored = true;
        S.Text->clear();
    }
    return AxesRestored;
}

VrnDspWxTextEditWindowClass *VrnDspFrameClass::OutputWindow(int Page) const
{
    return Page >= 0 && Page < 3 ? Output[Page] : nullptr;
}

void VrnDspFrameClass::AppendToPane(int Page, const char *Text, const VrnDspLogColourStruct &Colour)
{
    VrnDspWxTextEditWindowClass *W = Output[Page];
    wxColour C(Colour.Red, Colour.Green, Colour.Blue);
    W->AppendColouredText(Text, Colour.IsSet ? &C : nullptr);
}

void VrnDspFrameClass::AppendOnGuiThread(const std::string &Text, VrnDspLogColourStruct Colour, int Level)
{
    const char *T = Text.c_str();
    if (Level >= VRN_DSP_LOG_INFO && Level <= VRN_DSP_LOG_INTERP_ERR) {
        bool Interp = Level >= VRN_DSP_LOG_INTERP_INFO;
        int Page = Interp ? PAGE_INTERP : PAGE_GENERAL;
        if (Output[Page] == nullptr)
            return;
        AppendToPane(Page, T, Colour);
        if (FullScreen) {
            /* "Update Win" works the other way round for the interpreter. */
            bool Leave = (ConfigRec.FSUpdateWin != 0) != Interp;
            if (Leave) {
                FullScreen = false;
                OutputNotebook->SetSelection(Page);
            } else
                PendingOutputPage = Page;
        }
    } else if (Level == VRN_DSP_LOG_STATUS) {
        VrnDspWxTextEditWindowClass *W = Output[PAGE_STATUS];
        if (W == nullptr)
            return;
        /* Only the pane's last two lines decide a repeat: reading it back */
        /* for every line would make a long run quadratic.                 */
        if (TarvexLogStatusIsRepeat(W->LastLines().c_str(), T))
            return;
        AppendToPane(PAGE_STATUS, (Text + "\n").c_str(), Colour);
    }
}

void VrnDspFrameClass::AppendOutputText(const char *Text, const VrnDspLogColourStruct &Colour, int Level)
{
    if (wxThread::IsMain()) {
        AppendOnGuiThread(Text, Colour, Level);
        return;
    }
    /* Other threads hand the text over; it is printed in arrival order.   */
    std::string Copy(Text);
    CallAfter([this, Copy, Colour, Level]() { AppendOnGuiThread(Copy, Colour, Level); });
}

void VrnDspFrameClass::StatusPrint(const char *Text, int Field)
{
    TarvexStatusPrint(Text, this, Field);
}

void VrnDspFrameClass::ShowRenderInfo(int Polygons, int FramesPerSecond)
{
    if (Status == nullptr)
        return;
    wxString Text = wxString::Format("Rendered polygons: %d, FPS: %d", Polygons, FramesPerSecond);
    Status->FitFieldToText(2, Text);
    Status->SetStatusText(Text, 2);
}

void VrnDspFrameClass::SetStartupTexts(const std::string &ExePathIn, const std::string &ExeDirIn,
                                       const std::string &MainCfgPathIn, const std::string &GuiCfgPathIn,
                                       const std::string &AuxiliaryDirIn, const std::string &TestingPathIn)
{
    ExePath = ExePathIn;
    ExeDir = ExeDirIn;
    MainCfgPath = MainCfgPathIn;
    GuiCfgPath = GuiCfgPathIn;
    AuxiliaryDir = AuxiliaryDirIn;
    TestingPath = TestingPathIn;
}

void VrnDspFrameClass::OnSize(wxSizeEvent &Event)
{
    if (FullScreen)
        FullScreen = false;
    if (Status != nullptr && Event.GetSize().GetWidth() == CfgAppWidth)
        Status->ResetFieldWidths();
    Event.Skip();
}

void VrnDspFrameClass::OnMouseEvent(wxMouseEvent &Event)
{
    Event.Skip();
}
