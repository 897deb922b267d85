/* The editing commands: deletion rules and their messages, rename, cut, */
/* copy and paste through the clipboard.                                  */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "VrnDB.h"
#include "VrnDspConfig.h"
#include "vorn/ip_obj.h"

namespace {

// Gives each test a fresh database with one active scene. Its geometry children are Pa at 0, Pb at
// 1 and the empty list Grp at 2, next to one camera and two lights; the tests rely on these
// positions and counts.
class EditTest : public SceneTest {
protected:
    VrnDBClass DB;
    VrnDspDbObjectSceneClass *S1 = nullptr, *S2 = nullptr;
    void SetUp() override
    {
        SceneTest::SetUp();
        // Points the model search at a folder that should not exist, so cameras and lights do not
        // depend on files installed on the machine.
        VrnDspGlblSettings.Main.AppObjectsDir = "/nonexistent-objects";
        S1 = DB.AddScene("One", 0);
        DB.SetActiveScene(S1);
        for (const char *Name : {"Pa", "Pb"})
            DB.AddKernelObject(IPGenPtObject(Name, 1, 2, 3, nullptr), VRN_DSP_KIND_GEOMETRY, S1);
        // An empty list object serves as a group that nodes can be pasted into.
        DB.AddKernelObject(IPGenListObject("Grp", nullptr, nullptr), VRN_DSP_KIND_GEOMETRY, S1);
        // A single camera makes it the last one at once, while the two lights allow one deletion
        // before that rule applies.
        S1->Cameras->AddChild(new VrnDspDbObjectCameraClass(nullptr, false, true), false);
        S1->Lights->AddChild(new VrnDspDbObjectLightClass(nullptr, false, true), false);
        S1->Lights->AddChild(new VrnDspDbObjectLightClass(nullptr, false, true), false);
    }
};

} // namespace

// Each refusal is checked through CheckDeleteRules for its message and through DeleteObject for
// its effect.
TEST_F(EditTest, DeletionRulesRefuseWithTheirMessages)
{
    VrnDspDbObjectClass Axes(nullptr, VRN_DSP_KIND_AXES, nullptr, true, false);
    VrnDspDbObjectClass Grid(nullptr, VRN_DSP_KIND_GRID, nullptr, true, false);
    // With no parent this node leads to no scene, which is the case its message reports.
    VrnDspDbObjectClass Loose(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, true, false);
    struct {
        VrnDspDbObjectClass *Node;
        const char *Message;
    } Cases[] = {
        {&Axes, "Cannot delete the axes.\n"},
        {&Grid, "Cannot delete the grid.\n"},
        {&Loose, "Failed to identify the scene of the object to be deleted. Aborted.\n"},
        {S1->GeomRoot, "Cannot delete the geometry folder.\n"},
        {S1->Cameras, "Cannot delete the cameras' folder.\n"},
        {S1->Cameras->Child(0), "Cannot Remove the last Camera.\n"},
        {S1->Lights, "Cannot delete the light Sources' folder.\n"},
        {S1, "Cannot delete the last scene.\n"},
    };
    for (auto &C : Cases) {
        Sink.Lines.clear();
        EXPECT_FALSE(DB.CheckDeleteRules(C.Node)) << C.Message;
        EXPECT_EQ(Sink.Count(C.Message), 1) << C.Message;
        // Null is also what a successful deletion returns below, so the child counts have to show
        // what really happened.
        EXPECT_EQ(DB.DeleteObject(C.Node, false, false, true), nullptr);
    }
    EXPECT_EQ(S1->Cameras->NumChildren(), 1);
    /* One light of two may go; then the last one is kept. */
    EXPECT_EQ(DB.DeleteObject(S1->Lights->Child(0), false, false, true), nullptr);
    EXPECT_EQ(S1->Lights->NumChildren(), 1);
    Sink.Lines.clear();
    EXPECT_FALSE(DB.CheckDeleteRules(S1->Lights->Child(0)));
    EXPECT_EQ(Sink.Count("Cannot delete the last light Source.\n"), 1);
    /* The active scene is kept; another scene may go. */
    S2 = DB.AddScene("Two", 1);
    Sink.Lines.clear();
    // With a second scene present, S1 is refused for being active. While it was alone, the same
    // call gave the message about the last scene, so that rule takes precedence.
    EXPECT_FALSE(DB.CheckDeleteRules(S1));
    EXPECT_EQ(Sink.Count("Cannot delete the active scene.\n"), 1);
    DB.DeleteObject(S2, false, false, true);
    EXPECT_EQ(DB.Scenes.size(), 1u);
}

TEST_F(EditTest, CutPasteMovesNodesAndPasteRefusesLeaves)
{
    VrnDspDbObjectClass *Pa = S1->GeomRoot->Child(0), *Grp = S1->GeomRoot->Child(2);
    // A node that has been cut waits in the clipboard without a parent and with ID -1.
    ASSERT_TRUE(DB.Cut({Pa}));
    EXPECT_EQ(S1->GeomRoot->NumChildren(), 2);
    ASSERT_EQ(DB.Clipboard.size(), 1u);
    EXPECT_EQ(DB.Clipboard[0]->Parent, nullptr);
    EXPECT_EQ(DB.Clipboard[0]->UniqueId, -1);

    // Pb has moved up to index 0 now that Pa is gone.
    VrnDspDbObjectClass *Pb = S1->GeomRoot->Child(0);
    Sink.Lines.clear();
    EXPECT_FALSE(DB.Paste(Pb));
    EXPECT_EQ(Sink.Count("Paste: Cannot paste an object to a leaf object.\n"), 1);
    /* Pasting twice gives two copies; the clipboard keeps its node. */
    ASSERT_TRUE(DB.Paste(Grp));
    ASSERT_TRUE(DB.Paste(Grp));
    EXPECT_EQ(Grp->NumChildren(), 2);
    // The kernel list inside Grp must grow along with its child nodes, or the two views of the
    // group would disagree.
    EXPECT_EQ(IPListObjectLength(Grp->Obj), 2);
    EXPECT_EQ(Grp->Child(0)->Parent, Grp);
    EXPECT_EQ(DB.Clipboard.size(), 1u);
    const IPObjectStruct *P = Grp->Child(1)->Obj;
    ASSERT_TRUE(P != nullptr && IP_IS_POINT_OBJ(P));
    EXPECT_DOUBLE_EQ(P->U.Pt[2], 3.0);

    /* A refused node among those cut keeps everything in place. */
    Sink.Lines.clear();
    // Pb alone could be cut, but the geometry folder may not. All nodes are judged before one is
    // moved, so Pb stays and the clipboard keeps its earlier content.
    EXPECT_FALSE(DB.Cut({Pb, S1->GeomRoot}));
    EXPECT_EQ(S1->GeomRoot->NumChildren(), 2);
    EXPECT_EQ(DB.Clipboard.size(), 1u);
    /* Copy clones without moving. */
    DB.CopyToClipboard({Pb, Grp});
    // Two and not three: copying replaces what the clipboard held.
    EXPECT_EQ(DB.Clipboard.size(), 2u);
    EXPECT_EQ(S1->GeomRoot->NumChildren(), 2);
}

TEST_F(EditTest, RenameRulesForScenesAndObjects)
{
    S2 = DB.AddScene("Two", 1);
    // Scene names are compared without regard to case, so "one" clashes with "One".
    EXPECT_FALSE(DB.RenameObject("one", S2));
    EXPECT_EQ(Sink.Count("Scene named \"one\" already exists."), 1);
    EXPECT_EQ(S2->SceneName, "Two");
    EXPECT_TRUE(DB.RenameObject("Three", S2));
    EXPECT_EQ(DB.FindSceneByName("three"), S2);
    VrnDspDbObjectClass *Pa = S1->GeomRoot->Child(0);
    EXPECT_FALSE(DB.RenameObject("", Pa));
    EXPECT_EQ(Sink.Count("Rename: cannot rename object to an empty name."), 1);
    EXPECT_TRUE(DB.RenameObject("new name!", Pa));
    // The space and the exclamation mark both turn into underscores. Comparing the prefix leaves
    // room for an ending after them.
    EXPECT_EQ(std::string(Pa->GetName(true)).rfind("new_name_", 0), 0u) << Pa->GetName(true);
}

// An object may share a name with another if the user agrees, unlike a scene, whose duplicate is
// refused outright.
TEST_F(EditTest, RenameAsksBeforeDuplicatesAndTakesTheNewId)
{
    // The host stands in for the user and answers no, so the rename must be dropped and Pa keep
    // its name.
    Host.ConfirmAnswer = false;
    VrnDspDbObjectClass *Pa = S1->GeomRoot->Child(0), *Pb = S1->GeomRoot->Child(1);
    std::string PbName = Pb->GetName(true);
    EXPECT_FALSE(DB.RenameObject(PbName.c_str(), Pa));
    ASSERT_EQ(Host.Confirmations.size(), 1u);
    EXPECT_EQ(Host.Confirmations[0], (std::vector<std::string>{"An object by this name already exists.",
                                                               "If you select to continue ambiguity might",
                                                               "result in the processing of these objects"}));
    EXPECT_NE(std::string(Pa->GetName(true)), PbName);
    /* A name without "_#" leaves the node without an ID; one with it takes it. */
    const struct {
        const char *Name;
        int Id;
    } Cases[] = {{"plain", -1}, {"withid_#000777", 777}};
    // The ID is read from the digits after "_#", leading zeros ignored: "000777" gives 777. The
    // same node goes through both cases, so it first loses its ID and then gains a new one.
    for (const auto &C : Cases) {
        ASSERT_TRUE(DB.RenameObject(C.Name, Pa)) << C.Name;
        EXPECT_STREQ(Pa->GetName(true), C.Name);
        EXPECT_EQ(Pa->UniqueId, C.Id) << C.Name;
    }
    /* A scene may take its own name in another case. */
    EXPECT_TRUE(DB.RenameObject("ONE", S1));
    EXPECT_EQ(S1->SceneName, "ONE");
}
