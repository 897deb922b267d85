/* Multivariates to Bezier and B-spline form, to curves, surfaces and
 * trivariates and back. The mesh layout Points[c][sum i_d * SubSpaces[d]]
 * is the one of curves, surfaces and trivariates, so those conversions copy
 * the mesh as it is. */
#include <cstring>

#include "cagd/cagd_internal.h"
#include "vorn/attribut.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "mvar/mvar_internal.h"

namespace vrn_mvar {

// Reports the first fault it meets. The order matters: the pointer is tested before its fields,
// the point type before the coordinate loop it bounds, Dim and the arrays before the loop over
// directions. NumPts and CopyMesh rely on a mesh that passed here and do not test again.
bool MVOk(const MvarMVStruct *MV)
{
    if (MV == nullptr) {
        MvarFatalError(LIB_ERR_NULL_ARGUMENT);
        return false;
    }
    if (MV->GType != MVAR_BEZIER_TYPE && MV->GType != MVAR_BSPLINE_TYPE && MV->GType != MVAR_POWER_TYPE) {
        MvarFatalError(LIB_ERR_UNDEF_GEOM);
        return false;
    }
    if (!CAGD_IS_VALID_PT_TYPE(MV->PType)) {
        MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
        return false;
    }
    if (MV->Dim < 1 || MV->Lengths == nullptr || MV->SubSpaces == nullptr || MV->Orders == nullptr ||
        MV->Periodic == nullptr || MV->KnotVectors == nullptr) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return false;
    }
    // Just the coordinates that the point type calls for are looked at, so slots outside that
    // range may be NULL.
    for (int c = vrn_cagd::FirstCoord(MV->PType); c <= vrn_cagd::LastCoord(MV->PType); c++)
        if (MV->Points[c] == nullptr) {
            MvarFatalError(LIB_ERR_WRONG_PT_TYPE);
            return false;
        }
    const bool Bsp = MV->GType == MVAR_BSPLINE_TYPE;
    // Stride is the product of the lengths so far, and each SubSpaces[d] has to equal it: lengths
    // 3, 4, 2 need strides 1, 3, 12. A mesh with gaps or another order of directions fails here.
    long long Stride = 1;
    for (int d = 0; d < MV->Dim; d++) {
        const int L = MV->Lengths[d], K = MV->Orders[d];
        bool Ok = L >= 1 && K >= 1 && K <= CAGD_MAX_BSP_ORDER && MV->SubSpaces[d] == Stride;
        // An open B-spline direction needs at least Order control points, a periodic one at least
        // two. A Bezier or power direction has exactly Order of them and cannot be periodic.
        if (Ok && Bsp)
            Ok = MV->KnotVectors[d] != nullptr && (MV->Periodic[d] ? L >= 2 : L >= K);
        else if (Ok)
            Ok = K == L && !MV->Periodic[d];
        if (!Ok) {
            MvarFatalError(LIB_ERR_WRONG_LENGTH);
            return false;
        }
        Stride *= L;
    }
    return true;
}

bool DimIs(const MvarMVStruct *MV, int Dim)
{
    if (!MVOk(MV))
        return false;
    if (MV->Dim != Dim) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return false;
    }
    return true;
}

// The last stride times the last length is the size of the whole mesh: with lengths 3, 4, 2 that
// is 12 * 2 = 24. A Dim of 0 is answered apart, since index Dim - 1 would fall before the arrays.
int NumPts(const MvarMVStruct *MV)
{
    return MV->Dim == 0 ? 0 : MV->SubSpaces[MV->Dim - 1] * MV->Lengths[MV->Dim - 1];
}

// Dst must hold an array of NumPts(MV) values for each coordinate of MV's point type, so callers
// first build the target with the same type and lengths.
void CopyMesh(const MvarMVStruct *MV, CagdRType **Dst)
{
    for (int c = vrn_cagd::FirstCoord(MV->PType); c <= vrn_cagd::LastCoord(MV->PType); c++)
        std::memcpy(Dst[c], MV->Points[c], sizeof(CagdRType) * static_cast<size_t>(NumPts(MV)));
}

// NULL for Bezier and power forms, so the curve and surface conversions pass on knots just for a
// B-spline.
const CagdRType *KV(const MvarMVStruct *MV, int d)
{
    return MV->GType == MVAR_BSPLINE_TYPE ? MV->KnotVectors[d] : nullptr;
}

} // namespace vrn_mvar

using namespace vrn_mvar;

// Input of another kind, B-splines included, comes back as a plain copy, so the result is Bezier
// only if the input was Bezier or power.
MvarMVStruct *MvarCnvrtPwr2BzrMV(const MvarMVStruct *MV)
{
    if (!MVOk(MV))
        return nullptr;
    if (MV->GType != MVAR_POWER_TYPE)
        return MvarMVCopy(MV);
    MvarMVStruct *Bzr = MvarBzrMVNew(MV->Dim, MV->Lengths, MV->PType);
    if (Bzr == nullptr)
        return nullptr;
    CopyMesh(MV, Bzr->Points);
    /* Along each direction of order n: b_i = sum_{k <= i} C(i, k) / C(n-1, k) a_k. */
    const int Total = NumPts(MV);
    std::vector<CagdRType> Fiber;
    // The basis is a product over the directions, so converting the fibres of one direction after
    // another gives the full change of basis, each pass reading what the one before wrote. For 1 +
    // 2t + 3t^2 (n = 3) the coefficients 1, 2, 3 become 1, 1 + 2/2 = 2 and 1 + 2 + 3 = 6, the last
    // being the value at t = 1.
    for (int d = 0; d < MV->Dim; d++) {
        const int n = MV->Lengths[d], Stride = MV->SubSpaces[d];
        Fiber.resize(n);
        for (int c = vrn_cagd::FirstCoord(MV->PType); c <= vrn_cagd::LastCoord(MV->PType); c++) {
            CagdRType *P = Bzr->Points[c];
            for (int Start = 0; Start < Total; Start++) {
                // (Start / Stride) % n is the index of Start along d. With lengths 3 and 4 and d =
                // 1 the stride is 3, and only points 0, 1 and 2 start a fibre.
                if ((Start / Stride) % n != 0)
                    continue; /* Not the first point of a fibre. */
                for (int i = 0; i < n; i++) {
                    CagdRType Sum = 0.0;
                    for (int k = 0; k <= i; k++)
                        Sum += vrn_cagd::Binom(i, k) / vrn_cagd::Binom(n - 1, k) * P[Start + k * Stride];
                    // Held aside because later sums still read the power coefficients: writing b_1
                    // over a_1 at once would spoil b_2.
                    Fiber[i] = Sum;
                }
                for (int i = 0; i < n; i++)
                    P[Start + i * Stride] = Fiber[i];
            }
        }
    }
    Bzr->Attr = AttrCopyAttributes(MV->Attr);
    return Bzr;
}

CagdCrvStruct *MvarCnvrtMVToCrv(const MvarMVStruct *MV)
{
    if (!DimIs(MV, 1))
        return nullptr;
    const CagdGeomType GType = MV->GType == MVAR_BSPLINE_TYPE
                                   ? CAGD_CBSPLINE_TYPE
                                   : (MV->GType == MVAR_POWER_TYPE ? CAGD_CPOWER_TYPE : CAGD_CBEZIER_TYPE);
    CagdCrvStruct *Crv = vrn_cagd::NewCrv(GType, MV->PType, MV->Lengths[0], MV->Orders[0], MV->Periodic[0], KV(MV, 0));
    if (Crv == nullptr)
        return nullptr;
    CopyMesh(MV, Crv->Points);
    Crv->Attr = AttrCopyAttributes(MV->Attr);
    return Crv;
}

CagdSrfStruct *MvarCnvrtMVToSrf(const MvarMVStruct *MV)
{
    if (!DimIs(MV, 2))
        return nullptr;
    const CagdGeomType GType = MV->GType == MVAR_BSPLINE_TYPE
                                   ? CAGD_SBSPLINE_TYPE
                                   : (MV->GType == MVAR_POWER_TYPE ? CAGD_SPOWER_TYPE : CAGD_SBEZIER_TYPE);
    CagdSrfStruct *Srf = vrn_cagd::NewSrf(GType, MV->PType, MV->Lengths[0], MV->Lengths[1], MV->Orders[0],
                                          MV->Orders[1], MV->Periodic[0], MV->Periodic[1], KV(MV, 0), KV(MV, 1));
    if (Srf == nullptr)
        return nullptr;
    CopyMesh(MV, Srf->Points);
    Srf->Attr = AttrCopyAttributes(MV->Attr);
    return Srf;
}

TrivTVStruct *MvarCnvrtMVToTV(const MvarMVStruct *MV)
{
    if (!DimIs(MV, 3))
        return nullptr;
    const TrivGeomType GType = MV->GType == MVAR_BSPLINE_TYPE
                                   ? TRIV_TVBSPLINE_TYPE
                                   : (MV->GType == MVAR_POWER_TYPE ? TRIV_TVPOWER_TYPE : TRIV_TVBEZIER_TYPE);
    TrivTVStruct *TV = TrivTVNew(GType, MV->PType, MV->Lengths[0], MV->Lengths[1], MV->Lengths[2]);
    if (TV == nullptr)
        return nullptr;
    int *Orders[3] = {&TV->UOrder, &TV->VOrder, &TV->WOrder};
    CagdBType *Per[3] = {&TV->UPeriodic, &TV->VPeriodic, &TV->WPeriodic};
    CagdRType **KVs[3] = {&TV->UKnotVector, &TV->VKnotVector, &TV->WKnotVector};
    for (int d = 0; d < 3; d++) {
        *Orders[d] = MV->Orders[d];
        *Per[d] = MV->Periodic[d];
        if (GType != TRIV_TVBSPLINE_TYPE)
            continue;
        // TrivTVNew is told the lengths alone, while the number of knots also depends on order and
        // periodicity, so whatever vector it left is replaced by one of the right size.
        const int Len = vrn_cagd::KVLen(MV->Lengths[d], MV->Orders[d], MV->Periodic[d]);
        VornFree(*KVs[d]);
        *KVs[d] = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * static_cast<size_t>(Len)));
        if (*KVs[d] == nullptr) {
            // TV already holds the vectors copied for earlier directions, so it is freed as a
            // whole.
            TrivTVFree(TV);
            return nullptr;
        }
        std::memcpy(*KVs[d], MV->KnotVectors[d], sizeof(CagdRType) * static_cast<size_t>(Len));
    }
    CopyMesh(MV, TV->Points);
    TV->Attr = AttrCopyAttributes(MV->Attr);
    return TV;
}

namespace {

/* A multivariate of Dim directions of the given kind, sizes and knots      */
/* (NULL entries for non-B-splines), the mesh copied from Points.           */
MvarMVStruct *MVOfGeometry(int Dim, MvarGeomType GType, CagdPointType PType, const int *Lengths, const int *Orders,
                           const CagdBType *Periodic, const CagdRType *const *KVs, CagdRType *const *Points,
                           const IPAttributeStruct *Attr)
{
    MvarMVStruct *MV = MvarMVNew(Dim, GType, PType, Lengths);
    if (MV == nullptr)
        return nullptr;
    for (int d = 0; d < Dim; d++) {
        MV->Orders[d] = Orders[d];
        MV->Periodic[d] = Periodic[d];
        if (GType != MVAR_BSPLINE_TYPE)
            continue;
        const int n = vrn_cagd::KVLen(Lengths[d], Orders[d], Periodic[d]);
        MV->KnotVectors[d] = static_cast<CagdRType *>(VornMalloc(sizeof(CagdRType) * static_cast<size_t>(n)));
        // The new vector is stored in MV before the test, so one MvarMVFree covers both a failed
        // allocation and a B-spline that came without knots in this direction.
        if (MV->KnotVectors[d] == nullptr || KVs[d] == nullptr) {
            MvarMVFree(MV);
            MvarFatalError(LIB_ERR_WRONG_KNOT_VECTOR);
            return nullptr;
        }
        std::memcpy(MV->KnotVectors[d], KVs[d], sizeof(CagdRType) * static_cast<size_t>(n));
    }
    for (int c = vrn_cagd::FirstCoord(PType); c <= vrn_cagd::LastCoord(PType); c++)
        std::memcpy(MV->Points[c], Points[c], sizeof(CagdRType) * static_cast<size_t>(NumPts(MV)));
    MV->Attr = AttrCopyAttributes(Attr);
    return MV;
}

// Bsp wins if both flags are set; with neither, the kind is Bezier.
MvarGeomType MVKind(bool Bsp, bool Power)
{
    return Bsp ? MVAR_BSPLINE_TYPE : (Power ? MVAR_POWER_TYPE : MVAR_BEZIER_TYPE);
}

} // namespace

MvarMVStruct *MvarCnvrtBzr2BspMV(const MvarMVStruct *MV)
{
    if (!MVOk(MV))
        return nullptr;
    return MV->GType == MVAR_BSPLINE_TYPE ? MvarMVCopy(MV) : OpenBspCopy(MV);
}

MvarMVStruct *MvarCnvrtCrvToMV(const CagdCrvStruct *Crv)
{
    if (!vrn_cagd::CrvShapeOk(Crv))
        return nullptr;
    // A curve has one direction, so the addresses of its scalar fields serve as arrays of one
    // entry. The knot pointer may be NULL for a Bezier or power curve, since MVOfGeometry looks at
    // it only for a B-spline.
    const CagdRType *KV[1] = {Crv->KnotVector};
    return MVOfGeometry(1, MVKind(Crv->GType == CAGD_CBSPLINE_TYPE, Crv->GType == CAGD_CPOWER_TYPE), Crv->PType,
                        &Crv->Length, &Crv->Order, &Crv->Periodic, KV, Crv->Points, Crv->Attr);
}

MvarMVStruct *MvarCnvrtSrfToMV(const CagdSrfStruct *Srf)
{
    if (!vrn_cagd::SrfShapeOk(Srf))
        return nullptr;
    const int Len[2] = {Srf->ULength, Srf->VLength}, Ord[2] = {Srf->UOrder, Srf->VOrder};
    const CagdBType Per[2] = {Srf->UPeriodic, Srf->VPeriodic};
    const CagdRType *KV[2] = {Srf->UKnotVector, Srf->VKnotVector};
    return MVOfGeometry(2, MVKind(Srf->GType == CAGD_SBSPLINE_TYPE, Srf->GType == CAGD_SPOWER_TYPE), Srf->PType, Len,
                        Ord, Per, KV, Srf->Points, Srf->Attr);
}

MvarMVStruct *MvarCnvrtTVToMV(const TrivTVStruct *TV)
{
    // UVPlane must equal the stride of direction 2, because the points are copied in one block: a
    // 3 by 4 by 2 mesh needs UVPlane 12. With another plane stride the layers would be read
    // shifted.
    if (TV == nullptr || TV->UVPlane != TV->ULength * TV->VLength || !CAGD_IS_VALID_PT_TYPE(TV->PType)) {
        MvarFatalError(TV == nullptr ? LIB_ERR_NULL_ARGUMENT : LIB_ERR_WRONG_LENGTH);
        return nullptr;
    }
    const int Len[3] = {TV->ULength, TV->VLength, TV->WLength}, Ord[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const CagdBType Per[3] = {TV->UPeriodic, TV->VPeriodic, TV->WPeriodic};
    const CagdRType *KV[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    return MVOfGeometry(3, MVKind(TV->GType == TRIV_TVBSPLINE_TYPE, TV->GType == TRIV_TVPOWER_TYPE), TV->PType, Len,
                        Ord, Per, KV, TV->Points, TV->Attr);
}
