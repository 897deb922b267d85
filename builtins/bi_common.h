/* Argument access of the calling convention, shared by the built-ins. */
#ifndef BI_COMMON_H
#define BI_COMMON_H

#include "inpt_prsr.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_types.h"
#include "vorn/ip_obj.h"

inline double BiNum(void **Args, int i)
{
    return *static_cast<double *>(Args[i]);
}
inline const double *BiVec(void **Args, int i)
{
    return static_cast<const double *>(Args[i]);
}
inline const char *BiStr(void **Args, int i)
{
    return static_cast<const char *>(Args[i]);
}
inline IPObjectStruct *BiObj(void **Args, int i)
{
    return static_cast<IPObjectStruct *>(Args[i]);
}

/* Settings read from script variables, innermost scope outwards: the first */
/* object of the name decides; when it is not numeric (or there is none),   */
/* "No numeric object name NAME is defined" is reported through            */
/* VornNonFatalError and the default (20 for RESOLUTION, else 0) is used.   */
/* RESOLUTION is unrounded, the others rounded half away from zero.         */
double GetGlobalResolution();
int GetGlobalPolyMergeCoplanar();
int GetGlobalPolyApproxTri();
int GetGlobalPolyApproxUV();
int GetGlobalPolyApproxOpt();
int GetGlobalFlat4Ply();
/* The primitive resolution made of RESOLUTION: truncated, at least 4,     */
/* rounded down to an even number.                                          */
int BiPrimitiveResolution(double Resolution);

/* The kernel's default conversion state adjusted from the settings:       */
/* PolygonsWanted 0 asks for polylines; the fineness is RESOLUTION with    */
/* POLY_APPROX_OPT, else 2 x trunc(RESOLUTION) (at least 2), times         */
/* Tolerance rounded unless Tolerance is above 1e29. State may be the      */
/* kernel's default record itself.                                         */
struct IPFFCStateStruct;
void InitFFCStateFromGlobals(IPFFCStateStruct *State, int PolygonsWanted, double Tolerance);

/* The polygons of an object hierarchy, converted once and kept on the     */
/* object as its attribute 107 (which owns them); NULL when nothing        */
/* converts. Callers hand the script a copy.                               */
IPObjectStruct *GetObjPolygonsCached(IPObjectStruct *PObj);

/* Parsers of script lists. Each returns a new result, or NULL with *Reason */
/* set to a static text for the caller's own message (a non-list argument   */
/* is reported through VornFatalError first).                               */
/* A knot vector: *Len enters as the control-point count and leaves as the  */
/* knot count; a list of one number below -9999 names a uniform vector      */
/* (KV_OPEN, KV_FLOAT, KV_PERIODIC, KV_DISC_OPEN). Validate refuses         */
/* decreasing knots. The array is the caller's (VornFree).                  */
CagdRType *GetKnotVectorFromList(const IPObjectStruct *List, int Order, int *Len, const char **Reason, int Validate);
/* A curve of kind 1201, 1202 (order lowered to the point count) or 1203. */
IPObjectStruct *GetCurveFromPtList(const char **Reason, const IPObjectStruct *List, int Order, int Kind);
/* A surface of kind 1204, 1205 or 1206 from a list of rows (row j is V     */
/* index j, its points run along U). B-spline orders are kept as given:     */
/* orders above the lengths leave a record the caller must refuse.          */
IPObjectStruct *GetSurfaceFromPtMesh(const IPObjectStruct *List, int UOrder, int VOrder, int Kind, const char **Reason);
/* A trivariate of kind 1221 or 1222 (knot vectors left for the caller;   */
/* orders above the lengths kept for the caller to refuse) from a list of  */
/* W slices, each a list of V rows of U points, vectors or control points, */
/* all brought to their common point type.                                */
IPObjectStruct *GetTrivarFromPtMesh(const IPObjectStruct *List, int UOrder, int VOrder, int WOrder, int Kind,
                                    const char **Reason);
/* A multivariate of kind 1241, 1242 (knot vectors left for the caller) or */
/* 1243 of n directions of the given lengths (and B-spline orders) from a  */
/* list of points whose first direction runs fastest; the list is read    */
/* through a coerced copy. NULL with *Reason ("" when the points have no   */
/* common type).                                                          */
IPObjectStruct *BuildMVFromCtlPts(int n, const int *Lengths, const int *Orders, const IPObjectStruct *List, int Kind,
                                  const char **Reason);
/* The curve record of element Index of a list (owned by it), or NULL       */
/* after a report.                                                          */
CagdCrvStruct *GetListCurveElement(const IPObjectStruct *List, int Index);
/* The Count elements of a list whose types are Types[i] (100 for any): a  */
/* new array (free with std::free; the elements stay the list's), or NULL  */
/* after a report naming Name.                                             */
IPObjectStruct **GetListParamsOfTypes(const IPObjectStruct *List, const int *Types, int Count, const char *Name);

/* A kernel point record of the first three coordinates of v. */
inline CagdPtStruct BiPtOf(const double *v)
{
    CagdPtStruct Pt{};
    for (int i = 0; i < 3; i++)
        Pt.Pt[i] = v[i];
    return Pt;
}

/* The kernel's product method for the scope of a call, restored on every */
/* way out.                                                               */
class BiMultMethodScope {
public:
    explicit BiMultMethodScope(int Method) : Old(BspMultComputationMethod(Method)) {}
    ~BiMultMethodScope() { BspMultComputationMethod(Old); }
    BiMultMethodScope(const BiMultMethodScope &) = delete;
    BiMultMethodScope &operator=(const BiMultMethodScope &) = delete;

private:
    int Old;
};

/* A direction of a multivariate, else Msg reported; false then. */
inline bool BiMVDirOk(const MvarMVStruct *MV, int Dir, const char *Msg)
{
    if (Dir >= 0 && Dir < MV->Dim)
        return true;
    VornNonFatalError("%s", Msg);
    return false;
}

/* A kernel answer as a script value: no value for NULL. */
inline IPObjectStruct *BiCrvResult(CagdCrvStruct *Crv)
{
    return Crv != nullptr ? IPGenCRVObject(Crv) : nullptr;
}
inline IPObjectStruct *BiSrfResult(CagdSrfStruct *Srf)
{
    return Srf != nullptr ? IPGenSRFObject(Srf) : nullptr;
}
inline IPObjectStruct *BiMVResult(MvarMVStruct *MV)
{
    return MV != nullptr ? IPGenMULTIVARObject(MV) : nullptr;
}

/* Appends a new object to a list result, counted as held by the list. */
void BiListAppend(IPObjectStruct *List, IPObjectStruct *Item);
/* A list result of one numeric object per value. */
IPObjectStruct *BiNumList(const CagdRType *Values, int Count);
/* A list result of one curve object per curve of the chain, in order, */
/* each detached from it.                                               */
IPObjectStruct *BiCrvChainList(CagdCrvStruct *Chain);

/* The records F makes of every record of a chain, in order, as one new  */
/* chain; NULL (nothing kept) when any gives none.                        */
template <typename TOut, typename TIn, typename Op> TOut *BiChainOf(const TIn *Chain, Op F, void (*FreeList)(TOut *))
{
    TOut *Head = nullptr, *Last = nullptr;
    for (const TIn *In = Chain; In != nullptr; In = In->Pnext) {
        TOut *Out = F(In);
        if (Out == nullptr) {
            FreeList(Head);
            return nullptr;
        }
        (Last == nullptr ? Head : Last->Pnext) = Out;
        Last = Out;
    }
    return Head;
}

/* A surface object of one surface per curve of the chain, made by ToSrf;  */
/* NULL (nothing kept) when any curve gives none.                          */
template <typename CrvToSrf> IPObjectStruct *BiSrfPerCrv(const CagdCrvStruct *Crvs, CrvToSrf ToSrf)
{
    return BiSrfResult(BiChainOf<CagdSrfStruct>(Crvs, ToSrf, CagdSrfFreeList));
}

#define BI_NUMF(f) reinterpret_cast<void *>(static_cast<InptNumFuncType>(f))
#define BI_OBJF(f) reinterpret_cast<void *>(static_cast<InptObjFuncType>(f))
#define BI_PROCF(f) reinterpret_cast<void *>(static_cast<InptProcFuncType>(f))

#endif /* BI_COMMON_H */
