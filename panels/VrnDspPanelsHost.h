/*****************************************************************************
* What the function panels, the list grids, the precise transformation    *
* and the dependency panel need of the main window beyond what every      *
* family does: its scene database, its open panels and their notebook      *
* pages, running a modelling function (a child panel among them), the      *
* functions' help, key-frame editing and its animations manager, and its   *
* stack of mouse handlers in the views.                                    *
*                                                                            *
* Every operation is pure virtual; the main window implements them and     *
* installs itself as VrnDspGlblPanelsHost while it lives (NULL otherwise). *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_PANELS_HOST_H
#define VRN_DSP_PANELS_HOST_H

#include <string>
#include <utility>
#include <vector>

#include "VrnDspMainWindowHost.h"
#include "VrnDspPanel.h"
#include "VrnMdlrCallBackSigs.h"

class wxAuiNotebook;
class wxBitmap;
class VrnDBClass;
class VrnMdlrFuncInfoClass;
class VrnDspPanelMdlrFuncClass;
class VrnDspDbObjectCameraClass;
class VrnDspDbObjectLightClass;
class VrnDspPanelOpenGlObjClass;
struct VrnDspOglWinPropsStruct;
struct VrnDspActionValueStruct;
struct VrnDspAxesPropsStruct;
struct VrnDspCameraPropsStruct;
struct VrnDspGridShadowPropsStruct;
struct VrnDspLightPropsStruct;
struct VrnDspMouseSensePropsStruct;
struct VrnDspPanelMdlrOwnerStruct;
struct VrnMdlrFuncTableStruct;

class VrnDspPanelsHostClass : public VrnDspMainWindowHostClass {
public:
    virtual VrnDBClass *SceneDB() const = 0;

    /* The open panel of a single-instance kind, else NULL. */
    virtual VrnDspPanelClass *PanelOfType(VrnDspPanelType Type) const = 0;
    /* Removes the panel's page and its slot; without Keep the settings    */
    /* saved when it opened come back.                                      */
    virtual void ClosePanel(VrnDspPanelClass *Panel, VrnDspPanelType Type, bool Keep, VrnDspDbObjectClass *Object) = 0;
    /* Removes a page from Notebook (NULL: whichever holds it). */
    virtual bool RemovePanelPage(wxWindow *Window, wxAuiNotebook *Notebook) = 0;

    /* A modelling function's panel on Info (a new context from Text when  */
    /* NULL) in the notebook of the current function panel, else of the    */
    /* scene tree, raised; a regular panel replaces the current one (a      */
    /* child panel of Owner leaves the slots alone). NULL without notebook  */
    /* or when full screen keeps panels closed.                              */
    virtual VrnDspPanelMdlrFuncClass *OpenMdlrFuncPanel(VrnMdlrFuncInfoClass *Info, VrnMdlrFuncTableStruct *Func,
                                                        void *Data, const wxBitmap *Icon,
                                                        const VrnDspPanelMdlrOwnerStruct *Owner, const char *Text,
                                                        bool Secondary) = 0;
    /* A panel of that function that edits no object is open. */
    virtual bool IsMdlrFuncPanelOpenFor(const char *StrId) const = 0;
    /* Runs modelling function Id: at once without parameters, else in its */
    /* panel (with Owner as the child panel of that object selector).      */
    virtual void InvokeMdlrFunc(VrnDspActionValueStruct *Value, int Id, int *Type, const char *Name,
                                VrnMdlrFuncInfoClass *Parent, const VrnDspPanelMdlrOwnerStruct *Owner = nullptr,
                                bool WithoutButtons = false) = 0;
    /* The help page of the selected (else the last opened) function panel. */
    virtual void ShowMdlrFuncPanelHelp() = 0;

    /* Key frames of an object are being edited in the transformation panel. */
    virtual bool KeyFrameEditing() const = 0;
    virtual void OpenAnimMngrForObject(VrnDspDbObjectClass *Node) = 0;

    /* A mouse handler of the views pushed for Owner (no invocation       */
    /* context), and every entry of Owner taken off the stack again.      */
    virtual void PushMouseHandler(VrnMdlrMouseEventFuncType Function, int EventMask, int ModifierMask, void *Owner) = 0;
    virtual void RemoveMouseHandlersOf(void *Owner) = 0;

    /* The live settings records of the settings panels. With Src the      */
    /* record is first overwritten with it and applied, then everything    */
    /* is refreshed (the mouse record changes nothing on screen).           */
    virtual VrnDspGridShadowPropsStruct *GridShadowProps(const VrnDspGridShadowPropsStruct *Src = nullptr) = 0;
    virtual VrnDspAxesPropsStruct *AxesProps(const VrnDspAxesPropsStruct *Src = nullptr) = 0;
    virtual VrnDspMouseSensePropsStruct *MouseSenseProps(const VrnDspMouseSensePropsStruct *Src = nullptr) = 0;
    /* A mouse factor into the record and, when above 0, into every view  */
    /* (each view logs a refused factor); the number of views.            */
    virtual int SetMouseSensitivity(double Factor) = 0;
    virtual int SetMouseWheelSensitivity(double Factor) = 0;
    virtual int SetMouseAltSensitivity(double Factor) = 0;
    /* A light panel's record applied to its node; with RefreshPanels     */
    /* every light panel of the node is loaded again.                      */
    virtual void UpdateLightFromPanel(const VrnDspLightPropsStruct &Record, VrnDspDbObjectLightClass *Node,
                                      bool RefreshPanels) = 0;
    /* A camera panel's record applied to its node (and to the view that  */
    /* follows it); a changed projection loads every panel of the node.   */
    virtual void UpdateCameraFromPanel(const VrnDspCameraPropsStruct &Record, VrnDspDbObjectCameraClass *Node,
                                       bool ProjectionChanged) = 0;
    /* The registered interpreters (id, name) in registration order. */
    virtual std::vector<std::pair<int, std::string>> InterpreterNames() const = 0;
    /* The active scene's input window switches interpreter; Warn: a      */
    /* window that holds text says the generated code may not fit.        */
    virtual void SetInputInterpType(int Type, bool Warn) = 0;

    /* A render-options panel ends: Keep saves its objects' current        */
    /* display properties (without objects, its working set becomes the    */
    /* default object properties), else their saved ones come back; its    */
    /* page goes and everything is redrawn.                                 */
    virtual void CloseOglObjPanel(VrnDspPanelOpenGlObjClass *Panel, bool Keep) = 0;
    /* The window panel ends; without Keep the focused view gets back the  */
    /* set saved at opening.                                                */
    virtual void CloseOglWinPanel(bool Keep) = 0;
    /* The focused view takes Props (ValuesOnly: their current values) and */
    /* is redrawn; nothing while an animation plays or without views.       */
    virtual void ShowWindowProps(const VrnDspOglWinPropsStruct &Props, bool ValuesOnly) = 0;
    /* The views draw with the OpenGL 3.2 renderer.                         */
    virtual bool UsesOpenGL32() const = 0;
};

extern VrnDspPanelsHostClass *VrnDspGlblPanelsHost;

#endif /* VRN_DSP_PANELS_HOST_H */
