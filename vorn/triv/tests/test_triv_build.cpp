/* Trivariates built from surfaces and curves: revolutions, rulings,
 * lofts, Boolean sums, sweeps and algebraic combinations, checked against
 * their closed forms (volumes, radii, sums and products of the inputs). */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/cagd_sweep.h"
#include "vorn/freeform_records.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

namespace {

using Pt3 = std::array<double, 3>;

/* The bilinear patch of four corners (index i + 2 j at (i, j)). */
CagdSrfStruct *Patch(const Pt3 &P00, const Pt3 &P10, const Pt3 &P01, const Pt3 &P11)
{
    // The library takes P01 before P10, so the middle corners are swapped here. Without that u and
    // v would trade places and faces would turn over.
    return CagdBilinearSrf(P00.data(), P01.data(), P10.data(), P11.data(), CAGD_PT_E3_TYPE);
}

/* The unit square of the plane z = Z. */
CagdSrfStruct *SquareAt(double Z, double Side = 1.0)
{
    // At Side = 1 the point at (u, v) is (u, v, Z), which lets the tests read expected coordinates
    // straight off the parameters.
    return Patch({0, 0, Z}, {Side, 0, Z}, {0, Side, Z}, {Side, Side, Z});
}

// The straight curve from A to B, owned by the caller. It serves as a sweep axis and as the curve
// input of the algebraic sums.
CagdCrvStruct *Segment(const Pt3 &A, const Pt3 &B)
{
    CagdPtStruct P{}, Q{};
    for (int c = 0; c < 3; c++)
        P.Pt[c] = A[c], Q.Pt[c] = B[c];
    return CagdMergePtPt(&P, &Q);
}

Pt3 At(const TrivTVStruct *TV, double u, double v, double w)
{
    Pt3 P{};
    // ASSERT macros return without a value and cannot stand in a function that returns one, so a
    // failed evaluation is recorded here and the test goes on with whatever P holds.
    EXPECT_TRUE(TrivTVEvalE3(TV, u, v, w, P.data()));
    return P;
}

TEST(TrivBuild, RevolutionsAboutZHaveTheRadiiAndVolumesOfTheirSolids)
{
    /* The square x in [1, 2], z in [0, 1] of the xz-plane: an annulus of   */
    /* volume pi (2^2 - 1^2) = 3 pi, a quarter of it for 90 degrees.        */
    CagdSrfStruct *Sq = Patch({1, 0, 0}, {2, 0, 0}, {1, 0, 1}, {2, 0, 1});
    // The same square three ways: a full exact turn, a full turn by polynomials, and the turn from
    // 0 to 90 degrees.
    TrivTVStruct *Exact = TrivTVOfRev(Sq), *Poly = TrivTVOfRevPolynomialApprox(Sq),
                 *Quarter = TrivTVOfRev2(Sq, false, 0, 90);
    ASSERT_NE(Exact, nullptr);
    ASSERT_NE(Poly, nullptr);
    ASSERT_NE(Quarter, nullptr);
    EXPECT_NEAR(TrivTVVolume(Exact, 0), 3 * M_PI, 1e-9);
    EXPECT_NEAR(TrivTVVolume(Quarter, 0), 0.75 * M_PI, 1e-9);
    // No polynomial traces a circle exactly, so the exact solid has to be rational. The
    // approximation stays polynomial and pays for it in accuracy.
    EXPECT_TRUE(CAGD_IS_RATIONAL_PT(Exact->PType));
    EXPECT_FALSE(CAGD_IS_RATIONAL_PT(Poly->PType));
    // The bound is relative, 5e-4 of the volume, or about 0.0047 on 9.42. The exact solid above is
    // held to 1e-9.
    EXPECT_NEAR(TrivTVVolume(Poly, 0), 3 * M_PI, 5e-4 * 3 * M_PI);
    for (double u : {0.0, 0.3, 1.0})
        for (double v : {0.2, 0.9})
            for (double w : {0.0, 0.15, 0.5, 0.85}) {
                const Pt3 P = At(Exact, u, v, w);
                // The square's u spans x from 1 to 2, so the distance from the axis is 1 + u
                // whatever w is: u = 0.3 lies at radius 1.3. The height is v.
                EXPECT_NEAR(std::hypot(P[0], P[1]), 1 + u, 1e-12);
                EXPECT_NEAR(P[2], v, 1e-12);
                const Pt3 Q = At(Quarter, u, v, w);
                // A quarter turn starting at the x axis stays where x and y are both non-negative;
                // the small slack takes up rounding on the two end planes.
                EXPECT_GE(Q[0], -1e-12);
                EXPECT_GE(Q[1], -1e-12);
            }
    for (TrivTVStruct *T : {Exact, Poly, Quarter})
        TrivTVFree(T);
    CagdSrfFree(Sq);
}

TEST(TrivBuild, RuledLoftedAndInterpolatedTrivariatesMeetTheirSurfaces)
{
    CagdSrfStruct *Bottom = SquareAt(0), *Top = SquareAt(2);
    // Order 2 with two layers is linear in w, so the unit square carried from z = 0 to z = 2 has
    // volume 2, and w = 0.25 lies at height 0.5.
    TrivTVStruct *Ruled = TrivRuledTV(Bottom, Top, 2, 2);
    ASSERT_NE(Ruled, nullptr);
    EXPECT_NEAR(TrivTVVolume(Ruled, 0), 2.0, 1e-12);
    const Pt3 Mid = At(Ruled, 0.3, 0.6, 0.25);
    EXPECT_NEAR(Mid[0], 0.3, 1e-12);
    EXPECT_NEAR(Mid[1], 0.6, 1e-12);
    EXPECT_NEAR(Mid[2], 0.5, 1e-12);

    /* Squares at z = 0, 0.5 and 2 (the middle one larger): the loft passes */
    /* through the first and last; the interpolant through all three.       */
    CagdSrfStruct *Middle = SquareAt(0.5, 1.5);
    // The builders below take their sections as a list linked through Pnext, so the three separate
    // squares are chained in order of height for the moment.
    Bottom->Pnext = Middle;
    Middle->Pnext = Top;
    double Nodes[3], Params[3];
    // Nodes and Params receive one w parameter for each section. They are needed afterwards,
    // because the sections do not sit at evenly spaced parameters that the test could assume.
    TrivTVStruct *Loft = TrivTVFromSrfs(Bottom, 3, CAGD_END_COND_OPEN, Nodes);
    TrivTVStruct *Interp = TrivTVInterpolateSrfs(Bottom, 3, CAGD_END_COND_OPEN, CAGD_CHORD_LEN_PARAM, Params);
    ASSERT_NE(Loft, nullptr);
    ASSERT_NE(Interp, nullptr);
    EXPECT_EQ(Loft->WOrder, 3);
    const CagdSrfStruct *Layers[3] = {Bottom, Middle, Top};
    for (double u : {0.1, 0.8})
        for (double v : {0.4, 1.0}) {
            for (int k = 0; k < 3; k++) {
                Pt3 S;
                CagdSrfEvalE3(Layers[k], u, v, S.data());
                const Pt3 P = At(Interp, u, v, Params[k]);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(P[c], S[c], 1e-10) << k;
                // The loft uses the middle square as a control layer, which pulls the solid
                // towards it without being reached; only the interpolant is compared there.
                if (k != 1) {
                    const Pt3 L = At(Loft, u, v, Nodes[k]);
                    for (int c = 0; c < 3; c++)
                        EXPECT_NEAR(L[c], S[c], 1e-12) << k;
                }
            }
        }
    // The chain is undone before the next call, which has to see a single surface, and before the
    // squares are freed one by one below.
    Bottom->Pnext = nullptr;
    Middle->Pnext = nullptr;
    /* One surface is no loft. */
    EXPECT_EQ(TrivTVFromSrfs(Bottom, 2, CAGD_END_COND_OPEN, nullptr), nullptr);
    for (TrivTVStruct *T : {Ruled, Loft, Interp})
        TrivTVFree(T);
    for (CagdSrfStruct *S : {Bottom, Middle, Top})
        CagdSrfFree(S);
}

/* The six faces of T in the order u = 0, 1, v = 0, 1, w = 0, 1. */
std::vector<CagdSrfStruct *> FacesOf(const TrivTVStruct *T)
{
    // The library fills this array with six new surfaces. The vector holds bare pointers, so the
    // test that asks for the faces has to free each of them.
    CagdSrfStruct *F[6];
    EXPECT_TRUE(TrivBndrySrfsFromTVToData(T, false, F));
    return std::vector<CagdSrfStruct *>(F, F + 6);
}

TEST(TrivBuild, BooleanSumsInterpolateTheirFaces)
{
    /* The unit cube's faces give the identity map. */
    std::vector<CagdSrfStruct *> Cube = {Patch({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}),
                                         Patch({1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}),
                                         Patch({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}),
                                         Patch({0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}),
                                         SquareAt(0),
                                         SquareAt(1)};
    // The faces go in as the pairs u = 0, 1, then v = 0, 1, then w = 0, 1, each running over the
    // other two directions in ascending order. In another order the shared edges would not match.
    TrivTVStruct *Id = MvarTrivarBoolSum3(Cube[0], Cube[1], Cube[2], Cube[3], Cube[4], Cube[5]);
    ASSERT_NE(Id, nullptr);
    for (const Pt3 &p : {Pt3{0.5, 0.5, 0.5}, Pt3{0.2, 0.3, 0.7}, Pt3{1, 0.1, 0.9}}) {
        const Pt3 q = At(Id, p[0], p[1], p[2]);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(q[c], p[c], 1e-12);
    }
    /* The faces of a curved trivariate come back on the sum's boundary; */
    /* without the w faces each w section is its edges' Coons patch.      */
    TrivTVStruct *Curved = TrivBzrTVNew(3, 3, 3, CAGD_PT_E3_TYPE);
    // A 3 x 3 x 3 lattice of whole numbers, shifted by at most 0.2 so that no face stays flat.
    // Point 14 starts from (14 % 3, 4 % 3, 14 / 9) = (2, 1, 1).
    for (int p = 0; p < 27; p++)
        for (int c = 1; c <= 3; c++)
            Curved->Points[c][p] = (c == 1 ? p % 3 : c == 2 ? (p / 3) % 3 : p / 9) + 0.2 * std::sin(p * c);
    // Faces taken from one solid agree along their common edges, as a Boolean sum needs to be able
    // to meet all of them at once.
    std::vector<CagdSrfStruct *> F = FacesOf(Curved);
    TrivTVStruct *Six = MvarTrivarBoolSum3(F[0], F[1], F[2], F[3], F[4], F[5]);
    TrivTVStruct *Four = MvarTrivarBoolSum3(F[0], F[1], F[2], F[3], nullptr, nullptr);
    ASSERT_NE(Six, nullptr);
    ASSERT_NE(Four, nullptr);
    for (double s : {0.0, 0.35, 1.0})
        for (double t : {0.1, 0.6, 1.0})
            for (int f = 0; f < 6; f++) {
                Pt3 p;
                // The face number gives the fixed direction, f / 2, and its value, f % 2; s and t
                // fill the other two in order. Face 3 gives (s, 1, t) and face 4 gives (s, t, 0).
                p[f / 2] = f % 2;
                p[f / 2 == 0 ? 1 : 0] = s;
                p[f / 2 == 2 ? 1 : 2] = t;
                const Pt3 Want = At(Curved, p[0], p[1], p[2]), Got = At(Six, p[0], p[1], p[2]);
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(Got[c], Want[c], 1e-12) << "face " << f;
                // Only the u and v faces were given to this sum. Its w ends are blended from edges
                // alone and need not match the curved originals, so faces 4 and 5 are left out.
                if (f < 4) {
                    const Pt3 G4 = At(Four, p[0], p[1], p[2]);
                    for (int c = 0; c < 3; c++)
                        EXPECT_NEAR(G4[c], Want[c], 1e-12) << "four faces, face " << f;
                }
            }
    for (CagdSrfStruct *S : Cube)
        CagdSrfFree(S);
    for (CagdSrfStruct *S : F)
        CagdSrfFree(S);
    for (TrivTVStruct *T : {Id, Curved, Six, Four})
        TrivTVFree(T);
}

TEST(TrivBuild, SideLoopsWithOrWithoutCapsInterpolateTheirFaces)
{
    /* The unit cube's sides, each along the loop (s) and up (t). */
    CagdSrfStruct *Sides[4] = {
        Patch({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}), Patch({1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}),
        Patch({1, 1, 0}, {0, 1, 0}, {1, 1, 1}, {0, 1, 1}), Patch({0, 1, 0}, {0, 0, 0}, {0, 1, 1}, {0, 0, 1})};
    /* A top cap bulging 0.4 up at its middle control point. */
    CagdSrfStruct *Dome = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE), *Floor = SquareAt(0);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            // Evenly spaced x and y make the dome's x and y equal to its parameters. The rim stays
            // at height 1 to meet the sides' top edges. Only the middle point is raised, and at
            // (0.5, 0.5) it counts for a quarter: 1 + 0.4 / 4 = 1.1.
            Dome->Points[1][i + 3 * j] = i / 2.0;
            Dome->Points[2][i + 3 * j] = j / 2.0;
            Dome->Points[3][i + 3 * j] = i == 1 && j == 1 ? 1.4 : 1.0;
        }
    // The same four sides with no cap, with the top alone, and with both. The caps come last, top
    // before bottom, and null stands for one that is left out.
    TrivTVStruct *Open = MvarTrivarBoolSum(Sides[0], Sides[1], Sides[2], Sides[3], nullptr, nullptr),
                 *Domed = MvarTrivarBoolSum(Sides[0], Sides[1], Sides[2], Sides[3], Dome, nullptr),
                 *Closed = MvarTrivarBoolSum(Sides[0], Sides[1], Sides[2], Sides[3], Dome, Floor);
    ASSERT_NE(Open, nullptr);
    ASSERT_NE(Domed, nullptr);
    ASSERT_NE(Closed, nullptr);
    for (double a : {0.0, 0.3, 1.0})
        for (double b : {0.1, 0.75, 1.0}) {
            // With flat sides and no caps the sum is the identity on the unit cube, so the
            // expected point is the parameter point itself.
            const Pt3 p{a, b, 0.6}, q = At(Open, a, b, 0.6);
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(q[c], p[c], 1e-12) << "open";
            CagdRType R[CAGD_MAX_PT_SIZE];
            CagdSrfEvalToData(Dome, a, b, R);
            for (const TrivTVStruct *T : {Domed, Closed}) {
                // One sample on each of four faces. The domed solid got no floor, yet its bottom
                // must still be the flat square spanned by the sides' lower edges. The fourth side
                // was given running from y = 1 down to 0, while Back expects y to grow with a, so
                // this also checks that its direction is turned round.
                const Pt3 Top = At(T, a, b, 1), Bottom = At(T, a, b, 0), Side = At(T, a, 0, b), Back = At(T, 0, a, b);
                for (int c = 0; c < 3; c++) {
                    EXPECT_NEAR(Top[c], R[c + 1], 1e-12);
                    EXPECT_NEAR(Bottom[c], (Pt3{a, b, 0})[c], 1e-12);
                    EXPECT_NEAR(Side[c], (Pt3{a, 0, b})[c], 1e-12);
                    EXPECT_NEAR(Back[c], (Pt3{0, a, b})[c], 1e-12);
                }
            }
        }
    // Only the caps may be missing: a loop with a null side is refused, even when both caps are
    // there.
    EXPECT_EQ(MvarTrivarBoolSum(Sides[0], nullptr, Sides[2], Sides[3], Dome, Floor), nullptr);
    for (CagdSrfStruct *S : {Sides[0], Sides[1], Sides[2], Sides[3], Dome, Floor})
        CagdSrfFree(S);
    for (TrivTVStruct *T : {Open, Domed, Closed})
        TrivTVFree(T);
}

/* A bilinear tube over the closed polygon Loop (first point repeated at */
/* its end, uniform knots): the loop at v = 0, and at v = 1 the loop      */
/* halved towards the z axis and raised by H.                              */
CagdSrfStruct *Tube(const std::vector<Pt3> &Loop, double H)
{
    const int n = static_cast<int>(Loop.size());
    CagdSrfStruct *S = BspSrfNew(n, 2, 2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 2, S->UKnotVector);
    // Scaled to [0, 1], the n - 1 polygon edges take equal shares of u. Five points put a corner
    // at each quarter; nine points put every second corner there.
    BspKnotAffineTrans2(S->UKnotVector, n + 2, 0.0, 1.0);
    BspKnotUniformOpen(2, 2, S->VKnotVector);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++) {
            // Row v = 0 fills the first n points and row v = 1 the next n. Halving applies to x
            // and y only, while z is raised by H.
            S->Points[c + 1][i] = Loop[i][c];
            S->Points[c + 1][i + n] = c == 2 ? Loop[i][c] + H : 0.5 * Loop[i][c];
        }
    return S;
}

TEST(TrivBuild, TubesFillTheirInsideWithTheirQuartersAsSides)
{
    /* A rectangular tube is the box: (a u, b v, H w). */
    CagdSrfStruct *Box = Tube({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}, {0, 0, 0}}, 4);
    // Tube halves the top loop, which would make a frustum. Copying x and y from the bottom row
    // makes the walls upright again, so the closed form of a box holds.
    for (int i = 0; i < 5; i++) /* Keep the top loop the bottom one. */
        for (int c = 1; c <= 2; c++)
            Box->Points[c][i + 5] = Box->Points[c][i];
    TrivTVStruct *Solid = MvarTrivarBoolOne(Box);
    ASSERT_NE(Solid, nullptr);
    // 2 * 3 * 4 = 24, positive without taking the absolute value, so the orientation of the solid
    // is checked as well.
    EXPECT_NEAR(TrivTVVolume(Solid, 0), 24.0, 1e-12);
    for (const Pt3 &p : {Pt3{0.5, 0.5, 0.5}, Pt3{0.2, 0.9, 0.1}}) {
        const Pt3 q = At(Solid, p[0], p[1], p[2]);
        EXPECT_NEAR(q[0], 2 * p[0], 1e-12);
        EXPECT_NEAR(q[1], 3 * p[1], 1e-12);
        EXPECT_NEAR(q[2], 4 * p[2], 1e-12);
    }
    /* An octagonal tube narrowing upwards keeps its quarters on the sides. */
    std::vector<Pt3> Oct;
    // The radius alternates between 1 and 1.3, so each quarter of the tube has a bend in its
    // middle that the solid's side must follow. The ninth point repeats the first up to the
    // rounding of the sine and closes the loop.
    for (int k = 0; k <= 8; k++)
        Oct.push_back({(1 + 0.3 * (k % 2)) * std::cos(M_PI * k / 4), (1 + 0.3 * (k % 2)) * std::sin(M_PI * k / 4), 0});
    CagdSrfStruct *Oc = Tube(Oct, 2);
    TrivTVStruct *Filled = MvarTrivarBoolOne(Oc);
    ASSERT_NE(Filled, nullptr);
    // The expected point, straight from the tube: s runs once round the loop and v goes up. The
    // evaluated point is brought to plain x, y, z according to the surface's point type.
    auto TubeAt = [&](double s, double v) {
        Pt3 P;
        CagdRType R[CAGD_MAX_PT_SIZE];
        CagdCoerceToE3(P.data(), CagdSrfEvalToData(Oc, s, v, R), -1, Oc->PType);
        return P;
    };
    for (double t : {0.0, 0.3, 0.8})
        for (double w : {0.0, 0.45, 1.0}) {
            // The quarters go round the loop, but opposite sides of the solid run in parallel. The
            // first two are therefore followed forwards and the last two backwards: at t = 0.8 the
            // side v = 1 is at s = 0.75 - 0.2 = 0.55, and the side u = 0 is at 1 - 0.2 = 0.8.
            const std::pair<Pt3, Pt3> Sides[] = {{At(Filled, t, 0, w), TubeAt(t / 4, w)},
                                                 {At(Filled, 1, t, w), TubeAt(0.25 + t / 4, w)},
                                                 {At(Filled, t, 1, w), TubeAt(0.75 - t / 4, w)},
                                                 {At(Filled, 0, t, w), TubeAt(1 - t / 4, w)}};
            for (const auto &[Got, Want] : Sides)
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(Got[c], Want[c], 1e-12) << t << ' ' << w;
        }
    /* A surface open in u is no tube. */
    CagdSrfStruct *Flat = SquareAt(0);
    EXPECT_EQ(MvarTrivarBoolOne(Flat), nullptr);
    for (CagdSrfStruct *S : {Box, Oc, Flat})
        CagdSrfFree(S);
    TrivTVFree(Solid);
    TrivTVFree(Filled);
}

TEST(TrivBuild, SweepsAlongStraightAxesAreExactPrisms)
{
    CagdSrfStruct *Sq = SquareAt(0);
    CagdCrvStruct *Axis = Segment({0, 0, 0}, {0, 0, 3});
    ASSERT_NE(Axis, nullptr);
    TrivTVStruct *TV = TrivSweepTV(Sq, Axis, nullptr, 1.0, nullptr, 0);
    ASSERT_NE(TV, nullptr);
    // Unit area times length 3. The sign depends on how the section is turned along the axis,
    // which this test leaves open.
    EXPECT_NEAR(std::fabs(TrivTVVolume(TV, 1)), 3.0, 1e-9);
    /* Every w section is the square carried to height 3 w. */
    for (double w : {0.0, 0.4, 1.0}) {
        const Pt3 a = At(TV, 0, 0, w), b = At(TV, 1, 1, w);
        EXPECT_NEAR(a[2], 3 * w, 1e-12);
        // The distance between opposite corners is compared, not their places, so the section may
        // be turned about the axis but must keep its size: the diagonal of the unit square is the
        // root of 2.
        EXPECT_NEAR(std::hypot(b[0] - a[0], b[1] - a[1]), std::sqrt(2.0), 1e-12);
    }
    CagdSrfStruct *Err = TrivSweepTVError(TV, Sq, Axis, nullptr, 1.0);
    ASSERT_NE(Err, nullptr);
    CagdBBoxStruct BBox;
    CagdSrfBBox(Err, &BBox);
    // The box gives the largest value over the whole error surface, so one comparison covers all
    // parameters. For a straight axis only rounding may be left.
    EXPECT_LT(BBox.Max[0], 1e-20);
    TrivTVStruct *C1 = TrivSweepTVC1(Sq, Axis, nullptr, 1.0, nullptr, 0, 3, 0.01);
    ASSERT_NE(C1, nullptr);
    // The C1 variant has no bend to smooth on a straight axis and must fill the same volume of 3.
    EXPECT_NEAR(std::fabs(TrivTVVolume(C1, 1)), 3.0, 1e-9);
    CagdSrfFree(Err);
    TrivTVFree(TV);
    TrivTVFree(C1);
    CagdCrvFree(Axis);
    CagdSrfFree(Sq);
}

TEST(TrivBuild, AlgebraicCombinationsOfACurveAndASurfaceFollowTheirFormulas)
{
    /* A cubic B-spline space curve over [0, 2] and a curved patch. */
    CagdCrvStruct *Crv = BspCrvNew(5, 4, CAGD_PT_E3_TYPE);
    // Five points of order 4 need nine knots. Four equal ones at each end clamp the curve to the
    // domain [0, 2], and the single inner knot 0.8 splits it into two pieces of unequal length.
    const double KV[] = {0, 0, 0, 0, 0.8, 2, 2, 2, 2};
    std::copy(KV, KV + 9, Crv->KnotVector);
    for (int i = 0; i < 5; i++)
        for (int c = 1; c <= 3; c++)
            Crv->Points[c][i] = std::cos(i * c + 0.5) + 1.5;
    CagdSrfStruct *Srf = Patch({0, 0, 0}, {1, 0.2, 0.1}, {0.1, 1, 0.3}, {1.2, 1.1, 0.9});
    TrivTVStruct *Sum = TrivAlgebraicSumTV(Crv, Srf), *Prod = TrivAlgebraicProdTV(Crv, Srf),
                 *Swung = TrivSwungAlgSumTV(Crv, Srf);
    ASSERT_NE(Sum, nullptr);
    ASSERT_NE(Prod, nullptr);
    ASSERT_NE(Swung, nullptr);
    // The values of u fall on both sides of the inner knot 0.8 and on both ends of the domain,
    // which is [0, 2] and not [0, 1].
    for (double u : {0.0, 0.5, 1.3, 2.0})
        for (double v : {0.1, 0.7})
            for (double w : {0.0, 0.45}) {
                Pt3 C, S;
                // The first parameter of each combination belongs to the curve, the other two to
                // the surface, so both inputs are evaluated separately and combined by hand.
                CagdCrvEvalE3(Crv, u, C.data());
                CagdSrfEvalE3(Srf, v, w, S.data());
                const Pt3 a = At(Sum, u, v, w), p = At(Prod, u, v, w), s = At(Swung, u, v, w);
                for (int c = 0; c < 3; c++) {
                    EXPECT_NEAR(a[c], C[c] + S[c], 1e-12);
                    EXPECT_NEAR(p[c], C[c] * S[c], 1e-12);
                }
                // The curve's x scales the surface's x and y, and its y is added to the surface's
                // z; its own z does not enter. A curve point (2, 0.5, 9) and a surface point (1,
                // 3, 4) give (2, 6, 4.5).
                EXPECT_NEAR(s[0], C[0] * S[0], 1e-12);
                EXPECT_NEAR(s[1], C[0] * S[1], 1e-12);
                EXPECT_NEAR(s[2], C[1] + S[2], 1e-12);
            }
    /* A segment of height 2 plus the unit square: a prism of volume 2. */
    CagdCrvStruct *Seg = Segment({0, 0, 0}, {0.3, 0.1, 2});
    CagdSrfStruct *Sq = SquareAt(0);
    TrivTVStruct *Prism = TrivAlgebraicSumTV(Seg, Sq);
    ASSERT_NE(Prism, nullptr);
    // The sideways lean of the segment does not change the volume: each section is still the unit
    // square, stacked over a height of 2.
    EXPECT_NEAR(std::fabs(TrivTVVolume(Prism, 1)), 2.0, 1e-12);
    for (TrivTVStruct *T : {Sum, Prod, Swung, Prism})
        TrivTVFree(T);
    CagdCrvFree(Crv);
    CagdCrvFree(Seg);
    CagdSrfFree(Srf);
    CagdSrfFree(Sq);
}

/* A rational profile swung along a polynomial trajectory, and a          */
/* polynomial profile along a rational one: rational, on the formula.    */
TEST(TrivBuild, SwungSumsOfARationalAndAPolynomialInputFollowTheFormula)
{
    CagdCrvStruct *Circle = BspCrvCreateUnitCircle(), *Seg = Segment({1, 0.5, 0}, {2, -0.5, 0});
    CagdSrfStruct *Srf = Patch({0, 0, 0}, {1, 0.2, 0.1}, {0.1, 1, 0.3}, {1.2, 1.1, 0.9});
    CagdSrfStruct *Rat = CagdCoerceSrfTo(Srf, CAGD_PT_P3_TYPE, false);
    ASSERT_NE(Rat, nullptr);
    // All four homogeneous coordinates of a control point, weight included, get the same factor:
    // 1, 1.5, 2 and 2.5. The control points keep their places, but unequal weights make the patch
    // truly rational.
    for (int i = 0; i < 4; i++)
        for (int c = 0; c <= 3; c++)
            Rat->Points[c][i] *= 1.0 + 0.5 * i;
    // Each pair has just one rational input, so both ways of bringing a polynomial and a rational
    // input together are tried.
    for (const auto &[Crv, S] : {std::pair{Circle, Srf}, std::pair{Seg, Rat}}) {
        TrivTVStruct *Swung = TrivSwungAlgSumTV(Crv, S);
        ASSERT_NE(Swung, nullptr);
        // One rational input is enough to make the result rational. A polynomial result would mean
        // that the weights had been dropped.
        EXPECT_TRUE(CAGD_IS_RATIONAL_PT(Swung->PType));
        for (double u : {0.0, 0.3, 0.8})
            for (double v : {0.1, 0.7})
                for (double w : {0.0, 0.45, 1.0}) {
                    Pt3 C, P;
                    // The curve and surface points used here are already divided by their weights,
                    // so the formula can be applied to plain coordinates. The last line adds two
                    // of them, which goes wrong if the sum does not first bring both terms to a
                    // common denominator.
                    CagdCrvEvalE3(Crv, u, C.data());
                    CagdSrfEvalE3(S, v, w, P.data());
                    const Pt3 s = At(Swung, u, v, w);
                    EXPECT_NEAR(s[0], C[0] * P[0], 1e-12);
                    EXPECT_NEAR(s[1], C[0] * P[1], 1e-12);
                    EXPECT_NEAR(s[2], C[1] + P[2], 1e-12);
                }
        TrivTVFree(Swung);
    }
    CagdCrvFree(Circle);
    CagdCrvFree(Seg);
    CagdSrfFree(Srf);
    CagdSrfFree(Rat);
}

} // namespace
