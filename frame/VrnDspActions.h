/*****************************************************************************
* The built-in GUI actions: every command of the main window other than a   *
* plug-in's modelling function. The configuration names an action by its    *
* name (VRN_DSP_...); at run time it travels as its id (101 to 282; ids     *
* from 11000 are modelling functions). The table has exactly               *
* VRN_DSP_NUM_ACTIONS rows, is constant, and look-ups take its first match. *
*                                                                            *
* An action has a handler when its Callback or its IndexCallback is set;    *
* the others are recognised by the window that receives their binding      *
* (views, scene tree, function panel, text windows, animation manager).     *
* GUI thread only.                                                          *
*****************************************************************************/
#ifndef VRN_DSP_ACTIONS_H
#define VRN_DSP_ACTIONS_H

#include <string>

#include "VrnDspActionValue.h"
#include "VrnDspWidgetNodes.h"

class VrnDspConfigClass;
class VrnDspFrameClass;
class VrnMdlrFuncInfoClass;

#define VRN_DSP_NUM_ACTIONS 133

struct VrnDspActionStruct {
    char Name[256];
    int Id;
    VrnDspWidgetType Type; /* 0 a command, 3 or 4 a choice of values. */
    void (VrnDspFrameClass::*Callback)();
    void (VrnDspFrameClass::*IndexCallback)(VrnDspActionValueStruct *Value);
    const char *Description;
};

extern const VrnDspActionStruct VrnDspActionTable[VRN_DSP_NUM_ACTIONS];

/* True for a built-in action with a callback or an index callback.         */
bool VrnDspActionHasHandler(int Id);
/* The built-in action's description, else the registered function's       */
/* tooltip, else NULL.                                                      */
const char *VrnDspGetActionTooltip(int Id);
/* The built-in action's row; for a registered function a shared row made  */
/* from its record (name = string id, description = tooltip), overwritten  */
/* by the next call; NULL for neither.                                      */
const VrnDspActionStruct *VrnDspGetActionEntry(int Id);
/* The id of a built-in action (exact name) or a registered function       */
/* (string id); -1, logged with Origin, for an empty or unknown name.      */
int VrnDspActionIdByName(const char *Name, const char *Origin);

/* Runs a built-in action that has a handler on the main window: it is     */
/* remembered as Cfg's last action and its description goes to status     */
/* field 0. A querying Value sets *Type to the action's kind. A non-zero   */
/* *Type calls the index callback with Value; otherwise a querying Value   */
/* stops there and anything else calls the callback. A throwing handler    */
/* is reported and the cursor reset. False when nothing ran (no main       */
/* window, id -1, no handler) or the handler threw.                         */
bool VrnDspInvokeAction(VrnDspConfigClass *Cfg, int Id, int *Type, VrnDspActionValueStruct *Value);

/* The page "Built in functions": every named action with an id and a    */
/* description, sorted by name (byte order), with its kind.                */
std::string VrnDspBuiltinFuncsHelpPage();
/* Shows that page (built on the first call) in the help viewer.           */
void VrnDspGenBuiltinFuncsHelpHtml();

#endif /* VRN_DSP_ACTIONS_H */
