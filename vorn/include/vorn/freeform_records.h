/*****************************************************************************
* Allocation, copy and release of trimmed surfaces, trivariates, triangular  *
* surfaces, multivariates, boundary models and volumetric models.           *
* Same conventions as cagd_records.h.                                        *
*****************************************************************************/
#ifndef FREEFORM_RECORDS_H
#define FREEFORM_RECORDS_H

#include "vorn/freeform_types.h"

/* Trimmed surfaces. The New functions take ownership of what they get    */
/* (and release it when they fail). TrimSrfNew with HasTopLvlTrim FALSE    */
/* puts a loop along the surface's domain boundary first in the list.      */
VRN_EXPORT TrimCrvSegStruct *TrimCrvSegNew(CagdCrvStruct *UVCrv, CagdCrvStruct *EucCrv);
VRN_EXPORT TrimCrvSegStruct *TrimCrvSegCopy(const TrimCrvSegStruct *Seg);
VRN_EXPORT TrimCrvSegStruct *TrimCrvSegCopyList(const TrimCrvSegStruct *SegList);
VRN_EXPORT void TrimCrvSegFree(TrimCrvSegStruct *Seg);
VRN_EXPORT void TrimCrvSegFreeList(TrimCrvSegStruct *SegList);
VRN_EXPORT TrimCrvStruct *TrimCrvNew(TrimCrvSegStruct *SegList);
VRN_EXPORT TrimCrvStruct *TrimCrvCopy(const TrimCrvStruct *Crv);
VRN_EXPORT TrimCrvStruct *TrimCrvCopyList(const TrimCrvStruct *CrvList);
VRN_EXPORT void TrimCrvFree(TrimCrvStruct *Crv);
VRN_EXPORT void TrimCrvFreeList(TrimCrvStruct *CrvList);
VRN_EXPORT TrimSrfStruct *TrimSrfNew(CagdSrfStruct *Srf, TrimCrvStruct *TrimCrvList, VrnBType HasTopLvlTrim);
VRN_EXPORT TrimSrfStruct *TrimSrfCopy(const TrimSrfStruct *TrimSrf);
VRN_EXPORT TrimSrfStruct *TrimSrfCopyList(const TrimSrfStruct *TrimSrfList);
VRN_EXPORT void TrimSrfFree(TrimSrfStruct *TrimSrf);
VRN_EXPORT void TrimSrfFreeList(TrimSrfStruct *TrimSrfList);

/* Trivariates. */
VRN_EXPORT TrivTVStruct *TrivTVNew(TrivGeomType GType, CagdPointType PType, int ULength, int VLength, int WLength);
VRN_EXPORT TrivTVStruct *TrivBzrTVNew(int ULength, int VLength, int WLength, CagdPointType PType);
VRN_EXPORT TrivTVStruct *TrivBspTVNew(int ULength, int VLength, int WLength, int UOrder, int VOrder, int WOrder,
                                      CagdPointType PType);
VRN_EXPORT TrivTVStruct *TrivTVCopy(const TrivTVStruct *TV);
VRN_EXPORT TrivTVStruct *TrivTVCopyList(const TrivTVStruct *TVList);
VRN_EXPORT void TrivTVFree(TrivTVStruct *TV);
VRN_EXPORT void TrivTVFreeList(TrivTVStruct *TVList);

/* Triangular surfaces. TrngTriSrfNew serves Bezier (Order = Length) and   */
/* Gregory (Length 4) patches; B-spline ones come from TrngBspTriSrfNew.    */
VRN_EXPORT TrngTriangSrfStruct *TrngTriSrfNew(TrngGeomType GType, CagdPointType PType, int Length);
VRN_EXPORT TrngTriangSrfStruct *TrngBspTriSrfNew(int Length, int Order, CagdPointType PType);
VRN_EXPORT int TrngTriSrfNumCtlPts(const TrngTriangSrfStruct *TriSrf);
VRN_EXPORT TrngTriangSrfStruct *TrngTriSrfCopy(const TrngTriangSrfStruct *TriSrf);
VRN_EXPORT TrngTriangSrfStruct *TrngTriSrfCopyList(const TrngTriangSrfStruct *TriSrfList);
VRN_EXPORT void TrngTriSrfFree(TrngTriangSrfStruct *TriSrf);
VRN_EXPORT void TrngTriSrfFreeList(TrngTriangSrfStruct *TriSrfList);

/* Multivariates (Dim >= 1). MvarMVNew of a B-spline type leaves Orders 0  */
/* and KnotVectors NULL for the caller; MvarBspMVNew allocates them.       */
VRN_EXPORT MvarMVStruct *MvarMVNew(int Dim, MvarGeomType GType, CagdPointType PType, const int *Lengths);
VRN_EXPORT MvarMVStruct *MvarBzrMVNew(int Dim, const int *Lengths, CagdPointType PType);
VRN_EXPORT MvarMVStruct *MvarBspMVNew(int Dim, const int *Lengths, const int *Orders, CagdPointType PType);
VRN_EXPORT int MvarMVNumCtlPts(const MvarMVStruct *MV);
VRN_EXPORT MvarMVStruct *MvarMVCopy(const MvarMVStruct *MV);
VRN_EXPORT MvarMVStruct *MvarMVCopyList(const MvarMVStruct *MVList);
VRN_EXPORT void MvarMVFree(MvarMVStruct *MV);
VRN_EXPORT void MvarMVFreeList(MvarMVStruct *MVList);

/* Boundary models. Copies keep the sharing of segments between surfaces; */
/* a reference to a segment or surface outside the model fails the copy.   */
/* The New functions take ownership of curves, surfaces and lists (links   */
/* to surfaces and segments are not owned).                                */
VRN_EXPORT MdlTrimSegStruct *MdlTrimSegNew(CagdCrvStruct *UVCrvFirst, CagdCrvStruct *UVCrvSecond, CagdCrvStruct *EucCrv,
                                           MdlTrimSrfStruct *SrfFirst, MdlTrimSrfStruct *SrfSecond);
VRN_EXPORT MdlTrimSegRefStruct *MdlTrimSegRefNew(MdlTrimSegStruct *TrimSeg, CagdBType Reversed);
VRN_EXPORT MdlLoopStruct *MdlLoopNew(MdlTrimSegRefStruct *SegRefList);
VRN_EXPORT MdlTrimSrfStruct *MdlTrimSrfNew(CagdSrfStruct *Srf, MdlLoopStruct *LoopList);
VRN_EXPORT MdlModelStruct *MdlModelNew(MdlTrimSrfStruct *TrimSrfList, MdlTrimSegStruct *TrimSegList);
VRN_EXPORT MdlModelStruct *MdlModelCopy(const MdlModelStruct *Mdl);
VRN_EXPORT MdlModelStruct *MdlModelCopyList(const MdlModelStruct *MdlList);
VRN_EXPORT void MdlModelFree(MdlModelStruct *Mdl);
VRN_EXPORT void MdlModelFreeList(MdlModelStruct *MdlList);

/* Volumetric models. */
VRN_EXPORT VMdlVModelStruct *VMdlVModelNew(VMdlVolumeStruct *Volumes);
VRN_EXPORT VMdlVolumeStruct *VMdlVolumeNew(TrivTVStruct *TV, TrimSrfStruct *BoundarySrfs);
VRN_EXPORT VMdlVModelStruct *VMdlVModelCopy(const VMdlVModelStruct *VMdl);
VRN_EXPORT VMdlVModelStruct *VMdlVModelCopyList(const VMdlVModelStruct *VMdlList);
VRN_EXPORT void VMdlVModelFree(VMdlVModelStruct *VMdl);
VRN_EXPORT void VMdlVModelFreeList(VMdlVModelStruct *VMdlList);

#endif /* FREEFORM_RECORDS_H */
