/*
 * Builds, copies, compares and searches the sets of animatable display properties of objects and
 * of windows. Two macro lists, expanded with three small macros, generate the constructors,
 * Collect and CopyFrom, so a property added to a list is covered by them all. Searching, comparing
 * and curve handling run over the pointer array that Collect fills. One static scratch set of each
 * kind serves as workspace: the property tables point into it, while WithoutAnimations and
 * VrnDspFindPropById copy the given set over it and return pointers into it. Such a result holds
 * until the scratch set is next overwritten.
 */
#include "VrnDspOglProps.h"

#include <cstring>

#include "VrnDspBsLog.h"
#include "vrndspbasicdefs.h"

/* The bytes plug-ins read and write the static values at (the sets are  */
/* not standard-layout, whose offsets the compiler still gives).          */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(VrnDspOglObjPropsStruct, RelPgnFnns) + offsetof(VrnDspAnimatableRealClass, Value) ==
              VRN_DSP_OBJ_PROP_REL_PGN_FNNS_OFFSET);
// Adding or resizing a member ahead of one of these properties moves its offset, and the build
// then stops here.
static_assert(offsetof(VrnDspOglObjPropsStruct, ObjTransp) + offsetof(VrnDspAnimatableRealClass, Value) ==
              VRN_DSP_OBJ_PROP_OBJ_TRANSP_OFFSET);
static_assert(offsetof(VrnDspOglObjPropsStruct, PgnOAprx) + offsetof(VrnDspAnimatableBoolClass, Value) ==
              VRN_DSP_OBJ_PROP_PGN_O_APRX_OFFSET);
static_assert(offsetof(VrnDspOglObjPropsStruct, IgnrTrns) + offsetof(VrnDspAnimatableBoolClass, Value) ==
              VRN_DSP_OBJ_PROP_IGNR_TRNS_OFFSET);
#pragma GCC diagnostic pop

// The leading comma lets the expanded list follow VrnDspPropSetBase() in the initialiser list. The
// member's own name becomes its text name, so renaming a member also changes what FindByName
// matches.
#define VRN_DSP_PROP_INIT(Kind, PropName, Default) , PropName(nullptr, #PropName, Owner, nullptr, Default)
// Expects a counter i and an array Out where it is expanded; the order of the macro list decides
// the index.
#define VRN_DSP_PROP_COLLECT(Kind, PropName, Default) Out[i++] = &PropName;
#define VRN_DSP_PROP_ASSIGN(Kind, PropName, Default) PropName.CopyFrom(Src.PropName);

namespace {

// Linear, case-sensitive search. N must be the number of pointers Collect writes for this set, as
// Collect is not told the size of P. The result points at a member of Set and lives as long as Set
// does.
template <typename SetT, int N> VrnDspAnimatableObjectClass *FindIn(SetT &Set, const char *Name)
{
    if (Name == nullptr)
        return nullptr;
    VrnDspAnimatableObjectClass *P[N];
    Set.Collect(P);
    for (int i = 0; i < N; i++)
        if (std::strcmp(P[i]->Name, Name) == 0)
            return P[i];
    return nullptr;
}

/* Names left out of the object by-name table: never saved, read or animated by name. */
bool IsLeftOutOfTable(const char *Name)
{
    // None of these names has an id in VrnDspOglPropIdTable either, so the two tables must be kept
    // in step when this list changes.
    static const char *const LeftOut[] = {"LstNeedsUpd", "RbPgns", "RbPln", "RbAlws", "BtrBlndng"};
    for (const char *n : LeftOut)
        if (std::strcmp(n, Name) == 0)
            return true;
    return false;
}

} // namespace

/* ---- Object set -------------------------------------------------------- */

VrnDspOglObjPropsStruct::VrnDspOglObjPropsStruct(int ObjType, VrnDspDbObjectClass *Owner)
    : VrnDspOglObjPropsStruct(Owner, VrnDspGetPropDefaults(), ObjType == IP_OBJ_POLY)
{
}

/* The delegated constructor puts D and Poly in scope of the member initialisers. */
VrnDspOglObjPropsStruct::VrnDspOglObjPropsStruct(VrnDspDbObjectClass *Owner, const VrnDspPropDefaultsStruct &D,
                                                 bool Poly)
    : VrnDspPropSetBase() VRN_DSP_OGL_OBJ_PROPS(VRN_DSP_PROP_INIT)
{
}

// Writes one pointer per property in list order, with no terminator, so Out needs room for
// VRN_DSP_NUM_OBJ_PROPS entries.
void VrnDspOglObjPropsStruct::Collect(VrnDspAnimatableObjectClass **Out)
{
    int i = 0;
    VRN_DSP_OGL_OBJ_PROPS(VRN_DSP_PROP_COLLECT)
}

void VrnDspOglObjPropsStruct::Collect(const VrnDspAnimatableObjectClass **Out) const
{
    int i = 0;
    VRN_DSP_OGL_OBJ_PROPS(VRN_DSP_PROP_COLLECT)
}

VrnDspOglObjPropsStruct &VrnDspOglObjPropsStruct::CopyFrom(const VrnDspOglObjPropsStruct &Src)
{
    // The source can be the target itself, for example when the scratch set is handed to
    // WithoutAnimations; the copy is then skipped.
    if (this != &Src) {
        VRN_DSP_OGL_OBJ_PROPS(VRN_DSP_PROP_ASSIGN)
    }
    return *this;
}

// Both arrays follow the same macro list, so equal indices mean the same property. The first
// difference ends the comparison.
bool VrnDspOglObjPropsStruct::SameAs(const VrnDspOglObjPropsStruct &Other) const
{
    const VrnDspAnimatableObjectClass *A[VRN_DSP_NUM_OBJ_PROPS], *B[VRN_DSP_NUM_OBJ_PROPS];
    Collect(A);
    Other.Collect(B);
    for (int i = 0; i < VRN_DSP_NUM_OBJ_PROPS; i++)
        if (!A[i]->SameAs(*B[i]))
            return false;
    return true;
}

VrnDspAnimatableObjectClass *VrnDspOglObjPropsStruct::FindByName(const char *Name)
{
    return FindIn<VrnDspOglObjPropsStruct, VRN_DSP_NUM_OBJ_PROPS>(*this, Name);
}

void VrnDspOglObjPropsStruct::SetOwner(VrnDspDbObjectClass *Owner)
{
    VrnDspAnimatableObjectClass *P[VRN_DSP_NUM_OBJ_PROPS];
    Collect(P);
    for (auto *p : P)
        p->OwnerNode = Owner;
}

bool VrnDspOglObjPropsStruct::HasAnyCurve() const
{
    const VrnDspAnimatableObjectClass *P[VRN_DSP_NUM_OBJ_PROPS];
    Collect(P);
    for (auto *p : P)
        if (p->HasCurve())
            return true;
    return false;
}

void VrnDspOglObjPropsStruct::FreeCurves()
{
    VrnDspAnimatableObjectClass *P[VRN_DSP_NUM_OBJ_PROPS];
    Collect(P);
    for (auto *p : P)
        p->SetCurve(nullptr);
}

/* Drops every curve of the scratch set, warning per property.           */
template <typename SetType, int N> static SetType *DropScratchCurves(SetType &Scratch)
{
    // Works on the scratch copy, so the set the caller passed in keeps its curves.
    VrnDspAnimatableObjectClass *P[N];
    Scratch.Collect(P);
    for (auto *p : P) {
        if (p->HasCurve()) {
            TarvexLogWarnPrintf("Animation defined for %s will be ignored.\n", p->Name);
            p->SetCurve(nullptr);
        }
    }
    return &Scratch;
}

// The returned set is the shared static one: do not free it, and use it before the next call.
// After calls for sets A and B, both returned pointers show the values of B.
VrnDspOglObjPropsStruct *VrnDspOglObjPropsStruct::WithoutAnimations(const VrnDspOglObjPropsStruct &Props)
{
    VrnDspOglObjPropsStruct &Scratch = VrnDspScratchObjProps();
    Scratch.CopyFrom(Props);
    return DropScratchCurves<VrnDspOglObjPropsStruct, VRN_DSP_NUM_OBJ_PROPS>(Scratch);
}

// Uses the window scratch set, so a result of the object version stays intact.
VrnDspOglWinPropsStruct *VrnDspOglWinPropsStruct::WithoutAnimations(const VrnDspOglWinPropsStruct &Props)
{
    VrnDspOglWinPropsStruct &Scratch = VrnDspScratchWinProps();
    Scratch.CopyFrom(Props);
    return DropScratchCurves<VrnDspOglWinPropsStruct, VRN_DSP_NUM_WIN_PROPS>(Scratch);
}

/* ---- Window set -------------------------------------------------------- */

VrnDspOglWinPropsStruct::VrnDspOglWinPropsStruct() : VrnDspOglWinPropsStruct(VrnDspGetPropDefaults(), nullptr) {}

/* Window properties have no owner node. */
VrnDspOglWinPropsStruct::VrnDspOglWinPropsStruct(const VrnDspPropDefaultsStruct &D, VrnDspDbObjectClass *Owner)
    : VrnDspPropSetBase() VRN_DSP_OGL_WIN_PROPS(VRN_DSP_PROP_INIT)
{
}

void VrnDspOglWinPropsStruct::Collect(VrnDspAnimatableObjectClass **Out)
{
    int i = 0;
    VRN_DSP_OGL_WIN_PROPS(VRN_DSP_PROP_COLLECT)
}

void VrnDspOglWinPropsStruct::Collect(const VrnDspAnimatableObjectClass **Out) const
{
    int i = 0;
    VRN_DSP_OGL_WIN_PROPS(VRN_DSP_PROP_COLLECT)
}

VrnDspOglWinPropsStruct &VrnDspOglWinPropsStruct::CopyFrom(const VrnDspOglWinPropsStruct &Src)
{
    if (this != &Src) {
        VRN_DSP_OGL_WIN_PROPS(VRN_DSP_PROP_ASSIGN)
    }
    return *this;
}

VrnDspAnimatableObjectClass *VrnDspOglWinPropsStruct::FindByName(const char *Name)
{
    return FindIn<VrnDspOglWinPropsStruct, VRN_DSP_NUM_WIN_PROPS>(*this, Name);
}

/* ---- Tables ------------------------------------------------------------ */

const VrnDspOglPropIdStruct VrnDspOglPropIdTable[] = {
    {29, "Shading"},     {1, "Visible"},       {3, "BFaceClr"},      {2, "FFaceClr"},     {12, "IsoSClr"},
    {10, "PtsClr"},      {11, "WireClr"},      {13, "CtMshClr"},     {8, "SilhClr"},      {9, "DiscntClr"},
    {7, "BndryClr"},     {4, "BBClr"},         {5, "VNrmlClr"},      {6, "PNrmlsClr"},    {14, "ShadowClr"},
    {15, "ContoursClr"}, {16, "IsophotesClr"}, {17, "KnotLinesClr"}, {18, "ObjTransp"},   {26, "BBTransp"},
    {46, "RelNLen"},     {47, "RelPtSize"},    {48, "RelLnWidth"},   {49, "RelNumIsosU"}, {50, "RelNumIsosV"},
    {51, "RelNumIsosW"}, {52, "RelPlnFnns"},   {53, "RelPlnZOff"},   {54, "RelPgnFnns"},  {55, "CntrsXDir"},
    {56, "CntrsYDir"},   {57, "CntrsZDir"},    {58, "CntrsNum"},     {59, "IsophXDir"},   {60, "IsophYDir"},
    {61, "IsophZDir"},   {62, "IsophNum"},     {20, "DrwWrfrm"},     {21, "DrwPts"},      {22, "DrwSolid"},
    {23, "DrwBBox"},     {24, "DrwBBWrfrm"},   {25, "DrwBBSolid"},   {27, "DrwShdw"},     {28, "DrwRflctn"},
    {30, "ClipPoles"},   {31, "SrfsOnly"},     {32, "DrwOrient"},    {33, "DrwVNrml"},    {34, "DrwPNrml"},
    {35, "RvrsNrml"},    {36, "DrwIEdge"},     {37, "DrwKnotLns"},   {38, "DrwCtMsh"},    {39, "DrwPgns"},
    {40, "DrwSIsos"},    {41, "DrwBndry"},     {42, "DrwSilh"},      {43, "DrwDiscnt"},   {44, "DrwCont"},
    {45, "DrwIsoph"},    {65, "TwoPlsFlt"},    {63, "PgnOAprx"},     {64, "PlnOAprx"},    {68, "SpclPwr"},
    {69, "SpclInt"},     {-1, nullptr}};

// Returns -1 for NULL and for names without an id: "BndryClr" gives 7, "RbPgns" gives -1.
int VrnDspOglPropIdByName(const char *Name)
{
    if (Name == nullptr)
        return -1;
    for (const auto *e = VrnDspOglPropIdTable; e->Name != nullptr; e++)
        if (std::strcmp(e->Name, Name) == 0)
            return e->Id;
    return -1;
}

const char *VrnDspOglPropNameById(int Id)
{
    // The loop ends on the NULL name, not on the id, so asking for -1 yields NULL and does not
    // match the closing row.
    for (const auto *e = VrnDspOglPropIdTable; e->Name != nullptr; e++)
        if (e->Id == Id)
            return e->Name;
    return nullptr;
}

VrnDspOglObjPropsStruct &VrnDspScratchObjProps()
{
    // Constructed on the first call, with the defaults for polygonal objects in force at that
    // moment and no owner node.
    static VrnDspOglObjPropsStruct Scratch(IP_OBJ_POLY, nullptr);
    return Scratch;
}

VrnDspOglWinPropsStruct &VrnDspScratchWinProps()
{
    static VrnDspOglWinPropsStruct Scratch;
    return Scratch;
}

// The entries point into the object scratch set, so the values seen through them are those last
// copied there. The table itself is filled once, and a non-NULL first entry marks it as done.
VrnDspAnimatableObjectClass *const *VrnDspOglPropTable()
{
    /* Shading, Visible, the colours, the reals, the flags, then SpclPwr and */
    /* SpclInt last: the order property texts are written in.                */
    static VrnDspAnimatableObjectClass *Table[VRN_DSP_NUM_OBJ_PROPS + 1] = {nullptr};
    if (Table[0] == nullptr) {
        VrnDspOglObjPropsStruct &S = VrnDspScratchObjProps();
        VrnDspAnimatableObjectClass *All[VRN_DSP_NUM_OBJ_PROPS];
        S.Collect(All);
        int n = 0;
        // The two specular properties are skipped by address here, wherever the macro list has
        // them, and appended after the loop.
        for (auto *p : All)
            if (!IsLeftOutOfTable(p->Name) && p != &S.SpclPwr && p != &S.SpclInt)
                Table[n++] = p;
        Table[n++] = &S.SpclPwr;
        Table[n++] = &S.SpclInt;
        Table[n] = nullptr;
    }
    return Table;
}

VrnDspAnimatableObjectClass *const *VrnDspOglWinPropTable()
{
    static VrnDspAnimatableObjectClass *Table[VRN_DSP_NUM_WIN_PROPS + 1] = {nullptr};
    if (Table[0] == nullptr) {
        VrnDspOglWinPropsStruct &S = VrnDspScratchWinProps();
        VrnDspAnimatableObjectClass *All[VRN_DSP_NUM_WIN_PROPS];
        S.Collect(All);
        int n = 0;
        // Moves GradientBgClr to just before AmbntIntnsty and keeps the rest in list order: X,
        // GradientBgClr, Y, AmbntIntnsty becomes X, Y, GradientBgClr, AmbntIntnsty.
        for (auto *p : All) {
            if (p == &S.GradientBgClr)
                continue;
            if (p == &S.AmbntIntnsty)
                Table[n++] = &S.GradientBgClr;
            Table[n++] = p;
        }
        Table[n] = nullptr;
    }
    return Table;
}

// Id 18, for example, becomes "ObjTransp" and then the property of that name in the scratch copy
// of Props. Writing through the result leaves Props unchanged, and a second lookup overwrites the
// values behind the first result. An unknown id returns NULL before the scratch set is touched.
VrnDspAnimatableObjectClass *VrnDspFindPropById(int Id, const VrnDspOglObjPropsStruct &Props)
{
    const char *Name = VrnDspOglPropNameById(Id);
    if (Name == nullptr)
        return nullptr;
    VrnDspOglObjPropsStruct &Scratch = VrnDspScratchObjProps();
    Scratch.CopyFrom(Props);
    return Scratch.FindByName(Name);
}
