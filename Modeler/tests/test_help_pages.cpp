/* Help pages of the modelling functions. */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "MdlrTestSupport.h"
#include "VrnDspConfig.h"
#include "VrnMdlrXpmPng.h"

namespace {

// Sends the help and auxiliary directories to a new temporary directory, so that the icons written
// by the help code land there. The settings are global, so TearDown has to put the old paths back.
struct HelpPages : testing::Test {
    void SetUp() override
    {
        LoadLog();
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char Tmpl[] = "/tmp/tarvex-help-XXXXXX";
        ASSERT_NE(mkdtemp(Tmpl), nullptr);
        Temp = Tmpl;
        OldHelp = VrnDspGlblSettings.Main.AppHelpDir;
        OldAux = VrnDspGlblSettings.Main.AppAuxiliaryDir;
        VrnDspGlblSettings.Main.AppHelpDir = Temp;
        VrnDspGlblSettings.Main.AppAuxiliaryDir = Temp + "/aux";
    }
    void TearDown() override
    {
        VrnDspGlblSettings.Main.AppHelpDir = OldHelp;
        VrnDspGlblSettings.Main.AppAuxiliaryDir = OldAux;
        // rmdir removes only an empty directory, so the picture has to go first. A case that
        // causes other files to be written must delete them itself.
        std::remove((Temp + "/VRN_MDLR_TEST_CHAIN.png").c_str());
        rmdir(Temp.c_str());
    }
    static bool Has(const std::string &Html, const std::string &Part) { return Html.find(Part) != std::string::npos; }

    TarvexTestMdlrHostClass Host;
    // Holds a pointer to Host, which is therefore declared, and so constructed, before it.
    TarvexTestMdlrScope Scope{&Host};
    std::string Temp, OldHelp, OldAux;
};

std::string ReadFile(const std::string &Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

} // namespace

TEST_F(HelpPages, FunctionPageShowsIconTooltipAndHelp)
{
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_CHAIN");
    ASSERT_NE(F, nullptr);
    VrnMdlrClass::ShowFuncHelp(F->FuncId);
    ASSERT_EQ(Host.Pages.size(), 1u);
    const auto &P = Host.Pages[0];
    EXPECT_EQ(P.Caption, "Modeler Function Help");
    EXPECT_EQ(P.Width, 650);
    EXPECT_EQ(P.Height, 550);
    const std::string Image = Temp + "/VRN_MDLR_TEST_CHAIN.png";
    EXPECT_TRUE(Has(P.Html, "<CENTER><IMG SRC=\"" + Image + "\"></CENTER>")) << P.Html;
    EXPECT_TRUE(Has(P.Html, "Made from another")) << P.Html;
    /* The help text's images come from the auxiliary directory.            */
    EXPECT_TRUE(Has(P.Html, "Offsets an <i>object</i>: <IMG SRC=\"" + Temp + "/aux/offset.png\">")) << P.Html;

    /* The icon was written as a PNG holding the XPM's pixels.              */
    png_image Img{};
    Img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&Img, Image.c_str()));
    // Set between the two read calls: the first fills in the header fields, and the changed format
    // makes the second convert to four bytes a pixel. PNG_IMAGE_SIZE depends on it too.
    Img.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> Px(PNG_IMAGE_SIZE(Img));
    ASSERT_TRUE(png_image_finish_read(&Img, nullptr, Px.data(), 0, nullptr));
    ASSERT_EQ(Img.width, 2u);
    ASSERT_EQ(Img.height, 2u);
    // The first eight bytes are the top row: one opaque red pixel, then one fully transparent
    // pixel.
    EXPECT_EQ(std::vector<unsigned char>(Px.begin(), Px.begin() + 8),
              (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 0, 0}));
    // Byte 15 is the alpha of pixel (1,1) in a picture two wide: (1 * 2 + 1) * 4 + 3.
    EXPECT_EQ(Px[15], 255); /* (1,1) is red again. */

    /* A second request reuses the image instead of writing it again.       */
    {
        // The unnamed stream is destroyed at the end of the statement, which closes the file and
        // writes the text out before the page is asked for again.
        std::ofstream(Image, std::ios::binary) << "kept";
    }
    VrnMdlrClass::ShowFuncHelp(F->FuncId);
    ASSERT_EQ(Host.Pages.size(), 2u);
    EXPECT_EQ(ReadFile(Image), "kept");

    TestLog().Log.clear();
    VrnMdlrClass::ShowFuncHelp(4711);
    EXPECT_EQ(Host.Pages.size(), 2u);
    EXPECT_EQ(TestLog().Log, "Failed to fetch help for modeling function (4711).\n");
}

TEST_F(HelpPages, APictureNameFromAStringIdStaysInTheTemporaryDirectory)
{
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_CHAIN");
    ASSERT_NE(F, nullptr);
    const char *Id = F->StrId;
    F->StrId = "../../x/VRN MDLR<TEST>";
    std::string Html;
    bool Made = VrnMdlrClass::FuncHelpPage(F->FuncId, &Html);
    // Put back before the assertion, because a failing ASSERT leaves the test at once and the
    // shared record would keep the altered id.
    F->StrId = Id;
    ASSERT_TRUE(Made);
    // Dots, slashes, the space and the angle brackets are dropped from the id, leaving
    // xVRNMDLRTEST, so the name cannot climb out of the directory.
    const std::string Image = Temp + "/xVRNMDLRTEST.png";
    EXPECT_TRUE(Has(Html, "<IMG SRC=\"" + Image + "\">")) << Html;
    EXPECT_EQ(access(Image.c_str(), R_OK), 0);
    // TearDown deletes only the picture of the chain function, and its rmdir would fail with this
    // one still there.
    std::remove(Image.c_str());
}

TEST_F(HelpPages, ModuleListSkipsHiddenFunctionsAndNamesWidgetKinds)
{
    VrnMdlrClass::GenFuncsHelpHtml();
    VrnMdlrClass::GenFuncsHelpHtml();
    ASSERT_EQ(Host.Pages.size(), 2u);
    const auto &P = Host.Pages[0];
    EXPECT_EQ(P.Caption, "Modeler functions");
    EXPECT_EQ(P.Width, 900);
    EXPECT_EQ(P.Height, 500);
    // Building the list a second time must give the same page, so nothing may pile up between
    // calls.
    EXPECT_EQ(Host.Pages[1].Html, P.Html);
    size_t Group = P.Html.find("Module Test Group"), Lists = P.Html.find("Module Test Lists Group");
    ASSERT_NE(Group, std::string::npos);
    ASSERT_NE(Lists, std::string::npos);
    EXPECT_LT(Group, Lists); /* Registration order. */
    EXPECT_TRUE(Has(P.Html, "VRN_MDLR_TEST_PLANE</FONT><FONT COLOR=\"#9B0000\"> (Regular) : "));
    EXPECT_TRUE(Has(P.Html, "VRN_MDLR_TEST_SNAP</FONT><FONT COLOR=\"#9B0000\"> (Checkbox) : "));
    EXPECT_TRUE(Has(P.Html, "Builds a <b>plane</b> from its sizes."));
    EXPECT_FALSE(Has(P.Html, "_VRN_MDLR_TEST_HIDDEN"));
}

TEST(XpmIcons, MalformedIconsAreRefused)
{
    // The header promises rows of two pixels, but the second row holds one character. NoRows ends
    // before its first row, and Huge claims a width of 99999.
    const char *Short[] = {"2 2 1 1", "a c #00FF00", "aa", "a", nullptr};
    const char *NoRows[] = {"2 2 1 1", "a c #00FF00", nullptr};
    const char *BadHeader[] = {"2 x", nullptr};
    const char *Huge[] = {"99999 2 1 1", "a c red", nullptr};
    int w = 0, h = 0;
    std::vector<unsigned char> Px;
    for (const char **X : {Short, NoRows, BadHeader, Huge})
        EXPECT_FALSE(VrnMdlrXpmToRgba(X, &w, &h, &Px)) << X[0];
    EXPECT_FALSE(VrnMdlrXpmToRgba(nullptr, &w, &h, &Px));
    // There is no closing null pointer, so the reader has to stop after the one colour and one row
    // that the header gives. Pixels use two characters here, and #0F0 widens to 0, 255, 0.
    const char *Ok[] = {"1 1 1 2", "ab c #0F0", "ab"};
    ASSERT_TRUE(VrnMdlrXpmToRgba(Ok, &w, &h, &Px));
    EXPECT_EQ(Px, (std::vector<unsigned char>{0, 255, 0, 255}));
}
