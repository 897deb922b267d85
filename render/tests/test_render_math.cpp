/* Matrix conventions, the camera, the frame-rate counter and the jitter table. */
#include <gtest/gtest.h>

#include <cmath>

#include "GrFpsCounter.h"
#include "GrMatrix.h"
#include "GrOglWindow.h"
#include "GrRenderer.h"

using namespace gr;

namespace {

// Checks the numeric parts of the renderer without drawing: matrices, camera vectors, the
// frame-rate window, jitter samples and the choice of a movie frame. The matrix tests mostly send
// points through this helper and compare them with values worked out by hand; the result keeps its
// w, so perspective results must still be divided by p[3]. The frame-rate test reads time from a
// variable it sets itself, so real time plays no part.
void Apply(float Out[4], const Matrix4f &M, float x, float y, float z, float w = 1.0f)
{
    float v[4] = {x, y, z, w};
    TransformVector(Out, M, v);
}

} /* namespace */

TEST(RenderMatrix, KernelMatrixIsTransposedAndBack)
{
    VrnMatType K = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    Matrix4f M;
    MatrixFromVornMat(M, K);
    // Element (i, j) must be K[j][i]: M(0, 3) is 13, the first entry of the kernel's last row.
    // Values are only moved, so exact equality holds.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(M(i, j), K[j][i]);
    /* A kernel translation (last row) moves a column point. */
    VrnMatType T = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {2, -3, 5, 1}};
    MatrixFromVornMat(M, T);
    float p[4];
    Apply(p, M, 1, 1, 1);
    EXPECT_FLOAT_EQ(p[0], 3);
    EXPECT_FLOAT_EQ(p[1], -2);
    EXPECT_FLOAT_EQ(p[2], 6);
    VrnMatType Back;
    MatrixToVornMat(Back, M);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(Back[i][j], T[i][j]);
}

TEST(RenderMatrix, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ)
{
    float Eye[3] = {3, 4, 5}, Dir[3] = {-3, -4, -5}, Up[3] = {0, 0, 1};
    Matrix4f V = LookAtMatrix(Eye, Dir, Up);
    float p[4];
    Apply(p, V, 3, 4, 5);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(p[i], 0, 1e-5);
    Apply(p, V, 0, 0, 0);
    EXPECT_NEAR(p[0], 0, 1e-5);
    EXPECT_NEAR(p[1], 0, 1e-5);
    // Dir reaches from the eye exactly to the origin, so the origin lies its length, sqrt(50),
    // ahead of the eye on the negative z axis.
    EXPECT_NEAR(p[2], -std::sqrt(50.0f), 1e-5);
    /* Rotation part is orthonormal: lengths are kept. */
    Apply(p, V, 3 + 1, 4, 5);
    EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1.0, 1e-5);
}

TEST(RenderMatrix, ProjectionsMapNearAndFarToTheClipRange)
{
    float Near = 0.5f, Far = 20.0f, p[4];
    Matrix4f P = PerspectiveMatrix(2.0f, static_cast<float>(M_PI / 2), Near, Far);
    Apply(p, P, 0, 0, -Near);
    EXPECT_NEAR(p[2] / p[3], -1.0, 1e-5);
    Apply(p, P, 0, 0, -Far);
    EXPECT_NEAR(p[2] / p[3], 1.0, 1e-5);
    /* fov 90 degrees: at depth d the half-height is d; x is divided by the aspect. */
    Apply(p, P, 4, 2, -2);
    // Here w is 2 and the half-height is 2, so with aspect 2 the half-width is 4 and the point (4,
    // 2) lands on the corner (1, 1).
    EXPECT_NEAR(p[0] / p[3], 1.0, 1e-5);
    EXPECT_NEAR(p[1] / p[3], 1.0, 1e-5);
    Matrix4f O = OrthographicMatrix(1.0f, static_cast<float>(M_PI / 4), 10.0f, Near, Far);
    // The orthographic half-height is the one a perspective view has at distance 10: tan(22.5
    // degrees) * 10, about 4.14.
    float h = std::tan(static_cast<float>(M_PI / 8)) * 10.0f;
    Apply(p, O, 0, h, -Near);
    EXPECT_NEAR(p[1], 1.0, 1e-5);
    EXPECT_NEAR(p[2], -1.0, 1e-5);
    Apply(p, O, 0, 0, -Far);
    EXPECT_NEAR(p[2], 1.0, 1e-5);
}

TEST(RenderMatrix, InverseTimesMatrixIsIdentityAndSingularIsRefused)
{
    float Eye[3] = {1, -2, 7}, Dir[3] = {0.3f, 1, -1}, Up[3] = {0, 0, 1};
    Matrix4f A = MultiplyMatrices(PerspectiveMatrix(1.3f, 0.7f, 1, 50), LookAtMatrix(Eye, Dir, Up)), Inv;
    ASSERT_TRUE(InvertMatrix(Inv, A));
    Matrix4f I = MultiplyMatrices(Inv, A);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(I(i, j), i == j ? 1.0 : 0.0, 1e-4);
    // A single nonzero entry leaves three zero rows, so the determinant is 0 and the inversion
    // must report failure.
    Matrix4f S{};
    S(0, 0) = 1;
    EXPECT_FALSE(InvertMatrix(Inv, S));
}

TEST(RenderCamera, UpIsTheHintsPartOrthogonalToTheOffset)
{
    OglCamera C;
    float o[3] = {0, -4, 3}, l[3] = {1, 1, 1};
    // The first argument is an offset from the look-at point, not a position: the distance is |(0,
    // -4, 3)| = 5 whatever l is, and the view direction is -o / 5 = (0, 0.8, -0.6).
    C.SetLookAt(o, l, 0, 0, 1);
    EXPECT_NEAR(C.Up[0] * o[0] + C.Up[1] * o[1] + C.Up[2] * o[2], 0, 1e-5);
    EXPECT_NEAR(std::hypot(C.Up[0], C.Up[1], C.Up[2]), 1, 1e-6);
    EXPECT_GT(C.Up[2], 0);
    EXPECT_FLOAT_EQ(C.GetEyeDistance(), 5);
    float d[3];
    C.GetViewDirection(d);
    EXPECT_NEAR(d[1], 0.8, 1e-6);
    EXPECT_NEAR(d[2], -0.6, 1e-6);
}

namespace {
int64_t FakeNow = 0;
int64_t FakeClock()
{
    return FakeNow;
}
} /* namespace */

TEST(RenderFps, ElevenFramesIn130MsGive85AndCarry5Ms)
{
    FakeNow = 1000000;
    VrnDspFpsCounterStruct C(FakeClock);
    VrnDspFpsCounterTick(C); /* The first tick starts the window. */
    EXPECT_EQ(C.Frames, 0);
    for (int i = 1; i <= 10; i++) {
        FakeNow = 1000000 + i * 12500; /* Up to 125 ms. */
        VrnDspFpsCounterTick(C);
        // At i = 10 exactly 125 ms have passed and the rate is still 0: reaching that length does
        // not yet close the window.
        EXPECT_EQ(C.FramesPerSecond, 0) << "frame " << i;
    }
    FakeNow = 1000000 + 130000;
    VrnDspFpsCounterTick(C);
    // 11 frames in 0.130 s are 84.6 per second, rounded to 85. The next window starts at the 125
    // ms mark, so the 5 ms beyond it count towards that window.
    EXPECT_EQ(C.FramesPerSecond, 85);
    EXPECT_EQ(C.Frames, 0);
    EXPECT_EQ((FakeNow - C.StartMicros) / 1000, 5);
    /* The value stays until the next window closes. */
    FakeNow += 50000;
    VrnDspFpsCounterTick(C);
    EXPECT_EQ(C.FramesPerSecond, 85);
}

TEST(RenderAntiAliasing, SampleCountsPickTableSlotsAndJitterPairs)
{
    struct {
        int Samples, Index, Passes;
    } Cases[] = {{0, 0, 1}, {2, 1, 2}, {4, 2, 4}, {8, 3, 8}, {12, 4, 12}, {16, 5, 16}, {6, 0, 1}};
    for (auto &c : Cases) {
        EXPECT_EQ(AntiAliasingIndex(c.Samples), c.Index) << c.Samples;
        // Six samples have no table: the index is 0, and the constructor is then given 0, which
        // means a single pass.
        Ogl1AntiAliasing AA(c.Index == 0 ? 0 : c.Samples);
        EXPECT_EQ(AA.GetNumPasses(), c.Passes) << c.Samples;
    }
    float x, y;
    Ogl1AntiAliasing::Jitter(8, 1, x, y);
    EXPECT_EQ(x, 0.0625f);
    EXPECT_EQ(y, 0.9375f);
    Ogl1AntiAliasing::Jitter(12, 0, x, y);
    EXPECT_EQ(x, 5.0f / 12.0f);
    Ogl1AntiAliasing::Jitter(6, 0, x, y);
    EXPECT_EQ(x, 0.0f);
    /* Every table averages to the pixel centre region: its mean lies inside (0, 1). */
    for (int s : {8, 12, 16}) {
        float mx = 0, my = 0;
        for (int i = 0; i < s; i++) {
            Ogl1AntiAliasing::Jitter(s, i, x, y);
            mx += x / s;
            my += y / s;
        }
        EXPECT_NEAR(mx, 0.5, 0.07) << s;
        EXPECT_NEAR(my, 0.5, 0.07) << s;
    }
}

/* t = (time - start) / (end - start) over a movie of 10 frames. */
TEST(RenderMovie, FrameChoiceFollowsTheTimeWithinTheMovie)
{
    const struct {
        bool Playing;
        double Time, Start, End;
        bool Loop;
        int Frame;
    } Cases[] = {
        {true, 0.95, 0, 1, false, 9},  {true, 1.0, 0, 1, false, 9}, /* The last frame from t = 1 on. */
        {true, 7.5, 0, 1, false, 9},   {true, 1.0, 0, 1, true, 0}, /* Looping starts again. */
        {true, 2.35, 0, 1, true, 3},   {true, -0.3, 0, 1, false, 7}, /* Raised by a period: t = 0.7. */
        {true, -2.3, 0, 1, true, 7},   {true, 3.0, 2, 4, false, 5}, /* A range of its own. */
        {true, 0.5, 0, 0, false, 0}, /* An empty range. */
        {false, 0.95, 0, 1, false, 0}, /* Not playing: the first frame. */
    };
    // Looping keeps the fraction of t, so 2.35 gives 0.35 * 10, cut to frame 3; without looping, t
    // = 7.5 is held at frame 9.
    for (const auto &C : Cases) {
        OglAnimationClock Clock;
        Clock.Playing = C.Playing;
        Clock.Time = C.Time;
        Clock.Start = C.Start;
        Clock.End = C.End;
        EXPECT_EQ(MovieFrameIndex(10, Clock, C.Loop), C.Frame) << C.Time << " loop " << C.Loop;
    }
    // A movie with no frames still yields index 0, so the result alone does not prove that a frame
    // exists.
    OglAnimationClock Clock;
    Clock.Playing = true;
    EXPECT_EQ(MovieFrameIndex(0, Clock, false), 0);
}
