/*
 * Checks the naming scheme in which a unique name is a base, then _# and an ID padded to six
 * digits, then an optional tail. The tests build and parse single names, shift the IDs inside
 * quoted text and renumber a loaded object list together with its string attributes. The ID
 * counter is shared by the tests, so one that depends on it reads or sets it first.
 * VrnDspSetUniqueIdCounter returns the value held before, and passing 0 only reads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "VrnDspAttrIds.h"
#include "VrnDspUniqueNames.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

TEST(UniqueNames, MakeUniqueNameCases)
{
    // An underscore with six digits counts as an ID even without the #, and just those six digits
    // go: Crv_1234567 leaves its 7 with the base and gives Crv7_#000005. Five digits, as in
    // Crv_12345, stay part of the name. Six is the least width, so 1234567 is not cut.
    struct {
        const char *Name;
        int Id;
        const char *Expected;
    } Cases[] = {
        {"Srf", 7, "Srf_#000007"},
        {"Srf", 1234567, "Srf_#1234567"},
        {"Crv_#000012_copy", 40, "Crv_#000040_copy"},
        {"Crv_123456", 5, "Crv_#000005"},
        {"Crv_1234567", 5, "Crv7_#000005"},
        {"Crv_12345", 5, "Crv_12345_#000005"},
        {"", 3, "None_#000003"},
        {nullptr, 3, "None_#000003"},
        {"Ball_#1234", 9, "Ball_#1234_#000009"}, /* Too short an ID: not a separator. */
    };
    for (auto &c : Cases)
        EXPECT_EQ(VrnDspMakeUniqueName(c.Name, c.Id), c.Expected) << (c.Name ? c.Name : "(null)");
}

TEST(UniqueNames, NegativeIdTakesTheNextCounterValue)
{
    int Before = VrnDspSetUniqueIdCounter(0);
    std::string Name = VrnDspMakeUniqueName("A", -1);
    EXPECT_EQ(VrnDspParseUniqueId(Name.c_str()), Before + 1);
    EXPECT_EQ(VrnDspSetUniqueIdCounter(0), Before + 1);
}

TEST(UniqueNames, ParseCases)
{
    // -1 stands for no ID, as 0 is a valid one. Five digits are enough at the end of a name but
    // not before a letter, and a number too large for an int is refused.
    struct {
        const char *Name;
        int Id;
    } Cases[] = {
        {"Ball_#1234", -1},  {"Ball_#12345", 12345},   {"Ball_#00000x", -1}, {"Ball_#000042", 42},   {"Ball", -1},
        {"Ball_#000000", 0}, {"Crv_#000012_copy", 12}, {"A_##12345", -1},    {"A_#99999999999", -1},
    };
    for (auto &c : Cases)
        EXPECT_EQ(VrnDspParseUniqueId(c.Name), c.Id) << c.Name;
}

TEST(UniqueNames, LongNamesAreHandledWhole)
{
    /* Names from files may be far longer than any work buffer. */
    std::string Base(5000, 'x');
    std::string Unique = VrnDspMakeUniqueName(Base.c_str(), 77);
    EXPECT_EQ(Unique, Base + "_#000077");
    EXPECT_EQ(VrnDspParseUniqueId(Unique.c_str()), 77);
    std::string Tailed = Base + "_#000003_" + std::string(3000, 'y');
    std::string Moved = VrnDspMakeUniqueName(Tailed.c_str(), 1234);
    EXPECT_EQ(Moved, Base + "_#001234_" + std::string(3000, 'y'));
    std::string Text = "\"" + Tailed + "\",\"" + Base + "\"";
    EXPECT_EQ(VrnDspShiftIdsInText(Text.c_str(), 10),
              "\"" + Base + "_#000013_" + std::string(3000, 'y') + "\",\"" + Base + "\"");
}

TEST(UniqueNames, ShiftInTextTouchesOnlyQuotedNamesWithIds)
{
    EXPECT_EQ(VrnDspShiftIdsInText("FVRN_MDLR_X;O\"A_#000003\";O\"Ball\";G\"B_#000004_t\";", 97),
              "FVRN_MDLR_X;O\"A_#000100\";O\"Ball\";G\"B_#000101_t\";");
    /* An unmatched quote leaves the text as it is. */
    EXPECT_EQ(VrnDspShiftIdsInText("O\"A_#000003\";O\"B_#000004", 5), "O\"A_#000003\";O\"B_#000004");
}

TEST(UniqueNames, RenumberingOnLoadMovesNamesAndReferences)
{
    IPObjectStruct *List = IPGenListObject("Geom", nullptr, nullptr);
    IPObjectStruct *a = IPGenNumObject("A_#000003", 1, nullptr);
    IPObjectStruct *b = IPGenNumObject("B_#000010", 2, nullptr);
    IPObjectStruct *c = IPGenNumObject("Plain", 3, nullptr);
    AttrIDSetObjectStrAttrib(b, VRN_DSP_ATTR_PARAM_STRING, "FVRN_MDLR_F;G\"B_#000010\";O\"A_#000003\";O\"Ball\";");
    // a refers to b, which comes later in the list, so references must move whatever the order of
    // the objects.
    AttrIDSetObjectStrAttrib(a, VRN_DSP_ATTR_DEPENDENTS, "\"B_#000010\"");
    IPListObjectAppend(List, a);
    IPListObjectAppend(List, b);
    IPListObjectAppend(List, c);

    VrnDspSetUniqueIdCounter(100);
    int Min, Max;
    VrnDspFindIdRange(List, &Min, &Max);
    EXPECT_EQ(Min, 3);
    EXPECT_EQ(Max, 10);
    // The shift puts the lowest ID just above the counter: 100 + 1 - 3 = 98, so 3 becomes 101 and
    // 10 becomes 108.
    EXPECT_EQ(VrnDspRenumberLoadedIds(List), 98);
    EXPECT_STREQ(a->ObjName, "A_#000101");
    EXPECT_STREQ(b->ObjName, "B_#000108");
    EXPECT_STREQ(c->ObjName, "Plain");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(b, VRN_DSP_ATTR_PARAM_STRING),
                 "FVRN_MDLR_F;G\"B_#000108\";O\"A_#000101\";O\"Ball\";");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(a, VRN_DSP_ATTR_DEPENDENTS), "\"B_#000108\"");
    // One above the highest ID now in use, 108.
    EXPECT_EQ(VrnDspSetUniqueIdCounter(0), 109);
    // An attribute that was absent must not be created.
    EXPECT_EQ(AttrIDGetObjectStrAttrib(a, VRN_DSP_ATTR_AUX_PARAMS), nullptr);
    IPFreeObject(List);
}

TEST(UniqueNames, RenumberingWithoutIdsChangesNothing)
{
    IPObjectStruct *List = IPGenListObject("Geom", nullptr, nullptr);
    IPListObjectAppend(List, IPGenNumObject("Plain", 3, nullptr));
    VrnDspSetUniqueIdCounter(50);
    EXPECT_EQ(VrnDspRenumberLoadedIds(List), 0);
    EXPECT_EQ(VrnDspSetUniqueIdCounter(0), 50);
    IPFreeObject(List);
}
