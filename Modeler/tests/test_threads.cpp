#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "MdlrTestSupport.h"
#include "TarvexMdlrDll.h"

namespace {
std::atomic<int> Loops{0};
std::atomic<bool> Returned{false};
std::atomic<void *> Seen{nullptr};

void PollUntilStopped(VrnMdlrThread *T)
{
    while (!TarvexMdlrDllTestDestroyThread(nullptr, T)) {
        Loops++;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Returned = true;
}

int TakesUserData(void *Data)
{
    Seen = Data;
    return 42;
}
} // namespace

TEST(WorkerThreads, JoinableWorkerStopsAfterItsFunctionReturns)
{
    LoadLog();
    TestLog().Log.clear();
    VrnMdlrThread *T = TarvexMdlrDllCreateAndRunNewThread(nullptr, true, PollUntilStopped);
    ASSERT_NE(T, nullptr);
    EXPECT_EQ(TestLog().Log, "New thread has been started.\n");
    while (Loops < 3)
        std::this_thread::yield();
    EXPECT_FALSE(Returned);
    TarvexMdlrDllStopThread(nullptr, T);
    EXPECT_TRUE(Returned);
    /* Asked on a thread the host did not start, the answer is false.      */
    EXPECT_FALSE(TarvexMdlrDllTestDestroyThread(nullptr, nullptr));
    TarvexMdlrDllStopThread(nullptr, nullptr);
}

TEST(WorkerThreads, SecondFormGetsItsUserPointer)
{
    LoadLog();
    int Token = 7;
    VrnMdlrThread *T = TarvexMdlrDllCreateAndRunNewThreadWithParams(nullptr, true, TakesUserData, &Token);
    ASSERT_NE(T, nullptr);
    TarvexMdlrDllStopThread(nullptr, T);
    EXPECT_EQ(Seen.load(), &Token);
    /* A detached worker that ended at once has freed itself or is about   */
    /* to: stopping it then neither waits for it nor touches freed memory.   */
    Seen = nullptr;
    VrnMdlrThread *Quick = TarvexMdlrDllCreateAndRunNewThreadWithParams(nullptr, false, TakesUserData, &Token);
    ASSERT_NE(Quick, nullptr);
    while (Seen.load() == nullptr)
        std::this_thread::yield();
    TarvexMdlrDllStopThread(nullptr, Quick);
    /* A detached worker still polling is stopped like a joinable one:    */
    /* the stop returns once its function has.                             */
    Loops = 0;
    Returned = false;
    VrnMdlrThread *D = TarvexMdlrDllCreateAndRunNewThread(nullptr, false, PollUntilStopped);
    ASSERT_NE(D, nullptr);
    while (Loops < 3)
        std::this_thread::yield();
    EXPECT_FALSE(Returned);
    TarvexMdlrDllStopThread(nullptr, D);
    EXPECT_TRUE(Returned);
}

/* Detached workers that end while the process exits still take themselves */
/* out of the host's bookkeeping, which must outlive the exit's destructors: */
/* many are let go at once, just before the exit.                            */
std::atomic<bool> Go{false};
int WaitsForGo(void *)
{
    while (!Go)
        std::this_thread::yield();
    return 0;
}

TEST(WorkerThreadsDeathTest, DetachedWorkersEndingAtExitLeaveTheProcessWhole)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LoadLog();
            for (int i = 0; i < 64; i++)
                TarvexMdlrDllCreateAndRunNewThreadWithParams(nullptr, false, WaitsForGo, nullptr);
            Go = true;
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
