/* The function panel's parameter widgets: building each kind, reading and */
/* writing values, and finding the parameter of a widget.                   */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statbox.h>

#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspPanelMdlrFunc.h"
#include "TarvexMdlrDllListVals.h"
#include "VrnDspDropTargets.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelMdlrOptions.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspWxColorMapButton.h"
#include "VrnDspWxHierarchyToolBar.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "VrnMdlrColorMap.h"
#include "vorn/ip_obj.h"

namespace {

// The order of each table is the index order that ChoiceIndexOf and ChoiceValueOf convert to and
// from, so moving an entry means changing both functions as well. "General" comes last although
// its stored value is 0.
const char *const DirUV[] = {"Row", "Column"};
const char *const DirUVW[] = {"Row", "Column", "Depth"};
const char *const EndConds[] = {"Open (Clamped)", "Float", "Periodic", "General"};
const char *const ParamTypes[] = {"Uniform", "Centipetal", "chord Length", "Nielson Foley"};

/* The eight transport buttons, in their order in the panel.              */
struct AnimButtonStruct {
    int Id;
    const char *Art, *Tip;
};
// The ids do not rise in panel order, so a button's place cannot be computed from its id.
// AddParameter puts the slider at widget 0 and these buttons after it: 20515, third here, is
// widget 3 of its parameter, and that is the SubIndex FindParamByWidget reports for it.
const AnimButtonStruct AnimButtons[8] = {
    {20510, wxART_GOTO_FIRST, "Click to fast rewind the animation."},
    {20511, wxART_GO_BACK, "Click to backward single step animation."},
    {20515, wxART_UNDO, "Click to playback the animation at -normal speed."},
    {20514, wxART_CROSS_MARK, "Click to stop the animation completely."},
    {20513, wxART_MINUS, "Click to pause the animation."},
    {20512, wxART_REDO, "Click to play the animation at normal speed."},
    {20517, wxART_GO_FORWARD, "Click to forward single step animation."},
    {20516, wxART_GOTO_LAST, "Click to fast forward the animation."},
};

// These kinds share one widget layout, a slot for each of three coordinates, and FindParamByWidget
// has to search all of the slots.
bool IsPointKind(int Kind)
{
    return Kind == VRN_MDLR_POINT || Kind == VRN_MDLR_VECTOR || Kind == VRN_MDLR_PT_OR_VEC;
}

} // namespace

// Replaces all entries and then picks one. For "a;b;c:2" the text after the last ':' gives index
// 2, the text is cut to "a;b;c", and "c" is shown. An index that is out of range or not a number
// ends up at the first entry. A null or empty text leaves the choice empty with nothing selected.
void VrnDspFillChoice(wxChoice *C, const char *Options)
{
    C->Clear();
    std::string Text = Options != nullptr ? Options : "";
    int Shown = 0;
    // The last ':' is the one that counts, so entries may hold colons themselves as long as an
    // index follows them.
    size_t Colon = Text.rfind(':');
    if (Colon != std::string::npos) {
        Shown = std::atoi(Text.c_str() + Colon + 1);
        Text.resize(Colon);
    }
    // The '\0' escape character turns escaping off in wxSplit, so a backslash inside an entry is
    // kept as it stands.
    if (!Text.empty())
        for (const wxString &E : wxSplit(wxString::FromUTF8(Text), ';', '\0'))
            C->Append(E);
    if (Shown >= 0 && Shown < static_cast<int>(C->GetCount()))
        C->SetSelection(Shown);
    else if (C->GetCount() > 0)
        C->SetSelection(0);
}

namespace {

/* The selector's label for a stored object name: the scene's object of   */
/* that name, else the one whose name is it with a "_#" id (a plain name  */
/* saved before loading gave the object its id); the name itself when    */
/* neither is there, which the selector then does not choose. "NONE"     */
/* names no object (and not one of the unnamed objects, "None_#...").    */
wxString StoredObjectLabel(const char *Name)
{
    if (std::strcmp(Name, "NONE") == 0)
        return wxString();
    VrnDBClass *DB = VrnDspGetSceneDB();
    VrnDspDbObjectClass *Node = DB != nullptr ? DB->FindObjectByName(Name, false, true, false) : nullptr;
    return wxString::FromUTF8(Node != nullptr ? Node->GetName() : Name);
}

/* A heap copy of Text without its directory part (up to the last '\').   */
char *EntryName(const wxString &Text)
{
    std::string s(Text.utf8_str());
    // A forward slash ends the directory part as well: "icons/edit\cut" gives "cut". Text without
    // either slash is copied whole. The copy comes from strdup, so whoever holds it releases it
    // with free.
    size_t Slash = s.find_last_of("\\/");
    return strdup(Slash == std::string::npos ? s.c_str() : s.c_str() + Slash + 1);
}

/* The shown index of a direction, end-condition or parametrisation value. */
int ChoiceIndexOf(int Kind, int Value)
{
    switch (Kind) {
    case VRN_MDLR_ROW_COL: return Value == 1302 ? 1 : 0;
    case VRN_MDLR_ROW_COL_DEPTH: return Value == 1302 ? 1 : Value == 1303 ? 2 : 0;
    case VRN_MDLR_END_COND: return Value == 2 ? 1 : Value == 3 ? 2 : Value == 0 ? 3 : 0;
    case VRN_MDLR_PARAMETRIZATION: return Value >= 1502 && Value <= 1504 ? Value - 1501 : 0;
    default: return Value;
    }
}

// The inverse of ChoiceIndexOf for an index that is in the list. A depth direction at index 2
// gives 1303, an end condition at index 3 gives 0 and at index 1 gives 2, and a parametrisation at
// index 3 gives 1504. The two functions must be changed together, or a value would change by being
// shown and read back.
int ChoiceValueOf(int Kind, int Index)
{
    switch (Kind) {
    case VRN_MDLR_ROW_COL:
    case VRN_MDLR_ROW_COL_DEPTH: return 1301 + Index;
    case VRN_MDLR_END_COND: return Index == 3 ? 0 : Index + 1;
    case VRN_MDLR_PARAMETRIZATION: return 1501 + Index;
    default: return Index;
    }
}

/* The check list's specification "a:1,b:0;c:1" as groups of items.       */
struct CheckItemStruct {
    wxString Text;
    bool On;
};
// The example above yields two groups: a on and b off, then c on. An item is on only when the text
// after its last ':' is "1", with trailing blanks ignored; an item without ':' is off. Empty
// groups are dropped, so ";;" adds no blank rows to the grid.
std::vector<std::vector<CheckItemStruct>> ParseCheckList(const char *Spec)
{
    std::vector<std::vector<CheckItemStruct>> Groups;
    wxString Text = wxString::FromUTF8(Spec != nullptr ? Spec : "");
    for (const wxString &G : wxSplit(Text, ';', '\0')) {
        if (G.empty())
            continue;
        std::vector<CheckItemStruct> Items;
        for (const wxString &I : wxSplit(G, ',', '\0')) {
            int Colon = I.Find(':', true);
            Items.push_back(
                {Colon == wxNOT_FOUND ? I : I.Left(Colon), Colon != wxNOT_FOUND && I.Mid(Colon + 1).Trim() == "1"});
        }
        Groups.push_back(Items);
    }
    return Groups;
}

/* Text fields show the part after the first ',' of "spec,value".         */
wxString AfterComma(const char *Text, wxString *Before)
{
    wxString All = wxString::FromUTF8(Text != nullptr ? Text : "");
    int Comma = All.Find(',');
    if (Before != nullptr)
        *Before = Comma == wxNOT_FOUND ? All : All.Left(Comma);
    return Comma == wxNOT_FOUND ? wxString() : All.Mid(Comma + 1);
}

} // namespace

// Returns null for a null or empty label, so callers test the result before adding it to a sizer.
// The text control is a child of this panel, which destroys it.
wxStaticText *VrnDspPanelMdlrFuncClass::MakeLabel(const char *Label, const char *Help)
{
    if (Label == nullptr || *Label == '\0')
        return nullptr;
    auto *T =
        new wxStaticText(this, wxID_ANY, wxString::FromUTF8(Label), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    if (Help != nullptr)
        T->SetToolTip(wxString::FromUTF8(Help));
    return T;
}

// Hands out the sizer row for the next parameter. Packed kinds keep sharing PackRow until
// PackItems reaches PackLimit; a request that is not packed clears PackRow, so the packed
// parameter after it starts a fresh row. The caller raises PackItems itself as it adds widgets.
wxBoxSizer *VrnDspPanelMdlrFuncClass::RowFor(wxSizer *Sizer, bool Packed, const char *Options)
{
    if (Packed && PackRow != nullptr && PackItems < PackLimit)
        return PackRow;
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    Sizer->Add(Row, 0, wxALL, 5);
    PackRow = Packed ? Row : nullptr;
    PackItems = 0;
    int n = VrnDspOptionInt(Options, 'C', 0);
    // The limit counts widgets, and a labelled parameter adds two, its label and its field. "C3"
    // therefore allows 6 items, and without a positive C the limit is 4, two labelled parameters.
    // The parameter that opens the row sets the limit; the C of those joining it later is not
    // read.
    PackLimit = 2 * (n > 0 ? n : 2);
    return Row;
}

// Builds the widgets of one parameter and appends its record to Params. The position in Params is
// the index that GetInputParameter and SetInputParameter take, and they use it for the local
// data's Params too, so calls must come in parameter order. What Value points to depends on Kind
// and on whether there is local data: often a variable holding a pointer with it, and the plain
// value without it. A null Value gives zero or empty content.
void VrnDspPanelMdlrFuncClass::AddParameter(const char *Options, const char *Help, int Kind, int SubKind, int TypeHigh,
                                            const char *Label, wxSizer *Sizer, void *Value, bool IsResultName)
{
    if (static_cast<int>(Params.size()) >= MaxParams)
        return;
    const bool Local = FI->LocalData != nullptr;
    const wxString Tip = wxString::FromUTF8(Help != nullptr ? Help : "");
    const int Cw = CharWidth, Lh = LineHeight;
    VrnDspPanelMdlrParamStruct P;
    P.Kind = Kind;
    P.SubKind = SubKind;
    // Only the low byte is kept. Bit 0x1 makes GetInputParameter skip the lookup of an empty
    // object label, 0x4 makes an integer field wrap around, and 0x8 keeps a list's grid out of the
    // row.
    P.Flags = TypeHigh & 0xFF;
    int W = VrnDspOptionInt(Options, 'W', -1);
    // Small single-value kinds may share a row; the others start their own.
    bool Packed = Kind == VRN_MDLR_REAL || Kind == VRN_MDLR_INTEGER || Kind == VRN_MDLR_CHECK_BOX;
    wxBoxSizer *Row = RowFor(Sizer, Packed, Options);
    // Adds a widget to the current row and counts it against the row's limit. Row is captured by
    // reference, so a case that replaces Row redirects this and PutLabel as well.
    auto Put = [&](wxWindow *Widget, int Flags = wxALIGN_CENTER_VERTICAL, int Border = 0) {
        if (!Tip.empty())
            Widget->SetToolTip(Tip);
        Row->Add(Widget, 0, Flags | (Border > 0 ? wxALL : 0), Border);
        if (Packed)
            PackItems++;
    };
    auto PutLabel = [&] {
        if (wxStaticText *L = MakeLabel(Label, Help)) {
            P.Label = L;
            Row->Add(L, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
            if (Packed)
                PackItems++;
        }
    };
    // The label enters the row before the choice, which puts it on the left even though the choice
    // is created first. The choice starts without entries; each case that uses it fills it and
    // sets the selection.
    auto Choice = [&](int Default) {
        auto *C = new wxChoice(this, NewId(), wxDefaultPosition, wxSize(W > 0 ? W : 110, -1));
        PutLabel();
        Put(C);
        P.Widgets.push_back(C);
        (void)Default;
        return C;
    };
    /* Text kinds: label and button form the row, the field its own line.  */
    auto TextField = [&](int DefaultWidth, const wxString &Text, bool Wide) {
        // M is the number of visible text lines: "M4" makes a multi-line field 4 * (Lh + 2) pixels
        // high. "M1" is one line high but still accepts line breaks, while no M gives a plain
        // single-line field. W is in pixels and replaces the default width, which is counted in
        // characters.
        int M = VrnDspOptionInt(Options, 'M', 0);
        long Style = M >= 1 ? wxTE_MULTILINE | wxTE_DONTWRAP : 0;
        auto *T = new wxTextCtrl(this, NewId(), wxEmptyString, wxDefaultPosition,
                                 wxSize(W > 0 ? W : DefaultWidth * Cw, (M > 1 ? M : 1) * (Lh + 2)), Style);
        // ChangeValue sends no text event, so filling the field is not mistaken for the user
        // typing.
        T->ChangeValue(Text);
        if (!Tip.empty())
            T->SetToolTip(Tip);
        (void)Wide;
        return T;
    };
    auto ChooserButton = [&](int Id, const char *Text, int Width, const wxString &Name) {
        auto *B = new wxButton(this, Id, Text, wxDefaultPosition, wxSize(Width * Cw, -1), 0, wxDefaultValidator, Name);
        Put(B, wxALIGN_CENTER_VERTICAL | wxLEFT, 0);
        return B;
    };
    auto BelowRow = [&](wxTextCtrl *T) {
        Sizer->Add(T, 0, wxLEFT | wxRIGHT, 5);
        Sizer->AddSpacer(5);
    };

    switch (Kind) {
    case VRN_MDLR_REAL: {
        // -1 marks a missing R, because 0 is a value the option text can give. "R0.5" passes 0.5
        // for both trailing arguments, and without R they are 0.01 and 0.05.
        double R = VrnDspOptionReal(Options, 'R', -1.0);
        double x = Value != nullptr ? *static_cast<const double *>(Value) : 0.0;
        auto *S = new VrnDspWxRealSpinCtrlClass(this, NewId(), wxSize(W > 0 ? W : 6 * Cw, Lh + 2), false, x, -1e30,
                                                1e30, R >= 0 ? R : 0.01, R >= 0 ? R : 0.05);
        PutLabel();
        Put(S);
        P.Widgets.push_back(S);
        break;
    }
    case VRN_MDLR_POINT:
    case VRN_MDLR_VECTOR:
    case VRN_MDLR_PT_OR_VEC: {
        // D is how many coordinates get a field; anything outside 0 to 3 becomes 3.
        int D = VrnDspOptionInt(Options, 'D', 3);
        if (D < 0 || D > 3)
            D = 3;
        double R = VrnDspOptionReal(Options, 'R', -1.0);
        const double *v = static_cast<const double *>(Value);
        PutLabel();
        Row->AddSpacer(5);
        // The record keeps three slots whatever D is. With "D2" the third slot stays null:
        // GetInputParameter then reads 0.0 for it and SetInputParameter passes over it, so callers
        // can hand over three doubles in either case.
        P.Widgets.assign(3, nullptr);
        for (int i = 0; i < D; i++) {
            auto *S = new VrnDspWxRealSpinCtrlClass(this, NewId(), wxSize((D > 2 ? 6 : 8) * Cw, Lh + 2), false,
                                                    v != nullptr ? v[i] : 0.0, -1e30, 1e30, R >= 0 ? R : 0.01,
                                                    R >= 0 ? R : 0.05);
            Put(S, wxALIGN_CENTER_VERTICAL, 1);
            P.Widgets[i] = S;
        }
        break;
    }
    case VRN_MDLR_TEXT:
    case VRN_MDLR_FONT: {
        const char *Text = static_cast<const char *>(Value);
        // With local data the variable holds a pointer to the text and needs one more dereference.
        // The result name is passed as the text itself even then, so it must be left out here.
        if (Local && !IsResultName && Value != nullptr)
            Text = *static_cast<char *const *>(Value);
        PutLabel();
        wxTextCtrl *T =
            TextField(Kind == VRN_MDLR_FONT ? 30 : 20, wxString::FromUTF8(Text != nullptr ? Text : ""), false);
        P.Widgets.push_back(T);
        if (Kind == VRN_MDLR_FONT)
            P.Widgets.push_back(ChooserButton(ID_FONT, "Font", 7, "button"));
        BelowRow(T);
        if (IsResultName) {
            ResultNameField = T;
            /* An edited object keeps its name.                             */
            T->Enable(FI->CmdText == nullptr);
        }
        break;
    }
    case VRN_MDLR_WIDE_TEXT: {
        // Unlike the narrow text kinds, Value is the wide text itself with or without local data.
        const wchar_t *Text = static_cast<const wchar_t *>(Value);
        PutLabel();
        wxTextCtrl *T = TextField(30, Text != nullptr ? wxString(Text) : wxString(), true);
        P.Widgets.push_back(T);
        if (VrnDspOptionFlag(Options, "ST"))
            P.Widgets.push_back(ChooserButton(ID_SYMBOL, "Symbol", 7, "button"));
        BelowRow(T);
        break;
    }
    case VRN_MDLR_FILE:
    case VRN_MDLR_DIRECTORY: {
        wxString Spec, Shown;
        // The three sources differ. A file in local data is a structure with separate filter and
        // name, a directory in local data is a pointer to a "spec,value" text, and without local
        // data both kinds get that text directly.
        if (Local && Kind == VRN_MDLR_FILE && Value != nullptr) {
            const auto *F = static_cast<const VrnMdlrFileParamStruct *>(Value);
            Spec = wxString::FromUTF8(F->Filter != nullptr ? F->Filter : "");
            Shown = wxString::FromUTF8(F->FileName != nullptr ? F->FileName : "");
        } else {
            const char *Text =
                Local && Value != nullptr ? *static_cast<char *const *>(Value) : static_cast<const char *>(Value);
            Shown = AfterComma(Text, &Spec);
            // Without a file structure, the button's specification is the whole text,
            // "*.dat,part.dat", and not just the part before the comma that a directory gets.
            if (Kind == VRN_MDLR_FILE)
                Spec = wxString::FromUTF8(Text != nullptr ? Text : "");
        }
        PutLabel();
        bool File = Kind == VRN_MDLR_FILE;
        // The specification travels as the button's window name; the record has no field set for
        // it here.
        wxButton *B = ChooserButton(File ? ID_FILE : ID_DIRECTORY, File ? "File" : "Directory", File ? 7 : 10, Spec);
        wxTextCtrl *T = TextField(30, Shown, false);
        // The text field must stay first, as reading and writing use widget 0 and cast it to a
        // text control. The button in slot 1 is out of reach of FindParamByWidget.
        P.Widgets = {T, B};
        BelowRow(T);
        if (IsResultName)
            ResultNameField = T;
        break;
    }
    case VRN_MDLR_CLR_MAP: {
        // The label is passed to the button itself, so no separate label is put in the row.
        auto *B = new VrnDspWxColorMapButtonClass(wxSize(W > 0 ? W : 200, -1),
                                                  wxString::FromUTF8(Label != nullptr ? Label : ""), this,
                                                  static_cast<const VrnDspColorMapStruct *>(Value));
        Put(B);
        P.Widgets.push_back(B);
        break;
    }
    case VRN_MDLR_INTEGER:
    case VRN_MDLR_INTEGER2: {
        int v = Value != nullptr ? *static_cast<const int *>(Value) : 0;
        long Style = wxSP_ARROW_KEYS | ((P.Flags & 0x4) != 0 ? wxSP_WRAP : 0);
        /* The toolkit's spin needs more than a line's height.              */
        auto *S = VrnDspNewSpinCtrl(this, NewId(), wxSize(W > 0 ? W : 7 * Cw, -1), Style, -2147483647, 2147483647, v);
        // Takes another row for the label and field. Since the helpers hold Row by reference, this
        // has to come before PutLabel and Put.
        if (Kind == VRN_MDLR_INTEGER2)
            Row = RowFor(Sizer, false, Options);
        PutLabel();
        Put(S);
        P.Widgets.push_back(S);
        break;
    }
    case VRN_MDLR_CHECK_BOX: {
        // The check box has no text of its own. Its caption is a separate label on the left, so a
        // labelled check box takes two of the row's items like the other packed kinds.
        auto *B = new wxCheckBox(this, NewId(), wxEmptyString);
        B->SetValue(Value != nullptr && *static_cast<const int *>(Value) != 0);
        PutLabel();
        Put(B);
        P.Widgets.push_back(B);
        break;
    }
    case VRN_MDLR_CHOICE: {
        // With local data Value leads to a pointer to the entry text; without it Value is the
        // entry text. VrnDspFillChoice accepts null for either.
        const char *Text =
            Local && Value != nullptr ? *static_cast<char *const *>(Value) : static_cast<const char *>(Value);
        VrnDspFillChoice(Choice(0), Text);
        break;
    }
    case VRN_MDLR_ROW_COL:
    case VRN_MDLR_ROW_COL_DEPTH:
    case VRN_MDLR_END_COND:
    case VRN_MDLR_PARAMETRIZATION: {
        wxChoice *C = Choice(0);
        const char *const *Names = Kind == VRN_MDLR_ROW_COL         ? DirUV
                                   : Kind == VRN_MDLR_ROW_COL_DEPTH ? DirUVW
                                   : Kind == VRN_MDLR_END_COND      ? EndConds
                                                                    : ParamTypes;
        int n = Kind == VRN_MDLR_ROW_COL ? 2 : Kind == VRN_MDLR_ROW_COL_DEPTH ? 3 : 4;
        for (int i = 0; i < n; i++)
            C->Append(Names[i]);
        // The entries have to be appended first, since a selection needs an existing entry. A
        // missing value is passed as -1, which gives index 0 for all four kinds.
        C->SetSelection(ChoiceIndexOf(Kind, Value != nullptr ? *static_cast<const int *>(Value) : -1));
        break;
    }
    case VRN_MDLR_LABEL: {
        // A thin coloured bar that separates groups of parameters. It holds no value but is still
        // recorded, so the parameters after it keep their indices.
        auto *Bar = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(200, 5));
        Bar->SetBackgroundColour(wxColour(230, 130, 230));
        Row->Add(Bar, 0);
        P.Widgets.push_back(Bar);
        break;
    }
    case VRN_MDLR_TITLE: {
        auto *T = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(Label != nullptr ? Label : ""), wxDefaultPosition,
                                 wxSize(200, -1), wxTE_READONLY | wxTE_CENTRE | wxTE_RICH2);
        wxFont Bold = T->GetFont();
        Bold.SetWeight(wxFONTWEIGHT_BOLD);
        T->SetFont(Bold);
        T->SetForegroundColour(wxColour(70, 70, 0));
        T->SetBackgroundColour(IsSidePanel() ? wxColour(230, 230, 230) : wxColour(210, 210, 240));
        Row->Add(T, 0, wxALL, 5);
        P.Widgets.push_back(T);
        break;
    }
    case VRN_MDLR_BUTTON: {
        // Every button parameter shares this one id, so the id alone does not tell which one was
        // pressed; FindParamByWidget finds it from the widget.
        auto *B = new wxButton(this, ID_BUTTON_PARAM, wxString::FromUTF8(Label != nullptr ? Label : ""),
                               wxDefaultPosition, wxSize(W > 0 ? W : 200, -1));
        Put(B);
        P.Widgets.push_back(B);
        break;
    }
    case VRN_MDLR_CHECK_LIST: {
        const char *Spec = Local && Value != nullptr ? static_cast<const VrnMdlrCheckListParamStruct *>(Value)->Entries
                                                     : static_cast<const char *>(Value);
        auto Groups = ParseCheckList(Spec);
        auto *Box = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(Label ? Label : ""));
        // Each group fills one grid row, so the longest group sets the column count. With groups
        // of two and one items there are 2 columns, and the second group is padded with one
        // spacer; without the padding the next group would begin in the leftover cell.
        size_t Cols = 1;
        for (const auto &G : Groups)
            Cols = std::max(Cols, G.size());
        auto *Grid = new wxFlexGridSizer(static_cast<int>(Cols), 2, 0);
        // "Select All" takes widget 0, although it is laid out below the grid, and the items
        // follow from 1. The reading and writing loops start at 1 for this reason.
        auto *All = new wxCheckBox(Box->GetStaticBox(), ID_SELECT_ALL, "Select All");
        All->SetForegroundColour(wxColour(0, 160, 0));
        P.Widgets.push_back(All);
        bool Every = true;
        for (const auto &G : Groups) {
            for (const CheckItemStruct &I : G) {
                auto *B = new wxCheckBox(Box->GetStaticBox(), NewId(), I.Text);
                B->SetValue(I.On);
                Every = Every && I.On;
                if (!Tip.empty())
                    B->SetToolTip(Tip);
                Grid->Add(B);
                P.Widgets.push_back(B);
            }
            for (size_t k = G.size(); k < Cols; k++)
                Grid->AddSpacer(0);
        }
        // Every stays true when there are no items at all, so the size test keeps "Select All"
        // unchecked for an empty list.
        All->SetValue(Every && P.Widgets.size() > 1);
        Box->Add(Grid);
        Box->Add(All, 0, wxTOP, 3);
        Row->Add(Box, 1, wxEXPAND);
        break;
    }
    case VRN_MDLR_HIERARCHY_TOOLBAR: {
        const char *Spec =
            Local && Value != nullptr ? *static_cast<char *const *>(Value) : static_cast<const char *>(Value);
        auto *Box = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "");
        PutLabel();
        auto *T = new VrnDspWxHierarchyToolBarClass(Box->GetStaticBox(), NewId(), Spec, nullptr, nullptr);
        if (!Tip.empty())
            T->SetToolTip(Tip);
        Box->Add(T);
        Row->Add(Box);
        P.Widgets.push_back(T);
        break;
    }
    case VRN_MDLR_ANIM_CTRL: {
        double t = Value != nullptr ? *static_cast<const double *>(Value) : 0.0;
        auto *Box = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Animation Control");
        wxWindow *In = Box->GetStaticBox();
        auto *S = new wxSlider(In, NewId(), static_cast<int>(t * 999), 0, 1000, wxDefaultPosition, wxDefaultSize,
                               wxSL_HORIZONTAL, wxDefaultValidator, "slider");
        S->SetToolTip("Slider to set the current animation location.");
        Box->Add(S, 0, wxEXPAND);
        P.Widgets.push_back(S);
        auto *Buttons = new wxBoxSizer(wxHORIZONTAL);
        // The slider is already widget 0, so the buttons become widgets 1 to 8 in table order.
        for (const AnimButtonStruct &A : AnimButtons) {
            auto *B = new wxBitmapButton(In, A.Id, wxArtProvider::GetBitmap(A.Art, wxART_BUTTON, wxSize(16, 16)),
                                         wxDefaultPosition, wxSize(4 * Cw, 30));
            B->SetToolTip(A.Tip);
            Buttons->Add(B);
            P.Widgets.push_back(B);
        }
        Box->Add(Buttons);
        Row->Add(Box, 1, wxEXPAND);
        break;
    }
    default:
        if (VrnMdlrIsObjectType(static_cast<unsigned int>(Kind))) {
            // An object parameter's Value leads to a pointer to the stored name, with or without
            // local data.
            const char *Name = Value != nullptr ? *static_cast<char *const *>(Value) : nullptr;
            auto *Box = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "");
            PutLabel();
            Params.push_back(P); /* The menu is built for this record.    */
            auto *T = new VrnDspWxHierarchyToolBarClass(Box->GetStaticBox(), NewId(), nullptr, nullptr, nullptr);
            // The record was copied into Params above, so the toolbar has to be added to that
            // copy; adding it to P would be lost. This is also why the case returns and does not
            // reach the shared push_back.
            Params.back().Widgets.push_back(T);
            // The converted label is a temporary that lasts until the end of this statement, so
            // its pointer cannot be kept in a variable for later use.
            T->BuildMenu(BuildObjectMenu(T), Name != nullptr ? StoredObjectLabel(Name).utf8_str().data() : nullptr);
            T->SetDropTarget(new VrnDspBsObjectDropTargetClass(T));
            /* The menu shows the scene as it is when it drops.              */
            T->Bind(wxEVT_TOOL_DROPDOWN, [this, T](wxCommandEvent &E) {
                OnObjectSelectorClick(T);
                // Skip lets the event go on to further handlers, which run after
                // OnObjectSelectorClick has returned.
                E.Skip();
            });
            if (!Tip.empty())
                T->SetToolTip(Tip);
            Box->Add(T);
            Row->Add(Box);
            return;
        }
        if ((static_cast<unsigned int>(Kind) & VRN_MDLR_LIST_BIT) != 0) {
            // AddListGrid appends the record itself, so returning here prevents a second one.
            AddListGrid(P, Options, Label, Help, Row, Value, W);
            return;
        }
        // A kind that is neither an object nor a list still gets a record, with no widgets, and
        // the indices after it stay in step. SetInputParameter then does nothing for it, and
        // GetInputParameter reports size -1.
        break;
    }
    Params.push_back(P);
}

// Creates the grid of a list or table parameter and appends P to Params. With flag 0x8 the grid is
// created at the default size and recorded, but it is added to no sizer here, and its label is not
// made.
void VrnDspPanelMdlrFuncClass::AddListGrid(VrnDspPanelMdlrParamStruct &P, const char *Options, const char *Label,
                                           const char *Help, wxBoxSizer *Row, void *Value, int W)
{
    const bool Detached = (P.Flags & 0x8) != 0;
    const unsigned int Kind = static_cast<unsigned int>(P.Kind);
    const bool Numeric = Kind == VRN_MDLR_LIST_NUMBERS || Kind == VRN_MDLR_LIST_VECTORS ||
                         Kind == VRN_MDLR_LIST_CTLPTS || Kind == VRN_MDLR_TABLE;
    int E = VrnDspOptionInt(Options, 'E', 0), Pn = VrnDspOptionInt(Options, 'P', 0);
    // E is tried before P. "E3" gives 2 * 3 + 1098 = 1104, which is also the value when both are
    // missing, and "P3" gives 2 * 3 + 1099 = 1105. E thus yields even numbers and P odd ones.
    int PointType = E > 0 ? 2 * E + 1098 : Pn > 0 ? 2 * Pn + 1099 : 1104;
    // C means column titles here, while RowFor reads it as a count. The two do not clash, because
    // a list is not packed and no other parameter joins its row.
    std::string RowTitles = VrnDspOptionText(Options, 'O', ""), ColTitles = VrnDspOptionText(Options, 'C', "");
    std::string Format = VrnDspOptionText(Options, 'F', "%.6lg");
    int LabelWidth = VrnDspOptionInt(Options, 'L', 20);
    bool Stretch = !VrnDspOptionFlag(Options, "XF");
    int M = VrnDspOptionInt(Options, 'M', 6);
    // M is the number of visible rows, 6 by default. With a LineHeight of 16 that makes (16 + 4) *
    // 6 + 45 = 165 pixels.
    wxSize Size = Detached ? wxDefaultSize : wxSize(W > 0 ? W : 200, (LineHeight + 4) * M + 45);
    // Titles are handed over only for the kinds not counted as numeric above; an empty title text
    // is passed as null. "L0" gives the default label width of 20, as does a detached grid.
    bool Strings = !Numeric;
    auto *Grid = new VrnDspPanelMdlrListClass(
        this, this, Kind, Size, static_cast<const TarvexMdlrDllListValsClass *>(Value), Format.c_str(), PointType,
        VrnDspOptionFlag(Options, "A"), Strings && !RowTitles.empty() ? RowTitles.c_str() : nullptr,
        Strings && !ColTitles.empty() ? ColTitles.c_str() : nullptr, Detached || LabelWidth == 0 ? 20 : LabelWidth,
        Detached || Stretch, 0.1, 0.01);
    if (Help != nullptr && *Help != 0)
        Grid->SetToolTip(wxString::FromUTF8(Help));
    P.Widgets.push_back(Grid);
    if (!Detached) {
        // Only a table gets its label in the row beside the grid.
        if (Kind == VRN_MDLR_TABLE) {
            if (wxStaticText *L = MakeLabel(Label, Help)) {
                P.Label = L;
                Row->AddSpacer(5);
                Row->Add(L, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
            }
        }
        // "XF" turns stretching off. Otherwise the grid expands across the row, and only numeric
        // kinds also take a share of the spare length along it.
        Row->Add(Grid, Stretch && Numeric ? 1 : 0, wxALL | (Stretch ? wxEXPAND : 0), Numeric ? 10 : 5);
    }
    Params.push_back(P);
}

/* ---- Reading and writing ---- */

VrnMdlrExprType VrnDspPanelMdlrFuncClass::GetInputParameter(int Index, void *Out, int *Size, bool *Found, char **Extra)
{
    int LocalSize = 4;
    bool LocalFound = false;
    int &S = Size != nullptr ? *Size : LocalSize;
    bool &F = Found != nullptr ? *Found : LocalFound;
    S = 4;
    F = false;
    // A bad index returns 1024 in the upper half and 0 in the lower, with Size 4 and Found false.
    if (Index < 0 || Index >= NumParams())
        return static_cast<VrnMdlrExprType>(1024) << 32;
    VrnDspPanelMdlrParamStruct &P = Params[static_cast<size_t>(Index)];
    const VrnMdlrExprType Type =
        (static_cast<VrnMdlrExprType>(static_cast<unsigned int>(P.SubKind)) << 32) | static_cast<unsigned int>(P.Kind);
    // With local data, choices and hierarchy toolbars store their result in this variable's
    // structure and not through Out.
    void *Var = FI->LocalData != nullptr ? FI->LocalData->Params[Index] : nullptr;
    wxWindow *W0 = P.Widgets.empty() ? nullptr : P.Widgets[0];
    auto Text = [&](wxWindow *W) {
        auto *T = dynamic_cast<wxTextCtrl *>(W);
        return T != nullptr ? T->GetValue() : wxString();
    };
    // Hands over the chosen entry's name as a heap copy. In local data the previous copy is freed
    // first. Otherwise the caller asks for the name by passing Extra with a non-null *Extra; that
    // pointer is overwritten without being freed, and the new copy is the caller's to free.
    auto ChoiceName = [&](const wxString &Entry) {
        if (Var != nullptr) {
            auto *V = static_cast<VrnMdlrChoiceParamStruct *>(Var);
            std::free(V->Selected);
            V->Selected = EntryName(Entry);
        } else if (Extra != nullptr && *Extra != nullptr) {
            *Extra = EntryName(Entry);
        }
    };
    switch (P.Kind) {
    case VRN_MDLR_REAL:
        S = sizeof(double);
        if (Out != nullptr)
            *static_cast<double *>(Out) = static_cast<VrnDspWxRealSpinCtrlClass *>(W0)->GetRealValue();
        break;
    case VRN_MDLR_POINT:
    case VRN_MDLR_VECTOR:
    case VRN_MDLR_PT_OR_VEC:
        S = 3 * sizeof(double);
        if (Out != nullptr)
            for (int i = 0; i < 3; i++) {
                auto *Spin = static_cast<VrnDspWxRealSpinCtrlClass *>(P.Widgets[static_cast<size_t>(i)]);
                // A coordinate without a field, such as the third with "D2", is reported as 0.0.
                static_cast<double *>(Out)[i] = Spin != nullptr ? Spin->GetRealValue() : 0.0;
            }
        break;
    case VRN_MDLR_TEXT:
    case VRN_MDLR_FILE:
    case VRN_MDLR_DIRECTORY:
    case VRN_MDLR_FONT: {
        std::string s(Text(W0).utf8_str());
        // The size is in UTF-8 bytes without the terminator, but the terminator is copied too.
        // "abc" reports 3 and writes 4 bytes, so Out needs room for one byte more than the size.
        S = static_cast<int>(s.size());
        if (Out != nullptr)
            std::memcpy(Out, s.c_str(), s.size() + 1);
        break;
    }
    case VRN_MDLR_WIDE_TEXT: {
        std::wstring w = Text(W0).ToStdWstring();
        // Here the size counts wide characters and includes the terminator, so "abc" reports 4.
        S = static_cast<int>(w.size()) + 1;
        if (Out != nullptr)
            std::wmemcpy(static_cast<wchar_t *>(Out), w.c_str(), w.size() + 1);
        break;
    }
    case VRN_MDLR_CLR_MAP: {
        /* Only a map the user accepted in the button's dialog is handed.   */
        auto *B = static_cast<VrnDspWxColorMapButtonClass *>(W0);
        // Otherwise Out is left untouched, so a caller that needs a defined map has to fill it in
        // beforehand.
        if (Out != nullptr && B->Result == wxID_OK)
            *static_cast<VrnDspColorMapStruct *>(Out) = B->Map;
        break;
    }
    case VRN_MDLR_INTEGER:
    case VRN_MDLR_INTEGER2:
        if (Out != nullptr)
            *static_cast<int *>(Out) = static_cast<wxSpinCtrl *>(W0)->GetValue();
        break;
    case VRN_MDLR_CHECK_BOX:
        if (Out != nullptr)
            *static_cast<int *>(Out) = static_cast<wxCheckBox *>(W0)->GetValue() ? 1 : 0;
        break;
    case VRN_MDLR_CHOICE: {
        auto *C = static_cast<wxChoice *>(W0);
        int i = C->GetSelection();
        // Out must be non-null even with local data, where the index goes to the structure
        // instead; it acts as the request to store. With nothing selected the index is -1 and the
        // name is empty.
        if (Out != nullptr) {
            if (Var != nullptr)
                static_cast<VrnMdlrChoiceParamStruct *>(Var)->Index = i;
            else
                *static_cast<int *>(Out) = i;
            ChoiceName(i >= 0 ? C->GetString(static_cast<unsigned int>(i)) : wxString());
        }
        break;
    }
    case VRN_MDLR_ROW_COL:
    case VRN_MDLR_ROW_COL_DEPTH:
    case VRN_MDLR_END_COND:
    case VRN_MDLR_PARAMETRIZATION:
        if (Out != nullptr)
            *static_cast<int *>(Out) = ChoiceValueOf(P.Kind, static_cast<wxChoice *>(W0)->GetSelection());
        break;
    case VRN_MDLR_LABEL:
    case VRN_MDLR_TITLE:
    case VRN_MDLR_BUTTON:
        TarvexLogErrPrintf("Invalid DLL extension request of a parameter for separator, button, and/or title.\n");
        S = -1;
        break;
    case VRN_MDLR_CHECK_LIST:
        /* The local data's check-list variable keeps its specification:   */
        /* the bytes go only to a buffer of the caller's.                   */
        if (Out != nullptr && Out != Var) {
            auto *Bytes = static_cast<unsigned char *>(Out);
            size_t k = 0;
            // Starts after "Select All". Two items, on and off, give the bytes 1, 0, 0xFF, so the
            // buffer needs one byte more than there are items. SetInputParameter reads the same
            // layout.
            for (size_t i = 1; i < P.Widgets.size(); i++)
                Bytes[k++] = static_cast<wxCheckBox *>(P.Widgets[i])->GetValue() ? 1 : 0;
            Bytes[k] = 0xFF;
        }
        break;
    case VRN_MDLR_HIERARCHY_TOOLBAR: {
        auto *T = static_cast<VrnDspWxHierarchyToolBarClass *>(W0);
        int Id = T->GetSelectedValue();
        if (Out != nullptr) {
            // No selection is negative in the toolbar but is stored as 0.
            if (Var != nullptr)
                static_cast<VrnMdlrChoiceParamStruct *>(Var)->Index = Id < 0 ? 0 : Id;
            else
                *static_cast<int *>(Out) = Id < 0 ? 0 : Id;
            ChoiceName(T->GetSelectedLabel());
        }
        break;
    }
    case VRN_MDLR_ANIM_CTRL:
        if (Out != nullptr)
            *static_cast<double *>(Out) = static_cast<wxSlider *>(W0)->GetValue() / 1000.0;
        break;
    default:
        if (VrnMdlrIsObjectType(static_cast<unsigned int>(P.Kind))) {
            IPObjectStruct *Obj = nullptr;
            auto *T = static_cast<VrnDspWxHierarchyToolBarClass *>(W0);
            wxString Label = T->GetSelectedLabel();
            // A selected value of -1 means no object. With flag 0x1 an empty label means none as
            // well; without the flag the empty label is looked up. In both skipped cases Obj stays
            // null and Found stays false.
            if (T->GetSelectedValue() != -1 && !(Label.empty() && (P.Flags & 0x1) != 0)) {
                F = FindObjectByNameAnywhere(Label.utf8_str(), &Obj);
                // Children is indexed only below 100. The 0 merely keeps the subscript in range,
                // and the next test rejects it for larger indices.
                VrnDspPanelMdlrFuncClass *Child = Children[Index < 100 ? Index : 0];
                if (!F && Index < 100 && Child != nullptr) {
                    // If the name is not in place yet, the child panel opened for this parameter
                    // is sent event 2 and the lookup is repeated, so an object that appears
                    // through the event is picked up.
                    Child->SendFuncEvent(2, false);
                    F = FindObjectByNameAnywhere(Label.utf8_str(), &Obj);
                }
            }
            // Out is written even when nothing was found, so the caller gets null and not an old
            // pointer.
            if (Out != nullptr)
                *static_cast<IPObjectStruct **>(Out) = Obj;
            break;
        }
        /* Lists read from their grid; other kinds have no plain value.    */
        S = -1;
        if ((static_cast<unsigned int>(P.Kind) & VRN_MDLR_LIST_BIT) != 0 && Out != nullptr)
            if (auto *Grid = dynamic_cast<VrnDspPanelMdlrListClass *>(W0)) {
                auto *List = static_cast<TarvexMdlrDllListValsClass *>(Out);
                // The list is first reset to the grid's row count and kind, and GetValues then
                // fills it.
                List->Reset(Grid->GetRows(), static_cast<VrnMdlrExprType>(static_cast<unsigned int>(P.Kind)));
                Grid->GetValues(List);
            }
        break;
    }
    return Type;
}

// Writes a value into a parameter's widgets, the counterpart of GetInputParameter. Local data
// decides how Value is read: for texts, files, choices and toolbars it is then the variable's own
// structure or pointer, otherwise a plain text or a VrnMdlrChoiceSetStruct. A bad index or a
// parameter without a first widget is ignored.
void VrnDspPanelMdlrFuncClass::SetInputParameter(int Index, const void *Value)
{
    if (Index < 0 || Index >= NumParams())
        return;
    VrnDspPanelMdlrParamStruct &P = Params[static_cast<size_t>(Index)];
    void *Var = FI->LocalData != nullptr ? FI->LocalData->Params[Index] : nullptr;
    wxWindow *W0 = P.Widgets.empty() ? nullptr : P.Widgets[0];
    // Null is let through for object kinds alone, where it clears the selection; the other cases
    // dereference Value and depend on this test.
    if (W0 == nullptr || (Value == nullptr && !VrnMdlrIsObjectType(static_cast<unsigned int>(P.Kind))))
        return;
    if ((static_cast<unsigned int>(P.Kind) & VRN_MDLR_LIST_BIT) != 0) {
        if (auto *Grid = dynamic_cast<VrnDspPanelMdlrListClass *>(W0))
            Grid->SetValues(nullptr, static_cast<const TarvexMdlrDllListValsClass *>(Value), true, nullptr);
        return;
    }
    switch (P.Kind) {
    case VRN_MDLR_REAL:
        static_cast<VrnDspWxRealSpinCtrlClass *>(W0)->SetValue(*static_cast<const double *>(Value));
        break;
    case VRN_MDLR_POINT:
    case VRN_MDLR_VECTOR:
    case VRN_MDLR_PT_OR_VEC:
        // Value must hold three doubles even when fewer fields are shown; those for null slots are
        // not used.
        for (int i = 0; i < 3; i++)
            if (auto *Spin = static_cast<VrnDspWxRealSpinCtrlClass *>(P.Widgets[static_cast<size_t>(i)]))
                Spin->SetValue(static_cast<const double *>(Value)[i]);
        break;
    case VRN_MDLR_TEXT:
    case VRN_MDLR_DIRECTORY:
    case VRN_MDLR_FONT: {
        const char *Text = Var != nullptr ? *static_cast<char *const *>(Value) : static_cast<const char *>(Value);
        static_cast<wxTextCtrl *>(W0)->ChangeValue(wxString::FromUTF8(Text != nullptr ? Text : ""));
        break;
    }
    case VRN_MDLR_FILE: {
        const char *Text = Var != nullptr ? static_cast<const VrnMdlrFileParamStruct *>(Value)->FileName
                                          : static_cast<const char *>(Value);
        static_cast<wxTextCtrl *>(W0)->ChangeValue(wxString::FromUTF8(Text != nullptr ? Text : ""));
        break;
    }
    case VRN_MDLR_WIDE_TEXT:
        static_cast<wxTextCtrl *>(W0)->ChangeValue(wxString(static_cast<const wchar_t *>(Value)));
        break;
    case VRN_MDLR_CLR_MAP:
        static_cast<VrnDspWxColorMapButtonClass *>(W0)->SetColorMap(static_cast<const VrnDspColorMapStruct *>(Value));
        break;
    case VRN_MDLR_INTEGER:
    case VRN_MDLR_INTEGER2: static_cast<wxSpinCtrl *>(W0)->SetValue(*static_cast<const int *>(Value)); break;
    case VRN_MDLR_CHECK_BOX: static_cast<wxCheckBox *>(W0)->SetValue(*static_cast<const int *>(Value) != 0); break;
    case VRN_MDLR_CHOICE: {
        auto *C = static_cast<wxChoice *>(W0);
        if (Var != nullptr) {
            const auto *V = static_cast<const VrnMdlrChoiceParamStruct *>(Value);
            // Rebuild replaces the entries, with the selection taken from the text's own index.
            // Without it only the selection moves, and an index out of range leaves the current
            // one as it is.
            if (V->Rebuild)
                VrnDspFillChoice(C, V->Options);
            else if (V->Index >= 0 && V->Index < static_cast<int>(C->GetCount()))
                C->SetSelection(V->Index);
        } else {
            const auto *V = static_cast<const VrnMdlrChoiceSetStruct *>(Value);
            // The structure used without local data has its rebuild request in the index itself:
            // 0x7FFFFFFF means fill from Options, and any other number is an entry to select.
            if (V->Index == 0x7FFFFFFF)
                VrnDspFillChoice(C, V->Options);
            else if (V->Index >= 0 && V->Index < static_cast<int>(C->GetCount()))
                C->SetSelection(V->Index);
        }
        break;
    }
    case VRN_MDLR_ROW_COL:
    case VRN_MDLR_ROW_COL_DEPTH:
    case VRN_MDLR_END_COND:
    case VRN_MDLR_PARAMETRIZATION:
        static_cast<wxChoice *>(W0)->SetSelection(ChoiceIndexOf(P.Kind, *static_cast<const int *>(Value)));
        break;
    case VRN_MDLR_BUTTON:
        // A button has no value, so the text given replaces its caption.
        static_cast<wxButton *>(W0)->SetLabel(wxString::FromUTF8(static_cast<const char *>(Value)));
        break;
    case VRN_MDLR_LABEL:
    case VRN_MDLR_TITLE: break;
    case VRN_MDLR_CHECK_LIST: {
        const auto *Bytes = static_cast<const unsigned char *>(Value);
        // Byte i - 1 belongs to widget i because "Select All" is widget 0. Reading stops at 0xFF
        // or after the last item, so 1, 0xFF sets the first item and leaves the others alone. Only
        // the byte 1 checks a box.
        for (size_t i = 1; i < P.Widgets.size() && Bytes[i - 1] != 0xFF; i++)
            static_cast<wxCheckBox *>(P.Widgets[i])->SetValue(Bytes[i - 1] == 1);
        break;
    }
    case VRN_MDLR_HIERARCHY_TOOLBAR: {
        auto *T = static_cast<VrnDspWxHierarchyToolBarClass *>(W0);
        if (Var != nullptr) {
            const auto *V = static_cast<const VrnMdlrChoiceParamStruct *>(Value);
            if (V->Rebuild)
                T->SetMenuFromSpec(V->Options, V->Extra);
            else
                T->SelectItem(V->Index);
        } else {
            const auto *V = static_cast<const VrnMdlrChoiceSetStruct *>(Value);
            // Same convention as for a choice: 0x7FFFFFFF rebuilds the menu, and any other number
            // selects an item.
            if (V->Index == 0x7FFFFFFF)
                T->SetMenuFromSpec(V->Options, V->IconDir);
            else
                T->SelectItem(V->Index);
        }
        break;
    }
    case VRN_MDLR_ANIM_CTRL:
        static_cast<wxSlider *>(W0)->SetValue(static_cast<int>(*static_cast<const double *>(Value) * 999));
        break;
    default:
        if (VrnMdlrIsObjectType(static_cast<unsigned int>(P.Kind))) {
            auto *T = static_cast<VrnDspWxHierarchyToolBarClass *>(W0);
            /* The local data's own variable is the holder of the name and  */
            /* the object (a reopened edit); every other caller hands the   */
            /* name itself.                                                  */
            const char *Name = Value != nullptr && Value == Var ? static_cast<const VrnMdlrObjNameStruct *>(Value)->Name
                                                                : static_cast<const char *>(Value);
            // Selecting -1 leaves no object chosen, which GetInputParameter reads back as a null
            // object.
            if (Name == nullptr || std::strcmp(Name, "NONE") == 0)
                T->SelectItem(-1);
            else
                T->SelectItemByText(StoredObjectLabel(Name));
        }
        break;
    }
    W0->Refresh();
}

// Returns the index of the parameter that owns Widget, or -1. SubIndex, which may be null, is
// written only on a match: the coordinate 0 to 2 for a point, 0 for "Select All" and 1 upward for
// the items of a check list, 0 for the slider and 1 to 8 for the animation buttons.
int VrnDspPanelMdlrFuncClass::FindParamByWidget(wxWindow *Widget, int *SubIndex) const
{
    for (int i = 0; i < NumParams() && i < MaxParams; i++) {
        const VrnDspPanelMdlrParamStruct &P = Params[static_cast<size_t>(i)];
        // For the other kinds only the first widget is compared, so the Font, Symbol, File and
        // Directory buttons in slot 1 give -1. The minimum with 1 also covers records that have no
        // widgets.
        size_t Span = IsPointKind(P.Kind) || P.Kind == VRN_MDLR_CHECK_LIST || P.Kind == VRN_MDLR_ANIM_CTRL
                          ? P.Widgets.size()
                          : std::min<size_t>(P.Widgets.size(), 1);
        for (size_t k = 0; k < Span; k++)
            if (P.Widgets[k] != nullptr && P.Widgets[k] == Widget) {
                if (SubIndex != nullptr)
                    *SubIndex = static_cast<int>(k);
                return i;
            }
    }
    return -1;
}
