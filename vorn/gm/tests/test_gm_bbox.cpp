/* Bounding boxes by object kind: a Bezier trivariate lies in its control */
/* mesh's box, and a rational one in the box of its Euclidean points.     */
#include <gtest/gtest.h>

#include "vorn/freeform_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

TEST(GmBBox, TrivariatesBoundByTheirEuclideanControlMesh)
{
    struct Case {
        CagdPointType PType;
        double Weight;
    } Cases[] = {{CAGD_PT_E3_TYPE, 1}, {CAGD_PT_P3_TYPE, 2}};
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Weight);
        TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, c.PType);
        for (int i = 0; i < 8; i++) {
            /* Corners of [1, 3] x [-2, 0] x [5, 9], weighted where rational. */
            double P[3] = {i & 1 ? 3.0 : 1.0, i & 2 ? 0.0 : -2.0, i & 4 ? 9.0 : 5.0};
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
