// Binary data-file reader on arbitrary bytes after a valid header: never
// crashes, and whatever it accepts it writes back and reads again.
#include "data_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    /* The header is fixed so that mutations spend themselves on the tokens. */
    std::string In("VRNB\x01\x00\x00\x00", 8);
    In.append(reinterpret_cast<const char *>(Data), Size);
    fuzz_data::RoundTrip(reinterpret_cast<const uint8_t *>(In.data()), In.size(), true);
    return 0;
}
