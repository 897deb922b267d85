/*****************************************************************************
* What the modeller needs of the main window: whether it is live, the wait   *
* cursor, the handler stacks, the function panels, redraw, the echo of a     *
* committed function's script command, the help viewer, and every callback  *
* slot whose row in VrnMdlrCallBackSigs.h says GUI. All are pure virtual:    *
* the main window implements them, and so does the headless host of the     *
* tests (answering as a non-interactive run does), so a service left out    *
* fails to compile. Installed by the main window while it lives. GUI thread *
* only, unless an operation says otherwise.                                  *
*****************************************************************************/
#ifndef VRN_MDLR_HOST_SERVICES_H
#define VRN_MDLR_HOST_SERVICES_H

#include <string>

#include "VrnMdlrCallBackSigs.h"

class VrnMdlrHostServicesClass {
public:
    virtual ~VrnMdlrHostServicesClass() = default;

    virtual bool IsFrameLive() = 0;
    virtual void SetWaitCursor(bool Wait) = 0;
    /* Pops the handlers FI pushed (the context records them). */
    virtual void PopEventHandlers(VrnMdlrFuncInfoClass *FI) = 0;
    /* Event 3 to the open function panels that follow scene changes. */
    virtual void UpdateMdlrFuncPanels() = 0;
    virtual void RedrawAllWindows() = 0;
    /* Writes the committed function's script command where the active     */
    /* scene's script shows it, and runs it there.                          */
    virtual void ReevaluateObjectGeometry(int FuncId, VrnMdlrFuncInfoClass *FI) = 0;
    /* Opens the function's panel on this context (which it then owns);    */
    /* false, reported, when no panel opened.                               */
    virtual bool OpenFunctionPanel(VrnMdlrFuncInfoClass *FI, int FuncId, const char *ObjName) = 0;
    /* The open panel of FI (FI->Panel set) reads parameter Index into Out */
    /* (NULL: only the size): *Size 4 unless the kind says otherwise, -1   */
    /* for no plain value; *Found whether an object was found. The type,   */
    /* {0, 1024} for no such parameter.                                     */
    virtual VrnMdlrExprType GetPanelParameter(VrnMdlrFuncInfoClass *FI, int Index, void *Out, int *Size,
                                              bool *Found) = 0;
    /* Writes Value into parameter Index of FI's open panel.               */
    virtual void SetPanelParameter(VrnMdlrFuncInfoClass *FI, int Index, const void *Value) = 0;
    /* Cell (Row, Col) of the list grid of parameter Index of FI's open    */
    /* panel into Out: a double for lists of numbers, points and control   */
    /* points, else the text. 1 when read, 0 otherwise.                    */
    virtual int GetPanelListCellValue(VrnMdlrFuncInfoClass *FI, int Index, int Row, int Col, void *Out) = 0;
    /* The objects that show the list parameters of FI's open panel: the  */
    /* listed objects or points, and in *Current the current row's; NULL  */
    /* for none. The caller owns both.                                     */
    virtual IPObjectStruct *BuildListParamsDisplay(VrnMdlrFuncInfoClass *FI, IPObjectStruct **Current) = 0;
    /* The confirmation box of three lines: true for OK.                  */
    virtual bool Confirm(const char *Line1, const char *Line2, const char *Line3) = 0;
    /* Shows an HTML page in a window of that caption and size; false when */
    /* there is no viewer.                                                  */
    virtual bool ShowHtmlPage(const char *Caption, int Width, int Height, const std::string &Html) = 0;

    /* Menu parameters: the function-tab controls of a function id and    */
    /* control kind. Value and Out are 512-byte value blocks (check box a */
    /* byte, radio box and integer an int, selection and text a zero-     */
    /* terminated text, real a double, vector three doubles). Get and Set */
    /* are false when the control is missing.                              */
    virtual bool SetMenuParameterBlock(int FuncId, int Kind, const void *Value) = 0;
    virtual bool GetMenuParameterBlock(int FuncId, int Kind, void *Out) = 0;
    virtual void EnableMenuParameterBlock(int FuncId, int Kind, bool Enable) = 0;

    /* The callback slots the main window carries out. */
#define VRN_MDLR_SERVICE_DECL_CORE(Name, Ret, Params)
#define VRN_MDLR_SERVICE_DECL_GUI(Name, Ret, Params) virtual Ret Name Params = 0;
#define VRN_MDLR_SERVICE_DECL(Slot, Name, Ret, Params, Args, Export, Host)                                             \
    VRN_MDLR_SERVICE_DECL_##Host(Name, Ret, Params)
    VRN_MDLR_CALLBACK_SIGS(VRN_MDLR_SERVICE_DECL)
#undef VRN_MDLR_SERVICE_DECL
#undef VRN_MDLR_SERVICE_DECL_CORE
#undef VRN_MDLR_SERVICE_DECL_GUI
};

/* The installed services. Calling it with none installed is a fault of   */
/* the program: it says so on standard error and aborts.                  */
VrnMdlrHostServicesClass &VrnMdlrHostServices();
/* Installs Services (NULL: none); returns the previous ones.              */
VrnMdlrHostServicesClass *VrnMdlrSetHostServices(VrnMdlrHostServicesClass *Services);

#endif /* VRN_MDLR_HOST_SERVICES_H */
