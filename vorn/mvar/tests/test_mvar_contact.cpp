/* Contacts of moving curves and surfaces against the positions where    */
/* circles and a paraboloid first touch.                                  */
#include <gtest/gtest.h>

#include <cmath>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"
#include "vorn/mvar_inter.h"
#include "vorn/mvar_zeros.h"

namespace mvar_contact_tests {

CagdCrvStruct *Circle(double x, double r)
{
    CagdPtStruct Centre{};
    Centre.Pt[0] = x;
    return BspCrvCreateCircle(&Centre, r);
}

/* The Bezier segment from a to b of n coordinates. */
CagdCrvStruct *Segment(const double *a, const double *b, int n)
{
    CagdCrvStruct *C = BzrCrvNew(2, CAGD_MAKE_PT_TYPE(false, n));
    for (int c = 0; c < n; c++) {
        C->Points[c + 1][0] = a[c];
        C->Points[c + 1][1] = b[c];
    }
    return C;
}

int Count(const MvarPtStruct *P)
{
    int n = 0;
    for (; P != nullptr; P = P->Pnext)
        n++;
    return n;
}

TEST(MvarContact, MovingCirclesTouchWhereTheirCentresAreTheirRadiiApart)
{
    /* A unit circle about the origin and a unit circle about (3, 0)      */
    /* scaled about the origin by 0.3 + 0.45 s (centre 3 sigma, radius   */
    /* sigma): they touch once, sigma = 1/2 (s = 4/9), at (1, 0). Moved  */
    /* instead by (4 - 3 s, 0), a unit circle about the origin touches    */
    /* at centre distance 2, s = 2/3.                                      */
    CagdCrvStruct *C1 = Circle(0, 1), *C2 = Circle(3, 1), *C3 = Circle(0, 1);
    const double s0[1] = {0.3}, s1[1] = {0.75}, t0[2] = {4, 0}, t1[2] = {1, 0};
    CagdCrvStruct *Scl = Segment(s0, s1, 1), *Trans = Segment(t0, t1, 2);
    struct Case {
        const char *Name;
        const CagdCrvStruct *Moving, *T, *S;
        double s, Sigma, Shift;
    } Cases[] = {{"scaled", C2, nullptr, Scl, 4.0 / 9.0, 0.5, 0}, {"moved", C3, Trans, nullptr, 2.0 / 3.0, 1, 2}};
    /* (1, 0) is the first circle's seam: found at either end of its    */
    /* domain, the same contact.                                          */
    for (const Case &c : Cases) {
        MvarPtStruct *P = MvarCrvCrvContact(C1, c.Moving, c.T, c.S, 1e-3, 1e-10, false);
        ASSERT_GE(Count(P), 1) << c.Name;
        for (const MvarPtStruct *p = P; p != nullptr; p = p->Pnext) {
            ASSERT_EQ(p->Dim, 3);
            EXPECT_NEAR(p->Pt[2], c.s, 1e-8) << c.Name;
            CagdRType A[3], B[3];
            ASSERT_TRUE(CagdCrvEvalE3(C1, p->Pt[0], A));
            ASSERT_TRUE(CagdCrvEvalE3(c.Moving, p->Pt[1], B));
            EXPECT_NEAR(A[0], 1, 1e-8) << c.Name;
            EXPECT_NEAR(A[1], 0, 1e-8) << c.Name;
            EXPECT_NEAR(B[0] * c.Sigma + c.Shift, 1, 1e-8) << c.Name;
        }
        MvarPtFreeList(P);
    }
    /* Scaled by 0.05 .. 0.1 the second circle never reaches the first. */
    const double f0[1] = {0.05}, f1[1] = {0.1};
    CagdCrvStruct *Small = Segment(f0, f1, 1);
    EXPECT_EQ(MvarCrvCrvContact(C1, C2, nullptr, Small, 1e-3, 1e-10, false), nullptr);
    CagdCrvFree(Small);
    /* No motion, or a one-coordinate curve: refused. */
    EXPECT_EQ(MvarCrvCrvContact(C1, C2, nullptr, nullptr, 1e-3, 1e-10, false), nullptr);
    EXPECT_EQ(MvarCrvCrvContact(C1, Scl, nullptr, Scl, 1e-3, 1e-10, false), nullptr);
    for (CagdCrvStruct *C : {C1, C2, C3, Scl, Trans})
        CagdCrvFree(C);
}

TEST(MvarContact, AParaboloidLoweredOntoAPlaneTouchesAtItsApex)
{
    /* z = x^2 + y^2 over [-1, 1]^2 (biquadratic Bezier; x^2 in Bernstein */
    /* form 1, -1, 1) moved by (0, 0, 1 - 2 s) meets the plane z = 0       */
    /* tangentially at its apex (0, 0) when s = 1/2.                       */
    CagdSrfStruct *Pz = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), *Par = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            Pz->Points[1][i + 2 * j] = 2.0 * i - 1;
            Pz->Points[2][i + 2 * j] = 2.0 * j - 1;
            Pz->Points[3][i + 2 * j] = 0;
        }
    const double Sq[3] = {1, -1, 1};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            Par->Points[1][i + 3 * j] = i - 1.0;
            Par->Points[2][i + 3 * j] = j - 1.0;
            Par->Points[3][i + 3 * j] = Sq[i] + Sq[j];
        }
    const double a[3] = {0, 0, 1}, b[3] = {0, 0, -1};
    CagdCrvStruct *Down = Segment(a, b, 3);
    MvarPtStruct *P = MvarSrfSrfContact(Pz, Par, Down, nullptr, 1e-3, 1e-10, false);
    ASSERT_EQ(Count(P), 1);
    ASSERT_EQ(P->Dim, 5);
    const double Want[5] = {0.5, 0.5, 0.5, 0.5, 0.5};
    for (int k = 0; k < 5; k++)
        EXPECT_NEAR(P->Pt[k], Want[k], 1e-8) << k;
    MvarPtFreeList(P);
    CagdSrfFree(Pz);
    CagdSrfFree(Par);
    CagdCrvFree(Down);
}

} // namespace mvar_contact_tests
