/* The linear animation of one display property. */
#include "VrnDspWxDlgAnimCreate.h"

#include <string>
#include <vector>

#include <wx/stattext.h>

#include "VrnDspAnimEventHandler.h"
#include "VrnDspAnimGraph.h"
#include "VrnDspAnimMngr.h"
#include "VrnDspAnimationHost.h"
#include "VrnDspChooserRunner.h"
#include "VrnDspDbObject.h"
#include "VrnDspOglProps.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxDlgToolkit.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "VrnDspWxUtils.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

// Turns a start and an end value, each with its time, into a straight two-point curve on one
// animatable property. The constructor reads the times from any curve the property has, and
// BuildValues lays out the inputs that suit the property's type. The OK and Remove handlers call
// CreateAnimation and RemoveAnimation and close the dialog only when these return true. Both
// finish in Finish, which brings the tooltip, the panels and an open manager up to date. Scalars
// and vectors travel through the Values fields, colours through StartColour and EndColour, which
// the swatches only display.
enum { ID_ANIM_START_COLOUR = 0, ID_ANIM_END_COLOUR = 1, ID_ANIM_REMOVE = 3 };

/* The kernel curve of the property, when it is a B-spline of exactly two */
/* control points (the line this dialog makes).                             */
const CagdCrvStruct *TwoPointLine(const VrnDspAnimatableObjectClass *P)
{
    // Only the first curve of the object is looked at. Any other shape, such as a curve of three
    // control points, gives null, and BuildValues then starts its fields at 0 and its colours at
    // white.
    const CagdCrvStruct *C = P->AnimCrv != nullptr ? P->AnimCrv->U.Crvs : nullptr;
    return C != nullptr && C->GType == CAGD_CBSPLINE_TYPE && C->Length == 2 ? C : nullptr;
}

/* The number of coordinates of the line for the property's type; 0 for a  */
/* type that is not animated this way.                                      */
int LineCoords(int Type)
{
    // A colour counts three coordinates, so its alpha is not part of the line. CreateAnimation
    // makes a one-dimensional curve for 1 and a three-dimensional one for 3, and refuses on 0.
    switch (Type) {
    case VRN_DSP_ANIM_BOOL:
    case VRN_DSP_ANIM_ENUM:
    case VRN_DSP_ANIM_INT:
    case VRN_DSP_ANIM_REAL: return 1;
    case VRN_DSP_ANIM_RGBA:
    case VRN_DSP_ANIM_VEC: return 3;
    default: return 0;
    }
}

unsigned char ColourByte(double c)
{
    // Values outside 0 to 1 are clamped before the cast, so the result fits a byte. Inside the
    // range the fraction is cut off: 0.5 * 255 = 127.5 gives 127.
    return static_cast<unsigned char>(c <= 0 ? 0 : c >= 1 ? 255 : static_cast<int>(c * 255));
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(VrnDspWxDlgAnimCreateClass, VrnDspWxDlgClass)
    EVT_BUTTON(ID_ANIM_START_COLOUR, VrnDspWxDlgAnimCreateClass::OnColor)
    EVT_BUTTON(ID_ANIM_END_COLOUR, VrnDspWxDlgAnimCreateClass::OnColor)
    EVT_BUTTON(ID_ANIM_REMOVE, VrnDspWxDlgAnimCreateClass::OnRemove)
    EVT_BUTTON(wxID_OK, VrnDspWxDlgAnimCreateClass::OnOk)
    EVT_BUTTON(wxID_CANCEL, VrnDspWxDlgAnimCreateClass::OnCancel)
wxEND_EVENT_TABLE()
    // clang-format on

    VrnDspWxDlgAnimCreateClass::VrnDspWxDlgAnimCreateClass(VrnDspAnimatableObjectClass *P, wxWindow *C)
    : VrnDspWxDlgClass(VrnDspDlgMainWindow(), wxString("Set Property Animation: ") + P->Name, wxDefaultPosition,
                       wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "animationDlg"),
      Prop(P), Control(C)
{
    // The widgets are created as children of this dialog, which destroys them with itself. The
    // member pointers only give access and must not be deleted.
    auto *Top = new wxBoxSizer(wxVERTICAL);
    auto *Title = new wxStaticText(this, wxID_ANY, "Linear Animation");
    Title->SetToolTip("Create a linear animation between two values.");
    Title->SetMinSize(wxSize(200, -1));
    Top->Add(Title, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 10);
    // The warning applies to any curve, not just a two-point line, because OK replaces the whole
    // curve.
    if (Prop->HasCurve()) {
        Top->AddSpacer(20);
        Top->Add(
            new wxStaticText(this, wxID_ANY,
                             "This object already has an animation attribute.\nIt will be overridden by the new one."),
            0, wxLEFT, 30);
    }
    // Without a curve the times start as 0 and 1. An existing curve of whatever shape supplies its
    // own domain, so the replacement is offered the same time span.
    double t0 = 0, t1 = 1;
    if (const IPObjectStruct *Crv = Prop->AnimCrv; Crv != nullptr && Crv->U.Crvs != nullptr)
        CagdCrvDomain(Crv->U.Crvs, &t0, &t1);
    const wxSize TimeSize(CharWidth * 8, LineHeight);
    // Each time field has the same wide limits and knows nothing of the other one; that the start
    // lies below the end is checked only in CreateAnimation.
    StartTime = new VrnDspWxRealSpinCtrlClass(this, wxID_ANY, TimeSize, false, t0, -1e30, 1e30, 0.005, 0.02);
    EndTime = new VrnDspWxRealSpinCtrlClass(this, wxID_ANY, TimeSize, false, t1, -1e30, 1e30, 0.005, 0.02);
    StartTime->SetToolTip("Sets the starting time of the animation.");
    EndTime->SetToolTip("Sets the termination time of the animation.");
    auto *Times = new wxBoxSizer(wxHORIZONTAL);
    Times->Add(new wxStaticText(this, wxID_ANY, "Start Time: "), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 30);
    Times->Add(StartTime, 0, wxLEFT, 22);
    Times->Add(new wxStaticText(this, wxID_ANY, "End Time: "), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 25);
    Times->Add(EndTime, 0, wxLEFT, 20);
    Times->AddSpacer(10);
    Top->Add(Times, 0, wxTOP | wxBOTTOM, 15);
    // Sizers show their items in the order of adding, so this call has to stay between the times
    // and the buttons.
    BuildValues(Top);

    OkButton = new wxButton(this, wxID_OK, "OK");
    OkButton->SetToolTip("Click to create an animation.");
    /* Return in a field accepts the animation.                            */
    OkButton->SetDefault();
    auto *Buttons = new wxBoxSizer(wxHORIZONTAL);
    Buttons->Add(OkButton);
    // RemoveButton stays null when there is nothing to remove, so code that uses it must test it
    // first.
    if (Prop->HasCurve()) {
        RemoveButton = new wxButton(this, ID_ANIM_REMOVE, "Remove Animation");
        RemoveButton->SetToolTip("Click to remove an existing animation.");
        Buttons->Add(RemoveButton, 0, wxLEFT, 10);
    }
    CancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    CancelButton->SetToolTip("Click to cancel animation creation.");
    Buttons->Add(CancelButton, 0, wxLEFT, 10);
    Top->AddSpacer(20);
    Top->Add(Buttons, 0, wxALIGN_CENTER | wxBOTTOM, 10);
    // std::to_string writes six decimals: the default times read "Start Time: 0.000000 End Time:
    // 1.000000".
    NonInteractiveText = "Start Time: " + std::to_string(t0) + " End Time: " + std::to_string(t1) + "\n";
    FinishLayout(Top);
}

void VrnDspWxDlgAnimCreateClass::BuildValues(wxSizer *Top)
{
    // Four columns hold a label and up to three vector fields. Scalar and colour rows use two
    // cells and fill the other two with spacers; without these the end label would land in the
    // start row.
    auto *Grid = new wxFlexGridSizer(2, 4, 20, 20);
    const CagdCrvStruct *Line = TwoPointLine(Prop);
    /* Control point i's coordinate c (1-based, as the kernel stores them). */
    auto Coord = [&](int i, int c) {
        // Points is indexed by coordinate first and control point second. A coordinate the point
        // type lacks reads as 0: on a one-dimensional line c = 2 fails the test, so Points[2] is
        // not touched.
        return Line != nullptr && c <= CAGD_NUM_OF_PT_COORD(Line->PType) ? Line->Points[c][i] : 0.0;
    };
    const char *Labels[2] = {"Start Value: ", "End Value: "};
    auto Field = [&](double Value, double Min, double Max, int Chars, const wxString &Tip) {
        auto *F = new VrnDspWxRealSpinCtrlClass(this, wxID_ANY, wxSize(CharWidth * Chars, LineHeight), false, Value,
                                                Min, Max, 0.005, 0.02);
        F->SetToolTip(Tip);
        return F;
    };
    switch (Prop->Type) {
    case VRN_DSP_ANIM_BOOL:
    case VRN_DSP_ANIM_ENUM:
    case VRN_DSP_ANIM_INT:
    case VRN_DSP_ANIM_REAL: {
        // Real and integer properties keep these wide limits. A bool or an enum narrows them, so
        // its fields cannot take a value outside its range. An integer gets the same real-valued
        // fields, with no rounding here.
        double Min = -1e30, Max = 1e30;
        wxString Note;
        if (Prop->Type == VRN_DSP_ANIM_BOOL)
            Min = 0, Max = 1, Note = " (0 for false, 1 for true)";
        else if (Prop->Type == VRN_DSP_ANIM_ENUM) {
            // The cast is unchecked and relies on the Type tag: a property tagged as an enum has
            // to be a VrnDspAnimatableEnumClass.
            const auto *E = static_cast<const VrnDspAnimatableEnumClass *>(Prop);
            Min = E->Min, Max = E->Max;
        }
        for (int End = 0; End < 2; End++) {
            // For a scalar, slot End is the same as the 2 * c + End that CreateAnimation uses,
            // with c = 0.
            Values[End] = Field(Coord(End, 1), Min, Max, 8,
                                wxString(End == 0 ? "Sets the initial value of the animated scalar."
                                                  : "Sets the final value of the animated scalar.") +
                                    Note);
            Grid->Add(new wxStaticText(this, wxID_ANY, Labels[End]), 0, wxALIGN_CENTER_VERTICAL);
            Grid->Add(Values[End]);
            Grid->AddSpacer(0);
            Grid->AddSpacer(0);
        }
        break;
    }
    case VRN_DSP_ANIM_RGBA:
        // Without a readable line both colours keep their white defaults.
        if (Line != nullptr) {
            StartColour = {ColourByte(Coord(0, 1)), ColourByte(Coord(0, 2)), ColourByte(Coord(0, 3)), 0, 1};
            EndColour = {ColourByte(Coord(1, 1)), ColourByte(Coord(1, 2)), ColourByte(Coord(1, 3)), 0, 1};
        }
        for (int End = 0; End < 2; End++) {
            // The two buttons share one handler, and the id given here is how OnColor tells the
            // start from the end.
            auto *S = new VrnDspWxBitmapButton(this, End == 0 ? ID_ANIM_START_COLOUR : ID_ANIM_END_COLOUR, nullptr,
                                               wxSize(CharWidth * 25, LineHeight));
            S->SetToolTip(End == 0 ? "Sets the initial value of the animated color."
                                   : "Sets the final value of the animated color.");
            (End == 0 ? StartSwatch : EndSwatch) = S;
            // The button has to be stored in its member first, because PaintSwatch reaches it
            // through StartSwatch or EndSwatch, which are null until then.
            PaintSwatch(End == 1);
            Grid->Add(new wxStaticText(this, wxID_ANY, Labels[End]), 0, wxALIGN_CENTER_VERTICAL);
            Grid->Add(S, 0, wxRIGHT, 20);
            Grid->AddSpacer(0);
            Grid->AddSpacer(0);
        }
        break;
    case VRN_DSP_ANIM_VEC:
        for (int End = 0; End < 2; End++) {
            Grid->Add(new wxStaticText(this, wxID_ANY, Labels[End]), 0, wxALIGN_CENTER_VERTICAL);
            for (int c = 0; c < 3; c++) {
                const char Axis = static_cast<char>('X' + c);
                // Start and end of one axis sit side by side: the end Y value has c = 1 and End =
                // 1, so it goes to Values[3] and is read from kernel coordinate 2. CreateAnimation
                // uses the same formula, so both must change together.
                Values[2 * c + End] =
                    Field(Coord(End, c + 1), -1e30, 1e30, 5,
                          wxString::Format(End == 0 ? "Sets the initial %c value of the animated vector."
                                                    : "Sets the final %c value of the animated vector.",
                                           Axis));
                Grid->Add(Values[2 * c + End]);
            }
        }
        break;
    default:
        // Other types get the labels alone. Values stays null for them, and CreateAnimation turns
        // them down before it reads any field.
        for (const char *L : Labels)
            Grid->Add(new wxStaticText(this, wxID_ANY, L));
        break;
    }
    Top->Add(Grid, 0, wxLEFT, 30);
}

void VrnDspWxDlgAnimCreateClass::PaintSwatch(bool End)
{
    // The colour is copied into the structure the button draws from, so a change to StartColour or
    // EndColour shows only after another call.
    const VrnDspRGBAColourStruct &C = End ? EndColour : StartColour;
    VrnDspRGBAStruct Shown;
    Shown.R = C.Red, Shown.G = C.Green, Shown.B = C.Blue, Shown.A = C.Alpha;
    (End ? EndSwatch : StartSwatch)->SetColorBitmap(Shown, true, End ? "End Color" : "Start Color");
}

bool VrnDspWxDlgAnimCreateClass::CreateAnimation()
{
    // This has to come first, since a type with no coordinates has only null entries in Values. OK
    // then leaves the dialog open without a message.
    const int Coords = LineCoords(Prop->Type);
    if (Coords == 0)
        return false;
    // Null slots are left out, so a scalar checks four fields, a vector eight and a colour just
    // the two times.
    std::vector<VrnDspWxRealSpinCtrlClass *> Needed{StartTime, EndTime};
    for (VrnDspWxRealSpinCtrlClass *F : Values)
        if (F != nullptr)
            Needed.push_back(F);
    // All fields are searched for blanks before the first Commit, so one blank field refuses the
    // whole set and this call commits none of them.
    for (VrnDspWxRealSpinCtrlClass *F : Needed)
        if (F->GetValue().IsEmpty()) {
            VrnDspWxDlgErrorClass("Please fill all necessary fields.").ShowModal();
            return false;
        }
    for (VrnDspWxRealSpinCtrlClass *F : Needed)
        F->Commit();
    // The test below is written as a negated "less than" so that a NaN is refused along with equal
    // and reversed times. No kernel object exists yet, so returning there has nothing to free.
    const double t0 = StartTime->GetRealValue(), t1 = EndTime->GetRealValue();
    /* A line over an empty or reversed time range cannot be evaluated.    */
    if (!(t0 < t1)) {
        VrnDspWxDlgErrorClass("Please enter legal values for start and end times.").ShowModal();
        return false;
    }
    // Two control points at order 2 make a straight segment. The third argument asks for an
    // ordinary curve, not a periodic one.
    CagdCrvStruct *Line = BspPeriodicCrvNew(2, 2, false, Coords == 1 ? CAGD_PT_E1_TYPE : CAGD_PT_E3_TYPE);
    // Open uniform knots for this size are 0, 0, 1, 1, so the curve begins at the first control
    // point and ends at the second.
    BspKnotUniformOpen(2, 2, Line->KnotVector);
    for (int End = 0; End < 2; End++)
        for (int c = 0; c < Coords; c++) {
            double v = 0;
            if (Prop->Type == VRN_DSP_ANIM_RGBA) {
                const VrnDspRGBAColourStruct &C = End == 0 ? StartColour : EndColour;
                // Dividing by 255.0 keeps the fraction: 255 becomes 1, 0 becomes 0 and 51 becomes
                // 0.2. ColourByte maps back to bytes when the dialog is reopened.
                v = (c == 0 ? C.Red : c == 1 ? C.Green : C.Blue) / 255.0;
            } else
                v = Values[2 * c + End]->GetRealValue();
            // Kernel coordinates count from 1 and c from 0, so the end Y value from Values[3] goes
            // to Points[2][1].
            Line->Points[c + 1][End] = v;
        }
    // The domain can be moved only once the knots are filled. Times 0 and 2 turn the knots 0, 0,
    // 1, 1 into 0, 0, 2, 2; the control points stay as they are.
    CagdCrvSetDomain(Line, t0, t1);
    // The object takes over the curve, so freeing Obj frees Line too and neither may be used
    // afterwards.
    IPObjectStruct *Obj = IPGenCRVObject(Line);
    const bool Taken = Prop->SetCurve(Obj);
    // Freed before the result is looked at, so a refusal by SetCurve does not leak the object.
    IPFreeObject(Obj);
    if (!Taken)
        return false;
    /* The owner's children animate the same property with it.            */
    if (VrnDspDbObjectClass *Owner = Prop->OwnerNode; Owner != nullptr) {
        // A name without an OpenGL property id skips the children, but the new curve stays on the
        // property and Finish still runs.
        if (const int Id = VrnDspOglPropIdByName(Prop->Name); Id != -1) {
            Owner->UpdateHasAnimatedProps();
            for (int i = 0; i < Owner->NumChildren(); i++)
                Owner->Child(i)->SetOglProp(&Owner->CurrentProps, Id, true);
        }
    }
    // Closing is left to OnOk, so this method also works on a dialog that was never shown modally.
    Finish();
    return true;
}

bool VrnDspWxDlgAnimCreateClass::RemoveAnimation()
{
    VrnDspWxDlgConfirmClass Ask("Are you sure you want to remove", "animation from this widget?", nullptr, 0);
    // Any answer but OK leaves the curve and the dialog as they were.
    if (Ask.ShowModal() != wxID_OK)
        return false;
    Prop->SetCurve(nullptr);
    Finish();
    return true;
}

void VrnDspWxDlgAnimCreateClass::Finish()
{
    // Finish has to run after SetCurve, because the tooltip note depends on whether the property
    // has a curve at that moment.
    if (Control != nullptr)
        VrnDspAppendAnimatedToolTip(Control, Prop);
    /* The views show the property at the current time.                    */
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->RefreshAll();
    VrnDspAnimMngrMainPanelClass *Mngr =
        VrnDspGlblAnimationHost != nullptr ? VrnDspGlblAnimationHost->AnimMngr() : nullptr;
    // With no host, no open manager or no graph there is nothing to rebuild, and the work ends
    // here.
    VrnDspAnimGraphClass *Graph = Mngr != nullptr ? Mngr->Graph() : nullptr;
    if (Graph == nullptr)
        return;
    if (Prop->OwnerNode != nullptr) {
        // Only a single-object graph of the property's own node is reopened. For any other kind of
        // graph the cast gives null, and the graph is left alone.
        auto *Single = dynamic_cast<VrnDspAnimSingleObjectClass *>(Graph);
        if (Control != nullptr && Single != nullptr && Single->Node() == Prop->OwnerNode &&
            VrnDspGlblPanelsHost != nullptr)
            VrnDspGlblPanelsHost->OpenAnimMngrForObject(Prop->OwnerNode);
    } else if (Graph->GetGraphType() == VrnDspAnimGraphClass::GRAPH_WINDOW_PROPS)
        VrnDspGlblAnimationHost->OpenAnimMngrWindowProps();
}

void VrnDspWxDlgAnimCreateClass::OnColor(wxCommandEvent &Event)
{
    // C is a reference to the member, so what is chosen here is what CreateAnimation later reads.
    // Leaving the chooser without OK changes neither the colour nor the swatch.
    const bool End = Event.GetId() == ID_ANIM_END_COLOUR;
    VrnDspRGBAColourStruct &C = End ? EndColour : StartColour;
    const unsigned char Rgb[3] = {C.Red, C.Green, C.Blue};
    VrnDspWxDlgColorClass Chooser(this, &VrnDspPickColour(Rgb));
    if (VrnDspChooserRunner().Run(Chooser) != wxID_OK)
        return;
    unsigned char Chosen[4];
    VrnDspColourToRGBA(Chooser.GetColourData().GetColour(), Chosen);
    C = {Chosen[0], Chosen[1], Chosen[2], Chosen[3], 1};
    PaintSwatch(End);
}

void VrnDspWxDlgAnimCreateClass::OnRemove(wxCommandEvent &)
{
    // When the user declines, the dialog stays open with its fields untouched.
    if (RemoveAnimation())
        EndModal(wxID_OK);
}

void VrnDspWxDlgAnimCreateClass::OnOk(wxCommandEvent &)
{
    // The event is not skipped, so the default wxWidgets handling of OK does not close the dialog
    // after a refusal.
    if (CreateAnimation())
        EndModal(wxID_OK);
}

void VrnDspWxDlgAnimCreateClass::OnCancel(wxCommandEvent &)
{
    // Typed values and picked colours live only in the dialog until OK, so there is nothing to
    // undo on the property.
    EndModal(wxID_CANCEL);
}

void VrnDspRunAnimCreateDialog(VrnDspAnimatableObjectClass *Prop, wxWindow *Control)
{
    // The test must come before the dialog is built, since the constructor reads the property's
    // name for its title.
    if (Prop == nullptr)
        return;
    VrnDspWxDlgAnimCreateClass Dlg(Prop, Control);
    // The result is not needed: the handlers have already changed the property by the time the
    // modal loop ends.
    Dlg.ShowModal();
}
