/* The precise transformation panel: exact rotations, translations and   */
/* scales of the transformation selection, and the key-frame editing of  */
/* one object.                                                            */
#include "VrnDspPanelPreciseTransform.h"

#include <cstring>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "TarvexMdlrDllListVals.h"
#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspPlatform.h"
#include "VrnDspSceneHost.h"
#include "VrnDspToolTips.h"
#include "VrnDspTransCtrlr.h"
#include "VrnDspWxRealSpinCtrl.h"
#include "vorn/mat_lib.h"

// The table is static, so events raised while the constructor still fills the widgets can already
// reach these handlers; Busy holds back those that would act on them. One entry with wxID_ANY
// serves the three radio buttons, which OnRadio tells apart by event id. Only the scale fields
// report their text, because rotation and translation are read when Apply is pressed.
wxBEGIN_EVENT_TABLE(VrnDspPanelPreciseTransformClass, VrnDspPanelClass)
    EVT_BUTTON(VrnDspPanelPreciseTransformClass::ID_APPLY, VrnDspPanelPreciseTransformClass::OnApply)
        EVT_BUTTON(VrnDspPanelPreciseTransformClass::ID_RESET, VrnDspPanelPreciseTransformClass::OnReset)
            EVT_BUTTON(VrnDspPanelPreciseTransformClass::ID_OK, VrnDspPanelPreciseTransformClass::OnOk)
                EVT_BUTTON(VrnDspPanelPreciseTransformClass::ID_RESTORE, VrnDspPanelPreciseTransformClass::OnRestore)
                    EVT_RADIOBUTTON(wxID_ANY, VrnDspPanelPreciseTransformClass::OnRadio)
                        EVT_TEXT(VrnDspPanelPreciseTransformClass::ID_SCL_X, VrnDspPanelPreciseTransformClass::OnScale)
                            EVT_TEXT(VrnDspPanelPreciseTransformClass::ID_SCL_X + 1,
                                     VrnDspPanelPreciseTransformClass::OnScale)
                                EVT_TEXT(VrnDspPanelPreciseTransformClass::ID_SCL_Z,
                                         VrnDspPanelPreciseTransformClass::OnScale)
                                    EVT_TEXT(VrnDspPanelPreciseTransformClass::ID_TIME,
                                             VrnDspPanelPreciseTransformClass::OnTime)
                                        EVT_TEXT_ENTER(VrnDspPanelPreciseTransformClass::ID_TIME,
                                                       VrnDspPanelPreciseTransformClass::OnTime)
                                            EVT_CHECKBOX(VrnDspPanelPreciseTransformClass::ID_PIECEWISE,
                                                         VrnDspPanelPreciseTransformClass::OnInterpolation)
                                                EVT_CHECKBOX(VrnDspPanelPreciseTransformClass::ID_QUATERNION,
                                                             VrnDspPanelPreciseTransformClass::OnInterpolation)
                                                    EVT_SIZE(VrnDspPanelPreciseTransformClass::OnSize)
                                                        wxEND_EVENT_TABLE()

                                                            namespace
{

    const double GlblRadToDeg = 57.29577951308232;

    const char *GlblTransformHelp =
        "Transformation of objects using graphics transform controller:\n+ Left-mouse-click-and-drag on frame's bars "
        "to "
        "rotate, on frame's boxes to translate, and on frame's spheres, to scale.\n+ Control-Left-mouse-click-and-drag "
        "on "
        "frame's boxes will non-uniformly scale.\n+ Control-Left-mouse-click on frame's bars/spheres will pop up a "
        "setup "
        "for origin-of-rotation.\n+ Alt-Left-mouse-click-and-drag on frame's will render the frame transparent, during "
        "transform.\n\n  The transform controller can be activated as a full 3D transform controller (\"3D Transform "
        "object\" or left-double-click on an icon of an object, in the hierarchy) or only 2D transform controller "
        "(\"2D "
        "Transform object\" or shift-left-double-click on an icon of an object, in the hierarchy) in which case the "
        "transform controller operates in the image plane.\n\nTransformation of objects using precise panel "
        "settings:\n1. "
        "Select one of 'Rotate', 'Translate', Scale'.\n2. Set the desired transformation amount.\n3. Control-down "
        "while "
        "updating value on right mouse motion will uniformly scale.\n4. Apply the transformation by pressing "
        "'Apply'.\n5. "
        "'Reset' will reset the transformation of this object to an initial state.";
    const char *GlblAnimationHelp = "A panel for editing of key-frames' animations.  In the 3D graphics window:\n+ "
                                    "mouse-click-and-drag on 3D transformation controller widget in the display "
                                    "window\n\tto move, rotate or scale the key-frame.\n";
    const char *GlblKeyFrameHelp =
        "\nIn animation key-frame list:\n+ Left-mouse-click to select a key-frame.\n+ Press 'c' to copy & duplicate "
        "selected key-frame.\n+ Press 'd' to delete selected key-frame.\n+ Shift-left-mouse-click to (de)activate a 3D "
        "transformation controller widget on a key-frame.\n";

    /* The full matrix of a node: its own matrix composed with the kernel one. */
    void FullMatrix(VrnDspDbObjectClass * Node, VrnMatType M)
    {
        Node->GetObjectMatrix(M);
    }

} // namespace

// Frame must not be null. The panel works for AnimatedNode or, without one, for the first object
// of the transformation selection, and Obj stays null when that is empty too. Func may be called
// with code 0 before the constructor returns, through UpdateFromObjects, so Data must be usable by
// then.
VrnDspPanelPreciseTransformClass::VrnDspPanelPreciseTransformClass(wxWindow *Parent, VrnDspPanelsHostClass *F,
                                                                   VrnDspTransformChangeFuncType Func, void *Data,
                                                                   bool AnimationMode,
                                                                   VrnDspDbObjectClass *AnimatedNode)
    : VrnDspPanelClass(Parent, ID_PANEL, wxDefaultPosition, wxSize(230, -1)), Frame(F), ChangeFunc(Func),
      ChangeData(Data), AnimMode(AnimationMode)
{
    VrnDBClass *DB = Frame->SceneDB();
    Obj = AnimatedNode != nullptr ? AnimatedNode
                                  : (DB->TransformSelection.empty() ? nullptr : DB->TransformSelection.front());
    // A light can only be translated here. The flag has to be known before the widgets are built,
    // since it decides which boxes exist.
    IsLight = Obj != nullptr && Obj->Kind == VRN_DSP_KIND_LIGHTS;
    // Without an object the saved matrix stays the unit matrix, so OnRestore has a defined value
    // to set.
    MatGenUnitMat(SavedMatrix);
    auto *Top = new wxBoxSizer(wxVERTICAL);
    auto *Title = new wxStaticText(this, wxID_ANY, AnimMode ? "Object Animation Panel" : "Object Transformation Panel");
    Title->SetToolTip(AnimMode ? wxString(GlblAnimationHelp) + GlblKeyFrameHelp : wxString(GlblTransformHelp));
    Top->Add(Title, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    if (AnimMode)
        BuildAnimationWidgets(Top);
    else
        BuildTransformWidgets(Top);
    Top->Add(new wxButton(this, ID_OK, "Ok"), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(Top);
    SetScrollRate(0, LineHeight);
    VrnDspSetToolTipsOfWindow(this);
    if (Obj != nullptr)
        FullMatrix(Obj, SavedMatrix);
    UpdateFromObjects();
    // From here on, events count as the user's own; everything set above was only the starting
    // state.
    Busy = false;
}

VrnDspPanelPreciseTransformClass::~VrnDspPanelPreciseTransformClass()
{
    // The database is asked for anew instead of through Frame, and it may be gone already when the
    // panel is destroyed.
    if (VrnDBClass *DB = VrnDspGetSceneDB())
        DB->ClearTempObjects();
    // The list dies with the panel, so the record must not keep pointing to it. The comparison
    // leaves a pointer to another panel's list alone, and it has to happen before the record is
    // freed below.
    if (Anim != nullptr && Anim->ListPanel == List)
        Anim->ListPanel = nullptr;
    if (OwnsAnim)
        VrnDspKeyFrameAnimRecordFree(Anim);
}

// Builds one group of three fields and files its widgets by id. Spins is indexed by the distance
// from ID_ROT_X, with rotation at 0 to 2, translation at 3 to 5 and scale at 6 to 8, and Radios by
// the distance from ID_RADIO_ROTATE, so both id ranges must stay consecutive.
void VrnDspPanelPreciseTransformClass::AddSpinBox(wxBoxSizer *Top, const char *Title, int RadioId, int FirstSpin,
                                                  double Default, double Small, double Large)
{
    auto *Box = new wxStaticBoxSizer(wxVERTICAL, this, Title);
    /* The three radio buttons share the panel as parent: one group. They  */
    /* stand beside their boxes, since a box covers what is not its own.   */
    auto *Line = new wxBoxSizer(wxHORIZONTAL);
    if (!IsLight) {
        // wxRB_GROUP starts a group and the buttons made after it join in, so the rotate box has
        // to be built first.
        Radios[RadioId - ID_RADIO_ROTATE] = new wxRadioButton(this, RadioId, "", wxDefaultPosition, wxDefaultSize,
                                                              RadioId == ID_RADIO_ROTATE ? wxRB_GROUP : 0);
        Line->Add(Radios[RadioId - ID_RADIO_ROTATE], 0, wxTOP | wxLEFT, 6);
    }
    static const char *Labels[] = {"X:", "Y:", "Z:"};
    for (int k = 0; k < 3; k++) {
        auto *Row = new wxBoxSizer(wxHORIZONTAL);
        auto *Spin = new VrnDspWxRealSpinCtrlClass(Box->GetStaticBox(), FirstSpin + k, wxSize(12 * CharWidth, -1),
                                                   false, Default, -1e30, 1e30, Small, Large);
        // For translation FirstSpin is ID_ROT_X + 3, so its Y field, with k = 1, lands in
        // Spins[4].
        Spins[FirstSpin - ID_ROT_X + k] = Spin;
        /* The label shares its field's id, and so its tooltip; made after  */
        /* the field, so that a look-up by id finds the field.               */
        Row->Add(new wxStaticText(Box->GetStaticBox(), FirstSpin + k, Labels[k]), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 4);
        Row->Add(Spin, 1, wxEXPAND);
        Box->Add(Row, 0, wxEXPAND | wxALL, 2);
    }
    if (RadioId == ID_RADIO_SCALE) {
        Uniform = new wxCheckBox(Box->GetStaticBox(), ID_UNIFORM, "Uniform Scale");
        Box->Add(Uniform, 0, wxALL, 2);
    }
    Line->Add(Box, 1, wxEXPAND);
    Top->Add(Line, 0, wxEXPAND | wxALL, 4);
}

// The starting values are neutral, 0 for rotation and translation and 1 for scale, so Apply moves
// nothing until a field is changed. A light gets no radio buttons, and its translation fields stay
// enabled because SelectMode is not called for it.
void VrnDspPanelPreciseTransformClass::BuildTransformWidgets(wxBoxSizer *Top)
{
    if (!IsLight)
        AddSpinBox(Top, "Rotate", ID_RADIO_ROTATE, ID_ROT_X, 0.0, 0.2, 1.0);
    AddSpinBox(Top, "Translate", ID_RADIO_TRANSLATE, ID_ROT_X + 3, 0.0, 0.02, 0.1);
    if (!IsLight)
        AddSpinBox(Top, "Scale", ID_RADIO_SCALE, ID_SCL_X, 1.0, 0.02, 0.1);
    auto *Buttons = new wxBoxSizer(wxHORIZONTAL);
    Buttons->Add(new wxButton(this, ID_APPLY, "Apply"), 0, wxALL, 2);
    Buttons->Add(new wxButton(this, ID_RESET, "Rst Mat"), 0, wxALL, 2);
    Buttons->Add(new wxButton(this, ID_RESTORE, "Rst Crnt Mat"), 0, wxALL, 2);
    Top->Add(Buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    if (!IsLight) {
        Radios[0]->SetValue(true);
        // Setting a radio button from code raises no event, so the matching fields have to be
        // enabled by hand.
        SelectMode(ID_RADIO_ROTATE);
    }
}

void VrnDspPanelPreciseTransformClass::BuildAnimationWidgets(wxBoxSizer *Top)
{
    Piecewise = new wxCheckBox(this, ID_PIECEWISE, "Piecewise Lin.");
    Quaternion = new wxCheckBox(this, ID_QUATERNION, "Quaternion Rot.");
    Top->Add(Piecewise, 0, wxALL, 2);
    Top->Add(Quaternion, 0, wxALL, 2);
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    Time = new VrnDspWxRealSpinCtrlClass(this, ID_TIME, wxSize(10 * CharWidth, -1), true, 0.0, -1e30, 1e30, 0.2, 1.0);
    Row->Add(new wxStaticText(this, ID_TIME, "Active Frame Time:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    Row->Add(Time, 1, wxEXPAND);
    Top->Add(Row, 0, wxEXPAND | wxALL, 2);
    List = new VrnDspPanelMdlrListClass(this, this, VRN_DSP_KEY_FRAME_LIST_TYPE, wxSize(220, 200), nullptr, "%.6lg",
                                        1104, false, nullptr, nullptr, 20, false, 0.1, 0.01);
    List->SetToolTip(wxString("List of all key frames of the currently created or edited animation.\nThe following "
                              "commands are available:\n") +
                     GlblKeyFrameHelp);
    Top->Add(List, 1, wxEXPAND | wxALL, 2);
    // An object that already has key frames is edited through that same record; otherwise an empty
    // one named "Transform" is started.
    Anim = Obj != nullptr ? VrnDspDbObjectClass::GetKeyFrames(Obj) : nullptr;
    if (Anim == nullptr)
        Anim = new VrnDspKeyFrameAnimStruct("Transform", Obj);
    OwnsAnim = true;
    // Both boxes must show the record's flags before the first rebuild, because
    // RebuildKeyFrameAnimation copies the boxes back into the record and would otherwise overwrite
    // them.
    Piecewise->SetValue(Anim->PiecewiseLinear != 0);
    Quaternion->SetValue(Anim->QuaternionRot != 0);
    List->SetKeyFrames(Anim);
    if (Anim->KeyFrames.GetNumItems() > 0) {
        SelectedRow = 0;
        List->SetSelectedKeyFrame(0);
    }
    ShowSelectedTime();
}

// Func receives Data back as its first argument. The second is 0 after each UpdateFromObjects and
// 1 when Ok ends a plain transformation. A null Func turns the reports off.
void VrnDspPanelPreciseTransformClass::SetChangeCallback(VrnDspTransformChangeFuncType Func, void *Data)
{
    ChangeFunc = Func;
    ChangeData = Data;
}

// Enables the three fields of one mode and disables the others; for translation, m = 1 leaves
// Spins[3] to Spins[5] enabled. It clears the other radio buttons but does not set the one of
// RadioId, which the caller or the click has done. Null entries are skipped, since a panel need
// not have all the widgets.
void VrnDspPanelPreciseTransformClass::SelectMode(int RadioId)
{
    for (int m = 0; m < 3; m++) {
        if (Radios[m] != nullptr && ID_RADIO_ROTATE + m != RadioId)
            Radios[m]->SetValue(false);
        for (int k = 0; k < 3; k++)
            if (Spins[3 * m + k] != nullptr)
                Spins[3 * m + k]->Enable(ID_RADIO_ROTATE + m == RadioId);
    }
    if (Uniform != nullptr)
        Uniform->Enable(RadioId == ID_RADIO_SCALE);
}

void VrnDspPanelPreciseTransformClass::OnRadio(wxCommandEvent &Event)
{
    if (!Busy)
        SelectMode(Event.GetId());
}

void VrnDspPanelPreciseTransformClass::OnScale(wxCommandEvent &Event)
{
    if (Busy || CopyingScale)
        return;
    auto *Changed = static_cast<VrnDspWxRealSpinCtrlClass *>(Event.GetEventObject());
    // The value is copied to the other axes when "Uniform Scale" is ticked or when Control was
    // held during the change; otherwise each axis keeps its own scale.
    if (Changed == nullptr || !((Uniform != nullptr && Uniform->GetValue()) || Changed->WasControlDown()))
        return;
    // Setting the other two fields can raise their text events, which would come back here and
    // start copying in turn.
    CopyingScale = true;
    for (int k = 6; k < 9; k++)
        if (Spins[k] != nullptr && Spins[k] != Changed)
            Spins[k]->SetValue(Changed->GetRealValue());
    CopyingScale = false;
}

// The list is returned by value, so a loop over it goes on undisturbed when the scene's selection
// changes meanwhile.
std::vector<VrnDspDbObjectClass *> VrnDspPanelPreciseTransformClass::Selection() const
{
    return Frame->SceneDB()->TransformSelection;
}

// Applies one transformation to the whole selection about a common pivot. For a rotation v is the
// axis and Amount the angle; for scale and translation v holds the three values and Amount is 1.
void VrnDspPanelPreciseTransformClass::ApplyStep(int Kind, const double v[3], double Amount)
{
    VrnDBClass *DB = Frame->SceneDB();
    std::vector<VrnDspDbObjectClass *> Nodes = Selection();
    if (Nodes.empty())
        return;
    VrnDspTransformContextStruct &Ctx = DB->TransformContext;
    VrnDspDbObjTransCtrlrClass::SetTargets(&Ctx, Nodes);
    // An origin that has been set takes precedence over the centre. It is read after SetTargets,
    // which receives the context and may change it.
    const double *c = Ctx.OriginSet ? Ctx.Origin : Ctx.Centre;
    VrnVecType V = {v[0], v[1], v[2]};
    // The pivot is copied out of the context, so every node is transformed about the same point
    // even if the context changes during the loop.
    VrnPtType C = {c[0], c[1], c[2]};
    for (VrnDspDbObjectClass *n : Nodes)
        n->ApplyTransform(Kind, V, C, Amount);
    // The controller gets the same step as the objects, so that it stays in place relative to
    // them.
    if (Ctx.Controller != nullptr)
        Ctx.Controller->ApplyTransform(Kind, V, C, Amount);
}

// Carries out the mode of the selected radio button, with translation as the fallback, which is
// also how a light gets there without any buttons. The fields keep their values, so a second press
// applies the same step once more.
void VrnDspPanelPreciseTransformClass::OnApply(wxCommandEvent &)
{
    auto Value = [this](int k) { return Spins[k] != nullptr ? Spins[k]->GetRealValue() : 0.0; };
    bool Rotate = !IsLight && Radios[0] != nullptr && Radios[0]->GetValue();
    bool Scale = !IsLight && Radios[2] != nullptr && Radios[2]->GetValue();
    if (Rotate) {
        static const double Axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        // The rotations are separate steps about X, then Y, then Z, and since rotations do not
        // commute, another order gives another result. Values 90, 0 and 45 turn by 90 about X, by
        // 0 about Y and by 45 about Z.
        for (int k = 0; k < 3; k++)
            ApplyStep(VRN_DSP_TRANSFORM_ROTATE, Axes[k], Value(k));
    } else if (Scale) {
        const double v[3] = {Value(6), Value(7), Value(8)};
        ApplyStep(VRN_DSP_TRANSFORM_SCALE, v, 1.0);
    } else {
        const double v[3] = {Value(3), Value(4), Value(5)};
        ApplyStep(VRN_DSP_TRANSFORM_TRANSLATE, v, 1.0);
    }
    UpdateFromObjects();
    RefreshWhenLive();
}

// An empty Given means the current selection. In animation mode a node other than Obj is taken as
// a key frame's node, and its record entry is brought up to date. Any other node is split into
// rotation, translation and scale, and with several nodes the last one's numbers remain in
// Decomposed. The change callback runs even when there was no node.
void VrnDspPanelPreciseTransformClass::UpdateFromObjects(const std::vector<VrnDspDbObjectClass *> &Given)
{
    std::vector<VrnDspDbObjectClass *> Nodes = Given.empty() ? Selection() : Given;
    for (VrnDspDbObjectClass *n : Nodes) {
        if (AnimMode && n != Obj && Anim != nullptr) {
            Anim->RefreshKeyFrameOfObject(n);
            continue;
        }
        VrnDspKeyFrameStruct K;
        VrnDspKeyFrameFromObject(n, &K);
        // The order is three rotations, three translations and the scale, the same as that of the
        // list columns in IntermediateUpdate.
        const double v[7] = {K.RotX, K.RotY, K.RotZ, K.TransX, K.TransY, K.TransZ, K.Scale};
        std::memcpy(Decomposed, v, sizeof(v));
    }
    if (ChangeFunc != nullptr)
        ChangeFunc(ChangeData, 0);
}

// Only the redraw depends on the state of the main window; the nodes have been changed by the time
// this is called.
void VrnDspPanelPreciseTransformClass::RefreshWhenLive()
{
    if (Frame->IsLive() && !Frame->IsFrozen())
        Frame->RefreshAll();
}

// Works on the objects selected at the moment of the press, not on the one the panel was opened
// for, and passes the same nodes to the controller's context afterwards. OnRestore differs in
// going back to the matrix saved when the panel was built.
void VrnDspPanelPreciseTransformClass::OnReset(wxCommandEvent &)
{
    VrnDBClass *DB = Frame->SceneDB();
    std::vector<VrnDspDbObjectClass *> Nodes = Selection();
    for (VrnDspDbObjectClass *n : Nodes)
        DB->ResetObjectMatrix(n, false);
    VrnDspDbObjTransCtrlrClass::ApplyToObjects(&DB->TransformContext, Nodes);
    UpdateFromObjects();
    RefreshWhenLive();
}

void VrnDspPanelPreciseTransformClass::OnRestore(wxCommandEvent &)
{
    VrnDBClass *DB = Frame->SceneDB();
    for (VrnDspDbObjectClass *n : Selection())
        n->SetMatrix(SavedMatrix, false);
    // The controller is set to the same matrix as the nodes, or it would stay where the last step
    // left it.
    if (DB->TransformContext.Controller != nullptr)
        DB->TransformContext.Controller->SetMatrix(SavedMatrix, false);
    UpdateFromObjects();
    RefreshWhenLive();
}

// Serves both the abort and the successful end of an animation, since in both cases the object
// itself has to leave the panel with its opening matrix and visible.
void VrnDspPanelPreciseTransformClass::RestoreObject()
{
    if (Obj == nullptr)
        return;
    Obj->SetMatrix(SavedMatrix, false);
    Obj->SetVisible(1, false);
}

// The object and the temporary nodes are dealt with first, because no member may be touched after
// ClosePanel.
void VrnDspPanelPreciseTransformClass::CancelAndClose()
{
    RestoreObject();
    Frame->SceneDB()->ClearTempObjects();
    /* The main window logs a refusal; on success this panel is gone.       */
    Frame->ClosePanel(this, VRN_DSP_PANEL_TRANSFORM, true, nullptr);
}

// Ends the panel in one of two ways: a plain transformation keeps the matrices as they are and
// reports code 1, while an animation needs at least two key frames before it is handed over to the
// object. The panel can be destroyed on the way, which is why the host, the callback and its data
// are held in locals.
void VrnDspPanelPreciseTransformClass::CommitAndClose()
{
    VrnDspPanelsHostClass *F = Frame;
    VrnDBClass *DB = F->SceneDB();
    if (!AnimMode) {
        VrnDspTransformChangeFuncType Func = ChangeFunc;
        void *Data = ChangeData;
        VrnDspResetTransformModes(DB);
        /* Switching off closes this panel: only locals are used after. */
        VrnDspGetSceneHost()->SetObjectTransformMode(nullptr, 0);
        // The callback runs when the panel may already be gone, so it must not reach back to it.
        if (Func != nullptr)
            Func(Data, 1);
        return;
    }
    // Row -1 matches no key frame and so only removes the highlight. This writes to the marked
    // node and therefore has to come before the temporary objects are cleared.
    MarkKeyFrame(-1);
    List->SwitchRowTransformsOff();
    DB->ClearTempObjects();
    if (Anim->KeyFrames.GetNumItems() < 2) {
        int Answer = VrnDspMessageBox("Cannot create animation with less than two key-frames.\nPress OK to return and "
                                      "add more key-frames.\nPress Cancel to abort this animation creation.",
                                      "Confirmation", wxOK | wxCANCEL, this);
        // With Ok the panel stays open for more key frames; only Cancel gives up the animation and
        // closes.
        if (Answer == wxCANCEL)
            CancelAndClose();
        return;
    }
    if (Obj != nullptr) {
        // An object with children only gets the record attached, while one without children also
        // has its animation built from the current state of the two boxes.
        if (Obj->NumChildren() > 0)
            VrnDspDbObjectClass::SetKeyFrames(Obj, Anim);
        else {
            Anim->PiecewiseLinear = Piecewise->GetValue();
            Anim->QuaternionRot = Quaternion->GetValue();
            Anim->BuildAndApply();
        }
        F->OpenAnimMngrForObject(Obj);
        // The object goes back to its opening matrix before the record is attached for the last
        // time, so the key frames are the last thing set on it.
        RestoreObject();
        VrnDspDbObjectClass::SetKeyFrames(Obj, Anim);
    }
    F->ClosePanel(this, VRN_DSP_PANEL_TRANSFORM, true, nullptr);
}

void VrnDspPanelPreciseTransformClass::OnOk(wxCommandEvent &)
{
    /* Closing destroys the panel: not inside its own button's event.      */
    CallAfter([this] { CommitAndClose(); });
}

// Only notes the change; IntermediateUpdate carries it out. A second report before that call
// replaces the first.
void VrnDspPanelPreciseTransformClass::SetUpdateSource(int Row, int ChangeCode, int ChangeValue)
{
    PendingRow = Row;
    PendingCode = ChangeCode;
    PendingValue = ChangeValue;
}

void VrnDspPanelPreciseTransformClass::ShowSelectedTime()
{
    if (Time == nullptr)
        return;
    // Writing the time may raise a text event, and TimeBusy keeps OnTime from taking it for an
    // edit of the key frame.
    TimeBusy = true;
    if (SelectedRow >= 0 && SelectedRow < Anim->KeyFrames.GetNumItems())
        Time->SetValue(Anim->KeyFrames[SelectedRow].Time);
    else
        Time->ChangeValue("");
    TimeBusy = false;
}

// Carries out the change noted by SetUpdateSource on the record, then rebuilds the animation and
// redraws. An unknown code, or an edit of a row outside the record, returns before the rebuild.
void VrnDspPanelPreciseTransformClass::IntermediateUpdate(wxWindow *, bool, int, int)
{
    /* A change is applied once: a later call without a new report does    */
    /* nothing.                                                              */
    int Code = PendingCode, Row = PendingRow;
    PendingCode = 0;
    if (Anim == nullptr || List == nullptr)
        return;
    int n = Anim->KeyFrames.GetNumItems();
    switch (Code) {
    case VRN_DSP_LIST_CELL_EDITED:
    case VRN_DSP_LIST_VALUE_DRAGGED: {
        if (Row < 0 || Row >= n)
            return;
        VrnDspKeyFrameStruct K = Anim->KeyFrames[Row];
        double t = K.Time;
        // The time is edited as the row's label. Text that does not start with a number leaves the
        // old time in place.
        if (std::sscanf(List->GetRowLabelValue(Row).utf8_str(), "%lf", &t) == 1)
            K.Time = t;
        // The position in this array is the column number, so column 3 is TransX and column 6 the
        // scale; it has to follow the column order of the list.
        double *Fields[7] = {&K.RotX, &K.RotY, &K.RotZ, &K.TransX, &K.TransY, &K.TransZ, &K.Scale};
        for (int c = 0; c < 7; c++)
            List->GetCellValue(Row, c, Fields[c]);
        Anim->ReplaceKeyFrame(Row, K);
        // A new time can move the key frame to another row, so the controllers of all rows are
        // assigned again and not just that of the edited one.
        for (int r = 0; r < List->GetNumberRows(); r++)
            List->RetargetRowController(r);
        break;
    }
    case VRN_DSP_LIST_ROW_DUPLICATED: AddKeyFrame(Obj, Row); break;
    case VRN_DSP_LIST_ROW_DELETED:
        // The marked node is forgotten before its key frame is removed, since MarkKeyFrame would
        // later write through a pointer to a node that may no longer exist.
        if (Row >= 0 && Row < Anim->KeyFrameNodes.GetNumItems() && Anim->KeyFrameNodes[Row] == MarkedKeyFrame)
            MarkedKeyFrame = nullptr;
        Anim->RemoveKeyFrame(Row, true);
        // After a removal the rows below have moved up, so the selection is taken from the list
        // instead of being worked out here.
        SelectedRow = List->GetSelectedKeyFrame();
        ShowSelectedTime();
        break;
    case VRN_DSP_LIST_ROW_CURRENT:
        SelectedRow = Row;
        List->SetSelectedKeyFrame(Row);
        ShowSelectedTime();
        MarkKeyFrame(Row);
        break;
    case VRN_DSP_LIST_ALT_CLICK: Anim->RefreshKeyFrame(Row); break;
    default: return;
    }
    RebuildKeyFrameAnimation();
    RefreshWhenLive();
}

// At most one key frame is highlighted: the former one is cleared first. A row outside the record
// leaves none marked.
void VrnDspPanelPreciseTransformClass::MarkKeyFrame(int Row)
{
    if (MarkedKeyFrame != nullptr)
        MarkedKeyFrame->HighlightState = 0;
    MarkedKeyFrame =
        Anim != nullptr && Row >= 0 && Row < Anim->KeyFrameNodes.GetNumItems() ? Anim->KeyFrameNodes[Row] : nullptr;
    if (MarkedKeyFrame != nullptr)
        MarkedKeyFrame->HighlightState = 1;
}

// Row decides where the new key frame comes from. With 3 frames, rows 1 and 2 ask the record for
// one in between, while rows 0 and 3 take the state of Node and let the record prepare it as the
// next one. The very first frame gets time 0.
void VrnDspPanelPreciseTransformClass::AddKeyFrame(VrnDspDbObjectClass *Node, int Row)
{
    int n = Anim->KeyFrames.GetNumItems();
    VrnDspKeyFrameStruct K{};
    // The zeroed structure would have scale 0, which collapses an object to a point; 1 is the
    // neutral value when there is no Node to read.
    K.Scale = 1.0;
    if (Row > 0 && Row < n)
        Anim->MidKeyFrame(Row, &K);
    else {
        if (Node != nullptr)
            VrnDspKeyFrameFromObject(Node, &K);
        if (n > 0)
            Anim->DefaultNextKeyFrame(&K);
        else
            K.Time = 0.0;
    }
    /* The record refuses a time it has, and says so.                      */
    if (!Anim->InsertKeyFrame(K, nullptr, false))
        return;
    RebuildKeyFrameAnimation();
    List->SetKeyFrames(Anim);
}

// Common last step after key frames or interpolation boxes change. Fewer than two key frames make
// no motion, so the record is then left as it is. Otherwise the flags must be copied from the
// boxes before the build that uses them.
void VrnDspPanelPreciseTransformClass::RebuildKeyFrameAnimation()
{
    if (Anim == nullptr || Anim->KeyFrames.GetNumItems() < 2)
        return;
    Anim->PiecewiseLinear = Piecewise->GetValue();
    Anim->QuaternionRot = Quaternion->GetValue();
    Anim->BuildAndApply();
    if (Obj != nullptr)
        VrnDspDbObjectClass::SetKeyFrames(Obj, Anim);
}

void VrnDspPanelPreciseTransformClass::SetAnimationMode(bool Is3D)
{
    if (!AnimMode || Anim == nullptr)
        return;
    /* The key frames' nodes are made anew.                                  */
    MarkedKeyFrame = nullptr;
    Anim->CreatePreviewObjects();
    RebuildKeyFrameAnimation();
    // A record without key frames is started off with the object's present state as its first one.
    // The selection state is 3 for the full 3D controller and 2 for the one in the image plane.
    if (Anim->KeyFrames.GetNumItems() == 0 && Obj != nullptr) {
        Frame->SceneDB()->SetObjectSelectState(Obj, Is3D ? 3 : 2);
        AddKeyFrame(Obj, 0);
        SelectedRow = 0;
        List->SetSelectedKeyFrame(0);
        ShowSelectedTime();
    }
}

void VrnDspPanelPreciseTransformClass::OnTime(wxCommandEvent &)
{
    // Besides the panel's own updates, the list being busy also blocks this, as does a missing
    // selection, since there would be no key frame to give the time to.
    if (Busy || TimeBusy || List == nullptr || List->IsBusy() || SelectedRow < 0 ||
        SelectedRow >= Anim->KeyFrames.GetNumItems())
        return;
    VrnDspKeyFrameStruct K = Anim->KeyFrames[SelectedRow];
    K.Time = Time->GetRealValue();
    // Typing and Enter both arrive here, so an unchanged time ends early and spares a needless
    // rebuild.
    if (K.Time == Anim->KeyFrames[SelectedRow].Time)
        return;
    // When the record refuses the new time, the field goes back to the one still stored.
    if (!Anim->ReplaceKeyFrame(SelectedRow, K)) {
        ShowSelectedTime();
        return;
    }
    // The frame may now stand in another row, so it is looked up by its time, which no other frame
    // shares. If the first of the times 0, 1 and 2 becomes 1.5, the selection follows the row that
    // now holds 1.5.
    for (int i = 0; i < Anim->KeyFrames.GetNumItems(); i++)
        if (Anim->KeyFrames[i].Time == K.Time)
            SelectedRow = i;
    List->SetSelectedKeyFrame(SelectedRow);
    RebuildKeyFrameAnimation();
}

void VrnDspPanelPreciseTransformClass::OnInterpolation(wxCommandEvent &)
{
    if (!Busy)
        RebuildKeyFrameAnimation();
}

void VrnDspPanelPreciseTransformClass::OnSize(wxSizeEvent &Event)
{
    if (AnimMode && List != nullptr) {
        // Seven columns share the width left after 45 pixels, but none gets less than 55. A client
        // width of 500 gives 455 / 7 = 65, while 230 gives 26 and so 55. Size events can come
        // before the list exists, hence the test above.
        int Width = (GetClientSize().GetWidth() - 45) / 7;
        for (int c = 0; c < List->GetNumberCols(); c++)
            List->SetColSize(c, std::max(55, Width));
    }
    // Skipping lets the default handling lay out the sizer as well.
    Event.Skip();
}

// Gives null when there is no panels host. The panel starts without a change callback, which
// SetChangeCallback can supply later, and the host's key-frame editing state selects the mode. A
// null Object leaves the choice to the transformation selection.
VrnDspPanelClass *VrnDspPreciseTransformPanelFactory(wxWindow *Parent, int, VrnDspDbObjectClass *Object)
{
    VrnDspPanelsHostClass *F = VrnDspGlblPanelsHost;
    if (F == nullptr)
        return nullptr;
    return new VrnDspPanelPreciseTransformClass(Parent, F, nullptr, nullptr, F->KeyFrameEditing(), Object);
}
