/* A trimmed surface drawn in a real view: the ring between its two loops */
/* is filled, its hole and the cut-away corners show the background.      */
#include <cmath>

#include "ViewTestFixture.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"

namespace {

/* The plane z = 0 over [-1, 1]^2, x = 2u - 1 and y = 2v - 1. */
CagdSrfStruct *Plane()
{
    CagdSrfStruct *Srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            // The control points are stored with i, the u index, running fastest, so i = 0 gives x
            // = -1 and i = 1 gives x = 1, while j does the same for y.
            Srf->Points[1][i + 2 * j] = 2.0 * i - 1.0;
            Srf->Points[2][i + 2 * j] = 2.0 * j - 1.0;
            Srf->Points[3][i + 2 * j] = 0.0;
        }
    return Srf;
}

// The circle lies in the (u, v) domain, centred at its middle; the plane's factor of 2 doubles r
// in world units.
TrimCrvStruct *CircleLoop(CagdRType r)
{
    CagdPtStruct C = {NULL, NULL, {0.5, 0.5, 0.0}};
    return TrimCrvNew(TrimCrvSegNew(BspCrvCreateCircle(&C, r), NULL));
}

} /* namespace */

TEST_F(ViewTest, TrimmedDiskIsFilledAroundAnEmptyHole)
{
    TrimCrvStruct *Loops = CircleLoop(0.45); /* World radius 0.9. */
    Loops->Pnext = CircleLoop(0.2); /* World radius 0.4: the hole. */
    // The 1 says that the list already holds the outer boundary, so the domain's own edge is not
    // added as one.
    IPObjectStruct *Obj = IPGenTRIMSRFObject(TrimSrfNew(Plane(), Loops, 1));
    IPSetObjectName(Obj, "ring");
    VrnDspDbObjectClass *N = MakeNode(Obj);
    N->CurrentProps.Shading.Value = 0;
    N->CurrentProps.DrwPgns.Value = 1;
    N->CurrentProps.RelPgnFnns.Value = 1;
    N->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{230, 120, 10, 255, 1};
    Scene.Nodes = {N};
    EXPECT_GT(Draw(), 8);
    for (int k = 0; k < 8; k++) {
        // The offset of 0.2 keeps the samples off the axes and diagonals.
        const float a = static_cast<float>(k * M_PI / 4 + 0.2), c = std::cos(a), s = std::sin(a);
        SCOPED_TRACE(testing::Message() << "angle " << a);
        // 0.65 lies between the loop radii 0.4 and 0.9. 0.97 is past the outer loop yet still
        // inside the square, so an untrimmed plane would cover it.
        const unsigned char *Ring = AtWorld(0.65f * c, 0.65f * s, 0), *Hole = AtWorld(0.2f * c, 0.2f * s, 0),
                            *Outside = AtWorld(0.97f * c, 0.97f * s, 0);
        EXPECT_NEAR(Ring[0], ShownUnlit(230), 2);
        EXPECT_NEAR(Ring[1], ShownUnlit(120), 2);
        EXPECT_NEAR(Ring[2], ShownUnlit(10), 2);
        EXPECT_NEAR(Hole[0], 20, 2);
        EXPECT_NEAR(Hole[1], 40, 2);
        EXPECT_NEAR(Hole[2], 60, 2);
        EXPECT_NEAR(Outside[2], 60, 2);
    }
    const unsigned char *Centre = AtWorld(0, 0, 0), *Corner = AtWorld(0.95f, 0.95f, 0);
    EXPECT_NEAR(Centre[0], 20, 2);
    EXPECT_NEAR(Corner[0], 20, 2);
    delete N;
}
