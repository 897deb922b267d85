/* A surface seen as the curves of one direction, and back. */
#include "cagd/cagd_internal.h"

namespace vrn_cagd {

namespace {

// Takes a surface apart into a linked list of curves along one direction and puts such a list back
// together. SrfToDirCrvs makes one curve for each control point of the other direction;
// DirCrvsToSrf reads the running direction from the curves and the other from a template surface.
// The curves may therefore come back with another length, order or point type. Their number and
// sequence must be kept, since a curve's place in the list is its row or column in the mesh.
CagdGeomType CrvKindOf(CagdGeomType SrfKind)
{
    return SrfKind == CAGD_SBSPLINE_TYPE ? CAGD_CBSPLINE_TYPE
                                         : (SrfKind == CAGD_SPOWER_TYPE ? CAGD_CPOWER_TYPE : CAGD_CBEZIER_TYPE);
}

CagdGeomType SrfKindOf(CagdGeomType CrvKind)
{
    return CrvKind == CAGD_CBSPLINE_TYPE ? CAGD_SBSPLINE_TYPE
                                         : (CrvKind == CAGD_CPOWER_TYPE ? CAGD_SPOWER_TYPE : CAGD_SBEZIER_TYPE);
}

} // namespace

CagdCrvStruct *SrfToDirCrvs(const CagdSrfStruct *Srf, CagdSrfDirType Dir)
{
    if (!SrfOk(Srf) || !DirOk(Dir))
        return nullptr;
    const bool U = Dir == CAGD_CONST_U_DIR;
    const int Len = U ? Srf->ULength : Srf->VLength, Num = U ? Srf->VLength : Srf->ULength;
    const int Order = U ? Srf->UOrder : Srf->VOrder;
    const CagdBType Periodic = U ? Srf->UPeriodic : Srf->VPeriodic;
    const CagdRType *KV = U ? Srf->UKnotVector : Srf->VKnotVector;
    CagdCrvStruct *Head = nullptr, *Tail = nullptr;
    for (int r = 0; r < Num; r++) {
        CagdCrvStruct *Crv = NewCrv(CrvKindOf(Srf->GType), Srf->PType, Len, Order, Periodic,
                                    Srf->GType == CAGD_SBSPLINE_TYPE ? KV : nullptr);
        if (Crv == nullptr) {
            // The curves made so far are released, so the caller gets the whole list or nothing.
            CagdCrvFreeList(Head);
            return nullptr;
        }
        // U curves are consecutive points and V curves step by ULength: with ULength = 3, V curve
        // 2 reads points 2, 5 and 8.
        for (int c = FirstCoord(Srf->PType); c <= LastCoord(Srf->PType); c++)
            for (int i = 0; i < Len; i++)
                Crv->Points[c][i] = Srf->Points[c][U ? i + r * Srf->ULength : r + i * Srf->ULength];
        (Tail == nullptr ? Head : Tail->Pnext) = Crv;
        // Appending at the tail keeps list order equal to mesh order.
        Tail = Crv;
    }
    return Head;
}

CagdSrfStruct *DirCrvsToSrf(const CagdCrvStruct *Crvs, CagdSrfDirType Dir, const CagdSrfStruct *Tmpl)
{
    if (Crvs == nullptr || !SrfOk(Tmpl))
        return nullptr;
    const bool U = Dir == CAGD_CONST_U_DIR;
    const CagdCrvStruct *C0 = Crvs;
    const int Num = CagdListLength(Crvs);
    // The other direction's length and knots come from Tmpl, so there must be one curve for each
    // of its control points.
    if (Num != (U ? Tmpl->VLength : Tmpl->ULength)) {
        CagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    // One length, order and knot vector serves the whole direction, taken from the first curve.
    // Knot values are not compared here, so the caller must supply curves that share them.
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext)
        if (c->GType != C0->GType || c->PType != C0->PType || c->Length != C0->Length || c->Order != C0->Order ||
            c->Periodic != C0->Periodic) {
            CagdFatalError(CAGD_ERR_CRVS_INCOMPATIBLE);
            return nullptr;
        }
    /* A kind change of the curves turns the other direction into B-spline  */
    /* form too (its Bezier knots are open on [0, 1]).                      */
    const CagdGeomType Kind = SrfKindOf(C0->GType);
    // The kind has to stay the same, except that B-spline curves may replace those of a Bezier
    // template.
    if (Kind != Tmpl->GType && !(Kind == CAGD_SBSPLINE_TYPE && Tmpl->GType == CAGD_SBEZIER_TYPE)) {
        CagdFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    const int OLen = U ? Tmpl->VLength : Tmpl->ULength, OOrder = U ? Tmpl->VOrder : Tmpl->UOrder;
    const CagdBType OPeriodic = U ? Tmpl->VPeriodic : Tmpl->UPeriodic;
    CagdRType *OKV = nullptr;
    // For the other kinds OKV stays null, as they carry no knots.
    if (Kind == CAGD_SBSPLINE_TYPE) {
        OKV = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * KVLen(OLen, OOrder, OPeriodic)));
        if (Tmpl->GType == CAGD_SBSPLINE_TYPE) {
            const CagdRType *Src = U ? Tmpl->VKnotVector : Tmpl->UKnotVector;
            for (int i = 0; i < KVLen(OLen, OOrder, OPeriodic); i++)
                OKV[i] = Src[i];
        } else {
            // A Bezier direction has as many points as its order, so its knots are that many zeros
            // and then that many ones: 0 0 0 1 1 1 for order 3.
            for (int i = 0; i < OOrder; i++) {
                OKV[i] = 0.0;
                OKV[i + OOrder] = 1.0;
            }
        }
    }
    // The running direction takes its size from the curves, not from Tmpl, because their length
    // may have changed.
    const int ULen = U ? C0->Length : OLen, VLen = U ? OLen : C0->Length;
    CagdSrfStruct *Srf = NewSrf(Kind, C0->PType, ULen, VLen, U ? C0->Order : OOrder, U ? OOrder : C0->Order,
                                U ? C0->Periodic : OPeriodic, U ? OPeriodic : C0->Periodic, U ? C0->KnotVector : OKV,
                                U ? OKV : C0->KnotVector);
    VornFree(OKV);
    if (Srf == nullptr)
        return nullptr;
    int r = 0;
    for (const CagdCrvStruct *c = Crvs; c != nullptr; c = c->Pnext, r++)
        for (int cc = FirstCoord(C0->PType); cc <= LastCoord(C0->PType); cc++)
            for (int i = 0; i < C0->Length; i++)
                Srf->Points[cc][U ? i + r * ULen : r + i * ULen] = c->Points[cc][i];
    return Srf;
}

} // namespace vrn_cagd
