/* A polygonal sphere and a cylinder through it against an independent
 * computation of what they share: both are convex, so their intersection is
 * the sphere's faces clipped to the cylinder's half-spaces and the
 * cylinder's faces clipped to the sphere's. */
#include "bool_fixtures.h"

namespace {

struct HalfSpace {
    Pt3 n;
    double d; /* n . x + d <= 0 inside. */
};

std::vector<HalfSpace> HalfSpaces(const IPObjectStruct *Convex)
{
    std::vector<HalfSpace> H;
    for (const IPPolygonStruct *Pl = Convex->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        std::vector<Pt3> P = Points(Pl);
        Pt3 n{0, 0, 0}, c{0, 0, 0};
        for (std::size_t i = 0; i < P.size(); i++) {
            const Pt3 &a = P[i], &b = P[(i + 1) % P.size()];
            n[0] += (a[1] - b[1]) * (a[2] + b[2]);
            n[1] += (a[2] - b[2]) * (a[0] + b[0]);
            n[2] += (a[0] - b[0]) * (a[1] + b[1]);
            for (int k = 0; k < 3; k++)
                c[k] += a[k] / P.size();
        }
        const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (double &x : n)
            x /= l;
        H.push_back({n, -(n[0] * c[0] + n[1] * c[1] + n[2] * c[2])});
    }
    return H;
}

/* The part of the convex polygon P inside every half-space. */
std::vector<Pt3> Clip(std::vector<Pt3> P, const std::vector<HalfSpace> &H)
{
    for (const HalfSpace &h : H) {
        std::vector<Pt3> Out;
        for (std::size_t i = 0; i < P.size() && !P.empty(); i++) {
            const Pt3 &a = P[i], &b = P[(i + 1) % P.size()];
            const double da = h.n[0] * a[0] + h.n[1] * a[1] + h.n[2] * a[2] + h.d;
            const double db = h.n[0] * b[0] + h.n[1] * b[1] + h.n[2] * b[2] + h.d;
            if (da <= 0)
                Out.push_back(a);
            if ((da < 0) != (db < 0) && da != 0 && db != 0) {
                const double s = da / (da - db);
                Out.push_back({a[0] + s * (b[0] - a[0]), a[1] + s * (b[1] - a[1]), a[2] + s * (b[2] - a[2])});
            }
        }
        P.swap(Out);
    }
    return P;
}

double FanVolume(const std::vector<Pt3> &P)
{
    double V = 0;
    for (std::size_t i = 1; i + 1 < P.size(); i++) {
        const Pt3 &a = P[0], &b = P[i], &c = P[i + 1];
        V += a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
             a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    return V / 6;
}

/* The volume of the intersection of two convex polyhedra. */
double ConvexCommonVolume(const IPObjectStruct *S, const IPObjectStruct *C)
{
    const std::vector<HalfSpace> HS = HalfSpaces(S), HC = HalfSpaces(C);
    double V = 0;
    for (const IPPolygonStruct *Pl = S->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        V += FanVolume(Clip(Points(Pl), HC));
    for (const IPPolygonStruct *Pl = C->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        V += FanVolume(Clip(Points(Pl), HS));
    return V;
}

/* The unit sphere minus a cylinder of radius 0.35 on a tilted axis right  */
/* through it: what remains is closed, and its volume is the sphere's less */
/* the part both share; that part is the intersection.                     */
TEST(BoolSphere, SphereMinusCylinderLeavesWhatTheyDoNotShare)
{
    BoolSetting<VrnBType> Coplanar(BoolSetHandleCoplanarPoly, 1);
    const int OldRes = PrimSetResolution(40);
    VrnVecType Centre = {0.05, -0.1, 0.02}, Base = {-0.3, 0.2, -1.6}, Axis = {0.35, -0.25, 3.2};
    ObjHolder S(PrimGenSPHEREObject(Centre, 1.0)),
        C(PrimGenCYLINObject(Base, Axis, 0.35, PRIM_CAP_BOTTOM | PRIM_CAP_TOP));
    PrimSetResolution(OldRes);
    const double Shared = ConvexCommonVolume(S.P, C.P), Whole = SolidVolume(S.P);
    ASSERT_GT(Shared, 0.2);
    ObjHolder Sub(BooleanSUB(S.P, C.P)), And(BooleanAND(S.P, C.P));
    ASSERT_NE(Sub.P, nullptr);
    ASSERT_NE(And.P, nullptr);
    EXPECT_NEAR(SolidVolume(Sub.P), Whole - Shared, 1e-9 * Whole);
    EXPECT_NEAR(SolidVolume(And.P), Shared, 1e-9 * Whole);
    EXPECT_TRUE(ClosedAndOriented(Sub.P));
    EXPECT_TRUE(ClosedAndOriented(And.P));
}

/* Two fine spheres offset by half their radius unite to their volumes     */
/* less what they share, the convex computation again.                      */
TEST(BoolSphere, OffsetSpheresUniteToTheirVolumesLessTheLens)
{
    BoolSetting<VrnBType> Coplanar(BoolSetHandleCoplanarPoly, 1);
    ObjHolder A(Sphere(0, 0, 0, 1, 40, true)), B(Sphere(0.5, 0.01, -0.02, 1, 40, true));
    const double Lens = ConvexCommonVolume(A.P, B.P);
    ObjHolder Or(BooleanOR(A.P, B.P));
    ASSERT_NE(Or.P, nullptr);
    EXPECT_NEAR(SolidVolume(Or.P), SolidVolume(A.P) + SolidVolume(B.P) - Lens, 1e-9);
    EXPECT_TRUE(ClosedAndOriented(Or.P));
}

} // namespace
