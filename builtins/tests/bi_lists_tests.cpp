/* COORD on chains of free-forms and models, and the list messages. */
#include "builtins_fixture.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"

namespace {

class ListsTest : public BuiltinsTest {
protected:
    /* A trivariate of l x l x l points whose point k is (k, 10 l, 0). */
    static TrivTVStruct *NumberedTV(int l)
    {
        TrivTVStruct *TV = TrivBzrTVNew(l, l, l, CAGD_PT_E3_TYPE);
        for (int k = 0; k < l * l * l; k++) {
            TV->Points[1][k] = k;
            TV->Points[2][k] = 10 * l;
            TV->Points[3][k] = 0;
        }
        return TV;
    }
};

TEST_F(ListsTest, CoordPicksMembersOfChainsAndPointsOfSingles)
{
    TrivTVStruct *Two = NumberedTV(2);
    Two->Pnext = NumberedTV(3);
    Define("TVS", IPGenTRIVARObject(Two));
    Define("TV", IPGenTRIVARObject(NumberedTV(2)));
    const int Lengths[3] = {2, 3, 2};
    MvarMVStruct *MV = MvarBzrMVNew(3, Lengths, CAGD_PT_E2_TYPE);
    for (int k = 0; k < 12; k++) {
        MV->Points[1][k] = k;
        MV->Points[2][k] = -k;
    }
    Define("MV", IPGenMULTIVARObject(MvarMVCopy(MV)));
    MV->Pnext = MvarMVCopy(MV);
    MV->Pnext->Points[1][0] = 77;
    Define("MVS", IPGenMULTIVARObject(MV));

    const struct {
        const char *Script, *Expected;
    } Cases[] = {
        /* Member 1 of the chain is the 3 x 3 x 3 trivariate: its point 26. */
        {R"(printf("%g", list(sizeof(coord(tvs, 1))));)", "27"},
        {R"(printf("%pf", list(coord(coord(tvs, 1), 26)));)", "E3, 26.000000, 30.000000, 0.000000"},
        {R"(coord(tvs, 2);)", "Coord: Out of range or wrong object type.\n"},
        {R"(printf("%pf", list(coord(tv, 7)));)", "E3, 7.000000, 20.000000, 0.000000"},
        {R"(coord(tv, 8);)", "Coord: Out of range or wrong object type.\n"},
        {R"(printf("%pg", list(coord(mv, 11)));)", "E2, 11, -11"},
        {R"(coord(mv, 12);)", "Coord: Out of range or wrong object type.\n"},
        {R"(printf("%pg %pg", list(coord(coord(mvs, 0), 0), coord(coord(mvs, 1), 0)));)", "E2, 0, 0 E2, 77, 0"},
        {R"(printf("%g", list(sizeof(coord(mvs, 0))));)", "12"},
    };
    for (const auto &c : Cases)
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
}

/* NREF hands out the member itself: taking and dropping it, as a value or */
/* through a variable, leaves the list whole, also for copied lists.       */
TEST_F(ListsTest, MembersHandedOutByNrefStayInTheirList)
{
    const struct {
        const char *Script, *Expected;
    } Cases[] = {
        {R"(l = list(1, 2); x = nref(l, 1); printf("%g %g", list(coord(l, 1), x));)", "1 1"},
        {R"(l = list(list(5, 6), 2); k = l; y = nref(nref(k, 1), 2); printf("%g %g", list(nth(nth(k, 1), 2), y));)",
         "6 6"},
        {R"(l = list(point(1, 2, 3)); printf("%pg|", list(nref(l, 1))); printf("%pg", list(nref(l, 1)));)",
         "1, 2, 3|1, 2, 3"},
        {R"(l = list(1, 2); nref(l, 2); nref(l, 2); printf("%g", list(sizeof(l) + nth(l, 2)));)", "4"},
    };
    for (const auto &c : Cases)
        EXPECT_NE(Out(c.Script).find(c.Expected), std::string::npos) << c.Script;
}

} // namespace
