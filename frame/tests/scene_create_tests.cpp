/* Scenes the main window creates, with their default contents, read back */
/* from the real axes file of the data tree.                              */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FrameTestSupport.h"
#include "VrnDB.h"
#include "VrnDBDefaultScene.h"

namespace {

// Fills the one number into the format, padded with zeros to six digits: "LIGHT1_#%06d" with 42
// gives "LIGHT1_#000042". The buffer cuts off anything beyond 63 characters.
std::string IdName(const char *Format, int Id)
{
    char Buf[64];
    std::snprintf(Buf, sizeof(Buf), Format, Id);
    return Buf;
}

// Looks only at the direct children of the geometry root; nodes deeper down are not counted.
int CountKind(VrnDspDbObjectSceneClass *S, unsigned int Kind)
{
    int n = 0;
    for (int i = 0; i < S->GeomRoot->NumChildren(); i++)
        n += S->GeomRoot->Child(i)->Kind == Kind ? 1 : 0;
    return n;
}

} // namespace

TEST(SceneCreate, FirstSceneGetsAxesTwoCamerasAndTwoLights)
{
    VrnDspStartupConfigStruct Cfg;
    Cfg.OglSetup = 0;
    // The data tree of the build, where the axes file lies. Another folder would leave the scene
    // without axes, as the second test shows.
    Cfg.AppObjectsDir = std::string(TARVEX_BIN_DIR) + "/TarvexData/Objects";
    FrameHolder H(Cfg);
    VrnDspFrameClass *F = H.F;
    F->Initialize();
    VrnDBClass *DB = F->SceneDB();
    ASSERT_EQ(DB->Scenes.size(), 1u);
    VrnDspDbObjectSceneClass *S = DB->ActiveScene;
    ASSERT_EQ(S, DB->Scenes[0]);
    EXPECT_EQ(S->SceneName, "Scene");
    EXPECT_EQ(CountKind(S, VRN_DSP_KIND_AXES), 1);
    EXPECT_TRUE(VrnDspDBHasAxesObject(DB));

    ASSERT_EQ(S->Cameras->NumChildren(), 2);
    // The order of the children is part of what is tested: the orthographic camera first, the
    // perspective one second. The casts yield null for a node of another class, which the check
    // below catches.
    auto *Ortho = dynamic_cast<VrnDspDbObjectCameraClass *>(S->Cameras->Child(0));
    auto *Persp = dynamic_cast<VrnDspDbObjectCameraClass *>(S->Cameras->Child(1));
    ASSERT_TRUE(Ortho != nullptr && Persp != nullptr);
    // Default names end in the node's own id, so the expected text is built from the node and not
    // written out.
    EXPECT_EQ(std::string(Ortho->GetName()), IdName("CAMERA1ORTHO_#%06d", Ortho->UniqueId));
    EXPECT_EQ(std::string(Persp->GetName()), IdName("CAMERA2PERSP_#%06d", Persp->UniqueId));
    /* The first camera keeps the default record; the second looks at the   */
    /* origin from (8, 8, 4) with z up, in perspective, saved as it is.     */
    VrnDspCameraPropsStruct Def;
    EXPECT_EQ(Ortho->Props.Perspective, Def.Perspective);
    EXPECT_EQ(Ortho->Props.EyePos[0], Def.EyePos[0]);
    EXPECT_EQ(Persp->Props.Perspective, 1);
    const double Eye[3] = {8, 8, 4}, Up[3] = {0, 0, 1};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(Persp->Props.EyePos[i], Eye[i]);
        EXPECT_EQ(Persp->Props.LookAtPos[i], 0.0);
        EXPECT_EQ(Persp->Props.UpVec[i], Up[i]);
    }
    // Compares the whole record byte by byte, so a field added to it later is covered without a
    // change here.
    EXPECT_EQ(std::memcmp(&Persp->Props, &Persp->SavedCamProps, sizeof(Persp->Props)), 0);

    ASSERT_EQ(S->Lights->NumChildren(), 2);
    auto *L1 = dynamic_cast<VrnDspDbObjectLightClass *>(S->Lights->Child(0));
    auto *L2 = dynamic_cast<VrnDspDbObjectLightClass *>(S->Lights->Child(1));
    ASSERT_TRUE(L1 != nullptr && L2 != nullptr);
    EXPECT_EQ(std::string(L1->GetName()), IdName("LIGHT1_#%06d", L1->UniqueId));
    EXPECT_EQ(std::string(L2->GetName()), IdName("LIGHT2_#%06d", L2->UniqueId));
    // The constructor's argument picks the default record: 0 for the first light and 1 for the
    // second. Each light must match the record of its own position.
    VrnDspLightPropsStruct Rec0(0), Rec1(1);
    EXPECT_EQ(std::memcmp(&L1->Props, &Rec0, sizeof(Rec0)), 0);
    EXPECT_EQ(std::memcmp(&L2->Props, &Rec1, sizeof(Rec1)), 0);
    EXPECT_EQ(std::memcmp(&L2->SavedLightProps, &Rec1, sizeof(Rec1)), 0);

    // Each of the four default nodes must have been reported under its full name, id included. The
    // log is printed on failure to show what came instead.
    std::string Log = PaneText(F, VrnDspFrameClass::PAGE_GENERAL);
    for (VrnDspDbObjectClass *N : {static_cast<VrnDspDbObjectClass *>(Ortho), static_cast<VrnDspDbObjectClass *>(Persp),
                                   static_cast<VrnDspDbObjectClass *>(L1), static_cast<VrnDspDbObjectClass *>(L2)})
        EXPECT_NE(Log.find(std::string("Processed \"") + N->GetName() + "\" successfully.\n"), std::string::npos)
            << Log;

    /* A second scene: cameras and lights, but the axes exist already.    */
    VrnDspDbObjectSceneClass *S2 = F->CreateScene(nullptr, true, -1, false);
    ASSERT_NE(S2, nullptr);
    EXPECT_EQ(DB->Scenes.front(), S2);
    EXPECT_NE(S2->SceneName, "Scene");
    // Axes are looked for in the whole database, not per scene, so the pair of cameras and lights
    // is added here but no second set of axes.
    EXPECT_EQ(CountKind(S2, VRN_DSP_KIND_AXES), 0);
    EXPECT_EQ(S2->Cameras->NumChildren(), 2);
    EXPECT_EQ(S2->Lights->NumChildren(), 2);

    /* Without defaults the scene stays empty. */
    VrnDspDbObjectSceneClass *S3 = F->CreateScene("Bare", false, 5, false);
    ASSERT_NE(S3, nullptr);
    EXPECT_EQ(DB->Scenes.back(), S3);
    // Counts cannot be negative, so a sum of zero means that all three folders are empty.
    EXPECT_EQ(S3->Cameras->NumChildren() + S3->Lights->NumChildren() + S3->GeomRoot->NumChildren(), 0);
}

TEST(SceneCreate, DefaultContentsFillOnlyEmptyFoldersAndSkipAMissingAxesFile)
{
    VrnDspStartupConfigStruct Cfg;
    // The folder does not exist, so CreateScene is asked for default contents but finds no axes
    // file to read.
    Cfg.AppObjectsDir = "/nonexistent/Objects";
    FrameHolder H(Cfg);
    VrnDspFrameClass *F = H.F;
    VrnDBClass *DB = F->SceneDB();
    VrnDspDbObjectSceneClass *S = F->CreateScene("First", true, -1, false);
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->GeomRoot->NumChildren(), 0);
    // The missing file is skipped silently: the log must not even mention its name.
    EXPECT_EQ(PaneText(F, VrnDspFrameClass::PAGE_GENERAL).find("TarvexAxes"), std::string::npos);

    /* A scene that has a camera gets only the lights, and one with a light */
    /* only the cameras.                                                     */
    VrnDspDbObjectSceneClass *Cams = DB->AddScene("HasCamera", -1);
    Cams->Cameras->AddChild(new VrnDspDbObjectCameraClass(nullptr, false, true), false);
    // Axes are switched off here, so the path may be empty.
    VrnDspSceneAddDefaultContents(Cams, false, "");
    EXPECT_EQ(Cams->Cameras->NumChildren(), 1);
    EXPECT_EQ(Cams->Lights->NumChildren(), 2);

    VrnDspDbObjectSceneClass *Lts = DB->AddScene("HasLight", -1);
    Lts->Lights->AddChild(new VrnDspDbObjectLightClass(nullptr, false, true), false);
    // Now axes are asked for with a path that leads nowhere. The cameras must be added all the
    // same, so the failed file may not end the filling early.
    VrnDspSceneAddDefaultContents(Lts, true, VrnDspAxesFilePath("/nonexistent"));
    EXPECT_EQ(Lts->Cameras->NumChildren(), 2);
    EXPECT_EQ(Lts->Lights->NumChildren(), 1);
    EXPECT_EQ(VrnDspAxesFilePath("/data/Objects"), "/data/Objects/TarvexAxes.vtd");
}
