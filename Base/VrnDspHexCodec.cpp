/* Hex images of settings and camera records. */
#include "VrnDspHexCodec.h"

#include <cstring>

#include "VrnDspBsLog.h"

// The -1 for a character that is no digit also ends the scan in VrnDspHexDecode.
static int HexValue(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    return -1;
}

char *VrnDspHexEncode(const void *Bytes, int N)
{
    static const char Digits[] = "0123456789ABCDEF";
    if (N < 0)
        N = 0;
    const unsigned char *B = static_cast<const unsigned char *>(Bytes);
    // Two digits per byte and the terminator, so N = 3 takes 7 characters.
    char *Text = new char[2 * static_cast<std::size_t>(N) + 1];
    for (int i = 0; i < N; i++) {
        // Byte 63 gives 63 >> 4 = 3 and 63 & 15 = 15, the text "3F".
        Text[2 * i] = Digits[B[i] >> 4];
        Text[2 * i + 1] = Digits[B[i] & 0x0f];
    }
    Text[2 * N] = 0;
    return Text;
}

bool VrnDspHexDecode(const char *Text, const char *RecordName, void *Target, int N)
{
    std::size_t Len = Text == nullptr ? 0 : std::strlen(Text);
    /* A stray character counts as the end of the digits it interrupts.    */
    std::size_t Digits = 0;
    while (Digits < Len && HexValue(Text[Digits]) >= 0)
        Digits++;
    // The test of N comes first because a negative N cast to size_t would wrap to a huge length.
    if (N < 0 || Len != 2 * static_cast<std::size_t>(N) || Digits != Len) {
        // For N = 2 the text "12G4" reports 4 expected and 2 found.
        TarvexLogErrPrintf("Inconsistent decoded configuration data (%s) ignored. %d expected, found %d\n",
                           RecordName ? RecordName : "", 2 * N, static_cast<int>(Digits != Len ? Digits : Len));
        return false;
    }
    unsigned char *B = static_cast<unsigned char *>(Target);
    // HexValue cannot return -1 here, since the scan has accepted every character.
    for (int i = 0; i < N; i++)
        B[i] = static_cast<unsigned char>(16 * HexValue(Text[2 * i]) + HexValue(Text[2 * i + 1]));
    return true;
}
