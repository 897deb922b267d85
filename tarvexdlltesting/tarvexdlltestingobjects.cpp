/* Transforming an object about its bounding box and re-running the
 * modelling function that made an object. Both act on the scene's own
 * object, whose node carries the transform and the parameters. */
#include "TarvexDllTesting.h"

#include <cstring>

#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

constexpr double TarvexTestingDegree = 0.017453292519943295;

/* The scene's own object behind an object parameter: the parameter holds */
/* a transformed copy when the object's node carries a transform.         */
IPObjectStruct *TarvexTestingSceneObject(VrnMdlrFuncInfoClass *FI, const VrnMdlrObjNameStruct &Param)
{
    IPObjectStruct *Stored = Param.Name != nullptr ? TarvexMdlrDllGetObjByName(FI, Param.Name, 2, true) : nullptr;
    return Stored != nullptr ? Stored : Param.Obj;
}

/* Mat after the transform the object has, on every member of a list.     */
void TarvexTestingApplyMatrix(VrnMdlrFuncInfoClass *FI, IPObjectStruct *Obj, const VrnMatType Mat)
{
    if (IP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; i < IPListObjectLength(Obj); i++)
            TarvexTestingApplyMatrix(FI, IPListObjectGet(Obj, i), Mat);
        return;
    }
    VrnMatType Result;
    if (const VrnMatType *Old = TarvexMdlrDllGetObjectMatrix(FI, Obj))
        MatMultTwo4by4(Result, *Old, Mat);
    else
        std::memcpy(Result, Mat, sizeof(VrnMatType));
    TarvexMdlrDllSetObjectMatrix(FI, Obj, &Result, false);
}

/* The matrix of transformation Type (0 translation, 1 scale, 2 rotation) */
/* by (X, Y, Z): a scale keeps (Cx, Cy) fixed and scales z about 0; a      */
/* rotation turns by X, Y and Z degrees about the axes through C.          */
void TarvexTestingMatrix(int Type, double X, double Y, double Z, const double C[3], VrnMatType Mat)
{
    VrnMatType To, From, M;
    switch (Type) {
    case 1:
        MatGenMatTrans(-C[0], -C[1], 0.0, To);
        MatGenMatScale(X, Y, Z, M);
        MatGenMatTrans(C[0], C[1], 0.0, From);
        MatMultTwo4by4(Mat, To, M);
        MatMultTwo4by4(Mat, Mat, From);
        break;
    case 2:
        MatGenMatTrans(-C[0], -C[1], -C[2], Mat);
        MatGenMatRotX1(X * TarvexTestingDegree, M);
        MatMultTwo4by4(Mat, Mat, M);
        MatGenMatRotY1(Y * TarvexTestingDegree, M);
        MatMultTwo4by4(Mat, Mat, M);
        MatGenMatRotZ1(Z * TarvexTestingDegree, M);
        MatMultTwo4by4(Mat, Mat, M);
        MatGenMatTrans(C[0], C[1], C[2], From);
        MatMultTwo4by4(Mat, Mat, From);
        break;
    default: MatGenMatTrans(X, Y, Z, Mat); break;
    }
}

} // namespace

VrnMdlrTestingTransformLclClass::VrnMdlrTestingTransformLclClass()
    : VrnMdlrLclDataClass(nullptr), Object{nullptr, nullptr}, TransformType{VornStrdup("Translation;Scale;Rotate:0"),
                                                                            nullptr, nullptr, 0, false},
      X(0.0), Y(0.0), Z(0.0)
{
    Params[0] = &Object;
    Params[1] = &TransformType;
    Params[2] = &X;
    Params[3] = &Y;
    Params[4] = &Z;
}

VrnMdlrTestingTransformLclClass::~VrnMdlrTestingTransformLclClass()
{
    VornFree(Object.Name);
    VornFree(TransformType.Options);
    VornFree(TransformType.Selected);
    VornFree(TransformType.Extra);
}

VrnMdlrTestingEditGeometryLclClass::VrnMdlrTestingEditGeometryLclClass()
    : VrnMdlrLclDataClass(nullptr), Object{nullptr, nullptr}, RecursionDepth(0), UpdateDependents(1)
{
    Params[0] = &Object;
    Params[1] = &RecursionDepth;
    Params[2] = &UpdateDependents;
}

VrnMdlrTestingEditGeometryLclClass::~VrnMdlrTestingEditGeometryLclClass()
{
    VornFree(Object.Name);
}

/* Nothing happens without an object. */
void VrnMdlrTestingTransform(VrnMdlrFuncInfoClass *FI)
{
    auto *L = TarvexTestingParams<VrnMdlrTestingTransformLclClass>(FI);
    if (L == nullptr || L->Object.Obj == nullptr)
        return;
    GMBBBoxStruct Box;
    GMBBComputeBboxObject(L->Object.Obj, &Box);
    const double Center[3] = {(Box.Min[0] + Box.Max[0]) / 2, (Box.Min[1] + Box.Max[1]) / 2,
                              (Box.Min[2] + Box.Max[2]) / 2};
    VrnMatType Mat;
    TarvexTestingMatrix(L->TransformType.Index, L->X, L->Y, L->Z, Center, Mat);
    TarvexTestingApplyMatrix(FI, TarvexTestingSceneObject(FI, L->Object), Mat);
}

void VrnMdlrTestingEditGeometry(VrnMdlrFuncInfoClass *FI)
{
    auto *L = TarvexTestingParams<VrnMdlrTestingEditGeometryLclClass>(FI);
    if (L == nullptr || L->Object.Obj == nullptr)
        return;
    TarvexMdlrDllEditObjectGeometry(FI, TarvexTestingSceneObject(FI, L->Object), L->RecursionDepth, false,
                                    L->UpdateDependents != 0);
}
