/* A function run without panel reads and writes its stored values through
   the API; geometry parameters pass the library's checks. */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

#include "MdlrTestSupport.h"
#include "TarvexMdlrDll.h"
#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"

namespace {

// Small curves, surfaces and trivariates, some of them deliberately bad, are placed in a scene and
// then read back as parameters of a function that has no panel. The fixture first sets the Chain
// function's stored values to known ones, then adds the objects and remembers each under its given
// name. A test makes a context, fills it with InitParamVals, points parameter 1 at an object with
// Name and calls the API. The scene must hold the object before a parameter can name it. The last
// test stands apart and covers names for temporary files.
CagdCrvStruct *LineCrv(double x1, int Order, bool BadKnots)
{
    // Order 0 asks for a Bezier curve, which has no knot vector; any other value is the order of a
    // B-spline.
    CagdCrvStruct *C = Order == 0 ? BzrCrvNew(2, CAGD_PT_E3_TYPE) : BspCrvNew(2, Order, CAGD_PT_E3_TYPE);
    for (int c = 1; c <= 3; c++)
        C->Points[c][0] = C->Points[c][1] = 0.0;
    // Both points start at the origin and only the second is moved, along the first axis. With x1
    // = 0 they coincide, which gives a curve of zero length.
    C->Points[1][1] = x1;
    if (Order != 0) {
        // Two points of order 2 need four knots, so these tables fit no other order. The bad one
        // falls from 1 to 0.5, and knots may not decrease.
        const double Good[4] = {0, 0, 1, 1}, Bad[4] = {0, 1, 0.5, 1};
        for (int k = 0; k < 4; k++)
            C->KnotVector[k] = BadKnots ? Bad[k] : Good[k];
    }
    return C;
}

TrivTVStruct *Box(bool BadV)
{
    TrivTVStruct *T = TrivBspTVNew(2, 2, 2, 2, 2, 2, CAGD_PT_E3_TYPE);
    // Each bit of the point's index gives one coordinate, so the eight points are the corners of
    // the unit cube: index 5, binary 101, lies at (1, 0, 1).
    for (int c = 1; c <= 3; c++)
        for (int i = 0; i < 8; i++)
            T->Points[c][i] = (i >> (c - 1)) & 1;
    const double Good[4] = {0, 0, 1, 1}, Bad[4] = {0, 1, 0, 1};
    for (int k = 0; k < 4; k++) {
        T->UKnotVector[k] = T->WKnotVector[k] = Good[k];
        // Only the V direction gets the falling knots, so a check that looks at U and W alone
        // would miss them.
        T->VKnotVector[k] = BadV ? Bad[k] : Good[k];
    }
    return T;
}

struct NoPanel : testing::Test {
    void SetUp() override
    {
        LoadLog();
        Chain = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_CHAIN");
        ASSERT_NE(Chain, nullptr);
        /* The record's values as registered (other cases decode into them). */
        VrnMdlrFuncInfoClass FI(Chain->FuncId, nullptr);
        // The tests below rely on these values: the name "Chain1" and the real 1 are read back as
        // stored.
        ASSERT_TRUE(VrnMdlrClass::DecodeParams(Chain, "G\"Chain1\";O\"NONE\";O\"NONE\";R1;", &FI));
        Add(IPGenCrvObject("LINE", LineCrv(1, 0, false), nullptr));
        Add(IPGenCrvObject("DOT", LineCrv(0, 0, false), nullptr));
        Add(IPGenCrvObject("KNOTS", LineCrv(1, 2, true), nullptr));
        Add(IPGenCrvObject("BSPLINE", LineCrv(2, 2, false), nullptr));
        Add(IPGenSrfObject("PATCH", BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr));
        Add(IPGenTrivarObject("BOX", Box(false), nullptr));
        Add(IPGenTrivarObject("BADBOX", Box(true), nullptr));
    }
    /* Objects live in the scene under their unique names. */
    void Add(IPObjectStruct *PObj)
    {
        // The given name is copied before the object is placed, because it is the key for both
        // maps and the scene can change the name.
        std::string Given = PObj->ObjName;
        VrnDspDbObjectClass *Node = Scene.DB.PlaceGeometry(PObj, nullptr, -1, false);
        Objs[Given] = Node->Obj;
        Names[Given] = Node->GetName(true);
    }
    /* A context of the chain function whose object parameter 1 names Obj. */
    void Name(VrnMdlrFuncInfoClass &FI, const char *Obj)
    {
        // A name that was not added is passed on as it is, which lets a test name an object that
        // does not exist.
        auto It = Names.find(Obj);
        // The context holds a pointer to the old value, so it is released before the new one takes
        // its place.
        VrnMdlrClass::FreeParamVal(FI.ParamVals[1]);
        FI.ParamVals[1] = VrnMdlrClass::MakeParamVal(It != Names.end() ? It->second.c_str() : Obj, nullptr, 0x1, 0);
    }

    MdlrSceneStruct Scene;
    // Both maps use the given name as key. The pointers are borrowed from the scene and are not
    // freed here.
    std::map<std::string, IPObjectStruct *> Objs;
    std::map<std::string, std::string> Names;
    VrnMdlrFuncTableStruct *Chain = nullptr;
};

} // namespace

TEST_F(NoPanel, StoredValuesAreReadAndWrittenThroughTheApi)
{
    VrnMdlrFuncInfoClass FI(Chain->FuncId, nullptr);
    ASSERT_TRUE(VrnMdlrClass::InitParamVals(Chain, &FI));
    double Offset = 0.0;
    // The result is the size of the value in bytes, here that of a double.
    EXPECT_EQ(TarvexMdlrDllGetInputParameter(&FI, 3, &Offset, 0), 8);
    EXPECT_EQ(Offset, 1.0);
    const double New = -2.5;
    EXPECT_TRUE(TarvexMdlrDllSetInputParameter(&FI, 3, &New));
    EXPECT_EQ(TarvexMdlrDllGetInputParameter(&FI, 3, &Offset, 0), 8);
    EXPECT_EQ(Offset, -2.5);
    char Text[32] = {};
    // The size of a text includes its terminator: six characters of "Chain1" and one more.
    EXPECT_EQ(TarvexMdlrDllGetInputParameter(&FI, 0, Text, 0), 7);
    EXPECT_STREQ(Text, "Chain1");
    EXPECT_EQ(TarvexMdlrDllGetInputParameter(&FI, 0, nullptr, 0), 7); /* Size only. */

    Name(FI, "LINE");
    IPObjectStruct *Obj = nullptr;
    // An object has no size in bytes and gives -1, which is still a success; failure is 0. A test
    // for a result above zero would reject every object.
    EXPECT_EQ(TarvexMdlrDllGetInputParameter(&FI, 1, &Obj, 0), -1);
    EXPECT_EQ(Obj, Objs["LINE"]);
    // The result's name is put in lower case to show that the comparison with the parameter's name
    // ignores case. Without the refusal, a function could replace the object it is still reading.
    std::string Lower = Names["LINE"];
    for (char &c : Lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    FI.ResultName = strdup(Lower.c_str());
    TestLog().Log.clear();
    EXPECT_EQ(TarvexMdlrDllGetInputParameter(&FI, 1, &Obj, 0), 0);
    EXPECT_EQ(TestLog().Log, "[Chain]: \"" + Lower + "\" is both a parameter and the resulting object.");
    /* An index outside the stored values gives the missing value's size.   */
    EXPECT_EQ(TarvexMdlrDllGetInputParameter(&FI, 40, nullptr, 0), 4);
    // Writing outside the stored values is refused, while reading there still gives a size. A size
    // other than zero therefore does not prove that the parameter exists.
    EXPECT_FALSE(TarvexMdlrDllSetInputParameter(&FI, 40, &New));
}

/* As with a panel, a choice's member of the local data takes the stored */
/* index into its Index and keeps its option text; a plain int takes it.  */
TEST_F(NoPanel, AChoiceIsReadIntoItsMembersIndex)
{
    VrnMdlrFuncTableStruct *Plane = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_PLANE");
    ASSERT_NE(Plane, nullptr);
    VrnMdlrFuncInfoClass FI(Plane->FuncId, nullptr);
    char Options[] = "A;B;C:0";
    VrnMdlrChoiceParamStruct Member{Options, nullptr, nullptr, 0, false};
    auto *Data = new VrnMdlrLclDataClass(nullptr);
    // The address of Member is entered for parameter 6, so a read into that same address can be
    // treated as a choice. Any other address, such as that of Plain below, takes the bare int.
    Data->Params[6] = &Member;
    FI.LclData(Data);
    const int Chosen = 2;
    FI.ParamVals[6] = VrnMdlrClass::MakeParamVal(nullptr, &Chosen, VRN_MDLR_CHOICE, 0);
    EXPECT_NE(TarvexMdlrDllGetInputParameter(&FI, 6, &Member, 0), 0);
    EXPECT_EQ(Member.Index, 2);
    // Options is the first member of the structure. An int written to the start of Member would
    // overwrite this pointer.
    EXPECT_EQ(Member.Options, Options);
    int Plain = -1;
    TarvexMdlrDllGetInputParameter(&FI, 6, &Plain, 0);
    EXPECT_EQ(Plain, 2);
}

TEST_F(NoPanel, GeometryParametersPassTheLibrarysChecks)
{
    VrnMdlrFuncInfoClass FI(Chain->FuncId, nullptr);
    ASSERT_TRUE(VrnMdlrClass::InitParamVals(Chain, &FI));
    FI.CBFunc = 6;
    // Msg is what the log must end with. A name without an object and an object of the wrong kind,
    // here a surface, give the same message.
    const struct {
        const char *Obj;
        bool Ok;
        const char *Msg;
    } Crvs[] = {
        {"LINE", true, ""},
        {"BSPLINE", true, ""},
        {"DOT", false, "[Chain]: Zero length curve detected and ignored. "},
        {"KNOTS", false, "[Chain]: Invalid knot sequence in curve - ignored. "},
        {"NOWHERE", false, "[Chain]: Chain: Failed to select a curve, parameter 1."},
        {"PATCH", false, "[Chain]: Chain: Failed to select a curve, parameter 1."},
    };
    for (const auto &C : Crvs) {
        Name(FI, C.Obj);
        // The pointer starts as a value that is not null, so the check below shows that a refused
        // call sets it to null itself.
        CagdCrvStruct *Crv = (CagdCrvStruct *)1;
        TestLog().Log.clear();
        EXPECT_EQ(TarvexMdlrDllGetCurveParameter(&FI, "Chain", 1, &Crv), C.Ok) << C.Obj;
        // On success the caller gets the curve inside the scene's object, not a copy, so it must
        // not free it.
        EXPECT_EQ(Crv, C.Ok ? Objs[C.Obj]->U.Crvs : nullptr) << C.Obj;
        /* Messages from the kernel's knot check may precede the status line. */
        EXPECT_EQ(TestLog().Log.size() >= std::strlen(C.Msg) &&
                      TestLog().Log.compare(TestLog().Log.size() - std::strlen(C.Msg), std::string::npos, C.Msg) == 0,
                  true)
            << C.Obj << ": " << TestLog().Log;
    }
    Name(FI, "PATCH");
    CagdSrfStruct *Srf = nullptr;
    EXPECT_TRUE(TarvexMdlrDllGetSurfaceParameter(&FI, "Chain", 1, &Srf)); /* Bezier: no knots. */
    EXPECT_EQ(Srf, Objs["PATCH"]->U.Srfs);
    TrivTVStruct *TV = nullptr;
    Name(FI, "BOX");
    EXPECT_TRUE(TarvexMdlrDllGetTrivariateParameter(&FI, "Chain", 1, &TV));
    Name(FI, "BADBOX");
    TestLog().Log.clear();
    EXPECT_FALSE(TarvexMdlrDllGetTrivariateParameter(&FI, "Chain", 1, &TV));
    // The pointer still held the good box from the call before, so null here means the refusal
    // cleared it.
    EXPECT_EQ(TV, nullptr);
    EXPECT_NE(TestLog().Log.find("Invalid knot sequence in trivariant - ignored. "), std::string::npos)
        << TestLog().Log;
}

TEST_F(NoPanel, ObjectNamesPolygonFormsAndDomains)
{
    VrnMdlrFuncInfoClass FI(Chain->FuncId, nullptr);
    // The tree is a list of a point and an inner list, and the inner list holds one more point.
    IPObjectStruct *Inner = IPGenListObject("x", nullptr, nullptr);
    IPListObjectAppend(Inner, IPGenPtObject("p", 0, 0, 0, nullptr));
    IPObjectStruct *A = IPGenListObject("y", nullptr, nullptr);
    IPListObjectAppend(A, IPGenPtObject("q", 1, 0, 0, nullptr));
    IPListObjectAppend(A, Inner);
    // The space and the dot both become underscores, and the name as stored is returned.
    EXPECT_STREQ(TarvexMdlrDllSetObjectName(&FI, A, "a b.c"), "a_b_c");
    // Members are named after their parent and their position counted from 1, at every depth: the
    // point in the second member of A becomes A_2_1.
    TarvexMdlrDllSetObjHierarchyName(&FI, A, "A");
    EXPECT_STREQ(IPListObjectGet(A, 0)->ObjName, "A_1");
    EXPECT_STREQ(IPListObjectGet(A, 1)->ObjName, "A_2");
    EXPECT_STREQ(IPListObjectGet(IPListObjectGet(A, 1), 0)->ObjName, "A_2_1");
    TestLog().Log.clear();
    EXPECT_EQ(TarvexMdlrDllSetObjectName(&FI, nullptr, "n"), nullptr);
    EXPECT_EQ(TestLog().Log, "Attempt to set a name to a NULL object ignored.\n");
    EXPECT_EQ(TarvexMdlrDllGetDBObject(&FI, A), nullptr); /* Not in a scene. */
    // A was not placed in the scene, so the test has to free it.
    IPFreeObject(A);

    IPObjectStruct *Poly = IPGenPolyObject("P", nullptr, nullptr);
    IPObjectStruct *Crv = Objs["LINE"];
    // A polygon object is its own polygon form. A curve has none until one is attached to it as
    // attribute 109.
    EXPECT_EQ(TarvexMdlrDllGetObjPolyForm(&FI, Poly), Poly);
    EXPECT_EQ(TarvexMdlrDllGetObjPolyForm(&FI, Crv), nullptr);
    AttrIDSetObjectObjAttrib(Crv, 109, Poly, false);
    EXPECT_EQ(TarvexMdlrDllGetObjPolyForm(&FI, Crv), Poly);

    EXPECT_DOUBLE_EQ(TarvexMdlrDllFFWeight2CircRadius(&FI, 2.0), 0.2);
    // The two conversions undo each other: 3.5 turned into a radius and back is 3.5 again.
    EXPECT_DOUBLE_EQ(TarvexMdlrDllCircRadius2FFWeight(&FI, TarvexMdlrDllFFWeight2CircRadius(&FI, 3.5)), 3.5);

    /* A Bezier curve's domain is [0, 1].                                   */
    const CagdCrvStruct *C = Crv->U.Crvs;
    // The last argument asks for the interior only. The end value 1.0 therefore passes with false
    // and fails with true, and -0.5 fails even with the ends allowed.
    EXPECT_TRUE(TarvexMdlrDllVerifyCurveDomain(&FI, "F", C, 0.5, true));
    EXPECT_TRUE(TarvexMdlrDllVerifyCurveDomain(&FI, "F", C, 1.0, false));
    TestLog().Log.clear();
    EXPECT_FALSE(TarvexMdlrDllVerifyCurveDomain(&FI, "F", C, 1.0, true));
    EXPECT_FALSE(TarvexMdlrDllVerifyCurveDomain(&FI, "F", C, -0.5, false));
    // The messages carry no line break and run together in the log. Round brackets mark the open
    // interval and square ones the closed.
    EXPECT_EQ(TestLog().Log,
              "[Chain]: F: parameter (1.000000) is not inside curve's domain interior (0.000000, 1.000000)."
              "[Chain]: F: parameter (-0.500000) is not inside curve's domain [0.000000, 1.000000].");
    const CagdSrfStruct *S = Objs["PATCH"]->U.Srfs;
    // This U value is far outside [0, 1] and still passes, so with it only V is checked.
    EXPECT_TRUE(TarvexMdlrDllVerifySurfaceDomain(&FI, "F", S, 2.3197171528332553e25, 0.5, false));
    TestLog().Log.clear();
    EXPECT_FALSE(TarvexMdlrDllVerifySurfaceDomain(&FI, "F", S, 0.5, 2.0, false));
    EXPECT_EQ(TestLog().Log, "[Chain]: F: V parameter (2.000000) is not inside surface's domain [0.000000, 1.000000].");
}

TEST(TempFiles, NamesKeepTheExtensionOfTheLastComponentAndExist)
{
    // mkdtemp writes the final name over the X characters, so the template must be an array that
    // can be changed.
    char Tmpl[] = "/tmp/tarvex-tmpname-XXXXXX";
    ASSERT_NE(mkdtemp(Tmpl), nullptr);
    const std::string Dir = Tmpl;
    // The folder's own name has a dot. A search for the last dot in the whole path would take
    // ".b/noext" for the extension.
    ASSERT_EQ(mkdir((Dir + "/a.b").c_str(), 0755), 0);
    const struct {
        std::string In;
        std::string Ext;
    } Cases[] = {
        {Dir + "/shot.png", ".png"},
        {Dir + "/a.b/noext", ""},
        {Dir + "/dot.", ""},
    };
    for (const auto &C : Cases) {
        char *Name = TarvexMdlrDllGenTempFileName(nullptr, C.In.c_str());
        ASSERT_NE(Name, nullptr) << C.In;
        std::string N = Name;
        EXPECT_EQ(N.size() >= C.Ext.size() && N.compare(N.size() - C.Ext.size(), C.Ext.size(), C.Ext) == 0, true) << N;
        EXPECT_EQ(access(Name, F_OK), 0) << N; /* The file was created. */
        std::remove(Name);
        // The name comes from malloc and belongs to the caller, apart from the file, which is
        // removed on its own.
        std::free(Name);
    }
    // rmdir removes only empty directories, so the inner one has to go first.
    rmdir((Dir + "/a.b").c_str());
    rmdir(Dir.c_str());
}
