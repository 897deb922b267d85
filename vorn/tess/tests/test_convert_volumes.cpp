/* IPConvertFreeForm of trivariates, triangular surfaces and multivariates. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"

namespace {

// Converts a box, held first as a trivariate and then as a multivariate, and a flat triangular
// patch, and compares the results with areas and counts known by hand. One state record drives the
// conversions and is changed along the way from polygons to isolines. Messages of the failing case
// at the end are gathered in this vector through Msg.
std::vector<std::string> GlblMsgs;
void Msg(const char *M)
{
    GlblMsgs.push_back(M);
}

double TotalArea(const IPObjectStruct *Res)
{
    double A = 0.0;
    for (const IPObjectStruct *P = Res; P != NULL; P = P->Pnext)
        A += GMPolyObjectArea(P, false);
    return A;
}

/* The box [0,2] x [0,1] x [0,3], as a trivariate and as a multivariate. */
void BoxPoints(CagdRType *const *Points)
{
    // The bits of p choose the corner, x in the lowest bit: p = 5 (binary 101) gives (2, 0, 3).
    for (int p = 0; p < 8; p++) {
        Points[1][p] = (p & 1) ? 2.0 : 0.0;
        Points[2][p] = (p & 2) ? 1.0 : 0.0;
        Points[3][p] = (p & 4) ? 3.0 : 0.0;
    }
}

TEST(ConvertVolumes, TrivariatesTriangularSurfacesAndMultivariates)
{
    IPFFCStateStruct St = IPFFCState;
    // These fields are pinned because the counts and areas expected below depend on them; the
    // shared defaults stay untouched.
    St.DumpObjsAsPolylines = 0;
    St.DrawFFGeom = 1;
    St.FineNess = 6;

    TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    BoxPoints(TV->Points);
    IPObjectStruct *Box = IPGenTRIVARObject(TV);
    IPObjectStruct *Res = IPConvertFreeForm(Box, &St);
    ASSERT_NE(Res, nullptr);
    int Faces = 0;
    for (const IPObjectStruct *P = Res; P != NULL; P = P->Pnext)
        Faces++;
    EXPECT_EQ(Faces, 6);
    // Opposite faces come in pairs of 2 * 1, 2 * 3 and 1 * 3, so the total is 22.
    EXPECT_NEAR(TotalArea(Res), 2 * (2 + 6 + 3), 1e-9);
    IPFreeObjectList(Res);

    const int Len[3] = {2, 2, 2};
    MvarMVStruct *MV = MvarBzrMVNew(3, Len, CAGD_PT_E3_TYPE);
    BoxPoints(MV->Points);
    IPObjectStruct *MVBox = IPGenMULTIVARObject(MV);
    Res = IPConvertFreeForm(MVBox, &St);
    EXPECT_NEAR(TotalArea(Res), 22.0, 1e-9);
    IPFreeObjectList(Res);

    TrngTriangSrfStruct *T = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 3);
    /* A quadratic net of the flat triangle (0,0), (2,0), (0,2) in z = 0. */
    const double UV[6][2] = {{2, 0}, {1, 0}, {1, 1}, {0, 0}, {0, 1}, {0, 2}};
    // A quadratic triangular net has 3 * 4 / 2 = 6 control points.
    for (int p = 0; p < 6; p++) {
        T->Points[1][p] = UV[p][0];
        T->Points[2][p] = UV[p][1];
        T->Points[3][p] = 0.0;
    }
    IPObjectStruct *Tri = IPGenTRISRFObject(T);
    Res = IPConvertFreeForm(Tri, &St);
    ASSERT_NE(Res, nullptr);
    EXPECT_NEAR(TotalArea(Res), 2.0, 1e-12);
    EXPECT_EQ(IPPolyListLen(Res->U.Pl), 36); /* Fineness 6: 6^2 triangles. */
    IPFreeObjectList(Res);
    St.DumpObjsAsPolylines = 1;
    St.NumOfIsolines[0] = St.NumOfIsolines[1] = St.NumOfIsolines[2] = 2;
    Res = IPConvertFreeForm(Tri, &St);
    ASSERT_NE(Res, nullptr);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Res));
    // Two isolines in each of the three directions.
    EXPECT_EQ(IPPolyListLen(Res->U.Pl), 6);
    IPFreeObjectList(Res);

    // Msg records the text and returns, so the conversion carries on to its null result.
    VornFatalErrorFuncType OldFatal = VornSetFatalErrorFunc(Msg);
    const int Len4[4] = {2, 2, 2, 2};
    IPObjectStruct *Four = IPGenMULTIVARObject(MvarBzrMVNew(4, Len4, CAGD_PT_E3_TYPE));
    GlblMsgs.clear();
    EXPECT_EQ(IPConvertFreeForm(Four, &St), nullptr);
    ASSERT_EQ(GlblMsgs.size(), 1u);
    EXPECT_NE(GlblMsgs[0].find("dimension 4"), std::string::npos);
    VornSetFatalErrorFunc(OldFatal);
    IPFreeObject(Four);
    IPFreeObject(Tri);
    IPFreeObject(MVBox);
    IPFreeObject(Box);
}

} // namespace
