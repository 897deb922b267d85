/* Surface textures and movies from the objects' attributes: images made by */
/* another program (ImageMagick), hand-made PPM and AVI files, the texture  */
/* attribute's syntax, and damaged files.                                   */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "vorn/attribut.h"
#include "vorn/ig_lib.h"
#include "vorn/img_texture.h"
#include "vorn/ip_obj.h"

namespace {

// Gives a test a directory of its own under /tmp and removes it, with everything written in it,
// when the object leaves scope.
struct Scratch {
    std::string Dir;
    Scratch()
    {
        // mkdtemp overwrites the six X's in place, so the name must be a writable array and not a
        // pointer to a literal.
        char T[] = "/tmp/vorn_tex_XXXXXX";
        Dir = mkdtemp(T) != nullptr ? T : "/tmp";
    }
    ~Scratch() { EXPECT_EQ(std::system(("rm -rf '" + Dir + "'").c_str()), 0); }
    // Returns the full path for use in an attribute. The stream is a temporary that dies at the
    // end of its statement, so the file is flushed and closed before the path is handed back.
    std::string Write(const std::string &Name, const std::string &Bytes) const
    {
        std::ofstream(Dir + "/" + Name, std::ios::binary) << Bytes;
        return Dir + "/" + Name;
    }
};

// Catches library warnings for as long as it lives. The handler is a lambda without captures and
// cannot reach an object, so the lines go to one static list that all instances share.
struct Warnings {
    static std::vector<std::string> &Lines()
    {
        static std::vector<std::string> L;
        return L;
    }
    VornPrintFuncType Old;
    // Installing the handler returns the previous one, which the destructor puts back. Clearing
    // the list here drops what an earlier test left behind, but also the lines of a Warnings
    // object that is still alive.
    Warnings() : Old(VornSetWarningMsgFunc([](const char *m) { Lines().push_back(m); })) { Lines().clear(); }
    ~Warnings() { VornSetWarningMsgFunc(Old); }
};

// Four bytes, lowest first, as RIFF wants its numbers whatever the host's byte order. Each cast
// keeps the low eight bits of the shifted value: 1000, or 0x3E8, becomes E8 03 00 00.
std::string Le32(uint32_t v)
{
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
}

// One RIFF chunk: tag, size, body. An odd body gets a zero byte so that the next chunk starts at
// an even offset, and the size leaves that byte out: a body of 5 bytes says 5 and takes up 6.
std::string Chunk(const std::string &Tag, const std::string &Body)
{
    return Tag + Le32(static_cast<uint32_t>(Body.size())) + Body + (Body.size() % 2 ? std::string(1, '\0') : "");
}

/* A minimal RIFF AVI of Frames, each given bottom row first as BGR(X) rows  */
/* padded to 4 bytes; Height < 0 stores rows top-down.                       */
std::string Avi(int Width, int Height, int Bits, uint32_t Compression, const std::vector<std::string> &Frames,
                uint32_t Scale = 1, uint32_t Rate = 15)
{
    // The 56-byte main header, with the width at offset 32 and the height at 36. Its frame time is
    // fixed at 66666 microseconds whatever Rate says, so a test with another rate shows that the
    // duration comes from the stream header.
    std::string Avih = Le32(1000000 / 15) + std::string(28, '\0') + Le32(static_cast<uint32_t>(Width)) +
                       Le32(static_cast<uint32_t>(Height)) + std::string(16, '\0');
    // The 56-byte stream header. Scale is at offset 20 and Rate at 24; one frame lasts Scale /
    // Rate seconds.
    std::string Strh =
        "vids" + std::string("DIB ") + std::string(12, '\0') + Le32(Scale) + Le32(Rate) + std::string(28, '\0');
    // The 40-byte bitmap header. Planes (1) and bits per pixel are two 16-bit fields written as
    // one number, 24 bits giving 0x00180001. A negative height wraps to its two's complement form,
    // which marks top-down rows.
    std::string Strf = Le32(40) + Le32(static_cast<uint32_t>(Width)) + Le32(static_cast<uint32_t>(Height)) +
                       Le32(1u | static_cast<uint32_t>(Bits) << 16) + Le32(Compression) + std::string(20, '\0');
    // A LIST body opens with its four-letter type, then come its chunks, here one per frame.
    std::string Movi = "movi";
    for (const std::string &F : Frames)
        Movi += Chunk("00db", F);
    std::string Body = "AVI " +
                       Chunk("LIST", "hdrl" + Chunk("avih", Avih) +
                                         Chunk("LIST", "strl" + Chunk("strh", Strh) + Chunk("strf", Strf))) +
                       Chunk("LIST", Movi);
    // The outer size counts from "AVI " onwards and leaves out the eight bytes of "RIFF" and the
    // size itself.
    return "RIFF" + Le32(static_cast<uint32_t>(Body.size())) + Body;
}

/* What IGInitSrfTexture or IGInitSrfMovie made of a file named by the     */
/* object's attribute "File[Options]": sizes, pixels or frames, the UV      */
/* scales and the warning given instead.                                    */
struct Loaded {
    // The values below stay at these defaults when loading fails.
    bool Ok = false;
    int Width = 0, Height = 0;
    bool Alpha = false;
    std::vector<unsigned char> Pixels; /* The image or frame 0. */
    std::vector<std::vector<unsigned char>> Frames;
    // Duration stays at -1 when a movie carries no time range, which no real duration can equal.
    double Scale[2] = {0, 0}, Duration = -1;
    // Only the first warning is kept; empty when there was none.
    std::string Warning;
};

// Runs one file through the attribute interface: a throwaway object gets the name, the init
// function decodes it, and the resulting attributes are copied out. Nothing in the result points
// into the object, which is freed before returning.
Loaded Load(const std::string &File, bool Movie, const std::string &Options = "")
{
    // Has to exist before the init call, or the warning would go to the handler installed before.
    Warnings W;
    Loaded L;
    IPObjectStruct *Obj = IPGenPTObject(0, 0, 0);
    AttrIDSetObjectStrAttrib(Obj, Movie ? IG_ATTR_ID_PMOVIE : IG_ATTR_ID_PTEXTURE, (File + Options).c_str());
    L.Ok = Movie ? IGInitSrfMovie(Obj) : IGInitSrfTexture(Obj);
    if (!Warnings::Lines().empty())
        L.Warning = Warnings::Lines()[0];
    if (L.Ok) {
        L.Width = AttrIDGetObjectIntAttrib(Obj, Movie ? IG_ATTR_ID_MOVIE_WIDTH : IG_ATTR_ID_IMAGE_WIDTH);
        L.Height = AttrIDGetObjectIntAttrib(Obj, Movie ? IG_ATTR_ID_MOVIE_HEIGHT : IG_ATTR_ID_IMAGE_HEIGHT);
        L.Alpha = AttrIDGetObjectIntAttrib(Obj, Movie ? IG_ATTR_ID_MOVIE_ALPHA : IG_ATTR_ID_IMAGE_ALPHA) != 0;
        // The cast comes first so that the whole product is computed as size_t and not as int. A 3
        // x 2 opaque image gives 18 bytes.
        size_t Bytes = static_cast<size_t>(L.Width) * L.Height * (L.Alpha ? 4 : 3);
        L.Scale[0] = AttrIDGetObjectRealAttrib(Obj, IG_ATTR_ID_UV_SCALE_U);
        L.Scale[1] = AttrIDGetObjectRealAttrib(Obj, IG_ATTR_ID_UV_SCALE_V);
        if (Movie) {
            auto **F = static_cast<unsigned char **>(AttrIDGetObjectPtrAttrib(Obj, IG_ATTR_ID_FRAME_IMAGES));
            // The frame array carries no count; a null pointer ends it.
            for (int i = 0; F != nullptr && F[i] != nullptr; i++)
                L.Frames.emplace_back(F[i], F[i] + Bytes);
            if (const IPObjectStruct *R = AttrIDGetObjectObjAttrib(Obj, IG_ATTR_ID_MOVIE_TIME_RANGE))
                L.Duration = R->U.Pt[1] - R->U.Pt[0];
            // Frame 0 doubles as the image, so Pixel() works on movies too.
            if (!L.Frames.empty())
                L.Pixels = L.Frames[0];
        } else if (auto *P = static_cast<unsigned char *>(AttrIDGetObjectPtrAttrib(Obj, IG_ATTR_ID_IMAGE_PIXELS)))
            L.Pixels.assign(P, P + Bytes);
    }
    IPFreeObject(Obj);
    return L;
}

// Points at the first channel of a pixel, with y counted from the bottom row. In an opaque image 2
// wide, (0, 1) is at byte (1 * 2 + 0) * 3 = 6.
const unsigned char *Pixel(const Loaded &I, int x, int y)
{
    return &I.Pixels[(static_cast<size_t>(y) * I.Width + x) * (I.Alpha ? 4 : 3)];
}

} /* namespace */

/* ImageMagick writes a 2 x 2 picture (red, green over blue, white) as RGB, */
/* RGBA with half-transparent red, 16-bit grey and palette PNG; each reads  */
/* back bottom row first.                                                   */
TEST(IGTexture, PngImagesOfAnotherProgramReadBottomRowFirst)
{
    Scratch S;
    const struct {
        const char *TopLeft, *Options;
        bool Alpha;
        // Left is compared with the top left pixel and Right with the bottom right one; the fourth
        // value counts only where Alpha is set.
        unsigned char Left[4], Right[4];
    } Cases[] = {
        {"red", "-depth 8 -type TrueColor", false, {255, 0, 0, 255}, {255, 255, 255, 255}},
        {"red",
         "-depth 8 -alpha set -channel A -fx \"i==0&&j==0?0.5:1\" +channel -type TrueColorAlpha",
         true,
         {255, 0, 0, 128},
         {255, 255, 255, 255}},
        {"gray40", "-colorspace Gray -depth 16", false, {102, 102, 102, 255}, {255, 255, 255, 255}},
        {"red", "-type Palette -depth 8", false, {255, 0, 0, 255}, {255, 255, 255, 255}},
    };
    int n = 0;
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Options);
        // Each case gets a file name of its own, because objects naming the same file can share
        // one decoding.
        std::string Png = S.Dir + "/p" + std::to_string(n++) + ".png";
        // "+append" joins two pixels side by side and "-append" stacks the two rows, the bracketed
        // one below. The "PNG:" prefix fixes the format independently of the file name.
        std::string Cmd = "/usr/bin/convert -size 1x1 xc:" + std::string(C.TopLeft) +
                          " xc:lime +append \\( xc:blue xc:white +append \\) -append " + std::string(C.Options) +
                          " PNG:'" + Png + "'";
        ASSERT_EQ(std::system(Cmd.c_str()), 0);
        Loaded I = Load(Png, false);
        ASSERT_TRUE(I.Ok) << I.Warning;
        EXPECT_EQ(I.Width, 2);
        EXPECT_EQ(I.Height, 2);
        EXPECT_EQ(I.Alpha, C.Alpha);
        int Channels = C.Alpha ? 4 : 3;
        for (int c = 0; c < Channels; c++) {
            // y = 1 is the top row of a two-row picture stored bottom first. The tolerance of 1 is
            // for rounding: half opacity is 127.5 and may be read as 127 or 128.
            EXPECT_NEAR(Pixel(I, 0, 1)[c], C.Left[c], 1) << c;
            EXPECT_NEAR(Pixel(I, 1, 0)[c], C.Right[c], 1) << c;
        }
    }
}

/* P6 with comments and a 16-bit P5 written here; rows are turned over.   */
TEST(IGTexture, BinaryPpmAndPgmRead)
{
    Scratch S;
    std::string Ppm =
        S.Write("a.ppm", "P6\n# made by hand\n2 1 # size\n255\n" + std::string("\x0a\x14\x1e\x28\x32\x3c", 6));
    Loaded I = Load(Ppm, false);
    ASSERT_TRUE(I.Ok) << I.Warning;
    // With a single row, turning over changes nothing, so this checks the header parse and the
    // channel order alone.
    EXPECT_EQ(I.Pixels, (std::vector<unsigned char>{10, 20, 30, 40, 50, 60}));
    /* 16-bit grey, maximum 1000: rows top 0 then bottom 1000. */
    std::string Pgm = S.Write("b.pgm", "P5 1 2 1000\n" + std::string("\x00\x00\x03\xe8", 4));
    I = Load(Pgm, false);
    ASSERT_TRUE(I.Ok) << I.Warning;
    // The bottom sample comes first and is scaled by the maximum, 1000 / 1000 to 255, and each
    // grey value is repeated in three channels.
    EXPECT_EQ(I.Pixels, (std::vector<unsigned char>{255, 255, 255, 0, 0, 0}));
}

TEST(IGTexture, AviFramesOf24And32BitsTopDownOrNotAndTheirDuration)
{
    Scratch S;
    /* 3 x 2 frames: 24-bit rows are 9 bytes padded to 12. */
    auto Frame24 = [](unsigned char b, unsigned char g, unsigned char r) {
        std::string Row;
        for (int x = 0; x < 3; x++)
            Row += std::string{static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
        Row += std::string(3, '\0');
        // Both rows are alike, so row order plays no part in the 24-bit case; the 32-bit one below
        // covers it.
        return Row + Row;
    };
    std::string Path = S.Write("m.avi", Avi(3, 2, 24, 0, {Frame24(1, 2, 3), Frame24(4, 5, 6)}, 1, 10));
    Loaded M = Load(Path, true);
    ASSERT_TRUE(M.Ok) << M.Warning;
    ASSERT_EQ(M.Frames.size(), 2u);
    EXPECT_EQ(M.Width, 3);
    EXPECT_EQ(M.Height, 2);
    // Two frames at 10 a second. The main header's 66666 microseconds would have given about 0.133
    // instead.
    EXPECT_DOUBLE_EQ(M.Duration, 0.2);
    // The second frame is stored as blue 4, green 5, red 6 and must come back as red, green, blue.
    EXPECT_EQ(M.Frames[1][0], 6);
    EXPECT_EQ(M.Frames[1][2], 4);
    /* 32-bit, top-down: the file's first row is the picture's top. */
    std::string Top = "\x0a\x0b\x0c\xff", Bottom = "\x14\x15\x16\xff";
    // A 32-bit row is a multiple of four bytes by itself and needs no padding. The height of -2
    // says that Top comes first in the file.
    Path = S.Write("t.avi", Avi(1, -2, 32, 0, {Top + Bottom}));
    Loaded T = Load(Path, true);
    ASSERT_TRUE(T.Ok) << T.Warning;
    // The fourth byte of each pixel is filler here, not opacity, even though it is 0xFF.
    EXPECT_FALSE(T.Alpha);
    // Turned over and reordered: the bottom pixel 14 15 16 comes first as 16 15 14, then the top
    // one.
    EXPECT_EQ(T.Pixels, (std::vector<unsigned char>{0x16, 0x15, 0x14, 0x0c, 0x0b, 0x0a}));
}

/* Damaged or unsupported files are refused with their reason, never read  */
/* past their end.                                                          */
TEST(IGTexture, DamagedFilesAreRefusedWithTheirReason)
{
    Scratch S;
    std::string Png = S.Dir + "/ok.png";
    ASSERT_EQ(std::system(("/usr/bin/convert -size 8x8 xc:red PNG24:'" + Png + "'").c_str()), 0);
    std::ifstream In(Png, std::ios::binary);
    std::string Whole((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // Shorter than a real 2 x 2 frame, whose two rows take 8 bytes each; the cases using it expect
    // to be refused for another reason.
    std::string Frame(12, '\0');
    // The expected reasons also fix the order of the checks. huge.ppm ends after its header yet
    // must fail for its size, not for being short, so the size is judged before the pixels.
    // cut.avi ends at byte 120, inside the stream header whose body starts at 108. The maximum of
    // 70000 does not fit in a 16-bit sample.
    const struct {
        const char *Name;
        std::string Bytes;
        bool Movie;
        const char *Reason;
    } Cases[] = {
        {"empty.png", "", false, "not read"},
        {"text.png", "hello", false, "not read"},
        {"cut.png", Whole.substr(0, Whole.size() / 2), false, "PNG"},
        {"huge.ppm", "P6 100000 100000 255\n", false, "unusable size"},
        {"zero.ppm", "P6 0 3 255\n", false, "unusable size"},
        {"short.ppm", "P6 4 4 255\nabc", false, "shorter"},
        {"max.ppm", "P6 1 1 70000\nabcdef", false, "maximum value"},
        {"header.ppm", "P6 4", false, "header"},
        {"notavi.avi", "RIFF\x04\0\0\0WAVE", true, "not an AVI"},
        {"mjpg.avi", Avi(2, 2, 24, 0x47504A4D, {Frame}), true, "compressed"},
        {"cut.avi", Avi(2, 2, 24, 0, {Frame}).substr(0, 120), true, "damaged"},
        {"noframes.avi", Avi(2, 2, 24, 0, {}), true, "no frames"},
        {"bigframe.avi", Avi(100000, 2, 24, 0, {Frame}), true, "unusable size"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        std::string Path = S.Write(C.Name, C.Bytes);
        Loaded L = Load(Path, C.Movie);
        EXPECT_FALSE(L.Ok);
        EXPECT_NE(L.Warning.find(C.Reason), std::string::npos) << L.Warning;
        // The warning must name the file as well as the reason, so that a user with many textures
        // can find the bad one.
        EXPECT_NE(L.Warning.find(Path), std::string::npos) << L.Warning;
    }
}

/* "file[, S su sv]", '\\' read as '/', one scale serving both. */
TEST(IGTexture, TextureAttributeNamesTheFileAndItsScales)
{
    Scratch S;
    ASSERT_EQ(mkdir((S.Dir + "/sub").c_str(), 0755), 0);
    const std::string File = S.Write("sub/t.ppm", "P6 1 1 255\nabc");
    // With its slashes turned to backslashes this names no existing file here, so loading succeeds
    // only if the parser turns them back.
    std::string Back = File;
    for (char &c : Back)
        if (c == '/')
            c = '\\';
    // Blanks around the name and the comma are dropped, and an option other than S leaves both
    // scales at 1.
    const struct {
        std::string Text, Options;
        double su, sv;
    } Cases[] = {
        {File, "", 1, 1},    {Back, ", S 2 3", 2, 3}, {"  " + File, " ,S 4", 4, 4}, {File, ", S 0.5 0.25", 0.5, 0.25},
        {File, ", X", 1, 1},
    };
    for (const auto &C : Cases) {
        Loaded L = Load(C.Text, false, C.Options);
        ASSERT_TRUE(L.Ok) << C.Text << C.Options << ": " << L.Warning;
        EXPECT_DOUBLE_EQ(L.Scale[0], C.su) << C.Options;
        EXPECT_DOUBLE_EQ(L.Scale[1], C.sv) << C.Options;
    }
    // Without a file name the call fails silently, unlike a named file that cannot be read.
    for (const char *NoFile : {"", " , S 1 1"}) {
        Loaded L = Load(NoFile, false);
        EXPECT_FALSE(L.Ok);
        EXPECT_EQ(L.Warning, "") << "nothing named, nothing to report";
    }
}

/* The parse the panels use: the file name and two scales, no file read.   */
TEST(IGTexture, TheTextureTextParsesWithoutReadingTheFile)
{
    const struct {
        const char *Text;
        bool Ok;
        const char *File;
        double su, sv;
    } Cases[] = {
        {"C:\\img\\wood.png, S 2.000000 0.500000", true, "C:/img/wood.png", 2, 0.5},
        {"a.png", true, "a.png", 1, 1},
        {" b.ppm ,S 4", true, "b.ppm", 4, 4},
        {"", false, "", 1, 1},
        {" , S 1 1", false, "", 1, 1},
    };
    for (const auto &C : Cases) {
        // Filled with values that no case expects, so the checks see that name and scales are
        // written on failure too: an empty name and scales of 1.
        char File[64] = "x";
        VrnRType Scale[2] = {0, 0};
        EXPECT_EQ(VrnImgParsePTextureString(C.Text, File, sizeof(File), Scale) != 0, C.Ok) << C.Text;
        EXPECT_STREQ(File, C.File) << C.Text;
        EXPECT_EQ(Scale[0], C.su) << C.Text;
        EXPECT_EQ(Scale[1], C.sv) << C.Text;
    }
    /* A name longer than the room: refused, nothing written past it.       */
    char Small[4];
    VrnRType Scale[2];
    // "long.png" needs nine bytes with its terminator and gets four. The result is an empty string
    // rather than a cut name, which could be taken for another file.
    EXPECT_FALSE(VrnImgParsePTextureString("long.png", Small, sizeof(Small), Scale));
    EXPECT_STREQ(Small, "");
}

/* The object attributes the renderers read; a missing file is reported    */
/* once and read again once it appears.                                     */
TEST(IGTexture, ObjectAttributesOfAnImageAndAMovie)
{
    Scratch S;
    // Lives through the whole test so that warnings add up over several calls. Load() would clear
    // the list with its own Warnings, so the library is called directly here.
    Warnings W;
    std::string Ppm = S.Dir + "/late.ppm";
    IPObjectStruct *Obj = IPGenPTObject(0, 0, 0);
    AttrIDSetObjectStrAttrib(Obj, IG_ATTR_ID_PTEXTURE, (Ppm + ", S 2 3").c_str());
    EXPECT_FALSE(IGInitSrfTexture(Obj));
    EXPECT_FALSE(IGInitSrfTexture(Obj));
    // Two failed attempts, one line: renderers may ask again at each redraw.
    ASSERT_EQ(Warnings::Lines().size(), 1u);
    EXPECT_NE(Warnings::Lines()[0].find("does not exist"), std::string::npos) << Warnings::Lines()[0];
    // Six pixels of three bytes make the 18.
    S.Write("late.ppm", "P6 3 2 255\n" + std::string(18, '\x40'));
    // The same object is asked again with its attribute unchanged, so the earlier failure must not
    // stick.
    ASSERT_TRUE(IGInitSrfTexture(Obj));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_IMAGE_WIDTH), 3);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_IMAGE_HEIGHT), 2);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_IMAGE_ALPHA), 0);
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(Obj, IG_ATTR_ID_UV_SCALE_U), 2.0);
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(Obj, IG_ATTR_ID_UV_SCALE_V), 3.0);
    auto *Pixels = static_cast<unsigned char *>(AttrIDGetObjectPtrAttrib(Obj, IG_ATTR_ID_IMAGE_PIXELS));
    ASSERT_NE(Pixels, nullptr);
    EXPECT_EQ(Pixels[17], 0x40);
    /* A second object of the same file shares the one decoding. */
    IPObjectStruct *Twin = IPGenPTObject(0, 0, 0);
    // The text differs from Obj's, which also has scales; what is shared depends on the file and
    // not on the whole attribute.
    AttrIDSetObjectStrAttrib(Twin, IG_ATTR_ID_PTEXTURE, Ppm.c_str());
    ASSERT_TRUE(IGInitSrfTexture(Twin));
    EXPECT_EQ(AttrIDGetObjectPtrAttrib(Twin, IG_ATTR_ID_IMAGE_PIXELS), Pixels);
    EXPECT_FALSE(IGInitSrfMovie(Twin)) << "no movie attribute";

    // Two rows of two 3-byte pixels, each padded from 6 to 8 bytes.
    std::string Frame(16, '\x20');
    std::string Movie = S.Write("m.avi", Avi(2, 2, 24, 0, {Frame, Frame, Frame}, 1, 30));
    AttrIDSetObjectStrAttrib(Obj, IG_ATTR_ID_PMOVIE, Movie.c_str());
    ASSERT_TRUE(IGInitSrfMovie(Obj));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_MOVIE_WIDTH), 2);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_MOVIE_HEIGHT), 2);
    auto **Frames = static_cast<unsigned char **>(AttrIDGetObjectPtrAttrib(Obj, IG_ATTR_ID_FRAME_IMAGES));
    ASSERT_NE(Frames, nullptr);
    EXPECT_NE(Frames[2], nullptr);
    // Three frames, then the null pointer that ends the array.
    EXPECT_EQ(Frames[3], nullptr);
    const IPObjectStruct *Range = AttrIDGetObjectObjAttrib(Obj, IG_ATTR_ID_MOVIE_TIME_RANGE);
    ASSERT_NE(Range, nullptr);
    EXPECT_DOUBLE_EQ(Range->U.Pt[0], 0.0);
    // Three frames at 30 a second.
    EXPECT_DOUBLE_EQ(Range->U.Pt[1], 0.1);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_MOVIE_LOOP), VORN_ATTR_BAD_INT) << "the user's";
    IPFreeObject(Obj);
    IPFreeObject(Twin);
}

/* An image handed in becomes the texture: copied, sized, the old texture  */
/* name queued for deletion, the scales kept; bad images change nothing.  */
TEST(IGTexture, AnImageHandedInBecomesTheTextureAndTheOldOneIsQueuedForDeletion)
{
    IPObjectStruct *Obj = IPGenPTObject(0, 0, 0);
    // Any number will do as the old texture name, since no GL call is made with it in this test;
    // it only has to move to the delete attribute.
    AttrIDSetObjectIntAttrib(Obj, IG_ATTR_ID_GL_TEXTURE, 7);
    AttrIDSetObjectRealAttrib(Obj, IG_ATTR_ID_UV_SCALE_U, 2.0);
    std::vector<unsigned char> Rgba(2 * 3 * 4);
    // The 24 bytes run from 0 to 230 without wrapping, so they all differ and a misplaced byte
    // shows.
    for (size_t i = 0; i < Rgba.size(); i++)
        Rgba[i] = static_cast<unsigned char>(10 * i);
    ASSERT_TRUE(IGInitSrfTextureFromImage(Obj, Rgba.data(), 2, 3, 1));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_IMAGE_WIDTH), 2);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_IMAGE_HEIGHT), 3);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_IMAGE_ALPHA), 1);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_GL_TEXTURE_DELETE), 7);
    EXPECT_TRUE(VORN_ATTR_IS_BAD_INT(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_GL_TEXTURE)));
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(Obj, IG_ATTR_ID_UV_SCALE_U), 2.0);
    auto *Pixels = static_cast<const unsigned char *>(AttrIDGetObjectPtrAttrib(Obj, IG_ATTR_ID_IMAGE_PIXELS));
    ASSERT_NE(Pixels, nullptr);
    EXPECT_NE(Pixels, Rgba.data()) << "the caller's buffer is copied";
    const std::vector<unsigned char> Expected = Rgba;
    // Wiping the caller's buffer before the comparison shows that the object keeps its own bytes.
    Rgba.assign(Rgba.size(), 0);
    EXPECT_TRUE(std::equal(Expected.begin(), Expected.end(), Pixels));
    // The object has no texture attribute to read a file from, so success here rests on the image
    // just handed in.
    EXPECT_TRUE(IGInitSrfTexture(Obj)) << "the texture is ready to draw";

    const std::vector<unsigned char> Rgb(3, 0x80);
    // The buffer holds a single pixel, so the width of 16385 must be refused before any pixels are
    // copied.
    for (auto [Img, w, h] : {std::tuple<const unsigned char *, int, int>{nullptr, 1, 1},
                             {Rgb.data(), 0, 1},
                             {Rgb.data(), 1, -1},
                             {Rgb.data(), 16385, 1}})
        EXPECT_FALSE(IGInitSrfTextureFromImage(Obj, Img, w, h, 0));
    EXPECT_FALSE(IGInitSrfTextureFromImage(nullptr, Rgb.data(), 1, 1, 0));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Obj, IG_ATTR_ID_IMAGE_WIDTH), 2) << "a refused image changes nothing";
    IPFreeObject(Obj);
}
