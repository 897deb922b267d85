/* The integral and approximation built-ins' argument handling: which axes
 * and forms SVOLUME and SMOMENTS pass on, the length limit of the piece
 * approximations, straight bi-arcs, and the pole split's refusals of
 * polynomial curves and surfaces. */
#include <cmath>
#include <string>

#include "bi_ff_fixture.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"

namespace {

class IntegralBuiltinsTest : public FreeFormEditTest {
protected:
    void SetUp() override
    {
        FreeFormEditTest::SetUp();
        /* The rectangle [0, 2] x [0, 1] at z = 3, its normal up. */
        Out("rect = sbezier(list(list(ctlpt(E3, 0, 0, 3), ctlpt(E3, 2, 0, 3)),"
            " list(ctlpt(E3, 0, 1, 3), ctlpt(E3, 2, 1, 3))));");
    }

    /* The value of the scalar surface Name at its domain's far corner. */
    static double FarCorner(const char *Name)
    {
        const CagdSrfStruct *F = Srf(Name);
        if (F == nullptr)
            return NAN;
        CagdRType u0, u1, v0, v1, R[CAGD_MAX_PT_SIZE];
        CagdSrfDomain(F, &u0, &u1, &v0, &v1);
        CagdSrfEvalToData(F, u1, v1, R);
        return CAGD_IS_RATIONAL_PT(F->PType) ? R[1] / R[0] : R[1];
    }

    /* The length of the control polygon of a list member's curve. */
    static double PolygonLength(const IPObjectStruct *O)
    {
        const auto P = Points(O->U.Crvs);
        double L = 0;
        for (size_t i = 1; i < P.size(); i++)
            L += std::hypot(P[i][0] - P[i - 1][0], P[i][1] - P[i - 1][1], P[i][2] - P[i - 1][2]);
        return L;
    }
};

} // namespace

TEST_F(IntegralBuiltinsTest, VolumesAndMomentsFollowTheirAxesAsNumbersAndAsSurfaces)
{
    /* Over the rectangle R at height h = 3: V = 6, int x dV = h int x = 6,  */
    /* int y dV = 3, int z dV = int h^2 / 2 = 9, int x x dV = h 8/3 = 8,     */
    /* int x y dV = 3, int y y dV = 2, int z z dV = int h^3 / 3 = 18; the    */
    /* cone volume (1/3) int P . n = (1/3) h 2 = 2.                          */
    const struct {
        const char *Call; /* The arguments before the number flag. */
        double Want;
    } Rows[] = {
        {"svolume(rect, 1", 6},        {"svolume(rect, 2", 2},        {"smoments(rect, 1, 1, 0", 6},
        {"smoments(rect, 1, 2, 0", 3}, {"smoments(rect, 1, 3, 0", 9}, {"smoments(rect, 2, 1, 1", 8},
        {"smoments(rect, 2, 1, 2", 3}, {"smoments(rect, 2, 2, 2", 2}, {"smoments(rect, 2, 3, 3", 18},
        {"smoments(rect, 2, 2, 1", 3},
    };
    int i = 0;
    for (const auto &R : Rows) {
        /* Names of their own, so that no row reads what an earlier one set. */
        const std::string N = "N" + std::to_string(i), F = "F" + std::to_string(i++);
        Out(N + " = " + R.Call + ", 1);\n" + F + " = " + R.Call + ", 0);");
        const IPObjectStruct *Num = Var(N.c_str());
        ASSERT_TRUE(Num != nullptr && IP_IS_NUM_OBJ(Num)) << R.Call;
        EXPECT_NEAR(Num->U.R, R.Want, 1e-12) << R.Call;
        /* The surface form is the integral from the domain's first corner. */
        EXPECT_NEAR(FarCorner(F.c_str()), R.Want, 1e-12) << R.Call;
    }
}

TEST_F(IntegralBuiltinsTest, PiecesKeepToALengthLimitOnlyWhenItIsPositive)
{
    /* Tolerance 1 is met by one piece of the quarter circle, whose polygon */
    /* is longer than its arc, pi/2; a limit of 0.3 needs at least six.     */
    int k = 0;
    for (const char *Cmd : {"quadcrvs", "cubiccrvs"})
        for (const char *Limit : {"0", "-1", "0.3"}) {
            const std::string Name = "PC" + std::to_string(k++), Call = std::string(Cmd) + "(CI, 1, " + Limit + ")";
            const std::string Log = Out(Name + " = " + Call + ";");
            const IPObjectStruct *R = Var(Name.c_str());
            ASSERT_TRUE(R != nullptr && IP_IS_OLST_OBJ(R)) << Call << "\n" << Log;
            const int n = IPListObjectLength(R);
            if (std::string(Limit) != "0.3") {
                EXPECT_EQ(n, 1) << Call;
                EXPECT_GT(PolygonLength(IPListObjectGet(R, 0)), M_PI / 2) << Call;
                continue;
            }
            EXPECT_GE(n, 6) << Call;
            for (int i = 0; i < n; i++)
                EXPECT_LE(PolygonLength(IPListObjectGet(R, i)), 0.3 + 1e-12) << Call << " piece " << i;
        }
}

TEST_F(IntegralBuiltinsTest, BiArcsOfAStraightCurveAreLinesWithoutACentre)
{
    Out("r = cbiarcs(cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 1), ctlpt(E2, 2, 2))), 1e-6, 0);");
    const IPObjectStruct *R = Var("R");
    ASSERT_TRUE(R != nullptr && IP_IS_OLST_OBJ(R));
    ASSERT_GE(IPListObjectLength(R), 1);
    double Reach = 0;
    for (int i = 0; i < IPListObjectLength(R); i++) {
        const IPObjectStruct *L = IPListObjectGet(R, i);
        ASSERT_TRUE(IP_IS_CRV_OBJ(L)) << i;
        EXPECT_EQ(L->U.Crvs->Order, 2) << i;
        EXPECT_EQ(AttrIDGetObjAttrib(L->AttrList, 218), nullptr) << i;
        for (const auto &P : Points(L->U.Crvs)) {
            EXPECT_NEAR(P[0], P[1], 1e-12) << i;
            Reach = std::fmax(Reach, P[0]);
        }
    }
    EXPECT_NEAR(Reach, 2, 1e-12);
}

TEST_F(IntegralBuiltinsTest, PoleSplitsRefusePolynomialCurvesAndSurfacesWithoutAValue)
{
    const struct {
        const char *Args, *Message;
    } Cases[] = {
        {"Q, 0.01, 1e-10, 10, 0", "FFSpltPoles: A polynomial curve has no poles to split at!"},
        {"Q, 0.01, 1e-10, 10, 1", "FFSpltPoles: A polynomial curve has no poles to split at!"},
        {"Q, 0.01, 1e-10, 10, 2", "FFSpltPoles: Invalid option to apply!"},
        {"S, 0.01, 1e-10, 10, 0", "FFSpltPoles: A polynomial surface has no poles to split at!"},
        {"S, 0.01, 1e-10, 10, 1", "FFSpltPoles: A polynomial surface has no poles to split at!"},
        {"S, 0.01, 1e-10, 10, 3", "FFSpltPoles: Invalid option to apply!"},
    };
    int i = 0;
    for (const auto &c : Cases) {
        const std::string Name = "SP" + std::to_string(i++);
        EXPECT_NE(Out(Name + " = ffspltpoles(" + c.Args + ");").find(c.Message), std::string::npos) << c.Args;
        EXPECT_EQ(Var(Name.c_str()), nullptr) << c.Args;
    }
    /* Cut at its poles, a polynomial surface is the one piece it was. */
    Out("W = ffspltpoles(S, 0.01, 1e-10, 10, 2);");
    const IPObjectStruct *W = Var("W");
    ASSERT_NE(W, nullptr);
    ASSERT_EQ(IPListObjectLength(W), 1);
    EXPECT_TRUE(CagdSrfsSame(IPListObjectGet(W, 0)->U.Srfs, Var("S")->U.Srfs, 0.0));
}
