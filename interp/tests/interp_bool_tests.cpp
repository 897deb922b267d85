/* The operators on polygon objects reach the polygonal Booleans: which
 * operation each stands for, error 25 for no result, the Boolean library's
 * messages, and the state switches that set it. */
#include "interp_fixture.h"

#include "vorn/bool_lib.h"
#include "vorn/prim_lib.h"

namespace {

/* The volume the object's polygons enclose (divergence theorem). */
double Volume(const IPObjectStruct *PObj)
{
    double V = 0;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        const VrnRType *a = Pl->PVertex->Coord;
        for (const IPVertexStruct *v = Pl->PVertex->Pnext; v != nullptr && v->Pnext != nullptr; v = v->Pnext) {
            const VrnRType *b = v->Coord, *c = v->Pnext->Coord;
            V += a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
                 a[2] * (b[0] * c[1] - b[1] * c[0]);
        }
    }
    return V / 6;
}

} // namespace

class InterpBoolTest : public InterpTest {
protected:
    void SetUp() override
    {
        InterpTest::SetUp();
        /* Cubes of side 2 at the origin and at (1, 1, 1), and an open box. */
        Insert("A", {0, 0, 0});
        Insert("B", {1, 1, 1});
        IPObjectStruct *Open = Insert("OPEN", {0, 0, 0});
        IPPolygonStruct *First = Open->U.Pl;
        Open->U.Pl = First->Pnext;
        First->Pnext = nullptr;
        IPFreePolygon(First);
    }
    static IPObjectStruct *Insert(const char *Name, std::array<double, 3> Corner)
    {
        VrnVecType Pt = {Corner[0], Corner[1], Corner[2]};
        IPObjectStruct *Box = PrimGenBOXObject(Pt, 2, 2, 2);
        IPSetObjectName(Box, Name);
        VornDBInsertObject(Box);
        return Box;
    }
};

/* + union, * intersection, - difference (both ways), / cut (A's faces    */
/* outside B: open, 24 - 3 of area), ^ merge (both cubes' faces).          */
TEST_F(InterpBoolTest, OperatorsChooseTheirOperation)
{
    const struct {
        const char *Expr;
        double Volume;
        int Polygons; /* 0: not checked. */
    } Cases[] = {
        {"a + b", 15, 0}, {"a * b", 1, 0}, {"a - b", 7, 0}, {"b - a", 7, 0}, {"a ^ b", 16, 12},
    };
    for (const auto &c : Cases) {
        std::string Out = Run(std::string("r = ") + c.Expr + ";");
        IPObjectStruct *r = Var("R");
        ASSERT_NE(r, nullptr) << c.Expr << "\n" << Out;
        ASSERT_TRUE(IP_IS_POLY_OBJ(r)) << c.Expr;
        EXPECT_NEAR(Volume(r), c.Volume, 1e-12) << c.Expr;
        if (c.Polygons > 0) {
            EXPECT_EQ(IPPolyListLen(r->U.Pl), c.Polygons) << c.Expr;
        }
    }
    Run("r = a / b;");
    IPObjectStruct *Cut = Var("R");
    ASSERT_NE(Cut, nullptr);
    /* Only A's faces, none of B's: every vertex within A. */
    for (const IPPolygonStruct *Pl = Cut->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
            for (int k = 0; k < 3; k++)
                EXPECT_TRUE(V->Coord[k] >= 0 && V->Coord[k] <= 2);
}

TEST_F(InterpBoolTest, NoResultIsErrorTwentyFive)
{
    const struct {
        const char *Expr, *Message;
    } Cases[] = {
        {"a - a", "Eval Error: Geometric Boolean operation error - Operator \"-\""},
        {"open + b", "BOOL_LIB: The first operand is not closed: some of its edges bound one polygon only"},
        {"open + b", "Eval Error: Geometric Boolean operation error - Operator \"+\""},
    };
    for (const auto &c : Cases) {
        std::string Out = Run(std::string("r = ") + c.Expr + "; ok = 1;");
        EXPECT_NE(Out.find(c.Message), std::string::npos) << c.Expr << "\n" << Out << "\nStatus: " << Status();
        EXPECT_EQ(Num("OK"), 1.0) << c.Expr;
        Run("free(ok);");
    }
}

/* Each switch returns its previous value; the intersection curve replaces */
/* the solid while InterCrv is set. Coinciding faces are shared during a */
/* run, whatever the kernel had before, and the kernel's setting comes    */
/* back after it.                                                          */
TEST_F(InterpBoolTest, StateSwitchesSetTheBooleans)
{
    Run("old = vornstate(\"PolySort\", 2); back = vornstate(\"polysort\", old);");
    EXPECT_EQ(Num("BACK"), 2.0);
    Run("old = vornstate(\"BoolPerturb\", 1e-7); back = vornstate(\"BoolPerturb\", old);");
    EXPECT_DOUBLE_EQ(Num("BACK"), 1e-7);
    Run("old = vornstate(\"UVBoolean\", 1); back = vornstate(\"InterUV\", old);");
    EXPECT_EQ(Num("BACK"), 1.0);

    Run("old = vornstate(\"InterCrv\", 1); r = a + b; back = vornstate(\"InterCrv\", old);");
    EXPECT_EQ(Num("BACK"), 1.0);
    IPObjectStruct *r = Var("R");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(r));

    BoolSetHandleCoplanarPoly(0);
    Run("c = list(vornstate(\"Coplanar\", 0), vornstate(\"Coplanar\", 0));");
    IPObjectStruct *c = Var("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(IPListObjectGet(c, 0)->U.R, 1.0);
    EXPECT_EQ(IPListObjectGet(c, 1)->U.R, 0.0);
    EXPECT_EQ(BoolSetHandleCoplanarPoly(1), 0);
}
