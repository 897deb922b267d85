/* Fixed-precision decimal digits of a double. The double M 2^E (M's top
 * bit set) is multiplied by 10^q, held as a 128-bit T with 10^q = (T + d)
 * 2^t, 0 <= d < 2: M T falls short of a 10^q by less than 2 M 2^(E+t),
 * less than 2^-126 of itself. With the scaled value below 2^64 that is
 * less than 2^-62, and a fraction read to 64 bits decides the rounding
 * unless it lies within a few units of one half: those near-ties (exact
 * ties among them) are left to the caller's exact path. */
#include <array>
#include <bit>
#include <cstring>

#include "ipfile/decimal_digits.h"

namespace vrn_ipf {

namespace {

using U128 = unsigned __int128;

/* Scales of a rounded P-digit significand: subnormals to 10^341, the    */
/* largest doubles to 10^-309.                                           */
constexpr int MinPow = -310, MaxPow = 342;

struct Pow10Struct {
    std::uint64_t Hi, Lo; /* T, its top bit set. */
    int Exp2; /* t. */
};

/* Exact integers of the table's making: 10^q up to 10^342 (1137 bits) and */
/* 2^1343 / 10^n rounded down (still 313 bits at n = 310).                 */
constexpr int BigWords = 21;
using BigType = std::array<std::uint64_t, BigWords>;

constexpr int BitLength(const BigType &B)
{
    for (int i = BigWords - 1; i >= 0; i--)
        if (B[i] != 0)
            return 64 * i + 64 - std::countl_zero(B[i]);
    return 0;
}

/* The 64 bits of B from bit Pos up; bits below bit 0 are zeros. */
constexpr std::uint64_t BitsFrom(const BigType &B, int Pos)
{
    std::uint64_t r = 0;
    for (int i = 0; i < 64; i++) {
        int b = Pos + i;
        if (b >= 0 && b < 64 * BigWords && (B[b / 64] >> (b % 64) & 1) != 0)
            r |= std::uint64_t(1) << i;
    }
    return r;
}

/* B's top 128 bits, B standing for B 2^-Scale. */
constexpr Pow10Struct Top128(const BigType &B, int Scale)
{
    int L = BitLength(B);
    return {BitsFrom(B, L - 64), BitsFrom(B, L - 128), L - 128 - Scale};
}

constexpr std::array<Pow10Struct, MaxPow - MinPow + 1> MakePow10Table()
{
    std::array<Pow10Struct, MaxPow - MinPow + 1> Table{};
    BigType B{};
    B[0] = 1;
    for (int q = 0; q <= MaxPow; q++) {
        U128 Carry = 0;
        for (int i = 0; q > 0 && i < BigWords; i++) {
            U128 v = U128(B[i]) * 10 + Carry;
            B[i] = static_cast<std::uint64_t>(v);
            Carry = v >> 64;
        }
        Table[q - MinPow] = Top128(B, 0);
    }
    /* Dividing down stays exact: floor(floor(x / 10) / 10) = floor(x / 100). */
    constexpr int Scale = 64 * BigWords - 1;
    BigType C{};
    C[BigWords - 1] = std::uint64_t(1) << 63;
    for (int q = -1; q >= MinPow; q--) {
        std::uint64_t Rem = 0;
        for (int i = BigWords - 1; i >= 0; i--) {
            U128 v = (U128(Rem) << 64) | C[i];
            C[i] = static_cast<std::uint64_t>(v / 10);
            Rem = static_cast<std::uint64_t>(v % 10);
        }
        Table[q - MinPow] = Top128(C, Scale);
    }
    return Table;
}

constexpr std::array<Pow10Struct, MaxPow - MinPow + 1> Pow10 = MakePow10Table();

constexpr std::array<std::uint64_t, 20> MakePow10Ints()
{
    std::array<std::uint64_t, 20> P{};
    P[0] = 1;
    for (int i = 1; i < 20; i++)
        P[i] = P[i - 1] * 10;
    return P;
}

constexpr std::array<std::uint64_t, 20> Pow10Int = MakePow10Ints();

/* a = M 2^E with M's top bit set; false for a zero a. */
bool Normalized(double a, std::uint64_t &M, int &E)
{
    std::uint64_t Bits = std::bit_cast<std::uint64_t>(a);
    int Biased = static_cast<int>(Bits >> 52 & 0x7ff);
    M = Bits & ((std::uint64_t(1) << 52) - 1);
    if (Biased != 0)
        M |= std::uint64_t(1) << 52;
    if (M == 0)
        return false;
    E = (Biased != 0 ? Biased : 1) - 1075;
    int Shift = std::countl_zero(M);
    M <<= Shift;
    E -= Shift;
    return true;
}

/* M 2^E 10^q as Int + Frac / 2^64 (the header's bound applies); false  */
/* when the scaled value may reach 2^64. Only the top 128 bits of the    */
/* 192-bit M T reach Int and Frac; the rest is below the bound.          */
bool Scale(std::uint64_t M, int E, int q, std::uint64_t &Int, std::uint64_t &Frac)
{
    const Pow10Struct &T = Pow10[q - MinPow];
    U128 Top = U128(M) * T.Hi + (U128(M) * T.Lo >> 64);
    int Shift = -(E + T.Exp2) - 64;
    if (Shift < 64)
        return false;
    Int = Shift < 128 ? static_cast<std::uint64_t>(Top >> Shift) : 0;
    Frac = Shift < 192 ? static_cast<std::uint64_t>(Top >> (Shift - 64)) : 0;
    return true;
}

/* Int + Frac / 2^64 rounded to nearest, knowing the true value may lie  */
/* up to 2^-62 + 2^-63 above it (the bound, Frac's last bit and the bits */
/* Scale drops); false when that straddles one half.                      */
bool RoundHalf(std::uint64_t &Int, std::uint64_t Frac)
{
    constexpr std::uint64_t Half = std::uint64_t(1) << 63, NearTie = 16;
    if (Frac > Half) {
        Int++;
        return true;
    }
    return Frac < Half - NearTie;
}

constexpr std::array<char, 200> MakeDigitPairs()
{
    std::array<char, 200> D{};
    for (int i = 0; i < 100; i++) {
        D[2 * i] = static_cast<char>('0' + i / 10);
        D[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return D;
}

constexpr std::array<char, 200> DigitPairs = MakeDigitPairs();

/* Eight digits of x < 10^8 by 32-bit steps. */
void WriteEightDigits(char *p, std::uint32_t x)
{
    std::uint32_t Hi = x / 10000, Lo = x % 10000;
    std::memcpy(p, &DigitPairs[2 * (Hi / 100)], 2);
    std::memcpy(p + 2, &DigitPairs[2 * (Hi % 100)], 2);
    std::memcpy(p + 4, &DigitPairs[2 * (Lo / 100)], 2);
    std::memcpy(p + 6, &DigitPairs[2 * (Lo % 100)], 2);
}

} // namespace

bool RoundToSignificant(double a, int P, std::uint64_t &N, int &Exp)
{
    std::uint64_t M;
    int E;
    if (!Normalized(a, M, E)) {
        N = 0;
        Exp = 0;
        return true;
    }
    /* floor(log10 a) is K or K + 1, K = floor((E + 63) log10 2). */
    int K = ((E + 63) * 78913) >> 18;
    int q = P - 1 - K;
    std::uint64_t Int = 0, Frac = 0;
    Scale(M, E, q, Int, Frac); /* Below 10^18: it fits. */
    if (Int >= Pow10Int[P])
        Scale(M, E, --q, Int, Frac);
    if (!RoundHalf(Int, Frac))
        return false;
    if (Int == Pow10Int[P]) {
        Int /= 10;
        q--;
    }
    N = Int;
    Exp = P - 1 - q;
    return true;
}

bool RoundToDecimals(double a, int F, std::uint64_t &N)
{
    std::uint64_t M, Frac;
    int E;
    N = 0;
    if (!Normalized(a, M, E))
        return true;
    return F <= MaxPow && Scale(M, E, F, N, Frac) && N < (std::uint64_t(1) << 63) - 1 && RoundHalf(N, Frac);
}

char *WriteDigits(char *p, std::uint64_t N, int Len)
{
    char *End = p + Len, *d = End;
    for (; Len >= 8; Len -= 8, N /= 100000000)
        WriteEightDigits(d -= 8, static_cast<std::uint32_t>(N % 100000000));
    /* Fewer than eight digits left: 32-bit steps. */
    std::uint32_t Rest = static_cast<std::uint32_t>(N % 100000000);
    for (; Len >= 2; Len -= 2, Rest /= 100)
        std::memcpy(d -= 2, &DigitPairs[2 * (Rest % 100)], 2);
    if (Len == 1)
        *--d = static_cast<char>('0' + Rest % 10);
    return End;
}

} // namespace vrn_ipf
