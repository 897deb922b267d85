/* Compatibility, merges, reparametrisation and the refusals of the editing
 * built-ins: a refused call yields no value, says why, and leaves its
 * arguments as they were. */
#include "bi_ff_fixture.h"

#include "vorn/attribut.h"
#include "vorn/freeform_records.h"
#include "vorn/trim_lib.h"

// Runs short scripts through Out and then looks up the variables they leave with Var, Crv, Srf or
// Member, under upper-case names though the scripts write them in lower case. The parabola q and
// the saddle s come from the fixture; other inputs are built here and have to be handed over with
// Define before a script names them. Refusals are recognised by their message and by a result
// variable that keeps its earlier number. Accepted calls are judged mostly by sampling the
// resulting curve or surface against a closed form or a copy taken beforehand, and by comparing
// knots and domains directly.
TEST_F(FreeFormEditTest, BadInputIsRefusedWithItsMessage)
{
    // Message has only to occur somewhere in the output, so a prefix such as "CAGD_LIB fatal
    // error: " is enough. Each script assigns to r, which the loop below depends on.
    struct Case {
        const char *Script, *Message;
    } Cases[] = {
        /* The status line shows the texts without their control characters. */
        {"r = creduce(q, 3);", "Order to reduce to larger then current order"},
        {"r = creduce(q, 7);", "Order to reduce to larger then current order"},
        {"r = craise(q, 3);", "Order to raise to less then current order"},
        {"r = craise(q, 2);", "Order to raise to less then current order"},
        {"r = sraise(s, col, 4);", "Order to raise to less then current order"},
        {"r = sraise(s, depth, 6);", "CAGD_LIB fatal error: "},
        {"r = crefine(q, 0, list(0.5, \"a\"));", "REFINE: Non numeric object found in list, empty object result."},
        {"r = crefine(q, 0, list(1.5));", "CAGD_LIB fatal error: "},
        {"r = crefine(q, 1, list(0, 1));", "CAGD_LIB fatal error: "},
        {"r = srefine(s, col, 0, list(point(0, 0, 0)));", "REFINE: Non numeric object found in list"},
        {"r = srefine(s, depth, 0, list(0.5));", "SREFINE: Invalid direction 1303, COL or ROW expected."},
        {"r = ceditpt(q, ctlpt(E2, 1, 1), 3);", "CEDITPT: Index 3 out of range [0, 2]."},
        {"r = ceditpt(q, 0, -1);", "CEDITPT: Index -1 out of range [0, 2]."},
        {"r = seditpt(s, ctlpt(E3, 0, 0, 0), 4, 0);", "SEDITPT: Index 4 out of range [0, 3]."},
        {"r = seditpt(s, ctlpt(E3, 0, 0, 0), 0, -2);", "SEDITPT: Index -2 out of range [0, 3]."},
        /* A surface point is replaced, never deleted: a number is refused. */
        {"r = seditpt(s, 1, 0, 0);", "SEDITPT: a control point expected as the new point (parameter 2)."},
        {"r = cmesh(s, depth, 0);", "CMESH: Invalid direction 1303, COL or ROW expected."},
        {"r = cmesh(s, row, 4);", "CMESH: Index 4 out of range [0, 3]."},
        {"r = csurface(s, 7, 0.5);", "CSURFACE: Invalid direction 7, COL or ROW expected."},
        {"r = cdivide(q, 1);", "CAGD_LIB fatal error: "},
        {"r = sdivide(s, depth, 0.5);", "SDIVIDE: Invalid direction 1303, COL or ROW expected."},
        {"r = sregion(s, 1303, 0, 1);", "SREGION: Invalid direction 1303, COL or ROW expected."},
        {"r = smerge(s, s, depth, 0);", "SMERGE: Invalid direction 1303, COL or ROW expected."},
        {"r = ffkntlns(q, 0);", "FFKntLns: unable to compute knot lines for given object"},
        {"r = ffkntlns(s, 1);", "FFKntLns: unable to compute knot lines for given object"},
        {"r = mergetype(list(s, s), 8, 1e-6, 1303);", "MergeType: Invalid merging direction."},
        {"r = mergetype(list(q), 8, 0, col);", "MergeType: No objected of desired type were found"},
        {"r = mergetype(list(\"a\", \"b\"), 9, 0, col);",
         "MergeType: No support for merging objects of type \"string\""},
        {"r = mergetype(list(ctlpt(E2, 0, 0), ctlpt(P2, 1, 0, 0)), 11, 0, col);",
         "MergeType: Control points of different point types cannot be merged."},
        {"r = creparam(q, param_chord, 1);", "SREPARAM: Wrong parametrization spec."},
        {"r = creparam(q, 1, 1);", "CREPARAM: Wrong domain, expected increasing end values."},
        {"r = sreparam(s, 1303, 0, 1);", "SREPARAM: Wrong parametric direction."},
        {"r = sreparam(s, col, param_uniform, param_chord);", "SREPARAM: Wrong parametrization spec."},
        {"r = sreparam(s, row, 3, 2);", "SREPARAM: Wrong domain, expected increasing end values."},
        {"r = ctlpt(E2, 0, 0) + point(1, 0, 0);", "Curve/CtlPt was expected."},
        {"r = point(1, 0, 0) + ctlpt(E2, 0, 0);", "Curve/Pt was expected."},
    };
    for (const Case &c : Cases) {
        // Puts a number into r before each case. A refused call leaves that number in place, while
        // a call that wrongly went through would replace it with a curve, surface or list and fail
        // the type check below.
        Out("r = 0;");
        const std::string Log = Out(c.Script);
        EXPECT_NE(Log.find(c.Message), std::string::npos) << c.Script << "\n" << Log;
        // Ends the test here, because the next line would otherwise look into a null object.
        ASSERT_NE(Var("R"), nullptr);
        EXPECT_TRUE(IP_IS_NUM_OBJ(Var("R"))) << c.Script << ": gave a value";
        EXPECT_TRUE(QIntact()) << c.Script;
        EXPECT_TRUE(SIntact()) << c.Script;
    }
    /* Procedures print and change nothing. */
    for (const char *Script : {"ffcompat(q, s);", "ffcompat(s, q);"}) {
        // A curve paired with a surface is refused in either order. There is no result variable to
        // examine, so the message and the two unchanged arguments are the whole check.
        EXPECT_NE(Out(Script).find("Only two crvs/srfs/trivars expected."), std::string::npos) << Script;
        EXPECT_TRUE(QIntact());
        EXPECT_TRUE(SIntact());
    }
}

/* FFCOMPAT of the parabola and a cubic with an interior knot: both order   */
/* 4 on one knot vector, each shape unchanged, and the cached polygons of   */
/* both objects dropped.                                                    */
TEST_F(FreeFormEditTest, CompatibleCurvesKeepTheirShapes)
{
    // Five points of order 4 need 5 + 4 = 9 knots, which leaves room for exactly one interior
    // knot, 0.3.
    CagdCrvStruct *Cubic = BspCrvNew(5, 4, CAGD_PT_E3_TYPE);
    const double Kv[9] = {0, 0, 0, 0, 0.3, 1, 1, 1, 1};
    std::copy(Kv, Kv + 9, Cubic->KnotVector);
    // Gives scattered but repeatable coordinates between -2 and 2. For i = 0 the remainders 3, 1
    // and 4 yield the point (1, -1, 2).
    for (int i = 0; i < 5; i++)
        for (int c = 1; c <= 3; c++)
            Cubic->Points[c][i] = (i * 7 + c * 3) % 5 - 2.0;
    // Must be taken before the script runs: ffcompat changes the curve held by C itself, and the
    // shape check below needs the earlier one.
    CagdCrvStruct *Orig = CagdCrvCopy(Cubic);
    Define("C", IPGenCRVObject(Cubic));
    // Hangs an object under id 107 on both variables, so that its absence after the call proves
    // something. What the object is does not matter, since only its presence is tested.
    for (const char *Name : {"Q", "C"})
        AttrIDSetObjectObjAttrib(Var(Name), 107, IPGenPTObject(0, 0, 0), false);
    Out("ffcompat(q, c);");
    // Looked up after the call, so that the checks see what the variables hold now.
    const CagdCrvStruct *A = Crv("Q"), *B = Crv("C");
    ASSERT_TRUE(A != nullptr && B != nullptr);
    EXPECT_EQ(A->Order, 4);
    EXPECT_EQ(B->Order, 4);
    // Compared without a tolerance. The parabola starts at order 3 with no interior knot, so it
    // has to gain both a degree and the knot 0.3 to match.
    EXPECT_EQ(Knots(A), Knots(B));
    // The lambda turns a parameter of the reference into one of the tested curve. With the
    // identity, the parametrisation has to survive as well as the shape.
    EXPECT_LT(CrvDev(
                  A, 0, 1, [](double t) { return t; }, FreeFormEditTest::QAt),
              1e-12);
    double MaxDev = 0;
    // Dividing by 999 makes the 1000 samples include both ends, 0 and 1.
    for (int i = 0; i < 1000; i++) {
        double P[3], R[3];
        CagdCrvEvalE3(B, i / 999.0, P);
        CagdCrvEvalE3(Orig, i / 999.0, R);
        MaxDev = std::fmax(MaxDev, std::hypot(P[0] - R[0], P[1] - R[1], P[2] - R[2]));
    }
    EXPECT_LT(MaxDev, 1e-12);
    for (const char *Name : {"Q", "C"})
        EXPECT_EQ(AttrIDGetObjectObjAttrib(Var(Name), 107), nullptr) << Name;
    /* Surfaces: the saddle and its raised region become one spline space. */
    Out("t = sraise(sregion(s, col, 0, 0.5), row, 6); ffcompat(s, t);");
    // Only t was raised to order 6 along the rows, so s is the one that has to rise. The deviation
    // check then shows that s kept its shape while doing so.
    const CagdSrfStruct *SA = Srf("S"), *SB = Srf("T");
    ASSERT_TRUE(SA != nullptr && SB != nullptr);
    EXPECT_EQ(SA->VOrder, 6);
    EXPECT_EQ(SB->VOrder, 6);
    EXPECT_EQ(SA->ULength, SB->ULength);
    EXPECT_LT(SrfDev(SA), 1e-12);
    // Orig was never passed to Define, so it is released here; Cubic went into the object C and
    // must not be freed as well.
    CagdCrvFree(Orig);
}

TEST_F(FreeFormEditTest, PlusJoinsCurvesControlPointsAndPoints)
{
    // A control point can be added to a curve or to another control point, a plain point to a
    // curve, and two plain points give a vector. Here s1 runs from (0, 0) to (1, 0) and s2 goes on
    // from there to (1, 1).
    Out("s1 = ctlpt(E2, 0, 0) + ctlpt(E2, 1, 0); s2 = ctlpt(E2, 1, 0) + ctlpt(E2, 1, 1); m = s1 + s2;"
        "qp = q + point(3, 0, 0); pq = point(-1, 0, 0) + q; cq = ctlpt(E3, 0, -1, 1) + q; qc = q + ctlpt(E2, 2, -2);"
        "v = point(1, 0, 0) + point(0, 1, 0);");
    const CagdCrvStruct *M = Crv("M");
    ASSERT_NE(M, nullptr);
    // A successor here would mean that the two legs were merely chained, not joined.
    EXPECT_EQ(M->Pnext, nullptr);
    /* One curve along the two legs, through the corner. */
    double t0, t1, Corner = INFINITY;
    // The domain is asked for, since the join need not run over [0, 1].
    CagdCrvDomain(M, &t0, &t1);
    for (int i = 0; i <= 2000; i++) {
        double P[3];
        CagdCrvEvalE3(M, t0 + (t1 - t0) * i / 2000, P);
        EXPECT_LT(std::fmin(std::fabs(P[1]), std::fabs(P[0] - 1)), 1e-12); /* On y = 0 or x = 1. */
        // The line above accepts points anywhere on the two endless lines, such as (3, 0); these
        // bounds limit them to the legs themselves.
        EXPECT_TRUE(P[0] > -1e-12 && P[0] < 1 + 1e-12 && P[1] > -1e-12 && P[1] < 1 + 1e-12);
        Corner = std::fmin(Corner, std::hypot(P[0] - 1, P[1]));
    }
    // Holds only if a sample lands on the corner itself, as i = 1000 does when the joint is at the
    // middle of the domain. A change of the step count or of the joint's parameter can break it.
    EXPECT_LT(Corner, 1e-12);
    // AtStart picks the lower end of the domain, so the table also fixes the direction: q + point
    // must finish at the point (3, 0, 0), and point + q must begin at (-1, 0, 0).
    struct End {
        const char *Var;
        bool AtStart;
        double P[3];
    } Ends[] = {{"M", true, {0, 0, 0}},   {"M", false, {1, 1, 0}},  {"QP", false, {3, 0, 0}},
                {"QP", true, {0, 0, 0}},  {"PQ", true, {-1, 0, 0}}, {"PQ", false, {2, 0, 0}},
                {"CQ", true, {0, -1, 1}}, {"QC", false, {2, -2, 0}}};
    for (const End &e : Ends) {
        const CagdCrvStruct *C = Crv(e.Var);
        ASSERT_NE(C, nullptr) << e.Var;
        double a, b, P[3];
        CagdCrvDomain(C, &a, &b);
        CagdCrvEvalE3(C, e.AtStart ? a : b, P);
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(P[c], e.P[c], 1e-12) << e.Var;
    }
    /* The parabola itself is kept inside the join, on its own domain. */
    EXPECT_LT(CrvDev(
                  Crv("QP"), 0, 1, [](double t) { return t; }, FreeFormEditTest::QAt),
              1e-12);
    EXPECT_TRUE(IP_IS_VEC_OBJ(Var("V")));
}

TEST_F(FreeFormEditTest, MergeTypeGathersAndMerges)
{
    // A tolerance of -1 gathers without merging, so the same two segments give one curve in one
    // call and a chain of two in the other. The nested lists show that members are gathered from
    // inner lists too. Far has segments much further apart than its tolerance and must stay two.
    Out("s1 = ctlpt(E2, 0, 0) + ctlpt(E2, 1, 0); s2 = ctlpt(E2, 1, 1) + ctlpt(E2, 1, 0);"
        "one = mergetype(list(s1, list(s2)), 7, 1e-6, 0); two = mergetype(list(s1, list(s2)), 7, -1, 0);"
        "far = mergetype(list(s1, ctlpt(E2, 5, 5) + ctlpt(E2, 6, 5)), 7, 1e-6, 0);"
        "ix = mergetype(list(point(0, 0, 0), point(1, 0, 0), point(0, 0, 1e-9)), 3, 1e-6, 0);"
        "ic = mergetype(list(ctlpt(P2, 1, 0, 0), list(ctlpt(P2, 2, 0, 0), ctlpt(P2, 1, 0, 1e-3))), 11, 1e-2, 0);"
        "pts = mergetype(list(point(1, 2, 3), vector(4, 5, 6), point(7, 8, 9)), 3, -1, 0);"
        "str = mergetype(list(\"a\"), 9, -1, 0); pp = nth(mergetype(list(point(1, 2, 3), point(4, 5, 6)), 3, -1, 0), "
        "2);");
    ASSERT_TRUE(Var("PP") != nullptr && IP_IS_POINT_OBJ(Var("PP")));
    // The second member is still the second point given, so the order of the input is kept.
    EXPECT_EQ(Var("PP")->U.Pt[0], 4);
    /* Two touching segments, the second reversed, join into one curve. */
    const CagdCrvStruct *One = Crv("ONE");
    ASSERT_NE(One, nullptr);
    EXPECT_EQ(One->Pnext, nullptr);
    double a, b, P[3];
    CagdCrvDomain(One, &a, &b);
    CagdCrvEvalE3(One, a, P);
    EXPECT_LT(std::hypot(P[0], P[1]), 1e-12);
    // The result starts where s1 starts and ends at (1, 1), where s2 started. So s1 sets the
    // direction and s2 is the one turned round.
    CagdCrvEvalE3(One, b, P);
    EXPECT_LT(std::hypot(P[0] - 1, P[1] - 1), 1e-12);
    EXPECT_EQ(CagdListLength(Crv("TWO")), 2);
    EXPECT_EQ(CagdListLength(Crv("FAR")), 2);
    // Reads members until Member returns null and writes -1 for one that is not a number. That
    // cannot be mistaken for an index, as these count from 0.
    auto Indices = [&](const char *Name) {
        std::vector<double> v;
        for (int i = 0; Member(Name, i) != nullptr; i++)
            v.push_back(IP_IS_NUM_OBJ(Member(Name, i)) ? Member(Name, i)->U.R : -1);
        return v;
    };
    // One index for each input point: the third lies 1e-9 from the first, within 1e-6, and so
    // shares index 0, while the second gets 1.
    EXPECT_EQ(Indices("IX"), (std::vector<double>{0, 1, 0}));
    /* Rational points compare weight first: (1, 0) and (2, 0) are apart. */
    EXPECT_EQ(Indices("IC"), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(Indices("PTS"), (std::vector<double>{-1, -1})); /* The two points, as a list. */
    ASSERT_TRUE(Member("PTS", 1) != nullptr && IP_IS_POINT_OBJ(Member("PTS", 1)));
    // The vector between the two points was passed over; had it been gathered, this z would be 6
    // instead of 9.
    EXPECT_EQ(Member("PTS", 1)->U.Pt[2], 9);
    // Strings are refused even when nothing is to be merged, so the variable is never created.
    EXPECT_EQ(Var("STR"), nullptr);
}

TEST_F(FreeFormEditTest, ReparametrisationMovesDomainsAndKnots)
{
    /* A periodic cubic of 5 points on non-uniform knots, a Bezier curve  */
    /* and a 5-point polyline for chord-length spacing.                   */
    CagdCrvStruct *Per = BspPeriodicCrvNew(5, 4, true, CAGD_PT_E2_TYPE);
    // A periodic curve repeats order - 1 points at its end, so it needs 5 + 3 + 4 = 12 knots.
    const int PerLen = 5 + 2 * 4 - 1;
    // The gaps grow as 1.1, 1.3, 1.5 and so on, so a result that spaced the knots evenly would be
    // noticed.
    for (int i = 0; i < PerLen; i++)
        Per->KnotVector[i] = i + 0.1 * i * i;
    for (int i = 0; i < 5; i++) {
        Per->Points[1][i] = std::cos(i);
        Per->Points[2][i] = std::sin(2 * i);
    }
    CagdCrvStruct *PerOrig = CagdCrvCopy(Per);
    Define("PER", IPGenCRVObject(Per));
    // The points (0, 0), (1, 2), (2, 0) give (2t, 4t(1 - t)), the same parabola as q, so QAt
    // serves as its reference too.
    CagdCrvStruct *Bzr = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    for (int i = 0; i < 3; i++) {
        Bzr->Points[1][i] = i;
        Bzr->Points[2][i] = i == 1 ? 2 : 0;
    }
    Define("BZ", IPGenCRVObject(Bzr));
    CagdCrvStruct *Poly = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    const double X[5] = {0, 1, 4, 5, 9};
    for (int i = 0; i < 5; i++) {
        Poly->Points[1][i] = X[i];
        Poly->Points[2][i] = 0;
    }
    BspKnotUniformOpen(5, 2, Poly->KnotVector);
    Define("PL", IPGenCRVObject(Poly));
    // Two increasing numbers name a new domain, while a param_ constant given twice asks for the
    // knots to be spaced anew.
    Out("r = creparam(q, 2, 5); rb = creparam(bz, -1, 1); rp = creparam(per, 0, 1);"
        "rc = creparam(pl, param_chord, param_chord); ru = creparam(pl, param_uniform, param_uniform);"
        "rs = sreparam(s, col, 2, 4); rv = sreparam(s, row, -3, -1); rn = sreparam(s, row, param_nielfol, "
        "param_nielfol);");
    EXPECT_LT(CrvDev(
                  Crv("R"), 0, 1, [](double t) { return 2 + 3 * t; }, FreeFormEditTest::QAt),
              1e-12);
    EXPECT_EQ(Knots(Crv("R")), (std::vector<double>{2, 2, 2, 5, 5, 5}));
    ASSERT_NE(Crv("RB"), nullptr);
    // A Bezier curve has no knots and is fixed to [0, 1], so moving it to [-1, 1] has to turn it
    // into a B-spline.
    EXPECT_EQ(Crv("RB")->GType, CAGD_CBSPLINE_TYPE);
    EXPECT_LT(CrvDev(
                  Crv("RB"), 0, 1, [](double t) { return 2 * t - 1; }, FreeFormEditTest::QAt),
              1e-12);
    /* Every knot of the periodic curve moves by the one map. */
    const CagdCrvStruct *RP = Crv("RP");
    ASSERT_NE(RP, nullptr);
    double t0, t1;
    CagdCrvDomain(PerOrig, &t0, &t1);
    // Guards the loop below, which would read past the end of a shorter knot vector.
    ASSERT_EQ(static_cast<int>(Knots(RP).size()), PerLen);
    for (int i = 0; i < PerLen; i++)
        EXPECT_NEAR(RP->KnotVector[i], (PerOrig->KnotVector[i] - t0) / (t1 - t0), 1e-12) << i;
    for (int i = 0; i <= 100; i++) {
        double P[3], R[3];
        CagdCrvEvalE3(PerOrig, t0 + (t1 - t0) * i / 100, P);
        CagdCrvEvalE3(RP, i / 100.0, R);
        EXPECT_LT(std::hypot(P[0] - R[0], P[1] - R[1]), 1e-12) << i;
    }
    /* Chord length: legs 1, 3, 1, 4 of 9; uniform: quarters. */
    EXPECT_EQ(Knots(Crv("RC")).size(), 7u);
    // Interior knots are the running sums of the legs, 1, 4 and 5, over the total 9. On the domain
    // [0, 4] the first is 4/9, about 0.444, against 1 for uniform spacing.
    const double Chord[7] = {0, 0, 1 / 9.0, 4 / 9.0, 5 / 9.0, 1, 1}, Even[7] = {0, 0, 0.25, 0.5, 0.75, 1, 1};
    for (int i = 0; i < 7; i++) {
        EXPECT_NEAR(Crv("RC")->KnotVector[i], 4 * Chord[i], 1e-14) << i; /* The domain [0, 4] is kept. */
        EXPECT_NEAR(Crv("RU")->KnotVector[i], 4 * Even[i], 1e-14) << i;
    }
    /* Surfaces: the domain of one direction moves, the other stays. */
    auto SrfAt = [](const char *Name, double u, double v, double *P) { CagdSrfEvalE3(Srf(Name), u, v, P); };
    for (int i = 0; i <= 10; i++)
        for (int j = 0; j <= 10; j++) {
            const double u = i / 10.0, v = j / 10.0;
            double P[3], R[3], W[3];
            SrfAt("S", u, v, P);
            // Col is the u direction, so u = 0.5 is found at 3 in rs with v unchanged; rv does the
            // same for v, where 0.5 becomes -2.
            SrfAt("RS", 2 + 2 * u, v, R);
            SrfAt("RV", u, -3 + 2 * v, W);
            EXPECT_LT(std::hypot(P[0] - R[0], P[1] - R[1], P[2] - R[2]), 1e-12);
            EXPECT_LT(std::hypot(P[0] - W[0], P[1] - W[1], P[2] - W[2]), 1e-12);
        }
    ASSERT_NE(Srf("RN"), nullptr);
    // Four points of order 4 leave no interior knot to place, so only the validity of the knot
    // vector is asked for.
    EXPECT_TRUE(BspKnotVerifyKVValidity(Srf("RN")->VKnotVector, 4, 4, 0));
    EXPECT_TRUE(SIntact());
    CagdCrvFree(PerOrig);
}

/* A trimmed surface's domain moves with its trimming loops. */
TEST_F(FreeFormEditTest, TrimmedSurfacesReparametriseAndReverse)
{
    // No trimming curves are passed, yet the loop further down finds one: the boundary of the
    // whole domain.
    Define("T", IPGenTRIMSRFObject(TrimSrfNew(Saddle(), nullptr, false)));
    Out("r = sreparam(t, col, -1, 1); w = sreverse(t); c = csurface(t, col, 0.5); m = ffmesh(t);");
    const IPObjectStruct *R = Var("R"), *W = Var("W");
    ASSERT_TRUE(R != nullptr && IP_IS_TRIMSRF_OBJ(R));
    double d[4];
    TrimSrfDomain(R->U.TrimSrfs, &d[0], &d[1], &d[2], &d[3]);
    EXPECT_EQ(d[0], -1);
    EXPECT_EQ(d[1], 1);
    EXPECT_EQ(d[3], 1);
    /* The boundary loop follows: its points span the new domain. */
    double Lo = INFINITY, Hi = -INFINITY;
    // Walks the segments of the first trimming loop and collects the range of u over their control
    // points. Had the loop stayed behind on the old domain, the lowest value would be 0 instead of
    // -1.
    for (const TrimCrvSegStruct *Seg = R->U.TrimSrfs->TrimCrvList->TrimCrvSegList; Seg != nullptr; Seg = Seg->Pnext)
        for (int i = 0; i < Seg->UVCrv->Length; i++) {
            Lo = std::fmin(Lo, Seg->UVCrv->Points[1][i]);
            Hi = std::fmax(Hi, Seg->UVCrv->Points[1][i]);
        }
    EXPECT_EQ(Lo, -1);
    EXPECT_EQ(Hi, 1);
    ASSERT_TRUE(W != nullptr && IP_IS_TRIMSRF_OBJ(W));
    EXPECT_LT(SrfDev(W->U.TrimSrfs->Srf, true), 1e-12);
    // Fixing u at 0.5 leaves a curve in v on the saddle; at v = 0.4 it passes through (0.5, 0.4,
    // 0.2).
    EXPECT_LT(CrvDev(
                  Crv("C"), 0, 1, [](double t) { return t; },
                  [](double v, double *P) { P[0] = 0.5, P[1] = v, P[2] = 0.5 * v; }),
              1e-12);
    ASSERT_TRUE(Var("M") != nullptr && IP_IS_POLYLINE_OBJ(Var("M")));
    // A mesh of 4 x 4 control points has four lines in each direction.
    EXPECT_EQ(IPPolyListLen(Var("M")->U.Pl), 8);
}

/* AREPARAM retimes a copy; the argument keeps its times. */
TEST_F(FreeFormEditTest, AnimationRetimingWorksOnACopy)
{
    IPObjectStruct *P = IPGenPTObject(0, 0, 0);
    // A straight run from value 0 at time 1 to value 5 at time 3; the knots 1 and 3 are the time
    // span that areparam has to move.
    CagdCrvStruct *Mov = BspCrvNew(2, 2, CAGD_PT_E1_TYPE);
    const double Kv[4] = {1, 1, 3, 3};
    std::copy(Kv, Kv + 4, Mov->KnotVector);
    Mov->Points[1][0] = 0;
    Mov->Points[1][1] = 5;
    IPObjectStruct *Ch = IPGenCRVObject(Mov);
    IPSetObjectName(Ch, "MOV_X");
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    IPListObjectAppend(L, Ch);
    AttrIDSetObjectObjAttrib(P, 183, L, false);
    Define("P", P);
    Out("a = areparam(p, 10, 20);");
    // Reads the time span of the first curve in the list under id 183. Without that attribute it
    // returns {-1, -1}, so a lost animation fails the comparison instead of crashing.
    auto Domain = [](const char *Name) {
        const IPObjectStruct *c = AttrIDGetObjectObjAttrib(Var(Name), 183);
        double a = -1, b = -1;
        if (c != nullptr)
            CagdCrvDomain(IPListObjectGet(c, 0)->U.Crvs, &a, &b);
        return std::vector<double>{a, b};
    };
    ASSERT_NE(Var("A"), nullptr);
    EXPECT_EQ(Domain("A"), (std::vector<double>{10, 20}));
    // Would read {10, 20} if the retimed object shared its curves with the argument.
    EXPECT_EQ(Domain("P"), (std::vector<double>{1, 3}));
    /* Each refusal says why and leaves the variable as it was. */
    const struct {
        const char *Script, *Message;
    } Refused[] = {
        {"b = areparam(point(0, 0, 0), 0, 1);", "AREPARAM: the object has no animation over a time span to retime."},
        {"b = areparam(p, 20, 10);", "AREPARAM: the new start time 20 must come before the new end time 10."},
        {"b = areparam(p, 5, 5);", "AREPARAM: the new start time 5 must come before the new end time 5."},
    };
    for (const auto &r : Refused) {
        // As with r above, the number shows afterwards that the refused call assigned nothing.
        Out("b = 0;");
        EXPECT_NE(Out(r.Script).find(r.Message), std::string::npos) << r.Script;
        EXPECT_TRUE(IP_IS_NUM_OBJ(Var("B"))) << r.Script;
    }
    // Repeated after the refusals, two of which were given p itself.
    EXPECT_EQ(Domain("P"), (std::vector<double>{1, 3}));
}
