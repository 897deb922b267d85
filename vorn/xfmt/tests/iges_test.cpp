// IGES: round trips of every kind of object through our writer and reader,
// files of other layouts (delimiters, Hollerith strings, matrices), damaged
// files, and our files read by an open CAD kernel's IGES reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/trim_lib.h"

#include "xfmt_test_util.h"

namespace {

using namespace xfmt_test;

// The initialiser is positional, so it depends on the field order of IPIgesLoadParamsStruct. These
// settings keep groups as nested lists and apply the file's 124 matrices. Tests that need another
// option copy the struct and change one or two fields, which keeps the rest of the behaviour the
// same.
const IPIgesLoadParamsStruct Grouped = {0, 0, 0, 0, 1, 0};

// Builds a B-spline curve from plain tables. Knots must hold Pts.size() + Order values, since that
// is what the curve has room for and nothing here checks it: six points of order 4 take ten knots.
// An empty W gives a polynomial curve, otherwise W needs one weight per point. With Dim 2 the
// third coordinate of the points is ignored.
CagdCrvStruct *Spline(int Order, const std::vector<double> &Knots, const std::vector<P3> &Pts,
                      const std::vector<double> &W = {}, int Dim = 3)
{
    CagdCrvStruct *C = BspCrvNew(int(Pts.size()), Order, CAGD_MAKE_PT_TYPE(!W.empty(), Dim));
    for (size_t i = 0; i < Knots.size(); i++)
        C->KnotVector[i] = Knots[i];
    for (size_t i = 0; i < Pts.size(); i++) {
        double w = W.empty() ? 1 : W[i];
        if (!W.empty())
            C->Points[0][i] = w;
        // Rational control points are stored multiplied by their weight, with the weight itself in
        // Points[0]. The middle point (1, 1, 0) of weight 0.7071 is therefore held as 0.7071,
        // 0.7071, 0.7071, 0. For a polynomial curve w is 1 and the coordinates go in unchanged.
        for (int j = 0; j < Dim; j++)
            C->Points[j + 1][i] = w * Pts[i][j];
    }
    return C;
}

// Makes a wavy test surface over [0, 2] x [0, 2] whose control point (i, j) is (i, 1.5 j, sin(i +
// 0.3 j)). Tests recompute areas and heights from this formula and from the domain, so a change
// here also changes what they must expect. The caller owns the result.
CagdSrfStruct *Patch(int UOrd, int VOrd, int NU, int NV, bool Rational)
{
    CagdSrfStruct *S = BspSrfNew(NU, NV, UOrd, VOrd, CAGD_MAKE_PT_TYPE(Rational, 3));
    // Open knots with one interior knot at an uneven place.
    auto Knots = [](double *K, int N, int Ord) {
        // The first Ord knots are 0, the last Ord are 2, and the N - Ord between them are 0.7, 1.4
        // and so on. Five points of order 3 give 0 0 0 0.7 1.4 2 2 2. N may exceed Ord by two at
        // most, because a third interior knot would be 2.1 and the vector would no longer ascend.
        for (int i = 0; i < N + Ord; i++)
            K[i] = i < Ord ? 0.0 : i >= N ? 2.0 : 0.7 * (i - Ord + 1);
    };
    Knots(S->UKnotVector, NU, UOrd);
    Knots(S->VKnotVector, NV, VOrd);
    for (int j = 0; j < NV; j++)
        for (int i = 0; i < NU; i++) {
            // The mesh is stored with U running fastest, so point (2, 1) of a mesh five wide is at
            // index 7.
            int k = i + j * NU;
            // The weights cycle through 1, 1.25 and 1.5, so neighbours differ in both directions
            // and swapped rows or columns would change the shape. Point (2, 0) gets 1.5 and point
            // (1, 1) gets 1.
            double w = Rational ? 1.0 + 0.25 * ((i + 2 * j) % 3) : 1.0;
            if (Rational)
                S->Points[0][k] = w;
            S->Points[1][k] = w * i;
            S->Points[2][k] = w * j * 1.5;
            S->Points[3][k] = w * std::sin(i + 0.3 * j);
        }
    return S;
}

// A square loop in parameter space, as one linear curve or as four.
TrimCrvStruct *SquareLoop(double a, double b, bool Split)
{
    // The first corner is repeated at the end so that the loop closes, and the corners run
    // counter-clockwise for a < b.
    std::vector<P3> C = {{a, a, 0}, {b, a, 0}, {b, b, 0}, {a, b, 0}, {a, a, 0}};
    TrimCrvSegStruct *Segs = nullptr;
    if (!Split) {
        // Order 2 with five points needs seven knots. The whole numbers between the ends give each
        // side one unit of the parameter, with the corners at 1, 2 and 3.
        Segs = TrimCrvSegNew(Spline(2, {0, 0, 1, 2, 3, 4, 4}, C, {}, 2), nullptr);
    } else {
        // The sides are made last to first because each new segment is put at the head of the
        // list. The finished list then runs in loop order, each side starting where the one before
        // it ends.
        for (int i = 3; i >= 0; i--) {
            TrimCrvSegStruct *S = TrimCrvSegNew(Spline(2, {0, 0, 1, 1}, {C[i], C[i + 1]}, {}, 2), nullptr);
            S->Pnext = Segs;
            Segs = S;
        }
    }
    return TrimCrvNew(Segs);
}

// Hands its argument back, so an object can be named inside the expression that builds it or
// appends it to a list. Ownership doesn't change.
IPObjectStruct *Named(IPObjectStruct *O, const char *Name)
{
    IPSetObjectName(O, Name);
    return O;
}

// Makes the same two pieces as polygons, polylines or point lists, so the three kinds differ in
// how they are tagged rather than in their points. The value 1e-7 and the fractions are there
// because polys are compared exactly after the round trip.
IPObjectStruct *PolyObj(int Kind)
{
    IPPolygonStruct *Pl = MakePoly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}, {0, 1, 0.25}},
                                   MakePoly({{2, 0, 0}, {3, 0, 0.125}, {2.5, 1, 1e-7}}));
    // Polylines get a third piece of two points, the shortest that still is a line. It is left out
    // for polygons, where two points enclose nothing.
    if (Kind == IP_OBJ_POLYLINE_KIND)
        IPGetLastPoly(Pl)->Pnext = MakePoly({{5, 5, 5}, {6, 7, 8}});
    IPObjectStruct *O = Kind == IP_OBJ_POLYGON_KIND    ? IPGenPOLYObject(Pl)
                        : Kind == IP_OBJ_POLYLINE_KIND ? IPGenPOLYLINEObject(Pl)
                                                       : IPGenPOINTLISTObject(Pl);
    return O;
}

// Geometry equal: curves and surfaces evaluated on a grid to 1e-9, polys
// and points exactly, lists member by member.
void ExpectSame(const IPObjectStruct *A, const IPObjectStruct *B, const std::string &Where)
{
    // ASSERT macros leave the function they stand in and not the calling test, so a NULL B ends
    // this comparison and the test goes on to free its objects and try the next case. The order of
    // checks matters too: the type has to agree before any member of the union U is read.
    ASSERT_NE(B, nullptr) << Where;
    auto SameCrv = [&](const CagdCrvStruct *a, const CagdCrvStruct *b) {
        double a0, a1, b0, b1;
        CagdCrvDomain(a, &a0, &a1);
        CagdCrvDomain(b, &b0, &b1);
        EXPECT_NEAR(a0, b0, 1e-12) << Where;
        EXPECT_NEAR(a1, b1, 1e-12) << Where;
        // Both curves are evaluated at the same parameter values, so this checks the
        // parametrisation as well as the shape. A curve with the right path but another speed
        // along it would fail.
        for (int i = 0; i <= 20; i++) {
            double t = a0 + (a1 - a0) * i / 20.0, pa[3], pb[3];
            CagdCrvEvalE3(a, t, pa);
            CagdCrvEvalE3(b, t, pb);
            for (int j = 0; j < 3; j++)
                EXPECT_NEAR(pa[j], pb[j], 1e-9) << Where << " t=" << t;
        }
    };
    auto SameSrf = [&](const CagdSrfStruct *a, const CagdSrfStruct *b) {
        double d[4], e[4];
        CagdSrfDomain(a, &d[0], &d[1], &d[2], &d[3]);
        CagdSrfDomain(b, &e[0], &e[1], &e[2], &e[3]);
        for (int k = 0; k < 4; k++)
            EXPECT_NEAR(d[k], e[k], 1e-12) << Where;
        for (int i = 0; i <= 8; i++)
            for (int j = 0; j <= 8; j++) {
                // A grid of 9 x 9 parameter pairs with the borders included. On [0, 2] the step is
                // 0.25, so samples fall on both sides of the interior knots at 0.7 and 1.4.
                double u = d[0] + (d[1] - d[0]) * i / 8, v = d[2] + (d[3] - d[2]) * j / 8, pa[3], pb[3];
                CagdSrfEvalE3(a, u, v, pa);
                CagdSrfEvalE3(b, u, v, pb);
                for (int k = 0; k < 3; k++)
                    EXPECT_NEAR(pa[k], pb[k], 1e-9) << Where << " u,v=" << u << "," << v;
            }
    };
    ASSERT_EQ(A->ObjType, B->ObjType) << Where;
    // The name is compared when the original has one. An unnamed original accepts whatever name
    // the reader gives, and a name lost on the way shows up as a comparison with the empty string.
    if (A->ObjName) {
        EXPECT_STREQ(A->ObjName, B->ObjName ? B->ObjName : "") << Where;
    }
    switch (A->ObjType) {
    case IP_OBJ_CURVE: SameCrv(A->U.Crvs, B->U.Crvs); break;
    case IP_OBJ_SURFACE: SameSrf(A->U.Srfs, B->U.Srfs); break;
    case IP_OBJ_TRIMSRF: {
        SameSrf(A->U.TrimSrfs->Srf, B->U.TrimSrfs->Srf);
        const TrimCrvStruct *la = A->U.TrimSrfs->TrimCrvList, *lb = B->U.TrimSrfs->TrimCrvList;
        // The lengths are asserted before the walk because the loops below test the pointers of
        // A's lists alone. With a shorter list in B they would step onto a null pointer.
        ASSERT_EQ(CagdListLength(la), CagdListLength(lb)) << Where;
        for (; la; la = la->Pnext, lb = lb->Pnext) {
            ASSERT_EQ(CagdListLength(la->TrimCrvSegList), CagdListLength(lb->TrimCrvSegList)) << Where;
            // Comparing segment by segment shows that a loop of four curves comes back as four and
            // wasn't joined into one, and that their order is kept.
            for (auto *sa = la->TrimCrvSegList, *sb = lb->TrimCrvSegList; sa; sa = sa->Pnext, sb = sb->Pnext)
                SameCrv(sa->UVCrv, sb->UVCrv);
        }
        break;
    }
    case IP_OBJ_POLY:
        // The kind bits separate polygons, polylines and point lists, which share one object type.
        // The points are then compared without a tolerance, so the file has to carry enough digits
        // to restore each double.
        EXPECT_EQ(A->Tags & IP_OBJ_POLY_KIND_MASK, B->Tags & IP_OBJ_POLY_KIND_MASK) << Where;
        EXPECT_EQ(PolyPoints(A), PolyPoints(B)) << Where;
        break;
    case IP_OBJ_POINT:
        // Exact again: the "point" case has 1e-300 as its z, which a writer with too few exponent
        // digits or a fixed number of decimals would lose.
        for (int j = 0; j < 3; j++)
            EXPECT_EQ(A->U.Pt[j], B->U.Pt[j]) << Where;
        break;
    case IP_OBJ_LIST_OBJ:
        // Members are matched by position. The index is added to Where on the way down, so a
        // mismatch in the trimmed surface of the nested group is reported as "group[2][1]".
        ASSERT_EQ(IPListObjectLength(A), IPListObjectLength(B)) << Where;
        for (int i = 0; i < IPListObjectLength(A); i++)
            ExpectSame(IPListObjectGet(A, i), IPListObjectGet(B, i), Where + "[" + std::to_string(i) + "]");
        break;
    default: FAIL() << Where << ": unexpected type";
    }
}

// A named recipe for one object. Make builds a new object on each call, which the caller has to
// free, so tests can alter or free their copy without touching another test's. The name also
// serves as the name of the file written.
struct Case {
    const char *Name;
    std::function<IPObjectStruct *()> Make;
};

IPObjectStruct *TrimmedSurface()
{
    // The outer loop is one closed curve and the hole is made of four, so a single surface takes
    // both layouts through the writer and the reader. The hole [0.8, 1.2] lies well inside the
    // outer square [0.1, 1.9], and both lie inside the patch's domain [0, 2].
    TrimCrvStruct *Outer = SquareLoop(0.1, 1.9, false);
    Outer->Pnext = SquareLoop(0.8, 1.2, true);
    return IPGenTRIMSRFObject(TrimSrfNew(Patch(3, 4, 5, 6, false), Outer, true));
}

const std::vector<Case> &Cases()
{
    // Other tests pick entries by position: the first must be a curve from (0, 0, 0) to (5, 1, 0),
    // the second the quarter arc, and the last the group. The kernel test takes all but the last
    // and expects the surfaces in this order, so a new case is best put before the group and
    // checked against those uses.
    static const std::vector<Case> C = {
        {"poly_curve",
         [] {
             return Named(IPGenCRVObject(Spline(4, {0, 0, 0, 0, 0.3, 1.1, 2, 2, 2, 2},
                                                {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 0, 2}, {4, 4, -1}, {5, 1, 0}})),
                          "crv1");
         }},
        {"rational_curve",
         [] {
             // The weight cos 45 degrees on the corner point makes the quadratic an exact quarter
             // of the unit circle. Its middle, at parameter 0.5, is (h, h, 0).
             double h = std::sqrt(0.5);
             return Named(IPGenCRVObject(Spline(3, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1, h, 1})),
                          "arc");
         }},
        {"bezier_planar_curve",
         [] {
             CagdCrvStruct *B = BzrCrvNew(4, CAGD_PT_E2_TYPE);
             // The control points are (0, 0), (1, 0.5), (2, 2) and (3, 4.5). This curve has no
             // knot vector, no z and no name; since curves are compared by evaluation, the reader
             // may return it in another representation as long as its domain and points agree.
             for (int i = 0; i < 4; i++)
                 B->Points[1][i] = i, B->Points[2][i] = i * i * 0.5;
             return IPGenCRVObject(B);
         }},
        {"poly_surface", [] { return Named(IPGenSRFObject(Patch(3, 4, 5, 6, false)), "srf"); }},
        {"rational_surface", [] { return IPGenSRFObject(Patch(3, 3, 4, 4, true)); }},
        {"trimmed_surface", [] { return Named(TrimmedSurface(), "trimmed"); }},
        {"polygons", [] { return Named(PolyObj(IP_OBJ_POLYGON_KIND), "faces"); }},
        {"polylines", [] { return Named(PolyObj(IP_OBJ_POLYLINE_KIND), "lines"); }},
        {"points", [] { return Named(PolyObj(IP_OBJ_POINTLIST_KIND), "pts"); }},
        {"point", [] { return IPGenPTObject(1.5, -2.25, 1e-300); }},
        {"group",
         [] {
             // A group within a group, holding a point, polygons, a surface and a trimmed surface.
             // Members and inner list are owned by the list they are appended to, so freeing the
             // outermost one is enough.
             IPObjectStruct *L = IPGenLISTObject(nullptr);
             IPListObjectAppend(L, Named(IPGenPTObject(1, 2, 3), "p"));
             IPListObjectAppend(L, Named(PolyObj(IP_OBJ_POLYGON_KIND), "faces"));
             IPObjectStruct *Inner = IPGenLISTObject(nullptr);
             IPListObjectAppend(Inner, IPGenSRFObject(Patch(2, 2, 2, 3, false)));
             IPListObjectAppend(Inner, TrimmedSurface());
             IPListObjectAppend(L, Named(Inner, "inner"));
             return Named(L, "assembly");
         }},
    };
    return C;
}

TEST(IgesFormat, RoundTripKeepsGeometry)
{
    MsgCapture Msgs;
    for (const Case &C : Cases()) {
        IPObjectStruct *O = C.Make();
        std::string Path = TempPath(std::string(C.Name) + ".igs");
        ASSERT_TRUE(IPIgesSaveFile(O, nullptr, Path.c_str(), 0)) << C.Name;
        // Every record is 80 columns with its section letter in column 73.
        std::string Text = ReadFile(Path);
        std::istringstream In(Text);
        std::string L;
        while (std::getline(In, L)) {
            // The width comes first because the next check reads L[72], which needs a line at
            // least that long. getline has already taken the newline off, so the 80 columns don't
            // include it.
            ASSERT_EQ(L.size(), 80u) << C.Name << ": " << L;
            ASSERT_NE(std::string("SGDPT").find(L[72]), std::string::npos) << L;
        }
        // Reading with Grouped matters for the last case: without grouping its members would come
        // back as one flat list and the comparison of list lengths would fail.
        IPObjectStruct *Back = IPIgesLoadFile(Path.c_str(), &Grouped);
        ExpectSame(O, Back, C.Name);
        IPFreeObject(Back);
        IPFreeObject(O);
    }
    EXPECT_EQ(Warnings(), "");
    EXPECT_EQ(Fatals(), "");
    // Nothing to write is a failure, and leaves no file.
    IPObjectStruct *Empty = IPGenLISTObject(nullptr);
    // A string object is no geometry, so the writer is expected to warn that this member is
    // skipped and then to find nothing left to write. That gives one warning, one fatal message
    // and a false result.
    IPListObjectAppend(Empty, IPGenSTRObject("text"));
    std::string Path = TempPath("empty.igs");
    EXPECT_FALSE(IPIgesSaveFile(Empty, nullptr, Path.c_str(), 0));
    EXPECT_NE(Fatals().find("No geometry to write"), std::string::npos) << Fatals();
    EXPECT_NE(Warnings().find("is not written"), std::string::npos) << Warnings();
    EXPECT_FALSE(std::filesystem::exists(Path));
    IPFreeObject(Empty);
}

TEST(IgesFormat, MatrixColourAndDelimiters)
{
    MsgCapture Msgs;
    // A writer's view matrix moves the geometry: translation and scale.
    VrnMatType M = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {1, -1, 3, 1}};
    // M acts on row vectors, with the shift in its last row. The arc's middle, 0.7071 in x and y,
    // goes to 2 * 0.7071 + 1 = 2.4142 and 2 * 0.7071 - 1 = 0.4142, and its z from 0 to 3.
    IPObjectStruct *O = Cases()[1].Make();
    // IGES colour definitions hold percentages. 255 is 100 and 51 is exactly 20 percent, so the
    // three values can return as the same integers.
    AttrIDSetObjectRGBColor(O, 255, 0, 51);
    std::string Path = TempPath("mapped.igs");
    ASSERT_TRUE(IPIgesSaveFile(O, M, Path.c_str(), 0));
    IPObjectStruct *Back = IPIgesLoadFile(Path.c_str(), &Grouped);
    ASSERT_NE(Back, nullptr);
    ASSERT_TRUE(IP_IS_CRV_OBJ(Back));
    double p[3];
    CagdCrvEvalE3(Back->U.Crvs, 0.5, p); // The arc's middle (h, h, 0) mapped.
    EXPECT_NEAR(p[0], 2 * std::sqrt(0.5) + 1, 1e-12);
    EXPECT_NEAR(p[1], 2 * std::sqrt(0.5) - 1, 1e-12);
    EXPECT_NEAR(p[2], 3, 1e-12);
    int r, g, b;
    ASSERT_TRUE(AttrIDGetObjectRGBColor(Back, &r, &g, &b));
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 0, 51}));
    IPFreeObject(Back);
    IPFreeObject(O);

    // A file of another writer: '/' and '$' delimiters, strings holding
    // them, "D" exponents, a point moved by a 124 matrix (a rotation of 90
    // degrees about Z and a shift), and a line.
    auto Rec = [](const std::string &Body, char S, int N) {
        // One record: 72 columns of text, the section letter and a sequence number of seven
        // digits, 80 in all. The format pads a short body but doesn't cut a long one, so a body
        // over 72 characters would push the letter out of column 73.
        char Buf[100];
        std::snprintf(Buf, sizeof Buf, "%-72s%c%7d\n", Body.c_str(), S, N);
        return std::string(Buf);
    };
    // Writes a directory entry as its two lines, N and N + 1, where N is odd because pointers name
    // the first of the pair. P is the entity's first parameter line, Lines how many it has, and X
    // the directory line of its transformation matrix, with 0 for none.
    auto DE = [&](int Type, int P, int X, int Lines, int N, const char *Label) {
        char A[100], B[100];
        std::snprintf(A, sizeof A, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", Type, P, 0, 0, 0, 0, X, 0, "00000000");
        std::snprintf(B, sizeof B, "%8d%8d%8d%8d%8d%8s%8s%8s%8d", Type, 0, 0, Lines, 0, "", "", Label, 0);
        return Rec(A, 'D', N) + Rec(B, 'D', N + 1);
    };
    auto PL = [&](const std::string &Body, int D, int N) {
        char Buf[100];
        // Parameter data ends at column 64. Columns 65 to 72 hold the directory line of the owning
        // entity, right-aligned.
        std::snprintf(Buf, sizeof Buf, "%-64s%8d", Body.c_str(), D);
        return Rec(Buf, 'P', N);
    };
    // The string 5Ha/b$c contains both delimiters, so it can be read correctly only by counting
    // five characters after the H. The point at D3 names the matrix at D1, and the line at D5 has
    // its parameters spread over two records. The closing record counts six directory and four
    // parameter lines.
    std::string F = Rec("made by hand", 'S', 1) + Rec("1H//1H$/5Ha/b$c/6Hx.igs/", 'G', 1) + DE(124, 1, 0, 1, 1, "") +
                    DE(116, 2, 1, 1, 3, "PT") + DE(110, 3, 0, 2, 5, "LINE") +
                    PL("124/0./-1./0./1.0D1/1./0./0./0./0./0./1./0.$", 1, 1) + PL("116/1.D0/2./0.5/0$", 3, 2) +
                    PL("110/0./0./0./", 5, 3) + PL("1.5E+00/0./0.$", 5, 4) +
                    Rec("S0000001G0000001D0000006P0000004", 'T', 1);
    // Two circular arcs: a quarter at height 0.5 and a full circle.
    F.insert(F.find(PL("124/", 1, 1).substr(0, 4)), DE(100, 5, 0, 1, 7, "ARC") + DE(100, 6, 0, 1, 9, "CIRCLE"));
    // Parameters of a 100 are z, centre, start and end. The second arc starts and ends at (3, 3),
    // which stands for the full circle and not for an empty arc. These lines go in front of the
    // closing record, as the directory entries went in front of the first parameter line.
    F.insert(F.find("S0000001G"), PL("100/0.5/0./0./1./0./0./1.$", 7, 5) + PL("100/0./2./3./3./3./3./3.$", 9, 6));
    // Two more entities add four directory lines and two parameter lines, so the closing record's
    // counts go from 6 and 4 to 10 and 6.
    F.replace(F.find("D0000006P0000004"), 16, "D0000010P0000006");
    std::string Hand = TempPath("hand.igs");
    WriteFile(Hand, F);
    IPObjectStruct *H = IPIgesLoadFile(Hand.c_str(), &Grouped);
    ASSERT_NE(H, nullptr) << Warnings();
    ASSERT_TRUE(IP_IS_OLST_OBJ(H));
    // The file has five entities, but the matrix is used by the point and is no object of its own.
    // The rest arrive in directory order: point, line, quarter arc, circle.
    ASSERT_EQ(IPListObjectLength(H), 4);
    // The arcs lie on their circles, from their start to their end.
    struct Circle {
        double Cx, Cy, Z, R, From, To;
    };
    const Circle Arcs[2] = {{0, 0, 0.5, 1, 0, M_PI / 2}, {2, 3, 0, 1, 0, 2 * M_PI}};
    for (int k = 0; k < 2; k++) {
        // The arcs follow the point and the line, hence the offset of 2.
        IPObjectStruct *A = IPListObjectGet(H, 2 + k);
        ASSERT_TRUE(IP_IS_CRV_OBJ(A));
        const Circle &c = Arcs[k];
        double t0, t1, p[3];
        CagdCrvDomain(A->U.Crvs, &t0, &t1);
        for (int i = 0; i <= 40; i++) {
            CagdCrvEvalE3(A->U.Crvs, t0 + (t1 - t0) * i / 40, p);
            EXPECT_NEAR(std::hypot(p[0] - c.Cx, p[1] - c.Cy), c.R, 1e-12);
            EXPECT_NEAR(p[2], c.Z, 1e-12);
        }
        for (double t : {t0, t1}) {
            CagdCrvEvalE3(A->U.Crvs, t, p);
            // The exact comparison is sound because t is a copy of t0 or t1. At the start both
            // arcs are at angle 0; at the end they are at pi / 2 and 2 pi.
            double a = t == t0 ? c.From : c.To;
            EXPECT_NEAR(p[0], c.Cx + c.R * std::cos(a), 1e-12);
            EXPECT_NEAR(p[1], c.Cy + c.R * std::sin(a), 1e-12);
        }
        // Counter-clockwise: a little past the start turns left.
        CagdCrvEvalE3(A->U.Crvs, t0 + 1e-3 * (t1 - t0), p);
        // The end points can't tell which way the full circle runs, as they coincide. Both arcs
        // start at angle 0, where moving counter-clockwise makes y grow.
        EXPECT_GT(p[1] - c.Cy, 0);
    }
    IPObjectStruct *Pt = IPListObjectGet(H, 0), *Ln = IPListObjectGet(H, 1);
    ASSERT_TRUE(IP_IS_POINT_OBJ(Pt));
    // The label field is eight columns wide and padded with blanks on the left, which must not
    // become part of the name.
    EXPECT_STREQ(Pt->ObjName, "PT");
    // (1, 2, 0.5) rotated to (-2, 1, 0.5), then shifted by (10, 0, 0).
    EXPECT_DOUBLE_EQ(Pt->U.Pt[0], 8);
    EXPECT_DOUBLE_EQ(Pt->U.Pt[1], 1);
    EXPECT_DOUBLE_EQ(Pt->U.Pt[2], 0.5);
    ASSERT_TRUE(IP_IS_POLY_OBJ(Ln) && IP_IS_POLYLINE_OBJ(Ln));
    // The second end point comes from the continuation line, so this also shows that parameters
    // carry over from one record to the next.
    EXPECT_EQ(PolyPoints(Ln), (std::vector<std::vector<P3>>{{{0, 0, 0}, {1.5, 0, 0}}}));
    IPFreeObject(H);
    EXPECT_EQ(Warnings(), "");

    // Without matrices the point stays where the file puts it; DumpAll lists
    // every entity.
    static std::string Info;
    // The message handler is a plain function pointer, so its lambda can't capture and has to
    // write to a static string. A static keeps its text when the test runs again in the same
    // process, hence the clearing.
    Info.clear();
    VornPrintFuncType OldInfo = VornSetInfoMsgFunc([](const char *m) { Info += m; });
    IPIgesLoadParamsStruct Raw = Grouped;
    Raw.ApplyTransforms = 0;
    Raw.DumpAll = 1;
    H = IPIgesLoadFile(Hand.c_str(), &Raw);
    // The old handler goes back before the first assertion, since a failed ASSERT would leave the
    // test with the capturing one still installed.
    VornSetInfoMsgFunc(OldInfo);
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(std::vector<double>(IPListObjectGet(H, 0)->U.Pt, IPListObjectGet(H, 0)->U.Pt + 3),
              (std::vector<double>{1, 2, 0.5}));
    for (const char *Line : {": D1 type 124 form 0", ": D3 type 116 form 0 status 00000000 \"PT\"", ": D9 type 100"})
        EXPECT_NE(Info.find(Line), std::string::npos) << Line << "\n" << Info;
    IPFreeObject(H);
}

TEST(IgesFormat, LoadOptions)
{
    MsgCapture Msgs;
    // The last case is the group: a point, an object of two polygons, and an inner list with a
    // surface and a trimmed surface.
    IPObjectStruct *G = Cases().back().Make();
    std::string Path = TempPath("options.igs");
    ASSERT_TRUE(IPIgesSaveFile(G, nullptr, Path.c_str(), 0));

    // Grouping ignored (the default): the members stand alone, the polygons
    // of the file merge into one object.
    IPObjectStruct *Flat = IPIgesLoadFile(Path.c_str(), nullptr);
    ASSERT_NE(Flat, nullptr);
    ASSERT_TRUE(IP_IS_OLST_OBJ(Flat));
    std::vector<int> Types;
    for (int i = 0; i < IPListObjectLength(Flat); i++)
        Types.push_back(IPListObjectGet(Flat, i)->ObjType);
    // Both levels of grouping are gone: the two members of the inner list stand beside the point
    // and the polygons.
    ASSERT_EQ(Types, (std::vector<int>{IP_OBJ_POINT, IP_OBJ_POLY, IP_OBJ_SURFACE, IP_OBJ_TRIMSRF}));
    EXPECT_EQ(IPPolyListLen(IPListObjectGet(Flat, 1)->U.Pl), 2);
    IPFreeObject(Flat);

    // Approximation: a curve becomes a polyline from its start to its end,
    // a surface polygons on it.
    IPObjectStruct *FF = IPGenLISTObject(nullptr);
    IPListObjectAppend(FF, Cases()[0].Make());
    // With order 2 and two points each way the patch is bilinear, so the height of any point on it
    // has a closed form that the check below can use.
    IPListObjectAppend(FF, IPGenSRFObject(Patch(2, 2, 2, 2, false)));
    std::string FPath = TempPath("freeforms.igs");
    ASSERT_TRUE(IPIgesSaveFile(FF, nullptr, FPath.c_str(), 0));
    IPIgesLoadParamsStruct Prm = Grouped;
    Prm.ConvertApprox = 1;
    IPObjectStruct *Approx = IPIgesLoadFile(FPath.c_str(), &Prm);
    ASSERT_NE(Approx, nullptr);
    ASSERT_EQ(IPListObjectLength(Approx), 2);
    IPObjectStruct *Line = IPListObjectGet(Approx, 0), *Faces = IPListObjectGet(Approx, 1);
    ASSERT_TRUE(IP_IS_POLY_OBJ(Line) && IP_IS_POLYLINE_OBJ(Line));
    ASSERT_TRUE(IP_IS_POLY_OBJ(Faces) && IP_IS_POLYGON_OBJ(Faces));
    auto Pts = PolyPoints(Line);
    // The ends are compared exactly, because an open spline starts and ends on its first and last
    // control points and the approximation must not move them.
    EXPECT_EQ(Pts.front().front(), (P3{0, 0, 0}));
    EXPECT_EQ(Pts.front().back(), (P3{5, 1, 0}));
    for (const auto &Pl : PolyPoints(Faces))
        for (const P3 &q : Pl) {
            // The bilinear patch through (0,0,0), (1,0,s1), (0,1.5,s.3), (1,1.5,s1.3).
            double u = q[0], v = q[1] / 1.5;
            // The control points make x equal to u and y equal to 1.5 v, with u and v from 0 to 1,
            // so each vertex tells its own parameters. At u = v = 0.5 the height is (0 + 0.8415 +
            // 0.2955 + 0.9636) / 4 = 0.5251.
            double z = (1 - u) * (1 - v) * 0 + u * (1 - v) * std::sin(1.0) + (1 - u) * v * std::sin(0.3) +
                       u * v * std::sin(1.3);
            EXPECT_NEAR(q[2], z, 1e-12);
        }
    IPFreeObject(Approx);
    IPFreeObject(FF);

    // Clipping: the trimmed surface's base is cut to its outer loop's box.
    Prm = Grouped;
    Prm.ClipTrimmedSrfs = 1;
    std::string TPath = TempPath("trim.igs");
    IPObjectStruct *T = TrimmedSurface();
    ASSERT_TRUE(IPIgesSaveFile(T, nullptr, TPath.c_str(), 0));
    IPObjectStruct *Clip = IPIgesLoadFile(TPath.c_str(), &Prm);
    ASSERT_NE(Clip, nullptr);
    ASSERT_TRUE(IP_IS_TRIMSRF_OBJ(Clip));
    double d[4];
    CagdSrfDomain(Clip->U.TrimSrfs->Srf, &d[0], &d[1], &d[2], &d[3]);
    EXPECT_NEAR(d[0], 0.1, 1e-12);
    EXPECT_NEAR(d[1], 1.9, 1e-12);
    EXPECT_NEAR(d[2], 0.1, 1e-12);
    EXPECT_NEAR(d[3], 1.9, 1e-12);
    // Clipping has to keep the parametrisation, since the trimming loops refer to it, so the same
    // u and v must give the same point before and after. The value 1.0 lies in the hole, which
    // doesn't matter because the untrimmed base is evaluated.
    for (double u : {0.3, 1.0, 1.7}) {
        double a[3], b[3];
        CagdSrfEvalE3(Clip->U.TrimSrfs->Srf, u, u, a);
        CagdSrfEvalE3(T->U.TrimSrfs->Srf, u, u, b);
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR(a[j], b[j], 1e-9);
    }
    IPFreeObject(Clip);
    IPFreeObject(T);

    // The setter feeds the defaults.
    IPIgesLoadParamsStruct Old = IPIgesLoadDfltParams;
    IPIgesLoadFileSetDefaultParameters(1, 0, 0, 1, 1, 1);
    EXPECT_EQ(IPIgesLoadDfltParams.ClipTrimmedSrfs, 1);
    EXPECT_EQ(IPIgesLoadDfltParams.IgnoreGrouping, 0);
    EXPECT_EQ(IPIgesLoadDfltParams.ConvertApprox, 1);
    IPIgesLoadDfltParams = Old;
    IPFreeObject(G);
}

// Real-world IGES: a cylinder of radius 5 and height 10 converted to NURBS
// and written in faces mode by Debian's Open CASCADE (occt-draw's brepiges):
// three trimmed surfaces whose surfaces and trimming loops lie on it.
TEST(IgesFormat, OtherWritersFileLoads)
{
    MsgCapture Msgs;
    std::string Path = std::string(TARVEX_SOURCE_DIR) + "/vorn/xfmt/tests/data/cylinder_occt.igs";
    IPObjectStruct *O = IPIgesLoadFile(Path.c_str(), &Grouped);
    ASSERT_NE(O, nullptr) << Warnings();
    EXPECT_EQ(Warnings(), "");
    ASSERT_TRUE(IP_IS_OLST_OBJ(O));
    ASSERT_EQ(IPListObjectLength(O), 3);
    auto Radius = [](const double *p) { return std::hypot(p[0], p[1]); };
    // Heights are rounded and collected in a set, so the two caps may come in either order and can
    // still be compared exactly with {0, 10}. A height of -1e-12 rounds to -0, which counts as
    // equal to 0.
    std::set<double> Caps;
    for (int k = 0; k < 3; k++) {
        IPObjectStruct *T = IPListObjectGet(O, k);
        ASSERT_TRUE(IP_IS_TRIMSRF_OBJ(T));
        const CagdSrfStruct *S = T->U.TrimSrfs->Srf;
        double d[4], p[3];
        CagdSrfDomain(S, &d[0], &d[1], &d[2], &d[3]);
        CagdSrfEvalE3(S, d[0], d[2], p);
        // One corner of the patch supplies the height that all other samples of a cap must share.
        double Z = p[2]; // A cap's height.
        if (k > 0)
            Caps.insert(std::round(Z));
        for (int i = 0; i <= 6; i++)
            for (int j = 0; j <= 6; j++) {
                CagdSrfEvalE3(S, d[0] + (d[1] - d[0]) * i / 6, d[2] + (d[3] - d[2]) * j / 6, p);
                // The test relies on the file's order: the side comes first and the caps after it.
                // The side must stay at radius 5 and between 0 and 10 in z.
                if (k == 0) { // The side.
                    EXPECT_NEAR(Radius(p), 5, 1e-9);
                    EXPECT_TRUE(p[2] > -1e-9 && p[2] < 10 + 1e-9) << p[2];
                } else { // A cap: a plane patch around the disc.
                    EXPECT_NEAR(p[2], Z, 1e-9);
                }
            }
        // Every trimming loop runs along the cylinder's rim or seam.
        ASSERT_EQ(CagdListLength(T->U.TrimSrfs->TrimCrvList), 1);
        // The trimming curves live in the surface's parameter space, so each sample is evaluated
        // twice: the curve gives u and v, and the surface turns them into a point. For a cap this
        // is what ties the patch, which reaches beyond the disc, to the circle of radius 5.
        for (const TrimCrvSegStruct *Seg = T->U.TrimSrfs->TrimCrvList->TrimCrvSegList; Seg; Seg = Seg->Pnext) {
            double t0, t1;
            CagdCrvDomain(Seg->UVCrv, &t0, &t1);
            for (int i = 0; i <= 10; i++) {
                // Three values although the curve is planar, because CagdCrvEvalE3 fills x, y and
                // z.
                double uv[3];
                CagdCrvEvalE3(Seg->UVCrv, t0 + (t1 - t0) * i / 10, uv);
                CagdSrfEvalE3(S, uv[0], uv[1], p);
                EXPECT_NEAR(Radius(p), 5, 1e-6);
                if (k > 0) {
                    EXPECT_NEAR(p[2], Z, 1e-9);
                }
            }
        }
    }
    EXPECT_EQ(Caps, (std::set<double>{0, 10}));
    IPFreeObject(O);
}

// Line with Len characters at At replaced by With, kept 80 columns wide
// (the section letter and sequence number stay in place).
void Put(std::string &Line, size_t At, size_t Len, const std::string &With)
{
    // A replacement as long as the old text leaves the other columns where they were. A longer one
    // moves the rest to the right, and what passes column 72 is dropped; on a parameter line that
    // also shifts the back pointer in columns 65 to 72.
    std::string Body = Line.substr(0, At) + With + Line.substr(At + Len);
    Body.resize(72, ' ');
    Line = Body.substr(0, 72) + Line.substr(72);
}

// Our file with one field changed by Edit, read back: NULL or the sound rest,
// and the expected complaint.
TEST(IgesFormat, DamagedFilesAreReported)
{
    IPObjectStruct *G = IPGenLISTObject(nullptr);
    // The edits below count on this order: the point is the first entity, with the first parameter
    // line, and the spline is the second. The trimmed surface has further entities that it refers
    // to, so its own entry is searched for by type.
    IPListObjectAppend(G, Named(IPGenPTObject(1, 2, 3), "p"));
    IPListObjectAppend(G, Cases()[0].Make());
    IPListObjectAppend(G, TrimmedSurface());
    std::string Good = TempPath("good.igs");
    ASSERT_TRUE(IPIgesSaveFile(G, nullptr, Good.c_str(), 0));
    IPFreeObject(G);
    // The sound text is read once and stays constant. Each row gets its own copy of the lines, so
    // damage from one row can't reach the next.
    const std::string Text = ReadFile(Good);
    auto Lines = [](const std::string &T) {
        std::vector<std::string> L;
        std::istringstream In(T);
        for (std::string s; std::getline(In, s);)
            L.push_back(s);
        return L;
    };
    auto Join = [](const std::vector<std::string> &L) {
        std::string T;
        for (auto &s : L)
            T += s + "\n";
        return T;
    };
    // Index of line number Nth, counted from 0, of section Sec, or L.size() if there are too few.
    // Nth is decreased on lines of that section alone, because && skips its right side for the
    // others. The lines must be longer than 72 characters.
    auto Find = [](const std::vector<std::string> &L, char Sec, int Nth) {
        for (size_t i = 0; i < L.size(); i++)
            if (L[i][72] == Sec && Nth-- == 0)
                return i;
        return L.size();
    };
    // The first parameter line of the trimmed surface (144).
    auto TrimParams = [&](const std::vector<std::string> &L) {
        // Steps by two because an entry takes two lines, with its type in the first eight columns
        // of the first. The next field is the number of its first parameter line, counted from 1,
        // hence the - 1 for Find.
        size_t d = Find(L, 'D', 0);
        while (std::stoi(L[d].substr(0, 8)) != 144)
            d += 2;
        return Find(L, 'P', std::stoi(L[d].substr(8, 8)) - 1);
    };
    // One kind of damage and its expected outcome. Damage to the file's structure makes the load
    // fail as a whole, while damage to one entity costs that entity and leaves the others to be
    // returned.
    struct Damage {
        const char *Name;
        std::function<std::string(std::vector<std::string>)> Edit;
        bool Null; // Nothing sound is left.
        const char *Expect; // In the messages.
    };
    const std::vector<Damage> Table = {
        {"truncated in the directory",
         [&](std::vector<std::string> L) {
             // Keeps three directory lines and cuts everything after them, so the parameter
             // section is gone along with the end of the directory.
             L.resize(Find(L, 'D', 3));
             return Join(L);
         },
         true, "without a parameter section"},
        {"odd directory",
         [&](std::vector<std::string> L) {
             // Removing one line leaves half an entry, after which the lines can no longer be
             // paired.
             L.erase(L.begin() + long(Find(L, 'D', 1)));
             return Join(L);
         },
         true, "odd number"},
        {"parameter pointer past the end",
         [&](std::vector<std::string> L) {
             L[Find(L, 'D', 0)].replace(8, 8, "   99999");
             return Join(L);
         },
         false, "outside the"},
        {"parameter line count too large",
         [&](std::vector<std::string> L) {
             L[Find(L, 'D', 1)].replace(24, 8, "     999");
             return Join(L);
         },
         false, "outside the"},
        {"negative parameter pointer",
         [&](std::vector<std::string> L) {
             L[Find(L, 'D', 0)].replace(8, 8, "      -5");
             return Join(L);
         },
         false, "outside the"},
        {"hollerith length past the data",
         [&](std::vector<std::string> L) {
             size_t g = Find(L, 'G', 0);
             // Turns 6H into 999H, so the string claims more characters than the global section
             // has left.
             Put(L[g], L[g].find("6HTarvex"), 1, "999");
             return Join(L);
         },
         true, "Hollerith string of"},
        {"huge hollerith length",
         [&](std::vector<std::string> L) {
             size_t g = Find(L, 'G', 0);
             // Thirteen digits are more than a 32-bit integer holds, so the length has to be
             // refused while it is being read and not after it has wrapped round.
             Put(L[g], L[g].find("6HTarvex"), 1, "9999999999999");
             return Join(L);
         },
         true, "Hollerith length too long"},
        {"wrong parameter type",
         [&](std::vector<std::string> L) {
             size_t p = Find(L, 'P', 0);
             // The parameter line now starts with 117 while the directory entry still says 116.
             Put(L[p], 0, 3, "117");
             return Join(L);
         },
         false, "not of type 116"},
        {"control point count beyond the data",
         [&](std::vector<std::string> L) {
             size_t p = Find(L, 'P', 1);
             // Column 5 follows "126," and holds the highest control point index, 5 for six
             // points. With 9 the entity announces ten points, and more knots with them, than its
             // data supplies.
             Put(L[p], 4, 1, "9");
             return Join(L);
         },
         false, "parameters expected"},
        {"surface pointer to a point",
         [&](std::vector<std::string> L) {
             size_t p = TrimParams(L);
             size_t c = L[p].find(',');
             Put(L[p], c + 1, L[p].find(',', c + 1) - c - 1, "1");
             return Join(L);
         },
         false, "not a surface entity this reader knows"},
        {"pointer to an even directory line",
         [&](std::vector<std::string> L) {
             size_t p = TrimParams(L);
             size_t c = L[p].find(',');
             // Entries start on odd directory lines, so 4 names the second half of one.
             Put(L[p], c + 1, L[p].find(',', c + 1) - c - 1, "4");
             return Join(L);
         },
         false, "is not a directory entry"},
        {"parameter line of another entity",
         [&](std::vector<std::string> L) {
             size_t p = Find(L, 'P', 0);
             // The line's back pointer says D3 although the entry at D1 claims the line.
             Put(L[p], 64, 8, "       3");
             return Join(L);
         },
         false, "belongs to D3"},
        {"section letters out of order",
         [&](std::vector<std::string> L) {
             // A parameter line in front of the directory: the sections have to come in the order
             // S, G, D, P, T.
             L[Find(L, 'G', 0)][72] = 'P';
             return Join(L);
         },
         true, "out of section order"},
        {"binary file",
         [&](std::vector<std::string> L) {
             // The letter of the first record tells the variants of the format apart, and B there
             // marks a binary file.
             L[0][72] = 'B';
             return Join(L);
         },
         true, "binary and compressed"},
        {"empty file", [&](std::vector<std::string>) { return std::string(); }, true, "empty IGES file"},
    };
    for (const Damage &D : Table) {
        // A capture for each row, so that a message from an earlier row can't satisfy the check of
        // a later one.
        MsgCapture Msgs;
        std::string Path = TempPath("damaged.igs");
        WriteFile(Path, D.Edit(Lines(Text)));
        IPObjectStruct *O = IPIgesLoadFile(Path.c_str(), &Grouped);
        EXPECT_EQ(O == nullptr, D.Null) << D.Name << ": " << Warnings();
        EXPECT_NE(Warnings().find(D.Expect), std::string::npos) << D.Name << ": " << Warnings();
        // The complaint must also begin with the file's path and a colon, so that a user can tell
        // which file it is about.
        EXPECT_NE(Warnings().find(Path + ":"), std::string::npos) << D.Name << ": " << Warnings();
        IPFreeObject(O);
    }
    // A composite curve holding one that holds itself ends, reported.
    MsgCapture Msgs;
    auto Rec = [](const std::string &Body, char S, int N) {
        char Buf[100];
        std::snprintf(Buf, sizeof Buf, "%-72s%c%7d\n", Body.c_str(), S, N);
        return std::string(Buf);
    };
    std::string Dir, Par;
    // Both entities have the parameters "102,1,3;", a composite of one member at D3. D1 therefore
    // holds D3, and D3 holds itself. The status 00010000 marks D3 as dependent, so the reader
    // comes to it through D1, one level down.
    for (int k = 0; k < 2; k++) {
        char A[100], B[100], P[100];
        std::snprintf(A, sizeof A, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", 102, k + 1, 0, 0, 0, 0, 0, 0, k ? "00010000" : "");
        std::snprintf(B, sizeof B, "%8d%8d%8d%8d%8d", 102, 0, 0, 1, 0);
        std::snprintf(P, sizeof P, "%-64s%8d", "102,1,3;", 2 * k + 1);
        Dir += Rec(A, 'D', 2 * k + 1) + Rec(B, 'D', 2 * k + 2);
        Par += Rec(P, 'P', k + 1);
    }
    std::string Path = TempPath("cycle.igs");
    WriteFile(Path,
              Rec("", 'S', 1) + Rec("1H,,1H;;", 'G', 1) + Dir + Par + Rec("S0000001G0000001D0000004P0000002", 'T', 1));
    // Without a check for cycles this load would never come back. Nothing else is in the file, so
    // the result is NULL.
    EXPECT_EQ(IPIgesLoadFile(Path.c_str(), &Grouped), nullptr);
    EXPECT_NE(Warnings().find("refers to itself"), std::string::npos) << Warnings();
}

// Area of Srf over [u0,u1] x [v0,v1] by the midpoint rule on |Su x Sv|.
double Area(const CagdSrfStruct *Srf, double u0, double u1, double v0, double v1)
{
    // The samples sit in the middle of their cells. On [0, 2] that is 0.005 from the border, far
    // more than h, so the differences at u + h and u - h never leave the surface's domain.
    const int N = 200;
    double du = (u1 - u0) / N, dv = (v1 - v0) / N, h = 1e-6, A = 0;
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            double u = u0 + (i + 0.5) * du, v = v0 + (j + 0.5) * dv, a[3], b[3], c[3], d[3];
            CagdSrfEvalE3(Srf, u + h, v, a);
            CagdSrfEvalE3(Srf, u - h, v, b);
            CagdSrfEvalE3(Srf, u, v + h, c);
            CagdSrfEvalE3(Srf, u, v - h, d);
            double su[3], sv[3];
            for (int k = 0; k < 3; k++)
                su[k] = (a[k] - b[k]) / (2 * h), sv[k] = (c[k] - d[k]) / (2 * h);
            // The cross product of the two tangents. Its length times du dv is the area of the
            // small parallelogram that stands for the cell.
            double n[3] = {su[1] * sv[2] - su[2] * sv[1], su[2] * sv[0] - su[0] * sv[2], su[0] * sv[1] - su[1] * sv[0]};
            A += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) * du * dv;
        }
    return A;
}

// An open CAD kernel's IGES reader takes our files: it loads every entity we
// wrote, makes a face of each surface (two boundary wires for the trimmed
// one) and measures the faces' areas as we do.
TEST(IgesFormat, ReadByIndependentReader)
{
    if (!HaveTool("occt-draw"))
        GTEST_SKIP() << "occt-draw (an IGES reader) is not installed";
    MsgCapture Msgs;
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    // All cases but the last. The group would add more surfaces, and the list of expected faces
    // below has just three.
    for (size_t i = 0; i + 1 < Cases().size(); i++)
        IPListObjectAppend(L, Cases()[i].Make());
    std::string Path = TempPath("occt.igs");
    ASSERT_TRUE(IPIgesSaveFile(L, nullptr, Path.c_str(), 0));
    IPFreeObject(L);
    int Entities = 0;
    {
        std::istringstream In(ReadFile(Path));
        for (std::string s; std::getline(In, s);)
            Entities += s.size() > 72 && s[72] == 'D';
        // A directory entry takes two lines, so half the number of D lines is the number of
        // entities. It includes those that belong to others, such as trimming curves.
        Entities /= 2;
    }
    std::string Tcl = TempPath("read.tcl");
    // The script prints one line per face, with the word FACE, the number of its boundary wires
    // and its area, and this is the form the parsing below expects.
    WriteFile(
        Tcl, "pload MODELING DATAEXCHANGE\n"
             "igesread " +
                 Path +
                 " shape *\n"
                 "foreach f [explode shape f] { puts \"FACE [llength [explode $f w]] [lindex [sprops $f 1.e-9] 2]\" }\n"
                 "exit\n");
    bool Ok;
    // With /dev/null as its input the program can't sit waiting for a terminal if the script stops
    // early.
    std::string Out = RunCmd("cd " + TempDir().string() + " && occt-draw -b -f " + Tcl + " < /dev/null", Ok);
    ASSERT_TRUE(Ok) << Out;
    EXPECT_EQ(NumbersAfter(Out, "Total number of loaded entities"), std::vector<double>{double(Entities)}) << Out;
    std::vector<std::vector<double>> Faces;
    for (size_t At = Out.find("FACE "); At != std::string::npos; At = Out.find("FACE ", At + 1))
        Faces.push_back(NumbersAfter(Out.substr(At), "FACE"));
    CagdSrfStruct *Poly = Patch(3, 4, 5, 6, false), *Rat = Patch(3, 3, 4, 4, true);
    // The trimmed surface uses the same patch as the plain one, so its area is that of the outer
    // square in parameter space less that of the hole.
    double Trim = Area(Poly, 0.1, 1.9, 0.1, 1.9) - Area(Poly, 0.8, 1.2, 0.8, 1.2);
    std::vector<std::vector<double>> Expect = {{1, Area(Poly, 0, 2, 0, 2)}, {1, Area(Rat, 0, 2, 0, 2)}, {2, Trim}};
    CagdSrfFree(Poly);
    CagdSrfFree(Rat);
    // The count is asserted first because the loop indexes both tables together.
    ASSERT_EQ(Faces.size(), Expect.size()) << Out;
    for (size_t i = 0; i < Faces.size(); i++) {
        ASSERT_EQ(Faces[i].size(), 2u) << Out;
        EXPECT_EQ(Faces[i][0], Expect[i][0]) << Out;
        EXPECT_NEAR(Faces[i][1], Expect[i][1], 1e-4 * Expect[i][1]) << Out;
    }
}

} // namespace

namespace {

// Simpson's rule of F over [a, b].
double Integral(const std::function<double(double)> &F, double a, double b, int N = 2000)
{
    // N has to be even: the inner samples get the weights 4, 2, 4, ..., 4, and that pattern needs
    // an odd number of them.
    double h = (b - a) / N, S = F(a) + F(b);
    for (int i = 1; i < N; i++)
        S += F(a + i * h) * (i % 2 ? 4 : 2);
    return S * h / 3;
}

// Length of the first derivative. Integrated over the parameter it gives the curve's length,
// whatever its parametrisation.
double Speed(const CagdCrvStruct *C, double t)
{
    double D[2][3];
    CagdCrvEvalDerivsE3(C, t, 1, D);
    return std::sqrt(D[1][0] * D[1][0] + D[1][1] * D[1][1] + D[1][2] * D[1][2]);
}

// Distance from q to the curve: the nearest of dense samples, polished by
// Newton's method on (C(t) - q) . C'(t) = 0.
double DistToCurve(const CagdCrvStruct *C, const P3 &q)
{
    double t0, t1, Best = HUGE_VAL, t = 0;
    CagdCrvDomain(C, &t0, &t1);
    auto D2 = [&](double s) {
        double p[3];
        CagdCrvEvalE3(C, s, p);
        return (p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]);
    };
    // Newton's method finds the nearest stationary point, which may be the wrong one on a curve
    // that bends back, so 65 samples first choose where it starts.
    for (int i = 0; i <= 64; i++) {
        double s = t0 + (t1 - t0) * i / 64, d = D2(s);
        if (d < Best)
            Best = d, t = s;
    }
    for (int It = 0; It < 30; It++) {
        double D[3][3];
        CagdCrvEvalDerivsE3(C, t, 2, D);
        double f = 0, g = 0;
        for (int k = 0; k < 3; k++) {
            // f is half the derivative of the squared distance, and g is the derivative of f.
            f += (D[0][k] - q[k]) * D[1][k];
            g += D[1][k] * D[1][k] + (D[0][k] - q[k]) * D[2][k];
        }
        // Where g isn't positive the squared distance isn't convex, and the step could lead to a
        // farthest point or divide by zero.
        if (g <= 0)
            break;
        // Keeps t on the curve. When the nearest point is an end, the steps press against it and t
        // stays there.
        t = std::clamp(t - f / g, t0, t1);
    }
    // The best sample remains in the running, so a Newton run that went astray can't make the
    // answer worse than the sampling.
    return std::sqrt(std::min(Best, D2(t)));
}

// The profile and the base curve DRAW was given.
CagdCrvStruct *Profile()
{
    // Lies in the half-plane y = 0 with x > 0, so x is the distance from the Z axis when the curve
    // is revolved. The tests compare files with this curve, so its numbers must stay those the
    // files were made from. The caller frees it.
    return Spline(4, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {{1.5, 0, 0}, {3, 0, 1}, {2, 0, 2}, {1.2, 0, 3}, {2, 0, 4}},
                  {1, 1, 1.3, 1, 1});
}

CagdCrvStruct *PrismBase()
{
    // The "offset curves" case spells out the same spline as IGES text and measures against this
    // one, so the two have to be changed together.
    return Spline(3, {0, 0, 0, 1.5, 3, 3, 3}, {{1, 0, 0}, {2, 3, 0}, {4, -1, 0}, {6, 1, 0}});
}

double Radius(const P3 &p)
{
    return std::hypot(p[0], p[1]);
}

// Tessellation vertices of a trimmed surface and the area they cover.
double TrimmedArea(const IPObjectStruct *O, std::vector<P3> &Pts)
{
    IPPolygonStruct *Pls = TrimSrf2Polygons(O->U.TrimSrfs, 100, 0, 0, 0);
    double A = 0;
    for (IPPolygonStruct *Pl = Pls; Pl; Pl = Pl->Pnext) {
        std::vector<P3> V;
        const IPVertexStruct *v = Pl->PVertex;
        // The loop stops at a null pointer or back at the first vertex, so it handles both open
        // and circular vertex lists.
        do {
            V.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            v = v->Pnext;
        } while (v && v != Pl->PVertex);
        // Added to what Pts already holds. Callers pass an empty vector to get the vertices of one
        // object.
        Pts.insert(Pts.end(), V.begin(), V.end());
        // A fan of triangles from the first vertex, two for a polygon of four corners. For flat,
        // convex polygons their sum is the exact area.
        for (size_t i = 1; i + 1 < V.size(); i++) {
            double a[3], b[3];
            for (int k = 0; k < 3; k++)
                a[k] = V[i][k] - V[0][k], b[k] = V[i + 1][k] - V[0][k];
            A += 0.5 * std::hypot(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
        }
    }
    IPFreePolygonList(Pls);
    return A;
}

// Real files of another CAD program: Open CASCADE's DRAW wrote them by
// data/make_iges_fixtures.tcl. Each loads without a complaint into its
// number of objects; every tessellation vertex of every trimmed surface
// and every sample of every curve lies on the exact shape (Off is its
// distance from it), and the area (or length) is the exact one.
TEST(IgesFormat, OtherCadProgramsShapesAreExact)
{
    CagdCrvStruct *Prof = Profile(), *Base = PrismBase();
    const double Pi = M_PI;
    // Tol is the largest Off allowed over all samples. Measure is the sum over the file's objects:
    // areas for surfaces, lengths for curves.
    struct RealFile {
        const char *Name;
        int Objects;
        double Tol, Measure;
        std::function<double(const P3 &)> Off;
    };
    auto Cap = [](const P3 &p, double Z, double R) { // Distance from a disc about the Z axis.
        // Zero on the disc, otherwise the height off its plane plus the distance beyond its rim.
        // With Z = 5 and R = 2 the point (3, 0, 5) gives 0 + 1.
        return std::fabs(p[2] - Z) + std::max(0.0, Radius(p) - R);
    };
    // The cone narrows from radius 3 to 1 over a height of 4, so its slant is the root of 16 + 4.
    // The side's area is pi (3 + 1) times that, and the two discs add 9 pi + pi.
    double Slant = std::sqrt(20.0);
    const std::vector<RealFile> Files = {
        {"sphere_occt.igs", 1, 1e-9, 36 * Pi, [](const P3 &p) { return std::fabs(std::hypot(p[0], p[1], p[2]) - 3); }},
        {"offset_sphere_occt.igs", 1, 1e-9, 25 * Pi,
         [](const P3 &p) { return std::fabs(std::hypot(p[0], p[1], p[2]) - 2.5); }},
        {"cylinder_faces_occt.igs", 3, 1e-9, 28 * Pi,
         [&](const P3 &p) {
             double Side = std::fabs(Radius(p) - 2) + std::max({0.0, -p[2], p[2] - 5});
             // A vertex may belong to any of the three faces, so it is measured against the
             // nearest one. The side counts overshoot in z as well, or the endless cylinder would
             // accept points above the solid.
             return std::min({Side, Cap(p, 0, 2), Cap(p, 5, 2)});
         }},
        {"cone_occt.igs", 3, 1e-9, Pi * 4 * Slant + 10 * Pi,
         [&](const P3 &p) {
             double Side = std::fabs(Radius(p) - (3 - p[2] / 2)) + std::max({0.0, -p[2], p[2] - 4});
             return std::min({Side, Cap(p, 0, 3), Cap(p, 4, 1)});
         }},
        {"torus_occt.igs", 1, 1e-9, 30 * Pi * Pi,
         [](const P3 &p) { return std::fabs(std::hypot(Radius(p) - 5, p[2]) - 1.5); }},
        {"revolved_bspline_occt.igs", 1, 1e-9,
         1.5 * Pi *
             Integral(
                 [&](double t) {
                     // Area of a surface of revolution: the angle, here 270 degrees or 1.5 pi,
                     // times the integral of the radius along the profile's length.
                     double q[3];
                     CagdCrvEvalE3(Prof, t, q);
                     return q[0] * Speed(Prof, t);
                 },
                 0, 2),
         [&](const P3 &p) {
             double a = std::atan2(p[1], p[0]);
             // atan2 gives angles from -pi to pi, and this moves the negative ones up to run from
             // 0 to 2 pi. The margin of 1e-9 leaves points a rounding error below angle 0 alone;
             // moved to 2 pi they would look half a pi outside the sweep.
             a += a < -1e-9 ? 2 * M_PI : 0;
             return DistToCurve(Prof, {Radius(p), 0, p[2]}) + std::max(0.0, a - 1.5 * M_PI);
         }},
        {"prism_bspline_occt.igs", 1, 1e-9, 7 * Integral([&](double t) { return Speed(Base, t); }, 0, 3),
         [&](const P3 &p) {
             return DistToCurve(Base, {p[0], p[1], 0}) + std::max({0.0, -p[2], p[2] - 7});
         }},
        // The hole shows in the area (its tessellation cuts chords across it).
        {"holed_plane_occt.igs", 1, 1e-9, 60 - 2.25 * Pi,
         [](const P3 &p) {
             return std::fabs(p[2]) + std::max({0.0, -p[0], p[0] - 10, -p[1], p[1] - 6});
         }},
        // An ellipse arc from 0.3 to 2.5 about (1, 2), a hyperbola's arc from
        // -1 to 1.5 and a parabola's from y = -2 to 3: lengths added. The
        // file has 1/9 to nine digits: 1e-8.
        {"conics_occt.igs", 3, 1e-8,
         Integral([](double t) { return std::hypot(5 * std::sin(t), 3 * std::cos(t)); }, 0.3, 2.5) +
             Integral([](double s) { return std::hypot(3 * std::sinh(s), 2 * std::cosh(s)); }, -1, 1.5) +
             Integral([](double y) { return std::hypot(1, y / 2); }, -2, 3),
         [](const P3 &p) {
             double x = p[0] - 1, y = p[1] - 2;
             // These are residuals of the three curve equations and not true distances, but they
             // are zero on the curves. The smallest counts, since a sample may come from any of
             // the three.
             double El = std::fabs(std::hypot(x / 5, y / 3) - 1), Hy = std::fabs(p[0] * p[0] / 9 - p[1] * p[1] / 4 - 1),
                    Pa = std::fabs(p[1] * p[1] - 4 * p[0]);
             return std::min({El, Hy, Pa}) + std::fabs(p[2]);
         }},
    };
    for (const RealFile &R : Files) {
        MsgCapture Msgs;
        std::string Path = std::string(TARVEX_SOURCE_DIR) + "/vorn/xfmt/tests/data/" + R.Name;
        IPObjectStruct *O = IPIgesLoadFile(Path.c_str(), &Grouped);
        ASSERT_NE(O, nullptr) << R.Name << ": " << Warnings();
        EXPECT_EQ(Warnings(), "") << R.Name;
        EXPECT_EQ(Fatals(), "") << R.Name;
        std::vector<IPObjectStruct *> Objs;
        // A named std::function because the lambda calls itself. It flattens nested lists, so
        // Objects counts the leaves however the file groups them.
        std::function<void(IPObjectStruct *)> Leaves = [&](IPObjectStruct *o) {
            if (IP_IS_OLST_OBJ(o))
                for (int i = 0; i < IPListObjectLength(o); i++)
                    Leaves(IPListObjectGet(o, i));
            else
                Objs.push_back(o);
        };
        Leaves(O);
        EXPECT_EQ(int(Objs.size()), R.Objects) << R.Name;
        double Measure = 0, Worst = 0;
        for (IPObjectStruct *o : Objs) {
            if (IP_IS_CRV_OBJ(o)) {
                double t0, t1, p[3], q[3];
                CagdCrvDomain(o->U.Crvs, &t0, &t1);
                CagdCrvEvalE3(o->U.Crvs, t0, q);
                for (int i = 1; i <= 4000; i++) {
                    CagdCrvEvalE3(o->U.Crvs, t0 + (t1 - t0) * i / 4000, p);
                    Worst = std::max(Worst, R.Off({p[0], p[1], p[2]}));
                    // The length is the sum of 4000 chords, with q holding the end of the one
                    // before. Chords fall slightly short of the arc, well within the tolerance
                    // below.
                    Measure += std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
                    std::copy(p, p + 3, q);
                }
                continue;
            }
            ASSERT_TRUE(IP_IS_TRIMSRF_OBJ(o)) << R.Name;
            std::vector<P3> Pts;
            Measure += TrimmedArea(o, Pts);
            // With no vertices Worst would stay 0 and the distance check would pass without having
            // tested anything.
            EXPECT_FALSE(Pts.empty()) << R.Name << Fatals();
            for (const P3 &p : Pts)
                Worst = std::max(Worst, R.Off(p));
        }
        EXPECT_LT(Worst, R.Tol) << R.Name;
        // Tessellation chords cut the area by under 0.1 percent.
        EXPECT_NEAR(Measure, R.Measure, 1e-3 * R.Measure) << R.Name;
        IPFreeObject(O);
    }
    CagdCrvFree(Prof);
    CagdCrvFree(Base);
}

} // namespace

namespace {

// Composites that use their segments twice over, level upon level: 2^20
// pieces of two shared lines (0,0,0)-(1,0,0) and back, read by converting
// each entity once; a second chain of 2^30 pieces is refused as too large
// while the rest of the file (a point) loads.
TEST(IgesFormat, SharedSegmentsAreConvertedOnce)
{
    MsgCapture Msgs;
    std::string Path = std::string(TARVEX_SOURCE_DIR) + "/vorn/xfmt/tests/data/fanout_composites.igs";
    IPObjectStruct *O = IPIgesLoadFile(Path.c_str(), &Grouped);
    ASSERT_NE(O, nullptr) << Warnings();
    ASSERT_TRUE(IP_IS_OLST_OBJ(O));
    // The chain of 2^20 pieces and the point. The refused chain leaves no object, just its
    // warning.
    ASSERT_EQ(IPListObjectLength(O), 2);
    EXPECT_NE(Warnings().find("too large"), std::string::npos) << Warnings();
    IPObjectStruct *C = IPListObjectGet(O, 0), *Pt = IPListObjectGet(O, 1);
    ASSERT_TRUE(IP_IS_CRV_OBJ(C));
    ASSERT_TRUE(IP_IS_POINT_OBJ(Pt));
    EXPECT_EQ(std::vector<double>(Pt->U.Pt, Pt->U.Pt + 3), (std::vector<double>{5, 6, 7}));
    const CagdCrvStruct *Crv = C->U.Crvs;
    // The set drops repeated knots, so its size less one is the number of separate pieces,
    // whatever the multiplicity at the joints. For 2^20 pieces that is 1048577 distinct knots.
    std::set<double> Knots(Crv->KnotVector, Crv->KnotVector + Crv->Length + Crv->Order);
    const double N = 1 << 20;
    EXPECT_EQ(double(Knots.size()) - 1, N);
    double t0, t1, p[3];
    CagdCrvDomain(Crv, &t0, &t1);
    // Each piece takes one unit of the parameter, which is what lets the loop below address piece
    // k as t0 + k.
    ASSERT_NEAR(t1 - t0, N, 1e-6);
    // Piece k runs out along the x axis for even k and back for odd k.
    for (double k : {0.0, 1.0, 2.0, 12345.0, N - 1}) {
        // A quarter into its piece an outward line is at x = 0.25 and a returning one at 1 - 0.25
        // = 0.75. The pieces sampled include the first and the last.
        CagdCrvEvalE3(Crv, t0 + k + 0.25, p);
        EXPECT_NEAR(p[0], std::fmod(k, 2) == 0 ? 0.25 : 0.75, 1e-12) << k;
        EXPECT_NEAR(p[1], 0, 1e-12);
        EXPECT_NEAR(p[2], 0, 1e-12);
    }
    IPFreeObject(O);
}

// A solid written as a boundary representation (186 and the topology it
// holds) has no entity this reader supports: each is named with its
// directory line and the file says it holds no supported geometry.
TEST(IgesFormat, UnsupportedEntitiesAreNamed)
{
    MsgCapture Msgs;
    std::string Path = std::string(TARVEX_SOURCE_DIR) + "/vorn/xfmt/tests/data/sphere_brep_occt.igs";
    // Like Grouped, this is positional; it differs in the third and the last field. Without them
    // the test couldn't count on the message for each skipped entity.
    const IPIgesLoadParamsStruct Talk = {0, 0, 1, 0, 1, 1};
    EXPECT_EQ(IPIgesLoadFile(Path.c_str(), &Talk), nullptr);
    // Two ways of counting appear in the message: 6 is the line of the file, while the number in
    // brackets counts within the directory section.
    EXPECT_NE(Warnings().find(Path + ":6: entity 186 (directory line 1) is not supported, skipped"), std::string::npos)
        << Warnings();
    EXPECT_NE(Warnings().find(Path + ": no supported geometry in the file."), std::string::npos) << Warnings();
    // A missing data file would also give NULL, so this makes sure that the file was found and
    // read.
    EXPECT_EQ(Warnings().find("cannot be opened"), std::string::npos) << Warnings();
}

} // namespace

namespace {

// An IGES file of the entities (type, parameters without the type), their
// directory lines 1, 3, 5, ... in order.
std::string IgesOf(const std::vector<std::pair<int, std::string>> &Ents)
{
    auto Rec = [](const std::string &Body, char S, int N) {
        char Buf[100];
        std::snprintf(Buf, sizeof Buf, "%-72s%c%7d\n", Body.c_str(), S, N);
        return std::string(Buf);
    };
    std::string Dir, Par;
    int NP = 0;
    for (size_t i = 0; i < Ents.size(); i++) {
        int D = int(2 * i + 1), First = NP + 1;
        std::string Text = std::to_string(Ents[i].first) + "," + Ents[i].second + ";";
        // The text is cut every 64 characters wherever that falls, so a number may start on one
        // line and end on the next. The reader has to join the lines before it splits them into
        // parameters.
        for (size_t j = 0; j < Text.size(); j += 64) {
            char P[100];
            std::snprintf(P, sizeof P, "%-64s%8d", Text.substr(j, 64).c_str(), D);
            Par += Rec(P, 'P', ++NP);
        }
        char A[100], B[100];
        std::snprintf(A, sizeof A, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", Ents[i].first, First, 0, 0, 0, 0, 0, 0, "00000000");
        std::snprintf(B, sizeof B, "%8d%8d%8d%8d%8d", Ents[i].first, 0, 0, NP - First + 1, 0);
        Dir += Rec(A, 'D', D) + Rec(B, 'D', D + 1);
    }
    char T[100];
    std::snprintf(T, sizeof T, "S%7dG%7dD%7dP%7d", 1, 1, int(2 * Ents.size()), NP);
    return Rec("", 'S', 1) + Rec("1H,,1H;,", 'G', 1) + Dir + Par + Rec(T, 'T', 1);
}

// Entities written by hand the way other programs use them: ruled surfaces
// (between arcs of one sweep, and between an arc and a line whose
// parametrisations differ), bounded surfaces of 141 boundaries over a
// plane, a bounded plane, and offset curves of an arc, a line and a
// B-spline; each checked against its mathematics.
TEST(IgesFormat, HandWrittenEntities)
{
    const std::string Quarter = "100,0.,0.,0.,1.,0.,0.,1.", Knots = "0.,0.,0.,1.5,3.,3.,3.,1.,1.,1.,1.,";
    // The parameters of a 126 for the curve PrismBase returns: highest index 3, degree 2, the
    // flags, the seven knots and four unit weights from the string above, the points, the range 0
    // to 3 and the normal.
    const std::string Base = "3,2,1,0,1,0," + Knots + "1.,0.,0.,2.,3.,0.,4.,-1.,0.,6.,1.,0.,0.,3.,0.,0.,1.";
    struct Case {
        const char *Name;
        std::vector<std::pair<int, std::string>> Ents;
        std::function<void(IPObjectStruct *)> Check;
    };
    auto Surface = [](IPObjectStruct *O) {
        // A fatal assertion can't be used in a function that returns a value, so this one records
        // the failure and returns NULL, and the callers assert on the result.
        EXPECT_TRUE(IP_IS_SRF_OBJ(O));
        return IP_IS_SRF_OBJ(O) ? O->U.Srfs : nullptr;
    };
    const std::vector<Case> Cases = {
        // A quarter of the frustum r = 1 + z: rulings at equal angles.
        {"ruled arcs",
         {{100, "0.,0.,0.,1.,0.,0.,1."}, {100, "1.,0.,0.,2.,0.,0.,2."}, {118, "1,3,0,0"}},
         [&](IPObjectStruct *O) {
             const CagdSrfStruct *S = Surface(O);
             ASSERT_NE(S, nullptr);
             double d[4], p[3];
             CagdSrfDomain(S, &d[0], &d[1], &d[2], &d[3]);
             for (int i = 0; i <= 10; i++)
                 for (int j = 0; j <= 10; j++) {
                     CagdSrfEvalE3(S, d[0] + (d[1] - d[0]) * i / 10, d[2] + (d[3] - d[2]) * j / 10, p);
                     // Radius and height are linked at all points between the arcs and not just on
                     // them, which holds when the rulings are straight and join equal angles.
                     EXPECT_NEAR(std::hypot(p[0], p[1]), 1 + p[2], 1e-12);
                     double a = std::atan2(p[1], p[0]);
                     EXPECT_TRUE(a > -1e-12 && a < M_PI / 2 + 1e-12) << a;
                     double a0[3];
                     CagdSrfEvalE3(S, d[0] + (d[1] - d[0]) * i / 10, d[2], a0);
                     // Along a ruling the angle must stay that of its foot on the first arc.
                     EXPECT_NEAR(a, std::atan2(a0[1], a0[0]), 1e-12);
                 }
         }},
        // The rule at IGES parameter u joins the arc at angle u pi / 2 with
        // the line at (1 - u, u, 1): our rows must pair those points, and
        // stay straight between them.
        {"ruled arc and line",
         {{100, "0.,0.,0.,1.,0.,0.,1."}, {110, "1.,0.,1.,0.,1.,1."}, {118, "1,3,0,1"}},
         [&](IPObjectStruct *O) {
             const CagdSrfStruct *S = Surface(O);
             ASSERT_NE(S, nullptr);
             double d[4];
             CagdSrfDomain(S, &d[0], &d[1], &d[2], &d[3]);
             for (int i = 0; i <= 50; i++) {
                 double u = d[0] + (d[1] - d[0]) * i / 50, p[3], q[3], m[3];
                 CagdSrfEvalE3(S, u, d[2], p);
                 CagdSrfEvalE3(S, u, d[3], q);
                 CagdSrfEvalE3(S, u, (d[2] + d[3]) / 2, m);
                 EXPECT_NEAR(std::hypot(p[0], p[1]), 1, 1e-12);
                 // The share of the quarter turn reached on the arc, from 0 to 1, is the IGES
                 // parameter. The matching point of the line is then (1 - l, l, 1): halfway round
                 // the arc it is (0.5, 0.5, 1).
                 double l = std::atan2(p[1], p[0]) / (M_PI / 2);
                 EXPECT_NEAR(q[0], 1 - l, 1e-9);
                 EXPECT_NEAR(q[1], l, 1e-9);
                 EXPECT_NEAR(q[2], 1, 1e-12);
                 // Straight rulings: the middle row lies on the segment.
                 double e[3], f[3];
                 // e is the whole ruling and f runs from its start to the middle row. Their cross
                 // product vanishes just when the three points lie on one line.
                 for (int k = 0; k < 3; k++)
                     e[k] = q[k] - p[k], f[k] = m[k] - p[k];
                 EXPECT_NEAR(
                     std::hypot(e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]), 0,
                     1e-9);
             }
         }},
        // The square [0, 4]^2 of z = 0 less the disc of radius 1 about (2, 2).
        {"bounded surface",
         {{108, "0.,0.,1.,0.,0,0.,0.,0.,0."},
          {110, "0.,0.,0.,4.,0.,0."},
          {110, "4.,0.,0.,4.,4.,0."},
          {110, "4.,4.,0.,0.,4.,0."},
          {110, "0.,4.,0.,0.,0.,0."},
          {141, "0,1,1,4,3,1,0,5,1,0,7,1,0,9,2,0"},
          {100, "0.,2.,2.,3.,2.,3.,2."},
          {141, "0,1,1,1,13,1,0"},
          {143, "0,1,2,11,15"}},
         [&](IPObjectStruct *O) {
             // The plane is D1, its four sides D3 to D9 and the outer boundary D11; the circle is
             // D13 and its boundary D15. The last entity, at D17, joins them, and the others are
             // used up by it, so one object is returned.
             ASSERT_TRUE(IP_IS_TRIMSRF_OBJ(O));
             std::vector<P3> Pts;
             EXPECT_NEAR(TrimmedArea(O, Pts), 16 - M_PI, 1e-3 * 16);
             for (const P3 &p : Pts)
                 EXPECT_NEAR(p[2], 0, 1e-12);
         }},
        // The plane z = 3 bounded by the circle of radius 2 about (1, 1).
        {"bounded plane",
         {{100, "3.,1.,1.,3.,1.,3.,1."}, {108, "0.,0.,1.,3.,1,0.,0.,0.,0."}},
         [&](IPObjectStruct *O) {
             ASSERT_TRUE(IP_IS_TRIMSRF_OBJ(O));
             std::vector<P3> Pts;
             EXPECT_NEAR(TrimmedArea(O, Pts), 4 * M_PI, 1e-3 * 4 * M_PI);
             for (const P3 &p : Pts) {
                 EXPECT_NEAR(p[2], 3, 1e-12);
                 // The vertices stay inside the circle, and the area above shows that they also
                 // fill it.
                 EXPECT_LT(std::hypot(p[0] - 1, p[1] - 1), 2 + 1e-9);
             }
         }},
        // Offsets along T x V, V = +Z: the counter-clockwise circle of radius
        // 2 grows to 2.5, the line along +X moves to y = -1, the B-spline's
        // offset keeps 0.3 from it.
        {"offset curves",
         {{100, "0.,0.,0.,2.,0.,2.,0."},
          {130, "1,1,0,0,0,0.5,0.,0.,0.,0.,0.,1.,0.,6.283185307179586"},
          {110, "0.,0.,0.,1.,0.,0."},
          {130, "5,1,0,0,0,1.,0.,0.,0.,0.,0.,1.,0.,1."},
          {126, Base},
          {130, "9,1,0,0,0,0.3,0.,0.,0.,0.,0.,1.,0.,3."}},
         [&](IPObjectStruct *O) {
             ASSERT_TRUE(IP_IS_OLST_OBJ(O));
             // Six entities give three objects: a curve that serves as the base of an offset isn't
             // returned beside it, even though its status doesn't mark it as dependent.
             ASSERT_EQ(IPListObjectLength(O), 3);
             CagdCrvStruct *B = PrismBase();
             for (int k = 0; k < 3; k++) {
                 const CagdCrvStruct *C = IPListObjectGet(O, k)->U.Crvs;
                 double t0, t1, p[3];
                 CagdCrvDomain(C, &t0, &t1);
                 for (int i = 0; i <= 200; i++) {
                     CagdCrvEvalE3(C, t0 + (t1 - t0) * i / 200, p);
                     if (k == 0)
                         EXPECT_NEAR(std::hypot(p[0], p[1]), 2.5, 1e-12);
                     else if (k == 1)
                         EXPECT_NEAR(p[1], -1, 1e-12);
                     else
                         EXPECT_NEAR(DistToCurve(B, {p[0], p[1], p[2]}), 0.3, 1e-9);
                 }
             }
             CagdCrvFree(B);
         }},
    };
    for (const Case &C : Cases) {
        MsgCapture Msgs;
        std::string Path = TempPath("hand.igs");
        WriteFile(Path, IgesOf(C.Ents));
        IPObjectStruct *O = IPIgesLoadFile(Path.c_str(), &Grouped);
        ASSERT_NE(O, nullptr) << C.Name << ": " << Warnings();
        EXPECT_EQ(Warnings(), "") << C.Name;
        EXPECT_EQ(Fatals(), "") << C.Name;
        // The checks don't know which case they belong to, so this adds the name to their
        // failures. A fatal failure inside Check returns to this loop, which then still frees the
        // object.
        SCOPED_TRACE(C.Name);
        C.Check(O);
        IPFreeObject(O);
    }
}

} // namespace
