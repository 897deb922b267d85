/*****************************************************************************
* 4x4 row-vector matrices. A point p maps to p * M (translation in row 3);   *
* MatMultTwo4by4(R, A, B) sets R = A * B, which applies A first. Results may *
* alias the inputs. Angles of the MatGenMatRot* family are in radians;       *
* a rotation by a positive angle turns the next axis towards the one after   *
* (X: y to z, Y: z to x, Z: x to y). MatMultPtby4by4 divides by the         *
* homogeneous coordinate when the matrix is projective. Factors: scale is    *
* the mean length of the first three rows, rotation those rows normalised.  *
*****************************************************************************/
#ifndef MAT_LIB_H
#define MAT_LIB_H

#include "vorn/vrn_base.h"

VRN_EXPORT void MatGenUnitMat(VrnMatType Mat);
VRN_EXPORT VrnBType MatIsUnitMatrix(const VrnMatType Mat, VrnRType Eps);
VRN_EXPORT void MatGenMatTrans(VrnRType Tx, VrnRType Ty, VrnRType Tz, VrnMatType Mat);
VRN_EXPORT void MatGenMatUnifScale(VrnRType Scale, VrnMatType Mat);
VRN_EXPORT void MatGenMatScale(VrnRType Sx, VrnRType Sy, VrnRType Sz, VrnMatType Mat);
VRN_EXPORT void MatGenMatRotX1(VrnRType Teta, VrnMatType Mat);
VRN_EXPORT void MatGenMatRotY1(VrnRType Teta, VrnMatType Mat);
VRN_EXPORT void MatGenMatRotZ1(VrnRType Teta, VrnMatType Mat);
VRN_EXPORT void MatGenMatRotX(VrnRType CosTeta, VrnRType SinTeta, VrnMatType Mat);
VRN_EXPORT void MatGenMatRotY(VrnRType CosTeta, VrnRType SinTeta, VrnMatType Mat);
VRN_EXPORT void MatGenMatRotZ(VrnRType CosTeta, VrnRType SinTeta, VrnMatType Mat);
VRN_EXPORT void MatMultTwo4by4(VrnMatType MatRes, const VrnMatType Mat1, const VrnMatType Mat2);
VRN_EXPORT void MatAddTwo4by4(VrnMatType MatRes, const VrnMatType Mat1, const VrnMatType Mat2);
VRN_EXPORT void MatSubTwo4by4(VrnMatType MatRes, const VrnMatType Mat1, const VrnMatType Mat2);
VRN_EXPORT void MatScale4by4(VrnMatType MatRes, const VrnMatType Mat, VrnRType Scale);
VRN_EXPORT VrnBType MatInverseMatrix(const VrnMatType M, VrnMatType InvM); /* FALSE if singular. */
VRN_EXPORT void MatTranspMatrix(const VrnMatType M, VrnMatType TranspM);
VRN_EXPORT VrnRType MatDetMatrix(const VrnMatType M);
VRN_EXPORT void MatMultPtby4by4(VrnPtType PtRes, const VrnPtType Pt, const VrnMatType Mat); /* With translation. */
VRN_EXPORT void MatMultVecby4by4(VrnVecType VecRes, const VrnVecType Vec, const VrnMatType Mat); /* Without. */
VRN_EXPORT void MatMultWVecby4by4(VrnRType VRes[4], const VrnRType Vec[4], const VrnMatType Mat);
VRN_EXPORT VrnRType MatScaleFactorMatrix(const VrnMatType M); /* Mean axis scale. */
VRN_EXPORT void MatTranslateFactorMatrix(const VrnMatType M, VrnVecType Trans);
VRN_EXPORT void MatRotateFactorMatrix(const VrnMatType M, VrnMatType RotMat);
VRN_EXPORT void MatRotSclFactorMatrix(const VrnMatType M, VrnMatType RotSclMat);

#endif /* MAT_LIB_H */
