// Volume-file reader on arbitrary bytes: the first three bytes choose the
// encoding, the dimensions (1 to 4 each) and the orders, the rest is the
// file. Never crashes; what it reads has the declared mesh, finite values,
// and a binary file it accepts holds exactly the samples' bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vorn/freeform_records.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

#include "fuzz_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 3)
        return 0;
    fuzz_file::SilenceKernel();
    const int Type = 1 + Data[0] % 6;
    const int N[3] = {1 + (Data[1] & 3), 1 + ((Data[1] >> 2) & 3), 1 + ((Data[1] >> 4) & 3)};
    const CagdVType Dims = {double(N[0]), double(N[1]), double(N[2])},
                    Orders = {double(1 + Data[2] % N[0]), double(1 + (Data[2] >> 2) % N[1]),
                              double(1 + (Data[2] >> 4) % N[2])};
    const std::string In = fuzz_file::TempPath("fuzz_volume", ".vol");
    if (!fuzz_file::WriteInput(In, Data + 3, Size - 3))
        return 0;
    TrivTVStruct *TV = TrivLoadVolumeIntoTV(In.c_str(), Type, Dims, Orders);
    if (TV != nullptr) {
        const int Count = N[0] * N[1] * N[2];
        static const int Bytes[] = {0, 0, 1, 2, 4, 4, 8};
        if (TV->ULength != N[0] || TV->VLength != N[1] || TV->WLength != N[2] ||
            (Type > 1 && Size - 3 != static_cast<size_t>(Count * Bytes[Type])))
            std::abort();
        for (int i = 0; i < Count; i++)
            if (!std::isfinite(TV->Points[1][i]))
                std::abort();
        CagdRType R[CAGD_MAX_PT_SIZE];
        if (TrivTVEvalToData(TV, 0.5, 0.5, 0.5, R) == nullptr || !std::isfinite(R[1]))
            std::abort();
        TrivTVFree(TV);
    }
    std::remove(In.c_str());
    return 0;
}
