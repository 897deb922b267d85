/* Sleep, elapsed time and the kernel's shared random sequence. */
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "vorn/misc_lib.h"

namespace {

using Clock = std::chrono::steady_clock;

std::mutex GlblTimeLock;
// Set during static initialization, so until the first reset times count from about program start.
// The clock runs on while threads sleep, and changes to the system time do not move it.
Clock::time_point GlblTimeStart = Clock::now();

std::mutex GlblRandomLock;
// The fixed seed makes runs that draw in the same order repeat their numbers until VornRandomInit
// reseeds.
std::mt19937_64 GlblRandom{301060};

} // namespace

void VornSleep(int MilliSeconds)
{
    if (MilliSeconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(MilliSeconds));
}

VrnRType VornCPUTime(VrnBType Reset)
{
    std::lock_guard<std::mutex> Guard(GlblTimeLock);
    Clock::time_point Now = Clock::now();
    VrnRType Elapsed = std::chrono::duration<VrnRType>(Now - GlblTimeStart).count();
    // Restarting from the same reading that gave Elapsed makes successive intervals add up without
    // gaps.
    if (Reset)
        GlblTimeStart = Now;
    return Elapsed;
}

void VornRandomInit(long Seed)
{
    std::lock_guard<std::mutex> Guard(GlblRandomLock);
    GlblRandom.seed(static_cast<std::mt19937_64::result_type>(Seed));
}

VrnRType VornRandom(VrnRType Min, VrnRType Max)
{
    std::lock_guard<std::mutex> Guard(GlblRandomLock);
    /* 53 random bits into [0, 1]: the same sequence on every platform. */
    VrnRType t = static_cast<VrnRType>(GlblRandom() >> 11) / static_cast<VrnRType>((1ULL << 53) - 1);
    // t reaches both 0 and 1, so both ends can come up; t = 0.5 between 2 and 4 gives 3.
    return Min + (Max - Min) * t;
}
