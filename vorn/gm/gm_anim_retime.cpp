/* The time range of an object's animation, and its retiming: one affine
 * map of time for all of its channels and those of its list members. */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/gm_anim.h"
#include "vorn/ip_obj.h"

namespace {

/* The channel curve objects of PObj and its members, depth first. */
void Gather(IPObjectStruct *PObj, std::vector<IPObjectStruct *> &Crvs)
{
    IPObjectStruct *c = AttrIDGetObjectObjAttrib(PObj, GM_ANIM_ATTR_ID_CURVES);
    for (int i = 0; c != nullptr && IP_IS_OLST_OBJ(c) && i < IPListObjectLength(c); i++) {
        IPObjectStruct *Crv = IPListObjectGet(c, i);
        if (IP_IS_CRV_OBJ(Crv) && Crv->U.Crvs != nullptr)
            Crvs.push_back(Crv);
    }
    for (int i = 0; IP_IS_OLST_OBJ(PObj) && i < IPListObjectLength(PObj); i++)
        Gather(IPListObjectGet(PObj, i), Crvs);
}

/* One record as a B-spline curve (Bezier and power channels are bound to */
/* [0, 1]); the record itself when it is one, NULL when it cannot be made.  */
CagdCrvStruct *AsBspline(CagdCrvStruct *c)
{
    if (c->GType == CAGD_CBSPLINE_TYPE)
        return c;
    CagdCrvStruct *Bsp = CagdCnvrtBzr2BspCrv(c);
    if (Bsp != nullptr) {
        Bsp->Attr = c->Attr;
        c->Attr = nullptr;
    }
    return Bsp;
}

/* Every record of the channel's chain as a B-spline, in place. The shapes */
/* do not change, so a failure half way leaves a valid channel.           */
bool ChainAsBspline(IPObjectStruct *Crv)
{
    for (CagdCrvStruct **c = &Crv->U.Crvs; *c != nullptr; c = &(*c)->Pnext) {
        CagdCrvStruct *Bsp = AsBspline(*c);
        if (Bsp == nullptr)
            return false;
        if (Bsp != *c) {
            Bsp->Pnext = (*c)->Pnext;
            (*c)->Pnext = nullptr;
            CagdCrvFree(*c);
            *c = Bsp;
        }
    }
    return true;
}

/* The span of a channel chain's domains; false for an empty chain.       */
bool ChainDomain(const IPObjectStruct *Crv, VrnRType *T0, VrnRType *T1)
{
    *T0 = VORN_INFNTY, *T1 = -VORN_INFNTY;
    for (const CagdCrvStruct *c = Crv->U.Crvs; c != nullptr; c = c->Pnext) {
        CagdRType a, b;
        CagdCrvDomain(c, &a, &b);
        *T0 = std::min(*T0, a);
        *T1 = std::max(*T1, b);
    }
    return *T0 <= *T1;
}

/* Steps per channel span: a channel over [0, 1] plays in steps of 0.002. */
const VrnRType StepsPerSpan = 500.0;

} // namespace

void GMAnimFindAnimationTime(GMAnimationStruct *Anim, const IPObjectStruct *PObj)
{
    if (Anim == nullptr || PObj == nullptr)
        return;
    std::vector<IPObjectStruct *> Crvs;
    Gather(const_cast<IPObjectStruct *>(PObj), Crvs);
    for (const IPObjectStruct *Crv : Crvs) {
        VrnRType a, b;
        if (!ChainDomain(Crv, &a, &b) || !std::isfinite(a) || !std::isfinite(b))
            continue;
        Anim->StartT = std::min(Anim->StartT, a);
        Anim->FinalT = std::max(Anim->FinalT, b);
        if (a < b)
            Anim->Dt = std::min(Anim->Dt, (b - a) / StepsPerSpan);
    }
}

VrnBType GMAnimAffineTransAnimationOne2(IPObjectStruct *PObj, VrnRType NewStart, VrnRType NewEnd)
{
    if (PObj == nullptr || !std::isfinite(NewStart) || !std::isfinite(NewEnd) || !(NewStart < NewEnd))
        return false;
    std::vector<IPObjectStruct *> Crvs;
    Gather(PObj, Crvs);
    VrnRType T0 = VORN_INFNTY, T1 = -VORN_INFNTY;
    for (IPObjectStruct *Crv : Crvs) {
        VrnRType a, b;
        if (ChainDomain(Crv, &a, &b))
            T0 = std::min(T0, a), T1 = std::max(T1, b);
    }
    if (Crvs.empty() || !(T0 < T1))
        return false;
    for (IPObjectStruct *Crv : Crvs)
        if (!ChainAsBspline(Crv))
            return false;
    const VrnRType Scale = (NewEnd - NewStart) / (T1 - T0);
    for (IPObjectStruct *Crv : Crvs)
        for (CagdCrvStruct *c = Crv->U.Crvs; c != nullptr; c = c->Pnext) {
            CagdRType a, b;
            CagdCrvDomain(c, &a, &b);
            /* The ends of the whole range land exactly on the new ends. */
            CagdRType A = a == T0 ? NewStart : NewStart + (a - T0) * Scale;
            CagdRType B = b == T1 ? NewEnd : NewStart + (b - T0) * Scale;
            CagdCrvSetDomain(c, A, B);
        }
    return true;
}
