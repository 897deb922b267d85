/* The one insertion of new objects, on a real scene database: new objects */
/* join the active scene, namesakes are replaced in place by the rules of  */
/* lists and types, a name to replace reaches over all scenes, and the     */
/* scene's node operations hand their objects to the same path.            */
#include <gtest/gtest.h>

#include <string>

#include "MdlrTestSupport.h"
#include "VrnDspAttrIds.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneModeller.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"
#include "vorn/prim_lib.h"

namespace {

VrnDspDbObjectClass *Insert(IPObjectStruct *PObj, const char *ReplaceName = nullptr, bool Hide = false)
{
    return VrnMdlrClass::InsertObject(PObj, VRN_DSP_INSERT_FROM_INTERP, Hide, ReplaceName);
}

struct InsertObject : testing::Test {
    void SetUp() override { TestLog().Log.clear(); }
    VrnDspDbObjectClass *Geometry() { return Scene.DB.ActiveScene->GeomRoot; }
    MdlrSceneStruct Scene;
};

} // namespace

TEST_F(InsertObject, NewObjectsJoinAndNamesakesAreReplacedInPlace)
{
    VrnDspDbObjectClass *A = Insert(TestNamed(TestBox(1), "A")), *B = Insert(TestNamed(TestBox(2), "B"));
    ASSERT_NE(A, nullptr);
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(Geometry()->NumChildren(), 2);
    std::string AName = A->GetName();
    EXPECT_EQ(AName.rfind("A_#", 0), 0u) << AName;
    EXPECT_NE(TestLog().Log.find("Processed \"" + AName + "\" successfully.\n"), std::string::npos);

    /* A carries an attribute the replacing object lacks: it is inherited,  */
    /* and the name without its ID finds it.                                */
    AttrSetObjectIntAttrib(A->Obj, "keep", 7);
    VrnDspDbObjectClass *A2 = Insert(TestNamed(TestBox(3), "a"));
    ASSERT_NE(A2, nullptr);
    ASSERT_EQ(Geometry()->NumChildren(), 2);
    EXPECT_EQ(Geometry()->Child(0), A2);
    EXPECT_EQ(Geometry()->Child(1), B);
    EXPECT_EQ(AName, A2->GetName());
    EXPECT_EQ(AttrGetObjectIntAttrib(A2->Obj, "keep"), 7);
    EXPECT_DOUBLE_EQ(GMBBComputeBboxObject(A2->Obj)->Max[0], 3.0);
    std::size_t First = TestLog().Log.find("Processed \"" + AName + "\""),
                Second = TestLog().Log.find("Processed \"" + AName + "\"", First + 1);
    EXPECT_NE(Second, std::string::npos) << TestLog().Log;
    EXPECT_EQ(TestLog().Log.find("Processed \"" + AName + "\"", Second + 1), std::string::npos);

    /* Already in the scene: nothing is inserted again. */
    EXPECT_EQ(Insert(B->Obj), nullptr);
    EXPECT_EQ(Geometry()->NumChildren(), 2);
}

TEST_F(InsertObject, ListsAndOtherTypesReplaceByTheRules)
{
    Insert(TestNamed(TestBox(1), "A"));
    /* A list cannot replace a polygon object: refused, nothing changes. */
    IPObjectStruct *List = TestNamed(IPGenLISTObject(nullptr), "A");
    IPListObjectAppend(List, TestBox(1));
    EXPECT_EQ(Insert(List), nullptr);
    ASSERT_EQ(Geometry()->NumChildren(), 1);
    EXPECT_TRUE(IP_IS_POLY_OBJ(Geometry()->Child(0)->Obj));
    /* Another non-list type replaces it, with a status message. */
    VrnDspDbObjectClass *N = Insert(TestNamed(IPGenNUMValObject(4), "A"));
    ASSERT_NE(N, nullptr);
    ASSERT_EQ(Geometry()->NumChildren(), 1);
    EXPECT_TRUE(IP_IS_NUM_OBJ(Geometry()->Child(0)->Obj));
    EXPECT_EQ(Scene.SceneHost.StatusTexts,
              (std::vector<std::string>{"Replace an existing object when one of them is of list type is ignored.",
                                        "Replace an existing object with object of a different type."}));
}

/* A name to replace reaches every scene, and the new node takes the old   */
/* one's matrix too; the hide flag hides; stored display definitions of    */
/* the active scene dress the object.                                      */
TEST_F(InsertObject, ReplacedByNameKeepsTheMatrixHiddenAndDressed)
{
    VrnDspDbObjectSceneClass *Other = Scene.DB.AddScene("Other", 1);
    Scene.DB.AddKernelObject(TestNamed(TestBox(1), "Far"), VRN_DSP_KIND_GEOMETRY, Other);
    VrnDspDbObjectClass *Far = Other->GeomRoot->Child(0);
    VrnMatType M;
    MatGenMatTrans(1, 2, 3, M);
    Far->SetMatrix(M, false);
    std::string FarName = Far->GetName(true);

    VrnDspDbObjectClass *New = Insert(TestNamed(TestBox(2), "Near"), FarName.c_str(), true);
    ASSERT_NE(New, nullptr);
    ASSERT_EQ(Other->GeomRoot->NumChildren(), 1);
    EXPECT_EQ(Other->GeomRoot->Child(0), New);
    EXPECT_EQ(Geometry()->NumChildren(), 0) << "the active scene is left alone";
    EXPECT_EQ(New->GetName(true), FarName);
    VrnMatType Got;
    New->GetObjectMatrix(Got);
    EXPECT_DOUBLE_EQ(Got[3][2], 3.0);
    EXPECT_EQ(New->CurrentProps.Visible.Value, 0);

    Scene.DB.ActiveScene->DisplayDefs.push_back("dressed_ogl_obj_props = \"relptsize 2;\";");
    VrnDspDbObjectClass *Dressed = Insert(TestNamed(TestBox(1), "Dressed"));
    ASSERT_NE(Dressed, nullptr);
    EXPECT_DOUBLE_EQ(Dressed->CurrentProps.RelPtSize.GetValue(), 2.0);
    EXPECT_TRUE(Scene.DB.ActiveScene->DisplayDefs.empty()) << "each definition is used once";
}

/* A polygon object enters the scene cut into convex polygons; polylines */
/* stay as they are.                                                       */
TEST_F(InsertObject, PolygonsAreCutIntoConvexPieces)
{
    const VrnRType L[6][3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    IPVertexStruct *V = nullptr;
    for (int i = 5; i >= 0; i--) {
        V = IPAllocVertex2(V);
        for (int c = 0; c < 3; c++)
            V->Coord[c] = L[i][c];
    }
    VrnDspDbObjectClass *N = Insert(TestNamed(IPGenPOLYObject(IPAllocPolygon(0, V, nullptr)), "Ell"));
    ASSERT_NE(N, nullptr);
    ASSERT_TRUE(IP_IS_POLY_OBJ(N->Obj));
    double Area = 0;
    int Pieces = 0;
    for (const IPPolygonStruct *Pl = N->Obj->U.Pl; Pl != nullptr; Pl = Pl->Pnext, Pieces++) {
        /* Convex: every turn is to the left (counter-clockwise as given). */
        const IPVertexStruct *First = Pl->PVertex, *P = First;
        int n = IPVrtxListLen(First);
        for (int i = 0; i < n; i++, P = P->Pnext) {
            const IPVertexStruct *Q = P->Pnext != nullptr ? P->Pnext : First;
            const IPVertexStruct *R = Q->Pnext != nullptr ? Q->Pnext : First;
            double Cross = (Q->Coord[0] - P->Coord[0]) * (R->Coord[1] - Q->Coord[1]) -
                           (Q->Coord[1] - P->Coord[1]) * (R->Coord[0] - Q->Coord[0]);
            EXPECT_GE(Cross, -1e-12);
            Area += (P->Coord[0] * Q->Coord[1] - Q->Coord[0] * P->Coord[1]) / 2;
        }
    }
    EXPECT_GE(Pieces, 2);
    EXPECT_NEAR(Area, 3.0, 1e-12) << "the pieces cover the L exactly";
}

TEST(InsertObjectScenes, WithoutASceneOneIsMadeAndWithoutADatabaseTheObjectIsDropped)
{
    TestLog().Log.clear();
    EXPECT_EQ(Insert(TestNamed(TestBox(1), "A")), nullptr);
    EXPECT_NE(TestLog().Log.find("No scene database to insert \"A\" into."), std::string::npos) << TestLog().Log;
    VrnDBClass Empty;
    VrnDspDbObjectClass *N = Insert(TestNamed(TestBox(1), "A"));
    ASSERT_NE(N, nullptr);
    ASSERT_NE(Empty.ActiveScene, nullptr);
    EXPECT_EQ(Empty.ActiveScene->GeomRoot->Child(0), N);
}

/* The scene's "new object from the selection" goes through the modeller. */
TEST_F(InsertObject, SelectionCopiesBecomeANewObjectWithFreshNodes)
{
    VrnDspDbObjectClass *A = Insert(TestNamed(IPGenPtObject("A", 0, 0, 0, nullptr), "A"));
    VrnDspDbObjectClass *My = Insert(TestNamed(IPGenPtObject("my_part", 0, 0, 0, nullptr), "my_part"));
    Scene.DB.ObjectPicks.PickNode(A, true);
    Scene.DB.ObjectPicks.PickNode(My, true);
    Scene.DB.NewObjectFromSelection();
    VrnDspDbObjectClass *Slct = Scene.DB.FindObjectByName("ObjSlct", false, true, false);
    ASSERT_NE(Slct, nullptr);
    ASSERT_EQ(IPListObjectLength(Slct->Obj), 2);
    EXPECT_EQ(VrnDspNodeOfObject(IPListObjectGet(Slct->Obj, 0)), Slct->Child(0))
        << "the members' back-pointers are the new nodes'";
    EXPECT_EQ(std::string(IPListObjectGet(Slct->Obj, 1)->ObjName).rfind("my_#", 0), 0u);
}
