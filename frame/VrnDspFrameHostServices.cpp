/*
 * Carries out what modeling functions ask of the display side, mostly by passing each request on.
 * Window, tree, menu and configuration requests go to Frame, parameter requests go to the panel
 * held in the caller's FI, and questions to the user go to dialog helpers. Many panel methods test
 * FI and its Panel first and fall back to a neutral result such as 0, false or null. Little state
 * is kept here: the handler fields in FI are cleared once their handlers are popped.
 */
#include "VrnDspFrameHostServices.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include <wx/utils.h>

#include "GrOglWindow.h"
#include "VrnDspAsyncInput.h"
#include "VrnDspDbObject.h"
#include "VrnDspFrame.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspWxDlgBindInfo.h"
#include "VrnDspWxDlgMapColor.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnMdlr.h"

bool VrnDspFrameHostServicesClass::IsFrameLive()
{
    return Frame->IsLive();
}

// Busy cursor calls nest in wxWidgets, so two calls with true need two with false before the
// normal cursor returns. The wxIsBusy test lets a surplus false pass without ending a busy state
// that was never begun.
void VrnDspFrameHostServicesClass::SetWaitCursor(bool Wait)
{
    if (Wait)
        wxBeginBusyCursor();
    else if (wxIsBusy())
        wxEndBusyCursor();
}

// Removes handlers by function pointer instead of taking the top entry, so a function can withdraw
// its own handlers whatever order they were pushed in. FI keeps the pointers in a common type,
// hence the casts back to the type each stack expects.
void VrnDspFrameHostServicesClass::PopEventHandlers(VrnMdlrFuncInfoClass *FI)
{
    VrnDspHandlerStacksClass &S = Frame->HandlerStacks();
    if (FI->MouseHandler != nullptr)
        S.PopMouse(reinterpret_cast<VrnMdlrMouseEventFuncType>(FI->MouseHandler));
    if (FI->KeyHandler != nullptr)
        S.PopKey(reinterpret_cast<VrnMdlrKeyEventFuncType>(FI->KeyHandler));
    if (FI->GenericHandler != nullptr)
        S.PopGeneric(reinterpret_cast<VrnMdlrGenericEventFuncType>(FI->GenericHandler));
    // Clearing the fields makes a second call for the same FI do nothing, and keeps it from
    // popping a handler that was pushed again later.
    FI->MouseHandler = FI->KeyHandler = FI->GenericHandler = nullptr;
}

void VrnDspFrameHostServicesClass::UpdateMdlrFuncPanels()
{
    Frame->UpdateMdlrFuncPanels();
}

void VrnDspFrameHostServicesClass::RedrawAllWindows()
{
    Frame->RedrawAllWindows();
}

// The interpolation type is read from the configuration at the moment of the call, so a changed
// setting takes effect at the next reevaluation.
void VrnDspFrameHostServicesClass::ReevaluateObjectGeometry(int FuncId, VrnMdlrFuncInfoClass *FI)
{
    Frame->ReevaluateObjectGeometry(FuncId, FI, Frame->ConfigProps()->InterpType);
}

int VrnDspFrameHostServicesClass::RegisterInterpFunc(VrnMdlrFuncInfoClass *, VrnMdlrInterpExecFuncType Exec,
                                                     const char *Name, const char *Prompt, const char *FileExtension)
{
    return Frame->RegisterInterpFunc(Exec, Name, Prompt, FileExtension);
}

bool VrnDspFrameHostServicesClass::OpenFunctionPanel(VrnMdlrFuncInfoClass *FI, int FuncId, const char *ObjName)
{
    return VrnDspOpenFuncPanel(FI, FuncId, ObjName, false, nullptr);
}

// FI and FI->Panel must both be set, since they are used directly. The return value is the
// parameter's expression type as reported by the panel, which also receives Out, Size and Found.
VrnMdlrExprType VrnDspFrameHostServicesClass::GetPanelParameter(VrnMdlrFuncInfoClass *FI, int Index, void *Out,
                                                                int *Size, bool *Found)
{
    return FI->Panel->GetInputParameter(Index, Out, Size, Found, nullptr);
}

// Needs an FI with a Panel, as GetPanelParameter does.
void VrnDspFrameHostServicesClass::SetPanelParameter(VrnMdlrFuncInfoClass *FI, int Index, const void *Value)
{
    FI->Panel->SetInputParameter(Index, Value);
}

// Returns 0 and leaves Out untouched when there is no panel, so the caller should not read Out
// after a 0 from that case.
int VrnDspFrameHostServicesClass::GetPanelListCellValue(VrnMdlrFuncInfoClass *FI, int Index, int Row, int Col,
                                                        void *Out)
{
    return FI != nullptr && FI->Panel != nullptr ? FI->Panel->GetListGridCellValue(Index, Row, Col, Out) : 0;
}

// Current must be a valid pointer. It is cleared before the panel is tested, so a caller without a
// panel gets null both as the result and in *Current, not a leftover value.
IPObjectStruct *VrnDspFrameHostServicesClass::BuildListParamsDisplay(VrnMdlrFuncInfoClass *FI, IPObjectStruct **Current)
{
    *Current = nullptr;
    return FI != nullptr && FI->Panel != nullptr ? FI->Panel->BuildListParamsDisplay(Current) : nullptr;
}

// Blocks until the dialog is closed. Any way of closing it other than OK, such as Cancel, counts
// as a refusal.
bool VrnDspFrameHostServicesClass::Confirm(const char *Line1, const char *Line2, const char *Line3)
{
    VrnDspWxDlgConfirmClass Dlg(Line1, Line2, Line3, 0);
    return Dlg.ShowModal() == wxID_OK;
}

// Without a panel the request is dropped silently, and the caller gets no sign of it. The other
// void setters with this guard behave the same way.
void VrnDspFrameHostServicesClass::SetListGridParams(VrnMdlrFuncInfoClass *FI, int Index, int Type, const char *Titles,
                                                     int Width)
{
    if (FI != nullptr && FI->Panel != nullptr)
        FI->Panel->SetListGridParams(Index, Type, Titles, Width);
}

void VrnDspFrameHostServicesClass::SetListEntryColor(VrnMdlrFuncInfoClass *FI, int Index, int Row, int Red, int Green,
                                                     int Blue)
{
    if (FI != nullptr && FI->Panel != nullptr)
        FI->Panel->SetListEntryColor(Index, Row, Red, Green, Blue);
}

void VrnDspFrameHostServicesClass::SetListPrintfFormatStr(VrnMdlrFuncInfoClass *FI, int Index, const char *Format)
{
    if (FI != nullptr && FI->Panel != nullptr)
        FI->Panel->SetListPrintfFormat(Index, Format);
}

void VrnDspFrameHostServicesClass::SetListTitle(VrnMdlrFuncInfoClass *FI, int Index, int Kind, int Position,
                                                const char *Title)
{
    // The panel takes Position before Kind, the reverse of this method's own order. Both are int,
    // so the compiler would not notice a swap.
    if (FI != nullptr && FI->Panel != nullptr)
        FI->Panel->SetListTitle(Index, Position, Kind, Title);
}

// Finds the panel that is working on a named object. Case is ignored, so "sphere" finds a panel
// whose name field reads "Sphere". The first match in the frame's panel order wins, and null means
// no match or a null ObjName.
VrnMdlrFuncInfoClass *VrnDspFrameHostServicesClass::GetObjectPanelFuncInfo(VrnMdlrFuncInfoClass *, const char *ObjName)
{
    if (ObjName == nullptr)
        return nullptr;
    std::vector<VrnDspPanelMdlrFuncClass *> Panels;
    Frame->GetMdlrFuncPanels(Panels);
    for (VrnDspPanelMdlrFuncClass *P : Panels) {
        const std::string Name = P->NameParamText();
        // Panels with an empty name are skipped, so an empty ObjName matches nothing.
        if (!Name.empty() && strcasecmp(Name.c_str(), ObjName) == 0)
            return P->FuncInfo();
    }
    return nullptr;
}

bool VrnDspFrameHostServicesClass::EnableInputParameter(VrnMdlrFuncInfoClass *FI, bool Enable, int Index, int SubIndex)
{
    // The tests run left to right, so Param is asked only once FI and Panel are known to exist.
    // False means there is no such parameter; true means the request was passed on.
    if (FI == nullptr || FI->Panel == nullptr || FI->Panel->Param(Index) == nullptr)
        return false;
    FI->Panel->EnableInputParameter(Index, SubIndex, Enable);
    return true;
}

// The trailing int is ignored, unlike in SetRealInputDomain, which hands its SubIndex to the
// panel. False comes back either when there is no panel or when the panel itself returns false.
bool VrnDspFrameHostServicesClass::SetIntInputDomain(VrnMdlrFuncInfoClass *FI, int Min, int Max, int Index, int)
{
    return FI != nullptr && FI->Panel != nullptr && FI->Panel->SetIntInputDomain(Index, Min, Max);
}

bool VrnDspFrameHostServicesClass::SetRealInputDomain(VrnMdlrFuncInfoClass *FI, double Min, double Max, int Index,
                                                      int SubIndex)
{
    return FI != nullptr && FI->Panel != nullptr && FI->Panel->SetRealInputDomain(Index, SubIndex, Min, Max);
}

void VrnDspFrameHostServicesClass::ChangeButtonText(VrnMdlrFuncInfoClass *FI, int Index, const char *Text)
{
    if (FI != nullptr && FI->Panel != nullptr)
        FI->Panel->ChangeButtonText(Index, Text);
}

int VrnDspFrameHostServicesClass::SetObjSelectionFilter(VrnMdlrFuncInfoClass *FI, int Filter)
{
    return FI != nullptr && FI->Panel != nullptr ? FI->Panel->SetObjSelectionFilter(Filter) : 0;
}

// Only Index selects what is refreshed; the last argument has no effect.
void VrnDspFrameHostServicesClass::RefreshPanelParams(VrnMdlrFuncInfoClass *FI, int Index, int)
{
    if (FI != nullptr && FI->Panel != nullptr)
        FI->Panel->RefreshParams(Index, nullptr);
}

void VrnDspFrameHostServicesClass::RequestIntermediateUpdate(VrnMdlrFuncInfoClass *FI, bool ClearTemps)
{
    if (FI != nullptr && FI->Panel != nullptr)
        FI->Panel->IntermediateUpdate(nullptr, ClearTemps, 2, 0);
}

bool VrnDspFrameHostServicesClass::EnableIntermediateUpdate(VrnMdlrFuncInfoClass *FI, bool Enable)
{
    return FI != nullptr && FI->Panel != nullptr && FI->Panel->EnableIntermediateUpdate(Enable);
}

// Sends one event to the frame's panels other than side panels, and returns how many were
// addressed. With three panels of which one is a side panel, event 6 issues ID_OK twice and
// returns 2.
int VrnDspFrameHostServicesClass::TriggerActiveModelingFunc(VrnMdlrFuncInfoClass *, int Event)
{
    /* Each panel hears the event once, from its button's command: sending */
    /* it first as well would commit twice.                                 */
    std::vector<VrnDspPanelMdlrFuncClass *> Panels;
    Frame->GetMdlrFuncPanels(Panels);
    int Count = 0;
    for (VrnDspPanelMdlrFuncClass *P : Panels) {
        if (P->IsSidePanel())
            continue;
        Count++;
        // Events 6, 7 and 8 are turned into the OK, Apply and Cancel commands, so they take the
        // same path as a button press. Other events have no button and go straight to the
        // function.
        if (Event == 6)
            P->HandleCommand(VrnDspPanelMdlrFuncClass::ID_OK, nullptr);
        else if (Event == 7)
            P->HandleCommand(VrnDspPanelMdlrFuncClass::ID_APPLY, nullptr);
        else if (Event == 8)
            P->HandleCommand(VrnDspPanelMdlrFuncClass::ID_CANCEL, nullptr);
        else
            P->SendFuncEvent(Event, true);
    }
    return Count;
}

bool VrnDspFrameHostServicesClass::ShowHtmlPage(const char *Caption, int Width, int Height, const std::string &Html)
{
    return VrnDspShowHelpPage(Caption, Width, Height, Html);
}

// Out keeps its old contents if the frame yields no view, and nothing is returned to report it, so
// callers should initialise it beforehand.
void VrnDspFrameHostServicesClass::GetCrntViewCameraProps(VrnMdlrFuncInfoClass *, VrnDspCameraPropsStruct *Out)
{
    if (gr::OglWindow *View = Frame->FocusedWindow(true); View != nullptr && Out != nullptr)
        VrnDspGetViewCamera(View, Out);
}

gr::OglOffscreenWindow *VrnDspFrameHostServicesClass::CreateNewOffscreenWindow(VrnMdlrFuncInfoClass *)
{
    return Frame->CreateOffscreenWindow();
}

// A window the frame does not recognise is only logged, and the caller is not told.
void VrnDspFrameHostServicesClass::ReleaseOffscreenWindow(VrnMdlrFuncInfoClass *, gr::OglOffscreenWindow *Window)
{
    if (!Frame->DestroyOffscreenWindow(Window))
        TarvexLogErrPrintf("ReleaseOffscreenWindow: unknown offscreen window.\n");
}

char *VrnDspFrameHostServicesClass::PopupGetString(VrnMdlrFuncInfoClass *, const char *Title, const char *Default)
{
    return VrnDspPopupGetString(Title, Default);
}

// This and the other GetAsyncInput methods ignore the calling function's FI and return the
// helper's bool unchanged. Answers travel through the pointer arguments, so check the bool before
// using them.
bool VrnDspFrameHostServicesClass::GetAsyncInputConfirm(VrnMdlrFuncInfoClass *, const char *Title, const char *Question)
{
    return VrnDspAskConfirm(Title, Question);
}

bool VrnDspFrameHostServicesClass::GetAsyncInputErrorMessage(VrnMdlrFuncInfoClass *, const char *Message)
{
    return VrnDspAskErrorMessage(Message);
}

bool VrnDspFrameHostServicesClass::GetAsyncInputString(VrnMdlrFuncInfoClass *, const char *Title, char **InOut)
{
    return VrnDspAskString(Title, InOut);
}

bool VrnDspFrameHostServicesClass::GetAsyncInputDirectory(VrnMdlrFuncInfoClass *, const char *Title, char **Out)
{
    return VrnDspAskDirectory(Title, Out);
}

bool VrnDspFrameHostServicesClass::GetAsyncInputSymbol(VrnMdlrFuncInfoClass *, int *Symbol, char **Font)
{
    return VrnDspAskSymbol(Symbol, Font);
}

bool VrnDspFrameHostServicesClass::GetAsyncInputFileName(VrnMdlrFuncInfoClass *, const char *Title, const char *Filter,
                                                         char **Out)
{
    return VrnDspAskFileName(Title, Filter, Out);
}

bool VrnDspFrameHostServicesClass::GetAsyncInputReal(VrnMdlrFuncInfoClass *, const char *Title, const char *Prompt,
                                                     double *Out)
{
    return VrnDspAskReal(Title, Prompt, Out);
}

bool VrnDspFrameHostServicesClass::GetAsyncInputPoint(VrnMdlrFuncInfoClass *, const char *Title, const char *Prompt,
                                                      VrnRType *Out)
{
    return VrnDspAskPoint(Title, Prompt, Out);
}

bool VrnDspFrameHostServicesClass::GetAsyncInputColor(VrnMdlrFuncInfoClass *, int *Red, int *Green, int *Blue)
{
    return VrnDspAskColor(Red, Green, Blue);
}

bool VrnDspFrameHostServicesClass::GetAsyncInputMapColor(VrnMdlrFuncInfoClass *, VrnDspColorMapStruct *Map)
{
    return VrnDspAskColorMap(Map);
}

unsigned char *VrnDspFrameHostServicesClass::GetMapColorRGBFromFloat(VrnMdlrFuncInfoClass *, VrnDspColorMapStruct *Map,
                                                                     double Value)
{
    /* The entry's first three bytes are red, green and blue.              */
    const VrnDspColorEntryStruct *c = VrnDspWxDlgMapColorClass::GetRGBFromFloat(Map, Value);
    // The result points into the colour entry itself, not at a copy, so the caller must not free
    // it, and writing through it would alter the entry. Null means no entry was found for Value.
    return c != nullptr ? const_cast<unsigned char *>(&c->Red) : nullptr;
}

IPObjectStruct *VrnDspFrameHostServicesClass::GetMapColorBarAsPolys(VrnMdlrFuncInfoClass *, VrnDspColorMapStruct *Map,
                                                                    int Count)
{
    return VrnDspWxDlgMapColorClass::GetColorBarAsPolys(Map, Count);
}

void VrnDspFrameHostServicesClass::CallFunctionById(VrnMdlrFuncInfoClass *, int FuncId, const char *Name,
                                                    bool WithoutButtons)
{
    Frame->InvokeMdlrFunc(nullptr, FuncId, nullptr, Name, nullptr, nullptr, WithoutButtons);
}

// Width and Height are optional and receive the client area, without borders or title bar. If
// there is no view, null is returned and both stay unchanged.
VrnDspOglWinPropsStruct *VrnDspFrameHostServicesClass::GetWindowOGLProps(VrnMdlrFuncInfoClass *, int *Width,
                                                                         int *Height)
{
    gr::OglWindow *View = Frame->FocusedWindow(true);
    if (View == nullptr)
        return nullptr;
    wxSize Size = View->GetClientSize();
    if (Width != nullptr)
        *Width = Size.GetWidth();
    if (Height != nullptr)
        *Height = Size.GetHeight();
    // This is the address of the view's own properties: changes through it reach the window
    // directly, and it must not be used after the window is gone.
    return &View->WinProps;
}

// The type is lost in the void pointer, so the caller must cast it back to the frame's
// configuration type.
void *VrnDspFrameHostServicesClass::GetConfigProps(VrnMdlrFuncInfoClass *)
{
    return Frame->ConfigProps();
}

void *VrnDspFrameHostServicesClass::GetMouseSenseProps(VrnMdlrFuncInfoClass *)
{
    return Frame->MouseSenseProps();
}

// PropKind decides how Value is read: kind 2 needs three bytes, kind 5 a whole int, and the other
// handled kinds one byte. Unknown kinds are ignored, as are a null Value and an object without a
// tree node. Recursive has no effect for kinds 1 and 6.
void VrnDspFrameHostServicesClass::SetObjHierarchyProp(VrnMdlrFuncInfoClass *, IPObjectStruct *Obj, int PropKind,
                                                       const void *Value, bool Recursive)
{
    VrnDspDbObjectClass *Node = VrnDspNodeOfObject(Obj);
    if (Node == nullptr || Value == nullptr)
        return;
    const auto *Bytes = static_cast<const unsigned char *>(Value);
    switch (PropKind) {
    // The flag is inverted here: a byte of 0 passes true and a byte of 1 passes false, while kinds
    // 3, 4 and 6 pass nonzero as true.
    case 1: Frame->SetObjTreeItemState(Node, 6000, Bytes[0] == 0); break;
    case 2: Frame->SetObjTreeItemColour(Node, Bytes[0], Bytes[1], Bytes[2], Recursive); break;
    case 3: Frame->SetObjTreeItemWeight(Node, Bytes[0] != 0, Recursive); break;
    case 4: Frame->SetObjTreeItemStyle(Node, Bytes[0] != 0, Recursive); break;
    case 5: {
        int Size;
        // Copying the bytes reads the int without requiring Value to be aligned for one.
        std::memcpy(&Size, Value, sizeof(Size));
        Frame->SetObjTreeItemSize(Node, Size, Recursive);
        break;
    }
    case 6: Frame->SetObjTreeItemExpander(Node, Bytes[0] != 0); break;
    default: break;
    }
}

bool VrnDspFrameHostServicesClass::SetMenuParameterBlock(int FuncId, int Kind, const void *Value)
{
    // The braces zero the whole block, so any field besides Value reaches the frame as zero.
    VrnDspActionValueStruct Block{};
    // The full array is copied whatever Kind is, so Value must point to at least sizeof
    // Block.Value readable bytes, even for a setting that needs only one.
    std::memcpy(Block.Value, Value, sizeof Block.Value);
    return Frame->SetMenuParameter(FuncId, Kind, Block);
}

bool VrnDspFrameHostServicesClass::GetMenuParameterBlock(int FuncId, int Kind, void *Out)
{
    return Frame->GetMenuParameter(FuncId, Kind, static_cast<unsigned char *>(Out));
}

void VrnDspFrameHostServicesClass::EnableMenuParameterBlock(int FuncId, int Kind, bool Enable)
{
    Frame->EnableMenuParameter(FuncId, Kind, Enable);
}

// X and Y are passed on without conversion, so they must already be in the coordinates the frame's
// menu call expects.
int VrnDspFrameHostServicesClass::PopupMenu(VrnMdlrFuncInfoClass *, const char *Entries, int X, int Y)
{
    return Frame->PopupStringMenu(Entries, X, Y);
}
