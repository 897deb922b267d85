/* The views' set-up in scene files, display definitions in scripts, save  */
/* again, companion scripts, load option records and named insertion.      */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneFileSupport.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/mat_lib.h"

namespace {

/* The script beside a saved scene: the headless host says there is one. */
class SetupFileTest : public SceneFileTest {
protected:
    void SetUp() override
    {
        SceneFileTest::SetUp();
        Host.SaveScriptAnswer = true;
    }
};

// The vertices are chained last to first and give the corners (x0, 0), (x0 + Size, 0) and (x0,
// Size). With x0 40 and Size 20 the triangle runs from 40 to 60 in X. The caller owns the object.
IPObjectStruct *Triangle(const char *Name, double x0, double Size)
{
    IPVertexStruct *V3 = IPAllocVertex2(nullptr), *V2 = IPAllocVertex2(V3), *V1 = IPAllocVertex2(V2);
    V1->Coord[0] = x0;
    V2->Coord[0] = x0 + Size;
    V3->Coord[0] = x0;
    V3->Coord[1] = Size;
    IPObjectStruct *T = IPGenPOLYObject(IPAllocPolygon(0, V1, nullptr));
    IPSetObjectName(T, Name);
    return T;
}

// Part may span several lines; it then also fixes their order and indentation.
bool Contains(const std::string &Text, const std::string &Part)
{
    return Text.find(Part) != std::string::npos;
}

} // namespace

TEST_F(SetupFileTest, ViewsSetupIsWrittenAndReadBack)
{
    VrnDBClass DB;
    VrnDspDbObjectSceneClass *S = DB.AddScene("Views", 0);
    DB.SetActiveScene(S);
    DB.PlaceGeometry(Triangle("Tri", 0, 1), nullptr, -1, false);
    // A reference into the scene, so what is assigned here is what the save below writes.
    VrnDspWindowsSetupStruct &W = S->Windows;
    W.LayoutCode = 4;
    W.WinProps = {"DrawStyle 1;", "DrawStyle 2;"};
    IPObjectStruct *Anim = IPGenListObject("AnimProp", nullptr, nullptr);
    IPListObjectAppend(Anim, IPGenNUMValObject(0.25));
    // Window 0 has no animation and window 1 has one. The gap must survive the round trip, so that
    // the list does not slip to window 0.
    W.WinAnimProps = {nullptr, Anim};
    W.Cameras.resize(2);
    // Only the second camera is changed, which would bring a mixed-up index to light.
    W.Cameras[1].EyePos[0] = 3.5;
    W.WindowsManager = "main|layout";
    W.OglManager = "views|layout";
    S->GeomRootExpanded = false;
    const std::string Path = Dir + "/views.ttd";
    // Without a node the whole list of scenes is written.
    ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Path.c_str(), 2));
    const std::string Text = ReadAll(Path);
    for (const char *Line : {"[OBJECT\n    [IsActiveScene 1]\n    [OGL_SETUP 4]\n",
                             "    [OGL_WIN_PROPS_WIN_0 \"DrawStyle 1;\"]\n    [OGL_WIN_PROPS_WIN_1 \"DrawStyle 2;\"]\n",
                             "    [OGL_WIN_ANIM_PROPS_WIN_1 \"DrawStyle 2;\"\n",
                             "    [WINDOWS_MANAGER_SETUP \"main|layout\"]\n    [OGL_MANAGER_SETUP \"views|layout\"]\n"
                             "    [SCENE_NAME \"Views\"]\n    [HierItemExpanded 1]\n    TARVEX_SCENE\n\n",
                             "    [OBJECT [HierItemExpanded 0] GEOMETRY\n"})
        EXPECT_TRUE(Contains(Text, Line)) << Line;
    // A null entry writes no record at all; the index in the record's name is what puts the other
    // one back in its place.
    EXPECT_FALSE(Contains(Text, "OGL_WIN_ANIM_PROPS_WIN_0"));
    EXPECT_FALSE(Contains(Text, "CAMERAS")) << "an empty cameras folder writes nothing";

    // A second database makes sure that the values checked below can come only from the file.
    VrnDBClass Back;
    ASSERT_TRUE(Back.LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr));
    ASSERT_EQ(Back.Scenes.size(), 1u);
    const VrnDspWindowsSetupStruct &R = Back.Scenes[0]->Windows;
    EXPECT_EQ(R.LayoutCode, 4);
    EXPECT_EQ(R.WinProps, W.WinProps);
    ASSERT_EQ(R.WinAnimProps.size(), 2u);
    EXPECT_EQ(R.WinAnimProps[0], nullptr);
    ASSERT_NE(R.WinAnimProps[1], nullptr);
    ASSERT_EQ(IPListObjectLength(R.WinAnimProps[1]), 1);
    EXPECT_DOUBLE_EQ(IPListObjectGet(R.WinAnimProps[1], 0)->U.R, 0.25);
    ASSERT_EQ(R.Cameras.size(), 2u);
    EXPECT_DOUBLE_EQ(R.Cameras[1].EyePos[0], 3.5);
    EXPECT_EQ(R.WindowsManager, "main|layout");
    EXPECT_EQ(R.OglManager, "views|layout");
    EXPECT_FALSE(Back.Scenes[0]->GeomRootExpanded);
    EXPECT_EQ(Back.Scenes[0]->Cameras->NumChildren(), 0) << "reading adds no default cameras";
    // One scene was read, so the host is asked once to restore a set-up.
    EXPECT_EQ(Host.SetupsRestored, 1);
}

TEST_F(SetupFileTest, DisplayDefinitionsGoThroughAScript)
{
    VrnDBClass DB;
    VrnDspDbObjectSceneClass *S = DB.AddScene("Defs", 0);
    DB.SetActiveScene(S);
    VrnDspDbObjectClass *A = DB.PlaceGeometry(IPGenPtObject("Ab", 0, 0, 0, nullptr), nullptr, -1, false);
    VrnDspDbObjectClass *B = DB.PlaceGeometry(IPGenPtObject("b", 0, 0, 0, nullptr), nullptr, -1, false);
    // Three different sizes, 3.5 for A, 1.25 for B and 7 for the scene, show later which
    // definition reached which target.
    A->CurrentProps.RelPtSize.Value = 3.5;
    A->SetVisible(0, false);
    B->CurrentProps.RelPtSize.Value = 1.25;
    S->CurrentProps.RelPtSize.Value = 7;
    std::string Defs;
    S->WriteDisplayDefsText(Defs);
    // The scene's own definition has to come first in the text.
    EXPECT_EQ(Defs.rfind("\n#Def_Scene_OGL_OBJ_PROPS = \"", 0), 0u);
    // Only hidden objects get such a line; for a visible one like B nothing is written.
    EXPECT_TRUE(Contains(Defs, "\n#" + std::string(A->GetName()) + "_invisible = TRUE;##\n"));
    EXPECT_FALSE(Contains(Defs, std::string(B->GetName()) + "_invisible"));
    const std::string Script = Dir + "/s.vrn";
    // An ordinary statement goes ahead of the definitions, so the reader has to find them among
    // other script text.
    WriteAll(Script, "a = sphere(0, 0, 0, 1);\n" + Defs);

    VrnDspDbObjectSceneClass Loaded("L");
    Loaded.ReadDisplayDefsFromScript(Script.c_str());
    // One each for the scene, A and B. The invisible line of A belongs to its definition and is
    // not counted separately.
    ASSERT_EQ(Loaded.DisplayDefs.size(), 3u);
    // Null stands for the scene itself, which takes its own definition here.
    Loaded.ApplyStoredDisplayDefs(nullptr);
    EXPECT_DOUBLE_EQ(Loaded.CurrentProps.RelPtSize.GetValue(), 7);
    /* "b" must not take the definition of "..._b..." names that merely contain it. */
    IPObjectStruct *FirstB = IPGenPtObject(B->GetName(), 0, 0, 0, nullptr);
    IPObjectStruct *SecondB = IPGenPtObject(B->GetName(), 0, 0, 0, nullptr);
    IPObjectStruct *FirstA = IPGenPtObject(A->GetName(), 0, 0, 0, nullptr);
    // B comes before A here although A's definition may stand earlier in the script, so the match
    // must go by name and not by position.
    Loaded.ApplyStoredDisplayDefs(FirstB);
    Loaded.ApplyStoredDisplayDefs(SecondB);
    Loaded.ApplyStoredDisplayDefs(FirstA);
    // A definition is removed once it is applied, the scene's own included, so nothing remains
    // after the three matches.
    EXPECT_TRUE(Loaded.DisplayDefs.empty());
    ASSERT_NE(AttrIDGetObjectStrAttrib(FirstB, VRN_DSP_ATTR_PROPS_TEXT), nullptr);
    EXPECT_EQ(AttrIDGetObjectStrAttrib(SecondB, VRN_DSP_ATTR_PROPS_TEXT), nullptr) << "each definition is used once";
    EXPECT_NE(AttrIDGetObjectIntAttrib(FirstB, VRN_DSP_ATTR_INVISIBLE), 1);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(FirstA, VRN_DSP_ATTR_INVISIBLE), 1);
    /* The node takes the properties from attribute 447. */
    VrnDspDbObjectClass Node(FirstA, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    EXPECT_DOUBLE_EQ(Node.CurrentProps.RelPtSize.GetValue(), 3.5);
    // FirstA went to Node, so only the two objects that no node took over are freed here.
    IPFreeObject(FirstB);
    IPFreeObject(SecondB);

    /* A hidden flag of FALSE leaves the object visible; a missing file adds nothing. */
    WriteAll(Script, "\n#q_OGL_OBJ_PROPS = \"RelPtSize 2;\";\n#q_invisible = FALSE;##\n");
    VrnDspDbObjectSceneClass Other("O");
    Other.ReadDisplayDefsFromScript((Dir + "/absent.vrn").c_str());
    EXPECT_TRUE(Other.DisplayDefs.empty());
    Other.ReadDisplayDefsFromScript(Script.c_str());
    IPObjectStruct *Q = IPGenPtObject("Q", 0, 0, 0, nullptr);
    Other.ApplyStoredDisplayDefs(Q);
    // The definition written for "q" reaches the object "Q", so names match regardless of case,
    // and the stored text comes back in lower case.
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(Q, VRN_DSP_ATTR_PROPS_TEXT), "relptsize 2;");
    EXPECT_NE(AttrIDGetObjectIntAttrib(Q, VRN_DSP_ATTR_INVISIBLE), 1);
    IPFreeObject(Q);
}

TEST_F(SetupFileTest, SaveAgainAndCompanionScripts)
{
    VrnDBClass DB;
    VrnDspDbObjectSceneClass *S = DB.AddScene("Again", 0);
    DB.SetActiveScene(S);
    // Nothing has been saved or loaded yet, so there is no file name to use again.
    EXPECT_FALSE(DB.SaveAgain(nullptr));
    EXPECT_EQ(Sink.Count("No object was saved/loaded yet.\n"), 1);

    /* After loading m.stl the text form goes to m.vtd without asking. */
    IPObjectStruct *Tri = Triangle("m", 0, 1);
    VrnMatType Unit;
    MatGenUnitMat(Unit);
    const std::string Stl = Dir + "/m.stl";
    // Written by the library and not through DB, so the file name that SaveAgain uses can come
    // only from the load below.
    ASSERT_NE(IPSTLSaveFile(Tri, Unit, 1, 0, 1, Stl.c_str(), 0), 0);
    IPFreeObject(Tri);
    ASSERT_TRUE(DB.LoadScenesFile(Stl.c_str(), 2, 0, nullptr, 0, nullptr));
    ASSERT_TRUE(DB.SaveAgain(S->GeomRoot));
    EXPECT_TRUE(Host.Confirmations.empty());
    EXPECT_TRUE(Exists(Dir + "/m.vtd"));

    /* A ".ttd" target asks first; declining writes nothing. */
    const std::string Ttd = Dir + "/m.ttd";
    ASSERT_TRUE(DB.SaveToFile(S->GeomRoot->Child(0), nullptr, Ttd.c_str(), 2));
    // The question is asked although the file is gone, so it depends on the remembered target and
    // not on what is on disk. With the file removed, its absence after declining also proves that
    // nothing was written.
    std::remove(Ttd.c_str());
    Host.ConfirmAnswer = false;
    EXPECT_FALSE(DB.SaveAgain(S->GeomRoot->Child(0)));
    ASSERT_EQ(Host.Confirmations.size(), 1u);
    EXPECT_EQ(Host.Confirmations[0],
              (std::vector<std::string>{"Are you sure you want to overwrite the existing file:", Ttd}));
    EXPECT_FALSE(Exists(Ttd));
    Host.ConfirmAnswer = true;
    EXPECT_TRUE(DB.SaveAgain(S->GeomRoot->Child(0)));
    EXPECT_TRUE(Exists(Ttd));

    /* Companion scripts: only for a scene or a geometry root, only when asked for. */
    const struct {
        bool Auto;
        VrnDspDbObjectClass *Node;
        const char *Leaf;
        const char *Script;
    } Cases[] = {{false, S, "a.ttd", nullptr},
                 {true, S, "b.ttd", "/b_Tarvex.vrn"},
                 {true, S->GeomRoot, "c.d/e.ttd", "/c.d/e_Tarvex.vrn"},
                 {true, S->GeomRoot->Child(0), "f.ttd", nullptr}};
    // The script's name is the saved path with its ending replaced by "_Tarvex.vrn". The dot in
    // the directory "c.d" shows that only the ending of the last part may be cut. The directory
    // has to exist before the save.
    ASSERT_EQ(mkdir((Dir + "/c.d").c_str(), 0700), 0);
    for (const auto &C : Cases) {
        // Cleared for each case, so that a script from an earlier save cannot satisfy the check.
        Host.ScriptsSaved.clear();
        Host.Config.AutoSaveScript = C.Auto;
        ASSERT_TRUE(DB.SaveToFile(C.Node, nullptr, (Dir + "/" + C.Leaf).c_str(), 2));
        if (C.Script == nullptr)
            EXPECT_TRUE(Host.ScriptsSaved.empty()) << C.Leaf;
        else
            EXPECT_EQ(Host.ScriptsSaved, std::vector<std::string>{Dir + C.Script}) << C.Leaf;
    }
}

TEST_F(SetupFileTest, LoadRecordsRescaleOnlyWhenTheirFlagIsSet)
{
    IPObjectStruct *Big = Triangle("Big", 40, 20);
    VrnMatType Unit;
    MatGenUnitMat(Unit);
    const std::string Stl = Dir + "/big.stl";
    ASSERT_NE(IPSTLSaveFile(Big, Unit, 1, 0, 1, Stl.c_str(), 0), 0);
    IPFreeObject(Big);
    VrnDspLoadSTLFileParamsStruct On, Off;
    On.Rescale = 1;
    // The records hold the addresses of On and Off, which therefore have to outlive them.
    const VrnDspFileFormatParamsStruct WithOn{&On, VRN_DSP_FORMAT_STL}, WithOff{&Off, VRN_DSP_FORMAT_STL};
    const struct {
        const VrnDspFileFormatParamsStruct *Options;
        double Extent, Centre;
    } Cases[] = {{nullptr, 20, 50}, {&WithOff, 20, 50}, {&WithOn, 1, 0}};
    for (const auto &C : Cases) {
        // A fresh database for each case, so that the box covers one triangle and not those loaded
        // before.
        VrnDBClass DB;
        DB.SetActiveScene(DB.AddScene("S", 0));
        ASSERT_TRUE(DB.LoadScenesFile(Stl.c_str(), 2, 0, nullptr, 0, C.Options));
        GMBBBoxStruct Box;
        ASSERT_TRUE(DB.ActiveScene->ComputeBBox(&Box, true));
        // X runs from 40 to 60, which is extent 20 around 50, both without options and with the
        // flag off. With the flag on it is extent 1 around 0, from -0.5 to 0.5.
        EXPECT_NEAR(Box.Max[0] - Box.Min[0], C.Extent, 1e-4);
        EXPECT_NEAR(0.5 * (Box.Max[0] + Box.Min[0]), C.Centre, 1e-4);
    }
    // The sink collects over all three loads, so a count of 1 means that only the last one was
    // refitted.
    EXPECT_EQ(Sink.Count("was refitted to domain [-1, 1]^3.\n"), 1);
}

TEST_F(SetupFileTest, NamedInsertionReplacesInPlace)
{
    VrnDBClass DB;
    // A null object inserts nothing and gives null back.
    EXPECT_EQ(DB.PlaceGeometry(nullptr, nullptr, -1, false), nullptr);
    VrnDspDbObjectClass *A = DB.PlaceGeometry(IPGenPtObject("a", 1, 0, 0, nullptr), nullptr, -1, false);
    ASSERT_NE(DB.ActiveScene, nullptr) << "a scene is made when there is none";
    DB.PlaceGeometry(IPGenPtObject("b", 2, 0, 0, nullptr), nullptr, -1, false);
    // Copied, since A is about to be replaced and its name is needed for the new object.
    std::string AName = A->GetName();
    VrnDspDbObjectClass *A2 = DB.PlaceGeometry(IPGenPtObject(AName.c_str(), 9, 0, 0, nullptr), A, -1, false);
    VrnDspDbObjectClass *Root = DB.ActiveScene->GeomRoot;
    ASSERT_EQ(Root->NumChildren(), 2);
    // The new node takes over index 0 and is not appended behind b, so the order in the tree
    // stays.
    EXPECT_EQ(Root->Child(0), A2);
    EXPECT_DOUBLE_EQ(A2->Obj->U.Pt[0], 9);
    EXPECT_EQ(IPListObjectGet(Root->Obj, 0), A2->Obj) << "the kernel list follows";
    EXPECT_EQ(IPListObjectLength(Root->Obj), 2);

    VrnDspDbObjectSceneClass *Other = DB.AddScene("Other", 1);
    // This call names its scene, so the object goes into Other although another scene is active.
    DB.AddKernelObject(IPGenPtObject("far", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, Other);
    // Kept in a variable because the table below points into its text.
    std::string Far = Other->GeomRoot->Child(0)->GetName();
    const struct {
        const char *Name;
        bool ActiveOnly, IgnoreSuffix;
        VrnDspDbObjectClass *Expected;
    } Cases[] = {{"GEOMETRY", true, false, Root},
                 {Far.c_str(), true, false, nullptr},
                 {Far.c_str(), false, false, Other->GeomRoot->Child(0)},
                 {"far", false, false, nullptr},
                 {"FAR", false, true, Other->GeomRoot->Child(0)},
                 {"fa", false, true, nullptr}};
    // The stored name has a suffix, so plain "far" is found only when suffixes are ignored; "FAR"
    // then matches too, as case does not count. "fa" fails even so, because this search wants the
    // whole name before the suffix.
    for (const auto &C : Cases)
        EXPECT_EQ(DB.FindObjectByName(C.Name, C.ActiveOnly, C.IgnoreSuffix, false), C.Expected) << C.Name;
    /* The scene's own suffix pass takes a name's part before "_#" as a prefix. */
    EXPECT_EQ(Other->FindObjectByName("fa_#999", true), Other->GeomRoot->Child(0));
}

TEST_F(SetupFileTest, SceneBoxUsesTwoTransformedCorners)
{
    VrnDspDbObjectSceneClass S("Box");
    GMBBBoxStruct Box;
    // Without geometry the call returns false and leaves the box inverted, the lower corner far
    // above the upper one, so that any point added would set both.
    EXPECT_FALSE(S.ComputeBBox(&Box, false));
    EXPECT_EQ(Box.Min[0], 2.3197171528332553e25);
    EXPECT_EQ(Box.Max[2], -2.3197171528332553e25);
    // A segment along the diagonal from (0, 0) to (1, 1), so its box has these two points as
    // corners.
    IPObjectStruct *Seg = IPGenPOLYLINEObject(IPAllocPolygon(0, IPAllocVertex2(IPAllocVertex2(nullptr)), nullptr));
    Seg->U.Pl->PVertex->Pnext->Coord[0] = 1;
    Seg->U.Pl->PVertex->Pnext->Coord[1] = 1;
    IPSetObjectName(Seg, "Seg");
    auto *N = new VrnDspDbObjectClass(Seg, VRN_DSP_KIND_GEOMETRY, nullptr, false, false);
    S.GeomRoot->AddChild(N, false);
    VrnMatType R;
    MatGenMatRotZ1(M_PI / 4, R);
    N->SetMatrix(R, false);
    ASSERT_TRUE(S.ComputeBBox(&Box, true));
    /* Corners (0,0) and (1,1) turned by 45 degrees: (0,0) and (0, sqrt 2). */
    EXPECT_NEAR(Box.Min[0], 0, 1e-12);
    // Turning all four corners would give another result: (1, 0) and (0, 1) would go to X 0.707
    // and -0.707. The box is exact here because the segment itself joins the two corners that are
    // used.
    EXPECT_NEAR(Box.Max[0], 0, 1e-12);
    EXPECT_NEAR(Box.Max[1], std::sqrt(2.0), 1e-12);
}

TEST_F(SetupFileTest, ListHeaderCarriesTheAxesProperties)
{
    VrnDBClass DB;
    VrnDspDbObjectSceneClass *S = DB.AddScene("Axes", 0);
    DB.SetActiveScene(S);
    const std::string Plain = Dir + "/plain.ttd";
    ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Plain.c_str(), 2));
    EXPECT_EQ(ReadAll(Plain).rfind("[OBJECT TARVEX_SCENES_LIST\n", 0), 0u) << "no axes, no header properties";

    // The axes are a child of the geometry root like other nodes and are told apart by their kind.
    auto *Axes = new VrnDspDbObjectClass(IPGenListObject("TarvexAxes", nullptr, nullptr), VRN_DSP_KIND_AXES, nullptr,
                                         true, true);
    S->GeomRoot->AddChild(Axes, false);
    ASSERT_EQ(DB.ActiveAxes(), Axes);
    Axes->CurrentProps.RelPtSize.Value = 4;
    const std::string Path = Dir + "/axes.ttd";
    ASSERT_TRUE(DB.SaveToFile(nullptr, nullptr, Path.c_str(), 2));
    // The properties now stand in the header, ahead of the name of the list.
    EXPECT_EQ(ReadAll(Path).rfind("[OBJECT [OGL_OBJ_PROPS \"", 0), 0u);
    // Changed after saving, so that the 4 expected below can come only from the file.
    Axes->CurrentProps.RelPtSize.Value = 1;
    ASSERT_TRUE(DB.LoadScenesFile(Path.c_str(), 2, 0, nullptr, 0, nullptr));
    // The loaded properties go to the axes already in the active scene and not to a new node.
    EXPECT_DOUBLE_EQ(Axes->CurrentProps.RelPtSize.GetValue(), 4);
    /* The axes themselves stay out of the file: read back, they would be */
    /* one more geometry object of the scene.                              */
    ASSERT_EQ(DB.Scenes.size(), 2u);
    // This is the scene read back: the one saved still has the axes under its root and would count
    // one child.
    EXPECT_EQ(DB.Scenes[0]->GeomRoot->NumChildren(), 0);
    // The axes were the only child of the geometry root, so the file has no geometry part at all.
    EXPECT_EQ(ReadAll(Path).find("GEOMETRY"), std::string::npos);
}
