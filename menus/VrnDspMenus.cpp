/* The main window's menu event handler, and the scene-tree menus built
 * into toolkit menus. */
#include "VrnDspMenus.h"

#include <wx/menu.h>

#include "VrnDspConfig.h"
#include "VrnDspMenusHost.h"
#include "VrnDspSceneMenu.h"

wxBEGIN_EVENT_TABLE(VrnDspMenuEventHandlerClass, wxEvtHandler)
    EVT_MENU(wxID_ANY, VrnDspMenuEventHandlerClass::OnMenuCommand) wxEND_EVENT_TABLE()

        VrnDspMenuEventHandlerClass::VrnDspMenuEventHandlerClass(VrnDspMenusHostClass *Frame)
    : Frame(Frame)
{
}

VrnDspMenuEventHandlerClass::~VrnDspMenuEventHandlerClass() = default;

void VrnDspMenuEventHandlerClass::OnMenuCommand(wxCommandEvent &Event)
{
    // The event is passed on by reference, so whatever Frame sets on it, such as Skip(), still
    // takes effect in the handler chain.
    Frame->OnMenuCommand(Event);
}

void VrnDspAppendSceneMenu(VrnDspMenusHostClass *Frame, wxMenu &Into, const std::vector<VrnDspMenuItemStruct> &Items,
                           VrnDspDbObjectClass *Node)
{
    for (const VrnDspMenuItemStruct &Item : Items) {
        if (Item.Id == 0) {
            Into.AppendSeparator();
        } else if (Item.Id == VRN_DSP_MENU_CONFIGURED) {
            if (VrnDspGlblConfig == nullptr || VrnDspGlblConfig->MenuEntryTree == nullptr)
                continue;
            // The count before the call tells afterwards whether any configured entry was added,
            // and where the first one landed.
            size_t Before = Into.GetMenuItemCount();
            Frame->AddActionMenuItems(&Into, VrnDspGlblConfig->MenuEntryTree, Node, Item.BindingWindow);
            // No separator is added at the top of the menu or below another one. With 5 items
            // before, item 4 is checked and the separator goes in at position 5.
            if (Into.GetMenuItemCount() > Before && Before > 0 && !Into.FindItemByPosition(Before - 1)->IsSeparator())
                Into.InsertSeparator(Before);
        } else if (Item.Id < 0) {
            // Into owns Sub once it is appended.
            auto *Sub = new wxMenu();
            VrnDspAppendSceneMenu(Frame, *Sub, Item.SubItems, Node);
            Into.AppendSubMenu(Sub, wxString::FromUTF8(Item.Label));
        } else {
            Into.Append(Item.Id, wxString::FromUTF8(Item.Label));
            // Enable looks the item up by its id, so it must follow Append.
            Into.Enable(Item.Id, Item.Enabled);
        }
    }
}
