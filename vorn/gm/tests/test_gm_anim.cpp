/*
 * Checks animation of objects by channel curves: evaluation at a time, posed copies, retiming and
 * the time range. The helpers build linear curves whose names select the motion and hang them, as
 * a list, on an object under attribute 183. Evaluation leaves a matrix under attribute 8, which
 * Placed reads back and applies to a point, and a visibility value under attribute 65. Expected
 * positions are worked out by hand, so the order in which motions combine is tested along with
 * their values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/gm_anim.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

/* A linear channel curve named Name from value A at t0 to B at t1. */
IPObjectStruct *Channel(const char *Name, int Dim, const double *A, const double *B, double t0, double t1)
{
    // Sizes other than 1 and 3 are taken as four coordinates, so Dim should be 1, 3 or 4.
    CagdPointType PType = Dim == 1 ? CAGD_PT_E1_TYPE : Dim == 3 ? CAGD_PT_E3_TYPE : CAGD_PT_E4_TYPE;
    CagdCrvStruct *Crv = BspCrvNew(2, 2, PType);
    for (int c = 0; c < Dim; c++) {
        // Coordinates start at row 1 of Points; row 0 is for the weights of rational curves, which
        // these types don't have.
        Crv->Points[c + 1][0] = A[c];
        Crv->Points[c + 1][1] = B[c];
    }
    // Doubled end knots of an order 2 curve make it start exactly at A and end exactly at B.
    const double Kv[4] = {t0, t0, t1, t1};
    std::memcpy(Crv->KnotVector, Kv, sizeof(Kv));
    IPObjectStruct *o = IPGenCRVObject(Crv);
    IPSetObjectName(o, Name);
    return o;
}

// One-coordinate channel, over [0, 1] unless told otherwise; equal A and B give a constant.
IPObjectStruct *Scalar(const char *Name, double A, double B, double t0 = 0, double t1 = 1)
{
    return Channel(Name, 1, &A, &B, t0, t1);
}

// The order of Chs is the order in which the motions are applied. The list becomes an attribute of
// PObj, so the tests free only the object.
void Animate(IPObjectStruct *PObj, std::initializer_list<IPObjectStruct *> Chs)
{
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    for (IPObjectStruct *c : Chs)
        IPListObjectAppend(L, c);
    AttrIDSetObjectObjAttrib(PObj, 183, L, false);
}

/* The image of p under the object's animation matrix attribute. */
void Placed(const IPObjectStruct *PObj, const VrnPtType p, VrnPtType q)
{
    IPObjectStruct *M = AttrIDGetObjectObjAttrib(PObj, 8);
    ASSERT_NE(M, nullptr);
    ASSERT_TRUE(IP_IS_MAT_OBJ(M));
    MatMultPtby4by4(q, p, *M->U.Mat);
}

} // namespace

// At time 1, (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved by 2 to (2, 2, 0).
// Times 5 and -1 lie outside the move's [0, 2] and must give its end values 4 and 0.
TEST(GMAnim, ChannelsComposeInListOrderAndClampToTheirDomains)
{
    IPObjectStruct *P = IPGenPTObject(0, 0, 0);
    /* Scale by 2 first, then rotate by +90 degrees about z (stored negated), */
    /* then move along x from 0 to 4 over [0, 2].                            */
    Animate(P, {Scalar("SCL", 2, 2), Scalar("ROT_Z", -90, -90), Scalar("MOV_X", 0, 4, 0, 2)});
    const VrnPtType Unit = {1, 0, 0};
    struct {
        double t, x, y;
    } Cases[] = {{0, 0, 2}, {1, 2, 2}, {2, 4, 2}, {5, 4, 2}, {-1, 0, 2}};
    for (auto &c : Cases) {
        GMAnimEvalAnimation(c.t, P);
        VrnPtType q;
        Placed(P, Unit, q);
        EXPECT_NEAR(q[0], c.x, 1e-12) << c.t;
        EXPECT_NEAR(q[1], c.y, 1e-12) << c.t;
        EXPECT_NEAR(q[2], 0, 1e-12) << c.t;
    }
    VrnMatType M;
    EXPECT_TRUE(GMAnimEvalObjMatrix(P, 1, M));
    IPObjectStruct *Still = IPGenPTObject(0, 0, 0);
    // Without channels there is no matrix to report, and evaluation must not attach one either.
    EXPECT_FALSE(GMAnimEvalObjMatrix(Still, 1, M));
    GMAnimEvalAnimation(1, Still);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Still, 8), nullptr);
    IPFreeObject(P);
    IPFreeObject(Still);
}

// The member turns while its group moves, so the matrix found on the member has to combine both.
// The two cases differ only in the order of that product.
TEST(GMAnim, ListsCarryTheirMembersAndVisibilityIsLeftAsAttribute)
{
    IPObjectStruct *Member = IPGenPtObject("M", 1, 0, 0, nullptr);
    const double A[3] = {0, 0, 0}, B[3] = {4, 0, 0};
    Animate(Member, {Scalar("ROT_Z", 0, -90)});
    IPObjectStruct *Group = IPGenListObject("G", Member, nullptr);
    Animate(Group, {Channel("MOV_XYZ", 3, A, B, 0, 1), Scalar("VISIBLE", 1, -1)});

    const VrnPtType X = {1, 0, 0};
    struct {
        // In the normal order (1, 0, 0) turns to (0, 1, 0) and moves to (4, 1, 0). Reversed, it
        // moves to (5, 0, 0) first and then turns to (0, 5, 0).
        bool Reverse;
        double x, y;
    } Cases[] = {
        {false, 4, 1}, /* The member turns by 90 degrees, then moves by 4 along x. */
        {true, 0, 5}, /* The move comes first and the turn swings it. */
    };
    for (auto &c : Cases) {
        // The setter returns the previous mode, which is put back right after the evaluation
        // because it outlasts the call.
        VrnBType Old = GMAnimSetReverseHierarchyMatProd(c.Reverse);
        GMAnimEvalAnimation(1, Group);
        GMAnimSetReverseHierarchyMatProd(Old);
        VrnPtType q;
        Placed(Member, X, q);
        EXPECT_NEAR(q[0], c.x, 1e-12) << c.Reverse;
        EXPECT_NEAR(q[1], c.y, 1e-12) << c.Reverse;
        EXPECT_NEAR(q[2], 0, 1e-12) << c.Reverse;
        // Visibility stays with the object that has the channel: the group gets its end value -1,
        // the member no value at all.
        EXPECT_NEAR(AttrIDGetObjectRealAttrib(Group, 65), -1, 1e-12);
        EXPECT_TRUE(VORN_ATTR_IS_BAD_REAL(AttrIDGetObjectRealAttrib(Member, 65)));
    }
    // Reads the mode through the setter's result, confirming that the loop restored it.
    EXPECT_FALSE(GMAnimSetReverseHierarchyMatProd(false));
    IPFreeObject(Group);
}

// The copy carries the motion in its coordinates instead of in channels, and members whose
// visibility has gone negative are left out of it.
TEST(GMAnim, ObjectAtTimeIsAStaticPosedCopy)
{
    IPObjectStruct *Seen = IPGenPtObject("Seen", 1, 2, 3, nullptr);
    Animate(Seen, {Scalar("MOV_Y", 0, 10)});
    IPObjectStruct *Hidden = IPGenPtObject("Hidden", 0, 0, 0, nullptr);
    Animate(Hidden, {Scalar("VISIBLE", 1, -1)});
    IPObjectStruct *L = IPGenListObject("L", Seen, nullptr);
    IPListObjectAppend(L, Hidden);

    IPObjectStruct *At = GMAnimEvalObjAtTime(0.25, L);
    ASSERT_NE(At, nullptr);
    ASSERT_EQ(IPListObjectLength(At), 2); /* Visibility 0.5 at 0.25. */
    IPObjectStruct *P = IPListObjectGet(At, 0);
    // The move is 2.5 at time 0.25, added to the point's own y of 2.
    EXPECT_NEAR(P->U.Pt[1], 4.5, 1e-12);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(P, 183), nullptr);
    EXPECT_NEAR(Seen->U.Pt[1], 2, 0); /* The source is untouched. */
    IPFreeObject(At);

    At = GMAnimEvalObjAtTime(0.75, L);
    // Visibility falls from 1 to -1, so at 0.75 it is -0.5 and only the other member remains.
    ASSERT_EQ(IPListObjectLength(At), 1);
    EXPECT_STREQ(IPListObjectGet(At, 0)->ObjName, "Seen");
    IPFreeObject(At);
    // A hidden object on its own leaves nothing to return, the same answer as for a null object.
    EXPECT_EQ(GMAnimEvalObjAtTime(0.75, Hidden), nullptr);
    EXPECT_EQ(GMAnimEvalObjAtTime(0, nullptr), nullptr);
    IPFreeObject(L);
}

/* Retiming maps the whole animation's time range affinely: every channel */
/* of the object and of its members takes at the mapped time the value it */
/* had before, and key times (knots) move by the same map.                */
TEST(GMAnim, RetimingMapsEveryKeyTimeByOneAffineMap)
{
    IPObjectStruct *P = IPGenPTObject(0, 0, 0), *Q = IPGenPTObject(1, 0, 0);
    /* A quadratic MOV_X over [0, 2] with an interior key at 0.5. */
    CagdCrvStruct *Mov = BspCrvNew(4, 3, CAGD_PT_E1_TYPE);
    // Four points of order 3 need seven knots. The single interior one shows whether keys inside
    // the domain move too.
    const double Kv[7] = {0, 0, 0, 0.5, 2, 2, 2}, X[4] = {0, 3, -1, 4};
    std::memcpy(Mov->KnotVector, Kv, sizeof(Kv));
    std::memcpy(Mov->Points[1], X, sizeof(X));
    IPObjectStruct *MovObj = IPGenCRVObject(Mov);
    IPSetObjectName(MovObj, "MOV_X");
    /* A Bezier rotation on its own [0, 1]. */
    CagdCrvStruct *Rot = BzrCrvNew(3, CAGD_PT_E1_TYPE);
    const double R[3] = {0, 90, 30};
    std::memcpy(Rot->Points[1], R, sizeof(R));
    IPObjectStruct *RotObj = IPGenCRVObject(Rot);
    IPSetObjectName(RotObj, "ROT_Z");
    Animate(P, {MovObj, RotObj});
    // This channel runs over [1, 4], so only together with P's channels does the whole range
    // become [0, 4].
    Animate(Q, {Scalar("SCL", 1, 3, 1, 4)});
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    IPListObjectAppend(L, P);
    IPListObjectAppend(L, Q);
    // A copy taken before retiming serves as the reference.
    IPObjectStruct *Before = IPCopyObject(nullptr, L, false);

    ASSERT_TRUE(GMAnimAffineTransAnimationOne2(L, 10, 18)); /* [0, 4] -> [10, 18]. */
    // The map is 10 + 2t, as 8 new units cover 4 old ones. Times run half a unit past both ends so
    // that clamping is compared as well.
    for (double t = -0.5; t <= 4.5; t += 0.125)
        for (int m = 0; m < 2; m++) {
            VrnMatType A, B;
            ASSERT_TRUE(GMAnimEvalObjMatrix(IPListObjectGet(Before, m), t, A));
            ASSERT_TRUE(GMAnimEvalObjMatrix(IPListObjectGet(L, m), 10 + 2 * t, B));
            for (int i = 0; i < 4; i++)
                for (int j = 0; j < 4; j++)
                    EXPECT_NEAR(A[i][j], B[i][j], 1e-12) << t << " member " << m;
        }
    const IPObjectStruct *Chs = AttrIDGetObjectObjAttrib(P, 183);
    const CagdCrvStruct *NewMov = IPListObjectGet(Chs, 0)->U.Crvs, *NewRot = IPListObjectGet(Chs, 1)->U.Crvs;
    // The interior key 0.5 goes to 11 and the end 2 to 14, not to 18: the map belongs to the whole
    // range, not to the single curve.
    const double Expect[7] = {10, 10, 10, 11, 14, 14, 14};
    for (int i = 0; i < 7; i++)
        EXPECT_NEAR(NewMov->KnotVector[i], Expect[i], 1e-14);
    // A Bezier curve is fixed to [0, 1], so it has to become a B-spline to take the domain [10,
    // 12].
    EXPECT_EQ(NewRot->GType, CAGD_CBSPLINE_TYPE);
    double a, b;
    CagdCrvDomain(NewRot, &a, &b);
    EXPECT_EQ(a, 10);
    EXPECT_NEAR(b, 12, 1e-14);
    CagdCrvDomain(AttrIDGetObjectObjAttrib(Q, 183)->U.Lst.PObjList[0]->U.Crvs, &a, &b);
    EXPECT_NEAR(a, 12, 1e-14);
    // The ends of the whole range are compared exactly, here and at 10 above; the times in between
    // may be off by rounding.
    EXPECT_EQ(b, 18);
    IPFreeObject(Before);
    IPFreeObject(L);
}

// An empty, reversed or NaN target range must be refused, and so must an object without animation
// or a null one.
TEST(GMAnim, RetimingRefusesWhatItCannotMap)
{
    IPObjectStruct *P = IPGenPTObject(0, 0, 0), *Plain = IPGenPTObject(0, 0, 0);
    Animate(P, {Scalar("MOV_X", 0, 4, 0, 2)});
    for (auto [a, b] : {std::pair{1.0, 1.0}, std::pair{2.0, 1.0}, std::pair{0.0, std::nan("")}}) {
        EXPECT_FALSE(GMAnimAffineTransAnimationOne2(P, a, b)) << a << " " << b;
        double t0, t1;
        // The curve's domain is read after each refusal to show that nothing was changed halfway.
        CagdCrvDomain(AttrIDGetObjectObjAttrib(P, 183)->U.Lst.PObjList[0]->U.Crvs, &t0, &t1);
        EXPECT_EQ(t0, 0);
        EXPECT_EQ(t1, 2);
    }
    EXPECT_FALSE(GMAnimAffineTransAnimationOne2(Plain, 0, 1));
    EXPECT_FALSE(GMAnimAffineTransAnimationOne2(nullptr, 0, 1));
    IPFreeObject(P);
    IPFreeObject(Plain);
}

/* The animation time of an object widens a range over its channels and its */
/* members' channels; what nothing reaches keeps its open bound.            */
TEST(GMAnim, AnimationTimeWidensOverChannelsAndMembers)
{
    // P's channels last 2 and 0.5 and Q's lasts 2. The expected step is the shortest channel's
    // length divided by 500, so P and the list share 0.5 / 500.
    IPObjectStruct *P = IPGenPTObject(0, 0, 0), *Q = IPGenPTObject(0, 0, 0), *Plain = IPGenPTObject(0, 0, 0);
    Animate(P, {Scalar("MOV_X", 0, 4, 1, 3), Scalar("ROT_Z", 0, 90, 2, 2.5)});
    Animate(Q, {Scalar("SCL", 1, 2, -1, 1)});
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    IPListObjectAppend(L, P);
    IPListObjectAppend(L, Q);
    struct Case {
        const IPObjectStruct *Obj;
        double Start, End, Step;
    } Cases[] = {
        {P, 1, 3, 0.5 / 500},
        {L, -1, 3, 0.5 / 500},
        {Q, -1, 1, 2.0 / 500},
        {Plain, VORN_INFNTY, -VORN_INFNTY, VORN_INFNTY},
        {nullptr, VORN_INFNTY, -VORN_INFNTY, VORN_INFNTY},
    };
    for (const Case &c : Cases) {
        // The range starts out inverted, so the first channel found sets both ends; objects
        // without channels leave it that way.
        GMAnimationStruct A = {VORN_INFNTY, -VORN_INFNTY, VORN_INFNTY, nullptr};
        GMAnimFindAnimationTime(&A, c.Obj);
        EXPECT_DOUBLE_EQ(A.StartT, c.Start);
        EXPECT_DOUBLE_EQ(A.FinalT, c.End);
        EXPECT_DOUBLE_EQ(A.Dt, c.Step);
    }
    /* A second object only widens what the first gave.                     */
    GMAnimationStruct A = {VORN_INFNTY, -VORN_INFNTY, VORN_INFNTY, nullptr};
    // Q gives [-1, 1], and P's [1, 3] then moves only the end, to 3.
    GMAnimFindAnimationTime(&A, Q);
    GMAnimFindAnimationTime(&A, P);
    EXPECT_EQ(A.StartT, -1);
    EXPECT_EQ(A.FinalT, 3);
    // P and Q are members of L and go with it; Plain was never added and is freed by itself.
    IPFreeObject(L);
    IPFreeObject(Plain);
}
