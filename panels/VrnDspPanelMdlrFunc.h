/*****************************************************************************
* The parameter panel of a modelling function: one widget group per         *
* declared parameter, the option boxes and the OK, Apply and Cancel         *
* buttons, built by the host's panel builder (VrnDspOpenFuncPanel). It owns  *
* the function's invocation context and turns what the user does into      *
* calls of the plug-in's callback with an event code: 1 create local data, *
* 2 a change (preview), 3 the scene changed, 4 Undo, 5 defaults restored,  *
* 6 OK, 7 Apply, 8 Cancel (also when the page goes unanswered). A callback *
* that throws is reported by the invoker and counts as failed: OK and       *
* Cancel then leave the panel open. GUI thread only.                         *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_MDLR_FUNC_H
#define VRN_DSP_PANEL_MDLR_FUNC_H

#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VrnDspPanel.h"
#include "VrnDspPanelMdlrUpdater.h"
#include "VrnMdlrFuncInfo.h"
#include "VrnMdlrFuncTable.h"

class VrnDspWxRealSpinCtrlClass;
class VrnDspWxHierarchyToolBarClass;
class VrnDspPanelMdlrFuncClass;
class VrnDspDbObjectClass;
struct IPObjectStruct;

/* The panel whose object selector opened a child panel.                   */
struct VrnDspPanelMdlrOwnerStruct {
    VrnDspPanelMdlrFuncClass *Panel;
    int Index;
    VrnDspWxHierarchyToolBarClass *Selector;
};

/* One parameter: the masked kind, the high word's low byte, the label and */
/* the widgets (three for points, items plus two for a check list, nine    */
/* for an animation control, else the first one or two).                    */
struct VrnDspPanelMdlrParamStruct {
    int Kind = 0, SubKind = 0, Reserved = 0, Flags = 0;
    wxWindow *Label = nullptr;
    std::vector<wxWindow *> Widgets;
};

class VrnDspPanelMdlrFuncClass : public VrnDspPanelClass, public VrnDspPanelMdlrUpdaterClass {
public:
    enum {
        ID_PANEL = 20500,
        ID_OK = 5100,
        ID_CANCEL = 5101,
        ID_APPLY = 5102,
        ID_UPDATE = 20501,
        ID_HIDE_PARAMS = 20502,
        ID_WXYZ = 20503,
        ID_NEGATE = 20504,
        ID_PT_SIZE = 20505,
        ID_SHOW = 20506,
        ID_UNDO = 20507,
        ID_RESET = 20508,
        ID_BUTTON_PARAM = 20509,
        ID_ANIM_FIRST = 20510,
        ID_ANIM_LAST = 20517,
        ID_FILE = 20518,
        ID_DIRECTORY = 20519,
        ID_FONT = 20520,
        ID_SYMBOL = 20521,
        ID_CLR_MAP = 20522,
        ID_SELECT_ALL = 20523
    };
    static constexpr int MaxParams = 99;

    /* Takes FI over. Sends event 1 when FI has no local data yet; a throw  */
    /* there is reported and leaves Failed() set, so the panel must go.     */
    VrnDspPanelMdlrFuncClass(VrnMdlrFuncInfoClass *FI, wxWindow *Notebook, VrnMdlrFuncTableStruct *Func, int FuncId,
                             const VrnDspPanelMdlrOwnerStruct *Owner);
    ~VrnDspPanelMdlrFuncClass() override;

    bool Failed() const { return CtorFailed; }
    /* Hands the context back to the caller; the panel then sends nothing. */
    VrnMdlrFuncInfoClass *ReleaseContext();

    /* OK, and Cancel when the user confirms.                               */
    void ClosePanel(bool Keep) override;
    void CancelPanel(bool OwnButton) override;

    bool EnableIntermediateUpdate(bool On) override;
    void SetUpdateSource(int Row, int ChangeCode, int ChangeValue) override;
    void IntermediateUpdate(wxWindow *Widget, bool ClearTemps, int Event, int Value) override;
    bool IsWeightIndependent() override { return WIndependent; }

    /* ---- Building ----                                                    */
    /* One parameter's widget group into Sizer (reals, integers and check  */
    /* boxes are packed into shared rows). Value points to the variable.   */
    void AddParameter(const char *Options, const char *Help, int Kind, int SubKind, int TypeHigh, const char *Label,
                      wxSizer *Sizer, void *Value, bool IsResultName);
    /* The integers are option states: 0 absent, 1 unchecked, 2 checked.    */
    void AddOptions(wxSizer *Sizer, int Update, bool PtSize, int Negate, int HideParams, int WXYZ, bool Undo,
                    bool Reset, double PtSizeFactor);
    /* Ends the building and runs the first preview.                         */
    void AddButtons(wxSizer *Sizer, bool Commit, bool NoOk, bool NoApply, bool NoCancel);
    void SetIntermediateUpdates(bool On) { IntermediateUpdates = On; }

    /* ---- Running ----                                                     */
    bool SendFuncEvent(int Event, bool Refresh);
    void HandleCommand(int Id, wxWindow *Widget);
    void ResetParams();
    void HideGeometricParams();
    void CloseAndUpdateOwner();

    /* ---- Values ----                                                      */
    /* Parameter Index read into Out (NULL: the size only). Size 4 unless   */
    /* the kind says otherwise, -1 for no plain value; Found for objects.   */
    VrnMdlrExprType GetInputParameter(int Index, void *Out, int *Size, bool *Found, char **Extra);
    void SetInputParameter(int Index, const void *Value);
    /* The parameter owning Widget (or -1); SubIndex names the component.  */
    int FindParamByWidget(wxWindow *Widget, int *SubIndex) const;

    /* ---- Per-parameter services ----                                      */
    void EnableInputParameter(int Index, int SubIndex, bool Enable);
    bool SetIntInputDomain(int Index, int Min, int Max);
    bool SetRealInputDomain(int Index, int SubIndex, double Min, double Max);
    void ChangeButtonText(int Index, const char *Text);
    void RefreshParams(int Index, const char *Options);
    void RefreshParam(IPObjectStruct *Obj, int Index, const char *Options);
    /* The list grid of parameter Index (none: nothing, 0): type 1 sets its */
    /* column titles from the ';'-separated text, type 2 its row titles    */
    /* (other types nothing), Width other than -1 every column's width;    */
    /* one row's colour; the number format (a single real conversion, at    */
    /* most 29 characters); the title of column Position (Kind 1) or row    */
    /* Position; a cell into Out as the grid reads it (1 when read).        */
    void SetListGridParams(int Index, int Type, const char *Text, int Width);
    void SetListEntryColor(int Index, int Row, int Red, int Green, int Blue);
    void SetListPrintfFormat(int Index, const char *Format);
    void SetListTitle(int Index, int Position, int Kind, const char *Title);
    int GetListGridCellValue(int Index, int Row, int Column, void *Out);
    /* The previews of the list parameters while the function shows its    */
    /* result: the objects of the object lists (copies as they lie in the  */
    /* scenes) and the points of the point and control-point lists as a    */
    /* polyline and points, in the second highlight colour; the current     */
    /* row's object or point in the first goes to *Current. The last list   */
    /* made, or NULL; the caller owns both.                                  */
    IPObjectStruct *BuildListParamsDisplay(IPObjectStruct **Current);
    /* The text of parameter 0 when it is labelled "name" ("" otherwise).  */
    std::string NameParamText() const;
    /* Name into every object parameter, each followed by an update.       */
    void SetObjectParams(const char *Name);
    int SetObjSelectionFilter(int Filter);

    /* The menu of an object selector: the configured constructors of the  */
    /* parameter's kind, the empty entry, then the active scene's objects   */
    /* of that kind grouped as in the scene tree (groups of more than 50   */
    /* split into ranges), and a current choice whose object went.          */
    wxMenu *BuildObjectMenu(VrnDspWxHierarchyToolBarClass *Selector);
    /* The registered constructors of Mask's list, sorted (help "1"), and  */
    /* the empty entry; nothing for masks without a list.                   */
    void AppendConstructorEntries(wxMenu *Menu, int Mask);
    /* The entries of Node's children First to Last from id FirstId on;    */
    /* Depth 0 puts them into Menu itself. The number of entries added.    */
    int AppendObjectRange(VrnDspDbObjectClass *Node, int First, int Last, wxMenu *Menu, int FirstId, int Mask,
                          int Depth);
    int AppendObjectEntry(wxMenu *Menu, int First, VrnDspDbObjectClass *Node, int Last, int FirstId, int Mask,
                          int Depth);
    /* A selector's menu is about to drop: it is built from the scene anew. */
    void OnObjectSelectorClick(VrnDspWxHierarchyToolBarClass *Selector);
    /* A selector whose constructor entry was chosen opens that function's */
    /* panel as its child; false when the choice names no constructor.     */
    bool OpenChosenConstructor(VrnDspWxHierarchyToolBarClass *Selector);
    static bool FindObjectByNameAnywhere(const char *Name, IPObjectStruct **Out);
    /* The child panel of parameter Index (NULL: none).                     */
    VrnDspPanelMdlrFuncClass *ChildPanel(int Index) const
    {
        return Index >= 0 && Index < 100 ? Children[Index] : nullptr;
    }

    int NumParams() const { return static_cast<int>(Params.size()); }
    const VrnDspPanelMdlrParamStruct *Param(int i) const { return i >= 0 && i < NumParams() ? &Params[i] : nullptr; }
    VrnMdlrFuncInfoClass *FuncInfo() const { return FI; }
    const VrnMdlrFuncTableStruct *FuncTable() const { return Func; }
    int GetFuncId() const { return FuncId; }
    bool IsBuilt() const { return Built; }
    bool IsAnswered() const { return Answered; }
    bool UpdatesOn() const { return IntermediateUpdates; }
    bool HideParamsOn() const { return HideParams; }
    bool NegateOn() const { return Negate; }
    double PtSizeFactor() const { return PointSizeFactor; }
    VrnDspPanelMdlrFuncClass *OwnerPanel() const { return Owner.Panel; }
    /* A side panel: flags 0x4000 or 0x8000.                                  */
    bool IsSidePanel() const { return Func != nullptr && (Func->Flags & 0xC000) != 0; }

private:
    VrnDspPanelMdlrOwnerStruct Owner{nullptr, 0, nullptr};
    std::vector<VrnDspPanelMdlrParamStruct> Params;
    VrnDspPanelMdlrFuncClass *Children[100] = {};
    wxCheckBox *UpdateBox = nullptr, *HideParamsBox = nullptr, *WXYZBox = nullptr, *NegateBox = nullptr,
               *ShowBox = nullptr;
    VrnDspWxRealSpinCtrlClass *PtSizeSpin = nullptr;
    bool Built = false, IntermediateUpdates = false, HideParams = false, Negate = false, ClearTempsOnUpdate = true,
         Answered = false, WIndependent = false, CtorFailed = false;
    VrnMdlrFuncTableStruct *Func = nullptr;
    int FuncId = 0;
    double PointSizeFactor = 1.0;
    wxTextCtrl *ResultNameField = nullptr;
    VrnMdlrFuncInfoClass *FI = nullptr;
    int NextWidgetId = 20525;
    int ObjSelectionFilter = 0;
    /* The row packed parameters share, how many items it holds and takes. */
    wxBoxSizer *PackRow = nullptr;
    int PackItems = 0, PackLimit = 0;
    bool Closing = false;

    int NewId() { return ++NextWidgetId; }
    /* The edited object's node in the scenes (NULL: none or not found).   */
    class VrnDspDbObjectClass *EditedNode() const;
    /* Calls the callback directly with Event (no invoker); a throw is      */
    /* reported and gives false.                                            */
    bool CallDirect(int Event);
    void ClearTemps();
    /* The option boxes into the context's option states.                 */
    void StoreOptionStates();
    /* The file, directory, font and symbol choosers of text parameters.   */
    void RunChooser(int Id, wxWindow *Button);
    /* A check list's boxes after one of them (or its "Select All") changed. */
    void SyncCheckList(wxWindow *Source, bool SelectAll, bool On);
    /* A list parameter's grid, built from its options into Row.           */
    void AddListGrid(VrnDspPanelMdlrParamStruct &P, const char *Options, const char *Label, const char *Help,
                     wxBoxSizer *Row, void *Value, int W);
    /* The parameter's row (its label first), packing reals, integers and   */
    /* check boxes; Packed: the parameter may share a row.                  */
    wxBoxSizer *RowFor(wxSizer *Sizer, bool Packed, const char *Options);
    wxStaticText *MakeLabel(const char *Label, const char *Help);

    void OnValueChanged(wxCommandEvent &Event);
    void OnButton(wxCommandEvent &Event);
    void OnCheckBox(wxCommandEvent &Event);
    void OnChoice(wxCommandEvent &Event);
    void OnMenu(wxCommandEvent &Event);
    void OnCharHook(wxKeyEvent &Event);
    void OnLeftDown(wxMouseEvent &Event);

    wxDECLARE_ABSTRACT_CLASS(VrnDspPanelMdlrFuncClass);
};

/* Builds and opens the panel of function FuncId on FI, which the panel   */
/* then owns: the title, one widget group per parameter (Name, when given, */
/* as the result name), the options and the buttons (none with             */
/* HideButtons; only Apply in single-action mode). False, FI still the     */
/* caller's, when a panel of the function is open already (a warning), no */
/* panel could be made, or the plug-in failed to make its data.           */
bool VrnDspOpenFuncPanel(VrnMdlrFuncInfoClass *FI, int FuncId, const char *Name, bool HideButtons,
                         const VrnDspPanelMdlrOwnerStruct *Owner);

#endif /* VRN_DSP_PANEL_MDLR_FUNC_H */
