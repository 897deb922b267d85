/* The interpreter made ready for a benchmark: its output dropped, its     */
/* start file run once.                                                    */
#ifndef BENCH_INTERP_SUPPORT_H
#define BENCH_INTERP_SUPPORT_H

#include "TarvexInterp.h"
#include "VrnDspBsLog.h"

class BenchNullSink : public VrnDspLogSinkClass {
public:
    void AppendOutputText(const char *, const VrnDspLogColourStruct &, int) override {}
};

/* Register is called once before the start file (built-ins, say). */
inline void BenchPrepareInterp(void (*Register)() = nullptr)
{
    static BenchNullSink Sink;
    static bool Started = false;
    TarvexLogSetSink(&Sink);
    if (!Started) {
        if (Register != nullptr)
            Register();
        TarvexInterpRunStartFile();
        Started = true;
    }
}

#endif
