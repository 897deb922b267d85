/* Bounding boxes by object kind: a Bezier trivariate lies in its control */
/* mesh's box, and a rational one in the box of its Euclidean points.     */
#include <gtest/gtest.h>

#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

// Both cases must give the same box although the rational mesh stores every coordinate doubled.
// Corner 7 is held as weight 2 and (6, 0, 18), so a box taken without dividing by the weight would
// end at 18 in z instead of 9.
TEST(GmBBox, TrivariatesBoundByTheirEuclideanControlMesh)
{
    struct Case {
        CagdPointType PType;
        double Weight;
    } Cases[] = {{CAGD_PT_E3_TYPE, 1}, {CAGD_PT_P3_TYPE, 2}};
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Weight);
        TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, c.PType);
        // The bits of i pick the corner: bit 0 chooses x, bit 1 y and bit 2 z, so i = 5 is (3, -2,
        // 9).
        for (int i = 0; i < 8; i++) {
            /* Corners of [1, 3] x [-2, 0] x [5, 9], weighted where rational. */
            double P[3] = {i & 1 ? 3.0 : 1.0, i & 2 ? 0.0 : -2.0, i & 4 ? 9.0 : 5.0};
            // Points[0] is written for the rational type only; the coordinates start at Points[1]
            // in both types.
            if (c.PType == CAGD_PT_P3_TYPE)
                TV->Points[0][i] = c.Weight;
            for (int j = 0; j < 3; j++)
                TV->Points[j + 1][i] = c.Weight * P[j];
        }
        IPObjectStruct *O = IPGenTRIVARObject(TV);
        GMBBBoxStruct B;
        GMBBComputeBboxObject(O, &B);
        const double Min[3] = {1, -2, 5}, Max[3] = {3, 0, 9};
        for (int j = 0; j < 3; j++) {
            EXPECT_DOUBLE_EQ(B.Min[j], Min[j]) << j;
            EXPECT_DOUBLE_EQ(B.Max[j], Max[j]) << j;
        }
        IPFreeObject(O);
    }
}

namespace {

/* Point i of n spread over the box [1, 3] x [-2, 0] x [5, 9], its corners */
/* first (n >= 8), the rest inside.                                         */
void BoxPoint(int i, double P[3])
{
    // Points from the ninth on lie halfway between the centre (2, -1, 7) and a corner. Point 8 has
    // c = 0 and t = 0.5, which gives (1.5, -1.5, 6).
    const double t = i < 8 ? 1.0 : 0.5;
    const int c = i % 8;
    P[0] = 2 + t * (c & 1 ? 1 : -1);
    P[1] = -1 + t * (c & 2 ? 1 : -1);
    P[2] = 7 + t * (c & 4 ? 2 : -2);
}

// Fills Points[1] to Points[3] and leaves Points[0] alone, so it suits meshes without weights.
// With n below 8 some corners are missing and the box may come out smaller.
void FillBox(CagdRType *const *Points, int n)
{
    for (int i = 0; i < n; i++) {
        double P[3];
        BoxPoint(i, P);
        for (int j = 0; j < 3; j++)
            Points[j + 1][i] = P[j];
    }
}

CagdSrfStruct *BoxSrf()
{
    // Nine control points: the eight corners and one inner point.
    CagdSrfStruct *Srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    FillBox(Srf->Points, 9);
    return Srf;
}

} // namespace

// All kinds are filled from the same box, so one Min and Max serves the whole table. The objects
// are made in the initialiser and each is freed at the end of its own pass.
TEST(GmBBox, EveryKindOfFreeFormBoundsByItsControlPoints)
{
    struct Case {
        const char *Kind;
        IPObjectStruct *Obj;
    } Cases[] = {
        {"surface", IPGenSRFObject(BoxSrf())},
        {"trimmed surface", IPGenTRIMSRFObject(TrimSrfNew(BoxSrf(), nullptr, false))},
        {"model", IPGenMODELObject(MdlModelNew(MdlTrimSrfNew(BoxSrf(), nullptr), nullptr))},
        {"triangular surface",
         [] {
             TrngTriangSrfStruct *T = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 4);
             FillBox(T->Points, TrngTriSrfNumCtlPts(T));
             return IPGenTRISRFObject(T);
         }()},
        {"multivariate",
         [] {
             const int Lengths[2] = {3, 4};
             // 3 x 4 gives 12 control points, eight corners and four inner ones.
             MvarMVStruct *MV = MvarBzrMVNew(2, Lengths, CAGD_PT_E3_TYPE);
             FillBox(MV->Points, MvarMVNumCtlPts(MV));
             return IPGenMULTIVARObject(MV);
         }()},
        {"volumetric model",
         [] {
             TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
             FillBox(TV->Points, 8);
             return IPGenVMODELObject(VMdlVModelNew(VMdlVolumeNew(TV, nullptr)));
         }()},
    };
    const double Min[3] = {1, -2, 5}, Max[3] = {3, 0, 9};
    for (const Case &c : Cases) {
        GMBBBoxStruct B;
        GMBBComputeBboxObject(c.Obj, &B);
        for (int j = 0; j < 3; j++) {
            EXPECT_DOUBLE_EQ(B.Min[j], Min[j]) << c.Kind << " " << j;
            EXPECT_DOUBLE_EQ(B.Max[j], Max[j]) << c.Kind << " " << j;
        }
        IPFreeObject(c.Obj);
    }
}
