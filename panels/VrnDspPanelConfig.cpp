/*
 * Builds the general configuration panel and edits a private copy of the settings record. Tables
 * tie control ids to record members, so one handler serves all the check boxes and another the
 * numbers; each handler changes the copy and Push sends it whole to the panels host. SetProps goes
 * the other way, from a record to the controls, with Ready lowered so that loading is not taken
 * for editing. The number format and the font size bypass the record: one goes straight to the
 * kernel, the other to the global configuration.
 */
#include "VrnDspPanelConfig.h"

#include <cstring>

#include <wx/display.h>
#include <wx/stattext.h>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "vorn/ip_files.h"

namespace {

// The ids double as array positions: Boxes and Reals are indexed by id minus 13001, so 13059 uses
// the last of their 59 slots. A new id past that needs larger arrays. Ids written as plain numbers
// below belong to the same range.
enum {
    ID_CFG_FIRST = 13001,
    ID_CFG_GEOM_FIRST = 13005,
    ID_CFG_GEOM_ALL = 13019,
    ID_CFG_KIND_FIRST = 13020,
    ID_CFG_KIND_ALL = 13026,
    ID_CFG_HIGH1 = 13027,
    ID_CFG_SHAPE = 13035,
    ID_CFG_FORMAT = 13043,
    ID_CFG_COLLAPSE = 13045,
    ID_CFG_INTERP_LABEL = 13054,
    ID_CFG_INTERP = 13055,
    ID_CFG_DISPLAY = 13058,
    ID_CFG_FONT = 13059
};
const double GlblInfinity = 2.3197171528332553e25;
// The union of the Bit values in GlblGeomBoxes, and it must change with that table. "Select All"
// sets, clears and tests just these bits, so geometry bits without a box, such as 0x2, keep their
// state.
const uint32_t GlblGeomShown = 0x3DDDD;

struct MaskBoxStruct {
    int Id;
    const char *Label;
    uint32_t Bit;
};
/* In grid order (5 x 3 and 2 x 3). */
const MaskBoxStruct GlblGeomBoxes[] = {
    {13005, "Point", 0x4},     {13006, "Vector", 0x8},     {13007, "CtlPt", 0x400},      {13008, "Plane", 0x10},
    {13009, "Poly", 0x1},      {13010, "Curve", 0x40},     {13011, "Surface", 0x80},     {13012, "TrimSrf", 0x800},
    {13013, "TriSrf", 0x4000}, {13014, "Trivar", 0x1000},  {13015, "Multivar", 0x10000}, {13016, "String", 0x100},
    {13017, "Model", 0x8000},  {13018, "VModel", 0x20000},
};
// The order is that of the grid, which is why 13025 stands before 13024. The handlers search by
// Id, so rows can be moved without touching them.
const MaskBoxStruct GlblKindBoxes[] = {
    {13020, "Geom", 0x2},  {13021, "Camera", 0x8},       {13022, "Light", 0x10},
    {13023, "Axes", 0x20}, {13025, "TransCtrlr", 0x400}, {13024, "Grid", 0x80},
};

/* A flag box and the record byte it edits. */
struct FlagBoxStruct {
    // Flag is a pointer to member: Rec.*F.Flag picks the byte in whichever record is at hand,
    // which lets loading and editing share one table.
    int Id;
    unsigned char VrnDspConfigPropsStruct::*Flag;
};
const FlagBoxStruct GlblFlagBoxes[] = {
    {13001, &VrnDspConfigPropsStruct::AutoHglt},          {13002, &VrnDspConfigPropsStruct::HgltSelection},
    {13003, &VrnDspConfigPropsStruct::SlctHidden},        {13004, &VrnDspConfigPropsStruct::ShowSlctInTree},
    {13033, &VrnDspConfigPropsStruct::DpndAutoUpdate},    {13034, &VrnDspConfigPropsStruct::MoveOnDrag},
    {13039, &VrnDspConfigPropsStruct::CtrlrAxisParallel}, {13040, &VrnDspConfigPropsStruct::CtrlrHideOnStart},
    {13041, &VrnDspConfigPropsStruct::CtrlrImmediateUpd}, {13050, &VrnDspConfigPropsStruct::GenScriptCode},
    {13051, &VrnDspConfigPropsStruct::AddObjHidden},      {13052, &VrnDspConfigPropsStruct::DelObjFromScript},
    {13053, &VrnDspConfigPropsStruct::AutoSaveScript},    {13056, &VrnDspConfigPropsStruct::FSOpenPanels},
    {13057, &VrnDspConfigPropsStruct::FSUpdateWin},
};

/* A real field and the record double it edits. */
struct RealFieldStruct {
    int Id;
    double VrnDspConfigPropsStruct::*Value;
};
// The collapse count is left out because its record member is an integer, so SetProps and OnNumber
// treat it separately.
const RealFieldStruct GlblRealFields[] = {
    {13042, &VrnDspConfigPropsStruct::SlctDistance}, {13047, &VrnDspConfigPropsStruct::TolSubdiv},
    {13048, &VrnDspConfigPropsStruct::TolNumeric},   {13049, &VrnDspConfigPropsStruct::TolStepSize},
    {13036, &VrnDspConfigPropsStruct::CtrlrMinSize}, {13038, &VrnDspConfigPropsStruct::CtrlrTransp},
    {13037, &VrnDspConfigPropsStruct::CtrlrRelTess}, {13044, &VrnDspConfigPropsStruct::CamTransSteps},
};

const char *const GlblSwatchNames[6] = {"High1", "High2", "High3", "Slct1", "Slct2", "Slct3"};

// Index order matches GlblSwatchNames and the swatch ids, so 13027 + i is the button of entry i.
// The pointer leads into R itself, and writing through it edits that record. Valid indices are 0
// to 5.
VrnDspRGBAStruct *SwatchEntry(VrnDspConfigPropsStruct &R, int i)
{
    VrnDspRGBAStruct *E[6] = {&R.High1, &R.High2, &R.High3, &R.Slct1, &R.Slct2, &R.Slct3};
    return E[i];
}

} /* namespace */

// Walks the text once from left to right: flags, width, precision, an optional "l", the conversion
// letter, then the end. "%-16.14lg" passes. "%123f" fails on its three-digit width, "%.f" on its
// empty precision and "%5.2f mm" on the text after the letter.
bool VrnDspIsFloatFormat(const char *F)
{
    /* At most two digits of width and of precision, as the kernel takes.  */
    auto Digits = [](const char *&p, int Least) {
        // Takes p by reference and moves it past the whole run of digits before judging the
        // length, so a run that is too long is refused and not split.
        int n = 0;
        for (; *p >= '0' && *p <= '9'; p++)
            n++;
        return n >= Least && n <= 2;
    };
    if (F == nullptr || *F != '%')
        return false;
    const char *p = F + 1;
    // The test for the end is needed because strchr also finds the terminating zero, and the loop
    // would then step past the string. A leading 0 is consumed here as a flag, so "%010f" has the
    // width 10.
    while (*p != 0 && std::strchr("-+ #0", *p) != nullptr)
        p++;
    if (!Digits(p, 0))
        return false;
    // The increment skips the dot before the digits are counted. With no dot the second test is
    // not reached and the precision is simply absent.
    if (*p == '.' && !Digits(++p, 1))
        return false;
    if (*p == 'l')
        p++;
    return *p != 0 && std::strchr("eEfgG", *p) != nullptr && p[1] == 0;
}

wxCheckBox *VrnDspPanelConfigClass::NewBox(wxWindow *Parent, int Id, const char *Label)
{
    // Recording the box by its id is what lets SetProps and OnCheckBox find it later; a check box
    // created directly would leave a null slot. The parent must be the static box of its group.
    Boxes[Id - ID_CFG_FIRST] = new wxCheckBox(Parent, Id, Label);
    return Boxes[Id - ID_CFG_FIRST];
}

VrnDspWxRealSpinCtrlClass *VrnDspPanelConfigClass::NewField(wxWindow *Parent, int Id, double Min, double Max,
                                                            double Small, double Large)
{
    // Like NewBox, but for real fields; both use the same offset in separate arrays.
    Reals[Id - ID_CFG_FIRST] = NewReal(Parent, Id, 8, Min, Max, Small, Large);
    return Reals[Id - ID_CFG_FIRST];
}

VrnDspPanelConfigClass::VrnDspPanelConfigClass(wxWindow *Parent)
    : VrnDspSettingsPanelClass(Parent, 13000, VRN_DSP_PANEL_CONFIG, "Configuration Panel",
                               "A panel to control general configurations")
{
    // Gives the record defined contents until SetProps brings in the host's settings.
    VrnDspConfigPropsInit(&Rec);
    auto Label = [](wxWindow *P, int Id, const char *Text) { return new wxStaticText(P, Id, Text); };
    auto Labelled = [&](wxWindow *P, int Id, const char *Text, wxWindow *Control) {
        auto *Row = new wxBoxSizer(wxHORIZONTAL);
        Row->Add(Label(P, Id, Text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        Row->Add(Control, 0, wxALIGN_CENTER_VERTICAL);
        return Row;
    };
    auto SwatchRow = [&](wxWindow *P, int First) {
        auto *Row = new wxBoxSizer(wxHORIZONTAL);
        for (int i = First; i < First + 3; i++) {
            // First is 0 for the highlight row and 3 for the selection row, so together the two
            // calls fill all six Swatches with ids 13027 to 13032.
            Swatches[i] = NewSwatch(P, ID_CFG_HIGH1 + i, 7, 8 + 3);
            Swatches[i]->SetName(GlblSwatchNames[i]);
            Row->Add(Swatches[i], 0, wxRIGHT, 3);
        }
        return Row;
    };
    // Creates one box for each table row plus the "Select All" box under AllId. N must equal the
    // table's length; OnCheckBox repeats the same 14 and 6.
    auto MaskGroup = [&](wxWindow *P, const char *Title, const MaskBoxStruct *Rows, int N, int AllId) {
        auto *Group = new VrnDspColoredStaticBoxSizer(wxVERTICAL, P, Title);
        auto *Grid = new wxFlexGridSizer(3, 2, 4);
        for (int i = 0; i < N; i++)
            Grid->Add(NewBox(Group->GetStaticBox(), Rows[i].Id, Rows[i].Label));
        Group->Add(Grid);
        wxCheckBox *All = NewBox(Group->GetStaticBox(), AllId, "Select All");
        All->SetForegroundColour(wxColour(0, 160, 0));
        Group->Add(All, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
        return Group;
    };

    auto *High = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Object Automatic Highlight");
    High->Add(NewBox(High->GetStaticBox(), 13001, "Auto highlight"));
    High->Add(SwatchRow(High->GetStaticBox(), 0));
    Column->Add(High, 0, wxEXPAND);

    auto *Select = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Object Selection");
    wxWindow *SB = Select->GetStaticBox();
    Select->Add(SwatchRow(SB, 3));
    Select->Add(MaskGroup(SB, "Vorn Geometry Type", GlblGeomBoxes, 14, ID_CFG_GEOM_ALL), 0, wxEXPAND);
    Select->Add(MaskGroup(SB, "Tarvex Object Type", GlblKindBoxes, 6, ID_CFG_KIND_ALL), 0, wxEXPAND);
    Select->Add(Labelled(SB, 13042, "Selection distance:", NewField(SB, 13042, 1e-5, GlblInfinity, 0.01, 0.05)));
    Select->Add(NewBox(SB, 13002, "Highlight Selection"));
    Select->Add(NewBox(SB, 13003, "Selection On Hidden Objects"));
    Select->Add(NewBox(SB, 13004, "Show Selection On Hierarachy"));
    Column->Add(Select, 0, wxEXPAND);

    auto *Tol = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Tolerances Control");
    wxWindow *TB = Tol->GetStaticBox();
    auto *TolGrid = new wxFlexGridSizer(3, 2, 4);
    TolGrid->Add(Label(TB, 13047, "Subdiv:"));
    TolGrid->Add(Label(TB, 13048, "Numeric:"));
    TolGrid->Add(Label(TB, 13049, "Step Size:"));
    TolGrid->Add(NewField(TB, 13047, 1e-5, GlblInfinity, 0.01, 0.05));
    TolGrid->Add(NewField(TB, 13048, 1e-14, GlblInfinity, 0.001, 0.005));
    TolGrid->Add(NewField(TB, 13049, 1e-5, GlblInfinity, 0.01, 0.05));
    Tol->Add(TolGrid);
    Column->Add(Tol, 0, wxEXPAND);

    auto *Tree = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Object Hierarchy");
    Tree->Add(NewBox(Tree->GetStaticBox(), 13034, "Move on drag"));
    Tree->Add(Labelled(Tree->GetStaticBox(), ID_CFG_COLLAPSE,
                       "Collapse on load:", NewField(Tree->GetStaticBox(), ID_CFG_COLLAPSE, 1, 1000, 1, 1)));
    Column->Add(Tree, 0, wxEXPAND);

    auto *Dpnd = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Object Dependency");
    Dpnd->Add(NewBox(Dpnd->GetStaticBox(), 13033, "Auto update"));
    Column->Add(Dpnd, 0, wxEXPAND);

    auto *Ctrlr = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Transform Controller");
    wxWindow *CB = Ctrlr->GetStaticBox();
    const wxString Shapes[2] = {"Cube", "Sphere"};
    Shape = new wxChoice(CB, ID_CFG_SHAPE, wxDefaultPosition, wxSize(13 * CharWidth, LineHeight + 5), 2, Shapes);
    Ctrlr->Add(Labelled(CB, ID_CFG_SHAPE, "Controller Shape:", Shape));
    auto *CtrlrGrid = new wxFlexGridSizer(2, 2, 4);
    // The ids are out of numeric order on purpose of layout: labels and ranges are matched by
    // position, so the three arrays must be reordered together.
    const int CtrlrIds[3] = {13036, 13038, 13037};
    const char *CtrlrLabels[3] = {"Minimal Size:", "Transparency level:", "Relative Tesselation:"};
    const double CtrlrRange[3][2] = {{1e-5, GlblInfinity}, {0, 1}, {0.01, 100}};
    for (int i = 0; i < 3; i++) {
        CtrlrGrid->Add(Label(CB, CtrlrIds[i], CtrlrLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        CtrlrGrid->Add(NewField(CB, CtrlrIds[i], CtrlrRange[i][0], CtrlrRange[i][1], 0.01, 0.05));
    }
    Ctrlr->Add(CtrlrGrid);
    auto *CtrlrFlags = new wxBoxSizer(wxHORIZONTAL);
    CtrlrFlags->Add(NewBox(CB, 13039, "Axis Parallel"));
    CtrlrFlags->Add(NewBox(CB, 13040, "Hide On Start"), 0, wxLEFT, 5);
    Ctrlr->Add(CtrlrFlags);
    Ctrlr->Add(NewBox(CB, 13041, "Immediate Update"));
    Column->Add(Ctrlr, 0, wxEXPAND);

    auto *Full = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Full Screen Mode");
    wxWindow *FB = Full->GetStaticBox();
    auto *FullFlags = new wxBoxSizer(wxHORIZONTAL);
    FullFlags->Add(NewBox(FB, 13056, "Open Panels"));
    FullFlags->Add(NewBox(FB, 13057, "Update Win"), 0, wxLEFT, 5);
    Full->Add(FullFlags);
    // At least 1, so that the spin control has a valid range even if no display is reported. The
    // index shown counts from 1.
    int Displays = std::max(1, static_cast<int>(wxDisplay::GetCount()));
    DisplayIndex =
        VrnDspNewSpinCtrl(FB, ID_CFG_DISPLAY, wxSize(6 * CharWidth + 40, -1), wxSP_ARROW_KEYS, 1, Displays, 1);
    Full->Add(Labelled(FB, ID_CFG_DISPLAY, "Display Screen Index:", DisplayIndex));
    Column->Add(Full, 0, wxEXPAND);

    auto *Cam = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Camera Options");
    Cam->Add(Labelled(Cam->GetStaticBox(), 13044,
                      "Transition Steps:", NewField(Cam->GetStaticBox(), 13044, 0, GlblInfinity, 1, 1)));
    Column->Add(Cam, 0, wxEXPAND);

    /* The kernel's current format: set one, keep what it replaced, put it */
    /* back.                                                                */
    const char *Current = IPSetFloatFormat("%10f");
    LastFormat = std::string(Current != nullptr ? Current : "").substr(0, 255);
    IPSetFloatFormat(LastFormat.c_str());
    auto *Print = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Object Printing Format");
    Format = new wxTextCtrl(Print->GetStaticBox(), ID_CFG_FORMAT, wxString(LastFormat.c_str(), *wxConvCurrent),
                            wxDefaultPosition, wxSize(13 * CharWidth, -1), wxTE_PROCESS_ENTER);
    Print->Add(Labelled(Print->GetStaticBox(), ID_CFG_FORMAT, "Format:", Format));
    Column->Add(Print, 0, wxEXPAND);

    auto *Script = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Interpreter");
    wxWindow *IB = Script->GetStaticBox();
    Script->Add(NewBox(IB, 13050, "Generate script code"));
    Script->Add(NewBox(IB, 13051, "Add new objects in an hidden state"));
    Script->Add(NewBox(IB, 13052, "Delete objects from script"));
    Script->Add(NewBox(IB, 13053, "Automatically save script"));
    wxArrayString Interps;
    Interps.Add("Vorn");
    if (VrnDspGlblPanelsHost != nullptr)
        for (const auto &I : VrnDspGlblPanelsHost->InterpreterNames())
            if (Interps.size() < 10)
                Interps.Add(wxString::FromUTF8(I.second));
    Interp = new wxChoice(IB, ID_CFG_INTERP, wxDefaultPosition, wxSize(13 * CharWidth, LineHeight + 5), Interps);
    Script->Add(Labelled(IB, ID_CFG_INTERP_LABEL, "Interp Type:", Interp));
    Column->Add(Script, 0, wxEXPAND);

    auto *Text = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Text Window");
    // A missing configuration or a size of zero or less falls back to 10 points.
    int Font = VrnDspGlblConfig != nullptr ? VrnDspGlblConfig->Settings.Gui.GUIFontPointSize : 0;
    FontSize = VrnDspNewSpinCtrl(Text->GetStaticBox(), ID_CFG_FONT, wxSize(6 * CharWidth + 40, -1), wxSP_ARROW_KEYS, 1,
                                 100, Font > 0 ? Font : 10);
    Text->Add(Labelled(Text->GetStaticBox(), ID_CFG_FONT, "Font Size:", FontSize));
    Column->Add(Text, 0, wxEXPAND);

    Bind(wxEVT_BUTTON, &VrnDspPanelConfigClass::OnColour, this, ID_CFG_HIGH1, ID_CFG_HIGH1 + 5);
    Bind(wxEVT_CHECKBOX, &VrnDspPanelConfigClass::OnCheckBox, this, ID_CFG_FIRST, ID_CFG_FONT);
    // The two ranges leave out 13043, the format field, whose text is no number and has its own
    // handlers. The check boxes 13039 to 13041 lie inside the first range but send no text events.
    Bind(wxEVT_TEXT, &VrnDspPanelConfigClass::OnNumber, this, 13036, 13042);
    Bind(wxEVT_TEXT, &VrnDspPanelConfigClass::OnNumber, this, 13044, 13049);
    // The display and font spin controls lie outside the text ranges. Their events are repacked as
    // text events with the same id, so OnNumber can treat them like the other numbers.
    Bind(wxEVT_SPINCTRL, [this](wxSpinEvent &E) {
        wxCommandEvent T(wxEVT_TEXT, E.GetId());
        OnNumber(T);
    });
    Format->Bind(wxEVT_TEXT, &VrnDspPanelConfigClass::OnFormat, this);
    // Enter runs the same check as leaving the field; the focus event is a mere placeholder to
    // satisfy the signature.
    Format->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) {
        wxFocusEvent F;
        OnFormatDone(F);
    });
    Format->Bind(wxEVT_KILL_FOCUS, &VrnDspPanelConfigClass::OnFormatDone, this);
    Bind(wxEVT_CHOICE, &VrnDspPanelConfigClass::OnChoice, this, ID_CFG_SHAPE);
    Bind(wxEVT_CHOICE, &VrnDspPanelConfigClass::OnChoice, this, ID_CFG_INTERP);
    Bind(wxEVT_LEFT_DOWN, &VrnDspPanelConfigClass::OnMouse, this);
    FinishPanel("Ok", true);
    Ready = true;
}

void VrnDspPanelConfigClass::SetProps(const VrnDspConfigPropsStruct &R)
{
    // Also refuses a call made while another load is under way, since Ready is down then.
    if (!Ready)
        return;
    Ready = false;
    Rec = R;
    for (const FlagBoxStruct &F : GlblFlagBoxes)
        Boxes[F.Id - ID_CFG_FIRST]->SetValue(Rec.*F.Flag != 0);
    for (const MaskBoxStruct &M : GlblGeomBoxes)
        Boxes[M.Id - ID_CFG_FIRST]->SetValue((Rec.SlctGeomTypes & M.Bit) != 0);
    for (const MaskBoxStruct &M : GlblKindBoxes)
        Boxes[M.Id - ID_CFG_FIRST]->SetValue((Rec.SlctObjKinds & M.Bit) != 0);
    // "Select All" is derived from the mask and not stored: it is ticked just when every shown bit
    // is set, whatever the other bits are.
    Boxes[ID_CFG_GEOM_ALL - ID_CFG_FIRST]->SetValue((Rec.SlctGeomTypes & GlblGeomShown) == GlblGeomShown);
    Boxes[ID_CFG_KIND_ALL - ID_CFG_FIRST]->SetValue((Rec.SlctObjKinds & VRN_DSP_PICK_NODE_KINDS_MASK) ==
                                                    VRN_DSP_PICK_NODE_KINDS_MASK);
    for (int i = 0; i < 6; i++)
        Swatches[i]->SetColorBitmap(*SwatchEntry(Rec, i), SwatchEntry(Rec, i)->Set != 0, GlblSwatchNames[i]);
    for (const RealFieldStruct &F : GlblRealFields)
        Reals[F.Id - ID_CFG_FIRST]->SetValue(Rec.*F.Value);
    Reals[ID_CFG_COLLAPSE - ID_CFG_FIRST]->SetValue(Rec.CollapseChildren);
    // A shape outside the two choices leaves the control as it was, while Rec keeps the value it
    // was given.
    if (Rec.CtrlrShape == 0 || Rec.CtrlrShape == 1)
        Shape->SetSelection(Rec.CtrlrShape);
    // The stored number is turned into a name and looked up in the list. A number the host does
    // not know keeps "None"; if the list has no such entry, as with names cut off by the limit of
    // ten, the choice is left blank.
    wxString Name = "None";
    if (Rec.InterpType == 1)
        Name = "Vorn";
    else if (VrnDspGlblPanelsHost != nullptr)
        for (const auto &I : VrnDspGlblPanelsHost->InterpreterNames())
            if (I.first == Rec.InterpType)
                Name = wxString::FromUTF8(I.second);
    if (!Interp->SetStringSelection(Name))
        Interp->SetSelection(wxNOT_FOUND);
    // Remembered for OnChoice, which compares a new pick with the interpreter loaded here and not
    // with the pick before it.
    LoadedInterp = Rec.InterpType;
    DisplayIndex->SetValue(Rec.FSDisplayIndex);
    Ready = true;
}

// Hands over the whole record, not just the changed member, so Rec has to be up to date in full
// before this is called. Without a host the edit stays in the panel.
void VrnDspPanelConfigClass::Push()
{
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->ConfigProps(&Rec);
}

void VrnDspPanelConfigClass::OnCheckBox(wxCommandEvent &Event)
{
    int Id = Event.GetId();
    bool On = Boxes[Id - ID_CFG_FIRST] != nullptr && Boxes[Id - ID_CFG_FIRST]->GetValue();
    // Clearing uses the complement, so bits other than those passed survive. Unticking "Point" in
    // a full mask turns 0x3DDDD into 0x3DDD9.
    auto SetBit = [On](uint32_t &Mask, uint32_t Bits) { Mask = On ? Mask | Bits : Mask & ~Bits; };
    auto AllChecked = [this](const MaskBoxStruct *Rows, int N) {
        for (int i = 0; i < N; i++)
            if (!Boxes[Rows[i].Id - ID_CFG_FIRST]->GetValue())
                return false;
        return true;
    };
    for (const FlagBoxStruct &F : GlblFlagBoxes)
        if (F.Id == Id)
            Rec.*F.Flag = On ? 1 : 0;
    for (const MaskBoxStruct &M : GlblGeomBoxes)
        if (M.Id == Id) {
            // The clicked box already shows its new state when the event arrives, so it counts in
            // this test: unticking one box clears "Select All", and ticking the last one sets it.
            Boxes[ID_CFG_GEOM_ALL - ID_CFG_FIRST]->SetValue(AllChecked(GlblGeomBoxes, 14));
            SetBit(Rec.SlctGeomTypes, M.Bit);
        }
    for (const MaskBoxStruct &M : GlblKindBoxes)
        if (M.Id == Id) {
            Boxes[ID_CFG_KIND_ALL - ID_CFG_FIRST]->SetValue(AllChecked(GlblKindBoxes, 6));
            SetBit(Rec.SlctObjKinds, M.Bit);
        }
    if (Id == ID_CFG_GEOM_ALL) {
        SetBit(Rec.SlctGeomTypes, GlblGeomShown);
        // Setting a check box from code raises no event, so this loop does not re-enter the
        // handler and the record is pushed once.
        for (const MaskBoxStruct &M : GlblGeomBoxes)
            Boxes[M.Id - ID_CFG_FIRST]->SetValue(On);
    } else if (Id == ID_CFG_KIND_ALL) {
        SetBit(Rec.SlctObjKinds, VRN_DSP_PICK_NODE_KINDS_MASK);
        for (const MaskBoxStruct &M : GlblKindBoxes)
            Boxes[M.Id - ID_CFG_FIRST]->SetValue(On);
    }
    Push();
}

void VrnDspPanelConfigClass::OnNumber(wxCommandEvent &Event)
{
    Event.Skip();
    // Text events also come from SetProps filling the fields and from controls still being built.
    // Acting on them would push a record nobody edited, or read a field not yet created.
    if (!Ready)
        return;
    int Id = Event.GetId();
    for (const RealFieldStruct &F : GlblRealFields)
        if (F.Id == Id)
            Rec.*F.Value = Reals[Id - ID_CFG_FIRST]->GetRealValue();
    // The member is an integer, so the fraction is dropped: 3.7 is stored as 3.
    if (Id == ID_CFG_COLLAPSE)
        Rec.CollapseChildren = static_cast<int32_t>(Reals[Id - ID_CFG_FIRST]->GetRealValue());
    else if (Id == ID_CFG_DISPLAY)
        Rec.FSDisplayIndex = DisplayIndex->GetValue();
    else if (Id == ID_CFG_FONT && VrnDspGlblConfig != nullptr)
        VrnDspGlblConfig->Settings.Gui.GUIFontPointSize = FontSize->GetValue();
    Push();
}

void VrnDspPanelConfigClass::OnColour(wxCommandEvent &Event)
{
    int i = Event.GetId() - ID_CFG_HIGH1;
    VrnDspRGBAStruct *Entry = SwatchEntry(Rec, i);
    unsigned char Chosen[4];
    // A dismissed dialog leaves the entry, the swatch and the host untouched.
    if (!ChooseColour(*Entry, Chosen))
        return;
    Entry->R = Chosen[0];
    Entry->G = Chosen[1];
    Entry->B = Chosen[2];
    // The swatch is redrawn from the entry just written, with the Set mark unchanged by the new
    // colour.
    Swatches[i]->SetColorBitmap(*Entry, Entry->Set != 0, GlblSwatchNames[i]);
    Push();
}

void VrnDspPanelConfigClass::OnChoice(wxCommandEvent &Event)
{
    if (Event.GetId() == ID_CFG_SHAPE) {
        if (Shape->GetSelection() != wxNOT_FOUND)
            Rec.CtrlrShape = Shape->GetSelection();
    } else {
        wxString Name = Interp->GetStringSelection();
        // -1 stands for a name that is neither "Vorn" nor known to the host. Matching goes by
        // name, so of two interpreters with equal names the first is taken.
        int Id = -1;
        if (Name == "Vorn")
            Id = 1;
        else if (VrnDspGlblPanelsHost != nullptr)
            for (const auto &I : VrnDspGlblPanelsHost->InterpreterNames())
                if (Name == wxString::FromUTF8(I.second)) {
                    Id = I.first;
                    break;
                }
        Rec.InterpType = Id;
        // The second argument tells whether the pick differs from the loaded interpreter. After
        // loading 1, picking 2 passes true and going back to 1 passes false, until SetProps loads
        // again.
        if (VrnDspGlblPanelsHost != nullptr)
            VrnDspGlblPanelsHost->SetInputInterpType(Id, Id != LoadedInterp);
    }
    Push();
}

void VrnDspPanelConfigClass::OnFormat(wxCommandEvent &Event)
{
    Event.Skip();
    const wxString Text = Format->GetValue();
    const wxScopedCharBuffer Narrow = Text.mb_str(*wxConvCurrent);
    // Text that cannot be converted to the current encoding counts as invalid.
    bool Valid = Narrow.data() != nullptr && VrnDspIsFloatFormat(Narrow.data());
    Format->SetForegroundColour(Valid ? wxNullColour : *wxRED);
    Format->Refresh();
    // Invalid text is normal while typing: "%10" shows red until the "f" follows. The kernel
    // meanwhile keeps the last accepted format, and LastFormat stays equal to it.
    if (!Valid)
        return;
    IPSetFloatFormat(Narrow.data());
    LastFormat = Narrow.data();
}

void VrnDspPanelConfigClass::OnFormatDone(wxFocusEvent &Event)
{
    Event.Skip();
    const wxString Text = Format->GetValue();
    const wxScopedCharBuffer Narrow = Text.mb_str(*wxConvCurrent);
    // OnFormat stores each accepted text in LastFormat, so equality means the field was accepted
    // or never changed. Just a refused text left standing is reported, not every keystroke on the
    // way.
    if (Narrow.data() != nullptr && LastFormat == Narrow.data())
        return;
    // The doubled percent signs print as single ones, and the typed text goes in as an argument,
    // so its own percent signs are not interpreted.
    TarvexLogErrPrintf("Number format \"%s\" refused: one floating conversion such as \"%%-16.14lg\" is expected; "
                       "the format stays \"%s\".\n",
                       Narrow.data() != nullptr ? Narrow.data() : "", LastFormat.c_str());
}

void VrnDspPanelConfigClass::OnMouse(wxMouseEvent &Event)
{
    // Mouse events do not travel up from child controls, so this answers clicks on the panel's own
    // surface. Moving the focus can end an edit in the format field, which then runs OnFormatDone.
    SetFocus();
    Event.Skip();
}

VrnDspPanelClass *VrnDspConfigPanelFactory(wxWindow *Parent, int, VrnDspDbObjectClass *)
{
    // The record to show comes from the host, so without one there is no panel. Id and object are
    // ignored: the settings are global and the panel always uses the id 13000.
    if (VrnDspGlblPanelsHost == nullptr)
        return nullptr;
    auto *Panel = new VrnDspPanelConfigClass(Parent);
    Panel->SetProps(*VrnDspGlblPanelsHost->ConfigProps());
    return Panel;
}
