/* Grid parameters from the grid-and-shadow record and the line layout.     */
#include <gtest/gtest.h>

#include <limits>

#include "GrGrid.h"

using namespace gr;

namespace {

VrnDspGridShadowPropsStruct Defaults()
{
    VrnDspGridShadowPropsStruct R;
    VrnDspGridShadowPropsInit(&R);
    return R;
}

/* Camera at +z looking down (-z), or at -z looking up. */
Matrix4f ViewFrom(float z)
{
    float Eye[3] = {0, 0, z}, Dir[3] = {0, 0, -z}, Up[3] = {0, 1, 0};
    return LookAtMatrix(Eye, Dir, Up);
}

} /* namespace */

TEST(RenderGrid, DefaultRecordGivesTheTenByTenXYPlaneWith51LinesEachWay)
{
    VrnDspGridShadowPropsStruct R = Defaults();
    OglGridParams G = ComputeGridParams(&R, nullptr, nullptr, ViewFrom(10));
    const OglGridPlane &XY = G.Planes[OGL_GRID_XY];
    EXPECT_TRUE(XY.Enabled);
    EXPECT_FALSE(G.Planes[OGL_GRID_YZ].Enabled);
    EXPECT_FALSE(G.Planes[OGL_GRID_XZ].Enabled);
    EXPECT_FLOAT_EQ(XY.Width, 10);
    EXPECT_FLOAT_EQ(XY.Height, 10);
    for (float c : XY.Origin)
        EXPECT_FLOAT_EQ(c, 0);
    EXPECT_TRUE(XY.Side);
    EXPECT_FLOAT_EQ(G.PlaneColor[OGL_GRID_XY][3], 0.5f); /* 1 - transparency. */
    EXPECT_FLOAT_EQ(G.LineColor[0], 128 / 255.0f);
    std::vector<float> Minor, Major;
    ASSERT_TRUE(GridLines(XY, G.LineStep, G.MajorPeriod, Minor, Major));
    /* 51 lines each way, 4 floats per segment; every fifth (11 of 51) major. */
    EXPECT_EQ(Minor.size() + Major.size(), 2u * 51 * 4);
    EXPECT_EQ(Major.size(), 2u * 11 * 4);
    /* The rectangle written back: (w, h, z) and (-w, -h, z). */
    EXPECT_EQ(R.PlaneRect[0][0], 10);
    EXPECT_EQ(R.PlaneRect[0][1], 10);
    EXPECT_EQ(R.PlaneRect[0][3], -10);
    EXPECT_EQ(R.PlaneRect[0][5], 0);
}

TEST(RenderGrid, LineCountFollowsTheHalfWidthOverTheStep)
{
    struct {
        float Width, Step;
        size_t Lines;
    } Cases[] = {
        {1.0f, 0.2f, 5}, /* int((0.5 + 0.001) / 0.2) = 2 -> 5 lines. */
        {1.0f, 0.5f, 3},
        {1.0f, 0.3f, 3},
        {4.0f, 0.5f, 9},
    };
    for (auto &c : Cases) {
        OglGridPlane P;
        P.Width = c.Width;
        P.Height = 0; /* Only the lines across the width vary. */
        std::vector<float> Minor, Major;
        ASSERT_TRUE(GridLines(P, c.Step, 0, Minor, Major));
        EXPECT_TRUE(Major.empty());
        EXPECT_EQ(Minor.size() / 4, c.Lines + 1) << c.Width << " " << c.Step; /* + one line along. */
        /* The first line across the width sits at u = m x step, from -b to b. */
        EXPECT_FLOAT_EQ(Minor[0], (c.Lines / 2) * c.Step);
    }
}

TEST(RenderGrid, UnusableStepsDrawNoLines)
{
    OglGridPlane P;
    P.Width = P.Height = 10;
    std::vector<float> Minor, Major;
    for (float Step : {0.0f, -1.0f, 1e-6f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(GridLines(P, Step, 5, Minor, Major)) << Step;
        EXPECT_TRUE(Minor.empty() && Major.empty());
    }
}

TEST(RenderGrid, SceneBoxMarginsAndViewSidePlaceThePlanes)
{
    VrnDspGridShadowPropsStruct R = Defaults();
    R.Relative = 1;
    R.FixedSize = 0;
    R.PlaneOn[2] = R.PlaneOn[1] = 1;
    R.PlaneOffset[2] = 0.5; /* Margin along z. */
    const double Min[3] = {-1, -2, -3}, Max[3] = {1, 2, 3};
    OglGridParams Above = ComputeGridParams(&R, Min, Max, ViewFrom(10));
    EXPECT_FLOAT_EQ(Above.Planes[OGL_GRID_XY].Origin[2], -3.5f); /* Below the box. */
    EXPECT_TRUE(Above.Planes[OGL_GRID_XY].Side);
    EXPECT_FLOAT_EQ(Above.Planes[OGL_GRID_XY].Width, 2);
    EXPECT_FLOAT_EQ(Above.Planes[OGL_GRID_XY].Height, 4);
    EXPECT_FLOAT_EQ(Above.Planes[OGL_GRID_YZ].Width, 4); /* Along y. */
    EXPECT_FLOAT_EQ(Above.Planes[OGL_GRID_YZ].Height, 7); /* Along z with margins. */
    EXPECT_FLOAT_EQ(Above.Planes[OGL_GRID_XZ].Origin[2], 0); /* Centred on z. */
    /* From below, the XY plane moves to the top and faces down. */
    OglGridParams Below = ComputeGridParams(&R, Min, Max, ViewFrom(-10));
    EXPECT_FLOAT_EQ(Below.Planes[OGL_GRID_XY].Origin[2], 3.5f);
    EXPECT_FALSE(Below.Planes[OGL_GRID_XY].Side);
    EXPECT_EQ(R.PlaneRect[0][2], 3.5);
    /* Without a scene box the unit box stands in. */
    OglGridParams NoBox = ComputeGridParams(&R, nullptr, nullptr, ViewFrom(10));
    EXPECT_FLOAT_EQ(NoBox.Planes[OGL_GRID_XY].Width, 2);
    EXPECT_FLOAT_EQ(NoBox.Planes[OGL_GRID_XY].Origin[2], -1.5f);
    /* No record: no planes. */
    OglGridParams None = ComputeGridParams(nullptr, nullptr, nullptr, ViewFrom(10));
    for (const OglGridPlane &P : None.Planes)
        EXPECT_FALSE(P.Enabled);
}
