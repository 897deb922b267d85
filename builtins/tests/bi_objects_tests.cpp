/*
 * Runs short scripts through an interpreter and checks both the text they produce and the objects
 * they leave behind, covering lists, attributes, display, meshes, curves, timing and system
 * commands. Most tests first define variables with one script, then walk a table of script and
 * expected text pairs against those same variables. Others fetch the resulting object by name and
 * inspect its fields, or build geometry in C++, name it and insert it so that a script can use it.
 * Since variables live on between calls within a test, the order of the table rows often matters.
 * Display and parameter updates are observed through a hooks object that is installed for the
 * length of a scope.
 */
#include <algorithm>
#include <cmath>

#include "builtins_fixture.h"
#include "TarvexTestInterpHost.h"
#include "vorn/attribut.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_prim.h"
#include "vorn/cagd_records.h"

namespace {

// One row of a table test. Expected is compared with the whole output in most tests, and searched
// for as a substring in the attribute test.
struct ScriptCase {
    const char *Script;
    const char *Expected;
};

class ObjectsTest : public BuiltinsTest {};

/* A built-in's report as the log holds it: beside the statement in the   */
/* interpreter's output, then in the status bar.                           */
#define REPORTED(Msg) Msg "\n" Msg

TEST_F(ObjectsTest, ListSizeCoordAndAttributeBuiltins)
{
    // The matrix entries run from 1 to 16 row by row, so a value tells its position: flat index 5
    // must print 6, which is row 1, column 1 counting from zero.
    Out("l = list(1, \"ab\", point(1, 2, 3)); m = homomat(list(list(1, 2, 3, 4), list(5, 6, 7, 8), list(9, 10, 11, "
        "12), list(13, 14, 15, 16)));");
    // List positions in scripts start at 1 and a fractional one goes to the nearest integer: 0.6
    // reads member 1, while 3.6 becomes 4 and falls outside the three members. COORD counts from 0
    // instead. For a control point, index 0 is the weight, so it works on P2 and is refused on E2.
    // SIZEOF gives a negative count for the rational type.
    const ScriptCase Cases[] = {
        {R"(printf("%g", list(sizeof(l)));)", "3"},
        {R"(printf("%g", list(sizeof("hello")));)", "5"},
        {R"(printf("%g %g", list(sizeof(point(0, 0, 0)), sizeof(plane(1, 0, 0, 0))));)", "3 4"},
        {R"(printf("%g %g", list(sizeof(ctlpt(P3, 1, 1, 1, 1)), sizeof(ctlpt(E3, 1, 1, 1))));)", "-3 3"},
        {R"(printf("%g", list(sizeof(nil())));)", "0"},
        {R"(printf("%s", list(nth(l, 2)));)", "ab"},
        {R"(nth(l, 0);)", REPORTED("Out of range of list.")},
        {R"(nth(l, 4);)", REPORTED("Out of range of list.")},
        {R"(nref(l, 3.6);)", REPORTED("Out of range of list.")},
        {R"(printf("%g", list(nref(l, 0.6)));)", "1"},
        {R"(getname(l, -1);)", REPORTED("Out of range of list.")},
        {R"(nref(5, 1);)", "Eval Error: Parameter type mismatch - Func NREF, parameter 1\n"},
        {R"(printf("%g", list(coord(point(4, 5, 6), 2)));)", "6"},
        {R"(printf("%g", list(coord(l, 1)));)", "1"},
        {R"(printf("%g", list(coord("A", 0)));)", "65"},
        {R"(printf("%g %g", list(coord(m, 5), coord(m, 4)));)", "6 5"},
        {R"(printf("%g", list(coord(ctlpt(P2, 2, 4, 6), 0)));)", "2"},
        {R"(coord(ctlpt(E2, 4, 6), 0);)", "Coord: Out of range or wrong object type.\n"},
        {R"(coord(point(4, 5, 6), 3);)", "Coord: Out of range or wrong object type.\n"},
        {R"(coord(7, 0);)", "Coord: Out of range or wrong object type.\n"},
        {R"(snoc(1, 2);)", "Eval Error: Parameter type mismatch - Func SNOC, parameter 2\n"},
    };
    for (const ScriptCase &c : Cases)
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
}

TEST_F(ObjectsTest, SnocAppendsACopyAndNrefSharesTheMember)
{
    // Scripts may write names in lower case, but the objects carry them in upper case, hence the
    // lookups of "L" and "P".
    Out("l = list(1); p = point(1, 2, 3); snoc(p, l); snoc(5, l); r = nref(l, 2); n = nth(l, 2);");
    IPObjectStruct *L = Var("L");
    ASSERT_NE(L, nullptr);
    ASSERT_EQ(IPListObjectLength(L), 3);
    // The C++ accessor counts from 0, so index 1 is the member that the script reaches as number
    // 2.
    IPObjectStruct *Member = IPListObjectGet(L, 1);
    // A different address shows that the list holds its own object, although the copy keeps the
    // name P.
    EXPECT_NE(Member, Var("P"));
    ASSERT_NE(Member->ObjName, nullptr);
    EXPECT_STREQ(Member->ObjName, "P");
    EXPECT_TRUE(Member->ObjName == nullptr || IPListObjectGet(L, 2)->ObjName == nullptr ||
                IPListObjectGet(L, 2)->ObjName[0] == 0);
    /* Changing the member through NTH's copy leaves the list alone. */
    Out("attrib(n, \"k\", 1);");
    EXPECT_EQ(AttrFindAttribute(Member->AttrList, "k"), nullptr);
}

TEST_F(ObjectsTest, AttribStoresIntegersRealsStringsAndObjects)
{
    // The same built-in picks the stored type from the value: 2 has no fraction and becomes an
    // integer attribute, 2.5 a real one.
    Out("p = point(0, 0, 0); attrib(p, \"i\", 2); attrib(p, \"r\", 2.5); attrib(p, \"s\", \"txt\"); "
        "attrib(p, \"o\", point(1, 2, 3)); color(p, 4);");
    const IPObjectStruct *P = Var("P");
    ASSERT_NE(P, nullptr);
    const IPAttributeStruct *i = AttrFindAttribute(P->AttrList, "i"), *r = AttrFindAttribute(P->AttrList, "r"),
                            *s = AttrFindAttribute(P->AttrList, "s"), *o = AttrFindAttribute(P->AttrList, "o");
    // Stops the test before the checks below dereference a missing attribute.
    ASSERT_TRUE(i && r && s && o);
    EXPECT_EQ(i->Type, IP_ATTR_INT);
    EXPECT_EQ(i->U.I, 2);
    EXPECT_EQ(r->Type, IP_ATTR_REAL);
    EXPECT_EQ(r->U.R, 2.5);
    EXPECT_EQ(s->Type, IP_ATTR_STR);
    EXPECT_STREQ(s->U.Str, "txt");
    EXPECT_EQ(o->Type, IP_ATTR_OBJ);
    EXPECT_EQ(AttrGetObjectColor(P), 4);

    // A fetched attribute is named "Attr_" plus the attribute's name, even when nothing was found
    // and the result is an empty list. The row that removes "i" has to come after the one that
    // reads it.
    const ScriptCase Cases[] = {
        {R"(printf("%g", list(getattr(p, "i")));)", "2"},
        {R"(printf("%s", list(getattr(p, "s")));)", "txt"},
        {R"(printf("%s", list(getname(list(getattr(p, "r")), 1)));)", "Attr_r"},
        {R"(printf("%g", list(sizeof(getattr(p, "none"))));)", "0"},
        {R"(printf("%s", list(getname(list(getattr(p, "none")), 1)));)", "Attr_none"},
        {R"(printf("%s", list(getname(list(getattr(point(0, 0, 0), "")), 1)));)", "Attr_"},
        {R"(printf("%g", list(sizeof(getattr(point(0, 0, 0), ""))));)", "0"},
        {R"(rmattr(p, "i"); printf("%g", list(sizeof(getattr(p, "i"))));)", "0"},
        {R"(attrvprop(p, "XYZ");)", "Only \"RGB\" attribute propagation is supported"},
    };
    for (const ScriptCase &c : Cases)
        EXPECT_NE(Out(c.Script).find(c.Expected), std::string::npos) << c.Script;
    // The first argument is the destination. Its former attributes are dropped rather than merged,
    // so "z" disappears and "s" arrives from p.
    Out("q = point(1, 1, 1); attrib(q, \"z\", 1); cpattr(q, p);");
    EXPECT_EQ(AttrFindAttribute(Var("Q")->AttrList, "z"), nullptr);
    EXPECT_NE(AttrFindAttribute(Var("Q")->AttrList, "s"), nullptr);
}

TEST_F(ObjectsTest, ViewObjHandsACopyToTheHost)
{
    IPVertexStruct *V = nullptr;
    const double Pts[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    for (const auto &p : Pts) {
        // Each new vertex is put in front of the previous ones, so the points are given last to
        // first. The finished list reads (0,0,0), (1,0,0), (0,1,0), which is why the X values
        // checked at the end are 0 and then 1.
        V = IPAllocVertex2(V);
        for (int k = 0; k < 3; k++)
            V->Coord[k] = p[k];
    }
    IPObjectStruct *Tri = IPGenPOLYObject(IPAllocPolygon(0, V, nullptr));
    IPSetObjectName(Tri, "TRI");
    VornDBInsertObject(Tri);
    // Declared outside the inner block so that the recorded objects can still be examined once the
    // scope has ended.
    TarvexTestInterpHooksClass Hooks;
    {
        TarvexTestInterpScope Scope(&Hooks);
        // The second call runs with DoGraphics at 0 and must not reach the host, so one insertion
        // is expected from two calls.
        Out("viewobj(tri); vornstate(\"DoGraphics\", 0); viewobj(tri); vornstate(\"DoGraphics\", 1);");
    }
    ASSERT_EQ(Hooks.Inserted.size(), 1u);
    IPObjectStruct *Got = Hooks.Inserted[0];
    EXPECT_NE(Got, Var("TRI"));
    EXPECT_TRUE(IP_IS_POLY_OBJ(Got));
    EXPECT_STREQ(Got->ObjName, "TRI");
    EXPECT_EQ(Got->Pnext, nullptr);
    ASSERT_NE(Got->U.Pl, nullptr);
    // The polygon data is duplicated too, not just the object that points to it.
    EXPECT_NE(Got->U.Pl, Tri->U.Pl);
    EXPECT_EQ(IPVrtxListLen(Got->U.Pl->PVertex), 3);
    EXPECT_EQ(Got->U.Pl->PVertex->Coord[0], 0.0);
    EXPECT_EQ(Got->U.Pl->PVertex->Pnext->Coord[0], 1.0);
}

TEST_F(ObjectsTest, ViewObjMakesPolygonVertexListsCircularAndSkipsCommands)
{
    TarvexTestInterpHooksClass Hooks;
    TarvexTestInterpScope Scope(&Hooks);
    // Of the three calls, the string variable command_x adds nothing to the host's list, which
    // leaves two entries: the polygon and the list.
    Out("t = poly(list(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0)), 0);"
        "l = poly(list(point(0, 0, 0), point(1, 0, 0)), 1);"
        "viewobj(t); viewobj(list(l, t)); command_x = \"x\"; viewobj(command_x);");
    ASSERT_EQ(Hooks.Inserted.size(), 2u);
    auto IsCircular = [](const IPObjectStruct *P) {
        const IPVertexStruct *V = P->U.Pl->PVertex;
        // The limit of 10 steps ends the walk even if a list loops back somewhere other than its
        // head. A three-vertex ring is recognised on the third step, and a linear list ends at
        // null.
        for (int i = 0; i < 10 && V != nullptr; i++, V = V->Pnext)
            if (V->Pnext == P->U.Pl->PVertex)
                return true;
        return false;
    };
    EXPECT_TRUE(IsCircular(Hooks.Inserted[0]));
    const IPObjectStruct *List = Hooks.Inserted[1];
    ASSERT_TRUE(IP_IS_OLST_OBJ(List) && IPListObjectLength(List) == 2);
    // An open polyline must stay linear while the polygon beside it in the same list is closed, so
    // the conversion is decided per member.
    EXPECT_FALSE(IsCircular(IPListObjectGet(List, 0)));
    EXPECT_TRUE(IsCircular(IPListObjectGet(List, 1)));
    /* The script's own polygon keeps its linear list. */
    EXPECT_FALSE(IsCircular(Var("T")));
}

/* The host refusing the rewrite (it reports why) leaves the object alone. */
TEST_F(ObjectsTest, GUpdateParamsRefusedByTheHostChangesNothing)
{
    TarvexTestInterpHooksClass Hooks;
    TarvexTestInterpScope Scope(&Hooks);
    Run("p = point(0, 0, 0); gupdateparams(p, \"VRN_MDLR_NONE\", list(1));");
    // Proves that the request did get to the host, so the missing attribute and log line below
    // result from the refusal and not from a call that was never made.
    EXPECT_EQ(Hooks.ParamUpdates, std::vector<std::string>{"VRN_MDLR_NONE"});
    EXPECT_EQ(AttrIDFindAttribute(Var("P")->AttrList, 350), nullptr);
    EXPECT_EQ(Since(0, VRN_DSP_LOG_INTERP_INFO).find("GUpdateParams invoked"), std::string::npos);
}

TEST_F(ObjectsTest, MeshSizesBoxesNamesAndInstances)
{
    // The box starts at (1, 2, 3) with sizes 2, 4 and 6. That gives the ranges 1 to 3, 2 to 6 and
    // 3 to 9, volume 2 * 4 * 6 = 48 and area 2 * (8 + 12 + 24) = 88.
    Out("b = box(vector(1, 2, 3), 2, 4, 6); m = homomat(list(list(1, 0, 0, 0), list(0, 1, 0, 0), "
        "list(0, 0, 1, 0), list(0, 0, 0, 1)));");
    // The row that creates i must precede the one asking for its type. An unknown name yields type
    // 0, and triangulating splits each of the six quadrilaterals in two, giving 12.
    const ScriptCase Cases[] = {
        {R"(printf("%g %g %g %g %g %g", bbox(b));)", "1 3 2 6 3 9"},
        {R"(printf("%g %g %g", list(thisobj("b"), thisobj("M"), thisobj("nothing")));)", "1 6 0"},
        {R"(i = instance("b", m);)", ""},
        {R"(printf("%g", list(thisobj("i")));)", "14"},
        {R"(instance("nothing", m);)", "INSTANCE: No object by this name to instantiate.\n"},
        {R"(printf("%g", list(cpoly(b)));)", "6"},
        {R"(printf("%g %g", list(volume(b), area(b)));)", "48 88"},
        {R"(printf("%g", list(cpoly(triangl(b, 0))));)", "12"},
        {R"(printf("%g", list(sizeof(splitlst(b))));)", "1"},
    };
    for (const ScriptCase &c : Cases)
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
}

TEST_F(ObjectsTest, VertexAttributesAndNormals)
{
    Out("t = poly(list(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0)), 0);");
    // PATTRIB and PNORMAL return the value from before the call, so each row prints what an
    // earlier row stored: 2 is set first and printed by the row that sets 2.5. Reading "s" twice
    // shows that an empty list does not erase it. Vertex indices start at 0, so 3 is invalid for a
    // triangle.
    const ScriptCase Cases[] = {
        /* Missing: an empty list; then set as an integer, a real, a string. */
        {R"(printf("%g", list(sizeof(pattrib(t, 1, "k", 2)))); )", "0"},
        {R"(printf("%g", list(pattrib(t, 1, "k", 2.5)));)", "2"},
        {R"(printf("%g", list(pattrib(t, 1, "k", "s")));)", "2.5"},
        /* An empty list only reads. */
        {R"(printf("%s", list(pattrib(t, 1, "k", nil())));)", "s"},
        {R"(printf("%s", list(pattrib(t, 1, "k", nil())));)", "s"},
        {R"(x = pattrib(t, 1, "k", point(1, 1, 1));)", "PATTRIB: Attribute \"k\" could be numeric or string only.\n"},
        {R"(printf("%g", list(sizeof(pattrib(t, 0, "k", nil()))));)", "0"},
        {R"(x = pnormal(t, 3, nil());)", REPORTED("Invalid vertex index in polygon")},
        {R"(printf("%.1vf", list(pnormal(t, 2, vector(0, 0, 1))));)", "0.0, 0.0, 0.0"},
        {R"(printf("%.1vf", list(pnormal(t, 2, nil())));)", "0.0, 0.0, 1.0"},
    };
    for (const ScriptCase &c : Cases)
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
    EXPECT_NE(Status().find("Invalid vertex index in polygon"), std::string::npos) << Status();
    // Two steps from the head is index 2, the vertex whose normal the script set. The tag must be
    // raised along with the stored vector.
    const IPVertexStruct *V = Var("T")->U.Pl->PVertex->Pnext->Pnext;
    EXPECT_TRUE(V->Tags & IP_VRTX_NORMAL_TAG);
}

TEST_F(ObjectsTest, MeshSizeByDirection)
{
    // The two lengths differ so that swapped directions would show: COL must give the first, 3,
    // and ROW the second, 5. Control points are left unset because only sizes are read.
    IPObjectStruct *Srf = IPGenSRFObject(BzrSrfNew(3, 5, CAGD_PT_E3_TYPE));
    IPObjectStruct *Crv = IPGenCRVObject(BzrCrvNew(4, CAGD_PT_E2_TYPE));
    IPSetObjectName(Srf, "S");
    IPSetObjectName(Crv, "C");
    VornDBInsertObject(Srf);
    VornDBInsertObject(Crv);
    const ScriptCase Cases[] = {
        {R"(printf("%g %g", list(meshsize(s, col), meshsize(s, row)));)", "3 5"},
        {R"(x = meshsize(s, 7);)", "MeshSize: undefined direction.\n"},
        /* A curve's length whatever the direction. */
        {R"(printf("%g %g", list(meshsize(c, row), meshsize(c, 99)));)", "4 4"},
        {R"(meshsize(point(0, 0, 0), 1);)", "Eval Error: Parameter type mismatch - Func MESHSIZE, parameter 1\n"},
    };
    for (const ScriptCase &c : Cases)
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
}

TEST_F(ObjectsTest, SystemRunsTheCommandAndReportsFailure)
{
    // The command's only effect is to create this file, so its existence proves that the command
    // really ran.
    std::string Marker = Path("ran");
    EXPECT_EQ(Out("system(\"touch " + Marker + "\");"), "");
    EXPECT_TRUE(std::filesystem::exists(Marker));
    // A non-zero exit status produces a message but does not stop the script, so the statement
    // after it still prints.
    EXPECT_EQ(Out("system(\"exit 3\"); printf(\"after\", nil());"), "Undefined error in attempt to run command\nafter");
}

TEST_F(ObjectsTest, TimeAndSleep)
{
    Out("t0 = time(1); msleep(30); t1 = time(0); t2 = time(0);");
    // The sleep asks for 30 ms; the bound of 25 ms leaves some room for timer granularity.
    EXPECT_GE(Num("T1"), 0.025);
    EXPECT_GE(Num("T2"), Num("T1"));
    // Seconds counted from 1970 are already above 1e9, so this bound rules out an absolute clock
    // value.
    EXPECT_LT(Num("T0"), 1e9);
}

TEST_F(ObjectsTest, UniformVectorsOnTheSphere)
{
    Out("u = uvecsonspr(200); z = uvecsonspr(-3);");
    IPObjectStruct *U = Var("U");
    ASSERT_TRUE(U != nullptr && IP_IS_OLST_OBJ(U));
    // The list begins with the count, followed by the vectors, hence 201 members for 200
    // directions. A negative request gives a count of 0 and no vectors.
    ASSERT_EQ(IPListObjectLength(U), 201);
    EXPECT_EQ(IPListObjectGet(U, 0)->U.R, 200);
    // Two points on the unit sphere are at most 2 apart, so 1e9 is sure to be replaced by the
    // first pair.
    double Sum[3] = {0, 0, 0}, MinDist = 1e9;
    for (int i = 1; i <= 200; i++) {
        const double *v = IPListObjectGet(U, i)->U.Vec;
        EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1, 1e-12);
        for (int k = 0; k < 3; k++)
            Sum[k] += v[k];
        // Stopping below i compares each pair once and never a vector with itself, which would
        // force the minimum to 0.
        for (int j = 1; j < i; j++) {
            const double *w = IPListObjectGet(U, j)->U.Vec;
            MinDist = std::min(MinDist, std::sqrt((v[0] - w[0]) * (v[0] - w[0]) + (v[1] - w[1]) * (v[1] - w[1]) +
                                                  (v[2] - w[2]) * (v[2] - w[2])));
        }
    }
    /* Even spread: no clustering, balanced about the centre. An area of    */
    /* 4 pi / n per direction puts neighbours about sqrt(4 pi / n) apart.   */
    EXPECT_GT(MinDist, 0.5 * std::sqrt(4 * M_PI / 200));
    // Opposite directions cancel in a balanced set, so each component of the mean vector must stay
    // below 0.02.
    for (double s : Sum)
        EXPECT_LT(std::fabs(s) / 200, 0.02);
    IPObjectStruct *Z = Var("Z");
    ASSERT_TRUE(Z != nullptr && IPListObjectLength(Z) == 1);
    EXPECT_EQ(IPListObjectGet(Z, 0)->U.R, 0);
}

TEST_F(ObjectsTest, AreasOfCurvesAndSurfaces)
{
    CagdPtStruct Centre = {nullptr, nullptr, {1, -1, 0}};
    const CagdVType Origin = {0, 0, 0};
    // Expected areas follow from the shapes: radius 2 gives 4 pi, the 3 by 2 rectangle gives 6,
    // and the sphere of radius 1.5 gives 9 pi.
    struct {
        const char *Name;
        IPObjectStruct *Obj;
        double Area;
    } Cases[] = {
        {"CIRC", IPGenCRVObject(BspCrvCreateCircle(&Centre, 2)), 4 * M_PI},
        {"PLN", IPGenSRFObject(CagdPrimPlaneSrf(0, 0, 3, 2, 5)), 6},
        {"SPH", IPGenSRFObject(CagdPrimSphereSrf(Origin, 1.5, true)), 4 * M_PI * 1.5 * 1.5},
    };
    for (auto &c : Cases) {
        ASSERT_NE(c.Obj, nullptr) << c.Name;
        // The name has to be set before insertion, since the script refers to the object by it.
        IPSetObjectName(c.Obj, c.Name);
        VornDBInsertObject(c.Obj);
        Out(std::string("a = area(") + c.Name + ");");
        // The absolute value accepts either orientation, and the tolerance scales with the area.
        // The square further down is compared with its sign, so a counter-clockwise curve must
        // come out positive.
        EXPECT_NEAR(std::fabs(Num("A")), c.Area, 1e-7 * c.Area) << c.Name;
    }
    /* A closed linear curve around the unit square, counter-clockwise. */
    CagdCrvStruct *Sq = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    // The fifth point repeats the first to close the outline.
    const double X[5] = {0, 1, 1, 0, 0}, Y[5] = {0, 0, 1, 1, 0};
    for (int i = 0; i < 5; i++) {
        // Coordinates start at index 1, X there and Y at 2; slot 0 is for weights, which this E2
        // curve does not have.
        Sq->Points[1][i] = X[i];
        Sq->Points[2][i] = Y[i];
    }
    // Order 2 makes the curve follow straight segments, and open end knots make it reach its first
    // and last points, so the outline really closes. Five points of order 2 need 5 + 2 = 7 knots.
    BspKnotUniformOpen(5, 2, Sq->KnotVector);
    IPObjectStruct *SqObj = IPGenCRVObject(Sq);
    IPSetObjectName(SqObj, "SQ");
    VornDBInsertObject(SqObj);
    Out("a = area(sq);");
    EXPECT_NEAR(Num("A"), 1, 1e-12);
}

} // namespace
