/* Trivariate scalar fields with closed-form iso-surfaces, shared by the
 * tests of differential geometry and iso-surface extraction. */
#ifndef TRIV_TEST_FIELDS_H
#define TRIV_TEST_FIELDS_H

#include "vorn/freeform_records.h"

/* The Bezier coefficients of (t - c)^2 on [0, 1]. */
inline void Square(double c, double B[3])
{
    B[0] = c * c;
    B[1] = c * c - c;
    B[2] = (1 - c) * (1 - c);
}

/* F = (u - a)^2 + (v - b)^2 + (w - c)^2, triquadratic Bezier. */
inline TrivTVStruct *SquaredDistance(const double C[3])
{
    TrivTVStruct *TV = TrivBzrTVNew(3, 3, 3, CAGD_PT_E1_TYPE);
    double B[3][3];
    for (int d = 0; d < 3; d++)
        Square(C[d], B[d]);
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++)
                TV->Points[1][i + 3 * j + 9 * k] = B[0][i] + B[1][j] + B[2][k];
    return TV;
}

#endif
