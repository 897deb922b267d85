/*
 * Stores display settings that hold either a fixed value or a value read from an animation curve,
 * and converts both to and from kernel objects. SetFromObject takes a plain number or vector
 * straight into Value and hands anything else to SetCurve, then samples the new curve into Value.
 * Once AnimCrv is set, the GetValue getters ignore Value and go through AnimatedValue or CurveX,
 * which evaluate at the shared current animation time. Each property owns its curve object, so
 * curves coming from other properties or callers of SetCurve are copied, while the constructor
 * takes its curve over.
 */
#include "VrnDspAnimatable.h"

#include <cmath>
#include <cstring>

#include "VrnDspBsLog.h"
#include "VrnDspCurveEval.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

namespace {

// Lo is tested first, so it wins if the bounds are crossed. A NaN fails both comparisons and comes
// back unchanged.
template <typename T> T ClampTo(T v, T Lo, T Hi)
{
    return v < Lo ? Lo : (v > Hi ? Hi : v);
}

/* Truncation toward zero, saturated to the 32-bit range. */
int TruncToInt(double v)
{
    // The negated test also catches NaN, which becomes 0. Casting an out-of-range double to int is
    // undefined, so both ends must return before the cast.
    if (!(v > -2147483648.0))
        return v != v ? 0 : (-2147483647 - 1);
    if (v >= 2147483647.0)
        return 2147483647;
    return static_cast<int>(v);
}

/* A colour channel from a curve value in [0, 1]; values outside clamp. */
unsigned char ColourChannel(double v)
{
    // Truncates rather than rounds: 0.5 gives 127.5 and so 127, and only 1.0 or more reaches 255.
    double c = std::trunc(v * 255.0);
    return static_cast<unsigned char>(ClampTo(c, 0.0, 255.0));
}

IPObjectStruct *NamedNumber(const char *Name, double R)
{
    return IPGenNumObject(Name, R, nullptr);
}

} // namespace

/* ----------------------------------------------------------------------- */

VrnDspAnimatableObjectClass::VrnDspAnimatableObjectClass(IPObjectStruct *Crv, int Type, const char *Name,
                                                         VrnDspDbObjectClass *OwnerNode,
                                                         VrnDspKeyFrameAnimStruct *OwnerAnim)
    : AnimCrv(Crv), Type(Type), OwnerNode(OwnerNode), OwnerAnim(OwnerAnim)
{
    if (Name == nullptr)
        Name = "";
    // strncpy writes no terminator when the source fills all 14 characters, so the next line has
    // to add it in the fifteenth byte.
    std::strncpy(this->Name, Name, VRN_DSP_PROP_NAME_LEN);
    this->Name[VRN_DSP_PROP_NAME_LEN] = 0;
    if (std::strlen(this->Name) < std::strlen(Name))
        TarvexLogErrPrintf("Animatable property name \"%s\" is too long and was truncated to \"%s\".\n", Name,
                           this->Name);
    if (AnimCrv != nullptr)
        IPSetObjectName(AnimCrv, this->Name);
}

// Frees the curve object, so a pointer obtained from GetAsObject while a curve was present must
// not be used after the property is gone.
VrnDspAnimatableObjectClass::~VrnDspAnimatableObjectClass()
{
    if (AnimCrv != nullptr)
        IPFreeObject(AnimCrv);
}

// The base holds no static value to wrap, so it has no object to give; the typed classes override
// this.
IPObjectStruct *VrnDspAnimatableObjectClass::GetAsObject() const
{
    return nullptr;
}

// Copies no static value, even when called on a typed property through this overload;
// CopyValueFrom has to be called for that. Unlike AssignCommon it also takes over the owner
// animation.
void VrnDspAnimatableObjectClass::CopyFrom(const VrnDspAnimatableObjectClass &Src)
{
    if (this == &Src)
        return;
    Type = Src.Type;
    OwnerNode = Src.OwnerNode;
    OwnerAnim = Src.OwnerAnim;
    std::memcpy(Name, Src.Name, sizeof(Name));
    // Comes last because SetCurve names the copied curve after this property, whose Name must
    // already be the source's.
    SetCurve(Src.AnimCrv);
}

void VrnDspAnimatableObjectClass::AssignCommon(const VrnDspAnimatableObjectClass &Src)
{
    SetCurve(Src.AnimCrv);
    Type = Src.Type;
    std::memcpy(Name, Src.Name, sizeof(Name));
    OwnerNode = Src.OwnerNode;
    // SetCurve ran while Name still held the old text, so the curve, whether new or kept, is
    // renamed here.
    if (AnimCrv != nullptr)
        IPSetObjectName(AnimCrv, Name);
}

void VrnDspAnimatableObjectClass::CopyValueFrom(const VrnDspAnimatableObjectClass &) {}

// Names and owners do not take part, so equal settings on two different nodes compare as the same.
// The overrides call this first and add their own value and range.
bool VrnDspAnimatableObjectClass::SameAs(const VrnDspAnimatableObjectClass &Other) const
{
    return Type == Other.Type && SameCurveAs(Other);
}

bool VrnDspAnimatableObjectClass::SameCurveAs(const VrnDspAnimatableObjectClass &Other) const
{
    // With a curve missing on either side, comparing the pointers gives true only if both are
    // null.
    if (AnimCrv == nullptr || Other.AnimCrv == nullptr)
        return AnimCrv == Other.AnimCrv;
    return VrnDspCrvsSame(AnimCrv->U.Crvs, Other.AnimCrv->U.Crvs);
}

// Replaces the curve with a copy of Crv, which stays the caller's. Null removes the curve and
// counts as success. An object that is not a curve, or holds none, is logged and refused with the
// present curve left in place.
bool VrnDspAnimatableObjectClass::SetCurve(const IPObjectStruct *Crv)
{
    if (Crv == nullptr) {
        if (AnimCrv != nullptr)
            IPFreeObject(AnimCrv);
        AnimCrv = nullptr;
        return true;
    }
    if (Crv->ObjType != IP_OBJ_CURVE || Crv->U.Crvs == nullptr) {
        TarvexLogErrPrintf("Animatable property %s of wrong type found and ignored.\n",
                           Crv->ObjName != nullptr ? Crv->ObjName : "");
        return false;
    }
    // Happens when the object returned by GetAsObject is passed back in; there is nothing to
    // replace.
    if (Crv == AnimCrv)
        return true;
    if (AnimCrv != nullptr) {
        // The copy is made before the old geometry is freed, so a failed copy leaves the property
        // as it was. Only the geometry is swapped: the AnimCrv object itself stays, and pointers
        // to it remain valid.
        CagdCrvStruct *NewCrv = CagdCrvCopy(Crv->U.Crvs);
        if (NewCrv == nullptr)
            return false;
        CagdCrvFreeList(AnimCrv->U.Crvs);
        AnimCrv->U.Crvs = NewCrv;
    } else {
        // There is no object to reuse here, so the whole object is copied. If that fails, the
        // property simply stays without a curve.
        AnimCrv = IPCopyObject(nullptr, Crv, true);
        if (AnimCrv == nullptr)
            return false;
    }
    IPSetObjectName(AnimCrv, Name);
    return true;
}

// Returns false and leaves Out untouched when there is no curve, which is why the callers here
// zero their point first.
bool VrnDspAnimatableObjectClass::EvalCurveAtTime(double t, CagdRType Out[CAGD_MAX_PT_SIZE]) const
{
    if (AnimCrv == nullptr || AnimCrv->U.Crvs == nullptr)
        return false;
    return VrnDspCrvEvalClampedE3(AnimCrv->U.Crvs, t, Out);
}

// Gives 0 without a curve, as does GetCurveTMax, so the domain then looks like a single instant at
// 0.
double VrnDspAnimatableObjectClass::GetCurveTMin() const
{
    double t0 = 0, t1 = 0;
    if (AnimCrv != nullptr && AnimCrv->U.Crvs != nullptr)
        VrnDspCrvDomain(AnimCrv->U.Crvs, &t0, &t1);
    return t0;
}

double VrnDspAnimatableObjectClass::GetCurveTMax() const
{
    double t0 = 0, t1 = 0;
    if (AnimCrv != nullptr && AnimCrv->U.Crvs != nullptr)
        VrnDspCrvDomain(AnimCrv->U.Crvs, &t0, &t1);
    return t1;
}

double VrnDspAnimatableObjectClass::CurveX() const
{
    CagdRType Pt[CAGD_MAX_PT_SIZE] = {0};
    // The result flag is not needed: without a curve the zeroed point stands and the value is 0.
    EvalCurveAtTime(VrnDspCurrentAnimTime(), Pt);
    return Pt[0];
}

/* ---- Bool -------------------------------------------------------------- */

VrnDspAnimatableBoolClass::VrnDspAnimatableBoolClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                                                     VrnDspKeyFrameAnimStruct *Anim, bool Value)
    : VrnDspAnimatableObjectClass(Crv, VRN_DSP_ANIM_BOOL, Name, Owner, Anim), Value(Value)
{
}

// A static value travels as 1.0 or 0.0, which SetFromObject reads back to the same state. The
// caller may free the result only when HasCurve is false.
IPObjectStruct *VrnDspAnimatableBoolClass::GetAsObject() const
{
    return AnimCrv != nullptr ? AnimCrv : NamedNumber(Name, Value ? 1.0 : 0.0);
}

VrnDspAnimatableBoolClass &VrnDspAnimatableBoolClass::CopyFrom(const VrnDspAnimatableBoolClass &Src)
{
    // Assigning a property to itself is skipped; otherwise the curve and name go first and the
    // static value follows.
    if (this != &Src) {
        AssignCommon(Src);
        CopyValueFrom(Src);
    }
    return *this;
}

// The cast is unchecked, so Src must really be a Bool property. The same holds for the other
// CopyValueFrom overrides and their own classes.
void VrnDspAnimatableBoolClass::CopyValueFrom(const VrnDspAnimatableObjectClass &Src)
{
    Value = static_cast<const VrnDspAnimatableBoolClass &>(Src).Value;
}

bool VrnDspAnimatableBoolClass::SameAs(const VrnDspAnimatableObjectClass &Other) const
{
    // The base call compares Type first, and && stops there on a mismatch, so Value is read only
    // from a property of the same type.
    return VrnDspAnimatableObjectClass::SameAs(Other) &&
           Value == static_cast<const VrnDspAnimatableBoolClass &>(Other).Value;
}

// A number changes only the static value; an existing curve stays and still decides GetValue. A
// null object removes the curve and keeps the static value. Returns false, with nothing changed,
// when SetCurve refuses the object.
bool VrnDspAnimatableBoolClass::SetFromObject(const IPObjectStruct *PObj)
{
    if (PObj != nullptr && PObj->ObjType == IP_OBJ_NUMERIC) {
        // Numbers closer to zero than 0.00001 count as false: 0.000001 is false, while -1 is true.
        Value = std::fabs(PObj->U.R) >= 0.00001;
        return true;
    }
    if (!SetCurve(PObj))
        return false;
    // Keeps the curve's value at the current time as the static one, so it remains if the curve is
    // later removed.
    Value = GetValue();
    return true;
}

/* ---- Enum -------------------------------------------------------------- */

VrnDspAnimatableEnumClass::VrnDspAnimatableEnumClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                                                     VrnDspKeyFrameAnimStruct *Anim, int Value, int Min, int Max)
    : VrnDspAnimatableObjectClass(Crv, VRN_DSP_ANIM_ENUM, Name, Owner, Anim), Value(Value), Min(Min), Max(Max)
{
}

IPObjectStruct *VrnDspAnimatableEnumClass::GetAsObject() const
{
    return AnimCrv != nullptr ? AnimCrv : NamedNumber(Name, Value);
}

VrnDspAnimatableEnumClass &VrnDspAnimatableEnumClass::CopyFrom(const VrnDspAnimatableEnumClass &Src)
{
    if (this != &Src) {
        AssignCommon(Src);
        CopyValueFrom(Src);
    }
    return *this;
}

// The range travels with the value, so the copied value is still judged by the limits it came
// with.
void VrnDspAnimatableEnumClass::CopyValueFrom(const VrnDspAnimatableObjectClass &Src)
{
    const auto &S = static_cast<const VrnDspAnimatableEnumClass &>(Src);
    Value = S.Value;
    Min = S.Min;
    Max = S.Max;
}

bool VrnDspAnimatableEnumClass::SameAs(const VrnDspAnimatableObjectClass &Other) const
{
    const auto &O = static_cast<const VrnDspAnimatableEnumClass &>(Other);
    return VrnDspAnimatableObjectClass::SameAs(Other) && Value == O.Value && Min == O.Min && Max == O.Max;
}

// With a range of 0 to 3, a curve value of 1.6 becomes 2.1 and then 2, and 7.2 is cut to 3.0,
// becomes 3.5 and then 3. With the default Max the added half passes the int limit, which
// TruncToInt saturates.
int VrnDspAnimatableEnumClass::AnimatedValue() const
{
    /* Clamp first, then round: the opposite order of the Int getter. */
    return TruncToInt(ClampTo(CurveX(), static_cast<double>(Min), static_cast<double>(Max)) + 0.5);
}

// True means the object was of a usable kind, not that Value changed: a number outside the range
// is dropped without a report.
bool VrnDspAnimatableEnumClass::SetFromObject(const IPObjectStruct *PObj)
{
    int NewValue;
    if (PObj != nullptr && PObj->ObjType == IP_OBJ_NUMERIC) {
        // A static number is truncated, not rounded as curve values are: 2.9 becomes 2.
        NewValue = TruncToInt(PObj->U.R);
    } else {
        if (!SetCurve(PObj))
            return false;
        NewValue = GetValue();
    }
    // Both limits are themselves allowed values.
    if (NewValue >= Min && NewValue <= Max)
        Value = NewValue;
    return true;
}

/* ---- Int --------------------------------------------------------------- */

VrnDspAnimatableIntClass::VrnDspAnimatableIntClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                                                   VrnDspKeyFrameAnimStruct *Anim, int Value, int Min, int Max)
    : VrnDspAnimatableObjectClass(Crv, VRN_DSP_ANIM_INT, Name, Owner, Anim), Value(Value), Min(Min), Max(Max)
{
}

IPObjectStruct *VrnDspAnimatableIntClass::GetAsObject() const
{
    return AnimCrv != nullptr ? AnimCrv : NamedNumber(Name, Value);
}

VrnDspAnimatableIntClass &VrnDspAnimatableIntClass::CopyFrom(const VrnDspAnimatableIntClass &Src)
{
    if (this != &Src) {
        AssignCommon(Src);
        CopyValueFrom(Src);
    }
    return *this;
}

void VrnDspAnimatableIntClass::CopyValueFrom(const VrnDspAnimatableObjectClass &Src)
{
    const auto &S = static_cast<const VrnDspAnimatableIntClass &>(Src);
    Value = S.Value;
    Min = S.Min;
    Max = S.Max;
}

bool VrnDspAnimatableIntClass::SameAs(const VrnDspAnimatableObjectClass &Other) const
{
    const auto &O = static_cast<const VrnDspAnimatableIntClass &>(Other);
    return VrnDspAnimatableObjectClass::SameAs(Other) && Value == O.Value && Min == O.Min && Max == O.Max;
}

// Clamping comes last, so the result cannot leave the range. With limits -3 and 3, a curve value
// of -10 becomes -9.5, then -9, and ends at -3; 7.2 becomes 7 and ends at 3.
int VrnDspAnimatableIntClass::AnimatedValue() const
{
    return ClampTo(TruncToInt(CurveX() + 0.5), Min, Max);
}

// Unlike the enum version, a number is stored without a check against Min and Max. It is
// truncated, so 2.9 becomes 2, and saturated if it does not fit an int.
bool VrnDspAnimatableIntClass::SetFromObject(const IPObjectStruct *PObj)
{
    if (PObj != nullptr && PObj->ObjType == IP_OBJ_NUMERIC) {
        Value = TruncToInt(PObj->U.R);
        return true;
    }
    if (!SetCurve(PObj))
        return false;
    Value = GetValue();
    return true;
}

/* ---- Real -------------------------------------------------------------- */

VrnDspAnimatableRealClass::VrnDspAnimatableRealClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                                                     VrnDspKeyFrameAnimStruct *Anim, double Value, double Min,
                                                     double Max)
    : VrnDspAnimatableObjectClass(Crv, VRN_DSP_ANIM_REAL, Name, Owner, Anim), Value(Value), Min(Min), Max(Max)
{
}

IPObjectStruct *VrnDspAnimatableRealClass::GetAsObject() const
{
    return AnimCrv != nullptr ? AnimCrv : NamedNumber(Name, Value);
}

VrnDspAnimatableRealClass &VrnDspAnimatableRealClass::CopyFrom(const VrnDspAnimatableRealClass &Src)
{
    if (this != &Src) {
        AssignCommon(Src);
        CopyValueFrom(Src);
    }
    return *this;
}

void VrnDspAnimatableRealClass::CopyValueFrom(const VrnDspAnimatableObjectClass &Src)
{
    const auto &S = static_cast<const VrnDspAnimatableRealClass &>(Src);
    Value = S.Value;
    Min = S.Min;
    Max = S.Max;
}

// Value and limits are compared exactly, with no tolerance, so values differing only by rounding
// error count as different.
bool VrnDspAnimatableRealClass::SameAs(const VrnDspAnimatableObjectClass &Other) const
{
    const auto &O = static_cast<const VrnDspAnimatableRealClass &>(Other);
    return VrnDspAnimatableObjectClass::SameAs(Other) && Value == O.Value && Min == O.Min && Max == O.Max;
}

double VrnDspAnimatableRealClass::AnimatedValue() const
{
    return ClampTo(CurveX(), Min, Max);
}

// A number is stored as given; Min and Max limit curve values in AnimatedValue, not this one.
bool VrnDspAnimatableRealClass::SetFromObject(const IPObjectStruct *PObj)
{
    if (PObj != nullptr && PObj->ObjType == IP_OBJ_NUMERIC) {
        Value = PObj->U.R;
        return true;
    }
    if (!SetCurve(PObj))
        return false;
    Value = GetValue();
    return true;
}

/* ---- RGBA -------------------------------------------------------------- */

VrnDspAnimatableRGBAClass::VrnDspAnimatableRGBAClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                                                     VrnDspKeyFrameAnimStruct *Anim, VrnDspRGBAColourStruct Value)
    : VrnDspAnimatableObjectClass(Crv, VRN_DSP_ANIM_RGBA, Name, Owner, Anim), Value(Value)
{
}

IPObjectStruct *VrnDspAnimatableRGBAClass::GetAsObject() const
{
    if (AnimCrv != nullptr)
        return AnimCrv;
    // The vector holds the channels as 0 to 255 and has no place for alpha or the set flag;
    // SetFromObject fills those with 0 and 1 when reading it back.
    return IPGenVecObject(Name, Value.Red, Value.Green, Value.Blue, nullptr);
}

VrnDspAnimatableRGBAClass &VrnDspAnimatableRGBAClass::CopyFrom(const VrnDspAnimatableRGBAClass &Src)
{
    if (this != &Src) {
        AssignCommon(Src);
        CopyValueFrom(Src);
    }
    return *this;
}

void VrnDspAnimatableRGBAClass::CopyValueFrom(const VrnDspAnimatableObjectClass &Src)
{
    Value = static_cast<const VrnDspAnimatableRGBAClass &>(Src).Value;
}

bool VrnDspAnimatableRGBAClass::SameAs(const VrnDspAnimatableObjectClass &Other) const
{
    return VrnDspAnimatableObjectClass::SameAs(Other) &&
           Value == static_cast<const VrnDspAnimatableRGBAClass &>(Other).Value;
}

// Curve coordinates run from 0 to 1, unlike the 0 to 255 of vector objects. A curve carries no
// alpha or flag, so an animated colour has alpha 0 and IsSet reports true.
VrnDspRGBAColourStruct VrnDspAnimatableRGBAClass::AnimatedValue() const
{
    CagdRType Pt[CAGD_MAX_PT_SIZE] = {0};
    EvalCurveAtTime(VrnDspCurrentAnimTime(), Pt);
    return VrnDspRGBAColourStruct{ColourChannel(Pt[0]), ColourChannel(Pt[1]), ColourChannel(Pt[2]), 0, 1};
}

// Vector coordinates wrap instead of clamping: 300 is stored as 44 and -1 as 255. A curve, by
// contrast, is clamped per channel before its current colour is stored.
bool VrnDspAnimatableRGBAClass::SetFromObject(const IPObjectStruct *PObj)
{
    if (PObj != nullptr && PObj->ObjType == IP_OBJ_VECTOR) {
        /* The low eight bits of each truncated coordinate, as stored colours are bytes. */
        Value.Red = static_cast<unsigned char>(TruncToInt(PObj->U.Vec[0]) & 0xff);
        Value.Green = static_cast<unsigned char>(TruncToInt(PObj->U.Vec[1]) & 0xff);
        Value.Blue = static_cast<unsigned char>(TruncToInt(PObj->U.Vec[2]) & 0xff);
        Value.Alpha = 0;
        Value.IsSet = 1;
        return true;
    }
    if (!SetCurve(PObj))
        return false;
    Value = GetValue();
    return true;
}

void VrnDspAnimatableRGBAClass::SetFromColour(unsigned char Red, unsigned char Green, unsigned char Blue,
                                              unsigned char Alpha)
{
    // The new record is built in full before it is assigned, so the old set flag is still there to
    // be read. While a curve is present, GetValue does not show the change.
    Value = VrnDspRGBAColourStruct{Red, Green, Blue, Alpha, Value.IsSet};
}

/* ---- Vec --------------------------------------------------------------- */

VrnDspAnimatableVecClass::VrnDspAnimatableVecClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                                                   VrnDspKeyFrameAnimStruct *Anim, double x, double y, double z)
    : VrnDspAnimatableObjectClass(Crv, VRN_DSP_ANIM_VEC, Name, Owner, Anim), Value{x, y, z}
{
}

IPObjectStruct *VrnDspAnimatableVecClass::GetAsObject() const
{
    if (AnimCrv != nullptr)
        return AnimCrv;
    return IPGenVecObject(Name, Value[0], Value[1], Value[2], nullptr);
}

// This class has no CopyFrom of its own: the inherited one copies the curve and names, and this
// call is needed as well to bring the three numbers over.
void VrnDspAnimatableVecClass::CopyValueFrom(const VrnDspAnimatableObjectClass &Src)
{
    std::memcpy(Value, static_cast<const VrnDspAnimatableVecClass &>(Src).Value, sizeof(Value));
}

bool VrnDspAnimatableVecClass::SameAs(const VrnDspAnimatableObjectClass &Other) const
{
    // The numbers are compared byte by byte, so 0.0 and -0.0 count as different.
    return VrnDspAnimatableObjectClass::SameAs(Other) &&
           std::memcmp(Value, static_cast<const VrnDspAnimatableVecClass &>(Other).Value, sizeof(Value)) == 0;
}

// An index outside 0 to 2 is ignored without a report. A curve, if present, is left alone, and
// GetAsObject goes on returning it.
void VrnDspAnimatableVecClass::SetComponent(int Index, double v)
{
    if (Index >= 0 && Index < 3)
        Value[Index] = v;
}

/* ---- Quat -------------------------------------------------------------- */

VrnDspAnimatableQuatClass::VrnDspAnimatableQuatClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                                                     VrnDspKeyFrameAnimStruct *Anim)
    : VrnDspAnimatableObjectClass(Crv, VRN_DSP_ANIM_QUAT, Name, Owner, Anim), Value{0, 0, 0, 0}
{
}

IPObjectStruct *VrnDspAnimatableQuatClass::GetAsObject() const
{
    if (AnimCrv != nullptr)
        return AnimCrv;
    // This generator takes no name, unlike the number and vector ones, so the name is set
    // afterwards, and only if an object was made.
    IPObjectStruct *PObj = IPGenPLANEObject(Value[0], Value[1], Value[2], Value[3]);
    if (PObj != nullptr)
        IPSetObjectName(PObj, Name);
    return PObj;
}

// As with Vec, the inherited CopyFrom leaves these four numbers out, so they have to be copied by
// this call.
void VrnDspAnimatableQuatClass::CopyValueFrom(const VrnDspAnimatableObjectClass &Src)
{
    std::memcpy(Value, static_cast<const VrnDspAnimatableQuatClass &>(Src).Value, sizeof(Value));
}

bool VrnDspAnimatableQuatClass::SameAs(const VrnDspAnimatableObjectClass &Other) const
{
    return VrnDspAnimatableObjectClass::SameAs(Other) &&
           std::memcmp(Value, static_cast<const VrnDspAnimatableQuatClass &>(Other).Value, sizeof(Value)) == 0;
}

// The constructor sets all four numbers to 0, so they are filled in here one at a time; an index
// outside 0 to 3 is ignored.
void VrnDspAnimatableQuatClass::SetComponent(int Index, double v)
{
    if (Index >= 0 && Index < 4)
        Value[Index] = v;
}
