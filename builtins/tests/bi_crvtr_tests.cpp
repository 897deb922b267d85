/* The curvature, zero-set and shape-test built-ins: their refusals leave */
/* no value, kernel NULLs give none, the prepared curvature data never    */
/* stays on an argument, and the lists they build have the documented    */
/* layout. S(u, v) = (u, v, uv) has K = -1 / (1 + u^2 + v^2)^2.           */
#include <cctype>
#include <string>

#include "bi_ff_fixture.h"
#include "vorn/attribut.h"
#include "vorn/symb_lib.h"

namespace {

class CrvtrBuiltinsTest : public FreeFormEditTest {
protected:
    // Scripts here write names in lower case while Var is asked for the upper-case form, so the
    // name is upper-cased first. Taking it by value leaves the caller's string as it was.
    static bool Defined(std::string Name)
    {
        // toupper is undefined for a negative char, hence the step through unsigned char.
        for (char &c : Name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return Var(Name.c_str()) != nullptr;
    }
    static int Size(const char *Name)
    {
        // Asks for index 0, 1, 2 and so on until Member gives null, so a null member ends the
        // count.
        int n = 0;
        while (Member(Name, n) != nullptr)
            n++;
        return n;
    }
};

} // namespace

TEST_F(CrvtrBuiltinsTest, RefusalsReportAndLeaveNoValue)
{
    // c4 and s4 have four coordinates, which the curvature built-ins refuse. flat has four equal
    // control points, so both its partial derivatives vanish and no normal exists.
    Out("c4 = cbezier(list(ctlpt(E4, 0, 0, 0, 0), ctlpt(E4, 1, 1, 1, 1), ctlpt(E4, 2, 0, 1, 3)));\n"
        "s4 = sbezier(list(list(ctlpt(E4, 0, 0, 0, 0), ctlpt(E4, 1, 0, 0, 1)), list(ctlpt(E4, 0, 1, 0, 0), "
        "ctlpt(E4, 1, 1, 1, 2))));\n"
        "flat = sbezier(list(list(ctlpt(E3, 1, 1, 1), ctlpt(E3, 1, 1, 1)), list(ctlpt(E3, 1, 1, 1), "
        "ctlpt(E3, 1, 1, 1))));");
    const struct {
        const char *Script, *Message;
    } Cases[] = {
        {"r = ccrvtr(c4, 1e-6, 2);", "CCRVTR: Only 2 or 3 dimensional curves are supported."},
        {"r = evolute(c4);", "EVOLUTE: Only 2 or 3 dimensional curves are supported."},
        {"r = evolute(s4);", "EVOLUTE: Only 2 or 3 dimensional surfaces are supported."},
        {"r = sfocal(s4, 1301);", "IsoFocal: Only 2 or 3 dimensional surfaces are supported."},
        {"r = smean(s4, 0);", "SMean: Only 2 or 3 dimensional surfaces are supported."},
        {"r = sgauss(s4, 0);", "SGauss: Only 2 or 3 dimensional surfaces are supported."},
        {"r = scrvtr(s4, 1105, 0);", "SCRVTR: Only 2 or 3 dimensional curves are supported."},
        {"r = scrvtr(S, 1102, 0);", "SCRVTR: Wrong point type coercion."},
        {"r = srfFform(S, 4);", "Only 1/2/3 for first/second/third fundamental forms"},
        {"r = czeros(Q, 1e-8, 3);", "CZEROS: axis 3 is not a coordinate of the curve."},
        {"r = cextremes(Q, 1e-8, 0.5);", "CEXTREMES: axis 0 is not a coordinate of the curve."},
        {"r = ccrvtreval(Q, 2);", "CCRVTREVAL: the curve has no curvature there."},
        {"r = scrvtreval(flat, 0.5, 0.5, 1);", "SCRVTREVAL: the surface has no curvature there."},
        /* Kernel NULLs: a surface without a normal anywhere. */
        {"r = sgauss(flat, 0);", "SYMB_LIB"},
        {"r = smean(flat, 0);", "SYMB_LIB"},
        {"r = sfocal(flat, 1302);", "SYMB_LIB"},
    };
    int i = 0;
    for (const auto &c : Cases) {
        // Case 0 turns "r = ccrvtr(...)" into "r0 = ccrvtr(...)". A name of its own keeps a value
        // left by one case from being taken for another's. The script runs a second time only when
        // the expectation fails, to print its output.
        const std::string Name = "r" + std::to_string(i++), Script = Name + std::string(c.Script).substr(1);
        EXPECT_NE(Out(Script).find(c.Message), std::string::npos) << Script << "\n" << Out(Script);
        EXPECT_FALSE(Defined(Name)) << Script;
    }
    EXPECT_TRUE(QIntact());
    EXPECT_TRUE(SIntact());
}

TEST_F(CrvtrBuiltinsTest, EvaluatorsReleaseTheirPreparation)
{
    Out("k = scrvtreval(S, 0.3, 0.6, 0);\nc = ccrvtreval(CI, 0.4);\na = sasympeval(S, 0.3, 0.6, 1);\n"
        "f = srfFform(S, 2);");
    ASSERT_EQ(Size("K"), 4);
    // At (0.3, 0.6) W = 1 + 0.09 + 0.36 = 1.45, so K = -1 / 2.1025, about -0.4756. Members 0 and 2
    // are multiplied, so it does not matter which principal curvature comes first.
    const double W = 1 + 0.3 * 0.3 + 0.6 * 0.6;
    EXPECT_NEAR(Member("K", 0)->U.R * Member("K", 2)->U.R, -1 / (W * W), 1e-12);
    EXPECT_TRUE(IP_IS_VEC_OBJ(Member("K", 1)));
    EXPECT_NEAR(Var("C")->U.R, 1.0, 1e-12);
    /* A saddle: two asymptotic directions, here the iso directions (u, v). */
    ASSERT_EQ(Size("A"), 2);
    for (int j = 0; j < 2; j++) {
        // The magnitudes add up to 1 for (1, 0) as for (0, -1), which leaves the order and the
        // signs of the directions open.
        const double *d = Member("A", j)->U.Vec;
        EXPECT_NEAR(std::fabs(d[0]) + std::fabs(d[1]), 1.0, 1e-12);
        EXPECT_EQ(d[2], 0.0);
    }
    /* The second form of z = uv: M~ = 1 . (Su x Sv).z = 1, L~ = N~ = 0. */
    ASSERT_EQ(Size("F"), 3);
    double R[CAGD_MAX_PT_SIZE];
    // Member 1 is the middle one of the three coefficient surfaces. R[0] is the slot of the
    // weight, so the scalar value is read from R[1].
    CagdSrfEvalToData(Member("F", 1)->U.Srfs, 0.3, 0.6, R);
    EXPECT_NEAR(R[1], 1.0, 1e-12);
    for (const char *Name : {"S", "CI"}) {
        const IPObjectStruct *o = Var(Name);
        // The prepared data would hang on the curve or surface record itself, not on the object
        // that wraps it, so the attribute list is taken from the record.
        const IPAttributeStruct *Attr = IP_IS_SRF_OBJ(o) ? o->U.Srfs->Attr : o->U.Crvs->Attr;
        EXPECT_EQ(AttrIDGetRefPtrAttrib(Attr, SYMB_CRVTR_ATTR_ID), nullptr) << Name;
    }
}

TEST_F(CrvtrBuiltinsTest, ShapeTestListsAndCodes)
{
    const std::string Log = Out("a = isgeom(S, 13, 1e-8);\nb = isgeom(S, 14, 1e-8);\nc = isgeom(3, 1, 1e-8);\n"
                                "d = isgeom(S, 15, 1e-8);\ne = isgeom(Q, 3, 1e-8);\nf = isgeom(S, 1, 1e-8);\n"
                                "g = isgeom(CI, 2, 1e-8);\nh = isgeom(Q, 0, 1e-8);");
    EXPECT_EQ(Size("A"), 3);
    EXPECT_EQ(Member("A", 0)->U.R, 1.0);
    EXPECT_TRUE(IP_IS_CRV_OBJ(Member("A", 1)));
    // A negative answer is a list of one member, the code 0. The plain number tested for C gets
    // the same answer as the surfaces that fail their test.
    for (const char *Name : {"B", "C", "D", "F", "H"}) {
        ASSERT_EQ(Size(Name), 1) << Name;
        EXPECT_EQ(Member(Name, 0)->U.R, 0.0) << Name;
    }
    EXPECT_NE(Log.find("Sweep surface testing is not supported\n"), std::string::npos);
    EXPECT_FALSE(Defined("e"));
    ASSERT_EQ(Size("G"), 3);
    EXPECT_NEAR(Member("G", 2)->U.R, 1.0, 1e-12);
}

TEST_F(CrvtrBuiltinsTest, CornerCutMorphsAreListsFromTheFirstCurveToTheSecond)
{
    // The end points of the two curves are only 1 apart, so the middle points, which move
    // farthest, decide the number of steps. The limit of 100 for m5 exceeds that distance.
    Out("q2 = cbspline(3, list(ctlpt(E2, 0, 1), ctlpt(E2, 1, -2), ctlpt(E2, 2, 1)), list(0, 0, 0, 1, 1, 1));\n"
        "m1 = cmorph(Q, q2, 1, 0.5);\nm2 = cmorph(Q, q2, 2, 0.5);\nm3 = cmorph(Q, q2, 3, 0.5);\n"
        "m4 = cmorph(Q, q2, 4, 0.5);\nm5 = cmorph(Q, q2, 1, 100);");
    /* The middle points move by 4: eight steps of at most 0.5. */
    for (const char *Name : {"M1", "M2", "M3", "M4"}) {
        const int n = Size(Name);
        // Eight steps need nine curves, both ends included. Methods 2 to 4 may take more, so only
        // the lower bound is common to them; the exact count is checked for method 1 below.
        ASSERT_GE(n, 9) << Name;
        EXPECT_EQ(Points(Member(Name, 0)->U.Crvs), Points(Crv("Q"))) << Name;
        EXPECT_EQ(Points(Member(Name, n - 1)->U.Crvs), Points(Crv("Q2"))) << Name;
    }
    EXPECT_EQ(Size("M1"), 9);
    /* One step: the two curves alone. */
    EXPECT_EQ(Size("M5"), 2);
}
