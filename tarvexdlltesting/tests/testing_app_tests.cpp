/* The regression-run functions of the shipped plug-in, called by string id
 * from the program's testing procedure (Tarvex -m -t) under the test X
 * server, on a testing directory of the test's own: the files they write
 * under Tests, the data they load from Data, the transforms they give, and
 * the names that would lead out of those folders. */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

class AppTestingFuncsTest : public AppFixture {
protected:
    std::string Testing;

    void SetUp() override
    {
        AppFixture::SetUp();
        Testing = Dir + "/testing";
        for (const char *Sub : {"", "/Tests", "/Data"})
            ASSERT_EQ(mkdir((Testing + Sub).c_str(), 0755), 0);
        std::string Shipped = std::string(TARVEX_BIN_DIR) + "/TarvexData/Testing/Data/Spout.vtd";
        ASSERT_TRUE(Exists(Shipped));
        std::ofstream(Testing + "/Data/Spout.vtd") << ReadFile(Shipped);
        /* Two points whose bounding box is centred at (1, 1, 1). */
        std::ofstream(Testing + "/Data/Pts.vtd") << "[OBJECT Pts\n    [POINTLIST\n        [POLY [V 0 0 0] [V 2 2 2]]\n"
                                                    "    ]\n]\n";
    }

    /* Runs the testing procedure over Steps (after Script, when given, ran */
    /* as a script); the log, with exit code 0 expected.                    */
    std::string RunSteps(const std::vector<std::string> &Steps, const std::string &Script = "")
    {
        WriteTestingConfig(Testing, Steps);
        std::vector<std::string> Args = {WriteConfig("TarvexTestingPath \"" + Testing + "\"\n"), "-m"};
        if (!Script.empty()) {
            std::ofstream(Dir + "/script.vrn") << Script;
            Args.insert(Args.end(), {"-Q", Dir + "/script.vrn"});
        }
        Args.push_back("-t");
        RunResult R = Run(Args);
        EXPECT_EQ(R.ExitCode, 0) << R.Err;
        EXPECT_TRUE(Has(R.Err, "Configuration: Loaded \"TarvexTesting.cfg\"")) << R.Err;
        return R.Err;
    }

    std::string Test(const std::string &Name) const { return Testing + "/Tests/" + Name; }
};

/* The matrix of the "ObjectMatrix" attribute the saved object carries,   */
/* applied to the point P (row vector, as the kernel's matrices).         */
std::array<double, 3> Mapped(const std::string &Saved, std::array<double, 3> P)
{
    std::smatch M;
    std::string Num = "\\s+([-+0-9.eE]+)";
    std::string Pattern = "\\[MATRIX";
    for (int i = 0; i < 16; i++)
        Pattern += Num;
    EXPECT_TRUE(std::regex_search(Saved, M, std::regex(Pattern))) << Saved;
    if (M.size() < 17)
        return {NAN, NAN, NAN};
    double m[4][4];
    for (int i = 0; i < 16; i++)
        m[i / 4][i % 4] = std::stod(M[i + 1]);
    std::array<double, 3> R;
    for (int c = 0; c < 3; c++)
        R[c] = P[0] * m[0][c] + P[1] * m[1][c] + P[2] * m[2][c] + m[3][c];
    return R;
}

TEST_F(AppTestingFuncsTest, SaveWritesTheGeometryFolderOrANamedObjectUnderTests)
{
    std::string Log = RunSteps({"FVRN_MDLR_TESTING_SAVE;", "FVRN_MDLR_TESTING_LOAD_GEOMETRY;G'Pts.vtd';G'Box';",
                                "FVRN_MDLR_TESTING_SAVE;G'Box';B0;"},
                               "b = box(vector(0, 0, 0), 1, 1, 1);\nviewobj(b);\n");
    std::string Folder = ReadFile(Test("TarvexTestingPrim.vtd.vtd"));
    EXPECT_TRUE(Has(Folder, "[POLYGONS")) << Log;
    EXPECT_FALSE(Exists(Test("TarvexTestingPrim.vtd"))) << Log;
    std::string Box = ReadFile(Test("Box.vtd"));
    EXPECT_TRUE(Has(Box, "[POINTLIST")) << Log;
    EXPECT_FALSE(Has(Box, "[POLYGONS")) << Box;
    EXPECT_FALSE(Has(Log, "Error writing")) << Log;
}

TEST_F(AppTestingFuncsTest, LoadWithTheDefaultsNamesSpoutForTheStepsAfterIt)
{
    std::string Log = RunSteps({"FVRN_MDLR_TESTING_LOAD_GEOMETRY;", "FVRN_MDLR_TESTING_SAVE;G'SpoutTest_000001';B0;",
                                "FVRN_MDLR_TESTING_LOAD_GEOMETRY;G'Missing.vtd';G'Other_000002';",
                                "FVRN_MDLR_TESTING_SAVE;G'Spout';B0;"});
    std::string Saved = ReadFile(Test("SpoutTest_000001.vtd"));
    EXPECT_TRUE(Has(Saved, "SpoutTest_000001")) << Log;
    EXPECT_TRUE(Has(Saved, "[SURFACE BSPLINE P3")) << Saved;
    EXPECT_TRUE(Has(Log, "Error Loading file: \"" + Testing + "/Data/Missing.vtd\"\n")) << Log;
    /* Renamed, no object is named Spout any more. */
    EXPECT_TRUE(Has(Log, "Error writing to \"" + Test("Spout.vtd") + "\"")) << Log;
    EXPECT_FALSE(Exists(Test("Spout.vtd")));
}

TEST_F(AppTestingFuncsTest, TransformsComposeAfterTheObjectsOwnAboutItsBoundingBox)
{
    struct Case {
        std::vector<std::string> Transforms;
        std::array<double, 3> From, To;
    } Cases[] = {
        /* Scaling keeps (Cx, Cy) and scales z about 0. */
        {{"s1;R2;R2;R2;"}, {1, 1, 1}, {1, 1, 2}},
        {{"s1;R2;R2;R2;"}, {0, 0, 0}, {-1, -1, 0}},
        {{"s0;R1;R-2;R0.5;"}, {0, 0, 0}, {1, -2, 0.5}},
        /* 90 degrees about Z through the centre, after a translation:    */
        /* the centre is the translated box's.                            */
        {{"s2;R0;R0;R90;"}, {0, 0, 0}, {2, 0, 0}},
        {{"s0;R1;R0;R0;", "s2;R0;R0;R90;"}, {0, 0, 0}, {3, 0, 0}},
    };
    for (const Case &c : Cases) {
        std::vector<std::string> Steps = {"FVRN_MDLR_TESTING_LOAD_GEOMETRY;G'Pts.vtd';G'Pts_000001';"};
        for (const std::string &t : c.Transforms)
            Steps.push_back("FVRN_MDLR_TESTING_TRANSFORM;O'Pts_000001';" + t);
        Steps.push_back("FVRN_MDLR_TESTING_SAVE;G'Pts_000001';B0;");
        std::string Log = RunSteps(Steps);
        std::array<double, 3> At = Mapped(ReadFile(Test("Pts_000001.vtd")), c.From);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(At[i], c.To[i], 1e-9) << c.Transforms.back() << " coordinate " << i << "\n" << Log;
    }
}

/* A list's members each take the transform; the list itself takes none. */
TEST_F(AppTestingFuncsTest, AListsTransformGoesToEachMember)
{
    std::ofstream(Testing + "/Data/Grp.vtd")
        << "[OBJECT Grp\n    [OBJECT A [POINT 0 0 0]]\n    [OBJECT B [POINT 2 2 2]]\n]\n";
    std::string Log = RunSteps({"FVRN_MDLR_TESTING_LOAD_GEOMETRY;G'Grp.vtd';G'Grp_000001';",
                                "FVRN_MDLR_TESTING_TRANSFORM;O'Grp_000001';s0;R1;R0;R0;",
                                "FVRN_MDLR_TESTING_SAVE;G'Grp_000001';B0;"});
    std::string Saved = ReadFile(Test("Grp_000001.vtd"));
    size_t Second = Saved.find("[MATRIX", Saved.find("[MATRIX") + 1);
    ASSERT_NE(Second, std::string::npos) << Log << Saved;
    EXPECT_EQ(Saved.find("[MATRIX", Second + 1), std::string::npos) << Saved;
    for (const std::string &From : {Saved, Saved.substr(Second)}) {
        std::array<double, 3> At = Mapped(From, {0, 0, 0});
        EXPECT_NEAR(At[0], 1, 1e-12);
        EXPECT_NEAR(At[1], 0, 1e-12);
    }
}

TEST_F(AppTestingFuncsTest, NamesLeadingOutOfTheirFolderAreRefused)
{
    std::string Log =
        RunSteps({"FVRN_MDLR_TESTING_SAVE;G'../x';B1;", "FVRN_MDLR_TESTING_SAVE;G'..\\\\\\\\..\\\\\\\\y';B1;",
                  "FVRN_MDLR_TESTING_LOAD_GEOMETRY;G'../Tests/../../Data/Pts.vtd';G'Z_000001';",
                  "FVRN_MDLR_TESTING_SAVE;G'sub/../inside';B1;"});
    EXPECT_TRUE(Has(Log, "Error writing to \"" + Test("../x.vtd") + "\"")) << Log;
    EXPECT_TRUE(Has(Log, "Error writing to \"" + Test("../../y.vtd") + "\"")) << Log;
    EXPECT_TRUE(Has(Log, "Error Loading file: \"" + Testing + "/Data/../Tests/../../Data/Pts.vtd\"\n")) << Log;
    EXPECT_FALSE(Exists(Testing + "/x.vtd"));
    EXPECT_FALSE(Exists(Dir + "/y.vtd"));
    /* A name that stays inside is written where it leads. */
    EXPECT_TRUE(Exists(Test("inside.vtd"))) << Log;
}

/* An object made by a function (its parameter string) is remade by it:  */
/* here the save function itself, remade with the object's parameters.   */
TEST_F(AppTestingFuncsTest, EditRunsTheFunctionThatMadeTheObjectAgain)
{
    std::ofstream(Testing + "/Data/Made.vtd")
        << "[OBJECT [params \"FVRN_MDLR_TESTING_SAVE;G\\\"remade\\\";B1;\"] Made\n    [POINT 0 0 0]\n]\n";
    std::string Log = RunSteps({"FVRN_MDLR_TESTING_LOAD_GEOMETRY;G'Made.vtd';G'Made_000001';",
                                "FVRN_MDLR_TESTING_EDIT_GEOMETRY;O'Made_000001';I0;B1;"});
    EXPECT_TRUE(Exists(Test("remade.vtd"))) << Log;
    /* Without an object it does nothing. */
    Log = RunSteps(
        {"FVRN_MDLR_TESTING_EDIT_GEOMETRY;O'NONE';I0;B1;", "FVRN_MDLR_TESTING_TRANSFORM;O'NONE';s1;R2;R2;R2;"});
    EXPECT_FALSE(Has(Log, "[Edit]:")) << Log;
    EXPECT_FALSE(Has(Log, "[Transform]:")) << Log;
}

} // namespace
