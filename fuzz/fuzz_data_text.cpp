// Text data-file reader on arbitrary bytes: never crashes, and whatever it
// accepts it writes back in a form it reads again.
#include "data_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    fuzz_data::RoundTrip(Data, Size, false);
    return 0;
}
