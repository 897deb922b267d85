/*****************************************************************************
* Allocation, copy and release of curve, surface and point records.         *
*                                                                            *
* New records have their control-point arrays allocated (Points[0] only for  *
* rational point types) and, for B-splines, a knot vector of the right       *
* length left for the caller to fill. Copies are deep; Pnext is not copied   *
* by the single-record copies. Free functions accept NULL.                   *
* Rational weights start at 1. CagdCrvNew/CagdSrfNew of a B-spline type      *
* leave the order 0 and the knot vectors NULL (the Bsp... functions set      *
* them). Misuse (bad type, order < 1, length < order) is reported through    *
* CagdFatalError and gives NULL.                                             *
*****************************************************************************/
#ifndef CAGD_RECORDS_H
#define CAGD_RECORDS_H

#include "vorn/cagd_types.h"

VRN_EXPORT CagdCrvStruct *CagdCrvNew(CagdGeomType GType, CagdPointType PType, int Length);
VRN_EXPORT CagdCrvStruct *BzrCrvNew(int Length, CagdPointType PType);
VRN_EXPORT CagdCrvStruct *BspCrvNew(int Length, int Order, CagdPointType PType);
VRN_EXPORT CagdCrvStruct *BspPeriodicCrvNew(int Length, int Order, CagdBType Periodic, CagdPointType PType);
/* A curve of GType and PType with its Length points allocated and the     */
/* periodic flag set; order and knot vector (NULL) are the caller's.        */
VRN_EXPORT CagdCrvStruct *CagdPeriodicCrvNew(CagdGeomType GType, CagdPointType PType, int Length, CagdBType Periodic);
VRN_EXPORT CagdCrvStruct *PwrCrvNew(int Length, CagdPointType PType);
VRN_EXPORT CagdCrvStruct *CagdCrvCopy(const CagdCrvStruct *Crv);
VRN_EXPORT CagdCrvStruct *CagdCrvCopyList(const CagdCrvStruct *CrvList);
VRN_EXPORT void CagdCrvFree(CagdCrvStruct *Crv);
VRN_EXPORT void CagdCrvFreeList(CagdCrvStruct *CrvList);

VRN_EXPORT CagdSrfStruct *CagdSrfNew(CagdGeomType GType, CagdPointType PType, int ULength, int VLength);
VRN_EXPORT CagdSrfStruct *BzrSrfNew(int ULength, int VLength, CagdPointType PType);
VRN_EXPORT CagdSrfStruct *BspSrfNew(int ULength, int VLength, int UOrder, int VOrder, CagdPointType PType);
VRN_EXPORT CagdSrfStruct *BspPeriodicSrfNew(int ULength, int VLength, int UOrder, int VOrder, CagdBType UPeriodic,
                                            CagdBType VPeriodic, CagdPointType PType);
/* The same for a surface: the ULength x VLength points, both flags; the   */
/* orders and the knot vectors are the caller's.                            */
VRN_EXPORT CagdSrfStruct *CagdPeriodicSrfNew(CagdGeomType GType, CagdPointType PType, int ULength, int VLength,
                                             CagdBType UPeriodic, CagdBType VPeriodic);
VRN_EXPORT CagdSrfStruct *PwrSrfNew(int ULength, int VLength, CagdPointType PType);
VRN_EXPORT CagdSrfStruct *CagdSrfCopy(const CagdSrfStruct *Srf);
VRN_EXPORT CagdSrfStruct *CagdSrfCopyList(const CagdSrfStruct *SrfList);
VRN_EXPORT void CagdSrfFree(CagdSrfStruct *Srf);
VRN_EXPORT void CagdSrfFreeList(CagdSrfStruct *SrfList);

VRN_EXPORT CagdCtlPtStruct *CagdCtlPtNew(CagdPointType PtType);
VRN_EXPORT CagdCtlPtStruct *CagdCtlPtCopy(const CagdCtlPtStruct *CtlPt);
VRN_EXPORT CagdCtlPtStruct *CagdCtlPtCopyList(const CagdCtlPtStruct *CtlPtList);
VRN_EXPORT void CagdCtlPtFree(CagdCtlPtStruct *CtlPt);
VRN_EXPORT void CagdCtlPtFreeList(CagdCtlPtStruct *CtlPtList);

VRN_EXPORT CagdPtStruct *CagdPtNew(void);
VRN_EXPORT CagdPtStruct *CagdPtCopy(const CagdPtStruct *Pt);
VRN_EXPORT CagdPtStruct *CagdPtCopyList(const CagdPtStruct *PtList);
VRN_EXPORT void CagdPtFree(CagdPtStruct *Pt);
VRN_EXPORT void CagdPtFreeList(CagdPtStruct *PtList);

VRN_EXPORT CagdUVStruct *CagdUVNew(void);
VRN_EXPORT void CagdUVFree(CagdUVStruct *UV);
VRN_EXPORT void CagdUVFreeList(CagdUVStruct *UVList);

VRN_EXPORT CagdPolylineStruct *CagdPolylineNew(int Length);
VRN_EXPORT CagdPolylineStruct *CagdPolylineCopy(const CagdPolylineStruct *Poly);
VRN_EXPORT void CagdPolylineFree(CagdPolylineStruct *Poly);
VRN_EXPORT void CagdPolylineFreeList(CagdPolylineStruct *PolyList);

/* Generic list helpers over any record whose first field is Pnext. */
VRN_EXPORT int CagdListLength(const void *List);
VRN_EXPORT void *CagdListAppend(void *List1, void *List2);
VRN_EXPORT void *CagdListReverse(void *List);
VRN_EXPORT void *CagdListLast(void *List);
VRN_EXPORT void *CagdListNth(void *List, int n);

#endif /* CAGD_RECORDS_H */
