/*
 * Runs modelling scripts and inspects the resulting variables from C++: meshes by polygon count,
 * refusals by their logged message, and a matrix by decomposing and rebuilding it. Scripts spell
 * names in lower case, while Var is given them in upper case.
 */
#include <cmath>

#include "builtins_fixture.h"
#include "vorn/mat_lib.h"
#include "vorn/prim_lib.h"

namespace {

class PrimitivesTest : public BuiltinsTest {};

TEST_F(PrimitivesTest, ResolutionRuleDecidesTheSphereMesh)
{
    // The expected values follow one rule: drop the fraction, go down to an even number, and use
    // at least 4. So 9.9 gives 8, while 3, 5 and -7 give 4.
    const struct {
        const char *Resolution;
        int Used;
    } Cases[] = {
        {"3", 4}, {"4", 4}, {"5", 4}, {"9", 8}, {"9.9", 8}, {"-7", 4}, {"12", 12},
    };
    for (const auto &c : Cases) {
        Out(std::string("resolution = ") + c.Resolution + "; s = sphere(point(0, 0, 0), 1);");
        EXPECT_EQ(PrimGetResolution(), c.Used) << c.Resolution;
        ASSERT_TRUE(Var("S") != nullptr && IP_IS_POLY_OBJ(Var("S"))) << c.Resolution;
        // At resolution 9 the mesh uses 8, which gives 8 * 4 = 32 polygons.
        EXPECT_EQ(IPPolyListLen(Var("S")->U.Pl), c.Used * (c.Used / 2)) << c.Resolution;
    }
}

TEST_F(PrimitivesTest, BoxAndInvalidParameters)
{
    Out("b = box(vector(0, 0, 0), 1, 2, 3);");
    ASSERT_NE(Var("B"), nullptr);
    EXPECT_EQ(Out("printf(\"%g\", list(sizeof(b)));"), "6");
    EXPECT_NE(Out("x = box(vector(0, 0, 0), 0, 2, 3);").find("Invalid parameters to BOX primitive\n"),
              std::string::npos);
    // The odd resolutions are rounded here too: 9 gives 8 side polygons, plus two ends for the
    // cylinder's 3 or one for the cone's 1.
    const struct {
        const char *Script;
        int Polygons;
    } Cases[] = {
        {"resolution = 9; x = cylin(vector(0, 0, 0), vector(0, 0, 1), 1, 3);", 8 + 2},
        {"resolution = 9; x = cone(vector(0, 0, 0), vector(0, 0, 1), 1, 1);", 8 + 1},
        {"resolution = 5; x = torus(vector(0, 0, 0), vector(0, 0, 1), 2, 1);", 4 * 4},
    };
    for (const auto &c : Cases) {
        Out(c.Script);
        ASSERT_TRUE(Var("X") != nullptr && IP_IS_POLY_OBJ(Var("X"))) << c.Script;
        EXPECT_EQ(IPPolyListLen(Var("X")->U.Pl), c.Polygons) << c.Script;
    }
    const struct {
        const char *Script, *Message;
    } Bad[] = {
        {"y = sphere(point(0, 0, 0), -1);", "Invalid parameters to SPHERE primitive\n"},
        {"y = cylin(vector(0, 0, 0), vector(0, 0, 0), 1, 3);", "Invalid parameters to CYLIN primitive\n"},
        {"y = cone(vector(0, 0, 0), vector(0, 0, 1), 0, 1);", "Invalid parameters to CONE primitive\n"},
        {"y = torus(vector(0, 0, 0), vector(0, 0, 1), 1, 2);", "Invalid parameters to TORUS primitive\n"},
    };
    for (const auto &b : Bad)
        EXPECT_NE(Out(b.Script).find(b.Message), std::string::npos) << b.Script;
}

TEST_F(PrimitivesTest, MatrixDecompositionRoundTrip)
{
    /* Built in C++ from its factors, decomposed and rebuilt by the script. */
    const double f[7] = {0.3, -0.7, 1.1, 2.5, 4, -5, 6};
    // t and m take turns as the result, so no product overwrites one of its own factors.
    VrnMatType m, s, t;
    MatGenMatRotX1(f[0], m);
    MatGenMatRotY1(f[1], s);
    MatMultTwo4by4(t, m, s);
    MatGenMatRotZ1(f[2], s);
    MatMultTwo4by4(m, t, s);
    MatGenMatUnifScale(f[3], s);
    MatMultTwo4by4(t, m, s);
    // The translation goes in last, so rotation and scale leave it alone and it comes back
    // unchanged as elements 4 to 6.
    MatGenMatTrans(f[4], f[5], f[6], s);
    MatMultTwo4by4(m, t, s);
    IPObjectStruct *M = IPGenMATObject(m);
    IPSetObjectName(M, "M");
    VornDBInsertObject(M);

    Out("d = matdecomp2(m); r = matrecomp(d);");
    IPObjectStruct *D = Var("D"), *R = Var("R");
    ASSERT_TRUE(D != nullptr && IP_IS_OLST_OBJ(D));
    ASSERT_EQ(IPListObjectLength(D), 7);
    for (int i = 0; i < 7; i++)
        EXPECT_NEAR(IPListObjectGet(D, i)->U.R, f[i], 1e-9) << i;
    ASSERT_TRUE(R != nullptr && IP_IS_MAT_OBJ(R));
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR((*R->U.Mat)[i][j], m[i][j], 1e-9) << i << j;

    // Length and element type are tested apart: three numbers fail on the count, seven entries
    // with a string fail on the type.
    EXPECT_NE(Out("x = matrecomp(list(1, 2, 3));").find("MatRecomp: expected a list of 7 real factors"),
              std::string::npos);
    EXPECT_NE(Out("x = matrecomp(list(1, 2, 3, 4, 5, 6, \"a\"));").find("MatRecomp: expected a list of 7"),
              std::string::npos);
}

} // namespace
