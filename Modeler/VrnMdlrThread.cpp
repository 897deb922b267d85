/* Plug-in worker threads. */
#include "VrnMdlrThread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

struct VrnMdlrThread::StateStruct {
    std::atomic<bool> StopRequested{false};
    std::mutex Lock;
    std::condition_variable DoneCv;
    bool Done = false;
};

namespace {
/* The state of the worker running on this thread; NULL elsewhere.          */
thread_local std::shared_ptr<VrnMdlrThread::StateStruct> *CurrentState = nullptr;

/* Workers alive: a detached one may be gone when Stop names it. Never     */
/* destroyed: a detached worker may still end, and take itself out, while  */
/* the process exits.                                                       */
std::mutex &LiveLock = *new std::mutex;
std::set<VrnMdlrThread *> &Live = *new std::set<VrnMdlrThread *>;
} // namespace

VrnMdlrThread::VrnMdlrThread(VrnMdlrThreadFuncType F, bool J)
    : Func(F), UserFunc(nullptr), UserData(nullptr), Joinable(J), State(std::make_shared<StateStruct>())
{
}

VrnMdlrThread::VrnMdlrThread(VrnMdlrThreadUserFuncType F, bool J, void *Data)
    : Func(nullptr), UserFunc(F), UserData(Data), Joinable(J), State(std::make_shared<StateStruct>())
{
}

VrnMdlrThread::~VrnMdlrThread()
{
    if (Worker.joinable())
        Worker.join();
}

bool VrnMdlrThread::Run()
{
    /* A detached worker may have freed itself before the thread's start   */
    /* returns here: nothing of the object is touched after the start.     */
    const bool Detach = !Joinable;
    {
        std::lock_guard<std::mutex> G(LiveLock);
        Live.insert(this);
    }
    std::thread Started;
    try {
        Started = std::thread([this] { Entry(); });
    } catch (const std::system_error &) {
        std::lock_guard<std::mutex> G(LiveLock);
        Live.erase(this);
        return false;
    }
    if (Detach)
        Started.detach();
    else
        Worker = std::move(Started);
    return true;
}

void VrnMdlrThread::Entry()
{
    std::shared_ptr<StateStruct> Keep = State;
    CurrentState = &Keep;
    /* A throwing plug-in function must not end the process.                */
    try {
        if (Func != nullptr)
            Func(this);
        else if (UserFunc != nullptr)
            (void)UserFunc(UserData);
    } catch (...) {
    }
    OnExit();
    CurrentState = nullptr;
    bool Detached = !Joinable;
    {
        std::lock_guard<std::mutex> G(Keep->Lock);
        Keep->Done = true;
    }
    Keep->DoneCv.notify_all();
    if (Detached) {
        {
            std::lock_guard<std::mutex> G(LiveLock);
            Live.erase(this);
        }
        delete this;
    }
}

void VrnMdlrThread::Stop(VrnMdlrThread *Thread)
{
    if (Thread == nullptr)
        return;
    std::shared_ptr<StateStruct> S;
    bool Joinable;
    {
        std::lock_guard<std::mutex> G(LiveLock);
        if (Live.count(Thread) == 0)
            return;
        S = Thread->State;
        Joinable = Thread->Joinable;
        if (Joinable)
            Live.erase(Thread);
    }
    S->StopRequested = true;
    {
        std::unique_lock<std::mutex> G(S->Lock);
        S->DoneCv.wait(G, [&S] { return S->Done; });
    }
    if (Joinable)
        delete Thread;
}

bool VrnMdlrThread::TestDestroy()
{
    return CurrentState != nullptr && (*CurrentState)->StopRequested;
}
