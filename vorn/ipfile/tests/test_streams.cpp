/* Streams over callbacks and FILEs, the print hook and indentation, the
 * float format, and the scene-list form the host writes. */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <vector>

#include "ipf_test_util.h"

using namespace ipf_test;

namespace {

// An in-memory channel for the callback streams. Writing appends to Bytes and leaves Pos alone, so
// one Pipe can be written through one stream and then read from its start through another.
struct Pipe {
    std::string Bytes;
    std::size_t Pos = 0;
    std::size_t Chunk = 1; /* Bytes handed out per read call. */
};

int PipeRead(void *Data, char *Buf, int Len)
{
    auto *P = static_cast<Pipe *>(Data);
    // The smallest of the three limits wins: with Chunk 7, room for 4096 and 3 bytes left, 3 are
    // copied. Once Pos reaches the end the result is 0, which tells the stream that the input is
    // over.
    std::size_t n = std::min({P->Chunk, static_cast<std::size_t>(Len), P->Bytes.size() - P->Pos});
    std::memcpy(Buf, P->Bytes.data() + P->Pos, n);
    P->Pos += n;
    return static_cast<int>(n);
}

int PipeWrite(void *Data, const char *Buf, int Len)
{
    static_cast<Pipe *>(Data)->Bytes.append(Buf, static_cast<std::size_t>(Len));
    return Len;
}

IPObjectStruct *ParseText(const std::string &Text)
{
    // Chunk is 1048576 bytes, so shorter text is limited just by the room the reader offers. P
    // lives on the stack, so the stream has to be closed before this function returns.
    Pipe P{Text, 0, 1 << 20};
    int h = IPOpenStreamFromCallBackIO(PipeRead, nullptr, &P, false);
    IPObjectStruct *PObj = IPGetObjects(h);
    IPCloseStream(h, true);
    return PObj;
}

TEST(DataStreams, CallBackStreamReadsOneObjectAtATimeWithoutReadingAhead)
{
    for (bool Binary : {false, true}) {
        SCOPED_TRACE(Binary ? "binary" : "text");
        // The default Chunk of 1 hands out single bytes, so Pos shows exactly how far the reader
        // has gone.
        Pipe P;
        int w = IPOpenStreamFromCallBackIO(nullptr, PipeWrite, &P, Binary);
        ASSERT_GE(w, 0);
        IPObjectStruct *A = IPGenPtObject("First", 1, 2, 3, nullptr);
        IPPutObjectToHandler(w, A);
        // Taken between the two writes, so it marks the end of the first object provided the
        // writer passes its bytes on before returning. Bytes held back would make it too small and
        // fail the check on Pos below.
        std::size_t FirstLen = P.Bytes.size();
        IPObjectStruct *B = IPGenStrObject("Second", "two", nullptr);
        IPPutObjectToHandler(w, B);
        IPCloseStream(w, true);

        int r = IPOpenStreamFromCallBackIO(PipeRead, nullptr, &P, Binary);
        VrnBType Prev = IPSetReadOneObject(true);
        IPObjectStruct *A2 = IPGetObjects(r);
        /* Network peers block on reads past the object: none may happen. */
        EXPECT_LE(P.Pos, FirstLen);
        // The lower bound catches a reader that stops too early. With FirstLen 40, a binary read
        // must have taken at least 39 bytes and a text read at least 38, which leaves room for an
        // unread line end.
        EXPECT_GE(P.Pos + 1, FirstLen - (Binary ? 0 : 1));
        IPObjectStruct *B2 = IPGetObjects(r);
        // In place before the third read: running out of input between objects must give null
        // without a fatal message, unlike input that breaks off inside an object.
        FatalCapture Cap;
        IPObjectStruct *C2 = IPGetObjects(r);
        IPSetReadOneObject(Prev);
        IPCloseStream(r, true);
        ExpectSameObj(A, A2, "first");
        ExpectSameObj(B, B2, "second");
        EXPECT_EQ(C2, nullptr);
        EXPECT_TRUE(FatalCapture::Msgs().empty());
        for (IPObjectStruct *o : {A, B, A2, B2})
            IPFreeObject(o);
    }
}

/* Binary polygons whose vertices are plain, carry normals, flags or     */
/* attributes, or integral coordinates, read with the input arriving in  */
/* pieces of every kind of size: tokens split across refills and tokens  */
/* decoded straight from the buffer must give the same object.           */
TEST(DataStreams, BinaryPolygonsReadAlikeInAnyPieces)
{
    IPPolygonStruct *Pls = nullptr;
    for (int p = 0; p < 400; p++) {
        IPVertexStruct *V = nullptr;
        // Gives 3 to 6 vertices, depending on p % 4. The remainders by 3, 7 and 11 below are
        // independent, so plain vertices mix with ones carrying a normal, a flag, an attribute or
        // several of these.
        for (int k = p % 4 + 2; k >= 0; k--) {
            V = IPAllocVertex2(V);
            // In each fifth polygon the coordinates are whole numbers, p + c. Elsewhere they are
            // fractions: p = 1, k = 2, c = 1 gives 0.37 + 0.003 - 1 = -0.627.
            for (int c = 0; c < 3; c++)
                V->Coord[c] = (p % 5 == 0) ? p + c : p * 0.37 + k * 1.5e-3 - c;
            if ((p + k) % 3 == 0) {
                V->Normal[(p + k) % 3] = 1;
                V->Tags |= IP_VRTX_NORMAL_TAG;
            }
            if ((p + k) % 7 == 0)
                V->Tags |= IP_VRTX_INTERNAL_TAG;
            if ((p + k) % 11 == 0)
                AttrSetIntAttrib(&V->Attr, "mark", p * 10 + k);
        }
        // The earlier polygons are passed as the rest of the list, so the last one built comes
        // first.
        Pls = IPAllocPolygon(0, V, Pls);
    }
    IPObjectStruct *Src = IPGenPolyObject("mesh", Pls, nullptr);
    Pipe P;
    int w = IPOpenStreamFromCallBackIO(nullptr, PipeWrite, &P, true);
    ASSERT_GE(w, 0);
    IPPutObjectToHandler(w, Src);
    IPCloseStream(w, true);
    // Pieces of 1, 7 and 9 bytes cannot line up with 8-byte doubles, so values get split at
    // changing places. The last size offers the whole input at once.
    for (std::size_t Chunk :
         {std::size_t(1), std::size_t(7), std::size_t(9), std::size_t(56), std::size_t(4093), P.Bytes.size()}) {
        SCOPED_TRACE("pieces of " + std::to_string(Chunk));
        // The bytes are written once and read again in each round, so the position has to go back
        // to the start.
        P.Pos = 0;
        P.Chunk = Chunk;
        int r = IPOpenStreamFromCallBackIO(PipeRead, nullptr, &P, true);
        IPObjectStruct *Back = IPGetObjects(r);
        IPCloseStream(r, true);
        ExpectSameObj(Src, Back, "mesh");
        IPFreeObject(Back);
    }
    IPFreeObject(Src);
}

TEST(DataStreams, GarbageAndTruncatedNetworkInput)
{
    std::string Garbage;
    unsigned Seed = 12345;
    for (int i = 0; i < 4000; i++) {
        // Unsigned arithmetic wraps around, so the sequence is the same in each run and a failure
        // can be repeated. The byte comes from bits 16 to 23, as the low bits of such a generator
        // repeat after short periods.
        Seed = Seed * 1103515245u + 12345u;
        Garbage.push_back(static_cast<char>(Seed >> 16));
    }
    // The third input needs the explicit length 8: built from the bare literal, the string would
    // end at the first zero byte. The second and fourth break off inside nested objects.
    const std::string Inputs[] = {
        Garbage,
        "[OBJECT x [POLYGONS [POLY [V 1 2 3] [V 4 5",
        std::string("VRNB\x01\x00\x00\x00", 8) + Garbage,
        "[OBJECT a [OBJECT b [OBJECT c",
    };
    for (const std::string &In : Inputs) {
        Pipe P{In, 0, 7};
        int r = IPOpenStreamFromCallBackIO(PipeRead, nullptr, &P, false);
        FatalCapture Cap;
        EXPECT_EQ(IPGetObjects(r), nullptr);
        // Exactly one message is expected, however many brackets were still open when the input
        // failed.
        EXPECT_EQ(FatalCapture::Msgs().size(), 1u);
        /* The stream's position is lost: it refuses further reads. */
        EXPECT_EQ(IPGetObjects(r), nullptr);
        IPCloseStream(r, true);
        IPHasError(nullptr);
    }
}

TEST(DataStreams, FileStreamsPlainAndCompressed)
{
    for (int Mode = 0; Mode < 4; Mode++) {
        // Bit 0 of Mode selects binary and bit 1 compression, so 0 to 3 cover the four
        // combinations.
        bool Binary = Mode & 1, Compressed = Mode & 2;
        SCOPED_TRACE(Mode);
        FILE *f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        int w = IPOpenStreamFromFile(f, false, Binary, Compressed, false);
        IPObjectStruct *A = IPGenNumObject("Answer", 42.5, nullptr);
        AttrSetObjectIntAttrib(A, "Count", 3);
        IPPutObjectToHandler(w, A);
        // With false the stream must leave f open, since it is rewound and read below; the reading
        // stream closes with true. Closing also has to complete the compressed data before it can
        // be read.
        IPCloseStream(w, false);
        // C requires a flush or a repositioning between writing to a FILE and reading from it.
        std::fflush(f);
        std::rewind(f);
        int r = IPOpenStreamFromFile(f, true, Binary, Compressed, false);
        IPObjectStruct *B = IPGetObjects(r);
        IPCloseStream(r, true);
        ExpectSameObj(A, B, "file stream");
        IPFreeObject(A);
        IPFreeObject(B);
    }
}

// The print hook is a plain function pointer, so its lambda cannot capture a local vector; it
// reaches the lines through this function instead.
std::vector<std::string> &Printed()
{
    static std::vector<std::string> Lines;
    return Lines;
}

TEST(DataStreams, PrintHookAndIndentation)
{
    IPPrintFuncType Prev = IPSetPrintFunc([](const char *Line) { Printed().push_back(Line); });
    Printed().clear();
    IPObjectStruct *L = IPGenListObject("Outer", nullptr, nullptr);
    IPListObjectAppend(L, IPGenPtObject("p", 1, 2, 3, nullptr));
    // Without a file name the output goes to the print hook. The 8 is the starting indentation,
    // and each level adds 4: hence 8, 12 and 16 blanks in the lines expected below.
    IPPutObjectToFile2(nullptr, L, 8);
    // Restored before the checks, as a failing ASSERT would otherwise leave the hook in place for
    // later tests.
    IPSetPrintFunc(Prev);
    ASSERT_EQ(Printed().size(), 5u);
    EXPECT_EQ(Printed()[0], "        [OBJECT Outer\n");
    EXPECT_EQ(Printed()[1], "            [OBJECT p\n");
    EXPECT_EQ(Printed()[2], "                [POINT 1 2 3]\n");
    EXPECT_EQ(Printed()[3], "            ]\n");
    EXPECT_EQ(Printed()[4], "        ]\n");
    std::string All;
    for (auto &s : Printed())
        All += s;
    IPObjectStruct *Back = ParseText(All);
    ExpectSameObj(L, Back, "printed");
    IPFreeObject(L);
    IPFreeObject(Back);
}

std::string WriteText(const IPObjectStruct *PObj)
{
    Pipe P;
    int w = IPOpenStreamFromCallBackIO(nullptr, PipeWrite, &P, false);
    IPPutObjectToHandler(w, PObj);
    IPCloseStream(w, true);
    return P.Bytes;
}

TEST(DataStreams, FloatFormatHonouredAndChecked)
{
    IPObjectStruct *Third = IPGenNumObject("Third", 1.0 / 3.0, nullptr);
    // The setter returns the format it replaces. The copy in a string keeps that text for the
    // restore at the end, whatever later calls do.
    std::string Default = IPSetFloatFormat("%.3lf");
    EXPECT_EQ(Default, "%-16.14lg");
    std::string Short = WriteText(Third);
    EXPECT_NE(Short.find("[NUMBER 0.333]"), std::string::npos) << Short;
    IPObjectStruct *Back = ParseText(Short);
    ASSERT_NE(Back, nullptr);
    // Exact comparison is right here: the reader should give the double nearest to the text 0.333,
    // the same one the literal stands for. The digits beyond the format are gone.
    EXPECT_EQ(Back->U.R, 0.333);
    IPFreeObject(Back);

    /* 17 digits bring back every double exactly. */
    IPSetFloatFormat("%.17lg");
    Back = ParseText(WriteText(Third));
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->U.R, 1.0 / 3.0);
    IPFreeObject(Back);

    const char *Rejected[] = {"%d", "%s", "%lg %lg", "x%lg", "%lg\n", "%n", "%*lg", "%Lg", "%123lg", "%.99lg", "", "%"};
    // Static, because a lambda without captures can count in it; set to 0 separately, because it
    // keeps its value if the test is repeated in one process.
    static int Warnings;
    Warnings = 0;
    VornPrintFuncType PrevWarn = VornSetWarningMsgFunc([](const char *) { Warnings++; });
    for (const char *f : Rejected) {
        // A refused format must leave "%.17lg" in force. Had one been accepted, the next call
        // would return it and fail the comparison.
        const char *Prev = IPSetFloatFormat(f);
        EXPECT_STREQ(Prev, "%.17lg") << f;
    }
    VornSetWarningMsgFunc(PrevWarn);
    EXPECT_EQ(Warnings, static_cast<int>(std::size(Rejected)));
    IPSetFloatFormat(Default.c_str());
    std::string Normal = WriteText(Third);
    // Together the two searches pin the digits: fourteen threes must be there, fifteen must not.
    EXPECT_NE(Normal.find("0.33333333333333"), std::string::npos);
    EXPECT_EQ(Normal.find("0.333333333333333"), std::string::npos);
    IPFreeObject(Third);
}

/* snprintf's text of v with the format f, as the writer must give it:    */
/* without the blanks of the field width, and with every digit near the   */
/* largest double, so that the text cannot round past it.                 */
std::string PrintfText(const char *f, double v)
{
    // The largest double is 1.7976931348623157e308. Cut to two digits it would read 1.8e+308,
    // which is beyond the range and would be read as infinity, so 17 digits are used there.
    // Infinities themselves keep the format.
    bool NearMax = std::isfinite(v) && std::fabs(v) > 1.7976931348e308;
    // Large enough for the longest text: "%.40f" just below the limit takes a sign, 309 digits, a
    // point and 40 decimals, 351 characters in all.
    char Buf[512];
    std::snprintf(Buf, sizeof(Buf), NearMax ? "%.17lg" : f, v);
    std::string Text(Buf);
    // Blanks can stand on either side: in front from a width or the blank flag, behind from a
    // left-aligned format such as "%-16.14lg".
    Text.erase(0, Text.find_first_not_of(' '));
    Text.erase(Text.find_last_not_of(' ') + 1);
    return Text;
}

/* Every accepted format writes a number as the C library's printf does */
/* (blanks of the field width aside), whichever way the writer takes.    */
TEST(DataStreams, RealsWrittenAsPrintfWritesThem)
{
    const char *Formats[] = {"%-16.14lg", "%.17lg",   "%lg",   "%g",      "%G",      "%.0g",     "%.1g",
                             "%.3lf",     "%.0f",     "%f",    "%12.5le", "%.0e",    "%E",       "%+.6g",
                             "% .6g",     "%+ 10.3f", "%#.4g", "%#.0f",   "%010.3f", "%-+08.2e", "%40.40f",
                             "%.40g",     "%F",       "%.15g", "%.16g",   "%.14G",   "%.2g"};
    const double Values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             1.0 / 3.0,
                             -2.0 / 3.0,
                             0.5,
                             1.5,
                             2.5,
                             9.9999999999999e-5,
                             1e-5,
                             123456789012345678.0,
                             1e15,
                             1e16,
                             1e21,
                             0.1,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308,
                             -1.7976931348623157e308,
                             0.000123456,
                             99999.95,
                             1e100,
                             HUGE_VAL,
                             -HUGE_VAL,
                             NAN};
    /* And doubles of every magnitude with all their digits: the cases where */
    /* the shortest digits and the format's precision part.                 */
    std::vector<double> All(std::begin(Values), std::end(Values));
    std::mt19937_64 Gen(34);
    // The exponents run from -100 to 99, so the 400 rounds visit each of them twice.
    for (int i = 0; i < 400; i++)
        All.push_back(std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(Gen), i % 200 - 100));
    for (double Rounded : {0.25, 123.5, 1e-4, 999999.5, 1e14, 12345678901234.0, 1.00000000000001})
        All.push_back(Rounded);
    /* Decimals of 1 to 17 digits, half of them ending in 5: each format's */
    /* rounding meets ties, carries (9.99...) and digits it keeps whole.   */
    for (int i = 0; i < 340; i++) {
        // Round i builds i % 17 + 1 digits. For i = 10 these are eleven nines with the last turned
        // into 5, and the exponent is 10 - 25, giving 99999999995e-15.
        std::string Mantissa;
        for (int d = 0; d <= i % 17; d++)
            Mantissa += static_cast<char>(i % 5 == 0 ? '9' : '1' + Gen() % 9);
        if (i % 2 == 0)
            Mantissa.back() = '5';
        All.push_back(std::stod(Mantissa + "e" + std::to_string(i % 43 - 25)));
    }
    // The format set here is replaced at once in the loop; the call serves to fetch the current
    // one for restoring.
    std::string Keep = IPSetFloatFormat("%lg");
    for (const char *f : Formats) {
        IPSetFloatFormat(f);
        for (double v : All) {
            IPObjectStruct *N = IPGenNumObject("n", v, nullptr);
            std::string Text = WriteText(N);
            IPFreeObject(N);
            std::size_t At = Text.find("[NUMBER ");
            ASSERT_NE(At, std::string::npos) << Text;
            // Skips the 8 characters of "[NUMBER ". What follows up to the bracket is compared
            // untrimmed, so the writer itself has to drop the padding.
            At += 8;
            std::string Got = Text.substr(At, Text.find(']', At) - At);
            std::string Want = PrintfText(f, v);
            EXPECT_EQ(Got, Want) << f << " of " << Want;
        }
    }
    IPSetFloatFormat(Keep.c_str());
}

/* The doubles of the sweep: random bit patterns of every exponent,       */
/* subnormals, powers of ten and their neighbours, exact halfway cases     */
/* (odd multiples of a power of two) and the doubles nearest to decimal    */
/* halfway points and to runs of nines, at 1 to 18 digits.                 */
std::vector<double> SweepValues(std::mt19937_64 &Gen, int Count)
{
    std::vector<double> v;
    // Copies the bit pattern into a double; a cast of the pointer would break the aliasing rules.
    auto Bits = [](std::uint64_t b) {
        double d;
        std::memcpy(&d, &b, sizeof(d));
        return d;
    };
    // 632 powers of ten with both neighbours make 1896 values. They are added before Count is
    // looked at, so a smaller Count would still return that many.
    for (int e = -323; e <= 308; e++) {
        double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
        v.insert(v.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)});
    }
    // The kind of value follows from the current size. If a decimal overflows nothing is added, so
    // the same kind is tried again with a new random number.
    while (static_cast<int>(v.size()) < Count) {
        std::uint64_t r = Gen();
        switch (v.size() % 6) {
        // 0x7ff0000000000000 is the pattern of infinity, so the remainder is a finite,
        // non-negative double.
        case 0: v.push_back(Bits(r % 0x7ff0000000000000)); break;
        // Below 2^52 the exponent bits are zero, which leaves subnormals and zero.
        case 1: v.push_back(Bits(r % (std::uint64_t(1) << 52))); break;
        // r >> 11 keeps 53 bits, as many as a double holds, so the conversion is exact. Setting
        // the lowest bit makes the number odd, and ldexp scales it by 2^-110 to 2^9.
        case 2: v.push_back(std::ldexp(static_cast<double>(r >> 11 | 1), static_cast<int>(r % 120) - 110)); break;
        case 3:
        case 4: {
            std::string Digits = std::to_string(r % 1000000000000000000);
            // The new length lies between 1 and the old one, so this shortens the digits and never
            // pads them with zero characters.
            Digits.resize(1 + r % Digits.size());
            Digits.back() = v.size() % 6 == 3 ? '5' : '9';
            if (v.size() % 6 == 4)
                std::fill(Digits.begin() + static_cast<long>(Digits.size() / 2), Digits.end(), '9');
            // The exponent runs from -330 to 309, past both ends of the range: tiny results may
            // become zero, and too large ones are infinite and dropped below.
            double d =
                std::strtod((Digits + "e" + std::to_string(static_cast<int>(r >> 40) % 640 - 330)).c_str(), nullptr);
            if (std::isfinite(d))
                v.push_back(d);
            break;
        }
        // Whole numbers up to 2000000 divided by 2^0 to 2^63. For instance 5 / 2 = 2.5 is an exact
        // tie when rounded to no decimals.
        default: v.push_back(std::ldexp(static_cast<double>(r % 2000001), -static_cast<int>(r >> 58))); break;
        }
    }
    return v;
}

/* Every precision of every conversion, and the flags, against snprintf   */
/* over millions of doubles: this is where a rounding fault shows.        */
TEST(DataStreams, RealsOfEveryPrecisionSweptAgainstPrintf)
{
    // These 5 and the 3 * 41 added below make 128 formats, so 3840000 numbers are compared.
    std::vector<std::string> Formats = {"%-16.14lg", "%+.6E", "% 12.3G", "%-+20.17le", "%F"};
    for (char c : {'e', 'f', 'g'})
        for (int p = 0; p <= 40; p++)
            Formats.push_back("%." + std::to_string(p) + c);
    // Must be a multiple of 3, since the numbers travel as the coordinates of 10000 vertices. One
    // write then covers a whole format instead of one number.
    constexpr int PerFormat = 30000;
    IPVertexStruct *V = nullptr;
    for (int i = 0; i < PerFormat / 3; i++)
        V = IPAllocVertex2(V);
    IPObjectStruct *PObj = IPGenPolyObject("sweep", IPAllocPolygon(0, V, nullptr), nullptr);
    std::mt19937_64 Gen(3434);
    std::string Keep = IPSetFloatFormat("%lg");
    long Compared = 0, Wrong = 0;
    for (const std::string &f : Formats) {
        /* Fresh doubles for each format, half of them negative. */
        std::vector<double> Values = SweepValues(Gen, PerFormat);
        // Needed because the sign below depends on whether the index is odd, and so does the kind
        // of value in SweepValues. Unshuffled, a given kind would come with one sign throughout.
        std::shuffle(Values.begin(), Values.end(), Gen);
        std::size_t i = 0;
        for (V = PObj->U.Pl->PVertex; V != nullptr; V = V->Pnext)
            for (double &Coord : V->Coord) {
                Coord = i % 2 == 0 ? Values[i] : -Values[i];
                i++;
            }
        IPSetFloatFormat(f.c_str());
        std::string Text = WriteText(PObj);
        std::size_t At = 0;
        for (V = PObj->U.Pl->PVertex; V != nullptr; V = V->Pnext) {
            // Each search starts where the previous vertex ended, so text and list advance
            // together. The 3 added below skips "[V ".
            At = Text.find("[V ", At);
            ASSERT_NE(At, std::string::npos) << f;
            std::size_t End = Text.find(']', At);
            std::istringstream Line(Text.substr(At + 3, End - At - 3));
            At = End;
            for (double Coord : V->Coord) {
                std::string Got, Want = PrintfText(f.c_str(), Coord);
                // Reading stops at blanks, so the numbers are split correctly even for padded
                // formats; Want has its outer blanks removed to match.
                Line >> Got;
                Compared++;
                // Wrong counts each mismatch, but just the first 20 are printed, so a broad
                // failure does not flood the log. The hex form shows the exact double.
                if (Got != Want && ++Wrong <= 20)
                    ADD_FAILURE() << f << " of " << std::hexfloat << Coord << ": " << Got << " for " << Want;
            }
        }
    }
    EXPECT_EQ(Wrong, 0);
    // 128 * 30000 comparisons must have taken place, so a loop that ended early cannot pass as
    // success.
    EXPECT_EQ(Compared, static_cast<long>(Formats.size()) * PerFormat);
    IPSetFloatFormat(Keep.c_str());
    IPFreeObject(PObj);
}

TEST(DataStreams, SceneListAsTheHostWritesIt)
{
    // Here the attribute stands between OBJECT and the name, so the reader cannot take the first
    // thing after OBJECT for the name.
    const std::string Scene = "[OBJECT [OGL_SETUP 1] TARVEX_SCENE\n"
                              "    [OBJECT pt [POINT 1 2 3]]\n"
                              "]\n";
    IPObjectStruct *S = ParseText(Scene);
    ASSERT_NE(S, nullptr);
    EXPECT_TRUE(IP_IS_OLST_OBJ(S));
    EXPECT_STREQ(S->ObjName, "TARVEX_SCENE");
    // The text gives the attribute as OGL_SETUP, and it is looked up by number: such names have to
    // map to fixed ids while reading. The checks by number further down rely on the same.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(S, 448), 1);
    IPFreeObject(S);

    const std::string List = "[OBJECT [OGL_OBJ_PROPS \"axes\"] [OGL_OBJ_ANIM_PROPS \n"
                             "        [OBJECT Anim [NUMBER 1]]\n"
                             "] TARVEX_SCENES_LIST\n"
                             "        [OBJECT\n"
                             "    [IsActiveScene 1]\n"
                             "    [OGL_SETUP 2]\n"
                             "    [OGL_WIN_PROPS_WIN_0 \"win props\"]\n"
                             "    [OGL_WIN_ANIM_PROPS_WIN_0 \"win props\"\n"
                             "        [OBJECT WinAnim [NUMBER 2]]\n"
                             "    ]\n"
                             "    [GRID_SHADOW_PROPS \"00FF\"]\n"
                             "    [SCENE_NAME \"My Scene\"]\n"
                             "    [HierItemExpanded 1]\n"
                             "    TARVEX_SCENE\n\n"
                             "    [OBJECT [HierItemExpanded 0] geometry\n"
                             "        [OBJECT Box [POINT 1 2 3]]\n"
                             "    ]\n\n"
                             "    [OBJECT [HierItemExpanded 1] [invisible 1] CAMERAS\n"
                             "    ]\n\n"
                             "]\n"
                             "    ]\n\n";
    IPObjectStruct *L = ParseText(List);
    ASSERT_NE(L, nullptr);
    EXPECT_STREQ(L->ObjName, "TARVEX_SCENES_LIST");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(L, 447), "axes");
    ASSERT_NE(AttrIDGetObjectObjAttrib(L, 446), nullptr);
    EXPECT_STREQ(AttrIDGetObjectObjAttrib(L, 446)->ObjName, "Anim");
    ASSERT_EQ(IPListObjectLength(L), 1);
    IPObjectStruct *Sc = IPListObjectGet(L, 0);
    EXPECT_STREQ(Sc->ObjName, "TARVEX_SCENE");
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Sc, 351), 1);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Sc, 448), 2);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(Sc, 310), 1);
    // Written in quotes, so it has to stay a string with its leading zeros.
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(Sc, 303), "00FF");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(Sc, 513), "My Scene");
    EXPECT_STREQ(AttrGetObjectStrAttrib(Sc, "ogl_win_props_win_0"), "win props");
    // In the text this attribute has a string followed by an object; the object must be what a
    // lookup for an object value finds.
    IPObjectStruct *WinAnim = AttrGetObjectObjAttrib(Sc, "OGL_WIN_ANIM_PROPS_WIN_0");
    ASSERT_NE(WinAnim, nullptr);
    EXPECT_STREQ(WinAnim->ObjName, "WinAnim");
    ASSERT_EQ(IPListObjectLength(Sc), 2);
    EXPECT_STREQ(IPListObjectGet(Sc, 0)->ObjName, "geometry");
    EXPECT_EQ(IPListObjectLength(IPListObjectGet(Sc, 0)), 1);
    // CAMERAS has attributes but no members, and must still answer as a list of length 0.
    EXPECT_EQ(IPListObjectLength(IPListObjectGet(Sc, 1)), 0);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(IPListObjectGet(Sc, 1), 336), 1);

    /* Written back by the kernel and read again, nothing changes. */
    IPObjectStruct *Again = ParseText(WriteText(L));
    ExpectSameObj(L, Again, "scene list");
    IPFreeObject(L);
    IPFreeObject(Again);
}

TEST(DataStreams, KeywordsAndNamesAreCaseInsensitive)
{
    // Lower-case keywords must work like upper-case ones. The attribute set as Color is then found
    // both as COLOR and through the colour accessor, so the three lead to one attribute.
    IPObjectStruct *PObj = ParseText("[object [Color 3] p [point 1 2 3]]");
    ASSERT_NE(PObj, nullptr);
    EXPECT_TRUE(IP_IS_POINT_OBJ(PObj));
    EXPECT_EQ(AttrGetObjectIntAttrib(PObj, "COLOR"), 3);
    EXPECT_EQ(AttrGetObjectColor(PObj), 3);
    IPFreeObject(PObj);
}

} // namespace
