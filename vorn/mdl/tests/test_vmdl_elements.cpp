/* Elements of volumetric models: every boundary surface that knows a face
 * of its cell's trivariate is that face, point for point, once its
 * orientation flags map its parameters onto the face's (the trivariate
 * evaluated by the textbook reference, not by the kernel). */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "mdl_fixtures.h"
#include "tensor_ref.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mdl_lib.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

namespace {

std::array<double, 3> RefPoint(const TrivTVStruct *TV, const CagdRType UVW[3])
{
    CagdRType D[6];
    TrivTVDomain(TV, &D[0], &D[1], &D[2], &D[3], &D[4], &D[5]);
    const bool Bsp = TV->GType == TRIV_TVBSPLINE_TYPE;
    std::vector<tensor_ref::Dir> Dirs = {{TV->ULength, TV->UOrder, Bsp ? TV->UKnotVector : nullptr, 1},
                                         {TV->VLength, TV->VOrder, Bsp ? TV->VKnotVector : nullptr, TV->ULength},
                                         {TV->WLength, TV->WOrder, Bsp ? TV->WKnotVector : nullptr, TV->UVPlane}};
    std::vector<double> r;
    for (int d = 0; d < 3; d++)
        r.push_back((UVW[d] - D[2 * d]) / (D[2 * d + 1] - D[2 * d]));
    return tensor_ref::Eval(Dirs, TV->Points, TV->PType, r);
}

/* Each surface of each element on a face equals the trivariate there, on */
/* a grid over its domain; returns the faces known, as (code, t) pairs.   */
std::set<std::pair<int, double>> ExpectOnFaces(const VMdlVolumeElementStruct *E)
{
    std::set<std::pair<int, double>> Faces;
    for (const VMdlVolumeElementSrfStruct *VSrf = E->Srfs; VSrf != nullptr; VSrf = VSrf->Pnext) {
        int Flags = -1;
        const TrivTVStruct *TV = VMdlGetTVBoundarySrf(VSrf, &Flags);
        if (TV == nullptr)
            continue;
        EXPECT_EQ(TV, E->TV);
        Faces.insert({VSrf->Dir, VSrf->t});
        const CagdSrfStruct *Srf = VSrf->TrimSrf->Srf;
        CagdRType u0, u1, v0, v1;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        for (int i = 0; i <= 6; i++)
            for (int j = 0; j <= 6; j++) {
                const CagdRType UV[2] = {u0 + (u1 - u0) * i / 6, v0 + (v1 - v0) * j / 6};
                CagdRType UVW[3], P[3];
                EXPECT_TRUE(VMdlVSrfParamToTV(VSrf, UV, UVW));
                EXPECT_TRUE(CagdSrfEvalE3(Srf, UV[0], UV[1], P));
                const std::array<double, 3> Q = RefPoint(TV, UVW);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(P[c], Q[c], 1e-12) << "face " << VSrf->Dir << " at " << VSrf->t << " flags " << Flags
                                                   << " (" << UV[0] << ", " << UV[1] << ")";
            }
    }
    return Faces;
}

int CountSrfs(const VMdlVolumeElementStruct *E)
{
    int n = 0;
    for (const VMdlVolumeElementSrfStruct *s = E->Srfs; s != nullptr; s = s->Pnext)
        n++;
    return n;
}

/* A curved rational B-spline trivariate over [0, 2] x [1, 3] x [-1, 0.5]. */
TrivTVStruct *CurvedTV()
{
    TrivTVStruct *TV = TrivBspTVNew(3, 3, 2, 3, 2, 2, CAGD_PT_P3_TYPE);
    const CagdRType KU[] = {0, 0, 0, 2, 2, 2}, KV[] = {1, 1, 2, 3, 3}, KW[] = {-1, -1, 0.5, 0.5};
    std::copy(std::begin(KU), std::end(KU), TV->UKnotVector);
    std::copy(std::begin(KV), std::end(KV), TV->VKnotVector);
    std::copy(std::begin(KW), std::end(KW), TV->WKnotVector);
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++) {
                const int n = i + 3 * j + 9 * k;
                const double w = 1 + 0.25 * (n % 3);
                const double P[3] = {i + 0.3 * std::sin(n), j + 0.2 * k * i, k + 0.1 * i * j};
                TV->Points[0][n] = w;
                for (int c = 0; c < 3; c++)
                    TV->Points[c + 1][n] = w * P[c];
            }
    return TV;
}

/* The six faces of a cell without boundary surfaces, in the trivariate's */
/* order, on its six domain bounds.                                         */
TEST(VMdlElements, ACellOfItsTrivariateAloneIsBoundedByItsSixFaces)
{
    TrivTVStruct *TV = CurvedTV();
    VMdlVModelStruct *VMdl = VMdlCnvrtTrivar2VMdl(TV);
    VMdlVolumeElementStruct *E = VMdlExtractVElements(VMdl);
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->Pnext, nullptr);
    EXPECT_EQ(CountSrfs(E), 6);
    const std::set<std::pair<int, double>> Expected = {{1301, 0}, {1301, 2},  {1302, 1},
                                                       {1302, 3}, {1303, -1}, {1303, 0.5}};
    EXPECT_EQ(ExpectOnFaces(E), Expected);
    VMdlVolumeElementFreeList(E);
    VMdlVModelFree(VMdl);
    TrivTVFree(TV);
}

/* A boundary surface flipped in u, in v or with u and v swapped, in every */
/* combination, tagged with its flags: the flags take it back to the face. */
TEST(VMdlElements, EveryOrientationOfAFaceMapsBackOntoIt)
{
    TrivTVStruct *TV = CurvedTV();
    CagdRType D[6];
    TrivTVDomain(TV, &D[0], &D[1], &D[2], &D[3], &D[4], &D[5]);
    TrimSrfStruct *Bndry = nullptr;
    for (int f = 0; f < 6; f++)
        for (int Flags = 0; Flags < 8; Flags++) {
            CagdSrfStruct *Srf = TrivSrfFromTV(TV, D[f], static_cast<CagdSrfDirType>(CAGD_CONST_U_DIR + f / 2));
            /* Undo the map: flip the face's parameters, then swap. */
            auto Apply = [&](CagdSrfStruct *(*Op)(const CagdSrfStruct *)) {
                CagdSrfStruct *New = Op(Srf);
                CagdSrfFree(Srf);
                Srf = New;
            };
            if (Flags & VMDL_ORIENT_FLIP_U)
                Apply(CagdSrfReverse);
            if (Flags & VMDL_ORIENT_FLIP_V) {
                Apply(CagdSrfReverse2);
                Apply(CagdSrfReverse);
                Apply(CagdSrfReverse2);
            }
            if (Flags & VMDL_ORIENT_SWAP_UV)
                Apply(CagdSrfReverse2);
            TrimSrfStruct *TS = MdlBndryTrimSrf(Srf);
            CagdSrfFree(Srf);
            AttrIDSetUVAttrib(&TS->Attr, VMDL_ATTR_ID_TV_FACE, CAGD_CONST_U_DIR + f / 2, D[f]);
            AttrIDSetIntAttrib(&TS->Attr, VMDL_ATTR_ID_TV_FACE_ORIENT, Flags);
            TS->Pnext = Bndry;
            Bndry = TS;
        }
    VMdlVModelStruct *VMdl = VMdlVModelNew(VMdlVolumeNew(TV, Bndry));
    VMdlVolumeElementStruct *E = VMdlExtractVElements(VMdl);
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(CountSrfs(E), 48);
    EXPECT_EQ(ExpectOnFaces(E).size(), 6u);
    /* The trimmed surface of a volumetric surface carries its face. */
    TrimSrfStruct *TS = VMdlCnvrtVSrf2TrimmedSrf(E->Srfs);
    ASSERT_NE(TS, nullptr);
    const VrnRType *Face = AttrIDGetUVAttrib(TS->Attr, VMDL_ATTR_ID_TV_FACE);
    ASSERT_NE(Face, nullptr);
    EXPECT_EQ(Face[0], E->Srfs->Dir);
    EXPECT_EQ(Face[1], E->Srfs->t);
    TrimSrfFree(TS);
    VMdlVolumeElementFreeList(E);
    VMdlVModelFree(VMdl);
}

/* A curved B-spline surface over [0, 2] x [0, 1], untrimmed: extruded up */
/* or down, its caps and its four sides are the six faces of the extruded */
/* trivariate, however the sides had to be turned to face out.            */
TEST(VMdlElements, AnExtrudedSurfacesCapsAndSidesAreItsTrivariatesFaces)
{
    CagdSrfStruct *Srf = BspSrfNew(4, 3, 3, 2, CAGD_PT_E3_TYPE);
    const CagdRType KU[] = {0, 0, 0, 1, 2, 2, 2}, KV[] = {0, 0, 0.4, 1, 1};
    std::copy(std::begin(KU), std::end(KU), Srf->UKnotVector);
    std::copy(std::begin(KV), std::end(KV), Srf->VKnotVector);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++) {
            Srf->Points[1][i + 4 * j] = i + 0.2 * j;
            Srf->Points[2][i + 4 * j] = j + 0.1 * i * i;
            Srf->Points[3][i + 4 * j] = 0.3 * std::sin(i + 2.0 * j);
        }
    TrimSrfStruct *Plain = TrimSrfNew(Srf, nullptr, true);
    for (double h : {1.5, -1.5}) {
        SCOPED_TRACE(h);
        const CagdVecStruct Vec = {nullptr, nullptr, {0.2, -0.1, h}};
        VMdlVModelStruct *VMdl = VMdlExtrudeTrimSrf(Plain, &Vec);
        ASSERT_NE(VMdl, nullptr);
        VMdlVolumeElementStruct *E = VMdlExtractVElements(VMdl);
        ASSERT_NE(E, nullptr);
        EXPECT_EQ(CountSrfs(E), 6);
        const std::set<std::pair<int, double>> Expected = {{1301, 0}, {1301, 2}, {1302, 0},
                                                           {1302, 1}, {1303, 0}, {1303, 1}};
        EXPECT_EQ(ExpectOnFaces(E), Expected);
        VMdlVolumeElementFreeList(E);
        VMdlVModelFree(VMdl);
    }
    TrimSrfFree(Plain);
}

/* A disk trimmed out of a square: its caps lie on the faces w = 0 and 1, */
/* its curved side on none. A triangle with one side on the edge v = 0:   */
/* that side's wall is the part of the face v = 0 it covers.              */
TEST(VMdlElements, TrimmedCapsKnowTheirFacesAndOnlySidesAlongEdgesDo)
{
    const CagdVecStruct Up = {nullptr, nullptr, {0, 0, 1}};
    TrimSrfStruct *Disk = mdl_fixtures::TrimmedDisk(2);
    VMdlVModelStruct *VMdl = VMdlExtrudeTrimSrf(Disk, &Up);
    VMdlVolumeElementStruct *E = VMdlExtractVElements(VMdl);
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(CountSrfs(E), 4);
    const std::set<std::pair<int, double>> Caps = {{1303, 0}, {1303, 1}};
    EXPECT_EQ(ExpectOnFaces(E), Caps);
    VMdlVolumeElementFreeList(E);
    VMdlVModelFree(VMdl);
    TrimSrfFree(Disk);

    const double P[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0.5}, {2, 1, 0.2}};
    const double Tri[4][2] = {{0.25, 0}, {0.75, 0}, {0.5, 0.5}, {0.25, 0}};
    TrimCrvSegStruct *Segs = nullptr, *Last = nullptr;
    for (int e = 0; e < 3; e++) {
        CagdCrvStruct *UV = BzrCrvNew(2, CAGD_PT_E2_TYPE);
        for (int k = 0; k < 2; k++) {
            UV->Points[1][k] = Tri[e + k][0];
            UV->Points[2][k] = Tri[e + k][1];
        }
        TrimCrvSegStruct *Seg = TrimCrvSegNew(UV, nullptr);
        Last = (Last == nullptr ? Segs : Last->Pnext) = Seg;
    }
    TrimSrfStruct *Triangle = TrimSrfNew(mdl_fixtures::Bilinear(P), TrimCrvNew(Segs), true);
    for (double h : {1.0, -1.0}) {
        const CagdVecStruct Vec = {nullptr, nullptr, {0, 0, h}};
        VMdl = VMdlExtrudeTrimSrf(Triangle, &Vec);
        E = VMdlExtractVElements(VMdl);
        ASSERT_NE(E, nullptr);
        EXPECT_EQ(CountSrfs(E), 5);
        const std::set<std::pair<int, double>> Faces = {{1302, 0}, {1303, 0}, {1303, 1}};
        EXPECT_EQ(ExpectOnFaces(E), Faces);
        VMdlVolumeElementFreeList(E);
        VMdlVModelFree(VMdl);
    }
    TrimSrfFree(Triangle);
}

} // namespace
