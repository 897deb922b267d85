/* The statement that applies an object's matrix: each kind of factor    */
/* written in its own short form, and the full matrix where the factors  */
/* cannot carry it.                                                      */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TarvexInterp.h"
#include "vorn/mat_lib.h"

namespace {

// Turns a matrix into the text of the statement that applies it, so that the tests can compare
// whole commands. Each case builds a matrix with the mat_lib generators, Then chains several of
// them, and Command fetches the text for an object called M. Simple factors must appear in their
// short forms, and other matrices as a full homomat.
std::string Command(const VrnMatType Mat)
{
    char *Cmd = nullptr;
    EXPECT_EQ(TarvexMakeTransformCommand("M", Mat, &Cmd), 0);
    std::string s = Cmd != nullptr ? Cmd : "";
    // The buffer is allocated by the call and belongs to the caller, so it is freed once its text
    // has been copied.
    VornFree(Cmd);
    return s;
}

/* A * B into A. */
void Then(VrnMatType A, const VrnMatType B)
{
    VrnMatType R;
    // The product goes into R first because A is also a factor and must not change while it is
    // read.
    MatMultTwo4by4(R, A, B);
    MatGenUnitMat(A);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            A[i][j] = R[i][j];
}

} // namespace

TEST(TransformCommand, EachFactorTakesItsShortForm)
{
    struct Case {
        const char *What;
        // A plain function pointer, so the lambdas below may not capture anything.
        void (*Build)(VrnMatType);
        const char *Expected;
    } Cases[] = {
        {"identity", [](VrnMatType M) { MatGenUnitMat(M); }, "M = M;\n"},
        {"x rotation", [](VrnMatType M) { MatGenMatRotX1(30 * M_PI / 180.0, M); }, "M = M * rx( 30 );\n"},
        {"z rotation", [](VrnMatType M) { MatGenMatRotZ1(-45 * M_PI / 180.0, M); }, "M = M * rz( -45 );\n"},
        {"uniform scale", [](VrnMatType M) { MatGenMatUnifScale(2.0, M); }, "M = M * sc( 2 );\n"},
        {"one axis", [](VrnMatType M) { MatGenMatScale(1.0, 3.0, 1.0, M); }, "M = M * sy( 3 );\n"},
        {"two axes", [](VrnMatType M) { MatGenMatScale(2.0, 0.5, 1.0, M); }, "M = M * scale( vector( 2, 0.5, 1 ));\n"},
        {"one move", [](VrnMatType M) { MatGenMatTrans(0.0, 0.0, -1.5, M); }, "M = M * tz( -1.5 );\n"},
        {"two moves", [](VrnMatType M) { MatGenMatTrans(1.0, 0.0, 2.0, M); }, "M = M * trans( vector( 1, 0, 2 ));\n"},
        {"rotation, scale and move",
         [](VrnMatType M) {
             VrnMatType B;
             // Rotation, scale and move are multiplied in this order, and the expected text lists
             // them from left to right in the same order.
             MatGenMatRotY1(90 * M_PI / 180.0, M);
             MatGenMatUnifScale(0.5, B);
             Then(M, B);
             MatGenMatTrans(0.0, 4.0, 0.0, B);
             Then(M, B);
         },
         "M = M * ry( 90 ) * sc( 0.5 ) * ty( 4 );\n"},
    };
    for (const Case &C : Cases) {
        VrnMatType M;
        // M is uninitialised here, so each Build has to fill all of it.
        C.Build(M);
        EXPECT_EQ(Command(M), C.Expected) << C.What;
    }
}

TEST(TransformCommand, SingularAndProjectiveMatricesAreWrittenWhole)
{
    VrnMatType Flat;
    // A zero scale flattens y, so the matrix is singular and gets written out in full.
    MatGenMatScale(1.0, 0.0, 1.0, Flat);
    EXPECT_EQ(Command(Flat), "M = M * homomat( list( list(1, 0, 0, 0), list(0, 0, 0, 0), list(0, 0, 1, 0), "
                             "list(0, 0, 0, 1)));\n");
    VrnMatType Persp;
    MatGenUnitMat(Persp);
    // Rotations, scales and moves leave the last column at 0, 0, 0, 1. A value here cannot be
    // expressed by them, so the command needs all sixteen numbers.
    Persp[2][3] = 0.25;
    EXPECT_EQ(Command(Persp), "M = M * homomat( list( list(1, 0, 0, 0), list(0, 1, 0, 0), list(0, 0, 1, 0.25), "
                              "list(0, 0, 0, 1)));\n");
}
