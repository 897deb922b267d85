/* Building a modelling function's panel from its record.                  */
#include <cstring>
#include <string>
#include <strings.h>

#include <wx/image.h>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrOptions.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspUniqueNames.h"
#include "VrnDspWxPanelTitleTextCtrl.h"
#include "VrnMdlr.h"
#include "vorn/vrn_base.h"

namespace {

// Accepts a parameter kind the panel can build. Lists and object types pass at once, the switch
// takes the basic kinds by exact value, and the default admits the range from VRN_MDLR_CHOICE to
// VRN_MDLR_ANIM_CTRL.
bool IsDefinedKind(unsigned int Kind)
{
    if ((Kind & VRN_MDLR_LIST_BIT) != 0 || VrnMdlrIsObjectType(Kind))
        return true;
    switch (Kind) {
    case VRN_MDLR_REAL:
    case VRN_MDLR_POINT:
    case VRN_MDLR_VECTOR:
    case VRN_MDLR_PT_OR_VEC:
    case VRN_MDLR_TEXT:
    case VRN_MDLR_WIDE_TEXT: return true;
    // Within the range the low 24 bits must be zero, so a value between two kinds, such as one
    // kind plus 1, is refused.
    default: return Kind >= VRN_MDLR_CHOICE && Kind <= VRN_MDLR_ANIM_CTRL && (Kind & 0xFFFFFF) == 0;
    }
}

bool IsNameKind(unsigned int Kind)
{
    return Kind == VRN_MDLR_TEXT || Kind == VRN_MDLR_WIDE_TEXT || Kind == VRN_MDLR_FILE || Kind == VRN_MDLR_DIRECTORY ||
           Kind == VRN_MDLR_FONT;
}

/* Object lists count as geometric parameters; number, point, text,       */
/* control-point lists and tables do not.                                  */
bool IsGeometricParam(unsigned int Kind)
{
    if (VrnMdlrIsObjectType(Kind))
        return true;
    // A list counts only if it also carries object bits and is none of the excluded kinds, which
    // are compared by their full value.
    return (Kind & VRN_MDLR_LIST_BIT) != 0 && Kind != VRN_MDLR_LIST_NUMBERS && Kind != VRN_MDLR_LIST_VECTORS &&
           Kind != VRN_MDLR_LIST_TEXTS && Kind != VRN_MDLR_LIST_CTLPTS && Kind != VRN_MDLR_TABLE &&
           (Kind & VRN_MDLR_OBJECT_BITS) != 0;
}

/* The result name's first text: the edited object's name, else Given,    */
/* else the default cut at its first '_' and made unique.                  */
std::string ResultNameText(const VrnMdlrFuncInfoClass *FI, const char *Given, const char *Default)
{
    // A non-null CmdText marks the editing of an existing object here and in the opener below. Its
    // name then wins over Given and is not made unique, since it is already the object's own.
    if (FI->CmdText != nullptr)
        return std::string(FI->CmdText).substr(0, 255);
    if (Given != nullptr)
        return Given;
    std::string Base = Default != nullptr ? std::string(Default).substr(0, 246) : "???";
    // With no '_' find returns npos and the whole text stays. "Box_12" becomes "Box" before the
    // unique name is made from it.
    Base = Base.substr(0, Base.find('_'));
    char *Unique = VrnDspMakeUniqueNameDup(Base.c_str(), -1);
    // The text is copied into Out before the duplicate is freed; if no unique name came back, the
    // cut base is used as it stands.
    std::string Out = Unique != nullptr ? Unique : Base;
    VornFree(Unique);
    return Out;
}

// Scales the record's icon to 16 by 16 pixels. With no icon or a failed conversion it returns the
// null bitmap, which the opener turns into a null icon pointer.
wxBitmap PageIcon(const VrnMdlrFuncTableStruct *F)
{
    if (F->Icon == nullptr)
        return wxNullBitmap;
    wxImage Image(wxBitmap(F->Icon).ConvertToImage());
    return Image.IsOk() ? wxBitmap(Image.Scale(16, 16)) : wxNullBitmap;
}

} // namespace

// Opens the panel page of function FuncId and fills it top to bottom: title, one entry per usable
// parameter, options, then buttons. Returns false when the host, the record or FI is missing, when
// a new call finds the function's panel already open, or when the panel cannot be made.
bool VrnDspOpenFuncPanel(VrnMdlrFuncInfoClass *FI, int FuncId, const char *Name, bool HideButtons,
                         const VrnDspPanelMdlrOwnerStruct *Owner)
{
    VrnDspPanelsHostClass *Frame = VrnDspGlblPanelsHost;
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncById(FuncId);
    if (Frame == nullptr || F == nullptr || FI == nullptr)
        return false;
    // Only a new call is turned away; an edit has CmdText set and may open next to a panel of the
    // same function.
    if (FI->CmdText == nullptr && Frame->IsMdlrFuncPanelOpenFor(F->StrId)) {
        TarvexLogWarnPrintf("Panel of this modeling function \"%s\" already open. Request ignored.\n",
                            F->StrId != nullptr ? F->StrId : "");
        return false;
    }
    Frame->StatusPrint(F->ToolTip != nullptr ? F->ToolTip : "", 0);
    wxBitmap Icon = PageIcon(F);
    /* A panel that edits an object opens beside the current one, which  */
    /* may be the function that asked for the edit and goes on with it.   */
    VrnDspPanelMdlrFuncClass *Panel = Frame->OpenMdlrFuncPanel(FI, F, nullptr, Icon.IsOk() ? &Icon : nullptr, Owner,
                                                               Name, FI->CmdText != nullptr && Owner == nullptr);
    if (Panel == nullptr)
        return false;
    // The page is already in the host at this point, so a failure has to take it out again, after
    // the context was released through the panel.
    if (Panel->Failed()) {
        /* The plug-in could not make its data: the context goes back.     */
        Panel->ReleaseContext();
        Frame->RemovePanelPage(Panel, nullptr);
        return false;
    }
    wxSizer *Sizer = Panel->GetSizer();
    wxString Help = wxString::FromUTF8(F->HelpText != nullptr ? F->HelpText : "");
    Sizer->Add(new VrnDspWxPanelTitleTextCtrlClass(wxSize(220, -1), wxString::FromUTF8(F->ToolTip ? F->ToolTip : ""),
                                                   true, (F->Flags & 0xC000) != 0, (F->Flags & 0x10000) != 0, Panel,
                                                   &Help, "text"),
               0, wxEXPAND | wxALL, 2);

    bool HasObjectParam = false;
    // The second bound keeps the index inside the record's parameter arrays should NumParams
    // exceed VRN_MDLR_MAX_PARAMS.
    for (int i = 0; i < F->NumParams && i < VRN_MDLR_MAX_PARAMS; i++) {
        VrnMdlrExprType T = F->ParamTypes[i];
        unsigned int Kind = VrnMdlrTypeWord(T);
        unsigned int High = VrnMdlrTypeExtra(T);
        // These kinds, when the type word carries nothing beyond the kind, keep their label text
        // whole, '|' included, and may come without one.
        bool Whole =
            (Kind == VRN_MDLR_LABEL || Kind == VRN_MDLR_TITLE || Kind == VRN_MDLR_BUTTON || Kind == VRN_MDLR_CLR_MAP) &&
            T == Kind;
        std::string Label, Options;
        if (Whole)
            Label = std::string(F->Labels[i] != nullptr ? F->Labels[i] : "").substr(0, 511);
        else {
            if (F->Labels[i] == nullptr || F->Helps[i] == nullptr) {
                TarvexLogErrPrintf("Modeler function \"%s\" has missing information for %d'th param.\n",
                                   F->MenuLabel != nullptr ? F->MenuLabel : "", i);
                continue;
            }
            Label = std::string(F->Labels[i]).substr(0, 511);
            // The last '|' separates the options from the label: "Size|1:5" gives "Size" and
            // "1:5", while "A|B|C" gives "A|B" and "C".
            size_t Bar = Label.rfind('|');
            if (Bar != std::string::npos) {
                Options = Label.substr(Bar + 1, 511);
                Label.resize(Bar);
            }
            // Runs before the result name test below, which therefore compares the cut label with
            // "name".
            if (!(Kind == VRN_MDLR_CHECK_LIST && T == VRN_MDLR_CHECK_LIST))
                Label = VrnDspCutParamLabel(Label);
        }
        // An unknown kind is logged and skipped; the remaining parameters are still added.
        if (!IsDefinedKind(Kind)) {
            TarvexLogErrPrintf("Modeler function \"%s\" has undefined type detected and ignored, param. %d.\n",
                               F->MenuLabel != nullptr ? F->MenuLabel : "", i);
            continue;
        }
        // Existing local data supplies the current value, otherwise the record's default does.
        void *Value = FI->LocalData != nullptr ? FI->LocalData->Params[i] : F->Defaults[i];
        bool IsResultName =
            i == 0 && IsNameKind(Kind) && F->Labels[i] != nullptr && strcasecmp(Label.c_str(), "name") == 0;
        // Declared outside the if because Value may point into it: the text has to outlive the
        // AddParameter call and is gone when the iteration ends.
        std::string NameText;
        if (IsResultName) {
            const char *Default =
                FI->LocalData != nullptr ? FI->LocalData->FuncName : static_cast<const char *>(F->Defaults[0]);
            NameText = ResultNameText(FI, Name, Default);
            Value = NameText.data();
        }
        // One geometric parameter is enough; without any, AddOptions gets 0 in place of
        // HideParamsState.
        HasObjectParam = HasObjectParam || IsGeometricParam(Kind);
        Panel->AddParameter(Options.c_str(), F->Helps[i], static_cast<int>(Kind), 0, static_cast<int>(High),
                            Label.c_str(), Sizer, Value, IsResultName);
    }

    Panel->SetIntermediateUpdates((F->Flags & 0x60) != 0);
    /* A new context takes the record's initial states; an edited one has  */
    /* its own.                                                             */
    if (FI->CmdText == nullptr)
        FI->InitFlags(F->Flags, nullptr);
    // Reads the states from FI, so InitFlags has to run first for a new context.
    Panel->AddOptions(Sizer, FI->UpdateState, (F->Flags & 0x100000) != 0, FI->NegateState,
                      HasObjectParam ? FI->HideParamsState : 0, FI->WXYZState, (F->Flags & 0x40000) != 0,
                      (F->Flags & 0x80000) == 0 && (F->Flags & 0xC000) == 0, FI->RelPtSize);
    const VrnDspSettingsStruct &S = VrnDspGlblConfig != nullptr ? VrnDspGlblConfig->Settings : VrnDspGlblSettings;
    // Either single action name being set puts the panel in single action mode, which changes the
    // buttons below.
    bool Single = !S.Main.SingleActionType.empty() || !S.CmdLine.SingleActionName.empty();
    bool NoOk = Single || HideButtons || (F->Flags & 0x100) != 0;
    // Single action mode keeps Apply even with HideButtons or flag 0x200, while Ok and Cancel go.
    // HideButtons without that mode removes all three.
    bool NoApply = !Single && (HideButtons || (F->Flags & 0x200) != 0);
    bool NoCancel = Single || HideButtons || (F->Flags & 0x400) != 0;
    Panel->Layout();
    Panel->AddButtons(Sizer, (F->Flags & 0x10000) != 0, NoOk, NoApply, NoCancel);
    /* The panel scrolls sideways only when its rows are wider than 220.   */
    Panel->SetScrollRate(Sizer->GetMinSize().GetWidth() > 220 ? 5 : 0, 5);
    Panel->FitInside();
    Panel->Layout();
    Panel->Show();
    return true;
}
