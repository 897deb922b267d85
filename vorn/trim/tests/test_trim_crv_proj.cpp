/* Curves projected on trimmed planes: the parts inside the trimmed region,
 * their ends on its boundary circle. */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "trim/tests/trim_fixtures.h"
#include "vorn/cagd_lib.h"
#include "vorn/mvar_crv_proj.h"
#include "vorn/trim_lib.h"

using namespace trim_fixtures;

namespace {

/* The line y = .5, z = 1 from x = 0 to x = 1, above the unit square. */
CagdCrvStruct *LineAbove()
{
    CagdCrvStruct *C = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 2; i++) {
        C->Points[1][i] = i;
        C->Points[2][i] = .5;
        C->Points[3][i] = 1;
    }
    return C;
}

std::vector<std::vector<std::array<double, 2>>> Runs(MvarPolylineStruct *Pls)
{
    std::vector<std::vector<std::array<double, 2>>> R;
    for (const MvarPolylineStruct *Pl = Pls; Pl != NULL; Pl = Pl->Pnext) {
        R.emplace_back();
        for (const MvarPtStruct *P = Pl->Pl; P != NULL; P = P->Pnext)
            R.back().push_back({P->Pt[0], P->Pt[1]});
    }
    MvarPolylineFreeList(Pls);
    return R;
}

} // namespace

TEST(MvarMVOrthoCrvProjOnTrimSrf, KeepsThePartsInsideTheRegion)
{
    /* The plane z = 0 trimmed to the disk of radius .25 about (.5, .5),  */
    /* and the square with that disk as its hole: the foot points of the */
    /* line are (x, .5), inside for |x - .5| < .25, outside beyond.      */
    const struct {
        int TopLevel;
        std::vector<std::array<double, 2>> Spans; /* u of each run's ends. */
    } Cases[] = {{1, {{.25, .75}}}, {0, {{0, .25}, {.75, 1}}}};
    for (const auto &c : Cases) {
        TrimSrfStruct *T = TrimSrfNew2(UnitSquare(), Circle(.5, .5, .25), c.TopLevel);
        ASSERT_NE(T, nullptr);
        CagdCrvStruct *L = LineAbove();
        auto R = Runs(MvarMVOrthoCrvProjOnTrimSrf(L, T, .01));
        ASSERT_EQ(R.size(), c.Spans.size()) << c.TopLevel;
        for (size_t i = 0; i < R.size(); i++) {
            ASSERT_GE(R[i].size(), 2u);
            const double a = std::min(R[i].front()[0], R[i].back()[0]), b = std::max(R[i].front()[0], R[i].back()[0]);
            EXPECT_NEAR(a, c.Spans[i][0], 1e-6) << c.TopLevel << " " << i;
            EXPECT_NEAR(b, c.Spans[i][1], 1e-6) << c.TopLevel << " " << i;
            for (const auto &p : R[i]) {
                EXPECT_NEAR(p[1], .5, 1e-8);
                const double r = std::hypot(p[0] - .5, p[1] - .5);
                EXPECT_TRUE(c.TopLevel == 1 ? r <= .25 + 1e-6 : r >= .25 - 1e-6) << p[0];
            }
        }
        CagdCrvFree(L);
        TrimSrfFree(T);
    }
    /* A line beside the disk has no foot point inside it. */
    TrimSrfStruct *T = TrimSrfNew2(UnitSquare(), Circle(.5, .5, .25), 1);
    CagdCrvStruct *L = LineAbove();
    CagdCrvTransform(L, std::array<CagdRType, 3>{0, .4, 0}.data(), 1.0);
    EXPECT_EQ(MvarMVOrthoCrvProjOnTrimSrf(L, T, .01), nullptr);
    CagdCrvFree(L);
    /* A trimmed surface without a surface is reported. */
    Messages M;
    TrimSrfStruct Bad = *T;
    Bad.Srf = NULL;
    L = LineAbove();
    EXPECT_EQ(MvarMVOrthoCrvProjOnTrimSrf(L, &Bad, .01), nullptr);
    EXPECT_EQ(M.Got().size(), 1u);
    CagdCrvFree(L);
    TrimSrfFree(T);
}
