/* Operands the set operations cannot use: each reported with the code that
 * names it and what is wrong, no result, and both operands left as they
 * were. */
#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "bool_fixtures.h"

namespace {

/* The first polygon of the object dropped: a box with a hole. */
IPObjectStruct *Opened(IPObjectStruct *PObj)
{
    // Needs an object with at least one polygon. The link is cleared before the free, so the
    // dropped face no longer leads to the polygons the object keeps; five of a box's six faces
    // stay.
    IPPolygonStruct *First = PObj->U.Pl;
    PObj->U.Pl = First->Pnext;
    First->Pnext = nullptr;
    IPFreePolygon(First);
    return PObj;
}

/* One vertex of the object's first polygon moved to Value. */
IPObjectStruct *WithCoord(IPObjectStruct *PObj, double Value)
{
    PObj->U.Pl->PVertex->Pnext->Coord[1] = Value;
    return PObj;
}

/* Two overlapping boxes in one object: their faces cross along lines. */
IPObjectStruct *CrossingBoxes()
{
    IPObjectStruct *A = Box({0, 0, 0}, {2, 1, 1}), *B = Box({0.5, -0.5, 0}, {1, 2, 1});
    IPGetLastPoly(A->U.Pl)->Pnext = B->U.Pl;
    // A owns these polygons now, so B gives up its list before it is freed; otherwise A would be
    // left pointing at freed faces.
    B->U.Pl = nullptr;
    IPFreeObject(B);
    return A;
}

/* A square wall in the plane x = 0.5 that reaches only halfway up. */
IPObjectStruct *HalfWall()
{
    // Over the unit cube the wall's top edge at z = 0.5 ends inside the solid, so the two halves
    // stay connected above it.
    return IPGenPOLYObject(Poly({{0.5, -1, -1}, {0.5, 2, -1}, {0.5, 2, 0.5}, {0.5, -1, 0.5}}, nullptr));
}

// Snapshot by value of the vertices in list order, taken before and after an operation to show
// that an operand was left alone. Polygon boundaries are not kept, just the run of points.
struct Coords {
    std::vector<Pt3> All;
    explicit Coords(const IPObjectStruct *PObj)
    {
        for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
            for (const Pt3 &p : Points(Pl))
                All.push_back(p);
    }
    /* Equal, NaNs included. */
    bool Same(const Coords &o) const
    {
        if (All.size() != o.All.size())
            return false;
        // NaN differs from itself, so a plain comparison would call an untouched NaN operand
        // changed. Two NaNs in the same place therefore count as equal; equal infinities already
        // pass ==.
        for (std::size_t i = 0; i < All.size(); i++)
            for (int k = 0; k < 3; k++)
                if (!(All[i][k] == o.All[i][k]) && !(std::isnan(All[i][k]) && std::isnan(o.All[i][k])))
                    return false;
        return true;
    }
};

TEST(BoolInput, UnusableOperandsAreReported)
{
    BoolSetting<VrnBType> Coplanar(BoolSetHandleCoplanarPoly, 1);
    using Make = std::function<IPObjectStruct *()>;
    const Make Unit = [] { return Box({0, 0, 0}, {1, 1, 1}); };
    const double NaN = std::numeric_limits<double>::quiet_NaN(), Inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *Name;
        Make A, B;
        IPObjectStruct *(*Op)(const IPObjectStruct *, const IPObjectStruct *);
        int Code;
    } Cases[] = {
        {"open first in a union", [&] { return Opened(Unit()); }, Unit, BooleanOR, BOOL_ERR_FIRST_OPEN},
        {"open second in a union", Unit, [&] { return Opened(Unit()); }, BooleanOR, BOOL_ERR_SECOND_OPEN},
        {"NaN in the first", [&] { return WithCoord(Unit(), NaN); }, Unit, BooleanAND, BOOL_ERR_FIRST_NOT_FINITE},
        {"infinity in the second", Unit, [&] { return WithCoord(Unit(), Inf); }, BooleanSUB,
         BOOL_ERR_SECOND_NOT_FINITE},
        {"no polygons", [] { return IPGenPOLYObject(nullptr); }, Unit, BooleanOR, BOOL_ERR_FIRST_EMPTY},
        {"only polygons of no area", Unit,
         [] {
             // The first triangle's points lie on the line x = y = z and the second repeats a
             // vertex, so both have area zero. The list is not empty, yet the code expected is the
             // one for an empty operand.
             return IPGenPOLYObject(
                 Poly({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, Poly({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, nullptr)));
         },
         BooleanAND, BOOL_ERR_SECOND_EMPTY},
        {"polylines",
         [] {
             return IPGenPOLYLINEObject(Poly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, nullptr));
         },
         Unit, BooleanSUB, BOOL_ERR_NO_POLY_OBJ},
        {"second crossing itself",
         [] {
             // Its bottom at z = 0.5 passes through both crossing boxes at half height, so the
             // operands do meet.
             return Box({-1, -1, 0.5}, {3, 3, 2});
         },
         CrossingBoxes, BooleanSUB, BOOL_ERR_SECOND_CROSSES_ITSELF},
        {"first crossing itself", CrossingBoxes,
         [] {
             return Box({-1, -1, 0.5}, {3, 3, 2});
         },
         BooleanAND, BOOL_ERR_FIRST_CROSSES_ITSELF},
        {"open second not dividing", Unit, HalfWall, BooleanSUB, BOOL_ERR_NOT_DIVIDED},
    };
    for (const auto &c : Cases) {
        SCOPED_TRACE(c.Name);
        ObjHolder A(c.A()), B(c.B());
        const Coords Before[2] = {Coords(A.P), Coords(B.P)};
        BoolErrorLog Log;
        ObjHolder R(c.Op(A.P, B.P));
        EXPECT_EQ(R.P, nullptr);
        // Exactly one report is wanted, and the assertion stops the test before Codes()[0] is read
        // from an empty list.
        ASSERT_EQ(Log.Codes().size(), 1u);
        EXPECT_EQ(Log.Codes()[0], c.Code) << BoolDescribeError(Log.Codes()[0]);
        EXPECT_TRUE(Coords(A.P).Same(Before[0]));
        EXPECT_TRUE(Coords(B.P).Same(Before[1]));
    }
}

std::string GlblFatalText;
// Returns instead of ending the program, so the operation can go on to give its null result. The
// message is copied into the global string for reading after the call.
void KeepFatal(const char *Msg)
{
    GlblFatalText = Msg;
}

/* Without a hook the error reaches the kernel's fatal message with the   */
/* library's prefix; every code has its own text.                          */
TEST(BoolInput, ErrorsHaveTheirOwnTexts)
{
    VornLibFatalErrorFuncType OldHook = BoolSetFatalErrorFunc(nullptr);
    VornFatalErrorFuncType OldFatal = VornSetFatalErrorFunc(KeepFatal);
    ObjHolder A(Box({0, 0, 0}, {1, 1, 1})), B(IPGenPOLYObject(nullptr));
    EXPECT_EQ(BooleanOR(A.P, B.P), nullptr);
    VornSetFatalErrorFunc(OldFatal);
    BoolSetFatalErrorFunc(OldHook);
    EXPECT_EQ(GlblFatalText, std::string("BOOL_LIB fatal error: ") + BoolDescribeError(BOOL_ERR_SECOND_EMPTY) + "\n");
    std::vector<std::string> Seen;
    // Counts on the codes being consecutive between these two ends. A code that gets the undefined
    // text fails the first check; a text used twice is found in Seen and fails the second.
    for (int Code = BOOL_ERR_NO_POLY_OBJ; Code <= BOOL_ERR_OUT_OF_MEMORY; Code++) {
        const std::string Text = BoolDescribeError(Code);
        EXPECT_NE(Text, BoolDescribeError(BOOL_ERR_UNDEFINED));
        EXPECT_EQ(std::find(Seen.begin(), Seen.end(), Text), Seen.end()) << Text;
        Seen.push_back(Text);
    }
}

} // namespace
