/* Kernel-wide geometry settings: box precision, hull conversion, the basic
 * tolerance and the font of text geometry. */
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "vorn/geom_lib.h"
#include "vorn/ip_files.h"

namespace {
std::atomic<int> GlblBBoxPrecise{0}, GlblRaysToVertices{0};
std::atomic<VrnRType> GlblBasicEps{1e-5};
std::mutex GlblFontLock;
std::string GlblFontName;
} // namespace

int GMBBSetBBoxPrecise(int Precise)
{
    // The old value comes back from the same atomic step, so a caller can restore it later.
    return GlblBBoxPrecise.exchange(Precise);
}

int GMConvexRaysToVertices(int RaysToVertices)
{
    return GlblRaysToVertices.exchange(RaysToVertices);
}

VrnRType GMBasicSetEps(VrnRType Eps)
{
    return GlblBasicEps.exchange(Eps);
}

VrnRType GMBasicGetEps()
{
    return GlblBasicEps.load();
}

int GMLoadTextFont(const char *FName)
{
    const char *Path = FName != nullptr && *FName != 0 ? searchpath(FName) : nullptr;
    // Opening only proves the file is readable; its contents are not read. On failure the previous
    // font name stays.
    FILE *f = Path != nullptr ? std::fopen(Path, "rb") : nullptr;
    if (f == nullptr)
        return 0;
    std::fclose(f);
    std::lock_guard<std::mutex> Lock(GlblFontLock);
    GlblFontName = Path;
    return 1;
}

const char *GMGetTextFont()
{
    std::lock_guard<std::mutex> Lock(GlblFontLock);
    // Each thread gets its own copy, so a load elsewhere cannot change the returned text. The
    // pointer holds until the same thread calls again.
    static thread_local std::string Copy;
    Copy = GlblFontName;
    return Copy.c_str();
}
