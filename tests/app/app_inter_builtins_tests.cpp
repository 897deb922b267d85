/* CCINTER seen from outside: scripts run by the real program, the       */
/* intersections it prints checked against their closed forms.            */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AppRunSupport.h"

using namespace tarvex_app;

namespace {

class AppCrvInterBuiltinsTest : public AppFixture {};

TEST_F(AppCrvInterBuiltinsTest, CurveIntersectionsFollowTheClosedForms)
{
    /* "KEY t1 t2 z x y" of each intersection, x y = CEVAL(first, t1). */
    auto Inter = [](const std::string &Key, const std::string &A, const std::string &B, const std::string &Method) {
        return "z = ccinter(" + A + ", " + B + ", 1e-6, " + Method + ");\nprintf(\"" + Key +
               "N %d\\\\n\", list(sizeof(z)));\nfor (i = 1, 1, sizeof(z), p = nth(z, i): e = coerce(ceval(" + A +
               ", coord(p, 0)), E2): printf(\"" + Key +
               " %.17g %.17g %.17g %.17g %.17g\\\\n\", list(coord(p, 0), coord(p, 1), coord(p, 2), coord(e, 1), "
               "coord(e, 2))));\n";
    };
    const std::string Text = "s1 = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 2, 2)));\n"
                             "s2 = cbezier(list(ctlpt(E2, 0, 2), ctlpt(E2, 2, 0)));\n"
                             "s3 = cbezier(list(ctlpt(E2, 0, 1), ctlpt(E2, 2, 3)));\n"
                             "c1 = circle(vector(0, 0, 0), 1);\n"
                             "c2 = circle(vector(1, 0, 0), 1);\n" +
                             Inter("CROSS", "s1", "s2", "0") + Inter("PARALLEL", "s1", "s3", "0") +
                             Inter("CIRC0", "c1", "c2", "0") + Inter("CIRC1", "c1", "c2", "1") +
                             "d = ccinter(s1, s2, 0, 0);\nprintf(\"DIST %d\\\\n\", list(thisobj(\"d\")));\n";
    const std::string Log = ScriptLog(Text);
    const auto Cross = LogLines(Log, "CROSS");
    ASSERT_EQ(Cross.size(), 1u) << Log;
    EXPECT_NEAR(Cross[0][0], 0.5, 1e-9);
    EXPECT_NEAR(Cross[0][1], 0.5, 1e-9);
    EXPECT_EQ(Cross[0][2], 0.0);
    EXPECT_TRUE(Has(Log, "\nPARALLELN 0\n")) << Log;
    for (const char *Key : {"CIRC0", "CIRC1"}) {
        const auto C = LogLines(Log, Key);
        ASSERT_EQ(C.size(), 2u) << Key << "\n" << Log;
        std::vector<double> Ys;
        for (const auto &l : C) {
            EXPECT_NEAR(l[3], 0.5, 1e-9) << Key;
            Ys.push_back(l[4]);
        }
        std::sort(Ys.begin(), Ys.end());
        EXPECT_NEAR(Ys[0], -std::sqrt(0.75), 1e-9) << Key;
        EXPECT_NEAR(Ys[1], std::sqrt(0.75), 1e-9) << Key;
    }
    /* Eps 0: the graph of the squared distance, a surface. */
    EXPECT_TRUE(Has(Log, "\nDIST 8\n")) << Log;
}

} // namespace
