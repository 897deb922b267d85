/* Volume files: every encoding of the same samples gives the same
 * trivariate, order 2 passes through the samples at the uniform nodes, and
 * files that do not hold exactly the declared samples are refused. */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

namespace {

// Three different sizes, so that mixed-up axes change the result; 24 samples in all.
const int NX = 4, NY = 3, NZ = 2;

/* Integer samples in [0, 200], exact in every encoding. */
int Sample(int i, int j, int k)
{
    // The remainder keeps values within one unsigned byte: Sample(3, 2, 1) is 245 % 201 = 44.
    return (37 * i + 11 * j * j + 90 * k) % 201;
}

std::string Write(const std::string &Name, const std::string &Bytes)
{
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // path is returned. Binary mode keeps newlines and zero bytes as they are.
    const std::string Path = ::testing::TempDir() + "/" + Name;
    std::ofstream(Path, std::ios::binary) << Bytes;
    return Path;
}

/* The samples, x fastest, as little-endian values of N bytes. */
template <typename T> std::string Binary()
{
    std::string Out;
    for (int k = 0; k < NZ; k++)
        for (int j = 0; j < NY; j++)
            for (int i = 0; i < NX; i++) {
                const T v = static_cast<T>(Sample(i, j, k));
                unsigned char b[sizeof(T)];
                std::memcpy(b, &v, sizeof(T)); /* The test host is little-endian. */
                Out.append(reinterpret_cast<const char *>(b), sizeof(T));
            }
    return Out;
}

std::string Ascii()
{
    std::string Out;
    for (int k = 0; k < NZ; k++)
        for (int j = 0; j < NY; j++) {
            // Each row of NX samples ends in a newline instead of a space, so the last space in
            // the text stands before the last sample.
            for (int i = 0; i < NX; i++)
                Out += std::to_string(Sample(i, j, k)) + (i + 1 < NX ? " " : "\n");
        }
    return Out;
}

const CagdVType Size = {NX, NY, NZ};

TEST(TrivVolumeFile, EveryEncodingPassesThroughTheSamplesAtTheNodes)
{
    const std::pair<int, std::string> Files[] = {
        {1, Ascii()},           {2, Binary<uint8_t>()}, {3, Binary<uint16_t>()},
        {4, Binary<int32_t>()}, {5, Binary<float>()},   {6, Binary<double>()},
    };
    const CagdVType Linear = {2, 2, 2}, Mixed = {3, 2, 1};
    for (const auto &[Type, Bytes] : Files) {
        const std::string Path = Write("vol" + std::to_string(Type), Bytes);
        TrivTVStruct *TV = TrivLoadVolumeIntoTV(Path.c_str(), Type, Size, Linear);
        ASSERT_NE(TV, nullptr) << Type;
        EXPECT_EQ(TV->PType, CAGD_PT_E1_TYPE);
        for (int k = 0; k < NZ; k++)
            for (int j = 0; j < NY; j++)
                for (int i = 0; i < NX; i++) {
                    CagdRType R[CAGD_MAX_PT_SIZE];
                    // At order 2 with uniform knots, control point i sits at i / (NX - 1), for
                    // example 1/3 for i = 1, and the function takes its value there.
                    TrivTVEvalToData(TV, i / (NX - 1.0), j / (NY - 1.0), k / (NZ - 1.0), R);
                    EXPECT_NEAR(R[1], Sample(i, j, k), 1e-12) << Type << ' ' << i << j << k;
                }
        TrivTVFree(TV);
        /* Other orders keep the samples as the control mesh. */
        TV = TrivLoadVolumeIntoTV(Path.c_str(), Type, Size, Mixed);
        ASSERT_NE(TV, nullptr) << Type;
        EXPECT_EQ(TV->UOrder, 3);
        EXPECT_EQ(TV->WOrder, 1);
        // The index is 1 + 2 * 4 + 1 * 12 = 21, with x fastest. At order 3 the function need not
        // pass through the samples, so the mesh is compared instead.
        EXPECT_EQ(TV->Points[1][1 + NX * (2 + NY)], Sample(1, 2, 1));
        TrivTVFree(TV);
    }
}

TEST(TrivVolumeFile, FilesNotHoldingTheDeclaredSamplesAreRefused)
{
    // TooHigh asks for order 4 over only 3 samples in y. Huge declares 4096^3 = 2^36 samples, more
    // than a 32-bit count can hold.
    const CagdVType Linear = {2, 2, 2}, TooHigh = {2, 4, 2}, Huge = {4096, 4096, 4096};
    std::string Doubles = Binary<double>(), Text = Ascii();
    // Each case spoils one thing. The 192 bytes of doubles become 191 or 193, and the text holds
    // 23 or 25 samples. The garbage is spliced into 74, leaving "71.5e3x", and the zero byte
    // splits 37. The nan replaces the first sample, so the count stays right.
    const struct {
        const char *Name;
        int Type;
        std::string Bytes;
        const double *Orders, *Dims;
    } Cases[] = {
        {"truncated", 6, Doubles.substr(0, Doubles.size() - 1), Linear, Size},
        {"oversized", 6, Doubles + "x", Linear, Size},
        {"short text", 1, Text.substr(0, Text.rfind(' ')), Linear, Size},
        {"extra text", 1, Text + " 5", Linear, Size},
        {"garbage", 1, Text.substr(0, 6) + "1.5e3x " + Text.substr(6), Linear, Size},
        {"not finite", 1, "nan " + Text.substr(Text.find(' ') + 1), Linear, Size},
        {"zero byte", 1, Text.substr(0, 3) + std::string(1, '\0') + Text.substr(3), Linear, Size},
        {"order above the dimension", 6, Doubles, TooHigh, Size},
        {"unknown encoding", 7, Doubles, Linear, Size},
        {"too many samples", 2, "", Linear, Huge},
    };
    /* Each refusal is reported once. */
    static int Reports;
    // The counting handler returns, so the loader can go on to its null result; Reports is static
    // because the lambda cannot capture.
    const VornLibFatalErrorFuncType Old = TrivSetFatalErrorFunc([](int) { Reports++; });
    for (const auto &c : Cases) {
        const std::string Path = Write(std::string("bad_") + c.Name, c.Bytes);
        // Reset for each case, so a double report in one cannot make up for a silent refusal in
        // another.
        Reports = 0;
        EXPECT_EQ(TrivLoadVolumeIntoTV(Path.c_str(), c.Type, c.Dims, c.Orders), nullptr) << c.Name;
        EXPECT_EQ(Reports, 1) << c.Name;
    }
    Reports = 0;
    // A file that cannot be opened is refused in the same way, with one report.
    EXPECT_EQ(TrivLoadVolumeIntoTV((::testing::TempDir() + "/no such file").c_str(), 1, Size, Linear), nullptr);
    EXPECT_EQ(Reports, 1);
    TrivSetFatalErrorFunc(Old);
}

} // namespace
