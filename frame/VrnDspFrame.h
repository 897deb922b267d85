/*****************************************************************************
* VrnDspFrameClass, the single main window: the docked layout (OpenGL panel, *
* Explorer, Input and Output notebooks), the status bar, the three output    *
* panes that receive the log, and the settings records restored from the    *
* GUI configuration. VrnDspGlblFrame points to it while it lives.            *
*                                                                            *
* The OpenGL views, the scene tree, the script input windows, menus and      *
* toolbars belong to subsystems that join later; their places in the layout  *
* exist and are named, and Initialize leaves a marked stage for each.        *
*****************************************************************************/
#ifndef VRN_DSP_FRAME_H
#define VRN_DSP_FRAME_H

#include <string>

#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/thread.h>

#include "VrnDspBsLog.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspStartupConfig.h"

class VrnDspStatusBarClass;

namespace gr { class OglViewHost; }
class VrnDBClass;
class VrnDspDBSceneSourceClass;

class VrnDspFrameClass : public wxFrame, public VrnDspLogSinkClass {
public:
    /* Window ids of the three output panes.                                */
    enum { ID_GENERAL_OUTPUT = 8000, ID_STATUS_OUTPUT = 8500,
           ID_INTERP_OUTPUT = 9000 };
    /* Output notebook pages.                                               */
    enum { PAGE_GENERAL = 0, PAGE_STATUS = 1, PAGE_INTERP = 2 };

    /* Cfg may be NULL: the window then stays empty and says why. The      */
    /* window copies what it needs from Cfg.                                */
    explicit VrnDspFrameClass(const VrnDspStartupConfigStruct *Cfg);
    ~VrnDspFrameClass() override;

    /* Second stage, once the plug-ins are registered: restores the stored */
    /* settings records (each text used once) and shows the window.        */
    void Initialize();

    /* The log's way into the panes; any thread may call it.               */
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &Colour,
                          int Level) override;

    /* "Rendered polygons: %d, FPS: %d" in status field 2.                 */
    void ShowRenderInfo(int Polygons, int FramesPerSecond);
    /* The OpenGL views of the OpenGL panel (their renderer and scene source). */
    gr::OglViewHost *Views() const { return ViewHost; }
    VrnDBClass *SceneDB() const { return DB; }
    /* Redraws all views and reports the figures; nothing while not live   */
    /* or frozen.                                                          */
    void RedrawAllWindows();

    /* The six start-up texts, owned by the window.                        */
    void SetStartupTexts(const std::string &ExePath, const std::string &ExeDir,
                         const std::string &MainCfgPath,
                         const std::string &GuiCfgPath,
                         const std::string &AuxiliaryDir,
                         const std::string &TestingPath);

    bool IsLive() const { return Live; }
    bool IsFrozen() const { return Frozen; }
    void SetFrozen(bool F) { Frozen = F; }
    int SingleActionId() const { return SingleAction; }
    void SetSingleActionId(int Id) { SingleAction = Id; }

    VrnDspStatusBarClass *StatusBar() const { return Status; }
    wxTextCtrl *OutputWindow(int Page) const;
    wxAuiManager &OuterManager() { return AuiManager; }

    VrnDspConfigPropsStruct *ConfigProps() { return &ConfigRec; }
    VrnDspGridShadowPropsStruct *GridShadowProps() { return &GridShadowRec; }
    VrnDspAxesPropsStruct *AxesProps() { return &AxesRec; }
    VrnDspMouseSensePropsStruct *MouseSenseProps() { return &MouseSenseRec; }

    void OnSize(wxSizeEvent &Event);
    void OnMouseEvent(wxMouseEvent &Event);

private:
    wxMutex FrameMutex;
    bool Live = false, Frozen = false;
    wxFont *GuiFont = nullptr;
    /* The settings records; the scene database takes them over once it   */
    /* is part of the program.                                             */
    VrnDspConfigPropsStruct ConfigRec;
    VrnDspGridShadowPropsStruct GridShadowRec;
    VrnDspAxesPropsStruct AxesRec;
    VrnDspMouseSensePropsStruct MouseSenseRec;
    VrnDspStatusBarClass *Status = nullptr;
    wxAuiManager AuiManager, OglManager;
    wxPanel *MainPanel = nullptr, *OglPanel = nullptr, *HiddenPanel = nullptr;
    gr::OglViewHost *ViewHost = nullptr;
    VrnDBClass *DB = nullptr;
    VrnDspDBSceneSourceClass *SceneSource = nullptr;
    wxAuiNotebook *ExplorerNotebook = nullptr, *InputNotebook = nullptr,
        *OutputNotebook = nullptr;
    wxTextCtrl *Output[3] = { nullptr, nullptr, nullptr };
    bool FullScreen = false;
    int PendingOutputPage = -1;
    char MouseButton = ' ';
    int SingleAction = -1;
    std::string ExePath, ExeDir, MainCfgPath, GuiCfgPath, AuxiliaryDir,
        TestingPath;
    int CfgAppWidth = 1200;
    /* Stored settings texts, each applied once by Initialize.             */
    std::string StoredConfig, StoredGridShadow, StoredAxes, StoredMouseSense;

    void BuildLayout(const VrnDspStartupConfigStruct &Cfg);
    void SetupFont(const VrnDspStartupConfigStruct &Cfg);
    void RestoreSettingsRecords();
    void AppendToPane(int Page, const char *Text,
                      const VrnDspLogColourStruct &Colour);
    void AppendOnGuiThread(const std::string &Text, VrnDspLogColourStruct Colour,
                           int Level);
    wxDECLARE_EVENT_TABLE();
};

/* The main window while it lives, else NULL.                              */
extern VrnDspFrameClass *VrnDspGlblFrame;

#endif /* VRN_DSP_FRAME_H */
