/* Node display properties: single accessors, applying properties by id,    */
/* property animations, and colour, transparency and visibility kept in     */
/* step with the kernel object's attributes.                                */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "VrnDspAnimPropsCodec.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "VrnDspListMembers.h"
#include "VrnDspSceneHost.h"
#include "VrnDspUniqueNames.h"
#include "VrnDB.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* A rebuilt tessellation drops the node's picked polygons. */
void LeaveSubElementPicks(VrnDspDbObjectClass *Node)
{
    // Without a scene database there is no pick list to clean, so the call does nothing.
    if (VrnDBClass *DB = VrnDspGetSceneDB())
        DB->RemoveFromSubElementPickList(Node);
}

// This one id stands for two properties, DrwBFace and DrwFFace, so it cannot be turned into a
// single name. ApplyOglProp handles it by itself and SetPropFromAnimatable takes the name from the
// source property.
const int FaceFlagsId = 19;
/* The blending flag has an id of its own but no row in the id table.     */
const int BlendingId = 70;

bool IsAcceptedBool(int v)
{
    return v == 0 || v == 1;
}

/* The attribute list of an object's first geometry record, or NULL. */
const IPAttributeStruct *GeometryAttrs(const IPObjectStruct *PObj)
{
    switch (PObj->ObjType) {
    case IP_OBJ_POLY:
        /* A triangle block carries no attributes: asked without building it. */
        if (PObj->U.Pl.TriBlock() != nullptr)
            return nullptr;
        return PObj->U.Pl != nullptr ? PObj->U.Pl->Attr : nullptr;
    case IP_OBJ_CURVE: return PObj->U.Crvs != nullptr ? PObj->U.Crvs->Attr : nullptr;
    case IP_OBJ_SURFACE: return PObj->U.Srfs != nullptr ? PObj->U.Srfs->Attr : nullptr;
    default: return nullptr;
    }
}

// Returns a heap object that the caller must delete. Each channel is cut to its low eight bits
// rather than clamped, so 300 becomes 44 and 256 becomes 0.
VrnDspRGBAColourStruct *NewColour(int r, int g, int b)
{
    return new VrnDspRGBAColourStruct{static_cast<unsigned char>(r & 0xff), static_cast<unsigned char>(g & 0xff),
                                      static_cast<unsigned char>(b & 0xff), 0, 1};
}

/* An index colour: 999 is none, anything outside 0..16 reads as 15. */
VrnDspRGBAColourStruct *IndexColour(int Index)
{
    if (Index == 999 || VORN_ATTR_IS_BAD_INT(Index))
        return nullptr;
    // Both ends of the range are valid indices: 0 and 16 pass unchanged, while 17 or -3 becomes
    // 15. The test for "no colour" has to come first, or 999 would turn into 15 as well.
    if (Index < 0 || Index > 16)
        Index = 15;
    int r, g, b;
    AttrGetIndexColor(Index, &r, &g, &b);
    return NewColour(r, g, b);
}

// Gives null when the object has no RGB attribute, which lets GetKernelColour go on to its next
// source. A non-null result belongs to the caller.
VrnDspRGBAColourStruct *ObjectRGB(const IPObjectStruct *PObj)
{
    int r, g, b;
    return AttrIDGetObjectRGBColor(PObj, &r, &g, &b) ? NewColour(r, g, b) : nullptr;
}

// Expects three integers separated by commas, such as "255,128,0". A null text or one with fewer
// numbers, such as "10,20", gives null, and anything after the third number is ignored.
VrnDspRGBAColourStruct *ParseBackColour(const char *Text)
{
    int r, g, b;
    if (Text == nullptr || std::sscanf(Text, "%d,%d,%d", &r, &g, &b) != 3)
        return nullptr;
    return NewColour(r, g, b);
}

// A null object gives 1e30, so that the caller can put a missing object and a missing attribute
// through the same VORN_ATTR_IS_BAD_REAL test.
double ObjTransparency(const IPObjectStruct *PObj)
{
    return PObj == nullptr ? 1e30 : AttrIDGetObjectRealAttrib(PObj, VRN_DSP_ATTR_TRANSP);
}

/* Get-and-set of a real property: stores when Accept holds. */
template <typename AcceptF> double GetSetReal(VrnDspAnimatableRealClass &P, double Value, AcceptF Accept)
{
    // The old value is read before the store, so the caller gets the value from before the call.
    // Passing VRN_DSP_NO_NEW_VALUE only reads, and a value that Accept refuses is dropped without
    // any report.
    double Old = P.GetValue();
    if (Value != VRN_DSP_NO_NEW_VALUE && Accept(Value))
        P.Value = Value;
    return Old;
}

// Accept is worked out by the caller. When it is false the property keeps its value and the call
// is a plain read, so a number such as 255 can be passed to the 0-or-1 accessors just to ask.
bool GetSetBool(VrnDspAnimatableBoolClass &P, int Value, bool Accept)
{
    bool Old = P.GetValue();
    if (Accept)
        P.Value = Value != 0;
    return Old;
}

void WriteColour(IPObjectStruct *PObj, const VrnDspRGBAColourStruct &c)
{
    AttrIDSetObjectRGBColor(PObj, c.Red, c.Green, c.Blue);
}

/* Ids whose change needs the polyline tessellation rebuilt. */
bool NeedsPolylineRebuild(int Id)
{
    static const int Ids[] = {30, 31, 32, 44, 45, 49, 50, 51, 52, 55, 56, 57, 58, 59, 60, 61, 62};
    for (int i : Ids)
        if (i == Id)
            return true;
    return false;
}

// Only widens the range, so the caller must seed t0 and t1. With seeds 1e30 and -1e30, curves over
// [0, 2] and [1, 5] give [0, 5]. Found is set but never cleared here, so it can be carried over
// many calls.
void WidenRange(const VrnDspAnimatableObjectClass *P, double *t0, double *t1, bool *Found)
{
    if (!P->HasCurve())
        return;
    double a = P->GetCurveTMin(), b = P->GetCurveTMax();
    if (a < *t0)
        *t0 = a;
    if (b > *t1)
        *t1 = b;
    *Found = true;
}

} // namespace

/* ---- Single-property accessors ----------------------------------------- */

bool VrnDspDbObjectClass::GetSetLstNeedsUpd(int v)
{
    return GetSetBool(CurrentProps.LstNeedsUpd, v, IsAcceptedBool(v));
}
bool VrnDspDbObjectClass::GetSetRbPgns(int v)
{
    return GetSetBool(CurrentProps.RbPgns, v, IsAcceptedBool(v));
}
bool VrnDspDbObjectClass::GetSetRbPln(int v)
{
    return GetSetBool(CurrentProps.RbPln, v, IsAcceptedBool(v));
}
bool VrnDspDbObjectClass::GetSetDrwCtMsh(int v)
{
    return GetSetBool(CurrentProps.DrwCtMsh, v, v == 1);
}

// Zero is refused along with negative numbers, and so is NaN, because the comparison is then
// false.
static bool Positive(double v)
{
    return v > 0;
}
static bool UnitRange(double v)
{
    return v >= 0 && v <= 1;
}

double VrnDspDbObjectClass::GetSetRelNLen(double v)
{
    return GetSetReal(CurrentProps.RelNLen, v, Positive);
}
double VrnDspDbObjectClass::GetSetRelPtSize(double v)
{
    return GetSetReal(CurrentProps.RelPtSize, v, Positive);
}
double VrnDspDbObjectClass::GetSetRelLnWidth(double v)
{
    return GetSetReal(CurrentProps.RelLnWidth, v, Positive);
}
double VrnDspDbObjectClass::GetSetRelNumIsosU(double v)
{
    return GetSetReal(CurrentProps.RelNumIsosU, v, Positive);
}
double VrnDspDbObjectClass::GetSetRelNumIsosV(double v)
{
    return GetSetReal(CurrentProps.RelNumIsosV, v, Positive);
}
double VrnDspDbObjectClass::GetSetRelNumIsosW(double v)
{
    return GetSetReal(CurrentProps.RelNumIsosW, v, Positive);
}
double VrnDspDbObjectClass::GetSetRelPlnFnns(double v)
{
    return GetSetReal(CurrentProps.RelPlnFnns, v, Positive);
}
double VrnDspDbObjectClass::GetSetRelPgnFnns(double v)
{
    return GetSetReal(CurrentProps.RelPgnFnns, v, Positive);
}
double VrnDspDbObjectClass::GetSetBBTransp(double v)
{
    return GetSetReal(CurrentProps.BBTransp, v, UnitRange);
}
double VrnDspDbObjectClass::GetSetSpclInt(double v)
{
    return GetSetReal(CurrentProps.SpclInt, v, UnitRange);
}
double VrnDspDbObjectClass::GetSetSpclPwr(double v)
{
    return GetSetReal(CurrentProps.SpclPwr, v, [](double x) { return x >= 0 && x <= 128; });
}

/* ---- Applying properties from another set ------------------------------ */

bool VrnDspDbObjectClass::SetPropFromAnimatable(int Id, const VrnDspAnimatableObjectClass *Src, bool CurveOnly)
{
    // The two ids without a usable row in the name table use the source's own name. A null source,
    // an unknown id or a name the node does not have all end in Own being null and a false result.
    const char *Name =
        Src != nullptr ? (Id == FaceFlagsId || Id == BlendingId ? Src->Name : VrnDspOglPropNameById(Id)) : nullptr;
    VrnDspAnimatableObjectClass *Own = Name != nullptr ? CurrentProps.FindByName(Name) : nullptr;
    // The casts below rely on this check: Own and Src are both cast to the class that Src->Type
    // names, so a property of the same name but another type has to stop here.
    if (Own == nullptr || Own->Type != Src->Type)
        return false;
    // A curve is handed over without comparing it with the present one, so this path reports a
    // change even when the curve is the same. The plain value is left alone.
    if (CurveOnly) {
        Own->SetCurve(Src->AnimCrv);
        return true;
    }
    // Each case stores only a value that differs and returns false otherwise. That result decides
    // whether SetOglProp marks the display list for an update, so applying an equal value costs no
    // rebuild.
    switch (Src->Type) {
    case VRN_DSP_ANIM_BOOL: {
        bool v = static_cast<const VrnDspAnimatableBoolClass *>(Src)->GetValue();
        auto *o = static_cast<VrnDspAnimatableBoolClass *>(Own);
        if (o->GetValue() == v)
            return false;
        o->Value = v;
        return true;
    }
    case VRN_DSP_ANIM_INT: {
        int v = static_cast<const VrnDspAnimatableIntClass *>(Src)->GetValue();
        auto *o = static_cast<VrnDspAnimatableIntClass *>(Own);
        if (o->GetValue() == v)
            return false;
        o->Value = v;
        return true;
    }
    case VRN_DSP_ANIM_REAL: {
        double v = static_cast<const VrnDspAnimatableRealClass *>(Src)->GetValue();
        auto *o = static_cast<VrnDspAnimatableRealClass *>(Own);
        if (o->GetValue() == v)
            return false;
        o->Value = v;
        return true;
    }
    case VRN_DSP_ANIM_ENUM: {
        int v = static_cast<const VrnDspAnimatableEnumClass *>(Src)->GetValue();
        auto *o = static_cast<VrnDspAnimatableEnumClass *>(Own);
        if (o->Value == v)
            return false;
        o->Value = v;
        return true;
    }
    case VRN_DSP_ANIM_RGBA: {
        VrnDspRGBAColourStruct v = static_cast<const VrnDspAnimatableRGBAClass *>(Src)->GetValue();
        auto *o = static_cast<VrnDspAnimatableRGBAClass *>(Own);
        if (o->Value == v)
            return false;
        o->Value = v;
        return true;
    }
    default: return false;
    }
}

bool VrnDspDbObjectClass::ApplyOglProp(const VrnDspOglObjPropsStruct *P, int Id, bool CurveOnly)
{
    // Id 0 means the whole set. It replaces every property at once and returns before the per-id
    // steps below, so no kernel attribute is written and no pick is dropped on this path.
    if (Id == 0) {
        if (P->SameAs(CurrentProps))
            return false;
        CurrentProps.CopyFrom(*P);
        SetPropsOwner();
        return true;
    }
    if (Id == FaceFlagsId) {
        // The two results are kept in variables on purpose. Joining the calls directly with ||
        // would skip the front face flag whenever the back face flag had changed.
        bool Back = SetPropFromAnimatable(Id, &P->DrwBFace, CurveOnly);
        bool Front = SetPropFromAnimatable(Id, &P->DrwFFace, CurveOnly);
        return CurveOnly || Back || Front;
    }
    if (Id == BlendingId)
        return SetPropFromAnimatable(Id, &P->BtrBlndng, CurveOnly);
    const VrnDspAnimatableObjectClass *Src = VrnDspFindPropById(Id, *P);
    if (Src == nullptr)
        return false;
    bool Changed = SetPropFromAnimatable(Id, Src, CurveOnly);
    // The side effects below belong to real value changes. A curve-only change returns here and
    // touches neither the kernel attributes nor the rebuild flags.
    if (!Changed || CurveOnly)
        return Changed;
    // The rebuild flags are also written into the caller's set, although P is a pointer to const.
    // The set passed in must therefore be a modifiable object, and callers must expect its RbPgns
    // or RbPln to change.
    auto *Mutable = const_cast<VrnDspOglObjPropsStruct *>(P);
    switch (Id) {
    case 2:
        if (Obj != nullptr)
            WriteColour(Obj, CurrentProps.FFaceClr.GetValue());
        break;
    // For a curve object the kernel colour stands for the isoline colour, the same mapping as in
    // SyncColorTranspWithKernel. Other object types keep their kernel colour when this id changes.
    case 12:
        if (Obj != nullptr && Obj->ObjType == IP_OBJ_CURVE)
            WriteColour(Obj, CurrentProps.IsoSClr.GetValue());
        break;
    case 18:
        if (Obj != nullptr)
            AttrIDSetObjectRealAttrib(Obj, VRN_DSP_ATTR_TRANSP, P->ObjTransp.GetValue());
        break;
    case 22: CurrentProps.DrwPgns.Value = P->DrwPgns.GetValue(); break;
    // These ids need the polygon tessellation rebuilt. The flag is raised on the node first and
    // then copied to the caller's set, and the picks are dropped because they refer to the old
    // polygons.
    case 54:
    case 65:
        CurrentProps.RbPgns.Value = 1;
        Mutable->RbPgns.CopyFrom(CurrentProps.RbPgns);
        LeaveSubElementPicks(this);
        break;
    default:
        // For example, id 30 is in the list and raises RbPln, while an id such as 21 falls through
        // with no rebuild.
        if (NeedsPolylineRebuild(Id)) {
            CurrentProps.RbPln.Value = 1;
            Mutable->RbPln.CopyFrom(CurrentProps.RbPln);
            LeaveSubElementPicks(this);
        }
        break;
    }
    return true;
}

bool VrnDspDbObjectClass::SetOglProp(const VrnDspOglObjPropsStruct *P, int Id, bool CurveOnly)
{
    if (P == nullptr) {
        TarvexLogErrPrintf("Null object's OGL property detected and ignored.\n");
        return false;
    }
    // The folder kinds pass the property to their children before applying it to themselves, so
    // the children are reached even if the folder's own value is already equal. The return value
    // speaks for this node only.
    if (Kind == VRN_DSP_KIND_CAMERAS || Kind == VRN_DSP_KIND_LIGHTS || Kind == VRN_DSP_KIND_AXES)
        for (int i = 0; i < Children.GetNumItems(); i++)
            Children[i]->SetOglProp(P, Id, CurveOnly);
    if (!ApplyOglProp(P, Id, CurveOnly))
        return false;
    CurrentProps.LstNeedsUpd.Value = 1;
    return true;
}

/* ---- Scratch-set helpers ----------------------------------------------- */

VrnDspOglObjPropsStruct &VrnDspDbObjectClass::LoadScratch()
{
    // The scratch set is one object shared by all nodes. The returned reference shows this node's
    // properties only until the next LoadScratch, so nothing that may load it again should run
    // between loading, editing and storing.
    VrnDspOglObjPropsStruct &Scratch = VrnDspScratchObjProps();
    Scratch.CopyFrom(CurrentProps);
    return Scratch;
}

// Ends an edit that began with LoadScratch: both the current and the saved set become equal to the
// scratch set. The owners are set after the copies, so both sets end up owned by this node.
void VrnDspDbObjectClass::StoreScratchToBoth(bool SavedFirst)
{
    VrnDspOglObjPropsStruct &Scratch = VrnDspScratchObjProps();
    if (SavedFirst) {
        SavedProps.CopyFrom(Scratch);
        CurrentProps.CopyFrom(Scratch);
    } else {
        CurrentProps.CopyFrom(Scratch);
        SavedProps.CopyFrom(Scratch);
    }
    SetPropsOwner();
    SavedProps.SetOwner(this);
}

void VrnDspDbObjectClass::ApplyStoredProps(const char *PropsText, const IPObjectStruct *AnimProps)
{
    /* Properties the text does not name keep the node's own values. */
    LoadScratch();
    // Reads the text and the animation object into the scratch set, which LoadScratch has just
    // filled. The result reaches the node through the copy that follows.
    VrnDspAnimPropsFromObject(VrnDspOglPropTable(), PropsText, AnimProps);
    CurrentProps.CopyFrom(VrnDspScratchObjProps());
    SetPropsOwner();
    // Must come after the copy, which overwrites the whole set including this flag.
    CurrentProps.LstNeedsUpd.Value = 1;
    // The curves just read are released from the shared set, which is then filled again from the
    // node, so that it matches the node's new state for whoever reads it next.
    VrnDspScratchObjProps().FreeCurves();
    LoadScratch();
    UpdateHasAnimatedProps();
    SyncColorTranspWithKernel(true);
}

/* ---- Animations of properties ------------------------------------------ */

void VrnDspDbObjectClass::SetPropAnimDomain(int Id, double t0, double t1)
{
    // The domain is changed on the property found in the scratch set and reaches the node through
    // StoreScratchToBoth. Only the first curve of the animation object is given the new domain,
    // and a property without a curve is left as it is.
    VrnDspAnimatableObjectClass *P = LoadScratch().FindByName(VrnDspOglPropNameById(Id));
    if (P != nullptr && P->AnimCrv != nullptr && P->AnimCrv->U.Crvs != nullptr)
        CagdCrvSetDomain(P->AnimCrv->U.Crvs, t0, t1);
    StoreScratchToBoth(true);
}

void VrnDspDbObjectClass::RemovePropAnimation(int Id)
{
    // Clearing the curve leaves the property's plain value in place. HasAnimatedProps has to be
    // worked out again afterwards, because this may have been the last animated property.
    VrnDspAnimatableObjectClass *P = LoadScratch().FindByName(VrnDspOglPropNameById(Id));
    if (P != nullptr)
        P->SetCurve(nullptr);
    StoreScratchToBoth(false);
    UpdateHasAnimatedProps();
}

void VrnDspDbObjectClass::RemoveAllPropAnimations()
{
    LoadScratch().FreeCurves();
    StoreScratchToBoth(false);
    // GetOwnAnimTimeRange also reads the curves kept in this kernel attribute. Leaving it would
    // let the removed animations go on stretching the time range.
    if (Obj != nullptr)
        AttrIDFreeObjectAttribute(Obj, VRN_DSP_ATTR_ANIM_CURVES);
    UpdateHasAnimatedProps();
}

void VrnDspDbObjectClass::EditPropAnimation(int Id)
{
    const char *Name = VrnDspOglPropNameById(Id);
    if (Name == nullptr)
        return;
    /* A set of its own: what the dialog refreshes loads the shared scratch */
    /* set anew, which would store the old animation back.                   */
    VrnDspOglObjPropsStruct Edit(IP_OBJ_POLY, this);
    Edit.CopyFrom(CurrentProps);
    VrnDspAnimatableObjectClass *P = Edit.FindByName(Name);
    if (P == nullptr)
        return;
    P->OwnerNode = this;
    // The edited curve is read straight after this call, so the dialog must be finished when it
    // returns. Only then is the private set copied to the scratch set and stored in the node.
    VrnDspGetSceneHost()->EditPropAnimationDialog(P);
    if (P->AnimCrv != nullptr)
        VrnDspSetObjName(P->AnimCrv, P->Name);
    VrnDspScratchObjProps().CopyFrom(Edit);
    StoreScratchToBoth(false);
    UpdateHasAnimatedProps();
}

// The returned pointers lead into the shared scratch set, not into the node. The next LoadScratch
// on any node changes what they show, and writing through them does not alter the node until the
// set is stored.
std::vector<VrnDspAnimatableObjectClass *> VrnDspDbObjectClass::GetAnimatedProps()
{
    VrnDspAnimatableObjectClass *All[VRN_DSP_NUM_OBJ_PROPS];
    LoadScratch().Collect(All);
    std::vector<VrnDspAnimatableObjectClass *> Animated;
    for (auto *p : All)
        if (p->HasCurve())
            Animated.push_back(p);
    return Animated;
}

void VrnDspDbObjectClass::UpdateHasAnimatedProps()
{
    // Collect has to fill every slot of the array, because the loop dereferences each entry
    // without a null check. The array size is fixed by VRN_DSP_NUM_OBJ_PROPS.
    const VrnDspAnimatableObjectClass *All[VRN_DSP_NUM_OBJ_PROPS];
    CurrentProps.Collect(All);
    HasAnimatedProps = 0;
    for (auto *p : All)
        if (p->HasCurve() && p->Type >= VRN_DSP_ANIM_BOOL && p->Type <= VRN_DSP_ANIM_RGBA)
            HasAnimatedProps = 1;
}

IPObjectStruct *VrnDspDbObjectClass::GetAnimPropsObject()
{
    // The conversion below takes its values from the scratch set, so this node has to be loaded
    // first. The text form is produced as well but dropped here.
    LoadScratch();
    std::string Text;
    return VrnDspAnimPropsToObject(VrnDspOglPropTable(), Text);
}

void VrnDspDbObjectClass::SetPropsOwner()
{
    CurrentProps.SetOwner(this);
}

// Widens the range it is given and does not reset it, which lets GetAnimTimeRange run it over a
// whole subtree. Curves come from two places: the node's properties and the curve list stored on
// the kernel object.
bool VrnDspDbObjectClass::GetOwnAnimTimeRange(double *t0, double *t1) const
{
    bool Found = false;
    const VrnDspAnimatableObjectClass *All[VRN_DSP_NUM_OBJ_PROPS];
    CurrentProps.Collect(All);
    for (auto *p : All)
        WidenRange(p, t0, t1, &Found);
    const IPObjectStruct *Crvs = Obj != nullptr ? AttrIDGetObjectObjAttrib(Obj, VRN_DSP_ATTR_ANIM_CURVES) : nullptr;
    if (VrnDspIsListObj(Crvs)) {
        // Members that are not curves, or are empty, are skipped. Of each curve object only the
        // first curve's domain counts.
        for (const IPObjectStruct *c : VrnDspListMembers(Crvs)) {
            if (c->ObjType != IP_OBJ_CURVE || c->U.Crvs == nullptr)
                continue;
            double a, b;
            CagdCrvDomain(c->U.Crvs, &a, &b);
            if (a < *t0)
                *t0 = a;
            if (b > *t1)
                *t1 = b;
            Found = true;
        }
    }
    return Found;
}

bool VrnDspDbObjectClass::GetAnimTimeRange(double *t0, double *t1)
{
    *t0 = 1e30;
    *t1 = -1e30;
    bool Found = false;
    std::vector<VrnDspDbObjectClass *> All;
    CollectAll(All);
    // The call stands before || so that it runs for every node; the other way round, the search
    // would stop widening after the first hit. If nothing is animated, the result is false and the
    // range stays inverted at 1e30 and -1e30.
    for (VrnDspDbObjectClass *n : All)
        Found = n->GetOwnAnimTimeRange(t0, t1) || Found;
    return Found;
}

/* ---- Kernel attributes and visibility ---------------------------------- */

int VrnDspDbObjectClass::SetVisible(int Value, bool Redraw)
{
    int Old = CurrentProps.Visible.GetValue() ? 1 : 0;
    // Value 255 only asks for the present state. Setting the state the node already has also ends
    // here, without touching the subtree or the attributes. Apart from 255, any number other than
    // 1 hides.
    if (Value == 255 || Value == Old)
        return Old;
    if (VrnDBClass *DB = VrnDspGetSceneDB())
        DB->SetVisibleTree(this, Value == 1 ? 1 : 0);
    else
        CurrentProps.Visible.Value = Value == 1;
    if (Kind == VRN_DSP_KIND_AXES)
        VrnDspGetSceneHost()->SetAxesVisible(Value == 1);
    // Runs after the flags have changed, because it derives the kernel attribute from each node's
    // Visible property.
    SyncInvisibleAttribute(Obj, true);
    if (Redraw)
        VrnDspRefreshSceneIfLive();
    return Old;
}

void VrnDspDbObjectClass::SyncInvisibleAttribute(IPObjectStruct *PObj, bool Full)
{
    if (PObj == nullptr)
        return;
    // List members are handled before the object itself, so they are brought up to date even if
    // the list object has no node and the function returns below.
    if (VrnDspIsListObj(PObj))
        for (IPObjectStruct *Member : VrnDspListMembers(PObj))
            SyncInvisibleAttribute(Member, Full);
    VrnDspDbObjectClass *Node = VrnDspNodeOfObject(PObj);
    if (Node == nullptr)
        return;
    // A visible object carries no attribute at all instead of one with value 0, so its absence
    // means visible.
    if (Node->CurrentProps.Visible.GetValue())
        AttrIDFreeObjectAttribute(PObj, VRN_DSP_ATTR_INVISIBLE);
    else
        AttrIDSetObjectIntAttrib(PObj, VRN_DSP_ATTR_INVISIBLE, 1);
    if (Full) {
        Node->StoreMatrixAttr();
        Node->StoreDisplayPropsAttrs();
    }
}

// Looks for a colour from the most to the least specific source: RGB on the object, RGB on its
// first geometry record, the index colour of each in the same order, then the parent's RGB and
// index colour. Null means none was found. The caller deletes the result.
VrnDspRGBAColourStruct *VrnDspDbObjectClass::GetKernelColour() const
{
    if (Obj == nullptr)
        return nullptr;
    if (VrnDspRGBAColourStruct *c = ObjectRGB(Obj))
        return c;
    const IPAttributeStruct *Geom = GeometryAttrs(Obj);
    int r, g, b;
    if (Geom != nullptr && AttrIDGetRGBColor(Geom, &r, &g, &b))
        return NewColour(r, g, b);
    if (VrnDspRGBAColourStruct *c = IndexColour(AttrGetObjectColor(Obj)))
        return c;
    if (Geom != nullptr)
        if (VrnDspRGBAColourStruct *c = IndexColour(AttrGetIntAttrib(Geom, "color")))
            return c;
    const IPObjectStruct *ParentObj = Parent != nullptr ? Parent->Obj : nullptr;
    if (ParentObj != nullptr) {
        if (VrnDspRGBAColourStruct *c = ObjectRGB(ParentObj))
            return c;
        if (VrnDspRGBAColourStruct *c = IndexColour(AttrGetObjectColor(ParentObj)))
            return c;
    }
    return nullptr;
}

// A text on the object itself wins over one on its first geometry record. Unlike the front colour,
// nothing is taken from the parent. The caller deletes the result.
VrnDspRGBAColourStruct *VrnDspDbObjectClass::GetKernelBackColour() const
{
    if (Obj == nullptr)
        return nullptr;
    const char *Text = AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_BACK_COLOR);
    if (Text == nullptr) {
        const IPAttributeStruct *Geom = GeometryAttrs(Obj);
        Text = Geom != nullptr ? AttrIDGetStrAttrib(Geom, VRN_DSP_ATTR_BACK_COLOR) : nullptr;
    }
    return ParseBackColour(Text);
}

void VrnDspDbObjectClass::SyncColorTranspWithKernel(bool ToKernel)
{
    if (Obj == nullptr)
        return;
    bool IsCurve = Obj->ObjType == IP_OBJ_CURVE;
    VrnDspAnimatableRGBAClass &Cur = IsCurve ? CurrentProps.IsoSClr : CurrentProps.FFaceClr;
    VrnDspRGBAColourStruct *Kc = GetKernelColour();
    // With no kernel colour to read, the node's colour is written out even when the caller asked
    // for the other direction, so the object has a colour attribute after either call.
    if (ToKernel || Kc == nullptr) {
        WriteColour(Obj, Cur.GetValue());
    } else {
        /* The object's own colour shows in wire and isoline drawing as in   */
        /* solid drawing, not only in the property the kernel colour maps to. */
        VrnDspAnimatableRGBAClass VrnDspOglObjPropsStruct::*Drawn[] = {
            &VrnDspOglObjPropsStruct::FFaceClr, &VrnDspOglObjPropsStruct::IsoSClr, &VrnDspOglObjPropsStruct::WireClr};
        for (auto Member : Drawn) {
            VrnDspAnimatableRGBAClass &c = CurrentProps.*Member, &Saved = SavedProps.*Member;
            c.Value = *Kc;
            c.Value.IsSet = 1;
            Saved.CopyFrom(c);
            Saved.OwnerNode = this;
        }
    }
    delete Kc;
    // The back colour goes from kernel to node in both directions; ToKernel has no effect on it.
    if (VrnDspRGBAColourStruct *Back = GetKernelBackColour()) {
        CurrentProps.BFaceClr.Value = *Back;
        SavedProps.BFaceClr.Value = *Back;
        delete Back;
    }
    if (!ToKernel) {
        double Own = ObjTransparency(Obj);
        if (!VORN_ATTR_IS_BAD_REAL(Own)) {
            CurrentProps.ObjTransp.Value = Own;
        } else {
            // With no transparency of its own, the object takes the parent's. If the parent has
            // 0.5, the current and saved properties and this object's attribute all become 0.5. If
            // the parent has none either, the node's present value is written to the object.
            double Inherited = ObjTransparency(Parent != nullptr ? Parent->Obj : nullptr);
            if (!VORN_ATTR_IS_BAD_REAL(Inherited)) {
                CurrentProps.ObjTransp.Value = Inherited;
                SavedProps.ObjTransp.CopyFrom(CurrentProps.ObjTransp);
                SavedProps.ObjTransp.OwnerNode = this;
            }
            AttrIDSetObjectRealAttrib(Obj, VRN_DSP_ATTR_TRANSP, CurrentProps.ObjTransp.GetValue());
        }
    } else {
        AttrIDSetObjectRealAttrib(Obj, VRN_DSP_ATTR_TRANSP, CurrentProps.ObjTransp.GetValue());
    }
    // A hidden mark on the kernel object hides the node in both directions. No redraw is asked
    // for, and a node that is already hidden is left alone by SetVisible.
    if (AttrIDGetObjectIntAttrib(Obj, VRN_DSP_ATTR_INVISIBLE) == 1)
        SetVisible(0, false);
}

void VrnDspDbObjectClass::InitPropsFromKernel(bool Recursive, bool ToKernel)
{
    // Stored display properties take precedence over colours derived from the kernel. Returning
    // here also leaves out the whole subtree below this node.
    if (Obj != nullptr && (AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_PROPS_TEXT) != nullptr ||
                           AttrIDGetObjectObjAttrib(Obj, VRN_DSP_ATTR_ANIM_PROPS) != nullptr))
        return;
    // The node comes before its children, because a child without its own colour or transparency
    // reads the parent object's attributes, which this call may just have written.
    SyncColorTranspWithKernel(ToKernel);
    if (Recursive)
        for (int i = 0; i < Children.GetNumItems(); i++)
            Children[i]->InitPropsFromKernel(true, ToKernel);
}

void VrnDspDbObjectClass::InheritAttributesFrom(VrnDspDbObjectClass *S, bool WithMatrix)
{
    if (S == nullptr || S->Obj == nullptr)
        return;
    // As in InitPropsFromKernel, an object that brings its own stored properties inherits nothing,
    // and neither do the nodes below it.
    if (Obj != nullptr && (AttrIDGetObjectStrAttrib(Obj, VRN_DSP_ATTR_PROPS_TEXT) != nullptr ||
                           AttrIDGetObjectObjAttrib(Obj, VRN_DSP_ATTR_ANIM_PROPS) != nullptr))
        return;
    std::vector<VrnDspDbObjectClass *> Subtree;
    CollectAll(Subtree);
    // The source's animations are left behind: the subtree gets plain values only, in the current
    // set first and then in the saved set.
    const VrnDspOglObjPropsStruct *Plain = VrnDspOglObjPropsStruct::WithoutAnimations(S->CurrentProps);
    for (VrnDspDbObjectClass *n : Subtree) {
        n->CurrentProps.CopyFrom(*Plain);
        n->SetPropsOwner();
    }
    for (VrnDspDbObjectClass *n : Subtree) {
        n->SavedProps.CopyFrom(n->CurrentProps);
        n->SavedProps.SetOwner(n);
    }
    if (Obj != nullptr) {
        for (const IPAttributeStruct *a = S->Obj->AttrList; a != nullptr; a = a->Pnext) {
            // An attribute the object already has wins over the source's one, and reference
            // pointers are not taken over. Each copy is put at the head of the list, so the order
            // of the new ones is reversed.
            if (a->Type == IP_ATTR_REFPTR || AttrIDFindAttribute(Obj->AttrList, a->AttribNum) != nullptr)
                continue;
            IPAttributeStruct *Copy = AttrCopyOneAttribute(a);
            if (Copy != nullptr) {
                Copy->Pnext = Obj->AttrList;
                Obj->AttrList = Copy;
            }
        }
    }
    if (WithMatrix) {
        VrnMatType M;
        S->FirstLeafMatrix(M);
        if (!MatIsUnitMatrix(M, 1e-14))
            SetMatrix(M, false);
        UpdateKernelBBox();
    }
    if (VrnDspIsListObj(Obj) && VrnDspIsListObj(S->Obj)) {
        // Children are paired by position, and the source's last child serves for the surplus.
        // With five children here and two in S, they take from 0, 1, 1, 1, 1. If either side has
        // no children, n is 0 and the loop does not run.
        int n = std::min(Children.GetNumItems(), S->Children.GetNumItems());
        for (int i = 0; n > 0 && i < Children.GetNumItems(); i++)
            Children[i]->InheritAttributesFrom(S->Children[i < n ? i : n - 1], WithMatrix);
    }
    // Done last, so that the inherited node colour and transparency replace whatever the copied
    // attributes said, also in the children handled by the recursion above.
    for (VrnDspDbObjectClass *n : Subtree) {
        n->SyncColorTranspWithKernel(true);
        n->CurrentProps.LstNeedsUpd.Value = 1;
    }
}

void VrnDspDbObjectClass::DeleteDisplayLists()
{
    std::vector<VrnDspDbObjectClass *> Leaves;
    CollectLeaves(Leaves);
    // A negative number marks a leaf that has no display list.
    for (VrnDspDbObjectClass *n : Leaves)
        if (n->DisplayList >= 0)
            VrnDspGetSceneHost()->DeleteDisplayList(n->DisplayList);
}

void VrnDspDbObjectClass::StoreDisplayPropsAttrs()
{
    std::vector<VrnDspDbObjectClass *> All;
    CollectAll(All);
    for (VrnDspDbObjectClass *n : All) {
        if (n->Obj == nullptr)
            continue;
        // The scratch set is shared, so it has to be loaded anew for each node before the
        // conversion reads it.
        n->LoadScratch();
        std::string Text;
        IPObjectStruct *Anim = VrnDspAnimPropsToObject(VrnDspOglPropTable(), Text);
        // The old animation attribute is removed when the node has no animation object now;
        // otherwise a saved object would bring back curves that were deleted since.
        if (Anim != nullptr)
            AttrIDSetObjectObjAttrib(n->Obj, VRN_DSP_ATTR_ANIM_PROPS, Anim, false);
        else
            AttrIDFreeObjectAttribute(n->Obj, VRN_DSP_ATTR_ANIM_PROPS);
        AttrIDSetObjectStrAttrib(n->Obj, VRN_DSP_ATTR_PROPS_TEXT, Text.c_str());
    }
}

// Undoes StoreDisplayPropsAttrs for the subtree. This matters beyond tidiness, because
// InitPropsFromKernel and InheritAttributesFrom skip a node whose object carries either attribute.
void VrnDspDbObjectClass::ClearStoredProps()
{
    std::vector<VrnDspDbObjectClass *> All;
    CollectAll(All);
    for (VrnDspDbObjectClass *n : All) {
        if (n->Obj == nullptr)
            continue;
        AttrIDFreeObjectAttribute(n->Obj, VRN_DSP_ATTR_PROPS_TEXT);
        AttrIDFreeObjectAttribute(n->Obj, VRN_DSP_ATTR_ANIM_PROPS);
    }
}
