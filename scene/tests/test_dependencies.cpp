/*
 * Checks how scene nodes record what they are made from and how those records drive updates,
 * renames and queries. A link is normally held on both ends: the made node's parameter string
 * quotes the source's name, and the source's dependents attribute quotes the made node's name. The
 * tests build small graphs under the active scene's geometry root, run an update, query or rename,
 * then read back the attributes, the levels, the nodes the modeller re-evaluated or the messages
 * in Sink. Folder is set only once a scene is active, so nodes can be added only after SetUp.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SceneTestSupport.h"
#include "VrnDB.h"
#include "VrnDspAttrIds.h"
#include "VrnDspDependencies.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

// A missing attribute reads as an empty string, so results can go straight into std::string or
// EXPECT_STREQ, neither of which would accept null as text.
const char *Str(const VrnDspDbObjectClass *n, int Id)
{
    const char *s = AttrIDGetObjectStrAttrib(n->Obj, Id);
    return s != nullptr ? s : "";
}

std::string Cat(std::initializer_list<std::string> Parts)
{
    std::string Out;
    for (const std::string &p : Parts)
        Out += p;
    return Out;
}

// Quotes the full name, the form in which both parameter strings and dependents lists refer to a
// node.
std::string Q(const VrnDspDbObjectClass *n)
{
    return Cat({"\"", n->GetName(true), "\""});
}

/* The nodes live in the active scene of a real database, where the update */
/* looks them up.                                                          */
class DependencyTest : public SceneTest {
protected:
    // Optional, so that the database is built after the base fixture is set up and destroyed
    // before that fixture is torn down.
    std::optional<VrnDBClass> DB;
    VrnDspDbObjectClass *Folder = nullptr;
    void SetUp() override
    {
        SceneTest::SetUp();
        DB.emplace();
        DB->SetActiveScene(DB->AddScene("Deps", 0));
        Folder = DB->ActiveScene->GeomRoot;
    }
    void TearDown() override
    {
        DB.reset();
        SceneTest::TearDown();
    }
    // The new node names Folder as its parent and is also added to Folder's children; the tests
    // hold the pointer but do not delete it.
    VrnDspDbObjectClass *Add(const char *Name)
    {
        auto *n =
            new VrnDspDbObjectClass(IPGenPtObject(Name, 0, 0, 0, nullptr), VRN_DSP_KIND_GEOMETRY, Folder, false, false);
        EXPECT_TRUE(Folder->AddChild(n, false));
        return n;
    }
    /* Made is made from Src through an object item of its parameter string. */
    void MadeFrom(VrnDspDbObjectClass *Made, std::initializer_list<VrnDspDbObjectClass *> Srcs)
    {
        std::string Params("FVRN_MDLR_TEST;G");
        Params += Q(Made);
        Params += ';';
        for (auto *s : Srcs) {
            Params += 'O';
            Params += Q(s);
            Params += ';';
            VrnDspAddDependent(s->Obj, Made->GetName(true));
        }
        AttrIDSetObjectStrAttrib(Made->Obj, VRN_DSP_ATTR_PARAM_STRING, Params.c_str());
    }
};

} // namespace

// The tree order must not matter: the order of re-evaluation has to come from the links alone.
TEST_F(DependencyTest, ChainIsReevaluatedInLevelOrder)
{
    VrnDspDbObjectClass *A = Add("A"), *B = Add("B"), *C = Add("C"), *Other = Add("Other");
    /* Listed out of order in the tree: C before B. */
    Folder->Children.Remove(1, nullptr);
    // The children now run A, C, Other, B, so a plain walk of the tree would meet C before its
    // source B.
    Folder->Children.Append(B);
    MadeFrom(C, {B});
    MadeFrom(B, {A});
    EXPECT_TRUE(A->UpdateDependents(0));
    using Step = std::pair<std::string, int>;
    // A itself is the start and is not re-evaluated. B is one link away and C two, and the
    // recorded numbers equal their dependency levels.
    EXPECT_EQ(Modeller.Reevaluated, (std::vector<Step>{{B->GetName(true), 1}, {C->GetName(true), 2}}));
    EXPECT_EQ(A->DependencyLevel, 0);
    EXPECT_EQ(B->DependencyLevel, 1);
    EXPECT_EQ(C->DependencyLevel, 2);
    // Other has no link to A, so the update leaves it at -1, apart from A's level 0.
    EXPECT_EQ(Other->DependencyLevel, -1);
    // The second argument limits how deep the search goes: C reaches A through B, which a limit of
    // 2 allows and 0 does not. The last check shows that the relation runs one way only.
    EXPECT_TRUE(C->DependsOn(A->GetName(true), 2));
    EXPECT_FALSE(C->DependsOn(A->GetName(true), 0));
    EXPECT_FALSE(A->DependsOn(C->GetName(true), 5));
}

TEST_F(DependencyTest, LoopStopsAtTheLevelLimit)
{
    VrnDspDbObjectClass *A = Add("A"), *B = Add("B");
    MadeFrom(A, {B});
    MadeFrom(B, {A});
    EXPECT_FALSE(A->UpdateDependents(0));
    // The failure comes before the first re-evaluation, so a loop leaves no node half updated.
    EXPECT_TRUE(Modeller.Reevaluated.empty());
    EXPECT_EQ(Sink.Count("Maximal recursion level (100), in dependency updating, was reached.  "
                         "Possibly a loop in dependency graph.\n"),
              1);
}

TEST_F(DependencyTest, QueriesSkipMissingNamesAndCheckBack)
{
    VrnDspDbObjectClass *A = Add("A"), *B = Add("B"), *C = Add("C");
    MadeFrom(C, {A, B});
    std::string Params = Str(C, VRN_DSP_ATTR_PARAM_STRING);
    // This name belongs to no node in the scene, so the string holds three object items but only
    // two can be resolved.
    Params += "O\"Deleted_#000999\";";
    AttrIDSetObjectStrAttrib(C->Obj, VRN_DSP_ATTR_PARAM_STRING, Params.c_str());
    EXPECT_EQ(C->GetDependencies(false).size(), 2u);
    // Breaks only B's end of the link; C's parameter string still names B. With true,
    // GetDependencies also requires the source to list C, so only A is left.
    VrnDspRemoveDependent(B->Obj, C->GetName(true));
    std::vector<IPObjectStruct *> Back = C->GetDependencies(true);
    ASSERT_EQ(Back.size(), 1u);
    EXPECT_EQ(Back[0], A->Obj);
    /* Named in both the parameter string and the auxiliary parameter: twice. */
    AttrIDSetObjectStrAttrib(C->Obj, VRN_DSP_ATTR_AUX_PARAMS, Q(A).c_str());
    EXPECT_EQ(A->GetDependents().size(), 2u);
}

TEST_F(DependencyTest, DependentsListEditing)
{
    VrnDspDbObjectClass *A = Add("A");
    // Covers the middle, first, last and sole entry, then a name that is absent and one that
    // differs in case. The last two must leave the list as it was, so removal matches case
    // exactly.
    struct {
        const char *Before, *Remove, *After;
    } Removes[] = {{"\"A\",\"B\",\"C\"", "B", "\"A\",\"C\""}, {"\"A\",\"B\",\"C\"", "A", "\"B\",\"C\""},
                   {"\"A\",\"B\",\"C\"", "C", "\"A\",\"B\""}, {"\"A\"", "A", ""},
                   {"\"A\",\"B\"", "Z", "\"A\",\"B\""},       {"\"A\",\"B\"", "b", "\"A\",\"B\""}};
    for (auto &c : Removes) {
        AttrIDSetObjectStrAttrib(A->Obj, VRN_DSP_ATTR_DEPENDENTS, c.Before);
        VrnDspRemoveDependent(A->Obj, c.Remove);
        EXPECT_STREQ(Str(A, VRN_DSP_ATTR_DEPENDENTS), c.After) << c.Before << " - " << c.Remove;
    }
    // Drops what the last table row left behind, so the additions start from no list at all.
    AttrIDFreeObjectAttribute(A->Obj, VRN_DSP_ATTR_DEPENDENTS);
    VrnDspAddDependent(A->Obj, "b");
    // Adding ignores case when it looks for duplicates: "B" counts as present because "b" is, and
    // the first spelling stays.
    VrnDspAddDependent(A->Obj, "B");
    VrnDspAddDependent(A->Obj, "C");
    EXPECT_STREQ(Str(A, VRN_DSP_ATTR_DEPENDENTS), "\"b\",\"C\"");

    // Only quoted names are replaced, so the bare name in the middle stays, while the quoted
    // lower-case one matches despite its case.
    EXPECT_EQ(
        VrnDspReplaceQuotedName("O\"Ball_#000001\"; Ball_#000001 \"ball_#000001\"", "Ball_#000001", "Sphere_#000001"),
        "O\"Sphere_#000001\"; Ball_#000001 \"Sphere_#000001\"");
    // Here the old and new names differ only in case, and the text comes back unchanged.
    EXPECT_EQ(VrnDspReplaceQuotedName("\"Ball\"", "ball", "BALL"), "\"Ball\"");
}

TEST_F(DependencyTest, RenamingFollowsObjectItemsListsAndAuxiliary)
{
    VrnDspDbObjectClass *A = Add("A"), *E = Add("E"), *F1 = Add("F1"), *G1 = Add("G1"), *H = Add("H"), *B = Add("B"),
                        *C = Add("C");
    std::string Old = A->GetName(true);
    // A refers to its sources in three ways: a single object item, an LO list and an LF list.
    // "Missing" matches no node, and the rename must still succeed.
    std::string Params =
        Cat({"FVRN_MDLR_TEST;G\"", Old, "\";O", Q(E), ";LO2,", Q(F1), ",\"Missing\";LF1,", Q(G1), ";"});
    AttrIDSetObjectStrAttrib(A->Obj, VRN_DSP_ATTR_PARAM_STRING, Params.c_str());
    AttrIDSetObjectStrAttrib(A->Obj, VRN_DSP_ATTR_AUX_PARAMS, Q(H).c_str());
    for (auto *n : {E, F1, G1, H})
        VrnDspAddDependent(n->Obj, Old.c_str());
    MadeFrom(B, {A});
    std::string CParams = Cat({"FVRN_MDLR_TEST;G", Q(C), ";LO2,\"", Old, "\",", Q(E), ";"});
    AttrIDSetObjectStrAttrib(C->Obj, VRN_DSP_ATTR_PARAM_STRING, CParams.c_str());
    // A's dependents now name both B, through an object item, and C, through a list item.
    VrnDspAddDependent(A->Obj, C->GetName(true));

    const std::string New = "Renamed_#000777";
    // The node takes its new name first; the next call then brings the references held by other
    // nodes, and A's own string, into line.
    A->SetObjectName(New.c_str());
    EXPECT_TRUE(VrnDspRenameObjectReferences(A, Old.c_str(), New.c_str()));
    const std::string QNew = Cat({"\"", New, "\""});
    for (auto *n : {E, F1, G1, H})
        EXPECT_STREQ(Str(n, VRN_DSP_ATTR_DEPENDENTS), QNew.c_str()) << n->GetName(true);
    EXPECT_NE(std::string(Str(A, VRN_DSP_ATTR_PARAM_STRING)).find(Cat({"G", QNew})), std::string::npos);
    EXPECT_NE(std::string(Str(B, VRN_DSP_ATTR_PARAM_STRING)).find(Cat({"O", QNew})), std::string::npos);
    EXPECT_NE(std::string(Str(C, VRN_DSP_ATTR_PARAM_STRING)).find(Cat({"LO2,", QNew})), std::string::npos);
    EXPECT_EQ(std::string(Str(B, VRN_DSP_ATTR_PARAM_STRING)).find(Old), std::string::npos);
}

// "Eel" lacks the unique ID that full names carry. Renaming A has to resolve it to E, write E's
// full name into A's string and still update E's dependents.
TEST_F(DependencyTest, ReferenceWithoutIdIsRepaired)
{
    VrnDspDbObjectClass *A = Add("A"), *E = Add("Eel");
    std::string Params("FVRN_MDLR_TEST;G");
    Params += Q(A);
    Params += ";O\"Eel\";";
    AttrIDSetObjectStrAttrib(A->Obj, VRN_DSP_ATTR_PARAM_STRING, Params.c_str());
    AttrIDSetObjectStrAttrib(E->Obj, VRN_DSP_ATTR_DEPENDENTS, Q(A).c_str());
    std::string Old = A->GetName(true);
    VrnDspRenameInDependencies("New_#000001", A->Obj, nullptr, Old.c_str());
    EXPECT_STREQ(Str(E, VRN_DSP_ATTR_DEPENDENTS), "\"New_#000001\"");
    EXPECT_NE(std::string(Str(A, VRN_DSP_ATTR_PARAM_STRING)).find(Cat({"O", Q(E)})), std::string::npos);
    std::string Warning =
        Cat({"Object with no unique ID detected and renamed: \"Eel\" to \"", E->GetName(true), "\".\n"});
    EXPECT_EQ(Sink.Count(Warning), 1);
}

TEST_F(DependencyTest, CreatorQueries)
{
    VrnDspDbObjectClass *A = Add("A");
    std::string Tip, Id, Text;
    EXPECT_FALSE(VrnDspGetCreatorStrId(A->Obj, &Id));
    AttrIDSetObjectStrAttrib(A->Obj, VRN_DSP_ATTR_PARAM_STRING, "FVRN_MDLR_SRF_PLANE;G\"Plane_#000001\";R1.5;");
    EXPECT_TRUE(VrnDspGetCreatorStrId(A->Obj, &Id));
    // The leading F marks the item and is not part of the ID.
    EXPECT_EQ(Id, "VRN_MDLR_SRF_PLANE");
    EXPECT_TRUE(VrnDspGetCreatorTooltip(A->Obj, &Tip));
    EXPECT_EQ(Tip, "UNKNOWN");
    EXPECT_TRUE(VrnDspGetFirstTextParam(A->Obj, &Text));
    // The first text parameter is the quoted name in the G item, returned without its quotes.
    EXPECT_EQ(Text, "Plane_#000001");
    EXPECT_TRUE(A->HasParamString());
}
