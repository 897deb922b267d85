/* Animation curves to matrices and visibility, in place on objects or into
 * a posed copy. */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/gm_anim.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

// Turns the channel curves kept in an object's attribute into one matrix and a visibility value at
// time t, and passes matrices down through list objects. Pose writes the results as attributes
// onto the objects themselves, while PosedCopy applies them to the geometry of a new tree. Both
// get their matrix from FullMatrix, which joins the product made by GMAnimEvalObjMatrix with the
// one inherited from above. The order of that product hangs on GlblReverseHierarchy, so it has to
// be set before an evaluation starts.
constexpr int ATTR_ANIM_MAT = 8, ATTR_ANIM_VISIBLE = 65;

VrnBType GlblReverseHierarchy = false;

/* Up to four coordinates of the curve at t clamped to its domain. */
bool ChannelValues(const IPObjectStruct *Crv, double t, double v[4])
{
    // A nameless curve is refused here because Named passes ObjName straight to strcmp; call
    // ChannelValues before Named.
    if (Crv == nullptr || !IP_IS_CRV_OBJ(Crv) || Crv->U.Crvs == nullptr || Crv->ObjName == nullptr)
        return false;
    const CagdCrvStruct *c = Crv->U.Crvs;
    double t0, t1;
    CagdCrvDomain(c, &t0, &t1);
    CagdRType R[CAGD_MAX_PT_SIZE] = {0};
    // Outside the domain the end value holds: over [0, 1], t = 1.5 evaluates at 1.
    CagdCrvEvalToData(c, std::min(std::max(t, t0), t1), R);
    int n = CAGD_NUM_OF_PT_COORD(c->PType);
    // R[0] is the weight and the coordinates start at R[1]. A zero weight divides by 1 instead,
    // which avoids infinities.
    double w = CAGD_IS_RATIONAL_PT(c->PType) && R[0] != 0 ? R[0] : 1;
    // Coordinates the curve lacks become 0, so a planar MOV_XYZ curve gives no motion in Z.
    for (int i = 0; i < 4; i++)
        v[i] = i < n ? R[i + 1] / w : 0;
    return true;
}

bool Named(const IPObjectStruct *Crv, const char *Name)
{
    return std::strcmp(Crv->ObjName, Name) == 0;
}

/* The matrix of one transformation channel; false for other members. */
bool ChannelMatrix(const IPObjectStruct *Crv, double t, VrnMatType M)
{
    double v[4];
    if (!ChannelValues(Crv, t, v))
        return false;
    // Rotation channels hold degrees and are negated on use: a value of 90 asks for -pi/2.
    const double Deg = M_PI / 180.0;
    if (Named(Crv, "ROT_X"))
        MatGenMatRotX1(-v[0] * Deg, M);
    else if (Named(Crv, "ROT_Y"))
        MatGenMatRotY1(-v[0] * Deg, M);
    else if (Named(Crv, "ROT_Z"))
        MatGenMatRotZ1(-v[0] * Deg, M);
    else if (Named(Crv, "MOV_X"))
        MatGenMatTrans(v[0], 0, 0, M);
    else if (Named(Crv, "MOV_Y"))
        MatGenMatTrans(0, v[0], 0, M);
    else if (Named(Crv, "MOV_Z"))
        MatGenMatTrans(0, 0, v[0], M);
    else if (Named(Crv, "MOV_XYZ"))
        MatGenMatTrans(v[0], v[1], v[2], M);
    else if (Named(Crv, "SCL"))
        MatGenMatUnifScale(v[0], M);
    else if (Named(Crv, "SCL_X"))
        MatGenMatScale(v[0], 1, 1, M);
    else if (Named(Crv, "SCL_Y"))
        MatGenMatScale(1, v[0], 1, M);
    else if (Named(Crv, "SCL_Z"))
        MatGenMatScale(1, 1, v[0], M);
    else if (Named(Crv, "QUATERNION")) {
        // A zero quaternion has no direction to take a rotation from; the negated test refuses NaN
        // too.
        if (!(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]) > 0))
            return false;
        GMQuatToMat(v, M);
    } else
        return false;
    return true;
}

const IPObjectStruct *Channels(const IPObjectStruct *PObj)
{
    const IPObjectStruct *c = AttrIDGetObjectObjAttrib(PObj, GM_ANIM_ATTR_ID_CURVES);
    return c != nullptr && IP_IS_OLST_OBJ(c) ? c : nullptr;
}

/* The VISIBLE channel's value; false when there is none. */
bool Visibility(const IPObjectStruct *PObj, double t, double *Vis)
{
    const IPObjectStruct *c = Channels(PObj);
    for (int i = 0; c != nullptr && i < IPListObjectLength(c); i++) {
        const IPObjectStruct *Crv = IPListObjectGet(c, i);
        double v[4];
        // The first VISIBLE channel that can be evaluated wins; later ones are not looked at.
        if (ChannelValues(Crv, t, v) && Named(Crv, "VISIBLE")) {
            *Vis = v[0];
            return true;
        }
    }
    return false;
}

/* The full matrix below Above (when AboveSet); false when neither the     */
/* object nor anything above it is animated.                                 */
bool FullMatrix(const IPObjectStruct *PObj, double t, const VrnMatType Above, bool AboveSet, VrnMatType Full)
{
    // Full stays unwritten when the result is false, so callers must pass the flag on together
    // with the matrix.
    VrnMatType Own;
    bool HasOwn = GMAnimEvalObjMatrix(PObj, t, Own);
    if (HasOwn && AboveSet) {
        if (GlblReverseHierarchy)
            MatMultTwo4by4(Full, Above, Own);
        else
            MatMultTwo4by4(Full, Own, Above);
    } else if (HasOwn)
        std::memcpy(Full, Own, sizeof(VrnMatType));
    else if (AboveSet)
        std::memcpy(Full, Above, sizeof(VrnMatType));
    return HasOwn || AboveSet;
}

void Pose(IPObjectStruct *PObj, double t, const VrnMatType Above, bool AboveSet)
{
    VrnMatType M;
    bool Set = FullMatrix(PObj, t, Above, AboveSet, M);
    // The stored matrix already includes those of the lists above, so it must not be multiplied by
    // them again.
    if (Set)
        AttrIDSetObjectObjAttrib(PObj, ATTR_ANIM_MAT, IPGenMATObject(M), false);
    double Vis;
    // Here a hidden object is still posed, members included; its value is just recorded.
    if (Visibility(PObj, t, &Vis))
        AttrIDSetObjectRealAttrib(PObj, ATTR_ANIM_VISIBLE, Vis);
    if (IP_IS_OLST_OBJ(PObj))
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            Pose(IPListObjectGet(PObj, i), t, M, Set);
}

void DropAnimAttrs(IPObjectStruct *PObj)
{
    // The copy's geometry already carries the motion, so channels left on it would move it a
    // second time if it were evaluated again.
    for (int Id : {GM_ANIM_ATTR_ID_CURVES, ATTR_ANIM_MAT, ATTR_ANIM_VISIBLE})
        AttrIDFreeObjectAttribute(PObj, Id);
}

IPObjectStruct *PosedCopy(const IPObjectStruct *PObj, double t, const VrnMatType Above, bool AboveSet)
{
    double Vis;
    // A value of 0, below 0 or NaN drops the object with its whole subtree; 0.5 still counts as
    // visible.
    if (Visibility(PObj, t, &Vis) && !(Vis > 0))
        return nullptr;
    VrnMatType M;
    bool Set = FullMatrix(PObj, t, Above, AboveSet, M);
    IPObjectStruct *r;
    if (IP_IS_OLST_OBJ(PObj)) {
        r = IPGenLISTObject(nullptr);
        IPSetObjectName(r, PObj->ObjName);
        r->AttrList = AttrCopyAttributes(PObj->AttrList);
        // M goes down to the members and is applied at the leaves. Hidden members are skipped, so
        // positions in the copy can differ from those in the source.
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            if (IPObjectStruct *m = PosedCopy(IPListObjectGet(PObj, i), t, M, Set))
                IPListObjectAppend(r, m);
    } else
        r = Set ? GMTransformObject(PObj, M) : IPCopyObject(nullptr, PObj, false);
    if (r != nullptr)
        DropAnimAttrs(r);
    return r;
}

} // namespace

VrnBType GMAnimSetReverseHierarchyMatProd(VrnBType Reverse)
{
    // The old setting is returned so that a caller can put it back afterwards.
    VrnBType Old = GlblReverseHierarchy;
    GlblReverseHierarchy = Reverse;
    return Old;
}

VrnBType GMAnimEvalObjMatrix(const IPObjectStruct *PObj, VrnRType t, VrnMatType Mat)
{
    const IPObjectStruct *c = PObj != nullptr ? Channels(PObj) : nullptr;
    bool Any = false;
    for (int i = 0; c != nullptr && i < IPListObjectLength(c); i++) {
        VrnMatType C;
        if (ChannelMatrix(IPListObjectGet(c, i), t, C)) {
            // Channels multiply in list order, each later one as the right factor, so reordering
            // the list changes the result. The first is copied because Mat holds nothing valid
            // yet, and Mat stays untouched if no channel gives a matrix.
            if (Any)
                MatMultTwo4by4(Mat, Mat, C);
            else
                std::memcpy(Mat, C, sizeof(VrnMatType));
            Any = true;
        }
    }
    return Any;
}

void GMAnimEvalAnimation(VrnRType t, IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return;
    // Unit merely fills the argument: with AboveSet false, FullMatrix does not read it.
    VrnMatType Unit;
    MatGenUnitMat(Unit);
    Pose(PObj, t, Unit, false);
}

IPObjectStruct *GMAnimEvalObjAtTime(VrnRType t, const IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return nullptr;
    VrnMatType Unit;
    MatGenUnitMat(Unit);
    // The result is also null when the root itself is hidden at t.
    return PosedCopy(PObj, t, Unit, false);
}
