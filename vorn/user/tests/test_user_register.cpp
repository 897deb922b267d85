/* Rigid registration against known motions: point sets in any order and
 * subsets recover the motion, points on a surface recover the surface's
 * motion, noise leaves the noise's size, the convergence hook stops the
 * rounds, and bad input is refused. */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/lib_errors.h"
#include "vorn/mat_lib.h"
#include "vorn/user_register.h"

namespace {

using Pts = std::vector<std::array<double, 3>>;

// Checks rigid registration by building the answer first: Motion makes a known matrix, Apply
// carries a point cloud through it, and the matrix that registration returns in R is compared with
// the known one by MatDiff. The surface test turns this round and moves surface samples by the
// inverse, so that M itself is the answer. All random data come from fixed seeds, so each run sees
// the same points. Hook and its counter Errors serve the refusal test, which must install the hook
// before the bad calls and put the old handler back afterwards.
void Motion(double Rx, double Rz, double Tx, double Ty, double Tz, VrnMatType M)
{
    VrnMatType A, B, AB, T;
    MatGenMatRotX1(Rx, A);
    MatGenMatRotZ1(Rz, B);
    MatGenMatTrans(Tx, Ty, Tz, T);
    MatMultTwo4by4(AB, A, B);
    MatMultTwo4by4(M, AB, T);
}

// Multiplies a row vector by the matrix, with the translation in the fourth row. Motion's product
// A, B, T therefore turns about x first, then about z, and shifts last.
std::array<double, 3> Apply(const VrnMatType M, const std::array<double, 3> &p)
{
    std::array<double, 3> q;
    for (int c = 0; c < 3; c++)
        q[c] = p[0] * M[0][c] + p[1] * M[1][c] + p[2] * M[2][c] + M[3][c];
    return q;
}

// The largest absolute difference of two elements, so one bound covers rotation and translation
// together.
double MatDiff(const VrnMatType A, const VrnMatType B)
{
    double d = 0;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            d = std::fmax(d, std::fabs(A[r][c] - B[r][c]));
    return d;
}

// Views the vector's packed triples of doubles as an array of points without copying. The pointer
// holds only while P lives and is not resized.
const VrnPtType *Arr(const Pts &P)
{
    return reinterpret_cast<const VrnPtType *>(P.data());
}

/* An irregular cloud (no symmetry that a rotation could exchange). */
Pts Cloud(int n, unsigned Seed)
{
    std::mt19937 Rng(Seed);
    std::uniform_real_distribution<double> U(-1, 1);
    Pts P(n);
    for (auto &p : P)
        p = {3 * U(Rng), 1.5 * U(Rng), 0.6 * U(Rng) + 0.2 * p[0]};
    return P;
}

int Errors = 0;
// Only counts and returns, so a refused call can go on to hand back its error value.
void Hook(int)
{
    Errors++;
}

} // namespace

TEST(UserRegister, KnownMotionsOfPointSetsAreRecovered)
{
    const struct {
        const char *Name;
        double Rx, Rz, T[3];
        int n;
        bool Shuffle, Subset;
    } Cases[] = {
        {"small motion", 0.1, 0.2, {0.3, -0.2, 0.1}, 60, false, false},
        {"large turn, shuffled", 2.5, -1.9, {5, 1, -2}, 200, true, false},
        {"half turn", 0.0, M_PI, {0, 0, 0}, 100, true, false},
        {"subset of the target", 0.7, 1.1, {-1, 2, 3}, 300, true, true},
    };
    for (const auto &K : Cases) {
        VrnMatType M, R;
        Motion(K.Rx, K.Rz, K.T[0], K.T[1], K.T[2], M);
        const Pts P = Cloud(K.n, 5);
        Pts Q;
        for (const auto &p : P)
            Q.push_back(Apply(M, p));
        // Breaks the match between indices: P[i] no longer belongs to Q[i], so pairs must be found
        // by position.
        if (K.Shuffle)
            std::shuffle(Q.begin(), Q.end(), std::mt19937(1));
        // For the subset case the first 100 of 300 points are registered against all 300 images,
        // which leaves 200 targets without a partner.
        const int n1 = K.Subset ? K.n / 3 : K.n;
        const double Err = UserRegisterTwoPointSets(n1, Arr(P), K.n, Arr(Q), 100, 1e-12, nullptr, R);
        EXPECT_LT(Err, 1e-9) << K.Name;
        EXPECT_LT(MatDiff(M, R), 1e-8) << K.Name;
    }
}

TEST(UserRegister, NoiseLeavesItsSizeAndTheHookStopsTheRounds)
{
    VrnMatType M, R;
    Motion(0.3, -0.4, 1, 0, 2, M);
    const Pts P = Cloud(400, 9);
    Pts Q;
    std::mt19937 Rng(4);
    std::normal_distribution<double> Noise(0, 0.01);
    for (const auto &p : P) {
        auto q = Apply(M, p);
        for (double &c : q)
            c += Noise(Rng);
        Q.push_back(q);
    }
    const double Err = UserRegisterTwoPointSets(400, Arr(P), 400, Arr(Q), 100, 1e-12, nullptr, R);
    // Noise of deviation 0.01 in each coordinate moves a point by about 0.01 * sqrt(3) = 0.017. An
    // error near zero would be as wrong as a large one, hence the lower bound.
    EXPECT_GT(Err, 0.005);
    EXPECT_LT(Err, 0.02);
    EXPECT_LT(MatDiff(M, R), 0.01);

    // Static, so the lambda can count without a capture and still convert to a plain function
    // pointer. The separate reset is needed because a static is initialised only once, even if the
    // test runs again.
    static int Calls;
    Calls = 0;
    auto Once = [](int, VrnRType, const VrnMatType) -> VrnBType { return ++Calls >= 1; };
    UserRegisterTwoPointSets(400, Arr(P), 400, Arr(Q), 100, 1e-12, Once, R);
    /* One round for each of the five starts at most. */
    EXPECT_GE(Calls, 1);
    EXPECT_LE(Calls, 5);
}

TEST(UserRegister, PointsOnAMovedSurfaceRecoverItsMotion)
{
    /* A bumpy bicubic with no symmetry; points on the middle of it. */
    CagdSrfStruct *Srf = BspSrfNew(6, 6, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(6, 4, Srf->UKnotVector);
    BspKnotUniformOpen(6, 4, Srf->VKnotVector);
    for (int j = 0; j < 6; j++)
        for (int i = 0; i < 6; i++) {
            // Slot 0 is for the weight, so x, y and z go to slots 1 to 3, with the u index i
            // running fastest.
            Srf->Points[1][i + 6 * j] = i;
            Srf->Points[2][i + 6 * j] = j + 0.1 * i * i;
            Srf->Points[3][i + 6 * j] = std::sin(1.3 * i) * std::cos(0.7 * j + 0.5 * i);
        }
    Pts P;
    double U0, U1, V0, V1;
    CagdSrfDomain(Srf, &U0, &U1, &V0, &V1);
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 10; j++) {
            double E[3];
            // Samples u from 0.2 to 0.75 and v from 0.15 to 0.78 of the domain, which keeps the
            // 120 points clear of the borders.
            CagdSrfEvalE3(Srf, U0 + (U1 - U0) * (0.2 + 0.05 * i), V0 + (V1 - V0) * (0.15 + 0.07 * j), E);
            P.push_back({E[0], E[1], E[2]});
        }
    VrnMatType M, Inv, R;
    Motion(0.05, 0.08, 0.1, -0.05, 0.02, M);
    MatInverseMatrix(M, Inv);
    /* The points moved away by the inverse motion register back by M. */
    Pts Away;
    for (const auto &p : P)
        Away.push_back(Apply(Inv, p));
    const double Err = UserRegisterPointSetSrf(static_cast<int>(Away.size()), Arr(Away), Srf, 100, 1e-10, nullptr, R);
    EXPECT_LT(Err, 1e-8);
    EXPECT_LT(MatDiff(M, R), 1e-8);
    CagdSrfFree(Srf);
}

TEST(UserRegister, BadInputIsRefused)
{
    Errors = 0;
    VornLibFatalErrorFuncType Old = UserSetFatalErrorFunc(Hook);
    const Pts P = Cloud(5, 1);
    VrnMatType R;
    // A value no identity or zero matrix has here, so the check for 0 below proves that R is
    // written even when the input is refused.
    R[0][1] = 7;
    EXPECT_EQ(UserRegisterTwoPointSets(0, Arr(P), 5, Arr(P), 10, 1e-6, nullptr, R), -1.0);
    EXPECT_EQ(R[0][1], 0.0);
    EXPECT_EQ(UserRegisterTwoPointSets(5, Arr(P), 5, nullptr, 10, 1e-6, nullptr, R), -1.0);
    EXPECT_EQ(UserRegisterPointSetSrf(5, Arr(P), nullptr, 10, 1e-6, nullptr, R), -1.0);
    CagdSrfStruct *Flat = CagdPrimPlaneSrf(1, 1, 1, 1, 0); /* All one point. */
    EXPECT_EQ(UserRegisterPointSetSrf(5, Arr(P), Flat, 10, 1e-6, nullptr, R), -1.0);
    Pts Nan = P;
    Nan[2][1] = NAN;
    EXPECT_EQ(UserRegisterTwoPointSets(5, Arr(Nan), 5, Arr(P), 10, 1e-6, nullptr, R), -1.0);
    // One report for each of the five refused calls above: no points, no target, no surface, a
    // collapsed surface and a coordinate that is not a number.
    EXPECT_EQ(Errors, 5);
    UserSetFatalErrorFunc(Old);
    CagdSrfFree(Flat);
}
