/*
 * Builds the object display panel and turns each user change into a property apply. Tables such as
 * GlblObjBoxes and GlblObjReals tie a window id to a property member, so building, loading and
 * event handling share generic code. The constructor creates the widgets on the bound set,
 * SetProps then loads the working copy into them, and the handlers pass an apply id to ApplyProp
 * once the working copy holds the change. While Updating is true, during building and loading, the
 * property handlers ignore events. Some controls exist only on a free-form panel, so shared code
 * has to allow for missing ones.
 */
#include "VrnDspPanelOpenGlObj.h"

#include <wx/statbox.h>
#include <wx/stattext.h>

#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspPanelOpenGlObjTables.h"
#include "VrnDspPanelsHost.h"
#include "VrnDspWxRefWidgets.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

// These ids are also the keys of BoxOf and RealOf; controls without a name here are used by plain
// number in the Build methods. ID_OBJ_ISOS_U to ID_OBJ_ISOS_W has to stay the run 17021 to 17023,
// because OnSpinCtrl walks it as a range.
enum {
    ID_OBJ_SHADING = 17039,
    ID_OBJ_PGNS = 17052,
    ID_OBJ_SOLID = 17037,
    ID_OBJ_WIRE = 17038,
    ID_OBJ_PTS = 17045,
    ID_OBJ_FRONT = 17041,
    ID_OBJ_BACK = 17040,
    ID_OBJ_BBOX = 17046,
    ID_OBJ_BB_SOLID = 17048,
    ID_OBJ_BB_WIRE = 17047,
    ID_OBJ_BB_TRANSP = 17049,
    ID_OBJ_ISOS_U = 17021,
    ID_OBJ_ISOS_W = 17023,
    ID_OBJ_ISOS_ALL = 17065,
    ID_OBJ_SRFS_ONLY = 17064,
    ID_OBJ_PLN_FINENESS = 17035,
    ID_OBJ_PGN_FINENESS = 17036,
    ID_OBJ_PLN_FNNS = 17024,
    ID_OBJ_PGN_FNNS = 17026,
    ID_OBJ_PER_FLAT = 17067,
    ID_OBJ_ADVANCED = 17073
};

/* The one "All" copy in progress, over every object panel.                */
bool GlblObjAllCopying = false;

// NULL is a normal answer for a check box outside the table, and OnCheckBox tests for it. NewBox
// uses the row unchecked, so it may be called only with a listed id.
const VrnDspObjBoxStruct *ObjBoxOf(int Id)
{
    for (const VrnDspObjBoxStruct &B : GlblObjBoxes)
        if (B.Id == Id)
            return &B;
    return nullptr;
}

const VrnDspObjRealStruct *ObjRealOf(int Id)
{
    for (const VrnDspObjRealStruct &R : GlblObjReals)
        if (R.Id == Id)
            return &R;
    return nullptr;
}

} /* namespace */

// The three tests nest: a type with a third direction also has a second, and one with a second is
// free-form. IP_OBJ_CURVE gives true, false, false, IP_OBJ_TRIMSRF true, true, false, and
// IP_OBJ_TRIVAR true for all three. Lists and instances count as having all directions, without a
// look at what they hold.
bool VrnDspIsFreeformType(int T)
{
    return T == IP_OBJ_CURVE || VrnDspHasSecondDirection(T);
}

bool VrnDspHasSecondDirection(int T)
{
    return T == IP_OBJ_SURFACE || T == IP_OBJ_TRIMSRF || T == IP_OBJ_MODEL || VrnDspHasThirdDirection(T);
}

bool VrnDspHasThirdDirection(int T)
{
    return T == IP_OBJ_LIST_OBJ || T == IP_OBJ_TRIVAR || T == IP_OBJ_INSTANCE || T == IP_OBJ_TRISRF ||
           T == IP_OBJ_MULTIVAR || T == IP_OBJ_VMODEL;
}

// A NULL First gives a panel with every direction, while a First without a kernel object gets type
// -1 and so no free-form group. Updating starts as true and is cleared on the last line, which
// keeps events raised during the building from reaching the objects.
VrnDspPanelOpenGlObjClass::VrnDspPanelOpenGlObjClass(wxWindow *Parent, VrnDspOglObjPropsStruct *BoundSet,
                                                     VrnDspDbObjectClass *First, int Id)
    /* Closed through the main window's own closer of object panels.       */
    : VrnDspSettingsPanelClass(Parent, Id, static_cast<VrnDspPanelType>(0), "Open GL Objects' Properties",
                               "A panel to control Open GL properties at the objects' level.\nControl-click on the "
                               "different properties to open an animatable option."),
      Working(First != nullptr && First->Obj != nullptr ? First->Obj->ObjType : IP_OBJ_UNDEF, nullptr), Bound(BoundSet)
{
    const int Type = First != nullptr && First->Obj != nullptr ? First->Obj->ObjType : -1;
    Freeform = First == nullptr || VrnDspIsFreeformType(Type);
    SecondDir = First == nullptr || VrnDspHasSecondDirection(Type);
    ThirdDir = First == nullptr || VrnDspHasThirdDirection(Type);

    const wxString Styles[4] = {"Non", "Bg", "Flt", "Grd"};
    Shading = new VrnDspWxRefRadioBox(&Bound->Shading, this, ID_OBJ_SHADING, "Shading Style", wxDefaultPosition,
                                      wxDefaultSize, 4, Styles, 1, wxRA_SPECIFY_ROWS);
    Column->Add(Shading, 0, wxEXPAND);
    // The order of these calls is the order of the groups on the panel, as each adds itself to
    // Column.
    BuildPolygons();
    if (Freeform)
        BuildFreeform();
    BuildObjectStyle();
    BuildNormalsAndBox();
    BuildTexture();
    BuildPointSizes();
    BuildAttributes();

    // Bound without an id, so the "All" box and the advanced box arrive here too; OnCheckBox sorts
    // them out.
    Bind(wxEVT_CHECKBOX, &VrnDspPanelOpenGlObjClass::OnCheckBox, this);
    Bind(wxEVT_RADIOBOX, &VrnDspPanelOpenGlObjClass::OnRadioBox, this, ID_OBJ_SHADING);
    Bind(wxEVT_RADIOBUTTON, &VrnDspPanelOpenGlObjClass::OnRadioButton, this, ID_OBJ_PER_FLAT);
    for (const VrnDspObjRealStruct &R : GlblObjReals)
        Bind(wxEVT_TEXT, &VrnDspPanelOpenGlObjClass::OnSpinCtrl, this, R.Id);
    Bind(wxEVT_BUTTON, &VrnDspPanelOpenGlObjClass::Color, this, 17001, 17016);
    Bind(wxEVT_BUTTON, &VrnDspPanelOpenGlObjClass::OnPolylineFineness, this, ID_OBJ_PLN_FINENESS);
    Bind(wxEVT_BUTTON, &VrnDspPanelOpenGlObjClass::OnPolygonFineness, this, ID_OBJ_PGN_FINENESS);
    for (int B : {17068, 17072, 17077, 17078, 17079})
        Bind(wxEVT_BUTTON, &VrnDspPanelOpenGlObjClass::OnButton, this, B);
    Bind(wxEVT_CHOICE, &VrnDspPanelOpenGlObjClass::OnAttribChoice, this, 17074);
    Bind(wxEVT_ENTER_WINDOW, &VrnDspPanelOpenGlObjClass::OnMouse, this);
    FinishPanel("Ok", true);
    // Has to follow BuildAttributes, which fills AttrRows; the array has no initial value. The
    // rows start hidden, in step with the unticked box.
    ShowAdvancedAttribs(false);
    Updating = false;
}

VrnDspPanelOpenGlObjClass::~VrnDspPanelOpenGlObjClass()
{
    for (AttribRecordStruct &R : Records)
        AttrFreeAttributes(&R.Copy);
}

// The bound set is looked for first, by address, so a false return leaves Nodes and Records as
// they were.
bool VrnDspPanelOpenGlObjClass::ForgetObjects(const std::unordered_set<const VrnDspDbObjectClass *> &Gone)
{
    for (const VrnDspDbObjectClass *n : Gone)
        if (&n->CurrentProps == Bound)
            return false;
    std::erase_if(Nodes, [&](const VrnDspDbObjectClass *n) { return Gone.count(n) != 0; });
    // A copy is freed at the moment its record is dropped, since the record does not free it by
    // itself. The destructor then meets only the surviving records, and no copy is freed twice.
    std::erase_if(Records, [&](AttribRecordStruct &R) {
        if (Gone.count(R.Node) == 0)
            return false;
        AttrFreeAttributes(&R.Copy);
        return true;
    });
    return true;
}

// B->Prop is a pointer to member, so one table row serves Bound here and Working in SetProps and
// OnCheckBox. The entry in BoxOf is how those two find the box again.
wxCheckBox *VrnDspPanelOpenGlObjClass::NewBox(wxWindow *Parent, int Id)
{
    const VrnDspObjBoxStruct *B = ObjBoxOf(Id);
    auto *Box = new VrnDspWxRefCheckBox(&(Bound->*(B->Prop)), Parent, Id, B->Label);
    BoxOf[Id] = Box;
    return Box;
}

VrnDspWxRealSpinCtrlClass *VrnDspPanelOpenGlObjClass::NewField(wxWindow *Parent, int Id)
{
    const VrnDspObjRealStruct *R = ObjRealOf(Id);
    auto *Field =
        new VrnDspWxRefRealSpinCtrl(&(Bound->*(R->Prop)), Parent, Id, wxSize(R->Chars * CharWidth, LineHeight), false,
                                    0.0, R->Min, R->Max, R->Small, R->Large);
    RealOf[Id] = Field;
    return Field;
}

// Id is turned into an index without a check and must lie in 17001 to 17016; 17010, for example,
// gives entry 9 of both GlblObjSwatches and Swatches.
VrnDspWxBitmapButton *VrnDspPanelOpenGlObjClass::NewColour(wxWindow *Parent, int Id)
{
    const VrnDspObjSwatchStruct &S = GlblObjSwatches[Id - 17001];
    auto *Swatch = new VrnDspWxRefBitmapButton(&(Bound->*(S.Prop)), Parent, Id, nullptr,
                                               wxSize(S.Chars * CharWidth + 12, LineHeight + 8));
    Swatches[Id - 17001] = Swatch;
    return Swatch;
}

namespace {
/* A text label carrying the id of the control it names (for its tooltip). */
wxStaticText *ObjLabel(wxWindow *Parent, const char *Text, int Id = wxID_ANY)
{
    return new wxStaticText(Parent, Id, Text);
}

/* A row of the controls given, each centred vertically; a NULL stands for a */
/* gap of Gap pixels.                                                       */
wxBoxSizer *ObjRow(std::initializer_list<wxWindow *> Items, int Gap = 15)
{
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow *W : Items)
        if (W == nullptr)
            Row->AddSpacer(Gap);
        else
            Row->Add(W, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    return Row;
}
} /* namespace */

// The controls are children of the group's static box, as wxWidgets expects inside a
// wxStaticBoxSizer. A braced list is evaluated from left to right, so the controls are created,
// and reached by Tab, in the order of the row.
void VrnDspPanelOpenGlObjClass::BuildPolygons()
{
    auto *Group = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Polygons Drawing Style");
    wxWindow *G = Group->GetStaticBox();
    Group->Add(ObjRow({NewBox(G, ID_OBJ_PGNS), NewBox(G, ID_OBJ_SOLID), NewBox(G, ID_OBJ_WIRE), NewColour(G, 17010),
                       NewBox(G, ID_OBJ_PTS), NewColour(G, 17009)}));
    // Four columns: label, field, gap and swatch 17002, then the two face boxes, gap and swatch
    // 17001. A spacer fills a cell, so dropping one would shift all that follows.
    auto *Faces = new wxFlexGridSizer(4, 2, 0);
    Faces->Add(ObjLabel(G, "Transp:", 17017), 0, wxALIGN_CENTER_VERTICAL);
    Faces->Add(NewField(G, 17017));
    Faces->AddSpacer(15);
    Faces->Add(NewColour(G, 17002));
    Faces->Add(NewBox(G, ID_OBJ_FRONT), 0, wxALIGN_CENTER_VERTICAL);
    Faces->Add(NewBox(G, ID_OBJ_BACK), 0, wxALIGN_CENTER_VERTICAL);
    Faces->AddSpacer(15);
    Faces->Add(NewColour(G, 17001));
    Group->Add(Faces);
    Group->Add(ObjRow({ObjLabel(G, "Spclr: Pwr: ", 17080), NewField(G, 17080), ObjLabel(G, "  Intnsty: ", 17081),
                       NewField(G, 17081)}));
    Column->Add(Group, 0, wxEXPAND);
}

// Skipped for types that are not free-form. Code that uses these controls must therefore test
// Freeform, the pointer or the map entry first, as SetProps and OnSpinCtrl do.
void VrnDspPanelOpenGlObjClass::BuildFreeform()
{
    auto *Group = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Freeform Drawing Style");
    wxWindow *G = Group->GetStaticBox();
    Group->Add(
        ObjRow({NewBox(G, 17058), NewColour(G, 17011), NewBox(G, 17059), NewColour(G, 17012), NewBox(G, 17063)}));
    // Made without NewBox, so it has no property and is not in BoxOf. Ticking it changes no count
    // at once; OnSpinCtrl reads it when a count next changes.
    AllIsos = new wxCheckBox(G, ID_OBJ_ISOS_ALL, "All");
    Group->Add(ObjRow({ObjLabel(G, "(Iso)Crvs:", ID_OBJ_ISOS_U), NewField(G, 17021), NewField(G, 17022),
                       NewField(G, 17023), AllIsos, NewBox(G, ID_OBJ_SRFS_ONLY)}));
    auto *Fineness = new wxFlexGridSizer(3, 3, 3);
    Fineness->Add(ObjLabel(G, "Polyline ZOffset:", 17025), 0, wxALIGN_CENTER_VERTICAL);
    Fineness->Add(NewField(G, 17025));
    Fineness->AddSpacer(20);
    PgnFineness =
        new wxButton(G, ID_OBJ_PGN_FINENESS, "Optimal", wxDefaultPosition, wxSize(7 * CharWidth, LineHeight + 7));
    PlnFineness =
        new wxButton(G, ID_OBJ_PLN_FINENESS, "Optimal", wxDefaultPosition, wxSize(7 * CharWidth, LineHeight + 7));
    Fineness->Add(ObjLabel(G, "Polygon Fineness:", ID_OBJ_PGN_FNNS), 0, wxALIGN_CENTER_VERTICAL);
    Fineness->Add(NewField(G, ID_OBJ_PGN_FNNS));
    Fineness->Add(PgnFineness);
    Fineness->Add(ObjLabel(G, "Polyline Fineness:", ID_OBJ_PLN_FNNS), 0, wxALIGN_CENTER_VERTICAL);
    Fineness->Add(NewField(G, ID_OBJ_PLN_FNNS));
    Fineness->Add(PlnFineness);
    Group->Add(Fineness);
    // wxRB_GROUP opens a group that the second button joins, so the two exclude each other. Both
    // carry the same id, which is why OnRadioButton asks TwoPerFlat for its state.
    TwoPerFlat = new VrnDspWxRefRadioButton(&Bound->TwoPlsFlt, G, ID_OBJ_PER_FLAT, "2", wxDefaultPosition,
                                            wxDefaultSize, wxRB_GROUP);
    FourPerFlat = new VrnDspWxRefRadioButton(&Bound->TwoPlsFlt, G, ID_OBJ_PER_FLAT, "4");
    Group->Add(ObjRow({ObjLabel(G, "Polygons Per Flat:", ID_OBJ_PER_FLAT), TwoPerFlat, FourPerFlat, NewBox(G, 17066)}));
    Column->Add(Group, 0, wxEXPAND);
    /* The directions the first object lacks.                              */
    RealOf[17022]->Enable(SecondDir);
    // Disabled rather than left out, so OnSpinCtrl can copy a count into all three fields on any
    // free-form panel. A trimmed surface has 17022 enabled and 17023 disabled.
    RealOf[ID_OBJ_ISOS_W]->Enable(ThirdDir);
    BoxOf[ID_OBJ_SRFS_ONLY]->Enable(ThirdDir);
}

void VrnDspPanelOpenGlObjClass::BuildObjectStyle()
{
    auto *Group = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Object Drawing Style");
    wxWindow *G = Group->GetStaticBox();
    // Fourteen cells in seven columns make two rows; a NULL becomes a narrow gap that still takes
    // up its column.
    auto *Grid = new wxFlexGridSizer(7, 1, 0);
    const std::initializer_list<wxWindow *> Cells = {
        NewBox(G, 17053), NewColour(G, 17006), nullptr,          NewBox(G, 17050),    NewColour(G, 17013),
        nullptr,          NewBox(G, 17051),    NewBox(G, 17054), NewColour(G, 17007), nullptr,
        NewBox(G, 17055), NewColour(G, 17008), nullptr,          NewBox(G, 17056)};
    for (wxWindow *W : Cells)
        if (W == nullptr)
            Grid->AddSpacer(3);
        else
            Grid->Add(W, 0, wxALIGN_CENTER_VERTICAL);
    Group->Add(Grid);
    Group->Add(ObjRow({NewBox(G, 17061), NewColour(G, 17014), NewBox(G, 17060), NewColour(G, 17015), NewBox(G, 17057),
                       NewColour(G, 17016)}));
    // Each group uses four consecutive ids, three for the direction and one for the number: 17027
    // to 17030 for the contours, 17031 to 17034 for the isophotes.
    for (int First : {17027, 17031}) {
        Group->Add(ObjLabel(G, First == 17027 ? "Contours" : "Isophotes"));
        Group->Add(
            ObjRow({ObjLabel(G, "Dir.:", First), NewField(G, First), NewField(G, First + 1), NewField(G, First + 2),
                    ObjLabel(G, First == 17027 ? "Num.:" : "Num. ", First + 3), NewField(G, First + 3)}));
    }
    Column->Add(Group, 0, wxEXPAND);
}

void VrnDspPanelOpenGlObjClass::BuildNormalsAndBox()
{
    auto *Normals = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Normals");
    wxWindow *N = Normals->GetStaticBox();
    Normals->Add(
        ObjRow({NewBox(N, 17042), NewColour(N, 17004), NewBox(N, 17043), NewColour(N, 17005), NewBox(N, 17044)}));
    Normals->Add(ObjRow({ObjLabel(N, "Relative Normal Length:", 17019), NewField(N, 17019)}));
    Column->Add(Normals, 0, wxEXPAND);

    auto *Box = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Bounding Box Drawing Style");
    wxWindow *B = Box->GetStaticBox();
    auto *Left = new wxBoxSizer(wxVERTICAL);
    Left->Add(ObjRow({NewBox(B, ID_OBJ_BBOX), NewColour(B, 17003)}));
    Left->Add(ObjRow({ObjLabel(B, "Transp:", ID_OBJ_BB_TRANSP), NewField(B, ID_OBJ_BB_TRANSP)}));
    auto *Right = new wxBoxSizer(wxVERTICAL);
    Right->Add(NewBox(B, ID_OBJ_BB_SOLID));
    Right->Add(NewBox(B, ID_OBJ_BB_WIRE));
    Box->Add(Left);
    Box->Add(Right, 0, wxLEFT, 15);
    Column->Add(Box, 0, wxEXPAND);
}

// Name and scales are not part of the display set. They stay out of RealOf, are filled by
// LoadFirstObjectAttribs and reach the objects only through the two buttons, which end in
// SetTexture.
void VrnDspPanelOpenGlObjClass::BuildTexture()
{
    auto *Group = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Texture Mapping");
    wxWindow *G = Group->GetStaticBox();
    auto *Name = new wxBoxSizer(wxHORIZONTAL);
    Name->Add(new wxButton(G, 17068, "Set Name:", wxDefaultPosition, wxSize(11 * CharWidth, LineHeight + 7)));
    TextureName = new wxTextCtrl(G, 17069, "");
    Name->Add(TextureName, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 15);
    Group->Add(Name, 0, wxEXPAND);
    ScaleX = new VrnDspWxRealSpinCtrlClass(G, 17070, wxSize(3 * CharWidth + 10, LineHeight), false, 1.0, 0.0,
                                           GlblObjInfinity, 0.01, 0.1);
    ScaleY = new VrnDspWxRealSpinCtrlClass(G, 17071, wxSize(3 * CharWidth + 10, LineHeight), false, 1.0, 0.0,
                                           GlblObjInfinity, 0.01, 0.1);
    auto *Scales = ObjRow({ObjLabel(G, "SclX:", 17070), ScaleX, ObjLabel(G, "SclY:", 17071), ScaleY});
    Scales->AddStretchSpacer();
    Scales->Add(new wxButton(G, 17072, "Apply", wxDefaultPosition, wxSize(6 * CharWidth, LineHeight + 7)));
    Group->Add(Scales, 0, wxEXPAND | wxTOP, 3);
    Column->Add(Group, 0, wxEXPAND);
}

void VrnDspPanelOpenGlObjClass::BuildPointSizes()
{
    auto *Grid = new wxFlexGridSizer(2, 5, 20);
    Grid->Add(ObjLabel(this, "Relative Point Size:", 17018), 0, wxALIGN_CENTER_VERTICAL);
    Grid->Add(NewField(this, 17018));
    Grid->Add(ObjLabel(this, "Line Width:", 17020), 0, wxALIGN_CENTER_VERTICAL);
    Grid->Add(NewField(this, 17020));
    Grid->Add(ObjLabel(this, "Subtractive Blending:", 17062), 0, wxALIGN_CENTER_VERTICAL);
    Grid->Add(NewBox(this, 17062));
    Column->Add(Grid, 0, wxLEFT, 20);
}

// SetProps passes false for WithNormals and so touches just the solid, wire and point boxes. A
// click handled by OnCheckBox passes true and switches the normals' boxes and four swatches as
// well.
void VrnDspPanelOpenGlObjClass::EnablePolygonParts(bool On, bool WithNormals)
{
    for (int Id : {ID_OBJ_SOLID, ID_OBJ_WIRE, ID_OBJ_PTS})
        BoxOf[Id]->Enable(On);
    if (!WithNormals)
        return;
    for (int Id : {17042, 17043, 17044})
        BoxOf[Id]->Enable(On);
    for (int Id : {17009, 17010, 17004, 17005})
        Swatches[Id - 17001]->Enable(On);
}

// Updating is on while the widgets are loaded, because setting a field can raise a text event that
// would otherwise be applied to every object of the new list.
bool VrnDspPanelOpenGlObjClass::SetProps(const VrnDspOglObjPropsStruct &Set,
                                         const std::vector<VrnDspDbObjectClass *> &List)
{
    Nodes = List;
    Working.CopyFrom(Set);
    Updating = true;
    // A style outside 0 to 3 has no button, so the earlier selection stays.
    if (const int Style = Working.Shading.GetValue(); Style >= 0 && Style < 4)
        Shading->SetSelection(Style);
    // The map is searched, not indexed: a panel without the free-form group may lack the box, and
    // indexing would insert a NULL entry.
    for (const VrnDspObjBoxStruct &B : GlblObjBoxes)
        if (auto It = BoxOf.find(B.Id); It != BoxOf.end())
            It->second->SetValue((Working.*(B.Prop)).GetValue());
    EnablePolygonParts(Working.DrwPgns.GetValue(), false);
    const bool Box = Working.DrwBBox.GetValue();
    for (int Id : {ID_OBJ_BB_SOLID, ID_OBJ_BB_WIRE})
        BoxOf[Id]->Enable(Box);
    RealOf[ID_OBJ_BB_TRANSP]->Enable(Box);
    PaintSwatches();
    // Ties each field to the value inside Working, so OnSpinCtrl has nothing to copy and only
    // applies. The pointers hold as long as the panel, whose member Working is.
    for (auto &[Id, Field] : RealOf)
        Field->BindValue(&(Working.*(ObjRealOf(Id)->Prop)).Value);
    if (Freeform) {
        (Working.TwoPlsFlt.GetValue() ? TwoPerFlat : FourPerFlat)->SetValue(true);
        PlnFineness->SetLabel(Working.PlnOAprx.GetValue() ? "Optimal" : "Uniform");
        PgnFineness->SetLabel(Working.PgnOAprx.GetValue() ? "Optimal" : "Uniform");
    }
    // LoadFirstObjectAttribs takes the front of the list, which the default-properties panel
    // leaves empty.
    if (!Nodes.empty())
        LoadFirstObjectAttribs();
    Updating = false;
    return true;
}

// Without a host the change stays in the working copy. The apply precedes the refresh, so that the
// redraw shows the new value.
void VrnDspPanelOpenGlObjClass::ApplyProp(int Id)
{
    if (VrnDspGlblPanelsHost == nullptr)
        return;
    VrnDspGlblPanelsHost->SceneDB()->ApplyObjPropsToObjects(Id, Nodes, &Working, false);
    VrnDspGlblPanelsHost->RefreshAll();
}

void VrnDspPanelOpenGlObjClass::ClosePanel(bool)
{
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->CloseOglObjPanel(this, true);
}

// If the confirmation is declined, the panel stays as it is. Otherwise the attributes go back
// before the host closes the panel, because the records they come from live in this object.
void VrnDspPanelOpenGlObjClass::CancelPanel(bool OwnButton)
{
    if (!VrnDspConfirmCancelOf(OwnButton))
        return;
    for (VrnDspDbObjectClass *n : Nodes)
        RestoreAttribs(n);
    if (VrnDspGlblPanelsHost != nullptr)
        VrnDspGlblPanelsHost->CloseOglObjPanel(this, false);
}

// The advanced box is handled before the Updating test, since it only shows or hides rows. Any
// other box found in the table and in BoxOf is written to Working, its dependent controls are
// brought in line, and its own apply id is sent last.
void VrnDspPanelOpenGlObjClass::OnCheckBox(wxCommandEvent &Event)
{
    const int Id = Event.GetId();
    if (Id == ID_OBJ_ADVANCED) {
        ShowAdvancedAttribs(Advanced->GetValue());
        return;
    }
    const VrnDspObjBoxStruct *B = ObjBoxOf(Id);
    if (Updating || B == nullptr || BoxOf.count(Id) == 0) {
        Event.Skip();
        return;
    }
    const bool On = BoxOf[Id]->GetValue();
    (Working.*(B->Prop)).Value = On ? 1 : 0;
    switch (Id) {
    case ID_OBJ_PGNS: EnablePolygonParts(On, true); break;
    case ID_OBJ_SOLID:
        // Ticking solid also switches polygons on, in Working and on the panel; unticking it
        // leaves them alone.
        if (On) {
            BoxOf[ID_OBJ_PGNS]->SetValue(true);
            Working.DrwPgns.Value = 1;
            EnablePolygonParts(true, true);
        }
        break;
    /* One of the two faces is always drawn.                               */
    case ID_OBJ_BACK:
        // A click on either face box forces the other face on. With both on, unticking back leaves
        // front; unticking front next switches back on again, so a click never leaves both off.
        Working.DrwFFace.Value = 1;
        BoxOf[ID_OBJ_FRONT]->SetValue(true);
        break;
    case ID_OBJ_FRONT:
        Working.DrwBFace.Value = 1;
        BoxOf[ID_OBJ_BACK]->SetValue(true);
        break;
    case ID_OBJ_BBOX:
        for (int Part : {ID_OBJ_BB_SOLID, ID_OBJ_BB_WIRE})
            BoxOf[Part]->Enable(On);
        RealOf[ID_OBJ_BB_TRANSP]->Enable(On);
        break;
    default: break;
    }
    ApplyProp(B->ApplyId);
}

void VrnDspPanelOpenGlObjClass::OnRadioBox(wxCommandEvent &)
{
    if (Updating)
        return;
    // The button's position is the stored value: "Non" is 0 and "Grd" is 3.
    Working.Shading.Value = Shading->GetSelection();
    ApplyProp(29);
}

void VrnDspPanelOpenGlObjClass::OnRadioButton(wxCommandEvent &)
{
    if (Updating)
        return;
    Working.TwoPlsFlt.Value = TwoPerFlat->GetValue() ? 1 : 0;
    ApplyProp(65);
}

void VrnDspPanelOpenGlObjClass::OnSpinCtrl(wxCommandEvent &Event)
{
    Event.Skip();
    const VrnDspObjRealStruct *R = ObjRealOf(Event.GetId());
    if (Updating || R == nullptr)
        return;
    // AllIsos is NULL without the free-form group. The flag stops the copied fields from copying
    // in turn: when 17022 becomes 8, 17021 and 17023 are set to 8, their events skip this block
    // and go on to ApplyProp, and 17022 is applied last.
    if (R->Id >= ID_OBJ_ISOS_U && R->Id <= ID_OBJ_ISOS_W && AllIsos != nullptr && AllIsos->GetValue() &&
        !GlblObjAllCopying) {
        /* The other two counts apply themselves from their own events.     */
        GlblObjAllCopying = true;
        const double Count = RealOf[R->Id]->GetRealValue();
        for (int Other = ID_OBJ_ISOS_U; Other <= ID_OBJ_ISOS_W; Other++)
            if (Other != R->Id)
                RealOf[Other]->SetValue(Count);
        GlblObjAllCopying = false;
    }
    ApplyProp(R->ApplyId);
}

// Switches between adaptive and fixed fineness and replaces the number, as the two modes use
// different scales: 0.005 for polygons and 0.001 for polylines when optimal, 20 and 64 when
// uniform.
void VrnDspPanelOpenGlObjClass::SetFineness(bool Polygons, bool Optimal)
{
    wxButton *Button = Polygons ? PgnFineness : PlnFineness;
    VrnDspAnimatableBoolClass &Adaptive = Polygons ? Working.PgnOAprx : Working.PlnOAprx;
    VrnDspAnimatableRealClass &Fineness = Polygons ? Working.RelPgnFnns : Working.RelPlnFnns;
    VrnDspWxRealSpinCtrlClass *Field = RealOf[Polygons ? ID_OBJ_PGN_FNNS : ID_OBJ_PLN_FNNS];
    Button->SetLabel(Optimal ? "Optimal" : "Uniform");
    Adaptive.Value = Optimal ? 1 : 0;
    Fineness.Value = Optimal ? (Polygons ? 0.005 : 0.001) : (Polygons ? 20.0 : 64.0);
    // The steps must suit the scale: a step of 1.0 would overshoot a value of 0.001, and one of
    // 0.00001 would hardly move 64.
    if (Optimal)
        Field->SetSteps(0.00001, 0.0001);
    else
        Field->SetSteps(1.0, 1.0);
    // Keeps OnSpinCtrl from applying the number on its own; both changed properties, mode and
    // number, are applied explicitly below.
    Updating = true;
    Field->SetValue(Fineness.GetValue());
    Updating = false;
    ApplyProp(Polygons ? 63 : 64);
    ApplyProp(Polygons ? 54 : 52);
}

// The label serves as the state, so a click on "Optimal" asks for uniform and the reverse.
// SetProps and SetFineness write the strings compared here, and all of them have to change
// together.
void VrnDspPanelOpenGlObjClass::OnPolylineFineness(wxCommandEvent &)
{
    SetFineness(false, PlnFineness->GetLabel() != "Optimal");
}

void VrnDspPanelOpenGlObjClass::OnPolygonFineness(wxCommandEvent &)
{
    SetFineness(true, PgnFineness->GetLabel() != "Optimal");
}

void VrnDspPanelOpenGlObjClass::OnMouse(wxMouseEvent &Event)
{
    if (Event.Entering())
        SetFocus();
    Event.Skip();
}
