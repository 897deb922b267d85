/*
 * Script commands for dropping, decimating, covering, posing and sectioning are run through the
 * interpreter, and the variables they leave are checked. Out runs script text and returns what was
 * said, so a refusal is checked by searching that text. Var and Num then read results under
 * upper-case names, although the scripts write them in lower case. The posing test builds its
 * animated objects in C++ and must insert them in the database before its script can name them.
 */
#include <cmath>
#include <cstring>

#include "builtins_fixture.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/prim_lib.h"

namespace {

class MiscOpsTest : public BuiltinsTest {
protected:
    /* A linear channel named Name from A at time 0 to B at time 1. */
    static IPObjectStruct *Channel(const char *Name, double A, double B)
    {
        // Order 2 with two points makes one straight segment, and the doubled end knots fix its
        // domain to [0, 1]. The value at t is A + (B - A) t, so a channel from 0 to 10 gives 3 at
        // 0.3.
        CagdCrvStruct *Crv = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
        Crv->Points[1][0] = A;
        Crv->Points[1][1] = B;
        const double Kv[4] = {0, 0, 1, 1};
        std::memcpy(Crv->KnotVector, Kv, sizeof(Kv));
        IPObjectStruct *o = IPGenCRVObject(Crv);
        IPSetObjectName(o, Name);
        return o;
    }
    // Hangs the channels on PObj as one list under attribute 183, in the order given. Call it
    // before the object is copied or inserted, so that what is made from it carries the channels.
    static void Animate(IPObjectStruct *PObj, std::initializer_list<IPObjectStruct *> Chs)
    {
        IPObjectStruct *L = IPGenLISTObject(nullptr);
        for (IPObjectStruct *c : Chs)
            IPListObjectAppend(L, c);
        AttrIDSetObjectObjAttrib(PObj, 183, L, false);
    }
    std::string Printed(const char *Expr) { return Out(std::string("printf(\"%g\", list(") + Expr + "));"); }
};

TEST_F(MiscOpsTest, ZCollideMeasuresTheDropOfABoxOntoAPlane)
{
    Out("b = box(vector(-0.5, -0.5, 2.25), 1, 1, 1);"
        "f = poly(list(point(-3, -3, 0), point(3, -3, 0), point(3, 3, 0), point(-3, 3, 0)), 0);"
        "down = zcollide(b, f, 0, 0); up = zcollide(f, b, 0, 1); never = zcollide(f, b, 0, 0);"
        "far = zcollide(b, box(vector(9, 9, 0), 1, 1, 1), 0, 0);");
    // The box starts at z = 2.25 and the plane lies at 0, so the gap is 2.25. Swapping the two
    // objects gives the same gap only when the last argument turns the direction round as well.
    EXPECT_DOUBLE_EQ(Num("DOWN"), 2.25);
    EXPECT_DOUBLE_EQ(Num("UP"), 2.25);
    // A miss is reported as a huge number, not as a missing variable. NEVER moves the plane away
    // from the box, and FAR has boxes that do not overlap in x and y.
    EXPECT_GT(Num("NEVER"), 1e20);
    EXPECT_GT(Num("FAR"), 1e20);
}

TEST_F(MiscOpsTest, PDecimateByBudgetAndByThreshold)
{
    // The second argument picks the mode: 0 reads the third as a polygon budget, 1 reads it as a
    // threshold.
    Out("resolution = 40; s = sphere(point(0, 0, 0), 2);"
        "d = pdecimate(s, 0, 300); k = pdecimate(s, 1, 0); c = pdecimate(s, 1, 10);");
    const IPObjectStruct *S = Var("S"), *D = Var("D"), *K = Var("K"), *C = Var("C");
    ASSERT_TRUE(S != nullptr && D != nullptr && K != nullptr && C != nullptr);
    // The results are counted in triangles, so the sphere must be triangulated before its count
    // can be compared with K.
    IPObjectStruct *Tris = GMConvertPolysToTriangles(S);
    const int All = IPPolyListLen(Tris->U.Pl);
    IPFreeObject(Tris);
    EXPECT_LE(IPPolyListLen(D->U.Pl), 300);
    // The lower bound catches a decimation that overshoots: with a budget of 300 it has to stop
    // between 290 and 300.
    EXPECT_GE(IPPolyListLen(D->U.Pl), 290);
    EXPECT_EQ(IPPolyListLen(K->U.Pl), All);
    EXPECT_NEAR(GMPolyObjectVolume(K), GMPolyObjectVolume(S), 1e-9);
    /* A threshold beyond the sphere's size takes every collapse there is. */
    EXPECT_LT(IPPolyListLen(C->U.Pl), 300);
    // A closed surface of triangles needs at least four of them, as in a tetrahedron.
    EXPECT_GE(IPPolyListLen(C->U.Pl), 4);
    EXPECT_NEAR(GMPolyObjectVolume(D), GMPolyObjectVolume(S), 0.05 * GMPolyObjectVolume(S));
    EXPECT_NE(Out("w = pdecimate(poly(list(point(0, 0, 0), point(1, 0, 0), point(1, 1, 0)), 1), 0, 10);")
                  .find("PDECIMATE: expected polygons (not polylines or points) to decimate."),
              std::string::npos);
}

TEST_F(MiscOpsTest, SetCoverReturnsTheChosenIndicesAndRefusesMalformedMembers)
{
    // Want lists zero-based member indices. In the first case (0, 4) alone spans everything, hence
    // "2". In the third, member 0 leaves the gap from 1 to 2, which member 1 fills. In the fourth,
    // the gap of 0.01 passes because the tolerance is 0.1.
    const struct {
        const char *Args, *Want;
    } Cases[] = {
        {"list(list(0, 2), list(1, 3), list(0, 4)), 0", "2"},
        {"list(list(0, 1), list(1, 2), list(0.5, 1.5)), 0", "0 1"},
        {"list(list(list(0, 1), list(2, 3)), list(1, 2), list(0.2, 0.4)), 0", "0 1"},
        {"list(list(0, 1), list(1.01, 2), list(0.5, 1.5)), 0.1", "0 1"},
        {"list(), 0", ""},
    };
    for (const auto &c : Cases) {
        Out(std::string("r = setcover(") + c.Args + "); n = sizeof(r);");
        const IPObjectStruct *R = Var("R");
        ASSERT_TRUE(R != nullptr && IP_IS_OLST_OBJ(R)) << c.Args;
        std::string Got;
        for (int i = 0; i < IPListObjectLength(R); i++) {
            if (i > 0)
                Got += ' ';
            Got += std::to_string(static_cast<int>(IPListObjectGet(R, i)->U.R));
        }
        EXPECT_EQ(Got, c.Want) << c.Args;
    }
    // Two messages divide the errors: a member that is no list, or an empty one, gets the first,
    // and a list whose entries are not pairs of reals gets the second.
    const struct {
        const char *Args, *Message;
    } Bad[] = {
        {"list(list(0, 1), 5), 0", "Expected an interval or a list of intervals."},
        {"list(list(0, 1), list()), 0", "Expected an interval or a list of intervals."},
        {"list(list(0, 1, 2)), 0", "Expected two reals (range) in each entry of list."},
        {"list(list(list(0, 1), list(1, \"a\"))), 0", "Expected two reals (range) in each entry of list."},
        {"list(list(list(0, 1), 3)), 0", "Expected two reals (range) in each entry of list."},
    };
    for (const auto &b : Bad)
        EXPECT_NE(Out(std::string("q = setcover(") + b.Args + ");").find(b.Message), std::string::npos) << b.Args;
}

TEST_F(MiscOpsTest, AnimEvalPosesAnObjectAtATime)
{
    IPObjectStruct *P = IPGenPTObject(1, 2, 3);
    IPSetObjectName(P, "MOVER");
    // MOV_X is 10 t and VISIBLE is 1 - 2 t. At 0.3 the object has moved by 3 and is visible (0.4),
    // while at 0.8 visibility is -0.6 and it is hidden.
    Animate(P, {Channel("MOV_X", 0, 10), Channel("VISIBLE", 1, -1)});
    VornDBInsertObject(P);
    // The member is a copy that must bring its channels along, since the group results below
    // depend on them. Its new name keeps it apart from MOVER.
    IPObjectStruct *Group = IPGenListObject("GROUP", IPCopyObject(nullptr, P, false), nullptr);
    IPSetObjectName(IPListObjectGet(Group, 0), "INNER");
    VornDBInsertObject(Group);

    /* Flag 0: the object as it stands at the time. */
    Out("a = animeval(0.3, mover, 0); g = animeval(0.3, group, 0); h = animeval(0.8, group, 0);");
    const IPObjectStruct *A = Var("A");
    ASSERT_TRUE(A != nullptr && IP_IS_POINT_OBJ(A));
    EXPECT_NEAR(A->U.Pt[0], 4, 1e-12);
    EXPECT_NEAR(A->U.Pt[1], 2, 1e-12);
    EXPECT_EQ(IPListObjectLength(Var("G")), 1);
    EXPECT_EQ(IPListObjectLength(Var("H")), 0); /* The member is hidden by then. */

    /* Flag 1: a copy carrying its pose; the matrix and visibility are also */
    /* kept under attributes 184 and 354, on list members too.              */
    Out("m = animeval(0.25, mover, 1); l = animeval(0.25, group, 1);");
    for (const IPObjectStruct *o : {Var("M"), IPListObjectGet(Var("L"), 0)}) {
        ASSERT_NE(o, nullptr);
        EXPECT_NEAR(o->U.Pt[0], 1, 0); /* Geometry stays; the pose is in the attributes. */
        for (int Id : {8, 184}) {
            const IPObjectStruct *Mat = AttrIDGetObjectObjAttrib(o, Id);
            ASSERT_TRUE(Mat != nullptr && IP_IS_MAT_OBJ(Mat)) << Id;
            // The translation sits in the last row of the matrix, and x moves by 10 * 0.25 = 2.5.
            EXPECT_NEAR((*Mat->U.Mat)[3][0], 2.5, 1e-12) << Id;
        }
        EXPECT_NEAR(AttrIDGetObjectRealAttrib(o, 65), 0.5, 1e-12);
        EXPECT_NEAR(AttrIDGetObjectRealAttrib(o, 354), 0.5, 1e-12);
    }
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Var("L"), 184), nullptr); /* The list itself is not animated. */
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Var("MOVER"), 8), nullptr); /* The source is untouched. */
}

TEST_F(MiscOpsTest, CrossSectionThroughTheInterpreter)
{
    Out("s = crossec(poly(list(point(0, 0, 1), point(2, 0, 1), point(2, 1, 1), point(0, 1, 1), point(0, 0, 1)), 1));"
        "n = sizeof(s);");
    EXPECT_NE(Out("x = crossec(poly(list(point(0, 0, 0), point(1, 0, 0)), 1));")
                  .find("CROSSEC: the outline needs at least three points not on one line."),
              std::string::npos);
    const IPObjectStruct *S = Var("S");
    ASSERT_TRUE(S != nullptr && IP_IS_POLY_OBJ(S) && IP_IS_POLYGON_OBJ(S));
    // Five points were given, but the last repeats the first, so four remain. The plane is z - 1 =
    // 0, which puts 1 in Plane[2] and -1 in Plane[3].
    EXPECT_EQ(Num("N"), 4);
    EXPECT_NEAR(S->U.Pl->Plane[2], 1, 1e-12);
    EXPECT_NEAR(S->U.Pl->Plane[3], -1, 1e-12);
    EXPECT_TRUE(Var("X") == nullptr || !IP_IS_POLY_OBJ(Var("X")));
}

} // namespace
