/* Volume files read into scalar trivariates: a headerless block of samples
 * in one of six encodings, checked against its declared size before any
 * value is taken. */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "vorn/bsp_lib.h"
#include "vorn/freeform_records.h"
#include "vorn/lib_errors.h"
#include "vorn/triv_lib.h"

namespace {

// The sample limit is 16777216, a cube of 256 per side. The 32 bytes are an average allowance used
// to bound a text file's size, not a limit on a single number.
constexpr long long MAX_VOLUME_SAMPLES = 1LL << 24, ASCII_SAMPLE_BYTES = 32;

/* Bytes of one binary sample of VolType 2 .. 6. */
int SampleBytes(int VolType)
{
    // Indexed from VolType 2, so VolType 1, the text form, must be handled before coming here.
    static const int Bytes[] = {1, 2, 4, 4, 8};
    return Bytes[VolType - 2];
}

/* Little-endian sample i of Data. */
double BinarySample(const std::string &Data, int VolType, size_t i)
{
    const int n = SampleBytes(VolType);
    uint64_t Bits = 0;
    // Assembling by shifts gives the same value on any host byte order: bytes 34 12 (hex) become
    // 0x1234 = 4660. The unsigned char cast keeps bytes of 0x80 and up from being sign-extended
    // over the others.
    for (int b = 0; b < n; b++)
        Bits |= static_cast<uint64_t>(static_cast<unsigned char>(Data[i * n + b])) << (8 * b);
    switch (VolType) {
    case 2: return static_cast<double>(Bits);
    case 3: return static_cast<double>(Bits);
    // Narrowing to 32 bits before the signed cast restores the sign: four FF bytes give -1, not
    // 4294967295.
    case 4: return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(Bits)));
    case 5: {
        const uint32_t B32 = static_cast<uint32_t>(Bits);
        float f;
        std::memcpy(&f, &B32, sizeof(f));
        return f;
    }
    default: {
        double d;
        std::memcpy(&d, &Bits, sizeof(d));
        return d;
    }
    }
}

/* Exactly Count finite numbers separated by white space, else false;   */
/* read as in the C locale whatever the program's locale.                */
bool AsciiSamples(const std::string &Text, size_t Count, std::vector<double> &Out)
{
    // Out has to arrive empty, because its size serves as the count of numbers read.
    const char *p = Text.data(), *End = p + Text.size();
    auto Space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (true) {
        while (p < End && Space(*p))
            p++;
        if (p == End)
            return Out.size() == Count;
        // from_chars does not accept a leading plus, so it is skipped here, except before a minus,
        // which keeps "+-5" an error.
        if (*p == '+' && p + 1 < End && *(p + 1) != '-')
            p++;
        double d;
        const auto [Next, Err] = std::from_chars(p, End, d);
        // Besides unreadable text this refuses infinities and NaN, a number beyond Count, and one
        // followed directly by something else, as in "1.5x". Testing the size before the push
        // keeps Out from growing past Count.
        if (Err != std::errc() || !std::isfinite(d) || Out.size() == Count || (Next < End && !Space(*Next)))
            return false;
        Out.push_back(d);
        p = Next;
    }
}

} // namespace

// The samples become the control values themselves; nothing is interpolated, so for orders above 2
// the trivariate in general only approximates them. The caller owns the result, and each failure
// is reported before nullptr is returned.
TrivTVStruct *TrivLoadVolumeIntoTV(const char *FileName, int VolType, const CagdVType VolSize, const CagdVType Orders)
{
    if (FileName == nullptr || VolSize == nullptr || Orders == nullptr) {
        TrivFatalError(LIB_ERR_NULL_ARGUMENT);
        return nullptr;
    }
    if (VolType < 1 || VolType > 6) {
        TrivFatalError(LIB_ERR_WRONG_OBJ_TYPE);
        return nullptr;
    }
    int N[3], K[3];
    long long Count = 1;
    for (int d = 0; d < 3; d++) {
        // Written as a negated conjunction so that a NaN size or order is refused too. The bounds
        // also make the rounding to int below fit.
        if (!(VolSize[d] >= 1 && VolSize[d] <= MAX_VOLUME_SAMPLES && Orders[d] >= 1 &&
              Orders[d] <= CAGD_MAX_BSP_ORDER)) {
            TrivFatalError(VolSize[d] >= 1 ? LIB_ERR_WRONG_ORDER : LIB_ERR_WRONG_LENGTH);
            return nullptr;
        }
        N[d] = static_cast<int>(std::lround(VolSize[d]));
        K[d] = static_cast<int>(std::lround(Orders[d]));
        // The total is checked after each factor, so the product never exceeds 2^24 * 2^24 = 2^48
        // and cannot overflow a long long.
        Count *= N[d];
        if (K[d] > N[d] || Count > MAX_VOLUME_SAMPLES) {
            TrivFatalError(K[d] > N[d] ? LIB_ERR_WRONG_ORDER : LIB_ERR_WRONG_LENGTH);
            return nullptr;
        }
    }
    std::ifstream In(FileName, std::ios::binary);
    if (!In) {
        TrivFatalError(LIB_ERR_FILE_ERROR);
        return nullptr;
    }
    /* The file's size is checked before anything is read. */
    In.seekg(0, std::ios::end);
    const long long Size = static_cast<long long>(In.tellg());
    In.seekg(0, std::ios::beg);
    // A binary file must match exactly: 10 by 10 by 10 samples of VolType 3 need 2000 bytes. Text
    // may take up to 36096 bytes for the same grid. A failed tellg gives -1, which fails both
    // tests.
    const bool SizeOk =
        VolType == 1 ? Size >= 0 && Size <= Count * ASCII_SAMPLE_BYTES + 4096 : Size == Count * SampleBytes(VolType);
    std::string Data(SizeOk ? static_cast<size_t>(Size) : 0, '\0');
    if (!SizeOk || !In.read(Data.data(), static_cast<std::streamsize>(Data.size()))) {
        TrivFatalError(LIB_ERR_FILE_ERROR);
        return nullptr;
    }
    std::vector<double> Samples;
    if (VolType == 1) {
        if (!AsciiSamples(Data, static_cast<size_t>(Count), Samples)) {
            TrivFatalError(LIB_ERR_FILE_ERROR);
            return nullptr;
        }
    } else {
        Samples.resize(static_cast<size_t>(Count));
        // The floating-point encodings can hold infinities or NaN, and one such sample rejects the
        // whole file.
        for (size_t i = 0; i < Samples.size(); i++)
            if (!std::isfinite(Samples[i] = BinarySample(Data, VolType, i))) {
                TrivFatalError(LIB_ERR_FILE_ERROR);
                return nullptr;
            }
    }
    TrivTVStruct *TV = TrivBspTVNew(N[0], N[1], N[2], K[0], K[1], K[2], CAGD_PT_E1_TYPE);
    if (TV == nullptr)
        return nullptr;
    CagdRType *KVs[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    for (int d = 0; d < 3; d++) {
        // Open knots rescaled to [0, 1] make the domain the unit cube whatever the grid size.
        BspKnotUniformOpen(N[d], K[d], KVs[d]);
        BspKnotAffineTrans2(KVs[d], N[d] + K[d], 0.0, 1.0);
    }
    // The block is copied in file order, so the first dimension varies fastest in the file.
    std::copy(Samples.begin(), Samples.end(), TV->Points[1]);
    return TV;
}
