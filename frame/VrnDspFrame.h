/*****************************************************************************
* VrnDspFrameClass, the single main window: the docked layout (OpenGL panel, *
* Explorer, Input and Output notebooks), the status bar, the three output    *
* panes that receive the log, and the settings records restored from the    *
* GUI configuration. VrnDspGlblFrame points to it while it lives.            *
*                                                                            *
* The OpenGL views (arrangement codes 0 to 4, one shared context, one       *
* renderer), redraw and idle work, and the scenes the window creates with   *
* their default contents live here too. The families of windows it shows   *
* (script windows, trees, panels, the animations manager, menus and        *
* toolbars) live in layers of their own below it and reach it through the  *
* hosts it implements and installs while it lives.                         *
*****************************************************************************/
#ifndef VRN_DSP_FRAME_H
#define VRN_DSP_FRAME_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/thread.h>

#include "GrFpsCounter.h"
#include "GrGenericEvent.h"
#include "GrMouseGesture.h"
#include "VrnDspHandlerStacks.h"
#include "VrnDspPick.h"
#include "VrnDspActions.h"
#include "VrnDspAnimClock.h"
#include "VrnDspBsLog.h"
#include "VrnDspIdleFuncs.h"
#include "VrnDspNotebook.h"
#include "VrnDspPanel.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspStartupConfig.h"
#include "VrnDspAnimationHost.h"
#include "VrnDspMenusHost.h"
#include "VrnDspTextWindowsHost.h"
#include "VrnDspTreeHost.h"
#include "vorn/vrn_base.h"

class VrnDspStatusBarClass;
class VrnDspWxTextEditWindowClass;
struct VrnDspInterpStruct;
class VrnMdlrFuncInfoClass;
class VrnDspHierarchyWindowClass;
class VrnDspDependencyWindowClass;
class VrnDspMenuTabClass;
class VrnDspMenuEventHandlerClass;
class wxAuiToolBar;
class wxMenu;
struct VrnDspWidgetNodeStruct;
class VrnDspPanelMdlrFuncClass;
class VrnDspPanelOpenGlObjClass;
struct VrnDspOglWinPropsStruct;
struct VrnDspPanelMdlrOwnerStruct;
struct VrnMdlrFuncTableStruct;

namespace gr {
class OglWindow;
class OglCamera;
class OglRendererBaseClass;
class IMovieRecorder;
class OglOffscreenWindow;
class OglViewServicesClass;
} // namespace gr
class wxGLContext;
class VrnDBClass;
class VrnDspDBSceneSourceClass;
class VrnDspDbObjectSceneClass;
class VrnDspSceneHostClass;
class VrnMdlrHostServicesClass;
class VrnDspDbObjectClass;
class VrnDspDbObjectCameraClass;
class VrnDspDbObjectLightClass;
struct VrnDspCameraPropsStruct;
struct VrnDspAnimPlaybackStruct;
class VrnDspAnimGraphClass;
class VrnDspAnimMngrMainPanelClass;
class VrnDspPanelAnimationClass;
class VrnDspAnimatableObjectClass;

class VrnDspFrameClass : public wxFrame,
                         public VrnDspLogSinkClass,
                         public VrnDspTextWindowsHostClass,
                         public VrnDspTreeHostClass,
                         public VrnDspAnimationHostClass,
                         public VrnDspMenusHostClass {
public:
    /* Window ids of the three output panes.                                */
    enum { ID_GENERAL_OUTPUT = 8000, ID_STATUS_OUTPUT = 8500, ID_INTERP_OUTPUT = 9000 };
    /* Output notebook pages.                                               */
    enum { PAGE_GENERAL = 0, PAGE_STATUS = 1, PAGE_INTERP = 2 };

    /* Cfg may be NULL: the window then stays empty and says why. The      */
    /* window copies what it needs from Cfg.                                */
    explicit VrnDspFrameClass(const VrnDspStartupConfigStruct *Cfg);
    ~VrnDspFrameClass() override;
    /* The window leaves the screen at once: it is not painted again while */
    /* its deletion waits for the next idle time.                           */
    bool Destroy() override;

    /* Second stage, once the plug-ins are registered: restores the stored */
    /* settings records (each text used once), creates the first scene     */
    /* with its default contents, builds the configured view arrangement   */
    /* and shows the window. An empty window (no configuration) stays so.  */
    void Initialize();

    wxWindow *MainWindow() override { return this; }
    /* The log's way into the panes; any thread may call it.               */
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &Colour, int Level) override;

    /* "Rendered polygons: %d, FPS: %d" in status field 2.                 */
    void ShowRenderInfo(int Polygons, int FramesPerSecond);
    void StatusPrint(const char *Text, int Field) override;
    VrnDBClass *SceneDB() const override { return DB; }

    /* ---- Actions ----                                                    */
    /* Runs a built-in action with a handler (through VrnDspInvokeAction)  */
    /* or, from 11000 on, a modelling function; any other id but -1, 1 and */
    /* 1000 logs "Could not find the action to take - action %d.".         */
    void DoAction(int Id, int *Type, VrnDspActionValueStruct *Value) override;
    /* A querying Value gets the function's control kind into *Type (0 with */
    /* an icon, else the low 16 bits of its flags). A function without    */
    /* parameters runs at once on a context of its own that carries Value; */
    /* one with parameters opens its panel (on Parent, else a new context, */
    /* Name its first "name" parameter) unless Value queries. The id is    */
    /* remembered as the last modelling function. With Owner the panel     */
    /* opens as the child panel of that object selector; WithoutButtons    */
    /* leaves its OK, Apply and Cancel out.                                 */
    void InvokeMdlrFunc(VrnDspActionValueStruct *Value, int Id, int *Type, const char *Name,
                        VrnMdlrFuncInfoClass *Parent, const VrnDspPanelMdlrOwnerStruct *Owner = nullptr,
                        bool WithoutButtons = false) override;
    /* Look-ups over the action table and the registered functions.       */
    int ActionIdByName(const char *Name, const char *Origin) override;
    const char *ActionName(int Id) override;
    const char *ActionTooltip(int Id) override;
    bool ActionHasHandler(int Id) override;
    int LastMdlrFuncId() const { return LastMdlrFunc; }
    bool IsFullScreen() const { return FullScreenFrame != nullptr; }
    /* The cameras of the active scene around the view camera, wrapping    */
    /* with a message; NULL when there is none.                             */
    VrnDspDbObjectCameraClass *NextCamera();
    VrnDspDbObjectCameraClass *PrevCamera();
    /* The focused view takes the camera's record, in Steps redrawn steps  */
    /* (negative: the configured transition; below 2 at once); the camera  */
    /* becomes the view camera and the last two are remembered.            */
    void SwitchViewToCamera(VrnDspDbObjectCameraClass *Camera, int Steps);
    /* The camera switched to before the last one, while it is still a     */
    /* camera of the active scene; NULL otherwise.                          */
    VrnDspDbObjectCameraClass *LastViewCamera() const;

    /* Handlers of the built-in actions, in the action table's order.      */
    void OnNewScene();
    void OnLoadGeomFile();
    void OnLoadGeomFileToNewScene();
    void OnSaveCrntSceneFileAs();
    void OnSaveAllScenesFileAs();
    void OnBackupGeomLastSave();
    void OnLoadMatrix();
    void OnSaveMatrix();
    void OnSaveMatrixAs();
    void OnTestScriptFiles();
    void OnSaveCrntWindowAsImage();
    void OnSaveConfiguration();
    void OnPrintCrntWindow();
    void OnExit();
    void OnLoadRecentFiles(VrnDspActionValueStruct *Value);
    void OnClearGeomFolder();
    void OnWindowShowAllToolbars();
    void OnWindowShowModelingToolbars();
    void OnWindowHideAllToolbars();
    void OnWindowHideModelingToolbars();
    void OnWindowShowUsedIconsToolbar();
    void OnWindowHideUsedIconsToolbar();
    void OnSetWindowsArrangement(VrnDspActionValueStruct *Value);
    void OnViewWindowOne();
    void OnViewWindowTwoVertical();
    void OnViewWindowTwoHorizontal();
    void OnViewWindowFour();
    void OnViewWindowFullscreen();
    void OnViewWindowUnfocus();
    void OnViewUp();
    void OnViewDown();
    void OnViewRight();
    void OnViewLeft();
    void OnViewBack();
    void OnViewFront();
    void OnViewOrthographic();
    void OnViewPerspective();
    void OnViewIsometric();
    void OnViewNextImmed();
    void OnViewPrevImmed();
    void OnViewNextDelay();
    void OnViewPrevDelay();
    void OnViewLastImmed();
    void OnViewLastDelay();
    void OnConfigPanel();
    void OpenActiveOglWinPanel() override;
    void OpenDefaultObjPropsPanel();
    void OnAxesPanel();
    void OnGridShadowsPanel();
    void OpenAnimationPanel() override;
    void CloseAnimationPanel() override;
    VrnDspPanelAnimationClass *AnimationPanel() const override;
    void OnMouseSensPanel();
    void OnHelpShowBuiltinFuncs();
    void OnHelpShowModelerFuncs();
    void OnHelpShowBinding();
    void OnHelpTarvexHomepage();
    void OnHelpAbout();
    void OnSystemTestingExec();
    void OnSystemTestingClear();
    void OnSystemTestingExit();
    void OnObjectSnapToGrid();
    void OnObjectShow();
    void OnObjectHide();
    void OnObjectUnhideLast();
    void OnObjectPrintSummary();
    void OnObjectPrintDetails();
    void OnObjectTglTransform2d();
    void OnObjectTglTransform3d();
    void OnObjectAnimate();
    void OnObjectRecenter();
    void OnObjectEditGeom();
    void OnObjectRenderOp();
    void OnExpandHierarchyUpToObject();
    void OnObjectExpandHierarchy();
    void OnObjectCollapseHierarchy();
    void OnSetLightsVisibility();
    void OnSetCamerasVisibility();
    void OnSetAuxGeomVisibility();
    void OnNewCameraCrntView();
    void OnAnimMngrSelectedObj();
    void OpenAnimMngrAllObjects() override;
    void OpenAnimMngrWindowProps() override;
    void ShowAnimMngrHelp() override;
    void ShowMdlrFuncPanelHelp() override;

    /* ---- Function tabs, menus and toolbars ----                          */
    /* The function tabs; NULL in single-action mode and before Initialize. */
    VrnDspMenuTabClass *MenuTab() const override { return MenuTabWin; }
    /* The guard that swallows the event a real control sends when its    */
    /* value is set from outside: true once after SetMenuParameter set it. */
    bool TakeToolEventGuard() override
    {
        bool Was = ToolEventGuard;
        ToolEventGuard = false;
        return Was;
    }
    /* Menu parameters: the control of window id Id (an action or function */
    /* id) and control kind (2 check box ... 8 vector) in the tab pages.   */
    /* Get writes the value into Area (512 bytes; -1.0 first) and is false, */
    /* logged, when there is no such control; Set writes Value into every  */
    /* control of that id; Enable enables or disables them.                 */
    bool GetMenuParameter(int Id, int Kind, unsigned char *Area) override;
    bool SetMenuParameter(int Id, int Kind, VrnDspActionValueStruct Value) override;
    void EnableMenuParameter(int Id, int Kind, bool Enable);
    /* Refills every recent-files selection control with Items (NULL-      */
    /* terminated), the first shown.                                        */
    void SetMenuChoiceItems(const char *const *Items);
    /* Items for Node and its later siblings appended to Menu (see         */
    /* VrnDspMenuTabClass::BuildMenu); nothing without function tabs.      */
    void AddActionMenuItems(wxMenu *Menu, VrnDspWidgetNodeStruct *Node, VrnDspDbObjectClass *SceneNode,
                            int WindowKind) override;
    /* Shows Menu at the mouse for the scene nodes; the chosen command runs */
    /* on them before this returns. The chosen id, or -1 when nothing ran  */
    /* or a scene command of the node menus did.                           */
    int PopupMenuAndWait(const std::vector<VrnDspDbObjectClass *> &Nodes, wxMenu *Menu);
    /* A menu of the ';'-separated Entries ("-" a separator) at (X, Y), or */
    /* at the mouse when both are -1; the chosen entry's number, or -1     */
    /* (and no menu at all for an empty text). Nothing runs.               */
    int PopupStringMenu(const char *Entries, int X, int Y);
    /* A menu command: the popup's choice, a scene command of a node menu, */
    /* or the action.                                                       */
    void OnMenuCommand(wxCommandEvent &Event) override;
    /* The configured toolbars, the used-icons toolbar among them.         */
    const std::vector<wxAuiToolBar *> &ToolBars() const { return ToolBarList; }
    /* Index of the toolbar named "RecentlyUsedIcons", -1 when none.       */
    int FindRecentlyUsedIconsToolbar() const;
    void SetMaxUsedIcons(int Max) override { MaxUsedIcons = Max; }
    int MaxUsedIconCount() const { return MaxUsedIcons; }
    /* Appends the action's icon to the used-icons toolbar unless it is    */
    /* there, the oldest going when the toolbar is full; then shows it.    */
    void AddToUsedIconsToolbar(int Id);
    /* Toolbar panes: all of them, or the modelling toolbars only (those   */
    /* named after a registered function group). Shown ones go into fresh */
    /* rows after the highest visible row.                                  */
    void ShowToolbars(bool All);
    void HideToolbars(bool All);
    void ShowUsedIconsToolbar(bool Show);
    /* The tab notebook as the top pane "Menu", its first page shown.      */
    void ShowMenuTabPane();
    bool HasMenuTab() const { return MenuTabWin != nullptr; }
    int MenuTabPageCount() const;
    wxWindow *MenuTabPage(int i) const;
    wxWindow *CurrentMenuTabPage() const;
    /* ---- File commands ----                                              */
    /* Geometry files chosen (several at once) loaded in the chooser's     */
    /* order, each with its format's options and put first in the recent   */
    /* files; into a new scene each when asked.                             */
    void LoadGeometryFiles(bool IntoNewScene);
    /* The save chooser of Scene (NULL: all scenes, text formats only); the */
    /* chosen filter decides the save type (0 product text, 1 kernel text,  */
    /* else export by the extension).                                        */
    void SaveGeometryFileAs(const char *Title, VrnDspDbObjectClass *Scene);
    /* The focused view's camera from a matrix file ("Loading Matrix       */
    /* Failed!" when it cannot be read), and its matrices written to one.   */
    bool LoadViewMatrixFile(const char *Path);
    bool SaveViewMatrixFile(const char *Path);
    /* One recent file loaded into the current scene; a missing one may be */
    /* removed from the list after asking.                                   */
    void LoadRecentFile(const char *Path);

    /* ---- The views' set-up in the GUI configuration ----                */
    /* Each view's camera from the configuration's camera list (entries    */
    /* used once); without a list the views keep theirs.                    */
    void RestoreCameraSetup();

    /* ---- Animation playback ----                                         */
    /* The playback record (NULL while none is set up) and the clock.      */
    VrnDspAnimPlaybackStruct *AnimPlayback() const override { return Playback.get(); }
    /* The record, made with the defaults when missing.                     */
    VrnDspAnimPlaybackStruct *EnsureAnimPlayback(VrnDspAnimClockPanelClass *Panel) override;
    VrnDspAnimClockStruct &AnimClock() override { return Clock; }
    /* A range with start below end and a positive step; refused (logged)  */
    /* otherwise. The current time is clamped into a new range.            */
    bool SetAnimTimes(double Start, double End, double Step) override;
    /* Current time at Fraction of the range; shown once when stopped.     */
    void SetAnimationTime(bool FromSlider, double Fraction) override;
    /* Playback restarted with Node's stored settings (attribute 284),    */
    /* else its own or its kernel object's animation times.                 */
    void InitAnimTimesFromObject(VrnDspDbObjectClass *Node) override;
    void AnimPlayForward() override;
    void AnimPlayBackward() override;
    void AnimPlayForwardFast() override;
    void AnimPlayBackwardFast() override;
    void AnimRewindToStart() override;
    void AnimRewindToEnd() override;
    /* Pause: the next step shows the time once more and ends playback.    */
    void EnableAfterPlayback() override;
    /* The record deleted, the scene back in its static placement.         */
    void EndAnimation() override;
    /* The step's last movie frame is written by the next render, which    */
    /* then closes the movie.                                               */
    void CloseMovieAfterRender() override { MovieClosePending = true; }

    /* ---- Animations manager ----                                         */
    /* Docks the manager at the bottom on first use and hands it Source    */
    /* (taken over); Title becomes the pane's caption.                      */
    void OpenAnimMngr(VrnDspAnimGraphClass *Source, const char *Title);
    void OpenAnimMngrForObject(VrnDspDbObjectClass *Node) override;
    /* The manager window, NULL while closed.                               */
    VrnDspAnimMngrMainPanelClass *AnimMngr() const override { return AnimMngrWin; }
    void ForgetAnimMngr() override { AnimMngrWin = nullptr; }
    /* Hides and destroys the manager with its pane.                        */
    void CloseAnimMngr() override;
    /* The animated properties of the focused view (else view 0), as       */
    /* pointers into the scratch window set loaded from it.                 */
    std::vector<VrnDspAnimatableObjectClass *> ActiveWindowAnimProps() override;
    /* The focused view's property of that exact name: its curve's domain, */
    /* its curve removed, or its curve made with the animation dialog.      */
    void SetWindowPropAnimDomain(const char *Name, double t0, double t1) override;
    void RemoveWindowPropAnim(const char *Name) override;
    void CreateWindowPropAnim(const char *Name) override;

    /* ---- Scenes ----                                                     */
    /* A new scene at Index (-1: the front; Name NULL: "Scene" first, else  */
    /* a unique name), with the default contents when asked; NULL when the  */
    /* database refuses. The axes join only while no scene holds them.      */
    VrnDspDbObjectSceneClass *CreateScene(const char *Name, bool WithDefaults, int Index, bool WithInputWindow);

    /* ---- OpenGL views (arrangement codes: 0 none, 1 one view, 2 two   */
    /* views one above the other, 3 two side by side, 4 four) ----         */
    void SetWindowsArrangement(int Code);
    int WindowsArrangement() const { return OglWindowsSetup; }
    int NumOglWindows() const { return static_cast<int>(OglWindows.size()); }
    gr::OglWindow *OglWindow(int i) const;
    /* Adds one view for the current code (at most 4); false, logged, when */
    /* refused.                                                             */
    bool AddOglWindow();
    /* Takes the view with that window id out of the list and deletes it;  */
    /* the code stays.                                                      */
    bool RemoveOglWindow(int WindowId);
    void SetFocusWindow(int WindowId);
    void FocusNextWindow();
    /* Focused: the focused view, else view 0, else NULL; not Focused: the */
    /* first view without the focus, else NULL.                             */
    gr::OglWindow *FocusedWindow(bool Focused) const override;
    /* The renderer of all views, made on first call.                      */
    gr::OglRendererBaseClass *GetRenderer();
    wxGLContext *SharedContext() const { return GlContext; }
    /* Apply a stored layout text of the outer or the OpenGL layout        */
    /* manager; NULL or empty does nothing.                                 */
    void LoadWindowsManagerSetup(const char *Setup);
    void LoadOglManagerSetup(const char *Setup);
    /* Applies one camera record to every view; returns the view count.    */
    int ApplyCameraToAllWindows(const VrnDspCameraPropsStruct *Camera);

    /* ---- Cameras ----                                                    */
    /* The camera the views follow (NULL: none). It counts only while it is */
    /* a camera of the active scene, so a deleted node is never used.       */
    void SetViewCamera(VrnDspDbObjectCameraClass *Camera) { ViewCameraNode = Camera; }
    VrnDspDbObjectCameraClass *ViewCamera() const;
    /* The view camera takes the focused view's (else view 0's) camera;    */
    /* with EyeShift its eye then moves by it and the record goes back to  */
    /* the camera and the focused view. Nothing without a view camera.     */
    void CoupleViewWithActiveCamera(const VrnPtType *EyeShift);
    /* The focused view looks along Dir (unit) with Up, at the same        */
    /* distance from its look-at point; the view camera follows.           */
    void SetViewDirection(const VrnPtType *Dir, const VrnPtType *Up);
    /* Sets Node's record, marks its display parts for rebuilding and, for */
    /* the view camera, applies it to the focused view; then refreshes. A   */
    /* changed projection loads every camera panel of Node again.          */
    void UpdateCameraFromPanel(const VrnDspCameraPropsStruct &Record, VrnDspDbObjectCameraClass *Node,
                               bool ProjectionChanged) override;
    /* Sets Node's record and places its geometry again, then refreshes;   */
    /* with RefreshPanels every light panel of Node is loaded again.        */
    void UpdateLightFromPanel(const VrnDspLightPropsStruct &Record, VrnDspDbObjectLightClass *Node,
                              bool RefreshPanels) override;
    /* The open camera and light panels of Node load its record again. */
    void UpdateObjectPanels(VrnDspDbObjectClass *Node);
    /* The open mouse-sensitivity panel loads the record again. */
    void RefreshMouseSensePanel();
    /* The open grid-and-shadow panel loads the live record again. */
    void RefreshGridShadowPanel();
    /* The open axes panel loads the live record again. */
    void RefreshAxesPanel();
    /* The settings panels' kinds join the panel registry. */
    static void RegisterSettingsPanels();

    /* ---- The window and object display panels ----                     */
    /* The window panel on the focused view's Set (saved for Cancel); when  */
    /* open it only loads Set again, saying so when Explicit.              */
    void OpenOglWinPanel(bool Explicit, VrnDspOglWinPropsStruct &Set);
    /* The open window panel loads the focused view's set again.          */
    void UpdateOglWinPanel();
    void CloseOglWinPanel(bool Keep) override;
    void ShowWindowProps(const VrnDspOglWinPropsStruct &Props, bool ValuesOnly) override;
    bool UsesOpenGL32() const override { return UseOpenGL32; }
    /* A render-options panel for Nodes (their current properties saved    */
    /* for Cancel), titled Title or "Render Options"; at most five.        */
    void OpenObjRenderOptionsPanel(const std::vector<VrnDspDbObjectClass *> &Nodes, const char *Title);
    void CloseOglObjPanel(VrnDspPanelOpenGlObjClass *Panel, bool Keep) override;
    int NumObjPanels() const { return static_cast<int>(ObjPanels.size()); }
    VrnDspPanelClass *OglWinPanel() const { return WinPanel; }
    /* A camera made from the focused view (else view 0), named "CAMERA%u" */
    /* with the window's running camera number, added to the active        */
    /* scene's cameras and followed by the views from then on. NULL with   */
    /* no view or no active scene.                                          */
    VrnDspDbObjectCameraClass *NewCameraFromView();
    /* A camera node takes the focused view's camera (keeping its own      */
    /* visibility) and becomes the view camera; any other node is refused  */
    /* with a message.                                                      */
    void StoreCurrentView(VrnDspDbObjectClass *Camera);
    /* The active scene's first camera (light) whose name starts with Name, */
    /* case-insensitive; for cameras "_Prev_Camera_" and "_Next_Camera_"   */
    /* step the view camera and "_Last_Camera_" is the view camera.        */
    VrnDspDbObjectCameraClass *FindCameraByName(const char *Name);
    VrnDspDbObjectLightClass *FindLightByName(const char *Name) const;

    /* ---- Axes, grid and animation ----                                   */
    /* The axes record applied to the axes objects; the grid-and-shadow    */
    /* record turned into the grid's geometry.                              */
    void ApplyAxesSettings();
    void ApplyGridSettings();
    double AnimationTime() const override { return AnimTime; }
    /* Sets the time and marks the animation as running.                   */
    void SetAnimationTime(double t);
    bool AnimationRunning() const override { return AnimRunning; }
    void SetAnimationRunning(bool On) override { AnimRunning = On; }
    /* One animation step: the scene posed at Time (under the render       */
    /* mutex), then the focused view gets the image name (NULL or "" none)  */
    /* and the movie recorder (not owned; NULL none) to serve after its     */
    /* next render; "No window is in focus to save movie/images." when a   */
    /* request finds no focused view.                                       */
    void SetupMovieCapture(const char *ImageRequest, gr::IMovieRecorder *MovieRequest, double Time) override;

    /* ---- Offscreen windows (any thread) ----                             */
    /* A new offscreen rendering context, current on the calling thread on  */
    /* return; NULL (logged) when none can be made. The window keeps it     */
    /* until released or until it closes.                                   */
    gr::OglOffscreenWindow *CreateOffscreenWindow();
    /* False when Window is not one of ours (nothing happens then).       */
    bool DestroyOffscreenWindow(gr::OglOffscreenWindow *Window);
    int NumOffscreenWindows()
    {
        std::lock_guard<std::mutex> Lock(OffscreenLock);
        return static_cast<int>(OffscreenWindows.size());
    }

    /* ---- Redraw, refresh and idle ----                                   */
    /* Renders and swaps every view, ticks the frame-rate counter and shows */
    /* the figures; nothing while not live or frozen.                      */
    void RedrawAllWindows() override;
    /* Scene-change update of the function panels, then a redraw; nothing  */
    /* while not live or frozen.                                           */
    void RefreshAll() override;
    /* Sends "scene changed" to the function panels that follow scene       */
    /* changes; returns the number of open function panels.                */
    int UpdateMdlrFuncPanels() override;
    /* One step of a running animation clock; false when none runs.        */
    bool RedrawWhilePlaying();
    VrnDspFpsCounterStruct &FpsCounter() { return Fps; }

    /* ---- Panels and notebooks ----                                       */
    /* Opens (or raises) a panel of Type in the notebook that holds the     */
    /* scene tree; Object is the camera or light node a panel edits.        */
    /* Refusals are logged. Returns 0.                                       */
    int OpenPanel(const char *Title, VrnDspPanelType Type, VrnDspDbObjectClass *Object, int TransformFlag,
                  int TransformArg, bool Select);
    /* Removes the panel's page and its slot; without Keep the settings    */
    /* saved when it opened come back.                                      */
    void ClosePanel(VrnDspPanelClass *Panel, VrnDspPanelType Type, bool Keep, VrnDspDbObjectClass *Object) override;
    /* The open panel of a single-instance kind, else NULL.                 */
    VrnDspPanelClass *PanelOfType(VrnDspPanelType Type) const override;
    int NumCameraPanels() const { return static_cast<int>(CameraPanels.size()); }
    int NumLightPanels() const { return static_cast<int>(LightPanels.size()); }
    bool KeyFrameEditing() const override { return KeyFrameEdit; }
    /* The precise transformation panel: for the transformation selection, */
    /* or with KeyFrames for editing the key frames of Object; Mode 2 is   */
    /* two-dimensional transformation, 3 three-dimensional.                */
    void OpenTransformPanel(int Mode, bool KeyFrames, VrnDspDbObjectClass *Object, bool Select) override;
    /* The input notebook, the output notebook, then the dockable ones.    */
    wxAuiNotebook *FindNotebookOf(wxWindow *Window) const;
    /* Where panels open: the notebook holding the scene tree (NULL: none). */
    wxAuiNotebook *PanelNotebook() const;
    wxAuiNotebook *InputBook() const { return InputNotebook; }
    wxAuiNotebook *OutputBook() const { return OutputNotebook; }
    const std::vector<VrnDspDragAndDropNotebookClass *> &DockableNotebooks() const { return Dockables; }
    bool RemovePanelPage(wxWindow *Window, wxAuiNotebook *Notebook) override;
    /* Whether a panel may open now: always without a full-screen view;     */
    /* with one, only when the configuration opens panels from full screen, */
    /* and then full screen is left first.                                   */
    bool LeaveFullScreenForPanel();
    /* A modelling function's panel on Info (a new context from Text when  */
    /* NULL) in the notebook of the current function panel, else of the    */
    /* scene tree, raised; a regular panel replaces the current one (a      */
    /* child panel of Owner leaves the slots alone). NULL without notebook  */
    /* or when full screen keeps panels closed.                              */
    VrnDspPanelMdlrFuncClass *OpenMdlrFuncPanel(VrnMdlrFuncInfoClass *Info, VrnMdlrFuncTableStruct *Func, void *Data,
                                                const wxBitmap *Icon, const VrnDspPanelMdlrOwnerStruct *Owner,
                                                const char *Text, bool Secondary) override;
    /* The open function panels in page order; their number.              */
    int GetMdlrFuncPanels(std::vector<VrnDspPanelMdlrFuncClass *> &Out) const;
    VrnDspPanelMdlrFuncClass *GetSelectedMdlrFuncPanel() const;
    /* A panel of that function that edits no object is open.             */
    bool IsMdlrFuncPanelOpenFor(const char *StrId) const override;
    bool SelectPanelPage(wxWindow *Window, wxAuiNotebook *Notebook);
    bool HasPageWithTitle(const wxString &Title) const;
    void ClosePanelsOfObject(VrnDspDbObjectClass *Node);
    /* Nodes leave the scene (the first is the one deleted or cut): its     */
    /* titled pages close, and so does every render-options, camera or     */
    /* light panel bound to one of them; the others let them go.          */
    void ClosePanelsOfNodes(const std::vector<VrnDspDbObjectClass *> &Nodes);
    void CloseInputPage(wxWindow *Window) override;
    /* A new dockable notebook at the left holding Page (taken from Source). */
    VrnDspDragAndDropNotebookClass *SplitNotebookPage(wxAuiNotebook *Source, wxWindow *Page);
    void OnNotebookPageClose(wxAuiNotebookEvent &Event);

    /* ---- Scene tree and dependency window ----                          */
    /* NULL when the layout has no scene tree (no dependency panel open).  */
    VrnDspHierarchyWindowClass *GetHierarchyWindow() const override { return HierarchyWindow; }
    VrnDspDependencyWindowClass *GetDependencyWindow() const;
    /* Opens the dependency panel, or removes it when it is open.          */
    void OpenDependencyPanel();
    /* Rebuilds the dependency window (keeping its expansion) unless       */
    /* frozen, then raises the page that was current in the panels' book.  */
    void RefreshDependencyWindow();
    /* Tree items of nodes (tree 6000 the scene tree, 7000 the dependency  */
    /* window; any other id and a NULL node do nothing).                    */
    void SetObjTreeItemState(VrnDspDbObjectClass *Node, int TreeId, bool Expand);
    void SetObjTreeItemExpander(VrnDspDbObjectClass *Node, bool Mark);
    void SetObjTreeItemStyle(VrnDspDbObjectClass *Node, bool Italic, bool Recursive);
    void SetObjTreeItemWeight(VrnDspDbObjectClass *Node, bool Bold, bool Recursive);
    /* PointSize -1: the tree's own font size.                              */
    void SetObjTreeItemSize(VrnDspDbObjectClass *Node, int PointSize, bool Recursive);
    void SetObjTreeItemColour(VrnDspDbObjectClass *Node, unsigned char R, unsigned char G, unsigned char B,
                              bool Recursive);
    /* Expands the path to the first item labelled Name (any case), depth  */
    /* first from the root; false when there is none.                      */
    bool ExpandTreeToName(const char *Name);
    bool ExpandTreeToObject(VrnDspDbObjectClass *Node);
    /* Every view fitted to the node's geometry (centred, the view's own    */
    /* direction kept, the whole box inside with a margin), then a refresh; */
    /* false for a NULL node or one without geometry.                        */
    bool RecenterObject(VrnDspDbObjectClass *Node);
    /* The view matrix Mat on every view (gr::OglWindow::SetViewFromMatrix); */
    /* the number of views.                                                   */
    int SetViewMatrixOfAllWindows(const VrnMatType Mat);
    /* Hide or show a node; a scene or the grid also takes the grid's     */
    /* flags with it. A NULL node does nothing.                             */
    void HideObject(int Redraw, VrnDspDbObjectClass *Node) override;
    void ShowObject(int Redraw, VrnDspDbObjectClass *Node) override;
    VrnDspDbObjectClass *LastHiddenObject() const { return LastHidden; }
    /* Interactive transformation of Node on (Mode 2 or 3) unless ForceOff */
    /* or already on; off otherwise.                                        */
    void ToggleObjectTransform(VrnDspDbObjectClass *Node, int Mode, bool ForceOff) override;
    void EditObjectGeometry(VrnDspDbObjectClass *Node);
    /* The scene tree and the dependency window brought in line with the  */
    /* database.                                                            */
    void SyncSceneTrees();
    VrnDspConfigPropsStruct *SavedConfigProps() { return &SavedConfigRec; }
    VrnDspIdleFuncArrayStruct &IdleFuncs() { return IdleFuncList; }
    void OnIdle(wxIdleEvent &Event);

    /* ---- Script interpreters and input windows ----                     */
    /* Registers a plug-in's interpreter; returns its id (10, 11, ...).    */
    int RegisterInterpFunc(int (*Exec)(const char *Text), const char *Name, const char *Prompt, const char *Extension);
    /* The record of a registered id, else NULL (id 1 has none).           */
    VrnDspInterpStruct *FindInterp(int Id) const;
    std::vector<std::pair<int, std::string>> InterpreterNames() const override;
    const std::vector<VrnDspInterpStruct *> &Interps() const override { return InterpList; }
    /* A new page of the input notebook (not selected), titled by the name */
    /* and the name of execution mode 1.                                    */
    VrnDspWxTextEditWindowClass *NewInputWindow(const char *Name, int WindowId);
    void OnNewScriptFile() override;
    /* The page whose title, without its "*", its extension or its mode    */
    /* suffix, is Name; NULL when none.                                     */
    VrnDspWxTextEditWindowClass *FindInputWindow(const char *Name) const;
    VrnDspWxTextEditWindowClass *ActiveInputWindow() const;
    /* The scene that owns the window, else "".                            */
    std::string InputWindowSceneName(wxWindow *Window) const override;
    /* With "Generate script code" on: a renamed scene's window follows,   */
    /* a deleted scene's window closes (confirmed when unsaved).            */
    void RenameSceneInputWindow(const char *OldName, const char *NewName);
    void CloseInputWindow(const char *Name);
    /* The confirmation before an unsaved script goes. */
    bool ConfirmUnsavedScript() override;
    /* The interpreter of the active scene's window; Warn: a window that   */
    /* holds text says the generated code may not fit.                      */
    void SetInputInterpType(int Type, bool Warn) override;
    /* The database's active scene, its window raised and its interpreter */
    /* adopted, the views on its first camera, then a refresh.              */
    void SetActiveScene(VrnDspDbObjectSceneClass *Scene);
    /* Echo of interactive work into the active scene's script (only with */
    /* "Generate script code" on and a window there).                      */
    void EchoRenameToScript(const char *OldName, const char *NewName);
    void EchoResetToScript(VrnDspDbObjectClass *Node);
    void EchoObjectMatrix(VrnDspDbObjectClass *Node);
    void HighlightNameInScript(VrnDspDbObjectClass *Node, int ColourIndex);
    void EchoDeleteToScript(const char *Name);
    void EchoPasteToScript(VrnDspDbObjectClass *Source, VrnDspDbObjectClass *Pasted);
    /* A committed function's script command: written into the active    */
    /* scene's script and run with the interpreter.                         */
    void ReevaluateObjectGeometry(int FuncId, VrnMdlrFuncInfoClass *FI, int InterpId);
    /* The views highlight Node in that colour level (NULL: none).         */
    void HighlightObject(VrnDspDbObjectClass *Node, int ColourIndex) override;
    /* Script files: a new input window holding the file (run when asked), */
    /* and the selected window's script written with its include line and  */
    /* the active scene's display definitions.                               */
    bool LoadScriptFile(const char *Path, bool Execute) override;
    bool SaveScriptFile(const char *Path);
    void OnLoadScriptFile() override;
    void OnSaveScriptFile() override;
    void OnSaveScriptFileAs() override;
    /* The modeless search (or replace) of a text window's text.           */
    void ShowSearchDialog(VrnDspWxTextEditWindowClass *Window, bool Replace) override;

    /* The six start-up texts, owned by the window.                        */
    void SetStartupTexts(const std::string &ExePath, const std::string &ExeDir, const std::string &MainCfgPath,
                         const std::string &GuiCfgPath, const std::string &AuxiliaryDir,
                         const std::string &TestingPath);

    bool IsLive() const override { return Live; }
    bool IsFrozen() const override { return Frozen; }
    /* Holds or releases drawing; views exposed while it was held are      */
    /* exposed again on release.                                            */
    void SetFrozen(bool F);
    int SingleActionId() const { return SingleAction; }
    void SetSingleActionId(int Id) { SingleAction = Id; }

    VrnDspStatusBarClass *StatusBar() const { return Status; }
    VrnDspWxTextEditWindowClass *OutputWindow(int Page) const;
    wxAuiManager &OuterManager() { return AuiManager; }
    wxAuiManager &OglLayoutManager() { return OglManager; }
    wxWindow *OglPanelWindow() const { return OglPanel; }

    /* The live settings records. With Src the record is first overwritten */
    /* with it; configuration and grid then refresh, the axes are rebuilt  */
    /* and refreshed, the mouse record changes nothing on screen.          */
    VrnDspConfigPropsStruct *ConfigProps(const VrnDspConfigPropsStruct *Src = nullptr) override;
    /* The grid-and-shadow record lives in the scene database (scene files */
    /* carry it).                                                           */
    VrnDspGridShadowPropsStruct *GridShadowProps(const VrnDspGridShadowPropsStruct *Src = nullptr) override;
    VrnDspAxesPropsStruct *AxesProps(const VrnDspAxesPropsStruct *Src = nullptr) override;
    VrnDspMouseSensePropsStruct *MouseSenseProps(const VrnDspMouseSensePropsStruct *Src = nullptr) override;
    /* Store the factor in the mouse record (any value) and give it to     */
    /* every view when it is above 0; a factor of 0 or less is logged per  */
    /* view and the view keeps its own. Return the number of views.        */
    int SetMouseSensitivity(double Factor) override;
    int SetMouseWheelSensitivity(double Factor) override;
    int SetMouseAltSensitivity(double Factor) override;

    void OnSize(wxSizeEvent &Event);
    void OnMouseEvent(wxMouseEvent &Event);

    /* ---- Picking, the plug-ins' handler stacks and generic events ---- */
    /* Hits the scene for the normalised point (x, y) through M, applies    */
    /* the selection asked for (with its status text), then offers the     */
    /* event to the mouse handlers: the selected function panel's first,   */
    /* then all. *Consumed: a handler took it.                               */
    void SelectObjectAtPick(VrnDspSelectionRecordStruct *Rec, const VrnMatType M, int Modifiers, bool SelectObjects,
                            bool SelectPolygons, bool Toggle, int EventType, bool *Consumed, gr::OglWindow *View,
                            double x, double y);
    bool DispatchMouseEvent(VrnMdlrMouseEventStruct *Rec, int EventType, int Modifiers, bool OwnFunctionOnly);
    bool DispatchKeyEvent(int KeyCode, int Char, int Modifiers);
    VrnDspHandlerStacksClass &HandlerStacks() { return Stacks; }
    void PushMouseHandler(VrnMdlrMouseEventFuncType Function, int EventMask, int ModifierMask, void *Owner) override;
    void RemoveMouseHandlersOf(void *Owner) override;
    VrnDspMouseGestureStruct &GetMouseGesture() { return Gesture; }
    /* Any thread: the record (owned from here on) goes to the focused    */
    /* view's queue, else view 0's; false for NULL.                        */
    bool PushGenericEvent(VrnMdlrGenericEventStruct *Rec);
    void OnGenericEvent(wxTarvexGenericEventClass &Event);
    /* The processor of its kind, then the generic handlers; the record is */
    /* deleted.                                                              */
    void DispatchGenericEvent(VrnMdlrGenericEventStruct *Rec);
    /* The built-in interaction-mode cursor image 1 to 8; NULL for any     */
    /* other index.                                                         */
    const wxImage *GetModeCursorImage(int Index) const;
    /* The colour of Node's items in the scene tree.                       */
    void UpdateTreeItem(VrnDspDbObjectClass *Node, unsigned char R, unsigned char G, unsigned char B);
    /* Status readouts: the picked object's name and the cursor (field 1), */
    /* the interaction mode (field 3).                                       */
    void ShowPickStatus(VrnDspDbObjectClass *Node);
    void ShowCursorPosition(const VrnDspSelectionRecordStruct *Rec);
    void ShowInteractionMode(bool Shift, bool Control, bool Alt, bool Tab, int Kind) override;
    void ToggleAltSensitivityMode() override;
    /* The scene tree gives up its focused item (the pointer went into a  */
    /* view).                                                               */
    void DropTreeFocus();

    /* The arrangement code of a view count: 1 for 0 or 1, else the count; */
    /* a count above 4 is logged and leaves Current.                        */
    static int OglSetupOfCount(int Count, int Current);
    /* The number of views of an arrangement code; a code outside 0 to 4   */
    /* is logged and counts as 0.                                           */
    static int OglCountOfSetup(int Code);

private:
    VrnDspHandlerStacksClass Stacks;
    VrnDspMouseGestureStruct Gesture;
    gr::OglViewServicesClass *ViewInput = nullptr, *OldViewInput = nullptr;
    bool ModeShown = true;
    wxWindow *SelectedExplorerPage() const;
    void WriteStatusField(int Field, const std::string &Text);
    wxMutex FrameMutex;
    bool Live = false, Frozen = false;
    wxFont *GuiFont = nullptr;
    /* The settings records; the scene database takes them over once it   */
    /* is part of the program.                                             */
    VrnDspConfigPropsStruct ConfigRec;
    VrnDspAxesPropsStruct AxesRec;
    VrnDspMouseSensePropsStruct MouseSenseRec;
    VrnDspStatusBarClass *Status = nullptr;
    wxAuiManager AuiManager, OglManager;
    wxPanel *MainPanel = nullptr, *OglPanel = nullptr, *HiddenPanel = nullptr;
    std::vector<gr::OglWindow *> OglWindows;
    /* Views drawn on an exposure whose burst is still being handled;     */
    /* Again when it exposed them once more.                               */
    struct PaintQueuedStruct {
        gr::OglWindow *View;
        bool Again;
    };
    std::vector<PaintQueuedStruct> PaintsQueued;
    std::vector<gr::OglWindow *> ExposedWhileFrozen;
    std::vector<gr::OglOffscreenWindow *> OffscreenWindows;
    std::mutex OffscreenLock;
    VrnMdlrHostServicesClass *HostServices = nullptr, *OldHostServices = nullptr;
    VrnDspDbObjectCameraClass *ViewCameraNode = nullptr;
    unsigned NewCameraNumber = 1;
    double AnimTime = 0.0;
    bool AnimRunning = false;
    std::unique_ptr<VrnDspAnimPlaybackStruct> Playback;
    VrnDspAnimClockStruct Clock{this};
    VrnDspAnimMngrMainPanelClass *AnimMngrWin = nullptr;
    bool MovieClosePending = false;
    int OglWindowsSetup = 0;
    wxGLContext *GlContext = nullptr;
    bool UseOpenGL32 = true;
    std::unique_ptr<gr::OglRendererBaseClass> Renderer;
    VrnDspFpsCounterStruct Fps;
    VrnDspIdleFuncArrayStruct IdleFuncList;
    std::string ObjectsDir;
    std::string ShadersDir; /* The OpenGL 3.2 renderer's shader files. */
    int StoredOglSetup = 1;
    VrnDBClass *DB = nullptr;
    VrnDspSceneHostClass *SceneHost = nullptr, *OldSceneHost = nullptr;
    VrnDspDBSceneSourceClass *SceneSource = nullptr;
    VrnDspDragAndDropNotebookClass *ExplorerNotebook = nullptr, *InputNotebook = nullptr, *OutputNotebook = nullptr;
    std::vector<VrnDspDragAndDropNotebookClass *> Dockables;
    wxWindow *SceneTreePage = nullptr;
    VrnDspHierarchyWindowClass *HierarchyWindow = nullptr;
    VrnDspPanelClass *DependencyPanel = nullptr;
    VrnDspDbObjectClass *LastHidden = nullptr;
    /* Open panels: one slot per single-instance kind, lists for cameras   */
    /* and lights with the node each edits.                                 */
    struct PanelSlotStruct {
        VrnDspPanelType Type;
        VrnDspPanelClass *Panel;
    };
    std::vector<PanelSlotStruct> PanelSlots;
    struct NodePanelStruct {
        VrnDspPanelClass *Panel;
        VrnDspDbObjectClass *Node;
    };
    std::vector<NodePanelStruct> CameraPanels, LightPanels;
    /* The render-options panels, the default-properties one and the      */
    /* window panel with the view set saved when it opened.                */
    std::vector<VrnDspPanelOpenGlObjClass *> ObjPanels;
    VrnDspPanelOpenGlObjClass *DefObjPanel = nullptr;
    VrnDspPanelClass *WinPanel = nullptr;
    /* The view whose properties the window panel's bound widgets hold.   */
    gr::OglWindow *WinPanelView = nullptr;
    std::unique_ptr<VrnDspOglWinPropsStruct> SavedWinProps;
    bool KeyFrameEdit = false;
    VrnDspConfigPropsStruct SavedConfigRec;
    VrnDspAxesPropsStruct SavedAxesRec;
    VrnDspMouseSensePropsStruct SavedMouseSenseRec;
    VrnDspWxTextEditWindowClass *Output[3] = {nullptr, nullptr, nullptr};
    std::vector<VrnDspInterpStruct *> InterpList;
    std::string StartFileName;
    int InputWinHeight = 0;
    bool FullScreen = false;
    int PendingOutputPage = -1;
    char MouseButton = ' ';
    int SingleAction = -1;
    std::string ExePath, ExeDir, MainCfgPath, GuiCfgPath, AuxiliaryDir, TestingPath;
    int CfgAppWidth = 1200;
    /* Stored settings texts, each applied once by Initialize.             */
    std::string StoredConfig, StoredGridShadow, StoredAxes, StoredMouseSense;

    /* Function tabs, menus and toolbars.                                  */
    VrnDspMenuTabClass *MenuTabWin = nullptr;
    VrnDspMenuEventHandlerClass *MenuHandler = nullptr;
    bool ToolEventGuard = false;
    enum PopupKindType { POPUP_NONE, POPUP_OBJECTS, POPUP_STRINGS } PopupKind = POPUP_NONE;
    std::vector<VrnDspDbObjectClass *> PopupObjects;
    int PopupResult = -1;
    std::vector<wxAuiToolBar *> ToolBarList;
    int MaxUsedIcons = 4;
    bool UsedIconsHidden = false;
    bool SingleActionMode = false;
    /* The panes of the configured toolbars, at their stored rows.        */
    void AddToolBarPanes();
    void OrderToolBarRows();
    /* Pane info of Bar with its best size renewed. */
    void RedockToolBar(wxAuiToolBar *Bar, bool Hidden);
    bool IsModelingToolBar(const wxAuiPaneInfo &Pane) const;

    /* Actions: the last modelling function run, the full-screen window   */
    /* with the view's own parent and size, the last hidden node and the  */
    /* names of the last two cameras switched to (newest last).            */
    int LastMdlrFunc = -1;
    /* The function panel opened last (compared only, never followed).     */
    const VrnDspPanelMdlrFuncClass *LastFuncPanel = nullptr;
    wxFrame *FullScreenFrame = nullptr;
    wxWindow *FullScreenParent = nullptr;
    wxSize FullScreenViewSize;
    VrnDspDbObjectClass *LastHiddenNode = nullptr;
    std::string SwitchedCameras[2];
    /* The nodes an object command works on: the highlighted one, else the */
    /* selected ones in their order.                                        */
    std::vector<VrnDspDbObjectClass *> ObjectCommandTargets() const;
    /* One node for a single-object command; NULL, with Message logged     */
    /* when the selection holds another number of nodes.                   */
    VrnDspDbObjectClass *SingleCommandTarget(const char *Message) const;
    void SetProjection(bool Perspective);
    void ShowOrHideTargets(bool Show);
    /* Turns a folder's visibility around; returns the new state.        */
    bool ToggleFolderVisibility(VrnDspDbObjectClass *Folder);
    /* "<Name>: service not available." for a command whose subsystem is  */
    /* not in the program yet.                                              */
    void StageNotAvailable(const char *Name);
    void BuildLayout(const VrnDspStartupConfigStruct &Cfg);
    void LayoutOglWindows();
    bool RenderView(gr::OglWindow *View, int *Polygons);
    void OnViewPaint(wxPaintEvent &Event);
    /* Draws an exposed view and shows the figures; while drawing is held  */
    /* the view is kept to be exposed again on release.                     */
    void DrawExposed(gr::OglWindow *View);
    VrnDspPanelClass *&SlotOf(VrnDspPanelType Type);
    bool OpenNodePanel(const char *Title, VrnDspPanelType Type, VrnDspDbObjectClass *Object, bool Select);
    VrnDspPanelClass *CreatePanel(VrnDspPanelType Type, int Id, VrnDspDbObjectClass *Object);
    /* Clears whatever slot or list entry holds Window (its page is gone). */
    void ForgetPanel(wxWindow *Window);
    bool RemoveFromDockable(VrnDspDragAndDropNotebookClass *Notebook, wxWindow *Window);
    void SetupFont(const VrnDspStartupConfigStruct &Cfg);
    /* Every display part of Node is rebuilt at the next render.          */
    static void MarkPartsForRender(VrnDspDbObjectClass *Node);
    /* When Node is the view camera: Record goes to the focused view (else */
    /* view 0) with its projection.                                         */
    void ApplyToViewOfCamera(VrnDspDbObjectCameraClass *Node, const VrnDspCameraPropsStruct &Record);
    int SetMouseFactor(double VrnDspMouseSensePropsStruct::*Field, double Factor);
    /* The record's factors above 0 become View's.                          */
    void GiveMouseFactors(gr::OglWindow *View) const;
    /* True when an axes record was restored.                              */
    bool RestoreSettingsRecords();
    /* The views' display properties, cameras and layouts of the GUI        */
    /* configuration, each text used once.                                   */
    void RestoreViewsFromConfig();
    /* Sets a playback flag set and starts the clock (key frames first).    */
    void AnimPlay(bool Backwards, bool Fast);
    void AnimRewind(bool ToEnd);
    /* The window, render-options and camera panels, on or off with all   */
    /* their children (off while an animation plays).                      */
    void EnablePlaybackPanels(bool On);
    /* The focused view's property Name changed in the scratch set and the */
    /* set given back to the view; false when there is no such property.    */
    bool ChangeWindowProp(const char *Name, const std::function<void(VrnDspAnimatableObjectClass *)> &Change);
    void OnAuiPaneClose(wxAuiManagerEvent &Event);
    /* While key frames are edited, the transformation panel's animation   */
    /* is built anew from its key frames and settings before it plays.      */
    void RebuildKeyFramesWhileEditing();
    std::vector<std::string> StoredWinPanels, StoredCameras;
    std::string StoredObjDefVal, StoredWindowsManager, StoredOglManager;
    void AppendToPane(int Page, const char *Text, const VrnDspLogColourStruct &Colour);
    void AppendOnGuiThread(const std::string &Text, VrnDspLogColourStruct Colour, int Level);
    wxDECLARE_EVENT_TABLE();
};

/* A view's camera as a camera record (eye, look-at, up, field of view,   */
/* projection, clipping; then 1.0, 0.0, 0.5), and a record applied to a     */
/* view (near and far stay).                                                */
/* The camera of a kernel view matrix (row vectors: rows 0 to 2 of its     */
/* rotation are the right, up and backward axes, row 3 the translation);  */
/* the look-at point stays at the view's eye distance. False for a matrix */
/* without a usable rotation.                                              */
bool VrnDspCameraFromViewMatrix(const VrnMatType M, gr::OglCamera &Camera);
void VrnDspGetViewCamera(const gr::OglWindow *View, VrnDspCameraPropsStruct *Camera);
void VrnDspSetViewCamera(gr::OglWindow *View, const VrnDspCameraPropsStruct *Camera);

/* The highlight colour of a level (2 and 3 their own, any other the     */
/* first) as R, G, B.                                                      */
void VrnDspHighlightColour(int Level, unsigned char Rgb[3]);
/* Applies Enable to the window's children (recursively, children first)  */
/* and then to the window, unless it is in that state already.              */
void VrnDspEnableWindowTree(wxWindow *Window, bool Enable);

/* The main window while it lives, else NULL.                              */
extern VrnDspFrameClass *VrnDspGlblFrame;

#endif /* VRN_DSP_FRAME_H */
