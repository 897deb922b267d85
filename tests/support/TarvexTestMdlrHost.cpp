/*
 * Answers the modeller's requests with no user or window present. Panels, help pages, offscreen
 * contexts and dialogs asked for are noted in public fields, which a test reads afterwards. The
 * dialog methods share Asked, which stores the slot and texts and passes back the answer its
 * caller chose. Texts are copied, so a record outlives the caller's buffers.
 */
#include "TarvexTestMdlrHost.h"

#include <cstring>

#include "VrnMdlrFuncInfo.h"
#include "vrndspbasicdefs.h"

TarvexTestMdlrHostClass::TarvexTestMdlrHostClass()
{
    // GetConfigProps and GetMouseSenseProps hand out pointers to these two records, so they need
    // their defaults before the first request.
    VrnDspConfigPropsInit(&Config);
    VrnDspMouseSensePropsInit(&MouseSense);
}

bool TarvexTestMdlrHostClass::OpenFunctionPanel(VrnMdlrFuncInfoClass *FI, int FuncId, const char *ObjName)
{
    /* No panel opens: the context stays the caller's. */
    PanelsAsked.push_back({FuncId, ObjName != nullptr ? ObjName : "",
                           FI != nullptr && FI->CmdText != nullptr ? FI->CmdText : "", FI != nullptr ? FI->EditFlag : 0,
                           FI != nullptr ? FI->NegateState : 0});
    return false;
}

bool TarvexTestMdlrHostClass::ShowHtmlPage(const char *Caption, int Width, int Height, const std::string &Html)
{
    Pages.push_back({Caption != nullptr ? Caption : "", Width, Height, Html});
    return true;
}

void TarvexTestMdlrHostClass::GetCrntViewCameraProps(VrnMdlrFuncInfoClass *, VrnDspCameraPropsStruct *Out)
{
    // Without a ViewCamera nothing is written, so the caller must have filled Out beforehand.
    if (ViewCamera && Out != nullptr)
        *Out = *ViewCamera;
}

gr::OglOffscreenWindow *TarvexTestMdlrHostClass::CreateNewOffscreenWindow(VrnMdlrFuncInfoClass *)
{
    OffscreenAsked++;
    return nullptr;
}

bool TarvexTestMdlrHostClass::Asked(int Slot, const char *Title, const char *Text, bool Answer)
{
    DialogsAsked.push_back({Slot, Title != nullptr ? Title : "", Text != nullptr ? Text : ""});
    return Answer;
}

char *TarvexTestMdlrHostClass::PopupGetString(VrnMdlrFuncInfoClass *, const char *Title, const char *Default)
{
    // The false is dropped here: the caller learns of the cancel from the empty string, which it
    // has to release with free().
    Asked(90, Title, Default, false);
    return strdup("");
}

bool TarvexTestMdlrHostClass::GetAsyncInputConfirm(VrnMdlrFuncInfoClass *, const char *Title, const char *Question)
{
    return Asked(125, Title, Question, true);
}

bool TarvexTestMdlrHostClass::Confirm(const char *Line1, const char *Line2, const char *Line3)
{
    // Lines "A", "B" and "C" are recorded as title "A" and text "B", newline, "C". Line2 and Line3
    // must not be null, since they are joined before Asked can replace a null with an empty text.
    return Asked(-1, Line1, (std::string(Line2) + "\n" + Line3).c_str(), ConfirmAnswer);
}

bool TarvexTestMdlrHostClass::GetAsyncInputErrorMessage(VrnMdlrFuncInfoClass *, const char *Message)
{
    return Asked(126, "", Message, true);
}

bool TarvexTestMdlrHostClass::GetAsyncInputString(VrnMdlrFuncInfoClass *, const char *Title, char **)
{
    // The output argument stays unwritten, here and in the other cancelled input dialogs, so a
    // caller may use it only after true.
    return Asked(127, Title, "", false);
}

bool TarvexTestMdlrHostClass::GetAsyncInputDirectory(VrnMdlrFuncInfoClass *, const char *Title, char **)
{
    return Asked(128, Title, "", false);
}

bool TarvexTestMdlrHostClass::GetAsyncInputSymbol(VrnMdlrFuncInfoClass *, int *, char **)
{
    // This request carries no title of its own, so a fixed one marks it in the record.
    return Asked(129, "Symbols", "", false);
}

bool TarvexTestMdlrHostClass::GetAsyncInputFileName(VrnMdlrFuncInfoClass *, const char *Title, const char *Filter,
                                                    char **)
{
    return Asked(130, Title, Filter, false);
}

bool TarvexTestMdlrHostClass::GetAsyncInputReal(VrnMdlrFuncInfoClass *, const char *Title, const char *Prompt, double *)
{
    return Asked(131, Title, Prompt, false);
}

bool TarvexTestMdlrHostClass::GetAsyncInputPoint(VrnMdlrFuncInfoClass *, const char *Title, const char *Prompt,
                                                 VrnRType *)
{
    return Asked(132, Title, Prompt, false);
}

bool TarvexTestMdlrHostClass::GetAsyncInputColor(VrnMdlrFuncInfoClass *, int *, int *, int *)
{
    return Asked(133, "", "", false);
}

bool TarvexTestMdlrHostClass::PushGenericEvent(VrnMdlrFuncInfoClass *, VrnMdlrGenericEventStruct *Event)
{
    delete Event;
    return Event != nullptr;
}
