#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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
    CagdPointType PType = Dim == 1 ? CAGD_PT_E1_TYPE : Dim == 3 ? CAGD_PT_E3_TYPE : CAGD_PT_E4_TYPE;
    CagdCrvStruct *Crv = BspCrvNew(2, 2, PType);
    for (int c = 0; c < Dim; c++) {
        Crv->Points[c + 1][0] = A[c];
        Crv->Points[c + 1][1] = B[c];
    }
    const double Kv[4] = { t0, t0, t1, t1 };
    std::memcpy(Crv->KnotVector, Kv, sizeof(Kv));
    IPObjectStruct *o = IPGenCRVObject(Crv);
    IPSetObjectName(o, Name);
    return o;
}

IPObjectStruct *Scalar(const char *Name, double A, double B, double t0 = 0, double t1 = 1)
{
    return Channel(Name, 1, &A, &B, t0, t1);
}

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

TEST(GMAnim, ChannelsComposeInListOrderAndClampToTheirDomains)
{
    IPObjectStruct *P = IPGenPTObject(0, 0, 0);
    /* Scale by 2 first, then rotate by +90 degrees about z (stored negated), */
    /* then move along x from 0 to 4 over [0, 2].                            */
    Animate(P, { Scalar("SCL", 2, 2), Scalar("ROT_Z", -90, -90), Scalar("MOV_X", 0, 4, 0, 2) });
    const VrnPtType Unit = { 1, 0, 0 };
    struct { double t, x, y; } Cases[] = { { 0, 0, 2 }, { 1, 2, 2 }, { 2, 4, 2 }, { 5, 4, 2 }, { -1, 0, 2 } };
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
    EXPECT_FALSE(GMAnimEvalObjMatrix(Still, 1, M));
    GMAnimEvalAnimation(1, Still);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Still, 8), nullptr);
    IPFreeObject(P);
    IPFreeObject(Still);
}

TEST(GMAnim, ListsCarryTheirMembersAndVisibilityIsLeftAsAttribute)
{
    IPObjectStruct *Member = IPGenPtObject("M", 1, 0, 0, nullptr);
    const double A[3] = { 0, 0, 0 }, B[3] = { 4, 0, 0 };
    Animate(Member, { Scalar("ROT_Z", 0, -90) });
    IPObjectStruct *Group = IPGenListObject("G", Member, nullptr);
    Animate(Group, { Channel("MOV_XYZ", 3, A, B, 0, 1), Scalar("VISIBLE", 1, -1) });

    const VrnPtType X = { 1, 0, 0 };
    struct { bool Reverse; double x, y; } Cases[] = {
        { false, 4, 1 },        /* The member turns by 90 degrees, then moves by 4 along x. */
        { true, 0, 5 },         /* The move comes first and the turn swings it. */
    };
    for (auto &c : Cases) {
        VrnBType Old = GMAnimSetReverseHierarchyMatProd(c.Reverse);
        GMAnimEvalAnimation(1, Group);
        GMAnimSetReverseHierarchyMatProd(Old);
        VrnPtType q;
        Placed(Member, X, q);
        EXPECT_NEAR(q[0], c.x, 1e-12) << c.Reverse;
        EXPECT_NEAR(q[1], c.y, 1e-12) << c.Reverse;
        EXPECT_NEAR(q[2], 0, 1e-12) << c.Reverse;
        EXPECT_NEAR(AttrIDGetObjectRealAttrib(Group, 65), -1, 1e-12);
        EXPECT_TRUE(VORN_ATTR_IS_BAD_REAL(AttrIDGetObjectRealAttrib(Member, 65)));
    }
    EXPECT_FALSE(GMAnimSetReverseHierarchyMatProd(false));
    IPFreeObject(Group);
}

TEST(GMAnim, ObjectAtTimeIsAStaticPosedCopy)
{
    IPObjectStruct *Seen = IPGenPtObject("Seen", 1, 2, 3, nullptr);
    Animate(Seen, { Scalar("MOV_Y", 0, 10) });
    IPObjectStruct *Hidden = IPGenPtObject("Hidden", 0, 0, 0, nullptr);
    Animate(Hidden, { Scalar("VISIBLE", 1, -1) });
    IPObjectStruct *L = IPGenListObject("L", Seen, nullptr);
    IPListObjectAppend(L, Hidden);

    IPObjectStruct *At = GMAnimEvalObjAtTime(0.25, L);
    ASSERT_NE(At, nullptr);
    ASSERT_EQ(IPListObjectLength(At), 2);       /* Visibility 0.5 at 0.25. */
    IPObjectStruct *P = IPListObjectGet(At, 0);
    EXPECT_NEAR(P->U.Pt[1], 4.5, 1e-12);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(P, 183), nullptr);
    EXPECT_NEAR(Seen->U.Pt[1], 2, 0);           /* The source is untouched. */
    IPFreeObject(At);

    At = GMAnimEvalObjAtTime(0.75, L);
    ASSERT_EQ(IPListObjectLength(At), 1);
    EXPECT_STREQ(IPListObjectGet(At, 0)->ObjName, "Seen");
    IPFreeObject(At);
    EXPECT_EQ(GMAnimEvalObjAtTime(0.75, Hidden), nullptr);
    EXPECT_EQ(GMAnimEvalObjAtTime(0, nullptr), nullptr);
    IPFreeObject(L);
}
