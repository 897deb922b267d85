/*****************************************************************************
* The main window's part of the modeller's host services: whether it is     *
* live, the wait cursor, the handler stacks, the function panels, redraw,   *
* the script echo of committed functions, the help viewer, the focused      *
* view's camera, the plug-ins' offscreen rendering contexts and the        *
* dialogs they ask for (slots 90, 125 to 136). Installed                   *
* by the main window while it lives. The offscreen services may be called  *
* from any thread: the contexts need no toolkit window, and the main        *
* window's list of them is locked.                                          *
*****************************************************************************/
#ifndef VRN_DSP_FRAME_HOST_SERVICES_H
#define VRN_DSP_FRAME_HOST_SERVICES_H

#include <vector>

#include "VrnMdlrHostServices.h"

class VrnDspFrameClass;

class VrnDspFrameHostServicesClass : public VrnMdlrHostServicesClass {
public:
    explicit VrnDspFrameHostServicesClass(VrnDspFrameClass *Frame) : Frame(Frame) {}
    bool IsFrameLive() override;
    /* The plug-ins' handler stacks, processors, idle functions and        */
    /* generic events (slots 76 to 82, 88 and 91): the main window's.       */
    int PushKeyEventFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrKeyEventFuncType KeyFunc, void *Data) override;
    void PopKeyEventFunc(VrnMdlrFuncInfoClass *FI) override;
    int PushMouseEventFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrMouseEventFuncType MouseFunc, int EventMask,
                           int ModifierMask, void *Owner) override;
    void PopMouseEventFunc(VrnMdlrFuncInfoClass *FI) override;
    int PushGenericEventFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrGenericEventFuncType GenericFunc, bool Keep, int Int1,
                             int Int2, double Real) override;
    void PopGenericEventFunc(VrnMdlrFuncInfoClass *FI) override;
    void RegisterGenericEventProcessorFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrGenericProcessorFuncType Func,
                                           int Kind) override;
    int RegisterIdleFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrIdleFuncType Func, bool Remove, void *Data) override;
    bool PushGenericEvent(VrnMdlrFuncInfoClass *FI, VrnMdlrGenericEventStruct *Event) override;
    void SetWaitCursor(bool Wait) override;
    void PopEventHandlers(VrnMdlrFuncInfoClass *FI) override;
    void UpdateMdlrFuncPanels() override;
    void RedrawAllWindows() override;
    void ReevaluateObjectGeometry(int FuncId, VrnMdlrFuncInfoClass *FI) override;
    bool OpenFunctionPanel(VrnMdlrFuncInfoClass *FI, int FuncId, const char *ObjName) override;
    bool ShowHtmlPage(const char *Caption, int Width, int Height, const std::string &Html) override;
    bool SetMenuParameterBlock(int FuncId, int Kind, const void *Value) override;
    bool GetMenuParameterBlock(int FuncId, int Kind, void *Out) override;
    void EnableMenuParameterBlock(int FuncId, int Kind, bool Enable) override;
    int PopupMenu(VrnMdlrFuncInfoClass *FI, const char *Entries, int X, int Y) override;
    VrnMdlrExprType GetPanelParameter(VrnMdlrFuncInfoClass *FI, int Index, void *Out, int *Size, bool *Found) override;
    void SetPanelParameter(VrnMdlrFuncInfoClass *FI, int Index, const void *Value) override;
    int GetPanelListCellValue(VrnMdlrFuncInfoClass *FI, int Index, int Row, int Col, void *Out) override;
    IPObjectStruct *BuildListParamsDisplay(VrnMdlrFuncInfoClass *FI, IPObjectStruct **Current) override;
    bool Confirm(const char *Line1, const char *Line2, const char *Line3) override;
    /* The list grids of the open panel (slots 26, 28 to 30).               */
    void SetListGridParams(VrnMdlrFuncInfoClass *FI, int Index, int Type, const char *Titles, int Width) override;
    void SetListEntryColor(VrnMdlrFuncInfoClass *FI, int Index, int Row, int Red, int Green, int Blue) override;
    void SetListPrintfFormatStr(VrnMdlrFuncInfoClass *FI, int Index, const char *Format) override;
    void SetListTitle(VrnMdlrFuncInfoClass *FI, int Index, int Kind, int Position, const char *Title) override;
    /* The context of the open function panel whose parameter 0, labelled */
    /* "name", holds ObjName (any case); NULL when none does.              */
    VrnMdlrFuncInfoClass *GetObjectPanelFuncInfo(VrnMdlrFuncInfoClass *FI, const char *ObjName) override;
    /* The open panel's services; without a panel they do nothing, false. */
    bool EnableInputParameter(VrnMdlrFuncInfoClass *FI, bool Enable, int Index, int SubIndex) override;
    /* Integer spins (not 0xA000000) only.                                  */
    bool SetIntInputDomain(VrnMdlrFuncInfoClass *FI, int Min, int Max, int Index, int SubIndex) override;
    bool SetRealInputDomain(VrnMdlrFuncInfoClass *FI, double Min, double Max, int Index, int SubIndex) override;
    void ChangeButtonText(VrnMdlrFuncInfoClass *FI, int Index, const char *Text) override;
    int SetObjSelectionFilter(VrnMdlrFuncInfoClass *FI, int Filter) override;
    void RefreshPanelParams(VrnMdlrFuncInfoClass *FI, int Index, int Flag) override;
    void RequestIntermediateUpdate(VrnMdlrFuncInfoClass *FI, bool ClearTemps) override;
    bool EnableIntermediateUpdate(VrnMdlrFuncInfoClass *FI, bool Enable) override;
    /* The event goes once, through the button's command, to every open   */
    /* panel but the side panels; their number.                             */
    int TriggerActiveModelingFunc(VrnMdlrFuncInfoClass *FI, int Event) override;
    /* Without a view the record stays as it is.                            */
    void GetCrntViewCameraProps(VrnMdlrFuncInfoClass *FI, VrnDspCameraPropsStruct *Out) override;
    /* The focused view's (else the first view's) display properties and,  */
    /* through the non-NULL outputs, its size; NULL without a view.         */
    VrnDspOglWinPropsStruct *GetWindowOGLProps(VrnMdlrFuncInfoClass *FI, int *Width, int *Height) override;
    /* The main window's live configuration and mouse records.            */
    void *GetConfigProps(VrnMdlrFuncInfoClass *FI) override;
    void *GetMouseSenseProps(VrnMdlrFuncInfoClass *FI) override;
    int RegisterInterpFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrInterpExecFuncType Exec, const char *Name,
                           const char *Prompt, const char *FileExtension) override;
    /* Kinds 1 to 6 of the object's scene-tree item: state (expanded for a  */
    /* 0 byte), colour (three bytes), bold, italic, point size (int) and   */
    /* expander; other kinds and objects without a node do nothing.         */
    void SetObjHierarchyProp(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, int PropKind, const void *Value,
                             bool Recursive) override;
    /* A context current on the calling thread, or NULL (logged).          */
    gr::OglOffscreenWindow *CreateNewOffscreenWindow(VrnMdlrFuncInfoClass *FI) override;
    /* A window the main window does not hold is reported and left alone.  */
    void ReleaseOffscreenWindow(VrnMdlrFuncInfoClass *FI, gr::OglOffscreenWindow *Window) override;
    /* The dialogs of VrnDspAsyncInput.h over the main window.              */
    char *PopupGetString(VrnMdlrFuncInfoClass *FI, const char *Title, const char *Default) override;
    bool GetAsyncInputConfirm(VrnMdlrFuncInfoClass *FI, const char *Title, const char *Question) override;
    bool GetAsyncInputErrorMessage(VrnMdlrFuncInfoClass *FI, const char *Message) override;
    bool GetAsyncInputString(VrnMdlrFuncInfoClass *FI, const char *Title, char **InOut) override;
    bool GetAsyncInputDirectory(VrnMdlrFuncInfoClass *FI, const char *Title, char **Out) override;
    bool GetAsyncInputSymbol(VrnMdlrFuncInfoClass *FI, int *Symbol, char **Font) override;
    bool GetAsyncInputFileName(VrnMdlrFuncInfoClass *FI, const char *Title, const char *Filter, char **Out) override;
    bool GetAsyncInputReal(VrnMdlrFuncInfoClass *FI, const char *Title, const char *Prompt, double *Out) override;
    bool GetAsyncInputPoint(VrnMdlrFuncInfoClass *FI, const char *Title, const char *Prompt, VrnRType *Out) override;
    bool GetAsyncInputColor(VrnMdlrFuncInfoClass *FI, int *Red, int *Green, int *Blue) override;
    /* The colour-map editor and the map's colours and bar (slots 134-136). */
    bool GetAsyncInputMapColor(VrnMdlrFuncInfoClass *FI, VrnDspColorMapStruct *Map) override;
    unsigned char *GetMapColorRGBFromFloat(VrnMdlrFuncInfoClass *FI, VrnDspColorMapStruct *Map, double Value) override;
    IPObjectStruct *GetMapColorBarAsPolys(VrnMdlrFuncInfoClass *FI, VrnDspColorMapStruct *Map, int Count) override;
    /* Runs the function on a context of its own: at once without          */
    /* parameters, else in its panel (without its buttons when asked).     */
    void CallFunctionById(VrnMdlrFuncInfoClass *FI, int FuncId, const char *Name, bool WithoutButtons) override;

    /* Picking, highlight, the cursor, views, cameras, lights and the      */
    /* animation hooks of the plug-ins (slots 83, 84, 94 to 114, 120, 121). */
    VrnMdlrPickResultStruct *GeometricObjectSelection(VrnMdlrPickResultStruct *Result, VrnMdlrFuncInfoClass *FI,
                                                      double X, double Y, int Flags) override;
    void HighlightObject(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, int ColourIndex) override;
    void SetCursorPosition(VrnMdlrFuncInfoClass *FI, int X, int Y) override;
    void GetCursorPosition(VrnMdlrFuncInfoClass *FI, int *X, int *Y) override;
    void SetCursorShape(VrnMdlrFuncInfoClass *FI, int Shape) override;
    void CaptureCursorFocus(VrnMdlrFuncInfoClass *FI, void *Window, bool Capture) override;
    bool Obj2ScrnCoords(VrnMdlrFuncInfoClass *FI, const VrnRType *Pt, VrnRType *ScrnPt, bool Normalised) override;
    bool Scrn2ObjCoords(VrnMdlrFuncInfoClass *FI, const VrnRType *ScrnPt, VrnRType *Pt) override;
    bool GetViewDir(VrnMdlrFuncInfoClass *FI, VrnRType *Vec) override;
    bool SetViewDir(VrnMdlrFuncInfoClass *FI, const VrnRType *Vec) override;
    bool GetViewMat(VrnMdlrFuncInfoClass *FI, VrnMatType *Mat) override;
    bool SetViewMat(VrnMdlrFuncInfoClass *FI, const VrnMatType *Mat) override;
    bool GetProjMat(VrnMdlrFuncInfoClass *FI, VrnMatType *Mat) override;
    bool SetProjMat(VrnMdlrFuncInfoClass *FI, const VrnMatType *Mat) override;
    const char *AddCamera(VrnMdlrFuncInfoClass *FI, const char *Name, const VrnDspCameraPropsStruct *Props) override;
    const char *SetViewCamera(VrnMdlrFuncInfoClass *FI, const char *Name, int Steps) override;
    bool GetCameraProps(VrnMdlrFuncInfoClass *FI, const char *Name, VrnDspCameraPropsStruct *Out) override;
    bool SetCrntViewCameraProps(VrnMdlrFuncInfoClass *FI, const VrnDspCameraPropsStruct *Props) override;
    const char *SetCameraProps(VrnMdlrFuncInfoClass *FI, const char *Name, const VrnDspCameraPropsStruct *Props,
                               int Steps) override;
    const char *AddLight(VrnMdlrFuncInfoClass *FI, const char *Name, const VrnDspLightPropsStruct *Props) override;
    bool GetLightProps(VrnMdlrFuncInfoClass *FI, const char *Name, VrnDspLightPropsStruct *Out) override;
    bool SetLightProps(VrnMdlrFuncInfoClass *FI, const char *Name, const VrnDspLightPropsStruct *Props) override;
    bool ActivateAnimation(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj) override;
    /* Kept for the plug-ins; the host itself calls none of them.          */
    bool SetAnimationUpdateFunc(VrnMdlrFuncInfoClass *FI, VrnMdlrAnimUpdateFuncType Func, bool Add) override;

private:
    VrnDspFrameClass *Frame;
    std::vector<VrnMdlrAnimUpdateFuncType> AnimUpdateFuncs;
};

#endif /* VRN_DSP_FRAME_HOST_SERVICES_H */
