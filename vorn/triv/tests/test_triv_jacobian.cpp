/* Where a trivariate map folds and which parameters its points have: the
 * Jacobian determinant against its closed form (constant for affine maps,
 * rational ones included), the zero set of a map folded along a known
 * plane, the inverse query of points of known parameters, and the
 * parameters that the display polygons of a trivariate carry. */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"
#include "vorn/user_lib.h"

#include "triv_test_fields.h"

namespace {

using Map = std::function<void(double u, double v, double w, double P[3])>;

/* The Bezier trivariate of the given orders whose control point (i, j, k) */
/* is F at (i / (Ou - 1), ...): exact for maps of those degrees that are   */
/* linear in each control value (the affine maps), weighted by W when W is */
/* not empty (the point's homogeneous coordinates W P).                    */
TrivTVStruct *FromMap(int Ou, int Ov, int Ow, const Map &F, const std::function<double(int)> &W = {})
{
    // An empty W tests false and gives a polynomial trivariate with no weight row to fill.
    TrivTVStruct *TV = TrivBzrTVNew(Ou, Ov, Ow, W ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    for (int k = 0; k < Ow; k++)
        for (int j = 0; j < Ov; j++)
            for (int i = 0; i < Ou; i++) {
                // The u index runs fastest. With orders 2, 3, 2 the point (1, 2, 1) lands at 1 + 2
                // * (2 + 3) = 11, the last of twelve.
                const int n = i + Ou * (j + Ov * k);
                double P[3];
                // Each order must be at least 2, or the division by order minus one has a zero
                // divisor.
                F(i / double(Ou - 1), j / double(Ov - 1), k / double(Ow - 1), P);
                // W receives the linear index n, not the three separate indices.
                const double w = W ? W(n) : 1.0;
                if (W)
                    TV->Points[0][n] = w;
                for (int c = 0; c < 3; c++)
                    TV->Points[c + 1][n] = w * P[c];
            }
    return TV;
}

// The determinant is 2.22 - 0.032 - 0.129 = 2.059. It must stay nonzero, because a later test
// relies on this map having no fold.
const double A[3][3] = {{1.5, 0.2, -0.3}, {0.1, 2.0, 0.4}, {-0.2, 0.3, 0.8}};

// Row r of A times (u, v, w), plus r. The shift by (0, 1, 2) moves the image but drops out of
// every derivative, so the Jacobian is the determinant of A everywhere.
void Affine(double u, double v, double w, double P[3])
{
    for (int r = 0; r < 3; r++)
        P[r] = A[r][0] * u + A[r][1] * v + A[r][2] * w + r;
}

// Cofactor expansion along the first row; the finite-difference determinant below uses the same
// layout and therefore the same sign.
double DetA()
{
    return A[0][0] * (A[1][1] * A[2][2] - A[1][2] * A[2][1]) - A[0][1] * (A[1][0] * A[2][2] - A[1][2] * A[2][0]) +
           A[0][2] * (A[1][0] * A[2][1] - A[1][1] * A[2][0]);
}

// Reads a one-coordinate trivariate in either form: a rational result carries its weight in R[0]
// and has to be divided by it.
double ScalarAt(const TrivTVStruct *TV, double u, double v, double w)
{
    double R[CAGD_MAX_PT_SIZE];
    TrivTVEvalToData(TV, u, v, w, R);
    return CAGD_IS_RATIONAL_PT(TV->PType) ? R[1] / R[0] : R[1];
}

/* x = u, y = v, z = u + (w - 1/2)^2: folded over the plane w = 1/2, where */
/* the Jacobian 2 (w - 1/2) changes sign.                                  */
TrivTVStruct *Folded()
{
    // B receives the three Bezier coefficients of (w - 1/2)^2, which are 1/4, -1/4 and 1/4. At w =
    // 1/2 they blend to 1/16 - 1/8 + 1/16 = 0.
    double B[3];
    Square(0.5, B);
    TrivTVStruct *TV = TrivBzrTVNew(2, 2, 3, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                const int n = i + 2 * (j + 2 * k);
                TV->Points[1][n] = i;
                TV->Points[2][n] = j;
                // With order 2 in u, the control values 0 and 1 reproduce u itself, so adding i
                // gives the u term of z.
                TV->Points[3][n] = i + B[k];
            }
    return TV;
}

TEST(TrivJacobian, MatchesTheDeterminantOfTheMapsDerivatives)
{
    // The table holds trivariates allocated here, and the loop below frees each one after its
    // check.
    struct Case {
        const char *Name;
        TrivTVStruct *TV;
        std::function<double(double, double, double)> J;
    } Cases[] = {
        {"affine", FromMap(2, 2, 2, Affine), [](double, double, double) { return DetA(); }},
        /* Equal weights leave the map affine: the rational Jacobian too.   */
        {"affine, weight 2", FromMap(2, 2, 2, Affine, [](int) { return 2.0; }),
         [](double, double, double) { return DetA(); }},
        {"affine of order 3", FromMap(3, 2, 3, Affine), [](double, double, double) { return DetA(); }},
        {"folded", Folded(), [](double, double, double w) { return 2 * (w - 0.5); }},
    };
    for (Case &c : Cases) {
        TrivTVStruct *J = MvarCalculateTVJacobian(c.TV);
        ASSERT_NE(J, nullptr) << c.Name;
        // A Jacobian is a scalar, but the type may be rational or not, so only the number of
        // coordinates is checked.
        EXPECT_EQ(CAGD_NUM_OF_PT_COORD(J->PType), 1) << c.Name;
        for (int s = 0; s < 125; s++) {
            // Splits s into base-5 digits to walk a 5 x 5 x 5 grid that includes the boundary. For
            // s = 38 the digits are 3, 2, 1, giving (0.75, 0.5, 0.25).
            const double u = (s % 5) / 4.0, v = (s / 5 % 5) / 4.0, w = (s / 25) / 4.0;
            EXPECT_NEAR(ScalarAt(J, u, v, w), c.J(u, v, w), 1e-12) << c.Name << " at " << u << " " << v << " " << w;
        }
        TrivTVFree(J);
        TrivTVFree(c.TV);
    }
    /* A rational map with varying weights against finite differences of   */
    /* its own points: det of the central differences.                     */
    TrivTVStruct *Rat = FromMap(2, 3, 2, Affine, [](int n) { return 1.0 + 0.25 * (n % 3); });
    TrivTVStruct *J = MvarCalculateTVJacobian(Rat);
    ASSERT_NE(J, nullptr);
    // The truncation error of a central difference is of order h^2 = 1e-10 and the rounding error
    // of order 1e-11, both well below the 1e-7 allowed. The samples lie far enough inside the
    // domain for a step either way.
    const double h = 1e-5;
    for (double u : {0.2, 0.7})
        for (double w : {0.3, 0.9}) {
            const double v = 0.45, t[3] = {u, v, w};
            double D[3][3];
            for (int d = 0; d < 3; d++) {
                double a[3] = {u, v, w}, b[3] = {u, v, w}, Pa[3], Pb[3];
                // Only parameter d moves, so the pair of evaluations fills column d of D: rows are
                // coordinates, columns are u, v, w. Exchanging two columns would flip the sign of
                // the determinant.
                a[d] = t[d] + h, b[d] = t[d] - h;
                TrivTVEvalE3(Rat, a[0], a[1], a[2], Pa);
                TrivTVEvalE3(Rat, b[0], b[1], b[2], Pb);
                for (int c = 0; c < 3; c++)
                    D[c][d] = (Pa[c] - Pb[c]) / (2 * h);
            }
            const double Det = D[0][0] * (D[1][1] * D[2][2] - D[1][2] * D[2][1]) -
                               D[0][1] * (D[1][0] * D[2][2] - D[1][2] * D[2][0]) +
                               D[0][2] * (D[1][0] * D[2][1] - D[1][1] * D[2][0]);
            EXPECT_NEAR(ScalarAt(J, u, v, w), Det, 1e-7);
        }
    TrivTVFree(J);
    TrivTVFree(Rat);
}

TEST(TrivJacobian, TheZeroSetOfAFoldedMapLiesOnItsFold)
{
    TrivTVStruct *TV = Folded();
    const CagdRType Refine[3] = {2, 2, 2};
    // The same zero set is requested twice, first with vertices placed in parameter space and then
    // with them mapped through the trivariate.
    for (bool Euclidean : {false, true}) {
        IPObjectStruct *Zero = UserTVZeroJacobian(TV, Euclidean, 1, Refine);
        ASSERT_NE(Zero, nullptr);
        int Vertices = 0;
        double MinU = 1, MaxU = 0;
        // A vertex list may end in null or close on its first vertex. The step turns the closing
        // link into null, so both forms end after one pass.
        for (const IPPolygonStruct *Pl = Zero->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            for (const IPVertexStruct *V = Pl->PVertex; V != nullptr;
                 V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext) {
                const VrnRType *UV = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
                ASSERT_NE(UV, nullptr);
                // The third parameter does not fit in the UV pair and is read from its own
                // attribute.
                const double w = AttrIDGetRealAttrib(V->Attr, TRIV_ATTR_ID_W_PARAM);
                /* The Jacobian is linear in w: the crossing is exact.       */
                EXPECT_NEAR(w, 0.5, 1e-12);
                // On the fold the squared term vanishes and the image is (u, v, u): parameters
                // (0.25, 0.75) map to (0.25, 0.75, 0.25). In parameter space the third coordinate
                // is w itself.
                if (Euclidean) {
                    EXPECT_NEAR(V->Coord[0], UV[0], 1e-12);
                    EXPECT_NEAR(V->Coord[1], UV[1], 1e-12);
                    EXPECT_NEAR(V->Coord[2], UV[0], 1e-12);
                } else {
                    EXPECT_NEAR(V->Coord[2], 0.5, 1e-12);
                }
                // The limits start reversed, at 1 and 0, so vertices have to reach both ends of
                // the domain for the checks after the loop to pass.
                MinU = std::fmin(MinU, UV[0]), MaxU = std::fmax(MaxU, UV[0]);
                Vertices++;
            }
        // Without a minimum count, an empty result would skip every check inside the loop.
        EXPECT_GT(Vertices, 16);
        /* The fold spans the whole domain in u. */
        EXPECT_NEAR(MinU, 0.0, 1e-12);
        EXPECT_NEAR(MaxU, 1.0, 1e-12);
        IPFreeObject(Zero);
    }
    TrivTVFree(TV);
}

TEST(TrivJacobian, AnUnfoldedMapOrBadArgumentsGiveNoZeroSet)
{
    std::vector<int> Codes;
    // The handlers are plain function pointers, so the lambdas cannot capture. A static pointer is
    // reachable without capture and leads them to the local vector.
    static std::vector<int> *Sink;
    Sink = &Codes;
    const VornLibFatalErrorFuncType Old = UserSetFatalErrorFunc([](int Code) { Sink->push_back(Code); });
    // Flat has two coordinates for three parameters, so its matrix of derivatives is not square
    // and has no determinant.
    TrivTVStruct *TV = FromMap(2, 2, 2, Affine), *Flat = TrivBzrTVNew(2, 2, 2, CAGD_PT_E2_TYPE);
    const CagdRType Refine[3] = {1, 1, 1}, Negative[3] = {1, -1, 1};
    // The Jacobian is 2.059 throughout, so there is nothing to extract. That is a valid outcome:
    // null comes back without an error, unlike the bad arguments that follow.
    EXPECT_EQ(UserTVZeroJacobian(TV, true, 1, Refine), nullptr);
    EXPECT_TRUE(Codes.empty());
    EXPECT_EQ(UserTVZeroJacobian(TV, true, 0, Refine), nullptr);
    EXPECT_EQ(UserTVZeroJacobian(TV, true, 1, Negative), nullptr);
    EXPECT_EQ(Codes.size(), 2u);
    UserSetFatalErrorFunc(Old);
    // This library has its own handler, separate from the one just restored. Its code goes to the
    // same vector, which is why it is expected at index 2.
    const VornLibFatalErrorFuncType OldMvar = MvarSetFatalErrorFunc([](int Code) { Sink->push_back(Code); });
    EXPECT_EQ(MvarCalculateTVJacobian(Flat), nullptr);
    // Asserted rather than expected, since the next line indexes the third element.
    ASSERT_EQ(Codes.size(), 3u);
    EXPECT_EQ(Codes[2], LIB_ERR_WRONG_PT_TYPE);
    MvarSetFatalErrorFunc(OldMvar);
    TrivTVFree(TV);
    TrivTVFree(Flat);
}

/* A curved rational B-spline trivariate: a twisted, bulging box. */
TrivTVStruct *Curved()
{
    TrivTVStruct *TV = TrivBspTVNew(4, 3, 3, 3, 3, 2, CAGD_PT_P3_TYPE);
    const int Len[3] = {4, 3, 3}, Ord[3] = {3, 3, 2};
    CagdRType *KV[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    for (int d = 0; d < 3; d++)
        BspKnotUniformOpen(Len[d], Ord[d], KV[d]);
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 4; i++) {
                const int n = i + 4 * (j + 3 * k);
                // Weights alternate between 1 and 1.2 with the parity of i + j + k. For (1, 2, 2)
                // the weight is 1.2, x is 1.4 and z is 2.3. The inverse query test expects one
                // parameter per point, so larger offsets that made the box fold would break it.
                const double w = 1.0 + 0.2 * ((i + j + k) % 2), x = i + 0.1 * j * k, y = j + 0.2 * std::sin(i),
                             z = k + 0.15 * i * j;
                TV->Points[0][n] = w;
                TV->Points[1][n] = w * x;
                TV->Points[2][n] = w * y;
                TV->Points[3][n] = w * z;
            }
    return TV;
}

TEST(TrivInverseQuery, VerticesGetTheParametersTheyWereEvaluatedAt)
{
    TrivTVStruct *TV = Curved();
    CagdRType Lo[3], Hi[3];
    ASSERT_TRUE(TrivTVDomain(TV, &Lo[0], &Hi[0], &Lo[1], &Hi[1], &Lo[2], &Hi[2]));
    std::vector<std::pair<const IPVertexStruct *, std::array<double, 3>>> Known;
    IPPolygonStruct *Pls = nullptr;
    for (int s = 0; s < 20; s++) {
        /* Interior and boundary parameters, three to a triangle. */
        IPVertexStruct *V = nullptr;
        for (int q = 0; q < 3; q++) {
            const int m = 3 * s + q;
            // The remainders spread 60 samples over 11 values of u, 7 of v and 5 of w, both ends
            // included. For m = 4 the fractions are 0.6, 5/6 and 1, a point on the last w face.
            const std::array<double, 3> t = {Lo[0] + (Hi[0] - Lo[0]) * ((m * 7) % 11) / 10.0,
                                             Lo[1] + (Hi[1] - Lo[1]) * ((m * 3) % 7) / 6.0,
                                             Lo[2] + (Hi[2] - Lo[2]) * (m % 5) / 4.0};
            V = IPAllocVertex2(V);
            TrivTVEvalE3(TV, t[0], t[1], t[2], V->Coord);
            // Keeps the vertex address with its parameters, so the vertices must stay alive,
            // inside Obj, until the comparison is done.
            Known.emplace_back(V, t);
        }
        Pls = IPAllocPolygon(0, V, Pls);
    }
    IPObjectStruct *Obj = IPGenPOLYObject(Pls);
    EXPECT_TRUE(TrivInverseQueryPolys(Obj, TV));
    // The query has to write its attributes onto these same vertices; results placed on copies
    // would not be found here.
    for (const auto &[V, t] : Known) {
        const VrnRType *UV = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
        ASSERT_NE(UV, nullptr);
        EXPECT_NEAR(UV[0], t[0], 1e-9);
        EXPECT_NEAR(UV[1], t[1], 1e-9);
        EXPECT_NEAR(AttrIDGetRealAttrib(V->Attr, TRIV_ATTR_ID_W_PARAM), t[2], 1e-9);
    }
    /* A point off the image is not reached. */
    Obj->U.Pl->PVertex->Coord[0] += 50;
    // One vertex out of reach makes the whole call return false, although the others still lie on
    // the image. Control points have x of at most 3.4 and positive weights, so a shift of 50 is
    // far outside.
    EXPECT_FALSE(TrivInverseQueryPolys(Obj, TV));
    IPFreeObject(Obj);
    TrivTVFree(TV);
}

TEST(TrivInverseQuery, DisplayPolygonsCarryTheTrivariatesParameters)
{
    IPObjectStruct *Obj = IPGenTRIVARObject(Curved());
    // Chains a second trivariate of another kind, Bezier beside rational B-spline, so the polygons
    // must cover the whole list and not just its head.
    Obj->U.Trivars->Pnext = FromMap(2, 2, 2, Affine);
    const IPObjectStruct *Polys = IGDrawTrivarGenSrfPolygons(Obj);
    ASSERT_NE(Polys, nullptr);
    int Vertices = 0;
    for (const IPPolygonStruct *Pl = Polys->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext == Pl->PVertex ? nullptr : V->Pnext) {
            const VrnRType *UV = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
            ASSERT_NE(UV, nullptr);
            const double t[3] = {UV[0], UV[1], AttrIDGetRealAttrib(V->Attr, TRIV_ATTR_ID_W_PARAM)};
            /* The vertex is the point there of one of the two trivariates, */
            /* on its boundary: one parameter at an end of its domain.       */
            bool Found = false;
            // A vertex does not say which trivariate it came from, so its parameters are tried on
            // each.
            for (const TrivTVStruct *TV = Obj->U.Trivars; TV != nullptr; TV = TV->Pnext) {
                double P[3], L[6];
                TrivTVEvalE3(TV, t[0], t[1], t[2], P);
                TrivTVDomain(TV, &L[0], &L[1], &L[2], &L[3], &L[4], &L[5]);
                bool OnEnd = false;
                // L holds minimum and maximum in pairs, so e / 2 selects the parameter: 0 and 1
                // belong to u, 2 and 3 to v, 4 and 5 to w.
                for (int e = 0; e < 6; e++)
                    OnEnd = OnEnd || std::fabs(t[e / 2] - L[e]) < 1e-12;
                // Both conditions must hold for the same trivariate; lying on an end of one domain
                // while matching a point of the other does not count.
                Found =
                    Found || (OnEnd && std::hypot(P[0] - V->Coord[0], P[1] - V->Coord[1], P[2] - V->Coord[2]) < 1e-9);
            }
            EXPECT_TRUE(Found) << t[0] << " " << t[1] << " " << t[2];
            Vertices++;
        }
    // Guards against an empty or very coarse display, for which the loop would prove little.
    EXPECT_GT(Vertices, 100);
    IPFreeObject(Obj);
}

} // namespace
