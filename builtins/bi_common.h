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

/* Fresh members of lists the kernel built are held once, by their list, */
/* as the interpreter counts it.                                          */
inline void BiCountListHolds(IPObjectStruct *PObj)
{
    if (PObj == nullptr || !IP_IS_OLST_OBJ(PObj))
        return;
    for (int i = 0; i < IPListObjectLength(PObj); i++) {
        IPListObjectGet(PObj, i)->RefCount = 1;
        BiCountListHolds(IPListObjectGet(PObj, i));
    }
}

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
