/* Every state switch: set, read back through the setting's own owner (the
 * kernel's setter or the interpreter's record), and the previous value
 * returned. */
#include <cstdio>
#include <filesystem>
#include <functional>

#include "interp_fixture.h"
#include "vorn/bool_lib.h"
#include "vorn/bsp_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/mdl_lib.h"
#include "vorn/misc_lib.h"
#include "vorn/mvar_lib.h"
#include "vorn/prim_lib.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"

namespace {

/* The current value of a kernel setting whose setter returns the old one. */
template <typename T> std::function<double()> Kernel(T (*Set)(T))
{
    // The setter is the only access used, so reading takes two calls: one with T{} to obtain the
    // old value and one to put it back. With a setting of 2, Set(0) returns 2 and Set(2) restores
    // it. The setter must therefore hand back exactly what it needs to restore its state.
    return [Set] {
        T v = Set(T{});
        Set(v);
        return static_cast<double>(v);
    };
}

template <typename F> std::function<double()> Field(F InptStateStruct::*f)
{
    // Only the member pointer is captured. GlblState is read at each call, so the same function
    // gives the value before and after a statement.
    return [f] { return static_cast<double>(GlblState.*f); };
}

struct NumericState {
    const char *Name;
    double Value; /* Set first; what reads back must be Stored. */
    // Differs from Value where the switch converts its argument: BoolCrvMerge turns 3 into 1 and
    // DumpLevel turns 2.5 into 3.
    double Stored;
    // Gives a double whatever the setting's own type, so that a single loop can compare them all.
    std::function<double()> Read;
};

// Each row pairs a switch name with the place that must change, so a switch wired to the wrong
// setter is caught. InterUV and UVBoolean share one setter, which works because the test restores
// each row before it goes on.
const NumericState NumericStates[] = {
    {"BBoxPrecise", 2, 2, Kernel(GMBBSetBBoxPrecise)},
    {"BoolPerturb", 2e-6, 2e-6, Kernel(BoolSetPerturbAmount)},
    {"BoolCrvMerge", 3, 1, Field(&InptStateStruct::BoolCrvMerge)},
    {"BspProdMethod", 2, 2, Kernel(BspMultComputationMethod)},
    {"CmpObjEps", 0.25, 0.25, Field(&InptStateStruct::CmpObjEps)},
    {"CnvxPl2Vrtcs", 2, 2, Kernel(GMConvexRaysToVertices)},
    {"Coplanar", 1, 1, Kernel(BoolSetHandleCoplanarPoly)},
    {"CursorKeep", 2, 2, Field(&InptStateStruct::CursorKeep)},
    {"DebugFunc", 2, 2, Field(&InptStateStruct::DebugFunc)},
    {"Dependency", 2, 2, Field(&InptStateStruct::Dependency)},
    {"DoGraphics", 0, 0, Field(&InptStateStruct::DoGraphics)},
    {"DumpLevel", 2.5, 3, Field(&InptStateStruct::DumpLevel)},
    {"EchoSource", 2, 2, Kernel(InptPrsrSetEchoSource)},
    {"FlatLoad", 2, 2, Field(&InptStateStruct::FlatLoad)},
    {"FastPolys", 2, 2, Kernel(CagdSrf2PolygonFast)},
    {"GMEpsilon", 1e-7, 1e-7, Kernel(GMBasicSetEps)},
    {"HierarchyVisible", 2, 2, Field(&InptStateStruct::HierarchyVisible)},
    {"InterCrv", 3, 3, Kernel(BoolSetOutputInterCurve)},
    {"InterUV", 1, 1, Kernel(BoolSetParamSurfaceUVVals)},
    {"MdlInterDscnt", 2, 2, Kernel(MdlBoolSetHandleInterDiscont)},
    {"MVBivarPllns", 0, 0, Kernel(MvarMVsZeros2DPolylines)},
    {"MVBivarCrnrs", 2, 2, Kernel(MvarMVsZeros2DCornersOnly)},
    {"MVZerosCrtPts", 2, 2, Kernel(MvarMVsZerosCrtPts)},
    {"MvDecompose", 2, 2, Kernel(MvarMVDSetDecompositionMode)},
    {"MvDmnExt", 0.125, 0.125, Kernel(MvarMVsZerosDmnExt)},
    {"MVSbdvTolAction", 2, 2, Kernel(MvarZerosSubdivTolAction)},
    {"MvDmnReduce", 0, 0, Kernel(MvarMVsZerosDomainReduction)},
    {"MvGradPrecond", 2, 2, Kernel(MvarMVsZerosGradPreconditioning)},
    {"MvHPlnTst", 2, 2, Kernel(MvarMVsZerosParallelHyperPlaneTest)},
    {"MvKantTst", 2, 2, Kernel(MvarMVsZerosKantorovichTest)},
    {"MvNConeTst", 0, 0, Kernel(MvarMVsZerosNormalConeTest)},
    {"MvNormalize", 2, 2, Kernel(MvarMVsZerosNormalizeConstraints)},
    {"MvSnglrPts", 2, 2, Kernel(MvarMVsZeros1DMergeSingularPts)},
    {"ParallelRun", 2, 2, Kernel(VornSetVornParallelExec)},
    {"PolySort", 2, 2, Kernel(BoolSetPolySortAxis)},
    {"PrimType", 2, 2, Kernel(PrimSetGeneratePrimType)},
    {"PrimRatSrfs", 0, 0, Kernel(PrimSetSurfacePrimitiveRational)},
    {"PropagateNames", 2, 2, Field(&InptStateStruct::PropagateNames)},
    {"SrfNrmlConeOpt", 2, 2, Kernel(SymbNormalConeForSrfDoOptimal)},
    {"SSINrmlDmn", 2, 2, Kernel(MvarSrfSrfInterNormalizeDomain)},
    {"TCrvsManage", 2, 2, Kernel(TrimSrfSetStateTrimCrvsManagement)},
    {"UVBoolean", 1, 1, Kernel(BoolSetParamSurfaceUVVals)},
    {"VMdlSubdPrdc", 2, 2, Kernel(VMdlSetSplitPeriodicTV)},
};

} // namespace

TEST_F(InterpTest, EveryNumericStateSwitchSetsItsOwnerAndReturnsThePreviousValue)
{
    for (const NumericState &s : NumericStates) {
        // Taken from the owner and not written as a constant, so the test does not depend on the
        // defaults.
        double Before = s.Read();
        char Stmt[200];
        // Seventeen significant digits are enough for a double to come back unchanged from text,
        // so small values such as 1e-7 can be compared after the round trip.
        std::snprintf(Stmt, sizeof(Stmt), "old = vornstate(\"%s\", %.17g);", s.Name, s.Value);
        Run(Stmt);
        EXPECT_DOUBLE_EQ(Num("OLD"), Before) << s.Name;
        EXPECT_DOUBLE_EQ(s.Read(), s.Stored) << s.Name;
        /* Setting it back returns the value just stored and restores it. */
        std::snprintf(Stmt, sizeof(Stmt), "again = vornstate(\"%s\", old);", s.Name);
        // old still holds the value from the first statement, so it goes back without passing
        // through text. Restoring it keeps one row from influencing the next.
        Run(Stmt);
        EXPECT_DOUBLE_EQ(Num("AGAIN"), s.Stored) << s.Name;
        EXPECT_DOUBLE_EQ(s.Read(), Before) << s.Name;
    }
    // Looked at once after the loop, so it covers the status text of all the switches together.
    EXPECT_EQ(Status().find("not implemented"), std::string::npos) << Status();
}

TEST_F(InterpTest, StateSwitchesOfVectorsTextsAndCompoundSettings)
{
    /* BoolFreeform: the previous tolerances as a vector, the new ones in */
    /* the kernel.                                                         */
    Run("old = vornstate(\"BoolFreeform\", vector(0.5, 1e-6, 0.25));");
    IPObjectStruct *Old = Var("OLD");
    ASSERT_TRUE(Old != nullptr && IP_IS_VEC_OBJ(Old));
    // These three are the expected starting tolerances, so the test relies on nothing having
    // changed them before it.
    EXPECT_DOUBLE_EQ(Old->U.Vec[0], 0.01);
    EXPECT_DOUBLE_EQ(Old->U.Vec[1], 1e-8);
    EXPECT_DOUBLE_EQ(Old->U.Vec[2], 0.01);
    CagdRType Tol[3];
    // Reads the kernel directly; comparing only what vornstate returns would miss a switch that
    // merely remembers its argument.
    MdlBooleanGetTolerances(&Tol[0], &Tol[1], &Tol[2]);
    EXPECT_DOUBLE_EQ(Tol[0], 0.5);
    EXPECT_DOUBLE_EQ(Tol[1], 1e-6);
    EXPECT_DOUBLE_EQ(Tol[2], 0.25);
    // Puts the starting tolerances back from the vector that the first statement returned.
    Run("vornstate(\"BoolFreeform\", old);");

    /* InterCrv 2: model intersection curves on, of type 1; 0 turns them off. */
    int PrevBool = BoolSetOutputInterCurve(0);
    Run("old = vornstate(\"InterCrv\", 2);");
    // The setting was put to 0 just before the statement, and that is the previous value reported
    // here.
    EXPECT_EQ(Num("OLD"), 0.0);
    // The setter returns the old value, so passing the expected 1 reads the setting and leaves it
    // as it was. The next line does the same for the type.
    EXPECT_EQ(MdlBoolSetOutputInterCrv(1), 1);
    EXPECT_EQ(MdlBoolSetOutputInterCrvType(1), 1);
    Run("vornstate(\"InterCrv\", 0);");
    EXPECT_EQ(MdlBoolSetOutputInterCrv(0), 0);
    // Puts back the curve type that the 2 had set; the line below restores the setting saved in
    // PrevBool.
    MdlBoolSetOutputInterCrvType(0);
    BoolSetOutputInterCurve(PrevBool);

    /* TrimCrvs gives no value and sets both trimming-curve settings. */
    std::string Out = Run("t = vornstate(\"TrimCrvs\", -7.8); t;");
    // The switch returns nothing, so the assignment must not leave a variable T behind.
    EXPECT_EQ(Var("T"), nullptr);
    // One number drives two settings: -7.8 switches this one on, and the other stores 7, without
    // sign or fraction. This call passes 1 and leaves it on, so the 0 read after the positive 3
    // must come from that statement.
    EXPECT_EQ(TrimSetEuclidComposedFromUV(1), 1);
    EXPECT_DOUBLE_EQ(TrimSetTrimCrvLinearApprox(0, 0), 7.0);
    Run("vornstate(\"TrimCrvs\", 3);");
    EXPECT_EQ(TrimSetEuclidComposedFromUV(1), 0);

    /* RandomInit returns its number and reseeds. */
    Run("r = vornstate(\"RandomInit\", 99);");
    // Unlike the numeric switches above, this one returns the number given and not the previous
    // one.
    EXPECT_EQ(Num("R"), 99.0);
    double First = VornRandom(0, 1);
    // Seeding directly with the same number and drawing again must repeat the first draw, which
    // proves that the statement really reseeded the generator.
    VornRandomInit(99);
    EXPECT_EQ(VornRandom(0, 1), First);

    /* LoadFont: 1 for a readable font file, 0 (and the old font kept) for */
    /* a missing one.                                                      */
    std::filesystem::path Font = std::filesystem::temp_directory_path() / "tarvex_state_font.ttf";
    FILE *f = std::fopen(Font.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The content is not a real font, so the test covers only that a readable file is accepted.
    std::fputs("font", f);
    std::fclose(f);
    // The missing font is requested second, so the name read below shows whether a failed load
    // replaced the good one.
    Run("a = vornstate(\"LoadFont\", \"" + Font.string() + "\"); b = vornstate(\"LoadFont\", \"/no/such.ttf\");");
    EXPECT_EQ(Num("A"), 1.0);
    EXPECT_EQ(Num("B"), 0.0);
    EXPECT_EQ(std::string(GMGetTextFont()), Font.string());
    std::filesystem::remove(Font);

    /* Wrong value types: the program's messages, nothing changed. */
    struct {
        const char *Stmt, *Message;
    } Wrong[] = {
        {"x = vornstate(\"MvKantTst\", \"a\");", "Numeric state value expected"},
        {"x = vornstate(\"BoolFreeform\", 1);", "Vector state value expected"},
        {"x = vornstate(\"LoadFont\", 1);", "String state value expected"},
    };
    // One switch of each value kind is given the wrong type. Besides the message, X must stay
    // undefined, so an error does not yield a value.
    for (const auto &w : Wrong) {
        Out = Run(w.Stmt);
        EXPECT_NE(Out.find(w.Message), std::string::npos) << w.Stmt << ": " << Out;
        EXPECT_EQ(Var("X"), nullptr) << w.Stmt;
    }
    // SSINrmlDmn is the exception: a string given to it raises no type message, unlike MvKantTst
    // above.
    Out = Run("x = vornstate(\"SSINrmlDmn\", \"a\");");
    EXPECT_EQ(Out.find("state value expected"), std::string::npos) << Out;
    EXPECT_EQ(Status().find("not implemented"), std::string::npos) << Status();
}
