/* Reflection, projection and frame matrices; matrix decomposition into
 * scale, rotation and translation and its inverse. */
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

#include "bi_common.h"

// Builds matrices from vectors and takes matrices apart. BiGetMatTransDecomp2 and
// BiGetMatTransRecomp share one layout of seven numbers: the angles about X, Y and Z, the scale,
// then the translation, so a change to one must be made in both. BiGetMatTransDecomp returns two
// vectors and a matrix instead, a list that the recomposition refuses.
IPObjectStruct *BiGetMatTransDecomp2(void **Args)
{
    const VrnMatType &Mat = *BiObj(Args, 0)->U.Mat;
    VrnMatType Rot;
    VrnVecType Angles = {0, 0, 0}, Trans;
    MatRotateFactorMatrix(Mat, Rot);
    // On failure all three angles are cleared, whatever the call has written into them.
    if (!GMQuatMatrixToAngles(Rot, Angles))
        Angles[0] = Angles[1] = Angles[2] = 0;
    MatTranslateFactorMatrix(Mat, Trans);
    double Factors[7] = {Angles[0], Angles[1], Angles[2], MatScaleFactorMatrix(Mat), Trans[0], Trans[1], Trans[2]};
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (double f : Factors)
        IPListObjectAppend(List, InptRef(IPGenNUMValObject(f)));
    return List;
}

IPObjectStruct *BiGetMatTransRecomp(void **Args)
{
    const IPObjectStruct *List = BiObj(Args, 0);
    if (!IP_IS_OLST_OBJ(List))
        return nullptr;
    double f[7];
    for (int i = 0; i < 7; i++) {
        // A short list gives a null m, so one test covers missing and non-numeric members; members
        // past the seventh are ignored.
        const IPObjectStruct *m = i < IPListObjectLength(List) ? IPListObjectGet(List, i) : nullptr;
        if (m == nullptr || !IP_IS_NUM_OBJ(m)) {
            TarvexInterpPutStr("MatRecomp: expected a list of 7 real factors");
            return nullptr;
        }
        f[i] = m->U.R;
    }
    VrnMatType Mat, Step, Tmp;
    MatGenMatRotX1(f[0], Mat);
    MatGenMatRotY1(f[1], Step);
    // The order X, Y, Z, scale, translation matters, since matrix products do not commute. Mat and
    // Tmp take turns as the result, so no call writes into a matrix it reads.
    MatMultTwo4by4(Tmp, Mat, Step);
    MatGenMatRotZ1(f[2], Step);
    MatMultTwo4by4(Mat, Tmp, Step);
    MatGenMatUnifScale(f[3], Step);
    MatMultTwo4by4(Tmp, Mat, Step);
    MatGenMatTrans(f[4], f[5], f[6], Step);
    MatMultTwo4by4(Mat, Tmp, Step);
    return IPGenMATObject(Mat);
}

IPObjectStruct *BiGenMatReflectionMat(void **Args)
{
    VrnMatType Mat;
    GMGenReflectionMat(BiVec(Args, 0), Mat);
    return IPGenMATObject(Mat);
}

IPObjectStruct *BiGenMatProjectionMat(void **Args)
{
    const double *v = BiVec(Args, 1);
    // Argument 2 supplies the fourth component of the eye.
    VrnRType Eye[4] = {v[0], v[1], v[2], BiNum(Args, 2)};
    VrnMatType Mat;
    GMGenProjectionMat(BiVec(Args, 0), Eye, Mat);
    return IPGenMATObject(Mat);
}

IPObjectStruct *BiGetMatTransDecomp(void **Args)
{
    VrnVecType S, T;
    VrnRType Quat[4];
    VrnMatType Rot;
    GMMatrixToTransform(*BiObj(Args, 0)->U.Mat, S, Quat, T);
    GMQuatToMat(Quat, Rot);
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    IPListObjectAppend(List, InptRef(IPGenVECObject(S[0], S[1], S[2])));
    IPListObjectAppend(List, InptRef(IPGenVECObject(T[0], T[1], T[2])));
    IPListObjectAppend(List, InptRef(IPGenMATObject(Rot)));
    return List;
}

IPObjectStruct *BiGenMatObjectPosDir(void **Args)
{
    VrnMatType Mat;
    if (!GMMatFromPosDir(BiVec(Args, 0), BiVec(Args, 1), BiVec(Args, 2), Mat)) {
        TarvexInterpPutStr("Matrix: Given directions are parallel!");
        return nullptr;
    }
    return IPGenMATObject(Mat);
}
