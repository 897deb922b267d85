/* Scene-list files: round trips, bad records, backups and damaged files. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "SceneFileSupport.h"
#include "VrnDB.h"
#include "VrnDspConfig.h"
#include "VrnDspDisplayModel.h"
#include "VrnDspUniqueNames.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

// Builds a camera whose fields are nearly all set to values a reader can tell from defaults, then
// hangs it under the scene's camera folder. Nothing here deletes the node: from AddChild on, the
// scene tree holds it.
VrnDspDbObjectCameraClass *AddCamera(VrnDspDbObjectSceneClass *S, const char *Name, double Eye0, int Persp)
{
    auto *C = new VrnDspDbObjectCameraClass(nullptr, false, true);
    VrnDspSetObjName(C->Obj, Name);
    VrnDspCameraPropsStruct R;
    R.EyePos[0] = Eye0;
    // Ten significant digits, more than the text form keeps, so the round trip has rounding to
    // show.
    R.EyePos[1] = -2.123456789;
    R.EyePos[2] = 3.5;
    R.LookAtPos[0] = 0.25;
    R.UpVec[0] = 0.0;
    R.UpVec[2] = 1.0;
    R.FieldOfView = 33.3;
    R.Perspective = Persp;
    R.NearClip = -1.5;
    R.FarClip = 99.25;
    R.Spare = 2.0;
    // The default checked after loading is -2.0, so a 7.0 that slipped into the file would be
    // noticed.
    R.LineOfSightDisp = 7.0; /* display only: not saved */
    C->SetProps(R, false);
    S->Cameras->AddChild(C, false);
    return C;
}

// Builds a light with a homogeneous position. With w 2, (2, 2, 6) stands for the point (1, 1, 3);
// with w 0 it is a direction and must not be divided.
VrnDspDbObjectLightClass *AddLight(VrnDspDbObjectSceneClass *S, const char *Name, double w)
{
    auto *L = new VrnDspDbObjectLightClass(nullptr, false, true);
    VrnDspSetObjName(L->Obj, Name);
    VrnDspLightPropsStruct R(0);
    R.Position[0] = 2;
    R.Position[1] = 2;
    R.Position[2] = 6;
    R.Position[3] = w;
    // Three different numbers for red, green and blue, so swapped channels show up when single
    // ones are compared.
    R.Diffuse = {10, 20, 30, 255, 1};
    R.Ambient = {1, 2, 3, 255, 1};
    R.SpecularOn = 0;
    L->SetProps(R, false);
    S->Lights->AddChild(L, false);
    return L;
}

// Derives all three coordinates from x, so one number identifies the point: -4.25 gives (-4.25,
// -8.5, 4.25).
void AddPoint(VrnDBClass &DB, VrnDspDbObjectSceneClass *S, const char *Name, double x)
{
    DB.AddKernelObject(IPGenPtObject(Name, x, 2 * x, -x, nullptr), VRN_DSP_KIND_GEOMETRY, S);
}

} // namespace

// Writes two unlike scenes, loads them into a fresh database and compares each kind of content,
// then repeats the cycle with what was loaded.
TEST_F(SceneFileTest, TwoScenesRoundTripKeepsOrderActiveCamerasLightsGridAndGeometry)
{
    std::string Path = Dir + "/two.ttd";
    {
        // The inner block destroys the writing database before the reading starts, so whatever is
        // found later must have come from the file.
        VrnDBClass DB;
        auto *S1 = DB.AddScene("First", 0);
        auto *S2 = DB.AddScene("Second", 1);
        // The active scene is deliberately the second one: a loader that simply activated the
        // first scene would fail.
        DB.SetActiveScene(S2);
        AddPoint(DB, S1, "PtA", 1.5);
        AddPoint(DB, S2, "PtB", -4.25);
        AddCamera(S1, "CamOne", 1.234567891, 1);
        AddLight(S2, "LampTwo", 2.0);
        AddLight(S2, "SunTwo", 0.0);
        // 0.375 is exact in binary, so the later comparison can ask for equality.
        DB.GridShadow.TransStep = 0.375;
        DB.GridShadow.HighlightEvery = 7;
        // This is the view camera of a window, stored with the scene itself and separate from the
        // camera nodes under S2->Cameras.
        S2->Windows.Cameras[0].EyePos[2] = 42.5;
        // A null node means that all scenes are saved instead of one object.
        ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Path.c_str(), 2));
    }
    std::string Text = ReadAll(Path);
    ASSERT_NE(Text.find("TARVEX_SCENES_LIST"), std::string::npos);
    EXPECT_NE(Text.find("[IsActiveScene 1]"), std::string::npos);

    VrnDBClass DB;
    ASSERT_TRUE(DB.LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr));
    ASSERT_EQ(DB.Scenes.size(), 2u);
    EXPECT_EQ(DB.Scenes[0]->SceneName, "First");
    EXPECT_EQ(DB.Scenes[1]->SceneName, "Second");
    EXPECT_EQ(DB.ActiveScene, DB.Scenes[1]);
    EXPECT_DOUBLE_EQ(DB.GridShadow.TransStep, 0.375);
    EXPECT_EQ(DB.GridShadow.HighlightEvery, 7);
    EXPECT_DOUBLE_EQ(DB.Scenes[1]->Windows.Cameras[0].EyePos[2], 42.5);

    /* Geometry: one point per scene at its coordinates. */
    ASSERT_EQ(DB.Scenes[0]->GeomRoot->NumChildren(), 1);
    ASSERT_EQ(DB.Scenes[1]->GeomRoot->NumChildren(), 1);
    const IPObjectStruct *PB = DB.Scenes[1]->GeomRoot->Child(0)->Obj;
    // The test must stop here on a null or differently typed object, because the next lines read
    // the point member of the union.
    ASSERT_TRUE(PB != nullptr && IP_IS_POINT_OBJ(PB));
    EXPECT_DOUBLE_EQ(PB->U.Pt[0], -4.25);
    EXPECT_DOUBLE_EQ(PB->U.Pt[1], -8.5);

    /* Camera to 7 significant digits; display-only fields take defaults. */
    ASSERT_EQ(DB.Scenes[0]->Cameras->NumChildren(), 1);
    auto *C = static_cast<VrnDspDbObjectCameraClass *>(DB.Scenes[0]->Cameras->Child(0));
    EXPECT_STREQ(C->GetName(true), "CamOne");
    // Seven digits turn 1.234567891 into 1.234568, off by about 1.1e-7, and -2.123456789 into
    // -2.123457, off by about 2.1e-7. Both fit within 1e-6, while a loss of one more digit in the
    // first would not.
    EXPECT_NEAR(C->Props.EyePos[0], 1.234567891, 1e-6);
    EXPECT_NEAR(C->Props.EyePos[1], -2.123456789, 1e-6);
    EXPECT_DOUBLE_EQ(C->Props.LookAtPos[0], 0.25);
    EXPECT_NEAR(C->Props.FieldOfView, 33.3, 1e-9);
    EXPECT_EQ(C->Props.Perspective, 1);
    EXPECT_DOUBLE_EQ(C->Props.NearClip, -1.5);
    EXPECT_DOUBLE_EQ(C->Props.FarClip, 99.25);
    EXPECT_DOUBLE_EQ(C->Props.Spare, 2.0);
    EXPECT_DOUBLE_EQ(C->Props.LineOfSightDisp, -2.0);
    EXPECT_DOUBLE_EQ(C->Props.CameraSize, 0.5);

    /* Lights: a point light divided by w reads back with w 1; colours kept. */
    ASSERT_EQ(DB.Scenes[1]->Lights->NumChildren(), 2);
    auto *L = static_cast<VrnDspDbObjectLightClass *>(DB.Scenes[1]->Lights->Child(0));
    EXPECT_STREQ(L->GetName(true), "LampTwo");
    // The saved position (2, 2, 6, 2) comes back divided by its w as (1, 1, 3, 1): the same point
    // in another form.
    EXPECT_DOUBLE_EQ(L->Props.Position[0], 1.0);
    EXPECT_DOUBLE_EQ(L->Props.Position[2], 3.0);
    EXPECT_DOUBLE_EQ(L->Props.Position[3], 1.0);
    EXPECT_EQ(L->Props.Diffuse.G, 20);
    EXPECT_EQ(L->Props.Ambient.B, 3);
    EXPECT_EQ(L->Props.SpecularOn, 0);
    auto *Sun = static_cast<VrnDspDbObjectLightClass *>(DB.Scenes[1]->Lights->Child(1));
    // With w 0 there is nothing to divide by, so z stays 6 and w stays 0, which keeps the light
    // directional.
    EXPECT_DOUBLE_EQ(Sun->Props.Position[2], 6.0);
    EXPECT_DOUBLE_EQ(Sun->Props.Position[3], 0.0);

    /* A second save of what was read gives the same file body. */
    std::string Again = Dir + "/again.ttd";
    // The second generation is compared by loading it into DB2. Values already rounded to seven
    // digits should not drift any further.
    ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Again.c_str(), 2));
    VrnDBClass DB2;
    ASSERT_TRUE(DB2.LoadScenesFile(Again.c_str(), 2, 0, nullptr, 0, nullptr));
    ASSERT_EQ(DB2.Scenes.size(), 2u);
    EXPECT_EQ(DB2.ActiveScene, DB2.Scenes[1]);
    auto *C2 = static_cast<VrnDspDbObjectCameraClass *>(DB2.Scenes[0]->Cameras->Child(0));
    EXPECT_NEAR(C2->Props.EyePos[0], 1.234567891, 1e-6);
}

// A property text of the wrong length is skipped with a message, while the scene that carries it
// still loads.
TEST_F(SceneFileTest, GridTextOfWrongLengthIsReportedAndDefaultsKept)
{
    std::string Path = Dir + "/grid.ttd";
    // The lengths in the message count characters of text: "00FF" is reported as 4 against 576.
    WriteAll(Path, "[OBJECT TARVEX_SCENES_LIST\n[OBJECT [GRID_SHADOW_PROPS \"00FF\"] [SCENE_NAME \"G\"] TARVEX_SCENE\n"
                   "]\n]\n");
    VrnDBClass DB;
    VrnDspGridShadowPropsStruct Defaults;
    // The expected bytes come from the same initialiser the program offers, so the test need not
    // repeat the default values.
    VrnDspGridShadowPropsInit(&Defaults);
    ASSERT_TRUE(DB.LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr));
    ASSERT_EQ(DB.Scenes.size(), 1u);
    EXPECT_EQ(Sink.Count("Inconsistent decoded configuration data (Grid & Shadow) ignored. 576 expected, found 4\n"),
              1);
    // memcmp looks at every byte, padding included, so even a partial copy of the short record
    // would be caught.
    EXPECT_EQ(std::memcmp(&DB.GridShadow, &Defaults, sizeof(Defaults)), 0);
}

// Constructing a camera or a light is enough to trigger the search for its model file. When that
// fails, the node must still get a polygonal model, whose shape is measured here from its
// vertices.
TEST_F(SceneFileTest, MissingModelFilesGiveTheDefaultConeAndSphere)
{
    VrnDspDbObjectCameraClass Cam(nullptr, false, true);
    EXPECT_EQ(Sink.Count("Cannot find camera file TarvexCamera.vtd at path "), 1);
    EXPECT_EQ(Sink.Count("Using default camera.\n"), 1);
    ASSERT_TRUE(Cam.Obj != nullptr && IP_IS_POLY_OBJ(Cam.Obj));
    /* The cone: base radius 0.3 at the origin, apex at (-1, 0, 0). */
    double MinX = 1e9, MaxR = 0;
    // The polygon list ends with a null pointer, but a polygon's vertices may form a ring. The
    // inner loop therefore also stops when the next vertex is the first one; without that break it
    // would never end on a closed polygon.
    for (IPPolygonStruct *Pl = Cam.Obj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            MinX = std::min(MinX, V->Coord[0]);
            // The cone lies along the x axis, so hypot(y, z) is a vertex's distance from that
            // axis, and the largest one is the base radius.
            MaxR = std::max(MaxR, std::hypot(V->Coord[1], V->Coord[2]));
            if (V->Pnext == Pl->PVertex)
                break;
        }
    EXPECT_DOUBLE_EQ(MinX, -1.0);
    EXPECT_NEAR(MaxR, 0.3, 1e-12);

    VrnDspDbObjectLightClass Light(nullptr, false, true);
    EXPECT_EQ(Sink.Count("Cannot find light file TarvexLight.vtd at path "), 1);
    ASSERT_TRUE(Light.Obj != nullptr && IP_IS_POLY_OBJ(Light.Obj));
    for (IPPolygonStruct *Pl = Light.Obj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
            // Every vertex must lie at distance 0.5 from the origin, which fixes both the radius
            // and the centre of the sphere.
            EXPECT_NEAR(std::sqrt(V->Coord[0] * V->Coord[0] + V->Coord[1] * V->Coord[1] + V->Coord[2] * V->Coord[2]),
                        0.5, 1e-12);
            if (V->Pnext == Pl->PVertex)
                break;
        }
}

// Checks the path arithmetic alone, with no files, hence a plain TEST without the fixture's
// folder. In "my.dir/a" the last dot belongs to the folder; cutting there would give "my.bak", a
// name outside the folder.
TEST(SceneBackupPath, ExtensionComesFromTheLastComponentOnly)
{
    struct {
        const char *Path, *Backup;
    } Cases[] = {{"a.ttd", "a.bak"},
                 {"dir/a.ttd", "dir/a.bak"},
                 {"my.dir/a", "my.dir/a.bak"},
                 {"my.dir/a.b.ttd", "my.dir/a.b.bak"},
                 {"noext", "noext.bak"}};
    // The path is streamed into the failure text because the loop would otherwise not tell which
    // case failed.
    for (auto &C : Cases)
        EXPECT_EQ(VrnDspBackupPath(C.Path), C.Backup) << C.Path;
}

// Follows the backup through repeated saves, then repeats the save in a folder with a dot in its
// name, where a wrongly built backup path would hit a neighbour.
TEST_F(SceneFileTest, SavingOverAFileKeepsItsBackupAndTouchesNothingOutsideItsName)
{
    std::string Path = Dir + "/a.ttd";
    VrnDBClass DB;
    auto *S = DB.AddScene("Only", 0);
    DB.SetActiveScene(S);
    AddPoint(DB, S, "P", 1.0);
    // The target exists before the first save, and its content need not be a scene file to be
    // backed up.
    WriteAll(Path, "old content\n");
    ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Path.c_str(), 2));
    EXPECT_EQ(ReadAll(Dir + "/a.bak"), "old content\n");
    // Must be read before the next save, which replaces the file. The backup then holds this text
    // and no longer "old content": one earlier generation is kept.
    std::string First = ReadAll(Path);
    ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Path.c_str(), 2));
    EXPECT_EQ(ReadAll(Dir + "/a.bak"), First);

    /* A dot in the folder name: the backup sits beside the file. */
    std::string DotDir = Dir + "/my.dir";
    ASSERT_EQ(mkdir(DotDir.c_str(), 0755), 0);
    // A decoy under the very name that cutting at the folder's dot would produce. Its content must
    // survive the save.
    WriteAll(Dir + "/my.bak", "sibling\n");
    WriteAll(DotDir + "/a", "older\n");
    ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, (DotDir + "/a").c_str(), 2));
    EXPECT_EQ(ReadAll(Dir + "/my.bak"), "sibling\n");
    // The folder itself must not have been renamed to the backup name either.
    EXPECT_TRUE(Exists(DotDir));
    EXPECT_EQ(ReadAll(DotDir + "/a.bak"), "older\n");
    EXPECT_NE(ReadAll(DotDir + "/a").find("TARVEX_SCENES_LIST"), std::string::npos);
    /* Saving all scenes leaves the last saved path alone; a node sets it. */
    EXPECT_TRUE(DB.LastSavedPath.empty());
    // Saving a single node records both its path and its ID; the numbered saves depend on this
    // record.
    ASSERT_TRUE(DB.SaveToFile(S->GeomRoot->Child(0), nullptr, (Dir + "/p.vtd").c_str(), 1));
    EXPECT_EQ(DB.LastSavedPath, Dir + "/p.vtd");
    EXPECT_EQ(DB.LastSavedNodeId, S->GeomRoot->Child(0)->UniqueId);
    // Three saves of all scenes were made, two to a.ttd and one to my.dir/a. The node save to
    // p.vtd does not count.
    EXPECT_EQ(Sink.Count("Saved \"all scenes\" to TARVEX ttd file"), 3);
}

// Runs a table of damaged files through the loader. Local damage costs the damaged part and leaves
// the scene usable; a file whose overall structure is broken yields false and no scene.
TEST_F(SceneFileTest, DamagedFilesLoadWhatIsSoundAndReportTheRest)
{
    // One sound geometry folder next to a folder of unknown name. Exactly one geometry child must
    // result, so P2 may not end up among the geometry.
    const std::string Good = "[OBJECT [SCENE_NAME \"Ok\"] TARVEX_SCENE\n"
                             "    [OBJECT GEOMETRY [OBJECT P1 [POINT 1 2 3]]]\n"
                             "    [OBJECT STRANGE [OBJECT P2 [POINT 4 5 6]]]\n"
                             "]\n";
    // Loads is the expected return value, and an empty Message means that no text is checked.
    // "badhex" has the right length of 576 but no hex digits, so it gets past a length check and
    // has to fail in decoding. "truncated" stops halfway through the scene, leaving its brackets
    // open.
    struct {
        const char *Name;
        std::string Text;
        bool Loads;
        const char *Message;
        int Scenes;
    } Cases[] = {
        {"unknown", "[OBJECT TARVEX_SCENES_LIST\n" + Good + "]\n", true, "Failed to process data named \"STRANGE\".\n",
         1},
        {"badhex",
         "[OBJECT TARVEX_SCENES_LIST [OBJECT [GRID_SHADOW_PROPS \"" + std::string(576, 'Z') +
             "\"] [SCENE_NAME \"H\"] TARVEX_SCENE [OBJECT GEOMETRY [OBJECT Q [POINT 1 1 1]]]]]\n",
         true, "Inconsistent decoded configuration data (Grid & Shadow) ignored.", 1},
        {"badcamera",
         "[OBJECT [OGL_CAMERA_PROPS_WIN_0 \"0102\"] [SCENE_NAME \"C\"] TARVEX_SCENE\n"
         "    [OBJECT CAMERAS [OBJECT [camera_obj \"\"] [light_index \"x y\"] Cam [POINT 1 2 3]]]]\n",
         true, "Inconsistent decoded configuration data (Camera) ignored. 272 expected, found 4", 1},
        {"notalist", "[OBJECT TARVEX_SCENES_LIST [NUMBER 3]]\n", false, "must contain list of scenes.\n", 0},
        {"truncated", "[OBJECT TARVEX_SCENES_LIST\n" + Good.substr(0, Good.size() / 2), false, "", 0},
        {"garbage", "\x01\x02[[[ ]]] not a file", false, "", 0},
    };
    for (auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        std::string Path = Dir + "/" + C.Name + ".ttd";
        WriteAll(Path, C.Text);
        // Messages pile up in the sink, so it is emptied to make the count below belong to this
        // case alone.
        Sink.Lines.clear();
        VrnDBClass DB;
        EXPECT_EQ(DB.LoadScenesFile(Path.c_str(), 2, 2, nullptr, 0, nullptr), C.Loads);
        EXPECT_EQ(static_cast<int>(DB.Scenes.size()), C.Scenes);
        if (*C.Message != 0) {
            EXPECT_EQ(Sink.Count(C.Message), 1);
        }
        // "badcamera" is left out because its scene holds a camera folder and no geometry.
        if (C.Loads && C.Scenes == 1 && std::string(C.Name) != "badcamera") {
            EXPECT_EQ(DB.Scenes[0]->GeomRoot->NumChildren(), 1);
        }
    }
    /* The camera whose look-at does not parse keeps the default look-at. */
    VrnDBClass DB;
    // Uses the file the loop left in the folder, since the databases of the loop are gone by now.
    ASSERT_TRUE(DB.LoadScenesFile((Dir + "/badcamera.ttd").c_str(), 2, 2, nullptr, 0, nullptr));
    ASSERT_EQ(DB.Scenes[0]->Cameras->NumChildren(), 1);
    auto *Cam = static_cast<VrnDspDbObjectCameraClass *>(DB.Scenes[0]->Cameras->Child(0));
    // The eye comes from the record's own [POINT 1 2 3], so y is 2 even though the look-at text "x
    // y" was rejected.
    EXPECT_DOUBLE_EQ(Cam->Props.EyePos[1], 2.0);
    EXPECT_DOUBLE_EQ(Cam->Props.LookAtPos[0], 0.0);
    EXPECT_DOUBLE_EQ(DB.Scenes[0]->Windows.Cameras[0].EyePos[0], 1.0);
}

// The same file with bare geometry is loaded twice, with a different fourth-from-last argument: 2
// insists on scenes and refuses, 1 accepts and creates a scene to hold the object.
TEST_F(SceneFileTest, PlainGeometryIsNamedAfterTheFileOrRefusedWhereOnlyScenesAreWanted)
{
    std::string Path = Dir + "/box.vtd";
    {
        // The object has no name, so the loader has to take one from the file name "box.vtd".
        IPObjectStruct *Unnamed = IPGenPTObject(1, 2, 3);
        FILE *f = std::fopen(Path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        IPPutObjectToFile2(f, Unnamed, 0);
        // Closing flushes the buffered output; loading before that could find an incomplete file.
        std::fclose(f);
        // Writing does not take over the object, so it is still freed here.
        IPFreeObject(Unnamed);
    }
    VrnDBClass DB;
    EXPECT_FALSE(DB.LoadScenesFile(Path.c_str(), 2, 2, nullptr, 0, nullptr));
    EXPECT_EQ(Sink.Count("contains no scenes, please use \"Load Geometry\" option.\n"), 1);
    // A refusal must not leave an empty scene behind.
    EXPECT_TRUE(DB.Scenes.empty());
    ASSERT_TRUE(DB.LoadScenesFile(Path.c_str(), 2, 1, nullptr, 0, nullptr));
    ASSERT_EQ(DB.Scenes.size(), 1u);
    // The database had no scene, so the new one must also become the active one.
    EXPECT_EQ(DB.ActiveScene, DB.Scenes[0]);
    ASSERT_EQ(DB.Scenes[0]->GeomRoot->NumChildren(), 1);
    std::string Name = DB.Scenes[0]->GeomRoot->Child(0)->GetName(true);
    // rfind with position 0 tests for a prefix, which allows the name to carry a further ending
    // after "box".
    EXPECT_EQ(Name.rfind("box", 0), 0u) << Name;
    EXPECT_EQ(DB.LastLoadedPath, Path);
    EXPECT_FALSE(DB.LoadScenesFile((Dir + "/absent.ttd").c_str(), 2, 0, nullptr, 0, nullptr));
}

TEST_F(SceneFileTest, NumberedCopiesFollowTheLastSave)
{
    VrnDBClass DB;
    EXPECT_FALSE(DB.SaveLastObjectNumbered());
    EXPECT_EQ(Sink.Count("No object was saved yet.\n"), 1);
    auto *S = DB.AddScene("N", 0);
    DB.SetActiveScene(S);
    AddPoint(DB, S, "X", 2.0);
    VrnDspDbObjectClass *X = S->GeomRoot->Child(0);
    std::string Path = Dir + "/x.ttd";
    ASSERT_TRUE(DB.SaveToFile(X, nullptr, Path.c_str(), 2));
    ASSERT_TRUE(DB.SaveLastObjectNumbered());
    ASSERT_TRUE(DB.SaveLastObjectNumbered());
    // X was not changed between the saves, so the copies must equal the original byte for byte.
    EXPECT_EQ(ReadAll(Dir + "/x_0001.ttd"), ReadAll(Path));
    EXPECT_EQ(ReadAll(Dir + "/x_0002.ttd"), ReadAll(Path));
    /* A new save restarts the counter; another ending stays in the name. */
    ASSERT_TRUE(DB.SaveToFile(X, nullptr, (Dir + "/y.dat").c_str(), 1));
    ASSERT_TRUE(DB.SaveLastObjectNumbered());
    // The number is 0001 again because y.dat was a new save. ".dat" is not taken for an ending to
    // replace, so the number and ".vtd" follow it.
    EXPECT_TRUE(Exists(Dir + "/y.dat_0001.vtd"));
    // Once the node is deleted, a numbered save has to fail with a message instead of writing an
    // object that is gone.
    DB.DeleteObject(X, false, false, true);
    EXPECT_FALSE(DB.SaveLastObjectNumbered());
    EXPECT_EQ(Sink.Count("Failed to find last saved object"), 1);
}

// An object is refitted when it lies too far away or is too large or too small. The first and last
// cases, centre 0.5 with size 3 and centre 1.9 with size 10, are still accepted as they are.
TEST_F(SceneFileTest, RefitMovesOnlyFarOrOddlySizedObjects)
{
    struct {
        double Cx, Size;
        bool Moves;
    } Cases[] = {{0.5, 3, false}, {5, 3, true}, {0, 20, true}, {0, 0.05, true}, {1.9, 10, false}};
    for (auto &C : Cases) {
        /* Two corner points of a box centred at (Cx, 0, 0) with the given size. */
        IPObjectStruct *A = IPGenPtObject("a", C.Cx - C.Size / 2, -0.01, 0, nullptr);
        IPObjectStruct *B = IPGenPtObject("b", C.Cx + C.Size / 2, 0.01, 0, nullptr);
        IPObjectStruct *L = IPGenListObject("L", A, nullptr);
        IPListObjectAppend(L, B);
        // The result stands in for L from here on, and it alone is freed at the end of the loop.
        IPObjectStruct *R = VrnDspRefitObject(L);
        const IPObjectStruct *RA = IPListObjectGet(R, 0), *RB = IPListObjectGet(R, 1);
        if (C.Moves) {
            // A moved box is centred on the origin with its longest side scaled to 1: centre 5 and
            // size 3 give points at 3.5 and 6.5, which end at -0.5 and 0.5.
            EXPECT_NEAR(RA->U.Pt[0] + RB->U.Pt[0], 0.0, 1e-12) << C.Cx << " " << C.Size;
            EXPECT_NEAR(RB->U.Pt[0] - RA->U.Pt[0], 1.0, 1e-9) << C.Cx << " " << C.Size;
        } else {
            // An accepted object must keep its coordinates, so equality is asked for here instead
            // of a tolerance.
            EXPECT_DOUBLE_EQ(RA->U.Pt[0], C.Cx - C.Size / 2);
            EXPECT_DOUBLE_EQ(RB->U.Pt[0], C.Cx + C.Size / 2);
        }
        IPFreeObject(R);
    }
    /* Loading with the refit flag prints the message even when nothing moves. */
    std::string Path = Dir + "/near.vtd";
    IPObjectStruct *P = IPGenPtObject("near", 0.1, 0, 0, nullptr);
    FILE *f = std::fopen(Path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    IPPutObjectToFile2(f, P, 0);
    std::fclose(f);
    IPFreeObject(P);
    VrnDBClass DB;
    /* A format without options of its own still carries the refit flag first. */
    VrnDspLoadOBJFileParamsStruct Rec;
    Rec.Rescale = 1;
    // The parameter block merely points to Rec, so Rec has to stay alive until the load returns.
    const VrnDspFileFormatParamsStruct Refit{&Rec, 6};
    ASSERT_TRUE(DB.LoadScenesFile(Path.c_str(), 2, 1, nullptr, 0, &Refit));
    EXPECT_EQ(Sink.Count("Loaded object \"near\" was refitted to domain [-1, 1]^3.\n"), 1);
}

// Saves and reloads one point through a .vbd file.
TEST_F(SceneFileTest, BinaryKernelFilesRoundTrip)
{
    VrnDBClass DB;
    auto *S = DB.AddScene("B", 0);
    DB.SetActiveScene(S);
    AddPoint(DB, S, "Bin", 3.25);
    std::string Path = Dir + "/p.vbd";
    ASSERT_TRUE(DB.SaveToFile(S->GeomRoot->Child(0), nullptr, Path.c_str(), 1));
    // An empty file would pass this check too; the load that follows proves that the data was
    // written.
    EXPECT_EQ(ReadAll(Path).find("[OBJECT"), std::string::npos); /* not the text form */
    VrnDBClass Back;
    ASSERT_TRUE(Back.LoadScenesFile(Path.c_str(), 2, 1, nullptr, 0, nullptr));
    ASSERT_EQ(Back.Scenes.size(), 1u);
    ASSERT_EQ(Back.Scenes[0]->GeomRoot->NumChildren(), 1);
    const IPObjectStruct *P = Back.Scenes[0]->GeomRoot->Child(0)->Obj;
    ASSERT_TRUE(IP_IS_POINT_OBJ(P));
    EXPECT_DOUBLE_EQ(P->U.Pt[0], 3.25);
    EXPECT_DOUBLE_EQ(P->U.Pt[2], -3.25);
}

// Loads a file into a database that already has a scene of the same name, and checks that neither
// names nor IDs collide.
TEST_F(SceneFileTest, ReadingShiftsIdsAboveTheCounterAndRenamesDuplicateScenes)
{
    std::string Path = Dir + "/ids.ttd";
    // Declared outside the block because it is compared after the writing database has been
    // destroyed.
    int SavedId;
    {
        VrnDBClass DB;
        auto *S = DB.AddScene("Same", 0);
        DB.SetActiveScene(S);
        AddPoint(DB, S, "Idp", 1.0);
        SavedId = S->GeomRoot->Child(0)->UniqueId;
        ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Path.c_str(), 2));
    }
    VrnDBClass DB;
    auto *Old = DB.AddScene("Same", 0);
    DB.SetActiveScene(Old);
    // Lifts the counter 100 above the value this call returns, so a loaded ID lies above it when
    // it has been shifted and not by chance.
    int Counter = VrnDspSetUniqueIdCounter(0) + 100;
    VrnDspSetUniqueIdCounter(Counter);
    ASSERT_TRUE(DB.LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr));
    ASSERT_EQ(DB.Scenes.size(), 2u);
    EXPECT_EQ(DB.Scenes[1], Old); /* read scenes go in front */
    EXPECT_NE(DB.Scenes[0]->SceneName, "Same");
    // The number after "Scene_#" is not fixed, so the prefix alone is compared.
    EXPECT_EQ(DB.Scenes[0]->SceneName.rfind("Scene_#", 0), 0u) << DB.Scenes[0]->SceneName;
    EXPECT_EQ(Sink.Count("The scene named \"Same\" already exists and was automatically renamed to"), 1);
    int Loaded = DB.Scenes[0]->GeomRoot->Child(0)->UniqueId;
    EXPECT_GT(Loaded, Counter);
    EXPECT_NE(Loaded, SavedId);
    // The counter must have moved past the loaded IDs as well, or the next new node could repeat
    // one of them.
    EXPECT_GT(VrnDspNextUniqueId(), Loaded);
}

// The conversion works through the list in place: the string turns into the number 0 and its
// numeric neighbour keeps 4.
TEST_F(SceneFileTest, StringObjectsBecomeZeroWithAWarning)
{
    IPObjectStruct *L = IPGenListObject("L", IPGenStrObject("txt", "hello", nullptr), nullptr);
    IPListObjectAppend(L, IPGenNumObject("n", 4.0, nullptr));
    VrnDspForceStringToNumeric(L);
    EXPECT_EQ(Sink.Count("String object type \"txt\" detected and ignored (forced to numeric type).\n"), 1);
    // Fetched from the list again after the conversion, so the test does not rely on the old
    // element still being the same object.
    const IPObjectStruct *T = IPListObjectGet(L, 0);
    ASSERT_EQ(T->ObjType, IP_OBJ_NUMERIC);
    EXPECT_DOUBLE_EQ(T->U.R, 0.0);
    EXPECT_DOUBLE_EQ(IPListObjectGet(L, 1)->U.R, 4.0);
    IPFreeObject(L);
}

// The reader is chosen by the file's extension, in either case of letters and ignoring dots in
// folder names.
TEST_F(SceneFileTest, ExchangeFormatsLoadByTheExtensionOfTheLastComponent)
{
    // Polys shows which reader ran and how: two STL facets give 2, and the OBJ quad stays a single
    // polygon instead of being split into triangles. The ".stl" in the last folder name must not
    // send tri.obj to the STL reader.
    struct Case {
        const char *Name;
        const char *Text;
        int Polys;
    } Cases[] = {
        {"two.stl",
         "solid t\n"
         "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nendloop\nendfacet\n"
         "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 1 0\nvertex 0 1 0\nendloop\nendfacet\n"
         "endsolid t\n",
         2},
        {"quad.OBJ", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", 1},
        {"my.stl.dir/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 1},
    };
    for (const Case &C : Cases) {
        std::string Path = Dir + "/" + C.Name;
        // WriteAll needs the folder to exist, so it is made first for the one case that has it.
        if (std::strchr(C.Name, '/') != nullptr)
            mkdir((Dir + "/my.stl.dir").c_str(), 0755);
        WriteAll(Path, C.Text);
        VrnDBClass DB;
        DB.SetActiveScene(DB.AddScene(nullptr, 0));
        ASSERT_TRUE(DB.LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr)) << C.Name;
        std::vector<VrnDspDbObjectClass *> Leaves;
        // Polygons are summed over all leaves, so the test does not depend on how deeply a reader
        // nests its objects.
        DB.ActiveScene->GeomRoot->CollectLeaves(Leaves);
        int Polys = 0;
        for (VrnDspDbObjectClass *Leaf : Leaves)
            if (Leaf->Obj != nullptr && IP_IS_POLY_OBJ(Leaf->Obj))
                Polys += IPPolyListLen(Leaf->Obj->U.Pl);
        EXPECT_EQ(Polys, C.Polys) << C.Name;
    }

    std::string Iges = Dir + "/part.igs";
    WriteAll(Iges, "not read\n");
    VrnDBClass DB;
    DB.SetActiveScene(DB.AddScene(nullptr, 0));
    /* A broken IGES file loads nothing and says so: it was opened. */
    EXPECT_FALSE(DB.LoadScenesFile(Iges.c_str(), 2, 0, nullptr, 0, nullptr));
    // The two counts together tell a file that was opened but held nothing usable from one that
    // could not be opened.
    EXPECT_EQ(Sink.Count("No supported geometry read from file at path"), 1);
    EXPECT_EQ(Sink.Count("Cannot open file at path"), 0);
    EXPECT_EQ(DB.ActiveScene->GeomRoot->NumChildren(), 0);
}
