/* Trisectors: the points equidistant from three curves or surfaces, with
 * the point itself among the unknowns, inside a given box: curves of them
 * in space, isolated points in the plane. */
#include <algorithm>

#include "mvar/mvar_internal.h"
#include "mvar/mvar_zero_apps.h"
#include "vorn/lib_errors.h"
#include "vorn/vrn_base.h"

namespace vrn_mvar {

std::vector<MVOwn> TrisectorEqs(const MvarMVStruct *const MVs[3], int D, int Space, const CagdPType BBoxMin,
                                const CagdPType BBoxMax)
{
    const int Dim = D + Space;
    std::vector<MVOwn> P;
    for (int c = 0; c < Space; c++)
        P.push_back(vrn_mvar::BoxCoord(Dim, D + c, BBoxMin[c], BBoxMax[c]));
    std::vector<MVOwn> Eqs;
    std::vector<std::vector<MVOwn>> C;
    for (int i = 0, Start = 0; i < 3; Start += MVs[i++]->Dim) {
        C.push_back(PromotedCoords(MVs[i], Dim, Start));
        if (C.back().empty())
            return std::vector<MVOwn>(1);
        while (static_cast<int>(C.back().size()) < Space)
            C.back().push_back(MVScale(C.back()[0], 0.0));
        /* P - C_i is normal to C_i. */
        std::vector<MVOwn> PC;
        for (int c = 0; c < Space; c++)
            PC.push_back(MVSub(P[c], C.back()[c]));
        for (int d = 0; d < MVs[i]->Dim; d++) {
            std::vector<MVOwn> T;
            for (const MVOwn &x : C.back())
                T.emplace_back(MvarMVDerive(x.get(), Start + d));
            Eqs.push_back(MVDot(PC, T));
        }
    }
    /* |P - C_1|^2 = |P - C_i|^2: 2 <P, C_i - C_1> = |C_i|^2 - |C_1|^2. */
    const MVOwn C1Sq = MVDot(C[0], C[0]);
    for (int i = 1; i < 3; i++) {
        std::vector<MVOwn> Dif;
        for (int c = 0; c < Space; c++)
            Dif.push_back(MVSub(C[i][c], C[0][c]));
        Eqs.push_back(MVSub(MVScale(MVDot(P, Dif), 2.0), MVSub(MVDot(C[i], C[i]), C1Sq)));
    }
    return Eqs;
}

} // namespace vrn_mvar

MvarPolylineStruct *MvarTrisectorCrvs(const MvarMVStruct *MV1, const MvarMVStruct *MV2, const MvarMVStruct *MV3,
                                      CagdRType Step, CagdRType SubdivTol, CagdRType NumerTol, const CagdPType BBoxMin,
                                      const CagdPType BBoxMax)
{
    using namespace vrn_mvar;
    using vrn_mvar::MVOwn; /* Not the other files' of the folder. */
    const MvarMVStruct *MVs[3] = {MV1, MV2, MV3};
    int D = 0, Space = 2;
    for (const MvarMVStruct *MV : MVs) {
        if (MV == nullptr || BBoxMin == nullptr || BBoxMax == nullptr) {
            MvarFatalError(LIB_ERR_NULL_ARGUMENT);
            return nullptr;
        }
        if (!MVOk(MV))
            return nullptr;
        if (CAGD_IS_RATIONAL_PT(MV->PType)) {
            MvarFatalError(LIB_ERR_RATIONAL_NO_SUPPORT);
            return nullptr;
        }
        D += MV->Dim;
        Space = std::max(Space, CAGD_NUM_OF_PT_COORD(MV->PType));
    }
    /* D + 2 equations in D + Space unknowns: in space a curve, in the     */
    /* plane (curves only, whose normals are lines there) isolated points.  */
    if ((Space == 2 && D != 3) || Space > 3 || D + Space > MVAR_MAX_DIM) {
        MvarFatalError(LIB_ERR_WRONG_DIM);
        return nullptr;
    }
    for (int c = 0; c < Space; c++)
        if (!(BBoxMax[c] > BBoxMin[c])) {
            MvarFatalError(LIB_ERR_PARAM_OUT_DOMAIN);
            return nullptr;
        }
    std::vector<MVOwn> Eqs = TrisectorEqs(MVs, D, Space, BBoxMin, BBoxMax);
    std::vector<const MvarMVStruct *> Raw;
    for (const MVOwn &e : Eqs) {
        if (e == nullptr)
            return nullptr;
        Raw.push_back(e.get());
    }
    MvarPolylineStruct *Pls = nullptr;
    if (Space == 3) {
        const MvarZeroPrblmStruct Prb{Raw.data(), static_cast<int>(Raw.size()), nullptr, SubdivTol, NumerTol, Step};
        Pls = MvarMVsZeros1D(&Prb);
    } else {
        /* Each trisector point of planar curves as a polyline of its own. */
        std::vector<Point> Roots;
        if (!SolvePoints(Raw, {}, SubdivTol, NumerTol, Roots))
            return nullptr;
        MvarPolylineStruct **Tail = &Pls;
        for (const Point &r : Roots) {
            *Tail = static_cast<MvarPolylineStruct *>(VornMalloc(sizeof(MvarPolylineStruct)));
            (*Tail)->Pnext = nullptr;
            (*Tail)->Attr = nullptr;
            (*Tail)->Pl = PtsOf({r});
            Tail = &(*Tail)->Pnext;
        }
    }
    /* The trisector is the point P of each solution. */
    for (MvarPolylineStruct *Pl = Pls; Pl != nullptr; Pl = Pl->Pnext)
        for (MvarPtStruct *Q = Pl->Pl; Q != nullptr; Q = Q->Pnext) {
            for (int c = 0; c < Space; c++)
                Q->Pt[c] = BBoxMin[c] + Q->Pt[D + c] * (BBoxMax[c] - BBoxMin[c]);
            Q->Dim = Space;
        }
    return Pls;
}
