/* Shared set-up of the fuzz targets whose readers take a file name: the
 * kernel's message hooks are silenced (fuzz inputs are meant to be bad)
 * and the input bytes are staged in a per-process temporary file. */
#ifndef TARVEX_FUZZ_FILE_INPUT_H
#define TARVEX_FUZZ_FILE_INPUT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "vorn/vrn_base.h"

namespace fuzz_file {

inline void SilenceKernel()
{
    VornSetWarningMsgFunc([](const char *) {});
    VornSetFatalErrorFunc([](const char *) {});
    VornSetInfoMsgFunc([](const char *) {});
}

/* "/tmp/<Stem>_<pid><Suffix>". */
inline std::string TempPath(const char *Stem, const char *Suffix)
{
    return std::string("/tmp/") + Stem + "_" + std::to_string(getpid()) + Suffix;
}

/* False when the file cannot be written. */
inline bool WriteInput(const std::string &Path, const uint8_t *Data, size_t Size)
{
    FILE *f = std::fopen(Path.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fwrite(Data, 1, Size, f);
    std::fclose(f);
    return true;
}

} // namespace fuzz_file

#endif /* TARVEX_FUZZ_FILE_INPUT_H */
