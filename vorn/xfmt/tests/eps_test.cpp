// EPS: ghostscript accepts what we write, and the rendered page shows the
// outline and the point where the projection puts them.
#include <gtest/gtest.h>

#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "xfmt_test_util.h"

using namespace xfmt_test;

namespace {

// The returned record keeps a pointer into Path, so the string passed in must outlive it; passing
// a temporary would leave FileName dangling. Fields not set here are zero from the empty
// initialiser.
IPEPSSettingsStruct Settings(const std::string &Path)
{
    IPEPSSettingsStruct S = {};
    S.FileName = Path.c_str();
    S.FontName = "Times-Roman";
    // Line width and point scale are ten times the save record's defaults of 0.004 and 0.01. At 72
    // points per unit the lines are 2.88 points wide, enough to cover a sampled pixel completely.
    S.LineWidth = 0.04;
    S.PointScale = 0.1;
    S.PrintSize = 1.0;
    S.PointType = 1;
    S.ZMin = -VORN_INFNTY, S.ZMax = VORN_INFNTY;
    S.WidenLength = 0.1, S.WidenWidthScale = 2;
    return S;
}

// Binary PGM as width, height and gray rows (top row first); header
// comments skipped.
bool ReadPgm(const std::string &Path, int &W, int &H, std::string &Pix)
{
    std::string D = ReadFile(Path);
    size_t At = 0;
    std::vector<long> Nums;
    if (D.compare(0, 2, "P5") != 0)
        return false;
    At = 2;
    // Collects width, height and the maximum gray value. Anything that is neither a digit nor a
    // comment is stepped over as a separator.
    while (Nums.size() < 3 && At < D.size()) {
        if (D[At] == '#')
            At = D.find('\n', At);
        else if (std::isdigit((unsigned char)D[At])) {
            size_t e;
            // e receives the number of characters read, so At lands just behind the number: "91 "
            // moves it by 2. The 12-character cut avoids copying the whole remaining image for
            // each number.
            Nums.push_back(std::stol(D.substr(At, 12), &e));
            At += e;
            continue;
        }
        // A comment without a line end leaves At at npos. This has to be caught before At++, which
        // would wrap it to 0 and start over.
        if (At == std::string::npos)
            return false;
        At++;
    }
    if (Nums.size() < 3)
        return false;
    W = int(Nums[0]), H = int(Nums[1]);
    // A single whitespace byte separates the last header number from the pixels, hence At + 1.
    // More must not be skipped, because a pixel may have the value of a space.
    Pix = D.substr(At + 1);
    // Holds for one byte per pixel; a truncated file or trailing data is refused here.
    return Pix.size() == size_t(W) * size_t(H);
}

TEST(EpsFormat, GhostscriptRendersTheProjection)
{
    if (!HaveTool("gs"))
        GTEST_SKIP() << "ghostscript (package ghostscript) is not installed";
    IPObjectStruct *Sq = IPGenPOLYObject(MakePoly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    IPObjectStruct *Pt = IPGenPOINTLISTObject(MakePoly({{0.5, 0.5, 0}}));
    IPObjectStruct *Line = IPGenPOLYLINEObject(MakePoly({{0.75, 0.1, 0}, {0.75, 0.9, 0}}));
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (IPObjectStruct *O : {Sq, Pt, Line})
        IPListObjectAppend(List, O);
    std::string Eps = TempPath("draw.eps"), Pgm = TempPath("draw.pgm");
    // Bit 0 switches the depth cue, bit 1 the widened ends together with the background, so the
    // four passes cover their combinations.
    for (int Flags = 0; Flags < 4; Flags++) {
        SCOPED_TRACE(Flags);
        IPEPSSettingsStruct S = Settings(Eps);
        S.DepthCue = Flags & 1;
        S.WidenEnds = (Flags & 2) != 0;
        S.BackGround = (Flags & 2) != 0;
        // A white background keeps the brightness limits below valid whether or not it is painted.
        S.BgColor[0] = S.BgColor[1] = S.BgColor[2] = 255;
        ASSERT_TRUE(IPEPSSaveFile(List, nullptr, &S));
        bool Ok;
        // The first run interprets the file without drawing. With -q a clean file prints nothing,
        // so any text counts as a failure.
        std::string Out = RunCmd("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + Eps, Ok);
        EXPECT_TRUE(Ok) << Out;
        EXPECT_EQ(Out, "");
        // At 72 dpi one pixel is one point, and EPSCrop cuts the page to the bounding box, so
        // pixel positions follow directly from the drawing's coordinates.
        Out = RunCmd("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=pgmraw -o " + Pgm + " " + Eps, Ok);
        ASSERT_TRUE(Ok) << Out;
        int W, H;
        std::string Pix;
        ASSERT_TRUE(ReadPgm(Pgm, W, H, Pix));
        // The unit square maps to 72 points; the margin is the larger of the
        // line width and point size (0.1 * 72) plus 2 points.
        double M = 0.1 * 72 + 2;
        // PGM rows run from the top while y runs upwards, hence the flipped row. For (0.5, 0.5)
        // the column is int(9.2 + 36) = 45 and the row 91 - 1 - 45 = 45.
        auto At = [&](double x, double y) {
            int c = int(M + x * 72), r = H - 1 - int(M + y * 72);
            return (unsigned char)Pix[size_t(r) * W + c];
        };
        EXPECT_EQ(W, 91); // ceil(72 + 2 * 9.2).
        EXPECT_LT(At(0.5, 0.0), 100); // Bottom edge.
        // x = 0 falls in column 9, which spans 9 to 10, while the line covers 7.76 to 10.64, so
        // the pixel is fully dark.
        EXPECT_LT(At(0.0, 0.5), 100); // Left edge.
        EXPECT_LT(At(1.0, 0.3), 100); // Right edge.
        EXPECT_LT(At(0.5, 0.5), 100); // The point.
        EXPECT_LT(At(0.75, 0.5), 100); // The polyline.
        EXPECT_GT(At(0.25, 0.25), 200); // Inside, nothing drawn.
        EXPECT_GT(At(0.5, 0.75), 200);
    }
    IPFreeObject(List);
}

TEST(EpsFormat, SaveRecordDefaults)
{
    VrnDspSaveEPSFileParamsStruct S;
    EXPECT_EQ(S.FontName, "Times-Roman");
    EXPECT_EQ(std::make_tuple(S.BackGround, S.ColorPS, S.BBoxClip, S.WidenEnds, S.DepthCue, S.DepthCueGray),
              std::make_tuple(false, false, false, false, true, false));
    EXPECT_EQ(std::make_tuple(S.BgColor[0], S.BgColor[1], S.BgColor[2]), std::make_tuple(200, 150, 215));
    EXPECT_EQ(std::make_tuple(S.BBoxXYMin[0], S.BBoxXYMin[1], S.BBoxXYMax[0], S.BBoxXYMax[1]),
              std::make_tuple(0.0, 0.0, 1.0, 1.0));
    // Compared exactly, so a changed default shows up even in the last digit.
    EXPECT_EQ(std::make_tuple(S.ZMin, S.ZMax, S.WidenLength, S.WidenWidthScale, S.LineWidth, S.PointScale, S.PrintSize,
                              S.PointType),
              std::make_tuple(-2.3197171528332553e25, 2.3197171528332553e25, 0.1, 2.0, 0.004, 0.01, 7.0, 1));
    VrnDspSaveMSHFileParamsStruct M;
    EXPECT_EQ(std::make_tuple(M.UVWSamples, M.Tolerance, M.MixedElements, M.Quads),
              std::make_tuple(2, 0.001, true, true));
}

} // namespace
