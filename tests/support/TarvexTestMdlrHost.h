/*****************************************************************************
* The headless modeller host services: no live main window unless a test   *
* says so, no panels (a panel asked for is recorded and none opens), no     *
* views (the camera stays as given unless the test sets one, no offscreen  *
* contexts), help pages recorded as shown, and the plug-ins' dialogs        *
* recorded and answered as a non-interactive run answers them: boxes take  *
* their default (OK, Yes), dialogs asking for input are cancelled.         *
*****************************************************************************/
#ifndef TARVEX_TEST_MDLR_HOST_H
#define TARVEX_TEST_MDLR_HOST_H

#include <optional>
#include <string>
#include <vector>

#include "VrnDspCameraLightProps.h"
#include "VrnDspSettingsRecords.h"
#include "TarvexTestInstall.h"
#include "VrnMdlrHostServices.h"

class TarvexTestMdlrHostClass : public VrnMdlrHostServicesClass {
public:
    bool Live = false;
    int WaitCursors = 0, PanelRefreshes = 0, Redraws = 0;
    std::vector<VrnMdlrFuncInfoClass *> HandlersPopped;
    /* Committed functions whose script command the main window would echo. */
    std::vector<int> ScriptEchoes;
    /* A panel asked for, with the context's editing state at the time. */
    struct PanelAskStruct {
        int FuncId;
        std::string ObjName, CmdText;
        int EditFlag, NegateState;
    };
    std::vector<PanelAskStruct> PanelsAsked;
    struct PageStruct {
        std::string Caption;
        int Width, Height;
        std::string Html;
    };
    std::vector<PageStruct> Pages;
    std::optional<VrnDspCameraPropsStruct> ViewCamera;
    int OffscreenAsked = 0;
    /* The dialogs asked for: the slot and the texts it was given.          */
    struct DialogAskStruct {
        int Slot;
        std::string Title, Text;
    };
    std::vector<DialogAskStruct> DialogsAsked;
    struct TreePropStruct {
        IPObjectStruct *Obj;
        int Kind;
        bool Recursive;
    };
    std::vector<TreePropStruct> TreeProps;
    /* The main window's records, at their defaults. */
    VrnDspConfigPropsStruct Config;
    VrnDspMouseSensePropsStruct MouseSense;

    TarvexTestMdlrHostClass();

    bool IsFrameLive() override { return Live; }
    void SetWaitCursor(bool) override { WaitCursors++; }
    void PopEventHandlers(VrnMdlrFuncInfoClass *FI) override { HandlersPopped.push_back(FI); }
    void UpdateMdlrFuncPanels() override { PanelRefreshes++; }
    void RedrawAllWindows() override { Redraws++; }
    /* The interpreters registered, as the main window would keep them.    */
    struct InterpStruct {
        std::string Name, Prompt, Extension;
        VrnMdlrInterpExecFuncType Exec;
    };
    std::vector<InterpStruct> InterpsRegistered;
    void ReevaluateObjectGeometry(int FuncId, VrnMdlrFuncInfoClass *) override { ScriptEchoes.push_back(FuncId); }
    bool OpenFunctionPanel(VrnMdlrFuncInfoClass *FI, int FuncId, const char *ObjName) override;
    bool ShowHtmlPage(const char *Caption, int Width, int Height, const std::string &Html) override;
    /* No function tabs: the blocks are recorded; a read finds no control. */
    struct MenuParamStruct {
        int FuncId, Kind;
        std::vector<unsigned char> Block;
        bool Enable;
    };
    std::vector<MenuParamStruct> MenuParamsSet, MenuParamsEnabled;
    bool SetMenuParameterBlock(int FuncId, int Kind, const void *Value) override
    {
        auto *b = static_cast<const unsigned char *>(Value);
        MenuParamsSet.push_back({FuncId, Kind, std::vector<unsigned char>(b, b + 512), true});
        return true;
    }
    bool GetMenuParameterBlock(int, int, void *) override { return false; }
    void EnableMenuParameterBlock(int FuncId, int Kind, bool Enable) override
    {
        MenuParamsEnabled.push_back({FuncId, Kind, {}, Enable});
    }
    /* No menu is shown: nothing is chosen. */
    std::vector<std::string> PopupMenus;
    int PopupMenu(VrnMdlrFuncInfoClass *, const char *Entries, int, int) override
    {
        PopupMenus.emplace_back(Entries != nullptr ? Entries : "");
        return -1;
    }
    void GetCrntViewCameraProps(VrnMdlrFuncInfoClass *, VrnDspCameraPropsStruct *Out) override;
    gr::OglOffscreenWindow *CreateNewOffscreenWindow(VrnMdlrFuncInfoClass *) override;
    void ReleaseOffscreenWindow(VrnMdlrFuncInfoClass *, gr::OglOffscreenWindow *) override {}
    /* An empty heap string: the name dialog cancelled.                     */
    char *PopupGetString(VrnMdlrFuncInfoClass *, const char *Title, const char *Default) override;
    bool GetAsyncInputConfirm(VrnMdlrFuncInfoClass *, const char *Title, const char *Question) override;
    /* Recorded as slot -1 with the first line as its title and the other  */
    /* two as its text; the answer is ConfirmAnswer.                       */
    bool ConfirmAnswer = true;
    bool Confirm(const char *Line1, const char *Line2, const char *Line3) override;
    bool GetAsyncInputErrorMessage(VrnMdlrFuncInfoClass *, const char *Message) override;
    bool GetAsyncInputString(VrnMdlrFuncInfoClass *, const char *Title, char **) override;
    bool GetAsyncInputDirectory(VrnMdlrFuncInfoClass *, const char *Title, char **) override;
    bool GetAsyncInputSymbol(VrnMdlrFuncInfoClass *, int *, char **) override;
    bool GetAsyncInputFileName(VrnMdlrFuncInfoClass *, const char *Title, const char *Filter, char **) override;
    bool GetAsyncInputReal(VrnMdlrFuncInfoClass *, const char *Title, const char *Prompt, double *) override;
    bool GetAsyncInputPoint(VrnMdlrFuncInfoClass *, const char *Title, const char *Prompt, VrnRType *) override;
    bool GetAsyncInputColor(VrnMdlrFuncInfoClass *, int *, int *, int *) override;

    /* No views. */
    VrnDspOglWinPropsStruct *GetWindowOGLProps(VrnMdlrFuncInfoClass *, int *, int *) override { return nullptr; }
    void *GetConfigProps(VrnMdlrFuncInfoClass *) override { return &Config; }
    void *GetMouseSenseProps(VrnMdlrFuncInfoClass *) override { return &MouseSense; }
    /* No main window keeps a registry here: the interpreter is recorded   */
    /* and gets no id (0).                                                  */
    int RegisterInterpFunc(VrnMdlrFuncInfoClass *, VrnMdlrInterpExecFuncType Exec, const char *Name, const char *Prompt,
                           const char *Extension) override
    {
        auto Text = [](const char *s) { return std::string(s != nullptr ? s : ""); };
        InterpsRegistered.push_back({Text(Name), Text(Prompt), Text(Extension), Exec});
        return 0;
    }

    /* No main window keeps handler stacks, processors or idle functions:  */
    /* pushes are counted, pops find nothing; a generic event finds no view */
    /* and is dropped (its record freed, as the host owns it).              */
    int HandlerPushes = 0;
    int PushKeyEventFunc(VrnMdlrFuncInfoClass *, VrnMdlrKeyEventFuncType, void *) override
    {
        return HandlerPushes++, 0;
    }
    void PopKeyEventFunc(VrnMdlrFuncInfoClass *) override {}
    int PushMouseEventFunc(VrnMdlrFuncInfoClass *, VrnMdlrMouseEventFuncType, int, int, void *) override
    {
        return HandlerPushes++, 0;
    }
    void PopMouseEventFunc(VrnMdlrFuncInfoClass *) override {}
    int PushGenericEventFunc(VrnMdlrFuncInfoClass *, VrnMdlrGenericEventFuncType, bool, int, int, double) override
    {
        return HandlerPushes++, 0;
    }
    void PopGenericEventFunc(VrnMdlrFuncInfoClass *) override {}
    void RegisterGenericEventProcessorFunc(VrnMdlrFuncInfoClass *, VrnMdlrGenericProcessorFuncType, int) override {}
    int RegisterIdleFunc(VrnMdlrFuncInfoClass *, VrnMdlrIdleFuncType, bool, void *) override { return 0; }
    bool PushGenericEvent(VrnMdlrFuncInfoClass *, VrnMdlrGenericEventStruct *Event) override;
    /* No panel opens here, so the panel's slots answer as for a function */
    /* without panel.                                                       */
    VrnMdlrExprType GetPanelParameter(VrnMdlrFuncInfoClass *, int, void *, int *Size, bool *Found) override
    {
        *Size = -1;
        *Found = false;
        return static_cast<VrnMdlrExprType>(1024) << 32;
    }
    void SetPanelParameter(VrnMdlrFuncInfoClass *, int, const void *) override {}
    int GetPanelListCellValue(VrnMdlrFuncInfoClass *, int, int, int, void *) override { return 0; }
    IPObjectStruct *BuildListParamsDisplay(VrnMdlrFuncInfoClass *, IPObjectStruct **Current) override
    {
        *Current = nullptr;
        return nullptr;
    }
    void SetListGridParams(VrnMdlrFuncInfoClass *, int, int, const char *, int) override {}
    void SetListEntryColor(VrnMdlrFuncInfoClass *, int, int, int, int, int) override {}
    void SetListPrintfFormatStr(VrnMdlrFuncInfoClass *, int, const char *) override {}
    void SetListTitle(VrnMdlrFuncInfoClass *, int, int, int, const char *) override {}
    VrnMdlrFuncInfoClass *GetObjectPanelFuncInfo(VrnMdlrFuncInfoClass *, const char *) override { return nullptr; }
    bool EnableInputParameter(VrnMdlrFuncInfoClass *, bool, int, int) override { return false; }
    bool SetIntInputDomain(VrnMdlrFuncInfoClass *, int, int, int, int) override { return false; }
    bool SetRealInputDomain(VrnMdlrFuncInfoClass *, double, double, int, int) override { return false; }
    void ChangeButtonText(VrnMdlrFuncInfoClass *, int, const char *) override {}
    int SetObjSelectionFilter(VrnMdlrFuncInfoClass *, int) override { return 0; }
    void RefreshPanelParams(VrnMdlrFuncInfoClass *, int, int) override {}
    void RequestIntermediateUpdate(VrnMdlrFuncInfoClass *, bool) override {}
    bool EnableIntermediateUpdate(VrnMdlrFuncInfoClass *, bool) override { return false; }
    int TriggerActiveModelingFunc(VrnMdlrFuncInfoClass *, int) override { return 0; }

    /* No scene tree: the request is only recorded. */
    void SetObjHierarchyProp(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj, int Kind, const void *,
                             bool Recursive) override
    {
        TreeProps.push_back({Obj, Kind, Recursive});
    }

    /* No views, cursor or cameras a main window keeps: picks find        */
    /* nothing, view queries fail, cameras and lights are neither added    */
    /* nor found; the cursor position reads (0, 0).                        */
    VrnMdlrPickResultStruct *GeometricObjectSelection(VrnMdlrPickResultStruct *Result, VrnMdlrFuncInfoClass *, double,
                                                      double, int) override
    {
        *Result = VrnMdlrPickResultStruct{};
        return Result;
    }
    void HighlightObject(VrnMdlrFuncInfoClass *, IPObjectStruct *, int) override {}
    void SetCursorPosition(VrnMdlrFuncInfoClass *, int, int) override {}
    void GetCursorPosition(VrnMdlrFuncInfoClass *, int *X, int *Y) override { *X = *Y = 0; }
    void SetCursorShape(VrnMdlrFuncInfoClass *, int) override {}
    void CaptureCursorFocus(VrnMdlrFuncInfoClass *, void *, bool) override {}
    bool Obj2ScrnCoords(VrnMdlrFuncInfoClass *, const VrnRType *, VrnRType *, bool) override { return false; }
    bool Scrn2ObjCoords(VrnMdlrFuncInfoClass *, const VrnRType *, VrnRType *) override { return false; }
    bool GetViewDir(VrnMdlrFuncInfoClass *, VrnRType *) override { return false; }
    bool SetViewDir(VrnMdlrFuncInfoClass *, const VrnRType *) override { return false; }
    bool GetViewMat(VrnMdlrFuncInfoClass *, VrnMatType *) override { return false; }
    bool SetViewMat(VrnMdlrFuncInfoClass *, const VrnMatType *) override { return false; }
    bool GetProjMat(VrnMdlrFuncInfoClass *, VrnMatType *) override { return false; }
    bool SetProjMat(VrnMdlrFuncInfoClass *, const VrnMatType *) override { return false; }
    const char *AddCamera(VrnMdlrFuncInfoClass *, const char *, const VrnDspCameraPropsStruct *) override
    {
        return nullptr;
    }
    const char *SetViewCamera(VrnMdlrFuncInfoClass *, const char *, int) override { return nullptr; }
    bool GetCameraProps(VrnMdlrFuncInfoClass *, const char *, VrnDspCameraPropsStruct *) override { return false; }
    bool SetCrntViewCameraProps(VrnMdlrFuncInfoClass *, const VrnDspCameraPropsStruct *) override { return true; }
    const char *SetCameraProps(VrnMdlrFuncInfoClass *, const char *, const VrnDspCameraPropsStruct *, int) override
    {
        return nullptr;
    }
    const char *AddLight(VrnMdlrFuncInfoClass *, const char *, const VrnDspLightPropsStruct *) override
    {
        return nullptr;
    }
    bool GetLightProps(VrnMdlrFuncInfoClass *, const char *, VrnDspLightPropsStruct *) override { return false; }
    bool SetLightProps(VrnMdlrFuncInfoClass *, const char *, const VrnDspLightPropsStruct *) override { return false; }
    /* No playback to restart and no update list to hold an entry: an add */
    /* is taken, a removal finds nothing.                                   */
    bool ActivateAnimation(VrnMdlrFuncInfoClass *, IPObjectStruct *) override { return true; }
    bool SetAnimationUpdateFunc(VrnMdlrFuncInfoClass *, VrnMdlrAnimUpdateFuncType, bool Add) override { return Add; }
    /* The colour-map editor is cancelled; no map dialog answers for the   */
    /* map's colours or bar here. Calls by id are recorded, nothing runs.   */
    bool GetAsyncInputMapColor(VrnMdlrFuncInfoClass *, VrnDspColorMapStruct *) override
    {
        return Asked(134, "", "", false);
    }
    unsigned char *GetMapColorRGBFromFloat(VrnMdlrFuncInfoClass *, VrnDspColorMapStruct *, double) override
    {
        return nullptr;
    }
    IPObjectStruct *GetMapColorBarAsPolys(VrnMdlrFuncInfoClass *, VrnDspColorMapStruct *, int) override
    {
        return nullptr;
    }
    std::vector<int> FunctionsCalled;
    void CallFunctionById(VrnMdlrFuncInfoClass *, int FuncId, const char *, bool) override
    {
        FunctionsCalled.push_back(FuncId);
    }

private:
    bool Asked(int Slot, const char *Title, const char *Text, bool Answer);
};

/* Installs Services for one scope. */
using TarvexTestMdlrScope = TarvexTestInstall<VrnMdlrHostServicesClass, VrnMdlrSetHostServices>;

#endif /* TARVEX_TEST_MDLR_HOST_H */
