/*****************************************************************************
* A plug-in worker thread: runs one plug-in function once, on a thread of   *
* its own. Joinable workers are released by Stop; detached ones release    *
* themselves when their function returns. Stop requests are an atomic flag  *
* the worker polls through TestDestroy (false on any other thread).         *
*****************************************************************************/
#ifndef VRN_MDLR_THREAD_H
#define VRN_MDLR_THREAD_H

#include <memory>
#include <thread>

class VrnMdlrThread;
typedef void (*VrnMdlrThreadFuncType)(VrnMdlrThread *Thread);
typedef int (*VrnMdlrThreadUserFuncType)(void *UserData);

class VrnMdlrThread {
public:
    VrnMdlrThread(VrnMdlrThreadFuncType Func, bool Joinable);
    VrnMdlrThread(VrnMdlrThreadUserFuncType Func, bool Joinable, void *UserData);
    virtual ~VrnMdlrThread();
    VrnMdlrThread(const VrnMdlrThread &) = delete;
    VrnMdlrThread &operator=(const VrnMdlrThread &) = delete;

    /* Starts the thread; false when it could not be started.               */
    bool Run();
    /* Asks the worker to stop, waits until its function has returned and   */
    /* releases a joinable worker (the object is gone afterwards).          */
    static void Stop(VrnMdlrThread *Thread);
    /* Whether a stop was requested for the calling worker thread.          */
    static bool TestDestroy();

    bool IsJoinable() const { return Joinable; }

    struct StateStruct; /* Shared with the running worker.  */

private:
    void Entry();
    void OnExit() {}

    VrnMdlrThreadFuncType Func;
    VrnMdlrThreadUserFuncType UserFunc;
    void *UserData;
    bool Joinable;
    std::shared_ptr<StateStruct> State;
    std::thread Worker;
};

#endif /* VRN_MDLR_THREAD_H */
