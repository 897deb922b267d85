/* A fixture that runs script text through the interpreter with the log
 * captured, starting every test from a freshly reset interpreter. */
#ifndef INTERP_FIXTURE_H
#define INTERP_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TarvexInterp.h"
#include "VrnDspBsLog.h"
#include "inpt_prsr.h"

/* Script text goes through the interpreter while a sink stores everything logged, together with
   its level. SetUp installs the sink, starts the interpreter for the first test only, and then
   resets switches, variables and the captured log; TearDown puts the former sink back. Run notes
   the current end of the entries before executing, so that Since can join just what was added at
   one level. */
class CaptureSink : public VrnDspLogSinkClass {
public:
    struct Entry {
        int Level;
        std::string Text;
    };
    std::vector<Entry> Entries;
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &, int Level) override
    {
        Entries.push_back({Level, Text});
    }
};

class InterpTest : public ::testing::Test {
protected:
    CaptureSink Sink;
    VrnDspLogSinkClass *OldSink = nullptr;

    void SetUp() override
    {
        OldSink = TarvexLogSetSink(&Sink);
        /* The start-up work applies to the whole process, so a static flag keeps it to the first
           test. */
        static bool Started = false;
        if (!Started) {
            VrnDspSetKernelErrorHandlers();
            TarvexInterpRunStartFile();
            Started = true;
        }
        /* The switches return to their defaults before reset() runs, and the log is cleared last
           so that Status, which reads from the first entry, does not see the reset's own output. */
        GlblState = InptStateStruct{};
        TarvexInterpExecuteText("reset();", 1);
        Sink.Entries.clear();
    }
    void TearDown() override { TarvexLogSetSink(OldSink); }

    /* Runs Text and returns what it printed at Level (interpreter output by default). */
    std::string Run(const std::string &Text, int Level = VRN_DSP_LOG_INTERP_INFO)
    {
        std::size_t From = Sink.Entries.size();
        TarvexInterpExecuteText(Text.c_str(), 1);
        return Since(From, Level);
    }
    std::string Since(std::size_t From, int Level) const
    {
        std::string Out;
        for (std::size_t i = From; i < Sink.Entries.size(); i++)
            if (Sink.Entries[i].Level == Level)
                Out += Sink.Entries[i].Text;
        return Out;
    }
    std::string Status() const { return Since(0, VRN_DSP_LOG_STATUS); }

    static IPObjectStruct *Var(const char *Name) { return VornDBGetObjByName(Name); }
    static double Num(const char *Name)
    {
        IPObjectStruct *o = Var(Name);
        EXPECT_NE(o, nullptr) << Name;
        /* EXPECT_NE records a null but carries on, so o is tested again before it is read. */
        if (o == nullptr || !IP_IS_NUM_OBJ(o)) {
            ADD_FAILURE() << Name << " is not a number";
            return -1e300;
        }
        return o->U.R;
    }
};

#endif /* INTERP_FIXTURE_H */
