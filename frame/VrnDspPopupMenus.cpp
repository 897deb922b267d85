/* The main window's menu commands, its node popup and its string popup. */
#include <algorithm>
#include <sstream>

#include <wx/menu.h>

#include "VrnDB.h"
#include "VrnDspActions.h"
#include "VrnDspConfig.h"
#include "VrnDspDbObject.h"
#include "VrnDspFrame.h"
#include "VrnDspMenuTab.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPlatform.h"
#include "VrnMdlrFuncTable.h"

namespace {

/* The commands of the node menus that the scene database carries out;    */
/* they leave the popup's result at -1.                                     */
bool IsSceneMenuCommand(int Id)
{
    static const int Ids[] = {173, 199, 200, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213,
                              214, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229,
                              230, 231, 237, 238, 239, 243, 244, 245, 246, 247, 251, 253, 254};
    return std::find(std::begin(Ids), std::end(Ids), Id) != std::end(Ids);
}

/* A camera or light that hangs below another camera or light item stands */
/* for the outermost such item under its folder.                            */
std::vector<VrnDspDbObjectClass *> CommandTargets(std::vector<VrnDspDbObjectClass *> List)
{
    if (List.empty())
        return List;
    VrnDspDbObjectClass *n = List.front();
    if (n->Kind != VRN_DSP_KIND_CAMERAS && n->Kind != VRN_DSP_KIND_LIGHTS)
        return List;
    VrnDspDbObjectClass *Item = n;
    while (Item->Parent != nullptr && !Item->Parent->IsFolder && Item->Parent->Kind == n->Kind)
        Item = Item->Parent;
    if (Item != n)
        return {Item};
    return List;
}

} // namespace

void VrnDspFrameClass::OnMenuCommand(wxCommandEvent &Event)
{
    int Id = Event.GetId();
    if (PopupKind == POPUP_STRINGS) {
        PopupResult = Id;
        return;
    }
    if (PopupKind == POPUP_NONE) {
        /* Menus of the toolkit's own (a notebook's page list) keep theirs. */
        if (VrnDspGetActionEntry(Id) == nullptr) {
            Event.Skip();
            return;
        }
        DoAction(Id, nullptr, nullptr);
        return;
    }
    std::vector<VrnDspDbObjectClass *> List = CommandTargets(PopupObjects);
    if (IsSceneMenuCommand(Id)) {
        DB->RunMenuCommand(Id, List);
        return;
    }
    if (VrnDspActionHasHandler(Id))
        VrnDspInvokeAction(VrnDspGlblConfig, Id, nullptr, nullptr);
    else if (Id >= VRN_MDLR_FIRST_FUNC_ID) {
        InvokeMdlrFunc(nullptr, Id, nullptr, nullptr, nullptr);
        /* The function's panel takes the object the menu was opened on.   */
        VrnDspPanelMdlrFuncClass *Panel = GetSelectedMdlrFuncPanel();
        if (Panel != nullptr && !List.empty() && List.front()->Obj != nullptr)
            Panel->SetObjectParams(List.front()->Obj->ObjName);
    }
    PopupResult = Id;
}

int VrnDspFrameClass::PopupMenuAndWait(const std::vector<VrnDspDbObjectClass *> &Nodes, wxMenu *Menu)
{
    if (Menu == nullptr || PopupKind != POPUP_NONE)
        return -1;
    PopupKind = POPUP_OBJECTS;
    PopupObjects = Nodes;
    PopupResult = -1;
    /* A run without a user has nobody to close the menu.                  */
    if (!VrnDspNonInteractive())
        PopupMenu(Menu);
    PopupKind = POPUP_NONE;
    PopupObjects.clear();
    return PopupResult;
}

int VrnDspFrameClass::PopupStringMenu(const char *Entries, int X, int Y)
{
    if (Entries == nullptr || *Entries == 0 || PopupKind != POPUP_NONE)
        return -1;
    wxMenu Menu;
    int Number = 0;
    std::string Text(Entries);
    for (size_t Start = 0;;) {
        size_t End = Text.find(';', Start);
        std::string Entry = Text.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
        if (Entry == "-")
            Menu.AppendSeparator();
        else
            Menu.Append(Number++, wxString::FromUTF8(Entry), wxEmptyString);
        if (End == std::string::npos)
            break;
        Start = End + 1;
    }
    PopupKind = POPUP_STRINGS;
    PopupResult = -1;
    if (VrnDspNonInteractive())
        VrnDspNonInteractiveNote("Popup menu", Entries);
    else if (X == -1 && Y == -1)
        PopupMenu(&Menu);
    else
        PopupMenu(&Menu, ScreenToClient(wxPoint(X, Y)));
    PopupKind = POPUP_NONE;
    return PopupResult;
}

void VrnDspFrameClass::AddActionMenuItems(wxMenu *Menu, VrnDspWidgetNodeStruct *Node, VrnDspDbObjectClass *SceneNode,
                                          int WindowKind)
{
    if (MenuTabWin != nullptr)
        MenuTabWin->BuildMenu(Menu, Node, SceneNode, WindowKind);
}
