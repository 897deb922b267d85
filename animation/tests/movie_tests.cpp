/* The AVI writer's files as an independent reader sees them: frame counts, */
/* size, rate, colours and row order, the clean stop at the size limit and  */
/* refused input.                                                           */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "MovieReadBack.h"
#include "VrnAviWriter.h"

namespace {

// A row of 8 pixels takes 24 bytes, a multiple of four, so rows need no padding and a frame is
// exactly 8 * 6 * 3 = 144 bytes. The size sums below rely on this.
const int W = 8, H = 6;

/* Frame k bottom-up in blue-green-red: the lower half blue, the upper     */
/* half red of brightness 255 - 40 k.                                       */
std::vector<unsigned char> Frame(int k)
{
    std::vector<unsigned char> Px(static_cast<size_t>(W) * H * 3);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            unsigned char *p = &Px[(static_cast<size_t>(y) * W + x) * 3];
            // Row 0 is the bottom one, so rows 3 to 5 form the upper half.
            bool Upper = y >= H / 2;
            p[0] = Upper ? 0 : 255;
            p[1] = 0;
            // The red value tells the frames apart: 255, 215 and 175 for k = 0, 1, 2. From k = 7
            // on it would be negative and wrap in the cast.
            p[2] = Upper ? static_cast<unsigned char>(255 - 40 * k) : 0;
        }
    return Px;
}

// Declare it before the writer and the reader: destruction runs backwards, so the file is removed
// after both are gone, also when a failed ASSERT leaves the test early.
struct TempPath {
    std::string Path;
    explicit TempPath(const char *Name) : Path(std::string("/tmp/tarvex_movie_") + std::to_string(getpid()) + Name) {}
    ~TempPath() { std::remove(Path.c_str()); }
};

} // namespace

TEST(AviWriter, FramesReadBackInOrderWithSizeRateAndRowOrder)
{
    TempPath T("_three.avi");
    VrnAviWriterClass Avi;
    ASSERT_TRUE(Avi.Open(T.Path.c_str(), W, H, 15));
    for (int k = 0; k < 3; k++) {
        std::vector<unsigned char> Px = Frame(k);
        ASSERT_TRUE(Avi.WriteFrame(Px.data(), Px.size()));
    }
    EXPECT_EQ(Avi.FrameCount(), 3);
    ASSERT_TRUE(Avi.Close());
    // Closing a writer that is already closed reports false.
    EXPECT_FALSE(Avi.Close());

    MovieReadBack M(T.Path);
    ASSERT_TRUE(M.Opened);
    EXPECT_EQ(M.FramesReported, 3);
    EXPECT_EQ(M.Width, W);
    EXPECT_EQ(M.Height, H);
    EXPECT_DOUBLE_EQ(M.Fps, 15);
    ASSERT_EQ(M.Frames.size(), 3u);
    for (size_t k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        /* The last row written is the top row shown.                       */
        EXPECT_EQ(M.Rgb(k, 0, 0), std::to_string(255 - 40 * k) + ",0,0");
        EXPECT_EQ(M.Rgb(k, W - 1, H - 1), "0,0,255");
    }
}

TEST(AviWriter, SizeLimitStopsCleanlyWithAValidFile)
{
    TempPath T("_limit.avi");
    /* Headers (224 bytes), two frame chunks and the index of two entries.  */
    const uint64_t TwoFrames = 224 + 2 * (8 + W * H * 3) + 8 + 2 * 16;
    // The limit is 224 + 2 * 152 + 8 + 32 = 568 bytes, so two frames fit with not a byte to spare.
    VrnAviWriterClass Avi(TwoFrames);
    ASSERT_TRUE(Avi.Open(T.Path.c_str(), W, H));
    std::vector<unsigned char> Px = Frame(0);
    EXPECT_TRUE(Avi.WriteFrame(Px.data(), Px.size()));
    EXPECT_TRUE(Avi.WriteFrame(Px.data(), Px.size()));
    // A file filled exactly to the limit does not count as having reached it; only the refused
    // third frame, which needs 152 bytes and 16 more of index, sets the flag.
    EXPECT_FALSE(Avi.LimitReached());
    EXPECT_FALSE(Avi.WriteFrame(Px.data(), Px.size()));
    EXPECT_TRUE(Avi.LimitReached());
    EXPECT_EQ(Avi.FrameCount(), 2);
    ASSERT_TRUE(Avi.Close());

    MovieReadBack M(T.Path);
    ASSERT_TRUE(M.Opened);
    EXPECT_EQ(M.FramesReported, 2);
    EXPECT_EQ(M.Frames.size(), 2u);
    FILE *f = std::fopen(T.Path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    EXPECT_EQ(static_cast<uint64_t>(std::ftell(f)), TwoFrames);
    std::fclose(f);
}

TEST(AviWriter, UnusableInputIsRefused)
{
    TempPath T("_bad.avi");
    VrnAviWriterClass Avi;
    // A row of 6 pixels is 18 bytes, not a multiple of four; the other sizes have a zero or
    // negative side.
    static const struct {
        int W, H;
    } Sizes[] = {{6, 4}, {0, 4}, {8, 0}, {-4, 4}};
    for (const auto &S : Sizes) {
        EXPECT_FALSE(Avi.Open(T.Path.c_str(), S.W, S.H));
        EXPECT_FALSE(Avi.IsOpen());
    }
    EXPECT_FALSE(Avi.Open("/nonexistent-dir/x.avi", W, H));
    EXPECT_FALSE(Avi.Open(nullptr, W, H));
    std::vector<unsigned char> Px = Frame(0);
    EXPECT_FALSE(Avi.WriteFrame(Px.data(), Px.size()));
    ASSERT_TRUE(Avi.Open(T.Path.c_str(), W, H));
    // One pixel short. Neither refused write closes the writer or leaves a frame behind: the file
    // read back holds just the complete one.
    EXPECT_FALSE(Avi.WriteFrame(Px.data(), Px.size() - 3));
    EXPECT_FALSE(Avi.WriteFrame(nullptr, Px.size()));
    EXPECT_TRUE(Avi.WriteFrame(Px.data(), Px.size()));
    EXPECT_TRUE(Avi.Close());
    MovieReadBack M(T.Path);
    EXPECT_EQ(M.Frames.size(), 1u);
}
