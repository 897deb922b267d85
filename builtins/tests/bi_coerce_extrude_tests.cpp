/* COERCE to multivariates, trivariates and models, EXTRUDE of trimmed   */
/* surfaces, ZTEXTRUDE and HOMOMAT, checked against the geometry they    */
/* stand for.                                                            */
#include <array>
#include <cmath>

#include "../../vorn/mdl/tests/mdl_fixtures.h"
#include "../../vorn/mdl/tests/tensor_ref.h"
#include "builtins_fixture.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mdl_lib.h"

namespace {

using TDir = tensor_ref::Dir;

// Supplies a source curve and the adapter that lets tensor_ref::Eval evaluate a multivariate
// straight from its control points, independently of the library's own evaluators.
class CoerceExtrudeTest : public BuiltinsTest {
protected:
    /* A rational quadratic B-spline curve through scattered points. */
    static CagdCrvStruct *ScatteredCrv()
    {
        // Five control points of order 3 need 5 + 3 = 8 knots. Points[0] holds the weights and
        // Points[1] to Points[3] hold x, y and z.
        CagdCrvStruct *Crv = BspCrvNew(5, 3, CAGD_PT_P3_TYPE);
        for (int i = 0; i < 5; i++) {
            // The weights stay between 0.7 and 1.3, so the denominator cannot vanish. Coordinates
            // are stored multiplied by their weight; x of point 0 is cos(1) once divided by it.
            double w = 1 + 0.3 * std::sin(1.9 * i);
            Crv->Points[0][i] = w;
            for (int c = 1; c <= 3; c++)
                Crv->Points[c][i] = w * std::cos(0.7 * i * c + c);
        }
        BspKnotUniformOpen(5, 3, Crv->KnotVector);
        return Crv;
    }
    static std::vector<TDir> MVDirs(const MvarMVStruct *MV)
    {
        // One entry for each parameter direction: length, order, knots and the step between
        // neighbouring control points. Null knots stand for a direction without a knot vector, as
        // in a Bezier form.
        std::vector<TDir> D;
        for (int d = 0; d < MV->Dim; d++)
            D.push_back({MV->Lengths[d], MV->Orders[d], MV->GType == MVAR_BSPLINE_TYPE ? MV->KnotVectors[d] : nullptr,
                         MV->SubSpaces[d]});
        return D;
    }
};

TEST_F(CoerceExtrudeTest, MultivariatesEvaluateLikeTheirSources)
{
    Define("C", IPGenCRVObject(ScatteredCrv()));
    const double P[4][3] = {{0, 0, 0}, {2, 0, 1}, {0, 3, 0}, {2, 3, -1}};
    Define("S", IPGenSRFObject(mdl_fixtures::Bilinear(P)));
    // Each source goes to a multivariate and back again. The trivariate t is s swept along (1, 0,
    // 2), which gives a known position for any third parameter.
    Out("mc = coerce(c, multivar_type); ms = coerce(s, multivar_type);"
        "t = extrude(s, vector(1, 0, 2), 0); mt = coerce(t, multivar_type);"
        "cb = coerce(mc, curve_type); sb = coerce(ms, surface_type); tb = coerce(mt, trivar_type);");
    const IPObjectStruct *MC = Var("MC"), *MS = Var("MS"), *MT = Var("MT");
    ASSERT_TRUE(MC != nullptr && IP_IS_MVAR_OBJ(MC));
    ASSERT_TRUE(MS != nullptr && IP_IS_MVAR_OBJ(MS));
    ASSERT_TRUE(MT != nullptr && IP_IS_MVAR_OBJ(MT));
    EXPECT_EQ(MC->U.MultiVars->Dim, 1);
    EXPECT_EQ(MS->U.MultiVars->Dim, 2);
    EXPECT_EQ(MT->U.MultiVars->Dim, 3);
    // These point into the objects held by the variables C and S, so the script must not reassign
    // either before the last comparison below.
    const CagdCrvStruct *Crv = Var("C")->U.Crvs;
    const CagdSrfStruct *Srf = Var("S")->U.Srfs;
    for (int i = 0; i <= 10; i++) {
        // The curve is evaluated at r mapped into its own domain, while the surface and the
        // multivariates receive r unchanged.
        double r = i / 10.0, p[3], t0, t1;
        CagdCrvDomain(Crv, &t0, &t1);
        ASSERT_TRUE(CagdCrvEvalE3(Crv, t0 + (t1 - t0) * r, p));
        auto m = tensor_ref::Eval(MVDirs(MC->U.MultiVars), MC->U.MultiVars->Points, MC->U.MultiVars->PType, {r});
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(m[c], p[c], 1e-12);
        for (double v : {0.0, 0.6}) {
            ASSERT_TRUE(CagdSrfEvalE3(Srf, r, v, p));
            auto s = tensor_ref::Eval(MVDirs(MS->U.MultiVars), MS->U.MultiVars->Points, MS->U.MultiVars->PType, {r, v});
            for (double w : {0.0, 0.5, 1.0}) {
                auto t = tensor_ref::Eval(MVDirs(MT->U.MultiVars), MT->U.MultiVars->Points, MT->U.MultiVars->PType,
                                          {r, v, w});
                // The sweep is linear in w: at w = 0.5 the point has moved by (0.5, 0, 1) from the
                // surface point p.
                const double Move[3] = {1, 0, 2};
                for (int c = 0; c < 3; c++) {
                    EXPECT_NEAR(s[c], p[c], 1e-12);
                    EXPECT_NEAR(t[c], p[c] + w * Move[c], 1e-12);
                }
            }
        }
    }
    /* And back: the same records again. */
    ASSERT_TRUE(Var("CB") != nullptr && IP_IS_CRV_OBJ(Var("CB")));
    ASSERT_TRUE(Var("SB") != nullptr && IP_IS_SRF_OBJ(Var("SB")));
    ASSERT_TRUE(Var("TB") != nullptr && IP_IS_TRIVAR_OBJ(Var("TB")));
    // Compared without tolerance, weights in row 0 included, because the round trip must hand back
    // the same numbers and not just the same shape.
    for (int i = 0; i < Crv->Length; i++)
        for (int c = 0; c <= 3; c++)
            EXPECT_EQ(Var("CB")->U.Crvs->Points[c][i], Crv->Points[c][i]);
}

TEST_F(CoerceExtrudeTest, SurfacesBecomeTrivariatesAndModels)
{
    // The x = 1 side runs from (1, 0, 0) to (1, 1, 0.5) in both patches. The corners must stay
    // identical, or the joint model below would have no common edge to find.
    const double A[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0.5}};
    const double B[4][3] = {{1, 0, 0}, {2, 0, 0}, {1, 1, 0.5}, {2, 1, 0}};
    Define("A", IPGenSRFObject(mdl_fixtures::Bilinear(A)));
    Define("B", IPGenSRFObject(mdl_fixtures::Bilinear(B)));
    Out("ta = coerce(a, trivar_type); ma = coerce(a, model_type); mab = coerce(list(a, b), model_type);"
        "mm = coerce(ma, model_type);");
    const IPObjectStruct *TA = Var("TA");
    ASSERT_TRUE(TA != nullptr && IP_IS_TRIVAR_OBJ(TA));
    const TrivTVStruct *TV = TA->U.Trivars;
    // Control points run fastest in u, then v, then w, hence the steps 1, ULength and UVPlane.
    // Null knots make this a Bezier evaluation.
    std::vector<TDir> D = {{TV->ULength, TV->UOrder, nullptr, 1},
                           {TV->VLength, TV->VOrder, nullptr, TV->ULength},
                           {TV->WLength, TV->WOrder, nullptr, TV->UVPlane}};
    // A surface turned into a trivariate is constant in w, so the same surface point is expected
    // at the start, the inside and the end of the third direction.
    for (double w : {0.0, 0.3, 1.0}) {
        double p[3];
        ASSERT_TRUE(CagdSrfEvalE3(Var("A")->U.Srfs, 0.25, 0.5, p));
        auto t = tensor_ref::Eval(D, TV->Points, TV->PType, {0.25, 0.5, w});
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(t[c], p[c], 1e-12);
    }
    const IPObjectStruct *MA = Var("MA"), *MAB = Var("MAB");
    ASSERT_TRUE(MA != nullptr && IP_IS_MODEL_OBJ(MA));
    const MdlModelStruct *Mdl = MA->U.Mdls;
    ASSERT_TRUE(Mdl->TrimSrfList != nullptr && Mdl->TrimSrfList->Pnext == nullptr);
    ASSERT_TRUE(Mdl->TrimSrfList->LoopList != nullptr && Mdl->TrimSrfList->LoopList->Pnext == nullptr);
    // An untrimmed patch must receive a single loop with one segment reference for each of its
    // four sides.
    int Refs = 0;
    for (const MdlTrimSegRefStruct *r = Mdl->TrimSrfList->LoopList->SegRefList; r != nullptr; r = r->Pnext)
        Refs++;
    EXPECT_EQ(Refs, 4);
    // With one patch, its four sides border nothing else, so the model is an open sheet.
    EXPECT_FALSE(MdlModelIsClosed(Mdl));
    /* Two patches along x = 1 share that edge. */
    ASSERT_TRUE(MAB != nullptr && IP_IS_MODEL_OBJ(MAB));
    // Two patches have 4 + 4 sides, and the common one is stored once, leaving 7 segments. Only
    // that segment has a second surface.
    int Segs = 0, Shared = 0;
    for (const MdlTrimSegStruct *s = MAB->U.Mdls->TrimSegList; s != nullptr; s = s->Pnext, Segs++)
        Shared += s->SrfSecond != nullptr ? 1 : 0;
    EXPECT_EQ(Segs, 7);
    EXPECT_EQ(Shared, 1);
    ASSERT_TRUE(Var("MM") != nullptr && IP_IS_MODEL_OBJ(Var("MM")));
}

TEST_F(CoerceExtrudeTest, SenselessCoercionsAreRefusedWithAMessage)
{
    const double A[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    Define("A", IPGenSRFObject(mdl_fixtures::Bilinear(A)));
    // The refusals cover a target with no meaning for the source, a two-parameter multivariate
    // asked to become a curve, a list with a number among the surfaces, and a constant that is not
    // an object type.
    const char *Cases[] = {
        "r = coerce(point(1, 2, 3), model_type);",  "r = coerce(coerce(a, multivar_type), curve_type);",
        "r = coerce(\"text\", multivar_type);",     "r = coerce(list(a, 1), model_type);",
        "r = coerce(point(0, 0, 1), trivar_type);", "r = coerce(a, kv_periodic);"};
    for (const char *c : Cases) {
        std::string Printed = Out(c);
        EXPECT_EQ(Var("R"), nullptr) << c;
        EXPECT_NE(Printed.find("COERCE: cannot convert"), std::string::npos) << c << " printed " << Printed;
    }
}

TEST_F(CoerceExtrudeTest, ExtrudedTrimmedDiskIsAClosedSolid)
{
    Define("D", IPGenTRIMSRFObject(mdl_fixtures::TrimmedDisk(2)));
    // The last argument selects the result: 0 gives a boundary model, 1 a volumetric model. A list
    // is extruded element by element and stays a list.
    Out("bm = extrude(d, vector(0, 0, 2), 0); vm = extrude(d, vector(0, 0, 2), 1);"
        "l = extrude(list(d, d), vector(0, 0, 1), 0);");
    const IPObjectStruct *BM = Var("BM"), *VM = Var("VM");
    ASSERT_TRUE(BM != nullptr && IP_IS_MODEL_OBJ(BM));
    ASSERT_TRUE(VM != nullptr && IP_IS_VMODEL_OBJ(VM));
    EXPECT_TRUE(MdlModelIsClosed(BM->U.Mdls));
    /* Caps at z = 0 and 2 inside the unit disk, walls on the unit cylinder. */
    int s = 0;
    // Relies on the order of the surface list: the two caps come first, at z = 2 * s, and the
    // walls follow.
    for (const MdlTrimSrfStruct *TS = BM->U.Mdls->TrimSrfList; TS != nullptr; TS = TS->Pnext, s++)
        for (double u : {0.0, 0.5, 1.0})
            for (double v : {0.0, 0.5, 1.0}) {
                double p[3], u0, u1, v0, v1;
                // Samples span the whole domain of the underlying surface and ignore the trimming.
                // A cap sample may therefore lie outside the disk, which is why only its height is
                // checked.
                CagdSrfDomain(TS->Srf, &u0, &u1, &v0, &v1);
                ASSERT_TRUE(CagdSrfEvalE3(TS->Srf, u0 + (u1 - u0) * u, v0 + (v1 - v0) * v, p));
                if (s < 2)
                    EXPECT_NEAR(p[2], 2.0 * s, 1e-12);
                else {
                    EXPECT_NEAR(std::hypot(p[0], p[1]), 1, 1e-12);
                    // On a wall v runs along the extrusion, so z grows from 0 to 2 with it.
                    EXPECT_NEAR(p[2], 2 * v, 1e-12);
                }
            }
    EXPECT_EQ(s, 4);
    ASSERT_NE(VM->U.VMdls->Volumes, nullptr);
    EXPECT_NE(VM->U.VMdls->Volumes->TV, nullptr);
    ASSERT_TRUE(Var("L") != nullptr && IPListObjectLength(Var("L")) == 2);
    // A zero vector sweeps out no volume, so a message and no value are expected.
    std::string Printed = Out("z = extrude(d, vector(0, 0, 0), 0);");
    EXPECT_EQ(Var("Z"), nullptr);
    EXPECT_NE(Printed.find("EXTRUDE: the trimmed surface does not extrude"), std::string::npos);
}

TEST_F(CoerceExtrudeTest, ZTwistedLineFollowsTheHelicoid)
{
    CagdCrvStruct *Crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    // The line is (1 + u, 0, u): its distance from the z axis and its height both grow with u, so
    // a mix-up between the two would show.
    const double A[3] = {1, 0, 0}, B[3] = {2, 0, 1};
    for (int c = 0; c < 3; c++) {
        // Row 0 is reserved for weights even in this non-rational point type, so x, y and z go to
        // rows 1 to 3.
        Crv->Points[c + 1][0] = A[c];
        Crv->Points[c + 1][1] = B[c];
    }
    Define("C", IPGenCRVObject(Crv));
    const double Q[4][3] = {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 1, 0}};
    Define("S", IPGenSRFObject(mdl_fixtures::Bilinear(Q)));
    Out("h = ztextrude(c, 1, 4); t = ztextrude(s, 0, 1);");
    const IPObjectStruct *H = Var("H");
    ASSERT_TRUE(H != nullptr && IP_IS_SRF_OBJ(H));
    ASSERT_TRUE(Var("T") != nullptr && IP_IS_TRIVAR_OBJ(Var("T")));
    /* Exact at every eighth of the turn: (r cos a, r sin a, z + 4 a / 2pi). */
    for (int k = 0; k <= 8; k++)
        for (double u : {0.0, 0.5, 1.0}) {
            // For k = 2 and u = 0.5 the angle is a quarter turn and r = 1.5, so the expected point
            // is (0, 1.5, 1.5). At k = 8 the line is back at its first direction, 4 higher.
            double p[3], a = 2 * M_PI * k / 8, r = 1 + u;
            ASSERT_TRUE(CagdSrfEvalE3(H->U.Srfs, u, k / 8.0, p));
            EXPECT_NEAR(p[0], r * std::cos(a), 1e-12);
            EXPECT_NEAR(p[1], r * std::sin(a), 1e-12);
            EXPECT_NEAR(p[2], u + 4.0 * k / 8, 1e-12);
        }
    // A surface plus a number has no value, so N must stay unset even though the sweep inside the
    // expression succeeds.
    Out("n = ztextrude(c, 1, 4) + 1;");
    EXPECT_EQ(Var("N"), nullptr);
}

TEST_F(CoerceExtrudeTest, HomomatTakesFourRowsOfFourNumbers)
{
    // The 99 in the first row and the whole fifth row are surplus and must be ignored, not
    // refused.
    Out("m = homomat(list(list(1, 2, 3, 4, 99), list(5, 6, 7, 8), list(9, 10, 11, 12), list(13, 14, 15, 16), "
        "list(0)));"
        "r = matrecomp(matdecomp2(homomat(list(list(0, 2, 0, 0), list(-2, 0, 0, 0), list(0, 0, 2, 0), "
        "list(1, 2, 3, 1)))));");
    const IPObjectStruct *M = Var("M");
    ASSERT_TRUE(M != nullptr && IP_IS_MAT_OBJ(M));
    // Entries count up row by row, so a transposed matrix would fail: row 2, column 3 must hold 4
    // * 2 + 3 + 1 = 12.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_EQ((*M->U.Mat)[i][j], 4 * i + j + 1);
    /* A rotation by 90 degrees, a scale of 2 and a translation rebuilt. */
    const IPObjectStruct *R = Var("R");
    ASSERT_TRUE(R != nullptr && IP_IS_MAT_OBJ(R));
    // The translation sits in the last row, so points multiply as row vectors: (1, 0, 0) goes to
    // (0, 2, 0) and then to (1, 4, 3).
    const double Expect[4][4] = {{0, 2, 0, 0}, {-2, 0, 0, 0}, {0, 0, 2, 0}, {1, 2, 3, 1}};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR((*R->U.Mat)[i][j], Expect[i][j], 1e-12);
    // Too little input is an error where too much was not. The cases are a missing row, a row that
    // is no list, a short row and an entry that is not a number.
    const struct {
        const char *Expr, *Msg;
    } Bad[] = {
        {"list(list(1, 0, 0, 0), list(0, 1, 0, 0), list(0, 0, 1, 0))", "Matrix: Four rows expected, found less"},
        {"list(list(1, 0, 0, 0), 2, list(0, 0, 1, 0), list(0, 0, 0, 1))", "None list object found in list"},
        {"list(list(1, 0, 0, 0), list(0, 1, 0), list(0, 0, 1, 0), list(0, 0, 0, 1))",
         "Matrix: Four columns expected, found less."},
        {"list(list(1, 0, 0, 0), list(0, 1, \"x\", 0), list(0, 0, 1, 0), list(0, 0, 0, 1))", "Numeric value expected."},
    };
    for (const auto &b : Bad) {
        std::string Printed = Out(std::string("x = homomat(") + b.Expr + ");");
        EXPECT_EQ(Var("X"), nullptr) << b.Expr;
        // Searches for the message instead of comparing the full text, because the interpreter may
        // print more around it, such as a notice about the lost assignment.
        EXPECT_NE(Printed.find(b.Msg), std::string::npos) << b.Expr << " printed " << Printed;
    }
}

} // namespace
