/* Argument access of the calling convention, shared by the built-ins. */
#ifndef BI_COMMON_H
#define BI_COMMON_H

#include "inpt_prsr.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"

inline double BiNum(void **Args, int i) { return *static_cast<double *>(Args[i]); }
inline const double *BiVec(void **Args, int i) { return static_cast<const double *>(Args[i]); }
inline const char *BiStr(void **Args, int i) { return static_cast<const char *>(Args[i]); }
inline IPObjectStruct *BiObj(void **Args, int i) { return static_cast<IPObjectStruct *>(Args[i]); }

/* The script variable RESOLUTION (20, with a message, when it is not a   */
/* number) and the primitive resolution made of it: truncated, at least 4, */
/* rounded down to an even number.                                          */
double GetGlobalResolution();
int BiPrimitiveResolution(double Resolution);

/* The kernel's free-form conversion state from its current values and the */
/* script variables: RESOLUTION x Factor as the fineness, POLY_APPROX_OPT  */
/* adaptive, POLY_APPROX_UV with UVs, POLY_APPROX_TRI triangles only (the  */
/* kernel's own switch); Flag 0 converts to polylines, else to polygons.   */
struct IPFFCStateStruct;
void InitFFCStateFromGlobals(IPFFCStateStruct *State, int Flag, double Factor);

/* A surface object of one surface per curve of the chain, made by ToSrf;  */
/* NULL (nothing kept) when any curve gives none.                          */
template <typename CrvToSrf>
IPObjectStruct *BiSrfPerCrv(const CagdCrvStruct *Crvs, CrvToSrf ToSrf)
{
    CagdSrfStruct *Srfs = nullptr, *Last = nullptr;
    for (const CagdCrvStruct *Crv = Crvs; Crv != nullptr; Crv = Crv->Pnext) {
        CagdSrfStruct *Srf = ToSrf(Crv);
        if (Srf == nullptr) {
            CagdSrfFreeList(Srfs);
            return nullptr;
        }
        (Last == nullptr ? Srfs : Last->Pnext) = Srf;
        Last = Srf;
    }
    return Srfs != nullptr ? IPGenSRFObject(Srfs) : nullptr;
}

#define BI_NUMF(f) reinterpret_cast<void *>(static_cast<InptNumFuncType>(f))
#define BI_OBJF(f) reinterpret_cast<void *>(static_cast<InptObjFuncType>(f))
#define BI_PROCF(f) reinterpret_cast<void *>(static_cast<InptProcFuncType>(f))

#endif /* BI_COMMON_H */
