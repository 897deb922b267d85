/* Booleans of models of rational unit spheres, checked against solid
 * geometry: two unit balls whose centres are d = 1 apart share a lens of
 * volume pi (4 + d)(2 - d)^2 / 12 = 5 pi / 12, so their union holds
 * 8 pi / 3 - 5 pi / 12 = 9 pi / 4; the intersection curves lie on both
 * spheres, and the results are closed. */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mdl_fixtures.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/mdl_lib.h"

namespace {

MdlModelStruct *SphereModel(double x, double y, double z)
{
    const CagdVType C = {x, y, z};
    CagdSrfStruct *Srf = CagdPrimSphereSrf(C, 1, true);
    MdlModelStruct *Mdl = MdlCnvrtSrf2Mdl(Srf);
    CagdSrfFree(Srf);
    return Mdl;
}

/* Volume and area of the model's tessellation (divergence theorem over */
/* its triangles, which face out of the solid).                          */
void Measure(const MdlModelStruct *Mdl, double FineNess, double &Volume, double &Area)
{
    IPFFCStateStruct St = IPFFCState;
    St.FineNess = FineNess;
    St.DumpObjsAsPolylines = 0;
    St.DrawFFGeom = 1;
    IPObjectStruct *Obj = IPGenMODELObject(MdlModelCopy(Mdl));
    IPObjectStruct *Polys = IPConvertFreeForm(Obj, &St);
    Volume = Area = 0;
    for (const IPObjectStruct *P = Polys; P != nullptr; P = P->Pnext)
        for (const IPPolygonStruct *Pl = P->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
            const double *a = Pl->PVertex->Coord;
            for (const IPVertexStruct *V = Pl->PVertex->Pnext; V != nullptr && V->Pnext != nullptr; V = V->Pnext) {
                const double *b = V->Coord, *c = V->Pnext->Coord;
                const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                             w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
                const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
                Volume += (a[0] * n[0] + a[1] * n[1] + a[2] * n[2]) / 6;
                Area += std::hypot(n[0], n[1], n[2]) / 2;
            }
        }
    IPFreeObjectList(Polys);
    IPFreeObject(Obj);
}

/* The largest distance of the segment images' points (their vertices and */
/* the middles between them) from the spheres of the centres they must    */
/* lie on.                                                                 */
double OffSpheres(const CagdCrvStruct *Crv, const std::vector<std::vector<double>> &Centres)
{
    double Worst = 0, t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    const int n = 4 * Crv->Length;
    for (int k = 0; k <= n; k++) {
        double P[3];
        CagdCrvEvalE3(Crv, t0 + (t1 - t0) * k / n, P);
        for (const std::vector<double> &C : Centres)
            Worst = std::fmax(Worst, std::fabs(std::hypot(P[0] - C[0], P[1] - C[1], P[2] - C[2]) - 1));
    }
    return Worst;
}

class Messages {
public:
    Messages() : Old(VornSetFatalErrorFunc(Hook)) { Text().clear(); }
    ~Messages() { VornSetFatalErrorFunc(Old); }
    static std::string &Text()
    {
        static std::string T;
        return T;
    }

private:
    static void Hook(const char *Msg) { Text() += std::string(Msg) + "\n"; }
    VornFatalErrorFuncType Old;
};

const double Lens = 5 * M_PI / 12, Ball = 4 * M_PI / 3;

const struct BoolCase {
    const char *Name;
    MdlModelStruct *(*Op)(const MdlModelStruct *, const MdlModelStruct *);
    double Volume;
    bool Closed;
} Cases[] = {
    {"union", MdlBooleanUnion, 2 * Ball - Lens, true},
    {"intersection", MdlBooleanIntersection, Lens, true},
    {"subtraction", MdlBooleanSubtraction, Ball - Lens, true},
    /* The first sphere less the cap inside the second: area 4 pi - pi. */
    {"cut", MdlBooleanCut, NAN, false},
};

class MdlBoolSpheres : public ::testing::TestWithParam<int> {};

} // namespace

/* The second centre 1 away along x crosses the first sphere's seam, along */
/* z it meets both seams where they are one half plane.                    */
TEST_P(MdlBoolSpheres, ResultsBoundTheVolumesOfSolidGeometry)
{
    const double Axis[2][3] = {{1, 0, 0}, {0, 0, 1}};
    const double *d = Axis[GetParam()];
    MdlModelStruct *A = SphereModel(0, 0, 0), *B = SphereModel(d[0], d[1], d[2]);
    ASSERT_TRUE(MdlModelIsClosed(A));
    for (const BoolCase &c : Cases) {
        SCOPED_TRACE(c.Name);
        MdlModelStruct *R = c.Op(A, B);
        ASSERT_NE(R, nullptr);
        EXPECT_EQ(MdlModelIsClosed(R) != 0, c.Closed);
        double Volume, Area;
        Measure(R, 240, Volume, Area);
        if (c.Closed)
            EXPECT_NEAR(Volume, c.Volume, 1e-3 * c.Volume);
        else
            EXPECT_NEAR(Area, 3 * M_PI, 1e-3 * 3 * M_PI);
        /* Segments between faces of both spheres lie on both; the others */
        /* on the sphere of their face.                                   */
        int Shared = 0;
        for (const MdlTrimSegStruct *Seg = R->TrimSegList; Seg != nullptr; Seg = Seg->Pnext) {
            const bool Both = Seg->SrfSecond != nullptr && !CagdSrfsSame(Seg->SrfFirst->Srf, Seg->SrfSecond->Srf, 1e-9);
            Shared += Both;
            std::vector<std::vector<double>> Centres;
            for (const MdlTrimSrfStruct *F : {Seg->SrfFirst, Seg->SrfSecond})
                if (F != nullptr) {
                    CagdBBoxStruct Box;
                    CagdSrfBBox(F->Srf, &Box);
                    Centres.push_back(
                        {(Box.Min[0] + Box.Max[0]) / 2, (Box.Min[1] + Box.Max[1]) / 2, (Box.Min[2] + Box.Max[2]) / 2});
                }
            EXPECT_LT(OffSpheres(Seg->EucCrv, Centres), 1e-6);
        }
        EXPECT_EQ(Shared > 0, c.Closed);
        MdlModelFree(R);
    }
    MdlModelFree(A);
    MdlModelFree(B);
}

INSTANTIATE_TEST_SUITE_P(Axes, MdlBoolSpheres, ::testing::Values(0, 1));

/* Results are models like any other: their cut faces and polyline curves */
/* take part in further Booleans. A ball D of radius 0.8 about (2, 0, 0)  */
/* misses A and cuts from B the lens of two balls r1 = 1, r2 = 0.8 whose  */
/* centres are d = 1 apart: pi (r1 + r2 - d)^2 (d^2 + 2 d (r1 + r2) -     */
/* 3 (r1 - r2)^2) / (12 d), and crosses the union's seam.                 */
TEST(MdlBool, ResultsCombineFurther)
{
    MdlModelStruct *A = SphereModel(0, 0, 0), *B = SphereModel(1, 0, 0);
    const CagdVType C = {2, 0, 0};
    CagdSrfStruct *DSrf = CagdPrimSphereSrf(C, 0.8, true);
    MdlModelStruct *D = MdlCnvrtSrf2Mdl(DSrf), *U = MdlBooleanUnion(A, B);
    ASSERT_NE(U, nullptr);
    MdlModelStruct *R = MdlBooleanSubtraction(U, D);
    ASSERT_NE(R, nullptr);
    EXPECT_TRUE(MdlModelIsClosed(R));
    const double Cap = M_PI * 0.8 * 0.8 * (1 + 2 * 1.8 - 3 * 0.04) / 12, Expected = 2 * Ball - Lens - Cap;
    double Volume, Area;
    Measure(R, 240, Volume, Area);
    EXPECT_NEAR(Volume, Expected, 1e-3 * Expected);
    for (MdlModelStruct *M : {R, U, D, A, B})
        MdlModelFree(M);
    CagdSrfFree(DSrf);
}

/* A face trimmed by a curve of its own: the unit disk at z = 0 cut by a */
/* ball about (1, 0, 0.3) keeps the disk less the lens it shares with the */
/* circle of radius rho = sqrt(0.91) about (1, 0), where the curves of    */
/* the cut cross the disk's trimming circle.                              */
TEST(MdlBool, CurvesCrossingATrimmingCurveCutItWhereTheyMeet)
{
    TrimSrfStruct *Disk = mdl_fixtures::TrimmedDisk(1);
    MdlModelStruct *D = MdlCnvrtTrimmedSrf2Mdl(Disk, false), *B = SphereModel(1, 0, 0.3);
    MdlModelStruct *Cut = MdlBooleanCut(D, B);
    ASSERT_NE(Cut, nullptr);
    EXPECT_FALSE(MdlModelIsClosed(Cut));
    const double r = std::sqrt(0.91), d = 1,
                 Shared = std::acos((d * d + 1 - r * r) / (2 * d)) +
                          r * r * std::acos((d * d + r * r - 1) / (2 * d * r)) -
                          0.5 * std::sqrt((-d + 1 + r) * (d + 1 - r) * (d - 1 + r) * (d + 1 + r));
    double Volume, Area;
    Measure(Cut, 240, Volume, Area);
    EXPECT_NEAR(Area, M_PI - Shared, 1e-3 * M_PI);
    for (MdlModelStruct *M : {Cut, D, B})
        MdlModelFree(M);
    TrimSrfFree(Disk);
}

/* The seam bounds the sphere's face twice, along u = 0 and u = 1, and   */
/* the poles collapse to points: closed, and its faces tessellate whole. */
TEST(MdlBool, SphereModelIsClosedAndTessellatesToItsBall)
{
    MdlModelStruct *A = SphereModel(0, 0, 0);
    EXPECT_TRUE(MdlModelIsClosed(A));
    double Volume, Area;
    Measure(A, 240, Volume, Area);
    EXPECT_NEAR(Volume, Ball, 1e-3 * Ball);
    EXPECT_NEAR(Area, 4 * M_PI, 1e-3 * 4 * M_PI);
    MdlModelFree(A);
}

TEST(MdlBool, MergesKeepEveryFaceAndClosedness)
{
    MdlModelStruct *A = SphereModel(0, 0, 0), *B = SphereModel(3, 0, 0);
    MdlModelStruct *M = MdlBooleanMerge2(A, B, false);
    ASSERT_NE(M, nullptr);
    double Volume, Area;
    Measure(M, 240, Volume, Area);
    EXPECT_NEAR(Volume, 2 * Ball, 1e-3 * 2 * Ball);
    EXPECT_TRUE(MdlModelIsClosed(M));
    /* Disjoint balls unite into both. */
    MdlModelStruct *U = MdlBooleanUnion(A, B);
    ASSERT_NE(U, nullptr);
    Measure(U, 240, Volume, Area);
    EXPECT_NEAR(Volume, 2 * Ball, 1e-3 * 2 * Ball);
    MdlModelFree(U);
    /* A plane added to a sphere leaves an open edge. */
    CagdSrfStruct *Plane = CagdPrimPlaneSrf(-1, -1, 1, 1, 3);
    MdlModelStruct *P = MdlAddSrf2Mdl(A, Plane);
    ASSERT_NE(P, nullptr);
    EXPECT_FALSE(MdlModelIsClosed(P));
    int Faces = 0;
    for (const MdlTrimSrfStruct *F = P->TrimSrfList; F != nullptr; F = F->Pnext)
        Faces++;
    EXPECT_EQ(Faces, 2);
    CagdSrfFree(Plane);
    MdlModelFree(P);
    MdlModelFree(M);
    MdlModelStruct *Taken = MdlBooleanMerge2(A, B, true);
    EXPECT_NE(Taken, nullptr);
    MdlModelFree(Taken);
}

TEST(MdlBool, OpenOrMissingModelsAreRefusedByName)
{
    Messages Msgs;
    MdlModelStruct *A = SphereModel(0, 0, 0);
    CagdSrfStruct *Plane = CagdPrimPlaneSrf(-1, -1, 1, 1, 0.3);
    MdlModelStruct *Open = MdlCnvrtSrf2Mdl(Plane);
    EXPECT_EQ(MdlBooleanUnion(A, Open), nullptr);
    EXPECT_EQ(MdlBooleanSubtraction(Open, A), nullptr);
    EXPECT_EQ(MdlBooleanIntersection(A, nullptr), nullptr);
    EXPECT_EQ(MdlAddSrf2Mdl(A, nullptr), nullptr);
    const std::string &T = Messages::Text();
    EXPECT_NE(T.find("MdlBooleanUnion: the second model is open"), std::string::npos) << T;
    EXPECT_NE(T.find("MdlBooleanSubtraction: the first model is open"), std::string::npos) << T;
    EXPECT_NE(T.find("MdlBooleanIntersection: two models"), std::string::npos) << T;
    EXPECT_NE(T.find("MdlAddSrf2Mdl: a surface is expected"), std::string::npos) << T;
    /* A ball with itself: every face overlaps. */
    MdlModelStruct *Same = SphereModel(0, 0, 0);
    EXPECT_EQ(MdlBooleanUnion(A, Same), nullptr);
    EXPECT_NE(T.find("MdlBooleanUnion: faces of the models overlap"), std::string::npos) << T;
    MdlModelFree(Same);
    /* An open model may be cut by a closed one: the square at z = 0.3    */
    /* less the disk of radius sqrt(0.91) the ball covers.                 */
    MdlModelStruct *Cut = MdlBooleanCut(Open, A);
    ASSERT_NE(Cut, nullptr) << Messages::Text();
    double Volume, Area;
    Measure(Cut, 240, Volume, Area);
    EXPECT_NEAR(Area, 4 - 0.91 * M_PI, 1e-3);
    MdlModelFree(Cut);
    CagdSrfFree(Plane);
    MdlModelFree(Open);
    MdlModelFree(A);
}
