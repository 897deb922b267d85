#include "builtins_fixture.h"
#include "TarvexInterpHost.h"
#include "vorn/attribut.h"

namespace {

struct ScriptCase {
    const char *Script;
    const char *Expected;
};

class ObjectsTest : public BuiltinsTest {};

TEST_F(ObjectsTest, ListSizeCoordAndAttributeBuiltins)
{
    Out("l = list(1, \"ab\", point(1, 2, 3)); m = homomat(list(list(1, 2, 3, 4), list(5, 6, 7, 8), list(9, 10, 11, 12), list(13, 14, 15, 16)));");
    const ScriptCase Cases[] = {
        {R"(printf("%g", list(sizeof(l)));)", "3"},
        {R"(printf("%g", list(sizeof("hello")));)", "5"},
        {R"(printf("%g %g", list(sizeof(point(0, 0, 0)), sizeof(plane(1, 0, 0, 0))));)", "3 4"},
        {R"(printf("%g %g", list(sizeof(ctlpt(P3, 1, 1, 1, 1)), sizeof(ctlpt(E3, 1, 1, 1))));)", "-3 3"},
        {R"(printf("%g", list(sizeof(nil())));)", "0"},
        {R"(printf("%s", list(nth(l, 2)));)", "ab"},
        {R"(nth(l, 0);)", "Out of range of list.\n"},
        {R"(nth(l, 4);)", "Out of range of list.\n"},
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
    Out("l = list(1); p = point(1, 2, 3); snoc(p, l); snoc(5, l); r = nref(l, 2); n = nth(l, 2);");
    IPObjectStruct *L = Var("L");
    ASSERT_NE(L, nullptr);
    ASSERT_EQ(IPListObjectLength(L), 3);
    IPObjectStruct *Member = IPListObjectGet(L, 1);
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
    Out("p = point(0, 0, 0); attrib(p, \"i\", 2); attrib(p, \"r\", 2.5); attrib(p, \"s\", \"txt\"); "
        "attrib(p, \"o\", point(1, 2, 3)); color(p, 4);");
    const IPObjectStruct *P = Var("P");
    ASSERT_NE(P, nullptr);
    const IPAttributeStruct *i = AttrFindAttribute(P->AttrList, "i"), *r = AttrFindAttribute(P->AttrList, "r"),
                            *s = AttrFindAttribute(P->AttrList, "s"), *o = AttrFindAttribute(P->AttrList, "o");
    ASSERT_TRUE(i && r && s && o);
    EXPECT_EQ(i->Type, IP_ATTR_INT);
    EXPECT_EQ(i->U.I, 2);
    EXPECT_EQ(r->Type, IP_ATTR_REAL);
    EXPECT_EQ(r->U.R, 2.5);
    EXPECT_EQ(s->Type, IP_ATTR_STR);
    EXPECT_STREQ(s->U.Str, "txt");
    EXPECT_EQ(o->Type, IP_ATTR_OBJ);
    EXPECT_EQ(AttrGetObjectColor(P), 4);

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
    Out("q = point(1, 1, 1); attrib(q, \"z\", 1); cpattr(q, p);");
    EXPECT_EQ(AttrFindAttribute(Var("Q")->AttrList, "z"), nullptr);
    EXPECT_NE(AttrFindAttribute(Var("Q")->AttrList, "s"), nullptr);
}

struct RecordingHooks : TarvexInterpHostHooksClass {
    std::vector<IPObjectStruct *> Inserted;
    ~RecordingHooks() override
    {
        for (IPObjectStruct *o : Inserted)
            IPFreeObject(o);
    }
    void InsertObject(IPObjectStruct *PObj) override { Inserted.push_back(PObj); }
};

TEST_F(ObjectsTest, ViewObjHandsACopyToTheHost)
{
    IPVertexStruct *V = nullptr;
    const double Pts[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    for (const auto &p : Pts) {
        V = IPAllocVertex2(V);
        for (int k = 0; k < 3; k++)
            V->Coord[k] = p[k];
    }
    IPObjectStruct *Tri = IPGenPOLYObject(IPAllocPolygon(0, V, nullptr));
    IPSetObjectName(Tri, "TRI");
    VornDBInsertObject(Tri);
    RecordingHooks Hooks;
    TarvexInterpHostHooksClass *Old = TarvexInterpSetHostHooks(&Hooks);
    Out("viewobj(tri); vornstate(\"DoGraphics\", 0); viewobj(tri); vornstate(\"DoGraphics\", 1);");
    TarvexInterpSetHostHooks(Old);
    ASSERT_EQ(Hooks.Inserted.size(), 1u);
    IPObjectStruct *Got = Hooks.Inserted[0];
    EXPECT_NE(Got, Var("TRI"));
    EXPECT_TRUE(IP_IS_POLY_OBJ(Got));
    EXPECT_STREQ(Got->ObjName, "TRI");
    EXPECT_EQ(Got->Pnext, nullptr);
    ASSERT_NE(Got->U.Pl, nullptr);
    EXPECT_NE(Got->U.Pl, Tri->U.Pl);
    EXPECT_EQ(IPVrtxListLen(Got->U.Pl->PVertex), 3);
    EXPECT_EQ(Got->U.Pl->PVertex->Coord[0], 0.0);
    EXPECT_EQ(Got->U.Pl->PVertex->Pnext->Coord[0], 1.0);
}

TEST_F(ObjectsTest, SystemRunsTheCommandAndReportsFailure)
{
    std::string Marker = Path("ran");
    EXPECT_EQ(Out("system(\"touch " + Marker + "\");"), "");
    EXPECT_TRUE(std::filesystem::exists(Marker));
    EXPECT_EQ(Out("system(\"exit 3\"); printf(\"after\", nil());"),
              "Undefined error in attempt to run command\nafter");
}

TEST_F(ObjectsTest, TimeAndSleep)
{
    Out("t0 = time(1); msleep(30); t1 = time(0); t2 = time(0);");
    EXPECT_GE(Num("T1"), 0.025);
    EXPECT_GE(Num("T2"), Num("T1"));
    EXPECT_LT(Num("T0"), 1e9);
}

} // namespace
