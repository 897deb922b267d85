/* Transformation matrices, convex polygons and Bezier / B-spline
 * conversions: TRANS, SCALE, ROTX, ROTY, ROTZ, ROTVEC, ROTZ2V, ROTZ2V2,
 * ROTV2V, MAP3PT2EQL, CONVEX, BZR2BSP and BSP2BZR. Angles are in degrees. */
#include "vorn/geom_lib.h"
#include "vorn/ip_coerce.h"
#include "vorn/mat_lib.h"

#include "bi_common.h"

namespace {

// Builds transformation matrices from script arguments, and converts polygons and free-forms to
// other forms. The matrix commands fill a local matrix through a library generator and wrap it
// with MatResult, or go through CheckedMat where the generator reports whether the directions were
// usable. Rotations about the main axes share RotAbout, which applies this factor to the angle.
// The two free-form conversions use the same coercion with different target types, and the one to
// Bezier then splits its result into list members.
constexpr double DegToRad = 0.017453292519943295;

IPObjectStruct *MatResult(const VrnMatType Mat)
{
    return IPGenMATObject(Mat);
}

// Mat is read only once Ok has proved nonzero, so a generator that fails may leave it unset.
IPObjectStruct *CheckedMat(VrnBType Ok, const VrnMatType Mat, const char *Name)
{
    if (!Ok) {
        VornNonFatalError("%s: zero or parallel directions", Name);
        return nullptr;
    }
    return MatResult(Mat);
}

} // namespace

IPObjectStruct *BiGenMatTrans(void **Args)
{
    const double *v = BiVec(Args, 0);
    VrnMatType Mat;
    MatGenMatTrans(v[0], v[1], v[2], Mat);
    return MatResult(Mat);
}

IPObjectStruct *BiGenMatScale(void **Args)
{
    const double *v = BiVec(Args, 0);
    VrnMatType Mat;
    MatGenMatScale(v[0], v[1], v[2], Mat);
    return MatResult(Mat);
}

namespace {

IPObjectStruct *RotAbout(void (*Gen)(VrnRType, VrnMatType), double Degrees)
{
    VrnMatType Mat;
    // The axis generators take radians: 90 degrees go in as about 1.5708.
    Gen(Degrees * DegToRad, Mat);
    return MatResult(Mat);
}

} // namespace

IPObjectStruct *BiGenMatRotX(void **Args)
{
    return RotAbout(MatGenMatRotX1, BiNum(Args, 0));
}
IPObjectStruct *BiGenMatRotY(void **Args)
{
    return RotAbout(MatGenMatRotY1, BiNum(Args, 0));
}
IPObjectStruct *BiGenMatRotZ(void **Args)
{
    return RotAbout(MatGenMatRotZ1, BiNum(Args, 0));
}

IPObjectStruct *BiGenMatRotVec(void **Args)
{
    VrnMatType Mat;
    // The angle is passed on as given, without the factor RotAbout applies.
    GMGenMatrixRotVec(BiVec(Args, 0), BiNum(Args, 1), Mat);
    return MatResult(Mat);
}

IPObjectStruct *BiGenMatRotZ2V(void **Args)
{
    VrnMatType Mat;
    // Mat is an array and travels as a pointer, so the order in which the arguments are evaluated
    // does not matter: the generator has filled it before CheckedMat's body reads it.
    return CheckedMat(GMGenMatrixZ2Dir(BiVec(Args, 0), Mat), Mat, "ROTZ2V");
}

IPObjectStruct *BiGenMatRotZ2V2(void **Args)
{
    VrnMatType Mat;
    return CheckedMat(GMGenMatrixZ2Dir2(BiVec(Args, 0), BiVec(Args, 1), Mat), Mat, "ROTZ2V2");
}

IPObjectStruct *BiGenMatRotV2V(void **Args)
{
    VrnMatType Mat;
    return CheckedMat(GMGenMatrixRotV2V(BiVec(Args, 0), BiVec(Args, 1), Mat), Mat, "ROTV2V");
}

IPObjectStruct *BiGenMatMap3Pt2Eql(void **Args)
{
    VrnMatType Mat;
    return CheckedMat(GMGenMatrix3Pts2EqltrlTri(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2), Mat), Mat,
                      "MAP3PT2EQL");
}

IPObjectStruct *BiConvexPolyObject(void **Args)
{
    return GMConvexPolyObject(BiObj(Args, 0));
}

IPObjectStruct *BiCnvrtBzr2Bsp(void **Args)
{
    return IPCoerceObjectTo(BiObj(Args, 0), IP_COERCE_BSPLINE_TYPE);
}

/* The Bezier pieces, one list member each. */
IPObjectStruct *BiCnvrtBsp2Bzr(void **Args)
{
    IPObjectStruct *Bzr = IPCoerceObjectTo(BiObj(Args, 0), IP_COERCE_BEZIER_TYPE);
    if (Bzr == nullptr)
        return nullptr;
    IPObjectStruct *List = nullptr;
    if (IP_IS_CRV_OBJ(Bzr)) {
        List = IPLnkListToListObject(Bzr->U.Crvs, IP_OBJ_CURVE);
        // The list now holds the pieces, so the pointer is cleared; otherwise freeing Bzr below
        // would take them along.
        Bzr->U.Crvs = nullptr;
    } else if (IP_IS_SRF_OBJ(Bzr)) {
        List = IPLnkListToListObject(Bzr->U.Srfs, IP_OBJ_SURFACE);
        Bzr->U.Srfs = nullptr;
    }
    // For a curve or surface only the emptied shell is freed here.
    IPFreeObject(Bzr);
    InptHoldListMembers(List);
    return List;
}
