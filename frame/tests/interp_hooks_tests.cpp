/* The interpreter's insert-object service and the rewriting of parameter */
/* strings, on a real scene database.                                     */
#include <gtest/gtest.h>

#include <string>

#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspInterpHooks.h"
#include "VrnMdlr.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

namespace {

class LogCapture : public VrnDspLogSinkClass {
public:
    std::string Text;
    void AppendOutputText(const char *t, const VrnDspLogColourStruct &, int) override { Text += t; }
};

class InterpHooksTest : public testing::Test {
protected:
    VrnDBClass DB;
    LogCapture Log;
    VrnDspLogSinkClass *OldSink = nullptr;

    void SetUp() override
    {
        DB.SetActiveScene(DB.AddScene("Scene", 0));
        OldSink = TarvexLogSetSink(&Log);
    }
    void TearDown() override { TarvexLogSetSink(OldSink); }

    static IPObjectStruct *Named(IPObjectStruct *PObj, const char *Name)
    {
        IPSetObjectName(PObj, Name);
        return PObj;
    }
    static IPObjectStruct *Box(double Size)
    {
        const VrnVecType Pt = {0, 0, 0};
        return PrimGenBOXObject(Pt, Size, Size, Size);
    }
    VrnDspDbObjectClass *Geometry() const { return DB.ActiveScene->GeomRoot; }
};

TEST_F(InterpHooksTest, NewObjectsAreAddedAndSameNamedOnesReplacedInPlace)
{
    VrnDspDbObjectClass *A = VrnDspInsertInterpObject(&DB, Named(Box(1), "A"));
    VrnDspDbObjectClass *B = VrnDspInsertInterpObject(&DB, Named(Box(2), "B"));
    ASSERT_NE(A, nullptr);
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(Geometry()->NumChildren(), 2);
    std::string AName = A->GetName(), BName = B->GetName();
    EXPECT_EQ(AName.rfind("A_#", 0), 0u) << AName;
    EXPECT_NE(Log.Text.find("Processed \"" + AName + "\" successfully.\n"), std::string::npos) << Log.Text;

    /* A carries an attribute the replacing object lacks: it is inherited. */
    AttrSetObjectIntAttrib(A->Obj, "keep", 7);
    IPObjectStruct *New = Named(Box(3), "a");
    VrnDspDbObjectClass *A2 = VrnDspInsertInterpObject(&DB, New);
    ASSERT_NE(A2, nullptr);
    ASSERT_EQ(Geometry()->NumChildren(), 2);
    EXPECT_EQ(Geometry()->Child(0), A2);
    EXPECT_EQ(Geometry()->Child(1), B);
    EXPECT_EQ(AName, A2->GetName());
    EXPECT_EQ(A2->Obj, New);
    EXPECT_EQ(AttrGetObjectIntAttrib(A2->Obj, "keep"), 7);
    EXPECT_DOUBLE_EQ(GMBBComputeBboxObject(A2->Obj)->Max[0], 3.0);
    /* One line per insertion, the replacement's under the kept name. */
    std::size_t First = Log.Text.find("Processed \"" + AName + "\""),
                Second = Log.Text.find("Processed \"" + AName + "\"", First + 1);
    EXPECT_NE(Second, std::string::npos) << Log.Text;
    EXPECT_EQ(Log.Text.find("Processed \"" + AName + "\"", Second + 1), std::string::npos) << Log.Text;
}

TEST_F(InterpHooksTest, ListsAndOtherTypesReplaceByTheRules)
{
    VrnDspInsertInterpObject(&DB, Named(Box(1), "A"));
    /* A list cannot replace a polygon object: refused, nothing changes. */
    IPObjectStruct *List = Named(IPGenLISTObject(nullptr), "A");
    IPListObjectAppend(List, Box(1));
    EXPECT_EQ(VrnDspInsertInterpObject(&DB, List), nullptr);
    ASSERT_EQ(Geometry()->NumChildren(), 1);
    EXPECT_TRUE(IP_IS_POLY_OBJ(Geometry()->Child(0)->Obj));
    /* Another non-list type replaces it, with a status message. */
    VrnDspDbObjectClass *N = VrnDspInsertInterpObject(&DB, Named(IPGenNUMValObject(4), "A"));
    ASSERT_NE(N, nullptr);
    ASSERT_EQ(Geometry()->NumChildren(), 1);
    EXPECT_TRUE(IP_IS_NUM_OBJ(Geometry()->Child(0)->Obj));
    EXPECT_NE(Log.Text.find("Replace an existing object with object of a different type."), std::string::npos)
        << Log.Text;
    EXPECT_NE(Log.Text.find("Replace an existing object when one of them is of list type is ignored."),
              std::string::npos) << Log.Text;
}

TEST_F(InterpHooksTest, WithoutASceneOneIsMadeAndWithoutADatabaseTheObjectIsDropped)
{
    VrnDBClass Empty;
    VrnDspDbObjectClass *N = VrnDspInsertInterpObject(&Empty, Named(Box(1), "A"));
    ASSERT_NE(N, nullptr);
    ASSERT_NE(Empty.ActiveScene, nullptr);
    EXPECT_EQ(Empty.ActiveScene->GeomRoot->NumChildren(), 1);
    EXPECT_EQ(VrnDspInsertInterpObject(nullptr, Named(Box(1), "A")), nullptr);
    EXPECT_NE(Log.Text.find("No scene database to insert \"A\" into."), std::string::npos) << Log.Text;
}

TEST_F(InterpHooksTest, UpdateObjParamsRewritesTheParameterString)
{
    static const char *Labels[] = {"name", "Radius", "Count", "Centre", "Title", "Closed", "Label", "Source", "Flags"};
    static VrnMdlrFuncTableStruct F[1] = {};
    static bool Registered = false;
    if (!Registered) {
        F[0].StrId = "VRN_MDLR_B1_HOOKS_TEST";
        F[0].MenuLabel = "Hooks test";
        F[0].NumParams = 9;
        const VrnMdlrExprType Types[9] = {VRN_MDLR_TEXT, VRN_MDLR_REAL, VRN_MDLR_INTEGER, VRN_MDLR_POINT,
                                          VRN_MDLR_TEXT, VRN_MDLR_CHECK_BOX, VRN_MDLR_LABEL, 0x40,
                                          VRN_MDLR_CHECK_LIST};
        for (int i = 0; i < 9; i++) {
            F[0].ParamTypes[i] = Types[i];
            F[0].Labels[i] = Labels[i];
        }
        ASSERT_TRUE(VrnMdlrClass::Register(F, 1, "B1 Hooks", nullptr, VRN_MDLR_DLL_API_VERSION));
        Registered = true;
    }
    IPObjectStruct *PObj = Named(Box(1), "BALL");
    IPObjectStruct *Src = Named(IPGenNUMValObject(0), "SRCOBJ");
    AttrIDSetObjectStrAttrib(Src, 350, "FVRN_MDLR_OTHER;G\"Made_As\";");
    IPObjectStruct *Flags = IPGenLISTObject(nullptr);
    IPListObjectAppend(Flags, IPGenNUMValObject(1));
    IPListObjectAppend(Flags, IPGenNUMValObject(0));
    IPObjectStruct *Vals = IPGenLISTObject(nullptr);
    for (IPObjectStruct *v : {IPGenNUMValObject(2.5), IPGenNUMValObject(6.6), IPGenPTObject(1, 2, 3),
                              IPGenSTRObject("abc"), IPGenNUMValObject(1), IPGenSTRObject("ignored"), Src, Flags})
        IPListObjectAppend(Vals, v);
    ASSERT_TRUE(VrnDspUpdateObjParams(PObj, "VRN_MDLR_B1_HOOKS_TEST", Vals));
    const char *Str = AttrIDGetObjectStrAttrib(PObj, 350);
    ASSERT_NE(Str, nullptr);
    std::string S = Str;
    /* Parameter 0 takes the object's name, the integer is rounded, the    */
    /* label consumes "ignored", the object its parameter string's name.   */
    EXPECT_EQ(S.substr(0, S.find('X')),
              "FVRN_MDLR_B1_HOOKS_TEST;G\"BALL\";R2.5;I7;V1 2 3;G\"abc\";B1;O\"Made_As\";C10;") << S;

    /* A value of the wrong type or a missing one leaves the string alone. */
    IPObjectStruct *Bad = IPGenLISTObject(nullptr);
    IPListObjectAppend(Bad, IPGenSTRObject("not a number"));
    EXPECT_FALSE(VrnDspUpdateObjParams(PObj, "VRN_MDLR_B1_HOOKS_TEST", Bad));
    EXPECT_NE(Log.Text.find("GUpdateParams: parameter 2 of \"VRN_MDLR_B1_HOOKS_TEST\" needs a number."),
              std::string::npos) << Log.Text;
    IPObjectStruct *Short = IPGenLISTObject(nullptr);
    IPListObjectAppend(Short, IPGenNUMValObject(1));
    EXPECT_FALSE(VrnDspUpdateObjParams(PObj, "VRN_MDLR_B1_HOOKS_TEST", Short));
    EXPECT_FALSE(VrnDspUpdateObjParams(PObj, "VRN_MDLR_NO_SUCH", Vals));
    EXPECT_EQ(std::string(AttrIDGetObjectStrAttrib(PObj, 350)), S);
    for (IPObjectStruct *o : {PObj, Vals, Bad, Short})
        IPFreeObject(o);
}

} // namespace
