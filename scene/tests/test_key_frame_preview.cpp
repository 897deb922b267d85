/* Key-frame previews through the database's temporary-display list: the  */
/* record owns its pose nodes, the list owns the path in slot 0, and every */
/* way of ending either leaves no dangling entry and frees everything once */
/* (run under the sanitizer build to catch a slip).                         */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "VrnDB.h"
#include "VrnDspKeyFrameAnim.h"
#include "vorn/ip_obj.h"

namespace {

class KeyFramePreviewTest : public ::testing::Test {
protected:
    TarvexTestSceneHostClass Host;
    TarvexTestSceneScope Scope{&Host};
    /* The preview is the real database's temporary-display list. */
    VrnDBClass *DB = new VrnDBClass();
    VrnDspDbObjectClass *Owner = nullptr;

    void SetUp() override
    {
        Owner = new VrnDspDbObjectClass(IPGenPtObject("Mover", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false,
                                        true);
    }
    void TearDown() override
    {
        delete Owner;
        delete DB;
    }
    static VrnDspKeyFrameStruct KF(double t)
    {
        return VrnDspKeyFrameStruct{0, 0, 10 * t, t, 2 * t, 0, 1, {0, 0, 0, 0}, 1, t};
    }
    VrnDspKeyFrameAnimStruct *ThreeKeys()
    {
        auto *Anim = new VrnDspKeyFrameAnimStruct("Transform", Owner);
        for (int k = 0; k < 3; k++)
            EXPECT_TRUE(Anim->InsertKeyFrame(KF(k), nullptr, false));
        return Anim;
    }
    bool Borrowed(const VrnDspDbObjectClass *n) const
    {
        for (const VrnDspDbObjectClass *b : DB->BorrowedTempObjects)
            if (b == n)
                return true;
        return false;
    }
};

} // namespace

TEST_F(KeyFramePreviewTest, RepeatedPreviewsKeepOnePathAndThePosesOnce)
{
    VrnDspKeyFrameAnimStruct *Anim = ThreeKeys();
    /* Each pose is shown as it comes; from two keys on the path takes slot 0. */
    ASSERT_EQ(DB->TempObjects.size(), 3u);
    for (int Round = 0; Round < 4; Round++) {
        Anim->CreatePreviewObjects();
        ASSERT_EQ(DB->TempObjects.size(), 4u);
        /* Before the path is built slot 0 holds an empty list.             */
        ASSERT_NE(DB->TempObjects[0]->Obj, nullptr);
        EXPECT_FALSE(Borrowed(DB->TempObjects[0]));
        Anim->BuildAndApply();
        ASSERT_EQ(DB->TempObjects.size(), 4u);
        EXPECT_EQ(DB->TempObjects[0]->Obj->ObjType, IP_OBJ_CURVE);
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(DB->TempObjects[static_cast<size_t>(k) + 1], Anim->KeyFrameNodes[k]);
            EXPECT_TRUE(Borrowed(Anim->KeyFrameNodes[k]));
        }
    }
    DB->ClearTempObjects();
    EXPECT_TRUE(DB->TempObjects.empty());
    EXPECT_TRUE(DB->BorrowedTempObjects.empty());
    /* The record still owns, and frees, its poses.                         */
    EXPECT_EQ(Anim->KeyFrameNodes.GetNumItems(), 3);
    delete Anim;
}

TEST_F(KeyFramePreviewTest, RemovingKeyFramesAndTheRecordUnlistsThePoses)
{
    VrnDspKeyFrameAnimStruct *Anim = ThreeKeys();
    Anim->CreatePreviewObjects();
    Anim->BuildAndApply();
    VrnDspDbObjectClass *Kept = Anim->KeyFrameNodes[0];
    /* Without its display the node comes back to the caller, unlisted.    */
    EXPECT_EQ(Anim->RemoveKeyFrame(0, false), Kept);
    EXPECT_FALSE(DB->IsTempObject(Kept));
    delete Kept;
    EXPECT_EQ(Anim->RemoveKeyFrame(0, true), nullptr);
    EXPECT_EQ(Anim->RemoveKeyFrame(5, true), nullptr);
    ASSERT_EQ(DB->TempObjects.size(), 2u);
    /* The record goes while its last pose is shown: only the path stays.  */
    delete Anim;
    ASSERT_EQ(DB->TempObjects.size(), 1u);
    EXPECT_TRUE(DB->BorrowedTempObjects.empty());
    DB->RemoveAllTempObjects();
    EXPECT_TRUE(DB->TempObjects.empty());
}

TEST_F(KeyFramePreviewTest, SlotZeroReplacementFreesOnlyWhatTheListOwns)
{
    VrnDspDbObjectClass Pose(IPGenPtObject("Pose", 1, 2, 3, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    DB->AppendTempObject(&Pose, false);
    auto *Path =
        new VrnDspDbObjectClass(IPGenPtObject("Path", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    /* A borrowed slot 0 is unlisted, not deleted (Pose lives on the stack). */
    DB->ReplaceTempSlot0(Path);
    ASSERT_EQ(DB->TempObjects.size(), 1u);
    EXPECT_EQ(DB->TempObjects[0], Path);
    EXPECT_TRUE(DB->BorrowedTempObjects.empty());
    /* An owned slot 0 is deleted; an empty list gets the node appended.   */
    DB->ReplaceTempSlot0(
        new VrnDspDbObjectClass(IPGenPtObject("Path2", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true));
    ASSERT_EQ(DB->TempObjects.size(), 1u);
    EXPECT_STREQ(DB->TempObjects[0]->GetName(true), "Path2");
    DB->ReplaceTempSlot0(nullptr);
    EXPECT_TRUE(DB->TempObjects.empty());
    DB->ReplaceTempSlot0(
        new VrnDspDbObjectClass(IPGenPtObject("Path3", 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, nullptr, false, true));
    EXPECT_EQ(DB->TempObjects.size(), 1u);
    /* A selected borrowed node is still unlisted on request.               */
    Pose.SelectionState = 1;
    DB->AppendTempObject(&Pose, false);
    EXPECT_TRUE(DB->RemoveTempObject(&Pose, true));
    EXPECT_FALSE(DB->IsTempObject(&Pose));
    /* The database's end deletes what it owns and leaves borrowed nodes.  */
    DB->AppendTempObject(&Pose, false);
}
