/* The render-options panel's colour swatches, its texture and the kernel  */
/* attributes it edits, with the records that let Cancel take a texture   */
/* back.                                                                     */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wx/statbox.h>

#include "VrnDspBsLog.h"
#include "VrnDspChooserRunner.h"
#include "VrnDspDbObject.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPanelOpenGlObjTables.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspPropColour.h"
#include "VrnDspSetKernelAttribute.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxDlgInputs.h"
#include "VrnDspWxDlgToolkit.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "VrnDspWxUtils.h"
#include "vorn/attribut.h"
#include "vorn/img_texture.h"
#include "vorn/ip_obj.h"

namespace {

// The panel's constructor binds these buttons and the name choice by plain number, so a value
// changed here has to change there too. ID_ATTR_SHOW is the same id that OnCheckBox tests as
// ID_OBJ_ADVANCED.
enum {
    ID_ATTR_SHOW = 17073,
    ID_ATTR_NAME = 17074,
    ID_ATTR_KIND = 17075,
    ID_ATTR_VALUE = 17076,
    ID_ATTR_NEW = 17077,
    ID_ATTR_SECOND = 17078,
    ID_ATTR_APPLY = 17079,
    ID_TEX_SET_NAME = 17068,
    ID_TEX_APPLY = 17072
};

const char *const GlblTextureWildcard = "GIF file (*.gif)|*.gif|PNG file (*.png)|*.png|JPEG file (*.jpg)|*.jpg|PPM "
                                        "file (*.ppm)|*.ppm|RLE file (*.rle)|*.rle|All files (*.*)|*.*";
const char *const GlblMovieWildcard = "GIF file (*.gif)|*.gif|AVI file (*.avi)|*.avi|MPEG file (*.mpg)|*.mpg|MP4 file "
                                      "(*.mp4)|*.mp4|WMV file (*.wmv)|*.wmv|MKV file (*.mkv)|*.mkv|All files (*.*)|*.*";

/* The names offered from the start, what the second button does with them */
/* and the kind they fix (-1: the user's choice).                           */
struct OfferedAttrStruct {
    // Kind is a position in the AttrKinds choice (0 Integer, 1 Float, 2 String), not one of the
    // codes in AttrKindCodes.
    const char *Name, *Button;
    int Kind;
};
// BuildAttributes copies exactly six names, so its array and counts must follow when a row is
// added or removed.
const OfferedAttrStruct GlblOfferedAttrs[] = {
    {"rgb", "Color", 2},       {"color", "Table", 0},    {"transp", "Delete", 1},
    {"ptexture", "Browse", 2}, {"pmovie", "Browse", -1}, {"intensity", "Delete", -1},
};

// The comparison is exact and case-sensitive. NULL marks a name outside the table, whose kind is
// left to the user and whose second button deletes.
const OfferedAttrStruct *OfferedAttr(const wxString &Name)
{
    for (const OfferedAttrStruct &A : GlblOfferedAttrs)
        if (Name == A.Name)
            return &A;
    return nullptr;
}

/* The path chosen in the file chooser, "" when none.                       */
wxString ChooseImageOrMovie(wxWindow *Parent, const char *Message, const char *Wildcard, bool Slashed)
{
    VrnDspWxDlgFileClass Chooser(Parent, Message, Wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR, "", "");
    if (Chooser.Run() != wxID_OK)
        return "";
    return Slashed ? Chooser.GetPathSlashed() : Chooser.GetPath();
}

} /* namespace */

/* ---- Colours ------------------------------------------------------------ */

bool VrnDspPanelOpenGlObjClass::GetColorButton(int Id, VrnDspWxBitmapButton **Button, VrnDspRGBAStruct *Colour,
                                               const char **Label)
{
    if (Id < 17001 || Id > 17016) {
        TarvexLogErrPrintf("Illegal color button id.\n");
        return false;
    }
    const VrnDspObjSwatchStruct &S = GlblObjSwatches[Id - 17001];
    // Returns without a log line, since a missing swatch is normal: BuildFreeform alone makes
    // 17011 and 17012. The output arguments are left unset, so callers must test the result before
    // using them.
    if (Swatches[Id - 17001] == nullptr)
        return false;
    *Button = Swatches[Id - 17001];
    const VrnDspAnimatableRGBAClass &P = Working.*(S.Prop);
    *Colour = VrnDspSwatchColourOf(P.GetValue().IsSet ? P.Value : Working.FFaceClr.Value);
    *Label = S.Label;
    return true;
}

void VrnDspPanelOpenGlObjClass::PaintSwatches()
{
    for (int Id = 17001; Id <= 17016; Id++) {
        VrnDspWxBitmapButton *Button;
        VrnDspRGBAStruct Colour;
        const char *Label;
        // The tests run before the outputs are read, so an absent swatch is passed over. Swatch
        // 17002 shows the front-face colour whether or not its own is marked as set.
        if (Swatches[Id - 17001] != nullptr && GetColorButton(Id, &Button, &Colour, &Label))
            Button->SetColorBitmap(Id == 17002 ? VrnDspSwatchColourOf(Working.FFaceClr.GetValue()) : Colour, true,
                                   Label);
    }
}

// Edits one colour of the working set and applies it. Declining the chooser is not neutral: except
// for 17002 and 17008 it clears IsSet, paints the swatch in the front-face colour and applies that
// as well.
void VrnDspPanelOpenGlObjClass::Color(wxCommandEvent &Event)
{
    const int Id = Event.GetId();
    VrnDspWxBitmapButton *Button;
    VrnDspRGBAStruct Shown;
    const char *Label;
    if (!GetColorButton(Id, &Button, &Shown, &Label)) {
        TarvexLogErrPrintf("Color: cannot get bitmap button.\n");
        return;
    }
    const VrnDspObjSwatchStruct &S = GlblObjSwatches[Id - 17001];
    if (Id == 17012)
        Label = "Control Mesh";
    VrnDspAnimatableRGBAClass &P = Working.*(S.Prop);
    unsigned char Chosen[4];
    if (ChooseColour(VrnDspSwatchColourOf(P.Value), Chosen)) {
        P.Value.Red = Chosen[0];
        P.Value.Green = Chosen[1];
        P.Value.Blue = Chosen[2];
        P.Value.Alpha = 255;
        Button->SetColorBitmap(VrnDspSwatchColourOf(P.Value), P.Value.IsSet != 0, Label);
        ApplyProp(S.ApplyId);
    } else if (Id != 17002 && Id != 17008) {
        /* Declining hands the part back to the front-face colour.         */
        P.Value.IsSet = 0;
        Button->SetColorBitmap(VrnDspSwatchColourOf(Working.FFaceClr.GetValue()), false, Label);
        ApplyProp(S.ApplyId);
    }
    // Swatches without a colour of their own show the front-face colour, so all of them are
    // painted again.
    if (Id == 17002)
        PaintSwatches();
}

/* ---- Texture ------------------------------------------------------------ */

void VrnDspPanelOpenGlObjClass::BuildAttributes()
{
    auto *Group = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "");
    wxWindow *G = Group->GetStaticBox();
    Advanced = new wxCheckBox(G, ID_ATTR_SHOW, "Advance Object Attributes");
    Group->Add(Advanced);
    wxString Offered[6];
    for (int i = 0; i < 6; i++)
        Offered[i] = GlblOfferedAttrs[i].Name;
    AttrNames = new wxChoice(G, ID_ATTR_NAME, wxDefaultPosition, wxSize(12 * CharWidth + 30, -1), 6, Offered);
    const wxString Kinds[3] = {"Integer", "Float", "String"};
    AttrKinds = new wxChoice(G, ID_ATTR_KIND, wxDefaultPosition, wxSize(12 * CharWidth + 30, -1), 3, Kinds);
    // Kind, value, second button and Apply stay disabled until a name is chosen or created. Only
    // then do OnAttribChoice or NewAttribute enable them, so Apply normally has a name to work on.
    AttrKinds->Disable();
    auto *Choices = new wxBoxSizer(wxHORIZONTAL);
    Choices->Add(AttrNames);
    Choices->Add(AttrKinds, 0, wxLEFT, 15);
    AttrValue = new wxTextCtrl(G, ID_ATTR_VALUE, "", wxDefaultPosition, wxSize(26 * CharWidth, -1));
    AttrValue->Disable();
    auto *Value = new wxBoxSizer(wxHORIZONTAL);
    Value->Add(AttrValue);
    auto *Buttons = new wxBoxSizer(wxHORIZONTAL);
    const wxSize ButtonSize(8 * CharWidth, LineHeight + 7);
    Buttons->Add(new wxButton(G, ID_ATTR_NEW, "New", wxDefaultPosition, ButtonSize));
    SecondAttrButton = new wxButton(G, ID_ATTR_SECOND, "Delete", wxDefaultPosition, ButtonSize);
    ApplyAttrButton = new wxButton(G, ID_ATTR_APPLY, "Apply", wxDefaultPosition, ButtonSize);
    SecondAttrButton->Disable();
    ApplyAttrButton->Disable();
    Buttons->Add(SecondAttrButton, 0, wxLEFT, 7);
    Buttons->Add(ApplyAttrButton, 0, wxLEFT, 7);
    AttrRows[0] = Choices;
    AttrRows[1] = Value;
    AttrRows[2] = Buttons;
    // Only these rows are hidden by ShowAdvancedAttribs. The tick box was added to the group
    // directly and stays visible, so the rows can be brought back.
    for (wxSizer *Row : AttrRows)
        Group->Add(Row, 0, wxTOP, 3);
    Column->Add(Group, 0, wxEXPAND | wxBOTTOM, 5);
}

// Hidden items do not count towards a sizer's minimum size. The height is therefore read after the
// rows are switched, so that the scrolled area grows and shrinks with them.
void VrnDspPanelOpenGlObjClass::ShowAdvancedAttribs(bool Show)
{
    for (wxSizer *Row : AttrRows)
        Row->ShowItems(Show);
    Layout();
    SetVirtualSize(220, Outer->GetMinSize().GetHeight());
}

// Needs a non-empty Nodes, which SetProps checks. If the object has no texture, or its string
// cannot be parsed, the texture fields keep what they showed before.
void VrnDspPanelOpenGlObjClass::LoadFirstObjectAttribs()
{
    const IPObjectStruct *First = Nodes.front()->Obj;
    if (First == nullptr)
        return;
    double Scale[2];
    if (const char *Texture = AttrGetObjectStrAttrib(First, "ptexture")) {
        char File[4096];
        if (VrnImgParsePTextureString(Texture, File, sizeof(File), Scale)) {
            TextureName->ChangeValue(wxString::FromUTF8(File));
            ScaleX->SetValue(Scale[0]);
            ScaleY->SetValue(Scale[1]);
        }
    }
    for (const IPAttributeStruct *A = First->AttrList; A != nullptr; A = A->Pnext) {
        /* Only integers, reals and strings can be edited as text: the    */
        /* program's own references (the scene node) are never offered.   */
        if (A->Type != IP_ATTR_INT && A->Type != IP_ATTR_REAL && A->Type != IP_ATTR_STR)
            continue;
        // Passes over names that start with an underscore, names in the offered table and names
        // already listed. Names only accumulate here: loading another object does not take out
        // those of the one before.
        const char *AName = AttrGetAttribName(A->AttribNum);
        if (AName == nullptr || *AName == '_' || OfferedAttr(AName) != nullptr ||
            AttrNames->FindString(AName, true) != wxNOT_FOUND)
            continue;
        AttrNames->Append(wxString::FromUTF8(AName));
    }
}

// Backslashes become slashes and the scales follow with six decimals: "C:\img\a.png" with 2 and 1
// gives "C:/img/a.png, S 2.000000 1.000000". Nothing is recorded for Cancel here, so the caller
// has to run RecordAttrib first, as OnButton does.
void VrnDspPanelOpenGlObjClass::SetTexture(const char *Name, double X, double Y)
{
    std::string Value;
    if (Name != nullptr && *Name != 0) {
        std::string File(Name);
        for (char &c : File)
            if (c == '\\')
                c = '/';
        char Scales[128];
        std::snprintf(Scales, sizeof(Scales), ", S %f %f", X, Y);
        Value = File + Scales;
    }
    for (VrnDspDbObjectClass *n : Nodes)
        VrnDspSetKernelAttribute(n, Value.empty() ? nullptr : Value.c_str(), "ptexture", VRN_DSP_ATTR_TYPE_STRING);
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->RefreshAll();
}

// The first record for a node and name wins. If a texture is set twice, the second call finds the
// record and returns, so Cancel goes back to the state before the first change and not to the one
// in between.
void VrnDspPanelOpenGlObjClass::RecordAttrib(VrnDspDbObjectClass *Node, const char *Name)
{
    for (const AttribRecordStruct &R : Records)
        if (R.Node == Node && R.Name == Name)
            return;
    const IPAttributeStruct *Had = Node->Obj != nullptr ? AttrFindAttribute(Node->Obj->AttrList, Name) : nullptr;
    // A copy is kept because the node's own attribute is about to be replaced. The panel owns it
    // until ForgetObjects or the destructor frees it.
    Records.push_back({Node, Name, Had != nullptr ? AttrCopyOneAttribute(Had) : nullptr});
}

// VrnDspSetKernelAttribute takes its value as text, so numbers are printed first. A record without
// a copy means that the node had no such attribute, and a NULL value is passed for it. The records
// stay in the list afterwards.
void VrnDspPanelOpenGlObjClass::RestoreAttribs(VrnDspDbObjectClass *Node)
{
    for (const AttribRecordStruct &R : Records) {
        if (R.Node != Node)
            continue;
        if (R.Copy == nullptr) {
            VrnDspSetKernelAttribute(Node, nullptr, R.Name.c_str(), VRN_DSP_ATTR_TYPE_STRING);
            continue;
        }
        char Text[64];
        switch (R.Copy->Type) {
        case IP_ATTR_INT:
            std::snprintf(Text, sizeof(Text), "%d", R.Copy->U.I);
            VrnDspSetKernelAttribute(Node, Text, R.Name.c_str(), VRN_DSP_ATTR_TYPE_INT);
            break;
        case IP_ATTR_REAL:
            // Seventeen significant digits bring a double back exactly, which "%f" would not.
            std::snprintf(Text, sizeof(Text), "%.17g", R.Copy->U.R);
            VrnDspSetKernelAttribute(Node, Text, R.Name.c_str(), VRN_DSP_ATTR_TYPE_REAL);
            break;
        case IP_ATTR_STR:
            VrnDspSetKernelAttribute(Node, R.Copy->U.Str, R.Name.c_str(), VRN_DSP_ATTR_TYPE_STRING);
            break;
        default: break;
        }
    }
}

/* ---- Buttons and the attribute choice ----------------------------------- */

void VrnDspPanelOpenGlObjClass::OnButton(wxCommandEvent &Event)
{
    // Setting a name goes on into Apply, so a chosen file takes effect at once with the scales
    // shown. Leaving the chooser without a file returns before anything is changed or recorded.
    switch (Event.GetId()) {
    case ID_TEX_SET_NAME: {
        wxString Path =
            ChooseImageOrMovie(this, "Please choose a file name to load texture from", GlblTextureWildcard, true);
        if (Path.empty())
            return;
        TextureName->ChangeValue(Path);
    }
        [[fallthrough]];
    case ID_TEX_APPLY:
        /* Every listed object keeps its own texture for Cancel.           */
        for (VrnDspDbObjectClass *n : Nodes)
            RecordAttrib(n, "ptexture");
        // Comes after the recording, since the old texture is gone once the new one is set. The
        // UTF-8 buffer is a temporary that lives until the call returns. An empty name field
        // clears the texture.
        SetTexture(TextureName->GetValue().utf8_str(), ScaleX->GetRealValue(), ScaleY->GetRealValue());
        break;
    case ID_ATTR_NEW: NewAttribute(); break;
    case ID_ATTR_SECOND: OnAttribButton(ID_ATTR_SECOND); break;
    case ID_ATTR_APPLY: ApplyAttribute(); break;
    default: Event.Skip(); break;
    }
}

// Prepares the row for the chosen name and shows the value held by the first object. Without
// objects, as on the default-properties panel, nothing is enabled.
void VrnDspPanelOpenGlObjClass::OnAttribChoice(wxCommandEvent &)
{
    if (Nodes.empty())
        return;
    AttrValue->Enable();
    const wxString Name = AttrNames->GetStringSelection();
    const OfferedAttrStruct *A = OfferedAttr(Name);
    SecondAttrButton->SetLabel(A != nullptr ? A->Button : "Delete");
    SecondAttrButton->Enable();
    ApplyAttrButton->Enable();
    // An offered kind is selected and locked, "transp" for example to Float. Otherwise the choice
    // keeps its present selection, possibly none, which ApplyAttribute rejects.
    if (A != nullptr && A->Kind >= 0) {
        AttrKinds->SetSelection(A->Kind);
        AttrKinds->Disable();
    } else
        AttrKinds->Enable();
    const IPObjectStruct *First = Nodes.front()->Obj;
    const IPAttributeStruct *Attr = First != nullptr ? AttrFindAttribute(First->AttrList, Name.utf8_str()) : nullptr;
    if (Attr == nullptr) {
        AttrValue->ChangeValue("");
        return;
    }
    char Text[64];
    switch (Attr->Type) {
    case IP_ATTR_INT:
        std::snprintf(Text, sizeof(Text), "%d", Attr->U.I);
        AttrValue->ChangeValue(Text);
        break;
    case IP_ATTR_REAL:
        std::snprintf(Text, sizeof(Text), "%f", Attr->U.R);
        AttrValue->ChangeValue(Text);
        break;
    case IP_ATTR_STR: AttrValue->ChangeValue(wxString::FromUTF8(Attr->U.Str)); break;
    default: break;
    }
}

// Only prepares the choices; no object has the attribute until Apply is pressed. SetSelection
// raises no choice event, so OnAttribChoice does not run and the controls are enabled here by
// hand. A name already listed is selected instead of being added twice.
void VrnDspPanelOpenGlObjClass::NewAttribute()
{
    VrnDspWxDlgGetNameClass Dialog("Enter New Attribute Name", nullptr);
    if (Dialog.ShowModal() != wxID_OK || !Dialog.Name)
        return;
    AttrValue->Enable();
    if (Dialog.Name->empty()) {
        TarvexLogErrPrintf("Cannot use empty name for attribute.\n");
        return;
    }
    const wxString Name = wxString::FromUTF8(Dialog.Name->c_str());
    int At = AttrNames->FindString(Name, true);
    if (At == wxNOT_FOUND)
        At = AttrNames->Append(Name);
    AttrNames->SetSelection(At);
    SecondAttrButton->SetLabel("Delete");
    // The casts give the braced list one common element type, without which the loop would not
    // compile.
    for (wxWindow *W : {(wxWindow *)SecondAttrButton, (wxWindow *)ApplyAttrButton, (wxWindow *)AttrKinds})
        W->Enable();
}

// What the button does depends on the selected name. The colour and file choosers only fill the
// value field, red giving "255,0,0", and need Apply to reach the objects; "color" just logs the
// sixteen indexed colours.
void VrnDspPanelOpenGlObjClass::OnAttribButton(int)
{
    const wxString Name = AttrNames->GetStringSelection();
    if (Name == "rgb") {
        wxColourData Data;
        VrnDspWxDlgColorClass Chooser(this, &Data);
        if (VrnDspChooserRunner().Run(Chooser) != wxID_OK)
            return;
        const wxColour C = Chooser.GetColourData().GetColour();
        AttrValue->ChangeValue(wxString::Format("%d,%d,%d", C.Red(), C.Green(), C.Blue()));
    } else if (Name == "color") {
        for (int i = 0; i < 16; i++) {
            int R, G, B;
            AttrGetIndexColor(i, &R, &G, &B);
            TarvexLogInfoPrintf("Color %d: %d, %d, %d\n", i, R, G, B);
        }
    } else if (Name == "ptexture" || Name == "pmovie") {
        const bool Texture = Name == "ptexture";
        wxString Path = ChooseImageOrMovie(this,
                                           Texture ? "Please choose a file name to load texture from"
                                                   : "Please choose a file name to load movie from",
                                           Texture ? GlblTextureWildcard : GlblMovieWildcard, false);
        if (!Path.empty())
            AttrValue->ChangeValue(Path);
    } else if (!Name.empty()) {
        // Takes effect at once on every listed object, without waiting for Apply. "transp" keeps
        // its entry in the choice and only has its value cleared.
        for (VrnDspDbObjectClass *n : Nodes)
            VrnDspSetKernelAttribute(n, nullptr, Name.utf8_str(), VRN_DSP_ATTR_TYPE_STRING);
        if (Name == "transp")
            AttrValue->ChangeValue("");
        else
            AttrNames->Delete(AttrNames->GetSelection());
    }
}

// Writes the same text to every listed object, once kind, objects and name have been checked. The
// selected position is translated through AttrKindCodes, so Integer, Float and String become 1, 2
// and 5. RecordAttrib is not called here, so Cancel has no record of what this step replaces.
void VrnDspPanelOpenGlObjClass::ApplyAttribute()
{
    const wxString Name = AttrNames->GetStringSelection();
    const int Kind = AttrKinds->GetSelection();
    if (Kind == wxNOT_FOUND) {
        TarvexLogErrPrintf("Must selected attribute type. Operation aborted.\n");
        return;
    }
    if (Nodes.empty())
        return;
    if (Name.empty()) {
        TarvexLogErrPrintf("Cannot use empty name for attribute.\n");
        return;
    }
    for (VrnDspDbObjectClass *n : Nodes)
        VrnDspSetKernelAttribute(n, AttrValue->GetValue().utf8_str(), Name.utf8_str(), AttrKindCodes[Kind]);
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->RefreshAll();
}
