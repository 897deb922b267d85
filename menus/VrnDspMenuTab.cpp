/* The function tabs: pages of toolbars built from the menu tree. */
#include "VrnDspMenuTab.h"

#include <cstring>
#include <vector>

#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VrnDspActionIcons.h"
#include "VrnDspBindings.h"
#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspDbObject.h"
#include "VrnDspMenusHost.h"
#include "VrnDspPanel.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspWxListBoxComboPopup.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "VrnMdlr.h"

/* ---- Labels ---------------------------------------------------------- */

std::string VrnDspKeySuffix(const VrnDspKeyBindingTripleStruct *Binding)
{
    // An empty result lets BuildWidgets append the suffix to a tooltip without testing whether the
    // entry has a key.
    if (Binding == nullptr)
        return "";
    std::string Kind;
    // The size test skips positions a short window text lacks: "ABCDEF" gives "AEF", while "ABCD"
    // gives just "A".
    for (size_t i : {0, 4, 5})
        if (i < Binding->Window.size())
            Kind += Binding->Window[i];
    return " [" + Kind + ":" + Binding->Key + "]";
}

// Name must not be NULL. Each escape consumes two characters, one by the extra p++ and one by the
// loop. With a blank as NewLine, Save\nAs\.\.\. becomes "Save As...". Any other backslash is
// copied as it stands, also one at the very end, where p[1] is the terminating zero.
std::string VrnDspMenuLabel(const char *Name, const char *NewLine)
{
    std::string Out;
    for (const char *p = Name; *p != 0; p++)
        if (p[0] == '\\' && p[1] == '.') {
            Out += '.';
            p++;
        } else if (p[0] == '\\' && p[1] == 'n') {
            Out += NewLine;
            p++;
        } else
            Out += *p;
    return Out;
}

// Text may be NULL and then gives an empty string. Blanks around a span stay, so Cuts \'A, B\'
// solids comes out with two blanks between the words.
std::string VrnDspStripHelpSpans(const char *Text)
{
    std::string Out;
    if (Text == nullptr)
        return Out;
    for (const char *p = Text; *p != 0;) {
        if (p[0] == '\\' && p[1] == '\'') {
            // The search starts behind the opening delimiter so that it cannot match itself.
            // Without a closing one, just the two delimiter characters are dropped and the text
            // after them is kept.
            const char *End = std::strstr(p + 2, "\\'");
            p = End != nullptr ? End + 2 : p + 2;
            continue;
        }
        Out += *p++;
    }
    return Out;
}

// Follows first children only, never siblings. A group without children ends the descent and is
// returned itself; NULL comes back just when Node is NULL or has no child. For a menu holding a
// tab that holds a regular entry, the result is the regular entry.
VrnDspWidgetNodeStruct *VrnDspIconNode(VrnDspWidgetNodeStruct *Node, bool Separators)
{
    VrnDspWidgetNodeStruct *n = Node != nullptr ? Node->Child : nullptr;
    while (n != nullptr && n->Child != nullptr &&
           (n->Type == VRN_DSP_WIDGET_TAB || n->Type == VRN_DSP_WIDGET_MENU ||
            (Separators && n->Type == VRN_DSP_WIDGET_SEPARATOR)))
        n = n->Child;
    return n;
}

/* ---- The gradient art ------------------------------------------------- */

AuiTBArt::AuiTBArt() : StartColour(*wxLIGHT_GREY), EndColour(*wxLIGHT_GREY) {}

AuiTBArt::~AuiTBArt() = default;

wxAuiToolBarArt *AuiTBArt::Clone()
{
    return new AuiTBArt;
}

void AuiTBArt::DrawBackground(wxDC &Dc, wxWindow *, const wxRect &Rect)
{
    Dc.GradientFillLinear(Rect, StartColour, EndColour, wxRIGHT);
}

void AuiTBArt::SetColours(const wxColour &Start, const wxColour &End)
{
    StartColour = Start;
    EndColour = End;
}

/* ---- The toolbar of one entry ---------------------------------------- */

wxBEGIN_EVENT_TABLE(VrnDspAuiToolBarClass, wxAuiToolBar) EVT_MENU(wxID_ANY, VrnDspAuiToolBarClass::OnToolCommand)
    EVT_AUITOOLBAR_TOOL_DROPDOWN(wxID_ANY, VrnDspAuiToolBarClass::OnToolDropDown)
        EVT_BUTTON(wxID_ANY, VrnDspAuiToolBarClass::OnToolCommand)
            EVT_CHECKBOX(wxID_ANY, VrnDspAuiToolBarClass::OnToolCommand)
                EVT_RADIOBOX(wxID_ANY, VrnDspAuiToolBarClass::OnToolCommand)
                    EVT_CHOICE(wxID_ANY, VrnDspAuiToolBarClass::OnToolCommand)
                        EVT_TEXT(wxID_ANY, VrnDspAuiToolBarClass::OnToolCommand)
                            EVT_TEXT_ENTER(wxID_ANY, VrnDspAuiToolBarClass::OnToolCommand)
                                EVT_LISTBOX(wxID_ANY, VrnDspAuiToolBarClass::OnToolCommand) wxEND_EVENT_TABLE()

                                    VrnDspAuiToolBarClass::VrnDspAuiToolBarClass(wxWindow *Parent, long Style)
    : wxAuiToolBar(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, Style), ParentWindow(Parent), Caption(nullptr),
      DropDownMenu(nullptr), LastAction(-1), DropDownNode(nullptr)
{
}

VrnDspAuiToolBarClass::~VrnDspAuiToolBarClass()
{
    // The menu hangs on no menu bar and showing it as a popup passes no ownership, so it has to be
    // freed here. DropDownNode belongs to the configuration tree and is left alone.
    delete DropDownMenu;
}

// Common end point of the tool, menu and control events in the table above. The event's id is an
// action id, except for a press on a drop-down tool, which is first mapped to the last action
// chosen. The id then finds the tree node, whose type decides whether the action runs plainly or
// with a value.
void VrnDspAuiToolBarClass::OnToolCommand(wxCommandEvent &Event)
{
    VrnDspMenusHostClass *Frame = VrnDspGlblMenusHost;
    if (Frame == nullptr || Frame->MenuTab() == nullptr || VrnDspGlblConfig == nullptr)
        return;
    int Id = Event.GetId();
    // A bar with a drop-down gets two kinds of ids. If LastAction is 12 and the user picks entry
    // 15 from the menu, 15 is remembered and its icon shown; the next press on the tool arrives as
    // VRN_DSP_DROP_DOWN_TOOL_ID and runs 15 again.
    if (DropDownNode != nullptr) {
        if (Id == VRN_DSP_DROP_DOWN_TOOL_ID)
            Id = LastAction;
        else if (VrnDspWidgetNodeStruct *Chosen = VrnDspFindTreeNodeById(DropDownNode->Child, Id)) {
            LastAction = Id;
            wxBitmap *Icon = VrnDspActionBitmap(Id, static_cast<int>(DropDownNode->Size));
            SetToolBitmap(VRN_DSP_DROP_DOWN_TOOL_ID, *Icon);
            // Bitmaps share their data by reference count, so the tool keeps its picture after
            // this object is gone.
            delete Icon;
            if (Caption != nullptr && Caption->IsShown()) {
                Caption->SetLabel(wxString::FromUTF8(VrnDspMenuLabel(Chosen->Name, "\n")));
                // The new caption may differ in size from the old one. It lies in the parent's
                // layout and not in the bar, so the parent has to be laid out again too.
                Realize();
                if (GetParent() != nullptr)
                    GetParent()->Layout();
            }
        }
    }
    VrnDspWidgetNodeStruct *Node = VrnDspFindTreeNodeById(VrnDspGlblConfig->MenuEntryTree, Id);
    // The guard is asked only after a node was found, because the test stops at the first true
    // part; when it answers true, the event is dropped.
    if (Node == nullptr || Frame->TakeToolEventGuard())
        return;
    // A text field reports every keystroke as wxEVT_TEXT. Dropping these leaves the Enter event to
    // start the action, so half-typed text is not sent. Other control types still react to
    // wxEVT_TEXT.
    if (Node->Type == VRN_DSP_WIDGET_TEXT && Event.GetEventType() == wxEVT_TEXT)
        return;
    // DoAction takes the type by pointer and can write to it, as the query in BuildWidgets relies
    // on, so it gets a copy and not the tree node's own field.
    int Type = Node->Type;
    if (Type == VRN_DSP_WIDGET_REGULAR) {
        Frame->DoAction(Id, &Type, nullptr);
        return;
    }
    // The order matters: the value is collected into the zeroed structure first, then passed to
    // SetMenuParameter, and finally to the action.
    VrnDspActionValueStruct Value{};
    Frame->GetMenuParameter(Id, Type, Value.Value);
    Frame->SetMenuParameter(Id, Type, Value);
    // False marks the structure as carrying a value to the action; BuildWidgets sets true to ask
    // for one.
    Value.Query = false;
    Frame->DoAction(Id, &Type, &Value);
}

void VrnDspAuiToolBarClass::OnToolDropDown(wxAuiToolBarEvent &Event)
{
    VrnDspMenusHostClass *Frame = VrnDspGlblMenusHost;
    // A click beside the arrow is skipped, not swallowed, so that the toolbar goes on to send its
    // ordinary command, which OnToolCommand maps to LastAction.
    if (Frame == nullptr || Frame->MenuTab() == nullptr || DropDownMenu == nullptr || !Event.IsDropDownClicked()) {
        Event.Skip();
        return;
    }
    wxRect r = GetToolRect(Event.GetId());
    // The menu opens at the tool's lower edge, overlapping it by one pixel: y 2 and height 24 give
    // 25. As it pops up on this bar, a choice arrives here as a menu event and ends in
    // OnToolCommand.
    PopupMenu(DropDownMenu, wxPoint(r.x, r.y + r.height - 1));
    SetToolSticky(Event.GetId(), false);
}

/* ---- The notebook ----------------------------------------------------- */

namespace {

/* Kinds whose entries get a toolbar of their own. */
bool HasOwnToolBar(int Type)
{
    // BuildWidgets creates Bar and its caption column by this answer. The switch cases that use
    // Bar need true here; separators, radio boxes and vectors make their own bars there, so a new
    // kind must be placed on the matching side.
    return Type != VRN_DSP_WIDGET_SEPARATOR && Type != VRN_DSP_WIDGET_RADIOBOX && Type != VRN_DSP_WIDGET_VECTOR &&
           Type != VRN_DSP_WIDGET_GRID && Type != VRN_DSP_WIDGET_TAB;
}

bool TakesIconProps(int Type)
{
    // Used both for the warning and for reading the icon size and background, so a property logged
    // as ignored really has no effect.
    return Type == VRN_DSP_WIDGET_REGULAR || Type == VRN_DSP_WIDGET_SEPARATOR || Type == VRN_DSP_WIDGET_MENU;
}

wxColour Colour(const VrnDspNodeColourStruct &c)
{
    return wxColour(c.Rgb[0], c.Rgb[1], c.Rgb[2]);
}

/* The properties the entry's final kind does not use, each logged. */
void WarnUnusedProperties(const VrnDspWidgetNodeStruct *n, const char *Desc)
{
    // A property counts as given when it differs from its default, so writing the default out
    // explicitly is not noticed. Call this after the entry's type has been settled by the action's
    // report, or the wrong kind is judged.
    int t = n->Type;
    const char *Kind = VrnDspWidgetTypeName(t);
    if ((n->Size != 0 || VrnDspNodeColourIsSet(n->Background)) && !TakesIconProps(t))
        TarvexLogErrPrintf("Regular parameter is ignored, action \"%s\" is of type %s.\n", Desc, Kind);
    // The range test relies on the enumeration keeping the sized controls together, from selection
    // to vector.
    if ((n->Width != 0 || n->Height != 0) && (t < VRN_DSP_WIDGET_SELECTION || t > VRN_DSP_WIDGET_VECTOR))
        TarvexLogErrPrintf("Control size parameter is ignored, action \"%s\" is of type %s.\n", Desc, Kind);
    if ((n->RadioMajorDim == 'R' || n->RadioMajorDim == 'C' || n->Dimension != 0 || n->Caption[0] != 0) &&
        t != VRN_DSP_WIDGET_RADIOBOX)
        TarvexLogErrPrintf("Radiobox parameter is ignored, action \"%s\" is of type %s.\n", Desc, Kind);
    if ((n->MinValue != -INT_MAX || n->MaxValue != INT_MAX) && t != VRN_DSP_WIDGET_INTEGER)
        TarvexLogErrPrintf("Integer parameter is ignored, action \"%s\" is of type %s.\n", Desc, Kind);
    if ((n->PopupWidth != 0 || n->PopupHeight != 0) && t != VRN_DSP_WIDGET_SELECTION)
        TarvexLogErrPrintf("Selection parameter is ignored, action \"%s\" is of type %s.\n", Desc, Kind);
    if ((n->Columns != 0 || n->VerticalGap != 0 || n->HorizontalGap != 0) && t != VRN_DSP_WIDGET_GRID)
        TarvexLogErrPrintf("Grid parameter is ignored, action \"%s\" is of type %s.\n", Desc, Kind);
}

wxSize ControlSize(const VrnDspWidgetNodeStruct *n, int w, int h)
{
    // Zero means not given, for width and height separately: a node with width 120 and height 0
    // and defaults of 70 x 20 gives 120 x 20.
    return wxSize(n->Width != 0 ? static_cast<int>(n->Width) : w, n->Height != 0 ? static_cast<int>(n->Height) : h);
}

double ReadDouble(const unsigned char *p)
{
    double d;
    // Copying the bytes avoids reading the character buffer through a pointer of another type,
    // which the language does not allow in general.
    std::memcpy(&d, p, sizeof d);
    return d;
}

int ReadInt(const unsigned char *p)
{
    int i;
    std::memcpy(&i, p, sizeof i);
    return i;
}

/* The built-in separator picture: a groove of two pixels' width. */
wxBitmap SeparatorBitmap(int Height)
{
    // A height of zero or less falls back to 16, because an image needs at least one row.
    wxImage Img(2, Height > 0 ? Height : 16);
    for (int y = 0; y < Img.GetHeight(); y++) {
        Img.SetRGB(0, y, 128, 128, 128);
        Img.SetRGB(1, y, 255, 255, 255);
    }
    return wxBitmap(Img);
}

} // namespace

VrnDspMenuTabClass::VrnDspMenuTabClass(wxWindow *Parent)
    : wxAuiNotebook(Parent, wxID_ANY, wxDefaultPosition,
                    wxSize(VrnDspGlblSettings.Gui.AppWidth, VrnDspGlblSettings.Main.OutputWinHeight),
                    wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS)
{
    // Returning here leaves a notebook without pages, and H and W stay 0.
    if (VrnMdlrClass::GetNumFuncs() == 0) {
        TarvexLogWarnPrintf("Configuration: No modeling functions were registered!  Likely a defective "
                            "installation of shared extensions' modeling functions\n");
        return;
    }
    // H and W are the units of the default control sizes, so they must be set before BuildWidgets
    // runs. With characters 8 wide and 16 high, W is 8 and H is 19, and a text field becomes 96 x
    // 21.
    H = GetCharHeight() + 3;
    W = GetCharWidth();
    wxSize Size(VrnDspGlblSettings.Gui.AppWidth, VrnDspGlblSettings.Main.OutputWinHeight);
    for (VrnDspWidgetNodeStruct *Top = VrnDspGlblConfig != nullptr ? VrnDspGlblConfig->MenuEntryTree : nullptr;
         Top != nullptr; Top = Top->Next) {
        auto *Page = new VrnDspPanelClass(this, wxID_ANY, wxDefaultPosition, Size, wxHSCROLL | wxVSCROLL);
        // Passing the newline escape back as its own replacement leaves it in the tab title as
        // written; just the escaped dots change.
        AddPage(Page, wxString::FromUTF8(VrnDspMenuLabel(Top->Name, "\\n")), false);
        auto *Sizer = new wxBoxSizer(wxHORIZONTAL);
        BuildWidgets(Page, Sizer, Top->Child, nullptr, nullptr);
        Page->SetSizer(Sizer);
        // The sizer has to be filled before it is fitted, so this follows BuildWidgets. The
        // virtual size set below is the full Size and not the fitted one.
        Sizer->Fit(Page);
        Page->SetScrollRate(1, 1);
        Page->SetVirtualSize(Size);
    }
}

VrnDspMenuTabClass::~VrnDspMenuTabClass() = default;

// Handles one sibling list: settles the entry's type by asking its action, builds the matching
// control, then puts it into Grid if there is one and otherwise into Sizer. For a grid entry it
// calls itself with the children and a new grid; that inner call adds the finished grid to Sizer
// at its end.
void VrnDspMenuTabClass::BuildWidgets(wxWindow *Page, wxSizer *Sizer, VrnDspWidgetNodeStruct *Node,
                                      wxFlexGridSizer *Grid, wxStaticText *GridCaption)
{
    VrnDspMenusHostClass *Frame = VrnDspGlblMenusHost;
    // Kept across loop passes, because one radio box is spread over several neighbouring entries.
    wxArrayString RadioChoices;
    for (VrnDspWidgetNodeStruct *n = Node; n != nullptr; n = n->Next) {
        const char *Desc = Frame != nullptr ? Frame->ActionTooltip(n->ActionId) : nullptr;
        Desc = Desc != nullptr ? Desc : "???";
        if (n->Name[0] == 0) {
            TarvexLogErrPrintf("Empty menu entry, action \"%s\" ignored.\n", Desc);
            continue;
        }
        wxString Label = wxString::FromUTF8(VrnDspMenuLabel(n->Name, "\n"));
        std::string Suffix = VrnDspKeySuffix(n->KeyBinding);
        VrnDspActionValueStruct Reported{};
        std::string Tooltip;
        bool Disable = false;
        // Just regular and unknown entries are asked for their kind; others keep the type from the
        // configuration, and Reported stays zeroed for them.
        if (n->Type == VRN_DSP_WIDGET_REGULAR || n->Type == VRN_DSP_WIDGET_UNKNOWN) {
            int Kind = 0;
            Reported.Query = true;
            if (Frame != nullptr)
                Frame->DoAction(n->ActionId, &Kind, &Reported);
            if ((n->Type == VRN_DSP_WIDGET_UNKNOWN && Kind == 0) || (n->Type == VRN_DSP_WIDGET_REGULAR && Kind != 0))
                TarvexLogErrPrintf("Menu type is wrong, action \"%s\" is of type %s.\n", Desc,
                                   VrnDspWidgetTypeName(Kind));
            // The reported kind is stored in the tree itself, since OnToolCommand later reads the
            // node's type to decide how to fetch and send the value. The mismatch test above needs
            // the old type and so comes first.
            n->Type = static_cast<VrnDspWidgetType>(Kind);
            if (const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncById(n->ActionId)) {
                Tooltip = VrnDspStripHelpSpans(F->HelpText);
                // With bit 24 of the flags set, the entry is still built, but its toolbar is
                // disabled.
                Disable = (F->Flags & (1u << 24)) != 0;
            } else if (const char *Help = Frame != nullptr ? Frame->ActionTooltip(n->ActionId) : nullptr)
                Tooltip = Help;
        }
        wxString Tip = wxString::FromUTF8(Tooltip);
        WarnUnusedProperties(n, Desc);
        int t = n->Type;
        // A regular entry of size 24 gets a 24 pixel icon, one without a size 16. A check box
        // always gets 16 here, whatever its size property says.
        int IconSize = TakesIconProps(t) && n->Size >= 1 ? static_cast<int>(n->Size) : 16;
        bool Gradient = TakesIconProps(t) && VrnDspNodeColourIsSet(n->Background);
        VrnDspAuiToolBarClass *Bar = nullptr;
        wxBoxSizer *Column = nullptr;
        if (HasOwnToolBar(t)) {
            // With the plain background style the toolbar would not call the art's DrawBackground,
            // so a coloured bar must be created without it.
            Bar = new VrnDspAuiToolBarClass(Page, Gradient ? 0 : wxAUI_TB_HORIZONTAL | wxAUI_TB_PLAIN_BACKGROUND);
            Column = new wxBoxSizer(wxVERTICAL);
            if (Gradient && (t == VRN_DSP_WIDGET_REGULAR || t == VRN_DSP_WIDGET_MENU)) {
                auto *Art = new AuiTBArt;
                // Start and end are the same colour here, so the gradient comes out as an even
                // fill. The toolbar takes ownership of the art object.
                Art->SetColours(Colour(n->Background), Colour(n->Background));
                Bar->SetArtProvider(Art);
            }
        }
        const unsigned char *v = Reported.Value;
        switch (t) {
        case VRN_DSP_WIDGET_REGULAR: {
            Bar->SetToolBitmapSize(wxSize(IconSize, IconSize));
            wxBitmap *Icon = VrnDspActionBitmap(n->ActionId, IconSize);
            // The key text is appended to the tooltip for tools alone; the controls below show the
            // bare help text.
            Bar->AddTool(n->ActionId, wxEmptyString, *Icon, Tip + wxString::FromUTF8(Suffix));
            delete Icon;
            break;
        }
        case VRN_DSP_WIDGET_CHECKBOX: {
            // The control's window id is the action id; that is how OnToolCommand finds the node
            // again from the event.
            auto *c = new wxCheckBox(Bar, n->ActionId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "check");
            c->SetValue(v[0] != 0);
            c->SetToolTip(Tip);
            Bar->AddControl(c);
            break;
        }
        case VRN_DSP_WIDGET_RADIOBOX: {
            // A box holds at most ten choices; labels after the tenth are left out.
            if (RadioChoices.size() < 10)
                RadioChoices.Add(Label);
            // Neighbours with the same action form one box. Of three such entries, the first two
            // just add their labels and the third builds the box with three choices, so its
            // caption, dimension and direction are the ones that count.
            if (n->Next != nullptr && n->Next->ActionId == n->ActionId)
                break;
            auto *RBar = new VrnDspAuiToolBarClass(Page, wxAUI_TB_HORIZONTAL | wxAUI_TB_PLAIN_BACKGROUND);
            auto *r = new wxRadioBox(RBar, n->ActionId, wxString::FromUTF8(n->Caption), wxDefaultPosition,
                                     wxDefaultSize, RadioChoices, static_cast<int>(n->Dimension),
                                     n->RadioMajorDim == 'C' ? wxRA_SPECIFY_COLS : wxRA_SPECIFY_ROWS,
                                     wxDefaultValidator, "radioBox");
            int Sel = ReadInt(v);
            // An index outside the collected labels is ignored and leaves the box's initial
            // selection.
            if (Sel >= 0 && Sel < static_cast<int>(RadioChoices.size()))
                r->SetSelection(Sel);
            r->SetToolTip(Tip);
            RBar->AddControl(r);
            RBar->Realize();
            if (Disable)
                RBar->Enable(false);
            if (Grid != nullptr)
                Grid->Add(RBar, 0, wxLEFT | wxRIGHT, 3);
            else
                Sizer->Add(RBar, 0, wxLEFT | wxRIGHT, 3);
            // Emptied so that the next run of radio entries does not inherit these labels.
            RadioChoices.clear();
            break;
        }
        case VRN_DSP_WIDGET_SELECTION: {
            auto *Combo = new wxComboCtrl(Bar, n->ActionId, wxEmptyString, wxDefaultPosition,
                                          ControlSize(n, 14 * W, H + 7), wxCB_READONLY, wxDefaultValidator, "comboBox");
            auto *Popup = new VrnDspWxListBoxComboPopupClass(n->ActionId);
            // The popup is attached before it is filled and measured. From here on the combo
            // control owns it.
            Combo->SetPopupControl(Popup);
            const char **Items;
            // The report holds a pointer to the array of texts, not the texts. If the action
            // reported nothing, the zeroed bytes read as NULL and the list stays empty.
            std::memcpy(&Items, v, sizeof Items);
            for (int i = 0; Items != nullptr && Items[i] != nullptr; i++)
                Popup->AppendItem(wxString::FromUTF8(Items[i]));
            if (Items != nullptr && Items[0] != nullptr)
                Combo->SetValue(wxString::FromUTF8(Items[0]));
            // Measured after the items are in, so that the fallback for a missing popup width or
            // height fits the real contents.
            wxSize Best = Popup->GetControl()->GetBestSize();
            Combo->SetPopupMinWidth(n->PopupWidth != 0 ? static_cast<int>(n->PopupWidth) : Best.x);
            Combo->SetPopupMaxHeight(n->PopupHeight != 0 ? static_cast<int>(n->PopupHeight) : Best.y);
            Combo->SetToolTip(Tip);
            Bar->AddControl(Combo);
            break;
        }
        case VRN_DSP_WIDGET_TEXT: {
            // The buffer was zeroed beforehand, so an action that reports nothing gives an empty
            // field. wxTE_PROCESS_ENTER is needed for the Enter event on which OnToolCommand sends
            // the text.
            auto *Text = new wxTextCtrl(Bar, n->ActionId, wxString::FromUTF8(reinterpret_cast<const char *>(v)),
                                        wxDefaultPosition, ControlSize(n, 12 * W, H + 2), wxTE_PROCESS_ENTER,
                                        wxDefaultValidator, "text");
            Text->SetToolTip(Tip);
            Bar->AddControl(Text);
            break;
        }
        case VRN_DSP_WIDGET_INTEGER: {
            auto *Spin = VrnDspNewSpinCtrl(Bar, n->ActionId, ControlSize(n, 7 * W, H + 2), wxSP_ARROW_KEYS, n->MinValue,
                                           n->MaxValue, ReadInt(v));
            Spin->SetToolTip(Tip);
            Bar->AddControl(Spin);
            break;
        }
        case VRN_DSP_WIDGET_REAL: {
            // The node's minimum and maximum apply to integer entries alone, so the range is fixed
            // here.
            auto *Real = new VrnDspWxRealSpinCtrlClass(Bar, n->ActionId, ControlSize(n, 10 * W, H + 2), false,
                                                       ReadDouble(v), -1e30, 1e30, 0.01, 0.05);
            Real->SetToolTip(Tip);
            Bar->AddControl(Real);
            break;
        }
        case VRN_DSP_WIDGET_VECTOR: {
            auto *Row = new wxStaticBoxSizer(wxHORIZONTAL, Page, Label);
            // The doubles lie side by side in the report, at byte offsets 0, 8 and 16 with the
            // usual 8-byte double. The three controls share one id, so a change in any of them
            // runs the same action.
            for (int i = 0; i < 3; i++) {
                auto *VBar =
                    new VrnDspAuiToolBarClass(Row->GetStaticBox(), wxAUI_TB_HORIZONTAL | wxAUI_TB_PLAIN_BACKGROUND);
                auto *Real = new VrnDspWxRealSpinCtrlClass(VBar, n->ActionId, ControlSize(n, 5 * W, H + 2), false,
                                                           ReadDouble(v + i * sizeof(double)), -1e30, 1e30, 0.01, 0.05);
                Real->SetToolTip(Tip);
                VBar->AddControl(Real);
                VBar->Realize();
                Row->Add(VBar, 0, wxALIGN_CENTER | wxRIGHT, 3);
                if (Disable)
                    VBar->Enable(false);
            }
            if (Grid != nullptr)
                Grid->Add(Row);
            else
                Sizer->Add(Row);
            break;
        }
        case VRN_DSP_WIDGET_SEPARATOR: {
            // A separator would take up a grid cell and shift the entries after it, so it is
            // logged and left out.
            if (Grid != nullptr) {
                TarvexLogErrPrintf("Seperator inside a grid is ignored.");
                break;
            }
            auto *SBar = new VrnDspAuiToolBarClass(Page, wxAUI_TB_HORIZONTAL | wxAUI_TB_PLAIN_BACKGROUND);
            SBar->SetName("toolbar");
            if (VrnDspNodeColourIsSet(n->Background))
                SBar->SetBackgroundColour(Colour(n->Background));
            // The tool is two pixels wide to match the groove picture, with the icon size as its
            // height.
            SBar->SetToolBitmapSize(wxSize(2, IconSize));
            SBar->AddTool(n->ActionId, wxEmptyString, SeparatorBitmap(IconSize), wxEmptyString);
            SBar->Realize();
            Sizer->Add(SBar, 0, wxALL, 3);
            break;
        }
        case VRN_DSP_WIDGET_TAB:
        case VRN_DSP_WIDGET_MENU:
        case VRN_DSP_WIDGET_GRID:
            if (n->Child == nullptr)
                TarvexLogErrPrintf("No sub-entries found for \"%s\".\n", n->Name);
            break;
        default: TarvexLogErrPrintf("Undefined menu type, menu \"%s\".\n", n->Name); break;
        }
        if (n->Child != nullptr && t == VRN_DSP_WIDGET_MENU) {
            auto *Menu = new wxMenu;
            // No scene object and window kind -1: no entry is filtered, and the labels show the
            // nodes' own key bindings.
            BuildMenu(Menu, n->Child, nullptr, -1);
            Bar->DropDownMenu = Menu;
            VrnDspWidgetNodeStruct *IconOf = VrnDspIconNode(n, true);
            // Without an icon node, the id -1 selects the default picture.
            wxBitmap *Icon = VrnDspActionBitmap(IconOf != nullptr ? IconOf->ActionId : -1, IconSize);
            Bar->AddTool(VRN_DSP_DROP_DOWN_TOOL_ID, wxEmptyString, *Icon, Label);
            delete Icon;
            Bar->SetToolBitmapSize(wxSize(IconSize, IconSize));
            // The arrow can be set only on a tool that exists, so this must follow AddTool.
            Bar->SetToolDropDown(VRN_DSP_DROP_DOWN_TOOL_ID, true);
            // Until the user picks something from the menu, a press on the tool stands for the
            // first child.
            Bar->LastAction = n->Child->ActionId;
            Bar->DropDownNode = n;
        } else if (n->Child != nullptr && t == VRN_DSP_WIDGET_GRID) {
            // Two columns unless the node says otherwise; with 3 columns, five entries fill a row
            // of three and one of two.
            auto *Sub = new wxFlexGridSizer(n->Columns != 0 ? static_cast<int>(n->Columns) : 2,
                                            static_cast<int>(n->VerticalGap), static_cast<int>(n->HorizontalGap));
            wxStaticText *Title = nullptr;
            if (n->ShowText) {
                Title = new wxStaticText(Page, wxID_ANY, Label, wxDefaultPosition, wxDefaultSize,
                                         wxALIGN_CENTRE_HORIZONTAL, "staticText");
                if (VrnDspNodeColourIsSet(n->Foreground))
                    Title->SetForegroundColour(Colour(n->Foreground));
            }
            // The title is not placed here: the inner call puts it under the grid once the cells
            // are filled.
            BuildWidgets(Page, Sizer, n->Child, Sub, Title);
        }
        // Kinds without Bar have already added what they need to the layout in the code above.
        if (Bar == nullptr)
            continue;
        Column->Add(Bar, 0, wxALIGN_CENTER_HORIZONTAL);
        auto *Text = new wxStaticText(Page, wxID_ANY, Label, wxDefaultPosition, wxDefaultSize,
                                      wxALIGN_CENTRE_HORIZONTAL, "staticText");
        if (VrnDspNodeColourIsSet(n->Foreground))
            Text->SetForegroundColour(Colour(n->Foreground));
        Column->Add(Text, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 3);
        // The caption is created even when it is not to be shown, and then hidden; OnToolCommand
        // checks for this before relabelling it.
        Bar->Caption = Text;
        if (!n->ShowText)
            Text->Hide();
        // Tools and controls get their places only in Realize, so it has to come after the last of
        // them was added.
        Bar->Realize();
        if (Grid != nullptr)
            Grid->Add(Column, 0, wxALIGN_CENTER_HORIZONTAL);
        else
            Sizer->Add(Column, 0, wxALL, 3);
        if (Disable)
            Bar->Enable(false);
    }
    // The list is finished, so the filled grid goes into a column with its title below, and that
    // column into the page's row.
    if (Grid != nullptr) {
        auto *Box = new wxBoxSizer(wxVERTICAL);
        Box->Add(Grid, 0, wxALIGN_CENTER_HORIZONTAL);
        if (GridCaption != nullptr)
            Box->Add(GridCaption, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
        Sizer->Add(Box, 0, wxALL, 3);
    }
}

/* ---- The menu builder ------------------------------------------------- */

void VrnDspMenuTabClass::BuildMenu(wxMenu *Menu, VrnDspWidgetNodeStruct *Node, VrnDspDbObjectClass *SceneNode,
                                   int WindowKind)
{
    // Walks the siblings and calls itself for children, with the same scene object and window
    // kind, so the filter and the key lookup hold at every depth. A scene node without an object
    // is treated like none.
    VrnDspMenusHostClass *Frame = VrnDspGlblMenusHost;
    bool ObjectMenu = SceneNode != nullptr && SceneNode->Obj != nullptr;
    for (VrnDspWidgetNodeStruct *n = Node; n != nullptr; n = n->Next) {
        if (n->Name[0] == 0) {
            const char *Desc = Frame != nullptr ? Frame->ActionTooltip(n->ActionId) : nullptr;
            TarvexLogErrPrintf("Empty menu entry, action \"%s\" ignored.\n", Desc != nullptr ? Desc : "???");
            continue;
        }
        const VrnDspKeyBindingTripleStruct *Binding = n->KeyBinding;
        if (ObjectMenu) {
            const char *Name = Frame != nullptr ? Frame->ActionName(n->ActionId) : nullptr;
            // An object menu shows the key valid in its own window kind, or none, in place of the
            // binding stored in the node.
            Binding = Name != nullptr ? VrnDspConfigFindKeyBinding(Name, WindowKind) : nullptr;
        }
        std::string Text = n->Name;
        if (Binding != nullptr)
            Text += VrnDspKeySuffix(Binding);
        // A menu item is a single line, so a line break in the name becomes a blank. The key
        // suffix is already part of the text and passes through the same conversion.
        wxString Label = wxString::FromUTF8(VrnDspMenuLabel(Text.c_str(), " "));
        // The node's icon size counts just for window kind -1: a size of 24 gives 24 there and 16
        // in a menu for a particular window.
        int IconSize = WindowKind == -1 && n->Size > 0 ? static_cast<int>(n->Size) : 16;
        switch (n->Type) {
        case VRN_DSP_WIDGET_REGULAR:
            /* Object menus offer only the modelling functions that take  */
            /* the object.                                                  */
            if (!ObjectMenu || (n->ActionId >= VRN_MDLR_FIRST_FUNC_ID &&
                                VrnMdlrClass::ObjFitsFuncParams(n->ActionId, SceneNode->Obj))) {
                /* Menu items take the desktop's font here: GTK gives items  */
                /* no font of their own.                                      */
                auto *Item = new wxMenuItem(Menu, n->ActionId, Label, wxEmptyString, wxITEM_NORMAL);
                wxBitmap *Icon = VrnDspActionBitmap(n->ActionId, IconSize);
                // The toolkit wants the bitmap set before the item is appended to the menu.
                Item->SetBitmap(*Icon);
                delete Icon;
                Menu->Append(Item);
            }
            break;
        case VRN_DSP_WIDGET_SEPARATOR: {
            size_t Count = Menu->GetMenuItemCount();
            // Filtering can remove everything between two separators, so an object menu adds none
            // directly after another. The test for 0 also keeps Count - 1 from wrapping around; a
            // leading separator is still added.
            if (!ObjectMenu || Count == 0 || !Menu->FindItemByPosition(Count - 1)->IsSeparator())
                Menu->AppendSeparator();
            break;
        }
        default:
            // Control kinds such as check boxes are valid but get no item in a menu, so they pass
            // without a message; just types outside both ranges are logged.
            if ((n->Type < VRN_DSP_WIDGET_UNKNOWN || n->Type > VRN_DSP_WIDGET_VECTOR) &&
                (n->Type < VRN_DSP_WIDGET_TAB || n->Type > VRN_DSP_WIDGET_GRID))
                TarvexLogErrPrintf("Undefined menu type, menu \"%s\".\n", n->Name);
            break;
        }
        if (n->Child == nullptr)
            continue;
        auto *Sub = new wxMenu;
        BuildMenu(Sub, n->Child, SceneNode, WindowKind);
        bool HasItem = false;
        for (wxMenuItem *Item : Sub->GetMenuItems())
            HasItem = HasItem || !Item->IsSeparator();
        // With everything filtered out, or just separators left, the sub-menu would be useless. It
        // is not attached to any menu yet and has to be deleted here.
        if (!HasItem) {
            delete Sub;
            continue;
        }
        size_t Count = Sub->GetMenuItemCount();
        // HasItem guarantees that Count is at least 1. Removing one separator is enough, since an
        // object menu never gets two in a row.
        if (ObjectMenu && Sub->FindItemByPosition(Count - 1)->IsSeparator())
            Sub->Destroy(Sub->FindItemByPosition(Count - 1));
        // Once the item is in Menu, the sub-menu belongs to it and must not be deleted separately.
        auto *Item = new wxMenuItem(Menu, n->ActionId, Label, wxEmptyString, wxITEM_NORMAL, Sub);
        if (VrnDspWidgetNodeStruct *IconOf = VrnDspIconNode(n, false)) {
            wxBitmap *Icon = VrnDspActionBitmap(IconOf->ActionId, IconSize);
            Item->SetBitmap(*Icon);
            delete Icon;
        }
        Menu->Append(Item);
    }
}
