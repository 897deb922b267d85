/*****************************************************************************
* Animatable properties: one named display setting with a static value, a    *
* range and an optional animation curve (a kernel curve object the property  *
* owns and names after itself). While a curve is present the value is the    *
* curve at the current animation time (VrnDspCurrentAnimTime), the time      *
* clamped to the curve's domain, converted to the property's type. Getters   *
* of properties without a curve are plain reads and never allocate.          *
* Names keep at most 14 characters (longer ones are cut and logged).         *
*****************************************************************************/
#ifndef VRN_DSP_ANIMATABLE_H
#define VRN_DSP_ANIMATABLE_H

#include "vorn/cagd_types.h"
#include "vorn/ip_types.h"

class VrnDspDbObjectClass;
class VrnDspKeyFrameAnimStruct;

/* "No new value" for the get-and-set accessors of single properties. */
#define VRN_DSP_NO_NEW_VALUE 2.14730106e30
#define VRN_DSP_PROP_NAME_LEN 14

enum VrnDspAnimatableType {
    VRN_DSP_ANIM_BOOL = 1,
    VRN_DSP_ANIM_ENUM = 2,
    VRN_DSP_ANIM_INT = 3,
    VRN_DSP_ANIM_REAL = 4,
    VRN_DSP_ANIM_RGBA = 5,
    VRN_DSP_ANIM_VEC = 6,
    VRN_DSP_ANIM_QUAT = 7
};

/* The five-byte colour record: red, green, blue, alpha and the "set" flag. */
struct VrnDspRGBAColourStruct {
    unsigned char Red, Green, Blue, Alpha, IsSet;
};

inline bool operator==(const VrnDspRGBAColourStruct &a, const VrnDspRGBAColourStruct &b)
{
    return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue && a.Alpha == b.Alpha && a.IsSet == b.IsSet;
}

/* The main window's current animation time (0 while there is none). */
double VrnDspCurrentAnimTime();

class VrnDspAnimatableObjectClass {
public:
    IPObjectStruct *AnimCrv;
    int Type;
    char Name[VRN_DSP_PROP_NAME_LEN + 1];
    VrnDspDbObjectClass *OwnerNode;
    VrnDspKeyFrameAnimStruct *OwnerAnim;

    /* Takes over Crv (may be NULL) without copying it. */
    VrnDspAnimatableObjectClass(IPObjectStruct *Crv, int Type, const char *Name, VrnDspDbObjectClass *OwnerNode,
                                VrnDspKeyFrameAnimStruct *OwnerAnim);
    VrnDspAnimatableObjectClass(const VrnDspAnimatableObjectClass &) = delete;
    VrnDspAnimatableObjectClass &operator=(const VrnDspAnimatableObjectClass &) = delete;
    virtual ~VrnDspAnimatableObjectClass();

    /* The curve object (still owned here) or a new object the caller owns. */
    virtual IPObjectStruct *GetAsObject() const;

    /* Copies type, owner node, owner animation, name and a copy of the curve. */
    void CopyFrom(const VrnDspAnimatableObjectClass &Src);
    /* Copies the static value (and range) of a property of the same class. */
    virtual void CopyValueFrom(const VrnDspAnimatableObjectClass &Src);
    /* Same static value, range and curve. */
    virtual bool SameAs(const VrnDspAnimatableObjectClass &Other) const;

    bool SetCurve(const IPObjectStruct *Crv);
    bool HasCurve() const { return AnimCrv != nullptr; }
    /* Out receives x, y, z (E3-coerced for up to three coordinates, else the */
    /* raw evaluated data, CAGD_MAX_PT_SIZE values).                         */
    bool EvalCurveAtTime(double t, CagdRType Out[CAGD_MAX_PT_SIZE]) const;
    double GetCurveTMin() const;
    double GetCurveTMax() const;

protected:
    /* The common part of assigning a property of the same class: the       */
    /* source's animation (none removes ours; a curve of a wrong type is    */
    /* refused and ours stays), the type, the name and the owner node, then */
    /* the curve named after the property. The owner animation stays ours. */
    void AssignCommon(const VrnDspAnimatableObjectClass &Src);
    /* The first evaluated coordinate at the current time. */
    double CurveX() const;
    bool SameCurveAs(const VrnDspAnimatableObjectClass &Other) const;
};

class VrnDspAnimatableBoolClass : public VrnDspAnimatableObjectClass {
public:
    unsigned char Value;
    VrnDspAnimatableBoolClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                              VrnDspKeyFrameAnimStruct *Anim, bool Value);
    IPObjectStruct *GetAsObject() const override;
    void CopyValueFrom(const VrnDspAnimatableObjectClass &Src) override;
    /* Assignment: the common part, then the static value. */
    using VrnDspAnimatableObjectClass::CopyFrom;
    VrnDspAnimatableBoolClass &CopyFrom(const VrnDspAnimatableBoolClass &Src);
    bool SameAs(const VrnDspAnimatableObjectClass &Other) const override;
    bool GetValue() const { return AnimCrv == nullptr ? Value != 0 : CurveX() >= 0.5; }
    bool SetFromObject(const IPObjectStruct *PObj);
};

class VrnDspAnimatableEnumClass : public VrnDspAnimatableObjectClass {
public:
    int Value, Min, Max;
    VrnDspAnimatableEnumClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                              VrnDspKeyFrameAnimStruct *Anim, int Value, int Min = -2147483647, int Max = 2147483647);
    IPObjectStruct *GetAsObject() const override;
    void CopyValueFrom(const VrnDspAnimatableObjectClass &Src) override;
    /* Assignment: the common part, then the static value and the range. */
    using VrnDspAnimatableObjectClass::CopyFrom;
    VrnDspAnimatableEnumClass &CopyFrom(const VrnDspAnimatableEnumClass &Src);
    bool SameAs(const VrnDspAnimatableObjectClass &Other) const override;
    int GetValue() const { return AnimCrv == nullptr ? Value : AnimatedValue(); }
    bool SetFromObject(const IPObjectStruct *PObj);

private:
    int AnimatedValue() const;
};

class VrnDspAnimatableIntClass : public VrnDspAnimatableObjectClass {
public:
    int Value, Min, Max;
    VrnDspAnimatableIntClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                             VrnDspKeyFrameAnimStruct *Anim, int Value, int Min = -2147483647, int Max = 2147483647);
    IPObjectStruct *GetAsObject() const override;
    void CopyValueFrom(const VrnDspAnimatableObjectClass &Src) override;
    /* Assignment: the common part, then the static value and the range. */
    using VrnDspAnimatableObjectClass::CopyFrom;
    VrnDspAnimatableIntClass &CopyFrom(const VrnDspAnimatableIntClass &Src);
    bool SameAs(const VrnDspAnimatableObjectClass &Other) const override;
    int GetValue() const { return AnimCrv == nullptr ? Value : AnimatedValue(); }
    bool SetFromObject(const IPObjectStruct *PObj);

private:
    int AnimatedValue() const;
};

class VrnDspAnimatableRealClass : public VrnDspAnimatableObjectClass {
public:
    double Value, Min, Max;
    VrnDspAnimatableRealClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                              VrnDspKeyFrameAnimStruct *Anim, double Value, double Min = -VORN_INFNTY,
                              double Max = VORN_INFNTY);
    IPObjectStruct *GetAsObject() const override;
    void CopyValueFrom(const VrnDspAnimatableObjectClass &Src) override;
    /* Assignment: the common part, then the static value and the range. */
    using VrnDspAnimatableObjectClass::CopyFrom;
    VrnDspAnimatableRealClass &CopyFrom(const VrnDspAnimatableRealClass &Src);
    bool SameAs(const VrnDspAnimatableObjectClass &Other) const override;
    double GetValue() const { return AnimCrv == nullptr ? Value : AnimatedValue(); }
    bool SetFromObject(const IPObjectStruct *PObj);

private:
    double AnimatedValue() const;
};

class VrnDspAnimatableRGBAClass : public VrnDspAnimatableObjectClass {
public:
    VrnDspRGBAColourStruct Value;
    VrnDspAnimatableRGBAClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                              VrnDspKeyFrameAnimStruct *Anim, VrnDspRGBAColourStruct Value);
    IPObjectStruct *GetAsObject() const override;
    void CopyValueFrom(const VrnDspAnimatableObjectClass &Src) override;
    /* Assignment: the common part, then the static value with its set flag. */
    using VrnDspAnimatableObjectClass::CopyFrom;
    VrnDspAnimatableRGBAClass &CopyFrom(const VrnDspAnimatableRGBAClass &Src);
    bool SameAs(const VrnDspAnimatableObjectClass &Other) const override;
    VrnDspRGBAColourStruct GetValue() const { return AnimCrv == nullptr ? Value : AnimatedValue(); }
    bool SetFromObject(const IPObjectStruct *PObj);
    /* The set flag of the current colour. */
    bool IsSet() const { return GetValue().IsSet != 0; }
    /* The static red, green, blue and alpha; the set flag and the curve stay. */
    void SetFromColour(unsigned char Red, unsigned char Green, unsigned char Blue, unsigned char Alpha);

private:
    VrnDspRGBAColourStruct AnimatedValue() const;
};

class VrnDspAnimatableVecClass : public VrnDspAnimatableObjectClass {
public:
    double Value[3];
    VrnDspAnimatableVecClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                             VrnDspKeyFrameAnimStruct *Anim, double x = 0, double y = 0, double z = 0);
    IPObjectStruct *GetAsObject() const override;
    void CopyValueFrom(const VrnDspAnimatableObjectClass &Src) override;
    bool SameAs(const VrnDspAnimatableObjectClass &Other) const override;
    void SetComponent(int Index, double v);
};

class VrnDspAnimatableQuatClass : public VrnDspAnimatableObjectClass {
public:
    double Value[4];
    VrnDspAnimatableQuatClass(IPObjectStruct *Crv, const char *Name, VrnDspDbObjectClass *Owner,
                              VrnDspKeyFrameAnimStruct *Anim);
    IPObjectStruct *GetAsObject() const override;
    void CopyValueFrom(const VrnDspAnimatableObjectClass &Src) override;
    bool SameAs(const VrnDspAnimatableObjectClass &Other) const override;
    void SetComponent(int Index, double v);
};

#endif /* VRN_DSP_ANIMATABLE_H */
