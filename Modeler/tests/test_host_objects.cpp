/* The host's object services through the plug-in API on a real scene      */
/* database: previews and their colours, results and what replaces what,  */
/* lookups, matrices and names, parameters fetched into local data.       */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "MdlrTestSupport.h"
#include "TarvexMdlrDll.h"
#include "TarvexMdlrDllListVals.h"
#include "VrnMdlrCallBacks.h"
#include "VrnDspAttrIds.h"
#include "VrnDspConfig.h"
#include "VrnDspPlatform.h"
#include "VrnDspDbObject.h"
#include "vrndspbslist.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"
#include "vorn/prim_lib.h"

namespace {

// Makes a straight curve of order 2 from the origin to (x1, 0, 0), with parameters from 0 to 1.
// Rows 1 to 3 of Points are x, y and z, and both control points are cleared before the end's x is
// set. The returned object takes over the curve.
IPObjectStruct *Line(const char *Name, double x1)
{
    CagdCrvStruct *C = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    for (int c = 1; c <= 3; c++)
        C->Points[c][0] = C->Points[c][1] = 0;
    C->Points[1][1] = x1;
    return IPGenCrvObject(Name, C, nullptr);
}

VrnDspRGBAColourStruct Rgb(int r, int g, int b)
{
    return VrnDspRGBAColourStruct{(unsigned char)r, (unsigned char)g, (unsigned char)b, 255, 1};
}

// Gives the cases a live scene and a context for the plane function that belongs to no panel. FI
// starts with id 0, and SetUp fills in the real one, since the id is known only after the lookup.
struct HostObjects : testing::Test {
    void SetUp() override
    {
        LoadLog();
        const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_PLANE");
        ASSERT_NE(F, nullptr);
        FI.FuncId = F->FuncId;
        TestLog().Log.clear();
    }
    VrnDspDbObjectClass *Geometry() { return Scene.DB.ActiveScene->GeomRoot; }
    VrnDspDbObjectClass *Put(IPObjectStruct *PObj)
    {
        return VrnMdlrClass::InsertObject(PObj, VRN_DSP_INSERT_NEW_OBJECT, false, nullptr);
    }
    // Returns the database's own list by reference, so every call shows the previews as they are
    // at that moment.
    std::vector<VrnDspDbObjectClass *> &Temp() { return Scene.DB.TempObjects; }

    MdlrSceneStruct Scene;
    VrnMdlrFuncInfoClass FI{0, nullptr};
};

} // namespace

TEST_F(HostObjects, PreviewColoursFollowTheModeAndTheOwnersAreMarked)
{
    const VrnDspConfigPropsStruct *Cfg = Scene.SceneHost.ConfigProps();
    auto Colour = [](const VrnDspRGBAStruct &C) { return Rgb(C.R, C.G, C.B); };
    IPObjectStruct *Own = TestBox(1);
    AttrIDSetObjectRGBColor(Own, 10, 20, 30);
    // Mode 0 uses the object's own colour if it has one and High1 if not, while mode 2 overrides
    // an own colour. Mode 4 picks by index: index 2 gives the same colour as mode 2.
    const struct {
        int Mode, Index;
        bool OwnColour;
        VrnDspRGBAColourStruct Expected;
    } Cases[] = {
        {1, 0, false, Colour(Cfg->High1)}, {2, 0, false, Rgb(50, 200, 255)}, {3, 0, false, Colour(Cfg->High3)},
        {4, 2, false, Rgb(50, 200, 255)},  {0, 0, true, Rgb(10, 20, 30)},    {0, 0, false, Colour(Cfg->High1)},
        {2, 0, true, Rgb(50, 200, 255)},
    };
    for (const auto &C : Cases) {
        FI.ColourMode = C.Mode;
        // The preview takes the object itself and not a copy, as checked below, so each row needs
        // a new one and Own is only ever copied.
        IPObjectStruct *O = C.OwnColour ? IPCopyObject(nullptr, Own, true) : TestBox(1);
        ASSERT_EQ(TarvexMdlrDllAddTempDisplayObject(&FI, O, true, 3, C.Index, true), 1);
        VrnDspDbObjectClass *N = Temp().back();
        EXPECT_EQ(N->Obj, O);
        EXPECT_EQ(N->CurrentProps.FFaceClr.GetValue(), C.Expected) << C.Mode << " " << C.OwnColour;
        EXPECT_DOUBLE_EQ(N->CurrentProps.RelLnWidth.GetValue(), 3);
        EXPECT_TRUE(N->CurrentProps.RbPgns.GetValue());
        EXPECT_TRUE(N->CurrentProps.DrwCtMsh.GetValue());
        // The preview is tagged with the id of the function that showed it; clearing by function
        // relies on knowing the owner.
        EXPECT_EQ(AttrIDGetObjectIntAttrib(O, 17), FI.FuncId);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(O, 16), FI.FuncId) << "the library marks the plug-in's";
    }
    // Own never went into the scene, so it still belongs to the test.
    IPFreeObject(Own);
    /* Curves take the colour on their iso-curves; a hidden context hides. */
    FI.ColourMode = 2;
    FI.HideFlag = 1;
    IPObjectStruct *Crv = Line("C", 1);
    TarvexMdlrDllAddTempDisplayObject(&FI, Crv, false, 1, 0, false);
    // A curve has no faces to colour, so the mode's colour is looked for in a different property
    // than for the boxes above.
    EXPECT_EQ(Temp().back()->CurrentProps.IsoSClr.GetValue(), Rgb(50, 200, 255));
    EXPECT_FALSE(Temp().back()->CurrentProps.Visible.GetValue());
    /* Shown twice: refused with the status message. */
    EXPECT_EQ(TarvexMdlrDllAddTempDisplayObject(&FI, Crv, false, 1, 0, false), 0);
    EXPECT_NE(TestLog().Log.find("TempDisplayList: Object might already be displayed as temporary; "
                                 "Already has a DbObj wrapper."),
              std::string::npos)
        << TestLog().Log;
}

/* A list's members take the mode's colour in order, until a member of its */
/* own colour, whose colour then holds for those after it.                 */
TEST_F(HostObjects, ListMembersKeepTheCurrentColourOnward)
{
    IPObjectStruct *L = IPGenLISTObject(nullptr);
    IPListObjectAppend(L, TestBox(1));
    IPObjectStruct *Red = TestBox(1);
    AttrIDSetObjectRGBColor(Red, 255, 0, 0);
    IPListObjectAppend(L, Red);
    IPListObjectAppend(L, TestBox(1));
    FI.ColourMode = 2;
    TarvexMdlrDllAddTempDisplayObject(&FI, L, false, 1, 0, false);
    VrnDspDbObjectClass *N = Temp().back();
    // The list gets one wrapper whose children follow the order of its members, so the colours can
    // be checked by index.
    ASSERT_EQ(N->NumChildren(), 3);
    EXPECT_EQ(N->Child(0)->CurrentProps.FFaceClr.GetValue(), Rgb(50, 200, 255));
    EXPECT_EQ(N->Child(1)->CurrentProps.FFaceClr.GetValue(), Rgb(255, 0, 0));
    EXPECT_EQ(N->Child(2)->CurrentProps.FFaceClr.GetValue(), Rgb(255, 0, 0));
}

/* A weighted point shows its weight as a circle first: radius 0.1 per unit */
/* weight without a panel, around the point, facing the viewer.            */
TEST_F(HostObjects, AWeightedPointShowsItsCircle)
{
    IPObjectStruct *Pt = IPGenPtObject("W", 1, 2, 3, nullptr);
    // The weight travels as a real attribute on the point; 5.0 at 0.1 per unit gives the radius
    // 0.5 checked below.
    AttrIDSetObjectRealAttrib(Pt, 489, 5.0);
    TarvexMdlrDllAddTempDisplayObject(&FI, Pt, false, 1, 0, false);
    // One call adds two previews: the circle at index 0 and the point itself at index 1.
    ASSERT_EQ(Temp().size(), 2u);
    const IPObjectStruct *Circle = Temp()[0]->Obj;
    ASSERT_TRUE(IP_IS_CRV_OBJ(Circle));
    EXPECT_EQ(Temp()[1]->Obj, Pt);
    for (double t : {0.0, 0.3, 0.7}) {
        double P[3];
        double T0, T1;
        CagdCrvDomain(Circle->U.Crvs, &T0, &T1);
        // The fraction t is mapped onto the curve's own domain, so the check does not depend on
        // how the circle is parametrised.
        ASSERT_TRUE(CagdCrvEvalE3(Circle->U.Crvs, T0 + t * (T1 - T0), P));
        EXPECT_NEAR(std::hypot(P[0] - 1, P[1] - 2), 0.5, 1e-9) << "no view: the circle lies in z";
        EXPECT_NEAR(P[2], 3, 1e-9);
    }
    // Converting a weight to a radius and back must return the same weight.
    EXPECT_DOUBLE_EQ(TarvexMdlrDllCircRadius2FFWeight(&FI, TarvexMdlrDllFFWeight2CircRadius(&FI, 5.0)), 5.0);
}

TEST_F(HostObjects, RemovalAndClearingByOwner)
{
    IPObjectStruct *Mine = TestBox(1), *Other = TestBox(1), *Loose = TestBox(1);
    TarvexMdlrDllAddTempDisplayObject(&FI, Mine, false, 1, 0, false);
    // A second context with a different function id stands for another owner; no function with
    // that id is looked up here.
    VrnMdlrFuncInfoClass OtherFI(FI.FuncId + 1, nullptr);
    TarvexMdlrDllAddTempDisplayObject(&OtherFI, Other, false, 1, 0, false);
    EXPECT_FALSE(TarvexMdlrDllTempDisplayEmpty(&FI));
    // Returns the number of previews removed, which is one: the preview owned by FI must survive.
    EXPECT_EQ(TarvexMdlrDllClearThisModelingFuncTempDisplayObjs(&OtherFI, true), 1);
    ASSERT_EQ(Temp().size(), 1u);
    EXPECT_EQ(Temp()[0]->Obj, Mine);
    EXPECT_FALSE(TarvexMdlrDllRemoveTempDisplayObject(&FI, Loose, true));
    EXPECT_NE(TestLog().Log.find("RemoveTempDisplayObject: Object isn't displayed as temporary."), std::string::npos);
    // The refused removal did not take the object, so the test has to free it.
    IPFreeObject(Loose);
    TarvexMdlrDllAddTempDisplayObject(&FI, TestBox(1), false, 1, 0, false);
    EXPECT_TRUE(TarvexMdlrDllRemoveTempDisplayObject(&FI, Mine, true));
    EXPECT_EQ(Temp().size(), 1u);
    EXPECT_EQ(TarvexMdlrDllClearTempDisplayObjs(&FI, true), 1);
    EXPECT_TRUE(TarvexMdlrDllTempDisplayEmpty(&FI));
    /* Interactive transformation of a preview goes to the main window. */
    IPObjectStruct *Moved = TestBox(1);
    TarvexMdlrDllAddTempDisplayObject(&FI, Moved, false, 1, 0, false);
    EXPECT_TRUE(TarvexMdlrDllTempObjTransform(&FI, Moved, true, nullptr, false));
    ASSERT_EQ(Scene.SceneHost.TransformModes.size(), 1u);
    EXPECT_EQ(Scene.SceneHost.TransformModes[0].second, 3);
}

/* Without a panel: a parameter change stores nothing and shows nothing, an */
/* OK commits with the parameter string, Negate reverses the result.        */
TEST_F(HostObjects, ResultsOfAFunctionWithoutPanel)
{
    // Event 2 is a parameter change. Without a panel the insertion returns false and logs nothing,
    // since this is no error.
    FI.CBFunc = 2;
    EXPECT_FALSE(
        TarvexMdlrDllInsertModelingFuncObj(&FI, TestNamed(TestBox(1), "early"), false, false, 1, false, false));
    EXPECT_EQ(Geometry()->NumChildren(), 0);
    EXPECT_TRUE(Temp().empty());
    EXPECT_EQ(TestLog().Log, "");

    FI.CBFunc = 6;
    // A leftover preview, there so that the check after the commit can see that OK removes it.
    TarvexMdlrDllAddTempDisplayObject(&FI, TestBox(1), false, 1, 0, false);
    // Fills the context with the record's values, from which the parameter string stored on the
    // result is written.
    VrnMdlrClass::InitParamVals(VrnMdlrClass::FindFuncById(FI.FuncId), &FI);
    ASSERT_TRUE(
        TarvexMdlrDllInsertModelingFuncObj(&FI, TestNamed(TestBox(1), "result"), false, false, 1, false, false));
    ASSERT_EQ(Geometry()->NumChildren(), 1);
    const IPObjectStruct *R = Geometry()->Child(0)->Obj;
    // The name given was "result"; the scene adds _# and an ending to keep names unique, so only
    // the start is compared.
    EXPECT_EQ(std::string(R->ObjName).rfind("RESULT_#", 0), 0u) << "names are upper-cased";
    // The commit writes the final name back into the context, which lets the caller find the
    // object later.
    EXPECT_STREQ(FI.ResultName, R->ObjName);
    const char *Params = AttrIDGetObjectStrAttrib(R, VRN_DSP_ATTR_PARAM_STRING);
    ASSERT_NE(Params, nullptr);
    EXPECT_EQ(std::string(Params).rfind("FVRN_MDLR_TEST_PLANE;G\"", 0), 0u) << Params;
    EXPECT_TRUE(Temp().empty()) << "OK ends the function's previews";

    /* Negate: the result is the reversed object. */
    FI.NegateState = 2;
    IPObjectStruct *Crv = Line("bent", 3);
    // The second flag, false in the commit above, is true here and leaves the parameter string off
    // the result.
    ASSERT_TRUE(TarvexMdlrDllInsertModelingFuncObj(&FI, Crv, false, true, 1, false, false));
    double P[3];
    ASSERT_TRUE(CagdCrvEvalE3(Geometry()->Child(1)->Obj->U.Crvs, 0, P));
    EXPECT_DOUBLE_EQ(P[0], 3) << "runs from the far end";
    EXPECT_EQ(AttrIDGetObjectStrAttrib(Geometry()->Child(1)->Obj, VRN_DSP_ATTR_PARAM_STRING), nullptr)
        << "no parameter string asked";
}

TEST_F(HostObjects, ReplacingByNameAndTheRefusals)
{
    FI.CBFunc = 6;
    Put(Line("CRV", 1));
    Put(Line("OTHER", 1));
    // Insertion may alter the name, so the real one is read back; replacing by the plain CRV could
    // miss the object.
    std::string CrvName = Geometry()->Child(0)->GetName(true);
    /* The same type under the same name: in place. */
    ASSERT_TRUE(TarvexMdlrDllInsertModelingFuncObj(&FI, Line(CrvName.c_str(), 7), true, true, 1, false, false));
    // Still two objects, so the new curve took the old one's place instead of being added.
    ASSERT_EQ(Geometry()->NumChildren(), 2);
    EXPECT_EQ(Geometry()->Child(0)->GetName(true), CrvName);
    double P[3];
    // Parameter 1 is the far end of the line, so an x of 7 shows that the new geometry is the one
    // stored.
    ASSERT_TRUE(CagdCrvEvalE3(Geometry()->Child(0)->Obj->U.Crvs, 1, P));
    EXPECT_DOUBLE_EQ(P[0], 7);
    /* A list for a curve is refused and freed (the sanitizer build sees a leak). */
    IPObjectStruct *L = TestNamed(IPGenLISTObject(Line("M", 1)), CrvName.c_str());
    EXPECT_FALSE(TarvexMdlrDllInsertModelingFuncObj(&FI, L, true, true, 1, false, false));
    EXPECT_TRUE(IP_IS_CRV_OBJ(Geometry()->Child(0)->Obj));
    EXPECT_EQ(Scene.SceneHost.StatusTexts.back(),
              "Replace an existing object when one of them is of list type is ignored.");
    /* Editing without a result keeps the object; editing a missing one fails. */
    EXPECT_FALSE(TarvexMdlrDllInsertModelingFuncObj(&FI, nullptr, true, true, 1, false, false));
    // The null object is answered with a message while the object of that name stays in the scene.
    EXPECT_EQ(Scene.SceneHost.StatusTexts.back(), "Illegal new object, keeping existing object.");
    // The object to edit is named in the context this time, and no object in the scene has that
    // name.
    VrnMdlrFuncInfoClass Edit(FI.FuncId, "NO_SUCH_OBJECT");
    Edit.CBFunc = 6;
    EXPECT_FALSE(TarvexMdlrDllInsertModelingFuncObj(&Edit, Line("X", 1), false, true, 1, false, false));
    EXPECT_NE(TestLog().Log.find("Failed to find object under geometric editing."), std::string::npos);
    // None of the refusals above may have added or removed an object.
    EXPECT_EQ(Geometry()->NumChildren(), 2);
}

TEST_F(HostObjects, LookupsMatricesAndNames)
{
    EXPECT_EQ(TarvexMdlrDllFetchObjNames(&FI, 0xFFFFF), nullptr) << "an empty scene";
    VrnDspDbObjectClass *C = Put(Line("CRV", 1));
    VrnMatType M;
    MatGenMatTrans(0, 5, 0, M);
    // An identity matrix is reported as null, so callers must read null as "not moved" before
    // using the result.
    EXPECT_EQ(TarvexMdlrDllGetObjectMatrix(&FI, C->Obj), nullptr) << "identity";
    ASSERT_TRUE(TarvexMdlrDllSetObjectMatrix(&FI, C->Obj, &M, false));
    VrnMatType *Got = TarvexMdlrDllGetObjectMatrix(&FI, C->Obj);
    ASSERT_NE(Got, nullptr);
    // Translations sit in the last row of the matrix, so the 5 along y is at [3][1].
    EXPECT_DOUBLE_EQ((*Got)[3][1], 5);
    ASSERT_TRUE(TarvexMdlrDllSetObjectMatrix(&FI, C->Obj, &M, true));
    // The last argument chooses between replacing and composing: the second shift of 5 is added to
    // the first.
    EXPECT_DOUBLE_EQ((*TarvexMdlrDllGetObjectMatrix(&FI, C->Obj))[3][1], 10) << "composed";

    /* Curves come transformed by their node's matrix; a missing name fails. */
    TarvexMdlrDllListValsClass Names(0x80040, 0);
    Names.Insert(0, C->GetName());
    IPObjectStruct *Crvs = TarvexMdlrDllFetchCurveList(&FI, "Fetch", &Names);
    ASSERT_NE(Crvs, nullptr);
    double P[3];
    // The line's far end (1, 0, 0) comes back with y at 10, because the node's matrix has been
    // applied to the fetched curve.
    ASSERT_TRUE(CagdCrvEvalE3(Crvs->U.Crvs, 1, P));
    EXPECT_DOUBLE_EQ(P[1], 10);
    // The fetched curves belong to the caller, who has to free them.
    IPFreeObject(Crvs);
    Names.Insert(1, "gone");
    // One unknown name makes the whole fetch fail, even though the first name is still valid.
    EXPECT_EQ(TarvexMdlrDllFetchCurveList(&FI, "Fetch", &Names), nullptr);
    EXPECT_NE(TestLog().Log.find("Fetch: failed to find a curve named \"gone\"."), std::string::npos);
    TarvexMdlrDllListValsClass First(0x80001, 0);
    First.Insert(0, "");
    First.Insert(1, C->GetName());
    EXPECT_EQ(TarvexMdlrDllFetchObjectList(&FI, "Fetch", &First), nullptr) << "the empty name only last";

    /* Unique names, renaming and the scene's lists. */
    IPObjectStruct *Free = IPGenPtObject("p", 0, 0, 0, nullptr);
    ASSERT_TRUE(TarvexMdlrDllSetUniqueName(&FI, Free, ""));
    // An empty name is replaced by None before the unique ending is added.
    EXPECT_EQ(std::string(Free->ObjName).rfind("None_#", 0), 0u) << Free->ObjName;
    IPFreeObject(Free);
    TestLog().Log.clear();
    EXPECT_FALSE(TarvexMdlrDllRenameObject(&FI, "missing", "x"));
    EXPECT_NE(TestLog().Log.find("RenameObject not tested."), std::string::npos);
    VrnDspBsListClass<IPObjectStruct *> Objs;
    TarvexMdlrDllGetSceneGeometryObjects(&FI, &Objs, false, false, false);
    ASSERT_EQ(Objs.GetNumItems(), 1);
    EXPECT_NE(Objs[0], C->Obj) << "the display form, under a matrix";
    TarvexMdlrDllGetSceneGeometryObjects(&FI, &Objs, true, true, false);
    // Still one entry after a second call with the same list, so the call empties the list before
    // filling it.
    ASSERT_EQ(Objs.GetNumItems(), 1);
    EXPECT_EQ(Objs[0], Geometry()->Obj);
    GMBBBoxStruct *Box = TarvexMdlrDllGetSceneBBox(&FI, false);
    // The box includes the matrix: the line runs from x 0 to 1 at y 0 and is lifted by 10.
    EXPECT_DOUBLE_EQ(Box->Min[1], 10);
    EXPECT_DOUBLE_EQ(Box->Max[0], 1);
    EXPECT_TRUE(TarvexMdlrDllDeleteModelingFuncObj(&FI, C->Obj));
    EXPECT_EQ(Geometry()->NumChildren(), 0);

    /* The data directories as paths: a relative one lies beside the        */
    /* program, an unset one stays empty.                                  */
    VrnDspMainCfgStruct Kept = VrnDspGlblSettings.Main;
    // The backslash is deliberate: the path must come out with forward slashes, below the
    // program's directory.
    VrnDspGlblSettings.Main.AppAuxiliaryDir = "Data\\Aux";
    VrnDspGlblSettings.Main.TarvexTestingPath = "/abs/testing";
    auto *Props = (VrnMdlrSystemPropsStruct *)TarvexMdlrDllGetTarvexSystemProps(nullptr);
    EXPECT_DOUBLE_EQ(Props->RelPtSize, 0.1);
    EXPECT_EQ(std::string(Props->AuxiliaryDir), VrnDspProgramDir() + "/Data/Aux");
    EXPECT_STREQ(Props->TestingDir, "/abs/testing");
    VrnDspGlblSettings.Main.TarvexTestingPath = "";
    // Fetched again because the properties are filled in at the time of the call from the current
    // settings.
    EXPECT_STREQ(((VrnMdlrSystemPropsStruct *)TarvexMdlrDllGetTarvexSystemProps(nullptr))->TestingDir, "");
    // The settings are global, so the whole block is put back for the tests that follow.
    VrnDspGlblSettings.Main = Kept;
}

/* Quick apply: the previews the host showed for the function become its   */
/* results; Apply then skips the function, OK shows it a Cancel.          */
TEST_F(HostObjects, QuickApplyPromotesTheHostsPreviews)
{
    // Calls the host's table entry directly, so that the preview counts as the host's; the library
    // function used for Own marks its preview as the plug-in's. The signature in the cast must
    // match the entry exactly, as the compiler cannot check it.
    auto HostPreview = reinterpret_cast<int (*)(VrnMdlrFuncInfoClass *, int, IPObjectStruct *, bool, int, int, bool)>(
        TarvexMdlrDllCallBacksTable[55]);
    ASSERT_FALSE(TarvexMdlrDllQuickOkApply(&FI, true));
    HostPreview(&FI, 0, TestNamed(TestBox(1), "q1"), true, 1, 1, false);
    HostPreview(&FI, 0, TestNamed(TestBox(2), "q2"), true, 1, 1, false);
    // Shown by the plug-in itself, so quick apply must neither promote it nor remove it on Apply.
    IPObjectStruct *Own = TestNamed(TestBox(3), "mine");
    TarvexMdlrDllAddTempDisplayObject(&FI, Own, true, 1, 1, false);

    FI.CBFunc = 7;
    // Event 7 is Apply. The call reports success although the function does not run, since
    // promoting the previews has done the work.
    EXPECT_TRUE(VrnMdlrClass::InvokeFunc(&FI, FI.FuncId, false, false));
    EXPECT_EQ(TestLog().Log.find("[Plane]: event 7"), std::string::npos) << "Apply is not run";
    ASSERT_EQ(Geometry()->NumChildren(), 2);
    EXPECT_EQ(std::string(Geometry()->Child(0)->GetName(true)).rfind("Q1_#", 0), 0u);
    ASSERT_EQ(Temp().size(), 1u) << "the plug-in's own preview stays";
    EXPECT_EQ(Temp()[0]->Obj, Own);

    HostPreview(&FI, 0, TestNamed(TestBox(1), "q3"), true, 1, 1, false);
    FI.CBFunc = 6;
    EXPECT_TRUE(VrnMdlrClass::InvokeFunc(&FI, FI.FuncId, false, false));
    // Event 8 is Cancel: the function can clean up without making a second result.
    EXPECT_NE(TestLog().Log.find("[Plane]: event 8\n"), std::string::npos) << TestLog().Log;
    // The Cancel is only lent to the function for the call; afterwards the context holds the OK
    // event again.
    EXPECT_EQ(FI.CBFunc, 6);
    // Two results from Apply and one from OK; the plug-in's own preview was never promoted.
    EXPECT_EQ(Geometry()->NumChildren(), 3);
    EXPECT_TRUE(Temp().empty()) << "OK clears what is left";

    /* Nothing to promote: the function runs as usual. */
    TestLog().Log.clear();
    // CBFunc is still 6 and no host preview is left, so this time the function gets the OK itself.
    EXPECT_TRUE(VrnMdlrClass::InvokeFunc(&FI, FI.FuncId, false, false));
    EXPECT_NE(TestLog().Log.find("[Plane]: event 6\n"), std::string::npos) << TestLog().Log;
}
