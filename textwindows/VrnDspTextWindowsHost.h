/*****************************************************************************
* What the script windows and output panes need of the main window beyond  *
* what every family does: the function panels' update, the highlight in    *
* the views, the script-file commands, the search dialog, the input        *
* notebook's pages and the registered interpreters.                        *
*                                                                            *
* Every operation is pure virtual; the main window implements them and     *
* installs itself as VrnDspGlblTextWindowsHost while it lives (NULL       *
* otherwise). GUI thread only.                                              *
*****************************************************************************/
#ifndef VRN_DSP_TEXT_WINDOWS_HOST_H
#define VRN_DSP_TEXT_WINDOWS_HOST_H

#include <string>
#include <vector>

#include "VrnDspMainWindowHost.h"
#include "VrnMdlrCallBackSigs.h"

class VrnDspDbObjectClass;
class VrnDspWxTextEditWindowClass;

/* An interpreter a plug-in registered with the main window (the Python   */
/* plug-in's is one). The built-in interpreter of the kernel's language has */
/* no record: id 1, "Vorn", prompt "Vorn>", extension ".vrn". Registered   */
/* ids start at 10 and are never reused. The strings are the caller's.     */
struct VrnDspInterpStruct {
    int Id;
    const char *Name;
    const char *Prompt;
    const char *Extension;
    VrnMdlrInterpExecFuncType ExecFunc;
};

class VrnDspTextWindowsHostClass : public VrnDspMainWindowHostClass {
public:
    /* Sends "scene changed" to the function panels that follow scene    */
    /* changes; returns the number of open function panels.              */
    virtual int UpdateMdlrFuncPanels() = 0;
    /* The views highlight Node in that colour level (NULL: none). */
    virtual void HighlightObject(VrnDspDbObjectClass *Node, int ColourIndex) = 0;

    /* The script-file commands of the text menu and the text actions. */
    virtual void OnNewScriptFile() = 0;
    virtual void OnLoadScriptFile() = 0;
    virtual void OnSaveScriptFile() = 0;
    virtual void OnSaveScriptFileAs() = 0;
    /* The modeless search (or replace) of a text window's text. */
    virtual void ShowSearchDialog(VrnDspWxTextEditWindowClass *Window, bool Replace) = 0;

    /* The scene that owns an input window, else "". */
    virtual std::string InputWindowSceneName(wxWindow *Window) const = 0;
    /* The confirmation before an unsaved script goes. */
    virtual bool ConfirmUnsavedScript() = 0;
    /* Removes an input window's page from its notebook. */
    virtual void CloseInputPage(wxWindow *Window) = 0;
    /* The registered interpreters in registration order. */
    virtual const std::vector<VrnDspInterpStruct *> &Interps() const = 0;
};

extern VrnDspTextWindowsHostClass *VrnDspGlblTextWindowsHost;

#endif /* VRN_DSP_TEXT_WINDOWS_HOST_H */
