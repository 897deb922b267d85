/* Menu parameters through the callback table: each kind's value block on  */
/* its way to the main window, NULL values, unknown ids and a missing      */
/* control.                                                                */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TarvexTestInstall.h"
#include "TarvexTestMdlrHost.h"
#include "VrnMdlr.h"
#include "VrnMdlrCoreOps.h"

namespace {

// A single pixel of one colour, whose one-character key is a blank.
const char *Icon[] = {"1 1 1 1", "  c None", " "};

// Id fills all four text fields and no function is given, so entries differ only in their
// identifier, flags and icon.
#define MENU_PARAM(Id, Flags, Icn)                                                                                     \
    {                                                                                                                  \
        0, Icn, Id, Id, Id, Id, nullptr, nullptr, Flags, 0, 128, 0, 0, 2, {}, {}, {}, {}                               \
    }

// For the entries without an icon, the flags value is also the kind the test expects to see sent.
VrnMdlrFuncTableStruct Funcs[] = {
    MENU_PARAM("VRN_MDLR_MP_BOOL", 0x2, nullptr), MENU_PARAM("VRN_MDLR_MP_TEXT", 0x5, nullptr),
    MENU_PARAM("VRN_MDLR_MP_REAL", 0x7, nullptr), MENU_PARAM("VRN_MDLR_MP_VEC", 0x8, nullptr),
    MENU_PARAM("VRN_MDLR_MP_INT", 0x6, nullptr),  MENU_PARAM("VRN_MDLR_MP_ICON", 0x7, Icon),
};

TEST(MenuParams, ValuesTravelAsBlocksOfTheirKind)
{
    // Scope is declared after Host and so is destroyed first, while the host it points to still
    // exists.
    TarvexTestMdlrHostClass Host;
    TarvexTestMdlrScope Scope(&Host);
    // The count must match Funcs. A failure stops the test here, since the lookups below
    // dereference the found function without a null test.
    ASSERT_TRUE(VrnMdlrClass::Register(Funcs, 6, "Menu Params Group", nullptr, VRN_MDLR_DLL_API_VERSION));
    int Five = 5, Zero = 0;
    double Real = 1.25, Vec[3] = {1, 2, 3};
    // Longer than a text block holds: the expected result is the first 255 characters and a
    // terminator, 256 bytes in all.
    std::string Long(300, 'x');
    // Bytes is built with explicit lengths because a plain literal would end at its first zero.
    // Numbers are copied from the variables' own memory, so the expectation follows the machine's
    // byte order. For the flag, 5 is expected to arrive as 1.
    struct Case {
        const char *Id;
        const void *Value;
        int Kind;
        std::string Bytes; /* The block's first bytes. */
    } Cases[] = {
        {"VRN_MDLR_MP_BOOL", &Five, 2, std::string("\1\0", 2)},
        {"VRN_MDLR_MP_BOOL", &Zero, 2, std::string("\0", 1)},
        {"VRN_MDLR_MP_BOOL", nullptr, 2, std::string("\0", 1)},
        {"VRN_MDLR_MP_TEXT", "Front", 5, std::string("Front\0", 6)},
        {"VRN_MDLR_MP_TEXT", nullptr, 5, std::string("???\0", 4)},
        {"VRN_MDLR_MP_TEXT", Long.c_str(), 5, std::string(255, 'x') + std::string("\0", 1)},
        {"VRN_MDLR_MP_REAL", &Real, 7, std::string(reinterpret_cast<const char *>(&Real), 8)},
        {"VRN_MDLR_MP_VEC", Vec, 8, std::string(reinterpret_cast<const char *>(Vec), 24)},
        {"VRN_MDLR_MP_VEC", nullptr, 8, std::string(24, '\0')},
        {"VRN_MDLR_MP_INT", &Five, 6, std::string(reinterpret_cast<const char *>(&Five), 4)},
        /* A function with an icon is a command: kind 0. */
        {"VRN_MDLR_MP_ICON", &Five, 0, std::string(reinterpret_cast<const char *>(&Five), 4)},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(std::string(c.Id) + " " + c.Bytes.substr(0, 8));
        ASSERT_TRUE(VrnMdlrCore::SetMenuParameter(nullptr, c.Id, c.Value));
        // The host appends what it receives, so the last entry belongs to the call just made.
        const auto &Got = Host.MenuParamsSet.back();
        EXPECT_EQ(Got.FuncId, VrnMdlrClass::FindFuncByStrId(c.Id)->FuncId);
        EXPECT_EQ(Got.Kind, c.Kind);
        // Compares only as many bytes as the case lists; whatever follows them in the block is
        // left open.
        EXPECT_EQ(std::string(Got.Block.begin(), Got.Block.begin() + c.Bytes.size()), c.Bytes);
    }
    // The count is taken before the unknown and null ids, so an equal count afterwards shows that
    // neither reached the host.
    size_t Sent = Host.MenuParamsSet.size();
    EXPECT_FALSE(VrnMdlrCore::SetMenuParameter(nullptr, "VRN_MDLR_MP_NONE", &Five));
    EXPECT_FALSE(VrnMdlrCore::SetMenuParameter(nullptr, nullptr, &Five));
    EXPECT_EQ(Host.MenuParamsSet.size(), Sent);
    /* No control answers here: the read fails and writes nothing. */
    double Out = 7;
    // Out starts at 7 so that a write by the failed read would show.
    EXPECT_FALSE(VrnMdlrCore::GetMenuParameter(nullptr, "VRN_MDLR_MP_REAL", &Out));
    EXPECT_EQ(Out, 7);
    EXPECT_FALSE(VrnMdlrCore::GetMenuParameter(nullptr, "VRN_MDLR_MP_REAL", nullptr));
    // Enabling is recorded in a list of its own, which must hold this one call with the vector's
    // kind 8 and the flag off.
    EXPECT_TRUE(VrnMdlrCore::EnableMenuParameter(nullptr, "VRN_MDLR_MP_VEC", false));
    ASSERT_EQ(Host.MenuParamsEnabled.size(), 1u);
    EXPECT_EQ(Host.MenuParamsEnabled[0].Kind, 8);
    EXPECT_FALSE(Host.MenuParamsEnabled[0].Enable);
    EXPECT_FALSE(VrnMdlrCore::EnableMenuParameter(nullptr, "VRN_MDLR_MP_NONE", true));
}

} // namespace
