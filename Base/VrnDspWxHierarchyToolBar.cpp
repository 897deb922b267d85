/*
 * Keeps a choice among the leaves of a nested menu in one drop-down tool that is itself the record
 * of the choice: its label is the chosen text, its long help the chosen id in decimal, and its
 * client data the mark. Menus are built from a specification or taken ready made, installed by
 * SetToolMenu, and then searched by SelectItem, which writes the result into the tool. OnMenu
 * receives both clicks on the tool and choices from the menu. The tool owns the menu while Menu
 * points to the same object, so the two have to change together.
 */
#include "VrnDspWxHierarchyToolBar.h"

#include <cstdlib>
#include <string>

#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "VrnDspBsLog.h"

// AddPath also gives this text to unnamed items. Choosing one makes GetSelectedLabel return an
// empty string, while GetSelectedValue still gives its id.
const char *const VrnDspWxHierarchyToolBarClass::Placeholder = "                       ";

namespace {

/* The client data that marks a toolbar whose flagged item was chosen.    */
class MarkClass : public wxObject {};

wxMenuItem *FindMenuItem(wxMenu *Menu, int Id)
{
    if (Menu == nullptr)
        return nullptr;
    for (wxMenuItem *Item : Menu->GetMenuItems()) {
        // An entry that opens a submenu is searched but never returned, so its own id cannot be
        // chosen.
        if (Item->GetSubMenu() != nullptr) {
            if (wxMenuItem *In = FindMenuItem(Item->GetSubMenu(), Id))
                return In;
        } else if (Item->GetId() == Id)
            return Item;
    }
    return nullptr;
}

/* Adds the item of Path (with submenus before each backslash) to Menu.    */
void AddPath(wxMenu *Menu, const wxString &Path, int Id, const char *IconDir)
{
    // One level is peeled off per call: "sub\b" gives the name "sub" and a recursive call with
    // "b". "sub\" recurses with an empty path and puts one blank item into the submenu.
    int Slash = Path.Find('\\');
    if (Slash != wxNOT_FOUND) {
        wxString Name = Path.Left(Slash);
        wxMenu *Sub = nullptr;
        // An existing submenu of that name is reused, so "sub\b;sub\c" yields one "sub" with two
        // items.
        for (wxMenuItem *Item : Menu->GetMenuItems())
            if (Item->GetSubMenu() != nullptr && Item->GetItemLabelText() == Name) {
                Sub = Item->GetSubMenu();
                break;
            }
        bool Fresh = Sub == nullptr;
        if (Fresh)
            Sub = new wxMenu;
        // The id goes down unchanged, so numbering runs on across all levels.
        AddPath(Sub, Path.Mid(Slash + 1), Id, IconDir);
        if (Fresh)
            Menu->AppendSubMenu(Sub, Name);
        return;
    }
    wxString Label = Path, Help;
    // Only a tab at the start of the last path part flags the item, and a lone tab stays a label.
    // The help text "1" is what SelectItem looks for.
    if (Label.length() >= 2 && Label[0] == '\t') {
        Label = Label.Mid(1);
        Help = "1";
    }
    if (Label.empty())
        Label = VrnDspWxHierarchyToolBarClass::Placeholder;
    auto *Item = new wxMenuItem(Menu, Id, Label, Help, wxITEM_NORMAL);
    if (IconDir != nullptr) {
        wxString File = wxString::Format("%s/%s.xpm", IconDir, Label);
        if (wxFileName::FileExists(File)) {
            wxImage Image;
            if (!Image.LoadFile(File, wxBITMAP_TYPE_ANY))
                TarvexLogInfoPrintf("Icons: Failed to read Icon named \"%s\".\n", IconDir);
            else
                Item->SetBitmap(wxBitmap(Image.Scale(16, 16)));
        }
    }
    Menu->Append(Item);
}

} // namespace

VrnDspWxHierarchyToolBarClass::VrnDspWxHierarchyToolBarClass(wxWindow *Parent, int Id, const char *Spec,
                                                             wxMenu *GivenMenu, const char *Label)
    : wxToolBar(Parent, Id, wxDefaultPosition, wxDefaultSize,
                wxTB_HORIZONTAL | wxTB_TEXT | wxTB_NOICONS | wxTB_NODIVIDER, "toolbar")
{
    // The tool must exist before a menu is set, because SetToolMenu and SelectItem reach it by its
    // id.
    AddTool(TOOL_ID, Placeholder, wxArtProvider::GetBitmap(wxART_PLUS, wxART_TOOLBAR, wxSize(16, 16)), wxNullBitmap,
            wxITEM_DROPDOWN, "", "");
    // In wxWidgets wxEVT_TOOL and wxEVT_MENU are the same event type, so this one binding serves
    // the tool and the menu items.
    Bind(wxEVT_MENU, &VrnDspWxHierarchyToolBarClass::OnMenu, this);
    if (GivenMenu != nullptr)
        BuildMenu(GivenMenu, Label);
    else
        SetMenuFromSpec(Spec, nullptr);
    SetBackgroundColour(wxColour(226, 226, 226));
    // With an empty Spec no selection was made, so nothing before this has realized the toolbar.
    Realize();
}

VrnDspWxHierarchyToolBarClass::~VrnDspWxHierarchyToolBarClass() = default;

void VrnDspWxHierarchyToolBarClass::SetToolMenu(wxMenu *NewMenu)
{
    /* The tool owns its menu and deletes the one it replaces.             */
    if (NewMenu != Menu)
        SetDropdownMenu(TOOL_ID, NewMenu);
    Menu = NewMenu;
}

void VrnDspWxHierarchyToolBarClass::SetMenuFromSpec(const char *Spec, const char *IconDir)
{
    if (Spec == nullptr || *Spec == '\0')
        return;
    wxString Text = wxString::FromUTF8(Spec), Items = Text;
    int Initial = 0;
    // The first colon ends the items: "a;b:1" gives the items "a;b" and the initial id 1. Without
    // a colon item 0 is chosen.
    int Colon = Text.Find(':');
    if (Colon != wxNOT_FOUND) {
        Items = Text.Left(Colon);
        Initial = std::atoi(Text.Mid(Colon + 1).utf8_str());
    }
    auto *NewMenu = new wxMenu;
    if (!Items.empty()) {
        // The null escape turns off the default one, a backslash, which would join "sub\;b" into a
        // single part.
        wxArrayString Parts = wxSplit(Items, ';', '\0');
        for (size_t i = 0; i < Parts.size(); i++)
            AddPath(NewMenu, Parts[i], static_cast<int>(i), IconDir);
    }
    SetToolMenu(NewMenu);
    SelectItem(Initial);
}

void VrnDspWxHierarchyToolBarClass::BuildMenu(wxMenu *NewMenu, const char *Label)
{
    // Ids may differ between the menus, so the choice is carried over by its text. If the new menu
    // lacks that text the choice is cleared, and Label is not tried.
    wxString Keep = GetSelectedLabel();
    SetToolMenu(NewMenu);
    if (Keep.empty() && Label != nullptr)
        Keep = wxString::FromUTF8(Label);
    SelectItemByText(Keep);
}

int VrnDspWxHierarchyToolBarClass::CountLeafItems(wxMenu *M)
{
    // A leaf has no submenu, so the recursive call gets null and counts it as 1. A menu of a, sub
    // with b and c, and d gives 1 + 2 + 1 = 4.
    if (M == nullptr)
        return 1;
    int n = 0;
    for (wxMenuItem *Item : M->GetMenuItems())
        n += CountLeafItems(Item->GetSubMenu());
    return n;
}

void VrnDspWxHierarchyToolBarClass::AddMenuItem(const wxString &Label)
{
    if (Menu == nullptr)
        SetToolMenu(new wxMenu);
    // Relies on leaves numbered 0 to n - 1, which makes the count the next free id; an empty menu
    // gives 0.
    int Id = CountLeafItems(Menu);
    Menu->Append(new wxMenuItem(Menu, Id, Label, "0", wxITEM_NORMAL));
    SelectItem(Id);
}

void VrnDspWxHierarchyToolBarClass::SelectItem(int Id)
{
    wxString Label = Placeholder, IdText;
    // For -1 the blank label and an empty id text are written, which GetSelectedValue reads back
    // as -1.
    if (Id != -1) {
        wxMenuItem *Item = FindMenuItem(Menu, Id);
        if (Item == nullptr)
            return;
        Label = Item->GetItemLabelText();
        IdText = wxString::Format("%d", Id);
        if (Item->GetHelp() == "1" && GetToolClientData(TOOL_ID) == nullptr)
            SetToolClientData(TOOL_ID, new MarkClass);
    }
    if (wxToolBarToolBase *Tool = FindById(TOOL_ID))
        Tool->SetLabel(Label);
    SetToolLongHelp(TOOL_ID, IdText);
    // The new label changes the width of the tool, so the toolbar is rebuilt, its cached best size
    // dropped and the parent laid out again.
    Realize();
    InvalidateBestSize();
    if (GetParent() != nullptr)
        GetParent()->Layout();
}

void VrnDspWxHierarchyToolBarClass::SelectItemByText(const wxString &Label)
{
    int Id = Menu != nullptr && !Label.empty() ? Menu->FindItem(Label) : wxNOT_FOUND;
    SelectItem(Id == wxNOT_FOUND ? -1 : Id);
}

int VrnDspWxHierarchyToolBarClass::GetSelectedValue() const
{
    long Id;
    return GetToolLongHelp(TOOL_ID).ToLong(&Id) ? static_cast<int>(Id) : -1;
}

wxString VrnDspWxHierarchyToolBarClass::GetSelectedLabel() const
{
    wxToolBarToolBase *Tool = FindById(TOOL_ID);
    wxString Label = Tool != nullptr ? Tool->GetLabel() : wxString();
    return Label == Placeholder ? wxString() : Label;
}

bool VrnDspWxHierarchyToolBarClass::IsMarked() const
{
    return GetToolClientData(TOOL_ID) != nullptr;
}

void VrnDspWxHierarchyToolBarClass::OnMenu(wxCommandEvent &Event)
{
    if (Event.GetId() == TOOL_ID) {
        // ProcessEvent runs the handlers at once, so one of them can still replace the menu before
        // it is tested and opened below.
        wxCommandEvent Drop(wxEVT_TOOL_DROPDOWN, TOOL_ID);
        Drop.SetEventObject(this);
        GetEventHandler()->ProcessEvent(Drop);
        if (Menu != nullptr)
            PopupMenu(Menu, 0, GetSize().GetHeight() - 4);
        return;
    }
    if (Event.GetEventObject() != nullptr)
        SelectItem(Event.GetId());
    // The choice is already stored here, so the handlers that get the event next read the new
    // value.
    Event.Skip();
}
